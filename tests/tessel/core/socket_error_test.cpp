/*
 * Checks how socket errors are sorted into ignored, reported and fatal, and what each outcome does
 * to an endpoint. The first two tests call the classification and the errno translation directly.
 * The fixture tests connect an endpoint to a peer, plant an error in last_error, pass a procedure
 * number to tsl_socket_error, and then look at the descriptor, the shutdown counter and the log
 * file.
 */
#include <cerrno>
#include <string>

#include "tessel/core/endpoint.h"
#include "tessel/core/wsa.h"
#include "wire_fixture.h"

namespace {

TEST(SocketErrors, ClassificationByProcedure) {
    struct Case {
        int procedure, code;
        TSL_SOCKET_OUTCOME outcome;
    };
    // The outcome depends on the pair, not on the code alone: WSAEINVAL is fatal in procedure 22
    // but only reported in 25, while WSAEWOULDBLOCK is ignored in 22 and fatal in 25.
    const Case cases[] = {
        {18, WSAEINVAL, TSL_SOCKET_FATAL},
        {22, WSAEWOULDBLOCK, TSL_SOCKET_IGNORED},
        {22, WSAEINVAL, TSL_SOCKET_FATAL},
        {24, WSAEINTR, TSL_SOCKET_FATAL},
        {25, WSAEINVAL, TSL_SOCKET_REPORTED},
        {25, WSAEWOULDBLOCK, TSL_SOCKET_FATAL},
        {27, WSAEINVAL, TSL_SOCKET_REPORTED},
        {3, WSAEINVAL, TSL_SOCKET_FATAL},
        // always fatal, whatever the procedure
        {27, WSAECONNRESET, TSL_SOCKET_FATAL},
        {25, WSAENOTSOCK, TSL_SOCKET_FATAL},
        {22, WSAESHUTDOWN, TSL_SOCKET_FATAL},
        {27, WSANOTINITIALISED, TSL_SOCKET_FATAL},
        {27, WSAEHOSTUNREACH, TSL_SOCKET_FATAL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tsl_socket_error_outcome(c.procedure, c.code), c.outcome) << c.procedure << " " << c.code;
}

TEST(SocketErrors, ErrnoBecomesTheWindowsSocketsNumber) {
    EXPECT_EQ(tsl_wsa_from_errno(EAGAIN), WSAEWOULDBLOCK);
    EXPECT_EQ(tsl_wsa_from_errno(EINVAL), WSAEINVAL);
    EXPECT_EQ(tsl_wsa_from_errno(ECONNRESET), WSAECONNRESET);
    // EPIPE and ECONNRESET share one number, so a broken pipe is treated as a reset connection.
    EXPECT_EQ(tsl_wsa_from_errno(EPIPE), WSAECONNRESET);
    EXPECT_EQ(tsl_wsa_from_errno(ENOTSOCK), WSAENOTSOCK);
    EXPECT_EQ(tsl_wsa_from_errno(ETIMEDOUT), WSAETIMEDOUT);
    // An errno without a socket counterpart falls back to the general system call failure.
    EXPECT_EQ(tsl_wsa_from_errno(ENOENT), WSASYSCALLFAILURE);
}

class SocketErrorLines : public WireTest {
protected:
    // The log line right after the one holding `numbered`, without its time.
    std::string line_after(const std::string& numbered) {
        const std::string log = log_text();
        size_t at = log.find(numbered);
        // The newline search starts at the match, which skips the rest of the numbered line. No
        // match, or a match on an unfinished last line, gives an empty string. Only the first
        // match counts, so each test looks for text that occurs once.
        if (at == std::string::npos || (at = log.find('\n', at)) == std::string::npos) return "";
        const size_t end = log.find('\n', at + 1);
        const std::string next = log.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
        const size_t bar = next.find('|');
        // The time stands before the first bar; a line without a bar is returned whole.
        return bar == std::string::npos ? next : next.substr(bar + 1);
    }
};

TEST_F(SocketErrorLines, AReportedErrorKeepsTheConnectionAFatalOneEndsIt) {
    pair();
    // No real call fails here: tsl_socket_error takes the code from last_error, so it must be set
    // before the call.
    ep_.last_error = WSAEINVAL;
    EXPECT_EQ(tsl_socket_error(&ep_, 25), TSL_SOCKET_REPORTED);
    EXPECT_TRUE(logged("Socket Error:ERROR 10022 occured in procedure 25.\n"));
    EXPECT_GE(ep_.socket, 0);
    EXPECT_EQ(shutdowns_, 0);

    ep_.last_error = WSAECONNRESET;
    EXPECT_EQ(tsl_socket_error(&ep_, 25), TSL_SOCKET_FATAL);
    EXPECT_TRUE(logged("Socket Error:FATAL Error 10054 occured in procedure 25 -- Shutting down.\n"));
    EXPECT_TRUE(logged("Closing socket."));
    // The descriptor is reset to -1 as well as closed, which also keeps TearDown from closing it
    // again.
    EXPECT_EQ(ep_.socket, -1);
    EXPECT_EQ(shutdowns_, 1);
    // Each numbered line is followed by what it means.
    EXPECT_EQ(line_after("ERROR 10022 occured in procedure 25."),
              "Socket Error:That is: the socket call was given a value it refuses, while sending.");
    EXPECT_EQ(line_after("FATAL Error 10054 occured in procedure 25"),
              "Socket Error:That is: the other side reset the connection: it ended without closing it, while sending.");
    // A second fatal error on the closed endpoint only logs.
    tsl_fatal_error(&ep_, 24, TSL_ERROR_PEER_GONE);
    EXPECT_EQ(shutdowns_, 1);
    // TSL_ERROR_PEER_GONE is logged as 99999, and procedure 24 supplies the words after the comma,
    // where 25 gave "while sending".
    EXPECT_EQ(line_after("FATAL Error 99999 occured in procedure 24"),
              "Socket Error:That is: the other side closed the connection, while waiting on the socket.");
}

TEST_F(SocketErrorLines, TerminatingClosesTheSocketAndLogs) {
    pair();
    tsl_comm_terminate(&ep_);
    EXPECT_EQ(ep_.socket, -1);
    EXPECT_TRUE(logged("Closing socket."));
    EXPECT_TRUE(logged("Terminating Communications"));
    // Ending communications on purpose closes the socket without calling the shutdown hook, unlike
    // a fatal error.
    EXPECT_EQ(shutdowns_, 0);
}

}  // namespace
