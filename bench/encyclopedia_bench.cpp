// The encyclopedia's rebuild over twenty seasons of thirty clubs (25
// batters and 15 pitchers a club, three batters a club each season with a
// season split between two clubs): year totals, careers and season lists
// worked out and committed (aim: under 2 s a rebuild, optimised build).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/encyclopedia.h"
#include "tests/scoped_path.h"

namespace {

namespace fs = std::filesystem;

// A club's season makes 44 records: its own, 40 players and 3 second halves of split seasons. Over
// 20 seasons of 30 clubs that is 26,400.
constexpr int kSeasons = 20, kClubs = 30, kBatters = 25, kPitchers = 15;

std::string club(int c) {
    char abbrev[4];
    std::snprintf(abbrev, sizeof abbrev, "C%02d", c);
    return abbrev;
}

// Stores one record: room is allocated in the file, the key is set to lead to it, and the bytes go
// there. Nothing is flushed here; makeleague does that once at the end.
void add(enc::File& e, const std::string& key, const uint8_t* bytes, size_t n) {
    const RWoffset at = e.file.allocate(n);
    e.tree.insertKeyAndValue(key.c_str(), at);
    e.file.SeekTo(at);
    e.file.Write(bytes, n);
}

// The league's season records, one commit.
void makeleague(const std::string& path) {
    enc::File e(path);
    for (int y = 0; y < kSeasons; ++y) {
        const int year = 2000 + y;
        for (int c = 0; c < kClubs; ++c) {
            teamst t;
            t.clear();
            // Between 71 and 90 wins: club 3 in year 4 gets 81 + 25 % 20 - 10 = 76, and so 86
            // losses.
            t.set_won(81 + (c * 7 + y) % 20 - 10);
            t.set_lost(162 - t.won());
            add(e, host::encyclopedia_key('T', year, "NC", club(c).c_str(), 0, nullptr), t.b, teamst::kSize);
            for (int i = 0; i < kBatters + kPitchers; ++i) {
                const bool pitcher = i >= kBatters;
                char last[16];
                // The name holds no year, so the same player returns in all twenty seasons and the
                // rebuild has careers to add up.
                std::snprintf(last, sizeof last, "PLAYER%02d%03d", c, i);
                playerst s;
                s.clear();
                s.set_year(year);
                s.set_type(pitcher ? 'P' : 'B');
                s.set_initial('A' + i % 26);
                s.set_lastName(last);
                s.set_games(100 + i);
                s.set_atBatsVsL(150 + i), s.set_atBatsVsR(300 + y), s.set_hitsVsL(40), s.set_hitsVsR(80 + c);
                s.set_innings(pitcher ? 150 + i : 0), s.set_thirds(i % 3), s.set_earnedRuns(60 + y);
                // True for batters 3, 13 and 23; pitchers are never split.
                const bool split = !pitcher && i % 10 == 3;
                s.set_multiTeam(split ? 1 : 0);
                s.set_abbrev(club(c));
                add(e, host::encyclopedia_key(pitcher ? 'P' : 'B', year, "NC", club(c).c_str(), s.initial(), last),
                    s.b, playerst::kSize);
                if (split) {
                    // The second club is the next one, with club 29 wrapping round to club 0. Its
                    // record repeats the first but for the abbreviation, and both carry the
                    // multi-team mark.
                    const std::string other = club((c + 1) % kClubs);
                    s.set_abbrev(other);
                    add(e, host::encyclopedia_key('B', year, "NC", other.c_str(), s.initial(), last), s.b,
                        playerst::kSize);
                }
            }
        }
    }
    e.file.Flush();
}

void BM_RebuildTwentySeasonsOfThirtyClubs(benchmark::State& state) {
    ScopedTempDir folder("kv_enc_bench_");
    if (folder.path.empty()) return state.SkipWithError("no temporary folder");
    const std::string league = (folder.path / "League.enc").string(), work = (folder.path / "Work.enc").string();
    makeleague(league);
    for (auto _ : state) {
        state.PauseTiming();
        // The rebuild changes the file, so each pass starts from an untouched copy. The previous
        // pass's enc::File is already closed, as it lives inside the loop body.
        fs::copy_file(league, work, fs::copy_options::overwrite_existing);
        // A journal left by an earlier pass would not belong to the fresh copy. Removing one that
        // isn't there is no error.
        fs::remove(work + "-journal");
        state.ResumeTiming();
        // Opening, flushing and closing the file are timed along with the rebuild.
        enc::File e(work);
        if (encyclopediarebuild(&e.file, &e.tree) != 1) state.SkipWithError("rebuild failed");
        e.file.Flush();
    }
}
BENCHMARK(BM_RebuildTwentySeasonsOfThirtyClubs)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
