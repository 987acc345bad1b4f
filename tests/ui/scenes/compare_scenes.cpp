// Scenes of the Compare Matchups window, over the game the game screen's
// scenes set up and a lineup window opened by the lineup scenes (its
// Compare command is "lineup_command 4050"):
//
//   compare_state                 this copy's window: batting team, whether
//                                 it watches and runs, its lists, lines and
//                                 figures
//   compare_select M LIST ROW     row chosen in matchup M's list (0 the
//                                 pitchers, 1 the batters), as the click
//                                 sends it
//   compare_command COMMAND       a command as the window's buttons send it
//   compare_gone                  this copy's window closes without "Done",
//                                 as when the copy ends
//   compare_card TEAM KIND CODE   the hex bytes of the card of that player
//                                 (KIND p or b) of the team
//   compare_situation KEY=VALUE.. sets the host's game state: outs, second
//                                 (a runner's code), clutch, park (182),
//                                 tired (the fielding team's flag)
//   compare_unavailable TEAM KIND no pitcher (p) or batter (b) of the team
//                                 is eligible any more
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "host/globals.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/compare_matchups_window.h"
#include "ui/game/game_document.h"
#include "ui/kit/bapp.h"
#include "ui/kit/list_button.h"
#include "ui/kit/text.h"

namespace compare_scenes {

namespace {

UCompareMatchupsWindow* compareof(BApp* app) {
    if (!app || !app->itsDocument) return nullptr;
    for (PWR_CWindow* w : app->itsDocument->GetWindows())
        if (auto* c = dynamic_cast<UCompareMatchupsWindow*>(w)) return c;
    return nullptr;
}

std::string underscored(std::string s) {
    for (char& c : s)
        if (c == ' ') c = '_';
    return s;
}

std::string rows(UListButton* list) {
    std::string out;
    for (int r = 0; r < list->GetCount(); ++r) out.append(r ? "|" : "").append(underscored(std::string(list->GetItem(r))));
    return out;
}

}  // namespace

KV_SCENE(compare_state) {
    UCompareMatchupsWindow* w = compareof(app);
    if (!w) return "none";
    std::ostringstream o;
    o << "ok title=" << underscored(std::string(w->GetTitle())) << " team=" << w->battingTeam
      << " watching=" << w->watching << " enabled=" << w->IsEnabled() << " partner=" << (w->partner != nullptr)
      << " ran=" << !w->itsSavedStates.empty()
      << " other=" << w->otherButton->IsEnabled() << " sel=";
    for (UListButton* l : {w->pitcherLists[0], w->pitcherLists[1], w->batterLists[0], w->batterLists[1]})
        o << l->GetSelectPosition() << (l == w->batterLists[1] ? "" : ",");
    o << " memory=";
    for (int k = 0; k < 4; ++k) o << w->rememberedPitchers[k] << "/" << w->rememberedBatters[k] << (k < 3 ? "," : "");
    o << " pitchers=" << rows(w->pitcherLists[0]) << " batters=" << rows(w->batterLists[0]);
    const int fielding = 1 - w->battingTeam;
    for (int m = 0; m < 2; ++m) {
        const int p = w->pitcherLists[m]->GetSelectPosition(), b = w->batterLists[m]->GetSelectPosition();
        o << " codes" << m << "=" << (p >= 0 ? int(newpitcher[fielding][w->pitcherRows[p]].code()) : -1) << ","
          << (b >= 0 ? int(newbatter[w->battingTeam][w->batterRows[b]].code()) : -1);
        o << " lines" << m << "=";
        for (int k = 0; k < COMPARE_CATEGORIES; ++k)
            o << (k ? "|" : "") << underscored(std::string(w->resultLines[m][k]->GetText()));
        o << " results" << m << "=";
        char number[32];
        for (int c = 0; c < COMPARE_CATEGORIES; ++c) {
            std::snprintf(number, sizeof number, "%s%.4f", c ? "," : "", double(w->results[m][c]));
            o << number;
        }
    }
    return o.str();
}

KV_SCENE(compare_select) {
    UCompareMatchupsWindow* w = compareof(app);
    if (!w || args.size() < 3) return "error no window";
    const int m = std::atoi(args[0].c_str()) ? 1 : 0;
    UListButton* list = std::atoi(args[1].c_str()) ? w->batterLists[m] : w->pitcherLists[m];
    list->SelectItem(std::atoi(args[2].c_str()));
    w->DoCommand(list->GetCommand());
    return "ok";
}

KV_SCENE(compare_command) {
    UCompareMatchupsWindow* w = compareof(app);
    if (!w || args.empty()) return "error no window";
    w->DoCommand(std::atol(args[0].c_str()));
    return "ok";
}

KV_SCENE(compare_gone) {
    UCompareMatchupsWindow* w = compareof(app);
    if (!w) return "error no window";
    w->Close();
    return "ok";
}

KV_SCENE(compare_card) {
    if (args.size() < 3) return "error args";
    const int team = std::atoi(args[0].c_str()) ? 1 : 0, code = std::atoi(args[2].c_str());
    const bool pitcher = args[1] == "p";
    const int count = pitcher ? kPitchers : kBatters;
    for (int i = 0; i < count; ++i) {
        const newplayer& p = pitcher ? newpitcher[team][i] : newbatter[team][i];
        if (p.code() != code) continue;
        std::string hex;
        char two[3];
        for (uint8_t byte : p.b) {
            std::snprintf(two, sizeof two, "%02x", byte);
            hex += two;
        }
        return "ok index=" + std::to_string(i) + " hex=" + hex;
    }
    return "error no card";
}

KV_SCENE(compare_situation) {
    for (const std::string& a : args) {
        const size_t eq = a.find('=');
        if (eq == std::string::npos) return "error " + a;
        const std::string key = a.substr(0, eq);
        const int value = std::atoi(a.c_str() + eq + 1);
        if (key == "outs") outs = uint8_t(value);
        else if (key == "second") bases[2].b[0] = uint8_t(value);
        else if (key == "clutch") le::put16(option.b, opts::kClutch, unsigned(value));
        else if (key == "park") le::put16(option.b, opts::kBallparkEffects, unsigned(value));
        else if (key == "tired") le::put16(endure[defense].b, 24, unsigned(value));
        else return "error " + key;
    }
    return "ok offense=" + std::to_string(offense) + " park=" + std::to_string(option.word(opts::kBallparkEffects)) +
           " clutch=" + std::to_string(option.word(opts::kClutch)) +
           " special=" + std::to_string(option.word(opts::kSpecialCells)) + " weather=" +
           std::to_string(weather.b[3]) + "," + std::to_string(weather.b[4]) + "," + std::to_string(weather.b[5]) +
           "," + std::to_string(weather.b[6]);
}

KV_SCENE(compare_unavailable) {
    if (args.size() < 2) return "error args";
    const int team = std::atoi(args[0].c_str()) ? 1 : 0;
    if (args[1] == "p")
        for (char& s : pitchstatus[team]) s = 'I';
    else
        for (char& s : batstatus[team]) s = 'I';
    return "ok";
}

}  // namespace compare_scenes
