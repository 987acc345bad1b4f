// The awards voting over a 30-club season: every club's players scored
// (40 a club, each with his misc record looked up in the game log file)
// and ranked, then the award tables derived and written (aim: under
// 200 ms a report in an optimised build).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/award_leaders.h"
#include "host/functions.h"
#include "host/hooks.h"
#include "platform/rw/rwbtree.h"
#include "platform/rw/rwfile.h"
#include "ui/stats/awards_report.h"
#include "ui/stats/game_log_file.h"

namespace {

// The first 25 of a club's 40 players are batters and the other 15 pitchers. kPlayers is stored in
// one byte of the statistics file, so it must stay below 256.
constexpr int kClubs = 30, kPlayers = 40, kBattersPerClub = 25;

long lines = 0;
// Installed as a message hook below. It counts just the calls with code 2 and answers 1 to all of
// them.
int count_line(void*, int code, int, const char*, int, int) {
    if (code == 2) ++lines;
    return 1;
}

// A league of 30 clubs, each with 25 batters and 15 pitchers of varied
// figures: their statistics files and the game log file's misc records.
bool make_season(const std::string& root) {
    // The data root comes first, since the files written below lie under it.
    if (!host_set_data_root(root.c_str())) return false;
    InitializeDirectories();
    std::snprintf(currentleague, sizeof currentleague, "%s", "2026BN");
    std::memset(leagueinfo.b, 0, sizeof leagueinfo.b);
    le::put16(leagueinfo.b, league::kYear, 2026);
    le::puttext(leagueinfo.b, league::kName, league::kNameSize, "2026 Bench League");
    // All the clubs go into division 1: its team count is set here and each club's entry gets the
    // same division number below.
    leagueinfo.b[league::kDivisionTeams + 1] = kClubs;
    uint32_t seed = 12345;
    // A generator with a fixed seed, so that every run votes on the same figures. It answers 0 to
    // n - 1, taken from the upper 16 bits of the state; n must be above zero.
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % uint32_t(n));
    };
    const std::filesystem::path stats = std::filesystem::path(root) / "stats";
    RWFileManager log((stats / "2026BNb.LOG").string().c_str());
    // The tree is kept in the log file itself, beside the misc records its keys lead to.
    RWBTreeOnDisk tree(log, 10, 0, kGameLogKeyLength, 0, RWNIL, 0, 10, 10);
    if (!log.isValid() || !tree.isValid()) return false;
    for (int slot = 0; slot < kClubs; ++slot) {
        TEAMINFO* t = leagueinfo.team(slot);
        t->b[team_entry::kDivision] = 1;
        char abbrev[4];
        std::snprintf(abbrev, sizeof abbrev, "T%02d", slot);
        le::puttext(t->b, team_entry::kAbbrev, 4, abbrev);
        std::vector<uint8_t> file(4 + sizeof(statblock), 0);
        std::memcpy(file.data(), "DVST", 4);
        // The player count follows the four-byte tag, and the records start at byte 5, 96 bytes
        // each: the last of 40 begins at 5 + 96 * 39 = 3749.
        file[4] = kPlayers;
        for (int i = 0; i < kPlayers; ++i) {
            playerst& p = *reinterpret_cast<playerst*>(file.data() + 5 + 96 * i);
            const bool batter = i < kBattersPerClub;
            p.set_code(uint8_t(i + 1));
            p.set_year(2026);
            p.set_abbrev(abbrev);
            p.set_type(uint8_t(batter ? 'B' : 'P'));
            p.set_status('A');
            p.set_initial(uint8_t('A' + i % 26));
            // Numbered through the whole league, so no two clubs share a name: player 5 of slot 2
            // is Player85.
            p.set_lastName("Player" + std::to_string(slot * kPlayers + i));
            p.set_games(uint8_t(80));
            miscst m;
            std::memset(m.b, 0, sizeof m.b);
            if (batter) {
                const int position = 1 + i % 9;
                // Batters 0, 9 and 18 come out at position 1 and get 0 in their record, while
                // their misc fields below stay under 1.
                p.set_position(position == 1 ? 0 : position);
                p.set_atBatsVsL(int16_t(100 + next(100)));
                p.set_hitsVsL(int16_t(20 + next(40)));
                p.set_atBatsVsR(int16_t(150 + next(150)));
                p.set_hitsVsR(int16_t(30 + next(60)));
                p.set_homeRunsVsR(uint8_t(next(25)));
                p.set_walksVsR(uint8_t(next(50)));
                p.set_totalChances(int16_t(200 + next(300)));
                // Derived from the chances, at most 9 fewer, so the outs can't exceed them.
                p.set_totalOuts(int16_t(p.totalChances() - next(10)));
                m.addField(position, 3, 100 + next(400));
                m.addField(position, 4, next(100));
                m.addField(position, 5, next(10));
            } else {
                p.set_won(uint8_t(next(15)));
                p.set_lost(uint8_t(next(15)));
                p.set_saves(uint8_t(next(20)));
                // Never fewer than the saves: 12 saves give 12 to 16 opportunities.
                p.set_saveOpportunities(uint8_t(p.saves() + next(5)));
                p.set_innings(int16_t(20 + next(150)));
                p.set_earnedRuns(int16_t(10 + next(60)));
                p.set_pitStrikeoutsVsR(int16_t(next(120)));
                m.addField(1, 3, next(20));
                m.set_wins(1, next(5));
            }
            const RWoffset at = log.allocate(sizeof m.b);
            // The record is written before its key is inserted, so no key leads to unwritten
            // bytes. Any failure gives up the whole season.
            if (at == RWNIL || !log.SeekTo(at) || !log.Write(m.b, sizeof m.b)) return false;
            if (tree.insertKeyAndValue(gamelogkey(gamelogkind(p, true), p).c_str(), at) != 1) return false;
        }
        std::ofstream out(stats / ("2026BN.S" + std::to_string(slot)), std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    }
    return log.Flush();
}

}  // namespace

static void AwardsVoting30Clubs(benchmark::State& state) {
    char dir[] = "/tmp/kv_awards_XXXXXX";
    // mkdtemp fills in the X's of dir in place, so make_season, called only after it succeeds,
    // gets the real folder name.
    if (!::mkdtemp(dir) || !make_season(dir)) {
        state.SkipWithError("no season");
        return;
    }
    // Static, so the table stays valid for as long as the host holds its address.
    static const HostMessageHooks hooks{nullptr, nullptr, nullptr, count_line, nullptr, nullptr, nullptr, nullptr, nullptr};
    host_set_message_hooks(0, &hooks);
    for (auto _ : state) {
        lines = 0;
        // The leaders are global and would otherwise carry the previous pass's entries into this
        // one.
        std::memset(leagueleader, 0, sizeof leagueleader);
        UGameLogFile log;
        for (int slot = 0; slot < kClubs; ++slot) {
            // readplayerstats isn't told the club, so the current team must be set before it is
            // called.
            currentteam[0] = uint8_t(slot);
            readplayerstats(10);
            // The last two figures add up to the 81 before them: slot 7 gives 47 and 34.
            awardclubplayers(log, slot, 0, 81, 40 + slot % 10, 41 - slot % 10);
        }
        // Runs once every club's players have been entered, and before the tables are derived from
        // them.
        awardtradedpass(0, 81);
        awardtablesprint(0);
    }
    // Reset at the start of each pass, so this is the last pass's count and not a sum.
    state.counters["lines"] = double(lines);
    host_set_message_hooks(0, nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(AwardsVoting30Clubs)->Unit(benchmark::kMillisecond);
