// Creating and changing whole leagues from the remote user's main window,
// through both copies, on the sample leagues: the league update dialog
// creating a league (its three files) and refusing bad keys, restart and
// batch change by type, and multiply at the ends of its range. The
// evidence is the files the host wrote (or did not), the messages the
// remote user saw, and the files the undo puts back byte for byte.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/card.h"
#include "host/game_records.h"
#include "host/league_records.h"
#include "tests/ui/edit_change.h"
#include "tests/ui/picture_snapshots.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"
#include "tests/stream_contents.h"

namespace league_admin_test {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr size_t kTag = 4;  // the league file's leading tag
constexpr size_t kDay = sizeof(SCH);

Bytes bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return kvtest::stream_contents_as<Bytes>(in);
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int u16(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8; }

std::string text(const Bytes& b, size_t at) { return std::string(reinterpret_cast<const char*>(&b[at])); }

class LeagueAdmin : public TwoCopiesFixture<> {
protected:
    LeagueAdmin() : TwoCopiesFixture<>(TwoCopiesSetup{.programs = TwoCopies::kScenes}) {}

    void Prepare() override {
        ASSERT_NE(manager(), NULL_WIN);
        ASSERT_TRUE(settle());
        // The season league beside Demo, a few days of its season played.
        ASSERT_EQ(scene(0, "manager_season", "2").reply, "ok");
        Reload();
    }
    void Reload() {
        for (int side : {0, 1}) ASSERT_EQ(scene(side, "manager_reload").reply, "ok");
        ASSERT_TRUE(settle());
    }
    // The remote user's league list row of a league whose name holds part.
    int Row(const std::string& part) {
        SceneValues v = scene(1, "manager_select", "- - - leagues");
        std::string names = v["names"];
        // The scene writes blanks as '_'.
        std::string want = part;
        std::replace(want.begin(), want.end(), ' ', '_');
        int row = 0;
        for (size_t at = 0; at <= names.size(); ++row) {
            size_t bar = names.find('|', at);
            if (has(names.substr(at, bar - at), want)) return row;
            if (bar == std::string::npos) break;
            at = bar + 1;
        }
        return -1;
    }
    // The remote user chooses the league (and clubs) in his main window.
    void Select(const std::string& league, const std::string& teams = "-") {
        const int row = Row(league);
        ASSERT_GE(row, 0) << league;
        ASSERT_TRUE(scene(1, "manager_select", std::to_string(row) + " " + teams + " - " +
                                                       (teams == "-" ? "leagues" : "teams"))
                            .ok());
        ASSERT_TRUE(settle());
    }

    fs::path rosters() const { return fs::path(t.root()) / "data" / "rosters"; }
    fs::path stats() const { return fs::path(t.root()) / "data" / "stats"; }
    hs::Screen& screen() { return t.display().screen(); }
    WINDOW manager() { return screen().find_window("Manager"); }
    Bytes league(const std::string& key) {
        Bytes b = bytes_of(rosters() / (key + ".LEG"));
        return b.size() > kTag ? Bytes(b.begin() + kTag, b.end()) : Bytes{};
    }
    // Every file of both league folders, by folder and name.
    std::map<std::string, Bytes> files() {
        std::map<std::string, Bytes> out;
        for (const fs::path& dir : {rosters(), stats()})
            for (const auto& e : fs::directory_iterator(dir))
                if (e.is_regular_file() && e.path().filename().string()[0] != '.')
                    out[dir.filename().string() + "/" + e.path().filename().string()] = bytes_of(e.path());
        return out;
    }
    // The names whose bytes differ between two pictures of the folders.
    static std::vector<std::string> changed(const std::map<std::string, Bytes>& a,
                                            const std::map<std::string, Bytes>& b) {
        std::vector<std::string> out;
        for (const auto& [name, bytes] : a)
            if (!b.count(name) || b.at(name) != bytes) out.push_back(name);
        for (const auto& [name, bytes] : b)
            if (!a.count(name)) out.push_back(name);
        return out;
    }

