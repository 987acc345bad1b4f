// Help through both copies: the installation's help file is read by each
// copy's start-up, every window and menu item ties itself to its topic,
// and a help request or the main window's help command shows the topic in
// a window on the screen of the user who asked only.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "host/globals.h"
#include "programs/dovovavo/host_program.h"
#include "tests/ui/help_check.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/season_league.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace help_test {

namespace {

namespace fs = std::filesystem;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string shown(TwoCopies& t, WINDOW w) {
    std::string all;
    for (const std::string& line : t.display().shown_texts(w)) all += line + "\n";
    return all;
}

// The game screen's items that open a window of their own: after it opens,
// the help key over it shows its topic.
struct GameWindowCase {
    MENU_TAG item;
    const char* topic;
    const char* text;  // a part of the topic's text
};

class Help : public TwoCopiesTest {
protected:
    Help() : TwoCopiesTest({.programs = TwoCopies::kScenes, .game = "0 0"}) {}
    hs::Screen& remote() { return t.display().screen(); }
    // The remote user's help request over his game screen: the window
    // itself or one of its menu items (by tag).
    void AskHelp(MENU_TAG item = 0) {
        WINDOW visitor = remote().find_window("Visitor Game");
        ASSERT_NE(visitor, NULL_WIN);
        ASSERT_TRUE(askhelp(t, visitor, item));
    }
    std::string Shown(WINDOW w) { return shown(t, w); }
};

TEST_F(Help, TheGameScreensTopicsShowOnTheScreenOfTheUserWhoAsked) {
    EXPECT_TRUE(fs::exists(fs::path(t.root()) / "data/game/helpwick")) << "the host program installs its help";
    // The host user's press hands the turn (and the whole event mask) to
    // the remote user.
    ASSERT_EQ(t.host("menu \"Home Game\" 301"), "ok menu");
    ASSERT_TRUE(settle());

    AskHelp();
    WINDOW topic = remote().find_window(helptitle("The Game Screen"));
    ASSERT_NE(topic, NULL_WIN) << "the window's topic";
    EXPECT_TRUE(has(Shown(topic), "The manager whose turn it is")) << Shown(topic);
    EXPECT_EQ(t.host("count-windows \"Help - The Game Screen\""), "count 0") << "nothing on the host user's screen";
    EXPECT_TRUE(remote().snapshot(topic, t.root() + "/help_game_screen.png"));

    // An item's topic replaces it in the same window.
    AskHelp(312);
    EXPECT_EQ(remote().find_window(helptitle("The Game Screen")), NULL_WIN);
    topic = remote().find_window(helptitle("Quick Inning"));
    ASSERT_NE(topic, NULL_WIN) << "item 312's topic";
    EXPECT_TRUE(has(Shown(topic), "The computer plays the rest of this inning")) << Shown(topic);
    // An item without a topic shows nothing new.
    AskHelp(9999);
    EXPECT_NE(remote().find_window(helptitle("Quick Inning")), NULL_WIN);

    ASSERT_TRUE(remote().close(topic));
    ASSERT_TRUE(settle());
    EXPECT_EQ(remote().find_window(helptitle("Quick Inning")), NULL_WIN);
    EXPECT_EQ(t.host("count-windows \"Help - Quick Inning\""), "count 0");

    // The windows the screen's items open: after each opens, the help key
    // over it shows its topic.
    const GameWindowCase cases[] = {
        {SCREEN_VISITOR_LINEUP, "Lineup Card", "batting order"},
        {SCREEN_NOTEBOOK, "Game Notebook", "replay statistics"},
    };
    const WINDOW visitor = remote().find_window("Visitor Game");
    for (const GameWindowCase& c : cases) {
        SCOPED_TRACE(c.topic);
        std::set<WINDOW> before;
        for (WINDOW w : remote().top_windows()) before.insert(w);
        ASSERT_TRUE(remote().choose_menu(visitor, c.item));
        WINDOW opened = NULL_WIN;
        ASSERT_TRUE(t.display().pump_until(
            [&] {
                for (WINDOW w : remote().top_windows())
                    if (!before.count(w)) opened = w;
                return opened != NULL_WIN;
            },
            TwoCopies::kWaitMs));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(askhelp(t, opened));
        topic = remote().find_window(helptitle(c.topic));
        ASSERT_NE(topic, NULL_WIN) << "over " << remote().title(opened);
        EXPECT_TRUE(has(Shown(topic), c.text)) << Shown(topic);
        ASSERT_TRUE(remote().close(topic));
        ASSERT_TRUE(remote().close(opened));
        ASSERT_TRUE(t.display().pump_until([&] { return remote().find(opened) == nullptr; }, TwoCopies::kWaitMs));
        ASSERT_TRUE(settle());
    }
}

// ---- The windows and items of the main window.

// A window the main window's menu opens, over a selection of its lists
// (as the main window's scene takes it: leagues, teams, players and the
// list with the focus), and the topic its help shows. item: an item of
// the window's own menu bar and that item's topic (the windows with items
// of their own are the modeless report windows). button: a control of the
// window that opens another (after a press on choose, which turns it on),
// and that one's topic. host: the scene that opens it on the host user's
// copy too (as the menu or the document opens it). asks: the host user's
// box that Cancel brings up (answered No). pick: the answer to the
// question the command asks before its window opens.
struct WindowCase {
    MENU_TAG tag;
    const char* leagues;  // "demo", "started" or "-"
    const char* teams;
    const char* players;
    const char* focus;
    const char* topic;
    const char* host = nullptr;
    MENU_TAG item = 0;
    const char* itemTopic = nullptr;
    const char* button = nullptr;
    const char* buttonTopic = nullptr;
    const char* choose = nullptr;
    const char* asks = nullptr;
    const char* pick = nullptr;
};

// The menus' own topics (the item's title, its topic's title).
struct ItemCase {
    MENU_TAG tag;
    const char* topic;
};

// A window a test scene opens on one copy, and its topic.
struct SceneCase {
    int side;
    const char* scene;
    const char* title;  // the window's, for the host user's script
    const char* topic;
};

class HelpWindows : public TwoCopiesTest {
protected:
    HelpWindows() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
    void Prepare() override {
        SeasonLeagueRows rows;
        ASSERT_NO_FATAL_FAILURE(loadseasonleague(t, 1, rows));
        demo = rows.demo;
        started = rows.northern;
    }
    hs::Screen& remote() { return t.display().screen(); }
    WINDOW manager() { return remote().find_window("Manager"); }
    std::string Rows(const std::string& which) {
        return which == "demo" ? std::to_string(demo) : which == "started" ? std::to_string(started) : "-";
    }
    void Select(int side, const WindowCase& c) {
        const std::string args = Rows(c.leagues) + " " + c.teams + " " + c.players + " " + c.focus;
        ASSERT_TRUE(scene(side, "manager_select", args).ok()) << args;
        ASSERT_TRUE(settle());
    }
    // The window the remote user's choice of tag opened, or his press on
    // a control of a window.
    WINDOW OpenOnRemote(MENU_TAG tag, WINDOW over = NULL_WIN, const char* control = nullptr) {
        std::set<WINDOW> before;
        for (WINDOW w : remote().top_windows()) before.insert(w);
        if (control) {
            WINDOW c = ready_control(t, over, control);
            EXPECT_TRUE(c && remote().click(c)) << control;
        } else {
            EXPECT_TRUE(remote().choose_menu(manager(), tag)) << "item " << tag << " is off";
        }
        WINDOW opened = NULL_WIN;
        t.display().pump_until(
            [&] {
                for (WINDOW w : remote().top_windows())
                    if (!before.count(w) && remote().find(w)->visible) opened = w;
                return opened != NULL_WIN;
            },
            TwoCopies::kWaitMs);
        EXPECT_TRUE(settle());
        return opened;
    }
    // Closes a window of the remote user's screen as he would: Cancel when
    // it has one, else its close box.
    void CloseOnRemote(WINDOW w, const char* asks = nullptr) {
        WINDOW cancel = remote().find_control(w, "Cancel");
        if (cancel && remote().find(cancel)->enabled) remote().click(cancel);
        else remote().close(w);
        if (asks) {
            EXPECT_EQ(t.host(std::string("wait-enabled ") + asks), "");
            EXPECT_EQ(t.host(std::string("click ") + asks + " No"), "ok click");
        }
        ASSERT_TRUE(t.display().pump_until([&] { return remote().find(w) == nullptr; }, TwoCopies::kWaitMs))
                << remote().title(w) << " stays open";
        ASSERT_TRUE(settle());
    }
    // The host user's turn at a window that a scene opens on his copy
    // (the main window's menu, with the selection of c, or another): his
    // help key over it shows the topic on his screen and nowhere else.
    // The scene answers when its window has closed, or at once for a
    // modeless window.
    void OnHost(const std::string& scene, const std::string& title, const std::string& topic, bool modeless) {
        const std::string quoted = "\"" + title + "\"", topicQuoted = "\"" + helptitle(topic) + "\"";
        ASSERT_TRUE(t.send_scene(0, scene));
        if (modeless) { ASSERT_EQ(t.host_reply().rfind("ok", 0), 0u); }
        ASSERT_EQ(t.host("wait-window " + quoted), "");
        ASSERT_TRUE(settle());
        EXPECT_EQ(t.host("help " + quoted), "ok help");
        ASSERT_TRUE(settle());
        EXPECT_EQ(t.host("count-windows " + topicQuoted), "count 1") << "on the host user's screen";
        EXPECT_EQ(remote().find_window(helptitle(topic)), NULL_WIN) << "nothing on the remote user's screen";
        EXPECT_EQ(t.host("close " + topicQuoted), "ok close");
        if (t.host("click " + quoted + " Cancel") != "ok click") { EXPECT_EQ(t.host("close " + quoted), "ok close"); }
        if (!modeless) { EXPECT_EQ(t.host_reply().rfind("ok", 0), 0u); }
        ASSERT_TRUE(settle());
        EXPECT_EQ(t.host("count-windows " + quoted), "count 0");
    }

