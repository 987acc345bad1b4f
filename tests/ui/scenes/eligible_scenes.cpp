// Scenes of the eligible players window: a club of a league loaded on a
// side with chosen statuses and option bytes, the window opened on this
// copy as the game set-up opens it (no wait), and what the copy's window
// holds.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "host/minor_league.h"
#include "platform/pwr/drawn.h"
#include "platform/pwr/native.h"
#include "tests/ui/scenes/scene.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"
#include "ui/season/eligible_players_window.h"

namespace {

UEligiblePlayersWindow* eligibleswindow(BApp* app) {
    if (!app || !app->itsDocument) return nullptr;
    for (PWR_CWindow* w : app->itsDocument->GetWindows())
        if (auto* e = dynamic_cast<UEligiblePlayersWindow*>(w)) return e;
    return nullptr;
}

}  // namespace

// eligibles_load KEY SLOT SIDE: club SLOT of league KEY read on SIDE, every
// player eligible.
KV_SCENE(eligibles_load) {
    if (args.size() < 3) return "error args";
    std::snprintf(currentleague, sizeof currentleague, "%s", args[0].c_str());
    const int side = std::atoi(args[2].c_str()) == 1 ? 1 : 0;
    if (!readleague(1) || !readoptions()) return "error read";
    currentteam[side] = uint8_t(std::atoi(args[1].c_str()));
    if (!readroster(side)) return "error roster";
    for (char& c : batstatus[side]) c = 'E';
    for (char& c : pitchstatus[side]) c = 'E';
    return "ok batters=" + std::to_string(totbat[side]) + " pitchers=" + std::to_string(totpitch[side]);
}

// eligibles_open SIDE MODE BATTERS PITCHERS [BYTE=VALUE...]: the side's
// statuses set from the two letter strings (one letter a player, the rest
// left), option bytes set, and the window opened on this copy without
// waiting.
KV_SCENE(eligibles_open) {
    if (!app || !app->itsDocument || args.size() < 4) return "error args";
    const int side = std::atoi(args[0].c_str()) == 1 ? 1 : 0;
    const int mode = std::atoi(args[1].c_str());
    for (size_t i = 0; i < args[2].size() && i < size_t(kBatters); ++i)
        if (args[2][i] != '-') batstatus[side][i] = args[2][i];
    for (size_t i = 0; i < args[3].size() && i < size_t(kPitchers); ++i)
        if (args[3][i] != '-') pitchstatus[side][i] = args[3][i];
    for (size_t a = 4; a < args.size(); ++a) {
        const size_t eq = args[a].find('=');
        if (eq == std::string::npos) return "error option";
        const int at = std::atoi(args[a].substr(0, eq).c_str()), value = std::atoi(args[a].substr(eq + 1).c_str());
        if (at == -2) weather.b[weatherrec::at::monthClass] = uint8_t(value);
        else if (at >= 0 && at < int(sizeof option.b)) option.b[at] = uint8_t(value);
    }
    auto* window = new UEligiblePlayersWindow(app->itsDocument, side, mode);
    const short result = window->Run();
    return "ok result=" + std::to_string(result) + " started=" + (window->Started() ? "1" : "0");
}

// eligibles_state: the copy's window (ticks "1"/"0", boxes enabled, names,
// counts, OK), the side's statuses and minor-league slots on the host.
KV_SCENE(eligibles_state) {
    UEligiblePlayersWindow* w = eligibleswindow(app);
    std::string out = std::string("ok open=") + (w ? "1" : "0") +
                      " result=" + std::to_string(UEligiblePlayersWindow::result);
    if (!w) return out;
    const int side = w->itsSide;
    std::string ticks, enabled, status;
    for (int i = 0; i < w->PlayerCount(); ++i) {
        ticks += w->Box(i)->IsSelected() ? '1' : '0';
        enabled += w->Box(i)->IsEnabled() ? '1' : '0';
        status += i < w->itsBatters ? batstatus[side][i] : pitchstatus[side][i - w->itsBatters];
    }
    std::string minors;
    for (int s = 0; s < kMinorSlots && getminor(side, s); ++s) minors.append(s ? "," : "").append(std::to_string(getminor(side, s)));
    out += " side=" + std::to_string(side) + " editable=" + (w->Editable() ? "1" : "0") +
           " batters=" + std::to_string(w->itsBatters) + " pitchers=" + std::to_string(w->itsPitchers) +
           " ticks=" + ticks + " enabled=" + enabled + " status=" + status +
           " ok=" + (w->OkButton()->IsEnabled() ? "1" : "0") +
           " minors=" + (minors.empty() ? "-" : minors) + " peer=" + (w->itsPeer ? "1" : "0");
    return out;
}

// eligibles_tick I: tick box I of the copy's window pressed by its user.
KV_SCENE(eligibles_tick) {
    UEligiblePlayersWindow* w = eligibleswindow(app);
    if (!w || args.empty()) return "error no window";
    const int i = std::atoi(args[0].c_str());
    if (i < 0 || i >= w->PlayerCount()) return "error box";
    PWR_NCheckBox* box = w->Box(i);
    box->IsSelected() ? box->Deselect() : box->Select();
    w->DoCommand(6000 + i, box);
    return "ok";
}

// eligibles_command C: command C to the copy's window (1 OK, 2 Cancel).
KV_SCENE(eligibles_command) {
    UEligiblePlayersWindow* w = eligibleswindow(app);
    if (!w || args.empty()) return "error no window";
    w->DoCommand(std::atol(args[0].c_str()));
    return "ok";
}
