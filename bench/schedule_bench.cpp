// The schedule generator's whole run for a league of 30 clubs in six
// divisions of two sub-leagues, 162 games a club at the numbers' defaults:
// the matchup grid, then the series packed, ordered and written into 250
// days (aim: under 1 s a schedule in an optimised build).
#include <benchmark/benchmark.h>

#include <vector>

#include "host/schedule_generator.h"

static void WholeSchedule(benchmark::State& state) {
    leaguei l{};
    l.b[league::kDivisions] = 6;
    for (int d = 0; d < 6; ++d) l.b[league::kDivisionSubleague + d] = uint8_t(d < 3 ? 0 : 1);
    for (int slot = 0; slot < 30; ++slot) l.team(slot)->b[team_entry::kDivision] = uint8_t(slot / 5 + 1);
    const schedparams params{162, 60, 65, 10};
    std::vector<SCH> days(sched::kDays);
    long games = 0;
    for (auto _ : state) {
        schedulereset();
        schedteams teams{};
        uint8_t grid[schedgen::kPositions][schedgen::kPositions];
        if (scheduleteams(&l, &teams) != SCHED_OK || schedulematchups(&l, &teams, &params, grid) != SCHED_OK) {
            state.SkipWithError("no grid");
            break;
        }
        games = scheduleplace(&teams, grid, &params, 0, days.data());
        benchmark::DoNotOptimize(days.data());
    }
    state.counters["games"] = double(games);
}
BENCHMARK(WholeSchedule)->Unit(benchmark::kMillisecond);
