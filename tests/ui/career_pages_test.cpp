// The CAREER tabs of the player and club notebooks through both copies, on
// the Northern Circuit with its past season rebuilt into its encyclopedia:
// the seasons listed line by line from the file's season records and the
// current season, a career line that sums them, the charts' years (a share
// of a season split among clubs listed but not plotted), and no tab for a
// player the encyclopedia does not hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/encyclopedia.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/hooks.h"
#include "host/lists.h"
#include "programs/display/executor.h"
#include "tests/ui/picture_snapshots.h"
#include "tests/ui/two_copies.h"

namespace career_pages_test {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLeagueKey = "2026NC";

// A player of the league with his card, his replay season and the file's
// season records his list names, in the list's order.
struct Player {
    int slot = -1;
    newplayer card{};
    playerst stats{};
    std::vector<playerst> seasons;
    bool split() const {
        for (const playerst& s : seasons)
            if (s.multiTeam()) return true;
        return false;
    }
    // A season of his that year with one club only (two players of one
    // name share their keys, so a split season may stand beside another's
    // whole one).
    bool whole(int year) const {
        for (const playerst& s : seasons)
            if (!s.multiTeam() && s.year() == year) return true;
        return false;
    }
};

std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, std::min(s.size(), s.find_first_not_of(' ')));
    return s;
}

// The lines a batter's or pitcher's career list holds, worked out here from
// the season records: one a season, then the career over all of them.
std::vector<std::string> expectedlines(const Player& p, const std::string& club) {
    const bool pitcher = !p.card.isBatter();
    std::vector<playerst> all = p.seasons;
    all.push_back(p.stats);
    std::vector<std::string> out;
    long sum[15] = {};
    char line[160];
    for (size_t i = 0; i < all.size(); ++i) {
        const playerst& s = all[i];
        const bool current = i + 1 == all.size();
        const int year = current ? 2026 : s.year();
        const std::string team = current ? club : s.abbrev();
        if (pitcher) {
            int innings = s.innings(), thirds = s.thirds();
            innings += thirds / 3, thirds %= 3;
            const double ip = innings + thirds / 3.0;
            std::snprintf(line, sizeof line, "%4d %3s %3d %3d %5.2f %4d %4d %3d %4d %4d %3d %4d %3d %3d %3d", year,
                          team.c_str(), s.won(), s.lost(), ip ? 9.0 * s.earnedRuns() / ip : 0.0, int(ip + 0.5),
                          s.hitsAllowed(), s.homeRunsAllowed(), s.walksAllowed(), s.strikeoutsPitched(), s.saves(),
                          s.games(), s.starts(), s.completeGames(), s.shutouts());
            const long add[] = {s.won(), s.lost(), s.innings(), s.thirds(), s.earnedRuns(), s.hitsAllowed(),
                                s.homeRunsAllowed(), s.walksAllowed(), s.strikeoutsPitched(), s.saves(), s.games(),
                                s.starts(), s.completeGames(), s.shutouts()};
            for (size_t k = 0; k < std::size(add); ++k) sum[k] += add[k];
        } else {
            const int d = s.doublesVsL() + s.doublesVsR(), t = s.triplesVsL() + s.triplesVsR();
            std::snprintf(line, sizeof line, "%4d %3s%5.3f %4d %5d %4d %3d %3d %3d %4d %4d %4d %4d %4d %4d", year,
                          team.c_str(), s.atBats() ? double(s.hits()) / s.atBats() : 0.0, s.games(), s.atBats(),
                          s.hits(), d, t, s.homeRuns(), s.rbiVsL() + s.rbiVsR(), s.runs(), s.walks(), s.strikeouts(),
                          s.steals(), s.errors());
            if (line[8] == '0') line[8] = ' ';
            const long add[] = {s.games(), s.atBats(), s.hits(), d, t, s.homeRuns(), s.rbiVsL() + s.rbiVsR(),
                                s.runs(), s.walks(), s.strikeouts(), s.steals(), s.errors()};
            for (size_t k = 0; k < std::size(add); ++k) sum[k] += add[k];
        }
        out.push_back(line);
    }
    if (pitcher) {
        sum[2] += sum[3] / 3, sum[3] %= 3;
        const double ip = sum[2] + sum[3] / 3.0;
        std::snprintf(line, sizeof line, "CAREER   %3ld %3ld %5.2f %4d %4ld %3ld %4ld %4ld %3ld %4ld %3ld %3ld %3ld",
                      sum[0], sum[1], ip ? 9.0 * sum[4] / ip : 0.0, int(ip + 0.5), sum[5], sum[6], sum[7], sum[8],
                      sum[9], sum[10], sum[11], sum[12], sum[13]);
    } else {
        std::snprintf(line, sizeof line, "CAREER  %5.3f %4ld %5ld %4ld %3ld %3ld %3ld %4ld %4ld %4ld %4ld %4ld %4ld",
                      sum[1] ? double(sum[2]) / sum[1] : 0.0, sum[0], sum[1], sum[2], sum[3], sum[4], sum[5], sum[6],
                      sum[7], sum[8], sum[9], sum[10], sum[11]);
        if (line[8] == '0') line[8] = ' ';
    }
    out.push_back(line);
    return out;
}

}  // namespace

