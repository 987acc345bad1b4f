// The kit's modal window base and question box through both copies: the
// box on the answering side and on the display, short cuts and keyboard
// navigation, and the task windows disabled while a dialog runs.
#include <gtest/gtest.h>

#include "tests/ui/two_copies.h"

namespace {

bool has_window(hs::Screen& s, const std::string& title) { return s.find_window(title) != NULL_WIN; }

// The host's description of its task window mentions "(disabled)" while
// it is.
bool host_task_disabled(TwoCopies& t) {
    return t.host("describe \"Kelvane Dovovavo\"").find("(disabled)") != std::string::npos;
}

TEST(KitWindows, HostShortCutAnswersAndTheDisplaySeesTheBoxDisabled) {
    TwoCopies t;
    ASSERT_TRUE(t.started());
    hs::Screen& remote = t.display().screen();
    ASSERT_EQ(t.host("ask 1 1 Pitching \"Change pitchers?\" &Yes &No"), "ok ask");
    ASSERT_TRUE(t.display().pump_until([&] { return has_window(remote, "Pitching"); }, 20000));
    t.display().settle();
    // The display's box cannot answer: its keys change nothing.
    remote.key('y');
    t.display().settle();
    EXPECT_EQ(t.state()["question"], "1");
    EXPECT_TRUE(host_task_disabled(t)) << "the host's task window while its box runs";
    EXPECT_EQ(t.host("snapshot Pitching " + t.root() + "/question.png"), "ok snapshot");
    EXPECT_EQ(t.host("key 110"), "ok key");  // 'n'
    EXPECT_EQ(t.host_reply(), "answer 1");
    t.display().settle();
    EXPECT_FALSE(has_window(remote, "Pitching")) << "the answer closes both boxes";
    EXPECT_FALSE(host_task_disabled(t)) << "its former state after the box";
}

TEST(KitWindows, RemoteShortCutsTakeTheFirstLetterInAnyCase) {
    TwoCopies t;
    ASSERT_TRUE(t.started());
    hs::Screen& remote = t.display().screen();
    ASSERT_EQ(t.host("ask 0 0 Trade \"Accept the trade?\" Accept Decline"), "ok ask");
    ASSERT_TRUE(t.display().pump_until([&] { return has_window(remote, "Trade"); }, 20000));
    t.display().settle();
    EXPECT_FALSE(host_task_disabled(t)) << "the host's box does not run: nothing disabled there";
    ASSERT_TRUE(remote.key('d'));
    EXPECT_EQ(t.host_reply(), "answer 1");
    t.display().settle();
    EXPECT_FALSE(has_window(remote, "Trade"));
}

struct KeyCase {
    const char* name;
    std::vector<int> keys;
    const char* answer;
};

TEST(KitWindows, TabBackTabAndEnterMoveTheFocusAndPressTheFocusedButton) {
    const KeyCase cases[] = {
        {"tab to the first", {9, 13}, "answer 0"},
        {"tab twice", {9, 9, 13}, "answer 1"},
        {"tab wraps from the last to the first", {9, 9, 9, 9, 13}, "answer 0"},
        {"back-tab from the first wraps to the last", {9, 315, 13}, "answer 2"},
    };
    for (const KeyCase& c : cases) {
        TwoCopies t;
        ASSERT_TRUE(t.started());
        ASSERT_EQ(t.host("ask 0 1 Rain \"Call the game?\" Yes No Later"), "ok ask");
        ASSERT_EQ(t.host("wait-enabled Rain"), "");
        for (int k : c.keys) EXPECT_EQ(t.host("key " + std::to_string(k)), "ok key") << c.name;
        EXPECT_EQ(t.host_reply(), c.answer) << c.name;
    }
}

TEST(KitWindows, EscapeCancelsAndTheQuestionIsAskedAgain) {
    TwoCopies t;
    ASSERT_TRUE(t.started());
    ASSERT_EQ(t.host("ask 0 1 Rain \"Call the game?\" Yes No"), "ok ask");
    ASSERT_EQ(t.host("wait-enabled Rain"), "");
    EXPECT_EQ(t.host("key 27"), "ok key");
    // Without a Cancel button the question stands: a new box asks again.
    EXPECT_EQ(t.state()["question"], "1");
    EXPECT_EQ(t.host("key 121"), "ok key");  // 'y'
    EXPECT_EQ(t.host_reply(), "answer 0");
}

}  // namespace
