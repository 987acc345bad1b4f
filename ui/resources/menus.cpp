// The menu bars as data: each bar a list of top menus, each menu a list of
// items (a tag of 0 is a separator). registermenus turns the tables into
// the runtime's menu trees.
#include "ui/resources/menus.h"

#include <initializer_list>
#include <vector>

#include "platform/xvt/axvt.h"

namespace {

struct Item {
    MENU_TAG tag;
    const char* text;
    bool off = false;  // starts disabled: the game screen enables it when the turn allows
};

struct Menu {
    MENU_TAG tag;
    const char* text;
    std::initializer_list<Item> items;
};

constexpr MENU_TAG kFileMenu = 32000, kOptionsMenu = 32010, kGameMenu = 32011, kQuickMenu = 32012,
                   kLeagueMenu = 32013, kEditMenu = 32014;

const std::initializer_list<Menu> kManagerBar = {
    {kFileMenu, "~File",
     {{CMD_NEW_GAME, "~New Game"}, {CMD_RESTORE_GAME, "~Restore Game..."}, {0, nullptr}, {CMD_QUIT, "E~xit"}}},
    {kOptionsMenu, "~Options",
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
      {CMD_FONT_AND_COLOURS, "~Font and Colors..."}}},
    {kLeagueMenu, "~League",
     {{CMD_PROJECT_STANDINGS, "Project ~Standings"}, {CMD_PROJECT_STATISTICS, "Project S~tatistics"}}},
};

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

const std::initializer_list<Menu> kAutoplayBar = {
    {kFileMenu, "~File", {{CMD_QUIT, "E~xit"}}},
    {kOptionsMenu, "~Options",
     {{CMD_AUTOPLAY_OPTIONS, "~Autoplay Options..."}, {CMD_AUTOPLAY_EVENTS, "Autoplay ~Events..."}}},
};

const std::initializer_list<Menu> kFallbackBar = {
    {kFileMenu, "~File", {{CMD_QUIT, "E~xit"}}},
};

// The runtime copies what it registers: the trees live only for the call.
void add(int16_t rid, std::initializer_list<Menu> bar) {
    std::vector<std::vector<MENU_ITEM>> children;
    children.reserve(bar.size());
    std::vector<MENU_ITEM> top;
    for (const Menu& m : bar) {
        std::vector<MENU_ITEM>& items = children.emplace_back();
        for (const Item& i : m.items) {
            MENU_ITEM mi{};
            mi.tag = i.tag ? i.tag : MENU_TAG(-1);
            mi.text = const_cast<char*>(i.text ? i.text : "");
            mi.enabled = i.off ? FALSE : TRUE;
            mi.separator = i.tag == 0 ? TRUE : FALSE;
            items.push_back(mi);
        }
        items.push_back(MENU_ITEM{});
        MENU_ITEM head{};
        head.tag = m.tag;
        head.text = const_cast<char*>(m.text);
        head.enabled = TRUE;
        head.child = items.data();
        top.push_back(head);
    }
    top.push_back(MENU_ITEM{});
    axvt_res_add_menu(rid, top.data());
}

}  // namespace

void registermenus() {
    add(MENUBAR_MANAGER, kManagerBar);
    add(MENUBAR_GAME_SCREEN, kGameScreenBar);
    add(MENUBAR_AUTOPLAY, kAutoplayBar);
    add(MENUBAR_FALLBACK, kFallbackBar);
}
