// Set-up helpers and the computer manager's choices, seen through the
// host's globals.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/host/engine/teams.h"

namespace setup_test {

using namespace enginetest;

namespace {

// Every test works on the host's globals, so a fresh start means running SetUp again. Tests that
// loop over cases call it by hand at the top of each pass, while TearDown runs once, after the
// last one.
class Setup : public ::testing::Test {
protected:
    void SetUp() override {
        maketwoclubs(321);
        transcript().clear();
    }
    void TearDown() override { release(); }
};

// Each comparison adds 0 or 1, so the result is how many of the nine lineup slots hold pos.
int count(const int8_t* positions, int pos) {
    int n = 0;
    for (int i = 0; i < 9; ++i) n += positions[i] == pos;
    return n;
}

TEST_F(Setup, AutomaticLineupsFollowTheDesignatedHitterRule) {
    for (bool dh : {false, true}) {
        SCOPED_TRACE(dh ? "DH" : "no DH");
        SetUp();
        dhswitch[0] = dh;
        resetgamestatus(0);
        // Zeroed first, so that the nonzero check below shows autolineups itself picked a pitcher.
        currentpitcher[0] = 0;
        ASSERT_EQ(autolineups(0), 1);
        ASSERT_NE(currentpitcher[0], 0);
        for (int p = 2; p <= 9; ++p) EXPECT_EQ(count(currentpositions[0], p), 1) << p;
        // Positions 2 to 9 fill eight of the nine slots. The ninth is position 0 with the
        // designated hitter and position 1 without.
        EXPECT_EQ(count(currentpositions[0], 0), dh ? 1 : 0);
        EXPECT_EQ(count(currentpositions[0], 1), dh ? 0 : 1);
        bool pitcherbats = false;
        for (int i = 0; i < 9; ++i) pitcherbats |= gamelineup[0][i] == currentpitcher[0];
        EXPECT_EQ(pitcherbats, !dh);
        EXPECT_EQ(editlineup(0, dh, 4), 1);
    }
}

TEST_F(Setup, EligibilityStaysWithinTheRosterLimits) {
    // A club with 35 batters and 25 pitchers, all eligible.
    for (int i = 14; i < kBatters; ++i) {
        // The first 14 batters are repeated in turn: slot 14 copies 0 and slot 34 copies 6. The
        // new code, 114 to 134, keeps each copy distinct from the others.
        newbatter[0][i] = newbatter[0][i % 14];
        newbatter[0][i].setCode(100 + i);
        batstatus[0][i] = 'E';
    }
    // The same for pitchers, from the first 11: slot 24 copies 2. Codes 211 to 224 don't overlap
    // those given to the added batters.
    for (int i = 11; i < kPitchers; ++i) {
        newpitcher[0][i] = newpitcher[0][i % 11];
        newpitcher[0][i].setCode(200 + i);
        pitchstatus[0][i] = 'E';
    }
    totbat[0] = kBatters;
    totpitch[0] = kPitchers;
    computerpickeligibles(0, 1);
    // Both groups start above their limit, so 35 must come down to 25 here and 25 to 15 below.
    EXPECT_EQ(eligbat(0, 1), 25);
    EXPECT_EQ(eligpitch(0, 1), 15);
    EXPECT_EQ(fringecheck(0, 0), 1);
}

TEST_F(Setup, StartersRestInTurn) {
    std::vector<int> starters;
    // The rotation turns with the club's games, whatever the day or slot.
    for (int game = 0; game < 8; ++game) {
        // Games four apart never share a day value: games 1 and 5 get days 1 and 2. A repeated
        // starter therefore can't come from the day.
        currentday = static_cast<int16_t>(game % 3);
        currentgame = static_cast<int16_t>(game % 2);
        teamstats[1].clear();
        // Won and lost add up to the games played: game 7 gives 3 and 4.
        teamstats[1].set_won(uint8_t(game / 2));
        teamstats[1].set_lost(uint8_t(game - game / 2));
        resetgamestatus(1);
        for (int i = 0; i < kPitchers; ++i)
            if (pitchstatus[1][i] == 'J') pitchstatus[1][i] = 'E';
        markinjuriesandrest(1, 0);
        int s = computerselectstarter(1);
        // Stops the test before a negative result is used as an index below.
        ASSERT_GE(s, 0);
        EXPECT_GE(newpitcher[1][s].starterEndurance(), 5u);
        starters.push_back(s);
    }
    // Four days apart, the same man; on the days between, someone else.
    for (int d = 0; d < 4; ++d) {
        EXPECT_EQ(starters[d], starters[d + 4]);
        // The modulo wraps the last comparison, so game 3 is checked against game 0.
        EXPECT_NE(starters[d], starters[(d + 1) % 4]);
    }
}

TEST_F(Setup, WeatherIsComputedFromMonthAndTimeOfDay) {
    weather.clear();
    weather.b[weatherrec::at::monthClass] = 3;
    weather.b[weatherrec::at::night] = 1;
    // Four different values, so bytes copied in the wrong order would fail the comparison.
    const uint8_t ranges[4] = {3, 4, 1, 2};
    std::memcpy(ballpark.b + park::kLeftSingles, ranges, 4);
    // This draw is the reference. seedrandnum restarts the stream, so the first draw after
    // computeweather matches it only if nothing was drawn in between.
    int before = randomly(1000);
    seedrandnum();
    computeweather();
    EXPECT_EQ(weather.b[weatherrec::at::computed], 1);
    // The park's single and home-run ranges come with the weather.
    EXPECT_EQ(std::memcmp(weather.b + weatherrec::at::parkBytes, ranges, 4), 0);
    EXPECT_NE(std::string(tempmsg).find("degrees"), std::string::npos);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(weather.b + weatherrec::at::text)), std::string(tempmsg));
    // The game's stream is not drawn from.
    EXPECT_EQ(randomly(1000), before);
}

