// The Compare Matchups window on both copies during a game of the sample
// league: the lineup window's Compare opens it for the user who acts and a
// linked, look-only copy for the other; its rows and figures are those of
// the players chosen in the game's situation; choices, "Other" and "Done"
// in the driving copy reach the other; a team without eligible players
// leaves the comparison empty with a message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <numeric>

#include "tests/ui/help_check.h"
#include "tests/ui/game_start.h"
#include "tests/ui/split_text.h"
#include "tests/ui/two_copies.h"
#include "ui/game/compare_odds.h"
#include "ui/game/compare_matchups_window.h"
#include "ui/game/lineup_window.h"

namespace compare_window_test {

namespace fs = std::filesystem;

namespace {

std::vector<float> numbers(const std::string& s) {
    std::vector<float> out;
    for (const std::string& n : split(s, ',')) out.push_back(std::strtof(n.c_str(), nullptr));
    return out;
}

std::string spaced(std::string s) {
    for (char& c : s)
        if (c == '_') c = ' ';
    return s;
}

class CompareWindows : public TwoCopiesTest {
protected:
    CompareWindows() : TwoCopiesTest({.programs = TwoCopies::kScenes, .game = "0 0"}) {}
    // The team's lineup window on both copies, then Compare pressed by the
    // user who acts for the team: on the display for the remote user's
    // visitors, through the window for the host user's home team.
    void Open(int team) {
        ASSERT_TRUE(open_lineup_windows(t, team));
        hs::Screen& remote = t.display().screen();
        WINDOW lineup = remote.find_window(spaced(t.scene(1, "lineup_state")["title"]));
        ASSERT_NE(lineup, NULL_WIN);
        if (team == 1) {
            ASSERT_TRUE(remote.click(remote.find_control(lineup, "Compare")));
            // The remote copy runs its window last, once the host copy's
            // stands; running it disables the lineup window behind it.
            ASSERT_TRUE(Until([&] { return !remote.find(lineup)->enabled; }));
        } else {
            ASSERT_EQ(t.scene(0, "lineup_command", std::to_string(LINEUP_COMPARE)).reply, "ok");
        }
        ASSERT_TRUE(t.settle());
        ASSERT_EQ(State(1)["ran"], "1");
        ASSERT_EQ(State(0)["ran"], "1");
    }
    // What the remote user does on the display is handled in the host's
    // process while the display waits: the display is served until what it
    // shows says the handling is over (the copies' own state cannot be read
    // while the remote copy waits on the display).
    template <class Condition>
    bool Until(Condition done) {
        for (int i = 0; i < 400; ++i) {
            if (done()) return true;
            const ::testing::AssertionResult settled = t.settle();
            EXPECT_TRUE(settled);
            if (!settled) break;
        }
        return done();
    }
    std::map<std::string, std::string> State(int side) {
        return t.scene(side, "compare_state");
    }
    // The compare window's list buttons on the display, in the order
    // matchup 1 pitchers, batters, matchup 2 pitchers, batters.
    std::vector<WINDOW> RemoteLists() {
        hs::Screen& remote = t.display().screen();
        std::vector<WINDOW> out;
        WINDOW w = remote.find_window("Compare Matchups");
        if (const hs::Window* k = w ? remote.find(w) : nullptr)
            for (WINDOW c : k->children)
                if (const hs::Window* ctl = remote.find(c); ctl && ctl->type == WC_LISTBUTTON) out.push_back(c);
        return out;
    }
    newplayer Card(int team, char kind, const std::string& code) {
        auto reply = t.scene(0, "compare_card", std::to_string(team) + " " + kind + " " + code);
        newplayer c;
        c.clear();
        const std::string& hex = reply["hex"];
        EXPECT_EQ(hex.size(), 2 * sizeof c.b) << kind << code;
        for (size_t i = 0; i < sizeof c.b && 2 * i + 1 < hex.size(); ++i)
            c.b[i] = uint8_t(std::strtoul(hex.substr(2 * i, 2).c_str(), nullptr, 16));
        return c;
    }
};

TEST_F(CompareWindows, TheLineupWindowsCompareOpensADrivingAndAWatchingCopy) {
    Open(1);
    auto remote = State(1), host = State(0);
    ASSERT_EQ(remote["title"], "Compare_Matchups");
    EXPECT_EQ(remote["team"], "1") << "the visitors' batters against the home pitchers";
    EXPECT_EQ(remote["watching"], "0");
    EXPECT_EQ(host["watching"], "1");
    EXPECT_EQ(host["enabled"], "0");
    EXPECT_EQ(remote["partner"], "1");
    EXPECT_EQ(host["partner"], "1");
    for (const char* key : {"team", "sel", "pitchers", "batters", "lines0", "lines1", "codes0"})
        EXPECT_EQ(remote[key], host[key]) << key;

    // The pitcher in the game first, then relievers and starters; the
    // batters in batting order with the man up marked, then the bench.
    const auto pitchers = split(remote["pitchers"], '|'), batters = split(remote["batters"], '|');
    ASSERT_FALSE(pitchers.empty());
    ASSERT_FALSE(batters.empty());
    EXPECT_EQ(pitchers[0].substr(0, 2), "*-") << remote["pitchers"];
    for (size_t r = 1; r < pitchers.size(); ++r) {
        EXPECT_TRUE(pitchers[r].rfind("r-", 0) == 0 || pitchers[r].rfind("s-", 0) == 0) << pitchers[r];
        if (r > 1) { EXPECT_LE(pitchers[r - 1].substr(0, 2), pitchers[r].substr(0, 2)); }
    }
    EXPECT_EQ(batters[0].substr(0, 2), "1*") << "the visitors' leadoff man is up";
    size_t row = 1;
    for (int n = 2; row < batters.size() && batters[row].rfind(std::to_string(n) + "-", 0) == 0; ++n) ++row;
    EXPECT_GE(row, 8u) << "eight or nine batters in the order (the pitcher's card is not a batter's)";
    for (; row < batters.size(); ++row) EXPECT_EQ(batters[row].substr(0, 2), "b-") << batters[row];
    EXPECT_EQ(remote["sel"], "0,0,0,0") << "both matchups start with the pitcher and the batter up";

    // Each matchup's nine lines share out the 216 outcomes.
    const auto lines = split(remote["lines0"], '|');
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].rfind("All_Other", 0), 0u) << lines[0];
    EXPECT_EQ(lines[8].rfind("Home_Run", 0), 0u) << lines[8];
    const auto results = numbers(remote["results0"]);
    EXPECT_NEAR(std::accumulate(results.begin(), results.end(), 0.0f), 216.0f, 1e-3);

