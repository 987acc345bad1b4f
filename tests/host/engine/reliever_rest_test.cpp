// How long a club's pitchers sit after a league game, as the game's end
// writes it into their statistics ("Days To Next", "Consec Games"): the
// starter three days; a reliever one day once he faced half the batters his
// card lets him face in relief (three more than his relief endurance), two
// once he faced them all, one at least after his third day running; a
// pitcher resting already keeps the longer rest; one who did not pitch
// counts his rest down and starts his days running again.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "host/card.h"
#include "tests/host/engine/stats_entry.h"
#include "tests/host/engine/teams.h"

namespace reliever_rest_test {

using namespace enginetest;

namespace {

struct Case {
    const char* name;
    int relief;        // the card's relief endurance: he may face 3 + relief batters
    int faced;         // batters he faces (0: he does not pitch)
    int runningBefore;  // "Consec Games" before the game
    int restBefore;     // "Days To Next" before the game
    int rest, running;  // after it
};

// Each reliever comes in after the one before him and walks his batters:
// no out is made, so the whole game is one half inning of one club's
// pitching.
const Case kCases[] = {
    {"two of his five batters", 2, 2, 0, 0, 0, 1},
    {"three of five: half of them", 2, 3, 0, 0, 1, 1},
    {"all five", 2, 5, 0, 0, 2, 1},
    {"one batter, his second day running", 2, 1, 1, 0, 0, 2},
    {"one batter, his third day running", 2, 1, 2, 0, 1, 3},
    {"all four, his third day running", 1, 4, 2, 0, 2, 3},
    {"one batter while three days from rested", 2, 1, 0, 3, 2, 1},
    {"did not pitch, two days from rested, three days running", 2, 0, 3, 2, 1, 0},
};

class RelieverRest : public ::testing::Test {
protected:
    void SetUp() override {
        maketwoclubs(77);
        setupgame(false);
        // A league's game (not one of its schedule): its end rests the
        // pitchers. No league is current, so nothing is written to disk.
        option.b[opts::kLeagueGame] = 2;
        currentleague[0] = 0;
    }
    void TearDown() override { release(); }

    static void walk() {
        walkhbp(1);
        playstack[pspointer] = psplay;
        processplay(0, 0);
    }
    static playerst& stats(int t, int i) { return statsof(playerstats[t], newpitcher[t][i]); }
};

TEST_F(RelieverRest, EachPitcherSitsAsHisWorkAndHisDaysRunningSay) {
    const int def = defense, off = offense;
    int starter = -1;
    for (int i = 0; i < kPitchers; ++i)
        if (newpitcher[def][i].code() == currentpitcher[def]) starter = i;
    ASSERT_GE(starter, 0);
    // The men of the cases: eligible pitchers other than the starter for
    // those who pitch, any other pitcher for one who does not.
    std::vector<int> men;
    std::vector<bool> taken(kPitchers);
    taken[size_t(starter)] = true;
    for (const Case& c : kCases) {
        for (int i = 0; i < kPitchers; ++i) {
            if (taken[size_t(i)] || !newpitcher[def][i].code() || (c.faced && pitchstatus[def][i] != 'E')) continue;
            taken[size_t(i)] = true;
            men.push_back(i);
            break;
        }
    }
    ASSERT_EQ(men.size(), std::size(kCases));
    for (size_t k = 0; k < men.size(); ++k) {
        const Case& c = kCases[k];
        uint8_t& endurance = newpitcher[def][men[k]].b[card::kEndurance];
        endurance = uint8_t((endurance & 0xf0) | c.relief);
        stats(def, men[k]).set_consecutiveGames(uint8_t(c.runningBefore));
        stats(def, men[k]).set_daysToNext(uint8_t(c.restBefore));
    }

    walk();  // the starter's one batter
    for (size_t k = 0; k < men.size(); ++k) {
        const Case& c = kCases[k];
        if (!c.faced) continue;
        SCOPED_TRACE(c.name);
        ASSERT_EQ(tobrikreliever(def, 5, men[k]), 1);
        ASSERT_EQ(currentpitcher[def], newpitcher[def][men[k]].code());
        for (int b = 0; b < c.faced; ++b) walk();
        ASSERT_EQ(defense, def) << "still the first half inning";
    }
    ASSERT_GT(totrun[off], 0) << "the walks were played";
    createstatistics();

    EXPECT_EQ(stats(def, starter).daysToNext(), 3) << "the starter";
    for (size_t k = 0; k < men.size(); ++k) {
        const Case& c = kCases[k];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stats(def, men[k]).daysToNext(), c.rest);
        EXPECT_EQ(stats(def, men[k]).consecutiveGames(), c.running);
    }
}

}  // namespace

}  // namespace reliever_rest_test
