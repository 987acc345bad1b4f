// The record book's sorted tables: the best games of five kinds from the
// line scores, and the best single-game marks of batters and pitchers from
// the game logs. They are kept apart from the reports window so the
// insertion rules can be checked on their own.
#pragma once

#include <cstdint>
#include <string>

#include "host/league_records.h"

struct RecordBookEntry {
    int value = 0;      // the mark (255 in an empty slot of the least-hits table)
    int secondary = 0;  // at-bats of a batter, outs recorded by a pitcher
    int day = 0;        // schedule day
    int team = 0, opponent = 0, innings = 0;
    std::string key;    // the player's game log key as the walk gave it
};

struct GameRecordSlot {
    int value = 0;
    int side = -1;  // -1 the whole game, 0 the home team, 1 the visitors
    lsc game{};
};

struct URecordBookTables {
    static constexpr int kGameCategories = 5, kGameSlots = 12;
    static constexpr int kPlayerCategories = 8, kPlayerSlots = 20;
    // The least-hits table of the pitchers, ranked lowest first.
    static constexpr int kLeastHits = 2;
    static constexpr int kEmptyLeastHits = 255;

    URecordBookTables() { Clear(); }
    // Every table emptied; the least-hits table filled with 255.
    void Clear();
    // A game's value in a game category (0 is not recorded); equal values
    // already there stay ahead.
    void AddGameRecord(int category, int value, int side, const lsc& game);
    // A performance in a player category of kind 0 (batters) or 1
    // (pitchers). ranking nonzero: highest first (0 is not recorded);
    // 0: lowest first. An equal value on an earlier day goes ahead; on the
    // same day the one already there stays ahead.
    void AddPlayerRecord(int kind, int category, int ranking, int value, int secondary, int day, int team,
                         int opponent, int innings, const std::string& key);
    // The first slot of the last run of equal values among the first
    // `slots` values (0 when all are equal): the slots before it are
    // printed, the run is cut.
    template <class Slot>
    static int Listed(const Slot* table, int slots) {
        int n = slots - 1;
        while (n > 0 && table[n].value == table[n - 1].value) --n;
        return n;
    }

    GameRecordSlot games[kGameCategories][kGameSlots];
    RecordBookEntry players[2][kPlayerCategories][kPlayerSlots];
};

// Points of one game for the best performances of a day: a batter's from
// his game log entry, a pitcher's from his.
struct batlogentry;
struct pitlogentry;
int batterpoints(const batlogentry& e);
int pitcherpoints(const pitlogentry& e);
