// The season league of the sample, as the build played it and as every
// sample copies it: what its half season left in each file, the player
// traded in mid-season, its past season and the league totals; and the
// season played again from the same seed gives the same bytes.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "host/encyclopedia.h"
#include "host/lists.h"
#include "host/log_records.h"
#include "host/season_records.h"
#include "platform/rw/rwbtree.h"
#include "platform/rw/rwfile.h"
#include "platform/rw/rwkeyed_store.h"
#include "tests/host/host_fixture.h"
#include "tests/stream_contents.h"

namespace sample_season_test {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLeague = "2026NC";
constexpr int kClubs = 6;
const char* const kAbbrevs[kClubs] = {"CDP", "MRB", "STB", "FHV", "RDC", "ASH"};

std::string readall(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return kvtest::stream_contents(in);
}

struct Keyed {
    Keyed(const std::string& path, unsigned keyLength) : f(path.c_str()), tree(f, 10, 0, keyLength, 0, RWNIL, 0, 10, 10) {}
    // The value's bytes under the key, or empty.
    std::string get(const std::string& key, size_t size) {
        RWCString found;
        RWstoredValue at = RWNIL;
        std::string v(size, '\0');
        if (!tree.findKeyAndValue(key.c_str(), found, at) || !f.SeekTo(at) || !f.Read(v.data(), size)) return {};
        return v;
    }
    RWFileManager f;
    RWBTreeOnDisk tree;
};

class SampleSeason : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        UseSample();
        std::memcpy(currentleague, kLeague, 7);
        ASSERT_TRUE(readleague(1));
    }
    statblock stats(int club) {
        currentteam[0] = static_cast<uint8_t>(club);
        EXPECT_TRUE(readplayerstats(10)) << club;
        return playerstats[0];
    }
    teamst club(int slot) {
        currentteam[0] = static_cast<uint8_t>(slot);
        EXPECT_TRUE(readroster(0)) << slot;
        return teamstats[0];
    }
};

TEST_F(SampleSeason, StandsBesideDemoInTheLeagueList) {
    ULeagueList leagues;
    EXPECT_EQ(leagues.GetNames(), (std::vector<std::string>{"2026 Demo", "2026 Northern Circuit"}));
    char name[league::kNameSize];
    leagueinfo.name(name, sizeof name);
    EXPECT_STREQ(name, "Northern Circuit");
    for (int t = 0; t < league::kMaxTeams; ++t) EXPECT_EQ(leagueinfo.team(t)->inUse(), t < kClubs) << t;
    EXPECT_TRUE(caught_.errors.empty());
}

// Half of 162 games for every club: the standings, the head-to-head table,
// the schedule's played games and the line scores all say the same.
TEST_F(SampleSeason, HalfTheSeasonIsPlayedAndEveryFileAgrees) {
    ASSERT_TRUE(readleaguestats(0));
    EXPECT_EQ(leaguestats.gamesPlayed(), 81 * kClubs / 2);
    int wins = 0;
    for (int t = 0; t < kClubs; ++t) {
        const teamst ts = club(t);
        EXPECT_EQ(ts.won() + ts.lost(), 81) << t;
        EXPECT_EQ(ts.gamesPlayed(), 81) << t;
        EXPECT_EQ(ts.wonHome() + ts.wonRoad(), ts.won()) << t;
        int overOthers = 0, lostToOthers = 0;
        for (int o = 0; o < kClubs; ++o) overOthers += leaguestats.winsOver(t, o), lostToOthers += leaguestats.winsOver(o, t);
        EXPECT_EQ(overOthers, ts.won()) << t;
        EXPECT_EQ(lostToOthers, ts.lost()) << t;
        EXPECT_GT(ts.runs(), 0) << t;
        wins += ts.won();
    }
    EXPECT_EQ(wins, 243);

    // The first 81 playing days are played, in line score order; the rest wait.
    int playingDays = 0, played = 0;
    for (int day = 0; day < sched::kDays; ++day) {
        currentday = static_cast<int16_t>(day);
        ASSERT_TRUE(currentscheduleio(0));
        if (legschedule.games() == 0) continue;
        ASSERT_EQ(legschedule.games(), 3) << day;
        ++playingDays;
        for (int g = 0; g < 3; ++g) {
            if (playingDays <= 81) EXPECT_EQ(legschedule.status(g), ++played + 2) << day;
            else EXPECT_EQ(legschedule.status(g), 0) << day;
        }
    }
    EXPECT_EQ(playingDays, 162);
    EXPECT_EQ(readall(path("stats", "2026NC.LSC")).size(), 243 * lsc::kSize);

    // A batter's game log holds his at-bats of every game his season record counts.
    Keyed logs(path("stats", "2026NCb.LOG"), 25);
    const statblock s = stats(2);
    currentteam[0] = 2;
    ASSERT_TRUE(readroster(0));
    int checked = 0;
    for (int i = 0; i < totbat[0]; ++i) {
        const newplayer& c = newbatter[0][i];
        const playerst* e = nullptr;
        for (int k = 0; k < s.count(); ++k)
            if (s.entry(k)->code() == c.code()) e = s.entry(k);
        ASSERT_NE(e, nullptr);
        if (e->atBats() == 0) continue;
        char key[40], last[17];
        le::gettext(c.b, card::kLastName, 16, last, sizeof last);
        snprintf(key, sizeof key, "B%4d%3s%c%s", int(le::u16(c.b, card::kYear)), "STB", char(c.b[card::kFirstName]), last);
        const std::string bytes = logs.get(key, batterlog::kSize);
        ASSERT_FALSE(bytes.empty()) << key;
        batterlog log;
        std::memcpy(log.data(), bytes.data(), batterlog::kSize);
        int ab = 0;
        for (int g = 0; g < log.count(); ++g) ab += log.games[g].atBatsVsL() + log.games[g].atBatsVsR();
        EXPECT_EQ(ab, e->atBats()) << key;
        EXPECT_GT(log.count(), 0) << key;
        ++checked;
    }
    EXPECT_GE(checked, 9);  // the nine who bat
}

