// The game screen's command table against the turn table: across the
// situations of a half inning, every play and strategy row enables its
// item, its button and its title as the turn table says, the application
// side's check lets it in exactly then, and no other row opens an item to
// a manager whose turn it is not.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "host/globals.h"
#include "ui/game/game_turn.h"
#include "ui/game/screen_commands.h"
#include "ui/resources/menus.h"

namespace {

struct Situation {
    int half;
    int ready;
    int runners;  // bit 0: first, bit 1: second, bit 2: third
    int outs;
    int plays;    // the play stack's pointer
};

void set(const Situation& s) {
    half = uint8_t(s.half);
    defenseReady = int16_t(s.ready);
    bases[1].b[0] = (s.runners & 1) ? 11 : 0;
    bases[2].b[0] = (s.runners & 2) ? 12 : 0;
    bases[3].b[0] = (s.runners & 4) ? 13 : 0;
    outs = uint8_t(s.outs);
    pspointer = int16_t(s.plays);
    oneandtwo = 0;
    option.b[2] = 0;
    option.b[204] = 0;
}

std::vector<Situation> situations() {
    std::vector<Situation> out;
    for (int h = 0; h < 2; ++h)
        for (int r = 0; r < 2; ++r)
            for (int on = 0; on < 8; ++on)
                for (int o = 0; o < 3; ++o)
                    for (int p : {10, 30}) out.push_back({h, r, on, o, p});
    return out;
}

const char* onoff(CommandState s) { return s == CommandState::On ? "on" : s == CommandState::Off ? "off" : "keep"; }

TEST(ScreenCommands, EveryRowAgreesWithTheTurnTable) {
    const ScreenCommandTable& table = screencommands();
    ScreenContext context{};
    for (const Situation& s : situations()) {
        set(s);
        for (int side : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "half " << s.half << " ready " << s.ready << " runners "
                                              << s.runners << " outs " << s.outs << " side " << side);
            const GameTurn turn = gameturn(side);
            std::set<MENU_TAG> turnTags;
            for (const TurnCommand& c : turncommands(side)) {
                turnTags.insert(c.command);
                const ScreenCommandRow* row = table.Find(c.command);
                ASSERT_NE(row, nullptr) << c.command << " has no row";
                EXPECT_NE(row->run, nullptr) << c.command;
                EXPECT_TRUE(row->gated) << c.command;
                EXPECT_EQ(row->button, c.button) << c.command;
                EXPECT_STREQ(onoff(table.State(*row, context, side)), onoff(commandstate(c.enabled))) << c.command;
                EXPECT_EQ(table.Allows(context, side, c.command), c.enabled) << c.command;
                if (c.title) {
                    ASSERT_NE(row->title, nullptr) << c.command;
                    EXPECT_STREQ(row->title(context, side), c.title) << c.command;
                }
            }
            // The play press follows Play.
            EXPECT_EQ(table.Allows(context, side, screencommanditem(6001)),
                      table.Allows(context, side, 301));
            // Rows outside the turn table open nothing out of turn, and the
            // host user's items are not the remote copy's to set.
            for (const ScreenCommandRow& row : table.Rows()) {
                if (turnTags.count(row.tag)) continue;
                CommandState state = table.State(row, context, side);
                if (state == CommandState::On) { EXPECT_TRUE(turn.myTurn) << row.tag << " on out of turn"; }
                if (row.enabled && row.tag != CMD_UNDO_PLAY && side == 1) {
                    EXPECT_EQ(state, CommandState::Keep) << row.tag; }
            }
        }
    }
}

TEST(ScreenCommands, EachTagHasOneRowAndEachButtonOneCommand) {
    std::set<MENU_TAG> tags;
    std::map<int, MENU_TAG> buttons;
    for (const ScreenCommandRow& row : screencommands().Rows()) {
        EXPECT_TRUE(tags.insert(row.tag).second) << row.tag << " twice";
        if (row.button < 0) continue;
        EXPECT_LE(row.button, 10) << row.tag;
        EXPECT_TRUE(buttons.emplace(row.button, row.tag).second) << "button " << row.button << " twice";
        EXPECT_NE(row.enabled, nullptr) << row.tag << " has a button but no rule";
    }
    // A play or strategy command gated without a handler would be let in
    // and then dropped to the framework.
    for (const ScreenCommandRow& row : screencommands().Rows())
        if (row.gated) { EXPECT_NE(row.run, nullptr) << row.tag; }
}

// Undo Last Play is the fielding manager's, on his turn, once there is a
// play to take back.
TEST(ScreenCommands, UndoFollowsTheFieldingManagersTurn) {
    const ScreenCommandTable& table = screencommands();
    const ScreenCommandRow* undo = table.Find(CMD_UNDO_PLAY);
    ASSERT_NE(undo, nullptr);
    ScreenContext context{};
    struct Case {
        Situation s;
        int side;
        CommandState want;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 30}, 0, CommandState::On},    // top half: the host user fields, his turn
        {{0, 0, 0, 0, 10}, 0, CommandState::Off},   // nothing to take back yet
        {{0, 1, 0, 0, 30}, 0, CommandState::Off},   // the offence's turn
        {{0, 0, 0, 0, 30}, 1, CommandState::Keep},  // the batting side's item stays as it is
        {{1, 0, 0, 0, 30}, 1, CommandState::On},
    };
    for (const Case& c : cases) {
        set(c.s);
        EXPECT_STREQ(onoff(table.State(*undo, context, c.side)), onoff(c.want))
            << "half " << c.s.half << " ready " << c.s.ready << " side " << c.side;
    }
}

}  // namespace
