// A substitution in the middle of a game, through the game screen's lineup
// command, by either user, while he bats or while he fields: after OK the
// defence answers the change, then the offence plays, and the play resolves.
// The watching user's copy of the lineup window shows the same bench and
// pitcher lists as the driving copy. The change is its user's to take back
// until the play goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ui/game_start.h"
#include "tests/ui/two_copies.h"
#include "ui/game/lineup_window.h"
#include "ui/resources/menus.h"

namespace lineup_midgame_test {

namespace {

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

Box box(const std::string& text) {
    Box b;
    char comma = 0;
    std::istringstream in(text);
    in >> b.left >> comma >> b.top >> comma >> b.right >> comma >> b.bottom;
    return b;
}

std::string spaced(std::string s) {
    for (char& c : s)
        if (c == '_') c = ' ';
    return s;
}

struct MidGameCase {
    const char* name;
    bool bottom;  // the bottom of the first: the host user bats
    int side;     // the user who makes the change (0 the host user)
    // The other user's screen is inside a command of its own (a nested
    // wait) when OK comes: it turns away the commands OK sends it.
    bool otherBusy = false;
    bool changes = true;  // false: the user looks and presses OK
    // The change is taken back and made again by its user before the game
    // goes on.
    bool undo = false;
};

class MidGameLineup : public TwoCopiesFixture<::testing::TestWithParam<MidGameCase>> {
protected:
    MidGameLineup() : TwoCopiesFixture({.programs = TwoCopies::kScenes, .game = "0 0"}) {}
    void Prepare() override {
        visitor = t.display().screen().find_window("Visitor Game");
        ASSERT_NE(visitor, NULL_WIN);
    }
    hs::Screen& screen() { return t.display().screen(); }
    std::map<std::string, std::string> Game(int side) {
        return t.scene(side, "game_state");
    }
    std::map<std::string, std::string> Lineup(int side) {
        return t.scene(side, "lineup_state");
    }
    // The play items each user's screen offers: the host user's from his
    // menu bar, the remote user's as his display shows them.
    bool Offers(int side, MENU_TAG item) {
        if (side == 0) return Game(0)["enabled"].find(std::to_string(item)) != std::string::npos;
        const hs::MenuEntry* e = screen().menu_item(visitor, item);
        return e && e->enabled;
    }
    // A user chooses a menu item of his game screen as a person would: it
    // is refused when the item is disabled.
    bool Choose(int side, MENU_TAG item) {
        bool chosen = side == 0 ? t.host("menu \"Home Game\" " + std::to_string(item)) == "ok menu"
                                : screen().choose_menu(visitor, item);
        // The other screen draws without a word to the display: look again
        // until the chooser's screen has handed on the turn.
        for (int i = 0; i < 20; ++i) {
            if (!t.settle()) return false;
            if (Game(0)["mask"] == "ffffffffffffffff" || Game(1)["mask"] == "ffffffffffffffff") break;
        }
        return chosen;
    }
    // OK pressed on the user's own copy of the lineup window; done once both
    // copies are gone.
    void PressOk(int side, const std::string& title) {
        if (side == 0) {
            ASSERT_EQ(t.host("click \"" + title + "\" OK"), "ok click");
        } else {
            WINDOW w = screen().find_window(title);
            ASSERT_NE(w, NULL_WIN) << title;
            WINDOW ok = screen().find_control(w, "OK");
            ASSERT_NE(ok, NULL_WIN);
            ASSERT_TRUE(screen().click(ok));
        }
        for (int i = 0; i < 50 && (t.scene(0, "lineup_state").reply != "none" || t.scene(1, "lineup_state").reply != "none");
             ++i)
            ASSERT_TRUE(t.settle());
        ASSERT_EQ(t.scene(0, "lineup_state").reply, "none");
        ASSERT_EQ(t.scene(1, "lineup_state").reply, "none");
    }
    // What the game is and what both users see of it: the host's lineups,
    // pitchers and play stack; the host user's panels as his copy shows
    // them; the remote user's display over the field, board, odds, due-up
    // and statistics boxes, pixel for pixel.
    struct Seen {
        std::string game, panels;
        std::vector<uint32_t> display;
        bool operator==(const Seen&) const = default;
    };
    Seen Now() {
        Seen now;
        auto host = t.scene(0, "lineup_host");
        now.game = host["lineups"] + " " + host["pitchers"] + " " + Game(0)["pspointer"];
        now.panels = t.scene(0, "panels_shown").reply;
        const hs::Window* w = screen().find(visitor);
        if (!w || !w->canvas) return now;
        auto placed = t.scene(1, "game_boxes");
        for (const char* b : {"b0", "b1", "b2", "b3", "b4"}) {
            const Box r = box(placed[b]);
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) now.display.push_back(w->canvas->pixel(x, y));
        }
        return now;
    }
    std::string UndoText(int side, bool run = false) {
        std::string said = t.scene(side, "undo_text", run ? "run" : "").reply;
        EXPECT_TRUE(t.settle());
        return said;
    }

