// Automatic play's speed with the display connected: the remaining season
// of the sample league "2026 Northern Circuit" played by the remote user's
// autoplay, both copies of the interface and the display stand-in running
// as in the interface tests. Reported in games a second (the aim: 200).
// Only the run is timed: starting the copies and reading the schedule are
// not.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/league_records.h"
#include "tests/ui/two_copies.h"

namespace {

constexpr const char* kLeague = "2026NC";
constexpr int64_t kRunWaitMs = 3600000;

// The games still to be played by the computer (status 0) and the first
// day that has one.
int waiting(const std::string& root, int* firstDay) {
    std::ifstream in(std::filesystem::path(root) / "data" / "rosters" / (std::string(kLeague) + ".sch"),
                     std::ios::binary);
    const std::vector<uint8_t> b(std::istreambuf_iterator<char>(in), {});
    int games = 0;
    *firstDay = -1;
    for (size_t d = 0; (d + 1) * sizeof(SCH) <= b.size(); ++d) {
        SCH day{};
        std::memcpy(day.b, b.data() + d * sizeof(SCH), sizeof(SCH));
        for (int g = 0; g < sched::kSlots; ++g) {
            if (day.empty(g) || day.status(g) != 0) continue;
            ++games;
            if (*firstDay < 0) *firstDay = int(d);
        }
    }
    return games;
}

void SampleSeasonWithTheDisplay(benchmark::State& state) {
    double games = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TwoCopies t(TwoCopies::kScenes);
        if (!t.started()) {
            state.SkipWithError("the copies did not start");
            break;
        }
        if (t.host(std::string("scene 0 schedule_league ") + kLeague) != "ok" || t.host("seed 46") != "ok seed") {
            state.SkipWithError("no league");
            break;
        }
        int first = -1;
        const int before = waiting(t.root(), &first);
        state.ResumeTiming();
        t.scene(1, "autoplay_open", std::to_string(first) + " 249 1");
        const WINDOW w = t.display().wait_window("Autoplay", TwoCopies::kWaitMs);
        hs::Screen& s = t.display().screen();
        const bool ended = w && t.display().pump_until(
                                    [&] {
                                        WINDOW done = s.find_control(w, "Done");
                                        const hs::Window* d = done ? s.find(done) : nullptr;
                                        return d && d->enabled;
                                    },
                                    kRunWaitMs);
        state.PauseTiming();
        if (!ended) {
            state.SkipWithError("the run did not end");
            break;
        }
        games += before - waiting(t.root(), &first);
        state.ResumeTiming();
    }
    state.counters["games"] = games;
    state.counters["games_per_s"] = benchmark::Counter(games, benchmark::Counter::kIsRate);
}
BENCHMARK(SampleSeasonWithTheDisplay)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
