// The records of a league's past seasons: the encyclopedia file "%s.enc"
// (a keyed file in the statistics folder, keys of 26 characters) and the
// league totals file "legtot.fil" (the real seasons the replays are set
// beside, in the data folder).
//
// The encyclopedia's season records are the 96-byte statistics record of a
// player (`playerst`) and the club's 245-byte `teamst`, each under a key
// "%c%4d%2s%3s%c%s": kind letter ('B' batter, 'P' pitcher, 'T' club), year,
// league code, club abbreviation (a two-letter one preceded by a blank),
// then, for players, the first initial and the last name; keys are upper
// case. A player key with "~~~~~" in characters 5-9 is a year total. The
// rebuild derives year totals, careers ("1"/"2" + initial + name) and
// season lists ("I"/"J"/"K" + name or club) from the season records.
#pragma once

#include <cctype>
#include <cstdio>
#include <string>

#include "host/record_decl.h"

namespace enc {
inline constexpr unsigned kKeyLength = 26;
inline constexpr int kListEntries = 100;
}  // namespace enc

// A career's extra record, after its `teamst` image (245 + 24 bytes).
#define DOVO_TEAMSTEXTRA_FIELDS(X)  \
    X(seasons, U16, 0, 1)           \
    X(games, U16, 2, 1)             \
    X(longestStreak, U16, 4, 1)     \
    X(gamesStarted, U16, 6, 1)      \
    X(completeGames, U16, 8, 1)     \
    X(gamesFinished, U16, 10, 1)    \
    X(shutouts, U16, 12, 1)         \
    X(saves, U16, 14, 1)            \
    X(saveOpportunities, U16, 16, 1) \
    X(wins, U16, 18, 1)             \
    X(losses, U16, 20, 1)           \
    X(runSupport, U16, 22, 1)

struct teamstextra {
    DOVO_RECORD(24, DOVO_TEAMSTEXTRA_FIELDS)
};
static_assert(sizeof(teamstextra) == 24);

// A player's or club's season list: the file offsets of its season
// records by year, league code and club; the first 0 ends the list.
#define DOVO_ENCLIST_FIELDS(X) X(offsets, I32, 0, 100)

struct enclist {
    DOVO_RECORD(400, DOVO_ENCLIST_FIELDS)
};
static_assert(sizeof(enclist) == 400);

// One entry of the rebuild's scratch list (100 of them, 1600 bytes):
// year (0 empty), league code ("~~" a year total), club ("~~~"), offset.
#define DOVO_ENCSCRATCH_FIELDS(X)  \
    X(year, I32, 0, 1)             \
    X(league, Text<3>, 4, 1)       \
    X(team, Text<4>, 7, 1)         \
    X(offset, I32, 12, 1)

struct encscratch {
    DOVO_RECORD(16, DOVO_ENCSCRATCH_FIELDS)
};
static_assert(sizeof(encscratch) == 16);

// One real season of one league in "legtot.fil" (266 bytes): year and
// league code (1 'A', 2 'N', 4 'F', 5 'P' or 'U', 6 'M'), then 63 signed
// 32-bit totals from byte 10 (the named ones among them), and at 262 the
// pitching figure whose mean times ten is the earned run average. The
// report sums every total of the records that match.
#define DOVO_LTOT_FIELDS(X)         \
    X(year, I16, 0, 1)              \
    X(league, I16, 2, 1)            \
    X(totals, I32, 10, 63)          \
    X(atBats, I32, 10, 1)           \
    X(hits, I32, 14, 1)             \
    X(doubles, I32, 18, 1)          \
    X(triples, I32, 22, 1)          \
    X(homeRuns, I32, 26, 1)         \
    X(stolenBases, I32, 58, 1)      \
    X(completeGames, I32, 198, 1)   \
    X(walks, I32, 226, 1)           \
    X(strikeouts, I32, 234, 1)      \
    X(saves, I32, 258, 1)           \
    X(pitchingFigure, F32, 262, 1)

struct LTOT {
    DOVO_RECORD(266, DOVO_LTOT_FIELDS)
};
static_assert(sizeof(LTOT) == 266);

namespace host {
inline constexpr const char* kLeagueTotalsFile = "legtot.fil";

// The league code of a league key or name: its fifth character, in upper
// case: 'A' 1, 'N' 2, 'F' 4, 'P' and 'U' 5, 'M' 6; 0 for any other.
inline int league_total_code(const char* league) {
    if (!league) return 0;
    for (int i = 0; i < 4; ++i)
        if (!league[i]) return 0;
    switch (std::toupper(static_cast<unsigned char>(league[4]))) {
        case 'A': return 1;
        case 'N': return 2;
        case 'F': return 4;
        case 'P':
        case 'U': return 5;
        case 'M': return 6;
        default: return 0;
    }
}

// "%s.enc" of the league record's encyclopedia name; empty when the name
// is empty or not a plain file name.
inline std::string encyclopedia_file(const char* name) {
    if (!name || !*name) return {};
    for (const char* c = name; *c; ++c)
        if (!std::isalnum(static_cast<unsigned char>(*c)) && *c != '_' && *c != '-') return {};
    return std::string(name) + ".enc";
}

// An encyclopedia key, upper case, at most 26 characters: kind, year,
// league code, club, then for players the initial and the last name
// (initial 0: a club key).
inline std::string encyclopedia_key(char kind, int year, const char* league, const char* team, char initial,
                                    const char* last) {
    char key[64];
    if (initial)
        std::snprintf(key, sizeof key, "%c%4d%2.2s%3.3s%c%.20s", kind, year, league ? league : "", team ? team : "",
                      initial, last ? last : "");
    else
        std::snprintf(key, sizeof key, "%c%4d%2.2s%3.3s", kind, year, league ? league : "", team ? team : "");
    std::string out(key);
    if (out.size() > enc::kKeyLength) out.resize(enc::kKeyLength);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace host
