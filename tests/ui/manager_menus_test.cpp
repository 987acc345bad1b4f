// The main window's menus through both copies: which items each selection
// and league leaves enabled on either copy (the remote user's display
// showing the same), the commands the window runs itself with the files
// they write (lock, delete and its undo, back up and restore, find, sort),
// and commands whose item is off, which change nothing however they come.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "host/compmgr_records.h"
#include "host/globals.h"
#include "host/league_records.h"
#include "host/league_tools.h"
#include "tests/ui/file_bytes.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/season_league.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"
#include "tests/stream_contents.h"

namespace manager_menus_test {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<char>;

constexpr size_t kTag = 4;  // the league file's leading tag

Bytes bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return kvtest::stream_contents_as<Bytes>(in);
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What the enabled rules read, as a test sets it up.
struct Situation {
    const char* name;
    const char* leagues;  // "demo", "started", "both" or "-"
    const char* teams;    // rows, "1,2" or "-"
    const char* players;  // rows or "-"
    const char* focus;    // leagues, teams or players
};

// The items the main window enables, as its table gives them, for one
// situation. Tags whose window belongs to another family stay off while
// none has registered its opener (none in this build).
std::map<int, bool> expected(const Situation& s, bool started, bool canUndo) {
    const bool l1 = std::string(s.leagues) == "demo" || std::string(s.leagues) == "started";
    const bool lany = std::string(s.leagues) != "-";
    const int teams = std::string(s.teams) == "-" ? 0 : int(std::count(s.teams, s.teams + std::strlen(s.teams), ',')) + 1;
    const int players =
            std::string(s.players) == "-" ? 0 : int(std::count(s.players, s.players + std::strlen(s.players), ',')) + 1;
    const bool t1 = l1 && teams == 1, tany = l1 && teams >= 1;
    const bool p1 = t1 && players == 1;
    const bool rt = t1 && std::string(s.teams) != "0";
    const bool focusLeagues = std::string(s.focus) == "leagues";
    const bool fsel = focusLeagues ? lany : std::string(s.focus) == "teams" ? teams > 0 : players > 0;
    (void)rt;
    (void)tany;
    std::map<int, bool> e;
    e[CMD_UNDO] = canUndo;
    // Nothing is on either clipboard here, so no paste.
    e[CMD_CUT] = e[CMD_COPY] = !focusLeagues && fsel;
    e[CMD_PASTE] = false;
    e[CMD_DELETE] = fsel;
    e[CMD_SELECT_ALL] = e[CMD_FILE_FRAMEWORK_ITEM] = e[CMD_POST_TO_BLOG] = e[CMD_RESTORE_LEAGUE] = true;
    e[CMD_LOCK_LEAGUE] = e[CMD_FIND_PLAYER] = l1;
    e[CMD_BACKUP_LEAGUES] = lany;
    e[CMD_SORT_PLAYERS] = t1;
    for (int tag : {51, 52, 53, 59, 60, 61, 62}) e[tag] = l1;
    // The items whose windows have registered their openers.
    e[CMD_SCHEDULE_MAINTENANCE] = e[CMD_SCHEDULED_GAME] = l1;
    e[CMD_TEAM_NOTEBOOK] = t1;
    e[CMD_PLAYER_NOTEBOOK] = p1;
    e[CMD_CREATE_LEAGUE] = true;
    e[CMD_UPDATE_LEAGUE] = l1;
    e[CMD_RESTART_LEAGUE] = l1;
    e[CMD_BATCH_CHANGE] = l1;
    e[CMD_MULTIPLY_LEAGUE] = l1;
    e[CMD_DUPLICATE_LEAGUE] = true;
    e[CMD_PLAYOFF_LEAGUE] = l1 && teams > 1;
    e[CMD_LEAGUE_REPORT] = l1;
    e[CMD_MODEL_LEAGUE] = true;
    e[CMD_FRINGE_PLAYER] = rt;
    e[CMD_NEW_PLAYER] = rt;
    e[CMD_UPDATE_PLAYER] = rt && p1;
    e[CMD_TEAM_REPORTS] = started && l1;
    e[CMD_LEAGUE_REPORTS] = started && l1;
    e[CMD_OPEN_PRINT_FILE] = true;
    e[CMD_TEAM_REPORT] = l1;
    e[CMD_UPDATE_MANAGER] = t1;
    e[CMD_EXPORT_MANAGER] = t1;
    e[CMD_IMPORT_MANAGER] = t1;
    e[CMD_DAYS_OFF] = started && tany;
    e[CMD_RELEASE_ALL] = tany;
    e[CMD_RECOMPUTE_STATISTICS] = started && l1;
    // No draft runs and no club is on the clock here.
    e[CMD_DRAFT] = l1;
    for (int tag = CMD_RECOMMEND_FIRST; tag <= CMD_RECOMMEND_LAST; ++tag) e[tag] = rt;
    e[CMD_COMPUTER_PICK] = rt;
    e[CMD_DRAFT_PLAYER] = false;
    e[CMD_DRAFT_PASS] = false;
    e[CMD_VIEW_GAME_FILE] = true;
    e[CMD_MINOR_LEAGUE] = t1;
    e[CMD_CREATE_TEAM] = l1 && !started;
    e[CMD_UPDATE_TEAM] = t1;
    e[CMD_BALLPARK_DATA] = t1;
    e[CMD_IMPORT_BALLPARK] = true;
    e[CMD_COPY_BULLPEN] = true;
    e[CMD_COMPUTER_TRADES] = l1;
    e[CMD_MULTI_TEAM_TOTALS] = started && l1;
    e[CMD_PLAYER_STATISTICS] = p1;
    e[CMD_MERGE_EXTRAS] = l1;
    e[CMD_INSERT_BAL_RATING] = l1;
    e[CMD_GENERATE_MANAGERS] = tany;
    e[CMD_EXPORT_PLAYER_STATISTICS] = started && l1;
    e[CMD_EXTERNAL_FIRST] = started && l1;
    e[CMD_EXTERNAL_FIRST + 1] = started && l1;
    e[CMD_EXTERNAL_LAST] = started && l1;
    e[CMD_ENCYCLOPEDIA] = started && l1;
    e[CMD_EDIT_STATISTICS] = started && t1;
    e[CMD_ADD_TO_PRIMARY] = started && t1;
    e[CMD_IMPORT_GAME_RESULTS] = started && l1;
    e[CMD_COPY_SUBSET_STATISTICS] = started && l1;
    e[CMD_DELETE_GAME_RESULTS] = started && l1;
    e[CMD_REBUILD_LEAGUE] = l1;
    return e;
}

std::map<int, bool> enabled_of(const SceneValues& v) {
    std::map<int, bool> out;
    for (const auto& [k, value] : v)
        if (!k.empty() && std::isdigit(static_cast<unsigned char>(k[0]))) out[std::stoi(k)] = value == "1";
    return out;
}

class ManagerMenus : public TwoCopiesFixture<> {
protected:
    ManagerMenus() : TwoCopiesFixture<>(TwoCopiesSetup{.programs = TwoCopies::kScenes}) {}
    void Prepare() override {
        ASSERT_NE(manager(), NULL_WIN);
        SeasonLeagueRows rows;
        ASSERT_NO_FATAL_FAILURE(loadseasonleague(t, 1, rows));
        demo = rows.demo;
        northern = rows.northern;
        // The host's error messages from here on (the engine's call log).
        Said();
    }

    fs::path rosters() const { return fs::path(t.root()) / "data" / "rosters"; }
    fs::path stats() const { return fs::path(t.root()) / "data" / "stats"; }
    hs::Screen& screen() { return t.display().screen(); }
    WINDOW manager() { return screen().find_window("Manager"); }

