// Days off: a club's players rest for a number of days. Injuries heal by
// that many days, pitchers come that many days nearer their next start
// and lose their run of consecutive games, and nobody stays marked tired
// for the next game. What changes in the club's statistics is written at
// once (the running undo operation keeps the old file first), so that an
// undo and a league opened again see the same rest.
#include <algorithm>

#include "host/functions.h"
#include "host/game_records.h"
#include "host/globals.h"
#include "host/league_records.h"

namespace {

bool rest(uint8_t& value, int days) {
    const uint8_t rested = uint8_t(std::max(0, int(value) - days));
    if (rested == value) return false;
    value = rested;
    return true;
}

}  // namespace

int autodayoff(int side, int days) {
    if (side < 0 || side > 1 || days < 0) return 0;
    for (char& s : batstatus[side])
        if (s == 'J') s = 'E';
    for (char& s : pitchstatus[side])
        if (s == 'J') s = 'E';
    // Statistics of no club (the free agents): nothing on file to change.
    if (currentteam[side] >= league::kMaxTeams || days == 0) return 1;
    statblock& block = playerstats[side];
    bool changed = false;
    for (int i = 0; i < block.count(); ++i) {
        playerst& p = *block.entry(i);
        changed = rest(p.b[playerst::at::injuryDays], days) || changed;
        if (!p.isPitcher()) continue;
        changed = rest(p.b[playerst::at::daysToNext], days) || changed;
        changed = rest(p.b[playerst::at::consecutiveGames], 255) || changed;
    }
    return changed ? writeplayerstats(side) : 1;
}
