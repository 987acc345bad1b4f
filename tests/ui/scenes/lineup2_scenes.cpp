// Scenes of the lineup window's presets, drags and geometry, over the game
// the game screen's scenes set up (game_start, then game_open on each copy):
//
//   lineup2_open MODE TEAM      this copy alone opens a window of that mode
//                               for the team (0 the presets, 1 before a game)
//   lineup2_geometry            where the window's lists, lines and buttons
//                               lie (client coordinates) and the row height
//   lineup2_presets TEAM [reload]
//                               the team's presets as the host holds them;
//                               with reload, read back from the roster file
//                               after the copy in memory was blanked
//   lineup2_window              the preset controls, the rows and blue rows
//   lineup2_bottom_half         the game goes to the bottom of the first:
//                               the visitors take the field
//   lineup2_option BYTE VALUE   sets a byte of the game's options
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/native.h"
#include "tests/ui/scenes/lineup_window_of.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/game_document.h"
#include "ui/game/lineup_window.h"
#include "ui/game/starting_pitcher_dialog.h"
#include "ui/kit/bapp.h"
#include "ui/kit/edit.h"
#include "ui/kit/list_box.h"
#include "ui/kit/list_button.h"
#include "ui/kit/text.h"
#include "ui/kit/undo_manager.h"

namespace {

using teamctrl_rec::kPresetLineups, teamctrl_rec::kPresetNames, teamctrl_rec::kPresetPositions;

std::string frame(PWR_CView* v) {
    if (!v) return "none";
    const PWR_CRect f = v->GetFrame();
    std::ostringstream o;
    o << int(f.Left()) << "," << int(f.Top()) << "," << int(f.Right()) << "," << int(f.Bottom());
    return o.str();
}

std::string spaced(std::string s) {
    for (char& c : s)
        if (c == ' ') c = '_';
    return s.empty() ? "-" : s;
}

}  // namespace

KV_SCENE(lineup2_open) {
    if (!app || !app->itsDocument || args.size() < 2) return "error no document";
    auto* w = new ULineupWindow(gamedocument(app), std::atoi(args[1].c_str()), std::atoi(args[0].c_str()), nullptr, -1);
    w->Run(1);
    return "ok";
}

KV_SCENE(lineup2_geometry) {
    ULineupWindow* w = lineupwindowof(app);
    if (!w) return "none";
    std::ostringstream o;
    o << "ok rowheight=" << w->lineupList->itsRowHeight << " lineup=" << frame(w->lineupList)
      << " bench=" << frame(w->benchList) << " pitchers=" << frame(w->pitcherList)
      << " pitcherline=" << frame(w->pitcherLine) << " ok=" << frame(w->okButton);
    for (int i = 0; i < 10; ++i) o << " label" << i << "=" << frame(w->positionLabels[i]);
    return o.str();
}

KV_SCENE(lineup2_presets) {
    if (args.empty()) return "error team";
    const int team = std::atoi(args[0].c_str()) ? 1 : 0;
    if (args.size() > 1 && args[1] == "reload") {
        // Blank what memory holds, then read the roster file again; the
        // game's status letters stay as they were.
        std::memset(teamctrl[team].b + kPresetLineups, 0, kPresetNames + 75 - kPresetLineups);
        char bat[35], pit[25];
        std::memcpy(bat, batstatus[team], sizeof bat);
        std::memcpy(pit, pitchstatus[team], sizeof pit);
        const int read = readroster(team);
        std::memcpy(batstatus[team], bat, sizeof bat);
        std::memcpy(pitchstatus[team], pit, sizeof pit);
        if (!read) return "error readroster";
    }
    std::ostringstream o;
    o << "ok";
    for (int k = 0; k < 5; ++k) {
        char name[15] = {};
        std::memcpy(name, teamctrl[team].b + kPresetNames + 15 * k, 14);
        o << " name" << k << "=" << spaced(name) << " preset" << k << "=";
        for (int s = 0; s < 9; ++s)
            o << (s ? "," : "") << int(teamctrl[team].b[kPresetLineups + 9 * k + s]) << ":"
              << int(int8_t(teamctrl[team].b[kPresetPositions + 9 * k + s]));
    }
    return o.str();
}

