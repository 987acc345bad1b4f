// The two copies of the interface in one host, with the display stand-in:
// the link and the sides, input blocked on both sides, questions across the
// copies, the sound packet, and the remote copy ending while the host goes
// on. Every test ends with no foreign handle on either side: a call that
// crossed from one copy into the other's binding would be one.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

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

void expect_no_foreign_handles(TwoCopies& t) {
    EXPECT_EQ(t.state()["foreign"], "0") << "the host copy's binding got a handle it never made";
    EXPECT_EQ(t.tessel_foreign_handles(), 0) << "the remote copy's stubs got a handle they never made";
}

TEST(TwoCopies, StartLinksBothApplicationsAndTheirDocuments) {
    TwoCopies t;
    ASSERT_TRUE(t.started());
    auto st = t.state();
    EXPECT_EQ(st["side"], "0");
    EXPECT_EQ(st["peer_side"], "1");
    EXPECT_EQ(st["peer_of_peer"], "1");
    EXPECT_EQ(st["documents_linked"], "1");
    EXPECT_EQ(st["remote_running"], "1");
    EXPECT_EQ(st["task_title"], "Kelvane Dovovavo");
    expect_no_foreign_handles(t);
}

TEST(TwoCopies, BlockInputTrapsThePointerOnBothSidesAndBlocksNest) {
    TwoCopies t;
    ASSERT_TRUE(t.started());
    hs::Screen& remote = t.display().screen();
    auto blocked_remote = [&] {
        WINDOW trap = remote.trapped_by();
        const hs::Window* w = trap ? remote.find(trap) : nullptr;
        return w && w->rect.left == 1 && w->rect.top == 1 && w->rect.right == 2 && w->rect.bottom == 2 &&
               w->cursor == CURSOR_WAIT;
    };
    ASSERT_EQ(t.host("block"), "ok block");
    t.display().settle();
    EXPECT_TRUE(blocked_remote()) << "the one-pixel block window with the wait cursor";
    EXPECT_EQ(t.state()["trapped"], "1");

    // A second block and one unblock: still blocked on both sides.
    t.host("block");
    t.host("unblock");
    t.display().settle();
    EXPECT_TRUE(blocked_remote());
    auto st = t.state();
    EXPECT_EQ(st["trapped"], "1");
    EXPECT_EQ(st["block_depth"], "1");

    t.host("unblock");
    t.display().settle();
    EXPECT_EQ(remote.trapped_by(), NULL_WIN);
    EXPECT_EQ(t.state()["trapped"], "0");
    // An unblock too many changes nothing.
    t.host("unblock");
    EXPECT_EQ(t.state()["block_depth"], "0");
    expect_no_foreign_handles(t);
}

TEST(TwoCopies, RemoteQuestionAnsweredByTheHostShowsTheBoxDisabledOnTheDisplay) {
    TwoCopies t;
    ASSERT_TRUE(t.started());
    hs::Screen& remote = t.display().screen();
    // The remote user's side asks; the host user answers.
    ASSERT_EQ(t.host("ask 1 1 Pitching \"Change pitchers?\" &Yes &No"), "ok ask");
    ASSERT_TRUE(t.display().pump_until([&] { return find_titled(remote, "Pitching") != nullptr; }, 20000));
    t.display().settle();
    EXPECT_EQ(buttons(remote, "Pitching"), (std::map<std::string, bool>{{"Yes", false}, {"No", false}}));
    auto st = t.state();
    EXPECT_EQ(st["question"], "1");
    ASSERT_EQ(t.host("describe Pitching").find("error"), std::string::npos);
    EXPECT_EQ(t.host("click Pitching No"), "ok click");
    EXPECT_EQ(t.host_reply(), "answer 1");
    t.display().settle();
    EXPECT_EQ(find_titled(remote, "Pitching"), nullptr) << "the answer closes both boxes";
    EXPECT_EQ(t.state()["question"], "0");
    expect_no_foreign_handles(t);
}

