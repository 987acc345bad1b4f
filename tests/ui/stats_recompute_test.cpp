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

#include "tests/host/engine/game_log_records.h"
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
    // The season league's files of the rosters and statistics folders.
    std::map<std::string, std::string> Files() {
        std::map<std::string, std::string> out;
        for (const char* folder : {"stats", "rosters"})
            for (const auto& e : fs::directory_iterator(fs::path(t.root()) / "data" / folder)) {
                const std::string name = e.path().filename().string();
                if (name.rfind("2026NC", 0) != 0) continue;
                std::ifstream in(e.path(), std::ios::binary);
                out[std::string(folder) + "/" + name] = kvtest::stream_contents(in);
            }
        return out;
    }
    fs::path Traded() { return fs::path(t.root()) / "data" / "stats" / "2026NC.TRD"; }
    void Recompute() {
        ASSERT_EQ(t.scene(0, "manager_menu", std::to_string(CMD_RECOMPUTE_STATISTICS)).reply, "ok ran");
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
// and the traded file byte for byte again, the pitching totals of a club's
// record set wrong first put back.
TEST_F(StatsRecompute, ARecomputeOfTheSeasonAsPlayedChangesNoFigure) {
    const std::map<std::string, std::string> before = Files();
    const SceneValues spoilt = scene(0, "team_totals_spoil", "0");
    ASSERT_TRUE(spoilt.ok()) << spoilt.reply;
    const std::map<std::string, std::string> wrong = Files();
    ASSERT_EQ(wrong.size(), before.size());
    for (const auto& [name, bytes] : before)
        EXPECT_EQ(wrong.at(name) == bytes, name != "rosters/2026NC.T0") << name << ": only the club's record set wrong";
    Recompute();
    const std::map<std::string, std::string> after = Files();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, bytes] : before) EXPECT_TRUE(after.at(name) == bytes) << name;
}

