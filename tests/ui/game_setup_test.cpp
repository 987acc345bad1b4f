// The game set-up through both copies: the two windows and who has
// control, the choices mirrored between them, the starting pitcher dialog,
// Play Ball opening both game screens, and the set-up's faults mended (a
// date with no game, the automatic new game after a game, the box score's
// answer, the save question on the host side).
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "bench/game_traffic.h"
#include "host/league_records.h"
#include "tests/stream_contents.h"
#include "tests/ui/help_check.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace game_setup_test {

namespace {

// List buttons of the set-up, in the order the window makes them.
enum List { kVisitorLeague, kVisitorTeam, kVisitorManager, kHomeLeague, kHomeTeam, kMonth, kDay, kHomeManager, kDayNight };

std::string sel(int list, int row) { return "select \"Game Setup\" " + std::to_string(list) + " " + std::to_string(row); }

const hs::Window* remote_window(TwoCopies& t, const std::string& title) {
    hs::Screen& s = t.display().screen();
    WINDOW w = s.find_window(title);
    return w ? s.find(w) : nullptr;
}

int remote_windows(TwoCopies& t, const std::string& title) {
    hs::Screen& s = t.display().screen();
    int n = 0;
    for (WINDOW w : s.top_windows()) n += s.title(w) == title;
    return n;
}

// Whether the host's set-up control of that title is enabled.
bool host_enabled(TwoCopies& t, const std::string& window, const std::string& control) {
    std::string d = t.host("describe \"" + window + "\"");
    size_t at = d.find("\"" + control + "\"");
    if (at == std::string::npos) return false;
    size_t end = d.find(';', at);
    return d.substr(at, end == std::string::npos ? std::string::npos : end - at).find("(disabled)") ==
           std::string::npos;
}

void open_setup(TwoCopies& t) {
    ASSERT_EQ(t.host("menu Manager " + std::to_string(CMD_NEW_GAME)), "ok menu");
    ASSERT_TRUE(t.settle());
    ASSERT_EQ(t.host("count-windows \"Game Setup\""), "count 1");
}

// An exhibition game of two clubs of the sample league on a May day.
void choose_game(TwoCopies& t) {
    for (const std::string& line : {sel(kVisitorLeague, 0), sel(kVisitorTeam, 0), sel(kHomeLeague, 0),
                                    sel(kHomeTeam, 1), sel(kMonth, 4), sel(kDay, 9), sel(kDayNight, 0)})
        ASSERT_EQ(t.host(line), "ok select") << line;
    ASSERT_TRUE(t.settle());
}

// A league game of the Demo league's first two clubs on January 1st.
void choose_league_game(TwoCopies& t) {
    ASSERT_EQ(t.host("click \"Game Setup\" \"League Game\""), "ok click");
    for (const std::string& line : {sel(kHomeLeague, 0), sel(kVisitorTeam, 0), sel(kHomeTeam, 1), sel(kMonth, 0),
                                    sel(kDay, 0), sel(kDayNight, 0)})
        ASSERT_EQ(t.host(line), "ok select") << line;
    ASSERT_TRUE(t.settle());
}

class GameSetup : public TwoCopiesTest {};

TEST_F(GameSetup, TheRemoteCopyStartsSuspendedAndFollowsTheHostUsersChoices) {
    open_setup(t);
    const hs::Window* remote = remote_window(t, "Game Setup");
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->cursor, CURSOR_WAIT) << "the host user has control first";
    hs::Screen& s = t.display().screen();
    for (WINDOW c : remote->children)
        if (const hs::Window* k = s.find(c); k && XVT_IS_CONTROL_TYPE(k->type)) { EXPECT_FALSE(k->enabled) << k->title; }
    EXPECT_TRUE(host_enabled(t, "Game Setup", "League Game"));

