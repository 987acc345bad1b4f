// The two copies of the interface in one host, with the display stand-in:
// the link and the sides, input blocked on both sides, questions across the
// copies, the sound packet, and the remote copy ending while the host goes
// on. Every test ends with no foreign handle on either side: a call that
// crossed from one copy into the other's binding would be one.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tessel/status.h"
#include "tests/ui/two_copies.h"

namespace {

const hs::Window* find_titled(hs::Screen& s, const std::string& title) {
    WINDOW w = s.find_window(title);
    return w ? s.find(w) : nullptr;
}

// The buttons of a window, by title, with whether each is enabled.
std::map<std::string, bool> buttons(hs::Screen& s, const std::string& title) {
    std::map<std::string, bool> out;
    const hs::Window* w = find_titled(s, title);
    if (!w) return out;
    for (WINDOW c : w->children)
        if (const hs::Window* k = s.find(c); k && k->type == WC_PUSHBUTTON) out[k->title] = k->enabled;
    return out;
}

// The pixels of a PNG file, as 0xRRGGBB.
class Png {
public:
    explicit Png(const std::string& path) : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Png() { cairo_surface_destroy(surface_); }
    bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    uint32_t at(int x, int y) const {
        const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }

private:
    cairo_surface_t* surface_;
};

void expect_no_foreign_handles(TwoCopies& t) {
    EXPECT_EQ(t.state()["foreign"], "0") << "the host copy's binding got a handle it never made";
    EXPECT_EQ(t.tessel_foreign_handles(), 0) << "the remote copy's stubs got a handle they never made";
}

class BothCopies : public TwoCopiesTest {};

TEST_F(BothCopies, StartLinksBothApplicationsAndTheirDocuments) {
    auto st = t.state();
    EXPECT_EQ(st["side"], "0");
    EXPECT_EQ(st["peer_side"], "1");
    EXPECT_EQ(st["peer_of_peer"], "1");
    EXPECT_EQ(st["documents_linked"], "1");
    EXPECT_EQ(st["remote_running"], "1");
    EXPECT_EQ(st["task_title"], "Kelvane Dovovavo") << "the host user's task window is not the visitor's";
    // The remote user's task window is the display's own, titled by the
    // remote copy's start, which is over once the copies count as linked.
    hs::Screen& remote = t.display().screen();
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(remote.title(remote.task_window()), "Kelvane Dovovavo - VISITOR");
    expect_no_foreign_handles(t);
}

// Both task windows fill their screen inside the window frames, below the
// title bars, and leave the bottom 28 pixels free: both screens are the
// same window system with the same measures.
class BothCopiesScenes : public TwoCopiesTest {
protected:
    BothCopiesScenes() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
};

TEST_F(BothCopiesScenes, BothTaskWindowsArePlacedAlikeOnTheirScreens) {
    const std::string frame = "frame 4 44 1020 736";  // 1024 x 768 screens, frames 4, title bars 20
    EXPECT_EQ(t.scene(0, "task_frame").reply, frame);
    EXPECT_EQ(t.scene(1, "task_frame").reply, frame);
}

// The remote user's connection shows on the host user's screen: the status
// strip along the bottom of the host's task window, with its lights and
// the connection's latest message.
TEST_F(BothCopies, HostTaskWindowShowsTheConnectionStatusStrip) {
    const std::string path = t.root() + "/task.png";
    ASSERT_EQ(t.host("snapshot task " + path), "ok snapshot");
    Png task(path);
    ASSERT_TRUE(task.ok());
    const int top = task.height() - TSL_STATUS_HEIGHT;
    EXPECT_EQ(task.at(2, top + 10), 0xC0C0C0u) << "the strip's background";
    EXPECT_EQ(task.at(2, top - 10), 0xFFFFFFu) << "the task window above it";
    for (const RCT& light : {TSL_STATUS_READ_LIGHT, TSL_STATUS_WRITE_LIGHT}) {
        uint32_t lit = task.at((light.left + light.right) / 2, top + (light.top + light.bottom) / 2);
        EXPECT_TRUE(lit == 0x00FF00u || lit == 0xFF0000u) << std::hex << lit;
    }
    int ink = 0;
    for (int y = top; y < task.height(); ++y)
        for (int x = TSL_STATUS_TEXT_X; x < TSL_STATUS_SECOND_X; ++x) ink += (task.at(x, y) & 0xFF) < 0x60;
    EXPECT_GT(ink, 20) << "the latest message is written on the strip";
}

TEST_F(BothCopies, BlockInputTrapsThePointerOnBothSidesAndBlocksDoNotNest) {
    hs::Screen& remote = t.display().screen();
    auto blocked_remote = [&] {
        WINDOW trap = remote.trapped_by();
        const hs::Window* w = trap ? remote.find(trap) : nullptr;
        return w && w->rect.left == 1 && w->rect.top == 1 && w->rect.right == 2 && w->rect.bottom == 2 &&
               w->cursor == CURSOR_WAIT;
    };
    ASSERT_EQ(t.host("block"), "ok block");
    ASSERT_TRUE(t.settle());
    EXPECT_TRUE(blocked_remote()) << "the one-pixel block window with the wait cursor";
    EXPECT_EQ(t.state()["trapped"], "1");

    // A second block makes no second window; one unblock ends the block
    // on both sides.
    const size_t windows = remote.top_windows().size();
    t.host("block");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(remote.top_windows().size(), windows);
    EXPECT_EQ(t.state()["block_depth"], "1");
    t.host("unblock");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(remote.trapped_by(), NULL_WIN);
    auto st = t.state();
    EXPECT_EQ(st["trapped"], "0");
    EXPECT_EQ(st["block_depth"], "0");
    // An unblock too many changes nothing.
    t.host("unblock");
    EXPECT_EQ(t.state()["block_depth"], "0");
    expect_no_foreign_handles(t);
}

TEST_F(BothCopies, RemoteQuestionAnsweredByTheHostShowsTheBoxDisabledOnTheDisplay) {
    hs::Screen& remote = t.display().screen();
    // The remote user's side asks; the host user answers.
    ASSERT_EQ(t.host("ask 1 1 Pitching \"Change pitchers?\" &Yes &No"), "ok ask");
    ASSERT_TRUE(t.display().pump_until([&] { return find_titled(remote, "Pitching") != nullptr; }, 20000));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(buttons(remote, "Pitching"), (std::map<std::string, bool>{{"~Yes", false}, {"~No", false}}));
    auto st = t.state();
    EXPECT_EQ(st["question"], "1");
    ASSERT_EQ(t.host("describe Pitching").find("error"), std::string::npos);
    ASSERT_EQ(t.host("wait-enabled Pitching"), "");
    EXPECT_EQ(t.host("click Pitching No"), "ok click");
    EXPECT_EQ(t.host_reply(), "answer 1");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(find_titled(remote, "Pitching"), nullptr) << "the answer closes both boxes";
    EXPECT_EQ(t.state()["question"], "0");
    expect_no_foreign_handles(t);
}

TEST_F(BothCopies, HostQuestionAnsweredByTheRemoteUser) {
    hs::Screen& remote = t.display().screen();
    ASSERT_EQ(t.host("ask 0 0 Trade \"Accept the trade?\" Accept Decline"), "ok ask");
    ASSERT_TRUE(t.display().pump_until([&] { return find_titled(remote, "Trade") != nullptr; }, 20000));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(buttons(remote, "Trade"), (std::map<std::string, bool>{{"~Accept", true}, {"~Decline", true}}));
    EXPECT_NE(t.host("describe Trade").find("(disabled)"), std::string::npos) << "the host's box is disabled";
    EXPECT_EQ(t.host("click Trade Accept"), "error click: Trade Accept") << "the host user cannot answer";
    ASSERT_TRUE(remote.click(remote.find_control(remote.find_window("Trade"), "Accept")));
    EXPECT_EQ(t.host_reply(), "answer 0");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(find_titled(remote, "Trade"), nullptr);
    EXPECT_EQ(t.host("describe Trade"), "error describe: Trade");
    expect_no_foreign_handles(t);
}

TEST_F(BothCopies, AQuestionEndsTheBlockOnBothSides) {
    hs::Screen& remote = t.display().screen();
    t.host("block");
    ASSERT_TRUE(t.settle());
    ASSERT_NE(remote.trapped_by(), NULL_WIN);
    ASSERT_EQ(t.host("ask 0 1 Rain \"Call the game?\" Yes No"), "ok ask");
    ASSERT_EQ(t.host("wait-enabled Rain"), "");
    EXPECT_EQ(t.state()["trapped"], "0") << "the host user can answer";
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(remote.trapped_by(), NULL_WIN) << "the watching side is not left under the block";
    EXPECT_EQ(t.host("click Rain Yes"), "ok click");
    EXPECT_EQ(t.host_reply(), "answer 0");
    ASSERT_TRUE(t.settle());
    auto st = t.state();
    EXPECT_EQ(st["block_depth"], "0") << "the answer does not block again";
    EXPECT_EQ(st["trapped"], "0");
    EXPECT_EQ(remote.trapped_by(), NULL_WIN);
    expect_no_foreign_handles(t);
}

TEST_F(BothCopies, SoundFunctionSendsItsUserPacket) {
    EXPECT_EQ(t.host("sound 3 1"), "ok sound");
    // The chat's greeting has its own alert packet (kind 4): the sound is
    // counted by its kind.
    const auto& tr = t.display().transcript();
    auto sounds = [&] { return std::count(tr.begin(), tr.end(), "< USER 2"); };
    t.display().pump_until([&] { return sounds() == 1; }, 20000);
    EXPECT_EQ(sounds(), 1) << "kind 2, the sound packet";
}

TEST_F(BothCopies, ErrorMessagesGoToTheActingSide) {
    hs::Screen& remote = t.display().screen();
    auto send = [&](const std::string& line) {
        std::string l = line + "\n";
        return ::send(t.control_fd(), l.data(), l.size(), MSG_NOSIGNAL) == ssize_t(l.size());
    };
    // The host user's error: a box on the host user's screen only.
    ASSERT_TRUE(send("error 0 \"Disk full\""));
    EXPECT_NE(t.host("describe Error").find("OK"), std::string::npos);
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(find_titled(remote, "Error"), nullptr);
    EXPECT_EQ(t.host("click Error OK"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok error");

    // The remote user's error: a box on the display that the remote user
    // closes; the host user sees nothing of it.
    ASSERT_TRUE(send("error 1 \"No such team\""));
    ASSERT_TRUE(t.display().pump_until([&] { return find_titled(remote, "Error") != nullptr; }, 20000));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.host("describe Error"), "error describe: Error");
    ASSERT_TRUE(remote.click(remote.find_control(remote.find_window("Error"), "OK")));
    EXPECT_EQ(t.host_reply(), "ok error");
    expect_no_foreign_handles(t);
}

TEST_F(BothCopies, DisplayClosingReturnsGoAppAndTheHostGoesOn) {
    t.display().disconnect();
    EXPECT_EQ(t.host("wait-unlinked"), "");
    auto st = t.state();
    EXPECT_EQ(st["remote_running"], "0");
    EXPECT_EQ(st["peer"], "0");
    EXPECT_EQ(st["documents_linked"], "0");
    EXPECT_EQ(st["side"], "0");
    EXPECT_EQ(st["task_title"], "Kelvane Dovovavo") << "the host user's windows stay";
    // The host still runs: its questions work without a peer.
    ASSERT_EQ(t.host("ask 0 1 Alone \"Still here?\" Yes"), "ok ask");
    ASSERT_EQ(t.host("wait-enabled Alone"), "");
    EXPECT_EQ(t.host("click Alone Yes"), "ok click");
    EXPECT_EQ(t.host_reply(), "answer 0");
    expect_no_foreign_handles(t);
    auto transcript = t.host_transcript();
    EXPECT_NE(std::find(transcript.begin(), transcript.end(), "> wait-unlinked"), transcript.end());
    EXPECT_NE(std::find(transcript.begin(), transcript.end(), "= answer 0"), transcript.end());
}

// A wait of the host's script that runs out says so, and the script goes
// on: each wait a test asserts on can fail. Each kind of wait, on what
// never comes, under a short limit.
TEST_F(BothCopies, AWaitThatRunsOutRepliesAnErrorAndTheScriptGoesOn) {
    ASSERT_EQ(t.host("wait-limit 200"), "ok wait-limit");
    for (const char* line : {"wait-window \"Never Shown\"", "wait-enabled \"Never Shown\"",
                             "wait-file never_written", "wait-unlinked"}) {
        SCOPED_TRACE(line);
        const std::string reply = t.host(line);
        EXPECT_EQ(reply.rfind("error wait-", 0), 0u) << reply;
        EXPECT_NE(reply.find(": not within 200 ms"), std::string::npos) << reply;
    }
    // The lines after a wait that ran out run as ever.
    EXPECT_EQ(t.host("echo after"), "echo after");
    ASSERT_EQ(t.host("wait-limit " + std::to_string(TwoCopies::kWaitMs)), "ok wait-limit");
    EXPECT_EQ(t.host("wait-linked"), "") << "a wait that passes replies nothing";
}

}  // namespace
