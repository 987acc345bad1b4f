// A league game's end writes the clubs' statistics and rosters, the
// head-to-head table, the line score, the game logs, the traded file and
// the schedule. A kill at any one of those writes (and so at every write
// after it) leaves each file as it was or as the whole game leaves it,
// never torn: shown by failing each write in turn through the host's kill
// hook and comparing every league file with its bytes before and after
// the game played without a kill.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <unistd.h>

#include "platform/rw/rwkeyed_store.h"
#include "tests/host/engine/sample_root.h"

namespace killed_writes_test {

using namespace enginetest;
namespace fs = std::filesystem;

namespace {

constexpr const char* kLeague = "2026DM";

bool keyed(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, ".LOG") == 0; }

class KilledWrites : public SampleRootTest {
protected:
    // The message checks below see only this test's messages.
    void SetUp() override {
        SampleRootTest::SetUp();
        transcript().clear();
    }
    void TearDown() override {
        host_kill_writes_from(-1);
        SampleRootTest::TearDown();
    }

    // The league's files in its two folders ("stats/2026DM.S0"), without
    // temporary files a kill left or the keyed file's journal.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> out;
        for (const char* sub : {"rosters", "stats"})
            for (const auto& e : fs::directory_iterator(fs::path(dir) / sub)) {
                const std::string name = e.path().filename().string();
                if (name.rfind(kLeague, 0) != 0 || name.find("journal") != std::string::npos) continue;
                out[std::string(sub) + "/" + name] = readall(e.path());
            }
        return out;
    }
    void restore(const std::map<std::string, std::string>& before) const {
        for (const char* sub : {"rosters", "stats"})
            for (const auto& e : fs::directory_iterator(fs::path(dir) / sub)) {
                const std::string name = e.path().filename().string();
                if (name.rfind(kLeague, 0) == 0 || name.rfind(".dvtmp", 0) == 0) fs::remove(e.path());
            }
        for (const auto& [name, bytes] : before) std::ofstream(fs::path(dir) / name, std::ios::binary) << bytes;
    }
    // Game 0 of day 0 as a league game, under one seed.
    void play() {
        ASSERT_TRUE(setupschedulegame(kLeague, 0, 0, true));
        lgamenumber = static_cast<int16_t>(leaguestats.gamesPlayed() + 1);
        host_fix_random_seeds(31, 5);
        seedrandnum();
        ASSERT_EQ(playautogame(), 1);
    }
};

TEST_F(KilledWrites, AKillAtAnyWriteLeavesEachFileOldOrNew) {
    // The home club's leadoff man is a multi-team player, so that the
    // traded file is among the files the game writes.
    ASSERT_TRUE(setupschedulegame(kLeague, 0, 0, true));
    ASSERT_TRUE(readplayerstats(0));
    playerst* mine = FindStats(0, uint8_t(gamelineup[0][0]));
    ASSERT_NE(mine, nullptr);
    mine->set_multiTeam(1);
    ASSERT_TRUE(writeplayerstats(0));
    {
        std::ofstream out(fs::path(dir) / "stats" / "2026DM.TRD", std::ios::binary);
        const char count[2] = {1, 0};
        out.write(count, 2);
        out.write(reinterpret_cast<const char*>(mine->b), playerst::kSize);
    }
    const std::map<std::string, std::string> before = files();

    host_kill_writes_from(-1);
    play();
    const int writes = host_kill_writes_from(-1);
    ASSERT_TRUE(transcript().errors.empty()) << transcript().errors.front();
    const std::map<std::string, std::string> after = files();
    std::set<std::string> changed;
    for (const auto& [name, bytes] : after)
        if (!before.count(name) || before.at(name) != bytes) changed.insert(name);
    for (const char* name : {"stats/2026DM.S0", "stats/2026DM.S1", "stats/2026DM.LST", "stats/2026DM.LSC",
                             "stats/2026DMb.LOG", "stats/2026DM.TRD", "rosters/2026DM.sch"})
        EXPECT_TRUE(changed.count(name)) << name << " is written by the game";
    ASSERT_GE(writes, int(changed.size()));

    int lastNew = -1;
    for (int k = 0; k < writes; ++k) {
        restore(before);
        host_kill_writes_from(k);
        transcript().clear();
        play();
        host_kill_writes_from(-1);
        EXPECT_FALSE(transcript().errors.empty()) << "a failed write is reported, kill at write " << k;
        const std::map<std::string, std::string> now = files();
        int fresh = 0;
        for (const std::string& name : changed) {
            const bool had = before.count(name) != 0, has = now.count(name) != 0;
            if (!has) {
                EXPECT_FALSE(had) << name << " lost at write " << k;
                continue;
            }
            const std::string& bytes = now.at(name);
            const size_t from = keyed(name) ? rwkeyed::kPageSize : 0;
            auto same = [&](const std::string& other) {
                return other.size() == bytes.size() && bytes.compare(from, std::string::npos, other, from, std::string::npos) == 0;
            };
            const bool isOld = had && same(before.at(name)), isNew = same(after.at(name));
            EXPECT_TRUE(isOld || isNew) << name << " is torn by a kill at write " << k;
            fresh += isNew && !isOld;
        }
        // Files reach their new bytes one write after another: a later kill
        // never leaves fewer of them new, the first leaves none.
        if (k == 0) { EXPECT_EQ(fresh, 0); }
        EXPECT_GE(fresh, lastNew) << "kill at write " << k;
        lastNew = fresh;
    }
    EXPECT_LT(lastNew, int(changed.size())) << "a kill at the last write keeps its file old";
}

}  // namespace

}  // namespace killed_writes_test
