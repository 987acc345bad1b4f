// The league's lineups and usage rules as the computer plays them: how it
// treats the clubs' minor leaguers (eligible, the 40/25 method, ineligible,
// automatic transactions) and tired or overused players (fully control,
// try to limit, ignore, extra starts for the rotation's first man). Each
// case writes the league's setting and a club's records on file, sets a
// scheduled game up as autoplay does, and reads who may play and who the
// computer starts or brings in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/compmgr_records.h"
#include "host/day_business.h"
#include "host/minor_league.h"
#include "tests/host/engine/sample_root.h"
#include "tests/host/engine/stats_entry.h"

namespace usage_rules_test {

using namespace enginetest;

namespace {

constexpr const char* kLeague = "2026DM";
constexpr int kVisitors = 1;

bool inlineup(int t, int key) {
    for (int slot = 0; slot < 9; ++slot)
        if (gamelineup[t][slot] == key) return true;
    return false;
}

int eligible(int t) { return eligbat(t, 1) + eligpitch(t, 1); }

// The month of schedule day `day`.
int monthof(int day) {
    figurescheduleday(day);
    return mm;
}

// The league's records and the visitors' club on file, changed by a case
// and put back after it.
class UsageRules : public SampleRootTest {
protected:
    // A byte of the league record, written.
    bool setleague(size_t at, int value) {
        // The league made current (whether or not its game can be set up).
        setupschedulegame(kLeague, day, g, false);
        if (!readleague(1)) return false;
        leagueinfo.b[at] = uint8_t(value);
        return writeleague(1) == 1;
    }
    // The visitors' records of the game, edited on file (their control
    // record, computer manager record, statistics and club totals).
    bool store(const std::function<void()>& edit) {
        if (!setupschedulegame(kLeague, day, g, false)) return false;
        currentteam[0] = currentteam[kVisitors];
        if (!readroster(0)) return false;
        edit();
        return writeroster(0) == 1 && writeplayerstats(0) == 1;
    }
    bool setup(bool league) { return setupschedulegame(kLeague, day, g, league); }

