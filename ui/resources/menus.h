// The menu bars of the interface, registered with the machine's runtime
// under their resource ids. Both copies read them from there: the host
// user's copy through its binding, the remote copy to send a window's bar
// to the display with the window.
#pragma once

#include <cstdint>

// The league main window "Manager".
inline constexpr int16_t MENUBAR_MANAGER = 1;
// The manager's game screen.
inline constexpr int16_t MENUBAR_GAME_SCREEN = 2;
// The autoplay window.
inline constexpr int16_t MENUBAR_AUTOPLAY = 9001;
// Windows without a bar of their own.
inline constexpr int16_t MENUBAR_FALLBACK = 28000;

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
    CMD_NULL = 20003,
};

// The main window's command that reloads the team list of the chosen league.
inline constexpr long MANAGER_RELOAD_TEAMS = 1013;

// Registers every bar; a second call registers them again (the same).
void registermenus();