TEST(TwoCopies, HostQuestionAnsweredByTheRemoteUser) {
    TwoCopies t;
    ASSERT_TRUE(t.started());
    hs::Screen& remote = t.display().screen();
    ASSERT_EQ(t.host("ask 0 0 Trade \"Accept the trade?\" Accept Decline"), "ok ask");
    ASSERT_TRUE(t.display().pump_until([&] { return find_titled(remote, "Trade") != nullptr; }, 20000));
    t.display().settle();
    EXPECT_EQ(buttons(remote, "Trade"), (std::map<std::string, bool>{{"Accept", true}, {"Decline", true}}));
    EXPECT_NE(t.host("describe Trade").find("(disabled)"), std::string::npos) << "the host's box is disabled";
    EXPECT_EQ(t.host("click Trade Accept"), "error click: Trade Accept") << "the host user cannot answer";
    ASSERT_TRUE(remote.click(remote.find_control(remote.find_window("Trade"), "Accept")));
    EXPECT_EQ(t.host_reply(), "answer 0");
    t.display().settle();
    EXPECT_EQ(find_titled(remote, "Trade"), nullptr);
    EXPECT_EQ(t.host("describe Trade"), "error describe: Trade");
    expect_no_foreign_handles(t);
}

TEST(TwoCopies, QuestionInsideABlockLeavesTheBlockInPlace) {
    TwoCopies t;
    ASSERT_TRUE(t.started());
    hs::Screen& remote = t.display().screen();
    t.host("block");
    ASSERT_EQ(t.host("ask 0 1 Rain \"Call the game?\" Yes No"), "ok ask");
    EXPECT_EQ(t.state()["trapped"], "0") << "the host user can answer";
    // The box takes input once the other copy has shown its own.
    ASSERT_EQ(t.host("wait-enabled Rain"), "");
    EXPECT_EQ(t.host("click Rain Yes"), "ok click");
    EXPECT_EQ(t.host_reply(), "answer 0");
    t.display().settle();
    auto st = t.state();
    EXPECT_EQ(st["block_depth"], "1");
    EXPECT_EQ(st["trapped"], "1");
    EXPECT_NE(remote.trapped_by(), NULL_WIN) << "the remote side is blocked again";
    t.host("unblock");
    t.display().settle();
    EXPECT_EQ(remote.trapped_by(), NULL_WIN);
    expect_no_foreign_handles(t);
}

TEST(TwoCopies, SoundFunctionSendsItsUserPacket) {
    TwoCopies t;
    ASSERT_TRUE(t.started());
    EXPECT_EQ(t.host("sound 3 1"), "ok sound");
    // The chat's greeting has its own alert packet (kind 4): the sound is
    // counted by its kind.
    const auto& tr = t.display().transcript();
    auto sounds = [&] { return std::count(tr.begin(), tr.end(), "< USER 2"); };
    t.display().pump_until([&] { return sounds() == 1; }, 20000);
    EXPECT_EQ(sounds(), 1) << "kind 2, the sound packet";
}

TEST(TwoCopies, ErrorMessagesGoToTheActingSide) {
    TwoCopies t;
    ASSERT_TRUE(t.started());
    hs::Screen& remote = t.display().screen();
    auto send = [&](const std::string& line) {
        std::string l = line + "\n";
        return ::send(t.control_fd(), l.data(), l.size(), MSG_NOSIGNAL) == ssize_t(l.size());
    };
    // The host user's error: a box on the host user's screen only.
    ASSERT_TRUE(send("error 0 \"Disk full\""));
    EXPECT_NE(t.host("describe Error").find("OK"), std::string::npos);
    t.display().settle();
    EXPECT_EQ(find_titled(remote, "Error"), nullptr);
    EXPECT_EQ(t.host("click Error OK"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok error");

    // The remote user's error: a box on the display that the remote user
    // closes; the host user sees nothing of it.
    ASSERT_TRUE(send("error 1 \"No such team\""));
    ASSERT_TRUE(t.display().pump_until([&] { return find_titled(remote, "Error") != nullptr; }, 20000));
    t.display().settle();
    EXPECT_EQ(t.host("describe Error"), "error describe: Error");
    ASSERT_TRUE(remote.click(remote.find_control(remote.find_window("Error"), "OK")));
    EXPECT_EQ(t.host_reply(), "ok error");
    expect_no_foreign_handles(t);
}

TEST(TwoCopies, DisplayClosingReturnsGoAppAndTheHostGoesOn) {
    TwoCopies t;
    ASSERT_TRUE(t.started());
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
    EXPECT_EQ(t.host("click Alone Yes"), "ok click");
    EXPECT_EQ(t.host_reply(), "answer 0");
    expect_no_foreign_handles(t);
    auto transcript = t.host_transcript();
    EXPECT_NE(std::find(transcript.begin(), transcript.end(), "> wait-unlinked"), transcript.end());
    EXPECT_NE(std::find(transcript.begin(), transcript.end(), "= answer 0"), transcript.end());
}

}  // namespace