// undo_text: this copy's Undo item as its undo manager words it; with
// "run", the undo (or redo) carried out first.
KV_SCENE(undo_text) {
    if (!undomanager) return "error no undo manager";
    if (!args.empty() && args[0] == "run") undomanager->Undo();
    return "ok " + std::string(undomanager->GetMenuText().data());
}

KV_SCENE(lineup2_window) {
    ULineupWindow* w = lineupwindowof(app);
    if (!w) return "none";
    auto on = [](PWR_CView* v) { return v ? (v->IsEnabled() ? "1" : "0") : "-"; };
    std::ostringstream o;
    o << "ok mode=" << w->mode << " row=" << w->currentRow
      << " preset=" << (w->presetList ? w->presetList->GetSelectPosition() : -9)
      << " presets=" << (w->presetList ? w->presetList->GetNumItems() : 0)
      << " name=" << (w->presetNameEdit ? spaced(std::string(w->presetNameEdit->GetText())) : "-")
      << " save=" << on(w->saveButton) << " clear=" << on(w->clearButton) << " copy=" << on(w->copyButton)
      << " tobrik=" << on(w->depthChartButton) << " bench=" << w->benchList->GetRowCount()
      << " pitcherline=" << spaced(std::string(w->pitcherLine->GetText())) << " slots=";
    for (int s = 0; s < 9; ++s)
        o << (s ? "," : "") << int(w->lineup[w->currentRow][s]) << ":" << int(w->positions[w->currentRow][s]);
    return o.str();
}

KV_SCENE(lineup2_bottom_half) {
    // As the engine turns the side over after the third out.
    outs = 0;
    half = 1;
    offense = 0;
    defense = 1;
    for (int b = 1; b <= 3; ++b) std::memset(&bases[b], 0, sizeof bases[b]);
    return "ok";
}

KV_SCENE(lineup2_option) {
    if (args.size() < 2) return "error args";
    const int at = std::atoi(args[0].c_str());
    if (at < 0 || at >= int(sizeof option.b)) return "error byte";
    option.b[at] = uint8_t(std::atoi(args[1].c_str()));
    return "ok";
}

// lineup2_blank_slot TEAM SLOT: the game's lineup loses that slot's player.
KV_SCENE(lineup2_blank_slot) {
    if (args.size() < 2) return "error args";
    const int team = std::atoi(args[0].c_str()) ? 1 : 0, slot = std::atoi(args[1].c_str());
    if (slot < 0 || slot > 8) return "error slot";
    gamelineup[team][slot] = 0;
    return "ok";
}

// lineup2_starter_unselected: the starting pitcher dialog's list loses its
// selection, as a user's control-click on the chosen row does.
KV_SCENE(lineup2_starter_unselected) {
    if (!app || !app->itsDocument) return "error no document";
    for (PWR_CWindow* w : app->itsDocument->GetWindows())
        if (auto* d = dynamic_cast<UStartingPitcherDialog*>(w)) {
            d->pitcherList->DeselectAll();
            d->DoCommand(4004);
            return "ok";
        }
    return "none";
}

// lineup2_starter_select: the starting pitcher dialog's Select, pressed
// (the button may be disabled; its command still comes as a double click
// on the list would send it).
KV_SCENE(lineup2_starter_select) {
    if (!app || !app->itsDocument) return "error no document";
    for (PWR_CWindow* w : app->itsDocument->GetWindows())
        if (auto* d = dynamic_cast<UStartingPitcherDialog*>(w)) {
            d->DoCommand(1);
            return "ok";
        }
    return "none";
}
