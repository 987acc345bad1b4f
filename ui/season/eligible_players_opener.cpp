// Where the eligible players window is opened from: the main window's
// Minor League item (the chosen club, side 0, roster use: the window waits
// for its OK and the roster is written as one undoable operation) and,
// through the same registered opener, the game set-up's "Eligibles"
// buttons (the request's side in game use, linked with the other copy's
// window of the same click).
#include "host/functions.h"
#include "host/globals.h"
#include "host/minor_league.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/document_base.h"
#include "ui/kit/layout.h"
#include "ui/kit/league_operation.h"
#include "ui/kit/undo_manager.h"
#include "ui/resources/menus.h"
#include "ui/season/eligible_players_window.h"

namespace {

// The main window's refresh of the chosen club's player list.
constexpr long kRefreshPlayers = 1014;
// The watching copy's window takes no input but its own drawing.
constexpr EVENT_MASK kWatchingMask = 0xff83f;

bool inminors(int side, int key) {
    for (int s = 0; s < kMinorSlots; ++s)
        if (getminor(side, s) == key && key != 0) return true;
    return false;
}

long minorleague(UDocumentBase* document) {
    for (int i = 0; i < totbat[0] && i < kBatters; ++i)
        batstatus[0][i] = inminors(0, newbatter[0][i].code()) ? 'I' : 'E';
    for (int i = 0; i < totpitch[0] && i < kPitchers; ++i)
        pitchstatus[0][i] = inminors(0, newpitcher[0][i].code()) ? 'I' : 'E';
    auto* window = new UEligiblePlayersWindow(document, 0, 0);
    long done = 0;
    if (window->RunAndWait()) {
        leagueop::begin("Minor League");
        if (!writeroster(0)) {
            leagueop::undo_failure();
        } else {
            if (undomanager) undomanager->AddCommand(document->Window(DocumentWindow::Main), kRefreshPlayers);
            done = 1;
        }
    }
    return done;
}

long openeligibles(UDocumentBase* document, const WindowRequest& request) {
    if (request.tag == CMD_MINOR_LEAGUE) return minorleague(document);
    const int side = request.mode == 1 ? 1 : 0;
    auto* window = new UEligiblePlayersWindow(document, side, 1, request.caller);
    window->Disable();
    window->Run();
    if (!window->Started()) {
        window->Close();
        return 0;
    }
    if (auto* partner = static_cast<UEligiblePlayersPeer*>(request.partner)) {
        window->SetPeer(partner);
        partner->SetPeer(window);
        xvt_win_set_event_mask(window->GetXVTWindow(), kWatchingMask);
    }
    bringtofront(window);
    // Raising sets the arrow: the watching copy keeps the wait cursor.
    if (!window->Editable()) xvt_win_set_cursor(window->GetXVTWindow(), CURSOR_WAIT);
    xvt_app_process_pending_events();
    window->Enable();
    return reinterpret_cast<long>(static_cast<UEligiblePlayersPeer*>(window));
}

const bool eligiblePlayersOpenerRegistered = registerwindowopener(CMD_MINOR_LEAGUE, openeligibles);

}  // namespace
