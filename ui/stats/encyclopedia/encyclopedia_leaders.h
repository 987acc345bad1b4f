// The encyclopedia's leader lists and team totals, computed from its
// records: career and single-season leaders of batting and pitching, the
// clubs' seasons, and the totals of every club over its seasons; and the
// report lines the statistics window prints of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rw/rwsorted.h"
#include "ui/stats/encyclopedia/encyclopedia_reader.h"

inline constexpr int kLeaderCategories = 18;
inline constexpr int kLeaderPlaces = 15;   // the 15th decides ties
inline constexpr int kLeaderLinesShown = 14;
inline constexpr int kTeamTotalEntries = 60;

// Leader lists by their selector (the statistics window's item + 1).
enum EncyclopediaSelector : int {
    ENC_TEAM_SEASONS = 0,
    ENC_CAREER_BATTING = 1,
    ENC_CAREER_PITCHING = 2,
    ENC_SEASON_BATTING = 3,
    ENC_SEASON_PITCHING = 4,
    ENC_TEAM_LEADERS = 5,
    ENC_TEAM_TOTALS = 6,
};

struct UEncyclopediaLeader {
    char year[7];   // year and league code ("2025NC")
    char team[4];
    char initial;
    char last[17];
    float value;
    int32_t seasons;  // 0 a single season or a club
    bool Empty() const { return !team[0] && !last[0]; }
};

struct UEncyclopediaLeaders {
    UEncyclopediaLeader entries[kLeaderCategories][kLeaderPlaces];
    void Clear();
};

struct UEncyclopediaTeamTotal {
    char team[4];
    int32_t wins, losses, runs, runsAllowed, atBats, hits, oppAtBats, oppHits, homeRuns, homeRunsAllowed;
};

// What the statistics walk is given.
struct UEncyclopediaStatsContext {
    RWSortedVector* list = nullptr;  // season items (selector 0)
    int selector = 0;
    const UEncyclopediaFile* file = nullptr;
    int32_t minPA = 0, minIP = 0;
    const char* club = nullptr;      // club filter, empty for none
    const char* position = nullptr;  // position filter, empty for none
    const char* abbreviation = nullptr;  // the club of the season items
    UEncyclopediaLeaders* leaders = nullptr;
    UEncyclopediaTeamTotal* totals = nullptr;  // kTeamTotalEntries
};

// The walk's callback over the encyclopedia's keys.
void encyclopediastatskey(const char* key, RWstoredValue value, void* context);
// Enters a value in a category's list where it belongs (seasons -1 a
// club season, 0 a player's season, more a career).
void encyclopediaaddleader(UEncyclopediaLeaders& table, int category, const std::string& key, int seasons,
                           float value, bool lower);

// The category titles (17 characters) and decimals of a list: 0 batting,
// 1 pitching, 2 clubs.
const char* encyclopediacategorytitle(int family, int category);
int encyclopediacategorydecimals(int family, int category);

// The lines of one category as the report prints them (at most 14; a tie
// or an empty list ends it with one line).
std::vector<std::string> encyclopedialeaderlines(const UEncyclopediaLeaders& table, int family, int category,
                                                 bool players);
// One line of the team totals: the lead (the club "%3s", or "TOTALS") in 8
// characters, then "%8ld%5ld%4.3f%8ld%7ld%5ld %4.3f%4.3f%7ld%6ld", the
// leading zeros of its fractions blanked.
std::string encyclopediatotalline(const char* lead, const UEncyclopediaTeamTotal& t);