    int day = 0, g = 0;
};

// A regular of the visitors' lineup on the club's list of minor leaguers,
// on an April day and on a September day of the schedule.
TEST_F(UsageRules, TheMinorLeaguersRuleDecidesWhoMayPlay) {
    ASSERT_TRUE(setup(true));
    ASSERT_LT(monthof(day), 9);
    const int club = currentteam[kVisitors];
    int september = -1;
    for (int d = 0; d < sched::kDays && september < 0; ++d) {
        currentday = int16_t(d);
        if (currentscheduleio(0) != 1) break;
        if (legschedule.games() == 0 || monthof(d) < 9) continue;
        for (int s = 0; s < legschedule.games() && september < 0; ++s)
            if (legschedule.visitors(s) == club) september = d * 100 + s;
    }
    ASSERT_GE(september, 0) << "the schedule has a September game of the club";
    // A regular of the visitors' lineups of both games, minor leaguers
    // eligible.
    ASSERT_TRUE(setleague(league::kAutoMinor, 0));
    ASSERT_TRUE(setup(true));
    const std::vector<uint8_t> april(gamelineup[kVisitors], gamelineup[kVisitors] + 9);
    day = september / 100, g = september % 100;
    ASSERT_TRUE(setup(true));
    day = 0, g = 0;
    int regular = 0;
    for (int slot = 0; slot < 9 && !regular; ++slot)
        if (currentpositions[kVisitors][slot] != 1 && std::count(april.begin(), april.end(), gamelineup[kVisitors][slot]))
            regular = gamelineup[kVisitors][slot];
    ASSERT_NE(regular, 0);
    ASSERT_TRUE(store([&] { ASSERT_EQ(setminor(0, 0, regular), 1); }));

    struct Case {
        const char* what;
        int rule;
        bool inseptember;
        bool leaguegame;
        bool plays;
        bool twentyfive;  // each club has exactly 25 men eligible
    };
    const Case cases[] = {
        {"eligible: a minor leaguer plays", 0, false, true, true, false},
        {"40/25 before September: he sits, each club keeps 25 men", 1, false, true, false, true},
        {"40/25 from September: the forty may play", 1, true, true, true, false},
        {"40/25 in a game outside the season: no 25-man limit", 1, false, false, false, false},
        {"ineligible: he sits, in September too", 2, true, true, false, false},
        {"automatic transactions: the club's list stands", 3, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(setleague(league::kAutoMinor, c.rule));
        day = c.inseptember ? september / 100 : 0, g = c.inseptember ? september % 100 : 0;
        ASSERT_TRUE(setup(c.leaguegame));
        EXPECT_EQ(option.b[opts::kRosterMode], c.rule) << "the game's working copy";
        EXPECT_EQ(inlineup(kVisitors, regular), c.plays);
        for (int t = 0; t < 2; ++t) {
            if (c.twentyfive) EXPECT_EQ(eligible(t), 25) << t;
            else EXPECT_GT(eligible(t), 25) << t;
            EXPECT_EQ(fringecheck(t, 0), 1) << "every position is still covered";
            EXPECT_NE(currentpitcher[t], 0) << "a starter among them";
        }
        day = 0, g = 0;
    }
}

// Automatic transactions before a day's games: an injured man goes down
// and comes back once well; no club keeps more on its active roster than
// a game allows. What changed is on file.
TEST_F(UsageRules, AutomaticTransactionsMoveTheInjuredAndKeepRostersLegal) {
    ASSERT_TRUE(setup(true));
    const int club = currentteam[kVisitors];
    const int regular = gamelineup[kVisitors][0];
    ASSERT_TRUE(inlineup(kVisitors, regular));
    auto injure = [&](int days) {
        return store([&] {
            for (int i = 0; i < totbat[0]; ++i)
                if (newbatter[0][i].code() == regular) statsof(playerstats[0], newbatter[0][i]).set_injuryDays(uint8_t(days));
        });
    };
    // The club's minor leaguers as its roster file holds them.
    auto minors = [&](int slot) {
        std::vector<int> keys;
        currentteam[0] = uint8_t(slot);
        if (!readroster(0)) return keys;
        for (int i = 0; i < kMinorSlots; ++i)
            if (getminor(0, i)) keys.push_back(getminor(0, i));
        return keys;
    };
    auto listed = [](const std::vector<int>& keys, int key) {
        for (int k : keys)
            if (k == key) return true;
        return false;
    };
    ASSERT_TRUE(setleague(league::kAutoMinor, 3));
    ASSERT_TRUE(injure(3));
    ASSERT_EQ(autotransaction(1), 1);
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        if (!leagueinfo.team(slot)->inUse()) continue;
        SCOPED_TRACE(slot);
        const std::vector<int> down = minors(slot);
        EXPECT_EQ(listed(down, regular), slot == club);
        currentteam[0] = uint8_t(slot);
        ASSERT_TRUE(readroster(0));
        int batters = 0, pitchers = 0;
        for (int i = 0; i < totbat[0]; ++i) batters += !listed(down, newbatter[0][i].code());
        for (int i = 0; i < totpitch[0]; ++i) pitchers += !listed(down, newpitcher[0][i].code());
        EXPECT_EQ(batters, std::min<int>(totbat[0] - (slot == club), 25));
        EXPECT_EQ(pitchers, std::min<int>(totpitch[0], 15));
    }
    // Under the rule the list keeps him out of the game.
    ASSERT_TRUE(setup(true));
    EXPECT_FALSE(inlineup(kVisitors, regular));
    // Well again, he is called back up.
    ASSERT_TRUE(injure(0));
    ASSERT_EQ(autotransaction(0), 1);
    EXPECT_FALSE(listed(minors(club), regular));
}

// The visitors' pitchers made tired on file: who the computer starts, and
// who it brings in, under each overusage rule.
TEST_F(UsageRules, TheOverusageRuleDecidesWhoTheComputerUsesWhenTired) {
    ASSERT_TRUE(setup(false));
    // The visitors' club one game into its season: the man due is the
    // rotation's second.
    ASSERT_TRUE(store([] { teamstats[0].set_won(1); }));
    ASSERT_TRUE(setup(false));
    ASSERT_EQ(rotation[kVisitors][0], 2);
    const int due = currentpitcher[kVisitors];
    const int ace = rotation[kVisitors][1];
    ASSERT_NE(due, ace);
    // The pitcher other than those two of least innings on his card: the
    // one left least tired.
    int fresher = 0;
    for (int i = 0; i < totpitch[kVisitors]; ++i) {
        const newplayer& p = newpitcher[kVisitors][i];
        if (p.code() && p.code() != due && p.code() != ace && (p.b[card::kEndurance] & 15)) fresher = p.code();
    }
    ASSERT_NE(fresher, 0);
    // Every pitcher's days of rest, `fresher` one fewer.
    auto tire = [&](int days, int named) {
        return store([&] {
            for (int i = 0; i < totpitch[0]; ++i) {
                const newplayer& p = newpitcher[0][i];
                if (p.code()) statsof(playerstats[0], p).set_daysToNext(uint8_t(p.code() == fresher ? days - 1 : days));
            }
            std::memset(compmgr::starters(teamtobrik[0]), named, tobrik_rec::kStarterCount);
        });
    };
    struct Case {
        const char* what;
        int rule;
        int starts;  // 0: nobody
    };
    const Case starters[] = {
        {"fully control: nobody tired starts", 0, 0},
        {"try to limit: the least tired starts", 1, fresher},
        {"ignore: the man due starts", 2, due},
    };
    ASSERT_TRUE(tire(2, 0));
    for (const Case& c : starters) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(setleague(league::kOverUse, c.rule));
        // With nobody to start, the set-up says the game cannot be played.
        EXPECT_EQ(setup(false), c.starts != 0);
        EXPECT_EQ(currentpitcher[kVisitors], c.starts);
    }

