// The edit form through both copies: a sum typed on either screen is stored
// in the bound host variable, a value its type cannot hold is refused with
// the form's message on the screen of the user who typed it, and the field
// beyond the form's limit shows the form's error box.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include "tests/ui/edit_widgets_scenes.h"

namespace edit_form_test {

namespace {

using edit_scenes::controls_of;
using edit_scenes::open_remote_scene;
using edit_scenes::snapshot;

class EditFormTwoCopies : public TwoCopiesTest {
protected:
    EditFormTwoCopies() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
};

TEST_F(EditFormTwoCopies, SumsAreStoredInTheHostVariableOnBothCopies) {
    // The remote user's form, on the display.
    hs::Screen& s = t.display().screen();
    WINDOW w = open_remote_scene(t, "edit_form", "Edit Form");
    ASSERT_NE(w, NULL_WIN);
    std::vector<WINDOW> edits = controls_of(s, w, WC_EDIT);
    ASSERT_GE(edits.size(), 5u);
    EXPECT_EQ(s.find(edits[0])->title, "10");
    EXPECT_EQ(s.find(edits[3])->title, ".250");
    // The form gave its first field the focus with all its text selected:
    // what is typed replaces it.
    ASSERT_TRUE(s.click(edits[0]));
    s.type("10+5-3");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(s.find(edits[0])->title, "10+5-3");
    EXPECT_EQ(t.scene(1, "edit_form_apply").reply, "apply 1 host 12");
    EXPECT_TRUE(snapshot(t, 1, "Edit Form", "edit_form_remote"));

    // The host user's form, on the host's screen.
    ASSERT_EQ(t.scene(0, "edit_form").reply, "ok edit_form");
    EXPECT_EQ(t.host("click \"Edit Form\" 10"), "ok click");
    EXPECT_EQ(t.host("type 20-1+2"), "ok type");
    EXPECT_EQ(t.scene(0, "edit_form_apply").reply, "apply 1 host 21");
    EXPECT_TRUE(snapshot(t, 0, "Edit Form", "edit_form_host"));
    EXPECT_EQ(t.state()["foreign"], "0");
    EXPECT_EQ(t.tessel_foreign_handles(), 0);
}

TEST_F(EditFormTwoCopies, AByteFieldRefuses300AndTheFieldBeyondTheLimitShowsTheError) {
    hs::Screen& s = t.display().screen();
    WINDOW w = open_remote_scene(t, "edit_form", "Edit Form");
    ASSERT_NE(w, NULL_WIN);
    std::vector<WINDOW> edits = controls_of(s, w, WC_EDIT);
    ASSERT_FALSE(edits.empty());
    ASSERT_TRUE(s.click(edits[0]));
    s.type("300");
    ASSERT_TRUE(t.settle());
    // Apply waits for the remote user to close the message.
    ASSERT_TRUE(t.send_scene(1, "edit_form_apply"));
    WINDOW error = t.display().wait_window("Error", 20000);
    ASSERT_NE(error, NULL_WIN);
    ASSERT_TRUE(t.settle());
    EXPECT_TRUE(snapshot(t, 1, "Error", "edit_form_refused"));
    ASSERT_TRUE(s.click(s.find_control(error, "OK")));
    EXPECT_EQ(t.host_reply(), "apply 0 host 10") << "not stored as 44";

    const size_t before = s.posted().size();
    EXPECT_EQ(t.scene(1, "edit_form_fill").reply, "fields 135");
    ASSERT_TRUE(t.settle());
    ASSERT_EQ(s.posted().size(), before + 1);
    EXPECT_EQ(s.posted().back().kind, "error");
    EXPECT_EQ(s.posted().back().text, "Error: Maximum Edit Box fields exceeded!");
}

}  // namespace

}  // namespace edit_form_test
