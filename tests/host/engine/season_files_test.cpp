// What a league game leaves in the league's season files: the line score
// appended, the game logs and misc records of the keyed game log file, the
// clubs' season records and the head-to-head table, and the traded file of
// a multi-team player; and a season of the sample league played twice with
// one seed leaves the same bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

#include "host/log_records.h"
#include "platform/rw/rwbtree.h"
#include "platform/rw/rwfile.h"
#include "platform/rw/rwkeyed_store.h"
#include "tests/host/engine/sample_root.h"

namespace season_files_test {

using namespace enginetest;
namespace fs = std::filesystem;

namespace {

constexpr const char* kLeague = "2026DM";

class SeasonFiles : public SampleRootTest {
protected:

    // Plays game g of a day as a league game under a fixed seed.
    void play(int day, int g, uint64_t seed) {
        ASSERT_TRUE(setupschedulegame(kLeague, day, g, true));
        before[0] = playerstats[0];
        before[1] = playerstats[1];
        lgamenumber = static_cast<int16_t>(leaguestats.gamesPlayed() + 1);
        host_fix_random_seeds(seed, 5);
        seedrandnum();
        transcript().clear();
        ASSERT_EQ(playautogame(), 1);
        ASSERT_TRUE(transcript().errors.empty()) << transcript().errors.front();
    }
    fs::path stats(const char* name) const { return fs::path(dir) / "stats" / name; }

