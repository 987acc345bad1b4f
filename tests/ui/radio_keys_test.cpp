// Arrow keys in a dialog's radio group through both copies: each key that
// moves the selection reaches the dialog as the group's command, as a click
// on a button does, on the screen of the user who pressed it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/edit_widgets_scenes.h"
#include "tests/ui/two_copies.h"

namespace radio_keys_test {

namespace {

using edit_scenes::controls_of;
using edit_scenes::open_remote_scene;

class RadioKeys : public TwoCopiesTest {
protected:
    RadioKeys() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
};

TEST_F(RadioKeys, EachArrowKeyTellsTheDialogTheNewSelection) {
    hs::Screen& s = t.display().screen();
    WINDOW w = open_remote_scene(t, "radio_dialog", "Radio Dialog");
    ASSERT_NE(w, NULL_WIN);
    std::vector<WINDOW> radios = controls_of(s, w, WC_RADIOBUTTON);
    ASSERT_EQ(radios.size(), 3u);
    ASSERT_TRUE(s.click(radios[1]));
    ASSERT_TRUE(settle());
    EXPECT_EQ(t.scene(1, "radio_dialog_state").reply, "told 1 heard 1") << "the click";
    // Down from Curve: Change; Down again wraps to Fastball; Up wraps back.
    struct Step {
        int key, heard;
    };
    const Step steps[] = {{302, 2}, {302, 0}, {301, 2}};
    int told = 1;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.key);
        ASSERT_TRUE(s.key(int16_t(st.key), true));
        ASSERT_TRUE(settle());
        EXPECT_EQ(t.scene(1, "radio_dialog_state").reply,
                  "told " + std::to_string(++told) + " heard " + std::to_string(st.heard));
    }
    // The host user's copy heard nothing of it.
    EXPECT_EQ(t.scene(0, "radio_dialog_state").reply, "error no dialog");
    ASSERT_TRUE(s.close(w));
    ASSERT_TRUE(settle());
}

}  // namespace

}  // namespace radio_keys_test