    std::string Said() {
        std::string said = t.scene(0, "option_said").reply.substr(3);
        std::replace(said.begin(), said.end(), '_', ' ');
        return said;
    }
    std::string rows(const char* which) {
        std::string w = which;
        if (w == "demo") return std::to_string(demo);
        if (w == "started") return std::to_string(northern);
        if (w == "both") return std::to_string(demo) + "," + std::to_string(northern);
        return "-";
    }
    // The same selection on both copies' main windows.
    void Select(const Situation& s) {
        const std::string args = rows(s.leagues) + " " + s.teams + " " + s.players + " " + s.focus;
        for (int side : {0, 1}) ASSERT_TRUE(scene(side, "manager_select", args).ok()) << s.name;
        ASSERT_TRUE(settle());
    }
    // Every league file of both folders, by folder and name.
    std::map<std::string, Bytes> files() {
        return testfiles::league_files(fs::path(t.root()) / "data");
    }
    Bytes league(const std::string& key) { return bytes_of(rosters() / (key + ".LEG")); }
    // The remote user chooses a menu item (false: the display dropped it).
    bool Choose(MENU_TAG tag) {
        bool ok = screen().choose_menu(manager(), tag);
        EXPECT_TRUE(settle());
        return ok;
    }
    // A menu command the remote user's display never offered: sent as if
    // the item were on.
    void Forge(MENU_TAG tag) {
        EVENT ev{};
        ev.type = E_COMMAND;
        ev.v.cmd.tag = tag;
        screen().post(manager(), ev);
        ASSERT_TRUE(settle());
    }
    // The remote user's answer to the box of that title.
    void Answer(const std::string& title, const std::string& button) {
        WINDOW w = t.display().wait_window(title, TwoCopies::kWaitMs);
        ASSERT_NE(w, NULL_WIN) << title;
        WINDOW b = ready_control(t, w, button);
        ASSERT_NE(b, NULL_WIN) << title << " " << button;
        screen().click(b);
        ASSERT_TRUE(t.display().pump_until([&] { return screen().find(w) == nullptr; }, TwoCopies::kWaitMs));
        ASSERT_TRUE(settle());
    }
    // The remote user chooses an item whose command asks the host user a
    // question: the host user's answer comes before the command ends.
    void ChooseAsked(MENU_TAG tag) { ASSERT_TRUE(screen().choose_menu(manager(), tag)); }
    // The host user answers the final warning (both screens show it; his
    // box takes the answer).
    void HostAnswers(const std::string& button) {
        ASSERT_EQ(t.host("wait-enabled \"FINAL WARNING\""), "");
        ASSERT_EQ(t.host("click \"FINAL WARNING\" " + button), "ok click");
        ASSERT_TRUE(settle());
    }
    // The host user's restore from his copy's menu, his final warning
    // answered Yes; the scene's reply.
    std::string HostRestores(bool refused = false) {
        EXPECT_TRUE(t.send_scene(0, "manager_menu", std::to_string(CMD_RESTORE_LEAGUE)));
        HostAnswers("Yes");
        if (refused) {
            // His copy tells him, in a box of its own.
            EXPECT_EQ(t.host("wait-enabled Error"), "");
            EXPECT_EQ(t.host("click Error OK"), "ok click");
        }
        return t.host_reply();
    }
    // The title of a box on the remote user's screen now (empty: none).
    bool Showing(const std::string& title) { return screen().find_window(title) != NULL_WIN; }

