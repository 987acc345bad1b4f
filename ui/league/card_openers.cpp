// The main window's player card commands: update the chosen player's card,
// enter a new card, create a fringe player. Each opens the batter's or the
// pitcher's card editor over the chosen club as one undoable operation,
// and afterwards refreshes the player list and chooses the player again.
#include <cstdio>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/lists.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"
#include "ui/kit/list_box.h"
#include "ui/kit/undo_manager.h"
#include "ui/league/card_dialogs.h"
#include "ui/league/manager_window.h"
#include "ui/league/league_operation.h"
#include "ui/resources/menus.h"

namespace {

using leagueop::begin;

// mode 0 new card, 1 update, 2 new fringe player (as the main window's
// player items pass it).
long editplayer(UDocumentBase* document, const WindowRequest& request, int mode) {
    auto* window = dynamic_cast<UManagerWindow*>(document->Window(DocumentWindow::Main));
    auto* players = static_cast<UPlayerList*>(request.players);
    // A club of the league: the command has made both current.
    if (!window || !players || request.teamIndex < 0) return 0;
    bool pitcher = false;
    const char* title = nullptr;
    char heading[80];
    int reference = -1;
    if (mode == 1) {
        if (request.playerRow < 0 || request.playerIndex < 0) return 0;
        begin("Update Player");
        rosterrec = players->GetPlayer(request.playerRow);
        if (!rosterrec.isBatter() && !rosterrec.isPitcher()) return 0;
        pitcher = rosterrec.isPitcher();
        char first[16], last[16];
        rosterrec.firstName(first, sizeof first);
        rosterrec.lastName(last, sizeof last);
        std::snprintf(heading, sizeof heading, pitcher ? "Update Pitcher - %s %s" : "Update Batter - %s %s", first,
                      last);
        title = heading;
        reference = request.playerIndex;
    } else {
        if (mode == 2 && !fringecheck(0, 1)) return 0;
        title = mode == 2 ? "Create Fringe Player" : "Enter Player Card";
        const char* labels[] = {"Batter", "Pitcher", nullptr};
        // The user who chose the command answers, on his own screen.
        const int kind =
            askuser(title, nullptr, "Create which type card?", labels, 1, 0, currentside() == HOST_SIDE ? 1 : 0);
        if (kind < 0) return 0;
        begin(mode == 2 ? "Create Fringe Player" : "New Player");
        pitcher = kind == 1;
    }
    auto* app = document->application;
    if (!beginleagueoperation(app)) return 0;
    UCardUpdateDialog* dialog;
    if (pitcher)
        dialog = new UPitcherUpdateDialog(window, &rosterrec, mode == 1, mode == 2, title, request.teamIndex, reference);
    else
        dialog = new UBatterUpdateDialog(window, &rosterrec, mode == 1, mode == 2, title, request.teamIndex, reference);
    const int stored = dialog->Run();
    endleagueoperation(app);
    if (!stored) {
        // Nothing changed: nothing to undo.
        begin("");
        return 1;
    }
    if (undomanager) {
        undomanager->AddListState(window->teamList);
        undomanager->AddListState(window->playerList);
        undomanager->AddCommand(window, MANAGER_RELOAD_PLAYERS);
    } else {
        window->DoCommand(MANAGER_RELOAD_PLAYERS);
    }
    // The player chosen again by the name his row shows.
    const int row = window->playerList->FindRow(PWR_CStringRW(window->players.GetName(rosterrec).c_str()));
    if (row >= 0) window->playerList->SelectRow(row, 1);
    window->playerList->Invalidate();
    return 1;
}

long updateplayer(UDocumentBase* d, const WindowRequest& r) { return editplayer(d, r, 1); }
long newplayer_(UDocumentBase* d, const WindowRequest& r) { return editplayer(d, r, 0); }
long fringeplayer(UDocumentBase* d, const WindowRequest& r) { return editplayer(d, r, 2); }

const bool cardOpenersRegistered = registerwindowopener(CMD_UPDATE_PLAYER, updateplayer) &&
                        registerwindowopener(CMD_NEW_PLAYER, newplayer_) &&
                        registerwindowopener(CMD_FRINGE_PLAYER, fringeplayer);

}  // namespace