    // The remote user's menu item opens a dialog of that title, ready.
    WINDOW Open(MENU_TAG tag, const std::string& title, const std::string& ready = "OK") {
        EXPECT_TRUE(screen().choose_menu(manager(), tag));
        WINDOW w = t.display().wait_window(title, TwoCopies::kWaitMs);
        EXPECT_NE(w, NULL_WIN) << title;
        if (w) { EXPECT_NE(ready_control(t, w, ready), NULL_WIN); }
        return w;
    }
    std::vector<WINDOW> Controls(WINDOW w, int16_t type) {
        std::vector<WINDOW> out;
        std::vector<WINDOW> todo{w};
        while (!todo.empty()) {
            const hs::Window* win = screen().find(todo.front());
            todo.erase(todo.begin());
            if (!win) continue;
            for (WINDOW c : win->children) {
                const hs::Window* k = screen().find(c);
                if (!k) continue;
                if (k->type == type && k->visible) out.push_back(c);
                todo.push_back(c);
            }
        }
        return out;
    }
    // The remote user types into the n-th visible edit field of the dialog.
    void Type(WINDOW w, size_t n, const std::string& value) {
        std::vector<WINDOW> edits = Controls(w, WC_EDIT);
        ASSERT_LT(n, edits.size());
        ASSERT_TRUE(post_edit_change(screen(), edits[n], value, int(value.size())));
        ASSERT_TRUE(settle());
    }
    std::string Field(WINDOW w, size_t n) {
        std::vector<WINDOW> edits = Controls(w, WC_EDIT);
        return n < edits.size() ? screen().find(edits[n])->title : "(none)";
    }
    // A click that the dialog answers without a box.
    void Click(WINDOW w, const std::string& control) {
        WINDOW c = screen().find_control(w, control);
        ASSERT_NE(c, NULL_WIN) << control;
        ASSERT_TRUE(screen().click(c)) << control;
        ASSERT_TRUE(settle());
    }
    // A click that brings up an "Error" box: what it said, the box closed.
    std::string ClickRefused(WINDOW w, const std::string& control) {
        WINDOW c = screen().find_control(w, control);
        if (!c) return "(no " + control + ")";
        screen().click(c);
        WINDOW e = t.display().wait_window("Error", TwoCopies::kWaitMs);
        if (!e) return "(no box)";
        EXPECT_NE(ready_control(t, e, "OK"), NULL_WIN);
        std::string said;
        for (const std::string& l : t.display().shown_texts(e)) said += l + "\n";
        EXPECT_TRUE(screen().click(screen().find_control(e, "OK")));
        EXPECT_TRUE(t.display().pump_until([&] { return screen().find(e) == nullptr; }, TwoCopies::kWaitMs))
            << "the box stayed: " << said;
        EXPECT_TRUE(settle());
        return said;
    }
    // The host user answers the final warning.
    void HostAnswers(const std::string& button) {
        ASSERT_EQ(t.host("wait-enabled \"FINAL WARNING\""), "");
        ASSERT_EQ(t.host("click \"FINAL WARNING\" " + button), "ok click");
        ASSERT_TRUE(settle());
    }
    bool Closed(WINDOW w) {
        return t.display().pump_until([&] { return screen().find(w) == nullptr; }, TwoCopies::kWaitMs) && settle();
    }
    void Undo() {
        ASSERT_TRUE(screen().choose_menu(manager(), CMD_UNDO));
        ASSERT_TRUE(settle());
    }
    void Snapshot(WINDOW w, const std::string& name) {
        const char* dir = std::getenv("KV_LEAGUES_PNG");
        const fs::path d = dir ? fs::path(dir) : fs::path(t.root()) / "png";
        fs::create_directories(d);
        EXPECT_TRUE(screen().snapshot(w, (d / (name + ".png")).string()));
    }
};

// ------------------------------------------------------------ create

TEST_F(LeagueAdmin, CreateWritesTheLeagueItsEmptyScheduleAndFreeAgentsAndUndoRemovesThem) {
    Select("Demo");
    const auto before = files();
    WINDOW w = Open(CMD_CREATE_LEAGUE, "Create New League");
    ASSERT_NE(w, NULL_WIN);
    Snapshot(w, "league_update_basic");
    Type(w, 0, "2030");
    Type(w, 1, "qx");
    Type(w, 2, "Test League");
    Type(w, 3, "120");
    Click(w, "OK");
    ASSERT_TRUE(Closed(w));

    const Bytes l = league("2030QX");
    ASSERT_GE(l.size(), size_t(4209));
    EXPECT_EQ(u16(l, league::kYear), 2030);
    EXPECT_EQ(text(l, league::kAbbrev), "QX") << "letters stored in upper case";
    EXPECT_EQ(text(l, league::kName), "Test League");
    EXPECT_EQ(l[league::kGamesPerTeam], 120);
    EXPECT_EQ(l[league::kDivisions], 1);
    EXPECT_EQ(l[league::kSubleagues], 1);
    EXPECT_EQ(l[league::kEdited], 2);
    EXPECT_EQ(u16(l, league::kStarted), 0);
    // Its games start as the sample's do: preswing play by play with the
    // normal account, dice and splits drawn by the program, both clubs
    // managed by people.
    const std::pair<size_t, int> kStarts[] = {{league::kEntryMode, 3}, {league::kPbpLevel, 2}, {league::kDice, 1},
                                              {league::kSplits, 1},    {league::kHomeHuman, 1}, {league::kVisitorHuman, 1}};
    for (const auto& [at, value] : kStarts) EXPECT_EQ(l[at], value) << "byte " << at;
    // The empty schedule, and a free-agent file holding a count of 0.
    const Bytes sch = bytes_of(rosters() / "2030QX.sch");
    EXPECT_EQ(sch.size(), 250 * kDay);
    EXPECT_TRUE(std::all_of(sch.begin(), sch.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(bytes_of(rosters() / "2030QX.FRE"), (Bytes{0, 0}));
    const auto after = files();
    EXPECT_EQ(changed(before, after),
              (std::vector<std::string>{"rosters/2030QX.FRE", "rosters/2030QX.LEG", "rosters/2030QX.sch"}));
    // The new league is in the remote user's list.
    EXPECT_GE(Row("Test League"), 0);

    Undo();
    EXPECT_TRUE(changed(before, files()).empty());
    EXPECT_LT(Row("Test League"), 0);
}

struct KeyCase {
    const char* name;
    const char* year;
    const char* abbrev;
    const char* said;
    bool closes;  // the dialog closes (the key was refused after the form)
};

const KeyCase kKeys[] = {
        {"three digits", "999", "QX", "League Year must be 4 characters long!", false},
        {"a leading zero", "0999", "QX", "League Year must be at least 1000!", false},
        {"a digit in the letters", "2031", "N1", "2 Char Abbreviation must be 2 characters long!", false},
        {"one letter", "2031", "N", "2 Char Abbreviation must be 2 characters long!", false},
        {"an existing key", "2026", "dm", "ERROR: League 2026DM already exists!  Function cancelled.", true},
};

TEST_F(LeagueAdmin, BadKeysAreRefusedWithTheirMessagesAndWriteNothing) {
    Select("Demo");
    const auto before = files();
    for (const KeyCase& k : kKeys) {
        SCOPED_TRACE(k.name);
        WINDOW w = Open(CMD_CREATE_LEAGUE, "Create New League");
        ASSERT_NE(w, NULL_WIN);
        Type(w, 0, k.year);
        Type(w, 1, k.abbrev);
        EXPECT_TRUE(has(ClickRefused(w, "OK"), k.said));
        if (k.closes) {
            EXPECT_TRUE(Closed(w));
        } else {
            ASSERT_NE(screen().find(w), nullptr) << "the dialog stays open";
            Click(w, "Cancel");
            EXPECT_TRUE(Closed(w));
        }
        EXPECT_TRUE(changed(before, files()).empty());
    }
}

TEST_F(LeagueAdmin, UpdateKeepsTheKeyWritesTheNicknameAndRefusesADivisionTheLeagueHasNot) {
    Select("Demo");
    const Bytes old = league("2026DM");
    const auto before = files();
    WINDOW w = Open(CMD_UPDATE_LEAGUE, "Update 2026DM League");
    ASSERT_NE(w, NULL_WIN);
    // No key fields in update mode: the first field is the name.
    EXPECT_EQ(Field(w, 0), text(old, league::kName));
    // Every page builds; the snapshots show each.
    WINDOW pages = Controls(w, WC_LISTBUTTON).at(0);
    static const char* const kNames[] = {"basic", "subleagues", "divisions", "team_divisions",
                                         "team_nicknames", "team_dh", "play_by_play"};
    for (int p = 1; p < 7; ++p) {
        ASSERT_TRUE(screen().select_row(pages, p));
        ASSERT_TRUE(settle());
        Snapshot(w, std::string("league_update_") + kNames[p]);
    }
    // A nickname on page 4.
    ASSERT_TRUE(screen().select_row(pages, 4));
    ASSERT_TRUE(settle());
    Type(w, 0, "Rockets");
    // One division while a club uses division 2: refused on OK, the club
    // of the lowest slot named.
    ASSERT_TRUE(screen().select_row(pages, 2));
    ASSERT_TRUE(settle());
    Type(w, 0, "1");
    std::string first;
    for (int slot = 0; slot < 30 && first.empty(); ++slot)
        if (old[league::kTeams + 41 * slot + team_entry::kDivision] == 2)
            first = text(old, league::kTeams + 41 * slot + team_entry::kName);
    ASSERT_FALSE(first.empty()) << "Demo has a second division";
    EXPECT_TRUE(has(ClickRefused(w, "OK"), "Cannot accept change because " + first + " is using division 2"));
    EXPECT_TRUE(changed(before, files()).empty());
    // Two divisions again: written.
    Type(w, 0, "2");
    Click(w, "OK");
    ASSERT_TRUE(Closed(w));
    const Bytes now = league("2026DM");
    int firstSlot = -1;
    for (int slot = 0; slot < 30 && firstSlot < 0; ++slot)
        if (old[league::kTeams + 41 * slot + team_entry::kDivision]) firstSlot = slot;
    EXPECT_EQ(text(now, league::kTeams + 41 * size_t(firstSlot) + team_entry::kNickname), "Rockets");
    EXPECT_EQ(now[league::kEdited], 2);
    Undo();
    EXPECT_EQ(league("2026DM"), old);
}

TEST_F(LeagueAdmin, AFifteenthClubInOneDivisionIsRefused) {
    // A league of fifteen clubs in one division (the clubs' entries only:
    // the check reads the league record).
    Bytes l = league("2026DM");
    l[league::kDivisions] = 1;
    for (int slot = 0; slot < 30; ++slot) {
        uint8_t* e = &l[league::kTeams + 41 * size_t(slot)];
        std::memset(e, 0, 41);
        if (slot >= 15) continue;
        e[team_entry::kDivision] = 1;
        std::snprintf(reinterpret_cast<char*>(e + team_entry::kName), 16, "Club %d", slot);
    }
    std::memcpy(&l[league::kName], "Fifteen Clubs\0", 14);
    l[league::kAbbrev] = 'F', l[league::kAbbrev + 1] = 'C';
    Bytes file = bytes_of(rosters() / "2026DM.LEG");
    std::copy(l.begin(), l.end(), file.begin() + kTag);
    { std::ofstream(rosters() / "2026FC.LEG", std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                                       std::streamsize(file.size())); }
    Reload();
    Select("Fifteen");
    const auto before = files();
    WINDOW w = Open(CMD_UPDATE_LEAGUE, "Update 2026FC League");
    ASSERT_NE(w, NULL_WIN);
    EXPECT_TRUE(has(ClickRefused(w, "OK"), "Too many teams in division 1 - maximum is 14 teams per division"));
    ASSERT_NE(screen().find(w), nullptr);
    // Fourteen: the fifteenth club's division set to 0 on page 3.
    WINDOW pages = Controls(w, WC_LISTBUTTON).at(0);
    ASSERT_TRUE(screen().select_row(pages, 3));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(changed(before, files()).empty());
    Click(w, "Cancel");
    EXPECT_TRUE(Closed(w));
}

// ------------------------------------------------------------ restart

std::vector<SCH> days_of(const Bytes& b) {
    std::vector<SCH> days(b.size() / kDay);
    for (size_t d = 0; d < days.size(); ++d) std::memcpy(days[d].b, b.data() + d * kDay, kDay);
    return days;
}

class Restart : public LeagueAdmin {
protected:
    Bytes schedule() { return bytes_of(rosters() / "2026NC.sch"); }
    // OK, the host user's final warning answered; the dialog closes on Yes.
    void Confirm(WINDOW w, const std::string& answer) {
        WINDOW ok = screen().find_control(w, "OK");
        ASSERT_NE(ok, NULL_WIN);
        ASSERT_TRUE(screen().click(ok));
        HostAnswers(answer);
        if (answer == "Yes") { ASSERT_TRUE(Closed(w)); }
    }
};

TEST_F(Restart, AllGamesToAutoplayBeginsTheSeasonAgainAndUndoPutsEveryFileBack) {
    Select("Northern");
    const auto before = files();
    const std::vector<SCH> old = days_of(schedule());
    ASSERT_NE(u16(league("2026NC"), league::kStarted), 0);
    // The clubs' won-lost records in the league record, summed.
    auto records = [&] {
        const Bytes l = league("2026NC");
        int sum = 0;
        for (size_t slot = 0; slot < league::kMaxTeams; ++slot)
            for (size_t at : {team_entry::kWins, team_entry::kLosses}) sum += l.at(league::kTeams + 41 * slot + at);
        return sum;
    };
    ASSERT_GT(records(), 0) << "the half season played";
    WINDOW w = Open(CMD_RESTART_LEAGUE, "Restart 2026NC League");
    ASSERT_NE(w, NULL_WIN);
    // The autoplay choice, the first club chosen but the list off.
    EXPECT_TRUE(screen().checked(screen().find_control(w, "Set All Games To Autoplay")));
    WINDOW list = Controls(w, WC_LBOX).at(0);
    EXPECT_FALSE(screen().find(list)->enabled);
    EXPECT_TRUE(screen().list_selected(list, 0));
    Snapshot(w, "restart_league");
    // No: nothing happens, the dialog stays.
    Confirm(w, "No");
    ASSERT_NE(screen().find(w), nullptr);
    EXPECT_TRUE(changed(before, files()).empty());
    Confirm(w, "Yes");

    const std::vector<SCH> now = days_of(schedule());
    ASSERT_EQ(now.size(), old.size());
    int games = 0;
    for (size_t d = 0; d < now.size(); ++d)
        for (int g = 0; g < old[d].games(); ++g, ++games) {
            EXPECT_EQ(now[d].status(g), 0) << "day " << d << " game " << g;
            EXPECT_EQ(now[d].visitors(g), old[d].visitors(g));
        }
    EXPECT_GT(games, 0);
    EXPECT_EQ(u16(league("2026NC"), league::kStarted), 0);
    EXPECT_EQ(records(), 0) << "no club has a record yet";
    // The season's figures begun again: no line scores, fresh statistics.
    EXPECT_FALSE(fs::exists(rosters() / "2026NC.LSC") || fs::exists(stats() / "2026NC.LSC"));
    const std::vector<std::string> diff = changed(before, files());
    EXPECT_NE(std::find(diff.begin(), diff.end(), "stats/2026NC.S0"), diff.end());
    for (const std::string& f : diff) EXPECT_TRUE(has(f, "2026NC")) << f;

    Undo();
    EXPECT_TRUE(changed(before, files()).empty());
}

TEST_F(Restart, SomeTeamsManualOthersHoldUsesTheChosenClubs) {
    Select("Northern");
    const std::vector<SCH> old = days_of(schedule());
    const Bytes l = league("2026NC");
    WINDOW w = Open(CMD_RESTART_LEAGUE, "Restart 2026NC League");
    ASSERT_NE(w, NULL_WIN);
    Click(w, "Some Teams Manual, Others Hold");
    WINDOW list = Controls(w, WC_LBOX).at(0);
    EXPECT_TRUE(screen().find(list)->enabled);
    // The first club of the list stays chosen: its slot by name.
    const std::string club = *screen().list_row(list, 0);
    int slot = -1;
    for (int s = 0; s < 30 && slot < 0; ++s)
        if (l[league::kTeams + 41 * size_t(s) + team_entry::kDivision] &&
            text(l, league::kTeams + 41 * size_t(s) + team_entry::kName) == club)
            slot = s;
    ASSERT_GE(slot, 0) << club;
    Confirm(w, "Yes");
    const std::vector<SCH> now = days_of(schedule());
    int manual = 0, hold = 0;
    for (size_t d = 0; d < now.size(); ++d)
        for (int g = 0; g < old[d].games(); ++g) {
            const bool chosen = old[d].visitors(g) == slot || old[d].home(g) == slot;
            EXPECT_EQ(now[d].status(g), chosen ? 1 : -1);
            (chosen ? manual : hold)++;
        }
    EXPECT_GT(manual, 0);
    EXPECT_GT(hold, 0);
}

TEST_F(Restart, BatchChangeSetsOnlyTheUnplayedGamesAndWritesOnlyTheSchedule) {
    Select("Northern");
    const auto before = files();
    const std::vector<SCH> old = days_of(schedule());
    WINDOW w = Open(CMD_BATCH_CHANGE, "Batch Change 2026NC League");
    ASSERT_NE(w, NULL_WIN);
    EXPECT_FALSE(screen().find(screen().find_control(w, "Reset eligibles/minor leaguers"))->enabled);
    Click(w, "Set Unplayed Games To Hold");
    Confirm(w, "Yes");
    const std::vector<SCH> now = days_of(schedule());
    int played = 0;
    for (size_t d = 0; d < now.size(); ++d)
        for (int g = 0; g < old[d].games(); ++g) {
            const bool wasPlayed = old[d].status(g) >= 2;
            played += wasPlayed;
            EXPECT_EQ(now[d].status(g), wasPlayed ? old[d].status(g) : -1);
        }
    EXPECT_GT(played, 0);
    EXPECT_EQ(changed(before, files()), std::vector<std::string>{"rosters/2026NC.sch"});
    Undo();
    EXPECT_TRUE(changed(before, files()).empty());
}

// ------------------------------------------------------------ multiply

TEST_F(LeagueAdmin, MultiplyAcceptsTheEndsOfItsRangeAndRefusesJustPastThem) {
    Select("Demo");
    const auto before = files();
    WINDOW w = Open(CMD_MULTIPLY_LEAGUE, "Multiply 2026DM League");
    ASSERT_NE(w, NULL_WIN);
    EXPECT_EQ(Field(w, 0), "1.000000");
    Snapshot(w, "multiply_league");
    for (const char* refused : {"0.09", "10.01", "0", ""}) {
        SCOPED_TRACE(refused);
        Type(w, 0, refused);
        EXPECT_TRUE(has(ClickRefused(w, "OK"), "Field must be in the range of 0.1 to 10.0"));
        ASSERT_NE(screen().find(w), nullptr);
        EXPECT_TRUE(changed(before, files()).empty());
    }
    Type(w, 0, "10");
    Click(w, "OK");
    ASSERT_TRUE(Closed(w));
    const std::vector<std::string> diff = changed(before, files());
    EXPECT_FALSE(diff.empty());
    for (const std::string& f : diff) EXPECT_TRUE(has(f, "rosters/2026DM.T")) << f;
    Undo();
    EXPECT_TRUE(changed(before, files()).empty());

    w = Open(CMD_MULTIPLY_LEAGUE, "Multiply 2026DM League");
    ASSERT_NE(w, NULL_WIN);
    Type(w, 0, "0.1");
    Click(w, "OK");
    EXPECT_TRUE(Closed(w));
    EXPECT_FALSE(changed(before, files()).empty());
}

// ------------------------------------------------------------ duplicate and playoff

// The host user's copy runs these commands (its file dialog and prompts
// take the script's answers).
class HostLeagueAdmin : public LeagueAdmin {
protected:
    void HostSelect(const std::string& league, const std::string& teams = "-") {
        const int row = Row(league);
        ASSERT_GE(row, 0) << league;
        ASSERT_TRUE(scene(0, "manager_select", std::to_string(row) + " " + teams + " - " +
                                                       (teams == "-" ? "leagues" : "teams"))
                            .ok());
        ASSERT_TRUE(settle());
    }
    void HostAnswer(const std::string& text) { ASSERT_EQ(t.host("answer-text " + text), "ok answer-text"); }
    // The host user's menu command, sent; its reply is read by Ran().
    void HostMenu(MENU_TAG tag) {
        ASSERT_TRUE(t.send_scene(0, "manager_menu", std::to_string(tag)));
    }
    std::string Ran() { return t.host_reply(); }
    // The host user's box of that title, answered with the button.
    void HostClick(const std::string& title, const std::string& button) {
        ASSERT_EQ(t.host("wait-enabled \"" + title + "\""), "");
        ASSERT_EQ(t.host("click \"" + title + "\" \"" + button + "\""), "ok click");
    }
    std::map<std::string, Bytes> leaguefiles(const std::string& key) {
        std::map<std::string, Bytes> out;
        for (const auto& [name, bytes] : files()) {
            const size_t slash = name.find('/');
            if (name.compare(slash + 1, key.size(), key) == 0)
                out[name.substr(0, slash + 1) + name.substr(slash + 1 + key.size())] = bytes;
        }
        return out;
    }
};

TEST_F(HostLeagueAdmin, DuplicateCopiesTheLeaguesFilesUnderTheNewKeyAfterRefusingBadNames) {
    HostSelect("Demo");
    const auto before = files();
    HostAnswer("2026DM.LEG");
    HostAnswer("99DM");    // the year first
    HostAnswer("2027D");   // then the length
    HostAnswer("2027DM");
    HostMenu(CMD_DUPLICATE_LEAGUE);
    HostClick("Error", "OK");
    HostClick("Error", "OK");
    EXPECT_EQ(Ran(), "ok ran");
    ASSERT_TRUE(settle());

    const auto source = leaguefiles("2026DM"), copy = leaguefiles("2027DM");
    for (const auto& [suffix, bytes] : copy) {
        ASSERT_TRUE(source.count(suffix)) << suffix;
        if (suffix == "rosters/.LEG") continue;
        EXPECT_EQ(bytes, source.at(suffix)) << suffix;
    }
    for (const char* f : {"rosters/.LEG", "rosters/.FRE", "rosters/.sch", "rosters/.T0"}) EXPECT_TRUE(copy.count(f)) << f;
    // The league record: the new key, nothing else changed.
    Bytes a = league("2026DM"), b = league("2027DM");
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(u16(b, league::kYear), 2027);
    EXPECT_EQ(text(b, league::kAbbrev), "DM");
    for (size_t i : {league::kYear, league::kYear + 1}) a[i] = b[i] = 0;
    EXPECT_EQ(a, b);
    // Only the new league's files are new.
    for (const std::string& f : changed(before, files())) EXPECT_TRUE(has(f, "2027DM")) << f;

    // An existing key: refused, nothing written.
    const auto now = files();
    HostAnswer("2026DM.LEG");
    HostAnswer("2026NC");
    HostMenu(CMD_DUPLICATE_LEAGUE);
    HostClick("Error", "OK");
    EXPECT_EQ(Ran(), "ok ran");
    EXPECT_TRUE(changed(now, files()).empty());
}

// Each user takes back his own duplicate: the host user's is made through
// his prompts, the remote user's through his file dialog and prompt; each
// undo removes that league's files and row only, the other user's league
// and every other file staying as they are; the other user's list follows.
TEST_F(HostLeagueAdmin, EachUsersUndoTakesBackHisOwnDuplicateAndNothingElse) {
    auto names = [&](int side) { return scene(side, "manager_select", "- - - leagues")["names"]; };
    const auto before = files();
    const std::string hostRows = names(0);

    HostSelect("Demo");
    HostAnswer("2026DM.LEG");
    HostAnswer("2027DM");
    HostMenu(CMD_DUPLICATE_LEAGUE);
    EXPECT_EQ(Ran(), "ok ran");
    ASSERT_TRUE(settle());
    const auto hosts = files();
    ASSERT_TRUE(hosts.count("rosters/2027DM.LEG"));

    // The remote user picks the league in his file dialog, which lists the
    // host machine's roster folder.
    Select("Demo");
    screen().answer_next_text(std::string("2028DM"));
    ASSERT_TRUE(screen().choose_menu(manager(), CMD_DUPLICATE_LEAGUE));
    const WINDOW d = t.display().wait_window("Select league to duplicate:", TwoCopies::kWaitMs);
    ASSERT_NE(d, NULL_WIN);
    ASSERT_TRUE(settle());
    enum : int16_t { kFiles = 4, kConfirm = 7 };
    ASSERT_TRUE(screen().select_row(screen().control(d, kFiles), "2026DM.LEG"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screen().click(screen().control(d, kConfirm)));
    ASSERT_TRUE(settle());
    const std::vector<std::string> made = changed(hosts, files());
    EXPECT_GE(made.size(), 4u) << "the league, free agents, schedule and clubs";
    for (const std::string& f : made) EXPECT_TRUE(has(f, "2028DM")) << f;
    EXPECT_TRUE(has(names(1), "2028")) << names(1);
    // The host user's list shows it too, as it goes again.
    auto hostList = [&] { return scene(0, "manager_lists")["names"]; };
    EXPECT_TRUE(has(hostList(), "2028")) << hostList();

    // The remote user's undo takes back his duplicate only.
    Undo();
    EXPECT_TRUE(changed(hosts, files()).empty());
    EXPECT_FALSE(has(names(1), "2028")) << names(1);
    EXPECT_TRUE(has(names(1), "2027")) << names(1);
    EXPECT_FALSE(has(hostList(), "2028")) << hostList();
    EXPECT_TRUE(has(hostList(), "2027")) << hostList();
    // The host user's takes back his.
    HostMenu(CMD_UNDO);
    EXPECT_EQ(Ran(), "ok ran");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(changed(before, files()).empty());
    EXPECT_EQ(names(0), hostRows);
}


// A league one user makes or takes back reaches the other user's league
// list at once, as he sees it: its row comes and goes there too, the
// league he has chosen stays chosen though its row moved, and a chosen
// league that is gone takes his club and player lists with it (no row is
// left whose click finds no league).
TEST_F(HostLeagueAdmin, TheOtherUsersLeagueListFollowsALeagueMadeAndTakenBack) {
    auto lists = [&](int side) { return scene(side, "manager_lists"); };
    auto shows = [&](const std::string& text) {
        for (const std::string& s : t.display().shown_texts(manager()))
            if (has(s, text)) return true;
        return false;
    };
    const std::string before = lists(1)["names"];
    HostSelect("Demo");
    Select("Northern", "1");
    SceneValues chosen = lists(1);
    ASSERT_EQ(chosen["chosen"], "1");
    ASSERT_NE(chosen["players"], "0");

    // The host user's duplicate sorts first: every row of the remote
    // user's list moves down one.
    HostAnswer("2026DM.LEG");
    HostAnswer("2025DM");
    HostMenu(CMD_DUPLICATE_LEAGUE);
    EXPECT_EQ(Ran(), "ok ran");
    ASSERT_TRUE(settle());
    SceneValues now = lists(1);
    EXPECT_EQ(now["names"], "2025_Demo|" + before);
    EXPECT_TRUE(shows("2025 Demo"));
    EXPECT_EQ(now["chosen"], "2");
    EXPECT_EQ(now["teams"], chosen["teams"]);
    EXPECT_EQ(now["players"], chosen["players"]);

    // The remote user chooses the new league; the host user's undo takes
    // it away from under him.
    Select("2025");
    ASSERT_NE(lists(1)["teams"], "0");
    HostMenu(CMD_UNDO);
    EXPECT_EQ(Ran(), "ok ran");
    ASSERT_TRUE(settle());
    now = lists(1);
    EXPECT_EQ(now["names"], before);
    EXPECT_FALSE(shows("2025 Demo"));
    EXPECT_EQ(now["chosen"], "-");
    EXPECT_EQ(now["teams"], "0");
    EXPECT_EQ(now["players"], "0");
}

TEST_F(HostLeagueAdmin, ADuplicateOfAStartedLeagueIsNotStartedAndIsOfferedARestart) {
    // Demo marked as started (the Northern Circuit's six clubs have no
    // ballparks of their own in the sample's park file).
    Bytes leg = bytes_of(rosters() / "2026DM.LEG");
    leg[kTag + league::kStarted] = 12;
    { std::ofstream(rosters() / "2026DM.LEG", std::ios::binary | std::ios::trunc)
              .write(reinterpret_cast<const char*>(leg.data()), std::streamsize(leg.size())); }
    HostSelect("Demo");
    HostAnswer("2026DM.LEG");
    HostAnswer("2027DM");
    HostMenu(CMD_DUPLICATE_LEAGUE);
    HostClick("Restart Duplicate League", "Cancel");
    EXPECT_EQ(Ran(), "ok ran");
    ASSERT_TRUE(settle());
    const Bytes l = league("2027DM");
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(u16(l, league::kStarted), 0);
    EXPECT_EQ(bytes_of(rosters() / "2027DM.sch"), bytes_of(rosters() / "2026DM.sch"));
}

TEST_F(HostLeagueAdmin, APlayoffLeagueOfTwoChosenClubsCarriesTheirEntriesDhBytesAndTheRules) {
    const Bytes src = league("2026NC");
    HostSelect("Northern", "1,3");
    const auto before = files();
    HostAnswer("2026nc");      // the source's own name
    HostAnswer("2026PO");
    HostAnswer("10/2/2026");   // seven digits
    HostAnswer("13/02/2026");  // no month 13
    HostAnswer("10/02/2026");
    HostMenu(CMD_PLAYOFF_LEAGUE);
    HostClick("Error", "OK");
    HostClick("Error", "OK");
    HostClick("Error", "OK");
    HostClick("Days Off", "2 Days Off");
    HostClick("Days Off", "Reset All (15 Days)");
    EXPECT_EQ(Ran(), "ok ran");
    ASSERT_TRUE(settle());

    const Bytes po = league("2026PO");
    ASSERT_EQ(po.size(), src.size());
    EXPECT_EQ(po[league::kType], 'P');
    EXPECT_EQ(po[league::kDivisions], 1);
    EXPECT_EQ(po[league::kSubleagues], 1);
    EXPECT_EQ(po[4019], 2) << "division 1 counts its two clubs";
    EXPECT_TRUE(has(text(po, league::kName), " Playoff"));
    EXPECT_EQ(po[league::kFirstMonth], 10);
    EXPECT_EQ(po[league::kFirstDay], 2);
    EXPECT_EQ(u16(po, league::kFirstYear), 2026);
    EXPECT_EQ(po[league::kFirstWeekday], 4) << "2 October 2026 is a Friday (Monday 0)";
    // The clubs of rows 1 and 3 are the source's first and third clubs in
    // use: slots 0 and 1 now, their bytes moved with them.
    std::vector<int> used;
    for (int slot = 0; slot < 30; ++slot)
        if (src[league::kTeams + 41 * size_t(slot) + team_entry::kDivision]) used.push_back(slot);
    ASSERT_GE(used.size(), 3u);
    const int from[2] = {used[0], used[2]};
    for (int k = 0; k < 2; ++k) {
        Bytes want(src.begin() + long(league::kTeams + 41 * size_t(from[k])),
                   src.begin() + long(league::kTeams + 41 * size_t(from[k]) + 41));
        want[team_entry::kDivision] = 1;
        EXPECT_EQ(Bytes(po.begin() + long(league::kTeams + 41 * size_t(k)),
                        po.begin() + long(league::kTeams + 41 * size_t(k) + 41)),
                  want)
                << "slot " << k;
        EXPECT_EQ(po[league::kDesignatedHitter + size_t(k)], src[league::kDesignatedHitter + size_t(from[k])]);
    }
    for (int k = 2; k < 30; ++k) EXPECT_EQ(po[league::kTeams + 41 * size_t(k) + team_entry::kDivision], 0);
    // The maximum rules and the lock, past the club entries, are carried.
    EXPECT_TRUE(std::equal(po.begin() + long(league::kMoreMaxRules), po.begin() + long(league::kEdited),
                           src.begin() + long(league::kMoreMaxRules)));
    EXPECT_EQ(bytes_of(rosters() / "2026PO.FRE"), (Bytes{0, 0}));
    EXPECT_EQ(bytes_of(rosters() / "2026PO.sch").size(), 250 * kDay);
    EXPECT_TRUE(fs::exists(rosters() / "2026PO.T1"));
    EXPECT_FALSE(fs::exists(rosters() / "2026PO.T2"));
    for (const std::string& f : changed(before, files())) EXPECT_TRUE(has(f, "2026PO")) << f;
}

// ------------------------------------------------------------ league report

class LeagueReport : public LeagueAdmin {
protected:
    std::string Shown(WINDOW w) {
        std::string all;
        for (const std::string& l : t.display().shown_texts(w)) all += l + "\n";
        return all;
    }
};

TEST_F(LeagueReport, TheOverviewAndTheScheduleShowInTheirLayoutAndACutScheduleEndsWithAMessage) {
    Select("Northern");
    const Bytes l = league("2026NC");
    EXPECT_TRUE(screen().choose_menu(manager(), CMD_LEAGUE_REPORT));
    WINDOW w = t.display().wait_window("League Report", TwoCopies::kWaitMs);
    ASSERT_NE(w, NULL_WIN);
    ASSERT_TRUE(settle());
    std::string shown = Shown(w);
    EXPECT_TRUE(has(shown, "League overview for 2026-NC")) << shown;
    EXPECT_TRUE(has(shown, "Year: 2026"));
    // Games played: the head-to-head table's sum.
    const Bytes lst = bytes_of(stats() / "2026NC.LST");
    ASSERT_GE(lst.size(), size_t(4 + 4 + 900));
    int played = 0;
    for (size_t i = 0; i < 900; ++i) played += lst[4 + 4 + i];
    EXPECT_TRUE(has(shown, "Status: League has been started, " + std::to_string(played) + " games played")) << shown;
    // Each division under its name, its clubs in slot order.
    const std::string club0 = text(l, league::kTeams + team_entry::kName);
    EXPECT_TRUE(has(shown, "Division 1: " + text(l, league::kDivisionNames)));
    EXPECT_TRUE(has(shown, club0 + "  NickName: ")) << shown;
    Snapshot(w, "league_report_overview");
    // The window's own colours: light grey round the report, which is
    // black on white; made larger by the user, the report fills it still.
    EXPECT_EQ(screen_pixel(screen(), w, 3, 3), 0xC0C0C0u);
    // (40 pixels in: past the margin and the box's scroll bars.)
    RCT client = screen().client_rect(w);
    EXPECT_EQ(screen_pixel(screen(), w, client.right - client.left - 40, client.bottom - client.top - 40), 0xFFFFFFu);
    RCT outer = screen().outer_rect(w);
    outer.right = int16_t(outer.right + 120);
    outer.bottom = int16_t(outer.bottom + 90);
    screen().move(w, outer);
    ASSERT_TRUE(settle());
    client = screen().client_rect(w);
    EXPECT_EQ(screen_pixel(screen(), w, client.right - client.left - 40, client.bottom - client.top - 40), 0xFFFFFFu);
    EXPECT_EQ(screen_pixel(screen(), w, 3, client.bottom - client.top - 3), 0xC0C0C0u);
    Snapshot(w, "league_report_larger");

    // The schedule: the first day's first game, visitors-home.
    WINDOW reports = Controls(w, WC_LISTBUTTON).at(0);
    ASSERT_TRUE(screen().select_row(reports, 1));
    ASSERT_TRUE(settle());
    shown = Shown(w);
    EXPECT_TRUE(has(shown, "Schedule for 2026-NC")) << shown;
    const std::vector<SCH> days = days_of(bytes_of(rosters() / "2026NC.sch"));
    ASSERT_FALSE(days.empty());
    const std::string game = " " + text(l, league::kTeams + 41 * size_t(days[0].visitors(0)) + team_entry::kAbbrev) +
                             "-" + text(l, league::kTeams + 41 * size_t(days[0].home(0)) + team_entry::kAbbrev);
    EXPECT_TRUE(has(shown, game)) << game << "\n" << shown;
    Snapshot(w, "league_report_schedule");

    // A schedule cut short in its fourth day: the report ends with the
    // message, after the days it could read.
    Bytes sch = bytes_of(rosters() / "2026NC.sch");
    sch.resize(3 * kDay + 10);
    { std::ofstream(rosters() / "2026NC.sch", std::ios::binary | std::ios::trunc)
              .write(reinterpret_cast<const char*>(sch.data()), std::streamsize(sch.size())); }
    ASSERT_TRUE(screen().select_row(reports, 0));
    ASSERT_TRUE(settle());
    screen().select_row(reports, 1);
    WINDOW e = t.display().wait_window("Error", TwoCopies::kWaitMs);
    ASSERT_NE(e, NULL_WIN);
    WINDOW ok = ready_control(t, e, "OK");
    std::string said;
    for (const std::string& s2 : t.display().shown_texts(e)) said += s2;
    EXPECT_TRUE(has(said, "Error reading schedule file")) << said;
    screen().click(ok);
    ASSERT_TRUE(t.display().pump_until([&] { return screen().find(e) == nullptr; }, TwoCopies::kWaitMs));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(has(Shown(w), game));
}

// ------------------------------------------------------------ model league

constexpr size_t kRosterHead = 8;  // the roster file's tag and counts
constexpr size_t kCard = 251;

Bytes card_of(const Bytes& roster, int batter) {
    const size_t at = kRosterHead + kCard * size_t(batter);
    return Bytes(roster.begin() + long(at), roster.begin() + long(at + kCard));
}

TEST_F(LeagueAdmin, AModelLeagueTakesTheDataPlayersByNameMarksTheMissingAndListsThem) {
    // The data league: Demo's files under 2025DM, its first club's first
    // batter renamed, so that no model player has his name.
    for (const auto& e : fs::directory_iterator(rosters())) {
        const std::string n = e.path().filename().string();
        if (n.rfind("2026DM", 0) == 0) fs::copy_file(e.path(), rosters() / ("2025DM" + n.substr(6)));
    }
    Bytes leg = bytes_of(rosters() / "2025DM.LEG");
    leg[kTag + league::kYear] = 2025 & 0xff, leg[kTag + league::kYear + 1] = 2025 >> 8;
    { std::ofstream(rosters() / "2025DM.LEG", std::ios::binary | std::ios::trunc)
              .write(reinterpret_cast<const char*>(leg.data()), std::streamsize(leg.size())); }
    Bytes t0 = bytes_of(rosters() / "2025DM.T0");
    const Bytes model0 = card_of(t0, 0);
    std::memset(&t0[kRosterHead + card::kLastName], 0, 16);
    std::memcpy(&t0[kRosterHead + card::kLastName], "Zzyzx", 5);
    { std::ofstream(rosters() / "2025DM.T0", std::ios::binary | std::ios::trunc)
              .write(reinterpret_cast<const char*>(t0.data()), std::streamsize(t0.size())); }
    Reload();
    Select("2026 Demo");
    const auto before = files();

    WINDOW w = Open(CMD_MODEL_LEAGUE, "Model League", "Cancel");
    ASSERT_NE(w, NULL_WIN);
    std::vector<WINDOW> lists = Controls(w, WC_LISTBUTTON);
    ASSERT_EQ(lists.size(), 2u);
    auto row = [&](WINDOW list, const std::string& part) {
        for (int r = 0; r < screen().list_count(list); ++r)
            if (has(*screen().list_row(list, r), part)) return r;
        return -1;
    };
    EXPECT_FALSE(screen().find(screen().find_control(w, "Create"))->enabled);
    ASSERT_TRUE(screen().select_row(lists[0], row(lists[0], "2026 Demo")));
    ASSERT_TRUE(screen().select_row(lists[1], row(lists[1], "2025 Demo")));
    ASSERT_TRUE(settle());
    Type(w, 0, "2030MD");
    EXPECT_TRUE(screen().find(screen().find_control(w, "Create"))->enabled);
    Snapshot(w, "model_league");
    Click(w, "Create");
    ASSERT_TRUE(Closed(w));

    // The renamed data player is not on the club: the model's player stays,
    // marked 'X'; every other batter of the club is the data league's.
    const Bytes n0 = bytes_of(rosters() / "2030MD.T0");
    ASSERT_EQ(n0.size(), t0.size());
    const Bytes first = card_of(n0, 0);
    EXPECT_EQ(first[card::kKind], 'X');
    EXPECT_EQ(text(first, card::kLastName), text(model0, card::kLastName));
    const Bytes second = card_of(n0, 1);
    EXPECT_EQ(second[card::kKind], 'B');
    EXPECT_EQ(text(second, card::kLastName), text(card_of(t0, 1), card::kLastName));
    EXPECT_NE(text(second, card::kTeam), "OLD");
    // The renamed player is a free agent of kind 'T'.
    const Bytes fre = bytes_of(rosters() / "2030MD.FRE");
    ASSERT_GE(fre.size(), 2u);
    const int count = fre[0] | fre[1] << 8;
    ASSERT_EQ(fre.size(), 2 + kCard * size_t(count));
    bool found = false;
    for (int i = 0; i < count; ++i) {
        const Bytes c(fre.begin() + long(2 + kCard * size_t(i)), fre.begin() + long(2 + kCard * size_t(i + 1)));
        if (text(c, card::kLastName) == "Zzyzx") found = c[card::kKind] == 'T';
    }
    EXPECT_TRUE(found);
    // The report lists him under his club's abbreviation.
    fs::path report;
    for (const auto& e : fs::recursive_directory_iterator(t.root()))
        if (e.path().filename() == "2030MDmd.prt") report = e.path();
    ASSERT_FALSE(report.empty());
    std::string said;
    { std::ifstream in(report); said = kvtest::stream_contents(in); }
    EXPECT_TRUE(has(said, "2030MD LEAGUE CREATION REPORT")) << said;
    EXPECT_TRUE(has(said, "Model league structure: 2026DM   Get data from league: 2025DM")) << said;
    const Bytes lg = league("2030MD");
    const std::string abbrev = text(lg, league::kTeams + team_entry::kAbbrev);
    EXPECT_TRUE(has(said, abbrev + " Batter  " + text(model0, card::kFirstName) + " " + text(model0, card::kLastName)))
            << said;
    EXPECT_FALSE(fs::exists(rosters() / "hold.fre"));
    EXPECT_EQ(u16(lg, league::kYear), 2030);
    EXPECT_EQ(text(lg, league::kAbbrev), "MD");

    Undo();
    EXPECT_TRUE(changed(before, files()).empty());
}

TEST_F(LeagueAdmin, AModelLeagueUnderAnExistingKeyIsRefusedBeforeAnythingIsWritten) {
    Select("2026 Demo");
    const auto before = files();
    WINDOW w = Open(CMD_MODEL_LEAGUE, "Model League", "Cancel");
    ASSERT_NE(w, NULL_WIN);
    std::vector<WINDOW> lists = Controls(w, WC_LISTBUTTON);
    ASSERT_EQ(lists.size(), 2u);
    ASSERT_TRUE(screen().select_row(lists[0], 0));
    ASSERT_TRUE(screen().select_row(lists[1], 0));
    ASSERT_TRUE(settle());
    Type(w, 0, "2026NC");
    EXPECT_TRUE(has(ClickRefused(w, "Create"), "ERROR: League 2026NC already exists!  Function cancelled."));
    EXPECT_TRUE(Closed(w));
    EXPECT_TRUE(changed(before, files()).empty());
}

}  // namespace

}  // namespace league_admin_test