    int demo = -1, northern = -1;
};

const Situation kSituations[] = {
        {"nothing chosen", "-", "-", "-", "leagues"},
        {"one league", "demo", "-", "-", "leagues"},
        {"two leagues", "both", "-", "-", "leagues"},
        {"a started league", "started", "-", "-", "leagues"},
        {"one club", "demo", "1", "-", "teams"},
        {"two clubs", "demo", "1,2", "-", "teams"},
        {"the free agents and one of them", "started", "0", "0", "players"},
        {"a club and one player", "started", "1", "2", "players"},
        {"a club and two players", "demo", "2", "0,1", "players"},
};

TEST_F(ManagerMenus, EveryItemFollowsItsRuleOnBothCopiesAndTheDisplayShowsIt) {
    for (const Situation& s : kSituations) {
        SCOPED_TRACE(s.name);
        Select(s);
        const std::map<int, bool> want = expected(s, std::string(s.leagues) == "started", false);
        SceneValues host = scene(0, "manager_menus"), remote = scene(1, "manager_menus");
        ASSERT_TRUE(host.ok() && remote.ok()) << host.reply << remote.reply;
        const std::map<int, bool> onHost = enabled_of(host), onRemote = enabled_of(remote);
        for (const auto& [tag, on] : want) {
            ASSERT_TRUE(onHost.count(tag)) << tag << " is no item of the bar";
            EXPECT_EQ(onHost.at(tag), on) << "host copy, item " << tag;
            EXPECT_EQ(onRemote.at(tag), on) << "remote copy, item " << tag;
            const hs::MenuEntry* item = screen().menu_item(manager(), MENU_TAG(tag));
            ASSERT_NE(item, nullptr) << tag;
            EXPECT_EQ(item->enabled, on) << "the remote user's display, item " << tag;
        }
        // The leaders' fields are the host's option block: the host user's
        // item, whatever is chosen; never the remote user's.
        EXPECT_TRUE(onHost.at(CMD_LEADERS_FIELDS));
        EXPECT_FALSE(onRemote.at(CMD_LEADERS_FIELDS));
        ASSERT_NE(screen().menu_item(manager(), CMD_LEADERS_FIELDS), nullptr);
        EXPECT_FALSE(screen().menu_item(manager(), CMD_LEADERS_FIELDS)->enabled);
        EXPECT_EQ(remote["title32026"], "Can't_Undo");
        EXPECT_EQ(remote["title206"], "~Pickvane");
    }
}

TEST_F(ManagerMenus, DisablingForAutoplaySwitchesTheBarOffAndBackAsItWas) {
    Select(kSituations[1]);
    const SceneValues before = scene(1, "manager_menus");
    ASSERT_TRUE(scene(1, "manager_disable", "1").ok());
    ASSERT_TRUE(settle());
    for (MENU_TAG tag : {MENU_TAG(MANAGER_MENU_LEAGUE), MENU_TAG(MANAGER_MENU_EDIT), MENU_TAG(CMD_DELETE),
                         MENU_TAG(CMD_HELP), MENU_TAG(CMD_SCHEDULED_GAME)}) {
        const hs::MenuEntry* item = screen().menu_item(manager(), tag);
        ASSERT_NE(item, nullptr) << tag;
        EXPECT_FALSE(item->enabled) << tag;
    }
    // A command that comes meanwhile changes nothing.
    const Bytes was = league("2026DM");
    Forge(CMD_LOCK_LEAGUE);
    EXPECT_FALSE(Showing("FINAL WARNING"));
    ASSERT_TRUE(scene(1, "manager_disable", "0").ok());
    ASSERT_TRUE(settle());
    EXPECT_EQ(enabled_of(scene(1, "manager_menus")), enabled_of(before));
    EXPECT_TRUE(screen().menu_item(manager(), MANAGER_MENU_LEAGUE)->enabled);
    EXPECT_EQ(league("2026DM"), was);
}

TEST_F(ManagerMenus, CommandsWhoseItemIsOffChangeNothingWhenTheDisplaySendsThem) {
    const std::map<std::string, Bytes> before = files();
    // No league chosen: lock, delete, find and back up are off.
    Select(kSituations[0]);
    for (MENU_TAG tag : {MENU_TAG(CMD_LOCK_LEAGUE), MENU_TAG(CMD_DELETE), MENU_TAG(CMD_FIND_PLAYER),
                         MENU_TAG(CMD_BACKUP_LEAGUES), MENU_TAG(CMD_SORT_PLAYERS), MENU_TAG(CMD_GAME_RULES)})
        Forge(tag);
    // A club chosen: the draft's and a started league's commands are off,
    // and so is paste with nothing on the clipboard.
    Select(kSituations[4]);
    for (MENU_TAG tag : {MENU_TAG(CMD_DRAFT_PLAYER), MENU_TAG(CMD_DRAFT_PASS), MENU_TAG(CMD_EDIT_STATISTICS),
                         MENU_TAG(CMD_TEAM_REPORTS), MENU_TAG(CMD_PASTE)})
        Forge(tag);
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(t.display().screen().find_window("FINAL WARNING") == NULL_WIN);
    EXPECT_EQ(Said(), "");
    EXPECT_FALSE(fs::exists(fs::path(t.root()) / "data" / "backup" / "2026DM.lzp"));
}

TEST_F(ManagerMenus, TheRemoteUserOpensALeagueOptionDialogFromHisMenu) {
    Select(kSituations[1]);
    ASSERT_TRUE(Choose(CMD_SOUND_SETTINGS));
    WINDOW w = t.display().wait_window("Sound Settings for League", TwoCopies::kWaitMs);
    ASSERT_NE(w, NULL_WIN);
    WINDOW cancel = ready_control(t, w, "Cancel");
    ASSERT_NE(cancel, NULL_WIN);
    screen().click(cancel);
    ASSERT_TRUE(settle());
}

TEST_F(ManagerMenus, TheScheduleAndNotebookItemsOpenTheirWindowsOnTheRemoteUsersScreen) {
    Select(kSituations[1]);
    ASSERT_TRUE(Choose(CMD_SCHEDULE_MAINTENANCE));
    WINDOW editor = t.display().wait_window("Schedule", TwoCopies::kWaitMs);
    ASSERT_NE(editor, NULL_WIN);
    WINDOW cancel = ready_control(t, editor, "Cancel");
    ASSERT_NE(cancel, NULL_WIN);
    // Cancel asks the host user whether to save: No writes nothing.
    ASSERT_TRUE(screen().click(cancel));
    EXPECT_EQ(t.host("wait-enabled Cancel"), "");
    EXPECT_EQ(t.host("click Cancel No"), "ok click");
    ASSERT_TRUE(t.display().pump_until([&] { return screen().find(editor) == nullptr; }, TwoCopies::kWaitMs));
    ASSERT_TRUE(settle());

    // A club's notebook, then a player's: each a new window of the
    // remote user's, titled for what it shows.
    for (const auto& [situation, tag] : {std::pair{4, CMD_TEAM_NOTEBOOK}, std::pair{7, CMD_PLAYER_NOTEBOOK}}) {
        SCOPED_TRACE(tag);
        Select(kSituations[situation]);
        const std::vector<WINDOW> before = screen().top_windows();
        ASSERT_TRUE(Choose(MENU_TAG(tag)));
        std::vector<WINDOW> opened;
        for (WINDOW w : screen().top_windows())
            if (std::find(before.begin(), before.end(), w) == before.end()) opened.push_back(w);
        ASSERT_EQ(opened.size(), 1u);
        const std::string title = screen().title(opened[0]);
        if (tag == CMD_PLAYER_NOTEBOOK) EXPECT_NE(title.find(" from "), std::string::npos) << title;
        else EXPECT_FALSE(title.empty());
        ASSERT_TRUE(screen().close(opened[0]));
        ASSERT_TRUE(settle());
    }
}

TEST_F(ManagerMenus, LockAsksTwiceStoresTheKeyAndRefusesASecondLock) {
    Select(kSituations[1]);
    const Bytes before = league("2026DM");
    // No at the final warning: nothing is written.
    ChooseAsked(CMD_LOCK_LEAGUE);
    HostAnswers("Yes");
    HostAnswers("No");
    EXPECT_EQ(league("2026DM"), before);

    ChooseAsked(CMD_LOCK_LEAGUE);
    HostAnswers("Yes");
    HostAnswers("Yes");
    const Bytes after = league("2026DM");
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(std::string(&after[kTag + league::kLockName], 6), "2026DM");
    // The name's sixteenth byte is the lock byte itself.
    for (size_t i = 6; i < league::kLockByte - league::kLockName; ++i) EXPECT_EQ(after[kTag + league::kLockName + i], 0) << i;
    EXPECT_EQ(after[kTag + league::kLockByte], 1);
    // Nothing else of the league changed.
    for (size_t i = 0; i < after.size(); ++i)
        if (i < kTag + league::kLockName || i > kTag + league::kLockByte) { ASSERT_EQ(after[i], before[i]) << i; }

    Said();
    ASSERT_TRUE(Choose(CMD_LOCK_LEAGUE));
    Answer("Error", "OK");
    EXPECT_EQ(Said(), "[League is already locked!]");
    EXPECT_EQ(league("2026DM"), after);
}

TEST_F(ManagerMenus, AStartedLeagueCannotBeLocked) {
    Select(kSituations[3]);
    const std::map<std::string, Bytes> before = files();
    ASSERT_TRUE(Choose(CMD_LOCK_LEAGUE));
    Answer("Error", "OK");
    EXPECT_EQ(Said(), "[This function cannot be used after the league has been started]");
    EXPECT_EQ(files(), before);
}

TEST_F(ManagerMenus, DeletingALeagueRemovesOnlyItsFilesAndUndoBringsEachBackByteForByte) {
    Select(kSituations[1]);
    const std::map<std::string, Bytes> before = files();
    ChooseAsked(CMD_DELETE);
    HostAnswers("Yes");
    const std::map<std::string, Bytes> after = files();
    size_t gone = 0;
    for (const auto& [name, bytes] : before) {
        const bool demoFile = name.find("/2026DM") != std::string::npos;
        if (demoFile) {
            EXPECT_FALSE(after.count(name)) << name;
            ++gone;
        } else {
            ASSERT_TRUE(after.count(name)) << name;
            EXPECT_EQ(after.at(name), bytes) << name;
        }
    }
    EXPECT_GT(gone, 5u);
    EXPECT_EQ(after.size() + gone, before.size());
    SceneValues menus = scene(1, "manager_menus");
    EXPECT_EQ(menus["title32026"], "Undo_Delete_League");
    EXPECT_EQ(menus["32026"], "1");
    EXPECT_EQ(scene(0, "manager_menus")["title32026"], "Can't_Undo") << "the host user's copy has its own undo";

    // Undo, from the remote user's menu.
    ASSERT_TRUE(Choose(CMD_UNDO));
    EXPECT_EQ(files(), before);
    EXPECT_EQ(scene(1, "manager_menus")["title32026"], "Redo_Delete_League");
    SceneValues rows = scene(1, "manager_select", "- - - leagues");
    EXPECT_TRUE(has(rows["names"], "2026_Demo")) << rows.reply;
}

TEST_F(ManagerMenus, ALeagueBackedUpThenChangedIsRestoredByteForByte) {
    Select(kSituations[1]);
    // The host user backs the league up from his copy's menu.
    ASSERT_TRUE(scene(0, "manager_select", rows("demo") + " - - leagues").ok());
    const std::map<std::string, Bytes> backedUp = files();
    EXPECT_EQ(t.scene(0, "manager_menu", std::to_string(CMD_BACKUP_LEAGUES)).reply, "ok ran");
    const fs::path archive = fs::path(t.root()) / "data" / "backup" / "2026DM.lzp";
    ASSERT_TRUE(fs::exists(archive));

    // A change to the league and a file removed.
    ASSERT_EQ(t.scene(0, "option_league").reply, "ok");
    ASSERT_EQ(t.scene(0, "record_set", "league 3000 7 7 7").reply, "ok");
    ASSERT_TRUE(fs::remove(rosters() / "2026DM.FRE"));
    ASSERT_NE(files(), backedUp);

    // Restore: the file dialog names the backup, the warning is answered yes.
    ASSERT_EQ(t.host("answer-text 2026DM.lzp"), "ok answer-text");
    EXPECT_EQ(HostRestores(), "ok ran");
    EXPECT_EQ(files(), backedUp);
    EXPECT_EQ(Said(), "");
}

TEST_F(ManagerMenus, RestoreRefusesAnArchiveThatNamesAnotherLeaguesFiles) {
    Select(kSituations[1]);
    ASSERT_TRUE(scene(0, "manager_select", rows("demo") + " - - leagues").ok());
    EXPECT_EQ(t.scene(0, "manager_menu", std::to_string(CMD_BACKUP_LEAGUES)).reply, "ok ran");
    const fs::path dir = fs::path(t.root()) / "data" / "backup";
    // The Demo archive under another league's name: its files are not that
    // league's own.
    fs::copy_file(dir / "2026DM.lzp", dir / "2026ZZ.lzp");
    // And one cut short.
    Bytes cut = bytes_of(dir / "2026DM.lzp");
    cut.resize(cut.size() / 2);
    {
        std::ofstream out(dir / "2026DM.lzp", std::ios::binary | std::ios::trunc);
        out.write(cut.data(), std::streamsize(cut.size()));
    }
    const std::map<std::string, Bytes> before = files();
    for (const char* name : {"2026ZZ.lzp", "2026DM.lzp", "../rosters/2026DM.LEG"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(t.host(std::string("answer-text ") + name), "ok answer-text");
        EXPECT_EQ(HostRestores(true), "ok ran");
        EXPECT_EQ(files(), before);
        EXPECT_TRUE(has(Said(), "Error 888 creating zip file"));
    }
}

}  // namespace

namespace {

// The host's error messages as the call log keeps them: each in brackets.
int lines_in(const std::string& said, const std::string& start) {
    int n = 0;
    for (size_t at = said.find(start); at != std::string::npos; at = said.find(start, at + 1)) ++n;
    return n;
}

class FindAndSort : public ManagerMenus {
protected:
    // The remote user's find: his answer to the prompt, then the box that
    // tells what was found, answered; what it said.
    std::string Find(const std::string& name) {
        screen().answer_next_text(name);
        EXPECT_TRUE(Choose(CMD_FIND_PLAYER));
        WINDOW w = t.display().wait_window("Error", TwoCopies::kWaitMs);
        std::string said;
        for (const std::string& line : t.display().shown_texts(w)) said += "\n" + line;
        Answer("Error", "OK");
        return said;
    }
    WINDOW OpenSort() {
        EXPECT_TRUE(screen().choose_menu(manager(), CMD_SORT_PLAYERS));
        WINDOW w = t.display().wait_window("Change Player Sort Criterea", TwoCopies::kWaitMs);
        EXPECT_NE(w, NULL_WIN);
        if (w) { EXPECT_NE(ready_control(t, w, "Sort"), NULL_WIN); }
        return w;
    }
    void Click(WINDOW w, const std::string& control) {
        WINDOW c = screen().find_control(w, control);
        ASSERT_NE(c, NULL_WIN) << control;
        ASSERT_TRUE(screen().click(c)) << control;
        ASSERT_TRUE(settle());
    }
    bool Enabled(WINDOW w, const std::string& control) {
        const hs::Window* c = screen().find(screen().find_control(w, control));
        return c && c->enabled;
    }
};

TEST_F(FindAndSort, FindListsFiveMatchesAndSaysWhenMorePlayersMatch) {
    Select(kSituations[1]);
    const std::string many = Find("a");
    EXPECT_TRUE(has(many, "Matching player(s) found:")) << many;
    EXPECT_TRUE(has(many, "More players match")) << many;
    // Five lines, each a club's letters (or the free agents) and a name.
    EXPECT_EQ(lines_in(many, "-"), 5) << many;

    // One player's full name ("Last, First" in the list): exactly his
    // line, and no "more".
    scene(1, "manager_select", rows("demo") + " 1 - players");
    std::string row = scene(1, "manager_sort")["rows"];
    row = row.substr(0, row.find('|'));
    std::replace(row.begin(), row.end(), '_', ' ');
    const size_t comma = row.find(", ");
    ASSERT_NE(comma, std::string::npos) << row;
    const std::string full = row.substr(comma + 2) + " " + row.substr(0, comma);
    Select(kSituations[1]);
    const std::string one = Find(full);
    EXPECT_TRUE(has(one, "Matching player(s) found:")) << one;
    EXPECT_TRUE(has(one, "-" + full)) << one;
    EXPECT_EQ(lines_in(one, "-"), 1) << one;
    EXPECT_FALSE(has(one, "More players match")) << one;

    // A name is data, never a format.
    EXPECT_TRUE(has(Find("%s%n%x"), "No matching player found"));
}

// Last names the sample league "Demo" gives to four and to five players:
// the fifth match ends the search and says more players may match, also
// when it is the last there is (a free agent for Lanford).
TEST_F(FindAndSort, TheFifthMatchEndsTheSearchWithMorePlayersMatch) {
    struct Case {
        const char* name;
        int lines;
        bool more;
        const char* last_line;
    };
    const Case cases[] = {
        {"Mayhew", 4, false, nullptr},
        {"Loomis", 5, true, nullptr},
        {"Lanford", 5, true, "FREE AGENT-Ivan Lanford"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(kSituations[1]);
        const std::string said = Find(c.name);
        EXPECT_TRUE(has(said, "Matching player(s) found:")) << said;
        EXPECT_EQ(lines_in(said, std::string(" ").append(c.name)), c.lines) << said;
        EXPECT_EQ(has(said, "More players match"), c.more) << said;
        if (c.last_line) { EXPECT_TRUE(has(said, std::string(c.last_line) + "\nMore players match")) << said; }
    }
}

TEST_F(FindAndSort, SortSendsTheButtonsCodeDefaultSendsTheDefaultValuesAndCancelChangesNothing) {
    Select(kSituations[4]);
    const std::string before = scene(1, "manager_sort").reply;
    ASSERT_TRUE(has(before, "who=0 how=0")) << before;

    WINDOW w = OpenSort();
    ASSERT_NE(w, NULL_WIN);
    EXPECT_TRUE(Enabled(w, "Catchers"));
    Click(w, "Batters By On Base");
    // A batters' sort greys the pitchers' controls.
    EXPECT_FALSE(Enabled(w, "Relievers"));
    EXPECT_TRUE(Enabled(w, "Catchers"));
    const char* dir = std::getenv("KV_MENUS_PNG");
    fs::path d = dir ? fs::path(dir) : fs::path(t.root()) / "png";
    fs::create_directories(d);
    EXPECT_TRUE(screen().snapshot(w, (d / "sort_criteria.png").string()));
    Click(w, "Sort");
    SceneValues after = scene(1, "manager_sort");
    EXPECT_EQ(after["who"], "1");
    EXPECT_EQ(after["how"], "5");
    // The list shows batters only now: fewer rows than the whole roster it
    // showed before the sort.
    const auto row_count = [](const std::string& rows) { return std::count(rows.begin(), rows.end(), '|'); };
    EXPECT_LT(row_count(after["rows"]), row_count(words(before)["rows"]));

    // "Pitchers By ERA" greys the batters' controls.
    w = OpenSort();
    ASSERT_NE(w, NULL_WIN);
    Click(w, "Pitchers By ERA");
    EXPECT_FALSE(Enabled(w, "Catchers"));
    EXPECT_TRUE(Enabled(w, "Relievers"));
    // Cancel: the list keeps its sort and filter.
    Click(w, "Cancel");
    EXPECT_EQ(scene(1, "manager_sort").reply, after.reply);

    // Default then Sort.
    ASSERT_TRUE(scene(1, "manager_filter", "2 4").ok());
    w = OpenSort();
    ASSERT_NE(w, NULL_WIN);
    // A pair no button stands for shows the first button.
    EXPECT_TRUE(screen().checked(screen().find_control(w, "All Players By Name")));
    Click(w, "Default");
    Click(w, "Sort");
    EXPECT_TRUE(has(scene(1, "manager_sort").reply,
                    "who=0 how=0 name=[] team=[] minyear=0 maxyear=9999 atbats=0 position=0 range=5 innings=0 "
                    "bats=0 throws=0 type=0"))
            << scene(1, "manager_sort").reply;
}

}  // namespace

namespace {

TEST_F(ManagerMenus, HelpOpensOurTopicsOnTheScreenOfTheCopyThatAsks) {
    Select(kSituations[0]);
    ASSERT_TRUE(Choose(CMD_HELP));
    WINDOW w = t.display().wait_window("Help Topics", TwoCopies::kWaitMs);
    ASSERT_NE(w, NULL_WIN);
    ASSERT_TRUE(settle());
    std::string shown;
    for (const std::string& line : t.display().shown_texts(w)) shown += line + "\n";
    EXPECT_TRUE(has(shown, "Getting Started")) << shown;
    EXPECT_TRUE(has(shown, "Restore League")) << shown;
    EXPECT_EQ(t.host("count-windows \"Help Topics\""), "count 0") << "nothing opens on the host user's screen";
    const char* dir = std::getenv("KV_MENUS_PNG");
    fs::path d = dir ? fs::path(dir) : fs::path(t.root()) / "png";
    fs::create_directories(d);
    EXPECT_TRUE(screen().snapshot(w, (d / "help_topics.png").string()));
    ASSERT_TRUE(screen().close(w));
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen().find_window("Help Topics"), NULL_WIN);
}

}  // namespace

namespace {

TEST_F(ManagerMenus, PlayersCutFromAClubArePastedIntoTheFreeAgentsAndUndoPutsEachFileBack) {
    Select({"a club's first player", "demo", "1", "0", "players"});
    const std::map<std::string, Bytes> before = files();
    ASSERT_TRUE(Choose(CMD_CUT));
    const std::map<std::string, Bytes> cut = files();
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : before)
        if (cut.at(name) != bytes) changed.push_back(name);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].rfind("rosters/2026DM.T", 0), 0u) << changed[0];
    EXPECT_EQ(scene(1, "manager_menus")["title32026"], "Undo_Cut_Players");

    // Into the free agents: the remote user's clipboard has him, the host
    // user's has nothing.
    Select({"the free agents", "demo", "0", "-", "players"});
    EXPECT_EQ(scene(1, "manager_menus")["32029"], "1");
    EXPECT_EQ(scene(0, "manager_menus")["32029"], "0");
    const Bytes pool = cut.at("rosters/2026DM.FRE");
    ASSERT_TRUE(Choose(CMD_PASTE));
    const std::map<std::string, Bytes> pasted = files();
    EXPECT_EQ(pasted.at("rosters/2026DM.FRE").size(), pool.size() + 251);
    for (const auto& [name, bytes] : cut)
        if (name != "rosters/2026DM.FRE") { EXPECT_EQ(pasted.at(name), bytes) << name; }

    // Undo the paste, then delete a free agent for good and undo that.
    ASSERT_TRUE(Choose(CMD_UNDO));
    EXPECT_EQ(files(), cut);
    Select({"a free agent", "demo", "0", "0", "players"});
    ASSERT_TRUE(Choose(CMD_DELETE));
    EXPECT_EQ(files().at("rosters/2026DM.FRE").size(), pool.size() - 251);
    ASSERT_TRUE(Choose(CMD_UNDO));
    EXPECT_EQ(files(), cut);
}

}  // namespace

