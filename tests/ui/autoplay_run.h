// Automatic play as the two-copy tests drive it: a league's schedule file
// read into its days, the league made current with a fixed seed, and a run
// of the remote user's autoplay window waited for to its end.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "host/league_records.h"
#include "tests/stream_contents.h"
#include "tests/ui/split_text.h"
#include "tests/ui/two_copies.h"

namespace autoplayrun {

// How long a run of automatic play may take, and how often its window's
// state is asked for once its button takes presses.
inline constexpr int64_t kRunWaitMs = 600000;
inline constexpr int kMaxStateAsks = 100000;

// The days of a schedule file's bytes.
inline std::vector<SCH> schedule_days(const std::vector<uint8_t>& b) {
    std::vector<SCH> days(b.size() / sizeof(SCH));
    for (size_t d = 0; d < days.size(); ++d) std::memcpy(days[d].b, b.data() + d * sizeof(SCH), sizeof(SCH));
    return days;
}

// The days of the schedule file at path (none when it is not there).
inline std::vector<SCH> schedule_days(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return schedule_days(kvtest::stream_contents_as<std::vector<uint8_t>>(in));
}

// The games of days from..to still to be played (status 0).
inline int waiting_games(const std::vector<SCH>& days, int from, int to) {
    int n = 0;
    for (int d = from; d <= to && d < int(days.size()); ++d)
        for (int g = 0; g < sched::kSlots; ++g) n += !days[size_t(d)].empty(g) && days[size_t(d)].status(g) == 0;
    return n;
}

// The first day with a game still to be played; -1 when none has.
inline int first_waiting_day(const std::vector<SCH>& days) {
    for (int d = 0; d < int(days.size()); ++d)
        if (waiting_games(days, d, d) > 0) return d;
    return -1;
}

// The league made current on the host, its games drawn from seed.
inline ::testing::AssertionResult use_league(TwoCopies& t, const std::string& key, uint64_t seed) {
    const std::string made = t.scene(0, "schedule_league", key).reply;
    if (made != "ok") return ::testing::AssertionFailure() << "schedule_league " << key << ": " << made;
    const std::string seeded = t.host("seed " + std::to_string(seed));
    if (seeded != "ok seed") return ::testing::AssertionFailure() << "seed: " << seeded;
    return ::testing::AssertionSuccess();
}

// The days of league key's schedule in the host program's data root.
inline std::vector<SCH> league_days(TwoCopies& t, const std::string& key) {
    return schedule_days(std::filesystem::path(t.root()) / "data" / "rosters" / (key + ".sch"));
}

// The days a run plays: n from the first with a game still to be played,
// and the games still to be played in them, as the schedule stood before.
struct RunDays {
    std::vector<SCH> before;
    int first = -1, last = -1, games = 0;
};

// The league made current with its games drawn from seed (use_league),
// and the days a run of n days plays.
inline ::testing::AssertionResult run_days(TwoCopies& t, const std::string& key, uint64_t seed, int n,
                                           RunDays& out) {
    if (::testing::AssertionResult used = use_league(t, key, seed); !used) return used;
    out.before = league_days(t, key);
    out.first = first_waiting_day(out.before);
    if (out.first < 0) return ::testing::AssertionFailure() << key << " has no game still to be played";
    out.last = out.first + n - 1;
    out.games = waiting_games(out.before, out.first, out.last);
    return ::testing::AssertionSuccess();
}

// The score lines ("visitors: runs at home: runs") the autoplay window
// of the copy on side holds.
inline int score_lines(TwoCopies& t, int side) {
    static const std::regex score(R"(^(.+):_(\d+)_at_(.+):_(\d+)$)");
    int n = 0;
    for (const std::string& l : split(t.scene(side, "autoplay_state")["lines"], '|')) n += std::regex_match(l, score);
    return n;
}

// Until the run of the remote autoplay window w ended: its Done (or
// Manual) button takes presses, and the window says it is no longer
// running. The button is made enabled and then disabled, so the display
// can see it enabled for a moment before the run starts; the window's own
// answer settles it (a question asked mid-run is answered between games,
// "running=1").
inline bool run_done(TwoCopies& t, WINDOW w) {
    hs::Screen& remote = t.display().screen();
    const bool shown = t.display().pump_until(
            [&] {
                WINDOW done = remote.find_control(w, "Done");
                if (!done) done = remote.find_control(w, "Manual");
                const hs::Window* d = done ? remote.find(done) : nullptr;
                return d && d->enabled;
            },
            kRunWaitMs);
    if (!shown) return false;
    // Each question is a round trip the host answers, so the loop ends.
    for (int asked = 0; asked < kMaxStateAsks; ++asked) {
        SceneValues state = t.scene(1, "autoplay_state");
        if (state["open"] != "1" || (state["done"] == "1" && state["running"] == "0")) return true;
    }
    return false;
}

// Whether the run of the copy on side has ended (done and no longer
// running), asked until it says so.
inline bool run_ended(TwoCopies& t, int side) {
    for (int asked = 0; asked < kMaxStateAsks; ++asked) {
        SceneValues state = t.scene(side, "autoplay_state");
        if (state["done"] == "1" && state["running"] == "0") return true;
    }
    return false;
}

}  // namespace autoplayrun