    choose_game(t);
    // The visitors' team chosen on the host shows in the remote copy.
    std::vector<std::string> lists;
    for (WINDOW c : remote->children)
        if (const hs::Window* k = s.find(c); k && k->type == WC_LISTBUTTON) lists.push_back(k->title);
    ASSERT_GE(lists.size(), 9u);
    std::string host = t.host("describe \"Game Setup\"");
    EXPECT_NE(host.find("Play Ball"), std::string::npos);
    EXPECT_TRUE(host_enabled(t, "Game Setup", "Play Ball")) << host;
    EXPECT_EQ(t.host("snapshot \"Game Setup\" " + t.root() + "/setup.png"), "ok snapshot");
    EXPECT_TRUE(s.snapshot(s.find_window("Game Setup"), t.root() + "/setup_remote.png"));
    EXPECT_EQ(t.host("snapshot \"Chat Window\" " + t.root() + "/chat.png"), "ok snapshot");

    // The hand-over passes control: the remote copy shows what the
    // refresh enabled meanwhile.
    ASSERT_EQ(t.host("click \"Game Setup\" Visitor"), "ok click");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(remote->cursor, CURSOR_ARROW);
    bool starter_enabled = false, play_enabled = true;
    for (WINDOW c : remote->children) {
        const hs::Window* k = s.find(c);
        if (!k) continue;
        if (k->title == "Starter" && k->enabled) starter_enabled = true;
        if (k->title == "Play Ball") play_enabled = k->enabled;
    }
    EXPECT_TRUE(starter_enabled) << "the visitors' starter button is the remote user's";
    EXPECT_FALSE(play_enabled) << "Play Ball is the host user's";
    EXPECT_FALSE(host_enabled(t, "Game Setup", "Play Ball")) << "the host copy is suspended now";
    EXPECT_TRUE(remotehelpshows(t, s.find_window("Game Setup"), "Game Setup"));
}

// Each club's two lineup boxes (batters 1-5 and 6-9) show their lines in
// the fixed font they are given, all of them, on both users' screens: the
// screen's description of a text edit says its font and how many lines its
// height shows in it.
TEST_F(GameSetup, TheLineupBoxesShowEveryLineInTheirFontOnBothScreens) {
    open_setup(t);
    choose_game(t);
    hs::Screen& s = t.display().screen();
    std::string remote;
    for (const std::string& line : s.describe(s.find_window("Game Setup"))) remote += line + ";";
    for (const std::string& described : {t.host("describe \"Game Setup\""), remote}) {
        int boxes = 0, fifth = 0;
        for (size_t at = described.find("textedit "); at != std::string::npos;
             at = described.find("textedit ", at + 1)) {
            const std::string line = described.substr(at, described.find('}', at) - at);
            const size_t shows = line.find(" shows ");
            ASSERT_NE(shows, std::string::npos) << line;
            EXPECT_NE(line.find(" font fixed 8 {"), std::string::npos) << line;
            // The batters' lines: a paragraph that opens with his number.
            long batters = 0;
            for (size_t q = line.find('"'); q != std::string::npos; q = line.find('"', q + 1))
                batters += q + 1 < line.size() && line[q + 1] >= '1' && line[q + 1] <= '9';
            EXPECT_GE(std::atoi(line.c_str() + shows + 7), batters) << line;
            ++boxes;
            fifth += line.find("\"5-") != std::string::npos;
        }
        EXPECT_EQ(boxes, 4) << described;
        EXPECT_EQ(fifth, 2) << "both clubs' fifth batters: " << described;
    }
}

TEST_F(GameSetup, PlayBallOpensBothGameScreens) {
    open_setup(t);
    choose_game(t);
    auto st = t.state();
    EXPECT_NE(st["currentpitcher"], "0,0") << "the computer chose starters";
    ASSERT_EQ(t.host("click \"Game Setup\" \"Play Ball\""), "ok click");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.host("count-windows \"Game Setup\""), "count 0");
    EXPECT_EQ(remote_windows(t, "Game Setup"), 0);
    EXPECT_EQ(t.state()["duringgame"], "1");
    // The screen is titled "<visitors> at <home>".
    hs::Screen& s = t.display().screen();
    std::string title;
    for (WINDOW w : s.top_windows())
        if (s.title(w).find(" at ") != std::string::npos) title = s.title(w);
    ASSERT_FALSE(title.empty()) << "the remote user's game screen";
    EXPECT_EQ(t.host("count-windows \"" + title + "\""), "count 1") << "the host user's game screen";
    EXPECT_NE(t.host("describe Manager").find("(disabled)"), std::string::npos) << "the main window waits";
    EXPECT_EQ(t.state()["block_depth"], "0");
    EXPECT_EQ(t.state()["foreign"], "0");
    EXPECT_EQ(t.tessel_foreign_handles(), 0);
}

