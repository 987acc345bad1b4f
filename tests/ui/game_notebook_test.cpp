// The in-game notebook on both copies over a game in progress: its pages,
// the lineup card with its bullpen, lineup and bench, the odds and park
// page, the out-of-town play accounts up to the next inning's heading, and
// the game screen's commands that open it.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ui/game_start.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace game_notebook_test {

namespace fs = std::filesystem;

namespace {

struct Row {
    int code;
    std::string text;
};

// notebook_rows' reply: "ok|code:text|...".
std::vector<Row> rows_of(const std::string& reply) {
    std::vector<Row> out;
    std::stringstream in(reply);
    std::string part;
    std::getline(in, part, '|');
    while (std::getline(in, part, '|')) {
        size_t colon = part.find(':');
        out.push_back({std::atoi(part.substr(0, colon).c_str()), part.substr(colon + 1)});
    }
    return out;
}


bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The index of the first row holding part, or -1.
int find_row(const std::vector<Row>& rows, const std::string& part, size_t from = 0) {
    for (size_t i = from; i < rows.size(); ++i)
        if (has(rows[i].text, part)) return int(i);
    return -1;
}

class GameNotebook : public TwoCopiesTest {
protected:
    GameNotebook() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
    void Start(const std::string& args = "0 0") {
        ASSERT_TRUE(t.started());
        ASSERT_TRUE(start_game_with_screens(t, args));
    }
    std::vector<Row> Rows(int side) { return rows_of(t.scene(side, "notebook_rows").reply); }
    std::map<std::string, std::string> State(int side) {
        return t.scene(side, "notebook_status");
    }
    std::string png(const std::string& name) {
        fs::create_directories(t.root() + "/png");
        return t.root() + "/png/" + name;
    }
    WINDOW RemoteStats() {
        EXPECT_TRUE(t.settle());
        return t.display().screen().find_window("Stats");
    }
    // The rows of the remote notebook's page list, as the display shows it.
    std::string RemotePages(WINDOW w) {
        for (const std::string& line : t.display().screen().describe(w))
            if (line.rfind("listbutton", 0) == 0) return line;
        return "";
    }
};

TEST_F(GameNotebook, LineupCardOfTheSideAtBatWithTheOtherSidesBullpen) {
    Start();
    ASSERT_EQ(t.scene(1, "notebook_open", "0").reply, "ok pages=11 page=0") << "no out-of-town pages outside the league";
    const std::vector<Row> rows = Rows(1);
    ASSERT_GT(rows.size(), 20u);
    EXPECT_EQ(rows[0].code, 1) << "the league's heading line first";
    const int legend = find_row(rows, "Color Code: [2]Black=In Game  [4]Blue=Available");
    ASSERT_GE(legend, 0);
    EXPECT_EQ(rows[size_t(legend)].code, 1);

    // The fielding side's bullpen: its pitcher on the mound in black,
    // rested relievers in blue, every row in the heading's columns.
    const int bullpen = find_row(rows, " bullpen T BAL  IP BR/9  Ks HR HLD C DP");
    ASSERT_GT(bullpen, legend);
    const int lineup = find_row(rows, " Lineup  POS B BAL  AB  Avg HR STL B H DP Positions");
    ASSERT_GT(lineup, bullpen);
    int mound = 0, relievers = 0;
    for (int i = bullpen + 1; i < lineup && !rows[size_t(i)].text.empty(); ++i) {
        const Row& r = rows[size_t(i)];
        mound += r.code == 0;
        relievers += r.code == 4;
        ASSERT_GE(r.text.size(), 34u) << r.text;
        EXPECT_EQ(r.text[11], ' ') << r.text;
        EXPECT_TRUE(r.text[12] == 'L' || r.text[12] == 'R') << r.text;
        EXPECT_TRUE(r.text[r.text.size() - 7] == '+' || r.text[r.text.size() - 7] == '-') << "hold: " << r.text;
    }
    EXPECT_EQ(mound, 1) << "the current pitcher is listed even though he is in the game";
    EXPECT_GT(relievers, 0);
    EXPECT_NE(rows[size_t(bullpen)].text.substr(0, 3), rows[size_t(lineup)].text.substr(0, 3))
        << "the bullpen is the other side's";

    // The batting side's nine, the batter due up starred; then the bench.
    int placed = 0;
    for (int i = lineup + 1; i <= lineup + 9; ++i) {
        const Row& r = rows[size_t(i)];
        EXPECT_EQ(r.code, 0) << r.text;
        ASSERT_GE(r.text.size(), 19u) << r.text;
        placed += r.text != "No Player";
        EXPECT_TRUE(r.text[16] == 'L' || r.text[16] == 'R' || r.text[16] == 'S') << r.text;
        if (r.text.substr(12, 2) == "P ") { EXPECT_EQ(r.text.substr(17), " E") << "a pitcher shows nothing more"; }
    }
    EXPECT_EQ(placed, 9);
    EXPECT_EQ(rows[size_t(lineup) + 1].text[0], '*') << rows[size_t(lineup) + 1].text;
    EXPECT_NE(rows[size_t(lineup) + 2].text[0], '*');
    const int bench = find_row(rows, " Bench       B BAL  AB  Avg HR STL B H DP Positions", size_t(lineup));
    ASSERT_EQ(bench, lineup + 11) << "a blank line between lineup and bench";
    ASSERT_LT(size_t(bench) + 1, rows.size());
    for (size_t i = size_t(bench) + 1; i < rows.size(); ++i) EXPECT_EQ(rows[i].code, 4) << rows[i].text;

    // A first fielding slot of no position ends the positions, whatever the
    // later slots hold: the row stops after its DP column.
    const std::string name = t.scene(1, "notebook_card")["name"];
    ASSERT_FALSE(name.empty());
    auto bench_row = [&](const std::vector<Row>& all) {
        for (const Row& r : all)
            if (r.code == 4 && r.text.compare(0, std::min<size_t>(name.size(), 11), name, 0, 11) == 0) return r.text;
        return std::string();
    };
    EXPECT_GT(bench_row(rows).size(), 44u) << "positions before: " << bench_row(rows);
    ASSERT_EQ(t.scene(1, "notebook_page", "0").reply, "ok page=0");
    EXPECT_EQ(bench_row(Rows(1)).size(), 44u) << bench_row(Rows(1));

    // Two out with a runner on second under the clutch rule: the clutch
    // average's label.
    ASSERT_EQ(t.scene(1, "notebook_situation", "clutch=1 outs=2 on2=1").reply, "ok");
    ASSERT_EQ(t.scene(1, "notebook_page", "0").reply, "ok page=0");
    EXPECT_GE(find_row(Rows(1), " Lineup  POS B BAL  AB ClAv HR STL B H DP Positions"), 0);
    ASSERT_EQ(t.scene(1, "notebook_situation", "clutch=1 outs=1 on2=1").reply, "ok");
    ASSERT_EQ(t.scene(1, "notebook_page", "0").reply, "ok page=0");
    EXPECT_GE(find_row(Rows(1), " Lineup  POS B BAL  AB  Avg HR"), 0);
    ASSERT_EQ(t.scene(1, "notebook_situation", "clutch=0 outs=0 on2=0").reply, "ok");
    ASSERT_EQ(t.scene(1, "notebook_page", "0").reply, "ok page=0");

    // The remote user's window: the pages by the clubs' names.
    WINDOW w = RemoteStats();
    ASSERT_NE(w, NULL_WIN);
    const std::string pages = RemotePages(w);
    for (const char* page : {" Lineup Card\"", " Roster Ratings\"", " Defense Grid\"", " Replay Stats\"",
                             "\"Box Score\"", "\"Play Account\"", "\"Miscellaneous\""})
        EXPECT_TRUE(has(pages, page)) << page << " in " << pages;
    EXPECT_FALSE(has(pages, "Out of Town")) << pages;
    EXPECT_TRUE(t.display().screen().snapshot(w, png("notebook_lineup_remote.png")));
    EXPECT_EQ(t.scene(1, "notebook_close").reply, "ok closed");
    EXPECT_EQ(RemoteStats(), NULL_WIN);
}

TEST_F(GameNotebook, HostUsersPagesOddsParkPrintFileAndDone) {
    Start();
    ASSERT_EQ(t.scene(0, "notebook_open", "0").reply, "ok pages=11 page=0");
    // The pages through the list: the other side's lineup card, the host's
    // reports, the odds and the park.
    ASSERT_EQ(t.host("select Stats 0 4"), "ok select");
    EXPECT_EQ(State(0)["page"], "4");
    std::vector<Row> rows = Rows(0);
    const int lineup = find_row(rows, " Lineup  POS B BAL");
    const int bullpen = find_row(rows, " bullpen T BAL");
    ASSERT_GE(lineup, 0);
    ASSERT_GE(bullpen, 0);
    ASSERT_EQ(t.host("select Stats 0 1"), "ok select");
    EXPECT_GE(find_row(Rows(0), "Roster Ratings"), 0);
    ASSERT_EQ(t.host("select Stats 0 8"), "ok select");
    EXPECT_GE(find_row(Rows(0), "AB  R  H RBI"), 0) << "the host's box score";

    ASSERT_EQ(t.host("select Stats 0 10"), "ok select");
    rows = Rows(0);
    struct Expect {
        const char* text;
        int code;
    } expected[] = {
        {"COMPUTER MANAGER'S OFFENSIVE ODDS", 1}, {"Pinch Hit:        ", 0},  {"Steal 2nd:        ", 0},
        {"Sacrifice:        ", 0},                {"COMPUTER MANAGER'S DEFENSIVE ODDS", 1},
        {"Intentional BB:   ", 0},                {"Check Bullpen:    ", 0}, {"CURRENT BATTER-PITCHER MATCHUP", 1},
        {"On Base:         ", 0},                 {"BALLPARK INFO - ", 1},   {"WEATHER: ", 0},
        {"      SINGLE*       HOMERUN", 0},       {"Left   ", 0},            {"Right  ", 0},
    };
    int last = -1;
    for (const Expect& e : expected) {
        const int at = find_row(rows, e.text);
        ASSERT_GT(at, last) << e.text << " in order";
        EXPECT_EQ(rows[size_t(at)].code, e.code) << e.text;
        last = at;
    }
    EXPECT_LT(find_row(rows, "LAST SUPER-TOBRIK DECISION"), 0) << "no decision recorded";
    EXPECT_GE(find_row(rows, "Hit and Run:      0%"), 0) << "nobody on base";
    // A runner on first: the computer manager would think of the hit and run.
    ASSERT_EQ(t.scene(0, "notebook_situation", "on1=1").reply, "ok");
    ASSERT_EQ(t.scene(0, "notebook_page", "10").reply, "ok page=10");
    const std::vector<Row> odds = Rows(0);
    const int hitAndRun = find_row(odds, "Hit and Run:    ");
    ASSERT_GE(hitAndRun, 0);
    EXPECT_NE(odds[size_t(hitAndRun)].text, "Hit and Run:      0%");
    ASSERT_EQ(t.scene(0, "notebook_situation", "on1=0").reply, "ok");
    EXPECT_EQ(t.host("snapshot Stats " + png("notebook_misc_host.png")), "ok snapshot");

    EXPECT_EQ(t.host("click Stats Save..."), "ok click");
    std::ifstream saved(fs::path(t.root()) / "data" / "print" / "Report.prt");
    std::stringstream text;
    text << saved.rdbuf();
    EXPECT_TRUE(has(text.str(), "BALLPARK INFO - ")) << text.str();
    EXPECT_EQ(t.host("click Stats Done"), "ok click");
    EXPECT_EQ(t.host("count-windows Stats"), "count 0");
}

TEST_F(GameNotebook, OutOfTownAccountsStopAtTheNextInningsHeading) {
    // The second game of the day in a league: both of the day's games have
    // play accounts.
    Start("0 1 day league");
    // A play account of our own for game 2: colour marks, a line the
    // notebook drops, a stop heading in lower case.
    {
        std::ofstream pac(fs::path(t.root()) / "data" / "print" / "PAC0002.prt");
        pac << "[1]TOP OF INNING 1\n[3]three\nplain line\n[x]not a colour\n[]empty\n"
            << "[1]BOTTOM OF INNING 1\ntop of inning 2 starts here\n[1]TOP OF INNING 2\n";
    }
    ASSERT_EQ(t.scene(1, "notebook_situation", "inning=3").reply, "ok");
    ASSERT_EQ(t.scene(1, "notebook_open", "1").reply, "ok pages=14 page=11") << "opened on the scoreboard";
    auto state = State(1);
    EXPECT_EQ(state["games"], "1,2") << "each game once, though both clubs' files hold it";
    EXPECT_GE(find_row(Rows(1), "Out of Town Scoreboard - Day 1"), 0);
    WINDOW w = RemoteStats();
    ASSERT_NE(w, NULL_WIN);
    const std::string pages = RemotePages(w);
    EXPECT_TRUE(has(pages, "*\"Out of Town Scoreboard\"")) << pages;
    EXPECT_EQ(std::count(pages.begin(), pages.end(), ','), 13) << pages;

    // Game 1 in the third inning: up to the fourth's heading.
    WINDOW list = t.display().screen().find_control(w, "Out of Town Scoreboard");
    for (WINDOW c : t.display().screen().find(w)->children)
        if (const hs::Window* k = t.display().screen().find(c); k && k->type == WC_LISTBUTTON) list = c;
    ASSERT_TRUE(t.display().screen().select_row(list, 12));
    // The choice reaches the host with the display's next packets.
    for (int i = 0; i < 100 && State(1)["page"] != "12"; ++i) ASSERT_TRUE(t.settle());
    state = State(1);
    EXPECT_EQ(state["page"], "12");
    EXPECT_EQ(state["lastchecked"], "3") << "the screen's scoreboard now shows every game to this inning";
    std::vector<Row> rows = Rows(1);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[1].text, "TOP OF INNING 1") << "after the league's heading";
    EXPECT_EQ(rows[1].code, 1);
    EXPECT_GE(find_row(rows, "BOTTOM OF INNING 3"), 0);
    EXPECT_LT(find_row(rows, "INNING 4"), 0);
    EXPECT_TRUE(t.display().screen().snapshot(w, png("notebook_outoftown_remote.png")));

