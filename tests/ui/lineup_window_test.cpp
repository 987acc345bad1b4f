// The lineup window on both copies during a game of the sample league: the
// owner's copy acts, the other watches and follows; keys that address no
// slot change nothing; a watching window takes no command, key or control;
// the title names the club in the field; OK queues the substitutions.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "tests/ui/game_start.h"
#include "tests/ui/two_copies.h"
#include "ui/game/lineup_window.h"

namespace {

class LineupWindows : public TwoCopiesTest {
protected:
    LineupWindows() : TwoCopiesTest({.programs = TwoCopies::kScenes, .game = "0 0"}) {}
    // Opens team's window from the host user's document: both copies'.
    void Open(int team) {
        ASSERT_EQ(t.scene(0, "lineup_open", std::to_string(team)).reply, "ok 1");
        ASSERT_TRUE(t.settle());
    }
    std::map<std::string, std::string> State(int side) {
        return t.scene(side, "lineup_state");
    }
};

TEST_F(LineupWindows, BothCopiesShowTheTeamAndTheWatchingCopyTakesNoInput) {
    Open(0);
    auto host = State(0), remote = State(1);
    EXPECT_EQ(host["partner"], "1");
    EXPECT_EQ(remote["partner"], "1");
    EXPECT_EQ(host["slots"], remote["slots"]);
    EXPECT_EQ(host["row0"], remote["row0"]);
    EXPECT_EQ(host["title"], remote["title"]);
    EXPECT_EQ(host["lists"], "111") << "the host user manages the home team";
    EXPECT_EQ(remote["lists"], "000");
    EXPECT_EQ(remote["ok"], "0");
    EXPECT_EQ(remote["cancel"], "0");
    EXPECT_EQ(remote["switch"], "0");
    EXPECT_NE(host["bench"], "0");

    std::string dir = t.root() + "/png";
    std::filesystem::create_directories(dir);
    std::string title = host["title"];
    for (char& c : title)
        if (c == '_') c = ' ';
    EXPECT_EQ(t.host("snapshot \"" + title + "\" " + dir + "/lineup_host.png"), "ok snapshot");
    WINDOW w = t.display().screen().find_window(title);
    ASSERT_NE(w, NULL_WIN);
    EXPECT_TRUE(t.display().screen().snapshot(w, dir + "/lineup_remote.png"));
}

TEST_F(LineupWindows, TheTitleNamesTheClubInTheField) {
    // The home team fields in the first half: the title names it, in the
    // visitors' window too, on both copies.
    Open(1);
    EXPECT_EQ(State(0)["title"], "Home_Lineup_-_" + State(0)["home"]) << State(0)["title"];
    EXPECT_EQ(State(1)["title"], State(0)["title"]);
    EXPECT_EQ(State(1)["lists"], "111") << "the remote user manages the visitors";
    EXPECT_EQ(State(0)["lists"], "000");
    // Home/Visitor on the owner's copy: the shown team changes, the club
    // in the field does not.
    EXPECT_EQ(t.scene(1, "lineup_command", std::to_string(LINEUP_SWITCH_TEAM)).reply, "ok");
    EXPECT_EQ(State(1)["team"], "0");
    EXPECT_EQ(State(1)["lists"], "000") << "the other team's lineup is look-only";
    EXPECT_EQ(State(1)["switch"], "1") << "but the user can switch back";
    EXPECT_EQ(State(1)["title"], State(0)["title"]);
    EXPECT_EQ(State(0)["title"].rfind("Home_Lineup_-_", 0), 0u) << "the watching copy follows";
}

TEST_F(LineupWindows, KeysThatAddressNoSlotChangeNothing) {
    Open(0);
    const std::string before = State(0)["slots"];
    ASSERT_EQ(t.scene(0, "lineup_select", "1 0").reply, "ok");
    for (const char* key : {"0", ":"}) {
        ASSERT_EQ(t.scene(0, "lineup_key", std::string("1 ") + key).reply, "ok");
        EXPECT_EQ(State(0)["slots"], before) << key;
        ASSERT_EQ(t.scene(0, "lineup_select", "1 0").reply, "ok");
    }
    // Alt with a digit past the positions gives none.
    ASSERT_EQ(t.scene(0, "lineup_key", "0 : alt").reply, "ok");
    EXPECT_EQ(State(0)["slots"], before);
    EXPECT_EQ(State(1)["slots"], before);
}

TEST_F(LineupWindows, AWatchingWindowRefusesCommandsKeysAndControls) {
    Open(0);
    const std::string before = State(1)["slots"];
    const std::string lineups = t.scene(0, "lineup_host")["lineups"];
    // The remote user watches the home team: a bench choice, a key, Home/
    // Visitor, Fatigue and OK sent to its window change nothing anywhere.
    ASSERT_EQ(t.scene(1, "lineup_select", "1 0").reply, "ok");
    ASSERT_EQ(t.scene(1, "lineup_key", "1 3").reply, "ok");
    for (const char* command : {"4038", "4052", "1", "2"})
        ASSERT_EQ(t.scene(1, "lineup_command", command).reply, "ok");
    // The same key from the display, as the remote user types it.
    std::string title = State(1)["title"];
    for (char& c : title)
        if (c == '_') c = ' ';
    WINDOW w = t.display().screen().find_window(title);
    ASSERT_NE(w, NULL_WIN);
    EVENT ev{};
    ev.type = E_CHAR;
    ev.v.chr.ch = '3';
    t.display().screen().post(w, ev);
    ASSERT_TRUE(t.settle());
    auto remote = State(1);
    EXPECT_EQ(remote["slots"], before);
    EXPECT_EQ(remote["team"], "0");
    EXPECT_EQ(State(0)["slots"], before);
    EXPECT_EQ(State(0)["enabled"], "1") << "both windows still open";
    EXPECT_EQ(t.scene(0, "lineup_host")["lineups"], lineups);
    EXPECT_EQ(t.scene(0, "lineup_host")["result"], "0");
}

TEST_F(LineupWindows, ABenchPlayerByKeyIsMirroredAndOkQueuesTheSubstitution) {
    Open(0);
    auto before = State(0);
    ASSERT_EQ(t.scene(0, "lineup_select", "1 0").reply, "ok");
    ASSERT_EQ(t.scene(0, "lineup_key", "1 3").reply, "ok");
    auto host = State(0), remote = State(1);
    EXPECT_NE(host["slots"], before["slots"]);
    EXPECT_EQ(remote["slots"], host["slots"]) << "the watching copy follows";
    EXPECT_EQ(host["bench"], std::to_string(std::stoi(before["bench"]) - 1));
    EXPECT_EQ(remote["bench"], host["bench"]);

    ASSERT_EQ(t.scene(0, "lineup_command", std::to_string(LINEUP_OK)).reply, "ok");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.scene(0, "lineup_state").reply, "none");
    EXPECT_EQ(t.scene(1, "lineup_state").reply, "none") << "the partner closes with the owner";
    auto sub = t.scene(0, "lineup_host");
    EXPECT_EQ(sub["result"], "1");
    EXPECT_NE(sub["sub"].find("Sub-"), std::string::npos) << sub["sub"];
    EXPECT_NE(sub["sub"].find("(LU_3)"), std::string::npos) << sub["sub"];
}