// The remote user's game screen, from the set-up window's close on his
// display (the host user's Play Ball) to both screens settled, counted as
// the game bench counts it: the replies the application waited for one
// after another (a reply to a request sent before the reply before went
// out shares that round trip). Each is a pause as long as the line to the
// remote user. This game waits nine times (the game bench's, ten): the
// set-up window's and the ballpark entry's close, the entry's picture, the
// fonts' measures with the palette, the colours with the buttons' picture,
// the input block's end (its window asked after, then closed) and the
// events that came meanwhile. The park picture the entry sent and a
// synchronisation the display has answered already are not asked again:
// either of them back makes ten.
TEST_F(GameSetup, PlayBallBuildsTheRemoteGameScreenInNineRoundTrips) {
    open_setup(t);
    choose_game(t);
    hs::Screen& s = t.display().screen();
    const std::string line = "click \"Game Setup\" \"Play Ball\"\n";
    ASSERT_EQ(::send(t.control_fd(), line.data(), line.size(), MSG_NOSIGNAL), ssize_t(line.size()));
    // One packet at a time: the build starts with the packet that closed
    // the set-up window.
    size_t before = t.display().transcript().size(), from = 0;
    bool closed = false;
    t.display().pump_until(
        [&] {
            if (!closed && !s.find_window("Game Setup")) closed = true, from = before;
            before = t.display().transcript().size();
            return closed;
        },
        10000);
    ASSERT_TRUE(closed) << "the remote set-up window closed";
    EXPECT_EQ(t.host_reply(), "ok click");
    ASSERT_TRUE(t.settle());
    ASSERT_EQ(t.state()["duringgame"], "1");
    std::string text;
    for (const std::string& l : t.display().transcript()) text += l + "\n";
    const game_bench::Transcript tr(text);
    const game_bench::Stretch build = tr.stretch(from, tr.size());
    std::string awaited;
    for (const auto& [request, n] : build.awaited) awaited += "  " + std::to_string(n) + " " + request + "\n";
    EXPECT_GT(build.requests, 0) << "the build was counted";
    EXPECT_LE(build.round_trips, 9) << awaited;
    EXPECT_EQ(t.state()["block_depth"], "0");
}

// From the first pitch the turn decides both what a screen offers and
// whether it takes input: the remote user bats first and waits, his screen
// busy with nothing offered, at no moment offering an item while his input
// is held; the host user fields, free, until his first press hands over.
TEST_F(GameSetup, PlayBallGivesTheFirstTurnToTheFieldingUserAlone) {
    open_setup(t);
    choose_game(t);
    hs::Screen& s = t.display().screen();
    auto game_window = [&] {
        for (WINDOW w : s.top_windows())
            if (s.title(w).find(" at ") != std::string::npos) return w;
        return NULL_WIN;
    };
    const MENU_TAG turn_items[] = {301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 314, 315};
    auto offered = [&](WINDOW w) {
        std::string out;
        for (MENU_TAG m : turn_items)
            if (const hs::MenuEntry* e = s.menu_item(w, m); e && e->enabled) out += std::to_string(m) + " ";
        return out;
    };
    // Every state the display passes through while Play Ball runs.
    std::string seen;
    const std::string line = "click \"Game Setup\" \"Play Ball\"\n";
    ASSERT_EQ(::send(t.control_fd(), line.data(), line.size(), MSG_NOSIGNAL), ssize_t(line.size()));
    t.display().pump_until(
        [&] {
            WINDOW w = game_window();
            if (w && !offered(w).empty() && seen.empty()) seen = offered(w);
            return w && s.trapped_by() == NULL_WIN && s.find(w)->cursor == CURSOR_WAIT;
        },
        10000);
    EXPECT_EQ(t.host_reply(), "ok click");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(seen, "") << "the batting user was offered items before his turn";
    WINDOW remote = game_window();
    ASSERT_NE(remote, NULL_WIN);
    EXPECT_EQ(offered(remote), "");
    EXPECT_EQ(s.find(remote)->cursor, CURSOR_WAIT) << "the batting user waits for the defence";
    EXPECT_NE(s.find(remote)->mask, EM_ALL) << "and his screen takes no input";
    EXPECT_EQ(s.trapped_by(), NULL_WIN);
    EXPECT_EQ(t.state()["block_depth"], "0");

    // The host user's first press passes the turn: the remote screen is
    // freed with the batting items.
    const std::string title = s.title(remote);
    EXPECT_EQ(t.host("menu \"" + title + "\" 301"), "ok menu");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(offered(remote), "301 309 311 312 314 ");
    EXPECT_EQ(s.find(remote)->cursor, CURSOR_ARROW);
    EXPECT_EQ(s.find(remote)->mask, EM_ALL);
}

