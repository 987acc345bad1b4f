// The awards voting rules in-process on small fixtures worked out by hand:
// a batter's and a pitcher's scores and who qualifies, and the award tables
// (runaway pitcher, ballots, outfield split, fan votes) as the lines the
// report writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "host/award_leaders.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/hooks.h"
#include "ui/stats/awards_report.h"
#include "ui/stats/game_log_file.h"

namespace {

// The report's lines (a section break as an empty line) with the colour
// codes taken out: what the user reads.
std::vector<std::string> printed;
int keepline(void*, int code, int, const char* text, int, int) {
    if (code == 2) printed.push_back(std::regex_replace(text ? text : "", std::regex(R"(\[[0-9]+\])"), ""));
    if (code == 3) printed.push_back("");
    return 1;
}

std::string two(std::string left, const std::string& right) {
    left.resize(40, ' ');
    return left + right;
}

class AwardRules : public ::testing::Test {
protected:
    void SetUp() override {
        savedLeague = leagueinfo;
        savedStats = leaguestats;
        savedTeam = currentteam[0];
        std::memcpy(savedKey, currentleague, sizeof savedKey);
        std::snprintf(currentleague, sizeof currentleague, "%s", "2026TL");
        std::memset(leagueinfo.b, 0, sizeof leagueinfo.b);
        std::memset(leaguestats.b, 0, sizeof leaguestats.b);
        std::memset(leagueleader, 0, sizeof leagueleader);
        std::memset(workstatm.b, 0, sizeof workstatm.b);
        le::put16(leagueinfo.b, league::kYear, 2026);
        le::puttext(leagueinfo.b, league::kName, league::kNameSize, "2026 Test League");
        for (int club : {0, 1}) {
            TEAMINFO* t = leagueinfo.team(club);
            t->b[team_entry::kDivision] = 1;
            le::puttext(t->b, team_entry::kAbbrev, 4, club == 0 ? "ABC" : "XYZ");
        }
        leagueinfo.b[league::kDivisionTeams + 1] = 2;
        leagueinfo.b[league::kGamesPerTeam] = 10;   // 10 games scheduled in all
        for (int i = 0; i < 3; ++i) leaguestats.addWin(0, 1);
        for (int i = 0; i < 2; ++i) leaguestats.addWin(1, 0);   // 5 played: half the season
        currentteam[0] = 0;
        firstprintline = 0;
        printed.clear();
        previous = host_set_message_hooks(0, &hooks);
    }
    void TearDown() override {
        host_set_message_hooks(0, previous);
        leagueinfo = savedLeague;
        leaguestats = savedStats;
        currentteam[0] = savedTeam;
        std::memcpy(currentleague, savedKey, sizeof savedKey);
    }

    static playerst batter(int position, int atBats) {
        playerst b;
        std::memset(b.b, 0, sizeof b.b);
        b.set_type('B');
        b.set_initial('B');
        b.set_lastName("Hitter");
        b.set_status('A');
        b.set_position(position);
        b.set_sacFlies(2), b.set_sacHits(3), b.set_catchersInterference(1), b.set_hitByPitch(2);
        b.set_walksVsL(5), b.set_walksVsR(15);
        b.set_atBatsVsL(70), b.set_atBatsVsR(atBats - 70);
        b.set_hitsVsL(20), b.set_hitsVsR(40);
        b.set_doublesVsR(10), b.set_triplesVsR(2), b.set_homeRunsVsR(8), b.set_rbiVsR(30);
        b.set_steals(4), b.set_longStreak(6), b.set_currentStreak(3);
        b.set_totalOuts(500), b.set_totalChances(510);
        return b;
    }
    static void scorebatter(const playerst& b, int arm, int range) {
        workstatb = b;
        Tremmick = b.walksVsL() + b.walksVsR();
        awardbatterbuckets(100, arm, 60, 40, range);
    }
    static const LEADR& top(int bucket) { return leagueleader[bucket][0]; }

