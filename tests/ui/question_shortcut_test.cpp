// The question box's short cuts through both copies: each button carries
// the "~" marker before its short-cut letter (the letter after "&", else
// the first), the screen underlines that letter, and the letter typed on
// the answering user's screen answers.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/ui/two_copies.h"

namespace {

// The buttons of the remote user's box, by title, with whether each is on.
std::map<std::string, bool> remote_buttons(hs::Screen& s, WINDOW box) {
    std::map<std::string, bool> out;
    if (const hs::Window* w = s.find(box))
        for (WINDOW c : w->children)
            if (const hs::Window* k = s.find(c); k && k->type == WC_PUSHBUTTON) out[k->title] = k->enabled;
    return out;
}

class QuestionShortCuts : public TwoCopiesTest {
protected:
    hs::Screen& remote() { return t.display().screen(); }
    WINDOW ShownRemotely(const std::string& title) {
        WINDOW box = NULL_WIN;
        t.display().pump_until([&] { return (box = remote().find_window(title)) != NULL_WIN; }, TwoCopies::kWaitMs);
        EXPECT_TRUE(settle());
        return box;
    }
};

TEST_F(QuestionShortCuts, TheRemoteUsersBoxMarksEachShortCutAndHisLetterAnswers) {
    // The host's copy asks; the remote user answers (hostAnswers 0).
    ASSERT_EQ(t.host("ask 0 0 Trade \"Accept the trade?\" &Accept De&cline Later"), "ok ask");
    WINDOW box = ShownRemotely("Trade");
    ASSERT_NE(box, NULL_WIN);
    EXPECT_EQ(remote_buttons(remote(), box),
              (std::map<std::string, bool>{{"~Accept", true}, {"De~cline", true}, {"~Later", true}}));
    // The host user's box shows the same marks, disabled.
    const std::string host_box = t.host("describe Trade");
    EXPECT_NE(host_box.find("De~cline"), std::string::npos) << host_box;
    // The script finds a button by what it shows too.
    EXPECT_NE(remote().find_control(box, "Decline"), NULL_WIN);
    const std::string png = t.root() + "/question_shortcuts.png";
    ASSERT_TRUE(remote().snapshot(box, png));

    // 'c' is Decline's letter, not the first letter of any label.
    ASSERT_TRUE(remote().key('c'));
    EXPECT_EQ(t.host_reply(), "answer 1");
    ASSERT_TRUE(settle());
    EXPECT_EQ(remote().find_window("Trade"), NULL_WIN);
}

TEST_F(QuestionShortCuts, TheWatchingUsersLettersDoNothing) {
    // The remote user's copy asks; the host user answers, the remote user
    // only watches.
    ASSERT_EQ(t.host("ask 1 1 Pitching \"Change pitchers?\" &Yes &No"), "ok ask");
    WINDOW box = ShownRemotely("Pitching");
    ASSERT_NE(box, NULL_WIN);
    EXPECT_EQ(remote_buttons(remote(), box), (std::map<std::string, bool>{{"~Yes", false}, {"~No", false}}));
    // His box is disabled: the display may not even take the key.
    remote().key('y');
    ASSERT_TRUE(settle());
    EXPECT_NE(remote().find_window("Pitching"), NULL_WIN) << "the watching side's letter answered";
    // The host user's letter answers for both.
    ASSERT_EQ(t.host("wait-enabled Pitching"), "");
    EXPECT_EQ(t.host("key 110"), "ok key");  // 'n'
    EXPECT_EQ(t.host_reply(), "answer 1");
    ASSERT_TRUE(settle());
    EXPECT_EQ(remote().find_window("Pitching"), NULL_WIN);
}

}  // namespace