TEST_F(GameSetup, TheStartingPitcherDialogShowsOnBothSidesAndSelectClosesBoth) {
    open_setup(t);
    choose_game(t);
    ASSERT_EQ(t.host("click \"Game Setup\" Starter 1"), "ok click") << "the home team's";
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.host("count-windows \"Starting Pitcher\""), "count 1");
    const hs::Window* remote = remote_window(t, "Starting Pitcher");
    ASSERT_NE(remote, nullptr);
    hs::Screen& s = t.display().screen();
    for (WINDOW c : remote->children)
        if (const hs::Window* k = s.find(c); k && (k->type == WC_LBOX || k->type == WC_PUSHBUTTON)) {
            EXPECT_FALSE(k->enabled) << "the remote user watches: " << k->title; }
    EXPECT_TRUE(host_enabled(t, "Starting Pitcher", "Select"));
    EXPECT_TRUE(hosthelpshows(t, "Starting Pitcher", "Starting Pitcher"));
    // The chosen pitcher's description is drawn in the kit's card text box
    // (a report box, not a native text control) on the watching screen too.
    WINDOW dialog = s.find_window("Starting Pitcher");
    size_t scroll_texts = 0;
    for (WINDOW c : remote->children)
        if (const hs::Window* k = s.find(c); k && k->type == WC_TEXTEDIT) ++scroll_texts;
    EXPECT_EQ(scroll_texts, 0u);
    EXPECT_GT(t.display().shown_texts(dialog).size(), 2u) << "heading and description lines";
    EXPECT_TRUE(s.snapshot(dialog, t.root() + "/starting_pitcher_remote.png"));
    ASSERT_EQ(t.host("click \"Starting Pitcher\" Select"), "ok click");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.host("count-windows \"Starting Pitcher\""), "count 0");
    EXPECT_EQ(remote_windows(t, "Starting Pitcher"), 0);
    EXPECT_TRUE(host_enabled(t, "Game Setup", "Play Ball")) << "the set-up was told and is ready";
}

