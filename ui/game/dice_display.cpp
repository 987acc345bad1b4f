// The dice of the game screen and the ball's flight: the host engine shows
// each die as it rolls and hands over the flight of the ball, which the
// remote user's display animates and the host user's screen shows itself.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/engine/engine_api.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/hooks.h"
#include "platform/pwr/drawn.h"
#include "platform/pwr/geometry.h"
#include "platform/win/win.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/click_image_view.h"
#include "ui/game/game_packets.h"
#include "ui/game/game_screen.h"
#include "ui/game/pace.h"
#include "ui/game/split_view.h"
#include "ui/kit/layout.h"
#include "ui/kit/text.h"

namespace {

// The die strips: fifteen tumbling frames, then the faces 1 to 6.
constexpr int kTumblingFrames = 15;
constexpr int kFirstFace = 15;
constexpr COLOR kHighlightText = 0x06FFFF00, kHighlightBack = COLOR_BLACK;
constexpr COLOR kOldStyleText = 0x01FF0000, kOldStyleBack = 0x0AC0C0C0;
// Waits until the display has carried out every request sent so far.
constexpr long kSyncWithDisplay = 28017;

// Tumbling frames shown so far: every fifth one moves the highlight.
int32_t rollFrameCount = 0;

// The host's randomly(n), drawn from its stream for everything but play
// resolution: the dice tumble on the host's random numbers, and showing
// them never changes how a seeded game goes.
int showrandomly(int n) {
    const int previous = host_set_random_stream(HOST_RANDOM_OTHER);
    const int r = randomly(n);
    host_set_random_stream(previous);
    return r;
}

// The ball's flight on a screen of this copy's own: the pitch from the
// mound to the plate and the batted ball from the plate to the fielder who
// takes it, a step at a time, each step a ball drawn over the field where
// the ball is then. Steps and their waits are those of the remote user's
// display at the default base delay (3 field units and 10 ms a pitched
// step, 7 units and 20 ms a step in flight); the league's base delay of
// the ball animation stretches or shortens each wait. The field is drawn
// afresh under the ball's path when each half is done.
constexpr int kPitchStepUnits = 3, kPitchStepMs = 10;
constexpr int kFlightStepUnits = 7, kFlightStepMs = 20;
constexpr int kBallSize = 7;
constexpr COLOR kBallColor = 0x01FF0000;
constexpr int kPitcherPoint = 0, kBatterPoint = 17;

struct FieldPoint {
    int x = 0, y = 0;
};

FieldPoint fieldpoint(int k) { return {vga.x(k), vga.y(k)}; }

void flighthalf(UGameScreen& screen, PWR_CPicture& picture, FieldPoint from, FieldPoint to, int stepUnits,
                int stepMs) {
    WINDOW w = screen.GetXVTWindow();
    const float dx = float(to.x - from.x), dy = float(to.y - from.y);
    const int steps = std::max(1, int(std::hypot(dx, dy)) / stepUnits);
    const PWR_CPoint corner = picture.GetFrame().TopLeft();
    const int wait = pacedwait(option.flightDelay(), stepMs);
    RCT path{};
    for (int i = 1; i <= steps; ++i) {
        const PWR_CPoint at =
            screen.ScalePoint(int32_t(std::lround(from.x + dx * float(i) / float(steps))),
                              int32_t(std::lround(from.y + dy * float(i) / float(steps)))) +
            corner;
        RCT ball{int16_t(at.y - kBallSize / 2), int16_t(at.x - kBallSize / 2), int16_t(at.y + kBallSize / 2 + 1),
                 int16_t(at.x + kBallSize / 2 + 1)};
        xvt_dwin_set_clip(w, nullptr);
        CPEN pen{1, PAT_SOLID, P_SOLID, COLOR_BLACK};
        CBRUSH brush{PAT_SOLID, kBallColor};
        xvt_dwin_set_cpen(w, &pen);
        xvt_dwin_set_cbrush(w, &brush);
        xvt_dwin_draw_oval(w, &ball);
        if (i == 1) path = ball;
        path = RCT{std::min(path.top, ball.top), std::min(path.left, ball.left), std::max(path.bottom, ball.bottom),
                   std::max(path.right, ball.right)};
        playdelay(wait);
    }
    xvt_dwin_invalidate_rect(w, &path);
    xvt_dwin_update(w);
}

}  // namespace