    static inline const HostMessageHooks hooks{nullptr, nullptr, nullptr, keepline, nullptr, nullptr, nullptr, nullptr, nullptr};
    const HostMessageHooks* previous = nullptr;
    leaguei savedLeague;
    leaguest savedStats;
    uint8_t savedTeam = 0;
    char savedKey[kLeagueNameSize] = {};
};

// Value V of the batter above: H 60 + 2B 10 + 2 x 3B 2 + 4 x HR 8 + 0.75 x
// BB 20 + RBI 30 x 0.307692307692 + 0.25 x steals 4 + long streak 6 + 0.4 x
// (2 x 500 - 510).
constexpr double kValue = 60 + 10 + 4 + 32 + 15 + 30 * 0.307692307692 + 1 + 6 + 196;

TEST_F(AwardRules, PlateAppearancesPerClubGameDecideWhoQualifies) {
    // 2 + 3 + AB + 1 + 2 + 20 plate appearances over 100 club games.
    const struct {
        int position, atBats;
        bool qualifies, average;
    } cases[] = {
            {2, 220, true, false},    // 2.48: a catcher qualifies, no batting title
            {3, 220, false, false},   // 2.48: a first baseman does not
            {3, 282, true, true},     // 3.10: he does, and for the batting title
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position << ", at-bats " << c.atBats);
        std::memset(leagueleader, 0, sizeof leagueleader);
        scorebatter(batter(c.position, c.atBats), 0, 3);
        EXPECT_EQ(top(1).score(), 8);    // home runs, runs batted in and streak always
        EXPECT_EQ(top(2).score(), 30);
        EXPECT_EQ(top(6).score(), 3);
        EXPECT_EQ(top(0).filled(), c.average);
        if (c.average) { EXPECT_FLOAT_EQ(top(0).score(), 60.0f / c.atBats); }
        EXPECT_EQ(top(40).filled(), c.qualifies);
        EXPECT_EQ(top(10 + c.position).filled(), c.qualifies);
        EXPECT_EQ(top(30 + c.position).filled(), c.qualifies);
        if (!c.qualifies) continue;
        EXPECT_FLOAT_EQ(top(40).score(), float(kValue));
        EXPECT_FLOAT_EQ(top(10 + c.position).score(), float(kValue));
        EXPECT_FLOAT_EQ(top(7).score(), float(kValue * 160 / 300));   // (60 + 100) / (100 + 200)
        // H + 2B + 2 x 3B + 5 x HR + 0.5 x BB + RBI.
        EXPECT_FLOAT_EQ(top(30 + c.position).score(), 60 + 10 + 4 + 40 + 10 + 30);
        EXPECT_EQ(top(40).initial(), 'B');
        EXPECT_EQ(top(40).lastName(), "Hitter");
        EXPECT_EQ(top(40).club(), 1);
    }
}

TEST_F(AwardRules, AFielderNeedsHisPositionsPutoutsAndIsScoredWithArmAndRange) {
    // A catcher needs 400 putouts a 162 games: 2.469 a game. 80 x 500/510 +
    // 20 x 280/285 + 0.2 x 490 = 196.0804953, less the arm, plus 3 x (5 -
    // range), a range below 3 counting 2.
    const struct {
        int putouts, arm, range;
        bool qualifies;
        double score;
    } cases[] = {
            {250, -2, 4, true, 196.0804953 + 2 + 3},
            {250, 1, 1, true, 196.0804953 - 1 + 9},
            {246, 0, 3, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.putouts << " putouts");
        std::memset(leagueleader, 0, sizeof leagueleader);
        std::memset(workstatm.b, 0, sizeof workstatm.b);
        workstatm.addField(2, 3, c.putouts);
        workstatm.addField(2, 4, 30);
        workstatm.addField(2, 5, 5);
        scorebatter(batter(2, 220), c.arm, c.range);
        EXPECT_EQ(top(22).filled(), c.qualifies);
        if (c.qualifies) { EXPECT_NEAR(top(22).score(), c.score, 1e-3); }
    }
    // Outfielders are ranked together; a designated hitter never fields.
    std::memset(leagueleader, 0, sizeof leagueleader);
    workstatm.addField(8, 3, 300);
    scorebatter(batter(8, 282), 0, 3);
    EXPECT_TRUE(top(27).filled());
    EXPECT_FALSE(top(28).filled());
    scorebatter(batter(0, 282), 0, 3);
    EXPECT_FALSE(top(20).filled());
    EXPECT_FALSE(top(10).filled());
}