    int demo = -1, started = -1;
};

const WindowCase kWindows[] = {
    // The options.
    {CMD_GAME_RULES, "demo", "-", "-", "leagues", "Game Rules", nullptr, 0, nullptr, "Max Rules", "More Game Rules",
     "Maximum Level"},
    {CMD_LINEUP_USAGE, "demo", "-", "-", "leagues", "Lineups and Usage"},
    {CMD_GAME_PREFERENCES, "demo", "-", "-", "leagues", "Game Preferences"},
    {CMD_DICE_SETTINGS, "demo", "-", "-", "leagues", "Dice, Cards and Splits"},
    {CMD_SOUND_SETTINGS, "demo", "-", "-", "leagues", "Sound Settings"},
    {CMD_AUTOPLAY_OPTIONS, "demo", "-", "-", "leagues", "Autoplay Options"},
    {CMD_AUTOPLAY_EVENTS, "demo", "-", "-", "leagues", "Autoplay Events"},
    // Leagues.
    {CMD_CREATE_LEAGUE, "-", "-", "-", "leagues", "Create League"},
    {CMD_UPDATE_LEAGUE, "demo", "-", "-", "leagues", "Update League"},
    {CMD_RESTART_LEAGUE, "demo", "-", "-", "leagues", "Restart League"},
    {CMD_BATCH_CHANGE, "demo", "-", "-", "leagues", "Batch Change"},
    {CMD_MULTIPLY_LEAGUE, "demo", "-", "-", "leagues", "Multiply League"},
    {CMD_MODEL_LEAGUE, "-", "-", "-", "leagues", "Model League"},
    {CMD_SCHEDULE_MAINTENANCE, "demo", "-", "-", "leagues", "Schedule Maintenance", nullptr, 0, nullptr, nullptr,
     nullptr, nullptr, "Cancel"},
    {CMD_SCHEDULED_GAME, "started", "-", "-", "leagues", "Scheduled Game", nullptr, 0, nullptr, nullptr, nullptr,
     nullptr, "Cancel"},
    {CMD_LEAGUE_REPORT, "demo", "-", "-", "leagues", "League Report", "manager_menu 104", CMD_TEAM_REPORTS,
     "Team Statistics"},
    // Teams.
    {CMD_CREATE_TEAM, "demo", "-", "-", "leagues", "Create Team"},
    {CMD_UPDATE_TEAM, "demo", "1", "-", "teams", "Update Team"},
    {CMD_UPDATE_MANAGER, "demo", "1", "-", "teams", "Computer Manager", nullptr, 0, nullptr, "Super Tobrik",
     "Bullpen Logic"},
    {CMD_MINOR_LEAGUE, "demo", "1", "-", "teams", "Minor League"},
    {CMD_BALLPARK_DATA, "demo", "1", "-", "teams", "Ballpark Data"},
    {CMD_IMPORT_BALLPARK, "demo", "-", "-", "leagues", "Import Ballpark Data"},
    {CMD_COPY_BULLPEN, "demo", "-", "-", "leagues", "Copy Bullpen Logic"},
    {CMD_TEAM_REPORT, "demo", "1", "-", "teams", "Team Report", nullptr, CMD_PLAYER_STATISTICS, "Player Statistics"},
    // Players and the draft.
    {CMD_FRINGE_PLAYER, "demo", "1", "-", "teams", "Create Fringe Player", nullptr, 0, nullptr, nullptr, nullptr,
     nullptr, nullptr, "Batter"},
    {CMD_NEW_PLAYER, "demo", "1", "-", "teams", "New Player", nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
     "Pitcher"},
    {CMD_UPDATE_PLAYER, "demo", "1", "0", "players", "Update Player"},
    {CMD_SORT_PLAYERS, "demo", "1", "-", "teams", "Sort Players"},
    {CMD_DRAFT, "demo", "-", "-", "leagues", "Draft Order"},
    {CMD_COMPUTER_TRADES, "demo", "-", "-", "leagues", "Computer Trades"},
    // Statistics.
    {CMD_PLAYER_STATISTICS, "started", "1", "2", "players", "Player Statistics", nullptr, CMD_LEAGUE_REPORTS,
     "League Statistics"},
    {CMD_TEAM_REPORTS, "started", "1", "-", "teams", "Team Statistics", "manager_menu 252", CMD_LEAGUE_REPORT,
     "League Report"},
    {CMD_LEAGUE_REPORTS, "started", "-", "-", "leagues", "League Statistics", nullptr, CMD_USER_REPORTS,
     "User Reports"},
    {CMD_USER_REPORTS, "started", "-", "-", "leagues", "User Reports", nullptr, CMD_LEADERS_FIELDS,
     "League Leaders Fields", "New Batting...", "Report Writer: Batting"},
    {CMD_USER_REPORTS, "started", "-", "-", "leagues", "User Reports", nullptr, 0, nullptr, "New Fielding...",
     "Report Writer: Fielding"},
    {CMD_EDIT_STATISTICS, "started", "1", "-", "teams", "Edit Statistics"},
    {CMD_ADD_TO_PRIMARY, "started", "1", "-", "teams", "Add to Primary"},
    {CMD_MULTI_TEAM_TOTALS, "started", "-", "-", "leagues", "Multi-Team Player Totals"},
    // Its leaders window shares its topic.
    {CMD_ENCYCLOPEDIA, "started", "-", "-", "leagues", "Encyclopedia", nullptr, 0, nullptr, "Leaders", "Encyclopedia"},
};

// Windows other commands open (run here through the test scenes as those
// commands run them, on the side given), and their topics.
const SceneCase kSceneWindows[] = {
    // The injury and rest dialog under the topic its caller gives it.
    {0, "notebook_injury 460 Adams Baker", "Injuries", "Import Game Results"},
    {1, "depth_open 2026NC 0 0", "Super Tobrik Lineup Depth Chart", "Depth Chart"},
    // The host user's alone (the host's option block), from his main window.
    {0, "manager_menu 63", "League Leaders", "League Leaders Fields"},
};

TEST_F(HelpWindows, EveryWindowShowsItsTopicToTheUserWhoAsked) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(std::string("item ") + std::to_string(c.tag) + ", " + c.topic);
        ASSERT_NO_FATAL_FAILURE(Select(1, c));
        WINDOW w = OpenOnRemote(c.tag);
        ASSERT_NE(w, NULL_WIN);
        if (c.pick) w = OpenOnRemote(0, w, c.pick);
        ASSERT_NE(w, NULL_WIN);
        const std::string title = remote().title(w);
        ASSERT_NE(title, "Error") << shown(t, w);
        ASSERT_TRUE(askhelp(t, w));
        WINDOW topic = remote().find_window(helptitle(c.topic));
        EXPECT_NE(topic, NULL_WIN) << "over " << title;
        if (c.item) {
            ASSERT_TRUE(askhelp(t, w, c.item));
            EXPECT_NE(remote().find_window(helptitle(c.itemTopic)), NULL_WIN) << "item " << c.item << " of " << title;
            topic = remote().find_window(helptitle(c.itemTopic));
        }
        EXPECT_EQ(t.host("count-windows \"" + helptitle(c.topic) + "\""), "count 0") << "on the host's screen";
        if (topic) { ASSERT_TRUE(remote().close(topic)); }
        if (c.button) {
            if (c.choose) {
                const WINDOW choice = ready_control(t, w, c.choose);
                ASSERT_TRUE(choice && remote().click(choice)) << c.choose;
                ASSERT_TRUE(settle());
            }
            const WINDOW inner = OpenOnRemote(0, w, c.button);
            ASSERT_NE(inner, NULL_WIN) << c.button;
            ASSERT_TRUE(askhelp(t, inner));
            topic = remote().find_window(helptitle(c.buttonTopic));
            EXPECT_NE(topic, NULL_WIN) << "over " << remote().title(inner);
            if (topic) { ASSERT_TRUE(remote().close(topic)); }
            ASSERT_NO_FATAL_FAILURE(CloseOnRemote(inner));
        }
        ASSERT_NO_FATAL_FAILURE(CloseOnRemote(w, c.asks));
        if (!c.host) continue;
        ASSERT_NO_FATAL_FAILURE(Select(0, c));
        ASSERT_NO_FATAL_FAILURE(OnHost(c.host, title, c.topic, c.item != 0));
    }
    // Windows that other commands open, through the scenes.
    for (const SceneCase& c : kSceneWindows) {
        SCOPED_TRACE(c.scene);
        if (c.side == 0) {
            ASSERT_NO_FATAL_FAILURE(OnHost(c.scene, c.title, c.topic, false));
            continue;
        }
        // The reply comes when the scene's window has opened or closed.
        ASSERT_TRUE(t.send_scene(1, c.scene));
        const WINDOW opened = t.display().wait_window(c.title, TwoCopies::kWaitMs);
        ASSERT_NE(opened, NULL_WIN);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(askhelp(t, opened));
        const WINDOW topic = remote().find_window(helptitle(c.topic));
        EXPECT_NE(topic, NULL_WIN) << "over " << remote().title(opened);
        if (topic) { ASSERT_TRUE(remote().close(topic)); }
        ASSERT_NO_FATAL_FAILURE(CloseOnRemote(opened));
        const std::string reply = t.host_reply();
        EXPECT_EQ(reply.rfind("ok", 0), 0u) << reply;
    }
}