// Each club's record holds its batting and pitching by hand where the
// encyclopedia and the reports read them: over both hands (the split
// routines), the sums of its players' records.
TEST_F(SampleSeason, ClubRecordsSumTheirPlayers) {
    for (int t = 0; t < kClubs; ++t) {
        workstatt = club(t);
        teambatleftright();
        teampitchleftright();
        const statblock s = stats(t);
        // Slot 75 holds the pitchers' batting.
        const playerst& pitchersBatting = *s.entry(statblock::kPlayers);
        long ab = pitchersBatting.atBats(), hits = pitchersBatting.hits(), runs = pitchersBatting.runs();
        long hitsAllowed = 0, outs = 0, strikeouts = 0;
        for (int k = 0; k < s.count(); ++k) {
            const playerst& e = *s.entry(k);
            if (!e.isPitcher()) {
                ab += e.atBats(), hits += e.hits(), runs += e.runs();
                continue;
            }
            hitsAllowed += e.hitsAllowed();
            strikeouts += e.strikeoutsPitched();
            outs += 3 * e.innings() + e.thirds();
        }
        EXPECT_EQ(le::i16(teambatstats.b, 2 * tlb::kAtBats), ab) << t;
        EXPECT_EQ(le::i16(teambatstats.b, 2 * tlb::kHits), hits) << t;
        EXPECT_EQ(le::i16(teampitchstats.b, 2 * tlp::kHits), hitsAllowed) << t;
        EXPECT_EQ(le::i16(teampitchstats.b, 2 * tlp::kStrikeouts), strikeouts) << t;
        EXPECT_EQ(3 * workstatt.innings() + workstatt.thirds(), outs) << t;
        EXPECT_GT(workstatt.batVsL(tlb::kAtBats), 0) << t << ": some games against left-handers";
        EXPECT_EQ(workstatt.runs(), runs) << t;
    }
}

