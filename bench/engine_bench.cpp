// Whole computer-managed games with the display off, from the start of the
// game to its statistics: games a second and allocations per play.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/host/engine/teams.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

static void WholeGame(benchmark::State& state) {
    using namespace enginetest;
    cleargame();
    makeclub(0, 3, "Harbor City", "HAR");
    makeclub(1, 4, "Mill Town", "MIL");
    uint64_t seed = 1;
    long plays = 0, games = 0;
    // One game first, so that the engine's snapshot pool is in place.
    host_fix_random_seeds(seed++, 7);
    seedrandnum();
    setupgame(true);
    playautogame();
    long before = g_allocations.load();
    for (auto _ : state) {
        host_fix_random_seeds(seed++, 7);
        seedrandnum();
        setupgame(seed % 2 == 0);
        benchmark::DoNotOptimize(playautogame());
        plays += pspointer - 1;
        ++games;
    }
    long allocations = g_allocations.load() - before;
    state.counters["games/s"] = benchmark::Counter(double(games), benchmark::Counter::kIsRate);
    state.counters["plays/game"] = games ? double(plays) / double(games) : 0.0;
    state.counters["allocs/play"] = plays ? double(allocations) / double(plays) : 0.0;
}
BENCHMARK(WholeGame)->Unit(benchmark::kMicrosecond);
