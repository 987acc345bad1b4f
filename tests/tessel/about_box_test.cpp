// The about box: the configured resource makes the program's own modal
// dialog, whose help button sends E_HELP to the task window; without one
// the display's about box is asked for.
#include "tessel/about_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/xvt/xvt_api.h"
#include "stub_fixture.h"

namespace about_box_test {

using stub_fixture::StubTest;

// Global because the task window's handler is a plain function with no link to the fixture. It
// outlives each test, so SetUp empties it.
std::vector<EVENT> g_task_events;
long task_handler(WINDOW, EVENT* ev) {
    g_task_events.push_back(*ev);
    return 0;
}

// Registers a dialog resource and names it in config_, but leaves it to each test to put config_
// on the link before running the command.
class AboutBox : public StubTest {
public:
    void SetUp() override {
        StubTest::SetUp();
        g_task_events.clear();
        task_->handler = task_handler;
        // The first entry is the dialog itself, the next two are its buttons, and W_NONE ends the
        // list. Zeroing leaves the unnamed fields empty.
        WIN_DEF defs[4] = {};
        defs[0].wtype = WD_MODAL;
        defs[0].rct = RCT{20, 30, 120, 230};
        defs[0].text = const_cast<char*>("About");
        defs[1].wtype = WC_PUSHBUTTON;
        defs[1].v.ctl.ctrl_id = TSL_ABOUT_HELP_BUTTON;
        defs[1].text = const_cast<char*>("Help");
        defs[2].wtype = WC_PUSHBUTTON;
        defs[2].v.ctl.ctrl_id = TSL_ABOUT_CLOSE_BUTTON;
        defs[2].text = const_cast<char*>("OK");
        defs[3].wtype = W_NONE;
        ASSERT_TRUE(axvt_res_add_dlg_def(kAbout, defs));
        config_.about_box_ID = kAbout;
        // The display answers every awaited request.
        answer_ = [](uint16_t code) { return tsl_packet_new(RETURN_PACKET, code); };
    }
    void TearDown() override {
        // Resources outlive the fixture, so the dialog is unregistered here to keep it from the
        // next test.
        axvt_res_reset();
        StubTest::TearDown();
    }
    // Plays the person at the dialog while the display runs it: presses a
    // button, and the display reports the dialog's end.
    void press_while_shown(int16_t button) {
        // Only installs the hook, so call it before the command: the command waits for the dialog
        // to end, and the press has to happen inside that wait.
        on_wait_ = [this, button](uint16_t code) {
            // Acts once. Other waits pass through, and dialog_ being set keeps a later wait from
            // pressing again.
            if (code != TSL_RQ_xvt_dlg_create_def || dialog_) return;
            // The test never receives the dialog's handle, so it is found by its handler among the
            // live windows.
            for (TSL_WIN_REC* r : link_.objects->windows)
                if (r->handler == tsl_about_box_handler) dialog_ = tsl_win_of(r);
            // A failure here leaves only this lambda, not the test, which is why the test checks
            // dialog_ again after the command.
            ASSERT_NE(dialog_, NULL_WIN);
            EVENT ev{};
            ev.type = E_CONTROL;
            ev.v.ctl.id = button;
            tsl_about_box_handler(dialog_, &ev);
            // Cleared so that the destroy event carries nothing over from the button press.
            ev = EVENT{};
            ev.type = E_DESTROY;
            tsl_about_box_handler(dialog_, &ev);
        };
    }
    static constexpr int16_t kAbout = 2100;
    XVT_CONFIG config_{};
    // Kept after the dialog has ended, to be compared with the window named in the help event; by
    // then it is only a value.
    WINDOW dialog_ = NULL_WIN;
};

TEST_F(AboutBox, ConfiguredResourceRunsTheProgramsDialogAndItsHelpButton) {
    link_.config = &config_;
    press_while_shown(TSL_ABOUT_HELP_BUTTON);
    tsl_menu_command_hook(TSL_ABOUT_COMMAND);
    ASSERT_NE(dialog_, NULL_WIN);
    std::vector<uint16_t> c = codes();
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c[0], TSL_RQ_xvt_dlg_create_def) << "the program's own dialog, not request 31";
    EXPECT_NE(std::find(c.begin(), c.end(), TSL_RQ_xvt_vobj_destroy), c.end()) << "the button closes it";
    EXPECT_EQ(std::find(c.begin(), c.end(), TSL_RQ_xvt_dm_post_about_box), c.end());
    // The first wait is the one that runs the dialog, so its mask is the one that counts.
    EXPECT_EQ(masks_.front(), TSL_WAIT_ALL) << "modal: every event reaches the dialog meanwhile";
    ASSERT_EQ(g_task_events.size(), 1u);
    EXPECT_EQ(g_task_events[0].type, E_HELP);
    EXPECT_EQ(g_task_events[0].v.help.obj, dialog_);
}

TEST_F(AboutBox, CloseButtonAsksNoHelpAndWithoutAResourceTheDisplayShowsItsOwn) {
    link_.config = &config_;
    press_while_shown(TSL_ABOUT_CLOSE_BUTTON);
    xvt_dm_post_about_box();
    EXPECT_TRUE(g_task_events.empty());

    // Drops what the first half recorded, so that the exact comparisons below see only the second
    // command.
    sent_.clear();
    waits_.clear();
    // Zero means no resource is configured. The press hook is still installed but ignores this
    // request's code.
    config_.about_box_ID = 0;
    tsl_menu_command_hook(TSL_ABOUT_COMMAND);
    EXPECT_EQ(codes(), std::vector<uint16_t>{TSL_RQ_xvt_dm_post_about_box});
    EXPECT_EQ(wait_codes(), std::vector<uint16_t>{TSL_RQ_xvt_dm_post_about_box});

    sent_.clear();
    tsl_menu_command_hook(28995);
    EXPECT_TRUE(sent_.empty()) << "other commands are the window's";
}

}  // namespace about_box_test
