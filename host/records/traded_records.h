// The records of trading: the traded statistics file's layout (a count,
// then numbered 96-byte statistics records) and one entry of the trade
// table `tvane` (a slot of the trade window: the player's key and what the
// user told the trade logic about him).
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/game_records.h"
#include "host/record_decl.h"

// The statistics record in the traded file is the club blocks' record; the
// batter and pitcher forms are one record whose type letter tells which.
using batterst = playerst;
using pitcherst = playerst;

namespace traded_file {
// File layout, little-endian: a signed 16-bit count at 0, then record
// number n (1 <= n <= count) at kHeader + kRecord * (n - 1).
inline constexpr long kHeader = 2;
inline constexpr long kRecord = 96;
// A record's number is kept in one byte (byte 9 of every statistics
// record), so the file holds at most 255 records.
inline constexpr int kMaxRecords = 255;
inline constexpr const char* kFullMessage = "The traded statistics file holds 255 players; no more can be added.";
inline constexpr long offset_of_number(int n) { return kHeader + kRecord * (n - 1); }
inline constexpr long offset_of_position(int p) { return kHeader + kRecord * p; }
static_assert(sizeof(playerst) == kRecord);
}  // namespace traded_file

// One trade slot of `tvane` (44 bytes): the player's key and the figures
// of the experience dialog.
#define DOVO_TRADESLOT_FIELDS(X)        \
    X(key, U32, 0, 1)                   \
    X(age, U16, 4, 1)                   \
    X(experience, U16, 6, 1)            \
    X(careerAtBats, U16, 8, 1)          \
    X(yearAtBats, U16, 10, 1)           \
    X(careerInnings, U16, 12, 1)        \
    X(careerHits, U16, 14, 1)           \
    X(careerWalks, U16, 16, 1)          \
    X(yearInnings, U16, 18, 1)          \
    X(yearHits, U16, 20, 1)             \
    X(yearWalks, U16, 22, 1)            \
    X(saves, U16, 24, 1)                \
    X(careerOnBase, F32, 28, 1)         \
    X(careerSlugging, F32, 32, 1)       \
    X(yearOnBase, F32, 36, 1)           \
    X(yearSlugging, F32, 40, 1)

struct tradeslot {
    DOVO_RECORD(44, DOVO_TRADESLOT_FIELDS)
};
static_assert(sizeof(tradeslot) == 44);

// The trade table: side s's three slots are entries 3 * s to 3 * s + 2;
// side 0's players leave side 0's club, side 1's leave side 1's.
inline constexpr int kTradeSlots = 6;
