// Both copies share the host's current league. While the host user's
// league dialog is open the remote user's input waits; a command of his that
// makes another league current meanwhile runs, and the dialog's league is
// current again as soon as the host user acts.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/game_records.h"
#include "host/league_records.h"
#include "tests/ui/file_bytes.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/season_league.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace {

namespace fs = std::filesystem;

class LeagueOperation : public TwoCopiesTest {
protected:
    LeagueOperation() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
};

TEST_F(LeagueOperation, TheHostUsersLeagueDialogKeepsItsLeagueWhileTheRemoteUserSelectsAnother) {
    // A second league beside the sample one.
    const fs::path rosters = fs::path(t.root()) / "data" / "rosters";
    fs::copy_file(rosters / "2026DM.LEG", rosters / "2026XY.LEG");
    // The host user makes the sample league current.
    ASSERT_EQ(t.scene(0, "league_picker", "2026DM").reply, "ok league_picker");
    ASSERT_EQ(t.scene(0, "league_picker_select").reply, "picked selected current 2026DM");
    hs::Screen& s = t.display().screen();
    ASSERT_EQ(t.scene(1, "league_picker", "2026XY").reply, "ok league_picker");
    WINDOW picker = t.display().wait_window("League Picker", 20000);
    ASSERT_NE(picker, NULL_WIN);
    ASSERT_TRUE(t.display().settle());

    // The host user opens a dialog over the current league (his league
    // options need it chosen in his main window); the script lines after
    // it run while it is open.
    ASSERT_EQ(t.scene(0, "manager_select", "0 - - leagues").reply.rfind("ok", 0), 0u);
    const std::string lines = "menu Manager " + std::to_string(CMD_SOUND_SETTINGS) + "\nwait-enabled \"Sound Settings for League\"\nstate\n";
    ASSERT_EQ(::send(t.control_fd(), lines.data(), lines.size(), MSG_NOSIGNAL), ssize_t(lines.size()));
    const std::string during = t.host_reply();
    ASSERT_EQ(during.rfind("state ", 0), 0u);
    ASSERT_TRUE(t.display().settle());
    // The remote copy's input is blocked, and his click selects nothing.
    s.click(s.find_control(picker, "Select"));
    ASSERT_TRUE(t.display().settle());
    EXPECT_EQ(t.scene(1, "league_picker_result").reply, "picked none current 2026DM blocked 1");
    // A command that reached the remote copy selects the other league.
    EXPECT_EQ(t.scene(1, "league_picker_select").reply, "picked selected current 2026XY");

    // The host user answers: his dialog's league is current again.
    EXPECT_EQ(t.host("click \"Sound Settings for League\" Cancel"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok menu");
    ASSERT_TRUE(t.display().settle());
    EXPECT_EQ(t.scene(1, "league_picker_result").reply, "picked selected current 2026DM blocked 0");
    EXPECT_EQ(s.trapped_by(), NULL_WIN) << "unblocked when the dialog closed";
    ASSERT_TRUE(s.click(s.find_control(picker, "Select")));
    ASSERT_TRUE(t.display().settle());
    EXPECT_EQ(t.scene(1, "league_picker_result").reply, "picked selected current 2026XY blocked 0");
    EXPECT_EQ(t.state()["block_depth"], "0");
    EXPECT_EQ(t.tessel_foreign_handles(), 0);
}

// Every league command of the main window owns its league while it waits
// for its user: the other user makes another league current meanwhile, and
// the command's writes land in its own league only. Each row runs from the
// host user's main window; the remote user picks the other league once the
// row's first box stands, then the host user works in the boxes in turn
// (rows chosen, text typed) and answers each. The dialogs that choose their
// leagues in lists of their own (copy bullpen, import ballpark, model
// league) select each by key before they write: their rows hold that they
// declare every league they write and leave the other league alone. Merge
// extras, the balance ratings, the statistics recompute, the subset copy and
// the exports ask nothing before they write (the host user's file dialog is
// answered from his script at once): the other user has no wait of theirs to
// come in, and they have no row. The report and statistics windows only read
// their league, and the encyclopedia's rebuild writes the file it opened.
struct Waiting {
    std::string title, button;
    // The host user's script lines in the box before its button: rows
    // chosen, a field clicked and typed into, a button that opens nothing.
    // "field N" clicks the N-th field the box shows (from 0).
    std::vector<std::string> steps = {};
};
struct OwnedCase {
    const char* name;
    MENU_TAG tag;
    const char* league;  // "Northern" or "Demo": the league chosen
    const char* teams;   // the team rows chosen ("-": none)
    std::vector<std::string> texts;  // the prompts' and file dialog's answers
    std::vector<Waiting> boxes;      // answered in turn; the first is waited in
    const char* written;             // the key of the league the command writes
    std::string player = "-";        // the player row chosen
    int side = 0;                    // the user whose command it is (1: remote)
    // A file of the written league whose bytes the command must change (a
    // save that leaves a file's bytes as they were does not write it); "":
    // any write of the league's files will do.
    std::string changes = "";
};

// Where the first card's last name lies in a computer manager file: after
// the league record, the club's slot, its control and manager records,
// and the card's own bytes before the name.
constexpr size_t kFirstCardName = 4209 + 1 + 251 + 2041 + 25;

class OwnedLeagues : public TwoCopiesTest {
protected:
    OwnedLeagues() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
    void Prepare() override { ASSERT_NO_FATAL_FAILURE(loadseasonleague(t, 0, rows)); }

    fs::path Data() { return fs::path(t.root()) / "data"; }
    // The files of one league (rosters and statistics), each with its bytes,
    // the file it is (a replacement is another file) and when it was last
    // written (a file written in place with the bytes it held is the same
    // file with the same bytes).
    struct Kept {
        testfiles::Bytes bytes;
        ino_t inode;
        timespec written;
    };
    std::map<std::string, Kept> League(const std::string& key) {
        std::map<std::string, Kept> out;
        for (const auto& [name, bytes] : testfiles::league_files(Data())) {
            if (name.compare(name.find('/') + 1, key.size(), key) != 0) continue;
            struct stat st {};
            ::stat((Data() / name).c_str(), &st);
            out[name] = {bytes, st.st_ino, st.st_mtim};
        }
        return out;
    }
    // Each file of the league marked as last written long ago, so that any
    // write of it reads as one, however soon after this it comes.
    void Age(const std::string& key) {
        const timespec old[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
        for (const auto& [name, kept] : League(key)) ASSERT_EQ(::utimensat(AT_FDCWD, (Data() / name).c_str(), old, 0), 0);
    }
    static bool Same(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }
    // The club's name and abbreviation in the host user's current league.
    std::pair<std::string, std::string> Club(int slot) {
        SceneValues v = scene(0, "team_stats", std::to_string(slot));
        std::string name = v["name"];
        std::replace(name.begin(), name.end(), '_', ' ');
        return {name, v["abbrev"]};
    }
    void Run(const OwnedCase& c) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        const bool northern = std::string(c.league) == "Northern";
        const std::string other = northern ? "2026DM" : "2026NC";
        const int row = northern ? rows.northern : rows.demo;
        const int picker = 1 - c.side;  // the copy whose league picker chooses the other league
        ASSERT_TRUE(scene(c.side, "manager_select", std::to_string(row) + " - - leagues").ok());
        if (std::string(c.teams) != "-") {
            ASSERT_TRUE(scene(c.side, "manager_select",
                              std::to_string(row) + " " + c.teams + " " + c.player + (c.player == "-" ? " teams" : " players"))
                                .ok()); }
        ASSERT_TRUE(settle());
        ASSERT_EQ(t.scene(picker, "league_picker", other).reply, "ok league_picker");
        ASSERT_NO_FATAL_FAILURE(Age(other));
        ASSERT_NO_FATAL_FAILURE(Age(c.written));
        const auto otherBefore = League(other), ownBefore = League(c.written);
        for (const std::string& text : c.texts) ASSERT_EQ(t.host("answer-text " + text), "ok answer-text");
        ASSERT_TRUE(t.send_scene(c.side, "manager_menu", std::to_string(c.tag)));
        // A box's answer may open the next box inside it: each click's reply
        // comes once its box is done (before the next line's or after it),
        // the command's at its end.
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            const Waiting& b = c.boxes[i];
            if (c.side == 1) {
                // The remote user's box stands on his display; he clicks
                // its button there.
                WINDOW box = t.display().wait_window(b.title, TwoCopies::kWaitMs);
                ASSERT_NE(box, NULL_WIN) << b.title;
                WINDOW button = ready_control(t, box, b.button);
                ASSERT_NE(button, NULL_WIN) << b.button;
                if (i == 0) {
                    ASSERT_TRUE(t.send_scene(picker, "league_picker_select"));
                    EXPECT_EQ(Reply(), "picked selected current " + other);
                }
                ASSERT_TRUE(t.display().screen().click(button));
                continue;
            }
            Send("wait-enabled \"" + b.title + "\"\necho");
            ASSERT_EQ(Reply(), "echo") << b.title;
            if (i == 0) {
                ASSERT_TRUE(t.send_scene(picker, "league_picker_select"));
                EXPECT_EQ(Reply(), "picked selected current " + other);
            }
            for (const std::string& step : b.steps) {
                const std::string line =
                    step.rfind("field ", 0) == 0 ? FieldClick(b.title, std::stoi(step.substr(6))) : step;
                Send(line);
                const std::string r = Reply();
                ASSERT_EQ(r.rfind("ok", 0), 0u) << step << ": " << r;
            }
            Send("click \"" + b.title + "\" \"" + b.button + "\"");
            ++clicks;
        }
        ASSERT_EQ(Reply(), "ok ran");
        EXPECT_EQ(clicks, 0) << "a box's button was not clicked";
        ASSERT_TRUE(settle());

        const auto otherAfter = League(other);
        EXPECT_EQ(otherAfter.size(), otherBefore.size());
        for (const auto& [name, kept] : otherBefore) {
            ASSERT_TRUE(otherAfter.count(name)) << name;
            EXPECT_TRUE(otherAfter.at(name).bytes == kept.bytes) << name << " changed";
            EXPECT_EQ(otherAfter.at(name).inode, kept.inode) << name << " was replaced";
            EXPECT_TRUE(Same(otherAfter.at(name).written, kept.written)) << name << " was written";
        }
        int written = 0;
        for (const auto& [name, kept] : League(c.written)) {
            const auto was = ownBefore.find(name);
            written += was == ownBefore.end() || was->second.inode != kept.inode || !(was->second.bytes == kept.bytes) ||
                       !Same(was->second.written, kept.written);
        }
        EXPECT_GT(written, 0) << "no file of " << c.written << " was written";
        if (!c.changes.empty()) {
            ASSERT_TRUE(ownBefore.count(c.changes)) << c.changes;
            EXPECT_FALSE(testfiles::bytes_of(Data() / c.changes) == ownBefore.at(c.changes).bytes)
                << c.changes << " kept its bytes";
        }
    }

    // The script line that clicks the N-th field a box shows (from 0): the
    // field is found by its title (its text) among the box's controls of
    // that title, in the order the box describes them.
    std::string FieldClick(const std::string& box, int n) {
        Send("describe \"" + box + "\"");
        const std::string r = Reply();
        std::vector<std::string> titles;  // the box's controls before the field
        // Past the box's own line, each control's: KIND ID "TITLE" ...
        for (size_t at = r.find("; "); at != std::string::npos;) {
            const size_t end = r.find("; ", at + 2);
            const std::string line = r.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
            at = end;
            const size_t q = line.find('"'), e = line.find('"', q + 1);
            const std::string title = q == std::string::npos ? "" : line.substr(q + 1, e - q - 1);
            if (line.rfind("edit ", 0) == 0 && line.find("(hidden)") == std::string::npos && n-- == 0)
                return "click \"" + box + "\" \"" + title + "\" " +
                       std::to_string(std::count(titles.begin(), titles.end(), title));
            titles.push_back(title);
        }
        return "describe found no field: " + r;
    }

    // One line to the host script; its reply is read by Reply.
    void Send(const std::string& line) {
        ASSERT_TRUE(t.send_host(line)) << line;
    }
    // The next reply other than a box's click.
    std::string Reply() {
        for (;;) {
            std::string r = t.host_reply();
            if (r != "ok click" || clicks == 0) return r;
            --clicks;
        }
    }

    SeasonLeagueRows rows;
    int clicks = 0;  // the boxes clicked whose reply has not come
};

TEST_F(OwnedLeagues, EachLeagueCommandWritesItsOwnLeagueWhileTheOtherUserMakesAnotherCurrent) {
    // The club whose statistics the editors open (its row: the free
    // agents' row first).
    constexpr int kClub = 3;
    ASSERT_TRUE(scene(0, "manager_select", std::to_string(rows.northern) + " - - leagues").ok());
    const auto [name, abbrev] = Club(kClub);
    ASSERT_FALSE(name.empty());
    const std::string club = std::to_string(kClub + 1);
    // The statistics editors' pages: the team's, the pitchers' hitting and
    // the batters' pitching when editing (not the team's when adding), then
    // one per player; the club's first batter who was never traded.
    const std::string edited = "Edit stats - " + name, added = "Add to Primary - " + name;
    const int statsBatter = std::stoi(scene(0, "team_stats", std::to_string(kClub))["batter"]);
    ASSERT_GE(statsBatter, 0);
    const std::string clubStats = "stats/2026NC.S" + std::to_string(kClub);
    // Days off rest only players who need it: the club's are out four days.
    ASSERT_TRUE(scene(0, "club_rest", std::to_string(kClub) + " 4").ok());
    // The card editor opens on the club's first batter.
    ASSERT_TRUE(scene(0, "manager_select", std::to_string(rows.northern) + " " + club + " - teams").ok());
    const std::string kinds = scene(0, "card_rows")["kinds"];
    ASSERT_NE(kinds.find('B'), std::string::npos) << kinds;
    const std::string batter = std::to_string(kinds.find('B'));
    ASSERT_TRUE(scene(0, "manager_select", std::to_string(rows.northern) + " " + club + " " + batter + " players").ok());
    SceneValues chosen = scene(0, "card_chosen");
    std::string card = "Update Batter - " + chosen["first"] + " " + chosen["last"];
    std::replace(card.begin(), card.end(), '_', ' ');
    // The manager file the import brings in: the club's own, exported,
    // with its first batter renamed, so that the import asks first.
    ASSERT_EQ(t.host("answer-text Club.mgr"), "ok answer-text");
    ASSERT_EQ(t.scene(0, "manager_menu", std::to_string(CMD_EXPORT_MANAGER)).reply, "ok ran");
    testfiles::Bytes mgr = testfiles::bytes_of(Data() / "game" / "Club.mgr");
    ASSERT_GT(mgr.size(), kFirstCardName);
    mgr[kFirstCardName] = 'Q';
    testfiles::write_bytes(Data() / "game" / "Other.mgr", mgr);

    // A club is created only in a league not started: before the Demo
    // league is.
    const std::string created = "Create New Team";
    ASSERT_NO_FATAL_FAILURE(Run({"create team", CMD_CREATE_TEAM, "Demo", "-", {},
                                 {{created, "OK",
                                   {"click \"" + created + "\" \"\" 1", "type Harbor", "click \"" + created + "\" \"\" 1",
                                    "type Herons", "click \"" + created + "\" \"\" 1", "type LKH",
                                    "click \"" + created + "\" 0", "key 8", "type 2026"}}},
                                 "2026DM"}));
    // A duplicate of a started league is offered a restart (the Demo
    // league's clubs have their ballparks in the sample's park file).
    const fs::path demoleg = Data() / "rosters" / "2026DM.LEG";
    testfiles::Bytes leg = testfiles::bytes_of(demoleg);
    ASSERT_GT(leg.size(), 4 + league::kStarted + 1);
    leg[4 + league::kStarted] = 12;
    testfiles::write_bytes(demoleg, leg);

    // One traded batter (games 7, the only field of that figure) in the
    // season league's traded statistics file, for its editor to list.
    playerst traded;
    for (int i = 0; i < 96; ++i) traded.b[i] = uint8_t(13 + i);
    traded.set_type('B');
    traded.set_multiTeam(1);
    traded.set_initial('A');
    traded.set_lastName("Ames");
    traded.set_games(7);
    testfiles::Bytes trd(2 + 96);
    trd[0] = 1;
    std::memcpy(&trd[2], traded.b, 96);
    testfiles::write_bytes(Data() / "stats" / "2026NC.TRD", trd);
    // A new card's first and last name and its year typed (its page list
    // is the first control without a title).
    auto named = [](const std::string& title, const std::string& last) {
        const std::string box = "\"" + title + "\"";
        return std::vector<std::string>{"click " + box + " \"\" 1", "type Nova", "click " + box + " \"\" 1",
                                        "type " + last, "click " + box + " 0", "key 127", "type 2005"};
    };
    // The dialogs' league lists hold the leagues in the main window's order.
    const std::string northern = std::to_string(rows.northern), demo = std::to_string(rows.demo);
    const std::string park = "Update Ballpark Data - " + name;
    // The commands that move players go last.
    const OwnedCase cases[] = {
        {"schedule editor", CMD_SCHEDULE_MAINTENANCE, "Northern", "-", {}, {{"Schedule", "OK"}}, "2026NC"},
        {"the remote user's schedule editor", CMD_SCHEDULE_MAINTENANCE, "Northern", "-", {}, {{"Schedule", "OK"}},
         "2026NC", "-", 1},
        // A batter's runs corrected, his at-bats added to: the club's
        // statistics file changes.
        {"edit statistics", CMD_EDIT_STATISTICS, "Northern", club.c_str(), {},
         {{edited, "Save", {"select \"" + edited + "\" 0 " + std::to_string(3 + statsBatter), "field 1", "type +1"}}},
         "2026NC", "-", 0, clubStats},
        {"add to primary", CMD_ADD_TO_PRIMARY, "Northern", club.c_str(), {},
         {{added, "Save", {"select \"" + added + "\" 0 " + std::to_string(2 + statsBatter), "field 1", "type 6"}}},
         "2026NC", "-", 0, clubStats},
        {"computer manager", CMD_UPDATE_MANAGER, "Northern", club.c_str(), {},
         {{"Update " + abbrev + " Computer Manager", "Save"}}, "2026NC"},
        {"days off", CMD_DAYS_OFF, "Northern", club.c_str(), {}, {{"Days Off", "1 Day Off"}}, "2026NC"},
        {"team editor", CMD_UPDATE_TEAM, "Northern", club.c_str(), {}, {{"Update " + abbrev + " Team", "OK"}},
         "2026NC"},
        // A park left as the installation's is no write: weather switched.
        {"ballpark editor", CMD_BALLPARK_DATA, "Northern", club.c_str(), {},
         {{park, "OK", {"click \"" + park + "\" \"Use Weather Effects\""}}}, "2026NC"},
        {"duplicate league", CMD_DUPLICATE_LEAGUE, "Demo", "-", {"2026DM.LEG", "2027DM"},
         {{"Restart Duplicate League", "OK"}, {"FINAL WARNING", "Yes"}}, "2027DM"},
        {"update league", CMD_UPDATE_LEAGUE, "Demo", "-", {}, {{"Update 2026DM League", "OK"}}, "2026DM"},
        {"multiply league", CMD_MULTIPLY_LEAGUE, "Demo", "-", {}, {{"Multiply 2026DM League", "OK"}}, "2026DM"},
        {"batch change", CMD_BATCH_CHANGE, "Demo", "-", {},
         {{"Batch Change 2026DM League", "OK"}, {"FINAL WARNING", "Yes"}}, "2026DM"},
        {"restart league", CMD_RESTART_LEAGUE, "Demo", "-", {},
         {{"Restart 2026DM League", "OK"}, {"FINAL WARNING", "Yes"}}, "2026DM"},
        {"update player", CMD_UPDATE_PLAYER, "Northern", club.c_str(), {}, {{card, "OK"}}, "2026NC", batter},
        {"fringe player", CMD_FRINGE_PLAYER, "Northern", club.c_str(), {},
         {{"Create Fringe Player", "Batter"}, {"Create Fringe Player", "OK", named("Create Fringe Player", "Fringe")}},
         "2026NC"},
        {"new player", CMD_NEW_PLAYER, "Northern", club.c_str(), {},
         {{"Enter Player Card", "Batter"}, {"Enter Player Card", "OK", named("Enter Player Card", "Quill")}}, "2026NC"},
        {"import ballpark", CMD_IMPORT_BALLPARK, "Northern", "-", {},
         {{"Import Ballpark Data", "Import",
           {"select \"Import Ballpark Data\" 0 " + northern, "select \"Import Ballpark Data\" 1 1",
            "select \"Import Ballpark Data\" 2 " + northern, "select \"Import Ballpark Data\" 3 2"}}},
         "2026NC"},
        {"import manager", CMD_IMPORT_MANAGER, "Northern", club.c_str(), {"Other.mgr"}, {{"FINAL WARNING", "Yes"}},
         "2026NC"},
        {"traded statistics", CMD_MULTI_TEAM_TOTALS, "Northern", "-", {},
         {{"Update Multi-Team Player Totals", "Save", {"click \"Update Multi-Team Player Totals\" 7", "type +1"}}},
         "2026NC"},
        {"copy bullpen", CMD_COPY_BULLPEN, "Northern", "-", {},
         {{"Copy Super Tobrik Bullpen Logic", "Copy",
           {"select \"Copy Super Tobrik Bullpen Logic\" 0 " + northern, "select \"Copy Super Tobrik Bullpen Logic\" 1 1",
            "select \"Copy Super Tobrik Bullpen Logic\" 2 " + northern,
            "select \"Copy Super Tobrik Bullpen Logic\" 3 2"}},
          {"Error", "OK"}},
         "2026NC"},
        {"model league", CMD_MODEL_LEAGUE, "Demo", "-", {},
         {{"Model League", "Create",
           {"select \"Model League\" 0 " + demo, "select \"Model League\" 1 " + northern,
            "click \"Model League\" \"\" 2", "type 2030MD"}}},
         "2030MD"},
    };
    for (const OwnedCase& c : cases) ASSERT_NO_FATAL_FAILURE(Run(c)) << c.name;

    // The club's minor leaguers chosen: every batter past 25 and every
    // pitcher past 15 sent down (its boxes list the batters first), so
    // that the window's limits allow its OK.
    ASSERT_TRUE(scene(0, "manager_select", std::to_string(rows.northern) + " " + club + " - teams").ok());
    const std::string now = scene(0, "card_rows")["kinds"];
    const int batters = int(std::count(now.begin(), now.end(), 'B')),
              pitchers = int(std::count(now.begin(), now.end(), 'P'));
    const std::string eligible = "Eligible Players";
    Waiting minors{eligible, "OK"};
    for (int i = 0; i < batters + pitchers; ++i)
        if ((i < batters && i >= 25) || i >= batters + 15)
            minors.steps.push_back("click \"" + eligible + "\" \"\" " + std::to_string(i));
    ASSERT_NO_FATAL_FAILURE(Run({"minor league", CMD_MINOR_LEAGUE, "Northern", club.c_str(), {}, {minors}, "2026NC"}));

    const OwnedCase moving[] = {
        {"playoff league", CMD_PLAYOFF_LEAGUE, "Northern", "1,2", {"2026PO", "10/02/2026"},
         {{"Days Off", "1 Day Off"}, {"Days Off", "2 Days Off"}}, "2026PO"},
        {"trade window", CMD_COMPUTER_TRADES, "Northern", "-", {},
         {{"Tradevane", "Propose",
           {TwoCopies::scene_line(0, "trade_seed", "11"), "select Tradevane 0 1", "select Tradevane 1 2", "click Tradevane Ideas"}},
          {"Tradevane", "Yes"}},
         "2026NC"},
        {"release all", CMD_RELEASE_ALL, "Northern", club.c_str(), {}, {{"FINAL WARNING", "Yes"}}, "2026NC"},
    };
    for (const OwnedCase& c : moving) ASSERT_NO_FATAL_FAILURE(Run(c)) << c.name;
}


// A playoff league made by either user keeps to its leagues however often
// the other user, or its own, clicks another league in his main window
// while the command waits: between each of its days off questions a league
// is clicked (the other league, then the source league, then the other
// again), and the command writes each club's files into the playoff
// league and leaves every file of every other league as it was.
TEST_F(OwnedLeagues, APlayoffLeagueKeepsToItsLeagueWhileEitherUserClicksAnotherBetweenItsQuestions) {
    struct Case {
        int starter, clicker;
        const char* name;
    };
    // The host user answers the questions, so his own command leaves him
    // no click between them: the remote user clicks in his.
    const Case cases[] = {{1, 1, "2026PA"}, {1, 0, "2026PB"}, {0, 1, "2026PC"}};
    hs::Screen& screen = t.display().screen();
    const WINDOW manager = screen.find_window("Manager");
    ASSERT_NE(manager, NULL_WIN);
    const RCT client = screen.client_rect(manager);
    const int leagueRight = int(4 * (float(client.right - client.left - 40) / 9) + 10);
    // The first club's players are all out nine days: the playoff league
    // keeps what the two days off leave of it.
    ASSERT_TRUE(scene(0, "manager_select", std::to_string(rows.northern) + " - - leagues").ok());
    ASSERT_TRUE(scene(0, "club_rest", "0 9").ok());
    t.scene(0, "option_said");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " started by " + std::to_string(c.starter) + ", clicked by " +
                     std::to_string(c.clicker));
        for (int side : {0, 1})
            ASSERT_TRUE(scene(side, "manager_select", std::to_string(rows.northern) + " - - leagues").ok());
        ASSERT_TRUE(scene(c.starter, "manager_select", std::to_string(rows.northern) + " 1,2,3 - teams").ok());
        ASSERT_TRUE(settle());
        // Every league file but the new league's (none yet).
        const std::map<std::string, testfiles::Bytes> before = testfiles::league_files(Data());
        if (c.starter == 1) {
            screen.answer_next_text(std::string(c.name));
            screen.answer_next_text(std::string("10/02/2026"));
            ASSERT_TRUE(screen.choose_menu(manager, CMD_PLAYOFF_LEAGUE));
        } else {
            ASSERT_EQ(t.host(std::string("answer-text ") + c.name), "ok answer-text");
            ASSERT_EQ(t.host("answer-text 10/02/2026"), "ok answer-text");
            ASSERT_TRUE(t.send_scene(0, "manager_menu", std::to_string(CMD_PLAYOFF_LEAGUE)));
        }
        const char* clicked[] = {"2026 Demo", "2026 Northern Circuit", "2026 Demo"};
        for (const char* league : clicked) {
            // The host user's box of the question takes the answer.
            Send("wait-enabled \"Days Off\"\necho");
            ASSERT_EQ(Reply(), "echo") << league;
            // The clicker's main window lays its rows out as the display
            // shows the remote user's.
            const std::optional<PNT> at = t.display().text_point(manager, league, 10, leagueRight);
            ASSERT_TRUE(at) << league;
            if (c.clicker == 1) {
                ASSERT_TRUE(screen.click_at(manager, *at));
            } else {
                // The host user's window waits under his question: a
                // command of his copy makes the league current.
                const std::string key = std::string(league) == "2026 Demo" ? "2026DM" : "2026NC";
                ASSERT_TRUE(t.send_scene(0, "league_picker", key));
                ASSERT_EQ(Reply(), "ok league_picker");
                ASSERT_TRUE(t.send_scene(0, "league_picker_select"));
                // The command's source league is held: his choice of it is
                // refused; the other one is made current.
                const std::string r = Reply();
                if (key == "2026NC") EXPECT_EQ(r.rfind("picked refused", 0), 0u) << r;
                else EXPECT_EQ(r, "picked selected current " + key);
            }
            ASSERT_TRUE(settle());
            Send("click \"Days Off\" \"2 Days Off\"");
            ASSERT_EQ(Reply(), "ok click");
        }
        if (c.starter == 0) { ASSERT_EQ(Reply(), "ok ran"); }
        ASSERT_TRUE(settle());

        const std::map<std::string, testfiles::Bytes> after = testfiles::league_files(Data());
        for (const auto& [file, bytes] : before) {
            ASSERT_TRUE(after.count(file)) << file;
            EXPECT_TRUE(after.at(file) == bytes) << file << " changed";
        }
        // Each club's statistics in the playoff league, and nothing else
        // new but the playoff league's files.
        for (int club = 0; club < 3; ++club)
            EXPECT_TRUE(after.count("stats/" + std::string(c.name) + ".S" + std::to_string(club))) << club;
        for (const auto& [file, bytes] : after)
            if (!before.count(file)) { EXPECT_EQ(file.compare(file.find('/') + 1, 6, c.name), 0) << file; }
        // The first club's injuries came along: 9 days less the 2 off; and
        // its pitchers' rest: 9 days to their next start less the 2, their
        // run of games ended by the days off.
        const testfiles::Bytes& first = after.at("stats/" + std::string(c.name) + ".S0");
        int injured = 0, rested = 0, pitchers = 0;
        for (size_t at = 5; at + 96 <= first.size(); at += 96) {
            injured += first[at + playerst::at::injuryDays] == 7;
            if (first[at + 3] != 'P') continue;
            ++pitchers;
            rested += first[at + playerst::at::daysToNext] == 7 && first[at + playerst::at::consecutiveGames] == 0;
        }
        EXPECT_GT(injured, 20);
        EXPECT_GT(pitchers, 5);
        EXPECT_EQ(rested, pitchers);

        // The user who made it takes it back: every file as it was.
        if (c.starter == 1) {
            ASSERT_TRUE(screen.choose_menu(manager, CMD_UNDO));
        } else {
            ASSERT_TRUE(t.send_scene(0, "manager_menu", std::to_string(CMD_UNDO)));
            ASSERT_EQ(Reply(), "ok ran");
        }
        ASSERT_TRUE(settle());
        EXPECT_TRUE(testfiles::league_files(Data()) == before) << "undone";
        EXPECT_EQ(t.scene(0, "option_said").reply.find('['), std::string::npos) << "nothing said";
    }

    // Exactly 75 players to carry over: the first club's pitchers by their
    // rest alone (its batters, uninjured, are not carried), then as many of
    // the second and third clubs' players as make 75 by their injuries. The
    // host user's playoff league takes each into his own club.
    ASSERT_TRUE(scene(0, "manager_select", std::to_string(rows.northern) + " - - leagues").ok());
    const SceneValues resting = scene(0, "club_rest", "0 0,9,0");
    ASSERT_TRUE(resting.ok()) << resting.reply;
    int left = 75 - std::stoi(resting.at("pitchers"));
    int taken[3] = {0, 0, 0}, spare = -1;
    for (int club : {1, 2}) {
        const int players = std::stoi(scene(0, "club_rest", std::to_string(club)).at("players"));
        taken[club] = std::min(left, players);
        left -= taken[club];
        ASSERT_TRUE(scene(0, "club_rest", std::to_string(club) + " 9 " + std::to_string(taken[club])).ok());
        if (taken[club] < players && spare < 0) spare = club;
    }
    ASSERT_EQ(left, 0);
    ASSERT_GE(spare, 0) << "a 76th player to rest";
    ASSERT_TRUE(scene(0, "manager_select", std::to_string(rows.northern) + " 1,2,3 - teams").ok());
    ASSERT_TRUE(settle());
    {
        const std::map<std::string, testfiles::Bytes> before = testfiles::league_files(Data());
        ASSERT_EQ(t.host("answer-text 2026PD"), "ok answer-text");
        ASSERT_EQ(t.host("answer-text 10/02/2026"), "ok answer-text");
        Send("scene 0 manager_menu " + std::to_string(CMD_PLAYOFF_LEAGUE));
        for (int club = 0; club < 3; ++club) {
            Send("wait-enabled \"Days Off\"\necho");
            ASSERT_EQ(Reply(), "echo") << club;
            Send("click \"Days Off\" \"2 Days Off\"");
            ASSERT_EQ(Reply(), "ok click");
        }
        ASSERT_EQ(Reply(), "ok ran");
        ASSERT_TRUE(settle());
        const std::map<std::string, testfiles::Bytes> after = testfiles::league_files(Data());
        for (int club = 0; club < 3; ++club) {
            SCOPED_TRACE(club);
            const auto file = after.find("stats/2026PD.S" + std::to_string(club));
            ASSERT_NE(file, after.end());
            int injured = 0, rested = 0, pitchers = 0;
            for (size_t at = 5; at + 96 <= file->second.size(); at += 96) {
                injured += file->second[at + playerst::at::injuryDays] == 7;
                if (file->second[at + 3] != 'P') continue;
                ++pitchers;
                rested += file->second[at + playerst::at::daysToNext] != 0;
            }
            EXPECT_EQ(injured, taken[club]);
            if (club == 0) { EXPECT_EQ(rested, pitchers); }
        }
        Send("scene 0 manager_menu " + std::to_string(CMD_UNDO));
        ASSERT_EQ(Reply(), "ok ran");
        ASSERT_TRUE(settle());
        EXPECT_TRUE(testfiles::league_files(Data()) == before) << "undone";
    }

    // A 76th player to carry over: the command refuses before it asks
    // anything or writes a file.
    ASSERT_TRUE(scene(0, "manager_select", std::to_string(rows.northern) + " - - leagues").ok());
    ASSERT_TRUE(scene(0, "club_rest", std::to_string(spare) + " 9 " + std::to_string(taken[spare] + 1)).ok());
    ASSERT_TRUE(scene(1, "manager_select", std::to_string(rows.northern) + " 1,2,3 - teams").ok());
    ASSERT_TRUE(settle());
    const std::map<std::string, testfiles::Bytes> before = testfiles::league_files(Data());
    ASSERT_TRUE(screen.choose_menu(manager, CMD_PLAYOFF_LEAGUE));
    const WINDOW error = t.display().wait_window("Error", TwoCopies::kWaitMs);
    ASSERT_NE(error, NULL_WIN);
    const WINDOW ok = ready_control(t, error, "OK");
    ASSERT_NE(ok, NULL_WIN);
    ASSERT_TRUE(screen.click(ok));
    ASSERT_TRUE(settle());
    std::string said = t.scene(0, "option_said").reply;
    std::replace(said.begin(), said.end(), '_', ' ');
    EXPECT_EQ(said, "ok [Too many teams selected - function cancelled]");
    EXPECT_TRUE(testfiles::league_files(Data()) == before);
}

}  // namespace
