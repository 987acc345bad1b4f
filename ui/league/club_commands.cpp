// The main window's commands over its chosen clubs: days off for each, and
// every player of each released to the league's free agents. Both work
// through the main window's team list (row 0 is the free agents, never a
// club), from the last chosen row to the first, as one undo operation.
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/functions.h"
#include "host/globals.h"
#include "host/roster_moves.h"
#include "platform/rw/rwordered.h"
#include "platform/xvt/api/scr.h"
#include "ui/kit/document_base.h"
#include "ui/kit/league_operation.h"
#include "ui/kit/list_box.h"
#include "ui/kit/side.h"
#include "ui/kit/undo_manager.h"
#include "ui/league/manager_window.h"
#include "ui/resources/menus.h"

namespace {

// The chosen club rows, last first, without the free agents' row.
std::vector<int> chosenclubs(UManagerWindow* w) {
    std::vector<int> rows = w->teamList->GetSelectedRows();
    std::vector<int> out;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (*it != 0) out.push_back(*it);
    return out;
}

long GiveDaysOff(UDocumentBase* document, const WindowRequest&) {
    UManagerWindow* w = managerwindowof(document);
    if (!w) return 0;
    std::snprintf(msg, kMsgSize, "How Many Days Off for Selected Team%s?",
                  w->teamList->GetSelectedCount() > 1 ? "s" : "");
    const char* answers[] = {"1 Day Off", "2 Days Off", "3 Days Off", "4 Days Off", "5 Days Off",
                             "Reset All (15 Days)", nullptr};
    const std::string question = msg;
    const int answer = askuser("Days Off", nullptr, question.c_str(), answers, 1, 0, currentside() == 0 ? 1 : 0);
    if (answer < 0 || answer > 5) return 0;
    const int days = answer == 5 ? 15 : answer + 1;
    xvt_scr_set_busy_cursor();
    leagueop::begin("Give Days Off");
    for (int row : chosenclubs(w)) {
        if (!w->teams.GetTeam(row, 0) || !readplayerstats(0) || !autodayoff(0, days)) {
            leagueop::undo_failure();
            return 0;
        }
    }
    return 1;
}

long ReleaseAllPlayers(UDocumentBase* document, const WindowRequest&) {
    UManagerWindow* w = managerwindowof(document);
    if (!w) return 0;
    std::snprintf(tempmsg, kTempMsgSize, "Release all players on selected team%s",
                  w->teamList->GetSelectedCount() > 1 ? "s" : "");
    const std::string warning = tempmsg;
    if (!finalwarning(warning.c_str())) return 0;
    xvt_scr_set_busy_cursor();
    leagueop::begin("Release Players");
    for (int row : chosenclubs(w)) {
        if (!w->teams.GetTeam(row, 0)) {
            leagueop::undo_failure();
            return 0;
        }
        // Every card of the club, batters and pitchers, goes to the free
        // agents in one write of both files.
        intRWGOrderedVector all;
        for (int i = 0; i < totbat[0] && i < kBatters; ++i) all.push_back((i << 8) | 'B');
        for (int i = 0; i < totpitch[0] && i < kPitchers; ++i) all.push_back((i << 8) | 'P');
        if (!all.empty() && !ReleasePlayers(all)) {
            leagueop::undo_failure();
            return 0;
        }
    }
    if (undomanager) {
        undomanager->AddListState(w->teamList);
        undomanager->AddListState(w->playerList);
        undomanager->AddCommand(w, MANAGER_RELOAD_PLAYERS);
    } else {
        w->DoCommand(MANAGER_RELOAD_PLAYERS);
    }
    return 1;
}

const bool clubCommandsRegistered = registerwindowopener(CMD_DAYS_OFF, GiveDaysOff) &&
                        registerwindowopener(CMD_RELEASE_ALL, ReleaseAllPlayers);

}  // namespace
