// The statistics recompute's second pass on the half-played "2026 Northern
// Circuit": its traded player's entries with his two clubs linked again
// with his record in a traded file started anew, which sums them; and the
// file's limit of 255 players.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/ui/league_dialog_driver.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"
#include "tests/stream_contents.h"

namespace {

namespace fs = std::filesystem;

class StatsRecompute : public TwoCopiesFixture<> {
protected:
    StatsRecompute() : TwoCopiesFixture<>(TwoCopiesSetup{.programs = TwoCopies::kScenes}) {}
    void Prepare() override {
        ASSERT_TRUE(settle());
        northern = leaguedialogs::Driver(t).LeagueRow("Northern");
        ASSERT_GE(northern, 0);
        ASSERT_TRUE(scene(0, "manager_select", std::to_string(northern) + " - - leagues").ok());
        ASSERT_TRUE(settle());
    }
    fs::path Traded() { return fs::path(t.root()) / "data" / "stats" / "2026NC.TRD"; }
    void Recompute() {
        ASSERT_EQ(t.host("scene 0 manager_menu " + std::to_string(CMD_RECOMPUTE_STATISTICS)), "ok ran");
        ASSERT_TRUE(settle());
    }
    // Each figure of the traded record against the sum of his entries.
    void ExpectSums(const std::string& why) {
        SCOPED_TRACE(why);
        SceneValues v = scene(0, "traded_sums");
        ASSERT_TRUE(v.ok()) << v.reply;
        EXPECT_EQ(v["count"], "1");
        EXPECT_EQ(v["entries"], "2") << "his entries with both clubs carry number 1";
        EXPECT_EQ(v["number"], "1");
        EXPECT_EQ(v["status"], "A");
        for (const char* f : {"games", "ab", "hits", "runs"}) {
            const std::string pair = v[f];
            const size_t slash = pair.find('/');
            ASSERT_NE(slash, std::string::npos) << f;
            EXPECT_EQ(pair.substr(0, slash), pair.substr(slash + 1)) << f;
            EXPECT_NE(pair.substr(0, slash), "0") << f;
        }
    }
    int northern = -1;
};

// The half-played season as its games wrote it: a recompute gives every
// club's statistics, its team record (shutouts, combined ones among them)
// and the traded file byte for byte again.
TEST_F(StatsRecompute, ARecomputeOfTheSeasonAsPlayedChangesNoFigure) {
    auto files = [&] {
        std::map<std::string, std::string> out;
        for (const char* folder : {"stats", "rosters"})
            for (const auto& e : fs::directory_iterator(fs::path(t.root()) / "data" / folder)) {
                const std::string name = e.path().filename().string();
                if (name.rfind("2026NC", 0) != 0) continue;
                std::ifstream in(e.path(), std::ios::binary);
                out[std::string(folder) + "/" + name] = kvtest::stream_contents(in);
            }
        return out;
    };
    const std::map<std::string, std::string> before = files();
    Recompute();
    const std::map<std::string, std::string> after = files();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, bytes] : before) EXPECT_TRUE(after.at(name) == bytes) << name;
}

// A record spoilt (every figure 0) is summed again from his entries; so is
// a traded file lost altogether; a recompute of a recomputed league
// changes nothing in the file.
TEST_F(StatsRecompute, TheTradedPlayersRecordSumsHisEntriesWithBothClubs) {
    ASSERT_EQ(scene(0, "traded_spoil").reply, "ok");
    Recompute();
    ExpectSums("spoilt record");
    std::ifstream in(Traded(), std::ios::binary);
    const std::string once = kvtest::stream_contents(in);
    ASSERT_EQ(once.size(), 2u + 96);

    fs::remove(Traded());
    Recompute();
    ExpectSums("no traded file");
    std::ifstream again(Traded(), std::ios::binary);
    EXPECT_EQ(kvtest::stream_contents(again), once);
}

// The traded file holds 255 players (a player's number is one byte): of
// 256 traded players the last is refused with the host's message, and the
// file keeps its 255.
TEST_F(StatsRecompute, TheTradedFileTakes255PlayersAndRefusesTheNext) {
    SceneValues m = scene(0, "traded_mark", "256");
    ASSERT_TRUE(m.ok()) << m.reply;
    ASSERT_EQ(m["marked"], "256");
    t.host("scene 0 option_said");  // the host's messages counted from here
    const std::string line = "scene 0 manager_menu " + std::to_string(CMD_RECOMPUTE_STATISTICS) + "\n";
    ASSERT_EQ(::send(t.control_fd(), line.data(), line.size(), MSG_NOSIGNAL), ssize_t(line.size()));
    ASSERT_EQ(t.host("wait-enabled Error"), "");
    ASSERT_EQ(t.host("click Error OK"), "ok click");
    ASSERT_EQ(t.host_reply(), "ok ran");
    std::string said = t.host("scene 0 option_said");
    std::replace(said.begin(), said.end(), '_', ' ');
    EXPECT_NE(said.find("[The traded statistics file holds 255 players; no more can be added.]"), std::string::npos)
            << said;
    ASSERT_TRUE(settle());
    SceneValues v = scene(0, "traded_sums");
    ASSERT_TRUE(v.ok()) << v.reply;
    EXPECT_EQ(v["count"], "255");
    std::ifstream in(Traded(), std::ios::binary);
    EXPECT_EQ(kvtest::stream_contents(in).size(), 2u + 255 * 96);
}

}  // namespace