// Items of the main window whose command needs no window of its own (or a
// file first): the help key over them shows their topics; the help item
// itself shows the contents page, which lists the topics.
const ItemCase kItems[] = {
    {CMD_GAME_RULES, "Game Rules"},
    {CMD_FONT_AND_COLOURS, "Font and Colors"},
    {CMD_DUPLICATE_LEAGUE, "Duplicate League"},
    {CMD_BACKUP_LEAGUES, "Back Up and Restore Leagues"},
    {CMD_RESTORE_LEAGUE, "Back Up and Restore Leagues"},
    {CMD_REBUILD_LEAGUE, "Rebuild League"},
    {CMD_LOCK_LEAGUE, "Lock League"},
    {CMD_PLAYOFF_LEAGUE, "Create Playoff League"},
    {CMD_MERGE_EXTRAS, "Merge Extra Players"},
    {CMD_INSERT_BAL_RATING, "Insert BAL Rating"},
    {CMD_TEAM_NOTEBOOK, "Notebooks"},
    {CMD_PLAYER_NOTEBOOK, "Notebooks"},
    {CMD_GENERATE_MANAGERS, "Generate Computer Managers"},
    {CMD_EXPORT_MANAGER, "Export Computer Manager"},
    {CMD_IMPORT_MANAGER, "Import Computer Manager"},
    {CMD_DAYS_OFF, "Days Off"},
    {CMD_RELEASE_ALL, "Release All Players"},
    {CMD_RECOMMEND_FIRST, "Recommend a Player"},
    {CMD_RECOMMEND_LAST, "Recommend a Player"},
    {CMD_DRAFT_PLAYER, "Draft Player"},
    {CMD_COMPUTER_PICK, "Computer Pick"},
    {CMD_DRAFT_PASS, "Pass"},
    {CMD_RECOMPUTE_STATISTICS, "Recompute Statistics"},
    {CMD_EXPORT_PLAYER_STATISTICS, "Export Player Statistics"},
    {CMD_VIEW_GAME_FILE, "View Game File"},
    {CMD_IMPORT_GAME_RESULTS, "Import Game Results"},
    {CMD_COPY_SUBSET_STATISTICS, "Copy Subset Statistics"},
    {CMD_DELETE_GAME_RESULTS, "Delete Game Results"},
    {CMD_OPEN_PRINT_FILE, "Print Files"},
};