struct Choice {
    const char* name;
    int side;  // 1 defense, 0 offense
    int outs, inning;
    bool r1, r2, r3, held;
    int lead;  // runs of the side at bat minus the other
    char infield;
    // Every acceptable result; several are listed where the choice may vary with the seed.
    std::vector<int> answers;
};

TEST_F(Setup, ComputerManagerAnswersFromTheSituation) {
    const Choice cases[] = {
        {"fast runner on first, not held", 1, 0, 3, 1, 0, 0, 0, 0, 'N', {1}},
        {"fast runner already held", 1, 0, 3, 1, 0, 0, 1, 0, 'N', {0}},
        {"late, close, runner on third", 1, 0, 8, 0, 0, 1, 0, 0, 'N', {2}},
        {"infield in and the runner gone", 1, 1, 8, 0, 0, 0, 0, 0, 'I', {2}},
        {"bases empty early", 1, 0, 2, 0, 0, 0, 0, 0, 'N', {0}},
        {"bases empty: nothing for the offense", 0, 0, 2, 0, 0, 0, 0, 0, 'N', {0}},
        {"runner on first", 0, 0, 8, 1, 0, 0, 0, 0, 'N', {0, 4, 5, 6}},
        {"runner on third, close and late", 0, 0, 8, 0, 0, 1, 0, 0, 'N', {0, 7}},
    };
    for (const Choice& c : cases) {
        for (uint64_t seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
            SetUp();
            setupgame(false);
            // The seeds must be fixed before seedrandnum starts the stream from them, and after
            // setupgame, so that the decision starts from this pass's seed.
            host_fix_random_seeds(seed, 99);
            seedrandnum();
            inning = static_cast<uint8_t>(c.inning);
            outs = static_cast<uint8_t>(c.outs);
            // Starting from 3 leaves room for a lead down to -3 before the unsigned byte would
            // wrap.
            totrun[offense] = static_cast<uint8_t>(3 + c.lead);
            totrun[defense] = 3;
            for (int b = 1; b <= 3; ++b) bases[b].clear();
            // Every runner is a base stealer.
            for (int i = 0; i < kBatters; ++i) newbatter[offense][i].b[card::kRun1] |= 0x28;
            // A base record needs both the runner's code, in byte 0, and his index in newbatter,
            // in byte 2, which is found by searching for that code.
            auto put = [](int b, int slot) {
                int code = gamelineup[offense][slot];
                bases[b].b[0] = static_cast<uint8_t>(code);
                for (int i = 0; i < kBatters; ++i)
                    if (newbatter[offense][i].code() == code) bases[b].b[2] = static_cast<uint8_t>(i);
            };
            // The comma keeps both assignments under the if, so the held flag is set only when a
            // runner was put on first.
            if (c.r1) put(1, 4), bases[1].b[3] = c.held;
            if (c.r2) put(2, 5);
            if (c.r3) put(3, 6);
            infieldpos = c.infield;
            int r = computerlogic(c.side, 1);
            EXPECT_NE(std::find(c.answers.begin(), c.answers.end(), r), c.answers.end()) << r;
        }
    }
}

// A pitcher who avoids batters of one hand is taken out for such a batter
// from the seventh inning in a game within three runs; earlier, or with
// the game further apart, he stays.
TEST_F(Setup, APitcherWhoAvoidsAHandGoesLateInACloseGame) {
    struct Case {
        int inning, lead;  // the defence's lead
        int avoids;
    };
    // The cases sit on both sides of each limit: innings 6 and 7, leads 3 and 4, and -3 and -4.
    const Case cases[] = {{7, 0, 1}, {9, 3, 1}, {8, -3, 1}, {6, 1, 0}, {1, 0, 0}, {9, 4, 0}, {8, -4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("inning " + std::to_string(c.inning) + " lead " + std::to_string(c.lead));
        SetUp();
        setupgame(false);
        inning = static_cast<uint8_t>(c.inning);
        totrun[defense] = static_cast<uint8_t>(5 + c.lead);
        totrun[offense] = 5;
        EXPECT_EQ(avoid(), c.avoids);
    }
}

TEST_F(Setup, TheTeamsTendenciesChangeHowOftenItRuns) {
    // Counts how many of 200 seeds give answer 4 with a runner on first. Both tendencies meet the
    // same seeds and situation, so a different count comes from the tendency alone.
    auto attempts = [](int tendency) {
        int n = 0;
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            // The lambda captures nothing and so can't call SetUp; it rebuilds the clubs itself,
            // which also drops the changes of the previous pass.
            cleargame();
            makeclub(0, 5, "Harbor City", "HAR");
            makeclub(1, 6, "Mill Town", "MIL");
            setupgame(false);
            teamctrl[offense].setTendency(0, tendency);  // steal
            host_fix_random_seeds(seed, 99);
            seedrandnum();
            int code = gamelineup[offense][4];
            bases[1].b[0] = static_cast<uint8_t>(code);
            for (int i = 0; i < kBatters; ++i)
                if (newbatter[offense][i].code() == code) {
                    bases[1].b[2] = static_cast<uint8_t>(i);
                    newbatter[offense][i].b[card::kRun1] |= 0x28;
                }
            n += computerlogic(0, 1) == 4;
        }
        return n;
    };
    int rarely = attempts(0), often = attempts(4);
    EXPECT_LT(rarely, often);
    EXPECT_GT(often, 0);
}

}  // namespace

}  // namespace setup_test
