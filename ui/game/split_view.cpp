/*
 * Animates a marker along a bar inside a single Draw call, then draws the number where the marker
 * comes to rest. The screen sets number, stop and the mode beforehand; Draw does not return until
 * the run has ended. An automatic run ends by time, a waiting one by the probe's answer, a lost
 * window or a long silence, and otherwise the marker makes one pass.
 */
#include "ui/game/split_view.h"

#include <cstdio>
#include <cstring>

#include "host/functions.h"
#include "platform/win/win.h"
#include "platform/xvt/util/clock.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/kit_commands.h"

PWR_DEFINE_TYPE(USplitView, &PWR_CRectangle::TypeInfo())

int16_t awaitSplitClick = 0;

namespace {

constexpr int kSteps = 20;
constexpr int kStepWidth = 4;
// Equals the marker's whole travel, 19 moves of 4, so at the last position its right edge meets
// the bar's right edge.
constexpr int kMarkerNarrowing = 76;
constexpr COLOR kMarkerColor = 0xFF9900;
constexpr uint32_t kAutomaticRunMs = 1000;

}  // namespace

USplitView::USplitView(PWR_CSubview* enclosure, const PWR_CRect& frame) : PWR_CRectangle(enclosure, frame) {}

void USplitView::DoMouseDown(const PWR_CPoint&, short, bool, bool) {
    if (GetCommand() != UCMD_NULL) DoCommand(GetCommand(), this);
}

void USplitView::Draw(const PWR_CRect* clip) {
    WINDOW w = GetDrawWindow();
    xvt_dwin_set_clip(w, nullptr);
    PWR_CRectangle::Draw(clip);
    RCT marker = GetFrame().ToRCT();
    marker.right = int16_t(marker.right - kMarkerNarrowing);

    auto draw_marker = [&](int shift) {
        CBRUSH brush{PAT_SOLID, kMarkerColor};
        xvt_dwin_set_cbrush(w, &brush);
        xvt_dwin_set_back_color(w, kMarkerColor);
        xvt_dwin_set_fore_color(w, COLOR_BLACK);
        RCT r = marker;
        r.left = int16_t(r.left + shift);
        r.right = int16_t(r.right + shift);
        xvt_dwin_draw_roundrect(w, &r, 6, 6);
        return r;
    };
    // The marker moves: the bar is drawn afresh under each step.
    auto step_to = [&](int i) {
        PWR_CRectangle::Draw(clip);
        draw_marker(kStepWidth * i);
    };

    const uint32_t t0 = GetTickCount();
    // Read once: if awaitSplitClick is cleared during the run, the loop falls to its last branch
    // and ends at step 19.
    bool running = automatic || awaitSplitClick;
    const SplitInputProbe probe = splitinputprobe();
    const SplitInputWatch watch = splitinputwatch();
    const bool watching = awaitSplitClick && watch;
    if (watching) watch(w, true);
    // The last sign of the manager: a key that does not stop the bar shows
    // he is there, and the wait for him starts again.
    uint32_t heard = t0;
    for (int i = 0; running || i < kSteps; i = (i + 1) % kSteps) {
        step_to(i);
        if (automatic) {
            playdelay(101);
            if (win_ticks_between(t0, GetTickCount()) >= kAutomaticRunMs) break;
        } else if (awaitSplitClick) {
            // The probe is asked about everything since t0, not since the last step, so a click
            // made while a step was being drawn still counts.
            const SplitInput input = probe ? probe(t0) : SplitInput::None;
            if (input == SplitInput::Stop) break;
            if (input == SplitInput::Other) heard = GetTickCount();
            // The bar's window gone (the display left), or nothing heard
            // from the screen for so long that it no longer answers.
            if (!xvt_vobj_is_valid(w) || win_ticks_between(heard, GetTickCount()) >= kSplitWaitLimitMs) break;
            tsl_clock().sleep_ms(kSplitStepMs);
        } else if (i == kSteps - 1) {
            break;
        }
    }
    if (watching) watch(w, false);
    awaitSplitClick = 0;
    if (automatic) playdelay(120);

    // Positions count from 1 and loop steps from 0: stop 7 gives a shift of 4 * 7 - 4 = 24, the
    // place of step 6. Values outside 1 to 20 are brought to the nearer end.
    int p = stop < 1 ? 1 : stop > kSteps ? kSteps : stop;
    PWR_CRectangle::Draw(clip);
    RCT r = draw_marker(kStepWidth * p - kStepWidth);
    char text[16];
    std::snprintf(text, sizeof text, "%d", int(number));
    int width = xvt_dwin_get_text_width(w, text, -1);
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(w, &leading, &ascent, &descent);
    int x = r.left + (r.right - r.left - width) / 2;
    // The text's y is its baseline: with a height of 20, ascent 11 and descent 3 it lies 14 below
    // the top, leaving 3 above and below.
    int y = r.top + (r.bottom - r.top + ascent - descent) / 2;
    xvt_dwin_draw_text(w, x, y, text, -1);
}
