// A lineup change in the game as one undo operation of the user who made it.
// The game is saved as it stood before the change to a file of this copy's;
// the undo manager keeps that version as the file's backup while the file
// gets the game after the change. Undo and redo swap the two and send the
// screen its command to read the file back: the game then stands as the
// version now in the file, on both users' screens.
//
// The operation holds the whole game, so it is taken back alone or not at
// all: whatever else changes the game afterwards (a play, the other user's
// change) forgets it first, on both copies.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "ui/game/game_document.h"
#include "ui/game/game_screen.h"
#include "ui/game/screen_commands.h"
#include "ui/kit/side.h"
#include "ui/kit/undo_manager.h"
#include "ui/resources/menus.h"

namespace {

constexpr const char* kLineupChange = "Lineup Change";

// Each copy has its own file in the games folder: the two users' changes
// never share one.
std::string undofile() {
    char name[16];
    std::snprintf(name, sizeof name, "lineup%d.und", currentside() == REMOTE_SIDE ? REMOTE_SIDE : HOST_SIDE);
    return name;
}

bool recordslineupchange() {
    return undomanager && std::strcmp(undomanager->itsName.data(), kLineupChange) == 0;
}

// Set while the manager sends the reading command on recording: the game
// already stands as the file holds it.
bool sentOnRecording = false;

}  // namespace

void UGameScreen::BeginLineupUndo() {
    if (!undomanager) return;
    // The other user's change recorded before this one would take this
    // one back with it.
    if (UGameScreenPeer* peer = PeerScreenByDocument()) peer->DoCommand(SCREEN_FORGET_LINEUP_UNDO);
    // The game as it stands is written while no operation records: the
    // write is not a change of the new operation's.
    undomanager->Begin("");
    const std::string name = undofile();
    if (!savethegame(name.c_str())) return;
    undomanager->Begin(kLineupChange);
    // Set aside whole: the backup is the game before the change.
    undomanager->SaveFile(&GameDirectory, name.c_str(), 1);
}

void UGameScreen::EndLineupUndo() {
    if (!recordslineupchange()) return;
    savethegame(undofile().c_str());
    sentOnRecording = true;
    undomanager->AddCommand(this, SCREEN_READ_LINEUP_UNDO);
    sentOnRecording = false;
}

void UGameScreen::ForgetLineupUndo(bool peerToo) {
    if (peerToo)
        if (UGameScreenPeer* peer = PeerScreenByDocument()) peer->DoCommand(SCREEN_FORGET_LINEUP_UNDO);
    if (!recordslineupchange()) return;
    undomanager->Begin("");
    // The file goes with its backup; not through the host, whose file
    // hooks may belong to the other copy's operation at this moment.
    const std::string path = std::string(GameDirectory.path, strnlen(GameDirectory.path, sizeof GameDirectory.path));
    std::remove((path + "/" + undofile()).c_str());
}

void UGameScreen::ReadLineupUndo() {
    if (sentOnRecording) return;
    if (!readsaved(undofile().c_str())) return;
    replaysavedgame();
    gotstats = 0;
    // The defence answers the lineup as it now stands, as after the change.
    defenseReady = 0;
    RefreshMenus(GetMenuBar(), 0);
    DrawField(0);
    DrawMatchup(0);
    BeginBusyBoth();
    EnableTurn();
}
