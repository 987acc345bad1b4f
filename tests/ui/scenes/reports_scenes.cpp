// Scenes of the report windows: the league leaders' fields chosen, the
// host's calls of a report run, a game marked as on, and the text of a
// report window's box.
#include <cstdlib>
#include <fstream>
#include <string>

#include "host/engine/engine_api.h"
#include "host/globals.h"
#include "host/report_printers.h"
#include "tests/ui/scenes/scene.h"
#include "ui/kit/bapp.h"
#include "ui/kit/report_box.h"
#include "ui/stats/reports_window.h"

// reports_leaders FIELD...: only these league leaders' fields on.
KV_SCENE(reports_leaders) {
    for (int i = 0; i < kLeaderFields; ++i) option.b[kLeaderOptionFirst + i] = 0;
    for (const std::string& a : args) {
        const int f = std::atoi(a.c_str());
        if (f >= 0 && f < kLeaderFields) option.b[kLeaderOptionFirst + f] = 1;
    }
    return "ok";
}

// reports_calls: the host's report calls since the last time (blanks
// between them), the log started again.
KV_SCENE(reports_calls) {
    std::string calls = enginecalls();
    enginecalllog(1);
    return "ok " + calls;
}

// reports_game N: the host's game-in-progress flag.
KV_SCENE(reports_game) {
    duringgame = uint8_t(args.empty() ? 1 : std::atoi(args[0].c_str()));
    return "ok";
}