// What the games counted beyond the box score, over the half season: each
// out is one fielder's putout; a club's fielding at a position is its
// players' there, with a man at each position for every out; the errors
// are the line scores'; the double plays, runners left, steals and batted
// balls of a club are its opponents' against; and the situational counts
// the reports read are there: pinch hitting (a club's line its players'),
// home runs at home and on the road, hitting streaks, the starters' run
// support and the runners relievers inherited. A third baseman makes a
// putout or so a game, and the fielding chart's chances are counted.
TEST_F(SampleSeason, FieldingAndSituationsAddUpOverTheSeason) {
    Keyed logs(path("stats", "2026NCb.LOG"), 25);
    ASSERT_TRUE(logs.f.isValid());
    auto misc = [&logs](const std::string& key) {
        miscst m;
        const std::string bytes = logs.get(key, miscst::kSize);
        if (bytes.empty()) m.clear();
        else std::memcpy(m.b, bytes.data(), miscst::kSize);
        return m;
    };
    // The line scores' errors by club.
    std::map<int, int> errors;
    const std::string scores = readall(path("stats", "2026NC.LSC"));
    for (size_t at = 0; at + lsc::kSize <= scores.size(); at += lsc::kSize) {
        lsc r;
        std::memcpy(r.b, scores.data() + at, lsc::kSize);
        errors[r.home()] += r.homeErrors();
        errors[r.visitors()] += r.visitorErrors();
    }
    long dps = 0, oppDps = 0, lob = 0, oppLob = 0, steals = 0, stealsAgainst = 0, gb = 0, gbAllowed = 0, fb = 0,
         fbAllowed = 0, holds = 0, blown = 0, pickoffs = 0, pinchAtBats = 0, inherited = 0, inheritedScored = 0;
    long thirdBasePutouts = 0, chances = 0, chanceOuts = 0, pitcherChances = 0;
    int longestStreak = 0, qualifiedAtThird = 0;
    for (int t = 0; t < kClubs; ++t) {
        const teamst ts = club(t);
        const statblock s = stats(t);
        const miscst team = misc("MiscTeamTotals" + std::to_string(t));
        const int outs = team.outsPitched(0) + team.outsPitched(1);
        ASSERT_GT(outs, 81 * 24) << t;
        int putouts = 0, errs = 0, support = 0, clubPinch[2] = {};
        int po[10] = {}, a[10] = {}, e[10] = {};
        std::set<std::string> keys;  // two men of one name share their record
        for (int k = 0; k < s.count(); ++k) {
            const playerst& p = *s.entry(k);
            char key[40];
            snprintf(key, sizeof key, "%d%4d%3s%c%s", p.isPitcher() ? 1 : 2, p.year(), p.abbrev().c_str(),
                     char(p.initial()), p.lastName().c_str());
            if (p.isPitcher()) {
                EXPECT_EQ(p.pitHomeRunsAtHome() + p.pitHomeRunsOnRoad(), p.homeRunsAllowed()) << key;
                EXPECT_LE(p.inheritedScored(), p.inheritedRunners()) << key;
                EXPECT_LE(p.inheritedScoring(), p.inheritedRunners()) << key;
                inherited += p.inheritedRunners(), inheritedScored += p.inheritedScored();
                support += p.runSupport();
                if (p.starts() == 0) { EXPECT_EQ(p.runSupport(), 0) << key; }
            } else {
                EXPECT_EQ(p.homeRunsAtHome() + p.homeRunsOnRoad(), p.homeRuns()) << key;
                EXPECT_LE(p.pinchHitsVsL() + p.pinchHitsVsR(), p.pinchAtBatsVsL() + p.pinchAtBatsVsR()) << key;
                EXPECT_LE(p.pinchHomeRunsVsL() + p.pinchHomeRunsVsR(), p.pinchHitsVsL() + p.pinchHitsVsR()) << key;
                clubPinch[0] += p.pinchAtBatsVsL() + p.pinchAtBatsVsR();
                clubPinch[1] += p.pinchHitsVsL() + p.pinchHitsVsR();
                // A man who came in a trade brings his current streak along;
                // his longest here counts his games here only.
                if (!p.multiTeam()) { EXPECT_LE(p.currentStreak(), p.longStreak()) << key; }
                EXPECT_LE(p.longStreak(), p.games()) << key;
                longestStreak = std::max<int>(longestStreak, p.longStreak());
            }
            if (!keys.insert(key).second) continue;
            const miscst m = misc(key);
            // The fielding chart's chances and the outs made of them.
            if (p.isPitcher()) {
                EXPECT_LE(p.pitOuts(), p.pitChances()) << key;
                pitcherChances += p.pitChances();
            } else {
                EXPECT_LE(p.totalOuts(), p.totalChances()) << key;
                EXPECT_LE(p.primaryChances(), p.totalChances()) << key;
                chances += p.totalChances(), chanceOuts += p.totalOuts();
                // A regular third baseman with the putouts the fielding
                // award asks of him (40 in 162 games).
                if (p.position() == 5 && p.atBats() >= 81 * 3 && m.field(5, 3) * 162 >= 40 * 81) ++qualifiedAtThird;
            }
            for (int pos = 1; pos <= 9; ++pos) {
                putouts += m.field(pos, 3);
                errs += m.field(pos, 5);
                po[pos] += m.field(pos, 3), a[pos] += m.field(pos, 4), e[pos] += m.field(pos, 5);
            }
        }
        EXPECT_EQ(putouts, outs) << t << ": one putout an out";
        // The starters' run support: the club's runs while they pitched
        // (about six innings of nine, less once pinch-hit for).
        EXPECT_GT(support, ts.runs() * 2 / 5) << t;
        EXPECT_LT(support, ts.runs()) << t;
        EXPECT_EQ(ts.batting(tlb::kPinchAtBats), clubPinch[0]) << t;
        EXPECT_EQ(ts.batting(tlb::kPinchHits), clubPinch[1]) << t;
        pinchAtBats += clubPinch[0];
        EXPECT_EQ(errs, errors[t]) << t;
        EXPECT_EQ(errs, ts.errorsMade()) << t;
        for (int pos = 1; pos <= 9; ++pos) {
            EXPECT_EQ(team.field(pos, 3), po[pos]) << t << " at " << pos;
            EXPECT_EQ(team.field(pos, 4), a[pos]) << t << " at " << pos;
            EXPECT_EQ(team.field(pos, 5), e[pos]) << t << " at " << pos;
            if (pos == 1) continue;
            EXPECT_EQ(team.field(pos, 0), 81) << t << " at " << pos;
            EXPECT_EQ(team.field(pos, 2), outs) << t << " at " << pos;
        }
        EXPECT_GT(a[6], po[6] / 2) << t << ": the shortstop throws";
        // A third baseman catches what is popped up or lined to him and
        // takes the force at third: a putout or so a game.
        EXPECT_GE(po[5], 81 * 50 / 100) << t;
        EXPECT_LE(po[5], 81 * 140 / 100) << t;
        thirdBasePutouts += po[5];
        EXPECT_GT(po[3], a[3]) << t << ": the first baseman takes throws";
        // The situational lines are a part of the club's batting.
        EXPECT_GT(team.line(-1, 0), 0) << t;
        EXPECT_LT(team.line(-1, 0), ts.atBats() / 4) << t;
        EXPECT_GT(team.line(-2, 0), 0) << t;
        EXPECT_LE(team.line(-2, 1), team.line(-2, 0)) << t;
        EXPECT_GT(team.leftOnBase(0) + team.leftOnBase(1), 0) << t;
        EXPECT_GT(team.pitchesSeen(0) + team.pitchesSeen(1), 81 * 100) << t;
        EXPECT_GT(team.gameWinningRbi(0) + team.gameWinningRbi(1), 0) << t;
        EXPECT_LE(team.gameWinningRbi(0) + team.gameWinningRbi(1), ts.won()) << t;
        EXPECT_GT(team.doublePlaysInduced(0) + team.doublePlaysInduced(1), 0) << t;
        EXPECT_LE(team.doublePlaysInduced(0) + team.doublePlaysInduced(1), ts.doublePlays()) << t;
        EXPECT_GT(team.doublePlayChances(0) + team.doublePlayChances(1),
                  team.doublePlaysInduced(0) + team.doublePlaysInduced(1)) << t;
        EXPECT_GT(ts.leftOnBase(), 81) << t;
        dps += ts.doublePlays(), oppDps += ts.oppDoublePlays(), lob += ts.leftOnBase(), oppLob += ts.oppLeftOnBase();
        steals += ts.stolenBases(), stealsAgainst += ts.stealsAgainst();
        gb += team.groundBalls(0) + team.groundBalls(1);
        fb += team.flyBalls(0) + team.flyBalls(1);
        gbAllowed += team.groundBallsAllowed(0) + team.groundBallsAllowed(1);
        fbAllowed += team.flyBallsAllowed(0) + team.flyBallsAllowed(1);
        holds += team.holds(), blown += team.blownSaves(), pickoffs += team.pickoffs();
    }
    EXPECT_GT(dps, 0);
    EXPECT_EQ(dps, oppDps);
    EXPECT_EQ(lob, oppLob);
    EXPECT_GT(steals, 0);
    EXPECT_EQ(steals, stealsAgainst);
    EXPECT_GT(gb, 0);
    EXPECT_EQ(gb, gbAllowed);
    EXPECT_GT(fb, 0);
    EXPECT_EQ(fb, fbAllowed);
    EXPECT_GT(holds, 0);
    EXPECT_GT(blown, 0);
    (void)pickoffs;  // the sample's rules have no pickoffs
    EXPECT_GT(pinchAtBats, 0);
    EXPECT_GT(inherited, 0);
    EXPECT_GT(inheritedScored, 0);
    EXPECT_GE(longestStreak, 8);
    EXPECT_GE(thirdBasePutouts, kClubs * 81 * 70 / 100);
    EXPECT_LE(thirdBasePutouts, kClubs * 81 * 90 / 100);
    EXPECT_GE(qualifiedAtThird, 2) << "a winner and a runner-up at third base";
    // Some of the balls in play are read off the fielding chart, most of
    // them turned into outs.
    EXPECT_GT(chances, kClubs * 81);
    EXPECT_GT(chanceOuts, chances / 2);
    EXPECT_LT(chanceOuts, chances);
    EXPECT_GT(pitcherChances, 0);
}

