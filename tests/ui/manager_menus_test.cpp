// The main window's menus through both copies: which items each selection
// and league leaves enabled on either copy (the remote user's display
// showing the same), the commands the window runs itself with the files
// they write (lock, delete and its undo, back up and restore, find, sort),
// and commands whose item is off, which change nothing however they come.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "host/league_records.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<char>;

constexpr size_t kTag = 4;  // the league file's leading tag

Bytes bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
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
    for (int tag : {51, 52, 53, 59, 60, 61, 62, 63}) e[tag] = l1;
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
    e[CMD_IMPORT_GAME_RESULTS] = started && l1;
    e[CMD_COPY_SUBSET_STATISTICS] = started && l1;
    e[CMD_DELETE_GAME_RESULTS] = started && l1;
    e[CMD_REBUILD_LEAGUE] = l1;
    // Every other item of the table waits for its window's opener (one
    // tag a line: a window that registers its opener takes its line out).
    for (int tag : {
                 111,
                 113,
                 158,
                 254,
                 255,
                 263,
                 274,
                 275,
                 276,
         })
        e[tag] = false;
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
    ManagerMenus() : TwoCopiesFixture<>(TwoCopiesSetup{TwoCopies::kScenes}) {}
    void Prepare() override {
        ASSERT_NE(manager(), NULL_WIN);
        ASSERT_TRUE(settle());
        // The season league beside Demo, a few days of its season played.
        ASSERT_EQ(scene(0, "manager_season", "2").reply, "ok");
        for (int side : {0, 1}) ASSERT_EQ(scene(side, "manager_reload").reply, "ok");
        ASSERT_TRUE(settle());
        SceneValues v = scene(1, "manager_select", "- - - leagues");
        ASSERT_TRUE(v.ok()) << v.reply;
        std::string names = v["names"];
        for (size_t at = 0, row = 0; at <= names.size(); ++row) {
            size_t bar = names.find('|', at);
            std::string n = names.substr(at, bar - at);
            if (n == "2026_Demo") demo = int(row);
            if (has(n, "Northern")) northern = int(row);
            if (bar == std::string::npos) break;
            at = bar + 1;
        }
        ASSERT_GE(demo, 0) << names;
        ASSERT_GE(northern, 0) << names;
        // The host's error messages from here on (the engine's call log).
        Said();
    }

    fs::path rosters() const { return fs::path(t.root()) / "data" / "rosters"; }
    fs::path stats() const { return fs::path(t.root()) / "data" / "stats"; }
    hs::Screen& screen() { return t.display().screen(); }
    WINDOW manager() { return screen().find_window("Manager"); }

    std::string Said() {
        std::string said = t.host("scene 0 option_said").substr(3);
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
        std::map<std::string, Bytes> out;
        for (const fs::path& dir : {rosters(), stats()})
            for (const auto& e : fs::directory_iterator(dir))
                if (e.is_regular_file() && e.path().filename().string()[0] != '.')
                    out[dir.filename().string() + "/" + e.path().filename().string()] = bytes_of(e.path());
        return out;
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
        ASSERT_EQ(t.host("wait-window \"FINAL WARNING\""), "");
        ASSERT_EQ(t.host("click \"FINAL WARNING\" " + button), "ok click");
        ASSERT_TRUE(settle());
    }
    // The host user's restore from his copy's menu, his final warning
    // answered Yes; the scene's reply.
    std::string HostRestores(bool refused = false) {
        const std::string line = "scene 0 manager_menu 116\n";
        EXPECT_EQ(::send(t.control_fd(), line.data(), line.size(), MSG_NOSIGNAL), ssize_t(line.size()));
        HostAnswers("Yes");
        if (refused) {
            // His copy tells him, in a box of its own.
            EXPECT_EQ(t.host("wait-window Error"), "");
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
    EXPECT_EQ(t.host("wait-window Cancel"), "");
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
        if (i < kTag + league::kLockName || i > kTag + league::kLockByte) ASSERT_EQ(after[i], before[i]) << i;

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
    EXPECT_EQ(t.host("scene 0 manager_menu 108"), "ok ran");
    const fs::path archive = fs::path(t.root()) / "data" / "backup" / "2026DM.lzp";
    ASSERT_TRUE(fs::exists(archive));

    // A change to the league and a file removed.
    ASSERT_EQ(t.host("scene 0 option_league"), "ok");
    ASSERT_EQ(t.host("scene 0 record_set league 3000 7 7 7"), "ok");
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
    EXPECT_EQ(t.host("scene 0 manager_menu 108"), "ok ran");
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
        if (w) EXPECT_NE(ready_control(t, w, "Sort"), NULL_WIN);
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

TEST_F(FindAndSort, SortSendsTheButtonsCodeDefaultSendsThePartsValuesAndCancelChangesNothing) {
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
    // The list shows batters only now.
    EXPECT_LT(after["rows"].size(), SceneValues(scene(1, "manager_sort"))["rows"].size() + 1);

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
        if (name != "rosters/2026DM.FRE") EXPECT_EQ(pasted.at(name), bytes) << name;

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
