// The team statistics editor on the half-played "2026 Northern Circuit",
// opened from the main window's statistics menu for the club its traded
// player now plays for: corrections (editing) and additions (adding)
// typed on the remote user's screen or saved from the host user's, the
// sums "Save" carries into the club's totals and the traded record, entries
// refused, Cancel, and a write that fails part-way. The evidence is the
// league's files.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/ui/file_bytes.h"
#include "tests/ui/league_dialog_driver.h"
#include "tests/ui/picture_snapshots.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace team_stats_editor_test {

namespace {

namespace fs = std::filesystem;
using testfiles::Bytes;
using testfiles::bytes_of;

// The traded player's club and its row in the team list (the free agents'
// row first).
constexpr int kClub = 3;
constexpr int kClubRow = kClub + 1;
// Pages before the players' in editing mode, and the fields typed into.
constexpr int kFirstPlayerPage = 3;
constexpr int kRunsField = 1, kEarnedRunsField = 11, kAtBatsAddField = 1;
// The team page: the earned-run adjustment, then the first "Wins Vs." (the
// club in slot 0).
constexpr int kAdjustField = 32, kFirstWinsField = 33;

class TeamStatsEditor : public TwoCopiesFixture<> {
protected:
    TeamStatsEditor() : TwoCopiesFixture<>(TwoCopiesSetup{.programs = TwoCopies::kScenes}), d(t) {}
    void Prepare() override {
        ASSERT_TRUE(settle());
        const int northern = d.LeagueRow("Northern");
        ASSERT_GE(northern, 0);
        ASSERT_EQ(d.ChooseClub(northern, kClubRow), kClub);
        // The host user's main window on the same club.
        ASSERT_TRUE(scene(0, "manager_select", std::to_string(northern) + " - - leagues").ok());
        ASSERT_TRUE(settle());
        ASSERT_TRUE(scene(0, "manager_select", std::to_string(northern) + " " + std::to_string(kClubRow) + " - teams").ok());
        ASSERT_TRUE(settle());
        before = Club();
        ASSERT_TRUE(before.ok()) << before.reply;
        ASSERT_NE(before["traded"], "-1") << "the sample's traded player plays for this club";
        name = before["name"];
        std::replace(name.begin(), name.end(), '_', ' ');
    }

    hs::Screen& Remote() { return t.display().screen(); }
    fs::path Data(const std::string& file) { return fs::path(t.root()) / "data" / file; }
    std::map<std::string, Bytes> Files() {
        return testfiles::league_files(fs::path(t.root()) / "data");
    }
    SceneValues Club() { return scene(0, "team_stats", std::to_string(kClub)); }
    static int Int(SceneValues& v, const char* key) { return std::stoi(v[key]); }

    // The editor chosen from the remote user's statistics menu.
    WINDOW Open(MENU_TAG tag) {
        return d.Open(tag, (tag == CMD_ADD_TO_PRIMARY ? "Add to Primary - " : "Edit stats - ") + name, "Save");
    }
    std::vector<std::string> Pages(WINDOW w) {
        std::vector<std::string> out;
        for (WINDOW c : Remote().find(w)->children)
            if (const hs::Window* k = Remote().find(c); k && k->type == WC_LISTBUTTON)
                for (const auto& r : k->rows) out.push_back(r.text);
        return out;
    }
    void Page(WINDOW w, int row) {
        for (WINDOW c : Remote().find(w)->children)
            if (const hs::Window* k = Remote().find(c); k && k->type == WC_LISTBUTTON) {
                ASSERT_TRUE(Remote().select_row(c, row)); }
        ASSERT_TRUE(settle());
    }
    std::string Field(WINDOW w, int n) {
        const std::vector<std::string> fields = d.Fields(w);
        return n < int(fields.size()) ? fields[size_t(n)] : "?";
    }
    void Snapshot(WINDOW w, const std::string& png) {
        EXPECT_TRUE(Remote().snapshot(w, picture_snapshot(png))) << png;
    }

