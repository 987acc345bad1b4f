// The game screen's small views on the host copy's framework: the info
// box hands presses on plain labels to itself, and the split bar always
// ends: on its copy's probe, after its time limit, or after its run.
#include <gtest/gtest.h>

#include "host/hooks.h"
#include "platform/pwr/document.h"
#include "platform/pwr/drawn.h"
#include "platform/xvt/util/clock.h"
#include "programs/dovovavo/binding/binding.h"
#include "ui/game/info_box.h"
#include "ui/game/split_view.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"

namespace {

class GameViews : public ::testing::Test {
protected:
    struct Attached {
        // The body runs after the screen member is made, so a finished screen is attached.
        Attached() { dvv::binding_attach(&screen); }
        hs::Screen screen{true};
    };
    void SetUp() override {
        // Both clock settings get the same fake clock; the earlier one is kept for TearDown to put
        // back.
        previous = tsl_set_clock(&clock);
        host_set_clock(&clock);
        window = new UTabWindow(&doc, PWR_CRect(10, 10, 400, 300), "Game", WSF_NONE, W_DOC, 0);
        bar = new USplitView(window, PWR_CRect(20, 20, 125, 53));
        bar->number = 7;
        bar->stop = 12;
    }
    void TearDown() override {
        setsplitinputprobe(nullptr);
        // A global the tests set, so it is cleared for the next test.
        awaitSplitClick = 0;
        while (!doc.GetWindows().empty()) delete doc.GetWindows().back();
        host_set_clock(nullptr);
        tsl_set_clock(previous);
        PWR_CObjectRWC::GetG()->Reset();
        dvv::binding_attach(nullptr);
    }
    // Gives the milliseconds that drawing took on the fake clock.
    int64_t Run() {
        int64_t t0 = clock.now_ms();
        bar->Draw(nullptr);
        return clock.now_ms() - t0;
    }

    Attached attached;
    TslFakeClock clock{1000};
    TslClock* previous = nullptr;
    PWR_CDocument doc{nullptr};
    UTabWindow* window = nullptr;
    USplitView* bar = nullptr;
};

int g_probes = 0;
// Lets two calls pass and stops on the third. The count is global, so a test sets it to 0 before
// use.
SplitInput stop_on_third(uint32_t) { return ++g_probes >= 3 ? SplitInput::Stop : SplitInput::Other; }

TEST_F(GameViews, SplitBarWaitingForAClickStopsAtItsLimitWithoutOne) {
    awaitSplitClick = 1;
    int64_t waited = Run();
    EXPECT_GE(waited, int64_t(kSplitWaitLimitMs));
    // The bar may overrun its limit by less than a second.
    EXPECT_LT(waited, int64_t(kSplitWaitLimitMs) + 1000);
    EXPECT_EQ(awaitSplitClick, 0);
}

TEST_F(GameViews, SplitBarStopsWhenItsProbeSeesTheStop) {
    awaitSplitClick = 1;
    g_probes = 0;
    setsplitinputprobe(stop_on_third);
    int64_t waited = Run();
    EXPECT_EQ(g_probes, 3) << "other input lets the marker run on";
    // Three probes have two gaps between them, so the run must end before three full steps have
    // passed.
    EXPECT_LT(waited, int64_t(kSplitStepMs) * 3);
    EXPECT_EQ(awaitSplitClick, 0);
}

TEST_F(GameViews, SplitBarRunsASecondByItselfOrOnePassWhenNotWaiting) {
    bar->automatic = 1;
    int64_t waited = Run();
    EXPECT_GE(waited, 1000);
    EXPECT_LT(waited, 1400);
    // With neither automatic nor awaitSplitClick set, no time may pass on the clock.
    bar->automatic = 0;
    EXPECT_EQ(Run(), 0) << "one pass of the marker, no wait";
}

TEST_F(GameViews, InfoBoxTakesPressesOnLabelsWithoutACommand) {
    auto* box = new UInfoBox(window, PWR_CRect(200, 100, 300, 200));
    auto* plain = new UText(box, PWR_CRect(210, 110, 290, 130), "plain");
    auto* button = new UText(box, PWR_CRect(210, 150, 290, 170), "button");
    button->SetCommand(316);
    (void)plain;
    // The three points lie in the plain label, in the button and below both. The plain label
    // covers its point, yet the box is the target, because that label has no command; the button
    // with command 316 keeps its own presses.
    EXPECT_EQ(box->FindEventTarget(PWR_CPoint(220, 120)), box);
    EXPECT_EQ(box->FindEventTarget(PWR_CPoint(220, 160)), button);
    EXPECT_EQ(box->FindEventTarget(PWR_CPoint(220, 190)), box);
}

}  // namespace
