// The computer trade of a day's business, as far as the trade settings
// decide it: the deadline, the draw of two clubs, their trade modes and
// their games played. The proposal itself (the host's trade logic and the
// transfer) belongs to the trade window's side and is not made here yet.
#include <vector>

#include "host/functions.h"
#include "host/globals.h"
#include "ui/kit/report_box.h"
#include "ui/season/autoplay_steps.h"
#include "ui/season/autoplay_window.h"
#include "ui/season/trade_settings.h"

namespace {

// Draws of one club before the draw is given up: with two clubs in use
// among 30 slots the chance of needing more is below one in 10^13.
constexpr int kDrawLimit = 1000;

bool inuse(int t) { return t >= 0 && t < 30 && leagueinfo.b[league::kTeams + 41 * t + 2] != 0; }

int gamesplayed(int t) {
    int n = 0;
    for (int o = 0; o < 30; ++o) n += leaguestats.winsOver(t, o) + leaguestats.winsOver(o, t);
    return n;
}

// A club slot drawn as the host draws it (randomly with 30, less one),
// again until it holds a club other than `other`; -1 when the bound ran out.
int drawclub(int other) {
    for (int i = 0; i < kDrawLimit; ++i) {
        const int t = randomly(30) - 1;
        if (inuse(t) && t != other) return t;
    }
    return -1;
}

}  // namespace

void UAutoplayWindow::TradeStep() {
    if (!itsTradeSettings || !itsTradeSettings->beforeDeadline(mm, dd)) return;
    int clubs = 0;
    for (int t = 0; t < 30; ++t) clubs += inuse(t) ? 1 : 0;
    const int first = clubs >= 2 ? drawclub(-1) : -1;
    const int second = first >= 0 ? drawclub(first) : -1;
    if (second < 0) {
        // Said once a run: the list would otherwise fill with it day by day.
        static const char kNoPair[] = "No two clubs to draw for a trade";
        if (itsTrades && (itsTrades->GetRowCount() == 0 || itsTrades->GetRowText(int(itsTrades->GetRowCount()) - 1) !=
                                                               PWR_CStringRW(kNoPair)))
            ShowLine(itsTrades, kNoPair, 0);
        return;
    }
    currentteam[0] = uint8_t(first);
    currentteam[1] = uint8_t(second);
    const int a = itsTradeSettings->mode[first], b = itsTradeSettings->mode[second];
    if (a == TradeSettings::kNoTrades || b == TradeSettings::kNoTrades) return;
    if (a == TradeSettings::kTelephone && b == TradeSettings::kTelephone) return;
    const int perClub = leagueinfo.b[league::kGamesPerTeam];
    if (gamesplayed(first) >= perClub || gamesplayed(second) >= perClub) return;
    // The two clubs may trade today: the proposal and its transfer are the
    // trade window's work.
}
