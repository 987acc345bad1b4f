/*
 * Switches the current league by key: the new key goes into currentleague before readleague runs,
 * and the name saved beforehand is put back when the read fails. Keys compare without regard to
 * case.
 */
#include "ui/kit/league_operation.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "host/functions.h"
#include "host/globals.h"

namespace leagueop {

bool selectleague(const char* key) {
    if (!key || !key[0] || host_refuse_held_league(currentside(), key)) return false;
    if (strncasecmp(key, currentleague, kLeagueNameSize) == 0) return true;
    char keep[kLeagueNameSize];
    std::memcpy(keep, currentleague, sizeof keep);
    std::snprintf(currentleague, sizeof currentleague, "%s", key);
    if (readleague(1)) return true;
    std::memcpy(currentleague, keep, sizeof keep);
    return false;
}

}  // namespace leagueop
