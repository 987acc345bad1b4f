// The remote user's autoplay goes on while the host user waits: a box, a
// question, a dialog, the schedule window or a file request of his stands
// open on the host's screen, and the run's games keep coming, to the last
// one, before he closes it. Nothing he does in it ends the run either.
// The evidence: the run's score lines as the remote copy's window holds
// them, counted while the host user's wait stands, and the schedule file
// the host wrote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/league_records.h"
#include "tests/ui/autoplay_run.h"
#include "tests/ui/season_league.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace autoplay_beside_waits_test {

constexpr const char* kLeague = "2026NC";
// The days the run plays: enough games that a wait opened after the first
// one still has many to see go by, and one left mid-run has some after it.
constexpr int kDays = 40;

using autoplayrun::first_waiting_day;
using autoplayrun::waiting_games;

// One of the host user's waits: how it is opened (the line is sent
// without waiting for its reply, since a line that opens a modal window
// replies only once it has closed), the window that stands meanwhile, how
// the host user leaves it, and the replies that come once it has gone.
struct Leave {
    std::string line;
    std::string box;  // a box the line opens (its reply comes once that closes), or none
};
struct WaitCase {
    const char* name;
    bool demo;                         // the host user's main window selects Demo first
    bool person;                       // his boxes and file requests wait for a click
    std::string open;                  // the line that opens the wait
    std::string title;                 // the window that stands
    bool midRun;                       // left while the run still plays (else once it is over)
    std::vector<Leave> leave;          // lines that close it, each answered "ok click" at once or later
    std::vector<std::string> replies;  // the later replies, in order
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

const std::string kPreferences = "Game Preferences for 2026 Demo";
const std::string kScheduleWindow = "Schedule";
const std::string kMenu = "menu Manager ";

const WaitCase kCases[] = {
    {"ErrorBox", false, false, "error 0 \"The host user's own message\"", "Error", false, {{"click Error OK", ""}},
     {"ok error"}},
    {"Question", false, false, "ask 0 1 Aside \"The host user's question\" Yes No", "Aside", false,
     {{"click Aside No", ""}}, {"answer 1"}},
    {"OptionDialog", true, false, kMenu + std::to_string(CMD_GAME_PREFERENCES), kPreferences, false,
     {{"click " + quoted(kPreferences) + " Cancel", ""}}, {"ok menu"}},
    {"FileRequest", false, true, kMenu + std::to_string(CMD_OPEN_PRINT_FILE), "Question", false,
     {{"click Question Cancel", ""}}, {"ok menu"}},
    // Cancel, then No to saving the changes: the options are read back
    // from the file, while the run still plays.
    {"ScheduleWindowCancel", true, false, kMenu + std::to_string(CMD_SCHEDULE_MAINTENANCE), kScheduleWindow, true,
     {{"click " + kScheduleWindow + " Cancel", "Cancel"}, {"click Cancel No", ""}}, {"ok click", "ok menu"}},
    {"ScheduleWindowOk", true, false, kMenu + std::to_string(CMD_SCHEDULE_MAINTENANCE), kScheduleWindow, true,
     {{"click " + kScheduleWindow + " OK", ""}}, {"ok menu"}},
};

class AutoplayBesideWaits : public TwoCopiesFixture<::testing::TestWithParam<WaitCase>> {
protected:
    AutoplayBesideWaits() : TwoCopiesFixture({.programs = TwoCopies::kScenes}) {}

    std::vector<SCH> Days() { return autoplayrun::league_days(t, kLeague); }

    // The score lines the autoplay window of a copy holds (the remote
    // user's unless said).
    int ScoreLines(int side = 1) { return autoplayrun::score_lines(t, side); }

