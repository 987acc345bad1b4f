// The awards voting report's host side: the leader table its scores are
// ranked into, the all-star line store, the sub-league passes over the
// multi-team players, and the colour-aware padding of its two-column lines.
#pragma once

#include <cstddef>

#include "host/export.h"
#include "host/record_decl.h"

// One ranked entry: the club number (1 to 30, 0 for an entry never
// filled), the multi-team record number, the player's initial and last
// name, and the score.
#define DOVO_LEADR_FIELDS(X)      \
    X(club, U8, 0, 1)             \
    X(record, U8, 1, 1)           \
    X(initial, U8, 2, 1)          \
    X(lastName, Text<16>, 3, 1)   \
    X(score, F32, 19, 1)

struct LEADR {
    DOVO_RECORD(23, DOVO_LEADR_FIELDS)
    bool filled() const { return club() != 0 || initial() != 0 || !lastName().empty(); }
};
static_assert(sizeof(LEADR) == 23);

// Rows 0 to 70 (the buckets), 13 entries each, the best first.
inline constexpr int kLeaderBuckets = 71;
inline constexpr int kLeaderEntries = 13;
// The all-star lines: 66 of 105 characters.
inline constexpr int kPickHoldLines = 66;
inline constexpr int kPickHoldWidth = 105;

extern "C" {

DOVO_API extern LEADR leagueleader[kLeaderBuckets][kLeaderEntries];
DOVO_API extern char PickHold[kPickHoldLines][kPickHoldWidth];

// Ranks a score into a bucket: order 1 keeps the largest first, order 0
// the smallest. A score equal to one already ranked goes after it; the
// last entry falls out when a better one comes. A bucket outside the
// table ranks nothing.
DOVO_API void bucketleader(int club, int bucket, int record, int initial, const char* lastname, float score, int order);

// Starts a sub-league report's pass over the multi-team players: none of
// them has been found yet.
DOVO_API void subleaguetradedtotals(int subleague);
// 1 the first time the multi-team player of the record in workstatp
// (pitcher set) or workstatb is met since subleaguetradedtotals, so that he
// is ranked once with the first record found; 0 after that.
DOVO_API int subleaguetradedfind(int pitcher);

// Pads text with blanks until it shows `columns` characters, colour codes
// ("[n]") not counted, within size bytes; a text already as wide is left
// as it is. Answers the text.
DOVO_API char* colorstrsetsz(char* text, int columns, size_t size);

}  // extern "C"
