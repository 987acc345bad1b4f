// The menu bars of the interface, registered with the machine's runtime
// under their resource ids. Both copies read them from there: the host
// user's copy through its binding, the remote copy to send a window's bar
// to the display with the window.
#pragma once

#include <cstdint>

#include "ui/kit/kit_commands.h"

// The league main window "Manager".
inline constexpr int16_t MENUBAR_MANAGER = 1;
// The manager's game screen.
inline constexpr int16_t MENUBAR_GAME_SCREEN = 2;
// The autoplay window.
inline constexpr int16_t MENUBAR_AUTOPLAY = 9001;
// Windows without a bar of their own.
inline constexpr int16_t MENUBAR_FALLBACK = 28000;
// The report windows (league report, team report, reports windows, the
// print-file viewer): their report box's file items, the league leaders'
// fields, and the other report windows.
inline constexpr int16_t MENUBAR_REPORT = 7000;

// The game screen's commands (menu bar, toolbar, keys and views): the plays
// and strategies, the screen's own windows and quick modes, the colours,
// and what other windows and the opponent's screen send it. Toolbar button
// i sends SCREEN_PLAY + i.
enum ScreenCommand : int16_t {
    SCREEN_OFFENSE_COLOUR = 55,
    SCREEN_DEFENSE_COLOUR = 56,
    SCREEN_PBP_TEXT_COLOUR = 57,
    SCREEN_PBP_BACK_COLOUR = 58,
    // The play-by-play colours the opponent chose (DoCommand only).
    SCREEN_PEER_PBP_TEXT_COLOUR = 66,
    SCREEN_PEER_PBP_BACK_COLOUR = 67,
    SCREEN_PLAY = 301,
    SCREEN_HOLD_RUNNER = 302,
    SCREEN_SET_DEFENSE = 303,
    SCREEN_WALK = 304,  // intentional walk or pitch around
    SCREEN_STEAL = 305,
    SCREEN_HIT_AND_RUN = 306,
    SCREEN_BUNT = 307,
    SCREEN_SQUEEZE = 308,
    SCREEN_VISITOR_LINEUP = 309,
    SCREEN_HOME_LINEUP = 310,
    SCREEN_NOTEBOOK = 311,  // the in-game notebook's first page
    SCREEN_QUICK_INNING = 312,
    SCREEN_QUICK_SPECTATOR = 313,
    SCREEN_QUICKPLAY = 314,
    SCREEN_MOUND_VISIT = 315,
    SCREEN_NOTEBOOK_SECOND_PAGE = 316,
    SCREEN_QUICK_SUBSTITUTE = 317,
    // A lineup window changed the visitors' or the home side's statistics.
    SCREEN_VISITOR_STATS_CHANGED = 3024,
    SCREEN_HOME_STATS_CHANGED = 3027,
    // A lineup change's undo operation: the game read back from its file
    // (on undo and redo), and forgotten because something else changed the
    // game (from either screen) (DoCommand only).
    SCREEN_READ_LINEUP_UNDO = 3031,
    SCREEN_FORGET_LINEUP_UNDO = 3032,
    // The play with the dice rolling until the mouse button is released.
    SCREEN_PLAY_ROLLING = 6001,
    // The player list panel: a row chosen, the six lists (home bullpen,
    // bench, lineup, then the visitors'), the side at bat's lineup (from
    // the matchup display) and the "Cl" check box.
    SCREEN_LIST_ROW = 6002,
    SCREEN_LIST_HOME_BULLPEN = 6003,
    SCREEN_LIST_HOME_BENCH = 6004,
    SCREEN_LIST_HOME_LINEUP = 6005,
    SCREEN_LIST_VISITOR_BULLPEN = 6006,
    SCREEN_LIST_VISITOR_BENCH = 6007,
    SCREEN_LIST_VISITOR_LINEUP = 6008,
    SCREEN_LIST_AT_BAT = 6009,
    SCREEN_LIST_CLUTCH = 6010,
};
// The kit's list notification: windows drop it as they drop CMD_NULL.
inline constexpr int16_t CMD_LIST_NOTICE = int16_t(UCMD_LIST_NOTICE);

