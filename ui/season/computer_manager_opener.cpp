// Where the computer manager editor is opened from: the main window's
// "update computer manager" item (side 0, the chosen club) and, through
// the same registered opener, the game set-up's "Comp Mgr" buttons (the
// side of the club being set up, in the request's mode).
#include <cstdio>

#include "host/functions.h"
#include "host/globals.h"
#include "ui/kit/document_base.h"
#include "ui/kit/undo_manager.h"
#include "ui/resources/menus.h"
#include "ui/season/computer_manager_window.h"

namespace {

long openmanager(UDocumentBase* document, const WindowRequest& request) {
    const int side = request.mode == 1 ? 1 : 0;
    if (managerlock(side, 1)) {
        errormessage("Cannot update computer manager - it is locked!");
        return 0;
    }
    teamctrl[side].set_setupByte(0);
    char abbrev[8] = "";
    if (currentteam[side] < league::kMaxTeams) leagueinfo.team(currentteam[side])->abbrev(abbrev, sizeof abbrev);
    char title[64];
    std::snprintf(title, sizeof title, "Update %s Computer Manager", abbrev);
    // The main window's command is an operation of its own; the game
    // set-up's is not (its saves are the editor's).
    if (request.tag == CMD_UPDATE_MANAGER && undomanager) undomanager->Begin(title);
    auto* editor = new UComputerManagerWindow(document, title, side);
    if (!editor->Run()) {
        // Nothing was shown: the window goes as it came.
        editor->Close();
        return 0;
    }
    return 1;
}

const bool computerManagerOpenerRegistered = registerwindowopener(CMD_UPDATE_MANAGER, openmanager);

}  // namespace
