// The game's entry dialogs on a game of the sample league: "Recreate Play"
// (manual entry) builds the play entry the engine then plays, refuses
// runners that pass each other and more outs than the inning has left;
// "Quick Substitute" puts a pinch hitter, a pinch runner or a new pitcher
// into the game through the engine and tells both screens.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ui/help_check.h"
#include "tests/ui/edit_widgets_scenes.h"
#include "tests/ui/game_start.h"
#include "tests/ui/two_copies.h"

namespace recreate_test {

namespace {

using edit_scenes::controls_of;

// Byte n of an entry given as hex.
int entrybyte(const std::string& hex, int n) { return std::stoi(hex.substr(size_t(2 * n), 2), nullptr, 16); }

class PlayEntryDialogs : public TwoCopiesTest {
protected:
    PlayEntryDialogs() : TwoCopiesTest({.programs = TwoCopies::kScenes, .game = "0 0"}) {}
    void Prepare() override {
        s = &t.display().screen();
        visitor = s->find_window("Visitor Game");
        ASSERT_NE(visitor, NULL_WIN);
    }

    // The top of the first with outs and runners ("OUTS R1 R2 R3 [dice]"),
    // the visitors' manager to act.
    std::map<std::string, std::string> Situation(const std::string& args) {
        const std::string reply = t.scene(0, "recreate_situation", args).reply;
        EXPECT_EQ(reply.rfind("ok ", 0), 0u) << reply;
        // The menu's new state reached the display: with the item enabled
        // before and after, a look at it alone could see the old state.
        EXPECT_TRUE(t.settle());
        // The remote user's menu shows his turn.
        const bool visitors = args.find("defence") == std::string::npos;
        EXPECT_TRUE(t.display().pump_until(
            [&] {
                const hs::MenuEntry* e = s->menu_item(visitor, 301);
                return e && e->enabled == visitors;
            },
            TwoCopies::kWaitMs));
        return words(reply);
    }
    std::map<std::string, std::string> Entry(const std::string& k) {
        return t.scene(0, "recreate_entry", k);
    }
    std::map<std::string, std::string> Team(int team, const std::string& more = "") {
        return t.scene(0, "recreate_team", std::to_string(team) + " " + more);
    }

