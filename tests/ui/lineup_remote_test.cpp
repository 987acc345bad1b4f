// The remote user works the lineup window on the display as a person would:
// a drag and keys change the visitors' lineup, the host user's watching copy
// follows, and OK hands the change to the engine. The same user edits the
// preset lineups (mode 0) and reads and saves them before a game (mode 1);
// what is saved is read back from the roster file.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ui/game_start.h"
#include "tests/ui/two_copies.h"
#include "ui/game/lineup_window.h"

namespace lineup_remote_test {

namespace {

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

Box box(const std::string& text) {
    Box b;
    std::sscanf(text.c_str(), "%d,%d,%d,%d", &b.left, &b.top, &b.right, &b.bottom);
    return b;
}

// The "PLAYER:POSITION" entries of a slots list.
std::vector<std::string> entries(const std::string& slots) {
    std::vector<std::string> out;
    std::istringstream in(slots);
    for (std::string item; std::getline(in, item, ',');) out.push_back(item);
    return out;
}

std::string spaced(std::string s) {
    for (char& c : s)
        if (c == '_') c = ' ';
    return s;
}

class RemoteLineup : public TwoCopiesTest {
protected:
    RemoteLineup() : TwoCopiesTest({.programs = TwoCopies::kScenes, .game = "0 0"}) {}
    hs::Screen& screen() { return t.display().screen(); }
    std::map<std::string, std::string> State(int side) {
        return t.scene(side, "lineup_state");
    }
    std::map<std::string, std::string> Window() { return t.scene(1, "lineup2_window"); }
    // The remote copy's window, once the scene has opened it.
    void Find(const std::string& title) {
        win = t.display().wait_window(title, 20000);
        ASSERT_NE(win, NULL_WIN) << title;
        ASSERT_TRUE(t.settle());
        geometry = t.scene(1, "lineup2_geometry");
        rowheight = std::stoi(geometry["rowheight"]);
        ASSERT_GT(rowheight, 4);
    }
    // The host user's document opens the team's window on both copies.
    void OpenBoth(int team) {
        ASSERT_EQ(t.scene(0, "lineup_open", std::to_string(team)).reply, "ok 1");
        ASSERT_TRUE(t.settle());
        Find(spaced(State(1)["title"]));
    }
    void OpenRemote(int mode, int team) {
        ASSERT_EQ(t.scene(1, "lineup2_open", std::to_string(mode) + " " + std::to_string(team)).reply, "ok");
        Find(spaced(State(1)["title"]));
    }
    // Middle of row r of a list ("lineup", "bench", "pitchers").
    PNT Row(const std::string& list, int r) {
        const Box b = box(geometry[list]);
        return PNT{int16_t(b.top + 2 + r * rowheight + rowheight / 2), int16_t(b.left + 24)};
    }
    void Mouse(int16_t type, PNT where) {
        EVENT ev{};
        ev.type = type;
        ev.v.mouse.where = where;
        screen().post(win, ev);
        ASSERT_TRUE(t.settle());
    }
    // Pressed on from, moved off it, over to and released there.
    void Drag(PNT from, PNT off, PNT to) {
        Mouse(E_MOUSE_DOWN, from);
        Mouse(E_MOUSE_MOVE, off);
        Mouse(E_MOUSE_MOVE, to);
        Mouse(E_MOUSE_UP, to);
    }
    void Click(PNT where) {
        Mouse(E_MOUSE_DOWN, where);
        Mouse(E_MOUSE_UP, where);
    }
    void Press(const std::string& button) {
        WINDOW c = screen().find_control(win, button);
        ASSERT_NE(c, NULL_WIN) << button;
        ASSERT_TRUE(screen().click(c)) << button;
        ASSERT_TRUE(t.settle());
    }
    // OK or Cancel: the host answers the scripts while the remote copy's
    // window still waits on its closing requests; done once it is gone.
    void PressToClose(const std::string& button) {
        Press(button);
        for (int i = 0; i < 50 && t.scene(1, "lineup_state").reply != "none"; ++i) ASSERT_TRUE(t.settle());
        ASSERT_EQ(t.scene(1, "lineup_state").reply, "none") << "the lineup window stayed";
    }
    // The window as the remote user sees it, kept for a person to look at.
    void Keep(const std::string& name) {
        EXPECT_TRUE(screen().snapshot(win, std::string(KV_BINARY_DIR) + "/" + name + ".png"));
    }
    // The client pixels of a rectangle of the remote window.
    std::vector<uint32_t> Pixels(const Box& b) {
        std::vector<uint32_t> out;
        const hs::Window* w = screen().find(win);
        if (!w || !w->canvas) return out;
        for (int y = b.top; y <= b.bottom; ++y)
            for (int x = b.left; x <= b.right; ++x) out.push_back(w->canvas->pixel(x, y));
        return out;
    }

