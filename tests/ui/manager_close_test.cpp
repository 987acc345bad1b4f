// The Manager's close box: the Manager holds its user's menus, so closing
// it asks him whether to end his session, on his own screen; Cancel keeps
// everything, Quit does what File > Exit does. Nobody is left with a
// desktop without a menu bar.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/two_copies.h"

namespace manager_close_test {

namespace {

class ManagerClose : public TwoCopiesTest {
protected:
    hs::Screen& Remote() { return t.display().screen(); }
    int RemoteWindows(const std::string& title) {
        int n = 0;
        for (WINDOW w : Remote().top_windows()) n += Remote().title(w) == title;
        return n;
    }
    // The remote user presses the Manager's close box on his display; the
    // question comes on his screen.
    WINDOW RemoteCloses() {
        WINDOW manager = Remote().find_window("Manager");
        if (!manager || !Remote().close(manager)) return NULL_WIN;
        WINDOW box = t.display().wait_window("Quit", TwoCopies::kWaitMs);
        // Its buttons take presses once the box is his to answer.
        const bool ready = t.display().pump_until(
                [&] {
                    const hs::Window* b = Remote().find(Remote().find_control(box, "Quit"));
                    return b && b->enabled;
                },
                TwoCopies::kWaitMs);
        return ready ? box : NULL_WIN;
    }
    // The host's reply to the line sent without waiting.
    std::string HostReplyTo(const std::string& expected) {
        std::string reply;
        for (int i = 0; i < 5 && reply != expected; ++i) reply = t.host_reply();
        return reply;
    }
};

TEST_F(ManagerClose, TheRemoteUserIsAskedAndQuitEndsHisSessionOnly) {
    // Cancel: the Manager stands, its menus with it.
    WINDOW box = RemoteCloses();
    ASSERT_NE(box, NULL_WIN);
    EXPECT_EQ(t.host("count-windows Quit"), "count 0") << "his question, on his screen only";
    ASSERT_TRUE(Remote().click(Remote().find_control(box, "Cancel")));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(RemoteWindows("Quit"), 0);
    EXPECT_EQ(RemoteWindows("Manager"), 1);
    ASSERT_TRUE(t.display().connected());
    // Quit: his session ends as File > Exit ends it; the host user's
    // Manager stays.
    box = RemoteCloses();
    ASSERT_NE(box, NULL_WIN);
    ASSERT_TRUE(Remote().click(Remote().find_control(box, "Quit")));
    EXPECT_TRUE(t.display().pump_until([&] { return !t.display().connected(); }, TwoCopies::kWaitMs))
        << "the remote user's session goes on";
    EXPECT_EQ(t.host("count-windows Manager"), "count 1");
    EXPECT_EQ(t.state()["peer"], "0");
}

TEST_F(ManagerClose, TheHostUserIsAskedAndQuitIsFileExit) {
    ASSERT_TRUE(t.send_host("close Manager"));
    EXPECT_EQ(t.host("wait-enabled Quit"), "");
    EXPECT_EQ(RemoteWindows("Quit"), 0) << "his question, on his screen only";
    EXPECT_EQ(t.host("click Quit Cancel"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok close");
    EXPECT_EQ(t.host("count-windows Manager"), "count 1");
    EXPECT_EQ(t.host("count-windows Quit"), "count 0");
    EXPECT_EQ(RemoteWindows("Manager"), 1);
    // Quit: File > Exit's work.
    ASSERT_TRUE(t.send_host("close Manager"));
    EXPECT_EQ(t.host("wait-enabled Quit"), "");
    EXPECT_EQ(t.host("click Quit Quit"), "ok click");
    EXPECT_EQ(HostReplyTo("ok close"), "ok close");
    // With a remote user linked, Exit ends his session first; the host
    // user's own Manager (and a later Exit) stay his.
    EXPECT_TRUE(t.display().pump_until([&] { return !t.display().connected(); }, TwoCopies::kWaitMs));
    EXPECT_EQ(t.host("count-windows Manager"), "count 1");
}

}  // namespace

}  // namespace manager_close_test