    // Sends a line whose reply comes later.
    void Send(const std::string& line) {
        ASSERT_TRUE(t.send_host(line)) << line;
    }
};

TEST_P(AutoplayBesideWaits, TheRemoteRunPlaysEveryGameWhileTheHostUsersWaitStands) {
    const WaitCase& c = GetParam();
    autoplayrun::RunDays run;
    ASSERT_TRUE(autoplayrun::run_days(t, kLeague, 99, kDays, run));
    const int first = run.first, last = run.last, games = run.games;
    ASSERT_GE(games, 4);
    SeasonLeagueRows rows;
    ASSERT_NO_FATAL_FAILURE(readleaguerows(t, 0, rows));
    const int demoRow = rows.demo;
    ASSERT_GE(demoRow, 0) << rows.names;

    ASSERT_EQ(t.scene(1, "autoplay_open", std::to_string(first) + " " + std::to_string(last) + " 1")["open"], "1");
    WINDOW w = t.display().wait_window("Autoplay", TwoCopies::kWaitMs);
    ASSERT_NE(w, NULL_WIN);
    // The first game is in: the run is under way.
    int played = 0;
    for (int asked = 0; asked < autoplayrun::kMaxStateAsks && played < 1; ++asked) played = ScoreLines();
    ASSERT_GE(played, 1);
    ASSERT_LT(played, games) << "the run ended before the host user's wait could open";

    if (c.demo) { ASSERT_TRUE(scene(0, "manager_select", std::to_string(demoRow) + " - - leagues").ok()); }
    if (c.person) { ASSERT_EQ(t.host("person on"), "ok person"); }
    Send(c.open);
    // A question's line answers at once, and again with the answer.
    if (c.open.rfind("ask ", 0) == 0) { ASSERT_EQ(t.host_reply(), "ok ask"); }
    ASSERT_EQ(t.host("wait-enabled " + quoted(c.title)), "") << c.title;

    // While it stands, the run goes on: more games, to the last one unless
    // the host user leaves it meanwhile.
    const int opened = ScoreLines();
    auto runEnded = [&] {
        SceneValues state = t.scene(1, "autoplay_state");
        return state["done"] == "1" && state["running"] == "0";
    };
    int now = opened;
    for (int asked = 0; asked < autoplayrun::kMaxStateAsks && now < opened + 2 && now < games; ++asked)
        now = ScoreLines();
    EXPECT_GE(now, std::min(opened + 2, games)) << "the run stood still at " << now << " of " << games << " games";
    auto leave = [&] {
        for (const Leave& l : c.leave) {
            if (l.box.empty()) {
                ASSERT_EQ(t.host(l.line), "ok click") << l.line;
            } else {
                Send(l.line);
                ASSERT_EQ(t.host("wait-enabled " + quoted(l.box)), "") << l.box;
            }
        }
        for (const std::string& r : c.replies) EXPECT_EQ(t.host_reply(), r);
    };
    if (c.midRun) {
        ASSERT_FALSE(runEnded()) << "the run ended before the host user left his window";
        leave();
    }
    bool ended = false;
    for (int asked = 0; asked < autoplayrun::kMaxStateAsks && !ended; ++asked) ended = runEnded();
    EXPECT_TRUE(ended) << "the run stood still at " << ScoreLines() << " of " << games << " games";
    if (!c.midRun) {
        EXPECT_EQ(t.host("count-windows " + quoted(c.title)), "count 1") << "the host user's wait still stands";
        leave();
    }
    // Every game played, and the run ended as a finished run: nothing the
    // host user did stopped it.
    EXPECT_EQ(ScoreLines(), games);
    SceneValues state = t.scene(1, "autoplay_state");
    EXPECT_EQ(state["stop"], "0");
    EXPECT_EQ(state["title"], "Done");
    if (c.person) { EXPECT_EQ(t.host("person off"), "ok person"); }
    EXPECT_EQ(t.host("count-windows " + quoted(c.title)), "count 0");
    ASSERT_TRUE(t.settle());

    // Every game of the run's days is on file as played.
    EXPECT_EQ(waiting_games(Days(), first, last), 0);
}

// The other way round: the host user's run goes on, to its last game,
// while a box of the remote user's stands on his screen.
class HostAutoplayBesideARemoteBox : public AutoplayBesideWaits {};

TEST_F(HostAutoplayBesideARemoteBox, TheHostUsersRunPlaysEveryGameWhileTheRemoteUsersBoxStands) {
    autoplayrun::RunDays run;
    ASSERT_TRUE(autoplayrun::run_days(t, kLeague, 98, kDays, run));
    const int first = run.first, last = run.last, games = run.games;
    ASSERT_EQ(t.scene(0, "autoplay_open", std::to_string(first) + " " + std::to_string(last) + " 1")["open"], "1");
    int played = 0;
    for (int asked = 0; asked < autoplayrun::kMaxStateAsks && played < 1; ++asked) played = ScoreLines(0);
    ASSERT_GE(played, 1);
    ASSERT_LT(played, games) << "the run ended before the remote user's box could open";

    // A message of the remote user's, answered by him alone.
    Send("error 1 \"The remote user's own message\"");
    WINDOW box = t.display().wait_window("Error", TwoCopies::kWaitMs);
    ASSERT_NE(box, NULL_WIN);
    bool ended = false;
    for (int asked = 0; asked < autoplayrun::kMaxStateAsks && !ended; ++asked) {
        SceneValues state = t.scene(0, "autoplay_state");
        ended = state["done"] == "1" && state["running"] == "0";
    }
    EXPECT_TRUE(ended) << "the run stood still at " << ScoreLines(0) << " of " << games << " games";
    EXPECT_NE(t.display().screen().find(box), nullptr) << "the remote user's box still stands";
    EXPECT_EQ(ScoreLines(0), games);
    ASSERT_TRUE(t.display().screen().click(t.display().screen().find_control(box, "OK")));
    EXPECT_EQ(t.host_reply(), "ok error");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(waiting_games(Days(), first, last), 0);
}

INSTANTIATE_TEST_SUITE_P(HostUsersWaits, AutoplayBesideWaits, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WaitCase>& i) { return std::string(i.param.name); });

}  // namespace autoplay_beside_waits_test
