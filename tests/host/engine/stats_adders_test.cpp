// The statistics adders: one player's records summed, taken apart and
// merged into his traded record; a change carried into his club's totals
// and into his traded record; and a set of league file writes that reach
// their files together or not at all (the host's kill hook fails one).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/hooks.h"
#include "host/stats_adders.h"
#include "host/traded_stats.h"
#include "tests/host/engine/sample_root.h"

namespace stats_adders_test {

using namespace enginetest;
namespace fs = std::filesystem;

namespace {

constexpr const char* kLeague = "2026NC";

playerst player(char type, int games, uint8_t status) {
    playerst r;
    r.clear();
    r.set_year(2026);
    r.set_type(uint8_t(type));
    r.set_abbrev("FAL");
    r.set_initial('J');
    r.set_lastName("Ames");
    r.set_status(status);
    r.set_games(uint8_t(games));
    return r;
}

// Batter and pitcher records summed (0), taken apart (2) and merged into a
// traded record (1): the counts of the kind add up, at their widths; what
// says who he is stays; status values come only from the active club's
// entry in a merge.
TEST(StatsAdders, CountsCombineByKindAndStatusComesFromTheActiveClub) {
    struct Case {
        const char* name;
        int mode;
        uint8_t otherStatus;
        int games, atBatsVsR, doubles, injury, longStreak;
    };
    const Case cases[] = {
            {"sum", 0, 'A', 15, 310, 12, 5, 9},
            {"difference", 2, 'A', 5, 290, 4, 5, 7},
            {"merge from the club he left", 1, 'I', 15, 310, 12, 5, 9},
            {"merge from the club he is with", 1, 'A', 15, 310, 12, 2, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        batterstats = player('B', 10, 'I');
        batterstats.set_atBatsVsR(300);
        batterstats.set_doublesVsR(8);
        batterstats.set_injuryDays(5);
        batterstats.set_longStreak(7);
        batterstats.set_position(6);
        workstatb = player('B', 5, c.otherStatus);
        workstatb.set_code(44);
        workstatb.set_atBatsVsR(10);
        workstatb.set_doublesVsR(4);
        workstatb.set_injuryDays(2);
        workstatb.set_longStreak(9);
        workstatb.set_position(6);
        ASSERT_EQ(addinbatterstats(c.mode), 1);
        EXPECT_EQ(batterstats.games(), c.games);
        EXPECT_EQ(batterstats.atBatsVsR(), c.atBatsVsR);
        EXPECT_EQ(batterstats.doublesVsR(), c.doubles);
        EXPECT_EQ(batterstats.injuryDays(), c.injury);
        EXPECT_EQ(batterstats.longStreak(), c.mode == 2 ? 7 : c.longStreak);
        EXPECT_EQ(batterstats.position(), 6) << "a position is no count";
        EXPECT_EQ(batterstats.status(), c.mode == 1 && c.otherStatus == 'A' ? 'A' : 'I');
        EXPECT_EQ(batterstats.code(), c.mode == 1 && c.otherStatus == 'A' ? 44 : 0);
    }
    EXPECT_EQ(addinbatterstats(3), 0);

    // A pitcher's games and pitching counts add; his consecutive games and
    // days to his next start are status values; his hand is not a count.
    pitcherstats = player('P', 20, 'I');
    pitcherstats.set_earnedRuns(40);
    pitcherstats.set_thirds(2);
    pitcherstats.set_daysToNext(3);
    pitcherstats.set_hand('L');
    workstatp = player('P', 6, 'A');
    workstatp.set_earnedRuns(25);
    workstatp.set_thirds(1);
    workstatp.set_daysToNext(1);
    workstatp.set_hand('L');
    const int innings = pitcherstats.innings() + workstatp.innings();
    ASSERT_EQ(addinpitcherstats(1), 1);
    EXPECT_EQ(pitcherstats.games(), 26);
    EXPECT_EQ(pitcherstats.earnedRuns(), 65);
    // Two thirds and one make a whole inning.
    EXPECT_EQ(pitcherstats.thirds(), 0);
    EXPECT_EQ(pitcherstats.innings(), innings + 1);
    EXPECT_EQ(pitcherstats.daysToNext(), 1);
    EXPECT_EQ(pitcherstats.hand(), 'L');
}

// Change records (a difference: below zero in a byte as its low byte) are
// carried into the club's totals, thirds of an inning carried into
// innings.
TEST(StatsAdders, ChangesReachTheClubTotals) {
    workstatt.clear();
    workstatt.set_batVsR(tlb::kDoubles, 20);
    workstatt.set_batVsL(tlb::kAtBats, 100);
    workstatt.set_innings(50);
    workstatt.set_thirds(2);
    workstatt.set_errorsMade(7);
    workstatb = player('B', 0, 'A');
    workstatb.set_doublesVsR(uint8_t(-3));
    workstatb.set_atBatsVsL(int16_t(-12));
    workstatb.set_errors(2);
    workstatp = player('P', 0, 'A');
    workstatp.set_thirds(2);
    workstatp.set_innings(1);
    workstatp.set_pitHitsVsR(9);
    ASSERT_EQ(addplayerstoteam(1), 1);
    EXPECT_EQ(workstatt.batVsR(tlb::kDoubles), 17);
    EXPECT_EQ(workstatt.batVsL(tlb::kAtBats), 88);
    EXPECT_EQ(workstatt.innings(), 52);
    EXPECT_EQ(workstatt.thirds(), 1);
    EXPECT_EQ(workstatt.errorsMade(), 9);
    EXPECT_EQ(workstatt.pitVsR(tlp::kHits), 9);
}

class TradedUpdate : public SampleRootTest {
protected:
    void SetUp() override {
        SampleRootTest::SetUp();
        std::snprintf(currentleague, sizeof currentleague, "%s", kLeague);
        ASSERT_TRUE(readleague(1));
        transcript().clear();
    }
    fs::path Stats(const std::string& name) const { return fs::path(dir) / "stats" / name; }
    fs::path Traded() const { return Stats(std::string(kLeague) + ".TRD"); }
};

// The sample's traded player: his change reaches record 1 of the traded
// file; a player with no number changes nothing; a number past the count is
// refused and the file left as it was.
TEST_F(TradedUpdate, AChangeReachesThePlayersTradedRecordOnly) {
    const std::string before = readall(Traded());
    ASSERT_EQ(before.size(), 2u + 96);
    playerst record;
    ASSERT_TRUE(readtradednumber(1, &record));

    batterstats = record;
    batterstats.set_status('A');
    batterstats.set_injuryDays(4);
    workstatb = player('B', 2, 'A');
    workstatb.set_hitsVsR(3);
    ASSERT_EQ(updatetradedplayer('B', 5), 1);
    playerst after;
    ASSERT_TRUE(readtradednumber(1, &after));
    EXPECT_EQ(after.games(), record.games() + 2);
    EXPECT_EQ(after.hitsVsR(), record.hitsVsR() + 3);
    EXPECT_EQ(after.injuryDays(), 4);
    EXPECT_EQ(after.lastName(), record.lastName());

    const std::string changed = readall(Traded());
    batterstats.set_multiTeam(0);
    EXPECT_EQ(updatetradedplayer('B', 5), 1);
    batterstats.set_multiTeam(2);
    EXPECT_EQ(updatetradedplayer('B', 5), 0);
    EXPECT_EQ(readall(Traded()), changed);

    // Read and written by the number in byte 9.
    batterstats.clear();
    batterstats.set_multiTeam(1);
    ASSERT_EQ(readwritetraded(0, 1), 1);
    EXPECT_EQ(std::memcmp(batterstats.b, changed.data() + 2, 96), 0);
    batterstats.set_runs(uint8_t(batterstats.runs() + 1));
    ASSERT_EQ(readwritetraded(0, 0), 1);
    EXPECT_EQ(readall(Traded())[2 + playerst::at::runs], char(batterstats.runs()));
    batterstats.set_multiTeam(9);
    EXPECT_EQ(readwritetraded(0, 0), 0);
}

// The temporary files left in the statistics folder.
int temporaries(const fs::path& folder) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder)) n += e.path().filename().string().rfind(".dvtmp", 0) == 0;
    return n;
}

