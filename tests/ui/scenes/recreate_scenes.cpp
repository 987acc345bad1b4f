// Scenes of the entry dialogs of a game (recreate play, quick substitute):
// a situation set on the game the game_start scene set up, and the host's
// play stack, lineups and bases read back.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/game_document.h"
#include "ui/game/game_screen.h"
#include "ui/kit/bapp.h"

namespace recreate_scenes {

namespace {

std::string hex(const uint8_t* b, size_t n) {
    std::string out;
    char two[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(two, sizeof two, "%02x", b[i]);
        out += two;
    }
    return out;
}

// Puts the offence's player of batting slot on base b as the engine keeps
// a runner: code, whether his card is a pitcher's, its index.
bool putonbase(int b, int slot) {
    const int team = offense & 1;
    const int code = gamelineup[team][slot % 9];
    char kind = 0;
    const int index = findslot(team, code, &kind);
    if (index < 0) return false;
    bases[b].b[baserec::at::runner] = uint8_t(code);
    bases[b].b[baserec::at::isPitcher] = kind == 'P';
    bases[b].b[baserec::at::index] = uint8_t(index);
    return true;
}

}  // namespace

// recreate_situation OUTS R1 R2 R3 [dice] [defence]: the top of the first
// with OUTS out, runners on the bases flagged 1 (the men batting after the
// batter), plays entered by hand unless "dice", the defence ready so that
// the visitors' manager acts unless "defence"; both screens' menus and
// turns brought up to date.
KV_SCENE(recreate_situation) {
    UGameScreen* s = gamedocument(app) ? gamedocument(app)->managerScreen : nullptr;
    if (!s || args.size() < 4) return "error args";
    half = 0;
    offense = 1;
    defense = 0;
    endofgame = 0;
    outs = uint8_t(std::atoi(args[0].c_str()));
    for (int b = 1; b <= 3; ++b) {
        std::memset(bases[b].b, 0, sizeof bases[b].b);
        if (std::atoi(args[size_t(b)].c_str()) && !putonbase(b, batterup[1] + b)) return "error runner";
    }
    bool dice = false, defence = false;
    for (size_t i = 4; i < args.size(); ++i) {
        dice = dice || args[i] == "dice";
        defence = defence || args[i] == "defence";
    }
    option.b[opts::kEntryMode] = dice ? 1 : 0;
    defenseReady = defence ? 0 : 1;
    s->RefreshMenus(s->GetMenuBar(), 0);
    s->BeginBusyBoth();
    s->EnableTurn();
    std::ostringstream o;
    o << "ok pspointer=" << pspointer << " batter=" << int(gamelineup[1][batterup[1] % 9]);
    for (int b = 1; b <= 3; ++b) o << " r" << b << "=" << int(bases[b].runner());
    return o.str();
}

// recreate_entry K: play stack entry K and what the play left.
KV_SCENE(recreate_entry) {
    int k = args.empty() ? 0 : std::atoi(args[0].c_str());
    if (k < 0 || size_t(k) >= kPlayStackSize) return "error index";
    std::ostringstream o;
    o << "ok entry=" << hex(playstack[k].b, sizeof playstack[k].b) << " psplay=" << hex(psplay.b, sizeof psplay.b)
      << " pspointer=" << pspointer << " manual=" << int(manualentries) << " outs=" << int(outs)
      << " half=" << int(half) << " defenseReady=" << defenseReady;
    for (int b = 1; b <= 3; ++b) o << " r" << b << "=" << int(bases[b].runner());
    return o.str();
}

// recreate_team T: team T's batting order (code:position), its current
// pitcher, the slot at bat, the coming batter's code and the statuses of
// the given player code (status=CODE).
KV_SCENE(recreate_team) {
    int t = args.empty() ? 0 : std::atoi(args[0].c_str()) & 1;
    std::ostringstream o;
    o << "ok lineup=";
    for (int i = 0; i < 9; ++i) o << (i ? "," : "") << int(gamelineup[t][i]) << ":" << int(currentpositions[t][i]);
    o << " pitcher=" << currentpitcher[t] << " up=" << int(batterup[t]) << " dh=" << int(dhswitch[t]);
    const int index = matchup.batterIndex();
    const newplayer* batter = matchup.batterIsPitcher() ? (index >= 0 && index < kPitchers ? &newpitcher[offense & 1][index] : nullptr)
                                                        : (index >= 0 && index < kBatters ? &newbatter[offense & 1][index] : nullptr);
    o << " matchup=" << (batter ? int(batter->code()) : -1);
    for (const std::string& a : args)
        if (a.rfind("status=", 0) == 0) {
            const int code = std::atoi(a.c_str() + 7);
            char kind = 0;
            const int i = findslot(t, code, &kind);
            o << " status=" << (i < 0 ? '-' : kind == 'B' ? batstatus[t][i] : pitchstatus[t][i]);
        }
    return o.str();
}

}  // namespace recreate_scenes
