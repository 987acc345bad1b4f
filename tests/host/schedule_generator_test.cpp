// The schedule generator on small fixture leagues: the matchup counts of
// each pair, the series and days it writes (each pair's games, no club
// twice on one day, half at home), day and night games, the same schedule
// from the same inputs, and the inputs it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "host/schedule_generator.h"

namespace {

using Grid = uint8_t[schedgen::kPositions][schedgen::kPositions];

// A league of divisions[d] clubs in division d + 1, club slots in order;
// division d + 1 belongs to sub-league subleagues[d].
leaguei makeleague(std::vector<int> divisions, std::vector<int> subleagues) {
    leaguei l{};
    l.b[league::kDivisions] = uint8_t(divisions.size());
    int slot = 0;
    for (size_t d = 0; d < divisions.size(); ++d) {
        l.b[league::kDivisionSubleague + d] = uint8_t(subleagues[d]);
        for (int i = 0; i < divisions[d]; ++i) l.team(slot++)->b[team_entry::kDivision] = uint8_t(d + 1);
    }
    return l;
}

struct Generated {
    int result = 0;
    schedteams teams{};
    Grid grid{};
    std::vector<SCH> days = std::vector<SCH>(sched::kDays);
    int placed = 0;
};

Generated generate(const leaguei& l, schedparams p, int weekday = 0) {
    Generated r;
    schedulereset();
    r.result = scheduleteams(&l, &r.teams);
    if (r.result != SCHED_OK) return r;
    r.result = schedulematchups(&l, &r.teams, &p, r.grid);
    if (r.result != SCHED_OK) return r;
    r.placed = scheduleplace(&r.teams, r.grid, &p, weekday, r.days.data());
    return r;
}

// Games of visiting club v at home club h over the days; and whether any
// day has a club twice.
int gamesof(const Generated& r, int v, int h) {
    int n = 0;
    for (const SCH& d : r.days)
        for (int g = 0; g < d.games(); ++g) n += d.visitors(g) == v && d.home(g) == h;
    return n;
}
bool clubtwiceonaday(const Generated& r) {
    for (const SCH& d : r.days) {
        std::set<int> seen;
        for (int g = 0; g < d.games(); ++g)
            if (!seen.insert(d.visitors(g)).second || !seen.insert(d.home(g)).second) return true;
    }
    return false;
}

TEST(ScheduleGenerator, RandomNumbersFollowTheirRuleFromTheSameStart) {
    // s := s * 839 + 69 (16 bits), answer (s & 32767) % n + 1.
    schedulereset();
    uint16_t s = 1;
    for (int n : {100, 100, 7, 30, 1, 65535}) {
        s = uint16_t(s * 839 + 69);
        EXPECT_EQ(schedulerandom(n), (s & 32767) % n + 1) << n;
    }
    schedulereset();
    EXPECT_EQ(schedulerandom(100), 9);   // s = 908
    EXPECT_EQ(schedulerandom(100), 18);  // s = 40985
}

TEST(ScheduleGenerator, TwoDivisionsInTwoSubleaguesGiveTheExpectedCounts) {
    // 162 games, 60 percent: 16 games at each park within the division,
    // 8 at each park against the other division, and each club's two
    // games left over placed on pairings of other divisions.
    leaguei l = makeleague({4, 4}, {0, 1});
    Generated r = generate(l, {162, 60, 65, 10});
    ASSERT_EQ(r.result, SCHED_OK);
    ASSERT_EQ(r.teams.n, 8);
    for (int i = 0; i < 8; ++i) {
        int row = 0, column = 0;
        for (int j = 0; j < 8; ++j) {
            row += r.grid[i][j], column += r.grid[j][i];
            const bool same = (i < 4) == (j < 4);
            if (i == j) EXPECT_EQ(r.grid[i][j], 0);
            else if (same) EXPECT_EQ(r.grid[i][j], 16) << i << " at " << j;
            else EXPECT_TRUE(r.grid[i][j] == 8 || r.grid[i][j] == 9) << i << " at " << j;
        }
        EXPECT_EQ(row, 81);
        EXPECT_EQ(column, 81);
    }
    ASSERT_GT(r.placed, 0);
    EXPECT_EQ(r.placed, 8 * 81);
    for (int v = 0; v < 8; ++v)
        for (int h = 0; h < 8; ++h) EXPECT_EQ(gamesof(r, v, h), r.grid[v][h]) << v << " at " << h;
    EXPECT_FALSE(clubtwiceonaday(r));
}

TEST(ScheduleGenerator, FourClubsOfOneDivisionPlayTwelveTwoGameSeries) {
    leaguei l = makeleague({4}, {0});
    Generated r = generate(l, {12, 100, 0, 10});
    ASSERT_EQ(r.result, SCHED_OK);
    for (int v = 0; v < 4; ++v)
        for (int h = 0; h < 4; ++h) EXPECT_EQ(r.grid[v][h], v == h ? 0 : 2);
    ASSERT_EQ(r.placed, 24);
    // Six blocks of two series, two days each: twelve days of two games.
    for (int d = 0; d < sched::kDays; ++d) EXPECT_EQ(r.days[d].games(), d < 12 ? 2 : 0) << d;
    for (int v = 0; v < 4; ++v)
        for (int h = 0; h < 4; ++h)
            if (v != h) { EXPECT_EQ(gamesof(r, v, h), 2); }
    EXPECT_FALSE(clubtwiceonaday(r));
    // No night games at 0 percent.
    for (const SCH& d : r.days)
        for (int g = 0; g < d.games(); ++g) EXPECT_EQ(d.flag(g), 0);
}

TEST(ScheduleGenerator, ThirtyClubsOf162GamesTwiceGiveTheSameFullSchedule) {
    leaguei l = makeleague({5, 5, 5, 5, 5, 5}, {0, 0, 0, 1, 1, 1});
    Generated a = generate(l, {162, 60, 65, 10});
    Generated b = generate(l, {162, 60, 65, 10});
    ASSERT_EQ(a.result, SCHED_OK);
    ASSERT_EQ(a.placed, 30 * 81) << a.placed;
    EXPECT_FALSE(clubtwiceonaday(a));
    for (int v = 0; v < 30; ++v)
        for (int h = 0; h < 30; ++h) ASSERT_EQ(gamesof(a, v, h), a.grid[v][h]) << v << " at " << h;
    ASSERT_EQ(b.placed, a.placed);
    for (int d = 0; d < sched::kDays; ++d) ASSERT_EQ(std::memcmp(a.days[d].b, b.days[d].b, sizeof(SCH)), 0) << d;
    // Some of each kind of game at 65 percent at night.
    int night = 0;
    for (const SCH& d : a.days)
        for (int g = 0; g < d.games(); ++g) night += d.flag(g) == 1;
    EXPECT_GT(night, a.placed / 3);
    EXPECT_LT(night, a.placed);
}

TEST(ScheduleGenerator, AtAllNightOnlyWeekendsDrawDayGames) {
    // Start on a Sunday (index 6): day 1 and every seventh after it weigh
    // 3.0, days 7, 14, ... (Saturdays) 1.0, the rest 0.65 (never a day game).
    leaguei l = makeleague({4}, {0});
    Generated r = generate(l, {40, 100, 100, 10}, 6);
    ASSERT_GT(r.placed, 0);
    int weekendDay = 0;
    for (int d = 0; d < sched::kDays; ++d) {
        const int w = (6 + d) % 7;
        for (int g = 0; g < r.days[d].games(); ++g) {
            if (w < 5) { EXPECT_EQ(r.days[d].flag(g), 1) << "day " << d + 1; }
            weekendDay += r.days[d].flag(g) == 0;
        }
    }
    EXPECT_LE(weekendDay, r.placed / 10);
}

TEST(ScheduleGenerator, RefusesWhatItCannotHoldOrPlace) {
    leaguei l = makeleague({4, 4}, {0, 1});
    schedteams t{};
    ASSERT_EQ(scheduleteams(&l, &t), SCHED_OK);
    Grid g{};
    // Numbers past the 8-bit counters, odd or no games, speed outside 1..100.
    for (schedparams p : {schedparams{256, 60, 65, 10}, schedparams{255, 60, 65, 10}, schedparams{0, 60, 65, 10},
                          schedparams{162, 101, 65, 10}, schedparams{162, 60, 65, 0}, schedparams{162, 60, -1, 10}})
        EXPECT_EQ(schedulematchups(&l, &t, &p, g), SCHED_REFUSED) << p.games << " " << p.speed;
    // A grid of zeros places nothing (its day and night shares would divide
    // by zero).
    std::vector<SCH> days(sched::kDays);
    schedparams p{162, 60, 65, 10};
    std::memset(g, 0, sizeof g);
    EXPECT_EQ(scheduleplace(&t, g, &p, 0, days.data()), SCHED_EMPTY_GRID);
    // A division of one club.
    leaguei lone = makeleague({4, 1}, {0, 1});
    EXPECT_EQ(scheduleteams(&lone, &t), SCHED_DIVISIONS);
    leaguei none = makeleague({}, {});
    EXPECT_EQ(scheduleteams(&none, &t), SCHED_DIVISIONS);
}

TEST(ScheduleGenerator, AGridEditedToOtherTotalsFailsTheFinalCheck) {
    // Each club 80 at home and 80 away against 162 games a club.
    leaguei l = makeleague({4, 4}, {0, 1});
    Generated r = generate(l, {162, 60, 65, 10});
    ASSERT_EQ(r.result, SCHED_OK);
    for (int i = 0; i < 8; ++i) --r.grid[i][(i + 1) % 8];
    EXPECT_TRUE(schedulegridbalanced(r.grid, 8));
    schedparams p{162, 60, 65, 10};
    EXPECT_EQ(scheduleplace(&r.teams, r.grid, &p, 0, r.days.data()), SCHED_UNEVEN_DAYS);
    ++r.grid[0][1];
    EXPECT_FALSE(schedulegridbalanced(r.grid, 8));
}

TEST(ScheduleGenerator, RelatedDivisionsBySubleagueOrPlace) {
    // Divisions 1, 2 in sub-league 0; 3, 4 in sub-league 1: 1 and 3 hold
    // the first place of theirs, 2 and 4 the second.
    leaguei l = makeleague({2, 2, 2, 2}, {0, 0, 1, 1});
    schedteams t{};
    ASSERT_EQ(scheduleteams(&l, &t), SCHED_OK);
    struct Case {
        int a, b, related;
    } cases[] = {{0, 2, 1}, {0, 4, 1}, {0, 6, 0}, {2, 6, 1}, {2, 4, 0}, {4, 6, 1}};
    for (const Case& c : cases) EXPECT_EQ(relateddivisions(&l, &t, c.a, c.b), c.related) << c.a << "," << c.b;
}

TEST(ScheduleGenerator, CalendarTables) {
    EXPECT_EQ(dayspermonth[1], 28);
    EXPECT_EQ(dayspermonth[11], 31);
    for (auto [year, leap] : {std::pair{2024, 1}, {1900, 0}, {2000, 1}, {2026, 0}}) EXPECT_EQ(leapyear(year), leap);
}

}  // namespace