// The traded player: his share with the club he left ('I'), his share with
// his new club ('A'), each of games he played, and the traded file's
// record holding both.
TEST_F(SampleSeason, TheTradedPlayersRecordHoldsBothClubsShares) {
    const statblock from = stats(4), to = stats(3);
    const playerst* left = nullptr;
    const playerst* joined = nullptr;
    for (int k = 0; k < from.count(); ++k)
        if (from.entry(k)->multiTeam()) left = from.entry(k);
    for (int k = 0; k < to.count(); ++k)
        if (to.entry(k)->multiTeam()) joined = to.entry(k);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(left->status(), 'I');
    EXPECT_EQ(joined->status(), 'A');
    EXPECT_EQ(left->lastName(), joined->lastName());
    EXPECT_EQ(joined->abbrev(), "FHV");
    EXPECT_GT(left->games(), 0);
    EXPECT_GT(joined->games(), 0) << "his new club plays him";

    const std::string file = readall(path("stats", "2026NC.TRD"));
    ASSERT_EQ(file.size(), 2 + playerst::kSize);
    EXPECT_EQ(le::i16(reinterpret_cast<const uint8_t*>(file.data()), 0), 1);
    playerst total;
    std::memcpy(total.b, file.data() + 2, playerst::kSize);
    EXPECT_EQ(total.multiTeam(), 1);
    EXPECT_EQ(total.status(), 'A');
    EXPECT_EQ(total.abbrev(), "FHV");
    EXPECT_EQ(total.lastName(), joined->lastName());
    EXPECT_EQ(total.games(), left->games() + joined->games());
    EXPECT_EQ(total.atBats(), left->atBats() + joined->atBats());
    EXPECT_EQ(total.hits(), left->hits() + joined->hits());
    EXPECT_EQ(total.runs(), left->runs() + joined->runs());
    // His hitting streak went with him; the longest is the longer of his two.
    EXPECT_EQ(total.currentStreak(), joined->currentStreak());
    EXPECT_EQ(total.longStreak(), std::max(left->longStreak(), joined->longStreak()));
    EXPECT_GT(total.longStreak(), 0);
}

