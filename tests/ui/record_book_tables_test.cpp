// The record book's sorted tables on their own: where a mark goes among
// equal and better ones, what is not recorded, the least-hits table ranked
// lowest first, and which slots are listed before the last run of equal
// values is cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/log_records.h"
#include "ui/stats/record_book.h"

namespace {

// The keys of a player table, top first, up to its first empty slot.
std::vector<std::string> keys(const URecordBookTables& t, int kind, int category) {
    std::vector<std::string> out;
    for (const RecordBookEntry& e : t.players[kind][category])
        if (!e.key.empty()) out.push_back(e.key);
    return out;
}

TEST(RecordBookTables, PlayerMarksRankByValueThenEarlierDayAndTheFirstMetStaysAheadOnTheSameDay) {
    URecordBookTables t;
    struct Mark {
        int value, day;
        const char* key;
    } marks[] = {{3, 10, "B2026AAAJone"}, {5, 12, "B2026AAAKing"}, {3, 4, "B2026AAALamb"},
                 {3, 10, "B2026AAAMoss"}, {0, 1, "B2026AAANone"}};
    for (const Mark& m : marks) t.AddPlayerRecord(0, 4, 1, m.value, 4, m.day, 1, 2, 9, m.key);
    EXPECT_EQ(keys(t, 0, 4), (std::vector<std::string>{"B2026AAAKing", "B2026AAALamb", "B2026AAAJone", "B2026AAAMoss"}))
            << "a 0 is not recorded in a table ranked highest first";

    // Lowest first: the empty slots hold 255, so any real mark goes in.
    for (const Mark& m : {Mark{4, 8, "P2026AAAAbel"}, Mark{0, 9, "P2026AAABell"}, Mark{4, 2, "P2026AAACole"}})
        t.AddPlayerRecord(1, URecordBookTables::kLeastHits, 0, m.value, 27, m.day, 1, 2, 9, m.key);
    EXPECT_EQ(keys(t, 1, URecordBookTables::kLeastHits),
              (std::vector<std::string>{"P2026AAABell", "P2026AAACole", "P2026AAAAbel"}));
    EXPECT_EQ(t.players[1][URecordBookTables::kLeastHits][3].value, 255);
}

TEST(RecordBookTables, AFullTableDropsItsLastAndKeepsOutWhatBeatsNothing) {
    URecordBookTables t;
    for (int i = 0; i < 20; ++i) t.AddPlayerRecord(0, 0, 1, 40 - i, 0, 5, 0, 1, 9, std::string("B").append(std::to_string(i)));
    t.AddPlayerRecord(0, 0, 1, 21, 0, 9, 0, 1, 9, "late");  // equal to the 20th, a later day
    EXPECT_EQ(t.players[0][0][19].key, "B19");
    t.AddPlayerRecord(0, 0, 1, 21, 0, 1, 0, 1, 9, "early");  // equal, an earlier day
    EXPECT_EQ(t.players[0][0][19].key, "early");
    t.AddPlayerRecord(0, 0, 1, 99, 0, 1, 0, 1, 9, "best");
    EXPECT_EQ(t.players[0][0][0].key, "best");
    EXPECT_EQ(t.players[0][0][19].key, "B18") << "the last fell off";
}

TEST(RecordBookTables, GameRecordsKeepEqualValuesAheadAndRecordNoZero) {
    URecordBookTables t;
    lsc a{}, b{}, c{};
    a.set_day(1), b.set_day(2), c.set_day(3);
    t.AddGameRecord(1, 7, 0, a);
    t.AddGameRecord(1, 7, 1, b);
    t.AddGameRecord(1, 9, 0, c);
    t.AddGameRecord(1, 0, 0, c);
    EXPECT_EQ(t.games[1][0].game.day(), 3);
    EXPECT_EQ(t.games[1][1].game.day(), 1);
    EXPECT_EQ(t.games[1][2].game.day(), 2);
    EXPECT_EQ(t.games[1][2].side, 1);
    EXPECT_EQ(t.games[1][3].value, 0);
}

// Listed: the slots printed before the last run of equal values.
TEST(RecordBookTables, TheLastRunOfEqualValuesIsCut) {
    struct Case {
        std::vector<int> values;
        int listed;
    } cases[] = {
            {{5, 4, 3, 0, 0}, 3},   // the empty slots are the run
            {{5, 4, 3, 2, 1}, 4},   // a full table of different values: the last one is dropped
            {{5, 4, 2, 2, 2}, 2},   // three share the last value: tied beyond the table
            {{0, 0, 0, 0, 0}, 0},   // nothing recorded: all tied
            {{7, 7, 7, 7, 7}, 0},
    };
    for (const Case& c : cases) {
        std::vector<RecordBookEntry> table(c.values.size());
        for (size_t i = 0; i < c.values.size(); ++i) table[i].value = c.values[i];
        EXPECT_EQ(URecordBookTables::Listed(table.data(), int(table.size())), c.listed) << c.values[0] << c.values[4];
    }
}

TEST(RecordBookTables, DayPointsFollowTheFormulaWithHalvesRoundedDown) {
    batlogentry b{};
    b.set_atBatsVsL(2), b.set_atBatsVsR(2), b.set_hitsVsR(3), b.set_walks(3), b.set_homeRuns(1), b.set_steals(1),
            b.set_rbi(2), b.set_runs(2);
    EXPECT_EQ(batterpoints(b), 3 / 2 + 3 + 1 + 2 + 2 + 3 - 4);
    pitlogentry p{};
    p.set_outs(22), p.set_strikeouts(7), p.set_walks(3), p.set_win(1), p.set_hits(5), p.set_earnedRuns(2),
            p.set_homeRuns(1);
    EXPECT_EQ(pitcherpoints(p), 7 + 3 - 1 + 2 - 1 - 5 - 2);
}

}  // namespace