    WINDOW win = NULL_WIN;
    std::map<std::string, std::string> geometry;
    int rowheight = 0;
};

TEST_F(RemoteLineup, ABenchPlayerDraggedOnTheBatterUpPinchHitsOnBothCopiesAndInTheGame) {
    OpenBoth(1);  // the visitors bat first; the remote user manages them
    auto before = State(1);
    const int up = std::stoi(before["up"]);
    Drag(Row("bench", 0), Row("bench", 1), Row("lineup", up));
    auto after = State(1);
    const std::string hitter = entries(after["slots"])[9 + up];
    EXPECT_NE(hitter, entries(before["slots"])[9 + up]);
    EXPECT_EQ(hitter.substr(hitter.find(':')), ":10") << "a pinch hitter";
    EXPECT_EQ(std::stoi(after["bench"]), std::stoi(before["bench"]) - 1);
    EXPECT_EQ(State(0)["slots"], after["slots"]) << "the host user's watching copy follows";
    EXPECT_EQ(State(0)["bench"], after["bench"]);
    EXPECT_EQ(t.state()["trapped"], "0") << "the drop let the pointer go";

    PressToClose("OK");
    EXPECT_EQ(t.scene(1, "lineup_state").reply, "none");
    EXPECT_EQ(t.scene(0, "lineup_state").reply, "none") << "the watching copy closes with it";
    auto game = t.scene(0, "lineup_host");
    EXPECT_EQ(entries(game["lineups"])[9 + up], hitter) << "the engine has him batting";
    EXPECT_EQ(game["result"], "1");
}

TEST_F(RemoteLineup, AKeyPutsAPitcherOnTheMoundOnBothCopiesAndInTheGame) {
    ASSERT_EQ(t.scene(0, "lineup2_bottom_half").reply, "ok");  // the visitors take the field
    OpenBoth(1);
    auto before = State(1);
    Click(Row("pitchers", 0));
    ASSERT_TRUE(screen().key('1', false, false, true)) << "Alt-1: the pitcher's position";
    ASSERT_TRUE(t.settle());
    auto after = State(1);
    EXPECT_NE(after["pitcher"], before["pitcher"]);
    EXPECT_EQ(State(0)["pitcher"], after["pitcher"]) << "the watching copy follows";
    EXPECT_EQ(State(0)["slots"], after["slots"]);

    PressToClose("OK");
    auto game = t.scene(0, "lineup_host");
    EXPECT_EQ(game["pitchers"].substr(game["pitchers"].find(',') + 1), after["pitcher"])
        << "the engine's current pitcher";
    EXPECT_NE(game["sub"].find("Sub-"), std::string::npos) << game["sub"];
}

TEST_F(RemoteLineup, DragsStartFromThePitcherLineAndFromThePositionLabels) {
    ASSERT_EQ(t.scene(0, "lineup2_bottom_half").reply, "ok");
    ASSERT_EQ(t.scene(0, "lineup2_option", "35 2").reply, "ok");  // pitch counts
    OpenBoth(1);
    auto before = State(1);
    const std::string line = Window()["pitcherline"];
    EXPECT_NE(line.find(")"), std::string::npos) << line;
    EXPECT_NE(line.find("/", line.find(")")), std::string::npos) << "the pitch counts follow: " << line;

    // The pitcher line dragged onto a pitcher: he takes the mound.
    const Box pitcher = box(geometry["pitcherline"]);
    const PNT on{int16_t((pitcher.top + pitcher.bottom) / 2), int16_t(pitcher.left + 10)};
    Drag(on, PNT{int16_t(pitcher.bottom + 12), on.h}, Row("pitchers", 0));
    auto after = State(1);
    EXPECT_NE(after["pitcher"], before["pitcher"]);
    EXPECT_EQ(State(0)["pitcher"], after["pitcher"]) << "the watching copy follows";
    EXPECT_EQ(t.state()["trapped"], "0");

    // The shortstop's label dragged onto the first slot: he plays short now
    // and the former shortstop has no position.
    const auto slots = entries(after["slots"]);
    int shortstop = -1;
    for (int s = 0; s < 9; ++s)
        if (slots[9 + s].substr(slots[9 + s].find(':')) == ":6") shortstop = s;
    ASSERT_GE(shortstop, 0);
    // The first other slot whose man plays in the field (not the designated
    // hitter, whose place in the field the label cannot give).
    int target = -1;
    for (int s = 0; s < 9 && target < 0; ++s) {
        const std::string pos = slots[9 + s].substr(slots[9 + s].find(':') + 1);
        if (s != shortstop && std::stoi(pos) >= 2 && std::stoi(pos) <= 9) target = s;
    }
    ASSERT_GE(target, 0);
    const Box ss = box(geometry["label6"]);
    const PNT label{int16_t((ss.top + ss.bottom) / 2), int16_t((ss.left + ss.right) / 2)};
    Drag(label, PNT{int16_t(ss.bottom + 20), label.h}, Row("lineup", target));
    const auto moved = entries(State(1)["slots"]);
    EXPECT_EQ(moved[9 + target].substr(moved[9 + target].find(':')), ":6");
    EXPECT_EQ(moved[9 + shortstop].substr(moved[9 + shortstop].find(':')), ":-1");
    EXPECT_EQ(State(0)["slots"], State(1)["slots"]);
}

TEST_F(RemoteLineup, ARectangleTargetIsFramedWhileADragIsOverItAndTheDropBenchesThePlayer) {
    OpenRemote(1, 1);  // before the game: a batter of the lineup may go back to the bench
    auto before = Window();
    const Box bench = box(geometry["bench"]);
    const auto plain = Pixels(bench);
    ASSERT_FALSE(plain.empty());
    const PNT inside{int16_t((bench.top + bench.bottom) / 2), int16_t((bench.left + bench.right) / 2)};
    Mouse(E_MOUSE_DOWN, Row("lineup", 0));
    Mouse(E_MOUSE_MOVE, Row("lineup", 1));
    Mouse(E_MOUSE_MOVE, inside);
    const auto framed = Pixels(bench);
    EXPECT_NE(framed, plain) << "the frame shows over the bench";
    Keep("lineup2_bench_framed");
    Mouse(E_MOUSE_MOVE, Row("lineup", 3));
    EXPECT_EQ(Pixels(bench), plain) << "leaving takes the frame away";
    Mouse(E_MOUSE_MOVE, inside);
    Mouse(E_MOUSE_UP, inside);
    auto after = Window();
    EXPECT_EQ(entries(after["slots"])[0].substr(0, 2), "0:") << "the slot is empty";
    EXPECT_EQ(entries(after["slots"])[0].substr(2), entries(before["slots"])[0].substr(entries(before["slots"])[0].find(':') + 1))
        << "and keeps its position";
    EXPECT_EQ(std::stoi(after["bench"]), std::stoi(before["bench"]) + 1) << "the batter is back on the bench";
}

TEST_F(RemoteLineup, PresetsAreClearedRenamedCopiedAndWrittenToTheRosterFile) {
    OpenRemote(0, 1);
    auto stored = t.scene(1, "lineup2_presets", "1");
    auto w = Window();
    EXPECT_EQ(w["mode"], "0");
    EXPECT_EQ(w["preset"], "0");
    EXPECT_EQ(w["presets"], "5");
    EXPECT_EQ(w["name"], stored["name0"]);
    EXPECT_EQ(w["slots"], stored["preset0"]);
    EXPECT_EQ(w["clear"], "1");
    EXPECT_EQ(w["copy"], "1");
    Keep("lineup2_presets");

    // Clear empties the preset shown; its batters go back to the bench.
    Press("Clear");
    w = Window();
    EXPECT_EQ(w["slots"], "0:-1,0:-1,0:-1,0:-1,0:-1,0:-1,0:-1,0:-1,0:-1");
    // A new name, then preset 3: the name stays with preset 1.
    WINDOW name = screen().find_control(win, stored["name0"] == "-" ? "" : spaced(stored["name0"]));
    ASSERT_NE(name, NULL_WIN);
    ASSERT_TRUE(screen().click(name));
    screen().set_text_sel(name, 0, 14);
    ASSERT_TRUE(screen().type("Opening Day"));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(Window()["name"], "Opening_Day");
    WINDOW presets = NULL_WIN;
    for (WINDOW c : screen().find(win)->children)
        if (const hs::Window* k = screen().find(c); k && k->type == WC_LISTBUTTON) presets = c;
    ASSERT_NE(presets, NULL_WIN);
    ASSERT_TRUE(screen().select_row(presets, 2));
    ASSERT_TRUE(t.settle());
    w = Window();
    EXPECT_EQ(w["row"], "2");
    EXPECT_EQ(w["slots"], stored["preset2"]);
    EXPECT_EQ(screen().list_row(presets, 0).value_or(""), "1-Opening Day");

    // Copy preset 3 to preset 5: the question, answered on the display.
    Press("Copy");
    WINDOW question = t.display().wait_window("Copy Lineup", 20000);
    ASSERT_NE(question, NULL_WIN);
    ASSERT_TRUE(t.settle());
    ASSERT_TRUE(screen().click(screen().find_control(question, "Copy to lineup 5")));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(Window()["row"], "4");
    EXPECT_EQ(Window()["slots"], stored["preset2"]);

    PressToClose("OK");
    auto saved = t.scene(1, "lineup2_presets", "1 reload");
    EXPECT_EQ(saved["name0"], "Opening_Day");
    EXPECT_EQ(saved["preset0"], "0:-1,0:-1,0:-1,0:-1,0:-1,0:-1,0:-1,0:-1,0:-1");
    EXPECT_EQ(saved["preset4"], stored["preset2"]);
    EXPECT_EQ(saved["name4"], stored["name4"]) << "a copy keeps the target's name";
    EXPECT_EQ(saved["preset1"], stored["preset1"]);
}

TEST_F(RemoteLineup, APresetIsReadIntoTheGamesLineupAndTheChangedLineupSavedBack) {
    ASSERT_EQ(t.scene(1, "lineup2_option", "13 1").reply, "ok");  // league games: Save is offered
    OpenRemote(1, 1);
    EXPECT_EQ(Window()["save"], "0") << "nothing read yet";
    auto stored = t.scene(1, "lineup2_presets", "1");
    WINDOW read = NULL_WIN;
    for (WINDOW c : screen().find(win)->children)
        if (const hs::Window* k = screen().find(c); k && k->type == WC_LISTBUTTON) read = c;
    ASSERT_NE(read, NULL_WIN);
    EXPECT_EQ(screen().list_first_selected(read), -1);
    ASSERT_TRUE(screen().select_row(read, 3));
    ASSERT_TRUE(t.settle());
    auto w = Window();
    EXPECT_EQ(w["save"], "1");
    const auto preset = entries(stored["preset3"]), read3 = entries(w["slots"]);
    ASSERT_EQ(read3.size(), 9u);
    int same = 0;
    for (int s = 0; s < 9; ++s) same += read3[s] == preset[s];
    EXPECT_GE(same, 8) << "the preset, the pitcher put in where the team has no DH: " << w["slots"];
    Keep("lineup2_read");

    // The first two batters change places (key 2 on slot 1), then Save.
    Click(Row("lineup", 0));
    ASSERT_TRUE(screen().key('2'));
    ASSERT_TRUE(t.settle());
    w = Window();
    const auto moved = entries(w["slots"]);
    EXPECT_EQ(moved[0], read3[1]);
    EXPECT_EQ(moved[1], read3[0]);
    const std::string hostUndo = t.scene(0, "undo_text").reply;
    Press("Save");
    const auto saved = entries(t.scene(1, "lineup2_presets", "1 reload")["preset3"]);
    ASSERT_EQ(saved.size(), 9u);
    for (int s = 0; s < 9; ++s) {
        const bool pitcher = moved[s].substr(moved[s].find(':')) == ":1";
        EXPECT_EQ(saved[s], pitcher ? "0:-1" : moved[s]) << "slot " << s + 1 << " (the pitcher is kept out)";
    }

    // The save is one operation of the remote user's, his alone to take
    // back: the club's file as it was, then as he saved it again.
    EXPECT_EQ(t.scene(1, "undo_text").reply, "ok Undo Save Lineup");
    EXPECT_EQ(t.scene(0, "undo_text").reply, hostUndo) << "the host user's undo is not touched";
    EXPECT_EQ(t.scene(1, "undo_text", "run").reply, "ok Redo Save Lineup");
    EXPECT_EQ(t.scene(1, "lineup2_presets", "1 reload")["preset3"], stored["preset3"]);
    EXPECT_EQ(t.scene(1, "undo_text", "run").reply, "ok Undo Save Lineup");
    EXPECT_EQ(entries(t.scene(1, "lineup2_presets", "1 reload")["preset3"]), saved);
}

// The step between plays finds that a person's team needs him: the host
// does not fill the lineup itself, the game waits for the managing user in
// his lineup window, and goes on once he has answered.
class AskedLineup : public RemoteLineup {
protected:
    // The managing user's window, once the step has opened it on both
    // copies.
    void WaitAsked(int side) {
        std::string state;
        for (int i = 0; i < 100 && (state = t.scene(side, "lineup_state").reply) == "none"; ++i)
            ASSERT_TRUE(t.settle());
        ASSERT_EQ(state.rfind("ok", 0), 0u) << "no lineup window: " << state;
        Find(spaced(words(state)["title"]));
    }
    // The step's reply, once the answer has let it end.
    std::string StepReply() {
        std::string reply;
        for (int i = 0; i < 5 && reply.rfind("ok result=", 0) != 0; ++i) reply = t.host_reply();
        return reply;
    }
    bool Shows(const std::string& text) {
        for (const std::string& s : t.display().shown_texts(win))
            if (s.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(AskedLineup, APinchHitterIsAskedOfTheRemoteUserAndTheStepGoesOnAfterHisOk) {
    // The visitors bat and are the remote user's; their batter up is gone.
    ASSERT_EQ(t.scene(0, "between_case", "empty=3").reply, "ok case");
    ASSERT_TRUE(t.send_scene(0, "between_step"));
    WaitAsked(1);
    EXPECT_TRUE(Shows("Pinch hitter must be selected!")) << "the prompt, in his window";
    auto remote = State(1), host = State(0);
    EXPECT_EQ(remote["lists"], "111") << "his own team's window takes his input";
    EXPECT_EQ(host["lists"], "000") << "the host user only watches";
    EXPECT_EQ(host["title"], remote["title"]);
    EXPECT_EQ(entries(remote["slots"])[9 + 3].substr(0, 2), "0:") << "the slot waits for him";
    Keep("asked_pinch_hitter_remote");

    // Cancel leaves the slot empty: he is asked again, in a new window.
    const WINDOW asked = win;
    Press("Cancel");
    ASSERT_TRUE(t.display().pump_until([&] { return !screen().valid(asked); }, TwoCopies::kWaitMs));
    WaitAsked(1);
    EXPECT_NE(win, asked);
    Drag(Row("bench", 0), Row("bench", 1), Row("lineup", 3));
    const std::string hitter = entries(State(1)["slots"])[9 + 3];
    EXPECT_EQ(hitter.substr(hitter.find(':')), ":10");
    Press("OK");
    const std::string reply = StepReply();
    EXPECT_EQ(reply.rfind("ok result=1", 0), 0u) << reply;
    const size_t first = reply.find("mustchangelineup(1,2,Pinch_hitter_must_be_selected!,-1)");
    ASSERT_NE(first, std::string::npos) << reply;
    EXPECT_NE(reply.find("mustchangelineup(1,", first + 1), std::string::npos) << "asked twice: " << reply;
    EXPECT_NE(reply.find("putonsubstack(1,2,4," + hitter.substr(0, hitter.find(':')) + ",10)"), std::string::npos)
        << reply;
    EXPECT_EQ(reply.find("playdump"), std::string::npos) << reply;
    EXPECT_NE(reply.find("CheckForMouse(2)"), std::string::npos) << "the step went on to its end: " << reply;
    EXPECT_EQ(entries(t.scene(0, "lineup_host")["lineups"])[9 + 3], hitter) << "the engine has him batting";
    EXPECT_EQ(t.scene(0, "lineup_state").reply, "none");
    EXPECT_EQ(t.scene(1, "lineup_state").reply, "none");
}

TEST_F(AskedLineup, TheHostUsersDefenceIsCompletedInHisWindowWhileTheRemoteUserWatches) {
    // The home club is in the field and is the host user's: its last
    // fielder in the order has left and nobody plays his position (the
    // designated hitter's slot would leave the defence whole).
    ASSERT_EQ(t.scene(0, "between_case", "checkhalf=1").reply, "ok case");
    const std::vector<std::string> before = entries(t.scene(0, "lineup_host")["lineups"]);
    ASSERT_GE(before.size(), 9u);
    int slot = -1;
    for (int s = 8; s >= 0 && slot < 0; --s) {
        const int position = std::atoi(before[s].substr(before[s].find(':') + 1).c_str());
        if (position >= 2 && position <= 9) slot = s;
    }
    ASSERT_GE(slot, 0) << "no fielder in the home order";
    const std::string key = std::to_string(slot + 1);
    ASSERT_EQ(t.scene(0, "lineup2_blank_slot", "0 " + std::to_string(slot)).reply, "ok");
    ASSERT_TRUE(t.send_scene(1, "between_step"));
    WaitAsked(0);
    EXPECT_EQ(State(0)["lists"], "111") << "the host user answers";
    EXPECT_EQ(State(1)["lists"], "000") << "the remote user watches";
    EXPECT_EQ(State(0)["ok"], "0") << "an incomplete defence cannot be confirmed";
    EXPECT_TRUE(Shows("Select missing positions")) << "the watching copy shows the prompt too";
    ASSERT_EQ(t.scene(0, "lineup_select", "1 0").reply, "ok");
    ASSERT_EQ(t.scene(0, "lineup_key", "1 " + key).reply, "ok");
    EXPECT_EQ(State(1)["slots"], State(0)["slots"]) << "the watching copy follows";
    ASSERT_EQ(State(0)["ok"], "1");
    ASSERT_EQ(t.scene(0, "lineup_command", std::to_string(LINEUP_OK)).reply, "ok");
    const std::string reply = StepReply();
    EXPECT_NE(reply.find("mustchangelineup(0,2,Select_missing_positions,-1)"), std::string::npos) << reply;
    EXPECT_NE(reply.find("putonsubstack(0,2," + key + ","), std::string::npos) << reply;
    EXPECT_EQ(reply.find("playdump"), std::string::npos) << reply;
    EXPECT_NE(reply.find("CheckForMouse(2)"), std::string::npos) << reply;
}

TEST_F(AskedLineup, TheRemoteUserLeavingWhileAskedEndsTheWaitAndTheStepReportsIt) {
    ASSERT_EQ(t.scene(0, "between_case", "empty=3").reply, "ok case");
    ASSERT_TRUE(t.send_scene(0, "between_step"));
    WaitAsked(1);
    const std::string title = spaced(State(0)["title"]);
    t.display().disconnect();
    // Nobody is left to answer for the visitors: the host does not wait
    // for ever, and the step reports the empty slot as it does when nobody
    // can be asked.
    const std::string reply = StepReply();
    EXPECT_EQ(reply.rfind("ok result=", 0), 0u) << reply;
    EXPECT_NE(reply.find("playdump(1,53,0)"), std::string::npos) << reply;
    EXPECT_EQ(t.host("count-windows \"" + title + "\""), "count 0") << "the host user's watching window went too";
}

}  // namespace

}  // namespace lineup_remote_test
