// The computer trade of a day's business: the deadline, the draw of two
// clubs, their trade modes and their games played decide whether the
// host's trade logic is asked for a deal; a club that trades by telephone
// puts the deal to the user; the deal is listed, logged in "Swaps%s.PRT"
// and carried out by the host in one call under the undo operation
// "AutoSwap".
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/day_business.h"
#include "host/clubs.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/trade.h"
#include "platform/win/win.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/bapp.h"
#include "ui/kit/league_operation.h"
#include "ui/kit/undo_manager.h"
#include "ui/kit/report_box.h"
#include "ui/season/autoplay_steps.h"
#include "ui/season/autoplay_window.h"
#include "ui/season/trade_settings.h"

namespace {

// Draws of one club before the draw is given up: with two clubs in use
// among 30 slots the chance of needing more is below one in 10^13.
constexpr int kDrawLimit = 1000;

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
        if (leagueclubinuse(t) && t != other) return t;
    }
    return -1;
}

// A task window left minimised is shown maximised, so that the user sees
// the question the telephone rings for. Only the host user's copy draws on
// a window system of this machine; in the remote user's copy the native
// handle is the display's, which names no window here, and nothing moves.
void showminimisedtaskwindow() {
    const auto task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    const WIN_HWND native = task ? xvt_vobj_get_attr(task, ATTR_NATIVE_WINDOW) : 0;
    WinWindowPlacement placement;
    if (!GetWindowPlacement(native, &placement) || placement.showCmd != WIN_SW_SHOWMINIMIZED) return;
    placement.showCmd = WIN_SW_SHOWMAXIMIZED;
    SetWindowPlacement(native, &placement);
}

}  // namespace

void UAutoplayWindow::TradeStep() {
    if (!itsTradeSettings || !itsTradeSettings->beforeDeadline(mm, dd)) return;
    int clubs = 0;
    for (int t = 0; t < 30; ++t) clubs += leagueclubinuse(t) ? 1 : 0;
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
    const int frequency = itsTradeSettings->frequency;
    if (tradevane(1, frequency) != 1 || !tradevane(2, frequency)) return;
    const int clubOf[2] = {first, second};
    if (a == TradeSettings::kTelephone || b == TradeSettings::kTelephone) {
        displayon = 1;
        showminimisedtaskwindow();
        // The telephone rings while the proposal is asked, on the screen
        // of whichever user runs the autoplay.
        playsoundforeitherside(1, 0);
        playsoundforeitherside(2, 8);
        std::string text = "Trade proposal";
        for (const std::string& line : DealLines(clubOf)) text += "\n" + line;
        const int answer = askuser("Tradevane", text.c_str(), "Consumate Deal?", yesorno, 0, 0, 1);
        playsoundforeitherside(5, 0);
        displayon = 0;
        if (answer != 0) return;
    }
    RecordDeal(clubOf);
    leagueop::begin("AutoSwap");
    intRWGOrderedVector leaving[2];
    bool ok = true;
    for (int s = 0; ok && s < 2; ++s)
        for (int j = 0; ok && j < 3; ++j) {
            const uint32_t key = tvane[3 * s + j].key();
            char kind = 0;
            const int p = key && key < 256 ? findslot(s, int(key), &kind) : -1;
            if (!key) continue;
            ok = p >= 0;
            if (ok) leaving[s].push_back(p * 256 + int(int8_t(kind)));
        }
    if (ok && tradeplayers(leaving[0], leaving[1])) return;
    if (itsTrades) ShowLine(itsTrades, "Trouble consumating deal", 0);
    leagueop::undo_failure();
}

// "%s %s from %s to %s" for every player of the deal, side 0's first.
std::vector<std::string> UAutoplayWindow::DealLines(const int clubOf[2]) {
    std::vector<std::string> out;
    char abbrev[2][8] = {};
    for (int s = 0; s < 2; ++s) leagueinfo.team(clubOf[s])->abbrev(abbrev[s], sizeof abbrev[s]);
    for (int s = 0; s < 2; ++s)
        for (int j = 0; j < 3; ++j) {
            const uint32_t key = tvane[3 * s + j].key();
            char kind = 0;
            if (!key || key > 255 || findslot(s, int(key), &kind) < 0) continue;
            char first[32], last[32], line[128];
            rosterrec.firstName(first, sizeof first);
            rosterrec.lastName(last, sizeof last);
            std::snprintf(line, sizeof line, "%s %s from %s to %s", first, last, abbrev[s], abbrev[1 - s]);
            out.push_back(line);
        }
    return out;
}

// The deal under the day's heading in the trades list, and in the trade
// log of the print folder (skipped when it cannot be opened).
void UAutoplayWindow::RecordDeal(const int clubOf[2]) {
    char day[64] = "";
    formatscheduleday(currentday, day, sizeof day);
    if (itsTrades) ShowLine(itsTrades, day, 1);
    char name[32];
    std::snprintf(name, sizeof name, "Swaps%s.PRT", currentleague + (std::strlen(currentleague) > 4 ? 4 : 0));
    FILE* log = dfopen(&CurrentPrintDirectory, name, "a");
    if (!log) log = dfopen(&CurrentPrintDirectory, name, "w");
    if (log) std::fprintf(log, "[1]%s - %s\n", currentleague, day);
    for (const std::string& line : DealLines(clubOf)) {
        if (itsTrades) ShowLine(itsTrades, line.c_str(), 0);
        if (log) std::fprintf(log, "%s\n", line.c_str());
    }
    if (itsTrades) ShowLine(itsTrades, "", 0);
    if (log) std::fclose(log);
}