TEST_F(AwardRules, APitchersValueEarnedRunAverageReliefAndFielding) {
    playerst p;
    std::memset(p.b, 0, sizeof p.b);
    p.set_type('P');
    p.set_initial('P');
    p.set_lastName("Arm");
    p.set_won(12), p.set_lost(8), p.set_saves(2), p.set_saveOpportunities(3);
    p.set_innings(150), p.set_thirds(1), p.set_earnedRuns(50);
    p.set_pitStrikeoutsVsR(120), p.set_pitHitsVsR(140);
    p.set_pitOuts(25), p.set_pitChances(27);
    workstatm.set_wins(1, 3);
    workstatm.set_losses(1, 1);
    workstatm.set_blownSaves(4);
    workstatm.addField(1, 3, 7);   // 0.07 putouts a game: enough
    workstatm.addField(1, 4, 20);
    workstatm.addField(1, 5, 3);
    workstatp = p;
    awardpitcherbuckets(100, 60, 40, 1);
    // 25 x (0.025 x 120 + 12 + 0.5 x 2 - 0.5 x 1 - 0.5 x 8 + 0.1 x 150.33 - 0.1 x 140)
    const double value = 25 * (3 + 12 + 1 - 0.5 - 4 + 15.0333333333 - 14);
    EXPECT_NEAR(top(41).score(), value, 1e-3);
    EXPECT_NEAR(top(8).score(), value * 160 / 300, 1e-3);
    EXPECT_NEAR(top(5).score(), 9.0 * 50 / (150 + 1 / 3.0), 1e-4);
    EXPECT_EQ(top(3).score(), 12);
    EXPECT_EQ(top(4).score(), 2);
    EXPECT_EQ(top(9).score(), 3 * 2 + 2 * (3 - 1 - 4));
    // 80 x 25/27 + 20 x 27/30 + 5 x (50 - 27) + 15 x (5 - 2): a grade below 3 counts 2.
    EXPECT_NEAR(top(21).score(), 80 * 25 / 27.0 + 18 + 115 + 45, 1e-3);

    // Fewer innings than club games: no earned run average; a value below
    // zero counts zero.
    std::memset(leagueleader, 0, sizeof leagueleader);
    std::memset(workstatm.b, 0, sizeof workstatm.b);
    p.set_innings(60), p.set_thirds(0), p.set_won(0), p.set_lost(15), p.set_pitStrikeoutsVsR(0);
    workstatp = p;
    awardpitcherbuckets(100, 0, 0, 3);
    EXPECT_FALSE(top(5).filled());
    EXPECT_TRUE(top(41).filled());
    EXPECT_EQ(top(41).score(), 0);
    EXPECT_FALSE(top(21).filled()) << "no putouts, no fielding";
}

