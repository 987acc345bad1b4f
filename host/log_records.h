// The records of the league's game log file "%sb.LOG" (a keyed file in the
// statistics folder): a batter's and a pitcher's game log of 180 games, and
// the misc record of a player's or a club's situational totals.
#pragma once

#include "host/record_decl.h"

// One game of a batter's log.
#define DOVO_BATLOG_FIELDS(X)        \
    X(day, U8, 0, 1)                 \
    X(team, U8, 1, 1)                \
    X(opponent, U8, 2, 1)            \
    X(innings, U8, 3, 1)             \
    X(atBatsVsL, U8, 4, 1)           \
    X(atBatsVsR, U8, 5, 1)           \
    X(hitsVsL, U8, 6, 1)             \
    X(hitsVsR, U8, 7, 1)             \
    X(walks, U8, 8, 1)               \
    X(strikeouts, U8, 9, 1)          \
    X(homeRuns, U8, 10, 1)           \
    X(runs, U8, 11, 1)               \
    X(rbi, U8, 12, 1)                \
    X(steals, U8, 13, 1)

struct batlogentry {
    DOVO_RECORD(14, DOVO_BATLOG_FIELDS)
};
static_assert(sizeof(batlogentry) == 14);

// One game of a pitcher's log.
#define DOVO_PITLOG_FIELDS(X)        \
    X(day, U8, 0, 1)                 \
    X(team, U8, 1, 1)                \
    X(opponent, U8, 2, 1)            \
    X(innings, U8, 3, 1)             \
    X(outs, U8, 4, 1)                \
    X(runs, U8, 5, 1)                \
    X(earnedRuns, U8, 6, 1)          \
    X(hits, U8, 7, 1)                \
    X(walks, U8, 8, 1)               \
    X(strikeouts, U8, 9, 1)          \
    X(homeRuns, U8, 10, 1)           \
    X(win, U8, 11, 1)                \
    X(loss, U8, 12, 1)               \
    X(save, U8, 13, 1)

struct pitlogentry {
    DOVO_RECORD(15, DOVO_PITLOG_FIELDS)
};
static_assert(sizeof(pitlogentry) == 15);

// A game log: the games in the order played. The list ends at the first
// entry whose team and opponent are both 0, or after the 180th.
template <class Entry>
struct gamelog {
    static constexpr int kGames = 180;
    static constexpr size_t kSize = Entry::kSize * kGames;
    Entry games[kGames];
    uint8_t* data() { return games[0].b; }
    void clear() {
        for (auto& e : games) e.clear();
    }
    static bool ends(const Entry& e) { return e.team() == 0 && e.opponent() == 0; }
    int count() const {
        int n = 0;
        while (n < kGames && !ends(games[n])) ++n;
        return n;
    }
    // Appends a game; a full log drops its oldest game to make room.
    void append(const Entry& e) {
        int n = count();
        if (n == kGames) {
            for (int i = 1; i < kGames; ++i) games[i - 1] = games[i];
            n = kGames - 1;
        }
        games[n] = e;
    }
};
using batterlog = gamelog<batlogentry>;
using pitcherlog = gamelog<pitlogentry>;
static_assert(sizeof(batterlog) == 2520);
static_assert(sizeof(pitcherlog) == 2700);

