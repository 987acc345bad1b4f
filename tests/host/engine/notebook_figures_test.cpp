// What the in-game notebook asks of the engine: double-play grounders per
// card, a card's running columns, the park's hit ranges in the weather,
// and the computer manager's odds, computed without acting.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

#include "tests/host/engine/teams.h"

namespace notebook_figures_test {

using namespace enginetest;

namespace {

class NotebookFigures : public ::testing::Test {
protected:
    void SetUp() override {
        maketwoclubs(321);
        setupgame(false);
    }
    void TearDown() override { release(); }
};

TEST_F(NotebookFigures, DoublePlayGroundersAreCountedOnPitcherAndBatterCards) {
    newplayer& pitcher = newpitcher[1][2];
    newplayer& batter = newbatter[0][3];
    fillcard(pitcher, 10, 3);
    fillcard(batter, 10, 3);
    // "gb A" (4) and "g A+" (24) count, on either side of the card; "gb B"
    // (5) does not.
    pitcher.setResult(0, 4, 4, 6);
    pitcher.setResult(1, 30, 24, 4);
    pitcher.setResult(1, 31, 5, 4);
    batter.setResult(1, 0, 4, 5);
    EXPECT_EQ(countgba(0, 1, 2), 2);
    EXPECT_EQ(countgba(1, 0, 3), 1);
    fillcard(newbatter[1][2], 10, 3);
    EXPECT_EQ(countgba(1, 1, 2), 0) << "kind 1 reads the batters";
    for (auto [kind, team, index] : {std::tuple{0, 1, kPitchers}, {1, 0, kBatters}, {0, 2, 0}, {1, -1, 0}, {0, 0, -1}})
        EXPECT_EQ(countgba(kind, team, index), 0) << kind << " " << team << " " << index;
}

TEST_F(NotebookFigures, RunningColumnsAreAppendedToTheLine) {
    rosterrec.clear();
    rosterrec.b[card::kRun1] = uint8_t((5 << 3) | (3 << 1));  // steal AA, bunt A
    rosterrec.b[card::kRun2] = uint8_t(1 << 6);               // hit and run C
    std::strcpy(msg, " 12 ");
    decodestuff(1);
    EXPECT_STREQ(msg, " 12 AA  A C");
    rosterrec.b[card::kRun1] = 0;
    rosterrec.b[card::kRun2] = 0;
    msg[0] = 0;
    decodestuff(1);
    EXPECT_STREQ(msg, "E   D D");
}

TEST_F(NotebookFigures, TheWeatherCarriesTheParksHitRanges) {
    for (int k = 0; k < 4; ++k) ballpark.b[park::kLeftSingles + k] = uint8_t(3 + k);
    weather.clear();
    computeweather();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(weather.b[weatherrec::at::parkBytes + k], 3 + k) << k;
}

TEST_F(NotebookFigures, OddsFollowTheSituationAndDrawNoRandomNumber) {
    // The odds leave the game's random numbers where they were.
    auto odds = [] {
        host_fix_random_seeds(321, 99);
        seedrandnum();
        const int expected = randomly(1000);
        host_fix_random_seeds(321, 99);
        seedrandnum();
        computerlogic(1, 0);
        computerlogic(0, 0);
        return randomly(1000) == expected;
    };
    for (int b = 1; b <= 3; ++b) bases[b].clear();
    outs = 0;
    inning = 1;
    ASSERT_TRUE(odds());
    for (float v : cmoff) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(cmdef[0], 0.0f);
    // A runner on first, nobody out: the hit and run and the sacrifice of a
    // weak hitter come into view; nothing is played.
    const int16_t stack = pspointer;
    bases[1].b[baserec::at::runner] = newbatter[offense][0].code();
    ASSERT_TRUE(odds());
    EXPECT_GT(cmoff[3], 0.0f) << "hit and run";
    EXPECT_EQ(cmoff[4], 0.0f) << "no squeeze without a runner on third";
    EXPECT_EQ(pspointer, stack);
    // Late in a tied game, two out, first base open: the intentional walk.
    bases[1].clear();
    bases[2].b[baserec::at::runner] = newbatter[offense][0].code();
    outs = 2;
    inning = 8;
    totrun[0] = totrun[1] = 3;
    ASSERT_TRUE(odds());
    EXPECT_GT(cmdef[0], 0.0f);
    EXPECT_GE(cmdef[2], 0.0f);
    EXPECT_LE(cmdef[2], 100.0f);
}

}  // namespace

}  // namespace notebook_figures_test
