// Whole computer-managed games of the sample league, from the set-up to
// the statistics, the box score and the schedule.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <unistd.h>

#include "tests/host/engine/sample_root.h"

namespace whole_game_test {

using namespace enginetest;

namespace {

constexpr const char* kLeague = "2026DM";

struct Totals {
    int hits = 0, atbats = 0, homers = 0;
};

// Every batting line of a side's statistics block: batters' and pitchers'.
Totals lines(int side) {
    Totals t;
    for (int i = 0; i < playerstats[side].count(); ++i) {
        const playerst& e = *playerstats[side].entry(i);
        t.atbats += e.isPitcher() ? e.pitcherAtBats() : e.atBats();
        t.hits += e.isPitcher() ? e.pitcherHits() : e.hits();
        t.homers += e.isPitcher() ? e.pitcherHomeRuns() : e.homeRuns();
    }
    return t;
}

int outsrecorded(int side) {
    int total = 0;
    for (int i = 0; i < playerstats[side].count(); ++i) {
        const playerst& e = *playerstats[side].entry(i);
        if (e.isPitcher()) total += 3 * e.innings() + e.thirds();
    }
    return total;
}

class SampleLeague : public SampleSuiteTest {
protected:
    // Sets up game g of schedule day `day` as autoplay does.
    static bool setup(int day, int g, bool league) { return setupschedulegame(kLeague, day, g, league); }
};

TEST_F(SampleLeague, HundredSeededGamesEndLegallyAddUpAndReplay) {
    std::map<std::pair<int, int>, int> played;  // (day, game) -> league game number
    std::map<int, std::vector<std::string>> pbp;
    std::map<int, std::pair<statblock, statblock>> kept;
    // And the clubs' totals (the games they had played turn the rotation).
    std::map<int, std::pair<teamst, teamst>> keptTotals;
    int number = 0;
    for (int day = 0; number < 100 && day < sched::kDays; ++day) {
        for (int g = 0; g < 2 && number < 100; ++g) {
            SCOPED_TRACE("day " + std::to_string(day) + " game " + std::to_string(g));
            if (!setup(day, g, true)) continue;
            // The clubs' statistics the set-up read (the rest of their
            // pitchers), for the game's replay below.
            if ((number + 1) % 10 == 3) {
                kept[number + 1] = {playerstats[0], playerstats[1]};
                keptTotals[number + 1] = {teamstats[0], teamstats[1]};
            }
            const Totals before[2] = {lines(0), lines(1)};
            const int outsbefore[2] = {outsrecorded(0), outsrecorded(1)};
            const int teamhits[2] = {teamstats[0].hits(), teamstats[1].hits()};
            if (number == 0) { ASSERT_TRUE(savethegame("2026DM.sav")); }  // a league game saved earlier
            lgamenumber = ++number;
            host_fix_random_seeds(static_cast<uint64_t>(number), 5);
            seedrandnum();
            transcript().clear();
            ASSERT_EQ(playautogame(), 1);
            EXPECT_TRUE(transcript().errors.empty()) << transcript().errors.front();
            pbp[number] = transcript().pbp;
            if (number == 1) { EXPECT_EQ(dfopen(&GameDirectory, "2026DM.sav", "rb"), nullptr); }  // erased
            played[{day, g}] = number;

            ASSERT_NE(endofgame, 0);
            ASSERT_GE(inning, 9);
            ASSERT_NE(totrun[0], totrun[1]);
            // Visitors bat every inning out; the home side stops when it has won.
            EXPECT_EQ(outsrecorded(0) - outsbefore[0], 3 * inning);
            int homeouts = outsrecorded(1) - outsbefore[1];
            if (half == 0) {
                EXPECT_GT(totrun[0], totrun[1]);
                EXPECT_EQ(homeouts, 3 * (inning - 1));
            } else if (totrun[0] > totrun[1]) {
                EXPECT_GE(homeouts, 3 * (inning - 1));  // walk-off
                EXPECT_LT(homeouts, 3 * inning);
            } else {
                EXPECT_EQ(homeouts, 3 * inning);
            }
            for (int t = 0; t < 2; ++t) {
                int line = 0;
                for (int i = 1; i <= inning; ++i) line += runinning[t][i];
                EXPECT_EQ(line, totrun[t]);
                Totals after = lines(t);
                EXPECT_EQ(after.hits - before[t].hits, tothit[t]);
                EXPECT_EQ(teamstats[t].hits() - teamhits[t], after.hits - before[t].hits);
                // What was written is what is in memory.
                statblock kept = playerstats[t];
                ASSERT_TRUE(readplayerstats(t));
                EXPECT_EQ(std::memcmp(kept.b, playerstats[t].b, sizeof kept.b), 0);
            }
        }
    }
    ASSERT_EQ(number, 100);
    // The schedule shows the games played.
    for (auto& [key, n] : played) {
        currentday = static_cast<int16_t>(key.first);
        ASSERT_TRUE(currentscheduleio(0));
        EXPECT_EQ(legschedule.status(key.second), n + 2);
    }
    // The same seed and the same set-up give the same game again: the
    // clubs' statistics put back as the game found them (the games after
    // it gave their pitchers other days of rest, and their clubs' totals
    // another turn of the rotation). It is set up as a game
    // of the season, as it was (the league's 40/25 method keeps 25 men in
    // those), and played as none, so that it writes nothing.
    for (auto& [key, n] : played) {
        if (n % 10 != 3) continue;
        ASSERT_TRUE(setup(key.first, key.second, false));
        playerstats[0] = kept[n].first;
        playerstats[1] = kept[n].second;
        teamstats[0] = keptTotals[n].first;
        teamstats[1] = keptTotals[n].second;
        ASSERT_EQ(writeplayerstats(0), 1);
        ASSERT_EQ(writeplayerstats(1), 1);
        ASSERT_EQ(writeroster(0), 1);
        ASSERT_EQ(writeroster(1), 1);
        ASSERT_TRUE(setup(key.first, key.second, true));
        option.b[opts::kLeagueGame] = 0;
        host_fix_random_seeds(static_cast<uint64_t>(n), 5);
        seedrandnum();
        transcript().clear();
        ASSERT_EQ(playautogame(), 1);
        EXPECT_EQ(transcript().pbp, pbp[n]) << "game " << n;
    }
}

TEST_F(SampleLeague, BoxScoreIsPrintedThroughPrintit) {
    ASSERT_TRUE(setup(1, 0, false));
    host_fix_random_seeds(77, 5);
    seedrandnum();
    transcript().clear();
    ASSERT_EQ(playautogame(), 1);
    const auto& out = transcript().printed;
    ASSERT_GE(out.size(), 8u);
    char visitors[40], home[40];
    battlers[1].name(visitors, sizeof visitors);
    battlers[0].name(home, sizeof home);
    // The line score follows its inning header (the game story, when the
    // league asks for it, comes before).
    size_t at = 0;
    while (at < out.size() && out[at].rfind(std::string(16, ' ') + "  1", 0) != 0) ++at;
    ASSERT_LT(at + 2, out.size());
    EXPECT_EQ(out[at + 1].rfind(visitors, 0), 0u);
    EXPECT_EQ(out[at + 2].rfind(home, 0), 0u);
    char totals[16];
    snprintf(totals, sizeof totals, "%3d%3d%3d", totrun[0], tothit[0], toterror[0]);
    EXPECT_NE(out[at + 2].find(totals), std::string::npos);
}

// FNV-1a, to fold bytes into one figure.
struct Digest {
    uint64_t value = 0xcbf29ce484222325ull;
    void add(const uint8_t* p, size_t n) {
        for (size_t i = 0; i < n; ++i) value = (value ^ p[i]) * 0x100000001b3ull;
    }
};

// One seed, one game, whatever compiler or optimisation built the program:
// the sample league's cards and a game of them under fixed seeds always
// come out the same. A change of the sample league or of the engine's play
// changes the figures on purpose; anything else changing them is a game
// that hangs on something beside its seed.
TEST_F(SampleLeague, OneSeedPlaysTheSameGameInEveryBuild) {
    // The suite's league games before this one left their pitchers days of
    // rest and turned the rotations: the game is played with every pitcher
    // rested and no game played, whichever ran.
    ASSERT_TRUE(setup(0, 0, false));
    for (int t = 0; t < 2; ++t) {
        for (int k = 0; k < playerstats[t].count(); ++k)
            if (playerst* e = playerstats[t].entry(k); e->isPitcher()) e->set_daysToNext(0);
        ASSERT_EQ(writeplayerstats(t), 1);
        // Nor does their rotation stand where those games turned it.
        teamstats[t].set_won(0);
        teamstats[t].set_lost(0);
        ASSERT_EQ(writeroster(t), 1);
    }
    ASSERT_TRUE(setup(0, 0, false));
    Digest cards;
    for (int t = 0; t < 2; ++t) {
        for (const newplayer& c : newbatter[t]) cards.add(c.b, sizeof c.b);
        for (const newplayer& c : newpitcher[t]) cards.add(c.b, sizeof c.b);
    }
    EXPECT_EQ(cards.value, 0x345dfa2c0bac554eull) << std::hex << cards.value;
    host_fix_random_seeds(2026, 5);
    seedrandnum();
    transcript().clear();
    ASSERT_EQ(playautogame(), 1);
    Digest play;
    for (const std::string& line : transcript().pbp) play.add(reinterpret_cast<const uint8_t*>(line.c_str()), line.size() + 1);
    EXPECT_EQ(play.value, 0x4771bf871cf103fdull) << std::hex << play.value << " over " << std::dec
                                                << transcript().pbp.size() << " lines";
}

}  // namespace

}  // namespace whole_game_test
