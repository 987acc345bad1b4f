// A scheduled game of a league played by the engine in the host program,
// with the computer managing both clubs, for the game result tests: the
// game writes the league's files and leaves its two result files.
#include <cstdint>
#include <cstdio>
#include <string>

#include "host/engine.h"
#include "host/engine/engine_api.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/hooks.h"
#include "tests/ui/scenes/scene.h"

// play_scheduled KEY: the league's first game not yet played; answers its
// day, game of the day and clubs.
KV_SCENE(play_scheduled) {
    if (args.empty()) return "error play_scheduled";
    const std::string key = args[0];
    std::snprintf(currentleague, sizeof currentleague, "%s", key.c_str());
    if (!readleague(1)) return "error league";
    for (int day = 0; day < sched::kDays; ++day) {
        currentday = int16_t(day);
        if (!currentscheduleio(0)) return "error schedule";
        for (int g = 0; g < legschedule.games(); ++g) {
            if (legschedule.status(g) != 0 && legschedule.status(g) != 1) continue;
            option.clear();
            if (!setupschedulegame(key.c_str(), day, g, 1)) return "error setup";
            lgamenumber = static_cast<int>(leaguestats.gamesPlayed() + 1);
            host_fix_random_seeds(uint64_t(day) * 32 + uint64_t(g) + 5, 5);
            const int home = currentteam[0], visitors = currentteam[1];
            if (playautogame() != 1) return "error play";
            return "ok day=" + std::to_string(day) + " game=" + std::to_string(g) + " home=" + std::to_string(home) +
                   " visitors=" + std::to_string(visitors);
        }
    }
    return "error none";
}

// restart_league KEY: the league begun afresh (no game played, every game
// to be played by the computer) and started.
KV_SCENE(restart_league) {
    if (args.empty()) return "error restart_league";
    std::snprintf(currentleague, sizeof currentleague, "%s", args[0].c_str());
    if (!readleague(1) || !restartleague(0, 0) || !startleague()) return "error restart";
    return "ok";
}
