// The season schedule generator: from the league's clubs and four numbers
// it works out how many games each club plays at each other club (the
// matchup grid), cuts every pairing into series, packs the series into
// blocks of days, orders the blocks, writes the days and picks day and
// night games. Its random numbers are its own and start from the same
// state every run, so the same league, numbers and grid always give the
// same schedule. The schedule editor asks the questions around it.
#pragma once

#include <cstdint>

#include "host/export.h"
#include "host/league_records.h"

namespace schedgen {
inline constexpr int kPositions = 30;
inline constexpr int kMaxChairs = 1000;
inline constexpr int kMaxBlocks = 100;
inline constexpr int kBlockSize = 76;
inline constexpr int kBlockSeries = 15;
// The block record's parts (a series' visiting and home position and its
// length, one byte per position, the series count).
inline constexpr int kBlockVisitors = 0;
inline constexpr int kBlockHome = 15;
inline constexpr int kBlockLength = 30;
inline constexpr int kBlockTeams = 45;
inline constexpr int kBlockCount = 75;
// The most games per club the 8-bit counters hold.
inline constexpr int kMaxGames = 254;
}  // namespace schedgen

// The participating clubs by position: club slot and division (1-based).
struct schedteams {
    int16_t n;
    uint8_t team[schedgen::kPositions];
    uint8_t division[schedgen::kPositions];
    // Whether a club lies outside the smallest division.
    uint8_t outside;
};

// Games per club (even, 2..254), percent in division and at night (0..100),
// speed (1..100: how long the searches run).
struct schedparams {
    int games;
    int division;
    int night;
    int speed;
};

// What a run of the generator's steps answers.
enum ScheduleResult : int {
    SCHED_OK = 1,
    SCHED_REFUSED = 0,         // numbers outside what the generator holds
    SCHED_DIVISIONS = -1,      // a division with fewer than 2 clubs
    SCHED_UNEVEN_GRID = -2,    // the pairing left unequal totals
    SCHED_TOO_MANY_DAYS = -3,  // the games need more than 250 days
    SCHED_UNEVEN_DAYS = -4,    // a club's home or road games are not half
    SCHED_CHAIRS = -5,         // more series than the chair store holds
    SCHED_EMPTY_GRID = -6,     // no game at all to place
};

extern "C" {

// Days of each month (February 28; 29 when leapyear is non-zero).
DOVO_API extern const int dayspermonth[12];
DOVO_API int leapyear(int year);

// The generator's random number 1..n (1 for n below 1); schedulereset puts
// its state back to the start.
DOVO_API void schedulereset(void);
DOVO_API int schedulerandom(int n);

// The clubs whose division is not 0, in slot order, with their divisions.
// SCHED_DIVISIONS when the league's smallest division (of 1..its count)
// has fewer than 2 clubs, else SCHED_OK.
DOVO_API int scheduleteams(const leaguei* league, schedteams* out);
// Whether the divisions of two positions are related (same sub-league, or
// the same place within their sub-leagues).
DOVO_API int relateddivisions(const leaguei* league, const schedteams* teams, int a, int b);

// The matchup grid (row the visiting position, column the home one):
// SCHED_OK when every club has half its games at home and half away,
// SCHED_UNEVEN_GRID when not, SCHED_REFUSED for numbers it cannot hold.
DOVO_API int schedulematchups(const leaguei* league, const schedteams* teams, const schedparams* params,
                              uint8_t grid[schedgen::kPositions][schedgen::kPositions]);
// Whether every row and column of the first n positions has one total.
DOVO_API int schedulegridbalanced(const uint8_t grid[schedgen::kPositions][schedgen::kPositions], int n);

// Places the grid's games into days[0..249] (every slot emptied first,
// transaction flags kept): the number of games placed, or a negative
// ScheduleResult. The grid is read only.
DOVO_API int scheduleplace(const schedteams* teams, const uint8_t grid[schedgen::kPositions][schedgen::kPositions],
                           const schedparams* params, int startWeekday, SCH* days);

// The penalty of block k of count blocks (lower is better), and the
// exchange of two blocks' records.
DOVO_API int scheduleblockscore(const uint8_t* blocks, int count, int k, int n);
DOVO_API void swapscheduleblocks(uint8_t* blocks, int i, int j);

}  // extern "C"
