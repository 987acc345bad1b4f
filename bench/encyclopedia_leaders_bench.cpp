// The encyclopedia's single-season batting leaders over twenty seasons of
// thirty clubs (26 batters, 14 pitchers and the club's record a season):
// every key walked, each batter's season read and entered in the 18 lists
// (aim: under 100 ms a list in an optimised build).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/functions.h"
#include "host/game_records.h"
#include "host/hooks.h"
#include "host/season_records.h"
#include "ui/stats/encyclopedia/encyclopedia_leaders.h"

namespace {

constexpr const char* kFile = "Bench.enc";

// A temporary data root holding the filled encyclopedia, removed again on destruction. Any failure
// while setting it up aborts the program, as there would be nothing to measure.
struct Root {
    Root() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv_enc_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        path = pattern;
        if (!host_set_data_root(path.c_str())) abort();
        InitializeDirectories();
        Fill();
    }
    ~Root() {
        // The error code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // Writes 20 seasons of 30 clubs, 41 records each, 24,600 in all, and commits them once at the
    // end. The file is closed on return, before the benchmark opens its own.
    void Fill() {
        UEncyclopediaFile f(kFile);
        if (!f.IsOpen()) abort();
        // A fixed seed, so that every run ranks the same seasons.
        uint32_t seed = 2026;
        auto next = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return int((seed >> 16) % uint32_t(n));
        };
        for (int year = 2000; year < 2020; ++year)
            for (int club = 0; club < 30; ++club) {
                char abbrev[4], last[16];
                std::snprintf(abbrev, sizeof abbrev, "C%02d", club);
                for (int i = 0; i < 40; ++i) {
                    playerst p{};
                    const bool pitcher = i >= 26;
                    p.set_type(pitcher ? 'P' : 'B');
                    p.set_year(uint16_t(year));
                    p.set_abbrev(abbrev);
                    std::snprintf(last, sizeof last, "PLAYER%03d%02d", club, i);
                    p.set_lastName(last);
                    p.set_initial('A' + i % 26);
                    p.set_games(uint8_t(20 + next(140)));
                    p.set_atBatsVsR(int16_t(50 + next(550)));
                    p.set_hitsVsR(int16_t(p.atBatsVsR() / 4 + next(40)));
                    p.set_homeRunsVsR(uint8_t(next(45)));
                    p.set_walksVsR(uint8_t(next(90)));
                    // Batters get no innings, and no number is drawn for them.
                    p.set_innings(int16_t(pitcher ? 20 + next(200) : 0));
                    p.set_earnedRuns(int16_t(next(90)));
                    f.Write(host::encyclopedia_key(p.type(), year, "BL", abbrev, char(p.initial()), last).c_str(), p.b,
                            sizeof p.b);
                }
                teamst t{};
                t.set_won(uint8_t(60 + next(40)));
                // Wins run from 60 to 99, so losses run from 63 to 102 and both fit a byte.
                t.set_lost(uint8_t(162 - t.won()));
                f.Write(host::encyclopedia_key('T', year, "BL", abbrev, 0, nullptr).c_str(), t.b, sizeof t.b);
            }
        if (!f.Commit()) abort();
    }
    std::string path;
};

void BM_SingleSeasonBattingLeaders(benchmark::State& state) {
    // Static, so the league is built once even when the library calls this function again to
    // settle the number of iterations. It must come before the file, which is found under the data
    // root it sets.
    static Root root;
    UEncyclopediaFile file(kFile);
    UEncyclopediaLeaders leaders;
    for (auto _ : state) {
        // The lists outlive a pass, so they are emptied before the next walk enters the same
        // seasons again.
        leaders.Clear();
        UEncyclopediaStatsContext c;
        c.selector = ENC_SEASON_BATTING;
        c.file = &file;
        // At-bats run from 50 to 599 with at most 89 walks, so batters fall on both sides of this
        // limit.
        c.minPA = 300;
        c.club = "";
        c.position = "";
        c.leaders = &leaders;
        // Walks the tree from its root and hands each key to encyclopediastatskey with the
        // context, through which it reaches the file and the lists.
        file.Tree()->apl(file.Tree()->rootLocation(), encyclopediastatskey, &c);
        // Using one result keeps the compiler from dropping the work.
        benchmark::DoNotOptimize(leaders.entries[11][0].value);
    }
    state.counters["keys"] = double(file.Tree()->entries());
}
BENCHMARK(BM_SingleSeasonBattingLeaders)->Unit(benchmark::kMillisecond);

}  // namespace
