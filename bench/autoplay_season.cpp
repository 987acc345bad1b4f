// Automatic play's speed with the display connected: the remaining season
// of the sample league "2026 Northern Circuit", and the whole season of a
// 30-club league, played by the remote user's autoplay, both copies of the
// interface and the display stand-in running as in the interface tests.
// Reported in games a second (the aim: 300), with the display traffic a
// game on standard error.
// Only the run is timed: starting the copies and reading the schedule are
// not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bench/game_traffic.h"
#include "bench/thirty_club_league.h"
#include "host/league_records.h"
#include "tests/ui/two_copies.h"

namespace {

constexpr const char* kSampleLeague = "2026NC";
constexpr int64_t kRunWaitMs = 3600000;

// The games still to be played by the computer (status 0) and the first
// day that has one.
int waiting(const std::string& root, const std::string& key, int* firstDay) {
    std::ifstream in(std::filesystem::path(root) / "data" / "rosters" / (key + ".sch"),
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

// The last schedule day played: the season's last, or fewer days for a
// quicker look (AUTOPLAY_BENCH_LAST_DAY, e.g. while profiling).
int lastday() {
    const char* env = std::getenv("AUTOPLAY_BENCH_LAST_DAY");
    const int day = env ? std::atoi(env) : 0;
    return day > 0 && day < sched::kDays ? day : sched::kDays - 1;
}

// The display's traffic from transcript line `from` on, as the game
// benchmark reads it.
struct Traffic {
    game_bench::Stretch stretch;
    std::map<std::string, int> requests;  // requests carried out, by name
    std::map<std::string, int> events;    // events sent, by name
};

Traffic trafficsince(TwoCopies& t, size_t from) {
    const std::vector<std::string>& lines = t.display().transcript();
    std::string text;
    for (size_t i = from; i < lines.size(); ++i) text += lines[i] + "\n";
    const game_bench::Transcript transcript(text);
    Traffic out{transcript.stretch(0, transcript.size()), {}, {}};
    for (size_t i = 0; i < transcript.size(); ++i)
        if (transcript.at(i).incoming && transcript.at(i).kind == "EXECUTE") ++out.requests[transcript.at(i).name];
        else if (!transcript.at(i).incoming && transcript.at(i).kind == "EVENT") ++out.events[transcript.at(i).name];
    return out;
}

// The most frequent entries of a count by name, at most n, most first.
std::vector<std::pair<std::string, int>> most(const std::map<std::string, int>& counts, size_t n) {
    std::vector<std::pair<std::string, int>> out(counts.begin(), counts.end());
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (out.size() > n) out.resize(n);
    return out;
}

// Round trips and requests a game, and the requests awaited most, on
// standard error beside the counters.
void reporttraffic(const Traffic& t, double games) {
    if (games <= 0) return;
    const game_bench::Stretch& s = t.stretch;
    std::fprintf(stderr, "per game: %.2f awaited round trips, %.1f requests, %.2f events\n", s.round_trips / games,
                 s.requests / games, s.events / games);
    for (const auto& [name, n] : most(s.awaited, 8))
        std::fprintf(stderr, "  awaited %-40s %8d (%.2f a game)\n", name.c_str(), n, n / games);
    for (const auto& [name, n] : most(t.requests, 12))
        std::fprintf(stderr, "  request %-40s %8d (%.2f a game)\n", name.c_str(), n, n / games);
    for (const auto& [name, n] : most(t.events, 4))
        std::fprintf(stderr, "  event   %-40s %8d (%.2f a game)\n", name.c_str(), n, n / games);
}

// Plays the league's games still waiting from its first such day to the
// last day with the remote user's autoplay; `prepare` runs on the started
// copies first (untimed) and answers an error or "".
template <typename Prepare>
void playleague(benchmark::State& state, const std::string& key, const char* before, Prepare prepare) {
    // The figures to compare with, printed beside the run's own.
    state.SetLabel(before);
    double games = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TwoCopies t(TwoCopies::kScenes);
        if (!t.started()) {
            state.SkipWithError("the copies did not start");
            break;
        }
        if (const std::string failed = prepare(t); !failed.empty()) {
            state.SkipWithError(failed.c_str());
            break;
        }
        if (t.host("scene 0 schedule_league " + key) != "ok" || t.host("seed 46") != "ok seed") {
            state.SkipWithError("no league");
            break;
        }
        int first = -1;
        const int before = waiting(t.root(), key, &first);
        const size_t mark = t.display().transcript().size();
        state.ResumeTiming();
        t.scene(1, "autoplay_open", std::to_string(first) + " " + std::to_string(lastday()) + " 1");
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
        const int played = before - waiting(t.root(), key, &first);
        games += played;
        const Traffic traffic = trafficsince(t, mark);
        state.counters["round_trips_per_game"] = played > 0 ? traffic.stretch.round_trips / double(played) : 0;
        state.counters["requests_per_game"] = played > 0 ? traffic.stretch.requests / double(played) : 0;
        reporttraffic(traffic, played);
        state.ResumeTiming();
    }
    state.counters["games"] = games;
    state.counters["games_per_s"] = benchmark::Counter(games, benchmark::Counter::kIsRate);
}

void SampleSeasonWithTheDisplay(benchmark::State& state) {
    playleague(state, kSampleLeague, "aim 300/s; before a day's files were flushed together: 9.4/s Release, 272 requests a game",
               [](TwoCopies&) { return std::string(); });
}
BENCHMARK(SampleSeasonWithTheDisplay)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// The whole season of a 30-club league (2,430 games), written into the
// host program's data root by the host's own generators once the copies
// have started.
void ThirtyClubSeasonWithTheDisplay(benchmark::State& state) {
    playleague(state, benchleague::kKey, "aim 300/s; before a day's files were flushed together: 11.1/s Release, 232 requests a game",
               [](TwoCopies& t) { return benchleague::write(t.root() + "/data"); });
}
BENCHMARK(ThirtyClubSeasonWithTheDisplay)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