// The remote user chooses his club's starting pitcher with the keyboard
// alone: the dialog's list has the focus, the arrows move its choice as
// clicks on the rows would (the description follows on both screens), and
// Enter presses the default "Select" while the list keeps the focus. The
// choice is the one a click on the same row and a press of Select make.
TEST_F(GameSetup, AKeyboardUserChoosesTheStartingPitcherWithArrowsAndEnter) {
    open_setup(t);
    choose_game(t);
    // The host user hands the set-up over.
    ASSERT_EQ(t.host("click \"Game Setup\" Visitor"), "ok click");
    ASSERT_TRUE(t.settle());
    hs::Screen& s = t.display().screen();
    // The visitors' side is the remote user's: his "Starter" is the first.
    auto open_dialog = [&]() -> WINDOW {
        WINDOW setup = s.find_window("Game Setup");
        WINDOW starter = NULL_WIN;
        if (const hs::Window* w = s.find(setup))
            for (WINDOW c : w->children)
                if (s.title(c) == "Starter" && !starter) starter = c;
        if (!starter || !s.click(starter) || !t.settle()) return NULL_WIN;
        return s.find_window("Starting Pitcher");
    };
    auto list_of = [&](WINDOW dialog) {
        for (WINDOW c : s.find(dialog)->children)
            if (const hs::Window* k = s.find(c); k && k->type == WC_LBOX) return c;
        return WINDOW(NULL_WIN);
    };
    auto description = [&](WINDOW dialog) {
        std::string all;
        for (const std::string& line : t.display().shown_texts(dialog)) all += line + "|";
        return all;
    };
    struct Chosen {
        std::string pitchers, description, host_list;
    };
    // By the keys: Down twice, End, Up, Enter.
    WINDOW dialog = open_dialog();
    ASSERT_NE(dialog, NULL_WIN);
    WINDOW list = list_of(dialog);
    ASSERT_NE(list, NULL_WIN);
    ASSERT_EQ(s.focus(), list) << "the dialog opens with its list in the focus, not " << s.title(s.focus()) << " "
                               << (s.find(s.focus()) ? s.find(s.focus())->type : -1);
    const int first = s.list_first_selected(list);
    const int rows = int(s.find(list)->rows.size());
    ASSERT_GE(rows, 3);
    for (int16_t key : {40, 40, 35, 38}) {
        ASSERT_TRUE(s.person_key(key, true, false, false, false)) << key;
        ASSERT_TRUE(t.settle());
    }
    const int row = rows - 2;
    ASSERT_EQ(s.list_first_selected(list), row) << "from row " << first;
    Chosen keys;
    keys.description = description(dialog);
    keys.host_list = t.host("describe \"Starting Pitcher\"");
    ASSERT_EQ(s.focus(), list);
    ASSERT_TRUE(s.person_key('\r', false, false, false, false));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(s.find_window("Starting Pitcher"), NULL_WIN) << "Enter pressed Select";
    EXPECT_EQ(t.host("count-windows \"Starting Pitcher\""), "count 0");
    keys.pitchers = t.state()["currentpitcher"];

    // By the mouse: a click on the same row, then Select.
    dialog = open_dialog();
    ASSERT_NE(dialog, NULL_WIN);
    list = list_of(dialog);
    ASSERT_TRUE(s.select_row(list, first));
    ASSERT_TRUE(t.settle());
    ASSERT_TRUE(s.select_row(list, row));
    ASSERT_TRUE(t.settle());
    Chosen clicks;
    clicks.description = description(dialog);
    clicks.host_list = t.host("describe \"Starting Pitcher\"");
    ASSERT_TRUE(s.click(s.find_control(dialog, "Select")));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(s.find_window("Starting Pitcher"), NULL_WIN);
    clicks.pitchers = t.state()["currentpitcher"];

    EXPECT_EQ(keys.description, clicks.description);
    EXPECT_EQ(keys.host_list, clicks.host_list) << "the host user's copy of the dialog followed the keys";
    EXPECT_EQ(keys.pitchers, clicks.pitchers);
    EXPECT_NE(keys.host_list.find("*"), std::string::npos) << keys.host_list;
}

class GameSetupScenes : public TwoCopiesTest {
protected:
    GameSetupScenes() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
};

TEST_F(GameSetupScenes, SelectWithNoStartingPitcherChosenStillTellsTheSetUp) {
    open_setup(t);
    choose_game(t);
    const std::string pitchers = t.state()["currentpitcher"];
    // A home lineup with a hole: a starter reported to the set-up makes it
    // draw the lineup up again.
    ASSERT_EQ(t.scene(0, "lineup2_blank_slot", "0 0").reply, "ok");
    auto home_first = [&] { return t.scene(0, "lineup_host").reply.substr(std::string("ok lineups=").size(), 2); };
    ASSERT_EQ(home_first(), "0:");
    ASSERT_EQ(t.host("click \"Game Setup\" Starter 1"), "ok click");
    ASSERT_TRUE(t.settle());
    ASSERT_EQ(t.scene(0, "lineup2_starter_unselected").reply, "ok");
    EXPECT_FALSE(host_enabled(t, "Starting Pitcher", "Select")) << "nothing to select";
    ASSERT_EQ(t.scene(0, "lineup2_starter_select").reply, "ok");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.host("count-windows \"Starting Pitcher\""), "count 0");
    EXPECT_EQ(remote_windows(t, "Starting Pitcher"), 0) << "both copies close";
    EXPECT_EQ(t.state()["currentpitcher"], pitchers);
    EXPECT_NE(home_first(), "0:") << "the set-up is told all the same and draws the lineup up";

    // With a row chosen the set-up is told and draws the lineup up.
    ASSERT_EQ(t.host("click \"Game Setup\" Starter 1"), "ok click");
    ASSERT_TRUE(t.settle());
    ASSERT_EQ(t.host("click \"Starting Pitcher\" Select"), "ok click");
    ASSERT_TRUE(t.settle());
    EXPECT_NE(home_first(), "0:");
}

