// What the season's computer managers and the players' health do to a
// seeded game of the sample league: each case changes one setting of the
// visitors' club on file (or the league's option in memory) and shows its
// effect in the game's set-up or play-by-play, against the game as it
// plays with nothing changed. Then injuries and rest over two league games
// of a club, the rest a player's use suggests, and the locked manager.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "host/compmgr_records.h"
#include "host/league_tools.h"
#include "tests/host/engine/sample_root.h"
#include "tests/host/engine/stats_entry.h"

namespace season_settings_test {

using namespace enginetest;

namespace {

constexpr const char* kLeague = "2026DM";
constexpr int kVisitors = 1;

std::string fullname(const newplayer& p) {
    char first[32], last[32];
    p.firstName(first, sizeof first);
    p.lastName(last, sizeof last);
    return std::string(first) + " " + last;
}

// As the play-by-play names a batter: "B. Pickett".
std::string shortof(const newplayer& p) {
    char first[32], last[32];
    p.firstName(first, sizeof first);
    p.lastName(last, sizeof last);
    return first[0] ? std::string(1, first[0]) + ". " + last : std::string(last);
}

int indexof(int t, int key) {
    for (int i = 0; i < totpitch[t]; ++i)
        if (newpitcher[t][i].code() == key) return i;
    return -1;
}

std::string pitchername(int t, int key) {
    const int i = indexof(t, key);
    return i < 0 ? "" : fullname(newpitcher[t][i]);
}

bool mentions(const std::vector<std::string>& pbp, const std::string& name) {
    for (const std::string& line : pbp)
        if (line.find(name) != std::string::npos) return true;
    return false;
}

// The line that announces the first reliever of club, -1 when none came.
int firstchange(const std::vector<std::string>& pbp, const std::string& club) {
    const std::string mark = " is now pitching for " + club + ".";
    for (size_t i = 0; i < pbp.size(); ++i)
        if (pbp[i].find(mark) != std::string::npos) return int(i);
    return -1;
}

std::string reliever(const std::vector<std::string>& pbp, int at, const std::string& club) {
    if (at < 0) return "";
    const std::string& line = pbp[size_t(at)];
    return line.substr(0, line.find(" is now pitching for " + club + "."));
}

// The club's records as a case changes them: its control and computer
// manager records and its statistics block, written as the editors do.
struct ClubRecords {
    newteamctrl& ctrl;
    supertobrik& tobrik;
    statblock& stats;
};

// One line fitting every score, out and batter, naming order A with only
// `key` in it; `force` marks it Force.
void everysituation(supertobrik& rec, int key, bool force) {
    uint8_t* l = compmgr::line(rec, 0);
    l[tobrik_rec::kLineScoreFrom] = uint8_t(int8_t(-128));
    l[tobrik_rec::kLineScoreTo] = 127;
    l[tobrik_rec::kLineOutsFrom] = 0;
    l[tobrik_rec::kLineOutsTo] = uint8_t(int8_t(force ? -127 : 127));
    l[tobrik_rec::kLineBatTypes] = tobrik_rec::kAllBatTypes;
    l[tobrik_rec::kLineOrder] = 0;
    std::memset(compmgr::order(rec, 0), 0, tobrik_rec::kOrderSize);
    compmgr::order(rec, 0)[0] = uint8_t(key);
}

class SeasonSettings : public SampleSuiteTest {
protected:
    // Game g of day `day`, seeded; `league` edits the league record in
    // memory after the set-up. The play-by-play; the set-up's starters.
    std::vector<std::string> play(const std::function<void()>& league = [] {}) {
        if (!setupschedulegame(kLeague, day, g, false)) return {};
        starter = currentpitcher[kVisitors];
        lineup.assign(gamelineup[kVisitors], gamelineup[kVisitors] + 9);
        league();
        host_fix_random_seeds(uint64_t(day * 31 + g + 7), 5);
        seedrandnum();
        transcript().clear();
        if (playautogame() != 1) return {};
        return transcript().pbp;
    }
    // Changes the visitors' records on file; undo() puts them back.
    bool store(const std::function<void(ClubRecords)>& edit) {
        if (!setupschedulegame(kLeague, day, g, false)) return false;
        currentteam[0] = currentteam[kVisitors];
        if (!readroster(0)) return false;
        savedctrl = teamctrl[0], savedtobrik = teamtobrik[0], savedstats = playerstats[0];
        edit({teamctrl[0], teamtobrik[0], playerstats[0]});
        return writeroster(0) == 1 && writeplayerstats(0) == 1;
    }
    bool undo() {
        if (!setupschedulegame(kLeague, day, g, false)) return false;
        currentteam[0] = currentteam[kVisitors];
        if (!readroster(0)) return false;
        teamctrl[0] = savedctrl, teamtobrik[0] = savedtobrik, playerstats[0] = savedstats;
        return writeroster(0) == 1 && writeplayerstats(0) == 1;
    }

