// Scenes of the game screen: a scheduled game of the sample league set up as
// the game set-up leaves it, and each copy's screen opened on it, until the
// set-up's Play Ball opens them. The host's game state is one for both
// copies: game_start runs once, game_open on each copy.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/menubar.h"
#include "platform/xvt/xvt_api.h"
#include "tests/host/engine/teams.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/game_document.h"
#include "ui/game/game_screen.h"
#include "ui/game/info_box.h"
#include "ui/game/split_view.h"
#include "ui/kit/bapp.h"
#include "ui/kit/image_button.h"
#include "ui/kit/list_box.h"
#include "ui/kit/text.h"
#include "ui/resources/menus.h"

namespace game_screen_scenes {

namespace {

UGameScreen* screenof(BApp* app) { return gamedocument(app) ? gamedocument(app)->managerScreen : nullptr; }

std::string enabledlist(UGameScreen* s) {
    std::ostringstream o;
    PWR_CMenuBar* bar = s->GetMenuBar();
    bool first = true;
    for (MENU_TAG m : {301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 314, 315}) {
        if (!bar || !bar->IsEnabled(m)) continue;
        o << (first ? "" : ",") << m;
        first = false;
    }
    return first ? "-" : o.str();
}

}  // namespace

// game_start [DAY] [GAME] [night|day] [league] [sounds]: the game of the
// schedule set up with both managers people, the dice on the screen and
// the cards shown; a league game; the music and the crowd on.
KV_SCENE(game_start) {
    int day = args.size() > 0 ? std::atoi(args[0].c_str()) : 0;
    int game = args.size() > 1 ? std::atoi(args[1].c_str()) : 0;
    std::snprintf(currentleague, sizeof currentleague, "%s", "2026DM");
    if (!readleague(1)) return "error readleague";
    currentday = int16_t(day);
    if (!currentscheduleio(0) || game >= legschedule.games()) return "error schedule";
    currentgame = game;
    currentteam[1] = legschedule.visitors(game);
    currentteam[0] = legschedule.home(game);
    currentballpark = int16_t(currentteam[0] + 1);
    readballpark();
    // Both users manage; the dice are rolled on the screen.
    leagueinfo.b[league::kHomeHuman] = leagueinfo.b[league::kVisitorHuman] = 1;
    leagueinfo.b[league::kEntryMode] = 1;
    // The league's music on and its crowd heard throughout (the screen
    // takes them from the league).
    for (const std::string& a : args)
        if (a == "sounds") leagueinfo.b[league::kMusic] = opts::kMusicOn, leagueinfo.b[league::kCrowd] = 2;
    CopyOptionsFromLeague(1);
    option.b[opts::kCardsDuringGame] = 1;
    option.b[opts::kLeagueGame] = 0;
    for (const std::string& a : args)
        if (a == "league") option.b[opts::kLeagueGame] = 1;
    for (int side = 1; side >= 0; --side) {
        if (!readroster(side)) return "error roster";
        loadrotation(side, day, game);
    }
    enginetest::setupgame(leagueinfo.usesDh(currentteam[0]));
    computeweather();
    if (args.size() > 2) weather.b[1] = args[2] == "night" ? 1 : 0;
    endofgame = 0;
    stopinning = 0;
    autogame = 0;
    displayon = 1;
    defenseReady = 0;
    PitchAroundBatter = 0;
    return "ok game park=" + std::to_string(ballpark.number()) + " night=" + std::to_string(weather.b[1]);
}

// game_open: this copy's game screen, as the game document opens it.
KV_SCENE(game_open) {
    if (!app || !app->itsDocument) return "error no document";
    std::string title = app->GetSide() == 0 ? "Home Game" : "Visitor Game";
    auto* s = new UGameScreen(app->itsDocument, PWR_CRect(0, 0, 1024, 740), PWR_CStringRW(title.c_str()), WSF_NONE,
                              W_DOC, MENUBAR_GAME_SCREEN);
    gamedocument(app)->managerScreen = s;
    s->RefreshMenus(s->GetMenuBar(), 0);
    s->BeginBusyBoth();
    s->EnableTurn();
    return "ok ready=" + std::to_string(s->IsReady()) + " picture=" + s->pictureName;
}

// game_state: the screen's turn and the game's progress.
KV_SCENE(game_state) {
    UGameScreen* s = screenof(app);
    if (!s) return "error no screen";
    std::ostringstream o;
    o << "ok enabled=" << enabledlist(s) << " mask=" << std::hex << s->GetEventMask() << std::dec
      << " ready=" << s->IsReady() << " defenseReady=" << defenseReady << " pspointer=" << pspointer
      << " outs=" << int(outs) << " half=" << int(half) << " picture=" << s->pictureName;
    int buttons = 0;
    for (UImageButton* b : s->toolbarButtons) buttons += b && b->IsEnabled() ? 1 : 0;
    o << " buttons=" << buttons << " outoftown=" << s->outOfTownCount;
    if (s->outOfTownLabels[0][0] && s->outOfTownLabels[0][1])
    {
        std::string game1 = std::string(s->outOfTownLabels[0][0]->GetText().data()) + "/" +
                            s->outOfTownLabels[0][1]->GetText().data();
        std::replace(game1.begin(), game1.end(), ' ', '_');
        o << " game1=" << game1;
    }
    return o.str();
}

// game_park: the home club's slot and the host's ballpark record (its
// number, its name with blanks as '_').
KV_SCENE(game_park) {
    (void)app;
    char name[22] = {};
    ballpark.name(name, sizeof name);
    std::string shown = name;
    std::replace(shown.begin(), shown.end(), ' ', '_');
    std::ostringstream o;
    o << "ok slot=" << int(currentteam[0]) << " number=" << ballpark.number() << " name=" << shown;
    return o.str();
}

// game_command N: runs menu command N on this copy's screen, as the
// framework would for a menu choice, without asking the menu first.
KV_SCENE(game_command) {
    UGameScreen* s = screenof(app);
    if (!s || args.empty()) return "error no screen";
    s->DoMenuCommand(MENU_TAG(std::atoi(args[0].c_str())), false, false);
    return "ok";
}

// game_list N: list command N (6003 to 6010) from this copy's screen; the
// rows of both copies' lists.
KV_SCENE(game_list) {
    UGameScreen* s = screenof(app);
    if (!s || args.empty()) return "error no screen";
    s->DoCommand(std::atol(args[0].c_str()), nullptr);
    std::string out = "ok";
    if (s->playerList)
        for (unsigned r = 0; r < s->playerList->GetRowCount(); ++r)
            out.append("|").append(std::string(s->playerList->GetRowText(int(r)).data()));
    return out;
}

// game_move INDEX X Y: box INDEX moved to (X, Y) as the wire frame leaves
// it, then the screen rebuilt with MODE (default 0).
KV_SCENE(game_move) {
    UGameScreen* s = screenof(app);
    if (!s || args.size() < 3) return "error args";
    int i = std::atoi(args[0].c_str());
    PWR_CView* v = i >= 0 && i < park_layout::kBoxes ? s->boxViews[i] : nullptr;
    if (!v) return "error no box";
    PWR_CRect f = v->GetFrame();
    f.MoveTo(PWR_CPoint(float(std::atof(args[1].c_str())), float(std::atof(args[2].c_str()))));
    v->Size(f);
    s->DoCommand(PWR_CMD_VIEW_SIZED, v);
    int mode = args.size() > 3 ? std::atoi(args[3].c_str()) : 0;
    s->Rebuild(mode);
    PWR_CView* again = s->boxViews[i];
    if (!again) return "error box gone";
    const PWR_CRect& g = again->GetFrame();
    return "ok at " + std::to_string(int(g.Left())) + " " + std::to_string(int(g.Top())) + " to " +
           std::to_string(int(g.Right())) + " " + std::to_string(int(g.Bottom()));
}

// game_rebuild MODE PEERMODE: this copy's screen built again with MODE,
// then the other copy's with PEERMODE, as the option commands build both.
KV_SCENE(game_rebuild) {
    UGameScreen* s = screenof(app);
    if (!s || args.size() < 2) return "error args";
    s->Rebuild(std::atoi(args[0].c_str()));
    if (UGameScreenPeer* peer = s->PeerScreenByDocument()) peer->Rebuild(std::atoi(args[1].c_str()));
    return "ok";
}

// game_boxes: where this copy's boxes stand, "bINDEX=LEFT,TOP,RIGHT,BOTTOM"
// for each that exists.
KV_SCENE(game_boxes) {
    UGameScreen* s = screenof(app);
    if (!s) return "error no screen";
    std::ostringstream o;
    o << "ok";
    for (int i = 0; i < park_layout::kBoxes; ++i) {
        if (!s->boxViews[i]) continue;
        const PWR_CRect& f = s->boxViews[i]->GetFrame();
        o << " b" << i << "=" << int(f.Left()) << "," << int(f.Top()) << "," << int(f.Right()) << "," << int(f.Bottom());
    }
    return o.str();
}

// game_field_size W H: this copy's ballpark picture made W x H, as a user
// drags its size, and this screen built again around it.
KV_SCENE(game_field_size) {
    UGameScreen* s = screenof(app);
    if (!s || args.size() < 2) return "error args";
    s->layout.setFieldSize(std::atoi(args[0].c_str()), std::atoi(args[1].c_str()));
    s->LayoutChanged();
    s->Rebuild(1);
    return "ok";
}

// game_option N V: display option N of this copy's park layout set to V,
// then this screen rebuilt.
KV_SCENE(game_option) {
    UGameScreen* s = screenof(app);
    if (!s || args.size() < 2) return "error args";
    s->layout.setOption(std::atoi(args[0].c_str()), uint8_t(std::atoi(args[1].c_str())));
    s->LayoutChanged();
    // As the option commands do: the build, then the displays.
    s->Rebuild(0);
    s->DrawField(0);
    s->DrawMatchup(0);
    return "ok";
}

// game_rows: the rows of this copy's player list.
KV_SCENE(game_rows) {
    UGameScreen* s = screenof(app);
    if (!s || !s->playerList) return "error no list";
    std::string out = "ok";
    for (unsigned r = 0; r < s->playerList->GetRowCount(); ++r)
        out.append("|").append(std::string(s->playerList->GetRowText(int(r)).data()));
    return out;
}

// game_button N: where toolbar button N stands on this copy's screen.
KV_SCENE(game_button) {
    UGameScreen* s = screenof(app);
    int n = args.empty() ? 0 : std::atoi(args[0].c_str());
    if (!s || n < 0 || n > 10 || !s->toolbarButtons[n]) return "error no button";
    const PWR_CRect& f = s->toolbarButtons[n]->GetFrame();
    return "ok " + std::to_string(int(f.Left() + f.Width() / 2)) + " " + std::to_string(int(f.Top() + f.Height() / 2));
}

// game_nested_save: a save asked for while another menu command runs (its
// guard set), as a host question inside a play would let it; the guard
// after it.
KV_SCENE(game_nested_save) {
    UGameScreen* s = screenof(app);
    if (!s) return "error no screen";
    menuCommandBusy = 1;
    s->DoMenuCommand(CMD_SAVE_GAME, false, false);
    int16_t after = menuCommandBusy;
    menuCommandBusy = 0;
    FILE* saved = dfopen(&GameDirectory, "pickup.sav", "rb");
    if (saved) std::fclose(saved);
    return "ok guard=" + std::to_string(after) + " saved=" + std::to_string(saved != nullptr);
}

// game_place INDEX X Y W H: where PlaceInfoBox puts a box (the layout's
// remembered origin cleared first); game_scale X Y: ScalePoint.
KV_SCENE(game_place) {
    UGameScreen* s = screenof(app);
    if (!s || args.size() < 5) return "error args";
    int i = std::atoi(args[0].c_str());
    ParkLayout saved = s->layout;
    s->layout.setOrigin(i, park_layout::kNotPlaced, park_layout::kNotPlaced);
    PWR_CRect r = s->PlaceInfoBox(i, PWR_CPoint(float(std::atof(args[1].c_str())), float(std::atof(args[2].c_str()))),
                                  PWR_CPoint(float(std::atof(args[3].c_str())), float(std::atof(args[4].c_str()))));
    std::string out = "ok " + std::to_string(int(r.Left())) + " " + std::to_string(int(r.Top())) + " " +
                      std::to_string(int(r.Right())) + " " + std::to_string(int(r.Bottom())) + " kept " +
                      std::to_string(s->layout.originX(i)) + " " + std::to_string(s->layout.originY(i));
    s->layout = saved;
    return out;
}

KV_SCENE(game_scale) {
    UGameScreen* s = screenof(app);
    if (!s || args.size() < 2) return "error args";
    PWR_CPoint p = s->ScalePoint(std::atoi(args[0].c_str()), std::atoi(args[1].c_str()));
    return "ok " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)) + " of " +
           std::to_string(s->layout.fieldWidth()) + " " + std::to_string(s->layout.fieldHeight());
}

}  // namespace game_screen_scenes