namespace {

TEST_F(ManagerMenus, AClubCutFromALeagueIsPastedBackFromTheLeagueListAndEachStepUndoes) {
    SceneValues chosen = scene(1, "manager_select", rows("demo") + " 1 - teams");
    ASSERT_TRUE(chosen.ok()) << chosen.reply;
    ASSERT_TRUE(scene(0, "manager_select", rows("demo") + " 1 - teams").ok());
    ASSERT_TRUE(settle());
    const std::map<std::string, Bytes> before = files();
    ASSERT_TRUE(Choose(CMD_CUT));
    const std::map<std::string, Bytes> cut = files();
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : before)
        if (!cut.count(name) || cut.at(name) != bytes) changed.push_back(name);
    // The league record, and the club's roster gone.
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0], "rosters/2026DM.LEG");
    EXPECT_EQ(changed[1].rfind("rosters/2026DM.T", 0), 0u);
    EXPECT_FALSE(cut.count(changed[1]));
    EXPECT_EQ(scene(1, "manager_menus")["title32026"], "Undo_Cut_Teams");

    // A started league takes no clubs; Demo, chosen alone, does.
    Select(kSituations[3]);
    EXPECT_EQ(scene(1, "manager_menus")["32029"], "0");
    Select(kSituations[1]);
    EXPECT_EQ(scene(1, "manager_menus")["32029"], "1");
    EXPECT_EQ(scene(0, "manager_menus")["32029"], "0") << "the host user's clipboard holds no club";
    ASSERT_TRUE(Choose(CMD_PASTE));
    const std::map<std::string, Bytes> pasted = files();
    EXPECT_TRUE(pasted.count(changed[1])) << "the club takes the slot it left";
    EXPECT_EQ(pasted.at(changed[1]), before.at(changed[1]));
    EXPECT_EQ(scene(1, "manager_menus")["title32026"], "Undo_Paste_Teams");
    ASSERT_TRUE(Choose(CMD_UNDO));
    EXPECT_EQ(files(), cut);
}

}  // namespace

