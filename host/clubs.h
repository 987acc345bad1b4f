// The clubs by slot: the current league's (0 to 29) and the game's two
// (`battlers`, 0 home, 1 visitors), as the host's reports and both copies of
// the interface name them.
#pragma once

#include <string>

#include "host/globals.h"
#include "host/league_records.h"

// Whether the slot holds a club of the current league (false outside 0..29).
inline bool leagueclubinuse(int slot) {
    if (slot < 0 || slot >= league::kMaxTeams) return false;
    const TEAMINFO* t = leagueinfo.team(slot);
    return t && t->inUse();
}

// The current league's club's name and abbreviation ("" outside 0..29).
inline std::string leagueclubname(int slot) {
    char name[17] = {};
    if (slot >= 0 && slot < league::kMaxTeams) leagueinfo.team(slot)->name(name, sizeof name);
    return name;
}
inline std::string leagueclubabbrev(int slot) {
    char abbrev[8] = {};
    if (slot >= 0 && slot < league::kMaxTeams) leagueinfo.team(slot)->abbrev(abbrev, sizeof abbrev);
    return abbrev;
}

// The name and abbreviation of the game's club on that side (0 home, 1
// visitors; only the side's lowest bit counts).
inline std::string gameclubname(int side) {
    char name[17] = {};
    battlers[side & 1].name(name, sizeof name);
    return name;
}
inline std::string gameclubabbrev(int side) {
    char abbrev[8] = {};
    battlers[side & 1].abbrev(abbrev, sizeof abbrev);
    return abbrev;
}

// Whether the current league's club has played any game this season (by the
// head-to-head table).
inline bool leagueclubplayedany(int club) {
    for (int o = 0; o < leaguest::kClubs; ++o)
        if (leaguestats.winsOver(club, o) || leaguestats.winsOver(o, club)) return true;
    return false;
}
