// Scenes of the lineup window, over the game the game screen's scenes set up
// (game_start, then game_open on each copy):
//
//   lineup_open TEAM [MESSAGE...]   the document opens the team's window
//                                   (on the host copy: both copies')
//   lineup_screen COMMAND           the game screen's lineup command 309/310
//   lineup_state                    this copy's window: title, what takes
//                                   input, rows, slots and positions
//   lineup_select LIST ROW          a row chosen in list 0 lineup, 1 bench,
//                                   2 pitchers, as its click sends it
//   lineup_key LIST CHAR [alt]      a key with that list focused
//   lineup_command COMMAND          a command as the window's controls send it
//   lineup_host                     the host's game lineups and the first
//                                   substitution line
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "host/globals.h"
#include "platform/pwr/native.h"
#include "tests/ui/scenes/lineup_window_of.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/game_document.h"
#include "ui/game/game_screen.h"
#include "ui/game/lineup_window.h"
#include "ui/kit/bapp.h"
#include "ui/kit/drag_sinks.h"
#include "ui/kit/list_box.h"
#include "ui/kit/list_button.h"

namespace lineup_scenes {

namespace {

UListBox* listof(ULineupWindow* w, const std::string& which) {
    const int n = std::atoi(which.c_str());
    return n == 0 ? w->lineupList : n == 1 ? w->benchList : w->pitcherList;
}

std::string underscored(std::string s) {
    for (char& c : s)
        if (c == ' ') c = '_';
    return s;
}

}  // namespace

KV_SCENE(lineup_open) {
    if (!app || !app->itsDocument || args.empty()) return "error no document";
    std::string message;
    for (size_t i = 1; i < args.size(); ++i) message.append(i > 1 ? " " : "").append(args[i]);
    short r = gamedocument(app)->OpenLineupWindow(nullptr, std::atoi(args[0].c_str()), -1,
                                                 message.empty() ? nullptr : message.c_str());
    return "ok " + std::to_string(r);
}

KV_SCENE(lineup_screen) {
    UGameScreen* s = gamedocument(app) ? gamedocument(app)->managerScreen : nullptr;
    if (!s || args.empty()) return "error no screen";
    s->DoCommand(std::atol(args[0].c_str()), nullptr);
    return "ok";
}

KV_SCENE(lineup_state) {
    ULineupWindow* w = lineupwindowof(app);
    if (!w) return "none";
    std::ostringstream o;
    o << "ok title=" << underscored(std::string(w->GetTitle())) << " team=" << w->team
      << " enabled=" << w->IsEnabled() << " partner=" << (w->partner != nullptr)
      << " lists=" << w->lineupList->IsEnabled() << w->benchList->IsEnabled() << w->pitcherList->IsEnabled()
      << " ok=" << w->okButton->IsEnabled() << " cancel=" << w->cancelButton->IsEnabled()
      << " switch=" << (w->teamButton && w->teamButton->IsEnabled()) << " bench=" << w->benchList->GetRowCount()
      << " pitcher=" << w->currentPitcher[w->team] << " up=" << batterup[w->team] % 9 << " slots=";
    for (int t = 0; t < 2; ++t)
        for (int s = 0; s < 9; ++s) o << (t || s ? "," : "") << int(w->lineup[t][s]) << ":" << int(w->positions[t][s]);
    o << " row0=" << underscored(std::string(w->lineupList->GetRowText(0)));
    o << " home=" << underscored(teamname[0]) << " visitors=" << underscored(teamname[1]);
    return o.str();
}

KV_SCENE(lineup_select) {
    ULineupWindow* w = lineupwindowof(app);
    if (!w || args.size() < 2) return "error no window";
    UListBox* list = listof(w, args[0]);
    list->ClearSelection();
    list->SelectRow(std::atoi(args[1].c_str()), 1);
    w->DoCommand(list->GetCommand());
    return "ok";
}

KV_SCENE(lineup_key) {
    ULineupWindow* w = lineupwindowof(app);
    if (!w || args.size() < 2) return "error no window";
    w->SetKeyFocus(listof(w, args[0]));
    w->DoKey(PWR_CKey(args[1][0], false, args.size() > 2, false));
    return "ok";
}

KV_SCENE(lineup_command) {
    ULineupWindow* w = lineupwindowof(app);
    if (!w || args.empty()) return "error no window";
    w->DoCommand(std::atol(args[0].c_str()));
    return "ok";
}

KV_SCENE(lineup_host) {
    std::ostringstream o;
    o << "ok lineups=";
    for (int t = 0; t < 2; ++t)
        for (int s = 0; s < 9; ++s) o << (t || s ? "," : "") << int(gamelineup[t][s]) << ":" << int(currentpositions[t][s]);
    o << " pitchers=" << currentpitcher[0] << "," << currentpitcher[1] << " result=" << lineupResult << " sub=" << underscored(SubMessage[0]);
    return o.str();
}

// lineup_drop BEGIN COMMAND [ROW]: what a drag begun by BEGIN hands the
// window when it lands on target COMMAND (a list row ROW, else a point).
KV_SCENE(lineup_drop) {
    ULineupWindow* w = lineupwindowof(app);
    if (!w || args.size() < 2) return "error no window";
    const long begin = std::atol(args[0].c_str()), command = std::atol(args[1].c_str());
    if (command >= LINEUP_DROP_LINEUP && command <= LINEUP_DROP_PITCHERS) {
        UListDropData d{int16_t(args.size() > 2 ? std::atoi(args[2].c_str()) : 0), int32_t(begin)};
        w->DoCommand(command, &d);
    } else {
        URectPointData d{PWR_CPoint(0, 0), int32_t(begin)};
        w->DoCommand(command, &d);
    }
    return "ok";
}

// lineup_preset K: preset K chosen in the presets' list button, as its user
// chooses it; replies with that preset's slots (key:position).
KV_SCENE(lineup_preset) {
    ULineupWindow* w = lineupwindowof(app);
    if (!w || args.empty() || !w->presetList) return "error no presets";
    const int k = std::atoi(args[0].c_str());
    w->presetList->SelectItem(k);
    w->DoCommand(LINEUP_PRESET);
    std::ostringstream o;
    o << "ok row=" << w->currentRow << " slots=";
    for (int s = 0; s < 9; ++s) o << (s ? "," : "") << int(w->lineup[k][s]) << ":" << int(w->positions[k][s]);
    return o.str();
}

}  // namespace lineup_scenes