namespace {

// The roster file: a tag, the two counts, the batters' and pitchers'
// cards, then the control record and the computer-manager record.
constexpr size_t kCountBatters = 4, kCountPitchers = 5;
constexpr size_t kCards = 8;
constexpr size_t kCtrl = kCards + (kBatters + kPitchers) * sizeof(newplayer);
constexpr size_t kTobrik = kCtrl + sizeof(newteamctrl);
constexpr size_t kCardSize = sizeof(newplayer);

uint8_t at(const Bytes& b, size_t i) { return uint8_t(b.at(i)); }

// The league tools of the menus, from the remote user's menu: what each
// writes into the league's files, and how undo puts them back.
class LeagueTools : public ManagerMenus {
protected:
    fs::path game() const { return fs::path(t.root()) / "data" / "game"; }
    fs::path exports() const { return fs::path(t.root()) / "data" / "export"; }
    // The remote user's error box, read and closed: what it said.
    std::string ErrorShown() {
        WINDOW w = t.display().wait_window("Error", TwoCopies::kWaitMs);
        std::string said;
        for (const std::string& line : t.display().shown_texts(w)) said += line;
        Answer("Error", "OK");
        return said;
    }
    static std::vector<std::string> Changed(const std::map<std::string, Bytes>& before,
                                            const std::map<std::string, Bytes>& after) {
        std::vector<std::string> out;
        for (const auto& [name, bytes] : after)
            if (!before.count(name) || before.at(name) != bytes) out.push_back(name);
        for (const auto& [name, bytes] : before)
            if (!after.count(name)) out.push_back(name);
        return out;
    }
    // The free-agent file's cards (a 16-bit count, then the cards).
    static std::vector<Bytes> Cards(const Bytes& file) {
        std::vector<Bytes> out;
        for (size_t i = 2; i + kCardSize <= file.size(); i += kCardSize)
            out.emplace_back(file.begin() + long(i), file.begin() + long(i + kCardSize));
        return out;
    }
    static Bytes CardFile(const std::vector<Bytes>& cards) {
        Bytes out{char(cards.size() & 0xff), char(cards.size() >> 8)};
        for (const Bytes& c : cards) out.insert(out.end(), c.begin(), c.end());
        return out;
    }
};

// A generated manager as the roster file holds it: every key names a
// player of the club of the right kind and holds one role; the regulars of
// the preset lineup of the chosen kind stay out of the bench roles; the
// tendencies are a new club's; only the depth charts of that kind's two
// presets are filled, each with men who can field the position; nothing
// outside the manager's bytes changed.
void ExpectSoundManager(const Bytes& before, const Bytes& after, bool dh) {
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < kCtrl; ++i) ASSERT_EQ(after[i], before[i]) << "card byte " << i;
    for (size_t i = kTobrik + sizeof(supertobrik); i < after.size(); ++i) ASSERT_EQ(after[i], before[i]) << i;
    auto cardat = [&](bool pitcher, int i) {
        newplayer p{};
        std::memcpy(p.b, &after[kCards + (size_t(pitcher ? kBatters : 0) + size_t(i)) * kCardSize], kCardSize);
        return p;
    };
    std::map<int, newplayer> pitchers, batters;
    for (int i = 0; i < at(after, kCountPitchers); ++i) pitchers[cardat(true, i).code()] = cardat(true, i);
    for (int i = 0; i < at(after, kCountBatters); ++i) batters[cardat(false, i).code()] = cardat(false, i);
    newteamctrl c{}, was{};
    std::memcpy(c.b, &after[kCtrl], sizeof c.b);
    std::memcpy(was.b, &before[kCtrl], sizeof was.b);
    std::set<int> seen;
    for (int s = 0; s < 7; ++s) {
        const int key = compmgr::starterkey(c, s);
        EXPECT_TRUE(pitchers.count(key)) << "starter " << s;
        EXPECT_TRUE(seen.insert(key).second) << "starter " << s;
        EXPECT_EQ(compmgr::starterrole(c, s), s < 5 ? 0 : s == 5 ? 1 : 2) << s;
    }
    for (int s = 0; s < 4; ++s) {
        const int key = compmgr::relieverkey(c, s);
        if (s < 2) { EXPECT_NE(key, 0) << "reliever " << s; }
        if (!key) continue;
        EXPECT_TRUE(pitchers.count(key)) << "reliever " << s;
        EXPECT_TRUE(seen.insert(key).second) << "reliever " << s;
    }
    if (compmgr::relieverkey(c, 2)) { EXPECT_TRUE(pitchers.at(compmgr::relieverkey(c, 2)).throwsLeft()); }
    if (compmgr::relieverkey(c, 3)) { EXPECT_FALSE(pitchers.at(compmgr::relieverkey(c, 3)).throwsLeft()); }
    const int preset = dh ? 2 : 0;
    auto regular = [&](int key) {
        for (int s = 0; s < 9; ++s)
            if (c.presetCode(preset, s) == key) return true;
        return false;
    };
    auto fields = [](const newplayer& p, int position) {
        for (int k = 0; k < 8; ++k)
            if (int(compmgr::fieldposition(p, k)) == position) return true;
        return false;
    };
    seen.clear();
    EXPECT_NE(compmgr::batterkey(c, 0), 0) << "a club has a bench";
    for (int row = 0; row < 7; ++row) {
        const int key = compmgr::batterkey(c, row);
        if (!key) continue;
        ASSERT_TRUE(batters.count(key)) << "batter row " << row;
        EXPECT_FALSE(regular(key)) << "batter row " << row;
        EXPECT_TRUE(seen.insert(key).second) << "batter row " << row;
        if (row == 2) { EXPECT_TRUE(fields(batters.at(key), 2)); }
        if (row >= 3) { EXPECT_TRUE(fields(batters.at(key), compmgr::batterposition(c, row))) << row; }
    }
    for (int row = 0; row < 12; ++row)
        EXPECT_EQ(compmgr::tendencybyte(c, row), row < 5 ? 2 : 0) << "tendency " << row;
    EXPECT_EQ(c.setupByte(), 0);
    // The control record's other bytes (presets, minor leaguers) as they were.
    std::set<size_t> manager;
    for (size_t i = 42; i <= 58; ++i) manager.insert(i);
    for (size_t i = 228; i <= 250; ++i) manager.insert(i);
    manager.insert({149, 150});
    for (size_t i = 0; i < sizeof c.b; ++i)
        if (!manager.count(i)) { EXPECT_EQ(c.b[i], was.b[i]) << "control byte " << i; }
    supertobrik tb{};
    std::memcpy(tb.b, &after[kTobrik], sizeof tb.b);
    for (int k = 0; k < tobrik_rec::kPresets; ++k) {
        const uint8_t* chart = compmgr::depthchart(tb, k);
        const bool filled = k == preset || k == preset + 1;
        bool any = false;
        for (int position = 2; position <= 9; ++position)
            for (int n = 0; n < tobrik_rec::kDepthListSize; ++n) {
                const int key = chart[tobrik_rec::kDepthListSize * (position - 2) + n];
                if (!key) continue;
                any = true;
                ASSERT_TRUE(filled) << "preset " << k;
                ASSERT_TRUE(batters.count(key)) << "preset " << k;
                bool there = fields(batters.at(key), position);
                for (int s = 0; s < 9; ++s)
                    there = there || (c.presetCode(k, s) == key && c.presetPosition(k, s) == position);
                EXPECT_TRUE(there) << "preset " << k << " position " << position << " key " << key;
            }
        EXPECT_EQ(any, filled) << "preset " << k;
    }
    // Bullpen logic, baserunning and the starter schedule: the built-in
    // choices.
    for (size_t i = 0; i < sizeof tb.b; ++i)
        if (i < tobrik_rec::kDepthCharts || i >= tobrik_rec::kDepthCharts + 5 * tobrik_rec::kDepthChartSize) {
            ASSERT_EQ(tb.b[i], 0) << "computer-manager byte " << i; }
}

