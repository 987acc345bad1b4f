// Autoplay's steps follow one another without time passing: with the
// application machine's clock held still from the run's first tick, a run
// of many games goes to its end. What waits between two steps is still
// handled there first: the runner's Stop ends the run after the game under
// way, and a box the other user opens comes up mid-run and stands while the
// run plays on to its last game. Either copy's run.
// The evidence: the autoplay window's score lines and buttons (its copy's
// state), the schedule file the host wrote, and the held clock's reading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/league_records.h"
#include "tests/ui/autoplay_run.h"
#include "tests/ui/two_copies.h"

namespace autoplay_steps_test {

constexpr const char* kLeague = "2026NC";
// Enough games that the run is still far from its end when the test acts
// on it after the first one.
constexpr int kDays = 40;
// What the clock is moved on once the window stands: its first tick is
// due, and from then on the clock stands.
constexpr int kFirstTickMs = 1000;

using autoplayrun::first_waiting_day;
using autoplayrun::waiting_games;

enum class During { kNothing, kStop, kOtherUsersBox };

struct StepCase {
    const char* name;
    int side;  // whose autoplay runs
    During during;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

const StepCase kCases[] = {
    {"RemoteRunAlone", 1, During::kNothing},
    {"HostRunAlone", 0, During::kNothing},
    {"RemoteRunStopped", 1, During::kStop},
    {"HostRunStopped", 0, During::kStop},
    {"RemoteRunBesideTheHostUsersBox", 1, During::kOtherUsersBox},
    {"HostRunBesideTheRemoteUsersBox", 0, During::kOtherUsersBox},
};

class AutoplaySteps : public TwoCopiesFixture<::testing::TestWithParam<StepCase>> {
protected:
    AutoplaySteps() : TwoCopiesFixture({.programs = TwoCopies::kScenes}) {}

    std::vector<SCH> Days() { return autoplayrun::league_days(t, kLeague); }

    // The score lines of the run's window on side.
    int ScoreLines(int side) { return autoplayrun::score_lines(t, side); }
    // Asked until the run's first game is in.
    int FirstGameIn(int side) {
        int played = 0;
        for (int asked = 0; asked < autoplayrun::kMaxStateAsks && played < 1; ++asked) played = ScoreLines(side);
        return played;
    }
    // Sends a host line whose reply comes later.
    void Send(const std::string& line) {
        ASSERT_TRUE(t.send_host(line)) << line;
    }
};

TEST_P(AutoplaySteps, TheRunGoesOnWithTheClockStandingAndWhatWaitsIsHandledBetweenTwoGames) {
    const StepCase& c = GetParam();
    const int other = 1 - c.side;
    autoplayrun::RunDays run;
    ASSERT_TRUE(autoplayrun::run_days(t, kLeague, 97, kDays, run));
    const int first = run.first, last = run.last, games = run.games;
    ASSERT_GE(games, 20);

    ASSERT_EQ(scene(0, "runtime_clock", "hold").reply, "ok");
    ASSERT_EQ(t.scene(c.side, "autoplay_open", std::to_string(first) + " " + std::to_string(last) + " 1")["open"], "1");
    WINDOW remoteWindow = NULL_WIN;
    if (c.side == 1) {
        remoteWindow = t.display().wait_window("Autoplay", TwoCopies::kWaitMs);
        ASSERT_NE(remoteWindow, NULL_WIN);
    }
    ASSERT_EQ(scene(0, "runtime_clock", "move " + std::to_string(kFirstTickMs)).reply, "ok");

    int stoppedAt = -1;
    if (c.during == During::kStop && c.side == 1) {
        // Stop pressed while the first game is under way: the display has
        // not yet answered the round trip that ends its step.
        ASSERT_TRUE(t.display().pump_until(
            [&] {
                for (const std::string& s : t.display().shown_texts(remoteWindow))
                    if (s.find("(Playing)") != std::string::npos) return true;
                return false;
            },
            autoplayrun::kRunWaitMs));
        ASSERT_TRUE(t.display().screen().click(t.display().screen().find_control(remoteWindow, "Stop")));
        stoppedAt = 1;
    } else if (c.during == During::kStop) {
        // The host user's click comes between two games: the run stops
        // after the one under way.
        const int played = FirstGameIn(0);
        ASSERT_GE(played, 1);
        ASSERT_LT(played, games) << "the run ended before the host user could press Stop";
        ASSERT_EQ(t.host("click Autoplay Stop"), "ok click");
    }

    int opened = -1;
    if (c.during == During::kOtherUsersBox) {
        const int played = FirstGameIn(c.side);
        ASSERT_GE(played, 1);
        ASSERT_LT(played, games) << "the run ended before the other user's box could open";
        Send("error " + std::to_string(other) + " \"The other user's own message\"");
        if (other == 0) {
            ASSERT_EQ(t.host("wait-enabled Error"), "");
        } else {
            ASSERT_NE(t.display().wait_window("Error", TwoCopies::kWaitMs), NULL_WIN);
        }
        // Up between two games, long before the run's end.
        opened = ScoreLines(c.side);
        EXPECT_LT(opened, games) << "the box came only once the run was over";
    }

    ASSERT_TRUE(autoplayrun::run_ended(t, c.side)) << "the run stood still at " << ScoreLines(c.side) << " of "
                                                   << games << " games";
    const int played = ScoreLines(c.side);
    SceneValues state = t.scene(c.side, "autoplay_state");
    EXPECT_EQ(state["title"], "Done");
    EXPECT_EQ(state["stop"], "0");
    // The clock moved only as the test moved it.
    EXPECT_EQ(scene(0, "runtime_clock", "read").reply, "ok " + std::to_string(kFirstTickMs));

    if (c.during == During::kOtherUsersBox) {
        // The box still stands, and the run played every game beside it.
        if (other == 0) {
            EXPECT_EQ(t.host("count-windows Error"), "count 1");
            EXPECT_EQ(t.host("click Error OK"), "ok click");
        } else {
            WINDOW box = t.display().screen().find_window("Error");
            ASSERT_NE(box, NULL_WIN) << "the remote user's box still stands";
            ASSERT_TRUE(t.display().screen().click(t.display().screen().find_control(box, "OK")));
        }
        EXPECT_EQ(t.host_reply(), "ok error");
        EXPECT_GT(played, opened);
    }
    ASSERT_EQ(scene(0, "runtime_clock", "free").reply, "ok");
    ASSERT_TRUE(t.settle());

    // What the window lists is what the schedule holds as played.
    const int left = waiting_games(Days(), first, last);
    EXPECT_EQ(games - left, played);
    if (c.during == During::kStop) {
        if (stoppedAt > 0) { EXPECT_EQ(played, stoppedAt); }
        EXPECT_GE(played, 1);
        EXPECT_LT(played, games);
    } else {
        EXPECT_EQ(played, games);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, AutoplaySteps, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

}  // namespace autoplay_steps_test
