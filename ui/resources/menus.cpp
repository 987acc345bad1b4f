// The menu bars as data: each bar a list of top menus, each menu a list of
// items (a tag of 0 is a separator). registermenus turns the tables into
// the runtime's menu trees.
#include "ui/resources/menus.h"

#include <initializer_list>
#include <vector>

#include "platform/xvt/axvt.h"

namespace {

// Aggregate rows: a row with two values, such as {CMD_QUIT, "E~xit"}, leaves off at false and so
// starts enabled. Field order matters, because the tables fill the fields by position.
struct Item {
    MENU_TAG tag;
    const char* text;
    bool off = false;  // starts disabled: the game screen enables it when the turn allows
};

// Copying a Menu copies only a view of its items, not the items themselves. The rows stay alive
// because the tables are constants at namespace scope; a Menu built inside a function and kept
// after it returns would point at dead rows.
struct Menu {
    MENU_TAG tag;
    const char* text;
    std::initializer_list<Item> items;
};

// Top menu tags for the bars other than the main window's, which takes its own from menus.h. Only
// the file menu's number, 32000, is the same in both sets; the edit menu is 32014 here but 32025
// there, so code that looks up a top menu needs the tag of the right bar.
constexpr MENU_TAG kFileMenu = 32000, kOptionsMenu = 32010, kGameMenu = 32011, kQuickMenu = 32012, kEditMenu = 32014;

// Rows appear in the order written, not in tag order: "Open Print File" (353) stands before "Print
// Options" (352). A tilde marks the letter after it as the item's keyboard mnemonic. The plain
// numbers 208 to 219 and 274 to 276 are the ranges CMD_RECOMMEND_FIRST to CMD_RECOMMEND_LAST and
// CMD_EXTERNAL_FIRST to CMD_EXTERNAL_LAST, so renumbering those means changing both places, as
// well as the tag's row in kManagerMenuHelp where it has one.
const std::initializer_list<Menu> kManagerBar = {
    {MANAGER_MENU_FILE, "~File",
     {{CMD_NEW_GAME, "~New Game"},
      {CMD_SCHEDULED_GAME, "New ~Scheduled Game..."},
      {CMD_RESTORE_GAME, "~Restore Game..."},
      {0, nullptr},
      {CMD_OPEN_PRINT_FILE, "~Open Print File..."},
      // Passed on: the document's print options (its report windows'
      // "Save..." has the tag).
      {CMD_FILE_DOCUMENT_ITEM, "Print Optio~ns..."},
      {CMD_FILE_FRAMEWORK_ITEM, "Print Se~tup..."},
      {CMD_POST_TO_BLOG, "Post to ~Blog..."},
      {0, nullptr},
      {CMD_QUIT, "E~xit"}}},
    {MANAGER_MENU_EDIT, "~Edit",
     {{CMD_UNDO, "Can't Undo"},
      {0, nullptr},
      {CMD_CUT, "Cu~t"},
      {CMD_COPY, "~Copy"},
      {CMD_PASTE, "~Paste"},
      {CMD_DELETE, "~Delete"},
      {0, nullptr},
      {CMD_SELECT_ALL, "Select ~All"}}},
    {MANAGER_MENU_OPTIONS, "~Options",
     {{CMD_GAME_RULES, "Game ~Rules..."},
      {CMD_LINEUP_USAGE, "~Lineups and Usage..."},
      {CMD_GAME_PREFERENCES, "Game ~Preferences..."},
      {CMD_DICE_SETTINGS, "~Dice, Cards and Splits..."},
      {CMD_SOUND_SETTINGS, "~Sound Settings..."},
      {0, nullptr},
      {CMD_AUTOPLAY_OPTIONS, "~Autoplay Options..."},
      {CMD_AUTOPLAY_EVENTS, "Autoplay ~Events..."},
      {CMD_LEADERS_FIELDS, "League Lea~ders Fields..."},
      {CMD_MISC_OPTIONS, "~Miscellaneous..."},
      {0, nullptr},
      {CMD_FONT_AND_COLOURS, "~Font and Colors..."},
      {0, nullptr},
      // Passed on: the park layout every park without one of its own
      // takes, and the play-by-play's colours.
      {CMD_BALLPARK_PREFERENCES, "~Ballpark Preferences..."},
      {CMD_OFFENSE_COLOUR, "Offense ~Color..."},
      {CMD_DEFENSE_COLOUR, "Defense C~olor..."},
      {CMD_PBP_TEXT_COLOUR, "Play-by-Play ~Text Color..."},
      {CMD_PBP_BACK_COLOUR, "Play-by-Play Bac~kground Color..."}}},
    {MANAGER_MENU_LEAGUE, "~League",
     {{CMD_CREATE_LEAGUE, "~Create League..."},
      {CMD_UPDATE_LEAGUE, "~Update League..."},
      {CMD_RESTART_LEAGUE, "Re~start League..."},
      {CMD_LEAGUE_REPORT, "League ~Report..."},
      {CMD_SCHEDULE_MAINTENANCE, "Sc~hedule Maintenance..."},
      {CMD_BATCH_CHANGE, "~Batch Change..."},
      {CMD_DUPLICATE_LEAGUE, "D~uplicate League..."},
      {CMD_MULTIPLY_LEAGUE, "~Multiply League..."},
      {CMD_MODEL_LEAGUE, "Model ~League..."},
      {CMD_PLAYOFF_LEAGUE, "Create ~Playoff League..."},
      {0, nullptr},
      {CMD_MERGE_EXTRAS, "Merge ~Extra Players"},
      {CMD_INSERT_BAL_RATING, "Insert BAL Rat~ing"},
      {CMD_REBUILD_LEAGUE, "Rebuil~d League"},
      {CMD_LOCK_LEAGUE, "Loc~k League"},
      {0, nullptr},
      {CMD_BACKUP_LEAGUES, "Bac~k Up Leagues"},
      {CMD_RESTORE_LEAGUE, "Restore Lea~gue..."},
      {0, nullptr},
      {CMD_PROJECT_STANDINGS, "Project ~Standings"},
      {CMD_PROJECT_STATISTICS, "Project S~tatistics"}}},
    {MANAGER_MENU_TEAM, "~Team",
     {{CMD_CREATE_TEAM, "~Create Team..."},
      {CMD_UPDATE_TEAM, "~Update Team..."},
      {CMD_TEAM_NOTEBOOK, "Team ~Notebook"},
      {CMD_TEAM_REPORT, "Team ~Report..."},
      {CMD_BALLPARK_DATA, "~Ballpark Data..."},
      {CMD_IMPORT_BALLPARK, "~Import Ballpark Data..."},
      {0, nullptr},
      {CMD_UPDATE_MANAGER, "Update Computer ~Manager..."},
      {CMD_GENERATE_MANAGERS, "~Generate Computer Managers"},
      {CMD_EXPORT_MANAGER, "~Export Computer Manager..."},
      {CMD_IMPORT_MANAGER, "Im~port Computer Manager..."},
      {CMD_COPY_BULLPEN, "Copy Bullpen ~Logic..."},
      {0, nullptr},
      {CMD_MINOR_LEAGUE, "Minor Lea~gue..."},
      {CMD_DAYS_OFF, "~Days Off"},
      {CMD_RELEASE_ALL, "Release ~All Players"}}},
    {MANAGER_MENU_PLAYER, "~Player",
     {{CMD_NEW_PLAYER, "~New Player..."},
      {CMD_FRINGE_PLAYER, "Create ~Fringe Player..."},
      {CMD_UPDATE_PLAYER, "~Update Player..."},
      {CMD_PLAYER_NOTEBOOK, "Player N~otebook"},
      {CMD_SORT_PLAYERS, "~Sort Players..."},
      {CMD_FIND_PLAYER, "F~ind Player..."},
      {0, nullptr},
      {CMD_DRAFT, "~Pickvane"},
      // Each the category the host recommends for its tag: all players,
      // starters, relievers, closers, then the fielders of the positions
      // from catcher to right field.
      {208, "Recommend Best Available"},
      {209, "Recommend Starting Pitcher"},
      {210, "Recommend Reliever"},
      {211, "Recommend Closer"},
      {212, "Recommend ~Catcher"},
      {213, "Recommend ~First Baseman"},
      {214, "Recommend Second Baseman"},
      {215, "Recommend Third Baseman"},
      {216, "Recommend Shortstop"},
      {217, "Recommend Left Fielder"},
      {218, "Recommend Center Fielder"},
      {219, "Recommend Right Fielder"},
      {CMD_DRAFT_PLAYER, "~Draft Player"},
      {CMD_COMPUTER_PICK, "Co~mputer Pick"},
      {CMD_DRAFT_PASS, "P~ass"},
      {0, nullptr},
      {CMD_COMPUTER_TRADES, "Computer ~Trades..."}}},
    {MANAGER_MENU_STATS, "~Statistics",
     {{CMD_PLAYER_STATISTICS, "~Player Statistics..."},
      {CMD_TEAM_REPORTS, "~Team Reports..."},
      {CMD_LEAGUE_REPORTS, "~League Reports..."},
      {CMD_USER_REPORTS, "~User Reports..."},
      {0, nullptr},
      {CMD_EDIT_STATISTICS, "~Edit Statistics..."},
      {CMD_ADD_TO_PRIMARY, "~Add to Primary..."},
      {CMD_MULTI_TEAM_TOTALS, "~Multi-Team Player Totals..."},
      {CMD_RECOMPUTE_STATISTICS, "~Recompute Statistics"},
      {0, nullptr},
      {CMD_EXPORT_PLAYER_STATISTICS, "E~xport Player Statistics"},
      {CMD_VIEW_GAME_FILE, "~View Game File..."},
      {CMD_IMPORT_GAME_RESULTS, "~Import Game Results..."},
      {CMD_COPY_SUBSET_STATISTICS, "~Copy Subset Statistics"},
      {CMD_DELETE_GAME_RESULTS, "~Delete Game Results..."},
      {CMD_ENCYCLOPEDIA, "E~ncyclopedia..."},
      {0, nullptr},
      {274, "External Feature ~1"},
      {275, "External Feature ~2"},
      {276, "External Feature ~3"}}},
    {MANAGER_MENU_HELP, "~Help", {{CMD_HELP, "~Help Topics..."}}},
};

// The plain numbers are ScreenCommand values: 301 is SCREEN_PLAY, 317 SCREEN_QUICK_SUBSTITUTE, 55
// to 58 the colours. In the game and quick menus, the rows without true (313, 316 and 317) can be
// chosen from the start. A tag is only meaningful together with its bar: 32026 is the last play's
// undo here and the edit menu's undo in the main window.
const std::initializer_list<Menu> kGameScreenBar = {
    {kFileMenu, "~File",
     {{CMD_SAVE_GAME, "~Save Game"}, {CMD_SAVE_AND_QUIT, "Save and ~Quit"}, {0, nullptr}, {CMD_CLOSE_GAME, "~Close Game"}}},
    {kEditMenu, "~Edit", {{CMD_UNDO_PLAY, "~Undo Last Play"}}},
    {kGameMenu, "~Game",
     {{301, "~Play", true},
      {302, "~Hold Runner", true},
      {303, "Set ~Defense", true},
      {304, "~Intentional Walk", true},
      {305, "~Steal", true},
      {306, "Hit and ~Run", true},
      {307, "Sacrifice B~unt", true},
      {308, "S~queeze", true},
      {0, nullptr},
      {309, "~Visitors' Lineup", true},
      {310, "H~ome Lineup", true},
      {317, "Quick Su~bstitute"},
      {315, "~Mound Visit", true},
      {0, nullptr},
      {311, "~Notebook", true},
      {316, "Notebook, Page ~2"}}},
    {kQuickMenu, "~Quick", {{312, "Quick ~Inning", true}, {313, "Quick ~Spectator"}, {314, "~Quickplay", true}}},
    {kOptionsMenu, "~Options",
     {{CMD_GAME_PREFERENCES, "Game ~Preferences..."},
      {CMD_BALLPARK_PREFERENCES, "~Ballpark Preferences..."},
      {55, "~Offense Color..."},
      {56, "~Defense Color..."},
      {57, "Play-by-Play ~Text Color..."},
      {58, "Play-by-Play Bac~kground Color..."},
      {0, nullptr},
      {CMD_DICE_SETTINGS, "Dice, ~Cards and Splits..."},
      {CMD_SOUND_SETTINGS, "~Sound Settings..."},
      {CMD_AUTOPLAY_OPTIONS, "~Autoplay Options..."},
      {CMD_AUTOPLAY_EVENTS, "Autoplay ~Events..."},
      {CMD_MISC_OPTIONS, "~Miscellaneous..."}}},
};

// The item tags are the main window's own, so 61 and 62 mean the same options in both bars; only
// the top menu tags differ.
const std::initializer_list<Menu> kAutoplayBar = {
    {kFileMenu, "~File", {{CMD_QUIT, "E~xit"}}},
    {kOptionsMenu, "~Options",
     {{CMD_AUTOPLAY_OPTIONS, "~Autoplay Options..."}, {CMD_AUTOPLAY_EVENTS, "Autoplay ~Events..."}}},
};

// Exit is the one item, so a window that has no bar of its own still offers a way to quit.
const std::initializer_list<Menu> kFallbackBar = {
    {kFileMenu, "~File", {{CMD_QUIT, "E~xit"}}},
};

// Some numbers carry another meaning here than in the main window: 352 is "Save..." instead of the
// print options, and 32003 closes the report instead of the game. The items under Reports keep the
// main window's tags, which is why kReportMenuHelp can give them the same topics.
const std::initializer_list<Menu> kReportBar = {
    {kFileMenu, "~File",
     {{CMD_REPORT_CLOSE, "~Close"},
      {0, nullptr},
      {CMD_FILE_DOCUMENT_ITEM, "~Save..."},
      {CMD_REPORT_SAVE_HTML, "Save as ~HTML..."},
      {CMD_POST_TO_BLOG, "Post to ~Blog..."},
      {0, nullptr},
      {CMD_REPORT_PRINT, "~Print..."},
      {CMD_REPORT_PAGE_SETUP, "Print Se~tup..."}}},
    {REPORT_MENU_OPTIONS, "~Options", {{CMD_LEADERS_FIELDS, "League Lea~ders Fields..."}}},
    {REPORT_MENU_REPORTS, "~Reports",
     {{CMD_LEAGUE_REPORT, "~League Report..."},
      {CMD_TEAM_REPORT, "~Team Report..."},
      {CMD_PLAYER_STATISTICS, "~Player Statistics..."},
      {0, nullptr},
      {CMD_TEAM_REPORTS, "Team ~Stats..."},
      {CMD_LEAGUE_REPORTS, "League St~ats..."},
      {CMD_USER_REPORTS, "~User Reports..."}}},
};

// The runtime copies what it registers: the trees live only for the call.
void add(int16_t rid, std::initializer_list<Menu> bar) {
    // Owns the item arrays that the top entries point into, so it has to outlive the registering
    // call at the end; a vector local to the loop would leave those pointers dangling.
    std::vector<std::vector<MENU_ITEM>> children;
    children.reserve(bar.size());
    std::vector<MENU_ITEM> top;
    for (const Menu& m : bar) {
        // Has to be a reference: with a copy, the rows would go into a temporary vector that dies
        // at the end of the pass, and head.child with it.
        std::vector<MENU_ITEM>& items = children.emplace_back();
        for (const Item& i : m.items) {
            // Value-initialised so that the fields not set below are zero; a null child makes the
            // entry a plain item without a submenu.
            MENU_ITEM mi{};
            // A zeroed entry ends a list, so a separator must not keep its tag of 0. The game
            // screen's file menu becomes 32004, 32005, -1, 32003 and then the end mark; with 0 in
            // third place, "Close Game" could be cut off.
            mi.tag = i.tag ? i.tag : MENU_TAG(-1);
            // A separator's null text becomes an empty string, so the runtime gets a valid pointer
            // for each item. The cast only fits the field's type: the text is a literal and must
            // not be written through it.
            mi.text = const_cast<char*>(i.text ? i.text : "");
            mi.enabled = i.off ? FALSE : TRUE;
            // Tests the table's tag, since mi.tag already holds -1 for a separator.
            mi.separator = i.tag == 0 ? TRUE : FALSE;
            items.push_back(mi);
        }
        // The end mark has to be added before items.data() is taken below, because push_back may
        // move the array.
        items.push_back(MENU_ITEM{});
        MENU_ITEM head{};
        head.tag = m.tag;
        // No fallback for null here, unlike the items: each Menu row must have a text.
        head.text = const_cast<char*>(m.text);
        head.enabled = TRUE;
        // Points into the inner vector's own storage, which stays put from here on as nothing more
        // is added to it.
        head.child = items.data();
        top.push_back(head);
    }
    // The top level needs its end mark too: the manager's eight menus make nine entries.
    top.push_back(MENU_ITEM{});
    // Comes last, when both levels are complete and children is still alive.
    axvt_res_add_menu(rid, top.data());
}

}  // namespace

// Pairs each resource id with its table. A new bar needs an id in menus.h, a table above and a
// line here; the calls share no data, as add builds fresh trees each time.
void registermenus() {
    add(MENUBAR_MANAGER, kManagerBar);
    add(MENUBAR_GAME_SCREEN, kGameScreenBar);
    add(MENUBAR_AUTOPLAY, kAutoplayBar);
    add(MENUBAR_FALLBACK, kFallbackBar);
    add(MENUBAR_REPORT, kReportBar);
}