    leaguedialogs::Driver d;
    SceneValues before;
    std::string name;
};

// Editing: the club's wins over another club and its earned-run
// adjustment ("--3") on the team page, the traded player's runs typed as a
// sum and a pitcher's earned runs as a difference; "Save" writes the
// club's players, its record (its runs moved by the change, its earned
// runs the pitchers' sum with its adjustment), the head-to-head table and
// the traded record (moved by the same change).
TEST_F(TeamStatsEditor, EditingCarriesEachChangeIntoTheClubAndTradedRecords) {
    SceneValues record = scene(0, "traded_record", "1");
    ASSERT_TRUE(record.ok()) << record.reply;
    WINDOW w = Open(CMD_EDIT_STATISTICS);
    ASSERT_NE(w, NULL_WIN);
    const std::vector<std::string> pages = Pages(w);
    ASSERT_EQ(int(pages.size()), kFirstPlayerPage + Int(before, "entries"));
    EXPECT_EQ(pages[0], "Team Info");
    EXPECT_EQ(pages[1], "Pitcher Hitting");
    EXPECT_EQ(pages[2], "Batter Pitching");
    Snapshot(w, "team_stats_editor");
    // The team page: wins over the club in slot 0 and an adjustment of -3.
    EXPECT_EQ(Field(w, kFirstWinsField), before["wins"]);
    d.Type(w, kFirstWinsField, "4+1");
    d.Type(w, kAdjustField, "--3");

    const int traded = Int(before, "traded"), pitcher = Int(before, "pitcher");
    Page(w, kFirstPlayerPage + traded);
    EXPECT_EQ(Field(w, kRunsField), before["tradedruns"]);
    d.Type(w, kRunsField, "4+4+3");
    Page(w, kFirstPlayerPage + pitcher);
    d.Type(w, kEarnedRunsField, "10-2");
    Snapshot(w, "team_stats_editor_pitcher");
    // Back to the batter: the value stored on leaving shows again.
    Page(w, kFirstPlayerPage + traded);
    EXPECT_EQ(Field(w, kRunsField), "11");
    d.Click(w, "Save");
    d.Gone(w);

    SceneValues after = Club();
    ASSERT_TRUE(after.ok()) << after.reply;
    const int change = 11 - Int(before, "tradedruns");
    EXPECT_EQ(after["tradedruns"], "11");
    EXPECT_EQ(Int(after, "teamruns"), Int(before, "teamruns") + change);
    EXPECT_EQ(after["pitcherer"], "8");
    EXPECT_EQ(after["adjust"], "-3");
    EXPECT_EQ(Int(after, "earned"), Int(after, "sumearned") - 3);
    EXPECT_EQ(after["wins"], "5");
    EXPECT_EQ(Int(after, "sumearned"), Int(before, "sumearned") - Int(before, "pitcherer") + 8);
    SceneValues moved = scene(0, "traded_record", "1");
    ASSERT_TRUE(moved.ok()) << moved.reply;
    EXPECT_EQ(Int(moved, "runs"), Int(record, "runs") + change);
    EXPECT_EQ(moved["games"], record["games"]);
}

// Adding: the pages start with "Pitcher Hitting", every field empty; "At
// Bats" added to a batter goes to his and his club's at-bats against
// right-handers, those against left-handers stay.
TEST_F(TeamStatsEditor, AddingAddsToTheRightHandedTotals) {
    WINDOW w = Open(CMD_ADD_TO_PRIMARY);
    ASSERT_NE(w, NULL_WIN);
    const std::vector<std::string> pages = Pages(w);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages[0], "Pitcher Hitting");
    const int batter = Int(before, "batter");
    ASSERT_GE(batter, 0);
    Page(w, 2 + batter);
    for (int n = 0; n < 16; ++n) EXPECT_EQ(Field(w, n), "") << "field " << n;
    d.Type(w, kAtBatsAddField, "6+4");
    Snapshot(w, "team_stats_editor_adding");
    d.Click(w, "Save");
    d.Gone(w);
    SceneValues after = Club();
    ASSERT_TRUE(after.ok()) << after.reply;
    EXPECT_EQ(Int(after, "batterab"), Int(before, "batterab") + 10);
    EXPECT_EQ(after["batterabl"], before["batterabl"]);
    EXPECT_EQ(Int(after, "teamab"), Int(before, "teamab") + 10);
    EXPECT_EQ(after["teamabl"], before["teamabl"]);
    EXPECT_EQ(after["tradedruns"], before["tradedruns"]);
}