// The main window as it starts: no league needs to be loaded.
class HelpItems : public TwoCopiesTest {
protected:
    HelpItems() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
    hs::Screen& remote() { return t.display().screen(); }
};

TEST_F(HelpItems, TheMainWindowsItemsShowTheirTopicsAndTheHelpItemListsThem) {
    const WINDOW main = remote().find_window("Manager");
    ASSERT_NE(main, NULL_WIN);
    for (const ItemCase& c : kItems) {
        SCOPED_TRACE(std::string("item ") + std::to_string(c.tag));
        ASSERT_TRUE(askhelp(t, main, c.tag));
        EXPECT_NE(remote().find_window(helptitle(c.topic)), NULL_WIN);
    }
    // The window's own topic, and an item without one (find player) leaves
    // the last topic shown.
    ASSERT_TRUE(askhelp(t, main));
    ASSERT_NE(remote().find_window(helptitle("The Main Window")), NULL_WIN);
    ASSERT_TRUE(askhelp(t, main, CMD_FIND_PLAYER));
    ASSERT_NE(remote().find_window(helptitle("The Main Window")), NULL_WIN);

    // The help item: the contents page names every topic.
    ASSERT_TRUE(remote().choose_menu(main, CMD_HELP));
    ASSERT_TRUE(settle());
    const WINDOW contents = remote().find_window("Help Topics");
    ASSERT_NE(contents, NULL_WIN);
    std::string listed;
    for (const std::string& line : t.display().shown_texts(contents)) listed += line + " ";
    for (const ItemCase& c : kItems) EXPECT_TRUE(has(listed, c.topic)) << c.topic << " in: " << listed;
    for (const WindowCase& c : kWindows) EXPECT_TRUE(has(listed, c.topic)) << c.topic << " in: " << listed;
    EXPECT_TRUE(remote().snapshot(contents, t.root() + "/help_contents.png"));
    EXPECT_EQ(t.host("count-windows \"Help Topics\""), "count 0");
    ASSERT_TRUE(remote().close(contents));
}

