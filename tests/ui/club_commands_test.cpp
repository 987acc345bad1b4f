// Days off and release all over the main window's chosen clubs, from the
// host user's copy: the question and warning as asked, the files the host
// writes, and the undo operation that takes them back byte for byte.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "tests/ui/picture_snapshots.h"
#include "tests/ui/file_bytes.h"
#include "tests/ui/season_league.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace club_commands_test {

namespace {

namespace fs = std::filesystem;
using testfiles::Bytes;
using testfiles::bytes_of;

class ClubCommands : public TwoCopiesFixture<> {
protected:
    ClubCommands() : TwoCopiesFixture<>(TwoCopiesSetup{.programs = TwoCopies::kScenes}) {}
    void Prepare() override {
        SeasonLeagueRows rows;
        ASSERT_NO_FATAL_FAILURE(loadseasonleague(t, 0, rows));
        demo = rows.demo;
        northern = rows.northern;
    }

    std::map<std::string, Bytes> files() {
        return testfiles::league_files(fs::path(t.root()) / "data");
    }
    // The clubs chosen on the host user's copy; its reply.
    SceneValues Choose(int league, const std::string& clubs) {
        SceneValues v = scene(0, "manager_select", std::to_string(league) + " " + clubs + " - teams");
        EXPECT_TRUE(v.ok()) << v.reply;
        EXPECT_TRUE(settle());
        return v;
    }
    // The host user runs tag and answers the box titled title with button.
    // With snapshot, the box's picture is kept under that name.
    void RunAnswered(MENU_TAG tag, const std::string& title, const std::string& button,
                     const std::string& snapshot = "") {
        ASSERT_TRUE(t.send_scene(0, "manager_menu", std::to_string(tag)));
        ASSERT_EQ(t.host("wait-enabled \"" + title + "\""), "");
        if (!snapshot.empty()) {
            ASSERT_EQ(t.host("snapshot \"" + title + "\" " + picture_snapshot(snapshot)), "ok snapshot"); }
        ASSERT_EQ(t.host("click \"" + title + "\" \"" + button + "\""), "ok click");
        ASSERT_EQ(t.host_reply(), "ok ran");
        ASSERT_TRUE(settle());
    }
    std::string UndoTitle() {
        SceneValues m = scene(0, "manager_menus");
        return m["title32026"];
    }
    void Undo() {
        ASSERT_EQ(t.scene(0, "manager_menu", std::to_string(CMD_UNDO)).reply, "ok ran");
        ASSERT_TRUE(settle());
    }

    int demo = -1, northern = -1;
};

// Days off rest the chosen clubs on file: injuries heal and pitchers come
// nearer their next start by the days given, their runs of consecutive
// games end; other clubs keep theirs, and undo takes the files back.
TEST_F(ClubCommands, DaysOffRestTheChosenClubsOnFileAndUndoTakesThemBack) {
    Choose(northern, "-");
    std::map<int, SceneValues> tired;
    for (int slot : {0, 1, 2}) {
        tired[slot] = scene(0, "club_rest", std::to_string(slot) + " 4");
        ASSERT_TRUE(tired[slot].ok()) << tired[slot].reply;
        ASSERT_GT(std::stoi(tired[slot]["pitchers"]), 0);
    }
    // The first two clubs (rows 1 and 2).
    Choose(northern, "1,2");
    const std::map<std::string, Bytes> before = files();
    RunAnswered(CMD_DAYS_OFF, "Days Off", "Cancel");
    EXPECT_TRUE(files() == before);
    RunAnswered(CMD_DAYS_OFF, "Days Off", "3 Days Off", "days_off_question");
    for (int slot : {0, 1, 2}) {
        SCOPED_TRACE(slot);
        SceneValues v = scene(0, "club_rest", std::to_string(slot));
        const int players = std::stoi(v["players"]), pitchers = std::stoi(v["pitchers"]);
        const int left = slot < 2 ? 1 : 4;
        EXPECT_EQ(std::stoi(v["injury"]), left * players);
        EXPECT_EQ(std::stoi(v["next"]), left * pitchers);
        EXPECT_EQ(std::stoi(v["consecutive"]), slot < 2 ? 0 : 4 * pitchers);
    }
    EXPECT_FALSE(files() == before);
    EXPECT_EQ(UndoTitle(), "Undo_Give_Days_Off");
    Undo();
    EXPECT_TRUE(files() == before);
    // Reset all: fifteen days, everyone rested.
    RunAnswered(CMD_DAYS_OFF, "Days Off", "Reset All (15 Days)");
    for (int slot : {0, 1}) {
        SceneValues v = scene(0, "club_rest", std::to_string(slot));
        EXPECT_EQ(v["injury"], "0") << slot;
        EXPECT_EQ(v["next"], "0") << slot;
    }
}

TEST_F(ClubCommands, ReleaseAllMovesEveryPlayerOfTheChosenClubsToTheFreeAgents) {
    const int agents = std::stoi(Choose(demo, "0")["players"]);
    const int first = std::stoi(Choose(demo, "1")["players"]);
    const int second = std::stoi(Choose(demo, "2")["players"]);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    Choose(demo, "0,1,2");
    const std::map<std::string, Bytes> before = files();
    RunAnswered(CMD_RELEASE_ALL, "FINAL WARNING", "No");
    EXPECT_TRUE(files() == before);
    RunAnswered(CMD_RELEASE_ALL, "FINAL WARNING", "Yes", "release_all_warning");
    EXPECT_EQ(std::stoi(Choose(demo, "1")["players"]), 0);
    EXPECT_EQ(std::stoi(Choose(demo, "2")["players"]), 0);
    EXPECT_EQ(std::stoi(Choose(demo, "0")["players"]), agents + first + second);
    EXPECT_EQ(UndoTitle(), "Undo_Release_Players");
    Undo();
    EXPECT_TRUE(files() == before);
}

}  // namespace

namespace {

TEST_F(ClubCommands, RecomputeSumsEachClubsPitchingWithItsAdjustments) {
    Choose(northern, "-");
    // Two clubs' totals spoilt, one of them with an earned-run adjustment
    // of -3 and two combined shutouts.
    ASSERT_EQ(t.scene(0, "club_pitching_spoil", "0 -3 2").reply, "ok");
    ASSERT_EQ(t.scene(0, "club_pitching_spoil", "1 0 0").reply, "ok");
    ASSERT_EQ(t.scene(0, "manager_menu", std::to_string(CMD_RECOMPUTE_STATISTICS)).reply, "ok ran");
    for (int club : {0, 1, 2}) {
        SCOPED_TRACE(club);
        SceneValues v = scene(0, "club_pitching", std::to_string(club));
        ASSERT_TRUE(v.ok()) << v.reply;
        EXPECT_GT(std::stoi(v["pitchers"]), 0);
        EXPECT_EQ(v["runs"], v["sumruns"]);
        EXPECT_EQ(std::stoi(v["earned"]), std::stoi(v["sumearned"]) + std::stoi(v["adjust"]));
        EXPECT_EQ(std::stoi(v["shutouts"]), std::stoi(v["sumshutouts"]) + std::stoi(v["combined"]));
        if (club == 0) {
            EXPECT_EQ(v["adjust"], "-3");
            EXPECT_EQ(v["combined"], "2");
        }
    }
}

}  // namespace

}  // namespace club_commands_test
