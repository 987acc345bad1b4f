// The turn table: which play and strategy commands each screen has open,
// by half inning, the defence's readiness, the runners and the outs.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "host/globals.h"
#include "ui/game/game_turn.h"

namespace {

struct Situation {
    int half;
    int ready;
    bool on1, on2, on3;
    int outs;
};

void set(const Situation& s) {
    half = uint8_t(s.half);
    defenseReady = int16_t(s.ready);
    bases[1].b[0] = s.on1 ? 11 : 0;
    bases[2].b[0] = s.on2 ? 12 : 0;
    bases[3].b[0] = s.on3 ? 13 : 0;
    outs = uint8_t(s.outs);
    oneandtwo = 0;
    option.b[2] = 0;
    option.b[204] = 0;
}

std::set<MENU_TAG> enabled(int side) {
    std::set<MENU_TAG> out;
    for (const TurnCommand& c : turncommands(side))
        if (c.enabled) out.insert(c.command);
    return out;
}

std::map<MENU_TAG, TurnCommand> bycommand(int side) {
    std::map<MENU_TAG, TurnCommand> out;
    for (const TurnCommand& c : turncommands(side)) out[c.command] = c;
    return out;
}

using S = std::set<MENU_TAG>;

TEST(GameTurn, TopHalfDefenceFirstThenOffence) {
    // Top half: the visitors (remote user, side 1) bat, the host user fields.
    set({0, 0, true, false, false, 0});
    EXPECT_EQ(enabled(0), (S{301, 302, 303, 304, 310, 311, 315}));
    EXPECT_EQ(enabled(1), S{});
    set({0, 1, true, false, false, 0});
    EXPECT_EQ(enabled(0), S{});
    EXPECT_EQ(enabled(1), (S{301, 305, 306, 307, 309, 311, 312, 314}));
    // Bottom half: the roles turn over.
    set({1, 0, false, false, false, 1});
    EXPECT_EQ(enabled(1), (S{301, 303, 304, 309, 311, 315}));
    set({1, 1, false, false, false, 1});
    EXPECT_EQ(enabled(0), (S{301, 310, 311, 312, 314}));
}

TEST(GameTurn, RunnersAndOutsDecideTheStrategies) {
    struct Case {
        Situation s;
        S on;   // of 302, 305, 306, 307, 308 for the side that may use them
    } cases[] = {
        {{0, 0, false, false, false, 0}, S{}},                 // defence, bases empty: no hold
        {{0, 0, false, false, true, 0}, S{302}},               // defence holds a runner on third
        {{0, 1, false, false, false, 0}, S{}},                 // offence, bases empty
        {{0, 1, false, false, true, 1}, S{305, 308}},          // only third: no hit and run, squeeze
        {{0, 1, false, false, true, 2}, S{305}},               // two outs: no squeeze
        {{0, 1, true, false, false, 2}, S{305, 306}},          // two outs: no sacrifice
        {{0, 1, false, true, true, 0}, S{305, 308}},           // second and third: no bunt
        {{0, 1, true, true, false, 1}, S{305, 306, 307}},
    };
    for (const Case& c : cases) {
        set(c.s);
        int side = c.s.ready ? 1 : 0;
        S got;
        for (MENU_TAG m : enabled(side))
            if (m == 302 || (m >= 305 && m <= 308)) got.insert(m);
        EXPECT_EQ(got, c.on) << "half " << c.s.half << " ready " << c.s.ready << " bases " << c.s.on1 << c.s.on2
                             << c.s.on3 << " outs " << c.s.outs;
    }
}

TEST(GameTurn, BuntTitleAndBuntForAHit) {
    set({0, 1, true, false, false, 2});
    EXPECT_STREQ(bycommand(1)[307].title, "Sacrifice B~unt");
    EXPECT_FALSE(bycommand(1)[307].enabled);
    set({0, 1, false, false, false, 0});
    option.b[2] = 3;
    option.b[204] = 1;
    EXPECT_STREQ(bycommand(1)[307].title, "B~unt to Hit");
    EXPECT_TRUE(bycommand(1)[307].enabled);
    EXPECT_FALSE(bycommand(0)[307].enabled) << "never for the side in the field";
    std::string walk = bycommand(0)[304].title;
    EXPECT_TRUE(walk == "~Intentional Walk" || walk == "~Int Walk or Pitch Around");
}

TEST(GameTurn, OutOfTurnCommandsAreRefused) {
    set({0, 0, true, false, false, 0});
    EXPECT_TRUE(turnallows(0, 301));
    EXPECT_FALSE(turnallows(1, 301));
    EXPECT_FALSE(turnallows(1, 6001)) << "the dice roll is a play press";
    EXPECT_FALSE(turnallows(1, 305));
    EXPECT_FALSE(turnallows(0, 305)) << "the defence never steals";
    EXPECT_TRUE(turnallows(1, 53)) << "not a play command";
}

}  // namespace
