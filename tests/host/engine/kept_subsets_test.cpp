// The subsets a league keeps of its games when its autoplay options ask
// for them: each league game goes into its two clubs' subset of each kind
// switched on (against that opponent, at home or on the road, by day or at
// night, by month), so that a kind's subsets add up to what the season
// gained; with the options off nothing is kept. The subsets are found by
// the readers the statistics windows use, under their own names.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/functions.h"
#include "host/globals.h"
#include "host/report_printers.h"
#include "host/subset_stats.h"
#include "tests/host/engine/sample_root.h"

namespace kept_subsets_test {

using namespace enginetest;
namespace fs = std::filesystem;

namespace {

constexpr const char* kLeague = "2026DM";

// What a club's statistics hold, by the counts a subset must add up to.
struct Counts {
    std::map<std::string, std::vector<int>> players;  // key: games, at-bats, hits
    std::vector<int> club;                             // won, lost, games, at-bats, hits

    void add(const statblock& s, const teamst& t, int sign) {
        for (int i = 0; i < s.count(); ++i) {
            const playerst& e = *s.entry(i);
            std::vector<int>& c = players[std::string(e.lastName()) + "/" + std::to_string(e.code())];
            c.resize(3);
            c[0] += sign * e.games(), c[1] += sign * e.atBats(), c[2] += sign * e.hits();
        }
        club.resize(5);
        const int v[5] = {t.won(), t.lost(), t.gamesPlayed(), t.atBats(), t.hits()};
        for (int k = 0; k < 5; ++k) club[size_t(k)] += sign * v[k];
    }
    // Without the players the sum leaves at zero.
    Counts trimmed() const {
        Counts out = *this;
        std::erase_if(out.players, [](const auto& p) { return p.second == std::vector<int>(3, 0); });
        return out;
    }
    bool operator==(const Counts&) const = default;
};

Counts season(int club) {
    Counts c;
    currentteam[0] = uint8_t(club);
    if (!readplayerstats(10)) playerstats[0].clear();
    EXPECT_TRUE(opencloseteamstats(0) && readwriteteamstats(0, 0, club));
    opencloseteamstats(3);
    c.add(playerstats[0], teamstats[0], 1);
    return c;
}

// The numbers of club's kept subsets on disk.
std::set<int> keptnumbers(int club) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "%s%02d.X", kLeague, club + 1);
    std::set<int> out;
    for (const auto& e : fs::directory_iterator(SubsetsDirectory.path)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0) out.insert(std::stoi(name.substr(std::strlen(prefix))));
    }
    return out;
}

struct Played {
    int club, opponent;
    bool home, night;
    int month;
};

class KeptSubsets : public SampleRootTest {
protected:
    void SetLeague(int on) {
        std::snprintf(currentleague, sizeof currentleague, "%s", kLeague);
        ASSERT_TRUE(readleague(1));
        for (int k = 0; k < 4; ++k) leagueinfo.b[league::kSubsets + size_t(k)] = uint8_t(on);
        ASSERT_TRUE(writeleague(1));
    }
    // Plays every game of the day; the clubs' side of each.
    void PlayDay(int day, std::vector<Played>& played) {
        for (int g = 0;; ++g) {
            std::snprintf(currentleague, sizeof currentleague, "%s", kLeague);
            currentday = int16_t(day);
            ASSERT_TRUE(readleague(1) && currentscheduleio(0));
            if (g >= legschedule.games()) return;
            const bool night = legschedule.night(g);
            const int visitors = legschedule.visitors(g), home = legschedule.home(g);
            ASSERT_TRUE(figurescheduleday(day));
            const int month = mm;
            ASSERT_TRUE(setupschedulegame(kLeague, day, g, true)) << day << ":" << g;
            host_fix_random_seeds(uint64_t(700 + day * 32 + g), 5);
            seedrandnum();
            ASSERT_EQ(playautogame(), 1);
            played.push_back({home, visitors, true, night, month});
            played.push_back({visitors, home, false, night, month});
        }
    }
};

