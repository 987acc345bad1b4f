// The awards report's leader table, its colour-aware padding, and the
// league totals serialiser.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/award_leaders.h"
#include "host/functions.h"
#include "host/league_totals.h"

namespace {

// Reads one row of the global table in stored order, skipping unfilled entries, so the result
// shows both rank and how many places are taken.
std::vector<std::string> names(int bucket) {
    std::vector<std::string> out;
    for (const LEADR& e : leagueleader[bucket])
        if (e.filled()) out.push_back(e.lastName());
    return out;
}

TEST(LeaderTable, RanksBestFirstTiesAfterAndKeepsThirteen) {
    // The table is global, so it is zeroed first; leftover entries would otherwise be ranked among
    // these.
    std::memset(leagueleader, 0, sizeof leagueleader);
    const struct {
        const char* name;
        float score;
    } largest[] = {{"B", 5}, {"A", 9}, {"C", 5}, {"D", 0}};
    // The last argument picks the order: 1 puts the largest score first, 0 the smallest.
    for (const auto& s : largest) bucketleader(3, 1, 0, 'X', s.name, s.score, 1);
    EXPECT_EQ(names(1), (std::vector<std::string>{"A", "B", "C", "D"})) << "a tie goes after, a zero is ranked";
    // Smallest first: an earned run average of 0.00 leads.
    for (const auto& s : largest) bucketleader(3, 5, 0, 'X', s.name, s.score, 0);
    // D's 0 leads, B and C tie at 5 and stay in the order they were entered, and A's 9 comes last.
    EXPECT_EQ(names(5), (std::vector<std::string>{"D", "B", "C", "A"}));
    EXPECT_EQ(leagueleader[5][0].club(), 3);

    // Scores arrive rising, so each newcomer takes the front and, once the row is full, the lowest
    // drops off: 19 down to 7 is thirteen entries.
    for (int i = 0; i < 20; ++i) bucketleader(1, 40, 0, 'X', std::string("P").append(std::to_string(i)).c_str(), float(i), 1);
    const std::vector<std::string> kept = names(40);
    // Fatal on failure, because front() and back() need a non-empty vector.
    ASSERT_EQ(kept.size(), size_t(kLeaderEntries));
    EXPECT_EQ(kept.front(), "P19");
    EXPECT_EQ(kept.back(), "P7");

    // Rows outside the table rank nothing (and write nothing past it).
    const std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(leagueleader),
                                      reinterpret_cast<uint8_t*>(leagueleader) + sizeof leagueleader);
    // The first two values sit just outside either end of the valid range.
    for (int bucket : {-1, kLeaderBuckets, 1000}) bucketleader(1, bucket, 0, 'X', "Out", 99, 1);
    EXPECT_EQ(std::memcmp(before.data(), leagueleader, sizeof leagueleader), 0);
}

TEST(LeaderTable, PaddingCountsWhatIsShownAndStaysInItsBuffer) {
    const struct {
        const char* text;
        int columns;
        size_t size;
        const char* want;
    } cases[] = {
            {"[1]C[0]", 3, 16, "[1]C[0]  "},     // codes take no column
            {"ab", 5, 16, "ab   "},
            {"abcdef", 3, 16, "abcdef"},         // never cut
            {"a[x]b", 6, 16, "a[x]b "},          // not a code: shown
            {"[12", 5, 16, "[12  "},
            {"ab", 40, 6, "ab   "},              // the buffer's room
    };
    for (const auto& c : cases) {
        char buffer[64] = {};
        std::snprintf(buffer, sizeof buffer, "%s", c.text);
        // The size passed is the case's own limit, not the real 64 bytes. With size 6, "ab" gets
        // three spaces, leaving one byte for the terminator.
        colorstrsetsz(buffer, c.columns, c.size);
        EXPECT_EQ(std::string(buffer), c.want) << c.text;
    }
}

TEST(LeagueTotalsFile, ReadsWholeRecordsOnly) {
    // A size query needs neither a file nor a record.
    EXPECT_EQ(IO_LTOT(nullptr, nullptr, IO_SIZE), 266);
    LTOT in;
    // Whole records are compared bytewise below, so bytes that no setter touches need a known
    // value.
    std::memset(in.b, 0, sizeof in.b);
    in.set_year(2026), in.set_league(2), in.set_atBats(5500), in.set_pitchingFigure(0.41f);
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(IO_LTOT(f, &in, IO_WRITE), 1);
    std::fwrite("cut", 1, 3, f);
    // C requires repositioning between writing and reading the same stream.
    std::rewind(f);
    LTOT out;
    ASSERT_EQ(IO_LTOT(f, &out, IO_READ), 1);
    EXPECT_EQ(std::memcmp(out.b, in.b, sizeof in.b), 0);
    // Copied before the short read, to show that a failed read leaves the caller's record alone.
    const LTOT kept = out;
    EXPECT_EQ(IO_LTOT(f, &out, IO_READ), 0) << "three bytes are no record";
    EXPECT_EQ(std::memcmp(out.b, kept.b, sizeof out.b), 0) << "left as it was";
    std::fclose(f);
}

}  // namespace