TEST_F(LeagueTools, GeneratedManagersAreSoundForEachChosenClubAndUndoPutsTheRostersBack) {
    struct Case {
        Situation chosen;
        int answer;  // 0 Yes (designated hitter), 1 No
        const char* question;
        const char* operation;
        size_t clubs;
    } const cases[] = {
            // The free agents' row is passed over.
            {{"free agents and two clubs", "demo", "0,1,2", "-", "teams"}, 0,
             "Use Designated Hitter in generated computer managers?", "Undo_Generate_Managers", 2},
            {{"one club", "demo", "2", "-", "teams"}, 1, "Use Designated Hitter in generated computer manager?",
             "Undo_Generate_Manager", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.chosen.name);
        Select(k.chosen);
        const std::map<std::string, Bytes> before = files();
        // Cancel ends the command.
        screen().answer_next(2);
        ASSERT_TRUE(Choose(CMD_GENERATE_MANAGERS));
        ASSERT_FALSE(screen().posted().empty());
        const hs::Posted asked = screen().posted().back();
        EXPECT_EQ(asked.kind, "ask");
        EXPECT_EQ(asked.text, k.question);
        EXPECT_EQ(asked.buttons, (std::vector<std::string>{"Yes", "No", "Cancel"}));
        EXPECT_EQ(files(), before);

        screen().answer_next(k.answer);
        ASSERT_TRUE(Choose(CMD_GENERATE_MANAGERS));
        const std::map<std::string, Bytes> after = files();
        const std::vector<std::string> changed = Changed(before, after);
        ASSERT_EQ(changed.size(), k.clubs);
        for (const std::string& name : changed) {
            SCOPED_TRACE(name);
            ASSERT_EQ(name.rfind("rosters/2026DM.T", 0), 0u);
            ExpectSoundManager(before.at(name), after.at(name), k.answer == 0);
        }
        EXPECT_EQ(scene(1, "manager_menus")["title32026"], k.operation);
        EXPECT_EQ(Said(), "");

        ASSERT_TRUE(Choose(CMD_UNDO));
        EXPECT_EQ(files(), before);
    }
}

TEST_F(LeagueTools, AClubThatFailsUndoesTheManagersGeneratedBeforeIt) {
    // Which roster the first club's row stands for: generated alone, then
    // undone.
    const Situation first{"the first club", "demo", "1", "-", "teams"};
    Select(first);
    const std::map<std::string, Bytes> before = files();
    screen().answer_next(1);
    ASSERT_TRUE(Choose(CMD_GENERATE_MANAGERS));
    const std::vector<std::string> changed = Changed(before, files());
    ASSERT_EQ(changed.size(), 1u);
    ASSERT_TRUE(Choose(CMD_UNDO));
    ASSERT_EQ(files(), before);

    // That roster damaged: the clubs go from the last chosen to the first,
    // so the second club's new manager is written before the first club
    // fails, and is put back.
    Bytes damaged = before.at(changed[0]);
    damaged.resize(damaged.size() / 2);
    testfiles::write_bytes(fs::path(t.root()) / "data" / changed[0], damaged);
    const std::map<std::string, Bytes> broken = files();
    Select({"two clubs", "demo", "1,2", "-", "teams"});
    screen().answer_next(1);
    ASSERT_TRUE(Choose(CMD_GENERATE_MANAGERS));
    if (Showing("Error")) Answer("Error", "OK");
    EXPECT_EQ(files(), broken);
    EXPECT_EQ(scene(1, "manager_menus")["title32026"], "Can't_Undo");
}