// Values past their byte ("300", "-3") are refused with the page kept and
// nothing stored; Cancel afterwards leaves every file byte for byte, the
// corrections stored on another page included.
TEST_F(TeamStatsEditor, RefusedEntriesAndCancelChangeNoFile) {
    const std::map<std::string, Bytes> files = Files();
    WINDOW w = Open(CMD_EDIT_STATISTICS);
    ASSERT_NE(w, NULL_WIN);
    const int traded = Int(before, "traded"), pitcher = Int(before, "pitcher");
    Page(w, kFirstPlayerPage + pitcher);
    d.Type(w, kEarnedRunsField, "99");
    Page(w, kFirstPlayerPage + traded);
    for (const char* wrong : {"300", "-3"}) {
        SCOPED_TRACE(wrong);
        d.Type(w, kRunsField, wrong);
        d.Click(w, "Save");
        d.Answer("Error", "OK");
        ASSERT_NE(Remote().find(w), nullptr) << "closed with a refused entry";
    }
    EXPECT_TRUE(Files() == files);
    d.Click(w, "Cancel");
    d.Gone(w);
    EXPECT_TRUE(Files() == files) << "Cancel wrote a file";
}

// The second of Save's writes fails (the host's kill hook): the error is
// shown, the window closes, and the players', club's, league's and traded
// files are all as they were.
TEST_F(TeamStatsEditor, AWriteThatFailsLeavesEveryFile) {
    const std::map<std::string, Bytes> files = Files();
    WINDOW w = Open(CMD_EDIT_STATISTICS);
    ASSERT_NE(w, NULL_WIN);
    Page(w, kFirstPlayerPage + Int(before, "traded"));
    d.Type(w, kRunsField, "1");
    Page(w, 0);
    ASSERT_EQ(t.scene(0, "trade_kill", "1").reply, "ok");
    d.Said();
    d.Click(w, "Save");
    d.Answer("Error", "OK");
    d.Gone(w);
    EXPECT_EQ(d.Said(), "[Stats update cancelled due to error!]");
    ASSERT_EQ(t.scene(0, "trade_kill", "-1").reply, "ok");
    EXPECT_TRUE(Files() == files) << "a file kept part of the save";
}

// From the host user's copy: the team page and a player's page looked at,
// then "Save" with nothing changed: the players' totals and the traded file
// are as read and the club's totals gain nothing.
TEST_F(TeamStatsEditor, TheHostUsersSaveOfNothingChangesNoTotal) {
    const Bytes players = bytes_of(Data("stats/2026NC.S" + std::to_string(kClub)));
    const Bytes traded = bytes_of(Data("stats/2026NC.TRD"));
    ASSERT_TRUE(t.send_scene(0, "manager_menu", std::to_string(CMD_EDIT_STATISTICS)));
    const std::string title = "Edit stats - " + name;
    ASSERT_EQ(t.host("wait-enabled \"" + title + "\""), "");
    ASSERT_EQ(t.host("snapshot \"" + title + "\" " + picture_snapshot("team_stats_editor_host")), "ok snapshot");
    ASSERT_EQ(t.host("select \"" + title + "\" 0 " + std::to_string(kFirstPlayerPage + Int(before, "traded"))),
              "ok select");
    ASSERT_EQ(t.host("click \"" + title + "\" Save"), "ok click");
    ASSERT_EQ(t.host_reply(), "ok ran");
    ASSERT_TRUE(settle());
    SceneValues after = Club();
    ASSERT_TRUE(after.ok()) << after.reply;
    for (const char* k : {"teamruns", "teamab", "teamabl", "tradedruns", "batterab"}) EXPECT_EQ(after[k], before[k]) << k;
    EXPECT_TRUE(bytes_of(Data("stats/2026NC.S" + std::to_string(kClub))) == players);
    EXPECT_TRUE(bytes_of(Data("stats/2026NC.TRD")) == traded);
}

}  // namespace

}  // namespace team_stats_editor_test