class CareerPages : public TwoCopiesFixture<> {
protected:
    CareerPages() : TwoCopiesFixture<>(withscenes()) {}
    static TwoCopiesSetup withscenes() {
        TwoCopiesSetup setup;
        setup.programs = TwoCopies::kScenes;
        return setup;
    }
    void Prepare() override {
        ASSERT_TRUE(settle());
        // This process's host reads the same data root.
        host_set_data_root((fs::path(t.root()) / "data").c_str());
        InitializeDirectories();
        ULeagueList leagues;
        ASSERT_TRUE(leagues.GetLeague(leagues.FindLeague(kLeagueKey)));
        enc::File e(encyclopedia());
        ASSERT_TRUE(e.ok());
        ASSERT_EQ(encyclopediarebuild(&e.file, &e.tree), 1);
        // The league current on the host, as a click on its row makes it.
        ASSERT_TRUE(scene(1, "league_current", kLeagueKey).ok());
    }
    std::string encyclopedia() const { return (fs::path(t.root()) / "data" / "stats" / "Circuit.enc").string(); }
    hs::Screen& screen() { return t.display().screen(); }

    // The first player of the league with a replay season who is (or is
    // not) a batter and who has a season split among clubs in the
    // encyclopedia (or else his whole seasons there, one a year).
    Player find(bool batter, bool split) {
        enc::File e(encyclopedia());
        UTeamList teams(kLeagueKey, 1);
        for (int row = 1; row < 7; ++row) {
            const int slot = teams.ConvertIndex(row);
            if (slot < 0) continue;
            UPlayerList players(kLeagueKey, slot);
            for (int r = 0; r < players.Count(); ++r) {
                Player p;
                p.slot = slot;
                p.card = players.GetPlayer(r);
                const playerst* st = players.GetPlayerStats(p.card, 1);
                if (p.card.isBatter() != batter || !st || !st->type()) continue;
                // A season to sum (the split player may sit on the bench).
                if (!split && (batter ? st->atBats() == 0 : st->innings() == 0)) continue;
                p.stats = *st;
                enclist list;
                if (!enc::readkeyed(e.file, e.tree,
                                    enc::playerlistkey(!batter, char(st->initial()), st->lastName().c_str()), list.b,
                                    sizeof list.b))
                    continue;
                for (int i = 0; i < enc::kListEntries && list.offsets(i); ++i) {
                    playerst s;
                    EXPECT_TRUE(enc::readat(e.file, list.offsets(i), s.b, playerst::kSize));
                    p.seasons.push_back(s);
                }
                if (split ? p.split() : p.seasons.size() == 2 && !p.split()) return p;
            }
        }
        return {};
    }
    std::string title(const Player& p) {
        char first[20] = {}, last[20] = {}, team[8] = {};
        p.card.firstName(first, sizeof first);
        p.card.lastName(last, sizeof last);
        p.card.team(team, sizeof team);
        return std::string(first) + " " + last + " from " + team + " " + std::to_string(p.card.year());
    }
    // The open notebook's tabs on a copy, and the number of CAREER (-1 none).
    int careertab(int side, int& count) {
        SceneValues book = scene(side, "stats_book");
        count = std::atoi(book["tabs"].c_str());
        for (int n = 0; n < count; ++n)
            if (book["tab" + std::to_string(n)] == "CAREER") return n;
        return -1;
    }
    // A click on tab n of the count (the tabs spread down the edges, the
    // current one and those before it on the left).
    ::testing::AssertionResult turnto(WINDOW w, int n, int count) {
        const int y = 43 + n * (count > 1 ? 307 / (count - 1) : 0);
        if (!screen().click_at(w, PNT{int16_t(y), int16_t(612)})) return ::testing::AssertionFailure() << "tab " << n;
        return settle();
    }
    // The texts the window shows on its left (x below 340) or right page.
    std::vector<std::string> texts(WINDOW w, bool right) {
        std::vector<std::string> out;
        for (const auto& d : t.display().executor().texts(w))
            if ((d.x >= 340) == right) out.push_back(trimmed(d.text));
        return out;
    }
    static bool has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), trimmed(text)) != texts.end();
    }
};

