/*
 * Checks the text log through a real file in the temp directory and through a status callback. The
 * fixture installs a fake clock, so each line carries a known time, and afterwards it puts back
 * the clock and clears the status sink and exit handler. Tests write through the log functions,
 * close the log and then compare the file's contents. The plain tests at the end cover the path
 * and escaping helpers, which need no fixture.
 */
#include "tessel/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/xvt/util/clock.h"
#include "tessel/core/exit.h"

namespace {

// The callbacks are given only the text or the code, so they pass what they saw to the tests
// through globals.
std::string g_status;
void status_sink(const char* text) { g_status = text; }
int g_exit_code = -1;
void record_exit(int code) { g_exit_code = code; }

class Log : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = std::filesystem::temp_directory_path() / ("log_test_" + std::to_string(::getpid()) + ".log");
        // The tests open the log with "a", so a leftover file would put old lines in front of the
        // expected ones.
        std::filesystem::remove(path_);
        // 14:05:09.007
        clock_.set(((14 * 60 + 5) * 60 + 9) * 1000LL + 7);
        // The previous clock is kept for TearDown, because clock_ dies with the fixture and must
        // not stay installed.
        previous_ = tsl_set_clock(&clock_);
        tsl_log_set_status_sink(status_sink);
        g_status.clear();
    }
    void TearDown() override {
        tsl_set_clock(previous_);
        tsl_log_set_status_sink(nullptr);
        tsl_set_exit_handler(nullptr);
        std::filesystem::remove(path_);
    }
    std::string contents() {
        std::ifstream in(path_);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::filesystem::path path_;
    TslFakeClock clock_;
    TslClock* previous_ = nullptr;
};

TEST_F(Log, LineFormatWithIndent) {
    TSL_LOG* log = tsl_log_open(path_.c_str(), "a");
    ASSERT_NE(log, nullptr);
    // The argument is a change, not a level. Each level adds five spaces after the bar, so 2 gives
    // ten, and the -2 below returns to the margin.
    tsl_log_indent(log, 2);
    tsl_log(log, "Send Successful.");
    tsl_log_indent(log, -2);
    tsl_log_error(log, "code %d", 5);
    tsl_log_socket_error(log, "x");
    tsl_log_note(log, "n");
    tsl_log_close(log);
    EXPECT_EQ(contents(),
              "14:05:09:007|          Send Successful.\n"
              "14:05:09:007|Error:code 5\n"
              "14:05:09:007|Socket Error:x\n"
              "14:05:09:007|Note:n\n");
    // The sink gets the line without its time, and g_status holds only the latest text.
    EXPECT_EQ(g_status, "Note:n");
}

TEST_F(Log, NestedWaitsIndentOneMoreLevel) {
    TSL_LOG* log = tsl_log_open(path_.c_str(), "a");
    tsl_log(log, "WAITING FROM outer");
    tsl_log_indent(log, 1);
    tsl_log(log, "WAITING FROM inner");
    tsl_log_indent(log, -1);
    tsl_log_close(log);
    EXPECT_EQ(contents(), "14:05:09:007|WAITING FROM outer\n14:05:09:007|     WAITING FROM inner\n");
}

TEST_F(Log, WithoutLogNothingIsWrittenOrShown) {
    g_status = "unchanged";
    tsl_log(nullptr, "hello");
    tsl_log_indent(nullptr, 1);
    EXPECT_EQ(g_status, "unchanged");
    EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(Log, LongMessagesAreCutAndControlCharactersEscaped) {
    TSL_LOG* log = tsl_log_open(path_.c_str(), "a");
    std::string big(5000, 'x');
    tsl_log(log, "%s", big.c_str());
    // The escape \x1b ends at the bracket, which is no hex digit, so the text holds the bytes 01
    // and 1b followed by a plain [2J. Only control bytes are rewritten.
    tsl_log(log, "bad\x01\x1b[2Jbytes\r");
    tsl_log_close(log);
    std::string text = contents();
    std::string first = text.substr(0, text.find('\n'));
    // The time stamp with its bar, "14:05:09:007|", takes 13 characters, and the message of 5000
    // is cut to 1023.
    EXPECT_EQ(first.size(), 13u + 1023u);
    std::string second = text.substr(text.find('\n') + 1);
    EXPECT_EQ(second, "14:05:09:007|bad\\x01\\x1b[2Jbytes\\x0d\n");
}

TEST_F(Log, FatalWritesAndExitsWithCodeOneThroughTheHandler) {
    tsl_set_exit_handler(record_exit);
    g_exit_code = -1;
    TSL_LOG* log = tsl_log_open(path_.c_str(), "a");
    // The recording handler returns instead of ending the process, so control comes back here and
    // the log can be closed and read.
    tsl_log_fatal(log, "boom %d", 3);
    tsl_log_close(log);
    EXPECT_EQ(g_exit_code, 1);
    EXPECT_EQ(contents(), "14:05:09:007|Fatal:boom 3\n");
    // Reset first, so that the 1 seen below must come from the second call, which exits even
    // without a log.
    g_exit_code = -1;
    tsl_log_fatal(nullptr, "no log");
    EXPECT_EQ(g_exit_code, 1);
}

TEST_F(Log, OpenFailureLeavesLoggingOff) {
    EXPECT_EQ(tsl_log_open("/nonexistent-dir/x.log", "a"), nullptr);
}

TEST(LogPath, NamedAfterTheProgram) {
    struct {
        const char* argv0;
        const char* expected;
    } cases[] = {
        {"./remote", "./remote.log"},
        {"/opt/kv/bin/dovovavo", "/opt/kv/bin/dovovavo.log"},
        {"prog.v2.exe", "prog.v2.log"},
        {"display", "display.log"},
        {"", "tessel.log"},
    };
    // The last extension gives way to .log, so prog.v2.exe becomes prog.v2.log, while the dot of
    // "./" belongs to the directory and is left alone. An empty program name falls back to
    // tessel.log.
    for (const auto& c : cases) EXPECT_EQ(tsl_log_path_for(c.argv0), c.expected) << c.argv0;
}

TEST(LogPrintable, EscapesAndCuts) {
    // The second argument is the number of bytes to read. The newline becomes the four characters
    // \x0a, and the b after them is the input's own.
    EXPECT_EQ(tsl_log_printable("a\nb", 3), "a\\x0ab");
    // The optional third argument limits what is kept: three of the six characters, then dots to
    // show the cut.
    EXPECT_EQ(tsl_log_printable("abcdef", 6, 3), "abc...");
}

}  // namespace