TEST_F(KeptSubsets, EachKindAddsUpToTheSeasonsGainAndNothingIsKeptWhenOff) {
    SetLeague(1);
    std::map<int, Counts> before;
    for (int club = 0; club < league::kMaxTeams; ++club)
        if (leagueinfo.team(club)->inUse()) before[club] = season(club);
    std::vector<Played> played;
    for (int day = 0; day < 3; ++day) PlayDay(day, played);
    ASSERT_FALSE(played.empty());

    // Each kind's subset number for one club's game.
    struct Kind {
        const char* name;
        int low, high;
        int (*number)(const Played&);
    } kinds[] = {
            {"team vs team", host::kVersusSubset, host::kVersusSubset + 29,
             [](const Played& p) { return host::kVersusSubset + p.opponent; }},
            {"home and road", host::kHomeSubset, host::kRoadSubset,
             [](const Played& p) { return p.home ? host::kHomeSubset : host::kRoadSubset; }},
            {"day and night", host::kDaySubset, host::kNightSubset,
             [](const Played& p) { return p.night ? host::kNightSubset : host::kDaySubset; }},
            {"by month", host::kMonthSubset + 1, host::kMonthSubset + 12,
             [](const Played& p) { return host::kMonthSubset + p.month; }},
    };

    std::set<int> clubs;
    for (const Played& p : played) clubs.insert(p.club);
    for (int club : clubs) {
        SCOPED_TRACE("club " + std::to_string(club));
        Counts gained = season(club);
        for (const auto& [key, c] : before[club].players) gained.players[key].resize(3);
        {
            Counts minus = before[club];
            for (auto& [key, c] : minus.players)
                for (int& v : c) v = -v;
            for (int& v : minus.club) v = -v;
            for (const auto& [key, c] : minus.players)
                for (size_t k = 0; k < 3; ++k) gained.players[key][k] += c[k];
            for (size_t k = 0; k < 5; ++k) gained.club[k] += minus.club[k];
        }
        gained = gained.trimmed();
        ASSERT_GT(gained.club[2], 0) << "games the club played";
        const std::set<int> onfile = keptnumbers(club);
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(kind.name);
            std::set<int> want, have;
            for (const Played& p : played)
                if (p.club == club) want.insert(kind.number(p));
            for (int n : onfile)
                if (n >= kind.low && n <= kind.high) have.insert(n);
            EXPECT_EQ(have, want);
            // The kind's subsets, read as the reports window reads them,
            // add up to what the season gained.
            Counts sum;
            battlers[0] = *leagueinfo.team(club);
            for (int n : have) {
                ASSERT_EQ(readsubsetstats(0, n + 10, nullptr, 0), 1) << n;
                sum.add(playerstats[0], teamstats[0], 1);
                const std::string description = subsetdescription[0];
                EXPECT_EQ(newsubsetdescription(n + 10, 0), description);
                EXPECT_TRUE(description.ends_with(" Games") || description.rfind("vs. ", 0) == 0) << description;
            }
            EXPECT_TRUE(sum.trimmed() == gained);
        }
    }
    // The names say what a subset holds.
    char opponent[league::kNameSize] = {};
    leagueinfo.team(played[0].opponent)->name(opponent, sizeof opponent);
    std::string club = opponent;
    club.erase(club.find_last_not_of(' ') + 1);
    auto named = [](int n) { return std::string(newsubsetdescription(n + 10, 0)); };
    EXPECT_EQ(named(host::kVersusSubset + played[0].opponent), "vs. " + club);
    EXPECT_EQ(named(host::kRoadSubset), "Road Games");
    EXPECT_EQ(named(host::kNightSubset), "Night Games");
    EXPECT_EQ(named(host::kMonthSubset + 4), "April Games");
    EXPECT_STREQ(newsubsetdescription(12, 0), "Subset 12") << "a copied season keeps its plain name";

    // Switched off, a day's games leave every subset as it was.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(SubsetsDirectory.path))
        files[e.path().filename().string()] = readall(e.path());
    SetLeague(0);
    std::vector<Played> later;
    PlayDay(3, later);
    ASSERT_FALSE(later.empty());
    std::map<std::string, std::string> after;
    for (const auto& e : fs::directory_iterator(SubsetsDirectory.path))
        after[e.path().filename().string()] = readall(e.path());
    EXPECT_TRUE(after == files);
}

}  // namespace

}  // namespace kept_subsets_test