// ---- The help file itself.

// The topics the windows and menu items name, by where they are named.
const std::map<std::string, std::set<unsigned>> kNamedTopics = {
    {"the game screen and its items", {322, 510, 313, 413, 414, 236, 450}},
    {"the game's windows and dialogs", {300, 313, 326, 328, 333, 342, 409, 460}},
    {"the option dialogs", {310, 311, 312, 320, 327, 330, 332, 411, 412, 425, 490}},
    {"the league dialogs and windows",
     {301, 302, 306, 315, 316, 317, 318, 323, 324, 325, 334, 335, 336, 337, 341, 353, 354, 607, 641, 686, 692}},
    {"the season windows", {303, 304, 314, 321, 338, 339, 340, 405, 640, 656}},
    {"the statistics windows",
     {305, 329, 332, 343, 344, 345, 346, 347, 348, 349, 350, 351, 352, 407, 463, 484, 485, 655}},
    {"the main window and its items",
     {331, 330, 490, 327, 320, 310, 311, 312, 411, 237, 238, 332, 425, 684, 323, 324, 341, 301, 353, 607, 176,
      652, 683, 641, 177, 325, 129, 691, 692, 334, 335, 406, 329, 338, 321, 185, 470, 471, 686, 186, 187, 336,
      337, 317, 318, 316, 315, 302, 303, 206, 239, 240, 241, 407, 343, 344, 351, 352, 345, 219, 220, 463, 460,
      462, 461, 346, 354, 233, 305}},
    {"the report windows' items", {330, 490, 327, 320, 310, 311, 312, 332, 425, 684, 301, 329, 407, 343, 344, 345}},
    {"the help item's contents page", {32006}},
};

