// The main window's club and ballpark items: create a club, update the
// chosen club, update its ballpark, import another club's ballpark, copy
// one club's bullpen logic to another. Each runs its dialog over the
// league as one league operation of this copy.
#include <cstdio>

#include "host/functions.h"
#include "host/globals.h"
#include "host/lists.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"
#include "ui/kit/list_box.h"
#include "ui/kit/undo_manager.h"
#include "ui/league/ballpark_update_dialog.h"
#include "ui/league/import_copy_dialog.h"
#include "ui/league/league_operation.h"
#include "ui/league/manager_window.h"
#include "ui/league/team_update_dialog.h"
#include "ui/resources/menus.h"

namespace {

using leagueop::begin;

// mode 0 creates a club, 1 updates the chosen one.
long editteam(UDocumentBase* document, const WindowRequest& request, int mode) {
    auto* window = dynamic_cast<UManagerWindow*>(document->Window(DocumentWindow::Main));
    if (!window || request.leagueRow < 0) return 0;
    char title[64];
    if (mode == 0) {
        teamctrl[0].clear();
        std::snprintf(title, sizeof title, "Create New Team");
    } else {
        // A club of the league: the command has made it current.
        if (request.teamIndex < 0) return 0;
        char abbrev[8];
        leagueinfo.team(currentteam[0])->abbrev(abbrev, sizeof abbrev);
        std::snprintf(title, sizeof title, "Update %s Team", abbrev);
    }
    begin(title);
    auto* app = document->application;
    if (!beginleagueoperation(app)) {
        begin("");
        return 0;
    }
    auto* dialog = new UTeamUpdateDialog(window->GetDocument(), title, mode);
    const int stored = dialog->Run();
    endleagueoperation(app);
    if (!stored) return 1;
    if (undomanager) undomanager->AddCommand(window, MANAGER_RELOAD_TEAMS);
    else window->DoCommand(MANAGER_RELOAD_TEAMS);
    // The club chosen by its city, as its row shows it.
    char city[20];
    leagueinfo.team(currentteam[0])->name(city, sizeof city);
    const int row = window->teamList->FindRow(PWR_CStringRW(city));
    if (row >= 0) window->teamList->SelectRow(row, 1);
    return 1;
}

// The chosen club's park, edited as its own.
long updateballpark(UDocumentBase* document, const WindowRequest& request) {
    auto* window = dynamic_cast<UManagerWindow*>(document->Window(DocumentWindow::Main));
    if (!window || request.teamIndex < 0) return 0;
    currentballpark = int16_t(currentteam[0]);
    if (!readballpark()) return 0;
    char city[20], title[64];
    leagueinfo.team(currentteam[0])->name(city, sizeof city);
    std::snprintf(title, sizeof title, "Update Ballpark Data - %s", city);
    auto* app = document->application;
    if (!beginleagueoperation(app)) return 0;
    auto* dialog = new UBallparkUpdateDialog(window->GetDocument(), title);
    dialog->Run();
    endleagueoperation(app);
    return 1;
}

// Import of a ballpark (mode 1) or copy of bullpen logic (mode 2) between
// any two clubs of any leagues.
long importcopy(UDocumentBase* document, int mode) {
    auto* window = dynamic_cast<UManagerWindow*>(document->Window(DocumentWindow::Main));
    if (!window) return 0;
    auto* app = document->application;
    if (!beginleagueoperation(app)) return 0;
    auto* dialog = new UImportCopyDialog(window->GetDocument(),
                                         mode == UImportCopyDialog::ImportBallpark ? "Import Ballpark Data"
                                                                                   : "Copy Super Tobrik Bullpen Logic",
                                         mode);
    dialog->Run();
    endleagueoperation(app);
    return 1;
}

long importballpark(UDocumentBase* d, const WindowRequest&) { return importcopy(d, UImportCopyDialog::ImportBallpark); }
long copybullpen(UDocumentBase* d, const WindowRequest&) { return importcopy(d, UImportCopyDialog::CopyBullpen); }

long createteam(UDocumentBase* d, const WindowRequest& r) { return editteam(d, r, 0); }
long updateteam(UDocumentBase* d, const WindowRequest& r) { return editteam(d, r, 1); }

const bool teamParkOpenersRegistered = registerwindowopener(CMD_CREATE_TEAM, createteam) &&
                        registerwindowopener(CMD_UPDATE_TEAM, updateteam) &&
                        registerwindowopener(CMD_BALLPARK_DATA, updateballpark) &&
                        registerwindowopener(CMD_IMPORT_BALLPARK, importballpark) &&
                        registerwindowopener(CMD_COPY_BULLPEN, copybullpen);

}  // namespace
