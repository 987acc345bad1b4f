// The main window's items whose work is the host's own league tools:
// generate computer managers for the chosen clubs, merge the extra players,
// put in the balance ratings, export the players' statistics and start an
// external feature. The window's table opens the undo operation of merge
// and insert and sends their refresh; the openers here only call the host.
#include <vector>

#include "host/functions.h"
#include "host/globals.h"
#include "host/league_tools.h"
#include "host/shared_state.h"
#include "platform/xvt/api/dm.h"
#include "ui/kit/document_base.h"
#include "ui/kit/list_box.h"
#include "ui/league/league_operation.h"
#include "ui/league/manager_window.h"
#include "ui/resources/menus.h"

namespace {

using leagueop::begin;
using leagueop::undo_failure;

long mergeextraplayers(UDocumentBase*, const WindowRequest&) { return mergeextras(); }

long insertbalrating(UDocumentBase*, const WindowRequest&) { return upgradeversion(); }

long exportstatistics(UDocumentBase*, const WindowRequest&) {
    // The export is no league change and cannot be undone: its file must
    // not join the last operation.
    begin("");
    return exportplayerstats();
}

long externalfeature(UDocumentBase*, const WindowRequest& request) {
    return LaunchExternalFeatures(int(request.tag) - CMD_EXTERNAL_FIRST);
}

const bool leagueToolsCommandsRegistered = registerwindowopener(CMD_MERGE_EXTRAS, mergeextraplayers) &&
                        registerwindowopener(CMD_INSERT_BAL_RATING, insertbalrating) &&
                        registerwindowopener(CMD_EXPORT_PLAYER_STATISTICS, exportstatistics) &&
                        registerwindowopener(CMD_EXTERNAL_FIRST, externalfeature) &&
                        registerwindowopener(CMD_EXTERNAL_FIRST + 1, externalfeature) &&
                        registerwindowopener(CMD_EXTERNAL_LAST, externalfeature);

// The answers of the designated hitter question, in button order.
enum { ANSWER_YES = 0, ANSWER_NO = 1 };

}  // namespace

void UManagerWindow::GenerateManagers(MENU_TAG) {
    const std::vector<int> rows = teamList->GetSelectedRows();
    if (rows.empty() || !MakeLeagueCurrent()) return;
    leagueop::LeagueOperation operation;
    if (!operation) return;
    const int answer = xvt_dm_post_ask("Yes", "No", "Cancel", "Use Designated Hitter in generated computer manager%s?",
                                       rows.size() > 1 ? "s" : "");
    if (answer != ANSWER_YES && answer != ANSWER_NO) return;
    // The other copy may have read another league while the question was
    // open.
    host_reselect_league_operation();
    CursorWait();
    begin(rows.size() == 1 ? "Generate Manager" : "Generate Managers");
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        // The free agents' row is no club.
        if (*it == 0) continue;
        if (!teams.GetTeam(*it, 0) || !defaultcompmanager(answer == ANSWER_YES ? 1 : 0)) {
            undo_failure();
            break;
        }
    }
    CursorArrow();
}