// The misc record of a player (with his initial and last name) or a club.
// Pairs are two counts: as a starter and as a reliever.
#define DOVO_MISCST_FIELDS(X)            \
    X(initial, U8, 8, 1)                 \
    X(lastName, Text<16>, 9, 1)          \
    X(fielding, U16, 25, 72)             \
    X(holds, U16, 169, 1)                \
    X(blownSaves, U16, 171, 1)           \
    X(reliefOuts, U16, 173, 1)           \
    X(starterAgainst, I16, 175, 9)       \
    X(relieverAgainst, I16, 193, 9)      \
    X(pitches, U16, 211, 2)              \
    X(groundBallsAllowed, U16, 215, 2)   \
    X(flyBallsAllowed, U16, 219, 2)      \
    X(hitBatsmen, U16, 223, 2)           \
    X(sacHitsAllowed, U16, 227, 2)       \
    X(sacFliesAllowed, U16, 231, 2)      \
    X(interference, U16, 235, 2)         \
    X(doublePlaysInduced, U16, 239, 2)   \
    X(doublePlayChances, U16, 243, 2)    \
    X(rbiAllowed, U16, 247, 2)           \
    X(pickoffs, U16, 251, 1)             \
    X(gameWinningRbi, U16, 319, 2)       \
    X(slotBatting, I16, 323, 126)        \
    X(clutchBatting, I16, 575, 14)       \
    X(loadedBatting, I16, 603, 14)       \
    X(stealsOfThird, U16, 667, 1)        \
    X(caughtAtThird, U16, 669, 1)        \
    X(stealsOfHome, U16, 671, 1)         \
    X(caughtAtHome, U16, 673, 1)         \
    X(groundBalls, U16, 675, 2)          \
    X(flyBalls, U16, 679, 2)             \
    X(leftOnBase, U16, 683, 2)           \
    X(pitchesSeen, U16, 687, 2)          \
    X(qualityStarts, U16, 691, 1)        \
    X(baserunningC, U16, 693, 1)         \
    X(baserunningA, U16, 695, 1)         \
    X(baserunningO, U16, 697, 1)         \
    X(wins, U16, 699, 2)                 \
    X(losses, U16, 703, 2)               \
    X(outsPitched, U16, 707, 2)          \
    X(runsAllowed, U16, 711, 2)          \
    X(earnedRuns, U16, 715, 2)

struct miscst {
    DOVO_RECORD(799, DOVO_MISCST_FIELDS)
    // Fielding at position p (1 pitcher .. 9 right field), figure k: 0 games,
    // 1 started, 2 outs in the field, 3 putouts, 4 assists, 5 errors, 6 double
    // plays, 7 triple plays.
    int field(int p, int k) const { return p < 1 || p > 9 || k < 0 || k > 7 ? 0 : fielding(8 * (p - 1) + k); }
    void addField(int p, int k, int v) {
        if (p < 1 || p > 9 || k < 0 || k > 7) return;
        set_fielding(8 * (p - 1) + k, fielding(8 * (p - 1) + k) + v);
    }
    // A batting line (14 counts: at-bats, hits, doubles, triples, home
    // runs, runs batted in, walks, intentional walks, strikeouts, pinch
    // hits, pinch at-bats, pinch home runs and two more): lineup slot n
    // (1..9), or -1 the clutch line and -2 the bases-loaded line.
    static constexpr int kLineCounts = 14;
    int line(int n, int k) const {
        if (k < 0 || k >= kLineCounts) return 0;
        if (n == -1) return clutchBatting(k);
        if (n == -2) return loadedBatting(k);
        return n < 1 || n > 9 ? 0 : slotBatting(kLineCounts * (n - 1) + k);
    }
    void addLine(int n, int k, int v) {
        if (k < 0 || k >= kLineCounts) return;
        if (n == -1) set_clutchBatting(k, int16_t(clutchBatting(k) + v));
        else if (n == -2) set_loadedBatting(k, int16_t(loadedBatting(k) + v));
        else if (n >= 1 && n <= 9) set_slotBatting(kLineCounts * (n - 1) + k, int16_t(line(n, k) + v));
    }
    // The opponents' batting against the pitcher in a role (0 starter, 1
    // reliever): at-bats, hits, home runs, walks, intentional walks,
    // strikeouts, other batters faced, doubles, triples.
    int against(int role, int k) const { return role == 0 ? starterAgainst(k) : relieverAgainst(k); }
    void addAgainst(int role, int k, int v) {
        if (role == 0) set_starterAgainst(k, int16_t(starterAgainst(k) + v));
        else if (role == 1) set_relieverAgainst(k, int16_t(relieverAgainst(k) + v));
    }
};
static_assert(sizeof(miscst) == 799);