void UGameScreen::FlyBall(const EngineFlight& flight) {
    if (!parkPicture || !IsAlive() || !displayon) return;
    // Which halves the display would show: no pitch for value 6 of 2; the
    // pitch alone for value 1 of 3; no batted ball without a fielder (value
    // 12) or when value 32 keeps it at the plate.
    auto value = [&](int n) { return flight.values[n - 1]; };
    if (value(6) != 2)
        flighthalf(*this, *parkPicture, fieldpoint(kPitcherPoint), fieldpoint(kBatterPoint), kPitchStepUnits,
                   kPitchStepMs);
    const int fielder = value(12);
    if (value(1) == 3 || fielder < 1 || fielder > 9 || value(32) != 0) return;
    flighthalf(*this, *parkPicture, fieldpoint(kBatterPoint), fieldpoint(fielder - 1), kFlightStepUnits,
               kFlightStepMs);
}

void UGameScreen::AnimatePlay(const EngineFlight* flight) {
    if (!flight) return;
    PlayFieldFrame frame;
    if (fieldPicture) {
        // Pixels are the framework's logical units: the frame is cut toward
        // zero as it stands.
        const PWR_CRect& r = fieldPicture->GetFrame();
        frame.left = int32_t(r.Left());
        frame.top = int32_t(r.Top());
        frame.width = int32_t(r.Right() - r.Left());
        frame.height = int32_t(r.Bottom() - r.Top());
    }
    if (!sendplaypacket(*flight, frame)) FlyBall(*flight);
}

void UGameScreen::ShowDie(int which, int value) {
    diceMessage[0] = 0;
    if (which < 0) {
        if (!bestColumnText) return;
        if (which == -1)
            bestColumnText->SetText("Batter gets his pitch!");
        else
            std::snprintf(diceMessage, sizeof diceMessage, "%.*s", int(sizeof diceMessage) - 1, tempmsg);
        return;
    }
    if (which > 2 || !dieViews[which] || !splitView) return;
    UClickImageView* die = dieViews[which];
    die->Show();
    splitView->Hide();
    const int f = value > 0 && value <= 6 ? value + kFirstFace - 1 : showrandomly(kTumblingFrames) - 1;
    die->SetCell(f);

    const bool cardsShown = option.byte(opts::kEntryMode) == 1 && option.byte(opts::kCardsDuringGame) != 0;
    if (cardsShown && (f >= kFirstFace || ++rollFrameCount % 5 == 0)) {
        cardHighlight[which] = f >= kFirstFace ? f - kFirstFace : int32_t(showrandomly(6) - 1);
        if (cardHighlight[0] >= 0 && cardHighlight[1] >= 0 && cardHighlight[2] >= 0) {
            // The white die picks the column, the red dice's total the row.
            const int cell = 11 * cardHighlight[0] + cardHighlight[1] + cardHighlight[2];
            if (which == 2 && value > 0 && cell >= 0 && cell < 66 && cardCells[cell]) {
                const bool oldStyle = option.byte(opts::kOldStyle) != 0;
                setviewforecolor(cardCells[cell], oldStyle ? kOldStyleText : kHighlightText);
                setviewbackcolor(cardCells[cell], oldStyle ? kOldStyleBack : kHighlightBack);
                cardCells[cell]->Draw(nullptr);
            }
            playdelay(104);
        }
    }
    xvt_vobj_set_attr(NULL_WIN, kSyncWithDisplay, 1);
}