    // A menu command of one copy's screen sent without waiting for its
    // reply (it comes when the dialog it opens closes).
    void Send(int side, int command) {
        ASSERT_TRUE(t.send_scene(side, "game_command", std::to_string(command)));
    }
    // Whether the display's transcript has the line since index from.
    bool Since(size_t from, const std::string& line) {
        const std::vector<std::string>& tr = t.display().transcript();
        return std::find(tr.begin() + long(std::min(from, tr.size())), tr.end(), line) != tr.end();
    }
    // The dialog of the title once it runs its modal loop (all built).
    WINDOW Modal(size_t from, const std::string& title) {
        if (!t.display().pump_until([&] { return Since(from, "< EXECUTE xvt_win_process_modal"); }, TwoCopies::kWaitMs))
            return NULL_WIN;
        return s->find_window(title);
    }
    // The remote user's command and the dialog it opens on the display.
    WINDOW OpenRemote(int command, const std::string& title) {
        const size_t from = t.display().transcript().size();
        Send(1, command);
        return Modal(from, title);
    }
    // A menu command chosen on the remote user's screen, waited on until
    // it has ended; or, with a dialog title, until that dialog runs.
    WINDOW Menu(MENU_TAG command, const std::string& dialog = "") {
        const size_t from = t.display().transcript().size();
        if (!s->choose_menu(visitor, command)) return NULL_WIN;
        if (!dialog.empty()) return Modal(from, dialog);
        return t.display().pump_until([&] { return Since(from, "< RETURN E_COMMAND"); }, TwoCopies::kWaitMs) ? visitor
                                                                                                              : NULL_WIN;
    }
    // A person's action on the display, waited on until the application
    // has answered the control event it makes (a wait for quiet alone is
    // not enough on a busy machine).
    bool Control(const std::function<bool()>& act) {
        const size_t from = t.display().transcript().size();
        if (!act()) return false;
        return t.display().pump_until([&] { return Since(from, "< RETURN E_CONTROL"); }, TwoCopies::kWaitMs);
    }
    // Row of the dialog's list (both from 0), as the remote user picks it.
    bool Choose(WINDOW dialog, size_t list, int row) {
        std::vector<WINDOW> lists = controls_of(*s, dialog, WC_LISTBUTTON);
        return list < lists.size() && Control([&] { return s->select_row(lists[list], row); });
    }
    std::string Row(WINDOW dialog, size_t list, int row) {
        std::vector<WINDOW> lists = controls_of(*s, dialog, WC_LISTBUTTON);
        return list < lists.size() ? s->list_row(lists[list], row).value_or("") : "";
    }
    bool Enabled(WINDOW dialog, size_t list) {
        std::vector<WINDOW> lists = controls_of(*s, dialog, WC_LISTBUTTON);
        const hs::Window* k = list < lists.size() ? s->find(lists[list]) : nullptr;
        return k && k->enabled;
    }
    bool ButtonEnabled(WINDOW dialog, const std::string& title) {
        const hs::Window* k = s->find(s->find_control(dialog, title));
        return k && k->enabled;
    }
    // Presses a button of the dialog.
    void Press(WINDOW dialog, const std::string& title) {
        ASSERT_TRUE(Control([&] { return s->click(s->find_control(dialog, title)); })) << title;
    }
    // The command that opened the dialog has ended and the dialog is gone.
    void Closed(WINDOW dialog) {
        EXPECT_EQ(t.host_reply(), "ok") << "the command ended";
        // The reply and the display's last requests come on two sockets:
        // the display is settled before its screen is looked at.
        EXPECT_TRUE(t.settle());
        EXPECT_FALSE(s->valid(dialog)) << "the dialog closed";
    }
    std::string Png(const std::string& name) {
        std::string dir = t.root() + "/png";
        std::filesystem::create_directories(dir);
        return dir + "/" + name + ".png";
    }