// The game's heading is its play-by-play's first line: written while the
// host user's screen stands and the remote user's is still to open, it
// reaches both boxes all the same, and the remote user's display shows it
// before the first pitch.
TEST_F(GameSetupScenes, PlayBallShowsTheGamesFirstLineOnBothScreens) {
    open_setup(t);
    choose_game(t);
    ASSERT_EQ(t.host("click \"Game Setup\" \"Play Ball\""), "ok click");
    ASSERT_TRUE(t.settle());
    const std::string host = t.scene(0, "pbp_lines").reply;
    ASSERT_NE(host.find("~at~"), std::string::npos) << host;
    EXPECT_EQ(t.scene(1, "pbp_lines").reply, host);
    hs::Screen& s = t.display().screen();
    WINDOW remote = NULL_WIN;
    for (WINDOW w : s.top_windows())
        if (s.title(w).find(" at ") != std::string::npos) remote = w;
    ASSERT_NE(remote, NULL_WIN);
    std::string heading = host.substr(host.rfind('|') + 1);
    std::replace(heading.begin(), heading.end(), '~', ' ');
    // The remote box as his display holds it: the heading on a line it
    // shows.
    hs::TextEdit* box = s.tx(s.tx_of(remote, 0));
    ASSERT_NE(box, nullptr);
    const std::vector<hs::Screen::TextLine> lines = s.tx_lines(*box);
    bool shown = false;
    for (int l = box->top; l < int(lines.size()) && l < box->top + s.tx_rows(*box); ++l)
        shown = shown || box->pars[size_t(lines[size_t(l)].par)] == heading;
    EXPECT_TRUE(shown) << heading;
}

TEST_F(GameSetup, ALeagueGameOnADateWithoutGamesKeepsTheDayAndTheWindow) {
    open_setup(t);
    choose_league_game(t);
    std::string day = t.state()["currentday"];
    if (!host_enabled(t, "Game Setup", "Play Ball")) GTEST_SKIP() << "the sample league's rosters are not ready";
    // January 1st: no schedule day has it.
    std::string lines = "click \"Game Setup\" \"Play Ball\"\nwait-enabled Error\nposted\nclick Error OK\n";
    ::send(t.control_fd(), lines.data(), lines.size(), MSG_NOSIGNAL);
    EXPECT_EQ(t.host_reply(), "posted ");
    EXPECT_EQ(t.host_reply(), "ok click") << "the message answered";
    EXPECT_EQ(t.host_reply(), "ok click") << "Play Ball handled";
    EXPECT_EQ(t.state()["currentday"], day) << "the day the league was on";
    EXPECT_EQ(t.host("count-windows \"Game Setup\""), "count 1");
    EXPECT_TRUE(host_enabled(t, "Game Setup", "Play Ball")) << "the window stays usable";
    EXPECT_EQ(t.state()["duringgame"], "0");
}

// The abbreviation of club `slot` of the Demo league, as its file holds it.
std::string demo_abbrev(TwoCopies& t, int slot) {
    std::ifstream in(std::filesystem::path(t.root()) / "data" / "rosters" / "2026DM.LEG", std::ios::binary);
    const std::string b = kvtest::stream_contents(in);
    const size_t at = 4 + league::kTeams + 41 * size_t(slot) + team_entry::kAbbrev;  // after the file's tag
    return at + 3 < b.size() ? std::string(b.data() + at, strnlen(b.data() + at, 3)) : "";
}