    // Extra starts: the rotation's first man one game short of his rest
    // takes another's turn; without them, or two games short, he does not.
    struct Extra {
        const char* what;
        int rule, acerest, starts;
    };
    const Extra extras[] = {
        {"extra starts, one game short", 11, 1, ace},
        {"no extra starts", 1, 1, due},
        {"extra starts, two games short", 11, 2, due},
    };
    for (const Extra& c : extras) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(store([&] {
            for (int i = 0; i < totpitch[0]; ++i) {
                const newplayer& p = newpitcher[0][i];
                if (p.code()) statsof(playerstats[0], p).set_daysToNext(uint8_t(p.code() == ace ? c.acerest : 0));
            }
            std::memset(compmgr::starters(teamtobrik[0]), 0, tobrik_rec::kStarterCount);
        }));
        ASSERT_TRUE(setleague(league::kOverUse, c.rule));
        ASSERT_TRUE(setup(false));
        EXPECT_EQ(currentpitcher[kVisitors], c.starts);
    }

    // The man due named to start (it is his day), everybody else tired:
    // the first reliever the computer brings in.
    auto firstreliever = [&](const std::vector<std::string>& pbp) -> std::string {
        const std::string mark = " is now pitching for " + std::string(teamname[kVisitors]) + ".";
        for (const std::string& line : pbp)
            if (line.find(mark) != std::string::npos) return line.substr(0, line.find(mark));
        return "";
    };
    auto fullname = [](int key) {
        for (int i = 0; i < totpitch[kVisitors]; ++i)
            if (newpitcher[kVisitors][i].code() == key) {
                char first[32], last[32];
                newpitcher[kVisitors][i].firstName(first, sizeof first);
                newpitcher[kVisitors][i].lastName(last, sizeof last);
                return std::string(first) + " " + last;
            }
        return std::string();
    };
    int started = 0;
    auto play = [&] {
        if (!setup(false)) return std::vector<std::string>{};
        started = currentpitcher[kVisitors];
        host_fix_random_seeds(uint64_t(day * 31 + g + 7), 5);
        seedrandnum();
        transcript().clear();
        if (playautogame() != 1) return std::vector<std::string>{};
        return transcript().pbp;
    };
    ASSERT_TRUE(tire(2, due));
    std::vector<std::string> relieved[3];
    for (int rule = 0; rule < 3; ++rule) {
        SCOPED_TRACE(rule);
        ASSERT_TRUE(setleague(league::kOverUse, rule));
        relieved[rule] = play();
        ASSERT_FALSE(relieved[rule].empty());
        EXPECT_EQ(started, due) << "named, it is his day";
    }
    EXPECT_EQ(firstreliever(relieved[0]), "") << "fully controlled: nobody tired comes in";
    EXPECT_EQ(firstreliever(relieved[1]), fullname(fresher)) << "try to limit: the least tired";
    EXPECT_NE(firstreliever(relieved[2]), "") << "ignored: the bullpen as if rested";
}