// A batter's and a pitcher's CAREER tab on the remote screen: every season
// of his list and the current one a line, and the career line their sum;
// the charts carry a year a plotted season; the host copy has the tab too.
TEST_F(CareerPages, APlayersCareerListsHisSeasonsAndSumsThemOnEitherCopy) {
    struct Case {
        const char* name;
        bool batter, split;
    };
    for (const Case& c : {Case{"batter", true, false}, Case{"pitcher", false, false}, Case{"batter_split", true, true}}) {
        SCOPED_TRACE(c.name);
        const Player p = find(c.batter, c.split);
        ASSERT_GE(p.slot, 0) << "no such player in the sample league";
        ASSERT_FALSE(p.seasons.empty());
        char club[8] = {};
        leagueinfo.team(p.slot)->abbrev(club, sizeof club);

        ASSERT_TRUE(scene(1, "stats_player", std::string(kLeagueKey) + " " + std::to_string(p.slot) + " " +
                                                     std::to_string(p.card.code()))
                            .ok());
        ASSERT_TRUE(settle());
        WINDOW w = screen().find_window(title(p));
        ASSERT_NE(w, NULL_WIN) << title(p);
        int count = 0;
        const int tab = careertab(1, count);
        ASSERT_EQ(tab, count - 1) << "CAREER is the last tab";
        ASSERT_TRUE(turnto(w, tab, count));
        EXPECT_TRUE(screen().snapshot(w, picture_snapshot(std::string("player_notebook_") + c.name + "_career")));

        const std::vector<std::string> right = texts(w, true), left = texts(w, false);
        for (const std::string& line : expectedlines(p, club)) EXPECT_TRUE(has(right, line)) << "\"" << line << "\"";
        for (const char* text : {"Record Vs. Player", "-Record-", "-Player-",
                                 c.batter ? "Batting Average" : "Earned Run Average",
                                 c.batter ? "On Base + Slugging" : "Baserunners / 9 IP", "-Career-", "-Season-"})
            EXPECT_TRUE(has(right, text) || has(left, text)) << text;
        // The year labels below the charts: a share of a split season is
        // not plotted.
        EXPECT_TRUE(has(left, "2026"));
        for (const playerst& s : p.seasons)
            EXPECT_EQ(has(left, std::to_string(s.year())), p.whole(s.year())) << s.year();
        for (const std::string& s : right) EXPECT_EQ(s.find("nan"), std::string::npos) << s;

        ASSERT_TRUE(scene(1, "stats_close").ok());
        ASSERT_TRUE(settle());
        // The host user's copy builds the same tab.
        ASSERT_TRUE(scene(0, "stats_player", std::string(kLeagueKey) + " " + std::to_string(p.slot) + " " +
                                                     std::to_string(p.card.code()))
                            .ok());
        int hostCount = 0;
        EXPECT_EQ(careertab(0, hostCount), count - 1);
        EXPECT_EQ(hostCount, count);
        ASSERT_TRUE(scene(0, "stats_close").ok());
        ASSERT_TRUE(settle());
    }
}

// A player whose season list is not in the encyclopedia gets no CAREER tab,
// nor does one without a replay season; a league whose encyclopedia is
// gone shows the other tabs as before.
TEST_F(CareerPages, NoCareerTabWithoutTheSeasonListOrTheFile) {
    Player p = find(true, false);
    ASSERT_GE(p.slot, 0);
    const std::string args = std::string(kLeagueKey) + " " + std::to_string(p.slot) + " " + std::to_string(p.card.code());
    int count = 0;
    ASSERT_TRUE(scene(1, "stats_player", args + " nostats").ok());
    EXPECT_EQ(careertab(1, count), -1);
    ASSERT_TRUE(scene(1, "stats_close").ok());
    {
        enc::File e(encyclopedia());
        RWCString found;
        RWstoredValue at;
        ASSERT_TRUE(e.tree.removeKeyAndValue(
                enc::playerlistkey(false, char(p.stats.initial()), p.stats.lastName().c_str()).c_str(), found, at));
    }
    ASSERT_TRUE(scene(1, "stats_player", args).ok());
    EXPECT_EQ(careertab(1, count), -1);
    EXPECT_EQ(count, 5);
    ASSERT_TRUE(scene(1, "stats_close").ok());
    fs::remove(encyclopedia());
    ASSERT_TRUE(scene(1, "stats_player", args).ok());
    EXPECT_EQ(careertab(1, count), -1);
    EXPECT_FALSE(fs::exists(encyclopedia())) << "a missing encyclopedia is not made";
    ASSERT_TRUE(scene(1, "stats_close").ok());
    ASSERT_TRUE(settle());
}