    // The other user's lineup window has no Compare to press.
    EXPECT_EQ(t.scene(0, "lineup_command", std::to_string(LINEUP_COMPARE)).reply, "ok");
    EXPECT_EQ(State(0)["watching"], "1") << "no second window on the watching side";

    const std::string dir = t.root() + "/png";
    fs::create_directories(dir);
    hs::Screen& screen = t.display().screen();
    WINDOW w = screen.find_window("Compare Matchups");
    ASSERT_NE(w, NULL_WIN);
    EXPECT_TRUE(screen.snapshot(w, dir + "/compare_remote.png"));
    EXPECT_EQ(t.host("snapshot \"Compare Matchups\" " + dir + "/compare_host.png"), "ok snapshot");
    EXPECT_TRUE(remotehelpshows(t, w, "Compare Matchups"));
}

// Each case sets the game's state on the host, has the driving copy
// compute again and finds in both copies the figures the rules give for
// the chosen cards in that state.
TEST_F(CompareWindows, TheFiguresAreThoseOfTheChosenCardsInTheGamesSituation) {
    Open(1);
    struct Case {
        const char* name;
        const char* situation;
        bool tired;
    } cases[] = {
        {"the game's start", "outs=0", false},
        {"two out, a runner on second, the clutch rule", "outs=2 second=1 clutch=1", false},
        {"the clutch rule with the bases empty", "outs=2 second=0 clutch=1", false},
        {"the ballpark's effects off", "outs=0 clutch=0 park=0", false},
        {"the pitcher tired", "tired=1", true},
    };
    for (const Case& c : cases) {
        auto host = words(t.scene(0, "compare_situation", c.situation).reply);
        ASSERT_EQ(host.count("offense"), 1u) << c.name;
        // A choice in the driving copy computes again; matchup 2 takes the
        // second batter in the order.
        ASSERT_EQ(t.scene(1, "compare_select", "1 1 1").reply, "ok") << c.name;
        auto remote = State(1), watching = State(0);
        for (int m = 0; m < 2; ++m) {
            const std::string key = "results" + std::to_string(m);
            const auto codes = split(remote["codes" + std::to_string(m)], ',');
            ASSERT_EQ(codes.size(), 2u) << c.name;
            CompareSituation s;
            s.atBat = host["offense"] == "1";
            s.outs = std::atoi(words(c.situation)["outs"].c_str());
            s.scoringRunner = words(c.situation)["second"] == "1";
            s.ballparkEffects = host["park"] != "0";
            s.clutchRule = host["clutch"] != "0";
            s.specialCells = host["special"] != "0";
            const auto w = numbers(host["weather"]);
            s.parkSingles[0] = uint8_t(w[0]), s.parkSingles[1] = uint8_t(w[1]);
            s.parkHomers[0] = uint8_t(w[2]), s.parkHomers[1] = uint8_t(w[3]);
            float want[COMPARE_CATEGORIES];
            comparematchup(Card(0, 'p', codes[0]), Card(1, 'b', codes[1]), c.tired, s, want);
            const auto got = numbers(remote[key]);
            ASSERT_EQ(got.size(), size_t(COMPARE_CATEGORIES)) << c.name;
            const auto lines = split(remote["lines" + std::to_string(m)], '|');
            for (int k = 0; k < COMPARE_CATEGORIES; ++k) {
                EXPECT_NEAR(got[size_t(k)], want[k], 1e-3) << c.name << " matchup " << m << " " << comparecategoryname(k);
                EXPECT_EQ(spaced(lines[size_t(COMPARE_CATEGORIES - 1 - k)]), comparelinetext(k, want[k])) << c.name;
            }
            EXPECT_EQ(watching["lines" + std::to_string(m)], remote["lines" + std::to_string(m)]) << c.name;
        }
        EXPECT_EQ(watching["sel"], remote["sel"]) << c.name;
    }
    // The sample league's park and clutch cells make the cases differ.
    EXPECT_NE(t.scene(0, "compare_situation", "outs=2 second=1 clutch=1 park=1 tired=0")["weather"], "0,0,0,0")
        << "the game's weather carries the park's ranges";
}