TEST_F(LeagueTools, MergeAddsOnlyNewExtraPlayersToTheFreeAgentsAndUndoTakesThemOut) {
    Select(kSituations[1]);
    const Bytes pool = bytes_of(rosters() / "2026DM.FRE");
    const std::vector<Bytes> agents = Cards(pool);
    ASSERT_FALSE(agents.empty());
    Bytes club = bytes_of(rosters() / "2026DM.T0");
    const Bytes clubman(club.begin() + long(kCards), club.begin() + long(kCards + kCardSize));
    // A new man (a free agent renamed), a free agent again, and a club's
    // player in other letter case: only the new man joins.
    Bytes newcomer = agents[0];
    std::fill(newcomer.begin() + long(card::kLastName), newcomer.begin() + long(card::kLastName + 16), 0);
    std::memcpy(&newcomer[card::kLastName], "Newcomer", 8);
    Bytes shouted = clubman;
    for (size_t i = card::kLastName; i < card::kLastName + 16; ++i)
        shouted[i] = char(std::toupper(static_cast<unsigned char>(shouted[i])));
    testfiles::write_bytes(rosters() / "2026DM.XTR", CardFile({newcomer, agents.back(), shouted}));
    const std::map<std::string, Bytes> before = files();

    ASSERT_TRUE(Choose(CMD_MERGE_EXTRAS));
    const std::map<std::string, Bytes> after = files();
    EXPECT_EQ(Changed(before, after), std::vector<std::string>{"rosters/2026DM.FRE"});
    std::vector<Bytes> grown = agents;
    grown.push_back(newcomer);
    EXPECT_EQ(after.at("rosters/2026DM.FRE"), CardFile(grown));
    EXPECT_EQ(Said(), "");
    EXPECT_EQ(scene(1, "manager_menus")["title32026"], "Undo_Merge_Extra_Players");
    ASSERT_TRUE(Choose(CMD_UNDO));
    EXPECT_EQ(files(), before);

    // Nothing new to add, no file, a damaged file: each says so and
    // changes nothing.
    Bytes cut = CardFile({newcomer});
    cut.resize(cut.size() - 9);
    const struct {
        const char* name;
        std::optional<Bytes> extras;
        const char* said;
    } refusals[] = {
            {"all there already", CardFile({agents[0], clubman}), "Every extra player of league 2026DM is already in the league"},
            {"no file", std::nullopt, "League 2026DM has no extra players file"},
            {"cut short", cut, "The extra players file of league 2026DM is damaged"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        fs::remove(rosters() / "2026DM.XTR");
        if (r.extras) testfiles::write_bytes(rosters() / "2026DM.XTR", *r.extras);
        const std::map<std::string, Bytes> was = files();
        Said();
        ASSERT_TRUE(Choose(CMD_MERGE_EXTRAS));
        EXPECT_TRUE(has(ErrorShown(), r.said));
        EXPECT_EQ(files(), was);
    }
}

TEST_F(LeagueTools, InsertingBalRatingsRatesEveryCardByItsCardOnceAndUndoPutsTheOldBack) {
    Select(kSituations[1]);
    // Two free agents whose cards put them on base only against one hand.
    Bytes pool = bytes_of(rosters() / "2026DM.FRE");
    std::vector<Bytes> agents = Cards(pool);
    ASSERT_GE(agents.size(), 2u);
    std::vector<std::pair<size_t, int>> rigged;  // (agent, rating it must get)
    for (size_t a = 0; a < 2; ++a) {
        Bytes& c = agents[a];
        const bool pitcher = c[card::kKind] == 'P' || c[card::kKind] == 'U';
        for (size_t cell = 0; cell < size_t(card::kCells); ++cell) {
            // A single (type 14) on one side, a lineout (type 0) on the other.
            c[card::kResults + 2 * cell + a] = char(14 << 3);
            c[card::kResults + 2 * cell + (1 - a)] = 0;
        }
        c[pitcher ? card::kPitcherBalance : card::kBalance] = 0;
        rigged.emplace_back(a, a == 0 ? -9 : 9);
    }
    testfiles::write_bytes(rosters() / "2026DM.FRE", CardFile(agents));
    const std::map<std::string, Bytes> before = files();

    ASSERT_TRUE(Choose(CMD_INSERT_BAL_RATING));
    EXPECT_EQ(Said(), "");
    const std::map<std::string, Bytes> after = files();
    // The league record: only its format mark.
    const Bytes& leg = after.at("rosters/2026DM.LEG");
    for (size_t i = 0; i < leg.size(); ++i)
        if (i != kTag + league::kFormatVersion) { ASSERT_EQ(leg[i], before.at("rosters/2026DM.LEG")[i]) << i; }
    EXPECT_EQ(at(leg, kTag + league::kFormatVersion), league::kBalanceFormat);
    // Cards: only their balance byte.
    size_t rated = 0;
    for (const std::string& name : Changed(before, after)) {
        if (name == "rosters/2026DM.LEG") continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(name.rfind("rosters/2026DM.T", 0) == 0 || name == "rosters/2026DM.FRE");
        const Bytes &now = after.at(name), &was = before.at(name);
        ASSERT_EQ(now.size(), was.size());
        const bool free = name == "rosters/2026DM.FRE";
        for (size_t i = 0; i < now.size(); ++i) {
            if (now[i] == was[i]) continue;
            const size_t first = free ? 2 : kCards, end = free ? now.size() : kCtrl;
            ASSERT_TRUE(i >= first && i < end) << i;
            const size_t card = (i - first) / kCardSize, offset = (i - first) % kCardSize;
            const bool pitcher = !free && card >= size_t(kBatters);
            const char kind = now[first + card * kCardSize + card::kKind];
            EXPECT_EQ(offset, (kind == 'P' || kind == 'U' || pitcher) ? card::kPitcherBalance : card::kBalance) << i;
            ++rated;
        }
    }
    EXPECT_GT(rated, 20u);
    const std::vector<Bytes> ratedAgents = Cards(after.at("rosters/2026DM.FRE"));
    for (const auto& [a, rating] : rigged) {
        const Bytes& c = ratedAgents[a];
        const bool pitcher = c[card::kKind] == 'P' || c[card::kKind] == 'U';
        EXPECT_EQ(int(int8_t(c[pitcher ? card::kPitcherBalance : card::kBalance])), rating) << a;
    }
    EXPECT_EQ(scene(1, "manager_menus")["title32026"], "Undo_Insert_BAL_Rating");
    ASSERT_TRUE(Choose(CMD_UNDO));
    EXPECT_EQ(files(), before);

    // Once more; then a league that has its ratings is refused, and
    // nothing changes. (The league list is read afresh after each: the
    // league is chosen again.)
    Select(kSituations[1]);
    ASSERT_TRUE(Choose(CMD_INSERT_BAL_RATING));
    EXPECT_EQ(files(), after);
    Select(kSituations[1]);
    ASSERT_TRUE(Choose(CMD_INSERT_BAL_RATING));
    EXPECT_TRUE(has(ErrorShown(), "League 2026DM already has BAL ratings"));
    EXPECT_EQ(files(), after);
}

TEST_F(LeagueTools, ExportWritesTheStartedLeaguesPlayerStatisticsAsText) {
    Select(kSituations[3]);
    const std::map<std::string, Bytes> before = files();
    ASSERT_TRUE(Choose(CMD_EXPORT_PLAYER_STATISTICS));
    EXPECT_EQ(Said(), "");
    EXPECT_EQ(files(), before);
    std::ifstream in(exports() / "2026NCPS.txt");
    ASSERT_TRUE(in) << "no export file";
    std::vector<std::vector<std::string>> rowsOf[2];
    int table = -1;
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line.rfind("Player statistics of ", 0), 0u) << line;
    while (std::getline(in, line)) {
        if (line == "Batters") table = 0;
        else if (line == "Pitchers") table = 1;
        if (table < 0 || line.find('\t') == std::string::npos) continue;
        std::vector<std::string> fields;
        for (size_t a = 0, b; a <= line.size(); a = b + 1) {
            b = std::min(line.find('\t', a), line.size());
            fields.push_back(line.substr(a, b - a));
        }
        rowsOf[table].push_back(fields);
    }
    // A heading and a line for each player, as many columns each.
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        ASSERT_GT(rowsOf[k].size(), 10u);
        EXPECT_EQ(rowsOf[k][0][0], "Club");
        for (const auto& r : rowsOf[k]) EXPECT_EQ(r.size(), rowsOf[k][0].size());
    }
    // Half a season played: some batter has at-bats and an average worked
    // out from them.
    bool batted = false;
    for (size_t i = 1; i < rowsOf[0].size(); ++i) {
        const auto& r = rowsOf[0][i];
        const int ab = std::stoi(r[3]), h = std::stoi(r[5]);
        if (ab <= 0) continue;
        batted = true;
        char avg[16];
        std::snprintf(avg, sizeof avg, "%.3f", double(h) / ab);
        EXPECT_EQ(r.back(), avg[0] == '0' ? std::string(avg + 1) : std::string(avg)) << r[1];
    }
    EXPECT_TRUE(batted);
}

