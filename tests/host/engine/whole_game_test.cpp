// Whole computer-managed games from markstartofgame to the end.
#include <gtest/gtest.h>

#include "tests/host/engine/teams.h"

using namespace enginetest;

namespace {

struct Result {
    std::vector<std::string> pbp;
    int inning, half, outs, runs[2];
};

class WholeGame : public ::testing::Test {
protected:
    void SetUp() override { capture(); }
    void TearDown() override { release(); }

    Result play(uint64_t seed, bool dh) {
        cleargame();
        makeclub(0, 1000 + seed % 7, "Harbor City", "HAR");
        makeclub(1, 2000 + seed % 5, "Mill Town", "MIL");
        host_fix_random_seeds(seed, 99);
        seedrandnum();
        transcript().clear();
        setupgame(dh);
        EXPECT_EQ(playautogame(), 1) << "seed " << seed;
        return Result{transcript().pbp, inning, half, outs, {totrun[0], totrun[1]}};
    }
};

int outsrecorded(int pitchingteam) {
    int total = 0;
    for (int i = 0; i < playerstats[pitchingteam].count(); ++i) {
        const uint8_t* e = playerstats[pitchingteam].entry(i)->b;
        if (e[stats_rec::kKind] != 'P') continue;
        total += 3 * le::u16(e, stats_rec::kInnings) + e[stats_rec::kThirds];
    }
    return total;
}

int battingsum(int team, size_t field) {
    int total = 0;
    for (int i = 0; i < playerstats[team].count(); ++i) {
        const uint8_t* e = playerstats[team].entry(i)->b;
        if (e[stats_rec::kKind] == 'B') total += le::u16(e, stats_rec::kBatting1 + field);
    }
    return total;
}

TEST_F(WholeGame, SeededGamesEndLegallyAndAddUp) {
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE(seed);
        Result r = play(seed, seed % 2 == 0);
        ASSERT_NE(endofgame, 0);
        ASSERT_GE(inning, 9);
        ASSERT_NE(totrun[0], totrun[1]);
        // The visitors bat every inning through; the home side bats only
        // while it has not won.
        EXPECT_EQ(outsrecorded(0), 3 * inning);
        int homeouts = outsrecorded(1);
        if (half == 0) {
            EXPECT_GT(totrun[0], totrun[1]);
            EXPECT_EQ(homeouts, 3 * (inning - 1));
        } else if (totrun[0] > totrun[1]) {
            EXPECT_LT(homeouts, 3 * inning);  // a walk-off
            EXPECT_GE(homeouts, 3 * (inning - 1));
        } else {
            EXPECT_EQ(homeouts, 3 * inning);
        }
        for (int t = 0; t < 2; ++t) {
            int line = 0;
            for (int i = 1; i <= inning; ++i) line += runinning[t][i];
            EXPECT_EQ(line, totrun[t]);
            EXPECT_EQ(battingsum(t, 2), tothit[t]);
            EXPECT_EQ(le::u16(teamstats[t].b, 14), battingsum(t, 2));
            EXPECT_EQ(le::u16(teamstats[t].b, teamst_rec::kWins), totrun[t] > totrun[1 - t] ? 1 : 0);
        }
        EXPECT_FALSE(r.pbp.empty());
    }
}

TEST_F(WholeGame, SameSeedGivesTheSamePlayByPlay) {
    for (uint64_t seed : {3u, 17u, 42u}) {
        Result a = play(seed, false);
        Result b = play(seed, false);
        EXPECT_EQ(a.pbp, b.pbp);
        EXPECT_EQ(a.runs[0], b.runs[0]);
        EXPECT_EQ(a.runs[1], b.runs[1]);
    }
    Result c = play(5, true), d = play(6, true);
    EXPECT_NE(c.pbp, d.pbp);
}

TEST_F(WholeGame, BoxScoreIsPrintedAndTheScheduleDayMarked) {
    cleargame();
    option.b[opts::kLeagueGame] = 1;
    currentgame = 2;
    lgamenumber = 37;
    legschedule.clear();
    transcript().clear();
    makeclub(0, 1, "Harbor City", "HAR");
    makeclub(1, 2, "Mill Town", "MIL");
    host_fix_random_seeds(11, 99);
    seedrandnum();
    setupgame(true);
    ASSERT_EQ(playautogame(), 1);
    EXPECT_EQ(legschedule.status(2), 39);
    ASSERT_GE(transcript().printed.size(), 6u);
    char runs[8];
    snprintf(runs, sizeof runs, "%3d", totrun[1]);
    EXPECT_NE(transcript().printed[1].find("Mill Town"), std::string::npos);
    EXPECT_NE(transcript().printed[2].find("Harbor City"), std::string::npos);
}

}  // namespace