    int day = 0, g = 0;
    int starter = 0;
    std::vector<uint8_t> lineup;
    newteamctrl savedctrl{};
    supertobrik savedtobrik{};
    statblock savedstats{};
};

TEST_F(SeasonSettings, EachSettingShowsInTheGame) {
    // A game in which the visitors change pitchers.
    std::vector<std::string> baseline;
    std::string club;
    for (day = 0; day < 40 && firstchange(baseline, club) < 0; ++day)
        for (g = 0; g < 2 && firstchange(baseline, club) < 0; ++g) {
            baseline = play();
            club = teamname[kVisitors];
        }
    --day, --g;
    const int builtinat = firstchange(baseline, club);
    ASSERT_GE(builtinat, 0) << "no game with a pitching change";
    const std::string builtin = reliever(baseline, builtinat, club);
    ASSERT_FALSE(builtin.empty());
    ASSERT_EQ(play(), baseline) << "the same seed plays the same game";
    const int due = starter;
    const std::vector<uint8_t> regulars = lineup;

    // The rotation the engine made from endurance, and a reliever outside it.
    ASSERT_TRUE(setupschedulegame(kLeague, day, g, false));
    int resting = 0, other = 0;
    for (int k = 1; k <= 4; ++k)
        if (rotation[kVisitors][k] && rotation[kVisitors][k] != due && !resting) resting = rotation[kVisitors][k];
    for (int i = 0; i < totpitch[kVisitors] && !other; ++i) {
        const newplayer& p = newpitcher[kVisitors][i];
        bool inrotation = false;
        for (int k = 1; k <= 4; ++k) inrotation = inrotation || rotation[kVisitors][k] == p.code();
        if (p.code() && !inrotation && compmgr::reliefendurance(p) && fullname(p) != builtin) other = p.code();
    }
    ASSERT_NE(resting, 0);
    ASSERT_NE(other, 0);
    // A regular of the baseline's lineup (not the pitcher).
    int regular = 0;
    for (uint8_t key : regulars)
        for (int i = 0; i < totbat[kVisitors] && !regular; ++i)
            if (newbatter[kVisitors][i].code() == key) regular = key;
    ASSERT_NE(regular, 0);
    auto batter = [](int key) -> const newplayer& {
        for (int i = 0; i < totbat[kVisitors]; ++i)
            if (newbatter[kVisitors][i].code() == key) return newbatter[kVisitors][i];
        return newbatter[kVisitors][0];
    };
    const std::string regularname = shortof(batter(regular));
    auto pitcherstats = [](ClubRecords r, int key) -> playerst& { return statsof(r.stats, newpitcher[kVisitors][indexof(kVisitors, key)]); };

    struct Case {
        const char* what;
        std::function<void(ClubRecords)> edit;  // on file
        std::function<void()> league;           // in memory, after the set-up
        int starts;                             // the visitors' starter
        std::string firstreliever;              // brought in before the first pitch ("": not)
        bool same;                              // the game is the baseline's
        bool regularplays;
    };
    auto none = [] {};
    const std::vector<Case> cases = {
        {"a rotation starter named for the game starts on his day though it is not his turn",
         [&](ClubRecords r) { std::memset(compmgr::starters(r.tobrik), resting, tobrik_rec::kStarterCount); }, none,
         resting, "", false, true},
        {"the manager's rotation (starter #1 only) gives the start to its man",
         [&](ClubRecords r) { compmgr::starterkey(r.ctrl, 0) = uint8_t(other); compmgr::starterrole(r.ctrl, 0) = 0; },
         none, other, "", false, true},
        {"a starter row set to \"Relieve Only\" is not in the rotation",
         [&](ClubRecords r) { compmgr::starterkey(r.ctrl, 0) = uint8_t(other); compmgr::starterrole(r.ctrl, 0) = 2; },
         none, due, "", true, true},
        {"the man due is injured: the spot starter starts",
         [&](ClubRecords r) {
             compmgr::starterkey(r.ctrl, 0) = uint8_t(due);
             compmgr::starterkey(r.ctrl, 5) = uint8_t(other);
             compmgr::starterrole(r.ctrl, 5) = 1;
             pitcherstats(r, due).set_injuryDays(3);
         },
         none, other, "", false, true},
        {"the man due has days to his next game left: the spot starter starts",
         [&](ClubRecords r) {
             compmgr::starterkey(r.ctrl, 0) = uint8_t(due);
             compmgr::starterkey(r.ctrl, 5) = uint8_t(other);
             pitcherstats(r, due).set_daysToNext(2);
         },
         none, other, "", false, true},
        {"an injured regular does not play",
         [&](ClubRecords r) { statsof(r.stats, batter(regular)).set_injuryDays(1); }, none, due, "", false, false},
        {"a line marked Force hands the game to its order at once",
         [&](ClubRecords r) { everysituation(r.tobrik, other, true); }, none, due, pitchername(kVisitors, other), false, true},
        {"the league's bullpen option off: the line is not read",
         [&](ClubRecords r) { everysituation(r.tobrik, other, true); },
         [] {
             // The game's options took the league's at its set-up.
             leagueinfo.b[league::kComputerManager] &= uint8_t(~league::kUseBullpenLogic);
             option.b[opts::kBullpenLogic] &= uint8_t(~1u);
         },
         due, "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(store(c.edit));
        const std::vector<std::string> pbp = play(c.league);
        ASSERT_FALSE(pbp.empty());
        EXPECT_EQ(starter, c.starts) << pitchername(kVisitors, starter);
        EXPECT_EQ(pbp == baseline, c.same);
        const int at = firstchange(pbp, club);
        if (!c.firstreliever.empty()) {
            EXPECT_EQ(reliever(pbp, at, club), c.firstreliever);
            // Before the visitors' first pitch: right after the top of the first.
            ASSERT_GE(at, 1);
            EXPECT_EQ(pbp[size_t(at) - 1].rfind("End of the top of inning 1:", 0), 0u) << pbp[size_t(at) - 1];
        }
        EXPECT_EQ(mentions(pbp, regularname), c.regularplays) << regularname;
        ASSERT_TRUE(undo());
    }
    EXPECT_EQ(play(), baseline) << "every change was put back";
}

// The tendency rows and the pinch runner steer how often the computer
// manager makes their decisions. Each case sets a row (or the pinch runner)
// the same for every club of the league, once for fewer and once for more
// of its decision, and plays the same seeded games both ways; the count of
// the decision, read from what the engine did, moves as the row says.
class SeasonTendencies : public SampleRootTest {
protected:
    // What one game showed: its host calls, whether the home club uses the
    // designated hitter, and the starting lineups' batters who face a
    // starter of the hand their card hits worse by two balance points or
    // more.
    struct Game {
        std::string calls;
        bool dh = false;
        int weakside = 0;
    };
    // Every club's control record edited, then the games of days 0 to
    // kDays - 1 played (not as league games: nothing of them is written).
    std::vector<Game> playall(const std::function<void(newteamctrl&, int t)>& edit) {
        std::vector<Game> games;
        if (!setupschedulegame(kLeague, 0, 0, false)) return games;
        for (int club = 0; club < 30; ++club) {
            if (leagueinfo.b[league::kTeams + 41 * club + team_entry::kDivision] == 0) continue;
            currentteam[0] = uint8_t(club);
            if (!readroster(0)) return {};
            edit(teamctrl[0], 0);
            if (writeroster(0) != 1) {
                ADD_FAILURE() << "club " << club;
                return {};
            }
        }
        for (int day = 0; day < kDays; ++day)
            for (int g = 0; g < 2; ++g) {
                // A day off has no games.
                if (!setupschedulegame(kLeague, day, g, false)) continue;
                Game game;
                game.dh = dhswitch[0] != 0;
                for (int t = 0; t < 2; ++t) {
                    const int hand = getpitcherside(1 - t);
                    for (int slot = 0; slot < 9; ++slot)
                        for (int i = 0; i < totbat[t]; ++i) {
                            const newplayer& b = newbatter[t][i];
                            if (b.code() != gamelineup[t][slot] || currentpositions[t][slot] < 2) continue;
                            const int balance = int8_t(b.b[card::kBalance]);
                            game.weakside += (hand == 0 ? balance : -balance) >= 2;
                        }
                }
                host_fix_random_seeds(uint64_t(day * 31 + g + 7), 5);
                seedrandnum();
                enginecalllog(1);
                if (playautogame() != 1) {
                    ADD_FAILURE() << "day " << day << " game " << g << " did not end";
                    return {};
                }
                game.calls = enginecalls();
                if (game.calls.size() > 900 * 1024) ADD_FAILURE() << "the game's calls may be cut short";
                enginecalllog(0);
                games.push_back(game);
            }
        return games;
    }
    // The calls matching `call` over the games (dh 0 or 1: only the games
    // without or with the designated hitter).
    static int calls(const std::vector<Game>& games, const std::regex& call, int dh = -1) {
        int n = 0;
        for (const Game& g : games)
            if (dh < 0 || int(g.dh) == dh)
                n += int(std::distance(std::sregex_iterator(g.calls.begin(), g.calls.end(), call),
                                       std::sregex_iterator()));
        return n;
    }
    static constexpr int kDays = 20;
};

TEST_F(SeasonTendencies, EachRowChangesHowOftenItsDecisionIsMade) {
    using Games = std::vector<Game>;
    // A club's fastest bench runner: a batter outside its first preset's
    // lineup.
    auto fastestbench = [](int t) {
        int best = 0, speed = -1;
        for (int i = 0; i < totbat[t]; ++i) {
            const newplayer& b = newbatter[t][i];
            bool regular = false;
            for (int s = 0; s < 9; ++s) regular = regular || teamctrl[t].presetCode(0, s) == b.code();
            if (!b.code() || regular || int(b.b[card::kRun2] & 31) <= speed) continue;
            speed = b.b[card::kRun2] & 31;
            best = b.code();
        }
        return best;
    };
    auto row = [](int r, int v) {
        return [r, v](newteamctrl& c, int) { compmgr::tendencybyte(c, r) = uint8_t(v); };
    };
    const std::regex bunt(R"(sacbunt\()");
    const std::regex pinchhit(R"(putonsubstack\(\d,2,\d,\d+,10\))"), pinchrun(R"(putonsubstack\(\d,2,\d,\d+,11\))");
    struct Case {
        const char* what;
        std::function<void(newteamctrl&, int)> fewer, more;
        std::function<int(const Games&)> count;
        bool nonewithfewer;  // the setting for fewer makes none at all
    };
    const std::vector<Case> cases = {
        {"\"Bunt with DH\" No, then Yes: sacrifices in the designated hitter's games",
         [&](newteamctrl& c, int t) { row(teamctrl_rec::kBuntWithDhRow, 1)(c, t), c.setTendency(1, 4); },
         [&](newteamctrl& c, int t) { row(teamctrl_rec::kBuntWithDhRow, 0)(c, t), c.setTendency(1, 4); },
         [&](const Games& g) { return calls(g, bunt, 1); }, true},
        {"\"Pinch Hit Below\" 0%, then 95%", row(teamctrl_rec::kPinchHitRow, 0), row(teamctrl_rec::kPinchHitRow, 19),
         [&](const Games& g) { return calls(g, pinchhit); }, false},
        {"no pinch runner, then the fastest man on the bench",
         [](newteamctrl& c, int) { compmgr::batterkey(c, 1) = 0; },
         [&](newteamctrl& c, int t) { compmgr::batterkey(c, 1) = uint8_t(fastestbench(t)); },
         [&](const Games& g) { return calls(g, pinchrun); }, true},
        {"\"Platoon Above\" 5%, then 0%: regulars who start against their weaker hand",
         row(teamctrl_rec::kPlatoonRow, 1), row(teamctrl_rec::kPlatoonRow, 0),
         [](const Games& g) {
             int n = 0;
             for (const Game& game : g) n += game.weakside;
             return n;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Games fewer = playall(c.fewer), more = playall(c.more);
        ASSERT_GE(fewer.size(), size_t(kDays));
        ASSERT_EQ(more.size(), fewer.size());
        if (c.nonewithfewer) { EXPECT_EQ(c.count(fewer), 0); }
        EXPECT_GT(c.count(more), c.count(fewer));
    }

    // "Squeeze Play": its situation is rare in whole games, so the
    // offense's choice is asked in it again and again (a runner on third,
    // first base open, nobody out, the eighth inning, the score tied), a
    // new batter of the lineup each time.
    auto squeezes = [](int intensity) {
        if (!setupschedulegame(kLeague, 0, 0, false)) return -1;
        compmgr::tendencybyte(teamctrl[kVisitors], teamctrl_rec::kSqueezeRow) = uint8_t(intensity);
        host_fix_random_seeds(11, 5);
        seedrandnum();
        inning = 8, half = 0, outs = 0, offense = kVisitors, defense = 0;
        totrun[0] = totrun[1] = 2;
        bases[3].set_runner(uint8_t(gamelineup[kVisitors][0]));
        int n = 0;
        for (int k = 0; k < 400; ++k) {
            batterup[kVisitors] = uint8_t(1 + k % 8);
            if (currentpositions[kVisitors][batterup[kVisitors]] == 1) continue;  // not the pitcher
            n += computerlogic(0, 1) == 7;
        }
        return n;
    };
    SCOPED_TRACE("\"Squeeze Play\" Very Low, Normal, Very High");
    EXPECT_EQ(squeezes(0), 0);
    EXPECT_GT(squeezes(2), 0);
    EXPECT_GT(squeezes(4), squeezes(2));
}

// Injury days and days to the next game count down with each game the
// club plays: an injured regular sits while he has days left and plays
// again once they are over.
// League games write the season's files: a data root of their own.
class SeasonInjuries : public SampleRootTest {};

TEST_F(SeasonInjuries, InjuredPlayersSitUntilTheirDaysAreOver) {
    ASSERT_TRUE(setupschedulegame(kLeague, 0, 0, false));
    const int club = currentteam[kVisitors];
    int regular = 0, pitcher = 0;
    for (int slot = 0; slot < 9 && !regular; ++slot)
        for (int i = 0; i < totbat[kVisitors]; ++i)
            if (newbatter[kVisitors][i].code() == gamelineup[kVisitors][slot]) regular = gamelineup[kVisitors][slot];
    for (int i = 0; i < totpitch[kVisitors] && !pitcher; ++i)
        if (newpitcher[kVisitors][i].code() != currentpitcher[kVisitors]) pitcher = newpitcher[kVisitors][i].code();
    ASSERT_NE(regular, 0);
    ASSERT_NE(pitcher, 0);
    auto inlineup = [&] {
        for (int slot = 0; slot < 9; ++slot)
            if (gamelineup[kVisitors][slot] == regular) return true;
        return false;
    };
    ASSERT_TRUE(inlineup());
    // Days left on file, read back after the club's game.
    auto onfile = [&](int key, bool injury) {
        currentteam[0] = uint8_t(club);
        if (!readroster(0)) return -1;
        const playerst* e = FindStats(0, key);
        return e ? int(injury ? e->injuryDays() : e->daysToNext()) : -1;
    };
    auto give = [&](int days) {
        currentteam[0] = uint8_t(club);
        ASSERT_TRUE(readroster(0));
        for (int i = 0; i < totbat[0]; ++i)
            if (newbatter[0][i].code() == regular) statsof(playerstats[0], newbatter[0][i]).set_injuryDays(uint8_t(days));
        for (int i = 0; i < totpitch[0]; ++i)
            if (newpitcher[0][i].code() == pitcher) statsof(playerstats[0], newpitcher[0][i]).set_daysToNext(uint8_t(days));
        ASSERT_EQ(writeplayerstats(0), 1);
    };
    // The same game is played again each time: the other pitchers are
    // rested first, so that the rest a start gives does not send another
    // starter (of another hand, against another preset) to the next.
    const int home = currentteam[0];
    auto rested = [&] {
        for (int c : {club, home}) {
            currentteam[0] = uint8_t(c);
            ASSERT_TRUE(readroster(0));
            for (int k = 0; k < playerstats[0].count(); ++k)
                if (playerst* e = playerstats[0].entry(k); e->isPitcher() && e->code() != pitcher) e->set_daysToNext(0);
            ASSERT_EQ(writeplayerstats(0), 1);
            // Nor does the rotation turn with the games played.
            teamstats[0].set_won(0);
            teamstats[0].set_lost(0);
            ASSERT_EQ(writeroster(0), 1);
        }
    };
    auto games = [&](int key) {
        currentteam[0] = uint8_t(club);
        if (!readroster(0)) return -1;
        const playerst* e = FindStats(0, key);
        return e ? int(e->games()) : -1;
    };
    give(2);
    for (int left = 2; left >= 0; --left) {
        SCOPED_TRACE(left);
        rested();
        const int before = games(pitcher);
        ASSERT_TRUE(setupschedulegame(kLeague, 0, 0, true));
        EXPECT_EQ(inlineup(), left == 0);
        const int p = indexof(kVisitors, pitcher);
        ASSERT_GE(p, 0);
        EXPECT_EQ(pitchstatus[kVisitors][p] == 'J', left > 0) << "he rests while his days run";
        ASSERT_EQ(playautogame(), 1);
        EXPECT_EQ(onfile(regular, true), left > 0 ? left - 1 : 0);
        // Free again, he may pitch, and then rests after it.
        if (games(pitcher) == before) { EXPECT_EQ(onfile(pitcher, false), left > 0 ? left - 1 : 0); }
    }
}

// The rest a player's use suggests: ahead of his card's share of the
// club's games so far by a tenth and by more than a few at-bats or
// innings; a pitcher while his days to the next game run.
TEST_F(SeasonSettings, UseBeyondTheCardsShareSuggestsRest) {
    ASSERT_TRUE(setupschedulegame(kLeague, 0, 0, false));
    const int scheduled = leagueinfo.b[league::kGamesPerTeam];
    ASSERT_GE(scheduled, 4);
    teamstats[kVisitors].set_won(uint8_t(scheduled / 4));
    teamstats[kVisitors].set_lost(uint8_t(scheduled / 4));
    const float ratio = ComputeGamesPlayedRatio(kVisitors);
    ASSERT_GT(ratio, 0.0f);
    const newplayer& b = newbatter[kVisitors][0];
    const newplayer& p = newpitcher[kVisitors][0];
    playerst& bs = statsof(playerstats[kVisitors], b);
    playerst& ps = statsof(playerstats[kVisitors], p);
    const int atbats = 500, innings = 200;
    const int batpace = int(atbats * ratio), pitchpace = int(innings * ratio);
    struct Case {
        const char* what;
        int kind, usedbatting, usedpitching, days, expect;
    };
    const Case cases[] = {
        {"a batter on his pace", 3, batpace, 0, 0, 0},
        {"a batter a tenth and eleven at-bats ahead", 3, int(batpace * 1.1f) + 11, 0, 0, 1},
        {"a batter only a few at-bats ahead", 3, batpace + 9, 0, 0, 0},
        {"a pitcher a tenth and six innings ahead", 1, 0, int(pitchpace * 1.1f) + 6, 0, 1},
        {"a rested pitcher on his pace", 1, 0, pitchpace, 0, 0},
        {"a pitcher with a day to go", 1, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bs.set_atBatsVsL(int16_t(c.usedbatting / 2));
        bs.set_atBatsVsR(int16_t(c.usedbatting - c.usedbatting / 2));
        ps.set_innings(int16_t(c.usedpitching));
        ps.set_daysToNext(uint8_t(c.days));
        const bool batter = c.kind == 3;
        EXPECT_EQ(utilization(kVisitors, c.kind, batter ? b.code() : p.code(), batter ? atbats : innings), c.expect);
    }
    EXPECT_EQ(utilization(kVisitors, 3, 255, atbats), 0) << "no statistics: no suggestion";
    teamstats[kVisitors].set_won(0);
    teamstats[kVisitors].set_lost(0);
    bs.set_atBatsVsR(100);
    EXPECT_EQ(utilization(kVisitors, 3, b.code(), atbats), 0) << "before the club's first game counted: no pace";
}

// The club's relief specialists when its bullpen logic names nobody: the
// closer in a save situation from the inning his tendencies say (in any
// close game when they say so), the set-up man holding a small lead before
// it, and late in a close game the specialist for the batter's hand.
TEST_F(SeasonSettings, ReliefSpecialistsComeInTheirSituations) {
    const int t = 0;  // the home club pitches first
    auto setup = [&] {
        if (!setupschedulegame(kLeague, 0, 0, false)) return false;
        std::memset(teamtobrik[t].b, 0, sizeof teamtobrik[t].b);
        return true;
    };
    ASSERT_TRUE(setup());
    std::vector<int> keys;
    for (int i = 0; i < totpitch[t] && keys.size() < 4; ++i) {
        const newplayer& p = newpitcher[t][i];
        if (p.code() && compmgr::reliefendurance(p) && p.code() != currentpitcher[t] && pitchstatus[t][i] == 'E')
            keys.push_back(p.code());
    }
    ASSERT_EQ(keys.size(), 4u);
    // The hand of the visitors' first batter: the specialist who faces him.
    int first = 0;
    for (int i = 0; i < totbat[1]; ++i)
        if (newbatter[1][i].code() == gamelineup[1][0]) first = int(newbatter[1][i].bats());
    const int specialist = first == 2 ? keys[2] : first == 1 ? keys[3] : 0;
    // "Closer Usage" 0 "Save Only", 1 "Any Close Game"; "Closer Enters" 0
    // the ninth, 1 the eighth, 4 any inning.
    struct Case {
        int inning, own, theirs, usage, enters;
        int expect;  // 0: the built-in choice, as with no specialists
    };
    const Case cases[] = {{9, 3, 1, 0, 0, keys[0]}, {8, 2, 1, 0, 0, keys[1]}, {8, 2, 1, 0, 1, keys[0]},
                          {3, 2, 1, 0, 4, keys[0]}, {9, 4, 4, 1, 0, keys[0]}, {9, 4, 4, 0, 0, specialist},
                          {7, 4, 4, 0, 0, specialist}, {5, 1, 0, 0, 0, 0}, {9, 9, 1, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "inning " << c.inning << ", " << c.own << "-" << c.theirs << ", usage "
                                        << c.usage << ", enters " << c.enters);
        auto change = [&](bool rows) {
            if (!setup()) return -1;
            compmgr::tendencybyte(teamctrl[t], teamctrl_rec::kCloserUsageRow) = uint8_t(c.usage);
            compmgr::tendencybyte(teamctrl[t], teamctrl_rec::kCloserEntersRow) = uint8_t(c.enters);
            if (rows)
                for (int r = 0; r < 4; ++r) compmgr::relieverkey(teamctrl[t], r) = uint8_t(keys[size_t(r)]);
            inning = int16_t(c.inning);
            totrun[t] = int16_t(c.own);
            totrun[1 - t] = int16_t(c.theirs);
            if (tobrikreliever(t, 2, 0) != 1) return -1;
            return int(currentpitcher[t]);
        };
        const int builtin = change(false);
        ASSERT_GT(builtin, 0);
        EXPECT_EQ(change(true), c.expect ? c.expect : builtin);
    }
}

// A locked league locks its clubs' computer managers: the host refuses to
// rewrite them, and a copy of the league under another key is free.
TEST_F(SeasonSettings, ALockedLeagueLocksItsManagers) {
    ASSERT_TRUE(setupschedulegame(kLeague, 0, 0, false));
    currentteam[0] = currentteam[kVisitors];
    ASSERT_TRUE(readroster(0));
    EXPECT_EQ(managerlock(0, 1), 0);
    const auto lockas = [](const char* key) {
        // As the lock command writes it: the name's 16 bytes reach the lock byte.
        std::memset(leagueinfo.b + league::kLockName, 0, 16);
        std::memcpy(leagueinfo.b + league::kLockName, key, std::strlen(key));
        leagueinfo.b[league::kLockByte] = 1;
        return writeleague(1) == 1;
    };
    ASSERT_TRUE(lockas("2026dm"));
    EXPECT_EQ(managerlock(0, 1), 1) << "the lock name is the key in any case";
    EXPECT_EQ(managerlock(1, 2), 1);
    transcript().clear();
    EXPECT_EQ(defaultcompmanager(1), 0);
    ASSERT_FALSE(transcript().errors.empty());
    EXPECT_NE(transcript().errors.back().find("it is locked"), std::string::npos) << transcript().errors.back();
    ASSERT_TRUE(lockas("OTHER"));
    EXPECT_EQ(managerlock(0, 1), 0);
    leagueinfo.b[league::kLockByte] = 0;
    std::memset(leagueinfo.b + league::kLockName, 0, 16);
    ASSERT_EQ(writeleague(1), 1);
}

}  // namespace

}  // namespace season_settings_test