// A club's CAREER tab on the remote screen: its past seasons and the
// current one a line each, with the career line their sum.
TEST_F(CareerPages, AClubsCareerListsItsSeasonsAndTheirSum) {
    ULeagueList leagues;
    ASSERT_TRUE(leagues.GetLeague(leagues.FindLeague(kLeagueKey)));
    UTeamList teams(kLeagueKey, 1);
    ASSERT_TRUE(teams.GetTeam(2, 0));
    const int slot = currentteam[0];
    ASSERT_TRUE(readleaguestats(0) && opencloseteamstats(0));
    ASSERT_TRUE(readwriteteamstats(0, 0, slot));
    ASSERT_TRUE(opencloseteamstats(3));
    const teamst now = teamstats[0];
    char city[20] = {}, nickname[20] = {}, abbrev[8] = {};
    leagueinfo.team(slot)->name(city, sizeof city);
    leagueinfo.team(slot)->nickname(nickname, sizeof nickname);
    leagueinfo.team(slot)->abbrev(abbrev, sizeof abbrev);
    teamst past[2];  // 2024 and 2025
    {
        enc::File e(encyclopedia());
        for (int k = 0; k < 2; ++k)
            ASSERT_TRUE(enc::readkeyed(e.file, e.tree, host::encyclopedia_key('T', 2024 + k, "NC", abbrev, 0, nullptr),
                                       past[k].b, teamst::kSize));
    }

    ASSERT_TRUE(scene(1, "stats_club", std::string(kLeagueKey) + " 2").ok());
    ASSERT_TRUE(settle());
    WINDOW w = screen().find_window(std::string(city) + " " + nickname);
    ASSERT_NE(w, NULL_WIN) << city;
    int count = 0;
    const int tab = careertab(1, count);
    ASSERT_EQ(tab, count - 1);
    ASSERT_TRUE(turnto(w, tab, count));
    EXPECT_TRUE(screen().snapshot(w, picture_snapshot("team_notebook_career")));

    auto line = [](const char* lead, long won, long lost, long runs, long allowed, long innings, long thirds,
                   long earned, long hits, long atBats) {
        innings += thirds / 3, thirds %= 3;
        const double ip = innings + thirds / 3.0;
        char text[96];
        std::snprintf(text, sizeof text, "%s %4ld %4ld  %4ld  %4ld  %4.2f %4.3f", lead, won, lost, runs, allowed,
                      ip ? earned * 9.0 / ip : 0.0, atBats ? double(hits) / atBats : 0.0);
        if (std::strlen(text) > 35) text[35] = ' ';
        return std::string(text);
    };
    const std::vector<std::string> right = texts(w, true), left = texts(w, false);
    auto season = [&line](const char* lead, const teamst& s) {
        return line(lead, s.won(), s.lost(), s.runs(), s.runsAllowed(), s.innings(), s.thirds(), s.earnedRuns(),
                    s.hits(), s.atBats());
    };
    const teamst& a = past[0];
    const teamst& b = past[1];
    // The three seasons' sum of a figure.
    auto sum = [&](auto figure) { return long(figure(a)) + figure(b) + figure(now); };
    for (const std::string& expected :
         {season("2024  ", a), season("2025  ", b), season("2026  ", now),
          line("CAREER", sum([](const teamst& s) { return s.won(); }), sum([](const teamst& s) { return s.lost(); }),
               sum([](const teamst& s) { return s.runs(); }), sum([](const teamst& s) { return s.runsAllowed(); }),
               sum([](const teamst& s) { return s.innings(); }), sum([](const teamst& s) { return s.thirds(); }),
               sum([](const teamst& s) { return s.earnedRuns(); }), sum([](const teamst& s) { return s.hits(); }),
               sum([](const teamst& s) { return s.atBats(); }))})
        EXPECT_TRUE(has(right, expected)) << "\"" << expected << "\"";
    for (const char* text : {"Winning Percentage", "Runs Per Game", "-Opponents-", "2024", "2025", "2026"})
        EXPECT_TRUE(has(left, text)) << text;
    for (const char* text : {"Homeruns", "Average", "Steals"}) EXPECT_TRUE(has(right, text)) << text;
    ASSERT_TRUE(scene(1, "stats_close").ok());
    ASSERT_TRUE(settle());
}

}  // namespace career_pages_test
