// The HTTP proxy tunnel against a proxy stand-in on loopback: the request
// lines it receives, the answers it gives, and what the application shows.
#include "tessel/proxy.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/xvt/axvt.h"
#include "platform/xvt/util/clock.h"
#include "tessel/core/sockio.h"

namespace proxy_test {

std::vector<std::string> g_boxes;

// A listening proxy on 127.0.0.1; the endpoint is connected to it and the
// stand-in's side of the connection is `proxy`.
class ProxyTunnel : public ::testing::Test {
public:
    void SetUp() override {
        // Elapsed time in the tests is read from clock_. The former clock is kept so that TearDown
        // can put it back before clock_ is destroyed.
        previous_ = tsl_set_clock(&clock_);
        g_boxes.clear();
        axvt_dm_set_poster([](const char* kind, const char* text, void*) {
            g_boxes.push_back(std::string(kind) + ": " + text);
        }, nullptr);
        int listener = socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(listener, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        // The port stays 0, so the system picks a free one; getsockname below reads it back for
        // the connect.
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ASSERT_EQ(listen(listener, 1), 0);
        socklen_t len = sizeof addr;
        getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
        tsl_endpoint_init(&ep_);
        ep_.socket = socket(AF_INET, SOCK_STREAM, 0);
        // The system completes the connection into the listen backlog, so connect returns before
        // accept is called and one thread can play both sides.
        ASSERT_EQ(connect(ep_.socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        proxy_ = accept(listener, nullptr, nullptr);
        close(listener);
        ASSERT_GE(proxy_, 0);
    }
    void TearDown() override {
        if (ep_.socket >= 0) close(ep_.socket);
        // The descriptor is already closed, so the endpoint must no longer name it when it is
        // released.
        ep_.socket = -1;
        tsl_endpoint_release(&ep_);
        if (proxy_ >= 0) close(proxy_);
        axvt_dm_set_poster(nullptr, nullptr);
        tsl_set_clock(previous_);
    }
    // Tests call this before the application asks. The bytes wait in the socket's buffer until
    // they are read, so no second thread is needed.
    void answer(const std::string& bytes) { ASSERT_EQ(write(proxy_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    // What the application sent to the proxy so far.
    std::string received() {
        std::string out;
        char buf[4096];
        for (;;) {
            // Without waiting, recv gives -1 once nothing more has arrived and 0 at the end of the
            // stream; either ends the loop.
            ssize_t n = recv(proxy_, buf, sizeof buf, MSG_DONTWAIT);
            if (n <= 0) break;
            out.append(buf, size_t(n));
        }
        return out;
    }
    TslFakeClock clock_;
    TslClock* previous_ = nullptr;
    TSL_ENDPOINT ep_;
    int proxy_ = -1;
};

TEST_F(ProxyTunnel, AcceptedTunnelSendsTheRequestAndReadsTheWholeHeader) {
    answer("HTTP/1.0 200 Connection established\r\nProxy-agent: stand-in\r\n\r\nAFTER");
    EXPECT_EQ(tsl_proxy_connect(&ep_, "display.example", 508), 1);
    EXPECT_EQ(received(), "CONNECT display.example:508 HTTP/1.0\r\nUser-agent: Corvant/2.1\r\n\r\n");
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(ep_.busy, 0);
    // What follows the header belongs to the tunnel.
    char rest[8] = {};
    // These five bytes can be read only if the connect stopped right after the blank line. The
    // buffer is zero-filled, so they stay terminated for the comparison.
    EXPECT_EQ(tsl_recv_block(&ep_, rest, 5, 0), 5);
    EXPECT_STREQ(rest, "AFTER");
}

TEST_F(ProxyTunnel, RefusedOrBrokenAnswersFailWithANoteBox) {
    struct Case {
        const char* answer;
        bool close_after;
        // Null means the row makes no claim about boxes.
        const char* box;
    };
    // The box shows the status line without its HTTP version, so an empty answer leaves just the
    // prefix. "2000" must not pass for 200 because of its first three digits.
    const Case cases[] = {
        {"HTTP/1.1 407 Proxy Authentication Required\r\nX: y\r\n\r\n", false,
         "note: Proxy error:407 Proxy Authentication Required"},
        {"HTTP/1.1 2000 Odd\r\n\r\n", false, "note: Proxy error:2000 Odd"},
        // A 200 whose header never ends: no tunnel.
        {"HTTP/1.0 200 OK\r\n", true, nullptr},
        {"", true, "note: Proxy error:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each row needs a fresh connection, since the one before may hold unread bytes or be half
        // closed. SetUp also empties the box list. Ending one round and starting the next keeps
        // the calls paired with those the test framework makes around the test.
        TearDown();
        SetUp();
        answer(c.answer);
        // Closes only the sending half, so the application reads the end of the stream at once
        // instead of waiting for its deadline.
        if (c.close_after) shutdown(proxy_, SHUT_WR);
        EXPECT_EQ(tsl_proxy_connect(&ep_, "host", 80), 0);
        if (c.box) {
            ASSERT_EQ(g_boxes.size(), 1u);
            EXPECT_EQ(g_boxes[0], c.box);
        }
        EXPECT_EQ(ep_.busy, 0);
    }
}

TEST_F(ProxyTunnel, SilentProxyEndsAtTheDeadlineInsteadOfHanging) {
    int64_t start = clock_.now_ms();
    EXPECT_EQ(tsl_proxy_connect(&ep_, "host", 80), 0);
    EXPECT_GE(clock_.now_ms() - start, TSL_PROXY_LINE_TIMEOUT_MS);
    // A proxy that says nothing gives the same box as one that closes without an answer.
    EXPECT_EQ(g_boxes, std::vector<std::string>{"note: Proxy error:"});
}

TEST_F(ProxyTunnel, LinesAreBoundedAndHostsCannotAddHeaderLines) {
    answer(std::string(300, 'x') + "\r\n");
    char line[TSL_PROXY_LINE_MAX];
    EXPECT_EQ(tsl_read_line(&ep_, line, sizeof line), nullptr) << "no line end within 256 bytes";

    // The rest of the long line may still be unread, so the next check starts on a new connection.
    TearDown();
    SetUp();
    answer("abc\r\ndefghij\r\n");
    // "abc" and its terminator take 4 of the 6 bytes; "defghij" would need 8.
    char small[6];
    EXPECT_STREQ(tsl_read_line(&ep_, small, sizeof small), "abc");
    EXPECT_EQ(tsl_read_line(&ep_, small, sizeof small), nullptr) << "longer than the buffer";

    // The host is pasted into the CONNECT line: a line break in it would start a header line of
    // its own, and a blank would split the request line.
    for (const char* host : {"h\r\nInjected: 1", "a b", ""}) {
        EXPECT_EQ(tsl_proxy_connect(&ep_, host, 80), 0);
    }
    EXPECT_EQ(received(), "") << "nothing sent for a refused host";
    EXPECT_EQ(tsl_write_line(&ep_, "GET"), 1);
    // The line end is added by tsl_write_line: three characters go in, five bytes arrive.
    EXPECT_EQ(received(), "GET\r\n");
}

}  // namespace proxy_test