TEST_F(CompareWindows, ChoicesOtherAndDoneInTheDrivingCopyReachTheWatchingCopy) {
    Open(1);
    hs::Screen& remote = t.display().screen();
    const auto lists = RemoteLists();
    ASSERT_EQ(lists.size(), 4u);
    // The remote user picks matchup 2's third pitcher and matchup 1's
    // fourth batter.
    ASSERT_EQ(t.scene(1, "compare_select", "1 0 2").reply, "ok");
    ASSERT_EQ(t.scene(1, "compare_select", "0 1 3").reply, "ok");
    auto chosen = State(1);
    EXPECT_EQ(chosen["sel"], "0,2,3,0");
    EXPECT_EQ(State(0)["sel"], chosen["sel"]) << "the watching copy follows";
    EXPECT_EQ(State(0)["lines1"], chosen["lines1"]);
    EXPECT_NE(chosen["lines1"], chosen["lines0"]) << "another pitcher and batter, other odds";
    for (int k = 0; k < 4; ++k) {
        const hs::Window* list = remote.find(lists[size_t(k)]);
        int shown = -1;
        for (size_t r = 0; r < list->rows.size(); ++r)
            if (list->rows[r].selected) shown = int(r);
        EXPECT_EQ(shown, k == 1 ? 3 : k == 2 ? 2 : 0) << "the display shows the choice of list " << k;
    }

    // "Other" turns the comparison round; twice, and the choices are back.
    ASSERT_EQ(t.scene(1, "compare_command", std::to_string(COMPARE_OTHER)).reply, "ok");
    EXPECT_EQ(State(1)["team"], "0");
    EXPECT_EQ(State(0)["team"], "0");
    EXPECT_EQ(State(0)["pitchers"], State(1)["pitchers"]);
    EXPECT_NE(State(1)["pitchers"], chosen["pitchers"]) << "the visitors' pitchers now";
    ASSERT_EQ(t.scene(1, "compare_command", std::to_string(COMPARE_OTHER)).reply, "ok");
    EXPECT_EQ(State(1)["team"], "1");
    EXPECT_EQ(State(1)["sel"], chosen["sel"]);
    EXPECT_EQ(State(0)["sel"], chosen["sel"]);
    EXPECT_EQ(State(1)["lines1"], chosen["lines1"]);

    // "Done" on the display closes both.
    const WINDOW w = remote.find_window("Compare Matchups");
    ASSERT_TRUE(remote.click(remote.find_control(w, "Done")));
    ASSERT_TRUE(Until([&] { return remote.find_window("Compare Matchups") == NULL_WIN; }));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.scene(1, "compare_state").reply, "none");
    EXPECT_EQ(t.scene(0, "compare_state").reply, "none");
    EXPECT_EQ(t.scene(1, "lineup_state")["enabled"], "1");
    EXPECT_EQ(t.scene(0, "lineup_state")["partner"], "1");
}

