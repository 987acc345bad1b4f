// The lineup window's Compare command: the Compare Matchups window of the
// team the window shows, in both users' copies, linked.
#include <memory>

#include "platform/xvt/xvt_api.h"
#include "ui/game/compare_matchups_window.h"
#include "ui/game/lineup_window.h"
#include "ui/kit/command_record.h"
#include "ui/kit/layout.h"
#include "ui/kit/string_helpers.h"

namespace {

// Handles the events waiting meanwhile; the lineup windows take no command
// until the new window runs, so that none of them closes under the caller.
void pendingevents() {
    const int16_t closing = lineupClosing;
    lineupClosing = 1;
    xvt_app_process_pending_events();
    lineupClosing = closing;
}

}  // namespace

void ULineupWindow::Compare(bool forwarded, intptr_t extra) {
    ULineupPeer* other = partner;
    auto* window = new UCompareMatchupsWindow(GetDocument(), team);
    const std::weak_ptr<int16_t> alive = window->itsRunning;
    pendingevents();
    if (alive.expired()) return;
    if (!forwarded) {
        if (other) {
            // The compare window as the other copy's window will reach it.
            UCommandRecord record(this, other->PeerWindow(),
                                  reinterpret_cast<intptr_t>(static_cast<UCompareMatchupsPeer*>(window)),
                                  LINEUP_COMPARE, nullptr);
            other->DoCommand(UCMD_FORWARDED, &record);
        }
    } else {
        auto* driver = reinterpret_cast<UCompareMatchupsPeer*>(extra);
        if (driver) {
            window->SetPartner(driver);
            driver->SetPartner(window);
        }
        window->Watch();
    }
    pendingevents();
    if (alive.expired()) return;
    window->Run();
    bringtofront(window);
    // Brought to the front with the arrow: the watching copy keeps waiting.
    if (window->watching) xvt_win_set_cursor(window->GetXVTWindow(), CURSOR_WAIT);
}
