// The split-card bar of the dice box: a marker runs along the bar until
// the manager stops it (or, with automatic splits, for a second), then the
// bar shows where it stopped and the number drawn.
//
// The bar reads the manager's stop through its copy's input probe: a
// function each copy of the interface installs that answers whether a
// click or key reached that copy's screen since a given tick, without
// handling it. The marker circles until the manager stops it; only a
// screen that has sent nothing for kSplitWaitLimitMs (a display that no
// longer answers), or whose window is gone, ends the run at the position
// the screen drew.
#pragma once

#include <cstdint>

#include "platform/pwr/drawn.h"
#include "platform/xvt/xvt.h"
#include "ui/game/input_probe.h"

enum class SplitInput { None, Stop, Other };
// What reached this copy's screen since the tick: a click or one of the
// keys space, "s", "S" (Stop), another key (Other), or nothing.
using SplitInputProbe = SplitInput (*)(uint32_t since_tick);
// Called with the bar's window when the wait for the manager begins and
// ends.
using SplitInputWatch = InputWatch;
// Installs this copy's probe and watch (null: none; without a probe the
// bar runs to its limit).
void setsplitinputprobe(SplitInputProbe probe, SplitInputWatch watch = nullptr);
SplitInputProbe splitinputprobe();
SplitInputWatch splitinputwatch();

// How long the bar waits without a sign of the manager, and the pause
// between two marker steps while it waits.
inline constexpr uint32_t kSplitWaitLimitMs = 120000;
inline constexpr uint32_t kSplitStepMs = 40;

// Set by the screen while the bar waits for the manager's click.
extern int16_t awaitSplitClick;

class USplitView : public PWR_CRectangle {
    PWR_DECLARE_TYPE();
    USplitView(PWR_CSubview* enclosure, const PWR_CRect& frame);
    void Draw(const PWR_CRect* clip) override;
    void DoMouseDown(const PWR_CPoint& p, short button, bool shift, bool control) override;

    int32_t number = 0;      // the number shown
    int32_t stop = 1;        // where the marker stops, 1 to 20
    int16_t automatic = 0;   // the marker runs by itself
};
