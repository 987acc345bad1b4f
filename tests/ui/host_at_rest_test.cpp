// What the host program's idle query sees of the host user's modal waits.
// While a modal window of his copy stands, whatever it holds up waits for
// him, so only his own screen's work counts. Once that window has gone its
// loop returns at its next look and its caller goes on (a command that
// asked him a question now does what he answered): that is work to come,
// and the host is not at rest until the loop has returned.
#include <gtest/gtest.h>

#include "platform/xvt/api/vobj.h"
#include "platform/xvt/api/win.h"
#include "programs/dovovavo/binding/binding.h"
#include "programs/dovovavo/host_program.h"
#include "programs/dovovavo/script.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace host_at_rest_test {
namespace {

long ignore(WINDOW, EVENT*) { return 0; }

// The host user's screen with a main window and a question box over it.
class HostAtRest : public ::testing::Test {
protected:
    void SetUp() override {
        dvv::binding_attach(&screen);
        before = h.screen;
        h.screen = &screen;
        RCT r{10, 10, 210, 310};
        main = xvt_win_create(W_DOC, &r, "Main", 0, NULL_WIN, 0, EM_ALL, ignore, 0);
        box = xvt_win_create(W_DOC, &r, "Question", 0, NULL_WIN, 0, EM_ALL, ignore, 0);
        ASSERT_NE(main, NULL_WIN);
        ASSERT_NE(box, NULL_WIN);
    }
    void TearDown() override {
        dvv::binding_set_idle(nullptr);
        h.screen = before;
        dvv::binding_attach(nullptr);
    }
    hs::Screen screen{true};
    dvv::HostProgram& h = dvv::host_program();
    hs::Screen* before = nullptr;
    WINDOW main = NULL_WIN, box = NULL_WIN;
};

TEST_F(HostAtRest, AClosedModalWindowWhoseLoopHasNotReturnedIsWorkToCome) {
    // Each look, where the wait asks the program for work: the box's loop
    // runs inside the main one; in it the box is answered (closed) and the
    // barrier asked before the loop has looked again.
    struct Seen {
        bool standing = false, closed = false, returned = false;
    } seen;
    dvv::binding_set_idle([&] {
        while (screen.queued()) screen.dispatch();
        if (dvv::binding_modal_depth() == 2) {
            seen.standing = dvv::host_at_rest();
            xvt_vobj_destroy(box);
            while (screen.queued()) screen.dispatch();
            seen.closed = dvv::host_at_rest();
            return true;
        }
        if (screen.valid(dvv::binding_screen_window(box))) {
            xvt_win_process_modal(box);
            seen.returned = dvv::host_at_rest();
            xvt_vobj_destroy(main);
            return true;
        }
        return false;
    });
    xvt_win_process_modal(main);

    EXPECT_TRUE(seen.standing) << "the box stands: what it holds up waits for its answer";
    EXPECT_FALSE(seen.closed) << "the box is gone but its loop has not returned";
    EXPECT_TRUE(seen.returned);
}

// What the script's socket has sent so far, without waiting.
std::string sent(int fd) {
    std::string all;
    char b[256];
    for (ssize_t n; (n = ::recv(fd, b, sizeof b, MSG_DONTWAIT)) > 0;) all.append(b, size_t(n));
    return all;
}

// A script line that comes while a box is closed but its loop has not
// returned waits for that loop: the command that asked the question goes on
// first, so the line after the click that answered it sees what the answer
// did (a sound stopped, a file written).
TEST_F(HostAtRest, AScriptLineWaitsForAClosedModalWindowsLoopToReturn) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    dvv::script_from_socket(pair[1]);

    std::string whileClosed, afterReturn;
    dvv::binding_set_idle([&] {
        while (screen.queued()) screen.dispatch();
        if (dvv::binding_modal_depth() == 2) {
            xvt_vobj_destroy(box);
            while (screen.queued()) screen.dispatch();
            EXPECT_TRUE(dvv::binding_modal_ending());
            EXPECT_EQ(::send(pair[0], "echo after\n", 11, MSG_NOSIGNAL), 11);
            dvv::script_pump();
            whileClosed = sent(pair[0]);
            return true;
        }
        if (screen.valid(dvv::binding_screen_window(box))) {
            xvt_win_process_modal(box);
            dvv::script_pump();
            afterReturn = sent(pair[0]);
            xvt_vobj_destroy(main);
            return true;
        }
        return false;
    });
    xvt_win_process_modal(main);
    ::close(pair[0]);

    EXPECT_EQ(whileClosed, "") << "the line ran before the box's loop returned";
    EXPECT_EQ(afterReturn, "echo after\n");
}

}  // namespace
}  // namespace host_at_rest_test
