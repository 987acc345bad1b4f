// Whose turn it is on a game screen and which play and strategy commands
// that leaves open, from the game state. A play has two turns: the
// defence's, until its manager presses play (the host's defenseReady),
// then the offence's. Only the screen whose manager must act takes input.
#pragma once

#include <vector>

#include "platform/xvt/xvt.h"

struct GameTurn {
    bool bats = false;      // this side's team is at bat
    bool fields = false;    // this side's team is in the field
    bool myTurn = false;    // this side must act now
    bool hostSide = false;  // the host user's screen
};

// The turn of side (0 the host user, managing the home team; 1 the remote
// user, managing the visitors) in the game as it stands.
GameTurn gameturn(int side);

// One command of the game screen as the turn leaves it: the menu item,
// its toolbar button (-1: none), whether it is enabled and, for the
// commands that change title with the situation, the title (else null).
struct TurnCommand {
    MENU_TAG command;
    int button;
    bool enabled;
    const char* title;
};

// The play and strategy commands (301 to 311 with their buttons, then the
// mound visit 315, Quick Inning 312 and Quickplay 314) for side.
std::vector<TurnCommand> turncommands(int side);

// Whether side may run command now: the application side's own check of
// a play or strategy command, whatever the menu said when it was sent.
// Commands outside the turn table answer true.
bool turnallows(int side, MENU_TAG command);