// The encyclopedia's past seasons, as a league has them after two: every
// club's record of each; every player's season of each, one of them split
// between two clubs in the last; the league totals file with this league's
// seasons.
TEST_F(SampleSeason, PastSeasonsAndLeagueTotalsAreThere) {
    char encName[9];
    le::gettext(leagueinfo.b, league::kEncyclopedia, 8, encName, sizeof encName);
    ASSERT_EQ(host::encyclopedia_file(encName), "Circuit.enc");
    Keyed enc(path("stats", "Circuit.enc"), enc::kKeyLength);
    ASSERT_TRUE(enc.f.isValid());
    // Each club's season is one a club could have: a season's at-bats and
    // innings, its runs, earned run average and averages in a real range;
    // what the league's batters did, its pitchers allowed.
    std::map<int, std::vector<teamst>> clubSeasons;
    for (int year : {2024, 2025}) {
        int wins = 0;
        long scored = 0, allowed = 0;
        std::map<std::string, std::pair<long, long>> league;  // batting, allowed
        auto both = [](int vsL, int vsR) { return long(vsL) + vsR; };
        for (const char* abbrev : kAbbrevs) {
            SCOPED_TRACE(std::string(abbrev) + " " + std::to_string(year));
            const std::string bytes = enc.get(host::encyclopedia_key('T', year, "NC", abbrev, 0, nullptr), teamst::kSize);
            ASSERT_FALSE(bytes.empty());
            teamst t;
            std::memcpy(t.b, bytes.data(), teamst::kSize);
            clubSeasons[year].push_back(t);
            EXPECT_EQ(t.won() + t.lost(), 162);
            wins += t.won();
            scored += t.runs(), allowed += t.runsAllowed();
            const struct {
                const char* name;
                int bat, pit;
            } lines[] = {{"at-bats", tlb::kAtBats, tlp::kAtBats},   {"hits", tlb::kHits, tlp::kHits},
                         {"home runs", tlb::kHomeRuns, tlp::kHomeRuns}, {"walks", tlb::kWalks, tlp::kWalks},
                         {"strikeouts", tlb::kStrikeouts, tlp::kStrikeouts}};
            for (const auto& l : lines) {
                league[l.name].first += both(t.batVsL(l.bat), t.batVsR(l.bat));
                league[l.name].second += both(t.pitVsL(l.pit), t.pitVsR(l.pit));
            }
            const double innings = t.innings() + t.thirds() / 3.0, era = 9.0 * t.earnedRuns() / innings;
            const double avg = double(t.hits()) / t.atBats();
            const double oppAvg = double(t.pitVsL(tlp::kHits) + t.pitVsR(tlp::kHits)) /
                                  (t.pitVsL(tlp::kAtBats) + t.pitVsR(tlp::kAtBats));
            EXPECT_GT(t.atBats(), 5200);
            EXPECT_LT(t.atBats(), 5900);
            EXPECT_GT(innings, 1380);
            EXPECT_LT(innings, 1480);
            EXPECT_GT(t.runs(), 550);
            EXPECT_LT(t.runs(), 950);
            EXPECT_GT(t.runsAllowed(), 550);
            EXPECT_LT(t.runsAllowed(), 950);
            EXPECT_GT(era, 3.0);
            EXPECT_LT(era, 5.2);
            EXPECT_GT(avg, 0.235);
            EXPECT_LT(avg, 0.300);
            EXPECT_GT(oppAvg, 0.2);
            EXPECT_LT(oppAvg, 0.3);
            EXPECT_GT(t.homeRuns(), 80);
            EXPECT_LT(t.homeRuns(), 320);
            EXPECT_GT(t.stealsAgainst(), 0) << "the opponents' steals";
            // Its games: home and road, against left- and right-handers.
            EXPECT_EQ(t.wonHome() + t.lostHome(), 81);
            EXPECT_EQ(t.wonRoad() + t.lostRoad(), 81);
            EXPECT_EQ(t.wonHome() + t.wonRoad(), t.won());
            EXPECT_EQ(t.wonVsLeft() + t.wonVsRight(), t.won());
            EXPECT_EQ(t.lostVsLeft() + t.lostVsRight(), t.lost());
            EXPECT_GT(t.wonVsLeft() + t.lostVsLeft(), 0);
            EXPECT_GT(t.wonVsRight() + t.lostVsRight(), t.wonVsLeft() + t.lostVsLeft());
            EXPECT_GT(t.wonByOne() + t.lostByOne(), 0);
            EXPECT_GT(t.longWinStreak(), 0);
            EXPECT_GT(t.longLossStreak(), 0);
        }
        EXPECT_EQ(wins, 81 * kClubs) << year;
        EXPECT_EQ(scored, allowed) << year;
        for (const auto& [name, sums] : league) EXPECT_EQ(sums.first, sums.second) << year << " " << name;
    }
    // Every season record of the clubs' rosters, one of them split between
    // two clubs in 2025.
    std::map<int, int> seasons, partial;
    std::vector<std::pair<std::string, RWstoredValue>> keys;
    enc.tree.applyToKeyAndValue(
        [](const char* key, RWstoredValue v, void* ctx) {
            static_cast<std::vector<std::pair<std::string, RWstoredValue>>*>(ctx)->push_back({key, v});
        },
        &keys);
    for (auto& [key, at] : keys) {
        if ((key[0] != 'B' && key[0] != 'P') || enc::isyeartotal(key)) continue;
        playerst e;
        ASSERT_TRUE(enc.f.SeekTo(at) && enc.f.Read(e.b, playerst::kSize));
        ++seasons[e.year()];
        EXPECT_EQ(key, host::encyclopedia_key(key[0], e.year(), "NC", key.substr(7, 3).c_str(), key[10], key.c_str() + 11));
        EXPECT_EQ(e.status(), 'A');
        EXPECT_NE(std::string("LRS").find(char(e.hand())), std::string::npos) << key;
        if (e.multiTeam()) ++partial[e.year()];
    }
    EXPECT_EQ(seasons.size(), 2u);
    EXPECT_GT(seasons[2024], 300);
    EXPECT_EQ(seasons[2025], seasons[2024] + 1) << "the split season's second part";
    EXPECT_EQ(partial[2024], 0);
    EXPECT_EQ(partial[2025], 2);
    // Rebuilt as a league keeps it: a career of both seasons for every man
    // (namesakes share one, with their seasons together), a year total for
    // the split season.
    int careers = 0, yearTotals = 0, oneSeason = 0;
    for (auto& [key, at] : keys) {
        careers += key[0] == '1' || key[0] == '2';
        yearTotals += (key[0] == 'B' || key[0] == 'P') && enc::isyeartotal(key);
        if (key[0] != '1' && key[0] != '2') continue;
        uint8_t career[enc::kCareerSize];
        ASSERT_TRUE(enc.f.SeekTo(at) && enc.f.Read(career, sizeof career));
        teamstextra x;
        std::memcpy(x.b, career + enc::kTeamSize, teamstextra::kSize);
        oneSeason += x.seasons() < 2;
    }
    EXPECT_GT(careers, 300);
    EXPECT_EQ(oneSeason, 0);
    EXPECT_EQ(yearTotals, 1);
    // No career joins namesakes: a man has a season a year (the split one
    // two records of one), no more.
    for (auto& [key, at] : keys) {
        if (key[0] != '1' && key[0] != '2') continue;
        uint8_t career[enc::kCareerSize];
        ASSERT_TRUE(enc.f.SeekTo(at) && enc.f.Read(career, sizeof career));
        teamstextra x;
        std::memcpy(x.b, career + enc::kTeamSize, teamstextra::kSize);
        EXPECT_LE(x.seasons(), 3) << key;
    }
    // A past pitching line takes no more decisions than his games allow: a
    // starter's are fewer than his starts. The two past years are not one
    // year twice: most batters hit differently in them.
    std::map<std::string, std::map<int, double>> averages;
    for (auto& [key, at] : keys) {
        if ((key[0] != 'B' && key[0] != 'P') || enc::isyeartotal(key)) continue;
        playerst e;
        ASSERT_TRUE(enc.f.SeekTo(at) && enc.f.Read(e.b, playerst::kSize));
        if (e.isPitcher()) {
            EXPECT_LE(e.won() + e.lost(), e.games()) << key;
            if (e.starts() >= 20) { EXPECT_LE(e.won() + e.lost(), e.starts()) << key; }
        } else if (e.atBats() >= 100 && !e.multiTeam()) {
            averages[key.substr(10)][e.year()] = double(e.hits()) / e.atBats();
        }
    }
    int same = 0, both = 0;
    for (const auto& [name, years] : averages) {
        if (years.size() != 2) continue;
        ++both;
        same += std::abs(years.at(2024) - years.at(2025)) < 0.0005;
    }
    EXPECT_GT(both, 50);
    EXPECT_LT(same * 4, both) << "seasons of one average both years";

    const std::string totals = readall(path("data", "legtot.fil"));
    ASSERT_EQ(totals.size() % LTOT::kSize, 0u);
    ASSERT_EQ(host::league_total_code(kLeague), 2);
    int matching = 0, last = 0;
    for (size_t at = 0; at < totals.size(); at += LTOT::kSize) {
        LTOT t;
        std::memcpy(t.b, totals.data() + at, LTOT::kSize);
        if (t.year() == 2025 && t.league() == 2) {
            // Last season's totals are its clubs' seasons added up.
            ++last;
            long ab = 0, hits = 0, hr = 0, bb = 0, so = 0, sb = 0, saves = 0, outs = 0, er = 0;
            for (const teamst& c : clubSeasons[2025]) {
                ab += c.atBats(), hits += c.hits(), hr += c.homeRuns(), bb += c.batting(tlb::kWalks);
                so += c.batting(tlb::kStrikeouts), sb += c.stolenBases(), saves += c.saves();
                outs += 3 * c.innings() + c.thirds(), er += c.earnedRuns();
            }
            EXPECT_EQ(t.atBats(), ab);
            EXPECT_EQ(t.hits(), hits);
            EXPECT_EQ(t.homeRuns(), hr);
            EXPECT_EQ(t.walks(), bb);
            EXPECT_EQ(t.strikeouts(), so);
            EXPECT_EQ(t.stolenBases(), sb);
            EXPECT_EQ(t.saves(), saves);
            EXPECT_NEAR(10.0 * t.pitchingFigure(), 27.0 * er / outs, 0.006);
        }
        if (t.year() != 2026 || t.league() != 2) continue;
        ++matching;
        const double avg = double(t.hits()) / t.atBats(), era = 10.0 * t.pitchingFigure();
        EXPECT_GT(avg, 0.2);
        EXPECT_LT(avg, 0.33);
        EXPECT_GT(era, 2.5);
        EXPECT_LT(era, 5.6);
        EXPECT_EQ(t.totals(0), t.atBats());
    }
    EXPECT_EQ(matching, 1);
    EXPECT_EQ(last, 1);
}