    WINDOW visitor = NULL_WIN;
};

TEST_P(MidGameLineup, TheGameGoesOnForBothUsersAfterTheChange) {
    const MidGameCase c = GetParam();
    const int side = c.side, other = 1 - side;
    if (c.bottom) {
        ASSERT_EQ(t.scene(0, "lineupfix_bottom_half").reply, "ok");
        // The remote user's screen learns of it over the wire.
        for (int i = 0; i < 20 && !Offers(1, 301); ++i) ASSERT_TRUE(t.settle());
    }
    // The home team (the host user's) fields in the top half.
    const int defence = c.bottom ? 1 : 0, offence = 1 - defence;
    const bool bats = side == offence;
    ASSERT_TRUE(Offers(defence, 301));
    ASSERT_FALSE(Offers(offence, 301));
    // A batting user makes his change in his turn, after the defence's press.
    if (bats) { ASSERT_TRUE(Choose(defence, 301)); }
    ASSERT_TRUE(Offers(side, 301));

    const Seen before = c.undo ? Now() : Seen{};
    // His own team's lineup window, from the game screen's menu.
    const MENU_TAG command = side == 0 ? 310 : 309;
    ASSERT_TRUE(Choose(side, command));
    ASSERT_TRUE(t.settle());
    auto mine = Lineup(side);
    ASSERT_EQ(mine["partner"], "1");
    ASSERT_EQ(Lineup(other)["partner"], "1");
    ASSERT_EQ(mine["lists"], "111");
    // The title names the club in the field, whoever's lineup it is.
    const std::string fielding = c.bottom ? "Visiting_Lineup_-_" + mine["visitors"] : "Home_Lineup_-_" + mine["home"];
    EXPECT_EQ(mine["title"], fielding);
    EXPECT_EQ(Lineup(other)["title"], fielding);
    if (!c.changes) {
    } else if (bats) {
        // The first man on the bench pinch hits.
        ASSERT_EQ(t.scene(side, "lineup_select", "1 0").reply, "ok");
        ASSERT_EQ(t.scene(side, "lineup_drop", TwoCopies::scene_args(LINEUP_DRAG_BENCH, LINEUP_DROP_LINEUP, mine["up"])).reply, "ok");
    } else {
        // The first pitcher of the bullpen takes the mound.
        ASSERT_EQ(t.scene(side, "lineup_select", "2 0").reply, "ok");
        ASSERT_EQ(t.scene(side, "lineup_drop", TwoCopies::scene_args(LINEUP_DRAG_PITCHERS, LINEUP_DROP_POSITION + 1)).reply, "ok");
    }
    ASSERT_EQ(Lineup(side)["slots"] + Lineup(side)["pitcher"] == mine["slots"] + mine["pitcher"], !c.changes);
    EXPECT_EQ(Lineup(other)["slots"], Lineup(side)["slots"]) << "the watching copy follows";
    if (c.otherBusy) { ASSERT_EQ(t.scene(other, "lineupfix_busy", "1").reply, "ok"); }
    PressOk(side, spaced(mine["title"]));
    if (c.otherBusy) {
        ASSERT_EQ(t.scene(other, "lineupfix_busy", "0").reply, "ok");
        ASSERT_TRUE(t.settle());
    }
    if (c.changes) { EXPECT_NE(t.scene(0, "lineup_host")["sub"].find("Sub-"), std::string::npos); }
    if (c.undo) {
        // The change is one operation of its user's copy: his Undo takes
        // the game back to before it on both screens, Redo makes it again.
        // The other user's Undo is his own and does not touch it.
        const Seen changed = Now();
        ASSERT_NE(changed.game, before.game);
        ASSERT_NE(changed.display, before.display) << "the remote user sees the change";
        EXPECT_EQ(UndoText(side), "ok Undo Lineup Change");
        EXPECT_EQ(UndoText(other, true), "ok Can't Undo");
        EXPECT_TRUE(Now() == changed) << "the other user's undo took the change back";
        EXPECT_EQ(UndoText(side, true), "ok Redo Lineup Change");
        const Seen undone = Now();
        EXPECT_EQ(undone.game, before.game);
        EXPECT_EQ(undone.panels, before.panels);
        EXPECT_TRUE(undone.display == before.display) << "the remote user's display shows the game as before";
        EXPECT_EQ(UndoText(side, true), "ok Undo Lineup Change");
        EXPECT_TRUE(Now() == changed) << "redo";
    }
    // The change is on the play stack; the play comes after it.
    const std::string plays = Game(0)["pspointer"];

    // The defence answers the change: its user has the play item, the
    // offence's user waits.
    EXPECT_EQ(Game(0)["defenseReady"], "0");
    EXPECT_TRUE(Offers(defence, 301));
    EXPECT_FALSE(Offers(offence, 301));
    EXPECT_EQ(Game(defence)["mask"], "ffffffffffffffff");
    EXPECT_EQ(Game(offence)["mask"], "ff83f");
    ASSERT_TRUE(Choose(defence, 301));
    // From the first press of the play on, the change is the game's.
    if (c.undo) { EXPECT_EQ(UndoText(side), "ok Can't Undo"); }
    EXPECT_EQ(Game(0)["defenseReady"], "1");
    EXPECT_TRUE(Offers(offence, 301)) << "the offence's turn";
    EXPECT_FALSE(Offers(defence, 301));
    ASSERT_TRUE(Choose(offence, 301));
    auto after = Game(0);
    for (int i = 0; i < 20 && after["pspointer"] == plays; ++i) {
        ASSERT_TRUE(t.settle());
        after = Game(0);
    }
    EXPECT_EQ(std::stoi(after["pspointer"]), std::stoi(plays) + 1) << "the play resolved";
    EXPECT_EQ(after["defenseReady"], "0") << "the next play starts with the defence";
    EXPECT_EQ(t.state()["foreign"], "0");
}

INSTANTIATE_TEST_SUITE_P(
    EachUserBattingOrFielding, MidGameLineup,
    ::testing::Values(MidGameCase{"HostUserFields", false, 0, false, true, true},
                      MidGameCase{"RemoteUserBats", false, 1, false, true, true},
                      MidGameCase{"RemoteUserFields", true, 1}, MidGameCase{"HostUserBats", true, 0},
                      MidGameCase{"HostUserBatsWhileTheRemoteScreenIsBusy", true, 0, true},
                      MidGameCase{"RemoteUserBatsWhileTheHostScreenIsBusy", false, 1, true},
                      MidGameCase{"RemoteUserBatsAndChangesNothingWhileTheHostScreenIsBusy", false, 1, true, false},
                      MidGameCase{"HostUserBatsAndChangesNothing", true, 0, false, false}),
    [](const ::testing::TestParamInfo<MidGameCase>& info) { return std::string(info.param.name); });

// The number of colours in a rectangle of a window's client area: an empty
// list is one colour (its background), a list of names many.
size_t colours(const hs::Window* w, const Box& b) {
    std::set<uint32_t> seen;
    if (!w || !w->canvas) return 0;
    for (int y = b.top + 2; y < b.bottom - 2; ++y)
        for (int x = b.left + 2; x < b.right - 2; ++x) seen.insert(w->canvas->pixel(x, y));
    return seen.size();
}

class WatchedLineup : public TwoCopiesTest {
protected:
    WatchedLineup() : TwoCopiesTest({.programs = TwoCopies::kScenes, .faces = TwoCopies::kInstalledFaces, .hooks = TwoCopies::kTavrin, .game = "0 0"}) {}
    // As in a session: the installed faces and the display's hook library.
};

TEST_F(WatchedLineup, TheWatchingCopyShowsTheBenchAndThePitchers) {
    // The host user opens his lineup window; the remote user watches it.
    ASSERT_EQ(t.host("menu \"Home Game\" 310"), "ok menu");
    ASSERT_TRUE(t.settle());
    auto driving = t.scene(0, "lineupfix_lists");
    auto watching = t.scene(1, "lineupfix_lists");
    ASSERT_EQ(watching["benchrows"], driving["benchrows"]);
    ASSERT_EQ(watching["pitcherrows"], driving["pitcherrows"]);
    ASSERT_NE(driving["benchrows"], "0");
    ASSERT_NE(driving["pitcherrows"], "0");

    const std::string title = spaced(t.scene(1, "lineup_state")["title"]);
    WINDOW w = t.display().screen().find_window(title);
    ASSERT_NE(w, NULL_WIN) << title;
    const hs::Window* shown = t.display().screen().find(w);
    const auto lists = t.scene(1, "lineup2_geometry");
    EXPECT_GT(colours(shown, box(lists.at("bench"))), 1u) << "the bench list is drawn on the display";
    EXPECT_GT(colours(shown, box(lists.at("pitchers"))), 1u) << "the pitcher list is drawn on the display";
    const std::string dir = std::string(KV_BINARY_DIR) + "/lineupfix";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(t.display().screen().snapshot(w, dir + "/watching_remote.png"));
    EXPECT_EQ(t.host("snapshot \"" + title + "\" " + dir + "/driving_host.png"), "ok snapshot");

    // A change on the driving copy reaches the watching copy's lists too.
    ASSERT_EQ(t.scene(0, "lineup_select", "2 0").reply, "ok");
    ASSERT_EQ(t.scene(0, "lineup_drop", TwoCopies::scene_args(LINEUP_DRAG_PITCHERS, LINEUP_DROP_POSITION + 1)).reply, "ok");
    ASSERT_TRUE(t.settle());
    watching = t.scene(1, "lineupfix_lists");
    EXPECT_EQ(watching["pitcherrows"], t.scene(0, "lineupfix_lists")["pitcherrows"]);
    EXPECT_GT(colours(shown, box(lists.at("pitchers"))), 1u);
    EXPECT_TRUE(t.display().screen().snapshot(w, dir + "/watching_remote_changed.png"));

    // And the other way round: the remote user drives, the host user's copy
    // watches.
    ASSERT_EQ(t.scene(0, "lineup_command", std::to_string(LINEUP_CANCEL)).reply, "ok");
    ASSERT_TRUE(t.settle());
    ASSERT_EQ(t.host("menu \"Home Game\" 301"), "ok menu");
    ASSERT_TRUE(t.settle());
    WINDOW visitor = t.display().screen().find_window("Visitor Game");
    ASSERT_TRUE(t.display().screen().choose_menu(visitor, 309));
    ASSERT_TRUE(t.settle());
    const std::string theirs = spaced(t.scene(0, "lineup_state")["title"]);
    auto host = t.scene(0, "lineupfix_lists");
    EXPECT_EQ(host["benchrows"], t.scene(1, "lineupfix_lists")["benchrows"]);
    EXPECT_NE(host["benchrows"], "0");
    EXPECT_EQ(t.host("snapshot \"" + theirs + "\" " + dir + "/watching_host.png"), "ok snapshot");
}

}  // namespace