// Writes between beginfileset and endfileset reach their files together:
// read back from where they are held meanwhile, all put in place on
// commit, none when one write fails or the set is dropped; a file written
// twice in a set ends with its last bytes, and no held copy stays behind.
TEST_F(TradedUpdate, AFileSetIsWrittenWholeOrNotAtAll) {
    currentteam[0] = 0;
    ASSERT_TRUE(readplayerstats(0));
    ASSERT_TRUE(readleaguestats(0));
    const fs::path players = Stats(std::string(kLeague) + ".S0"), league = Stats(std::string(kLeague) + ".LST");
    const std::string playersBefore = readall(players), leagueBefore = readall(league);
    playerstats[0].entry(0)->set_games(uint8_t(playerstats[0].entry(0)->games() + 1));
    leaguestats.set_wins(1, uint8_t(leaguestats.wins(1) + 1));

    for (int kill : {1, 0, -1}) {
        SCOPED_TRACE(kill);
        ASSERT_EQ(beginfileset(), 1);
        host_kill_writes_from(kill);
        const bool written = writeplayerstats(0) && writeleaguestats(0);
        host_kill_writes_from(-1);
        EXPECT_EQ(written, kill < 0);
        if (written) {
            // Held back, but read as written.
            EXPECT_EQ(readall(players), playersBefore);
            statblock held = playerstats[0];
            ASSERT_TRUE(readplayerstats(0));
            EXPECT_EQ(std::memcmp(held.b, playerstats[0].b, sizeof held.b), 0);
        }
        EXPECT_EQ(endfileset(1), kill < 0 ? 1 : 0);
        EXPECT_EQ(readall(players) != playersBefore, kill < 0);
        EXPECT_EQ(readall(league) != leagueBefore, kill < 0);
        // The set's files are held in memory: a kill in it leaves no
        // temporary file behind, and nothing of the set on disk.
        EXPECT_EQ(temporaries(players.parent_path()), 0);
    }
    // Written twice in one set: the second copy is the one put in place.
    const std::string playersOnce = readall(players);
    ASSERT_EQ(beginfileset(), 1);
    playerstats[0].entry(0)->set_games(uint8_t(playerstats[0].entry(0)->games() + 1));
    ASSERT_TRUE(writeplayerstats(0));
    const std::string first = readall(players);
    playerstats[0].entry(0)->set_games(uint8_t(playerstats[0].entry(0)->games() + 1));
    ASSERT_TRUE(writeplayerstats(0));
    statblock twice = playerstats[0];
    EXPECT_EQ(endfileset(1), 1);
    EXPECT_EQ(first, playersOnce) << "nothing in place before the set is";
    ASSERT_TRUE(readplayerstats(0));
    EXPECT_EQ(std::memcmp(twice.b, playerstats[0].b, sizeof twice.b), 0);
    EXPECT_EQ(temporaries(players.parent_path()), 0);
    // Dropped: nothing reaches the files.
    const std::string playersNow = readall(players);
    playerstats[0].entry(0)->set_games(0);
    ASSERT_EQ(beginfileset(), 1);
    ASSERT_TRUE(writeplayerstats(0));
    EXPECT_EQ(endfileset(0), 0);
    EXPECT_EQ(readall(players), playersNow);
    EXPECT_EQ(temporaries(players.parent_path()), 0);
}

}  // namespace