TEST(HelpFile, HoldsATitledTopicForEveryNumberTheWindowsAndItemsName) {
    char dir[] = "/tmp/kv_help_XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    s_dir game{};
    std::snprintf(game.path, sizeof game.path, "%s", dir);
    ASSERT_TRUE(dvv::install_help_file(&game));
    std::ifstream in(std::string(dir) + "/helpwick");
    // Each topic's title and the number of its lines.
    std::map<unsigned, std::pair<std::string, int>> topics;
    unsigned current = 0;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] == '@') {
            char* rest = nullptr;
            current = unsigned(std::strtoul(line.c_str() + 1, &rest, 10));
            EXPECT_FALSE(topics.count(current)) << "topic " << current << " twice";
            topics[current].first = *rest == ' ' ? rest + 1 : "";
        } else if (current) {
            topics[current].second += !line.empty();
        }
    }
    fs::remove_all(dir);
    for (const auto& [where, numbers] : kNamedTopics)
        for (unsigned n : numbers) {
            SCOPED_TRACE(where);
            ASSERT_TRUE(topics.count(n)) << "no topic " << n;
            EXPECT_FALSE(topics[n].first.empty()) << "topic " << n << " has no title";
            EXPECT_GT(topics[n].second, 0) << "topic " << n << " has no text";
        }
    // Titles tell the topics apart in the topic window.
    std::set<std::string> titles;
    for (const auto& [n, topic] : topics) EXPECT_TRUE(titles.insert(topic.first).second) << topic.first << " twice";
}

}  // namespace

}  // namespace help_test