// Fully controlled, a regular used well ahead of his card's pace sits;
// the other rules leave him in the lineup.
TEST_F(UsageRules, FullyControlledARegularAheadOfHisPaceSits) {
    ASSERT_TRUE(setup(false));
    int regular = 0;
    for (int slot = 0; slot < 9 && !regular; ++slot)
        if (currentpositions[kVisitors][slot] != 1) regular = gamelineup[kVisitors][slot];
    ASSERT_NE(regular, 0);
    const int scheduled = leagueinfo.b[league::kGamesPerTeam];
    ASSERT_TRUE(store([&] {
        teamstats[0].set_won(uint8_t(scheduled / 8));
        teamstats[0].set_lost(uint8_t(scheduled / 8));
        for (int i = 0; i < totbat[0]; ++i)
            if (newbatter[0][i].code() == regular) {
                playerst& e = statsof(playerstats[0], newbatter[0][i]);
                e.set_atBatsVsL(int16_t(le::u16(newbatter[0][i].b, card::kAtBats) / 2));
                e.set_atBatsVsR(int16_t(le::u16(newbatter[0][i].b, card::kAtBats) / 2));
            }
    }));
    for (int rule = 0; rule < 3; ++rule) {
        SCOPED_TRACE(rule);
        ASSERT_TRUE(setleague(league::kOverUse, rule));
        ASSERT_TRUE(setup(false));
        EXPECT_EQ(inlineup(kVisitors, regular), rule != 0);
    }
}

// A stretch of the league's days played as autoplay plays them: every
// club-game, with the designated hitter or without, is played from one of
// the club's preset lineups (the pitcher in its pitcher's or DH slot
// without the rule), in the preset's batting order and positions.
TEST_F(UsageRules, EveryClubGameIsPlayedFromAPresetLineup) {
    ASSERT_TRUE(setup(true));
    auto frompreset = [](int side) {
        for (int p = 0; p < 4; ++p) {
            bool same = true;
            for (int s = 0; s < 9 && same; ++s) {
                const int pos = currentpositions[side][s];
                const int preset = int8_t(teamctrl[side].presetPosition(p, s));
                if (pos == 1) same = !dhswitch[side] && gamelineup[side][s] == currentpitcher[side] &&
                                     (preset == 1 || preset == 0 || preset == -1);
                else same = pos == preset && pos >= 0;
            }
            if (same) return true;
        }
        return false;
    };
    int games[2] = {};  // without and with the designated hitter
    for (day = 0; day < 4; ++day) {
        currentday = int16_t(day);
        ASSERT_EQ(currentscheduleio(0), 1);
        const int count = legschedule.games();
        for (g = 0; g < count; ++g) {
            SCOPED_TRACE(testing::Message() << "day " << day << " game " << g);
            ASSERT_TRUE(setup(true));
            for (int side = 0; side < 2; ++side) EXPECT_TRUE(frompreset(side)) << "side " << side;
            ++games[dhswitch[0] ? 1 : 0];
            host_fix_random_seeds(uint64_t(day * 31 + g + 7), 5);
            seedrandnum();
            ASSERT_EQ(playautogame(), 1);
        }
    }
    EXPECT_GT(games[0], 0);
    EXPECT_GT(games[1], 0);
}

