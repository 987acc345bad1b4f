// The main window's league editor: create, update, restart, batch change
// and multiply open their dialogs here (registered under their menu tags).
// Each names the undo operation the dialog's writes are recorded in, and
// afterwards records what redraws the lists on undo and redo.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "host/shared_state.h"
#include "ui/kit/document_base.h"
#include "ui/kit/undo_manager.h"
#include "ui/league/league_update_dialog.h"
#include "ui/league/manager_window.h"
#include "ui/league/multiply_league_dialog.h"
#include "ui/league/restart_league_dialog.h"
#include "ui/league/league_operation.h"
#include "ui/resources/menus.h"

namespace {

using Operation = leagueop::LeagueOperation;

std::string titled(const char* format) {
    char key[kLeagueNameSize + 1] = {};
    std::snprintf(key, sizeof key, "%s", currentleague);
    char title[96];
    std::snprintf(title, sizeof title, format, key);
    return title;
}

// mode: 0 create, 1 update, 2 restart, 3 multiply, 4 batch change.
long editleague(UDocumentBase* document, int mode) {
    std::string title;
    char previous[kLeagueNameSize] = {};
    std::memcpy(previous, currentleague, sizeof previous);
    if (mode == 0) {
        std::memset(leagueinfo.b, 0, sizeof leagueinfo.b);
        // A new league starts with none of the last league's officials,
        // umpires or addresses either.
        std::memset(leaguemore.b, 0, sizeof leaguemore.b);
        leagueinfo.b[league::kDivisions] = 1;
        leagueinfo.b[league::kSubleagues] = 1;
        title = "Create New League";
    } else {
        static const char* const kTitles[] = {"", "Update %s League", "Restart %s League", "Multiply %s League",
                                              "Batch Change %s League"};
        title = titled(kTitles[mode]);
    }
    Operation operation;
    if (!operation) return 0;
    leagueop::begin(title.c_str());
    long result = 0;
    switch (mode) {
        case 0:
        case 1: result = (new ULeagueUpdateDialog(document, title.c_str(), mode))->Run(); break;
        case 2:
        case 4:
            // The dialog's restart works on the league read anew by key.
            host_reselect_league_operation();
            result = (new URestartLeagueDialog(document, mode == 4 ? 1 : 0, title.c_str()))->Run();
            break;
        case 3:
            host_reselect_league_operation();
            result = (new UMultiplyLeagueDialog(document, title.c_str()))->Run();
            break;
        default: break;
    }
    // A new league not made leaves the league that was current as it was
    // (its record had been cleared for the dialog).
    if (mode == 0 && !result) {
        std::memcpy(currentleague, previous, sizeof previous);
        if (currentleague[0]) readleague(1);
    }
    UManagerWindow* main = managerwindowof(document);
    if (main && undomanager) {
        if (mode <= 1) undomanager->AddCommand(main, MANAGER_RELOAD_LEAGUES);
        else undomanager->AddListState(main->leagueList);
    }
    return result;
}

long opencreate(UDocumentBase* d, const WindowRequest&) { return editleague(d, 0); }
long openupdate(UDocumentBase* d, const WindowRequest&) { return editleague(d, 1); }
long openrestart(UDocumentBase* d, const WindowRequest&) { return editleague(d, 2); }
long openmultiply(UDocumentBase* d, const WindowRequest&) { return editleague(d, 3); }
long openbatch(UDocumentBase* d, const WindowRequest&) { return editleague(d, 4); }

const bool leagueEditorRegistered = registerwindowopener(CMD_CREATE_LEAGUE, opencreate) &&
                        registerwindowopener(CMD_UPDATE_LEAGUE, openupdate) &&
                        registerwindowopener(CMD_RESTART_LEAGUE, openrestart) &&
                        registerwindowopener(CMD_MULTIPLY_LEAGUE, openmultiply) &&
                        registerwindowopener(CMD_BATCH_CHANGE, openbatch);

}  // namespace
