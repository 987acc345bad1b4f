// The dice of the game screen and the ball's flight: the host engine shows
// each die as it rolls and hands over the flight of the ball, which the
// remote user's display animates.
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

}  // namespace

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
    sendplaypacket(*flight, frame);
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
