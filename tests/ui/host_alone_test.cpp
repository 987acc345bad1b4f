// The host user alone: the host program's remote copy listens for a
// display that never comes (as before a remote user connects), and the
// host user works on his own screen meanwhile. The evidence: the league's
// schedule as the host wrote it, the host's autoplay window as its scenes
// read it, the messages posted to the host user, and the program's end.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/league_records.h"
#include "tests/ui/two_copies.h"

namespace host_alone_test {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLeague = "2026NC";
constexpr int kMaxStateAsks = 100000;

class HostAlone : public TwoCopiesFixture<> {
protected:
    HostAlone() : TwoCopiesFixture({.programs = TwoCopies::kScenes, .link = TwoCopies::kNoDisplay}) {}

    std::vector<SCH> Schedule() {
        std::ifstream in(fs::path(t.root()) / "data" / "rosters" / (std::string(kLeague) + ".sch"), std::ios::binary);
        const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<SCH> days(b.size() / sizeof(SCH));
        for (size_t d = 0; d < days.size(); ++d) std::memcpy(days[d].b, b.data() + d * sizeof(SCH), sizeof(SCH));
        return days;
    }

    // The host program, told to quit, ends of itself, cleanly.
    void ExpectQuitEnds() {
        ASSERT_EQ(t.host("quit"), "ok quit");
        EXPECT_TRUE(t.ends_within(10000)) << "the host program still runs";
        EXPECT_EQ(t.exit_status(), 0);
    }
};

// Quit ends the program while its remote copy still listens.
TEST_F(HostAlone, QuitEndsTheProgramWhileNoDisplayHasConnected) {
    EXPECT_EQ(t.state()["remote_running"], "1") << "the remote copy listens";
    ExpectQuitEnds();
}

// The host user's autoplay plays his league's day with nobody linked: the
// run holds the league as the host user's, plays each game of the day, and
// ends with Done and no message.
TEST_F(HostAlone, TheHostUsersAutoplayPlaysHisLeagueAlone) {
    ASSERT_EQ(t.scene(0, "schedule_league", kLeague).reply, "ok");
    ASSERT_EQ(t.host("seed 46"), "ok seed");
    const std::vector<SCH> before = Schedule();
    int day = -1;
    for (int d = 0; d < int(before.size()) && day < 0; ++d)
        for (int g = 0; g < before[size_t(d)].games(); ++g)
            if (before[size_t(d)].status(g) == 0) day = d;
    ASSERT_GE(day, 0) << "a day still to play";
    const std::string days = std::to_string(day) + " " + std::to_string(day);
    ASSERT_EQ(scene(0, "autoplay_open", days + " 1")["open"], "1");
    // Each question is a round trip the host answers between games.
    SceneValues state;
    for (int asked = 0; asked < kMaxStateAsks; ++asked) {
        state = scene(0, "autoplay_state");
        if (state["open"] != "1" || (state["done"] == "1" && state["running"] == "0")) break;
    }
    ASSERT_EQ(state["done"], "1") << state.reply;
    EXPECT_EQ(state["title"], "Done");
    const std::vector<SCH> after = Schedule();
    int played = 0;
    for (int g = 0; g < before[size_t(day)].games(); ++g) {
        if (before[size_t(day)].status(g) != 0) continue;
        EXPECT_GE(after[size_t(day)].status(g), 2) << "game " << g << " of day " << day;
        ++played;
    }
    EXPECT_GT(played, 0);
    EXPECT_NE(state["lines"].find("_at_"), std::string::npos) << "a score line: " << state["lines"];
    EXPECT_EQ(t.host("posted"), "posted ") << "no message to the host user";
    // The first close stops, the second closes.
    for (int close = 0; close < 2; ++close) ASSERT_EQ(t.host("close Autoplay"), "ok close");
    EXPECT_EQ(scene(0, "autoplay_state")["open"], "0");
    ExpectQuitEnds();
}

}  // namespace

}  // namespace host_alone_test
