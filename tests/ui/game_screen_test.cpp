// The game screen on both copies, over a scheduled game of the sample
// league: what the display is told, whose turn it is on each screen, the
// play in two presses, commands out of turn, the player list on both
// screens, a moved box, and how the screens look.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

#include "host/park_layout.h"
#include "tests/ui/game_start.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace game_screen_test {

namespace {

size_t count_lines(const std::vector<std::string>& lines, const std::string& line) {
    return size_t(std::count(lines.begin(), lines.end(), line));
}

class GameScreens : public TwoCopiesTest {
protected:
    GameScreens() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
    void SetUpGame(const std::string& args = "0 0") {
        ASSERT_TRUE(t.started());
        ASSERT_EQ(t.scene(0, "game_start", args).reply.rfind("ok game", 0), 0u);
    }
    void Open() {
        ASSERT_EQ(t.scene(1, "game_open").reply.rfind("ok ready=1", 0), 0u);
        ASSERT_EQ(t.scene(0, "game_open").reply.rfind("ok ready=1", 0), 0u);
        ASSERT_TRUE(t.settle());
        visitor = t.display().screen().find_window("Visitor Game");
        ASSERT_NE(visitor, NULL_WIN);
    }
    std::map<std::string, std::string> State(int side) {
        return t.scene(side, "game_state");
    }
    // What the remote user's screen shows of the turn: enabled play items,
    // cursor and mask of its window.
    std::string DisplayEnabled() {
        std::string out;
        for (MENU_TAG m : {301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 314, 315}) {
            const hs::MenuEntry* e = t.display().screen().menu_item(visitor, m);
            if (e && e->enabled) out.append(out.empty() ? "" : ",").append(std::to_string(m));
        }
        return out.empty() ? "-" : out;
    }
    const hs::Window* DisplayWindow() { return t.display().screen().find(visitor); }
    // A menu command event from the display, whatever its menu shows.
    void PostCommand(MENU_TAG tag) {
        EVENT ev{};
        ev.type = E_COMMAND;
        ev.v.cmd.tag = tag;
        t.display().screen().post(visitor, ev);
        ASSERT_TRUE(t.settle());
    }