// In a league game each user's computer manager button opens the editor
// of the club he sets up, on his own screen alone.
TEST_F(GameSetup, InALeagueGameEachUserOpensHisClubsComputerManagerOnHisOwnScreen) {
    open_setup(t);
    choose_league_game(t);
    ASSERT_TRUE(host_enabled(t, "Game Setup", "Play Ball")) << "the lineups are shown";
    EXPECT_TRUE(host_enabled(t, "Game Setup", "CompMgr"));
    EXPECT_FALSE(host_enabled(t, "Game Setup", "Comp Mgr")) << "the visitors are the remote user's";
    hs::Screen& s = t.display().screen();
    WINDOW setup = s.find_window("Game Setup");
    ASSERT_NE(setup, NULL_WIN);
    auto remote_enabled = [&](const std::string& title) {
        const hs::Window* w = s.find(s.find_control(setup, title));
        return w && w->enabled;
    };

    // The host user's: the home club's editor, on the host user's screen.
    const std::string home = "Update " + demo_abbrev(t, 1) + " Computer Manager";
    const std::string visitors = "Update " + demo_abbrev(t, 0) + " Computer Manager";
    std::string lines = "click \"Game Setup\" CompMgr\nwait-enabled \"" + home + "\"\nsnapshot \"" + home + "\" " +
                        std::string(KV_BINARY_DIR) + "/compmgr_from_setup_host.png\n";
    ::send(t.control_fd(), lines.data(), lines.size(), MSG_NOSIGNAL);
    EXPECT_EQ(t.host_reply(), "ok snapshot");
    EXPECT_EQ(s.find_window(home), NULL_WIN) << "nothing on the remote user's screen";
    lines = "click \"" + home + "\" Cancel\n";
    ::send(t.control_fd(), lines.data(), lines.size(), MSG_NOSIGNAL);
    EXPECT_EQ(t.host_reply(), "ok click");
    EXPECT_EQ(t.host_reply(), "ok click");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.host("count-windows \"" + home + "\""), "count 0");

    // The remote user's, once the host user hands the set-up over: the
    // visitors' editor, on his screen.
    ASSERT_EQ(t.host("click \"Game Setup\" Visitor"), "ok click");
    ASSERT_TRUE(t.settle());
    EXPECT_TRUE(remote_enabled("Comp Mgr"));
    EXPECT_FALSE(remote_enabled("CompMgr"));
    ASSERT_TRUE(s.click(s.find_control(setup, "Comp Mgr")));
    WINDOW editor = t.display().wait_window(visitors, TwoCopies::kWaitMs);
    ASSERT_NE(editor, NULL_WIN) << visitors;
    WINDOW cancel = ready_control(t, editor, "Cancel");
    ASSERT_NE(cancel, NULL_WIN);
    EXPECT_TRUE(s.snapshot(editor, std::string(KV_BINARY_DIR) + "/compmgr_from_setup_remote.png"));
    EXPECT_EQ(t.host("count-windows \"" + visitors + "\""), "count 0") << "nothing on the host user's screen";
    ASSERT_TRUE(s.click(cancel));
    ASSERT_TRUE(t.display().pump_until([&] { return s.find_window(visitors) == NULL_WIN; }, TwoCopies::kWaitMs));
    ASSERT_TRUE(t.settle());
}

TEST_F(GameSetup, AfterAGameEndingWithANewGameTheSetUpOpensOnceOnEachSide) {
    open_setup(t);
    choose_game(t);
    ASSERT_EQ(t.host("click \"Game Setup\" \"Play Ball\""), "ok click");
    ASSERT_TRUE(t.settle());
    hs::Screen& s = t.display().screen();
    WINDOW remote_screen = NULL_WIN;
    for (WINDOW w : s.top_windows())
        if (s.title(w).find(" at ") != std::string::npos) remote_screen = w;
    ASSERT_NE(remote_screen, NULL_WIN);
    std::string title = s.title(remote_screen);
    ASSERT_EQ(t.host("endofgame 2"), "ok endofgame");
    // Both screens close at the end of the game: each copy forgets its own.
    ASSERT_TRUE(s.close(remote_screen));
    ASSERT_TRUE(t.settle());
    ASSERT_EQ(t.host("close \"" + title + "\""), "ok close");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.host("count-windows \"Game Setup\""), "count 1");
    EXPECT_EQ(remote_windows(t, "Game Setup"), 1);
}

