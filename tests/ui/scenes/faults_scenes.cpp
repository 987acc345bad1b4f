// Scenes of the game screen's turn and play-by-play view: the runners and
// outs set on the host's game state, and both screens' menus refreshed for
// them, as after a play.
#include <cstdlib>
#include <string>

#include "host/globals.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/game_document.h"
#include "ui/game/game_screen.h"
#include "ui/kit/bapp.h"

// faults_bases R1 R2 R3 OUTS: the offense's men of batting slots 6, 7 and 8
// put on the bases whose flag is 1; the outs; both screens' menus refreshed.
KV_SCENE(faults_bases) {
    UGameScreen* s = gamedocument(app) ? gamedocument(app)->managerScreen : nullptr;
    if (!s || args.size() < 4) return "error args";
    for (int b = 1; b <= 3; ++b) {
        bases[b].clear();
        if (std::atoi(args[size_t(b - 1)].c_str()) == 0) continue;
        const int code = gamelineup[offense][4 + b];
        bases[b].b[0] = uint8_t(code);
        for (int i = 0; i < kBatters; ++i)
            if (newbatter[offense][i].code() == code) bases[b].b[2] = uint8_t(i);
        for (int i = 0; i < kPitchers; ++i)
            if (newpitcher[offense][i].code() == code) bases[b].b[1] = 1, bases[b].b[2] = uint8_t(i);
    }
    outs = uint8_t(std::atoi(args[3].c_str()));
    s->RefreshMenus(s->GetMenuBar(), 0);
    return "ok";
}