namespace {

// What a stream opened for reading finds in a league file.
std::string streamed(const char* name) {
    std::string out;
    if (FILE* f = dfopen(&StatsDirectory, name, "rb")) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

// An open set put aside: a reader's stream finds the held copy while the
// set is open and the file's own bytes while it is aside; writes meanwhile
// go straight to their files, and a set of their own, dropped, takes
// nothing of the one put aside, which is put in place when taken up again.
TEST_F(TradedUpdate, ASetPutAsideLetsOtherWorkWriteAndKeepsItsOwnFiles) {
    currentteam[0] = 0;
    currentteam[1] = 1;
    ASSERT_TRUE(readplayerstats(0));
    ASSERT_TRUE(readplayerstats(1));
    ASSERT_TRUE(readleaguestats(0));
    const fs::path others = Stats(std::string(kLeague) + ".S1");
    const std::string othersBefore = readall(others);
    const std::string playersName = std::string(kLeague) + ".S0", leagueName = std::string(kLeague) + ".LST";
    const fs::path players = Stats(playersName), league = Stats(leagueName);
    const std::string playersBefore = readall(players), leagueBefore = readall(league);

    EXPECT_EQ(pausefileset(1), 0) << "no set to put aside";
    ASSERT_EQ(beginfileset(), 1);
    playerstats[0].entry(0)->set_games(uint8_t(playerstats[0].entry(0)->games() + 1));
    ASSERT_TRUE(writeplayerstats(0));
    const std::string held = streamed(playersName.c_str());
    EXPECT_NE(held, playersBefore) << "a stream reads the held copy";
    EXPECT_EQ(readall(players), playersBefore);

    ASSERT_EQ(pausefileset(1), 1);
    EXPECT_EQ(streamed(playersName.c_str()), playersBefore);
    leaguestats.set_wins(1, uint8_t(leaguestats.wins(1) + 1));
    ASSERT_TRUE(writeleaguestats(0));
    const std::string leagueWritten = readall(league);
    EXPECT_NE(leagueWritten, leagueBefore) << "written at once while the set is aside";
    ASSERT_EQ(beginfileset(), 1);
    playerstats[1].entry(0)->set_games(uint8_t(playerstats[1].entry(0)->games() + 1));
    ASSERT_TRUE(writeplayerstats(1));
    EXPECT_EQ(endfileset(0), 0);
    EXPECT_EQ(readall(others), othersBefore);
    ASSERT_EQ(pausefileset(0), 1);

    EXPECT_EQ(streamed(playersName.c_str()), held);
    EXPECT_EQ(endfileset(1), 1);
    EXPECT_EQ(readall(players), held);
    EXPECT_EQ(readall(league), leagueWritten);
    EXPECT_EQ(temporaries(players.parent_path()), 0);
}

}  // namespace

}  // namespace stats_adders_test