    hs::Screen* s = nullptr;
    WINDOW visitor = NULL_WIN;
};

// The lists of the dialog in order: result, batter, the runners present,
// fielder. -1: no choice on that list.
struct PlayCase {
    const char* name;
    const char* situation;  // outs and the bases taken
    int result, batter;
    int runners[3];
    int fielder;
    int byte6, byte7, byte9, byte10;
    int batterOn;  // the base the engine puts the batter on (0: none to see)
};

const PlayCase kPlays[] = {
    {"bases empty, single", "0 0 0 0", 0, 2, {-1, -1, -1}, -1, 0x01, 0, 0x00, 0x08, 1},
    {"home run", "0 0 0 0", 5, 5, {-1, -1, -1}, -1, 0x06, 0, 0x00, 0x40, 0},
    {"error charged to the short stop", "0 0 0 0", 13, 2, {-1, -1, -1}, 5, 0x8e, 6, 0x00, 0x08, 1},
    {"two out, batter out, runner from third scores", "2 0 0 1", 9, 0, {-1, -1, 2}, -1, 0x4a, 0, 0x80, 0x05, 0},
    {"one out, runner from first and batter out", "1 1 0 0", 16, 0, {0, -1, -1}, -1, 0x11, 0, 0x00, 0x86, 0},
    {"double, runners to third and home", "0 1 1 0", 2, 3, {3, 3, -1}, -1, 0x03, 0, 0x22, 0x10, 2},
    {"single, every runner up one", "0 1 1 1", 0, 2, {2, 2, 2}, -1, 0x01, 0, 0x91, 0x08, 1},
    {"triple, runner from first scores", "0 1 0 0", 4, 4, {4, -1, -1}, -1, 0x05, 0, 0x04, 0x20, 3},
    {"fielder's choice, runner from third out", "0 0 1 1", 17, 2, {-1, 1, 0}, -1, 0x12, 0, 0x40, 0x09, 1},
    {"fielder's choice, runner from second out", "0 0 1 0", 17, 2, {-1, 0, -1}, -1, 0x12, 0, 0x08, 0x09, 1},
};

TEST_F(PlayEntryDialogs, RecreatePlayBuildsThePlayEntryTheEngineThenPlays) {
    const std::string manual = Entry("0")["manual"];
    for (const PlayCase& c : kPlays) {
        SCOPED_TRACE(c.name);
        auto before = Situation(c.situation);
        WINDOW dialog = OpenRemote(301, "Recreate Play");
        ASSERT_NE(dialog, NULL_WIN);
        size_t list = 0;
        ASSERT_TRUE(Choose(dialog, list++, c.result));
        ASSERT_TRUE(Choose(dialog, list++, c.batter));
        for (int r : c.runners)
            if (r >= 0) { ASSERT_TRUE(Choose(dialog, list++, r)); }
        if (c.fielder >= 0) { ASSERT_TRUE(Choose(dialog, list, c.fielder)); }
        ASSERT_TRUE(ButtonEnabled(dialog, "OK"));
        Press(dialog, "OK");
        Closed(dialog);

        auto after = Entry(before["pspointer"]);
        const std::string& e = after["entry"];
        ASSERT_EQ(e.size(), 28u);
        EXPECT_EQ(entrybyte(e, 2), std::stoi(before["batter"]));
        EXPECT_EQ(entrybyte(e, 3), std::stoi(before["r1"]));
        EXPECT_EQ(entrybyte(e, 4), std::stoi(before["r2"]));
        EXPECT_EQ(entrybyte(e, 5), std::stoi(before["r3"]));
        EXPECT_EQ(entrybyte(e, 6), c.byte6);
        EXPECT_EQ(entrybyte(e, 7), c.byte7);
        EXPECT_EQ(entrybyte(e, 9), c.byte9);
        EXPECT_EQ(entrybyte(e, 10), c.byte10);
        for (int n : {8, 11, 12, 13}) EXPECT_EQ(entrybyte(e, n), 0) << "byte " << n;
        EXPECT_EQ(after["psplay"].substr(4), e.substr(4)) << "the entry built is the one on the stack";
        EXPECT_EQ(std::stoi(after["pspointer"]), std::stoi(before["pspointer"]) + 1) << "the engine played it";
        if (c.batterOn) { EXPECT_EQ(after["r" + std::to_string(c.batterOn)], before["batter"]); }
    }
    EXPECT_EQ(std::stoi(Entry("0")["manual"]), std::stoi(manual) + int(std::size(kPlays)));
}

TEST_F(PlayEntryDialogs, RecreatePlayOpensWithNothingChosenAndTheFielderListFollowsTheResult) {
    auto before = Situation("0 1 0 1");
    WINDOW dialog = OpenRemote(301, "Recreate Play");
    ASSERT_NE(dialog, NULL_WIN);
    // Result, batter, the runners on 1st and 3rd, fielder.
    std::vector<WINDOW> lists = controls_of(*s, dialog, WC_LISTBUTTON);
    ASSERT_EQ(lists.size(), 5u);
    for (WINDOW l : lists) EXPECT_EQ(s->list_first_selected(l), -1);
    EXPECT_EQ(s->list_count(lists[0]), 41);
    EXPECT_EQ(Row(dialog, 1, 2), "Goes to 1st");
    EXPECT_EQ(s->list_count(lists[1]), 6);
    EXPECT_EQ(Row(dialog, 2, 2), "Goes to 2nd") << "the runner on 1st";
    EXPECT_EQ(s->list_count(lists[2]), 5);
    EXPECT_EQ(s->list_count(lists[3]), 3) << "the runner on 3rd: out, stays, scores";
    EXPECT_EQ(Row(dialog, 4, 5), "Short Stop");
    EXPECT_FALSE(Enabled(dialog, 4));
    EXPECT_FALSE(ButtonEnabled(dialog, "OK"));
    EXPECT_TRUE(s->snapshot(dialog, Png("recreate_open")));
    EXPECT_TRUE(remotehelpshows(t, dialog, "Recreate Play"));

    ASSERT_TRUE(Choose(dialog, 0, 13));  // an error result
    EXPECT_TRUE(Enabled(dialog, 4));
    ASSERT_TRUE(Choose(dialog, 4, 2));
    ASSERT_TRUE(Choose(dialog, 1, 2));
    ASSERT_TRUE(Choose(dialog, 2, 2));
    ASSERT_TRUE(Choose(dialog, 3, 1));
    EXPECT_TRUE(ButtonEnabled(dialog, "OK"));
    EXPECT_TRUE(s->snapshot(dialog, Png("recreate_error")));
    ASSERT_TRUE(Choose(dialog, 0, 0));  // a single after all
    EXPECT_FALSE(Enabled(dialog, 4));
    EXPECT_TRUE(ButtonEnabled(dialog, "OK"));
    Press(dialog, "OK");
    Closed(dialog);
    auto after = Entry(before["pspointer"]);
    EXPECT_EQ(entrybyte(after["entry"], 6), 0x01);
    EXPECT_EQ(entrybyte(after["entry"], 7), 0) << "the fielder chosen for the error is not written";
}

TEST_F(PlayEntryDialogs, RunnersThatPassOrShareABaseAreRefusedAndTheDialogStays) {
    auto before = Situation("0 1 0 0");
    WINDOW dialog = OpenRemote(301, "Recreate Play");
    ASSERT_NE(dialog, NULL_WIN);
    ASSERT_TRUE(Choose(dialog, 0, 2));  // double
    ASSERT_TRUE(Choose(dialog, 1, 3));  // batter to 2nd
    ASSERT_TRUE(Choose(dialog, 2, 1));  // the runner stays on 1st
    const size_t posted = s->posted().size();
    Press(dialog, "OK");
    ASSERT_EQ(s->posted().size(), posted + 1);
    EXPECT_EQ(s->posted().back().kind, "error");
    EXPECT_EQ(s->posted().back().text,
              "Invalid combination of advancement options. Players may not pass each other or end up on the same base");
    EXPECT_TRUE(s->valid(dialog));
    EXPECT_EQ(s->list_first_selected(controls_of(*s, dialog, WC_LISTBUTTON)[1]), 3) << "the choices stay";
    ASSERT_TRUE(Choose(dialog, 2, 4));  // the runner scores instead
    Press(dialog, "OK");
    Closed(dialog);
    auto after = Entry(before["pspointer"]);
    EXPECT_EQ(entrybyte(after["entry"], 9), 0x04);
    EXPECT_EQ(entrybyte(after["entry"], 10), 0x10);

    // The runner from 2nd to 3rd while the runner on 3rd stays: one base.
    before = Situation("0 0 1 1");
    dialog = OpenRemote(301, "Recreate Play");
    ASSERT_NE(dialog, NULL_WIN);
    ASSERT_TRUE(Choose(dialog, 0, 0));
    ASSERT_TRUE(Choose(dialog, 1, 2));
    ASSERT_TRUE(Choose(dialog, 2, 2));  // 2nd to 3rd
    ASSERT_TRUE(Choose(dialog, 3, 1));  // 3rd stays
    Press(dialog, "OK");
    EXPECT_EQ(s->posted().back().text.rfind("Invalid combination", 0), 0u);
    EXPECT_TRUE(s->valid(dialog));
    Press(dialog, "Cancel");
    Closed(dialog);
    EXPECT_EQ(Entry("0")["pspointer"], before["pspointer"]);
}

// The dialog does not limit the men marked Out: a play with more outs than
// the inning has left goes to the engine, which refuses it with its own
// message and leaves the game as it was.
TEST_F(PlayEntryDialogs, RecreatePlayLeavesAFourthOutToTheEngineWhichRefusesIt) {
    auto before = Situation("2 1 0 0");
    WINDOW dialog = OpenRemote(301, "Recreate Play");
    ASSERT_NE(dialog, NULL_WIN);
    ASSERT_TRUE(Choose(dialog, 0, 16));  // double play
    ASSERT_TRUE(Choose(dialog, 1, 0));   // batter out
    ASSERT_TRUE(Choose(dialog, 2, 0));   // runner out: a fourth out
    ASSERT_TRUE(s->click(s->find_control(dialog, "OK")));
    // The engine's message, on the screen of the user who entered the play.
    WINDOW box = t.display().wait_window("Error", TwoCopies::kWaitMs);
    ASSERT_NE(box, NULL_WIN) << "the engine tells the remote user";
    ASSERT_TRUE(t.display().pump_until([&] { return s->find_control(box, "OK") != NULL_WIN; }, TwoCopies::kWaitMs));
    ASSERT_TRUE(t.settle());
    const std::string refusal = "More outs than remain in the inning: the play was not entered.";
    bool told = s->find_control(box, refusal) != NULL_WIN;
    for (const std::string& text : t.display().shown_texts(box)) told = told || text.find("More outs") != std::string::npos;
    EXPECT_TRUE(told) << refusal;
    ASSERT_TRUE(s->click(s->find_control(box, "OK")));
    Closed(dialog);
    auto unchanged = Entry(before["pspointer"]);
    EXPECT_EQ(unchanged["pspointer"], before["pspointer"]) << "no play was entered";
    EXPECT_EQ(unchanged["outs"], "2");
    EXPECT_EQ(unchanged["half"], "0") << "the visitors still bat";

    // One of them out is the third out, and ends the half.
    dialog = OpenRemote(301, "Recreate Play");
    ASSERT_NE(dialog, NULL_WIN);
    ASSERT_TRUE(Choose(dialog, 0, 9));  // ground out
    ASSERT_TRUE(Choose(dialog, 1, 0));  // batter out
    ASSERT_TRUE(Choose(dialog, 2, 2));  // runner to 2nd
    Press(dialog, "OK");
    Closed(dialog);
    auto after = Entry(before["pspointer"]);
    EXPECT_EQ(entrybyte(after["entry"], 10), 0x05);
    EXPECT_EQ(after["half"], "1") << "three out: the home team bats";
}

TEST_F(PlayEntryDialogs, ThePlayPressOpensRecreatePlayInManualEntryAndCancelChangesNothing) {
    auto before = Situation("0 0 0 0 defence");
    auto entry = Entry(before["pspointer"]);
    // The defence's press only hands the play to the offence.
    EXPECT_EQ(t.host("menu \"Home Game\" 301"), "ok menu");
    ASSERT_TRUE(t.display().pump_until(
        [&] {
            const hs::MenuEntry* e = s->menu_item(visitor, 301);
            return e && e->enabled;
        },
        TwoCopies::kWaitMs));
    EXPECT_EQ(t.host("count-windows \"Recreate Play\""), "count 0");
    EXPECT_EQ(s->find_window("Recreate Play"), NULL_WIN);

    // The offence's press opens the dialog on the remote user's screen.
    const size_t from = t.display().transcript().size();
    WINDOW dialog = Menu(301, "Recreate Play");
    ASSERT_NE(dialog, NULL_WIN);
    EXPECT_EQ(controls_of(*s, dialog, WC_LISTBUTTON).size(), 3u) << "bases empty: result, batter, fielder";
    Press(dialog, "Cancel");
    ASSERT_TRUE(t.display().pump_until([&] { return Since(from, "< RETURN E_COMMAND"); }, TwoCopies::kWaitMs))
        << "the play command ended";
    EXPECT_FALSE(s->valid(dialog));
    auto after = Entry(before["pspointer"]);
    EXPECT_EQ(after["entry"], entry["entry"]);
    EXPECT_EQ(after["psplay"], entry["psplay"]);
    EXPECT_EQ(after["manual"], entry["manual"]);
    EXPECT_EQ(after["pspointer"], before["pspointer"]);
    // The screen went on as after a play: still the offence's turn.
    auto away = t.scene(1, "game_state");
    EXPECT_EQ(away["defenseReady"], "1");
    EXPECT_EQ(away["mask"], "ffffffffffffffff");
    EXPECT_EQ(away["enabled"].rfind("301", 0), 0u) << away["enabled"];

    // With the dice the same press plays at once, without the dialog.
    before = Situation("0 0 0 0 dice");
    // The new situation reaches the remote user's menu a round trip later.
    ASSERT_TRUE(t.display().pump_until(
        [&] {
            const hs::MenuEntry* e = s->menu_item(visitor, 301);
            return e && e->enabled;
        },
        TwoCopies::kWaitMs));
    ASSERT_EQ(Menu(301), visitor);
    EXPECT_EQ(s->find_window("Recreate Play"), NULL_WIN);
    EXPECT_EQ(std::stoi(Entry("0")["pspointer"]), std::stoi(before["pspointer"]) + 1);
}

// The nth word group "CODE:POSITION" of a lineup list.
std::pair<int, int> slotof(const std::string& lineup, int n) {
    std::istringstream in(lineup);
    std::string item;
    for (int i = 0; i <= n; ++i) std::getline(in, item, ',');
    size_t colon = item.find(':');
    return {std::stoi(item.substr(0, colon)), std::stoi(item.substr(colon + 1))};
}

std::string decoded(std::string text) {
    for (char& c : text) c = c == '~' ? ' ' : c;
    return text;
}

TEST_F(PlayEntryDialogs, QuickSubstituteSendsAPinchHitterTheEngineBatsAndBothScreensAreTold) {
    Situation("0 0 0 0 dice");
    auto team = Team(1);
    const int up = std::stoi(team["up"]);
    const bool dh = team["dh"] != "0";

    // Cancel changes nothing and writes nothing.
    ASSERT_EQ(t.scene(0, "pbp_clear").reply, "ok");
    ASSERT_EQ(t.scene(1, "pbp_clear").reply, "ok");
    WINDOW dialog = OpenRemote(317, "Quick Substitute");
    ASSERT_NE(dialog, NULL_WIN);
    Press(dialog, "Cancel");
    Closed(dialog);
    EXPECT_EQ(Team(1)["lineup"], team["lineup"]);
    EXPECT_EQ(t.scene(1, "pbp_lines").reply, "ok -");

    dialog = OpenRemote(317, "Quick Substitute");
    ASSERT_NE(dialog, NULL_WIN);
    std::vector<WINDOW> lists = controls_of(*s, dialog, WC_LISTBUTTON);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(s->list_count(lists[0]), dh ? 10 : 9);
    EXPECT_EQ(Row(dialog, 0, up).rfind("*- ", 0), 0u) << Row(dialog, 0, up);
    const int other = (up + 4) % 9;
    EXPECT_EQ(Row(dialog, 0, other).rfind(std::to_string(other + 1) + "- ", 0), 0u) << Row(dialog, 0, other);
    EXPECT_FALSE(ButtonEnabled(dialog, "OK"));
    // A man neither at the plate nor on base cannot be replaced at bat.
    ASSERT_TRUE(Choose(dialog, 1, 0));
    ASSERT_TRUE(Choose(dialog, 0, other));
    EXPECT_FALSE(ButtonEnabled(dialog, "OK"));
    ASSERT_TRUE(Choose(dialog, 0, up));
    EXPECT_TRUE(ButtonEnabled(dialog, "OK"));
    EXPECT_TRUE(s->snapshot(dialog, Png("recreate_quick_sub")));
    const std::string substitute = Row(dialog, 1, 0);
    Press(dialog, "OK");
    Closed(dialog);

    auto after = Team(1);
    auto [code, position] = slotof(after["lineup"], up);
    EXPECT_NE(code, slotof(team["lineup"], up).first);
    EXPECT_EQ(position, 10) << "a pinch hitter";
    EXPECT_EQ(Team(1, "status=" + std::to_string(code))["status"], "G");
    EXPECT_EQ(after["matchup"], std::to_string(code)) << "he is the engine's batter now";
    const std::string line = "Quick Sub- " + substitute + ", PH";
    EXPECT_NE(decoded(t.scene(1, "pbp_lines").reply).find(line), std::string::npos) << line;
    EXPECT_NE(decoded(t.scene(0, "pbp_lines").reply).find(line), std::string::npos) << "both screens";
    EXPECT_EQ(t.scene(1, "game_state")["defenseReady"], "0") << "the defence answers the change";

    // The engine plays him: the next play's entry names him as the batter.
    auto next = Situation("0 0 0 0 dice");
    EXPECT_EQ(next["batter"], std::to_string(code));
    ASSERT_EQ(Menu(301), visitor);
    EXPECT_EQ(entrybyte(Entry(next["pspointer"])["entry"], 2), code);
}

TEST_F(PlayEntryDialogs, QuickSubstituteSendsAPinchRunnerOntoTheRunnersBase) {
    auto before = Situation("1 1 0 0 dice");
    const int up = std::stoi(Team(1)["up"]);
    const int slot = (up + 1) % 9;
    WINDOW dialog = OpenRemote(317, "Quick Substitute");
    ASSERT_NE(dialog, NULL_WIN);
    ASSERT_TRUE(Choose(dialog, 0, slot));
    ASSERT_TRUE(Choose(dialog, 1, 1));
    ASSERT_TRUE(ButtonEnabled(dialog, "OK"));
    Press(dialog, "OK");
    Closed(dialog);
    auto [code, position] = slotof(Team(1)["lineup"], slot);
    EXPECT_NE(std::to_string(code), before["r1"]);
    EXPECT_EQ(position, 11) << "a pinch runner";
    EXPECT_EQ(Entry("0")["r1"], std::to_string(code)) << "he stands on first";
}

TEST_F(PlayEntryDialogs, QuickSubstituteBringsInANewPitcherForTheTeamInTheField) {
    // The top of the first: the host user's team fields and acts first.
    auto team = Team(0);
    const bool dh = team["dh"] != "0";
    Send(0, 317);
    ASSERT_EQ(t.host("wait-enabled \"Quick Substitute\""), "");
    const std::string described = t.host("describe \"Quick Substitute\"");
    // The slot list's rows and the substitute list's rows, as shown.
    std::vector<std::vector<std::string>> rows;
    for (size_t at = described.find("listbutton"); at != std::string::npos; at = described.find("listbutton", at + 1)) {
        size_t open = described.find('{', at), close = described.find('}', open);
        std::vector<std::string> list;
        for (size_t q = described.find('"', open); q != std::string::npos && q < close;) {
            size_t end = described.find('"', q + 1);
            list.push_back(described.substr(q + 1, end - q - 1));
            q = described.find('"', end + 1);
        }
        rows.push_back(list);
    }
    ASSERT_EQ(rows.size(), 2u) << described;
    int slot = -1, pitcher = -1;
    for (size_t r = 0; r < rows[0].size(); ++r)
        if (rows[0][r].size() > 2 && rows[0][r].compare(rows[0][r].size() - 2, 2, " P") == 0) slot = int(r);
    for (size_t r = 0; r < rows[1].size() && pitcher < 0; ++r)
        if (rows[1][r].find(" -F") != std::string::npos) pitcher = int(r);
    ASSERT_GE(slot, 0) << described;
    ASSERT_GE(pitcher, 0) << described;
    EXPECT_EQ(slot == 9, dh) << "with the designated hitter the pitcher has his own row";
    EXPECT_EQ(t.host("select \"Quick Substitute\" 0 " + std::to_string(slot)), "ok select");
    EXPECT_EQ(t.host("select \"Quick Substitute\" 1 " + std::to_string(pitcher)), "ok select");
    EXPECT_EQ(t.host("snapshot \"Quick Substitute\" " + Png("recreate_quick_sub_pitcher")), "ok snapshot");
    EXPECT_EQ(t.host("click \"Quick Substitute\" OK"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok") << "the command ended";

    auto after = Team(0);
    EXPECT_NE(after["pitcher"], team["pitcher"]);
    EXPECT_EQ(Team(0, "status=" + after["pitcher"])["status"], "G");
    if (!dh) { EXPECT_EQ(slotof(after["lineup"], slot).first, std::stoi(after["pitcher"])); }
    std::string name = rows[1][size_t(pitcher)];
    name = name.substr(0, name.find(" -F"));
    EXPECT_NE(decoded(t.scene(1, "pbp_lines").reply).find("Quick Sub- " + name + ", P"), std::string::npos);
}

}  // namespace

}  // namespace recreate_test