// The visitors' presets edited on file: the lineup they play follows. A
// preset made for the designated hitter, its DH batting fourth, played in
// a game without the rule bats the pitcher fourth.
TEST_F(UsageRules, AnEditedPresetIsTheLineupPlayed) {
    ASSERT_TRUE(setup(false));
    for (day = 0; dhswitch[kVisitors]; ++day) {
        ASSERT_LT(day, 20);
        g = 0;
        ASSERT_TRUE(setup(false));
    }
    int dhman = 0, fourth = 0;
    ASSERT_TRUE(store([&] {
        newteamctrl& c = teamctrl[0];
        // The DH preset against right-handers, slots 4 and 9 swapped, as
        // the presets without the rule.
        int codes[9], places[9];
        for (int s = 0; s < 9; ++s) codes[s] = c.presetCode(2, s), places[s] = c.presetPosition(2, s);
        std::swap(codes[3], codes[8]);
        std::swap(places[3], places[8]);
        dhman = codes[3], fourth = codes[8];
        for (int p = 0; p < 2; ++p)
            for (int s = 0; s < 9; ++s) c.setPreset(p, s, codes[s], places[s]);
    }));
    ASSERT_NE(dhman, 0);
    ASSERT_TRUE(setup(false));
    ASSERT_FALSE(dhswitch[kVisitors]);
    EXPECT_EQ(gamelineup[kVisitors][3], currentpitcher[kVisitors]);
    EXPECT_EQ(currentpositions[kVisitors][3], 1);
    EXPECT_EQ(gamelineup[kVisitors][8], fourth);
    EXPECT_FALSE(inlineup(kVisitors, dhman));
}

// A club whose game moves from the day's second slot to the next day's
// first: the rotation turns with the club's own games, so the man due is
// the next one, and it still turns when the league ignores overusage.
TEST_F(UsageRules, TheRotationTurnsWithTheClubsGames) {
    ASSERT_TRUE(setup(true));
    int club = -1;
    for (int d = 0; d + 1 < 40 && club < 0; ++d) {
        currentday = int16_t(d + 1);
        if (currentscheduleio(0) != 1) break;
        const int next[2] = {legschedule.visitors(0), legschedule.home(0)};
        currentday = int16_t(d);
        if (currentscheduleio(0) != 1) break;
        if (legschedule.games() < 2) continue;
        for (int t : {legschedule.visitors(1), legschedule.home(1)})
            if (t == next[0] || t == next[1]) club = t, day = d;
    }
    ASSERT_GE(club, 0);
    for (int rule : {1, 2}) {
        SCOPED_TRACE(rule == 2 ? "ignore overusage" : "try to limit");
        ASSERT_TRUE(setleague(league::kOverUse, rule));
        int place[2] = {}, starter[2] = {};
        for (int k = 0; k < 2; ++k) {
            g = 1 - k;
            ASSERT_TRUE(setupschedulegame(kLeague, day + k, g, true));
            const int side = currentteam[0] == club ? 0 : 1;
            ASSERT_EQ(currentteam[side], club);
            place[k] = rotation[side][0];
            starter[k] = currentpitcher[side];
            ASSERT_GT(place[k], 0);
            if (k == 0) ASSERT_EQ(playautogame(), 1);
        }
        EXPECT_NE(place[1], place[0]) << "the rotation turned";
        EXPECT_NE(starter[1], starter[0]);
    }
}

// Under automatic transactions the tired rest as in every mode: the man
// due, given days to go on file, does not start.
TEST_F(UsageRules, UnderAutomaticTransactionsPitchersRest) {
    ASSERT_TRUE(setleague(league::kAutoMinor, 3));
    ASSERT_TRUE(setup(true));
    const int due = currentpitcher[kVisitors];
    ASSERT_NE(due, 0);
    ASSERT_TRUE(store([&] {
        for (int i = 0; i < totpitch[0]; ++i)
            if (newpitcher[0][i].code() == due) statsof(playerstats[0], newpitcher[0][i]).set_daysToNext(2);
    }));
    ASSERT_TRUE(setup(true));
    EXPECT_NE(currentpitcher[kVisitors], due);
    for (int i = 0; i < totpitch[kVisitors]; ++i)
        if (newpitcher[kVisitors][i].code() == due) EXPECT_EQ(pitchstatus[kVisitors][i], 'J');
}

}  // namespace

}  // namespace usage_rules_test