// The half season played as its cards: the league's batting average and
// earned run average within a few per cent of what the cards' seasons
// had, complete games about as often a start and the starters' innings a
// start (the rest the bullpens') close to their cards'.
TEST_F(SampleSeason, TheReplayedSeasonPlaysAsItsCards) {
    long ab = 0, hits = 0, outs = 0, earned = 0, complete = 0, starts = 0, starterOuts = 0, starterStarts = 0;
    double cardAb = 0, cardHits = 0, cardInnings = 0, cardEarned = 0, cardComplete = 0, cardStarts = 0,
           cardStarterInnings = 0;
    for (int t = 0; t < kClubs; ++t) {
        const teamst club = SampleSeason::club(t);
        ab += club.atBats(), hits += club.hits(), complete += club.completeGames();
        outs += 3 * club.innings() + club.thirds(), earned += club.earnedRuns();
        for (int i = 0; i < totbat[0]; ++i) {
            const newplayer& c = newbatter[0][i];
            cardAb += c.atBats(), cardHits += c.atBats() * c.average() / 1000.0;
        }
        for (int i = 0; i < totpitch[0]; ++i) {
            const newplayer& c = newpitcher[0][i];
            const double innings = le::u16(c.b, card::kInnings), started = c.b[card::kGamesStarted];
            cardInnings += innings, cardEarned += innings * c.era() / 900.0;
            cardStarts += started, cardComplete += c.b[card::kGamesStarted] / 8;
            if (started > 0) cardStarterInnings += innings;
        }
        const statblock s = stats(t);
        for (int k = 0; k < s.count(); ++k) {
            const playerst& e = *s.entry(k);
            if (!e.isPitcher()) continue;
            starts += e.starts();
            // A starter who never relieved: his innings are his starts'.
            if (e.starts() > 0 && e.starts() == e.games()) starterOuts += 3 * e.innings() + e.thirds(), starterStarts += e.starts();
        }
    }
    ASSERT_GT(ab, 0);
    ASSERT_GT(outs, 0);
    ASSERT_EQ(starts, 2 * 243);
    const double average = double(hits) / ab, cardAverage = cardHits / cardAb;
    const double era = 27.0 * earned / outs, cardEra = 9.0 * cardEarned / cardInnings;
    const double completeRate = double(complete) / starts, cardCompleteRate = cardComplete / cardStarts;
    const double perStart = starterOuts / 3.0 / starterStarts, cardPerStart = cardStarterInnings / cardStarts;
    EXPECT_NEAR(average / cardAverage, 1.0, 0.03) << average << " on the cards' " << cardAverage;
    EXPECT_NEAR(era / cardEra, 1.0, 0.05) << era << " on the cards' " << cardEra;
    EXPECT_NEAR(completeRate / cardCompleteRate, 1.0, 0.35) << completeRate << " on the cards' " << cardCompleteRate;
    EXPECT_NEAR(perStart / cardPerStart, 1.0, 0.10) << perStart << " innings a start on the cards' " << cardPerStart;
}

