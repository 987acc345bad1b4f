// The game log file as the statistics windows read it, on a keyed file
// written here: a player's log found by the key of his statistics record, a
// log of 180 games without an end mark, and the bounded cases of damaged
// files (an offset past the data, a value cut short, no file at all), which
// answer zeros instead of stale or foreign bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "host/game_records.h"
#include "host/globals.h"
#include "host/log_records.h"
#include "platform/rw/rwbtree.h"
#include "platform/rw/rwcstring.h"
#include "platform/rw/rwfile.h"
#include "ui/stats/game_log_file.h"

namespace {

namespace fs = std::filesystem;

class GameLogFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("gamelog." + std::to_string(::getpid()) + "." +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        savedDir = StatsDirectory;
        std::memcpy(savedLeague, currentleague, sizeof savedLeague);
        std::snprintf(StatsDirectory.path, sizeof StatsDirectory.path, "%s", dir.c_str());
        std::snprintf(currentleague, sizeof currentleague, "%s", "2026T");
        stats.clear();
        stats.set_year(2026);
        stats.set_type('B');
        stats.set_abbrev("LA");  // two letters: a blank before them in the key
        stats.set_initial('M');
        stats.set_lastName("Quintero");
    }
    void TearDown() override {
        StatsDirectory = savedDir;
        std::memcpy(currentleague, savedLeague, sizeof savedLeague);
        fs::remove_all(dir);
    }
    fs::path file() const { return dir / "2026Tb.LOG"; }

    // Writes values under keys (offset -1: a fresh block of the value's
    // size; -3: a fresh 100-byte block, the file's last, so that a longer
    // value read there is cut short by the file's end; otherwise the key
    // points at that offset).
    void Write(const std::string& key, const void* value, size_t size, long offset = -1) {
        RWFileManager f(file().c_str());
        ASSERT_TRUE(f.isValid());
        RWBTreeOnDisk tree(f, 10, 0, kGameLogKeyLength, 0, RWNIL, 0, 10, 10);
        ASSERT_TRUE(tree.isValid());
        RWoffset at = offset;
        if (offset == -3) {
            at = f.allocate(100);
            ASSERT_NE(at, RWNIL);
        } else if (offset == -1) {
            at = f.allocate(size);
            ASSERT_NE(at, RWNIL);
            ASSERT_TRUE(f.SeekTo(at));
            ASSERT_TRUE(f.Write(value, size));
        }
        ASSERT_EQ(tree.insertKeyAndValue(key.c_str(), at), 1);
        ASSERT_TRUE(f.Flush());
    }

    fs::path dir;
    s_dir savedDir{};
    char savedLeague[kLeagueNameSize] = {};
    playerst stats;
};

TEST_F(GameLogFile, KeysFollowTheRecordsKindAndAFullLogIsReadToItsLastGame) {
    EXPECT_EQ(gamelogkey('B', stats), "B2026 LAMQuintero");
    EXPECT_EQ(gamelogkind(stats, false), 'B');
    EXPECT_EQ(gamelogkind(stats, true), '2');
    playerst p = stats;
    for (uint8_t kind : {uint8_t('P'), uint8_t('U'), uint8_t(0)}) {
        p.set_type(kind);
        // Only 'P' in a statistics record is a pitcher.
        EXPECT_EQ(gamelogkind(p, true), kind == 'P' ? '1' : '2') << int(kind);
    }
    EXPECT_EQ(teammisckey(0), "MiscTeamTotals0");
    EXPECT_EQ(teammisckey(29), "MiscTeamTotals29");

    // 180 games, the first against club 0 by club 0's opponent: no entry
    // ends the list, and the reader stops after the 180th.
    auto log = std::make_unique<batterlog>();
    log->clear();
    for (int g = 0; g < batterlog::kGames; ++g) {
        batlogentry& e = log->games[g];
        e.set_day(g);
        e.set_team(g == 0 ? 0 : 3);
        e.set_opponent(g == 0 ? 4 : 0);
        e.set_atBatsVsR(4);
    }
    Write(gamelogkey('B', stats), log->data(), batterlog::kSize);
    UGameLogFile f;
    ASSERT_TRUE(f.IsOpen());
    auto read = std::make_unique<batterlog>();
    ASSERT_TRUE(f.Find(gamelogkey('B', stats), read->data(), batterlog::kSize));
    EXPECT_EQ(read->count(), 180);
    EXPECT_EQ(std::memcmp(read->data(), log->data(), batterlog::kSize), 0);
    std::string keys;
    f.Walk([&](const std::string& key, long) { keys += key + ";"; });
    EXPECT_EQ(keys, "B2026 LAMQuintero;");
}

TEST_F(GameLogFile, DamagedOrMissingValuesReadAsZerosNeverAsStaleBytes) {
    struct Case {
        const char* what;
        long offset;  // -2: no key written
    };
    miscst misc;
    misc.clear();
    misc.set_holds(7);
    // A small value first, so that the file's data ends soon after it.
    Write("MiscTeamTotals0", misc.b, miscst::kSize);
    const Case cases[] = {
            {"an absent key", -2},
            {"an offset far past the file's data", 1L << 30},
            {"a value cut short by the end of the file", -3},
            {"a negative offset", -7},
    };
    for (const Case& c : cases) {
        const std::string key = std::string("1") + c.what;  // keys of their own
        const std::string cut = key.substr(0, kGameLogKeyLength);
        if (c.offset != -2) Write(cut, nullptr, 0, c.offset);
        UGameLogFile f;
        ASSERT_TRUE(f.IsOpen()) << c.what;
        miscst out;
        std::memset(out.b, 0xAB, sizeof out.b);  // an earlier reader's bytes
        EXPECT_FALSE(f.Find(key, out.b, miscst::kSize)) << c.what;
        for (uint8_t b : out.b) ASSERT_EQ(b, 0) << c.what;
    }
    {
        UGameLogFile f;
        miscst out;
        ASSERT_TRUE(f.Find("MiscTeamTotals0", out.b, miscst::kSize));
        EXPECT_EQ(out.holds(), 7);
    }
    // No file: nothing is made, every lookup answers zeros.
    fs::remove(file());
    UGameLogFile none;
    EXPECT_FALSE(none.IsOpen());
    miscst out;
    std::memset(out.b, 0xAB, sizeof out.b);
    EXPECT_FALSE(none.Find("MiscTeamTotals0", out.b, miscst::kSize));
    for (uint8_t b : out.b) ASSERT_EQ(b, 0);
    EXPECT_FALSE(fs::exists(file()));
}

}  // namespace