    statblock before[2];  // the clubs' season records before the last game
};

struct KeyedFile {
    explicit KeyedFile(const fs::path& p) : f(p.c_str()), tree(f, 10, 0, 25, 0, RWNIL, 0, 10, 10) {}
    template <class R>
    bool get(const std::string& key, R& rec) {
        RWCString found;
        RWstoredValue at = RWNIL;
        rec.clear();
        return tree.findKeyAndValue(key.c_str(), found, at) && f.SeekTo(at) && f.Read(rec.data(), R::kSize);
    }
    RWFileManager f;
    RWBTreeOnDisk tree;
};

std::string keyof(char lead, const newplayer& c) {
    char team[5], last[17], key[40];
    le::gettext(c.b, card::kTeam, 4, team, sizeof team);
    le::gettext(c.b, card::kLastName, 16, last, sizeof last);
    snprintf(key, sizeof key, "%c%4d%3s%c%s", lead, int(le::u16(c.b, card::kYear)), team, char(c.b[card::kFirstName]),
             last);
    return key;
}

TEST_F(SeasonFiles, ALeagueGameAppendsItsLineScoreLogsAndRecords) {
    play(0, 0, 11);
    const int home = currentteam[0], visitors = currentteam[1];
    const int homeRuns = totrun[0], visitorRuns = totrun[1], innings = inning;
    const int visitorHits = tothit[1];
    const statblock homeBefore = before[0], homeAfter = playerstats[0];
    play(0, 1, 12);

    // Two line scores, the first one this game's, in the file's own layout.
    std::string bytes = readall(stats("2026DM.LSC"));
    ASSERT_EQ(bytes.size(), 2 * lsc::kSize);
    lsc first;
    std::memcpy(first.b, bytes.data(), lsc::kSize);
    EXPECT_EQ(le::i16(first.b, 0), 4);  // April
    EXPECT_EQ(le::i16(first.b, 2), 1);
    EXPECT_EQ(le::i16(first.b, 4), innings);
    EXPECT_EQ(le::i16(first.b, 6), home);
    EXPECT_EQ(le::i16(first.b, 8), visitors);
    EXPECT_EQ(le::i16(first.b, 10), homeRuns);
    EXPECT_EQ(le::i16(first.b, 12), visitorRuns);
    EXPECT_NE(first.winner(), "");
    EXPECT_NE(first.loser(), "");
    EXPECT_LE(first.winner().size(), 12u);

    // Every club of day 0 played once: one win or loss each, and the
    // head-to-head table holds the two games.
    ASSERT_TRUE(readleaguestats(0));
    EXPECT_EQ(leaguestats.gamesPlayed(), 2);
    const int winner = homeRuns > visitorRuns ? home : visitors, loser = winner == home ? visitors : home;
    EXPECT_EQ(leaguestats.winsOver(winner, loser), 1);
    EXPECT_EQ(leaguestats.winsOver(loser, winner), 0);
    for (int slot = 0; slot < 4; ++slot) {
        currentteam[0] = static_cast<uint8_t>(slot);
        ASSERT_TRUE(readroster(0));
        const teamst& ts = teamstats[0];
        EXPECT_EQ(ts.won() + ts.lost(), 1) << slot;
        EXPECT_EQ(ts.gamesPlayed(), 1) << slot;
        EXPECT_EQ(ts.wonHome() + ts.lostHome() + ts.wonRoad() + ts.lostRoad(), 1) << slot;
        EXPECT_EQ(ts.lastTen(0), slot == winner ? 1 : slot == loser ? 0 : ts.lastTen(0));
    }
    // The league record keeps each club's won-lost record too.
    ASSERT_TRUE(readleague(1));
    for (int slot = 0; slot < 4; ++slot) {
        currentteam[0] = static_cast<uint8_t>(slot);
        ASSERT_TRUE(readroster(0));
        EXPECT_EQ(leagueinfo.team(slot)->wins(), teamstats[0].won()) << slot;
        EXPECT_EQ(leagueinfo.team(slot)->losses(), teamstats[0].lost()) << slot;
    }

    // The starting batters' game logs and misc records in the keyed file.
    KeyedFile logs(stats("2026DMb.LOG"));
    ASSERT_TRUE(logs.f.isValid());
    currentteam[0] = static_cast<uint8_t>(home);
    ASSERT_TRUE(readroster(0));
    auto season = [](const statblock& b, int code) {
        for (int i = 0; i < b.count(); ++i)
            if (b.entry(i)->code() == code) return *b.entry(i);
        playerst none;
        none.clear();
        return none;
    };
    int found = 0, slotted = 0;
    for (int i = 0; i < kBatters; ++i) {
        const newplayer& c = newbatter[0][i];
        auto log = std::make_unique<batterlog>();
        if (!c.code() || !logs.get(keyof('B', c), *log)) continue;
        ++found;
        ASSERT_EQ(log->count(), 1) << keyof('B', c);
        const batlogentry& e = log->games[0];
        EXPECT_EQ(e.day(), 0);
        EXPECT_EQ(e.team(), home);
        EXPECT_EQ(e.opponent(), visitors);
        // What the game added to his season record.
        const playerst was = season(homeBefore, c.code()), is = season(homeAfter, c.code());
        EXPECT_EQ(e.atBatsVsL() + e.atBatsVsR(), is.atBats() - was.atBats());
        EXPECT_EQ(e.hitsVsL() + e.hitsVsR(), is.hits() - was.hits());
        EXPECT_EQ(e.homeRuns(), is.homeRuns() - was.homeRuns());
        auto misc = std::make_unique<miscst>();
        ASSERT_TRUE(logs.get(keyof('2', c), *misc));
        EXPECT_EQ(misc->lastName(), is.lastName());
        // His game's line under the lineup slot he ended the game in.
        int slotAtBats = 0;
        for (int n = 1; n <= 9; ++n) slotAtBats += misc->line(n, 0);
        if (slotAtBats) {
            ++slotted;
            EXPECT_EQ(slotAtBats, e.atBatsVsL() + e.atBatsVsR()) << keyof('2', c);
        }
    }
    EXPECT_GE(found, 9);
    EXPECT_GE(slotted, 8) << "the lineup's batters have their slot's line";
    auto team = std::make_unique<miscst>();
    ASSERT_TRUE(logs.get("MiscTeamTotals" + std::to_string(home), *team));
    EXPECT_GE(team->outsPitched(0) + team->outsPitched(1), 3 * 8);
    // The hits the home club's pitchers allowed, as starter and relievers.
    EXPECT_EQ(team->against(0, 1) + team->against(1, 1), visitorHits);
    EXPECT_GT(team->pitches(0), 0);
}

// A window may make another league current while a game is on: the game's
// end writes its statistics, schedule and logs to the game's league, and
// the league current at its end keeps every byte.
TEST_F(SeasonFiles, AGamesEndWritesTheGamesLeagueWhateverLeagueIsCurrent) {
    ASSERT_TRUE(setupschedulegame(kLeague, 0, 0, true));
    lgamenumber = static_cast<int16_t>(leaguestats.gamesPlayed() + 1);
    host_fix_random_seeds(11, 5);
    seedrandnum();
    // Another league, its files a copy of the game's, made current.
    std::map<fs::path, std::string> others, own;
    for (const char* folder : {"rosters", "stats"})
        for (const auto& e : fs::directory_iterator(fs::path(dir) / folder)) {
            const std::string name = e.path().filename().string();
            if (name.rfind(kLeague, 0) != 0) continue;
            const fs::path copy = e.path().parent_path() / ("2026XY" + name.substr(6));
            fs::copy_file(e.path(), copy);
            others[copy] = readall(copy);
            own[e.path()] = readall(e.path());
        }
    std::snprintf(currentleague, sizeof currentleague, "2026XY");
    ASSERT_TRUE(readleague(1));
    currentteam[0] = currentteam[1] = 0;
    transcript().clear();
    ASSERT_EQ(playautogame(), 1);
    ASSERT_TRUE(transcript().errors.empty()) << transcript().errors.front();
    for (const auto& [path, bytes] : others) EXPECT_EQ(readall(path), bytes) << path;
    int changed = 0;
    for (const auto& [path, bytes] : own) changed += readall(path) != bytes;
    EXPECT_GT(changed, 0) << "the game's league kept its files";
    EXPECT_STREQ(currentleague, kLeague);
}

TEST_F(SeasonFiles, AMultiTeamPlayersGameReachesHisTradedRecord) {
    // The home club's leadoff man came from another club: record 1 of the
    // traded file holds his combined season so far.
    ASSERT_TRUE(setupschedulegame(kLeague, 0, 0, true));
    const int home = currentteam[0], leadoff = uint8_t(gamelineup[0][0]);
    ASSERT_TRUE(readplayerstats(0));
    playerst* mine = FindStats(0, leadoff);
    ASSERT_NE(mine, nullptr);
    mine->set_multiTeam(1);
    mine->set_status('A');
    currentteam[0] = static_cast<uint8_t>(home);
    ASSERT_TRUE(writeplayerstats(0));
    playerst combined = *mine;
    combined.set_atBatsVsR(combined.atBatsVsR() + 40);
    combined.set_hitsVsR(combined.hitsVsR() + 12);
    combined.set_games(combined.games() + 10);
    {
        std::ofstream out(stats("2026DM.TRD"), std::ios::binary);
        const char count[2] = {1, 0};
        out.write(count, 2);
        out.write(reinterpret_cast<const char*>(combined.b), playerst::kSize);
    }
    const playerst before = *mine;
    play(0, 0, 21);
    const playerst* after = FindStats(0, leadoff);
    ASSERT_NE(after, nullptr);
    ASSERT_GT(after->games(), before.games());
    std::string bytes = readall(stats("2026DM.TRD"));
    ASSERT_EQ(bytes.size(), 2u + playerst::kSize);
    playerst traded;
    std::memcpy(traded.b, bytes.data() + 2, playerst::kSize);
    EXPECT_EQ(traded.games(), combined.games() + 1);
    EXPECT_EQ(traded.atBats() - combined.atBats(), after->atBats() - before.atBats());
    EXPECT_EQ(traded.hits() - combined.hits(), after->hits() - before.hits());
    EXPECT_EQ(traded.runs() - combined.runs(), after->runs() - before.runs());
    EXPECT_EQ(traded.multiTeam(), 1);
}

// What the screens of the day's other games read of a league game: both
// clubs' highlight files hold its score after each inning and its final
// (a file of another day, the sample's, begun afresh), and its play account
// is in the print folder under its number, each half inning under its
// heading.
TEST_F(SeasonFiles, ALeagueGameLeavesItsInningsAndPlayAccountForTheDaysOtherGames) {
    play(1, 0, 21);
    const int number = lgamenumber;
    char home[17], visitors[17];
    battlers[0].name(home, sizeof home);
    battlers[1].name(visitors, sizeof visitors);
    for (int t = 0; t < 2; ++t) {
        SCOPED_TRACE(t);
        const std::string bytes = readall(stats(("2026DM.H" + std::to_string(currentteam[t])).c_str()));
        ASSERT_EQ(bytes.size(), size_t(inning) * scorebd::kSize) << "one record an inning, the last the final";
        int runs = 0;
        for (int i = 1; i <= inning; ++i) {
            scorebd s;
            std::memcpy(s.b, bytes.data() + size_t(i - 1) * scorebd::kSize, scorebd::kSize);
            runs += runinning[t][i];
            EXPECT_EQ(s.day(), 1);
            EXPECT_EQ(s.gameNumber(), number);
            EXPECT_EQ(int(s.inning()), i == inning ? 'F' : i);
            char name[17];
            s.homeName(name, sizeof name);
            EXPECT_STREQ(name, home);
            EXPECT_EQ(s.b[t == 0 ? scorebd::at::homeRuns : scorebd::at::visitorRuns], runs) << "inning " << i;
        }
        EXPECT_EQ(runs, totrun[t]);
    }
    char name[16];
    std::snprintf(name, sizeof name, "PAC%04d.prt", number);
    const std::string account = readall(fs::path(dir) / "print" / name);
    EXPECT_EQ(account.rfind(std::string(visitors) + " at " + home + "\n", 0), 0u) << account.substr(0, 80);
    EXPECT_NE(account.find("\n[1]TOP OF INNING 1\n"), std::string::npos);
    EXPECT_NE(account.find("\n[1]BOTTOM OF INNING " + std::to_string(inning - 1) + "\n"), std::string::npos);
}

}  // namespace

namespace {

// Every file of the statistics folder, by name.
// The files of Demo's season in the statistics folder.
std::map<std::string, std::string> statsfiles(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(fs::path(dir) / "stats"))
        if (e.is_regular_file() && e.path().filename().string().rfind(kLeague, 0) == 0)
            files[e.path().filename().string()] = readall(e.path());
    return files;
}

// The sample league's season up to each club's 162nd game, every game a
// league game under its own seed; the statistics folder afterwards.
std::map<std::string, std::string> playseason(const std::string& dir) {
    int played = 0;
    for (int day = 0; day < sched::kDays && played < 2 * 162; ++day)
        for (int g = 0; g < 2 && played < 2 * 162; ++g) {
            if (!setupschedulegame(kLeague, day, g, true)) continue;
            lgamenumber = static_cast<int16_t>(leaguestats.gamesPlayed() + 1);
            host_fix_random_seeds(static_cast<uint64_t>(1000 + played), 5);
            seedrandnum();
            if (playautogame() != 1) return {};
            ++played;
        }
    return statsfiles(dir);
}

TEST_F(SeasonFiles, ASeasonWritesEveryFileAndReplaysToTheSameBytes) {
    const std::map<std::string, std::string> first = playseason(dir);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.at("2026DM.LSC").size(), 2 * 162 * lsc::kSize);
    ASSERT_TRUE(readleaguestats(0));
    EXPECT_EQ(leaguestats.gamesPlayed(), 2 * 162);
    int games = 0;
    for (int slot = 0; slot < 4; ++slot) {
        currentteam[0] = static_cast<uint8_t>(slot);
        ASSERT_TRUE(readroster(0));
        games += teamstats[0].won() + teamstats[0].lost();
        EXPECT_EQ(teamstats[0].won() + teamstats[0].lost(), teamstats[0].gamesPlayed());
        int wins = 0;
        for (int o = 0; o < 4; ++o) wins += leaguestats.winsOver(slot, o);
        EXPECT_EQ(wins, teamstats[0].won()) << slot;
    }
    EXPECT_EQ(games, 4 * 162);
    EXPECT_TRUE(first.count("2026DMb.LOG"));