// The days played are done with: their business (the trade among it) is
// not taken up again by the first autoplay; the days to come wait for it.
TEST_F(SampleSeason, ThePlayedDaysBusinessIsDone) {
    int playingDays = 0, lastPlayed = -1;
    for (int day = 0; day < sched::kDays; ++day) {
        currentday = static_cast<int16_t>(day);
        ASSERT_TRUE(currentscheduleio(0));
        if (legschedule.games() > 0 && ++playingDays <= 81) lastPlayed = day;
    }
    ASSERT_GT(lastPlayed, 0);
    for (int day = 0; day < sched::kDays; ++day) {
        currentday = static_cast<int16_t>(day);
        ASSERT_TRUE(currentscheduleio(0));
        EXPECT_EQ(legschedule.transaction(), day <= lastPlayed ? 1 : 0) << day;
    }
}

// Every club of both sample leagues has its own ballpark and information
// files, as the club notebook and the guide read them.
TEST_F(SampleSeason, EveryClubHasItsParkAndInformation) {
    const struct {
        const char* key;
        int clubs;
    } leagues[] = {{kLeague, kClubs}, {"2026DM", 4}};
    for (const auto& league : leagues) {
        SCOPED_TRACE(league.key);
        std::memcpy(currentleague, league.key, 7);
        ASSERT_TRUE(readleague(1));
        for (int slot = 0; slot < league.clubs; ++slot) {
            const std::string park = readall(path("rosters", league.key + (".B" + std::to_string(slot))));
            ASSERT_EQ(park.size(), bpark::kSize) << slot;
            currentballpark = static_cast<int16_t>(slot);
            ASSERT_TRUE(readballpark());
            EXPECT_EQ(std::memcmp(ballpark.b, park.data(), bpark::kSize), 0) << slot;
            // The park is one of the installation's, under the name its
            // pictures show (the park of its slot, else the first).
            static const char* const kParkNames[] = {"Demo Field", "Harbor Park", "Pine Grove", "Ironworks Yard",
                                                     "Summit Stadium"};
            char name[32];
            ballpark.name(name, sizeof name);
            const int number = ballpark.number();
            ASSERT_GE(number, 0);
            ASSERT_LT(number, 5);
            EXPECT_EQ(number, slot + 1 < 5 ? slot + 1 : 0) << slot;
            EXPECT_STREQ(name, kParkNames[number]) << slot;
            const std::string info = readall(path("rosters", league.key + (".I" + std::to_string(slot))));
            ASSERT_EQ(info.size(), newteammore::kSize) << slot;
            currentteam[0] = static_cast<uint8_t>(slot);
            ASSERT_TRUE(readroster(0));
            EXPECT_GT(teammore.capacity(), 0u) << slot;
            EXPECT_LE(teammore.attendance(), teammore.capacity()) << slot;
            EXPECT_NE(teammore.people(0), "") << slot;
            EXPECT_NE(teammore.webSite(), "") << slot;
        }
    }
}