TEST_F(LineupWindows, TheGameScreensLineupCommandOpensBothCopies) {
    ASSERT_EQ(t.scene(1, "lineup_screen", "309").reply, "ok");
    ASSERT_TRUE(t.settle());
    auto remote = State(1), host = State(0);
    EXPECT_EQ(remote["team"], "1");
    EXPECT_EQ(remote["partner"], "1");
    EXPECT_EQ(host["partner"], "1");
    EXPECT_EQ(remote["lists"], "111");
    EXPECT_EQ(host["lists"], "000");
    ASSERT_EQ(t.scene(1, "lineup_command", std::to_string(LINEUP_CANCEL)).reply, "ok");
    EXPECT_EQ(t.scene(0, "lineup_state").reply, "none");
    EXPECT_EQ(t.scene(1, "lineup_state").reply, "none");
}

}  // namespace

namespace {

// The nth "PLAYER:POSITION" entry of a slots list (team 1 from 9).
std::string slot(const std::string& slots, int n) {
    std::istringstream in(slots);
    std::string item;
    for (int i = 0; i <= n && std::getline(in, item, ',');) ++i;
    return item;
}

TEST_F(LineupWindows, ABenchPlayerDroppedOnTheBatterUpBecomesAPinchHitter) {
    Open(1);  // the visitors bat first; the remote user manages them
    auto before = State(1);
    const int up = std::stoi(before["up"]);
    ASSERT_EQ(t.scene(1, "lineup_select", "1 0").reply, "ok");
    ASSERT_EQ(t.scene(1, "lineup_drop", TwoCopies::scene_args(LINEUP_DRAG_BENCH, LINEUP_DROP_LINEUP, up)).reply, "ok");
    auto after = State(1);
    const std::string entry = slot(after["slots"], 9 + up);
    EXPECT_NE(entry, slot(before["slots"], 9 + up));
    EXPECT_EQ(entry.substr(entry.find(':')), ":10") << "a pinch hitter";
    EXPECT_EQ(State(0)["slots"], after["slots"]) << "the watching copy follows";
    // A row that is neither the batter up nor a runner takes no one.
    const int other = (up + 4) % 9;
    ASSERT_EQ(t.scene(1, "lineup_select", "1 0").reply, "ok");
    ASSERT_EQ(t.scene(1, "lineup_drop", TwoCopies::scene_args(LINEUP_DRAG_BENCH, LINEUP_DROP_LINEUP, other)).reply, "ok");
    EXPECT_EQ(State(1)["slots"], after["slots"]);
    ASSERT_EQ(t.scene(1, "lineup_command", std::to_string(LINEUP_OK)).reply, "ok");
    auto host = t.scene(0, "lineup_host");
    EXPECT_NE(host["sub"].find("Sub-"), std::string::npos);
    EXPECT_EQ(slot(host["lineups"], 9 + up), entry) << "the engine has him batting";
}

TEST_F(LineupWindows, APitcherDroppedOnTheMoundBecomesTheCurrentPitcher) {
    Open(0);  // the home team fields first
    auto before = State(0);
    ASSERT_EQ(t.scene(0, "lineup_select", "2 0").reply, "ok");
    ASSERT_EQ(t.scene(0, "lineup_drop", TwoCopies::scene_args(LINEUP_DRAG_PITCHERS, LINEUP_DROP_POSITION + 1)).reply, "ok");
    auto after = State(0);
    EXPECT_NE(after["pitcher"], before["pitcher"]);
    EXPECT_EQ(State(1)["pitcher"], after["pitcher"]);
    ASSERT_EQ(t.scene(0, "lineup_command", std::to_string(LINEUP_OK)).reply, "ok");
    auto host = t.scene(0, "lineup_host");
    EXPECT_EQ(host["result"], "1");
    EXPECT_NE(host["sub"].find("Sub-"), std::string::npos) << host["sub"];
    EXPECT_EQ(host["pitchers"].substr(0, host["pitchers"].find(',')), after["pitcher"]) << "the engine's pitcher";
}

}  // namespace
