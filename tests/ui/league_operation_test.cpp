// Both copies share the host's current league. While the host user's
// league dialog is open the remote user's input waits; a command of his that
// makes another league current meanwhile runs, and the dialog's league is
// current again as soon as the host user acts.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/league_records.h"
#include "tests/ui/file_bytes.h"
#include "tests/ui/season_league.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace {

namespace fs = std::filesystem;

TEST(LeagueOperation, TheHostUsersLeagueDialogKeepsItsLeagueWhileTheRemoteUserSelectsAnother) {
    TwoCopies t(TwoCopies::kScenes);
    ASSERT_TRUE(t.started());
    // A second league beside the sample one.
    const fs::path rosters = fs::path(t.root()) / "data" / "rosters";
    fs::copy_file(rosters / "2026DM.LEG", rosters / "2026XY.LEG");
    // The host user makes the sample league current.
    ASSERT_EQ(t.host("scene 0 league_picker 2026DM"), "ok league_picker");
    ASSERT_EQ(t.host("scene 0 league_picker_select"), "picked selected current 2026DM");
    hs::Screen& s = t.display().screen();
    ASSERT_EQ(t.host("scene 1 league_picker 2026XY"), "ok league_picker");
    WINDOW picker = t.display().wait_window("League Picker", 20000);
    ASSERT_NE(picker, NULL_WIN);
    ASSERT_TRUE(t.display().settle());

    // The host user opens a dialog over the current league (his league
    // options need it chosen in his main window); the script lines after
    // it run while it is open.
    ASSERT_EQ(t.host("scene 0 manager_select 0 - - leagues").rfind("ok", 0), 0u);
    const std::string lines = "menu Manager 60\nwait-enabled \"Sound Settings for League\"\nstate\n";
    ASSERT_EQ(::send(t.control_fd(), lines.data(), lines.size(), MSG_NOSIGNAL), ssize_t(lines.size()));
    const std::string during = t.host_reply();
    ASSERT_EQ(during.rfind("state ", 0), 0u);
    ASSERT_TRUE(t.display().settle());
    // The remote copy's input is blocked, and his click selects nothing.
    s.click(s.find_control(picker, "Select"));
    ASSERT_TRUE(t.display().settle());
    EXPECT_EQ(t.host("scene 1 league_picker_result"), "picked none current 2026DM blocked 1");
    // A command that reached the remote copy selects the other league.
    EXPECT_EQ(t.host("scene 1 league_picker_select"), "picked selected current 2026XY");

    // The host user answers: his dialog's league is current again.
    EXPECT_EQ(t.host("click \"Sound Settings for League\" Cancel"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok menu");
    ASSERT_TRUE(t.display().settle());
    EXPECT_EQ(t.host("scene 1 league_picker_result"), "picked selected current 2026DM blocked 0");
    EXPECT_EQ(s.trapped_by(), NULL_WIN) << "unblocked when the dialog closed";
    ASSERT_TRUE(s.click(s.find_control(picker, "Select")));
    ASSERT_TRUE(t.display().settle());
    EXPECT_EQ(t.host("scene 1 league_picker_result"), "picked selected current 2026XY blocked 0");
    EXPECT_EQ(t.state()["block_depth"], "0");
    EXPECT_EQ(t.tessel_foreign_handles(), 0);
}

// Every league command of the main window owns its league while it waits
// for its user: the other user makes another league current meanwhile, and
// the command's writes land in its own league only. Each row runs from the
// host user's main window; the remote user picks the other league once the
// row's first box stands, then the host user answers the boxes in turn.
struct Waiting {
    std::string title, button;
};
struct OwnedCase {
    const char* name;
    MENU_TAG tag;
    const char* league;  // "Northern" or "Demo": the league chosen
    const char* teams;   // the team rows chosen ("-": none)
    std::vector<std::string> texts;  // the prompts' and file dialog's answers
    std::vector<Waiting> boxes;      // answered in turn; the first is waited in
    const char* written;             // the key of the league the command writes
};

class OwnedLeagues : public TwoCopiesTest {
protected:
    OwnedLeagues() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
    void Prepare() override { ASSERT_NO_FATAL_FAILURE(loadseasonleague(t, 0, rows)); }

    fs::path Data() { return fs::path(t.root()) / "data"; }
    // The files of one league (rosters and statistics), each with its bytes
    // and the file it is (a replacement is another file).
    struct Kept {
        testfiles::Bytes bytes;
        ino_t inode;
    };
    std::map<std::string, Kept> League(const std::string& key) {
        std::map<std::string, Kept> out;
        for (const auto& [name, bytes] : testfiles::league_files(Data())) {
            if (name.compare(name.find('/') + 1, key.size(), key) != 0) continue;
            struct stat st {};
            ::stat((Data() / name).c_str(), &st);
            out[name] = {bytes, st.st_ino};
        }
        return out;
    }
    // The club's name and abbreviation in the host user's current league.
    std::pair<std::string, std::string> Club(int slot) {
        SceneValues v = scene(0, "team_stats", std::to_string(slot));
        std::string name = v["name"];
        std::replace(name.begin(), name.end(), '_', ' ');
        return {name, v["abbrev"]};
    }
    void Run(const OwnedCase& c) {
        SCOPED_TRACE(c.name);
        const bool northern = std::string(c.league) == "Northern";
        const std::string other = northern ? "2026DM" : "2026NC";
        const int row = northern ? rows.northern : rows.demo;
        ASSERT_TRUE(scene(0, "manager_select", std::to_string(row) + " - - leagues").ok());
        if (std::string(c.teams) != "-")
            ASSERT_TRUE(scene(0, "manager_select", std::to_string(row) + " " + c.teams + " - teams").ok());
        ASSERT_TRUE(settle());
        ASSERT_EQ(t.host("scene 1 league_picker " + other), "ok league_picker");
        const auto otherBefore = League(other), ownBefore = League(c.written);
        for (const std::string& text : c.texts) ASSERT_EQ(t.host("answer-text " + text), "ok answer-text");
        const std::string line = "scene 0 manager_menu " + std::to_string(c.tag) + "\n";
        ASSERT_EQ(::send(t.control_fd(), line.data(), line.size(), MSG_NOSIGNAL), ssize_t(line.size()));
        // A box's answer may open the next box inside it: each click's reply
        // comes once its box is done, the command's at its end.
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            const Waiting& b = c.boxes[i];
            ASSERT_EQ(t.host("wait-enabled \"" + b.title + "\""), "") << b.title;
            if (i == 0) EXPECT_EQ(t.host("scene 1 league_picker_select"), "picked selected current " + other);
            const std::string click = "click \"" + b.title + "\" \"" + b.button + "\"\n";
            ASSERT_EQ(::send(t.control_fd(), click.data(), click.size(), MSG_NOSIGNAL), ssize_t(click.size()));
        }
        for (size_t i = 0; i < c.boxes.size(); ++i) ASSERT_EQ(t.host_reply(), "ok click");
        ASSERT_EQ(t.host_reply(), "ok ran");
        ASSERT_TRUE(settle());

        const auto otherAfter = League(other);
        EXPECT_EQ(otherAfter.size(), otherBefore.size());
        for (const auto& [name, kept] : otherBefore) {
            ASSERT_TRUE(otherAfter.count(name)) << name;
            EXPECT_TRUE(otherAfter.at(name).bytes == kept.bytes) << name << " changed";
            EXPECT_EQ(otherAfter.at(name).inode, kept.inode) << name << " was replaced";
        }
        int written = 0;
        for (const auto& [name, kept] : League(c.written)) {
            const auto was = ownBefore.find(name);
            written += was == ownBefore.end() || was->second.inode != kept.inode || !(was->second.bytes == kept.bytes);
        }
        EXPECT_GT(written, 0) << "no file of " << c.written << " was written";
    }

    SeasonLeagueRows rows;
};

TEST_F(OwnedLeagues, EachLeagueCommandWritesItsOwnLeagueWhileTheOtherUserMakesAnotherCurrent) {
    // The club whose statistics the editors open (its row: the free
    // agents' row first).
    constexpr int kClub = 3;
    ASSERT_TRUE(scene(0, "manager_select", std::to_string(rows.northern) + " - - leagues").ok());
    const auto [name, abbrev] = Club(kClub);
    ASSERT_FALSE(name.empty());
    const std::string club = std::to_string(kClub + 1);
    // A duplicate of a started league is offered a restart (the Demo
    // league's clubs have their ballparks in the sample's park file).
    const fs::path demo = Data() / "rosters" / "2026DM.LEG";
    testfiles::Bytes leg = testfiles::bytes_of(demo);
    ASSERT_GT(leg.size(), 4 + league::kStarted + 1);
    leg[4 + league::kStarted] = 12;
    testfiles::write_bytes(demo, leg);

    // The commands that move players go last.
    const OwnedCase cases[] = {
        {"schedule editor", CMD_SCHEDULE_MAINTENANCE, "Northern", "-", {}, {{"Schedule", "OK"}}, "2026NC"},
        {"edit statistics", CMD_EDIT_STATISTICS, "Northern", club.c_str(), {}, {{"Edit stats - " + name, "Save"}},
         "2026NC"},
        {"add to primary", CMD_ADD_TO_PRIMARY, "Northern", club.c_str(), {}, {{"Add to Primary - " + name, "Save"}},
         "2026NC"},
        {"computer manager", CMD_UPDATE_MANAGER, "Northern", club.c_str(), {},
         {{"Update " + abbrev + " Computer Manager", "Save"}}, "2026NC"},
        {"duplicate league", CMD_DUPLICATE_LEAGUE, "Demo", "-", {"2026DM.LEG", "2027DM"},
         {{"Restart Duplicate League", "OK"}, {"FINAL WARNING", "Yes"}}, "2027DM"},
        {"release all", CMD_RELEASE_ALL, "Northern", club.c_str(), {}, {{"FINAL WARNING", "Yes"}}, "2026NC"},
    };
    for (const OwnedCase& c : cases) ASSERT_NO_FATAL_FAILURE(Run(c)) << c.name;
}

}  // namespace
