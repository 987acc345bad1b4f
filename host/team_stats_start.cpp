// A club's statistics begun afresh: the playoff league gives each of its
// clubs new statistics made from the club's roster.
#include "host/team_stats_start.h"

#include "host/functions.h"
#include "host/internal.h"

extern "C" {

int primeteamstats(int side) {
    if (side < 0 || side > 1) return 0;
    playerstats[side].clear();
    return 1;
}

int addrostertostats(int side) {
    if (side < 0 || side > 1) return 0;
    statblock& s = playerstats[side];
    int n = s.count();
    auto add = [&](const newplayer& card) {
        if (card.kind() && n < statblock::kPlayers) host::start_stats(*s.entry(n++), card);
    };
    for (int i = 0; i < totbat[side] && i < 35; ++i) add(newbatter[side][i]);
    for (int i = 0; i < totpitch[side] && i < 25; ++i) add(newpitcher[side][i]);
    s.setCount(n);
    return 1;
}

}  // extern "C"