// The build's season against one played again here from the same seed:
// every file of the league the same bytes, but for a keyed file's identity
// (drawn at random when the file is made, so that a journal is never
// carried into another file) and its header page's checksum.
TEST_F(SampleSeason, PlayedAgainFromTheSeedItIsTheSameBytes) {
    const fs::path built = fs::path(KV_BINARY_DIR) / "sample_season";
    ASSERT_TRUE(fs::exists(built / "season.stamp")) << "the build plays the season";
    const std::string again = root_ + "/again";
    ASSERT_TRUE(host_set_data_root(again.c_str()));
    ASSERT_TRUE(host_make_season_sample(-1));
    int compared = 0;
    for (const char* sub : {"rosters", "stats", "data"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(again) / sub)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(kLeague, 0) != 0 && name != "Circuit.enc" && name != "legtot.fil") continue;
            if (name.find("journal") != std::string::npos) continue;
            const std::string mine = readall(entry.path()), theirs = readall(built / sub / name);
            ASSERT_EQ(mine.size(), theirs.size()) << name;
            std::string a = mine, b = theirs;
            if (name == "Circuit.enc" || name == "2026NCb.LOG") {
                ASSERT_GE(a.size(), size_t(rwkeyed::kPageSize)) << name;
                for (std::string* bytes : {&a, &b}) {
                    bytes->replace(rwkeyed::kIdAt, 8, 8, '\0');
                    bytes->replace(rwkeyed::kPageData, 4, 4, '\0');
                }
            }
            EXPECT_TRUE(a == b) << name;
            ++compared;
        }
    }
    EXPECT_GE(compared, 20);
}

// The season whatever compiler or optimisation built the program that
// played it: the same bytes in every file of the sample (its keyed files
// after their header pages), folded into one figure. A change of the
// sample or of the engine's play changes the figure on purpose; anything
// else changing it in one build only is a season that hangs on something
// beside its seed (two draws taken as the arguments of one call, whose
// order each compiler chooses, were such a thing).
TEST_F(SampleSeason, EveryBuildPlaysTheSameSeason) {
    const fs::path built = fs::path(KV_BINARY_DIR) / "sample_season";
    ASSERT_TRUE(fs::exists(built / "season.stamp")) << "the build plays the season";
    std::vector<fs::path> files;
    for (const char* sub : {"rosters", "stats", "data"})
        for (const auto& entry : fs::directory_iterator(built / sub))
            if (const std::string name = entry.path().filename().string();
                entry.is_regular_file() && name.find("journal") == std::string::npos &&
                (std::string(sub) != "data" || name == "legtot.fil"))
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    uint64_t digest = 0xcbf29ce484222325ull;
    auto add = [&](const std::string& bytes, size_t from) {
        for (size_t i = from; i < bytes.size(); ++i) digest = (digest ^ uint8_t(bytes[i])) * 0x100000001b3ull;
    };
    for (const fs::path& file : files) {
        const std::string name = file.parent_path().filename().string() + "/" + file.filename().string();
        add(name, 0);
        const std::string bytes = readall(file);
        const bool keyed = name.ends_with(".enc") || name.ends_with(".LOG");
        add(bytes, keyed ? std::min(bytes.size(), size_t(rwkeyed::kPageSize)) : 0);
    }
    EXPECT_GE(files.size(), 40u);
    EXPECT_EQ(digest, 0x31e7b6ad20c4ded2ull) << std::hex << digest << " over " << std::dec << files.size() << " files";
}

}  // namespace

}  // namespace sample_season_test
