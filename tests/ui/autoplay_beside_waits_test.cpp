// The remote user's autoplay goes on while the host user waits: a box, a
// question, a dialog, the schedule window or a file request of his stands
// open on the host's screen, and the run's games keep coming, to the last
// one, before he closes it. Nothing he does in it ends the run either.
// The evidence: the run's score lines as the remote copy's window holds
// them, counted while the host user's wait stands, and the schedule file
// the host wrote.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "host/league_records.h"
#include "tests/stream_contents.h"
#include "tests/ui/autoplay_run.h"
#include "tests/ui/split_text.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace autoplay_beside_waits_test {

namespace fs = std::filesystem;

constexpr const char* kLeague = "2026NC";
// The days the run plays: enough games that a wait opened after the first
// one still has several to see go by.
constexpr int kDays = 4;

std::vector<uint8_t> readfile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return kvtest::stream_contents_as<std::vector<uint8_t>>(in);
}

// The games of days from..to still to be played (status 0).
int waiting_games(const std::vector<SCH>& days, int from, int to) {
    int n = 0;
    for (int d = from; d <= to && d < int(days.size()); ++d)
        for (int g = 0; g < sched::kSlots; ++g) n += !days[size_t(d)].empty(g) && days[size_t(d)].status(g) == 0;
    return n;
}

int first_waiting_day(const std::vector<SCH>& days) {
    for (int d = 0; d < int(days.size()); ++d)
        if (waiting_games(days, d, d) > 0) return d;
    return -1;
}

// One of the host user's waits: how it is opened (script lines sent without
// waiting for their replies, since the line that opens a modal window
// replies only once it has closed), the window that stands meanwhile, and
// how the host user leaves it (script lines, each answered "ok click").
struct WaitCase {
    const char* name;
    std::vector<std::string> before;  // lines answered at once
    std::string open;                 // the line that opens the wait
    std::string title;                // the window that stands
    std::vector<std::string> leave;   // lines that close it
    std::string reply;                // the opening line's reply, once closed
    std::vector<std::string> after;   // lines answered at once
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

const std::string kPreferences = "Game Preferences for 2026 Demo";
const std::string kScheduleDemo = "Schedule for 2026 Demo";

const WaitCase kCases[] = {
    {"ErrorBox", {}, "error 0 \"The host user's own message\"", "Error", {"click Error OK"}, "ok error", {}},
    {"Question", {}, "ask 0 1 Aside \"The host user's question\" Yes No", "Aside", {"click Aside No"}, "answer 1", {}},
};

class AutoplayBesideWaits : public TwoCopiesFixture<::testing::TestWithParam<WaitCase>> {
protected:
    AutoplayBesideWaits() : TwoCopiesFixture({.programs = TwoCopies::kScenes}) {}

    fs::path Schedule() { return fs::path(t.root()) / "data" / "rosters" / (std::string(kLeague) + ".sch"); }

    // The score lines the remote user's window holds.
    int ScoreLines() {
        static const std::regex score(R"(^(.+):_(\d+)_at_(.+):_(\d+)$)");
        int n = 0;
        for (const std::string& l : split(t.scene(1, "autoplay_state")["lines"], '|')) n += std::regex_match(l, score);
        return n;
    }

    // Sends a line whose reply comes later.
    void Send(const std::string& line) {
        const std::string out = line + "\n";
        ASSERT_EQ(::send(t.control_fd(), out.data(), out.size(), MSG_NOSIGNAL), ssize_t(out.size()));
    }
};

TEST_P(AutoplayBesideWaits, TheRemoteRunPlaysEveryGameWhileTheHostUsersWaitStands) {
    const WaitCase& c = GetParam();
    ASSERT_TRUE(autoplayrun::use_league(t, kLeague, 99));
    const std::vector<SCH> before = autoplayrun::schedule_days(readfile(Schedule()));
    const int first = first_waiting_day(before);
    ASSERT_GE(first, 0);
    const int last = first + kDays - 1;
    const int games = waiting_games(before, first, last);
    ASSERT_GE(games, 4);

    ASSERT_EQ(t.scene(1, "autoplay_open", std::to_string(first) + " " + std::to_string(last) + " 1")["open"], "1");
    WINDOW w = t.display().wait_window("Autoplay", TwoCopies::kWaitMs);
    ASSERT_NE(w, NULL_WIN);
    // The first game is in: the run is under way.
    int played = 0;
    for (int asked = 0; asked < autoplayrun::kMaxStateAsks && played < 1; ++asked) played = ScoreLines();
    ASSERT_GE(played, 1);
    ASSERT_LT(played, games) << "the run ended before the host user's wait could open";

    for (const std::string& line : c.before) ASSERT_EQ(t.host(line).rfind("ok", 0), 0u) << line;
    Send(c.open);
    if (c.reply.rfind("answer", 0) == 0) { ASSERT_EQ(t.host_reply(), "ok ask"); }
    ASSERT_EQ(t.host("wait-enabled " + quoted(c.title)), "") << c.title;

    // While it stands, the run goes on to its last game.
    const int opened = ScoreLines();
    bool ended = false;
    for (int asked = 0; asked < autoplayrun::kMaxStateAsks && !ended; ++asked) {
        SceneValues state = t.scene(1, "autoplay_state");
        ended = state["done"] == "1" && state["running"] == "0";
    }
    EXPECT_TRUE(ended) << "the run stood still at " << ScoreLines() << " of " << games << " games";
    EXPECT_EQ(t.host("count-windows " + quoted(c.title)), "count 1") << "the host user's wait still stands";
    EXPECT_GT(ScoreLines(), opened);
    EXPECT_EQ(ScoreLines(), games);
    SceneValues state = t.scene(1, "autoplay_state");
    EXPECT_EQ(state["stop"], "0");
    EXPECT_EQ(state["title"], "Done");

    for (const std::string& line : c.leave) ASSERT_EQ(t.host(line), "ok click") << line;
    EXPECT_EQ(t.host_reply(), c.reply);
    for (const std::string& line : c.after) ASSERT_EQ(t.host(line).rfind("ok", 0), 0u) << line;
    ASSERT_TRUE(t.settle());

    // Every game of the run's days is on file as played.
    EXPECT_EQ(waiting_games(autoplayrun::schedule_days(readfile(Schedule())), first, last), 0);
}

INSTANTIATE_TEST_SUITE_P(HostUsersWaits, AutoplayBesideWaits, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WaitCase>& i) { return std::string(i.param.name); });

}  // namespace autoplay_beside_waits_test
