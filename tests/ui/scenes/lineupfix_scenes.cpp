// Scenes of a substitution in the middle of a game, over the game the game
// screen's scenes set up (game_start, then game_open on each copy):
//
//   lineupfix_bottom_half       the game goes to the bottom of the first
//                               (the visitors take the field) and both
//                               screens are given the turn it leaves
//   lineupfix_busy 1|0          this copy's game screen is (no longer) inside
//                               a menu command of its own, as in a nested wait
//   lineupfix_lists             this copy's lineup window: how many rows its
//                               bench and pitcher lists hold
#include <cstring>
#include <sstream>

#include "host/globals.h"
#include "tests/ui/scenes/lineup_window_of.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/game_document.h"
#include "ui/game/game_screen.h"
#include "ui/kit/bapp.h"
#include "ui/kit/list_box.h"

KV_SCENE(lineupfix_bottom_half) {
    UGameScreen* s = gamedocument(app) ? gamedocument(app)->managerScreen : nullptr;
    if (!s) return "error no screen";
    // As the engine turns the side over after the third out.
    outs = 0;
    half = 1;
    offense = 0;
    defense = 1;
    defenseReady = 0;
    for (int b = 1; b <= 3; ++b) std::memset(&bases[b], 0, sizeof bases[b]);
    s->RefreshMenus(s->GetMenuBar(), 0);
    s->BeginBusyBoth();
    s->EnableTurn();
    return "ok";
}

KV_SCENE(lineupfix_lists) {
    ULineupWindow* w = lineupwindowof(app);
    if (!w) return "none";
    std::ostringstream o;
    o << "ok benchrows=" << w->benchList->GetRowCount() << " pitcherrows=" << w->pitcherList->GetRowCount();
    return o.str();
}

KV_SCENE(lineupfix_busy) {
    if (args.empty()) return "error args";
    menuCommandBusy = args[0] == "1" ? 1 : 0;
    return "ok";
}
