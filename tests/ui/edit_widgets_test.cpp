// The masked edit field, the radio group and the text labels through both
// copies: the filter over the display's edit-change events, the arrow keys
// of a group on either screen, and how the widgets look.
#include <gtest/gtest.h>

#include "tests/ui/edit_widgets_scenes.h"

namespace edit_widgets_test {

namespace {

using edit_scenes::controls_of;
using edit_scenes::executed;
using edit_scenes::open_remote_scene;
using edit_scenes::snapshot;

// Puts the text and caret straight into the display's control and posts its change event, then
// waits for both copies to settle, so the caller reads what the filter left and not the raw text.
// A failed ASSERT returns from this helper only; the caller's own checks still run.
void change(TwoCopies& t, WINDOW ctl, const std::string& text, int caret) {
    ASSERT_TRUE(post_edit_change(t.display().screen(), ctl, text, caret));
    ASSERT_TRUE(t.settle());
}

class EditWidgetsTwoCopies : public TwoCopiesTest {
protected:
    EditWidgetsTwoCopies() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
};

TEST_F(EditWidgetsTwoCopies, TheMaskFilterHoldsOverTheDisplaysChangeEvents) {
    hs::Screen& s = t.display().screen();
    WINDOW w = open_remote_scene(t, "masked_edit", "Masked Edit");
    ASSERT_NE(w, NULL_WIN);
    // Fields: 0 "[0-9]*", 1 "[1-5]", 2 "[0-9]*" of 3, 3 "[0-9\.]*",
    // 4 "[0-9\+\-]*", 5 "[0-z]*".
    std::vector<WINDOW> edits = controls_of(s, w, WC_EDIT);
    // The cases below index this list by field number, 0 to 5, so the count must hold before any
    // of them runs.
    ASSERT_EQ(edits.size(), 6u);
    struct Case {
        int field;
        const char* text;
        int caret;
        const char* want;
        int want_caret;
    };
    // The wanted caret moves back by the characters dropped before it: "12a3" with the caret at 4
    // loses the "a" and gives "123" with the caret at 3. Over the limit of 3, "1293" at caret 3
    // loses the 9 just before the caret, while "91234" at caret 0 loses its first two characters
    // and the caret stays.
    const Case cases[] = {
        {0, "12a3", 4, "123", 3},    {1, "73", 2, "3", 1},         {0, "abc", 3, "", 0},
        {2, "1293", 3, "123", 2},    {2, "91234", 0, "234", 0},    {3, "2.5kg", 5, "2.5", 3},
        {4, "10+5-3", 6, "10+5-3", 6}, {4, "1*2", 3, "12", 2},     {5, "Bob Q.", 6, "BobQ", 4},
        {0, "", 0, "", 0},           {0, "42", 2, "42", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.text);
        // The transcript keeps growing over the whole test, so each case counts from its own
        // starting point: "42" must add no title request, "12a3" exactly one.
        const int titles = executed(t, "xvt_vobj_set_title");
        change(t, edits[size_t(c.field)], c.text, c.caret);
        EXPECT_EQ(s.find(edits[size_t(c.field)])->title, c.want);
        EXPECT_EQ(s.find(edits[size_t(c.field)])->text_first, c.want_caret);
        // A new title only when the filter changed the text.
        EXPECT_EQ(executed(t, "xvt_vobj_set_title") - titles, std::string(c.text) == c.want ? 0 : 1);
    }
    EXPECT_TRUE(snapshot(t, 1, "Masked Edit", "masked_edit_remote"));
    EXPECT_EQ(t.tessel_foreign_handles(), 0);
}

TEST_F(EditWidgetsTwoCopies, ArrowKeysWrapAndSkipTheDisabledButtonOnBothScreens) {
    // Buttons Left, Right, Switch (disabled), Unknown; Left selected.
    hs::Screen& s = t.display().screen();
    WINDOW w = open_remote_scene(t, "radio_group", "Radio Group");
    ASSERT_NE(w, NULL_WIN);
    std::vector<WINDOW> radios = controls_of(s, w, WC_RADIOBUTTON);
    ASSERT_EQ(radios.size(), 4u);
    EXPECT_TRUE(snapshot(t, 1, "Radio Group", "radio_group_remote"));
    ASSERT_TRUE(s.click(radios[0]));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.scene(1, "radio_state").reply, "selected 0 focus group") << "a click gives the group the focus";
    struct Step {
        int key, selected;
    };
    // Up and Right: the previous button; Down and Left: the next.
    const Step steps[] = {{301, 3}, {302, 0}, {302, 1}, {302, 3}, {303, 0}, {304, 3}, {301, 1}, {304, 0}};
    // Each step starts from the selection the one before it left, so their order matters. From 0,
    // key 301 wraps to 3 and 302 wraps back to 0; 302 twice more gives 1, then 3, passing the
    // disabled 2.
    for (const Step& st : steps) {
        SCOPED_TRACE(st.key);
        ASSERT_TRUE(s.key(int16_t(st.key), true));
        ASSERT_TRUE(t.settle());
        EXPECT_EQ(t.scene(1, "radio_state").reply, "selected " + std::to_string(st.selected) + " focus group");
        // The scene's reply tells the copy's own selection; this checks that the display's buttons
        // agree, with exactly one checked.
        for (size_t i = 0; i < radios.size(); ++i) EXPECT_EQ(s.find(radios[i])->checked, int(i) == st.selected);
    }

    // The host user's group answers the host's keys alike.
    ASSERT_EQ(t.scene(0, "radio_group").reply, "ok radio_group");
    // The click selects button 0, the starting point for the keys that follow.
    EXPECT_EQ(t.host("click \"Radio Group\" Left"), "ok click");
    EXPECT_EQ(t.host("key 301"), "ok key");
    EXPECT_EQ(t.scene(0, "radio_state").reply, "selected 3 focus group");
    EXPECT_EQ(t.host("key 301"), "ok key");
    EXPECT_EQ(t.host("key 301"), "ok key");
    // From 3, two presses go to 1 and then 0; if the disabled button 2 were a stop, they would end
    // at 1.
    EXPECT_EQ(t.scene(0, "radio_state").reply, "selected 0 focus group") << "over the disabled Switch";
    EXPECT_TRUE(snapshot(t, 0, "Radio Group", "radio_group_host"));
    EXPECT_EQ(t.scene(1, "radio_state").reply, "selected 0 focus group") << "each copy keeps its own group";
}

TEST_F(EditWidgetsTwoCopies, TextLabelsOnBothScreens) {
    ASSERT_EQ(t.scene(1, "text_labels").reply, "ok text_labels");
    ASSERT_EQ(t.scene(0, "text_labels").reply, "ok text_labels");
    ASSERT_NE(t.display().wait_window("Text Labels", 20000), NULL_WIN);
    ASSERT_TRUE(t.settle());
    EXPECT_TRUE(snapshot(t, 1, "Text Labels", "text_labels_remote"));
    EXPECT_TRUE(snapshot(t, 0, "Text Labels", "text_labels_host"));
    EXPECT_EQ(t.state()["foreign"], "0");
    EXPECT_EQ(t.tessel_foreign_handles(), 0);
}

}  // namespace

}  // namespace edit_widgets_test
