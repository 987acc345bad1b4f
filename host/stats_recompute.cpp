// Statistics entries for a roster's players (see stats_recompute.h).
#include "host/stats_recompute.h"

#include <algorithm>

#include "host/globals.h"
#include "host/internal.h"

extern "C" {

// Appends a fresh entry for each roster card whose key the side's block lacks, batters before
// pitchers; emptying the block first turns the same pass into a full restart.
int addrostertostats(int side) {
    if (side < 0 || side > 1) return 0;
    statblock& block = playerstats[side];
    int count = block.count();
    bool room = true;
    auto add = [&](const newplayer& card) {
        if (card.code() == 0) return;
        // count grows with each append, so a key repeated within the roster is also caught here.
        for (int i = 0; i < count; ++i)
            if (block.entry(i)->code() == card.code()) return;
        if (count >= statblock::kPlayers) {
            room = false;
            return;
        }
        host::start_stats(*block.entry(count), card);
        ++count;
    };
    for (int i = 0; i < std::clamp<int>(totbat[side], 0, kBatters); ++i) add(newbatter[side][i]);
    for (int i = 0; i < std::clamp<int>(totpitch[side], 0, kPitchers); ++i) add(newpitcher[side][i]);
    // Stored even when room ran out: a return of 0 can still leave new entries behind.
    block.setCount(count);
    return room ? 1 : 0;
}

int primeteamstats(int side) {
    if (side < 0 || side > 1) return 0;
    playerstats[side].clear();
    return addrostertostats(side);
}

}  // extern "C"