// Menu commands of the game document (the main window's menus).
enum DocumentCommand : int16_t {
    CMD_GAME_RULES = 51,
    CMD_LINEUP_USAGE = 52,
    CMD_GAME_PREFERENCES = 53,
    CMD_BALLPARK_PREFERENCES = 54,
    CMD_DICE_SETTINGS = 59,
    CMD_SOUND_SETTINGS = 60,
    CMD_AUTOPLAY_OPTIONS = 61,
    CMD_AUTOPLAY_EVENTS = 62,
    CMD_LEADERS_FIELDS = 63,
    CMD_MISC_OPTIONS = 64,
    CMD_FONT_AND_COLOURS = 65,
    CMD_PROJECT_STANDINGS = 354,
    CMD_PROJECT_STATISTICS = 355,
    CMD_NEW_GAME = 32001,
    CMD_RESTORE_GAME = 32002,
    CMD_CLOSE_GAME = 32003,
    CMD_SAVE_GAME = 32004,
    CMD_SAVE_AND_QUIT = 32005,
    CMD_QUIT = 32009,
    CMD_UNDO_PLAY = 32026,
    // The kit's null command: dropped wherever it arrives.
    CMD_NULL = int16_t(UCMD_NULL),
};

// Not an item: the window opener of the starting pitcher dialog that a game
// autoplay sets up asks for (its request's mode is the side).
inline constexpr int16_t CMD_AUTOPLAY_STARTER = 3400;

// The main window's command that reloads the team list of the chosen league.
inline constexpr long MANAGER_RELOAD_TEAMS = 1013;

// ---- The league main window's own commands and its toolbar's tags.
// The toolbar buttons' hints: clear, then buttons 1 to 9.
inline constexpr long MANAGER_HINT_CLEAR = 729;
inline constexpr long MANAGER_HINT_FIRST = 730;
inline constexpr long MANAGER_HINT_LAST = 738;
// Sent by the lists: selection, double click, the start of a drag.
inline constexpr long MANAGER_SELECT_LEAGUE = 1001;
inline constexpr long MANAGER_SELECT_TEAM = 1002;
inline constexpr long MANAGER_SELECT_PLAYER = 1003;
inline constexpr long MANAGER_OPEN_TEAM = 1004;
inline constexpr long MANAGER_OPEN_PLAYER = 1005;
inline constexpr long MANAGER_DRAG_TEAMS = 1007;
inline constexpr long MANAGER_DRAG_PLAYERS = 1008;
// Sent by the drop targets on the league list and on the team list.
inline constexpr long MANAGER_DROP_ON_LEAGUE = 1009;
inline constexpr long MANAGER_DROP_ON_TEAM = 1010;
// Rebuild the league list, and the player list of the chosen team (the
// team list's is MANAGER_RELOAD_TEAMS).
inline constexpr long MANAGER_RELOAD_LEAGUES = 1012;
inline constexpr long MANAGER_RELOAD_PLAYERS = 1014;
// The controls' command that the window ignores without a menu update.
inline constexpr long MANAGER_NO_UPDATE = UCMD_LIST_NOTICE;
// Menu tags the toolbar sends besides the document's.
inline constexpr int16_t CMD_SCHEDULED_GAME = 351;
inline constexpr int16_t CMD_UNDO = 32026;
inline constexpr int16_t CMD_CUT = 32027;
inline constexpr int16_t CMD_COPY = 32028;
inline constexpr int16_t CMD_PASTE = 32029;
inline constexpr int16_t CMD_DELETE = 32030;
inline constexpr int16_t CMD_HELP = 32462;