    // From the ninth inning on, the whole account.
    ASSERT_EQ(t.scene(1, "notebook_situation", "inning=9").reply, "ok");
    ASSERT_EQ(t.scene(1, "notebook_page", "12").reply, "ok page=12");
    rows = Rows(1);
    EXPECT_GE(find_row(rows, "BOTTOM OF INNING 9"), 0);

    // Our own account in the first inning.
    ASSERT_EQ(t.scene(1, "notebook_situation", "inning=1").reply, "ok");
    ASSERT_EQ(t.scene(1, "notebook_page", "13").reply, "ok page=13");
    rows = Rows(1);
    std::vector<std::string> shown;
    for (const Row& r : rows) shown.push_back(std::to_string(r.code) + ":" + r.text);
    ASSERT_FALSE(shown.empty());
    shown.erase(shown.begin());  // the league's heading
    EXPECT_EQ(shown, (std::vector<std::string>{"1:TOP OF INNING 1", "3:three", "0:plain line",
                                               "1:BOTTOM OF INNING 1"}));
    EXPECT_EQ(t.scene(1, "notebook_close").reply, "ok closed");
}

TEST_F(GameNotebook, TheGameScreensCommandsOpenIt) {
    Start("0 0 day league");
    hs::Screen& remote = t.display().screen();
    WINDOW visitor = remote.find_window("Visitor Game");
    ASSERT_NE(visitor, NULL_WIN);

    // The host user fields first: his notebook runs until he closes it,
    // and the remote user is told to wait.
    ASSERT_TRUE(t.send_scene(0, "game_command", std::to_string(SCREEN_NOTEBOOK)));
    ASSERT_EQ(t.host("wait-window Stats"), "");
    EXPECT_TRUE(has(t.host("describe Stats"), "Lineup Card")) << t.host("describe Stats");
    EXPECT_EQ(RemoteStats(), NULL_WIN) << "nothing on the remote user's screen";
    EXPECT_EQ(t.host("snapshot Stats " + png("notebook_opened_host.png")), "ok snapshot");
    EXPECT_EQ(t.host("click Stats Done"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok");
    ASSERT_TRUE(t.settle());
    WINDOW chat = remote.find_window("Chat Window");
    ASSERT_NE(chat, NULL_WIN);
    std::string said;
    for (const std::string& l : remote.describe(chat)) said += l;
    EXPECT_TRUE(has(said, "Please wait while opponent checks information...")) << said;

    // His play press hands the turn to the remote user, whose Notebook item
    // opens it on his screen.
    ASSERT_EQ(t.scene(0, "game_command", std::to_string(SCREEN_PLAY)).reply, "ok");
    ASSERT_TRUE(t.display().pump_until(
        [&] {
            const hs::MenuEntry* e = remote.menu_item(visitor, 311);
            return e && e->enabled && remote.find(visitor)->enabled;
        },
        TwoCopies::kWaitMs));
    ASSERT_TRUE(remote.choose_menu(visitor, 311));
    WINDOW w = t.display().wait_window("Stats", TwoCopies::kWaitMs);
    ASSERT_NE(w, NULL_WIN);
    const WINDOW done = ready_control(t, w, "Done");
    EXPECT_TRUE(has(RemotePages(w), "*\"") && has(RemotePages(w), " Lineup Card\"")) << RemotePages(w);
    EXPECT_TRUE(remote.snapshot(w, png("notebook_opened_remote.png")));
    ASSERT_TRUE(remote.click(done));
    // The host has handled the click once it answers its script again.
    EXPECT_EQ(t.host("echo closed"), "echo closed");
    EXPECT_EQ(RemoteStats(), NULL_WIN);
    EXPECT_TRUE(has(t.host("describe \"Chat Window\""), "Please wait while opponent checks information..."));
    EXPECT_EQ(State(1)["gotstats"], "0");
    EXPECT_TRUE(remote.find(visitor)->enabled) << "the turn is the remote user's again";

    // Command 316 (what a click on an out-of-town score sends): the
    // notebook on the scoreboard, and no word to the host user.
    ASSERT_TRUE(t.send_scene(1, "game_command", std::to_string(SCREEN_NOTEBOOK_SECOND_PAGE)));
    w = t.display().wait_window("Stats", TwoCopies::kWaitMs);
    ASSERT_NE(w, NULL_WIN);
    const WINDOW done316 = ready_control(t, w, "Done");
    EXPECT_TRUE(has(RemotePages(w), "*\"Out of Town Scoreboard\"")) << RemotePages(w);
    ASSERT_TRUE(remote.click(done316));
    EXPECT_EQ(t.host_reply(), "ok");
    EXPECT_EQ(RemoteStats(), NULL_WIN);
}

}  // namespace

}  // namespace game_notebook_test
