// The game screen's commands as one table: every menu, toolbar and key
// command of the screen is a row (tag, handler, which copy may run it, the
// turn check, enabled rule, title, toolbar button). RefreshMenus enables
// the items and buttons from the rows, DoMenuCommand checks the row's rule
// on arrival (the remote user's commands too) and runs its handler. A new
// command of the screen is a new row in screen_commands.cpp.
#pragma once

#include <cstdint>

#include "ui/kit/command_table.h"

class PWR_CMenuBar;
class UGameScreen;

// What the rules read: the screen (null: the rules that need none).
struct ScreenContext {
    UGameScreen* screen = nullptr;
};

// One DoMenuCommand as it goes through its steps: a step may hand over to
// another command (the computer manager's answer, a pitch-around).
struct ScreenRun {
    MENU_TAG command;
    bool shift, control;
    int side;
    PWR_CMenuBar* bar;
    bool askedDefense;
    int16_t outerBusy;
};

// How a step ends.
enum class ScreenStepEnd {
    AfterPlay,    // the screen goes on as after any play
    NoAfterPlay,  // nothing more to show
    Again,        // run.command was changed: run that step now
    Return,       // the command is over (its guard given back)
};

using ScreenHandler = ScreenStepEnd (*)(UGameScreen& screen, ScreenRun& run);
using ScreenCommandRow = UCommandRow<ScreenContext, ScreenHandler>;
using ScreenCommandTable = UCommandTable<ScreenContext, ScreenHandler>;

// The table, rows in the order the menus are brought up to date.
const ScreenCommandTable& screencommands();
// The menu item a command follows when its own tag is not one (the play
// press follows Play), else the tag.
MENU_TAG screencommanditem(MENU_TAG command);

// Whether the command leaves a lineup change just made the last change of
// the game: opening a lineup window (its OK makes a change of its own) and
// the notices that change sends. Every other command may change the game.
bool screencommandkeepslineupundo(MENU_TAG command);

// The ballpark preferences over screen's park layout (item 54): run, then
// the record written under the park's key when they were accepted, and
// both screens built again, the other one from the file. Nonzero when
// accepted.
short runscreenballparkpreferences(UGameScreen& screen);