TEST_F(GameSetup, ATeamThatCannotBeReadLeavesItsSideWithoutATeam) {
    open_setup(t);
    for (const std::string& line : {sel(kVisitorLeague, 0), sel(kVisitorTeam, 0), sel(kHomeLeague, 0),
                                    sel(kHomeTeam, 2), sel(kMonth, 4), sel(kDay, 9), sel(kDayNight, 0)})
        ASSERT_EQ(t.host(line), "ok select") << line;
    ASSERT_TRUE(host_enabled(t, "Game Setup", "Play Ball"));
    // The roster of the club on row 1 goes missing.
    ASSERT_TRUE(std::filesystem::remove(t.root() + "/data/rosters/2026DM.T1"));
    // The host says what it could not read, once for each copy's read.
    std::string lines = sel(kHomeTeam, 1) + "\nwait-enabled Error\nclick Error OK\nwait-enabled Error\nclick Error OK\n";
    ::send(t.control_fd(), lines.data(), lines.size(), MSG_NOSIGNAL);
    EXPECT_EQ(t.host_reply(), "ok click");
    EXPECT_EQ(t.host_reply(), "ok click");
    EXPECT_EQ(t.host_reply(), "ok select");
    ASSERT_TRUE(t.settle());
    EXPECT_FALSE(host_enabled(t, "Game Setup", "Play Ball")) << "no game with the previous team's data";
    ASSERT_EQ(t.host(sel(kHomeTeam, 2)), "ok select");
    EXPECT_TRUE(host_enabled(t, "Game Setup", "Play Ball")) << "another team can be chosen";
}

TEST_F(GameSetupScenes, ASetUpWindowThatCouldNotBeFilledIsNotUsedAfterwards) {
    ASSERT_EQ(t.scene(0, "fail_pitchers_read").reply, "ok");
    ASSERT_EQ(t.host("menu Manager " + std::to_string(CMD_NEW_GAME)), "ok menu");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.host("count-windows \"Game Setup\""), "count 0");
    EXPECT_EQ(t.scene(0, "setup_window_kept").reply, "setup 0") << "the document does not keep the window that went";
    EXPECT_EQ(t.state()["block_depth"], "0");
    EXPECT_EQ(t.scene(1, "setup_window_kept").reply, "setup 1") << "the remote copy's filled as before";
}

TEST_F(GameSetup, TheRemoteCopysBoxScoreAnswerIsTheHostCopys) {
    EXPECT_EQ(t.host("doc 1 boxscore"), "doc 1");
    EXPECT_EQ(t.host("doc 0 boxscore"), "doc 1");
}

TEST_F(GameSetup, TheRemoteCopyClosingAsksTheHostUserAndClosesOnlyItsOwnWindows) {
    open_setup(t);
    choose_game(t);
    ASSERT_EQ(t.host("click \"Game Setup\" \"Play Ball\""), "ok click");
    ASSERT_TRUE(t.settle());
    ASSERT_EQ(t.host("doc 0 save-flag"), "doc ok");
    // The remote user's close box on his game screen: the host user is asked.
    hs::Screen& s = t.display().screen();
    WINDOW remote_screen = NULL_WIN;
    for (WINDOW w : s.top_windows())
        if (s.title(w).find(" at ") != std::string::npos) remote_screen = w;
    ASSERT_NE(remote_screen, NULL_WIN);
    ASSERT_EQ(t.host("answer 2"), "ok answer");
    ASSERT_TRUE(s.close(remote_screen));
    ASSERT_TRUE(t.settle());
    EXPECT_NE(t.host("posted").find("ask \"Save game before closing?\""), std::string::npos);
    EXPECT_NE(s.find(remote_screen), nullptr) << "cancelled: the screen stays";
    // Cancel: nothing closes.
    ASSERT_EQ(t.host("answer 2"), "ok answer");
    EXPECT_EQ(t.host("doc 1 close"), "doc 0");
    EXPECT_NE(t.host("posted").find("ask \"Save game before quiting?\""), std::string::npos)
        << "the question is the host user's";
    EXPECT_EQ(remote_windows(t, "Chat Window"), 1);
    // Discard: the remote copy's windows go, the host user's stay.
    ASSERT_EQ(t.host("answer 1"), "ok answer");
    EXPECT_EQ(t.host("doc 1 close"), "doc 1");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(remote_windows(t, "Chat Window"), 0);
    EXPECT_EQ(t.host("count-windows \"Chat Window\""), "count 1");
    EXPECT_EQ(t.host("count-windows Manager"), "count 1");
}

}  // namespace

}  // namespace game_setup_test