// The main window's menu bar: its top menus.
inline constexpr int16_t MANAGER_MENU_FILE = 32000;
inline constexpr int16_t MANAGER_MENU_EDIT = 32025;
inline constexpr int16_t MANAGER_MENU_OPTIONS = 50;
inline constexpr int16_t MANAGER_MENU_LEAGUE = 100;
inline constexpr int16_t MANAGER_MENU_TEAM = 150;
inline constexpr int16_t MANAGER_MENU_PLAYER = 200;
inline constexpr int16_t MANAGER_MENU_STATS = 250;
inline constexpr int16_t MANAGER_MENU_HELP = 32450;
// Its items: options passed on to the document, then the league, team,
// player and draft, statistics, file and edit commands.
enum ManagerCommand : int16_t {
    CMD_OFFENSE_COLOUR = 55,
    CMD_DEFENSE_COLOUR = 56,
    CMD_PBP_TEXT_COLOUR = 57,
    CMD_PBP_BACK_COLOUR = 58,
    CMD_CREATE_LEAGUE = 101,
    CMD_UPDATE_LEAGUE = 102,
    CMD_RESTART_LEAGUE = 103,
    CMD_LEAGUE_REPORT = 104,
    CMD_SCHEDULE_MAINTENANCE = 105,
    CMD_BATCH_CHANGE = 106,
    CMD_DUPLICATE_LEAGUE = 107,
    CMD_BACKUP_LEAGUES = 108,
    CMD_REBUILD_LEAGUE = 109,
    CMD_MODEL_LEAGUE = 110,
    CMD_MERGE_EXTRAS = 111,
    CMD_MULTIPLY_LEAGUE = 112,
    CMD_INSERT_BAL_RATING = 113,
    CMD_LOCK_LEAGUE = 114,
    CMD_PLAYOFF_LEAGUE = 115,
    CMD_RESTORE_LEAGUE = 116,
    CMD_CREATE_TEAM = 151,
    CMD_UPDATE_TEAM = 152,
    CMD_TEAM_NOTEBOOK = 153,
    CMD_TEAM_REPORT = 154,
    CMD_UPDATE_MANAGER = 155,
    CMD_MINOR_LEAGUE = 157,
    CMD_GENERATE_MANAGERS = 158,
    CMD_EXPORT_MANAGER = 159,
    CMD_IMPORT_MANAGER = 160,
    CMD_COPY_BULLPEN = 161,
    CMD_DAYS_OFF = 162,
    CMD_RELEASE_ALL = 163,
    CMD_BALLPARK_DATA = 164,
    CMD_IMPORT_BALLPARK = 165,
    CMD_FRINGE_PLAYER = 201,
    CMD_NEW_PLAYER = 202,
    CMD_UPDATE_PLAYER = 203,
    CMD_PLAYER_NOTEBOOK = 204,
    CMD_SORT_PLAYERS = 205,
    CMD_DRAFT = 206,
    CMD_COMPUTER_TRADES = 207,
    CMD_RECOMMEND_FIRST = 208,
    CMD_RECOMMEND_LAST = 219,
    CMD_DRAFT_PLAYER = 220,
    CMD_COMPUTER_PICK = 221,
    CMD_DRAFT_PASS = 222,
    CMD_FIND_PLAYER = 223,
    CMD_PLAYER_STATISTICS = 251,
    CMD_TEAM_REPORTS = 252,
    CMD_LEAGUE_REPORTS = 253,
    CMD_EDIT_STATISTICS = 254,
    CMD_ADD_TO_PRIMARY = 255,
    CMD_USER_REPORTS = 260,
    CMD_RECOMPUTE_STATISTICS = 262,
    CMD_EXPORT_PLAYER_STATISTICS = 263,
    CMD_VIEW_GAME_FILE = 264,
    CMD_IMPORT_GAME_RESULTS = 265,
    CMD_COPY_SUBSET_STATISTICS = 266,
    CMD_DELETE_GAME_RESULTS = 267,
    CMD_MULTI_TEAM_TOTALS = 273,
    CMD_EXTERNAL_FIRST = 274,
    CMD_EXTERNAL_LAST = 276,
    // The encyclopedia of past seasons.
    CMD_ENCYCLOPEDIA = 268,
    // The file menu's items the document and the framework handle.
    CMD_FILE_DOCUMENT_ITEM = 352,
    CMD_OPEN_PRINT_FILE = 353,
    CMD_POST_TO_BLOG = 357,
    CMD_FILE_FRAMEWORK_ITEM = 32007,
    CMD_SELECT_ALL = 32031,
};

// The report windows' items beside the main window's tags: close, print,
// save as HTML, and their two top menus of their own.
enum ReportMenuCommand : int16_t {
    CMD_REPORT_SAVE_HTML = 356,
    CMD_REPORT_CLOSE = 32003,
    CMD_REPORT_PAGE_SETUP = 32007,
    CMD_REPORT_PRINT = 32008,
    REPORT_MENU_OPTIONS = 7001,
    REPORT_MENU_REPORTS = 7002,
};

// Registers every bar; a second call registers them again (the same).
void registermenus();