    WINDOW visitor = NULL_WIN;
};

TEST_F(GameScreens, OpeningTellsTheDisplayTheLevelAndThePicturesAndShowsBothScreens) {
    SetUpGame("0 0 day sounds");
    Open();
    const std::vector<std::string>& tr = t.display().transcript();
    auto level = std::find(tr.begin(), tr.end(), "< USER 5");
    auto picture = std::find(tr.begin(), tr.end(), "< USER 3");
    ASSERT_NE(level, tr.end()) << "the level packet";
    ASSERT_NE(picture, tr.end());
    EXPECT_LT(level, picture) << "the level comes first, with the screen";
    // The park, "buttons.bmp" and the two die strips.
    EXPECT_GE(count_lines(tr, "< USER 3"), 4u);
    EXPECT_EQ(count_lines(tr, "< USER 5"), 1u) << "only the remote copy sends";

    auto home = State(0), away = State(1);
    EXPECT_EQ(home["picture"].substr(0, 2), "bp");
    EXPECT_EQ(home["picture"].back(), 'd') << "a day game";
    EXPECT_EQ(home["picture"], away["picture"]);

    std::string dir = t.root() + "/png";
    std::filesystem::create_directories(dir);
    EXPECT_EQ(t.host("snapshot \"Home Game\" " + dir + "/home.png"), "ok snapshot");
    EXPECT_TRUE(t.display().screen().snapshot(visitor, dir + "/visitor.png"));
    EXPECT_GT(std::filesystem::file_size(dir + "/visitor.png"), 20000u) << "a picture, not an empty window";
    EXPECT_EQ(t.state()["foreign"], "0");
    EXPECT_EQ(t.tessel_foreign_handles(), 0);

    // The game's sounds, asked for once (by the host user's copy) and each
    // sent on to the remote user's display: loaded, the anthem before the
    // first pitch, the crowd; stopped and closed with the screens.
    auto sound_packets = [&] { return count_lines(t.display().transcript(), "< USER 2"); };
    EXPECT_TRUE(std::regex_match(t.host("sounds"), std::regex("sounds 1:0 3:[01] 2:11"))) << t.host("sounds");
    EXPECT_EQ(sound_packets(), 3u);
    ASSERT_EQ(t.scene(0, "game_command", std::to_string(CMD_CLOSE_GAME)).reply, "ok");
    ASSERT_TRUE(t.settle());
    EXPECT_TRUE(std::regex_match(t.host("sounds"), std::regex("sounds 1:0 3:[01] 2:11 5:0 0:0"))) << t.host("sounds");
    EXPECT_EQ(sound_packets(), 5u);
}

// The remote user's screen as it is built, read from what the display
// answered: questions whose answers do not depend on each other (the info
// font's width table and metrics, the palette) are sent together and
// answered in one round trip, and the palette's colour count, which
// nothing needs, is not waited for.
TEST_F(GameScreens, TheRemoteScreensBuildAsksItsFontsWithThePaletteInOneRoundTrip) {
    SetUpGame();
    const dsp::Counters before = t.display().counters();
    const size_t from = t.display().transcript().size();
    ASSERT_EQ(t.scene(1, "game_open").reply.rfind("ok ready=1", 0), 0u);
    ASSERT_TRUE(t.settle());
    const dsp::Counters& after = t.display().counters();
    const int replies = after.replies - before.replies, trips = after.round_trips - before.round_trips;
    // The replies in order, each after the display's note when it shared
    // the round trip of the one before.
    std::vector<std::string> answered;
    const std::vector<std::string>& tr = t.display().transcript();
    for (size_t i = from; i < tr.size(); ++i)
        if (tr[i].rfind("> RETURN ", 0) == 0)
            answered.push_back((tr[i - 1] == dsp::kSharedReplyNote ? "shared " : "") + tr[i].substr(9));
    std::string shown;
    for (const std::string& a : answered) shown += "  " + a + "\n";
    auto at = [&](const std::string& reply) { return std::find(answered.begin(), answered.end(), reply) - answered.begin(); };
    const long palette = at("shared xvt_palet_create");
    ASSERT_LT(palette, long(answered.size())) << "the palette waits with the fonts' questions\n" << shown;
    EXPECT_LT(at("xvt_dwin_get_text_width"), palette) << shown;
    EXPECT_LT(at("shared xvt_dwin_get_font_metrics"), palette) << shown;
    const long colours = at("xvt_palet_add_colors");
    ASSERT_LT(colours + 1, long(answered.size())) << shown;
    EXPECT_EQ(answered[size_t(colours) + 1].rfind("shared ", 0), 0u) << "the next question went before the count came\n"
                                                                     << shown;
    // Without sharing, each reply was a round trip of its own: 9 here.
    EXPECT_EQ(replies, 9) << shown;
    EXPECT_LE(trips, 6) << shown;
}

TEST_F(GameScreens, NightGameTakesTheNightPicture) {
    SetUpGame("0 0 night");
    Open();
    EXPECT_EQ(State(0)["picture"].back(), 'n');
    EXPECT_EQ(State(1)["picture"].back(), 'n');
}

TEST_F(GameScreens, TurnsPassBetweenTheScreensAndTwoPressesPlayOnce) {
    SetUpGame();
    Open();
    // Top of the first: the host user fields and acts first.
    auto home = State(0), away = State(1);
    EXPECT_EQ(home["enabled"], "301,303,304,310,311,315");
    EXPECT_EQ(away["enabled"], "-");
    EXPECT_EQ(home["buttons"], "5") << "301, 303, 304, 310, 311";
    EXPECT_EQ(away["buttons"], "0");
    EXPECT_EQ(home["mask"], "ffffffffffffffff");
    EXPECT_EQ(away["mask"], "ff83f");
    EXPECT_EQ(DisplayEnabled(), "-");
    ASSERT_NE(DisplayWindow(), nullptr);
    EXPECT_EQ(DisplayWindow()->cursor, 4) << "the remote user waits";
    const std::string plays = home["pspointer"];

    // The remote user's screen is busy: its clicks and menu choices do not
    // reach the application; a command that never asked the menu changes
    // nothing either.
    std::istringstream at(t.scene(1, "game_button", "0").reply.substr(3));
    int x = 0, y = 0;
    at >> x >> y;
    t.display().screen().click_at(visitor, PNT{int16_t(y), int16_t(x)});
    ASSERT_TRUE(t.settle());
    EXPECT_FALSE(t.display().screen().choose_menu(visitor, 301));
    EXPECT_EQ(t.scene(1, "game_command", std::to_string(SCREEN_PLAY)).reply, "ok");
    EXPECT_EQ(t.scene(1, "game_command", std::to_string(SCREEN_STEAL)).reply, "ok");
    // A display that sends the command all the same gets its "Done
    // Processing" and changes nothing.
    size_t done = count_lines(t.display().transcript(), "< STATUS Done Processing");
    PostCommand(SCREEN_PLAY);
    EXPECT_EQ(count_lines(t.display().transcript(), "< STATUS Done Processing"), done + 1);
    away = State(1);
    EXPECT_EQ(away["defenseReady"], "0");
    EXPECT_EQ(away["pspointer"], plays);

    // The host user's press: the defence is ready, the turn passes.
    EXPECT_EQ(t.host("menu \"Home Game\" 301"), "ok menu");
    ASSERT_TRUE(t.settle());
    home = State(0);
    away = State(1);
    EXPECT_EQ(home["defenseReady"], "1");
    EXPECT_EQ(home["pspointer"], plays) << "the first press plays nothing";
    EXPECT_EQ(home["enabled"], "-");
    EXPECT_EQ(away["enabled"], "301,309,311,312,314");
    EXPECT_EQ(home["mask"], "ff83f");
    EXPECT_EQ(away["mask"], "ffffffffffffffff");
    EXPECT_EQ(DisplayEnabled(), "301,309,311,312,314");
    EXPECT_EQ(DisplayWindow()->cursor, 0);
    // In turn, but a steal with nobody on base: refused.
    done = count_lines(t.display().transcript(), "< STATUS Done Processing");
    PostCommand(SCREEN_STEAL);
    EXPECT_EQ(count_lines(t.display().transcript(), "< STATUS Done Processing"), done + 1);
    EXPECT_EQ(State(1)["pspointer"], plays);
    EXPECT_EQ(State(1)["defenseReady"], "1");
    // A second press of the host user's is out of turn now.
    EXPECT_EQ(t.scene(0, "game_command", std::to_string(SCREEN_PLAY)).reply, "ok");
    EXPECT_EQ(State(0)["pspointer"], plays);

    // The remote user's press resolves the play, once. The host user's
    // screen draws its panels without a word to the display: the display
    // falls quiet before the play has ended, so look again until it has.
    EXPECT_TRUE(t.display().screen().choose_menu(visitor, 301));
    ASSERT_TRUE(t.settle());
    home = State(0);
    for (int tries = 0; tries < 20 && home["mask"] != "ffffffffffffffff"; ++tries) {
        ASSERT_TRUE(t.settle());
        home = State(0);
    }
    EXPECT_EQ(std::stoi(home["pspointer"]), std::stoi(plays) + 1);
    EXPECT_EQ(home["defenseReady"], "0") << "the next play starts with the defence";
    EXPECT_EQ(home["mask"], "ffffffffffffffff");
    EXPECT_EQ(State(1)["mask"], "ff83f");
}

TEST_F(GameScreens, ListCommandsFillBothCopiesLists) {
    SetUpGame();
    Open();
    ASSERT_EQ(t.scene(0, "game_option", "10 10").reply, "ok");
    ASSERT_EQ(t.scene(1, "game_option", "10 10").reply, "ok");
    std::string host_rows = t.scene(0, "game_list", "6008").reply;
    std::string remote_rows = t.scene(1, "game_rows").reply;
    ASSERT_EQ(host_rows.rfind("ok|", 0), 0u) << host_rows;
    EXPECT_EQ(host_rows, remote_rows) << "both users see the same list";
    EXPECT_NE(host_rows.find(" Lineup   AVG HR B Balance|"), std::string::npos);
    EXPECT_EQ(std::count(host_rows.begin(), host_rows.end(), '|'), 10) << "the heading and nine batters";

    // From the remote user's screen, the home bullpen.
    remote_rows = t.scene(1, "game_list", "6003").reply;
    EXPECT_NE(remote_rows.find(" Bullpen  ERA Sv T Balance|"), std::string::npos) << remote_rows;
    EXPECT_EQ(t.scene(0, "game_rows").reply, remote_rows);
}

TEST_F(GameScreens, AMovedBoxStaysWhereItWasMovedThroughRebuilds) {
    SetUpGame();
    Open();
    EXPECT_EQ(t.scene(0, "game_move", "1 40 620").reply.rfind("ok at 40 620 to ", 0), 0u);
    // A rebuild that reloads the layout from the file, as the opponent's
    // preferences do, finds it there: the move was written.
    std::string again = t.scene(0, "game_move", "1 40 620 2").reply;
    EXPECT_EQ(again.rfind("ok at 40 620 to ", 0), 0u) << again;
    // A box pushed out of the window comes back inside, against its
    // right and bottom edges.
    std::string odds = t.scene(0, "game_move", "2 5000 5000").reply;
    EXPECT_EQ(odds.substr(odds.find(" to ")), " to 1024 740") << odds;
}

// The bench and bullpen list switched on in mid-game, on either user's
// screen, opens where nothing covers it: beside the play-by-play box
// (whose text edit is drawn over every drawn box) and clear of the odds
// box, its buttons inside the window.
TEST_F(GameScreens, TheBenchAndBullpenListOpensBesideThePlayByPlayAndTheOdds) {
    SetUpGame();
    Open();
    struct Box {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool meets(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    };
    for (int side : {1, 0}) {
        SCOPED_TRACE(side ? "remote" : "host");
        ASSERT_EQ(t.scene(side, "game_option", std::to_string(park_layout::kListRows) + " 6").reply
                          .rfind("ok", 0),
                  0u);
        ASSERT_TRUE(t.settle());
        std::map<int, Box> at;
        for (const auto& [key, value] : t.scene(side, "game_boxes")) {
            Box b;
            if (key[0] == 'b' && std::sscanf(value.c_str(), "%d,%d,%d,%d", &b.left, &b.top, &b.right, &b.bottom) == 4)
                at[std::stoi(key.substr(1))] = b;
        }
        // The list 10, the play-by-play 6, the odds 2, the picture 0.
        for (int box : {0, 2, 6, 10}) ASSERT_TRUE(at.count(box)) << "box " << box;
        EXPECT_FALSE(at[10].meets(at[6])) << "the list under the play-by-play";
        EXPECT_FALSE(at[10].meets(at[2])) << "the list over the odds";
        EXPECT_FALSE(at[2].meets(at[6]));
        const hs::Window* w = side ? DisplayWindow() : nullptr;
        if (w) {
            EXPECT_LE(at[10].right, w->rect.right - w->rect.left);
            EXPECT_LE(at[10].bottom, w->rect.bottom - w->rect.top) << "the buttons inside the window";
        }
    }
}

// Every way the screens are built again in mid-game (the ballpark
// preferences: this screen kept, the other's layout read again; a colour:
// both pictures new; from the remote user's screen): the remote user's
// display shows at once what it showed before, pixel for pixel, on the
// field (the fielders), the board, the odds and the play-by-play. The dice
// and cards and the toolbar, drawn afresh by every build, are left out.
TEST_F(GameScreens, ARebuiltScreenShowsTheGameAsItStood) {
    SetUpGame();
    Open();
    ASSERT_EQ(t.scene(0, "pbp_put", "1 Smith~singles~to~left.").reply, "ok same=1");
    ASSERT_EQ(t.scene(0, "pbp_put", "0 Jones~flies~out~to~center.").reply, "ok same=1");
    ASSERT_TRUE(t.settle());
    hs::Screen& s = t.display().screen();
    struct Box {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool has(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    };
    auto boxes = [&] {
        std::map<int, Box> out;
        for (const auto& [key, value] : t.scene(1, "game_boxes")) {
            Box b;
            if (key[0] == 'b' && std::sscanf(value.c_str(), "%d,%d,%d,%d", &b.left, &b.top, &b.right, &b.bottom) == 4)
                out[std::stoi(key.substr(1))] = b;
        }
        return out;
    };
    auto pixels = [&] {
        std::vector<uint32_t> out;
        const hs::Window* w = s.find(visitor);
        if (!w || !w->canvas) return out;
        for (int y = 0; y < w->canvas->height(); ++y)
            for (int x = 0; x < w->canvas->width(); ++x) out.push_back(w->canvas->pixel(x, y));
        return out;
    };
    const hs::Window* window = s.find(visitor);
    ASSERT_TRUE(window && window->canvas);
    const int width = window->canvas->width();
    const std::vector<uint32_t> before = pixels();
    const std::map<int, Box> placed = boxes();
    for (int box : {0, 1, 2, 6, 7}) ASSERT_TRUE(placed.count(box)) << "box " << box;

    // The host user's ballpark preferences, accepted as they stand: his
    // screen kept, the remote user's layout read again from the file.
    auto preferences = [&] {
        ASSERT_TRUE(t.send_scene(0, "game_command", std::to_string(CMD_BALLPARK_PREFERENCES)));
        ASSERT_EQ(t.host("wait-enabled \"Ballpark Preferences\""), "");
        ASSERT_EQ(t.host("click \"Ballpark Preferences\" OK"), "ok click");
        ASSERT_EQ(t.host_reply(), "ok");
    };
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"ballpark preferences", preferences},
        {"a colour", [&] { ASSERT_EQ(t.scene(0, "game_rebuild", "1 1").reply, "ok"); }},
        {"from the remote user's screen", [&] { ASSERT_EQ(t.scene(1, "game_rebuild", "0 2").reply, "ok"); }},
    };
    for (const auto& [what, rebuild] : cases) {
        rebuild();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(t.settle());
        const std::vector<uint32_t> after = pixels();
        const std::map<int, Box> rebuilt = boxes();
        ASSERT_EQ(after.size(), before.size());
        size_t compared = 0, differ = 0;
        for (size_t i = 0; i < after.size(); ++i) {
            const int x = int(i % size_t(width)), y = int(i / size_t(width));
            bool shown = false, redrawn = false;
            for (int box : {0, 1, 2, 6}) shown = shown || placed.at(box).has(x, y);
            for (int box : {5, 7})
                for (const std::map<int, Box>* m : {&placed, &rebuilt})
                    redrawn = redrawn || (m->count(box) && m->at(box).has(x, y));
            if (!shown || redrawn) continue;
            ++compared;
            differ += after[i] != before[i];
        }
        EXPECT_GT(compared, 200000u) << what;
        EXPECT_EQ(differ, 0u) << what << ": pixels that changed of " << compared;
    }
    std::string dir = t.root() + "/png";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(s.snapshot(visitor, dir + "/rebuilt.png"));
    EXPECT_EQ(t.host("snapshot \"Home Game\" " + dir + "/rebuilt_home.png"), "ok snapshot");
}

TEST_F(GameScreens, OutOfTownScoresFillTheLargeBoard) {
    SetUpGame("0 0 day league");
    Open();
    ASSERT_EQ(t.scene(0, "game_option", "3 1").reply, "ok");
    auto home = State(0);
    ASSERT_GT(std::stoi(home["outoftown"]), 0) << "the other games of the day";
    // Before this game's first out the other games stand at inning 0.
    std::string game1 = home["game1"];
    ASSERT_FALSE(game1.empty());
    EXPECT_EQ(game1.find("xx"), std::string::npos) << game1;
    EXPECT_NE(game1.find("_0/"), std::string::npos) << game1;
    EXPECT_EQ(game1.substr(game1.size() - 2), "_0") << game1;
    std::string dir = t.root() + "/png";
    std::filesystem::create_directories(dir);
    EXPECT_EQ(t.host("snapshot \"Home Game\" " + dir + "/large.png"), "ok snapshot");
}

TEST_F(GameScreens, PlacingScalingAndANestedSave) {
    SetUpGame();
    Open();
    // The window is 1024 x 740.
    struct Case {
        const char* args;
        const char* placed;
    } cases[] = {
        {"3 100 100 50 40", "ok 100 100 150 140 kept 100 100"},
        {"3 1000 720 50 40", "ok 974 700 1024 740 kept 974 700"},     // back inside at the right and bottom
        {"3 -20 -30 50 40", "ok 0 0 50 40 kept 0 0"},                // never above or left of the window
        {"3 10 10 2000 900", "ok 0 0 1024 740 kept 0 0"},            // a box no larger than the window
        {"0 10 10 1200 500", "ok 0 10 1200 510 kept 0 10"},          // the picture keeps its width
        {"0 0 0 640 900", "ok 0 -160 640 740 kept 0 -160"},          // and its bottom edge on the window's
    };
    for (const Case& c : cases) EXPECT_EQ(t.scene(0, "game_place", c.args).reply, c.placed) << c.args;
    std::string scaled = t.scene(0, "game_scale", "640 442").reply;
    std::istringstream in(scaled.substr(3));
    int x = 0, y = 0, w = 0, h = 0;
    std::string of;
    in >> x >> y >> of >> w >> h;
    EXPECT_EQ(x, w) << scaled;
    EXPECT_EQ(y, h) << scaled;
    EXPECT_EQ(t.scene(0, "game_nested_save").reply, "ok guard=1 saved=1") << "the outer command keeps its guard";
}

}  // namespace

}  // namespace game_screen_test