TEST_F(LeagueTools, AnExternalFeatureRunsOnlyTheProgramTheHostUserSetUp) {
    Select(kSituations[3]);
    // None set up: the user is told which.
    ASSERT_TRUE(Choose(CMD_EXTERNAL_FIRST));
    EXPECT_TRUE(has(ErrorShown(), "No program is set up for external feature 1"));
    Said();

    // The second feature set up: a program that notes its argument.
    const fs::path ran = fs::path(t.root()) / "feature_ran";
    const fs::path program = fs::path(t.root()) / "feature.sh";
    {
        std::ofstream out(program);
        out << "#!/bin/sh\necho \"$1\" > " << ran.string() << ".tmp && mv " << ran.string() << ".tmp " << ran.string()
            << "\n";
    }
    fs::permissions(program, fs::perms::owner_all);
    {
        std::ofstream out(game() / host::kExternalFeaturesFile);
        out << "\n" << program.string() << "\nfeature.sh\n";
    }
    ASSERT_TRUE(Choose(CMD_EXTERNAL_FIRST + 1));
    EXPECT_EQ(Said(), "");
    ASSERT_TRUE(t.display().pump_until([&] { return fs::exists(ran); }, TwoCopies::kWaitMs));
    std::ifstream got(ran);
    std::string arg;
    std::getline(got, arg);
    EXPECT_EQ(arg, "2026NC");

    // A name that is no full path is not looked for anywhere.
    ASSERT_TRUE(Choose(CMD_EXTERNAL_LAST));
    EXPECT_TRUE(has(ErrorShown(), "The program of external feature 3 cannot be run: feature.sh"));
}

TEST_F(LeagueTools, TheirCommandsChangeNothingWhileTheirItemsAreOff) {
    const std::map<std::string, Bytes> before = files();
    const struct {
        int situation;
        std::vector<MENU_TAG> tags;
    } off[] = {
            // No league: none of them.
            {0, {CMD_MERGE_EXTRAS, CMD_INSERT_BAL_RATING, CMD_GENERATE_MANAGERS}},
            // A league but no club: no managers; an unstarted league: no
            // export and no external feature.
            {1, {CMD_GENERATE_MANAGERS, CMD_EXPORT_PLAYER_STATISTICS, CMD_EXTERNAL_FIRST, CMD_EXTERNAL_LAST}},
            // Two leagues: merge and insert want one.
            {2, {CMD_MERGE_EXTRAS, CMD_INSERT_BAL_RATING}},
    };
    const size_t asked = screen().posted().size();
    for (const auto& o : off) {
        Select(kSituations[o.situation]);
        for (MENU_TAG tag : o.tags) Forge(tag);
    }
    EXPECT_EQ(files(), before);
    EXPECT_EQ(screen().posted().size(), asked);
    EXPECT_EQ(Said(), "");
    EXPECT_FALSE(fs::exists(exports() / "2026DM" "PS.txt"));
}

}  // namespace

namespace {

// The free agents' row is no club: the club editors chosen on it (the
// computer manager and the minor leagues) open nothing and write nothing,
// from either copy, on a fresh start and after another league's club was
// loaded (whose roster they would otherwise have written over a club of
// this one).
TEST_F(ManagerMenus, TheClubEditorsOnTheFreeAgentsRowOpenNothingAndWriteNothing) {
    struct Case {
        int side;
        MENU_TAG tag;
        bool clubLoadedBefore;
    };
    const Case cases[] = {
            {0, CMD_UPDATE_MANAGER, false}, {0, CMD_MINOR_LEAGUE, false}, {1, CMD_UPDATE_MANAGER, false},
            {1, CMD_MINOR_LEAGUE, false},   {0, CMD_UPDATE_MANAGER, true}, {0, CMD_MINOR_LEAGUE, true},
            {1, CMD_UPDATE_MANAGER, true},  {1, CMD_MINOR_LEAGUE, true},
    };
    const std::map<std::string, Bytes> before = files();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.side) + " " + std::to_string(c.tag) + (c.clubLoadedBefore ? " loaded" : ""));
        if (c.clubLoadedBefore) Select({"a Demo club", "demo", "1", "-", "teams"});
        Select({"the free agents", "started", "0", "-", "teams"});
        if (c.side == 1) {
            ASSERT_TRUE(Choose(c.tag));
        } else {
            ASSERT_EQ(t.scene(0, "manager_menu", std::to_string(c.tag)).reply, "ok ran");
            ASSERT_TRUE(settle());
        }
        for (const char* title : {"Update  Computer Manager", "Eligible Players"}) {
            EXPECT_FALSE(Showing(title)) << title;
            EXPECT_EQ(t.host(std::string("describe \"") + title + "\"").rfind("error describe", 0), 0u) << title;
        }
        EXPECT_EQ(files(), before);
        EXPECT_EQ(Said(), "");
    }
}

}  // namespace

namespace {

// A locked league's computer managers: neither user's editor opens on a
// club of it, nor does its export write a file; each is told so, and no
// file changes.
TEST_F(ManagerMenus, ALockedLeaguesManagersAreNeitherEditedNorExportedFromEitherCopy) {
    Select(kSituations[1]);
    ChooseAsked(CMD_LOCK_LEAGUE);
    HostAnswers("Yes");
    HostAnswers("Yes");
    const std::map<std::string, Bytes> before = files();
    struct Case {
        int side;
        MENU_TAG tag;
        const char* said;
    } cases[] = {
            {1, CMD_UPDATE_MANAGER, "[Cannot update computer manager - it is locked!]"},
            {0, CMD_UPDATE_MANAGER, "[Cannot update computer manager - it is locked!]"},
            {1, CMD_EXPORT_MANAGER, "[Cannot export computer manager - it is locked!]"},
            {0, CMD_EXPORT_MANAGER, "[Cannot export computer manager - it is locked!]"},
    };
    Select(kSituations[4]);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.side) + " " + std::to_string(c.tag));
        Said();
        if (c.side == 1) {
            ASSERT_TRUE(Choose(c.tag));
            Answer("Error", "OK");
        } else {
            if (c.tag == CMD_EXPORT_MANAGER) { ASSERT_EQ(t.host("answer-text Locked.mgr"), "ok answer-text"); }
            ASSERT_TRUE(t.send_scene(0, "manager_menu", std::to_string(c.tag)));
            ASSERT_EQ(t.host("wait-enabled Error"), "");
            ASSERT_EQ(t.host("click Error OK"), "ok click");
            ASSERT_EQ(t.host_reply(), "ok ran");
            ASSERT_TRUE(settle());
        }
        EXPECT_EQ(Said(), c.said);
        EXPECT_EQ(files(), before);
        EXPECT_FALSE(Showing("Update HAR Computer Manager"));
        EXPECT_FALSE(fs::exists(fs::path(t.root()) / "data" / "game" / "Locked.mgr"));
    }
}

}  // namespace

namespace {

// Restart, batch change and model league read their lists again however
// they end: cancelled too (a club renamed on disk meanwhile shows; a league
// added shows), on the remote user's screen.
TEST_F(ManagerMenus, RestartBatchChangeAndModelLeagueReadTheListsAgainWhenCancelled) {
    struct Case {
        MENU_TAG tag;
        const char* title;
        const char* city;  // the first club's name on disk meanwhile
    } cases[] = {{CMD_RESTART_LEAGUE, "Restart 2026DM League", "Zed City"},
                 {CMD_BATCH_CHANGE, "Batch Change 2026DM League", "Yew City"},
                 {CMD_MODEL_LEAGUE, "Model League", nullptr}};
    auto shown = [&](const std::string& text) {
        const std::vector<std::string> texts = t.display().shown_texts(manager());
        return int(std::count_if(texts.begin(), texts.end(),
                                 [&](const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1) == text; }));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Select(kSituations[1]);
        if (c.city) {
            Bytes leg = league("2026DM");
            ASSERT_GT(leg.size(), kTag + league::kTeams + team_entry::kName + 16);
            char* name = &leg[kTag + league::kTeams + team_entry::kName];
            std::memset(name, 0, 16);
            std::memcpy(name, c.city, std::strlen(c.city));
            std::ofstream(rosters() / "2026DM.LEG", std::ios::binary).write(leg.data(), std::streamsize(leg.size()));
            ASSERT_EQ(shown(c.city), 0);
        } else {
            // A league of another name beside it.
            Bytes leg = league("2026DM");
            char* name = &leg[kTag + league::kName];
            std::memset(name, 0, league::kNameSize);
            std::memcpy(name, "Zulu", 4);
            std::ofstream(rosters() / "2026ZZ.LEG", std::ios::binary).write(leg.data(), std::streamsize(leg.size()));
            ASSERT_EQ(shown("2026 Zulu"), 0);
        }
        ASSERT_TRUE(Choose(c.tag));
        Answer(c.title, "Cancel");
        if (c.city) EXPECT_EQ(shown(c.city), 1) << "the club list read again";
        else EXPECT_EQ(shown("2026 Zulu"), 1) << "the league list read again";
    }
}

}  // namespace

}  // namespace manager_menus_test
