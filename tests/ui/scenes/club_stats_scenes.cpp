// A club's team pitching totals beside the sum of its pitchers' lines, and
// the totals spoilt, for the statistics recompute's tests (host copy: the
// league current).
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "tests/ui/scenes/scene.h"

namespace {

bool readclub(int club) {
    currentteam[0] = uint8_t(club);
    if (!readplayerstats(0) || !opencloseteamstats(0)) return false;
    const int ok = readwriteteamstats(0, 0, club);
    opencloseteamstats(3);
    return ok != 0;
}

}  // namespace

// club_pitching CLUB: the team record's runs, earned runs and shutouts, its
// two adjustments, and the sums over its pitchers.
KV_SCENE(club_pitching) {
    if (args.empty() || !readclub(std::atoi(args[0].c_str()))) return "error club_pitching";
    int runs = 0, earned = 0, shutouts = 0, pitchers = 0;
    for (int i = 0; i < playerstats[0].count(); ++i) {
        const playerst* e = playerstats[0].entry(i);
        if (e->type() != 'P') continue;
        ++pitchers;
        runs += e->runsAllowed();
        earned += e->earnedRuns();
        shutouts += e->shutouts();
    }
    const teamst& t = teamstats[0];
    return "ok runs=" + std::to_string(t.runsAllowed()) + " earned=" + std::to_string(t.earnedRuns()) +
           " shutouts=" + std::to_string(t.shutouts()) + " adjust=" + std::to_string(t.teamEarnedRunsAdjust()) +
           " combined=" + std::to_string(t.combinedShutouts()) + " sumruns=" + std::to_string(runs) +
           " sumearned=" + std::to_string(earned) + " sumshutouts=" + std::to_string(shutouts) +
           " pitchers=" + std::to_string(pitchers) + " entries=" + std::to_string(playerstats[0].count());
}

// club_pitching_spoil CLUB ADJUST COMBINED: totals no sum gives, and the
// two adjustments set.
KV_SCENE(club_pitching_spoil) {
    if (args.size() < 3) return "error args";
    const int club = std::atoi(args[0].c_str());
    if (!readclub(club)) return "error read";
    teamst& t = teamstats[0];
    t.set_runsAllowed(999);
    t.set_earnedRuns(998);
    t.set_shutouts(97);
    t.set_teamEarnedRunsAdjust(std::atoi(args[1].c_str()));
    t.set_combinedShutouts(std::atoi(args[2].c_str()));
    if (!opencloseteamstats(2)) return "error open";
    const int ok = readwriteteamstats(1, 0, club);
    opencloseteamstats(3);
    return ok ? "ok" : "error write";
}

// club_rest CLUB [DAYS [COUNT]]: the sums over the club's statistics of the
// days its players are out injured, of its pitchers' days to their next
// start and of their consecutive games; with DAYS, each of those set to
// DAYS for every player first (or for the first COUNT entries only, the
// others to 0), and written. DAYS may be three figures, "I,N,C": the
// injury, the days to the next start and the consecutive games apart.
KV_SCENE(club_rest) {
    if (args.empty()) return "error club_rest";
    currentteam[0] = uint8_t(std::atoi(args[0].c_str()));
    if (!readplayerstats(0)) return "error read";
    statblock& block = playerstats[0];
    if (args.size() > 1) {
        const int count = args.size() > 2 ? std::atoi(args[2].c_str()) : block.count();
        int days[3] = {};
        const char* at = args[1].c_str();
        for (int k = 0; k < 3; ++k) {
            days[k] = std::atoi(at);
            if (const char* comma = std::strchr(at, ',')) at = comma + 1;
        }
        for (int i = 0; i < block.count(); ++i) {
            playerst* e = block.entry(i);
            const bool set = i < count;
            e->b[playerst::at::injuryDays] = uint8_t(set ? days[0] : 0);
            if (!e->isPitcher()) continue;
            e->b[playerst::at::daysToNext] = uint8_t(set ? days[1] : 0);
            e->b[playerst::at::consecutiveGames] = uint8_t(set ? days[2] : 0);
        }
        if (!writeplayerstats(0)) return "error write";
    }
    int injury = 0, next = 0, consecutive = 0, pitchers = 0;
    for (int i = 0; i < block.count(); ++i) {
        const playerst* e = block.entry(i);
        injury += e->b[playerst::at::injuryDays];
        if (!e->isPitcher()) continue;
        ++pitchers;
        next += e->b[playerst::at::daysToNext];
        consecutive += e->b[playerst::at::consecutiveGames];
    }
    return "ok players=" + std::to_string(block.count()) + " pitchers=" + std::to_string(pitchers) +
           " injury=" + std::to_string(injury) + " next=" + std::to_string(next) +
           " consecutive=" + std::to_string(consecutive);
}
