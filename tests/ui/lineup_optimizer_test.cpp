// The lineup optimizer ("Compare Matchups") on the remote user's screen,
// on the sample league "2026 Northern Circuit" with every club given a
// pitching rotation: the club's games against the others, one line per
// game with the running averages, Stop ending the run after the pairing
// under way, and nothing written to the league's files. A preset lineup
// the club never plays shows no line at all.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/ui/help_check.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/two_copies.h"
#include "tests/stream_contents.h"

namespace lineup_optimizer_test {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr const char* kLeague = "2026NC";
constexpr int64_t kRunWaitMs = 600000;

Bytes readfile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return kvtest::stream_contents_as<Bytes>(in);
}

const std::regex kLine(R"(^Games= (\d+)  Off= (\d+\.\d\d)  Def= (\d+\.\d\d)  Diff= (-?\d+\.\d\d)$)");

class LineupOptimizer : public TwoCopiesTest {
protected:
    LineupOptimizer() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}

    hs::Screen& Remote() { return t.display().screen(); }
    std::map<std::string, Bytes> Files() {
        std::map<std::string, Bytes> out;
        for (const char* dir : {"rosters", "stats"})
            for (const auto& e : fs::directory_iterator(fs::path(t.root()) / "data" / dir))
                if (e.is_regular_file() && e.path().filename().string().rfind(kLeague, 0) == 0)
                    out[std::string(dir) + "/" + e.path().filename().string()] = readfile(e.path());
        return out;
    }
    // The optimizer for club 0 and a preset, run on the remote user's copy.
    WINDOW Open(int preset) {
        EXPECT_TRUE(t.send_scene(1, "optimizer_run", std::string(kLeague) + " 0 " + std::to_string(preset)));
        return t.display().wait_window("Compare Matchups", TwoCopies::kWaitMs);
    }
    std::vector<std::string> Lines(WINDOW w) {
        std::vector<std::string> out;
        for (const std::string& s : t.display().shown_texts(w))
            if (s.rfind("Games=", 0) == 0) out.push_back(s);
        return out;
    }
    bool Enabled(WINDOW w, const char* title) {
        WINDOW c = Remote().find_control(w, title);
        const hs::Window* k = c ? Remote().find(c) : nullptr;
        return k && k->enabled;
    }
    // Stop, the run's end, Done: Run's answer.
    std::string StopAndClose(WINDOW w) {
        // The run answers no barrier while it plays: the button is waited
        // for on the display alone.
        EXPECT_TRUE(t.display().pump_until([&] { return Enabled(w, "Stop"); }, TwoCopies::kWaitMs));
        EXPECT_TRUE(Remote().click(Remote().find_control(w, "Stop")));
        EXPECT_TRUE(t.display().pump_until([&] { return Enabled(w, "Done"); }, kRunWaitMs));
        EXPECT_TRUE(t.settle());
        EXPECT_FALSE(Enabled(w, "Stop"));
        return "";
    }
    std::string Done(WINDOW w) {
        EXPECT_TRUE(Remote().click(Remote().find_control(w, "Done")));
        EXPECT_TRUE(t.display().pump_until([&] { return Remote().find(w) == nullptr; }, TwoCopies::kWaitMs));
        return t.host_reply();
    }
};

TEST_F(LineupOptimizer, PlaysTheClubsGamesShowsTheAveragesAndWritesNothing) {
    ASSERT_EQ(t.scene(0, "optimizer_rotations", std::string(kLeague) + " 5").reply, "ok clubs=6");
    ASSERT_EQ(t.host("seed 104"), "ok seed");
    const std::map<std::string, Bytes> before = Files();
    WINDOW w = Open(1);
    ASSERT_NE(w, NULL_WIN);
    ASSERT_TRUE(t.display().pump_until([&] { return Lines(w).size() >= 6; }, kRunWaitMs));
    StopAndClose(w);
    const std::vector<std::string> lines = Lines(w);
    ASSERT_GE(lines.size(), 6u);
    int previous = 0;
    for (const std::string& line : lines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, kLine)) << line;
        const int games = std::stoi(m[1]);
        if (previous) { EXPECT_EQ(games, previous + 1) << line; }
        previous = games;
        const double off = std::stod(m[2]), def = std::stod(m[3]), diff = std::stod(m[4]);
        EXPECT_NEAR(off - def, diff, 0.011) << line;
        EXPECT_GE(off, 0.0);
    }
    const hs::Window* win = Remote().find(w);
    ASSERT_NE(win, nullptr);
    const char* dir = std::getenv("KV_OPTIMIZER_PNG");
    EXPECT_TRUE(Remote().snapshot(w, (dir ? std::string(dir) : t.root()) + "/lineup_optimizer.png"));
    EXPECT_TRUE(remotehelpshows(t, w, "Autoplay"));
    EXPECT_EQ(Done(w), "ok result=0");
    EXPECT_TRUE(Files() == before) << "the optimizer's games write no league file";
}

TEST_F(LineupOptimizer, APresetTheClubNeverPlaysShowsNoLineUntilStop) {
    ASSERT_EQ(t.scene(0, "optimizer_rotations", std::string(kLeague) + " 4").reply, "ok clubs=6");
    WINDOW w = Open(4);
    ASSERT_NE(w, NULL_WIN);
    EXPECT_FALSE(Enabled(w, "Done")) << "the passes go on until Stop";
    StopAndClose(w);
    EXPECT_TRUE(Lines(w).empty());
    EXPECT_EQ(Done(w), "ok result=0");
}

}  // namespace

}  // namespace lineup_optimizer_test