TEST_F(CompareWindows, TheWatchingCopyTakesNoCommandOfItsOwn) {
    Open(0);  // the host user drives the home team's comparison
    auto before = State(1);
    ASSERT_EQ(before["watching"], "1");
    ASSERT_EQ(t.scene(1, "compare_select", "0 0 2").reply, "ok");
    for (long command : {COMPARE_OTHER, COMPARE_DONE})
        ASSERT_EQ(t.scene(1, "compare_command", std::to_string(command)).reply, "ok");
    auto after = State(1), driver = State(0);
    EXPECT_EQ(after["team"], before["team"]);
    EXPECT_EQ(driver["sel"], before["sel"]) << "the driving copy saw nothing";
    EXPECT_EQ(driver["team"], "0");
    EXPECT_EQ(after["partner"], "1") << "both still open";
    // The driving copy's own choice still reaches the watcher.
    ASSERT_EQ(t.scene(0, "compare_select", "0 0 2").reply, "ok");
    EXPECT_EQ(State(1)["sel"], State(0)["sel"]);
    ASSERT_EQ(t.scene(0, "compare_command", std::to_string(COMPARE_DONE)).reply, "ok");
    EXPECT_EQ(t.scene(1, "compare_state").reply, "none");
    EXPECT_EQ(t.scene(0, "compare_state").reply, "none");
}

TEST_F(CompareWindows, AWatchingCopyWhoseDriverWentTakesItsUsersInputAndCanClose) {
    Open(1);
    ASSERT_EQ(State(0)["watching"], "1");
    ASSERT_EQ(t.scene(1, "compare_gone").reply, "ok");
    ASSERT_TRUE(t.settle());
    auto host = State(0);
    EXPECT_EQ(host["watching"], "0");
    EXPECT_EQ(host["enabled"], "1");
    EXPECT_EQ(host["partner"], "0");
    ASSERT_EQ(t.scene(0, "compare_command", std::to_string(COMPARE_OTHER)).reply, "ok");
    EXPECT_EQ(State(0)["team"], "0");
    ASSERT_EQ(t.scene(0, "compare_command", std::to_string(COMPARE_DONE)).reply, "ok");
    EXPECT_EQ(t.scene(0, "compare_state").reply, "none");
}

TEST_F(CompareWindows, ATeamWithoutEligiblePlayersLeavesTheComparisonEmptyWithAMessage) {
    struct Case {
        const char* unavailable;
        const char* message;
    } cases[] = {{"1 b", "No_eligible_batter"}, {"0 p", "No_eligible_pitcher"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unavailable);
        ASSERT_EQ(t.scene(0, "compare_unavailable", c.unavailable).reply, "ok");
        Open(1);
        for (int side : {1, 0}) {
            auto s = State(side);
            ASSERT_EQ(s["title"], "Compare_Matchups") << side;
            for (const char* line : {"lines0", "lines1"}) {
                const auto lines = split(s[line], '|');
                ASSERT_FALSE(lines.empty());
                EXPECT_EQ(lines[0], c.message) << side;
            }
            for (const char* key : {"results0", "results1"}) {
                const auto r = numbers(s[key]);
                EXPECT_EQ(std::accumulate(r.begin(), r.end(), 0.0f), 0.0f) << side;
            }
        }
        // The other way round there is something to weigh.
        ASSERT_EQ(t.scene(1, "compare_command", std::to_string(COMPARE_OTHER)).reply, "ok");
        const auto r = numbers(State(1)["results0"]);
        EXPECT_NEAR(std::accumulate(r.begin(), r.end(), 0.0f), 216.0f, 1e-3);
        EXPECT_EQ(State(0)["team"], "0");
        ASSERT_EQ(t.scene(1, "compare_command", std::to_string(COMPARE_DONE)).reply, "ok");
        ASSERT_EQ(t.scene(1, "lineup_command", std::to_string(LINEUP_CANCEL)).reply, "ok");
        ASSERT_TRUE(t.settle());
    }
}

}  // namespace

}  // namespace compare_window_test
