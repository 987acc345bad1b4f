// A run of automatic play commits its files a few days together in a small
// league: each commit holds, days whole, at least the games of a full day
// of the largest league (15), and the run's last day commits whatever is
// left. The evidence: the day journal's flushes while the run plays (one
// a commit), and the schedule the host wrote at its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/league_records.h"
#include "tests/ui/autoplay_run.h"
#include "tests/ui/two_copies.h"

namespace autoplay_commits_test {

constexpr const char* kLeague = "2026NC";  // six clubs: three games a day
constexpr int kDays = 12;
constexpr int kGamesACommit = 15;

using autoplayrun::first_waiting_day;
using autoplayrun::waiting_games;

class AutoplayCommits : public TwoCopiesFixture<::testing::Test> {
protected:
    AutoplayCommits() : TwoCopiesFixture({.programs = TwoCopies::kScenes}) {}

    std::vector<SCH> Days() { return autoplayrun::league_days(t, kLeague); }
};

TEST_F(AutoplayCommits, ASmallLeaguesDaysCommitAFewTogetherAndTheLastDayWhatIsLeft) {
    autoplayrun::RunDays run;
    ASSERT_TRUE(autoplayrun::run_days(t, kLeague, 97, kDays, run));
    const std::vector<SCH>& before = run.before;
    const int first = run.first, last = run.last, games = run.games;
    // The commits the rule makes, and the days with a game (one commit
    // each, were each day committed alone).
    int commits = 0, playdays = 0, held = 0;
    for (int d = first; d <= last; ++d) {
        const int today = waiting_games(before, d, d);
        playdays += today > 0;
        held += today;
        if ((today > 0 && held >= kGamesACommit) || d == last) {
            ++commits;
            held = 0;
        }
    }
    ASSERT_GE(games, 2 * kGamesACommit);
    ASSERT_GT(playdays, commits);

    ASSERT_EQ(t.scene(0, "journal_flushes", "count").reply, "ok");
    ASSERT_EQ(t.scene(1, "autoplay_open", std::to_string(first) + " " + std::to_string(last) + " 1")["open"], "1");
    ASSERT_TRUE(autoplayrun::run_ended(t, 1));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.scene(0, "journal_flushes", "read").reply, "ok " + std::to_string(commits));
    EXPECT_EQ(waiting_games(Days(), first, last), 0) << "every game of the run is on disk";
}

}  // namespace autoplay_commits_test