namespace {

class WatchedSetupLineup : public TwoCopiesTest {
protected:
    WatchedSetupLineup() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
};

TEST_F(WatchedSetupLineup, TheWatchingCopyBeforeTheGameShowsTheBenchAndThePitchers) {
    ASSERT_EQ(t.host("menu Manager " + std::to_string(CMD_NEW_GAME)), "ok menu");
    ASSERT_TRUE(t.settle());
    for (const char* line : {"select \"Game Setup\" 0 0", "select \"Game Setup\" 1 0", "select \"Game Setup\" 3 0",
                             "select \"Game Setup\" 4 1", "select \"Game Setup\" 5 4", "select \"Game Setup\" 6 9",
                             "select \"Game Setup\" 8 0"})
        t.host(line);
    ASSERT_TRUE(t.settle());
    ASSERT_EQ(t.host("click \"Game Setup\" Lineup 1"), "ok click");
    ASSERT_TRUE(t.settle());
    auto watching = t.scene(1, "lineupfix_lists");
    ASSERT_NE(watching["benchrows"], "0");
    const std::string title = spaced(t.scene(1, "lineup_state")["title"]);
    WINDOW w = t.display().screen().find_window(title);
    ASSERT_NE(w, NULL_WIN) << title;
    const std::string dir = std::string(KV_BINARY_DIR) + "/lineupfix";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(t.display().screen().snapshot(w, dir + "/watching_setup_remote.png"));
    const hs::Window* shown = t.display().screen().find(w);
    auto lists = t.scene(1, "lineup2_geometry");
    EXPECT_GT(colours(shown, box(lists["bench"])), 1u) << "the bench list is drawn on the display";
    EXPECT_GT(colours(shown, box(lists["pitchers"])), 1u) << "the pitcher list is drawn on the display";
}

}  // namespace

}  // namespace lineup_midgame_test