// The whole half-played season rebuilt from the result files its games
// wrote (the build's season folder keeps them): every club's statistics,
// the head-to-head table, the line scores, the game log, the traded file
// and the rosters as the games left them, byte for byte.
TEST_F(StatsRecompute, ARebuildOfTheSeasonFromItsResultFilesGivesTheFilesTheGamesWrote) {
    const fs::path import = fs::path(t.root()) / "data" / "import";
    int copied = 0;
    for (const auto& e : fs::directory_iterator(fs::path(KV_BINARY_DIR) / "sample_season" / "export"))
        if (e.path().filename().string().rfind("2026NC", 0) == 0) {
            fs::copy_file(e.path(), import / e.path().filename());
            ++copied;
        }
    ASSERT_GT(copied, 400);
    const std::map<std::string, std::string> before = Files();

    // The rebuild replays the whole season before it reports: on a loaded
    // machine longer than a wait's usual limit (set before the command
    // holds the script).
    ASSERT_EQ(t.host("wait-limit " + std::to_string(5 * TwoCopies::kWaitMs)), "ok wait-limit");
    t.scene(0, "option_said");  // the host's messages counted from here
    ASSERT_TRUE(t.send_scene(0, "manager_menu", std::to_string(CMD_REBUILD_LEAGUE)));
    ASSERT_EQ(t.host("wait-enabled \"FINAL WARNING\""), "");
    ASSERT_EQ(t.host("click \"FINAL WARNING\" Yes"), "ok click");
    ASSERT_EQ(t.host("wait-enabled Error"), "");
    ASSERT_EQ(t.host("click Error OK"), "ok click");
    ASSERT_EQ(t.host_reply(), "ok ran");
    ASSERT_TRUE(settle());
    std::string said = t.scene(0, "option_said").reply;
    std::replace(said.begin(), said.end(), '_', ' ');
    EXPECT_EQ(said, "ok [Rebuild complete, " + std::to_string(copied) + " files imported, 0 errors occurred]");

    std::map<std::string, std::string> after = Files(), expected = before;
    // The game log's commit journal is the file's own working copy (the
    // games leave one as well), not the season's figures.
    for (auto* files : {&after, &expected})
        std::erase_if(*files, [](const auto& f) { return f.first.ends_with("-journal"); });
    for (const auto& [name, bytes] : after) EXPECT_TRUE(expected.count(name)) << name << " is new";
    for (const auto& [name, bytes] : expected) ASSERT_TRUE(after.count(name)) << name << " is gone";

    // The game log is compared by its records: its header counts the
    // file's commits, one a game as played and one a result file rebuilt.
    const std::string log = "stats/2026NCb.LOG";
    ASSERT_TRUE(expected.count(log));
    const fs::path given = fs::path(t.root()) / "given.LOG";
    std::ofstream(given, std::ios::binary) << expected.at(log);
    const enginetest::GameLogRecords played = enginetest::gamelogrecords(given);
    EXPECT_FALSE(played.empty());
    EXPECT_TRUE(enginetest::gamelogrecords(fs::path(t.root()) / "data" / log) == played);
    expected.erase(log);

    // The rebuild restarts the league with every game to be played by
    // hand; the games it imports are marked played again, the others stay
    // to be played by hand.
    std::string& schedule = expected.at("rosters/2026NC.sch");
    constexpr size_t kDay = 151, kStatus = 91;
    ASSERT_EQ(schedule.size(), 250 * kDay);
    int unplayed = 0;
    for (size_t d = 0; d < 250; ++d)
        for (size_t g = 0; g < 30; ++g) {
            char* status = &schedule[d * kDay + kStatus + 2 * g];
            const bool game = schedule[d * kDay + 1 + g] || schedule[d * kDay + 31 + g];
            if (!game || status[1] != 0 || uint8_t(status[0]) >= 2) continue;
            status[0] = 1;
            ++unplayed;
        }
    EXPECT_GT(unplayed, 0);

    // The rebuild writes his traded number on the traded player's card,
    // which the trade left without one: the one card byte of the rosters
    // that differs.
    constexpr size_t kCards = 8, kCard = 251, kBatterKey = 77, kPitcherKey = 84;
    int numbered = 0;
    for (auto& [name, bytes] : expected) {
        if (name.rfind("rosters/2026NC.T", 0) != 0 || after.at(name).size() != bytes.size()) continue;
        for (size_t c = 0; c < 60; ++c) {
            const size_t at = kCards + c * kCard + (c < 35 ? kBatterKey : kPitcherKey);
            if (at >= bytes.size() || after.at(name)[at] == bytes[at]) continue;
            EXPECT_EQ(bytes[at], 0) << name << " card " << c;
            EXPECT_EQ(after.at(name)[at], 1) << name << " card " << c;
            bytes[at] = after.at(name)[at];
            ++numbered;
        }
    }
    EXPECT_EQ(numbered, 1);

    for (const auto& [name, bytes] : expected) {
        const std::string& now = after.at(name);
        size_t first = 0;
        while (first < std::min(now.size(), bytes.size()) && now[first] == bytes[first]) ++first;
        EXPECT_TRUE(now == bytes) << name << ": " << now.size() << " bytes for " << bytes.size()
                                  << ", the first difference at byte " << first;
    }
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
    ASSERT_EQ(t.host("wait-limit " + std::to_string(5 * TwoCopies::kWaitMs)), "ok wait-limit");
    t.scene(0, "option_said");  // the host's messages counted from here
    ASSERT_TRUE(t.send_scene(0, "manager_menu", std::to_string(CMD_RECOMPUTE_STATISTICS)));
    // Rebuilding the whole season (a commit to disk a file) takes long on a
    // busy machine: its wait has a longer limit (set above).
    ASSERT_EQ(t.host("wait-enabled Error"), "");
    ASSERT_EQ(t.host("click Error OK"), "ok click");
    ASSERT_EQ(t.host_reply(), "ok ran");
    std::string said = t.scene(0, "option_said").reply;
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
