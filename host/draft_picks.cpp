#include "host/draft_picks.h"

#include <algorithm>

#include "host/card.h"
#include "host/globals.h"
#include "host/lists.h"

namespace {

float batterstrength(const newplayer& p) {
    if (!p.isBatter()) return 0;
    return float(p.ops()) / 1000.0f;
}

float pitcherstrength(const newplayer& p) {
    if (!p.isPitcher()) return 0;
    // An earned run average below 1.00 rates as 1.00: a handful of innings
    // does not make the best pitcher of a pool.
    const float era = std::max(1.0f, float(p.era()) / 100.0f);
    return 3.0f / era;
}

// The player list's filter for a category (the recommendation's pool).
bool filtercategory(UPlayerList& list, int category) {
    if (category == 1) return true;
    if (category == 2) {
        list.SetFilter("", "", 0, 9999, 0, 0, 5, 0, 0, 0, UPlayerList::PitStarter);
        return true;
    }
    if (category == 3) {
        list.SetFilter("", "", 0, 9999, 0, 0, 5, 0, 0, 0, UPlayerList::PitReliever);
        return true;
    }
    // The closers; the caller keeps those who pitch in relief, as the
    // player list shows relievers for this category.
    if (category == 4) {
        list.SetFilter("", "", 0, 9999, 0, 0, 5, 0, 0, 0, UPlayerList::PitCloser);
        return true;
    }
    if (category >= 5 && category <= 12) {
        list.SetSorting(UPlayerList::WhoBatters, UPlayerList::HowName);
        list.SetFilter("", "", 0, 9999, 0, category - 3, 5, 0, 0, 0, 0);
        return true;
    }
    return false;
}

}  // namespace

extern "C" float altrating(int batter) {
    return batter ? batterstrength(rosterrec) : pitcherstrength(playerpitch);
}

extern "C" int recommendplayer(int category) {
    if (!currentleague[0]) return -2;
    UPlayerList pool(currentleague, UPlayerList::kFreeAgents);
    if (pool.Count() == 0) return -2;
    if (category >= 2 && category <= 4) pool.SetSorting(UPlayerList::WhoPitchers, UPlayerList::HowName);
    if (!filtercategory(pool, category)) return -1;
    int best = -1;
    float top = -1;
    for (int row = 0; row < pool.Count(); ++row) {
        const newplayer p = pool.GetPlayer(row);
        if (category == 4 && p.reliefEndurance() == 0) continue;
        const float r = p.isBatter() ? batterstrength(p) : pitcherstrength(p);
        // Ties go to the first in the list's order (by name).
        if (r > top) top = r, best = row;
    }
    return best < 0 ? -1 : pool.ConvertIndex(best);
}