    // The same season again from a fresh sample league.
    ASSERT_TRUE(host_make_sample());
    for (const auto& e : fs::directory_iterator(fs::path(dir) / "stats"))
        if (e.path().filename().string().find(".LSC") != std::string::npos ||
            e.path().filename().string().find(".LOG") != std::string::npos ||
            e.path().filename().string().find(".LST") != std::string::npos)
            fs::remove(e.path());
    const std::map<std::string, std::string> second = playseason(dir);
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        const bool keyed = name.size() > 4 && name.compare(name.size() - 4, 4, ".LOG") == 0;
        if (!keyed) {
            EXPECT_TRUE(second.at(name) == bytes) << name << " differs";
            continue;
        }
        // A keyed file's header page carries the file's own random identity
        // (so that a journal can name the file it belongs to): the game logs
        // agree in every page after it, byte for byte.
        const std::string& again = second.at(name);
        ASSERT_EQ(again.size(), bytes.size()) << name;
        ASSERT_GT(bytes.size(), size_t(rwkeyed::kPageSize)) << name;
        EXPECT_TRUE(again.compare(rwkeyed::kPageSize, std::string::npos, bytes, rwkeyed::kPageSize, std::string::npos) == 0)
            << name << " differs after its header page";
    }
}

}  // namespace

}  // namespace season_files_test
