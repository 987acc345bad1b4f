// The radio group on the host copy: arrow keys from the screen, clicks,
// the button grid and check boxes.
#include "ui/kit/radio_group.h"

#include <gtest/gtest.h>

#include "host/globals.h"
#include "tests/ui/kit/kit_host.h"
#include "ui/kit/layout.h"

namespace {

using RadioGroup = KitWidgetHost;

constexpr int kUp = 301, kDown = 302, kLeft = 303, kRight = 304;

// Nothing is selected in the group this returns: GetSelectedButton answers -1 until a test selects
// a button or sends a key.
URadioGroup* three(PWR_CSubview* in) {
    auto* g = new URadioGroup(in, PWR_CPoint(20, 20), "Bats", 10, 3, 1);
    g->AddButton("Left");
    g->AddButton("Right");
    g->AddButton("Switch");
    return g;
}

TEST_F(RadioGroup, ArrowKeysWrapAndSkipDisabledButtons) {
    URadioGroup* g = three(window);
    g->SetSelectedButton(0);
    // A click gives the group the key focus; the keys then reach it.
    ASSERT_TRUE(screen.click(screen_ctl(g->GetButton(0))));
    EXPECT_EQ(window->GetKeyFocus(), g);
    struct Step {
        int key, selected;
    };
    // The keys run on from each other, starting at button 0. Up wraps to 2 and Down wraps back to
    // 0. Left steps forward like Down, from 0 to 1, and Right steps back like Up, from 1 to 0 and
    // then round to 2.
    for (Step s : {Step{kUp, 2}, Step{kDown, 0}, Step{kLeft, 1}, Step{kRight, 0}, Step{kRight, 2}}) {
        ASSERT_TRUE(screen.key(int16_t(s.key), true));
        EXPECT_EQ(g->GetSelectedButton(), s.selected) << "key " << s.key;
        EXPECT_TRUE(g->GetButton(s.selected)->IsActive());
    }
    g->GetButton(0)->Disable();
    screen.key(kDown, true);
    EXPECT_EQ(g->GetSelectedButton(), 1) << "from 2 over the disabled 0";
    screen.key(kUp, true);
    EXPECT_EQ(g->GetSelectedButton(), 2) << "from 1 over the disabled 0, wrapping";
    g->GetButton(1)->Disable();
    screen.key(kDown, true);
    EXPECT_EQ(g->GetSelectedButton(), 2) << "the only enabled button stays";
    EXPECT_TRUE(control(g->GetButton(2))->checked);
    EXPECT_FALSE(control(g->GetButton(0))->checked);
}

TEST_F(RadioGroup, AGroupNeverStartsOnADisabledButton) {
    URadioGroup* g = three(window);
    g->GetButton(0)->Disable();
    ASSERT_EQ(g->GetSelectedButton(), -1);
    window->SetKeyFocus(g);
    screen.key(kDown, true);
    EXPECT_EQ(g->GetSelectedButton(), 1);
    // Back to no selection, so that Up is tried from the same start as Down was. With 0 and 2
    // disabled, both directions must end on 1.
    g->SetSelectedButton(-1);
    g->GetButton(2)->Disable();
    screen.key(kUp, true);
    EXPECT_EQ(g->GetSelectedButton(), 1);
    // A disabled selected button is not activated with its group.
    g->GetButton(0)->Enable();
    // SetSelectedButton accepts a disabled button. The selection stays at 2, and Activate must
    // then leave that button inactive.
    g->SetSelectedButton(2);
    g->Activate();
    EXPECT_FALSE(g->GetButton(2)->IsActive());
    g->GetButton(1)->Disable();
    g->GetButton(0)->Disable();
    screen.key(kDown, true);
    EXPECT_EQ(g->GetSelectedButton(), 2) << "nothing enabled: nothing moves";
}

TEST_F(RadioGroup, ButtonsAndCheckBoxesInTheirGrid) {
    const float u = 2;
    auto* g = new URadioGroup(window, PWR_CPoint(20, 30), "Field", 10, 5, 1);
    EXPECT_EQ(g->GetFrame(), PWR_CRect(20, 30, 20 + 4 * 14 * u, 30 + 52 * u));
    EXPECT_EQ(g->GetTitle(), "Field");
    for (const char* c : {"a", "b", "c", "d", "e"}) g->AddButton(c);
    PWR_NRadioButton* fifth = g->GetButton(4);
    // With u = 2 this is left 28, top 110, right 130 and bottom 126. Rows are 8 * u apart, so the
    // button at index 4 lies 64 below the first.
    EXPECT_EQ(fifth->GetFrame(), PWR_CRect(20 + 4 * u, 30 + 40 * u, 20 + 56 * u - u, 30 + 48 * u));
    EXPECT_EQ(fifth->GetCommand(), 2004);
    EXPECT_EQ(g->GetButtonCount(), 5);

    // The frame is 201 wide, so two columns get 100 each and the odd unit is dropped. Column 1
    // starts at 300, and its button runs from 308 to 398.
    auto* grid = new URadioGroup(window, PWR_CRect(200, 30, 401, 130), 1, "Grid");
    PWR_NRadioButton* b = grid->AddButton("x", 1, 1, 2);
    EXPECT_EQ(b->GetFrame(), PWR_CRect(200 + 100 + 4 * u, 30 + 16 * u, 200 + 100 + 4 * u + 100 - 5 * u, 30 + 24 * u));
    PWR_NCheckBox* box = grid->AddCheckBox("y", 1, 1, 2);
    // The check box takes the same cell as a button would, but its enclosure is the window and not
    // the grid.
    EXPECT_EQ(box->GetEnclosure(), window);
    EXPECT_EQ(box->GetFrame(), PWR_CRect(308, 62, 308 + 100 - 8 - 2, 78));
    EXPECT_TRUE(box->HasOwnEnvironment());
    // The option is global, so it is on just while this one box is made. The look is settled at
    // that moment: the check below comes after the option is off again.
    option.b[opts::kOldStyle] = 1;
    PWR_NCheckBox* plain = grid->AddCheckBox("z", 2, 0, 2);
    option.b[opts::kOldStyle] = 0;
    EXPECT_FALSE(plain->HasOwnEnvironment()) << "the old style keeps the framework's look";
}

}  // namespace
