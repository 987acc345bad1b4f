// The encyclopedia's leader lists, in-process: where a value enters a
// list, how ties and empty lists end a category, and the team totals'
// fractions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/stats/encyclopedia/encyclopedia_leaders.h"

namespace {

std::string key(int i) {
    char k[32];
    std::snprintf(k, sizeof k, "B2025NCRDCJPLAYER%02d", i);
    return k;
}

TEST(EncyclopediaLeaders, ValuesEnterWhereTheyBelongAndZeroNeverEntersAHigherIsBetterList) {
    UEncyclopediaLeaders t;
    t.Clear();
    encyclopediaaddleader(t, 11, key(1), 0, 20, false);
    encyclopediaaddleader(t, 11, key(2), 0, 30, false);
    encyclopediaaddleader(t, 11, key(3), 0, 20, false);  // equal values keep their order of arrival
    encyclopediaaddleader(t, 11, key(4), 0, 0, false);
    const std::vector<std::string> lines = encyclopedialeaderlines(t, 0, 11, true);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "  30    J.PLAYER02        2025NC RDC");
    EXPECT_EQ(lines[1], "  20    J.PLAYER01        2025NC RDC");
    EXPECT_EQ(lines[2], "  20    J.PLAYER03        2025NC RDC");

    // Lower is better: an empty place counts as 32000, so 0.00 leads.
    encyclopediaaddleader(t, 0, key(5), 0, 3.5f, true);
    encyclopediaaddleader(t, 0, key(6), 0, 0, true);
    const std::vector<std::string> era = encyclopedialeaderlines(t, 1, 0, true);
    ASSERT_EQ(era.size(), 2u);
    EXPECT_EQ(era[0].substr(0, 8), "0.00    ");
    EXPECT_EQ(era[1].substr(0, 8), "3.50    ");

    // An average prints as every other report prints it, with no leading
    // zero, its column kept; one of 1.000 keeps its figure.
    UEncyclopediaLeaders batting;
    batting.Clear();
    encyclopediaaddleader(batting, 0, key(7), 0, 0.319f, false);
    encyclopediaaddleader(batting, 0, key(8), 0, 1.0f, false);
    const std::vector<std::string> average = encyclopedialeaderlines(batting, 0, 0, true);
    ASSERT_EQ(average.size(), 2u);
    EXPECT_EQ(average[0].substr(0, 8), "1.000   ");
    EXPECT_EQ(average[1].substr(0, 8), " .319   ");

    // A career: its season count instead of the year and club.
    encyclopediaaddleader(t, 5, "1JSMITH", 4, 2100, false);
    EXPECT_EQ(encyclopedialeaderlines(t, 0, 5, true)[0], "2100    J.SMITH           4 seasons");
}

TEST(EncyclopediaLeaders, TiesAndEmptyListsEndTheCategoryWithOneLine) {
    struct Case {
        const char* what;
        int players;      // entries of value 10, then 2 of value 5 ...
        bool tieAtTop;    // ... or 15 sharing the best value
        bool playerList;
        std::vector<std::string> want;
    } cases[] = {
            {"empty player list", 0, false, true, {"        NO PLAYERS QUALIFY"}},
            {"empty club list", 0, false, false, {"        NO TEAMS QUALIFY"}},
            {"fifteen share the best", 15, true, true, {"  10    TIED BY MULTIPLE PLAYERS"}},
            {"fifteen clubs share it", 15, true, false, {"  10    TIED BY MANY TEAMS"}},
    };
    for (const Case& c : cases) {
        UEncyclopediaLeaders t;
        t.Clear();
        for (int i = 0; i < c.players; ++i)
            encyclopediaaddleader(t, 4, c.playerList ? key(i) : "T2025NCC" + std::to_string(10 + i), c.playerList ? 0 : -1,
                                  10, false);
        EXPECT_EQ(encyclopedialeaderlines(t, c.playerList ? 0 : 2, 4, c.playerList), c.want) << c.what;
    }
    // A tie reaching the 15th place later on: the shared value's line ends it.
    UEncyclopediaLeaders t;
    t.Clear();
    encyclopediaaddleader(t, 4, key(90), 0, 50, false);
    for (int i = 0; i < 20; ++i) encyclopediaaddleader(t, 4, key(i), 0, 10, false);
    const std::vector<std::string> lines = encyclopedialeaderlines(t, 0, 4, true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "  10    TIED BY MULTIPLE PLAYERS");
}

TEST(EncyclopediaLeaders, TeamTotalsBlankOnlyTheLeadingZeroOfEachFraction) {
    UEncyclopediaTeamTotal t{};
    std::snprintf(t.team, sizeof t.team, "RDC");
    t.wins = 90, t.losses = 72, t.runs = 700, t.runsAllowed = 650, t.atBats = 5500, t.hits = 1430;
    t.oppAtBats = 5400, t.oppHits = 1350, t.homeRuns = 150, t.homeRunsAllowed = 140;
    EXPECT_EQ(encyclopediatotalline("RDC", t),
              "RDC           90   72 .556     700    650   50  .260 .250    150   140");
    // An unbeaten record keeps its 1.
    t.losses = 0;
    EXPECT_EQ(encyclopediatotalline("RDC", t).substr(21, 5), "1.000");
}

}  // namespace
