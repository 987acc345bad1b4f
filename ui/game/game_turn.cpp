#include "ui/game/game_turn.h"

#include "host/engine.h"
#include "host/globals.h"
#include "ui/resources/menus.h"

namespace {
// Option byte that, under rules 3, lets a batter bunt for a hit.
constexpr size_t kBuntForHit = 204;
}  // namespace

GameTurn gameturn(int side) {
    GameTurn t;
    t.bats = (side == 0 && half != 0) || (side == 1 && half == 0);
    t.fields = !t.bats;
    t.myTurn = (t.bats && defenseReady != 0) || (t.fields && defenseReady == 0);
    t.hostSide = side == 0;
    return t;
}

std::vector<TurnCommand> turncommands(int side) {
    GameTurn t = gameturn(side);
    bool on1 = bases[1].runner() != 0, on2 = bases[2].runner() != 0, on3 = bases[3].runner() != 0;
    bool anyone = on1 || on2 || on3;
    bool offense = t.myTurn && t.bats, defense = t.myTurn && t.fields;

    // The bunt: a sacrifice with a runner to move up; a bunt for a hit with
    // the bases empty where the rules allow it; else no bunt.
    const char* bunt_title = "Sacrifice B~unt";
    bool bunt = false;
    if ((on1 || on2) && !(on2 && on3) && outs != 2) {
        bunt = offense;
    } else if (option.byte(opts::kRules) == 3 && option.byte(kBuntForHit) != 0 && !anyone) {
        bunt_title = "B~unt to Hit";
        bunt = offense;
    }
    const char* walk_title = IsPitchAroundSituation() ? "~Int Walk or Pitch Around" : "~Intentional Walk";

    return {
        {SCREEN_PLAY, 0, t.myTurn, nullptr},
        {SCREEN_HOLD_RUNNER, 1, defense && anyone, nullptr},
        {SCREEN_SET_DEFENSE, 2, defense, nullptr},
        {SCREEN_WALK, 3, defense, walk_title},
        {SCREEN_STEAL, 4, offense && anyone, nullptr},
        {SCREEN_HIT_AND_RUN, 5, offense && oneandtwo == 0 && !on3 && (on1 || on2), nullptr},
        {SCREEN_BUNT, 6, bunt, bunt_title},
        {SCREEN_SQUEEZE, 7, offense && on3 && outs < 2, nullptr},
        {SCREEN_VISITOR_LINEUP, 8, t.myTurn && !t.hostSide, nullptr},
        {SCREEN_HOME_LINEUP, 9, t.myTurn && t.hostSide, nullptr},
        {SCREEN_NOTEBOOK, 10, t.myTurn, nullptr},
        {SCREEN_MOUND_VISIT, -1, defense, nullptr},
        {SCREEN_QUICK_INNING, -1, offense, nullptr},
        {SCREEN_QUICKPLAY, -1, offense, nullptr},
    };
}

bool turnallows(int side, MENU_TAG command) {
    // The play press is the one command that lets 6001 in: it rolls the dice.
    MENU_TAG as = command == SCREEN_PLAY_ROLLING ? MENU_TAG(SCREEN_PLAY) : command;
    for (const TurnCommand& c : turncommands(side))
        if (c.command == as) return c.enabled;
    return true;
}