TEST_F(AwardRules, TablesPickTheWinnersAndPrintBallotsVotesAndSelections) {
    auto put = [](int club, int bucket, char initial, const char* name, float score) {
        bucketleader(club, bucket, 0, initial, name, score, 1);
    };
    const char* hitters[] = {"One", "Two", "Three", "Four", "Five", "Six"};
    for (int i = 0; i < 6; ++i) put(1, 7, 'B', hitters[i], 100.0f - 10 * i);
    const char* arms[] = {"Ace", "Deuce", "Trey", "Four", "Five", "Six"};
    const float pitching[] = {200, 120, 100, 90, 80, 70};
    for (int i = 0; i < 6; ++i) put(2, 8, 'P', arms[i], pitching[i]);
    put(2, 9, 'R', "Closer", 5);   // one candidate: no relief block
    const char* outfield[] = {"Left1", "Left2", "Left3", "Center", "Right1", "Right2"};
    for (int i = 0; i < 6; ++i) put(1, 27, 'O', outfield[i], 95.0f - 5 * i);
    put(1, 22, 'C', "Lonely", 150);   // one catcher: his line is left out
    put(1, 40, 'B', "Best", 300);
    put(1, 12, 'C', "Catch", 300);
    put(1, 12, 'C', "Backup", 150);
    put(2, 41, 'P', "Star", 400);
    put(2, 41, 'P', "Second", 200);
    put(2, 41, 'P', "Faint", 0.0001f);   // fewer than 100 votes
    put(1, 33, 'F', "Slugger", 40);
    put(1, 33, 'F', "Basher", 30);

    awardtablesprint(0);

    // The pitching leader is 80 ahead: 1.35 x 200 = 270 beats the doubled
    // best batter (200) and heads the most valuable player column. Its
    // ballot: 270, 200, 180, 0.6 x 160, 0.4 x 140 scaled to 1200 (sum 802);
    // the pitching ballot 200, 120, 0.9 x 100, 0.5 x 90, 0.2 x 80 scaled to
    // 290 (sum 471). Fan base 4,412,167 + 20,618 x 30 = 5,030,707 over half
    // a season: a batter v against the best 300 gets F s v / (900 - 2v), a
    // pitcher F 0.48 v / (800 - v).
    const std::vector<std::string> want = {
            "",
            two("MVP AWARD", "ORLAN TEVIS AWARD"),
            two("P.Ace(XYZ) 403", "P.Ace(XYZ) 123"),
            two("B.One(ABC) 299", "P.Deuce(XYZ) 73"),
            two("B.Two(ABC) 269", "P.Trey(XYZ) 55"),
            two("B.Three(ABC) 143", "P.Four(XYZ) 27"),
            two("B.Four(ABC) 83", "P.Five(XYZ) 9"),
            "",
            "ALL-STAR SELECTIONS BY POSITION",
            two("C  C.Catch(ABC) 2,515,353", "C.Backup(ABC) 628,838"),
            two("Pi P.Star(XYZ) 2,414,739", "P.Second(XYZ) 804,913"),
            two("   ", ""),
            two("   ", ""),
            two("   ", ""),
            two("   ", ""),
            two("   ", ""),
            "",
            "GOLD GLOVE SELECTIONS BY POSITION",
            two("WINNER", "RUNNER UP"),
            two("OF O.Left1(ABC) ", "O.Center(ABC) "),
            two("OF O.Left2(ABC) ", "O.Right1(ABC) "),
            two("OF O.Left3(ABC) ", "O.Right2(ABC) "),
            "",
            "SILVER SLUGGER SELECTIONS BY POSITION",
            two("WINNER", "RUNNER UP"),
            two("1B F.Slugger(ABC) ", "F.Basher(ABC) "),
            "",
            "CALMORA FIREMAN RELIEF AWARD",
            "",
    };
    EXPECT_EQ(printed, want);
}

TEST_F(AwardRules, FanVotesTakeTheSeasonsYearFromTheLeagueKeyWithinItsRange) {
    // A batter as good as the best: F x s votes, F = 4,412,167 + 20,618 x
    // (year - 1996); a year outside 1940 to 2100 counts as 2000.
    const struct {
        const char* key;
        const char* votes;
    } cases[] = {{"2026TL", "2,515,353"}, {"1940TL", "1,628,779"}, {"1850TL", "2,247,319"}, {"2101TL", "2,247,319"}};
    for (const auto& c : cases) {
        std::memset(leagueleader, 0, sizeof leagueleader);
        printed.clear();
        std::snprintf(currentleague, sizeof currentleague, "%s", c.key);
        bucketleader(1, 40, 0, 'B', "Best", 300, 1);
        bucketleader(1, 15, 0, 'T', "Third", 300, 1);
        bucketleader(1, 15, 0, 'T', "Other", 100, 1);
        awardtablesprint(0);
        bool found = false;
        for (const std::string& l : printed) found = found || l.rfind("3B T.Third(ABC) " + std::string(c.votes), 0) == 0;
        EXPECT_TRUE(found) << c.key;
    }
}

