// The player statistics item (251) of the main window and of the report
// windows opens the player statistics window on the requested club, with
// the requested player shown first (the report windows name none: 0).
#include "host/globals.h"
#include "ui/kit/document_base.h"
#include "ui/resources/menus.h"
#include "ui/stats/player_stats_window.h"

namespace {

long openplayerstats(UDocumentBase* document, const WindowRequest& request) {
    const int reference = request.playerIndex >= 0 ? request.playerIndex : 0;
    auto* w = new UPlayerStatsWindow(document, reference, request.teamIndex, request.leagueRow);
    w->UpdateMenus();
    return 1;
}

const bool playerStatsOpenerRegistered = registerwindowopener(CMD_PLAYER_STATISTICS, openplayerstats);

}  // namespace
