// The league leaders report over a 30-club season: every club's
// statistics file read, all 72 fields ranked and printed (aim: under
// 100 ms a report in an optimised build).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/functions.h"
#include "host/hooks.h"
#include "host/report_printers.h"

namespace {

// Times leagueleaders over a season made up on disk. make_season points the host at a temporary
// folder, fills the global league record and options, and writes one statistics file a club from a
// fixed seed, so each run ranks the same figures. The benchmark then installs count_line as a
// message hook, which tallies messages of code 2 in a shared counter, and runs the report in the
// timed loop. The season must exist before the loop starts; hooks and folder go after it.
long lines = 0;
int count_line(void*, int code, int, const char*, int, int) {
    if (code == 2) ++lines;
    return 1;
}

// A league of 30 clubs, each with 25 batters and 15 pitchers of varied
// figures, written as the statistics files the report reads.
bool make_season(const std::string& root) {
    if (!host_set_data_root(root.c_str())) return false;
    InitializeDirectories();
    std::snprintf(currentleague, sizeof currentleague, "%s", "2026BN");
    std::memset(leagueinfo.b, 0, sizeof leagueinfo.b);
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        // The state wraps at 32 bits. The low 16 bits are dropped because they repeat with short
        // periods, and the remainder gives 0 to n - 1.
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % uint32_t(n));
    };
    for (int slot = 0; slot < 30; ++slot) {
        TEAMINFO* t = leagueinfo.team(slot);
        t->b[team_entry::kDivision] = uint8_t(slot / 5 + 1);
        std::snprintf(reinterpret_cast<char*>(t->b + team_entry::kAbbrev), 4, "T%02d", slot);
        std::vector<uint8_t> file(4 + sizeof(statblock), 0);
        std::memcpy(file.data(), "DVST", 4);
        file[4] = 40;
        for (int i = 0; i < 40; ++i) {
            // Records of 96 bytes follow the four-byte mark and the count byte: player 0 starts at
            // 5, player 1 at 101 and player 39 at 3749.
            playerst& p = *reinterpret_cast<playerst*>(file.data() + 5 + 96 * i);
            p.set_code(uint8_t(i + 1));
            p.set_type(uint8_t(i < 25 ? 'B' : 'P'));
            p.set_initial(uint8_t('A' + i % 26));
            p.set_lastName("Player" + std::to_string(slot * 40 + i));
            p.set_games(uint8_t(80));
            if (i < 25) {
                // Hits stay below at-bats on both sides: at most 59 of at least 100 here, at most
                // 89 of at least 150 below.
                p.set_atBatsVsL(int16_t(100 + next(100)));
                p.set_hitsVsL(int16_t(20 + next(40)));
                p.set_atBatsVsR(int16_t(150 + next(150)));
                p.set_hitsVsR(int16_t(30 + next(60)));
                p.set_homeRunsVsR(uint8_t(next(25)));
                p.set_walksVsR(uint8_t(next(50)));
            } else {
                p.set_won(uint8_t(next(15)));
                p.set_innings(int16_t(20 + next(150)));
                p.set_earnedRuns(int16_t(10 + next(60)));
                p.set_pitStrikeoutsVsR(int16_t(next(120)));
            }
        }
        std::ofstream out(std::filesystem::path(root) / "stats" / ("2026BN.S" + std::to_string(slot)),
                          std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    }
    for (int f = 0; f < kLeaderFields; ++f) option.b[kLeaderOptionFirst + f] = 1;
    return true;
}

}  // namespace

static void LeagueLeaders30Clubs(benchmark::State& state) {
    char dir[] = "/tmp/kv_leaders_XXXXXX";
    if (!::mkdtemp(dir) || !make_season(dir)) {
        state.SkipWithError("no season");
        return;
    }
    static const HostMessageHooks hooks{nullptr, nullptr, nullptr, count_line, nullptr, nullptr, nullptr, nullptr, nullptr};
    host_set_message_hooks(0, &hooks);
    for (auto _ : state) {
        // Reset each pass, so the counter shows one report's lines and not the sum.
        lines = 0;
        leagueleaders(-1);
    }
    state.counters["lines"] = double(lines);
    host_set_message_hooks(0, nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(LeagueLeaders30Clubs)->Unit(benchmark::kMillisecond);