TEST_F(AwardRules, ALeadOfExactlySeventyFiveAddsNoPitcherAndZeroBallotsStayZero) {
    bucketleader(2, 8, 0, 'P', "Ace", 175, 1);
    bucketleader(2, 8, 0, 'P', "Deuce", 100, 1);
    bucketleader(1, 7, 0, 'B', "One", 50, 1);
    awardtablesprint(0);
    EXPECT_EQ(leagueleader[7][0].lastName(), "One");
    EXPECT_FALSE(leagueleader[7][1].filled());
    const std::regex unprintable(R"(\b(nan|inf)\b)", std::regex::icase);
    for (const std::string& l : printed) EXPECT_FALSE(std::regex_search(l, unprintable)) << l;

    // Nothing ranked at all: headings, no selections, no NaN.
    std::memset(leagueleader, 0, sizeof leagueleader);
    printed.clear();
    awardtablesprint(0);
    EXPECT_EQ(printed[2], two("", "")) << "an empty ballot line";
    for (const std::string& l : printed) EXPECT_FALSE(std::regex_search(l, unprintable)) << l;
}

TEST_F(AwardRules, ASubLeagueRanksItsOwnClubsPlayersAndAMultiTeamPlayerOnce) {
    // Club 0 plays in division 1 (sub-league 1), club 1 in division 2
    // (sub-league 2); club 2 in division 1 too.
    leagueinfo.team(1)->b[team_entry::kDivision] = 2;
    leagueinfo.team(2)->b[team_entry::kDivision] = 1;
    leagueinfo.b[league::kDivisionSubleague] = 1;
    leagueinfo.b[league::kDivisionSubleague + 1] = 2;
    const statblock saved = playerstats[0];
    auto club = [](std::vector<playerst> players) {
        playerstats[0].clear();
        for (size_t i = 0; i < players.size(); ++i) *playerstats[0].entry(int(i)) = players[i];
        playerstats[0].setCount(int(players.size()));
        std::memset(statcardno[0], 0, sizeof statcardno[0]);
    };
    playerst regular = batter(3, 282), traded = batter(4, 282), gone = batter(5, 282);
    regular.set_lastName("Regular");
    traded.set_lastName("Traded");
    traded.set_multiTeam(3);
    gone.set_lastName("Gone");
    gone.set_status('X');   // his record of a club he left

    auto ranked = [](int bucket) {
        std::vector<std::string> out;
        for (const LEADR& e : leagueleader[bucket])
            if (e.filled()) out.push_back(e.lastName());
        return out;
    };
    UGameLogFile log;
    subleaguetradedtotals(1);
    club({regular, traded, gone});
    awardclubplayers(log, 0, 1, 100, 60, 40);
    club({traded});
    awardclubplayers(log, 1, 1, 100, 60, 40);   // another sub-league's club
    awardclubplayers(log, 2, 1, 100, 60, 40);   // the traded player met again
    EXPECT_EQ(ranked(40), (std::vector<std::string>{"Regular", "Traded", "Gone"}));

    // The whole league leaves out the records of clubs a player left.
    std::memset(leagueleader, 0, sizeof leagueleader);
    club({regular, gone});
    awardclubplayers(log, 0, 0, 100, 60, 40);
    EXPECT_EQ(ranked(40), (std::vector<std::string>{"Regular"}));
    playerstats[0] = saved;
}

}  // namespace
