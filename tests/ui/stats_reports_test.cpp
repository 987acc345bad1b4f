// The reports windows through both copies on the Northern Circuit's half
// season: the host calls each choice of report and scope runs, the league
// leaders against figures worked out here from the statistics files, a
// user's report definition listed and run, refused definition names, and
// a remote Save that lands in the display's downloads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/socket.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/report_printers.h"
#include "tests/ui/help_check.h"
#include "tests/ui/picture_snapshots.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/season_league.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"
#include "tests/stream_contents.h"

namespace stats_reports_test {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr const char* kLeagueKey = "2026NC";

Bytes readfile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return kvtest::stream_contents_as<Bytes>(in);
}

std::vector<std::string> lines_of(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, std::min(s.size(), s.find_first_not_of(' ')));
    return s;
}

// One player of a club's statistics file, read here from its bytes: the
// file's 4-byte tag, a count byte, then 96-byte records.
struct Player {
    std::string name;
    char type;
    int homeRuns, wins;
};

std::vector<Player> players_of(const fs::path& statsDir) {
    std::vector<Player> out;
    for (int slot = 0; slot < 30; ++slot) {
        const Bytes b = readfile(statsDir / (std::string(kLeagueKey) + ".S" + std::to_string(slot)));
        if (b.size() < 5) continue;
        const int count = std::min<int>(b[4], 75);
        for (int i = 0; i < count && 5 + 96 * size_t(i + 1) <= b.size(); ++i) {
            const uint8_t* r = b.data() + 5 + 96 * i;
            Player p;
            p.type = char(r[3]);
            std::string last(reinterpret_cast<const char*>(r + 11), strnlen(reinterpret_cast<const char*>(r + 11), 16));
            p.name = (r[10] > ' ' ? std::string(1, char(r[10])) + ". " : std::string()) + last;
            p.homeRuns = r[45] + r[61];
            p.wins = r[43];
            if (p.type == 'B' || p.type == 'P') out.push_back(p);
        }
    }
    return out;
}

// The names of a report's calls in the host's log, apart by blanks.
std::string calls_of(const std::string& log) {
    static const std::set<std::string> kNames = {
            "printit", "teamstatsprint", "playerreport", "fieldingreport", "multiteamplayers", "gamelinescores",
            "playerusage", "standbyme", "leagueleaders", "grandstand", "grandtwo", "grandfield", "managerprofiles",
            "boardgamebreakdowns", "injuryreport", "recapleague", "recapother", "reportwriter",
            "determinestatcardno", "viewleaders"};
    std::istringstream in(log);
    std::string out;
    for (std::string w; in >> w;)
        if (kNames.count(w.substr(0, w.find('(')))) out.append(out.empty() ? "" : " ").append(w);
    return out;
}

class StatsReports : public TwoCopiesFixture<> {
protected:
    StatsReports() : TwoCopiesFixture<>(TwoCopiesSetup{.programs = TwoCopies::kScenes}) {}
    void Prepare() override {
        ASSERT_NE(manager(), NULL_WIN);
        SeasonLeagueRows rows;
        ASSERT_NO_FATAL_FAILURE(readleaguerows(t, 1, rows));
        northern = rows.northern;
        demo = rows.demo;
    }

    hs::Screen& screen() { return t.display().screen(); }
    WINDOW manager() { return screen().find_window("Manager"); }
    fs::path data(const char* folder) const { return fs::path(t.root()) / "data" / folder; }

    // The remote user selects the Northern Circuit (and a club row) and
    // chooses a menu item of the main window; the window of that title.
    WINDOW Open(MENU_TAG tag, const char* title, const std::string& teams = "-", const std::string& player = "-",
                int league = -1) {
        const int row = league < 0 ? northern : league;
        for (int side : {0, 1})
            EXPECT_TRUE(scene(side, "manager_select", std::to_string(row) + " " + teams + " " + player + " leagues").ok());
        EXPECT_TRUE(settle());
        EXPECT_TRUE(screen().choose_menu(manager(), tag)) << tag;
        WINDOW w = t.display().wait_window(title, TwoCopies::kWaitMs);
        EXPECT_NE(w, NULL_WIN) << title;
        EXPECT_TRUE(settle());
        return w;
    }
    WINDOW ListButton(WINDOW w, int n) {
        const hs::Window* win = screen().find(w);
        if (!win) return NULL_WIN;
        for (WINDOW c : win->children) {
            const hs::Window* k = screen().find(c);
            if (k && k->type == WC_LISTBUTTON && n-- == 0) return c;
        }
        return NULL_WIN;
    }
    std::vector<std::string> Items(WINDOW list) {
        std::vector<std::string> out;
        if (const hs::Window* k = screen().find(list))
            for (const auto& r : k->rows) out.push_back(r.text);
        return out;
    }
    void Pick(WINDOW w, int list, int row) {
        ASSERT_TRUE(screen().select_row(ListButton(w, list), row)) << list << " " << row;
        ASSERT_TRUE(settle());
    }
    std::string Calls() { return calls_of(scene(0, "reports_calls").reply); }
    // The remote user's Save: the print file as it reached the display.
    std::vector<std::string> Saved(WINDOW w) {
        fs::remove(fs::path(t.downloads()) / "Report.prt");
        EXPECT_TRUE(screen().choose_menu(w, CMD_FILE_DOCUMENT_ITEM));
        EXPECT_TRUE(settle());
        return lines_of(fs::path(t.downloads()) / "Report.prt");
    }
    void Click(WINDOW w, const std::string& control) {
        WINDOW c = ready_control(t, w, control);
        ASSERT_NE(c, NULL_WIN) << control;
        ASSERT_TRUE(screen().click(c));
    }
    void Close(WINDOW w) {
        ASSERT_TRUE(screen().close(w));
        ASSERT_TRUE(settle());
    }

    // The blog library is not installed here: choosing the blog (or HTML,
    // which hands its file to the blog) tells the user so, in a message box
    // answered at once or an "Error" window clicked away.
    bool BlogRefused(size_t postedBefore) { return remote_told(t, "Scribbit", postedBefore); }
    // The texts the display printed since `from`, trimmed.
    std::vector<std::string> Printed(size_t from) {
        std::vector<std::string> out;
        for (size_t i = from; i < screen().printed().size(); ++i) out.push_back(trimmed(screen().printed()[i].text));
        return out;
    }
    int Count(const char* title) {
        int n = 0;
        for (WINDOW w : screen().top_windows()) n += screen().title(w) == title;
        return n;
    }

    // The league current in the host (both copies share it).
    std::string Current() {
        const std::string r = t.scene(0, "league_picker_result").reply;
        const size_t at = r.find(" current ");
        return at == std::string::npos ? r : r.substr(at + 9, 6);
    }

    int northern = -1;
    int demo = -1;
};

TEST_F(StatsReports, EachChoiceRunsItsHostReportsFramedByPrintit) {
    WINDOW league = Open(CMD_LEAGUE_REPORTS, "League Stats");
    ASSERT_NE(league, NULL_WIN);
    EXPECT_EQ(Items(ListButton(league, 0)).size(), 15u);
    EXPECT_EQ(Items(ListButton(league, 0)).back(), "ALL REPORTS");
    Calls();
    struct Case {
        int report;
        const char* calls;
    } leagueCases[] = {
            {1, "printit(0) leagueleaders(0) printit(1)"},
            {0, "printit(0) standbyme(0) printit(1)"},
            {8, "printit(0) gamelinescores(1,0) printit(1)"},
            {9, "printit(0) recapleague(-1) printit(1)"},
            // The recap of the last day played, its best performances (two
            // empty lines around their heading), then the rest of the league.
            {10, "printit(0) recapleague(0) printit(3) printit(3) recapother(0) standbyme(0) printit(1)"},
            {13, "printit(0) printit(3) printit(3) printit(3) grandstand(0) grandtwo(0) printit(1)"},
            {14, "printit(0) standbyme(0) leagueleaders(0) grandstand(0) grandtwo(0) grandfield(0) managerprofiles(0) "
                 "boardgamebreakdowns(0) injuryreport(0) gamelinescores(1,0) recapleague(-1) recapleague(0) "
                 "determinestatcardno(0) determinestatcardno(0) determinestatcardno(0) determinestatcardno(0) "
                 "determinestatcardno(0) determinestatcardno(0) printit(3) printit(3) printit(3) printit(3) printit(3) "
                 "printit(3) printit(3) printit(3) printit(3) recapother(0) standbyme(0) "
                 // The record book: an empty line before each of its 20 sections.
                 "printit(3) printit(3) printit(3) printit(3) printit(3) printit(3) printit(3) printit(3) printit(3) "
                 "printit(3) printit(3) printit(3) printit(3) printit(3) printit(3) printit(3) printit(3) printit(3) "
                 "printit(3) printit(3) printit(1)"},
    };
    for (const Case& c : leagueCases) {
        Pick(league, 0, c.report);
        EXPECT_EQ(Calls(), c.calls) << "league report " << c.report;
    }
    Close(league);

    // Team reports of the club selected in the main window (its first row
    // after the free agents).
    WINDOW team = Open(CMD_TEAM_REPORTS, "Team Stats", "1");
    ASSERT_NE(team, NULL_WIN);
    const std::vector<std::string> clubs = Items(ListButton(team, 1));
    ASSERT_GE(clubs.size(), 4u);
    EXPECT_EQ(clubs[0], "Each Team");
    EXPECT_EQ(clubs[1], "Multi-Team Players");
    EXPECT_EQ(Items(ListButton(team, 2)), std::vector<std::string>{"Total Stats"}) << "the sample keeps no subsets";
    Calls();
    struct TeamCase {
        int scopeRow, report;
        const char* calls;
    } teamCases[] = {
            {2, 1, "printit(0) determinestatcardno(0) playerreport(1,0) printit(1)"},
            {2, 5, "printit(0) determinestatcardno(0) fieldingreport(0) printit(1)"},
            {2, 8, "printit(0) determinestatcardno(0) gamelinescores(0,0) printit(1)"},
            {1, 1, "printit(0) multiteamplayers(1) printit(1)"},
            {1, 0, "printit(0) printit(1)"},
            {1, 5, "printit(0) multiteamplayers(0) printit(1)"},
            // The multi-team players have no club: none of one club's
            // reports by its number, and ALL REPORTS as for a club.
            {1, 6, "printit(0) printit(1)"},
            {1, 7, "printit(0) printit(1)"},
            {1, 8, "printit(0) printit(1)"},
            {1, 10,
             "printit(0) teamstatsprint(0) multiteamplayers(1) multiteamplayers(2) multiteamplayers(3) "
             "multiteamplayers(4) fieldingreport(0) playerusage() printit(1)"},
    };
    for (const TeamCase& c : teamCases) {
        Pick(team, 1, c.scopeRow);
        Calls();
        Pick(team, 0, c.report);
        EXPECT_EQ(Calls(), c.calls) << "scope row " << c.scopeRow << " report " << c.report;
    }
    // Run after a club's reports, ALL REPORTS of the multi-team players
    // names no club.
    for (const std::string& l : Saved(team))
        for (size_t i = 2; i < clubs.size(); ++i) EXPECT_EQ(l.find(clubs[i]), std::string::npos) << l;
    // Each team: every club on its own page.
    Pick(team, 1, 0);
    Calls();
    Pick(team, 0, 0);
    std::string each = "printit(0)";
    for (size_t i = 2; i < clubs.size(); ++i)
        each += std::string(" determinestatcardno(0)") + (i > 2 ? " printit(4)" : "") + " teamstatsprint(0)";
    EXPECT_EQ(Calls(), each + " printit(1)");
    Close(team);
}

// A league started but with no game played yet (a playoff league just
// made; here the Demo marked started, which keeps no league statistics
// file before its first day): its reports still show their headings and
// its clubs at nothing, never an empty box.
TEST_F(StatsReports, ALeagueWithNoGamePlayedShowsItsReportsAtNothing) {
    ASSERT_FALSE(fs::exists(data("stats") / "2026DM.LST"));
    for (int side : {0, 1}) EXPECT_TRUE(scene(side, "manager_select", std::to_string(demo) + " - - leagues").ok());
    ASSERT_TRUE(settle());
    ASSERT_EQ(t.scene(0, "record_set", "league " + std::to_string(league::kStarted) + " 1 0").reply, "ok");
    WINDOW league = Open(CMD_LEAGUE_REPORTS, "League Stats", "-", "-", demo);
    ASSERT_NE(league, NULL_WIN);
    const char* const clubs[] = {"Harbor City Gulls", "Pine Valley Timbers", "Iron Falls Forgers", "Summit Bay Comets"};
    auto has = [](const std::vector<std::string>& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(text); });
    };
    struct Case {
        int report;
        const char* heading;
        const char* zeros;  // what follows each club's name, or none
    } cases[] = {
            {0, "STANDINGS", " 0   0  .000"},
            {1, "LEAGUE LEADERS", nullptr},
            {2, "GRAND TOTALS - BATTING", " 0     0     0 .000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        Pick(league, 0, c.report);
        const std::vector<std::string> lines = Saved(league);
        EXPECT_TRUE(has(lines, c.heading));
        if (!c.zeros) continue;
        for (const char* club : clubs) {
            std::string row;
            for (const std::string& l : lines)
                if (l.starts_with(club)) row = l;
            ASSERT_FALSE(row.empty()) << club;
            EXPECT_EQ(trimmed(row.substr(std::strlen(club))).rfind(trimmed(c.zeros), 0), 0u) << row;
        }
    }
    Close(league);
    WINDOW team = Open(CMD_TEAM_REPORTS, "Team Stats", "1", "-", demo);
    ASSERT_NE(team, NULL_WIN);
    Pick(team, 0, 0);
    const std::vector<std::string> lines = Saved(team);
    EXPECT_TRUE(has(lines, "2026 Harbor City Team Statistics"));
    EXPECT_TRUE(has(lines, "2026 Harbor City         0   0     0    0 .000"));
    Close(team);
}

// A reports window keeps its league: a report the remote user runs after
// the host user made another league current reads the window's league, and
// the host user's league is current again afterwards. The windows a report
// window's bar opens open over its league, read with its key: the league
// record in memory is then that league's, not the host user's.
// The subsets the league keeps of its games (its autoplay options' four
// boxes on) are listed by the club's subset drop-down under what they hold,
// and a report runs on one.
TEST_F(StatsReports, TheSubsetsALeagueKeepsAreListedForItsClubs) {
    ASSERT_EQ(scene(0, "schedule_league", kLeagueKey).reply, "ok");
    for (size_t k = 0; k < 4; ++k)
        ASSERT_EQ(scene(0, "autoplay_league", std::to_string(league::kSubsets + k) + " 1").reply, "ok");
    // A day's games: each of the six clubs plays one.
    for (int g = 0; g < 3; ++g) ASSERT_EQ(scene(0, "play_scheduled", kLeagueKey).reply.rfind("ok", 0), 0u);
    WINDOW team = Open(CMD_TEAM_REPORTS, "Team Stats", "1");
    ASSERT_NE(team, NULL_WIN);
    const std::vector<std::string> rows = Items(ListButton(team, 2));
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[0], "Total Stats");
    auto has = [&](std::initializer_list<const char*> any) {
        for (const std::string& r : rows)
            for (const char* a : any)
                if (r == a) return true;
        return false;
    };
    EXPECT_TRUE(has({"Home Games", "Road Games"}));
    EXPECT_TRUE(has({"Day Games", "Night Games"}));
    EXPECT_TRUE(has({"April Games", "May Games", "June Games", "July Games", "August Games", "September Games"}));
    EXPECT_NE(std::find_if(rows.begin(), rows.end(), [](const std::string& r) { return r.rfind("vs. ", 0) == 0; }),
              rows.end());
    // Team Stats of the first kept subset reads that subset.
    Calls();
    Pick(team, 2, 1);
    EXPECT_EQ(Calls(), "printit(0) teamstatsprint(1) printit(1)");
    Close(team);
}

TEST_F(StatsReports, AReportWindowKeepsItsLeagueWhileTheOtherUserMakesAnotherCurrent) {
    struct Case {
        MENU_TAG tag;
        const char* title;
        const char* teams;
        int list, row;  // the report run again: league leaders, each team's stats
    } cases[] = {{CMD_LEAGUE_REPORTS, "League Stats", "-", 0, 1}, {CMD_TEAM_REPORTS, "Team Stats", "1", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        WINDOW w = Open(c.tag, c.title, c.teams);
        ASSERT_NE(w, NULL_WIN);
        Pick(w, c.list, c.row);
        const std::vector<std::string> own = Saved(w);
        ASSERT_FALSE(own.empty());
        ASSERT_TRUE(scene(0, "manager_select", std::to_string(demo) + " - - leagues").ok());
        ASSERT_TRUE(settle());
        ASSERT_EQ(Current(), "2026DM");

        Pick(w, c.list, c.row == 0 ? 1 : 0);
        Pick(w, c.list, c.row);
        EXPECT_EQ(Current(), "2026DM") << "the host user's league is current again";
        EXPECT_EQ(Saved(w), own) << "the report reads the window's league";

        Close(w);
    }

    // The current key and the league name of the record in memory.
    auto record = [&] { return t.scene(0, "league_record").reply; };
    ASSERT_TRUE(scene(0, "manager_select", std::to_string(northern) + " - - leagues").ok());
    const std::string northernRecord = record();
    ASSERT_EQ(northernRecord.rfind("current 2026NC record ", 0), 0u) << northernRecord;
    struct Opened {
        MENU_TAG open;
        const char* title;
        const char* teams;
        const char* player;
        MENU_TAG command;  // chosen on the window's bar
        const char* opened;
    } opened[] = {
            {CMD_PLAYER_STATISTICS, "Player Stats", "1", "0", CMD_TEAM_REPORT, "Team Report"},
            {CMD_PLAYER_STATISTICS, "Player Stats", "1", "0", CMD_TEAM_REPORTS, "Team Stats"},
            {CMD_TEAM_REPORT, "Team Report", "1", "-", CMD_TEAM_REPORTS, "Team Stats"},
            {CMD_TEAM_REPORT, "Team Report", "1", "-", CMD_PLAYER_STATISTICS, "Player Stats"},
            {CMD_TEAM_REPORTS, "Team Stats", "1", "-", CMD_TEAM_REPORT, "Team Report"},
            {CMD_LEAGUE_REPORTS, "League Stats", "-", "-", CMD_TEAM_REPORTS, "Team Stats"},
            {CMD_LEAGUE_REPORT, "League Report", "-", "-", CMD_TEAM_REPORT, "Team Report"},
    };
    for (const Opened& c : opened) {
        SCOPED_TRACE(std::string(c.title) + " opens " + c.opened);
        WINDOW w = Open(c.open, c.title, c.teams, c.player);
        ASSERT_NE(w, NULL_WIN);
        ASSERT_TRUE(scene(0, "manager_select", std::to_string(demo) + " - - leagues").ok());
        ASSERT_TRUE(settle());
        ASSERT_NE(record(), northernRecord);
        const int before = Count(c.opened);
        ASSERT_TRUE(screen().choose_menu(w, c.command));
        ASSERT_TRUE(t.display().pump_until([&] { return Count(c.opened) == before + 1; }, TwoCopies::kWaitMs));
        ASSERT_TRUE(settle());
        EXPECT_EQ(record(), northernRecord);
        for (WINDOW o : screen().top_windows())
            if (o != w && screen().title(o) == c.opened) Close(o);
        Close(w);
    }
}

TEST_F(StatsReports, LeagueLeadersMatchTheStatisticsFilesAndTheRemoteSaveArrivesInTheDownloads) {
    // Home runs (field 9) and wins (37) only.
    ASSERT_TRUE(scene(0, "reports_leaders", "9 37").ok());
    WINDOW league = Open(CMD_LEAGUE_REPORTS, "League Stats");
    ASSERT_NE(league, NULL_WIN);
    Pick(league, 0, 1);
    EXPECT_TRUE(screen().snapshot(league, picture_snapshot("reports_league_leaders")));
    const std::vector<std::string> printsBefore = [&] {
        std::vector<std::string> n;
        for (const auto& e : fs::directory_iterator(data("print"))) n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }();
    const std::vector<std::string> saved = Saved(league);
    ASSERT_FALSE(saved.empty()) << "the print file reached the display";
    std::vector<std::string> printsAfter;
    for (const auto& e : fs::directory_iterator(data("print"))) printsAfter.push_back(e.path().filename().string());
    std::sort(printsAfter.begin(), printsAfter.end());
    EXPECT_EQ(printsAfter, printsBefore) << "nothing of the remote user's save stays on the host";

    std::vector<Player> all = players_of(data("stats"));
    ASSERT_FALSE(all.empty());
    auto expect_field = [&](const char* heading, char type, int Player::*figure) {
        std::vector<int> want;
        for (const Player& p : all)
            if (p.type == type) want.push_back(p.*figure);
        std::sort(want.rbegin(), want.rend());
        want.resize(std::min<size_t>(want.size(), kLeadersShown));
        auto at = std::find_if(saved.begin(), saved.end(), [&](const std::string& l) { return trimmed(l) == heading; });
        ASSERT_NE(at, saved.end()) << heading;
        std::vector<int> got;
        for (++at; at != saved.end() && got.size() < want.size(); ++at) {
            const size_t blank = at->find_last_of(' ');
            got.push_back(std::atoi(at->substr(blank + 1).c_str()));
        }
        EXPECT_EQ(got, want) << heading;
        // The first line names a leader with the best figure.
        const std::string first = *(std::find_if(saved.begin(), saved.end(),
                                                  [&](const std::string& l) { return trimmed(l) == heading; }) + 1);
        bool named = false;
        for (const Player& p : all)
            if (p.type == type && p.*figure == want[0] && first.find(p.name) != std::string::npos) named = true;
        EXPECT_TRUE(named) << first;
    };
    expect_field("Home Runs", 'B', &Player::homeRuns);
    expect_field("Wins", 'P', &Player::wins);
    EXPECT_EQ(std::count_if(saved.begin(), saved.end(), [](const std::string& l) { return trimmed(l) == "Hits"; }), 0)
            << "a field switched off is not printed";
    Close(league);
}

TEST_F(StatsReports, AUserReportDefinitionIsListedWithoutItsExtensionAndRuns) {
    rprt r{};
    r.set_kind(0);
    r.set_selected(9, 1);  // home runs
    r.set_primarySort(9, 1);
    r.set_high(9, 9999.0f);
    r.set_low(9, 1.0f);
    r.set_selected(4, 1);  // at-bats, the secondary sort, any number
    r.set_secondarySort(4, 1);
    r.set_high(4, 9999.0f);
    r.set_trailer(3);
    for (const char* name : {"x.rep", "Power.REP"}) {
        std::ofstream out(data("reports") / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(r.b), sizeof r.b);
    }
    WINDOW user = Open(CMD_USER_REPORTS, "View Reports");
    ASSERT_NE(user, NULL_WIN);
    const std::vector<std::string> reports = Items(ListButton(user, 0));
    EXPECT_EQ(std::set<std::string>(reports.begin(), reports.end()), (std::set<std::string>{"x", "Power"}));
    const int x = int(std::find(reports.begin(), reports.end(), "x") - reports.begin());
    Pick(user, 0, x == 0 ? 1 : 0);
    Calls();
    Pick(user, 0, x);
    EXPECT_EQ(Calls(), "printit(0) reportwriter(x,0) printit(1)");
    const std::vector<std::string> saved = Saved(user);
    ASSERT_GE(saved.size(), 3u);
    std::vector<Player> all = players_of(data("stats"));
    size_t hitters = 0;
    int best = 0;
    for (const Player& p : all)
        if (p.type == 'B' && p.homeRuns >= 1) ++hitters, best = std::max(best, p.homeRuns);
    // Under the column heading one line per batter with a home run, the
    // most first.
    const auto head = std::find_if(saved.begin(), saved.end(), [](const std::string& l) { return l.rfind("PLAYER", 0) == 0; });
    ASSERT_NE(head, saved.end());
    EXPECT_EQ(size_t(saved.end() - head - 1), hitters);
    if (head + 1 != saved.end()) { EXPECT_EQ(std::atoi((head + 1)->substr((head + 1)->find_last_of(' ') + 1).c_str()), best); }
    // Batters with as many home runs go by their at-bats, the most first.
    std::vector<std::pair<int, int>> sorted;  // (home runs, at-bats)
    for (auto l = head + 1; l != saved.end(); ++l) {
        std::istringstream figures(l->substr(25));
        int atBats = -1, homeRuns = -1;
        figures >> atBats >> homeRuns;
        sorted.emplace_back(homeRuns, atBats);
    }
    EXPECT_TRUE(std::is_sorted(sorted.rbegin(), sorted.rend())) << "home runs, then at-bats, the most first";
    Close(user);
}

// Open Print File asks for the file first: the remote user's file dialog
// lists the print folder's print files; Cancel opens nothing, a name that
// leaves the folder is refused and the dialog stays; the file picked from
// the list is the one the viewer shows, with its colour codes read and its
// long lines in pieces. The host user picks his in his own dialog.
TEST_F(StatsReports, OpenPrintFileShowsTheFileEachUserPicksInTheFileDialog) {
    {
        std::ofstream out(data("print") / "zview.prt", std::ios::binary);
        out << "[3]Word\n[x]Letter\n[3 no close\nA [2] middle\n" << std::string(3000, 'x') << "\n"
            << std::string(1600, 'y') << "\nlast\n";
    }
    std::ofstream(data("print") / "notes.txt") << "not a print file\n";
    // Saved with their colour codes, as the viewer shows them.
    ASSERT_TRUE(scene(0, "report_option", "145 1").ok());
    constexpr const char* kPrompt = "Select print file to open:";
    // The file dialog's controls, as the display holds them.
    enum : int16_t { kName = 1, kFiles = 4, kConfirm = 7, kCancel = 8 };
    auto dialog = [&] {
        EXPECT_TRUE(screen().choose_menu(manager(), CMD_OPEN_PRINT_FILE));
        WINDOW d = t.display().wait_window(kPrompt, TwoCopies::kWaitMs);
        EXPECT_TRUE(settle());
        return d;
    };
    auto press = [&](WINDOW d, int16_t control) {
        ASSERT_TRUE(screen().click(screen().control(d, control)));
        ASSERT_TRUE(settle());
    };

    WINDOW d = dialog();
    ASSERT_NE(d, NULL_WIN);
    EXPECT_EQ(screen().title(screen().control(d, kConfirm)), "Open");
    const std::vector<std::string> listed = Items(screen().control(d, kFiles));
    EXPECT_NE(std::find(listed.begin(), listed.end(), "zview.prt"), listed.end());
    for (const std::string& f : listed) EXPECT_EQ(fs::path(f).extension(), ".prt") << f;
    EXPECT_TRUE(screen().snapshot(d, picture_snapshot("reports_print_file_dialog")));
    press(d, kCancel);
    EXPECT_EQ(screen().find_window(kPrompt), NULL_WIN);
    EXPECT_EQ(Count("Stats"), 0) << "Cancel opens nothing";

    d = dialog();
    ASSERT_NE(d, NULL_WIN);
    for (const std::string& name : {"../rosters/" + std::string(kLeagueKey) + ".LEG", std::string(".."),
                                   "..\\rosters\\" + std::string(kLeagueKey) + ".LEG", std::string("/etc/passwd")}) {
        SCOPED_TRACE(name);
        screen().set_title(screen().control(d, kName), name);
        press(d, kConfirm);
        EXPECT_EQ(screen().find_window(kPrompt), d) << "the dialog stays";
        EXPECT_EQ(Count("Stats"), 0);
    }
    ASSERT_TRUE(screen().select_row(screen().control(d, kFiles), "zview.prt"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen().title(screen().control(d, kName)), "zview.prt");
    press(d, kConfirm);
    EXPECT_EQ(screen().find_window(kPrompt), NULL_WIN);
    WINDOW viewer = t.display().wait_window("Stats", TwoCopies::kWaitMs);
    ASSERT_NE(viewer, NULL_WIN);
    ASSERT_TRUE(settle());
    const std::vector<std::string> files = Items(ListButton(viewer, 0));
    for (const std::string& f : files) EXPECT_NE(f.find(".prt"), std::string::npos) << f;
    const hs::Window* list = screen().find(ListButton(viewer, 0));
    ASSERT_NE(list, nullptr);
    const auto chosen = std::find_if(list->rows.begin(), list->rows.end(), [](const auto& r) { return r.selected; });
    ASSERT_NE(chosen, list->rows.end());
    EXPECT_EQ(chosen->text, "zview.prt");
    EXPECT_TRUE(screen().snapshot(viewer, picture_snapshot("reports_print_file")));
    EXPECT_TRUE(remotehelpshows(t, viewer, "Print Files"));
    std::vector<std::string> saved = Saved(viewer);
    // The report output's page heading (the league) comes first.
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved[0].rfind("[1]", 0), 0u) << saved[0];
    saved.erase(saved.begin());
    const std::vector<std::string> want{"[3]Word",           "A [2] middle",          std::string(1500, 'x'),
                                        std::string(1500, 'x'), "",                   std::string(1500, 'y'),
                                        std::string(100, 'y'),  "last"};
    EXPECT_EQ(saved, want);
    Close(viewer);

    // The host user: Cancel and a name that leaves the folder open
    // nothing; the file he names opens on his screen only.
    const auto menu = [&] { return t.scene(0, "manager_menu", std::to_string(CMD_OPEN_PRINT_FILE)).reply; };
    for (const std::string& answer : {std::string("-"), "../rosters/" + std::string(kLeagueKey) + ".LEG"}) {
        SCOPED_TRACE(answer);
        ASSERT_EQ(t.host("answer-text " + answer), "ok answer-text");
        EXPECT_EQ(menu(), "ok ran");
        EXPECT_EQ(t.host("count-windows Stats"), "count 0");
    }
    ASSERT_EQ(t.host("answer-text zview.prt"), "ok answer-text");
    EXPECT_EQ(menu(), "ok ran");
    EXPECT_NE(t.host("posted").find(std::string("prompt \"") + kPrompt + "\""), std::string::npos);
    EXPECT_EQ(t.host("count-windows Stats"), "count 1");
    EXPECT_NE(t.host("describe Stats").find("*\"zview.prt\""), std::string::npos) << "chosen in his viewer";
    ASSERT_TRUE(settle());
    EXPECT_EQ(Count("Stats"), 0) << "nothing on the remote user's screen";
    EXPECT_EQ(t.host("close Stats"), "ok close");
}

TEST_F(StatsReports, TeamReportWindowPrintsTheClubsScheduleFromTheScheduleFile) {
    // The club on the main window's first club row: the league's first
    // club slot in use.
    const Bytes leagueFile = readfile(data("rosters") / (std::string(kLeagueKey) + ".LEG"));
    int club = -1;
    for (int slot = 0; slot < 30 && club < 0; ++slot)
        if (leagueFile.size() > 4 + 1413 + 41 * size_t(slot + 1) && leagueFile[4 + 1413 + 41 * slot + 2] != 0) club = slot;
    ASSERT_GE(club, 0);
    // No day of the sample's schedule has the club play twice: its first
    // day's game is played again in that day's first free slot, as a
    // doubleheader.
    {
        const fs::path file = data("rosters") / (std::string(kLeagueKey) + ".sch");
        Bytes sch = readfile(file);
        bool made = false;
        for (size_t d = 0; !made && (d + 1) * 151 <= sch.size(); ++d) {
            uint8_t* day = sch.data() + 151 * d;
            int game = -1, free = -1;
            for (int g = 0; g < 30; ++g) {
                const int v = int8_t(day[1 + g]), h = int8_t(day[31 + g]);
                if (!v && !h) {
                    if (free < 0) free = g;
                } else if (game < 0 && (v == club || h == club)) {
                    game = g;
                }
            }
            if (game < 0 || free < 0) continue;
            day[1 + free] = day[1 + game];
            day[31 + free] = day[31 + game];
            day[61 + free] = day[61 + game];
            made = true;
        }
        ASSERT_TRUE(made);
        std::ofstream(file, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(sch.data()), std::streamsize(sch.size()));
    }
    WINDOW team = Open(CMD_TEAM_REPORT, "Team Report", "1");
    ASSERT_NE(team, NULL_WIN);
    EXPECT_EQ(Items(ListButton(team, 0)).size(), 18u);
    EXPECT_EQ(Items(ListButton(team, 1))[0], "Each Team");
    Calls();
    Pick(team, 0, 17);
    EXPECT_EQ(Calls(), "printit(0) viewleaders(13,1) printit(1)") << "closers are category 13";
    Pick(team, 0, 4);
    EXPECT_TRUE(screen().snapshot(team, picture_snapshot("reports_team_schedule")));
    const std::vector<std::string> saved = Saved(team);
    ASSERT_GE(saved.size(), 3u);
    EXPECT_NE(saved[1].find("SCHEDULE REPORT"), std::string::npos) << saved[1];

    const Bytes sch = readfile(data("rosters") / (std::string(kLeagueKey) + ".sch"));
    std::vector<int> days;
    std::vector<int> doubles;
    for (size_t d = 0; (d + 1) * 151 <= sch.size() && d < 250; ++d) {
        int games = 0;
        for (int g = 0; g < 30; ++g) {
            const int v = int8_t(sch[151 * d + 1 + g]), h = int8_t(sch[151 * d + 31 + g]);
            if ((v || h) && (v == club || h == club)) ++games;
        }
        if (games) days.push_back(int(d) + 1);
        if (games > 1) doubles.push_back(int(d) + 1);
    }
    ASSERT_FALSE(days.empty());
    ASSERT_EQ(doubles.size(), 1u);
    // The day lines: "%2d/%2d/%2d %3d" of the date and the day number.
    std::vector<std::string> dayLines;
    for (const std::string& l : saved)
        if (l.size() > 15 && l[2] == '/') dayLines.push_back(l);
    std::vector<int> shown;
    for (const std::string& l : dayLines) shown.push_back(std::atoi(l.substr(10, 4).c_str()));
    EXPECT_EQ(shown, days) << "a line for each day the club plays, numbered from 1";
    for (const std::string& l : dayLines) {
        const bool playsTwice = std::find(doubles.begin(), doubles.end(), std::atoi(l.substr(10, 4).c_str())) !=
                                doubles.end();
        EXPECT_EQ(l.find("(2 games)") != std::string::npos, playsTwice) << l;
        EXPECT_TRUE(l.find(" Vs ") != std::string::npos || l.find(" at ") != std::string::npos) << l;
    }
    Close(team);
}

TEST_F(StatsReports, ReportWriterSavesANewDefinitionUnderAPlainNameOnlyAndNeverOverwrites) {
    Bytes taken(sizeof(rprt), 7);
    {
        std::ofstream out(data("reports") / "taken.rep", std::ios::binary);
        out.write(reinterpret_cast<const char*>(taken.data()), std::streamsize(taken.size()));
    }
    WINDOW user = Open(CMD_USER_REPORTS, "View Reports");
    ASSERT_NE(user, NULL_WIN);
    Click(user, "New Batting...");
    WINDOW writer = t.display().wait_window("Report Writer - Batting", TwoCopies::kWaitMs);
    ASSERT_NE(writer, NULL_WIN);
    ASSERT_NE(ready_control(t, writer, "Save"), NULL_WIN);
    EXPECT_TRUE(screen().snapshot(writer, picture_snapshot("reports_writer")));
    // The name field takes the keys.
    WINDOW nameField = NULL_WIN;
    if (const hs::Window* win = screen().find(writer))
        for (WINDOW c : win->children)
            if (const hs::Window* k = screen().find(c); k && k->type == WC_EDIT) nameField = c;
    ASSERT_NE(nameField, NULL_WIN);
    ASSERT_TRUE(screen().click(nameField));
    struct Try {
        const char* typed;
        const char* said;
    } refused[] = {{"../x", "1 to 8 letters"}, {"con", "1 to 8 letters"}, {"taken", "already exists"}};
    size_t shown = 0;
    for (const Try& r : refused) {
        ASSERT_TRUE(screen().click(nameField));
        ASSERT_TRUE(screen().type(std::string(shown, '\b') + r.typed));
        shown = std::strlen(r.typed);
        ASSERT_TRUE(settle());
        const size_t before = screen().posted().size();
        Click(writer, "Save");
        ASSERT_TRUE(settle());
        // The display's error box (its message boxes are answered at once).
        ASSERT_EQ(screen().posted().size(), before + 1) << r.typed;
        EXPECT_EQ(screen().posted().back().kind, "error");
        EXPECT_NE(screen().posted().back().text.find(r.said), std::string::npos) << r.typed;
    }
    EXPECT_EQ(readfile(data("reports") / "taken.rep"), taken) << "an existing definition is never replaced";
    EXPECT_FALSE(fs::exists(data("") / "x.rep"));
    ASSERT_TRUE(screen().click(nameField));
    ASSERT_TRUE(screen().type(std::string(shown, '\b') + "x"));
    ASSERT_TRUE(settle());
    Click(writer, "Save");
    ASSERT_TRUE(t.display().pump_until([&] { return screen().find(writer) == nullptr; }, TwoCopies::kWaitMs));
    ASSERT_TRUE(settle());
    const Bytes written = readfile(data("reports") / "x.rep");
    ASSERT_EQ(written.size(), sizeof(rprt));
    rprt r;
    std::memcpy(r.b, written.data(), sizeof r.b);
    EXPECT_EQ(r.kind(), 0);
    EXPECT_EQ(r.trailer(), 3);
    EXPECT_EQ(std::count(written.begin(), written.end(), 0), std::ptrdiff_t(sizeof(rprt) - 1))
            << "no field chosen: every other byte zero";
    const std::vector<std::string> reports = Items(ListButton(user, 0));
    EXPECT_NE(std::find(reports.begin(), reports.end(), "x"), reports.end()) << "the new report is listed";

    // The writer's other modes (a new pitching report, the chosen report
    // edited) have their own topics; a field opened from the list of all
    // fields asks for its criteria.
    auto cancel = [&](WINDOW w) {
        Click(w, "Cancel");
        ASSERT_TRUE(t.display().pump_until([&] { return screen().find(w) == nullptr; }, TwoCopies::kWaitMs));
        ASSERT_TRUE(settle());
    };
    struct Mode {
        const char* button;
        const char* title;
        const char* topic;
    } const modes[] = {{"New Pitching...", "Report Writer - Pitching", "Report Writer: Pitching"},
                       {"Edit...", "Report Writer - Edit", "Report Writer: Editing a Report"},
                       {"New Batting...", "Report Writer - Batting", "Report Writer: Batting"}};
    for (const Mode& m : modes) {
        Click(user, m.button);
        writer = t.display().wait_window(m.title, TwoCopies::kWaitMs);
        ASSERT_NE(writer, NULL_WIN) << m.title;
        ASSERT_NE(ready_control(t, writer, "Cancel"), NULL_WIN);
        EXPECT_TRUE(remotehelpshows(t, writer, m.topic));
        if (&m != &modes[2]) { ASSERT_NO_FATAL_FAILURE(cancel(writer)); }
    }
    ASSERT_TRUE(t.display().double_click_text(writer, "At Bats"));
    const WINDOW criteria = t.display().wait_window("Report Writer - Edit Criterea", TwoCopies::kWaitMs);
    ASSERT_NE(criteria, NULL_WIN);
    ASSERT_NE(ready_control(t, criteria, "Cancel"), NULL_WIN);
    EXPECT_TRUE(remotehelpshows(t, criteria, "Report Criteria"));
    ASSERT_NO_FATAL_FAILURE(cancel(criteria));
    ASSERT_NO_FATAL_FAILURE(cancel(writer));
    Close(user);
}

TEST(ReportNames, OnlyShortPlainNamesAreTaken) {
    struct Case {
        const char* name;
        bool ok;
    } cases[] = {{"x", true},     {"Power_1", true}, {"a-b", true},  {"12345678", true}, {"", false},
                 {"123456789", false}, {"../x", false}, {"a/b", false}, {"a.rep", false},   {"CON", false},
                 {"nul", false},  {"lpt1", false},  {"a b", false}};
    for (const Case& c : cases) EXPECT_EQ(reportnameok(c.name), c.ok) << c.name;
    EXPECT_FALSE(reportnameok(nullptr));
}

TEST_F(StatsReports, TeamReportsAreRefusedWhileAGameIsOn) {
    ASSERT_TRUE(scene(0, "reports_game", "1").ok());
    WINDOW team = Open(CMD_TEAM_REPORTS, "Team Stats", "1");
    ASSERT_NE(team, NULL_WIN);
    const std::vector<std::string> saved = Saved(team);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.back(), "Team reports are not available while a game or the autoplay runs");
    EXPECT_LE(saved.size(), 2u) << "the page heading at most beside it";
    EXPECT_EQ(calls_of(scene(0, "reports_calls").reply).find("playerreport"), std::string::npos);
    ASSERT_TRUE(scene(0, "reports_game", "0").ok());
    Close(team);
}

// Every report window carries its report box's items and the other report
// windows on a bar of its own, and the remote user reaches each of them.
TEST_F(StatsReports, EachReportWindowsOwnItemsWorkFromItsMenuBarOnTheRemoteScreen) {
    struct Case {
        MENU_TAG open;
        const char* title;
        const char* teams;
        // Another report window its bar opens, and the player statistics
        // item's state there.
        MENU_TAG another;
        const char* anotherTitle;
        bool playerStatistics;
    } cases[] = {
            {CMD_LEAGUE_REPORT, "League Report", "-", CMD_LEAGUE_REPORTS, "League Stats", false},
            {CMD_LEAGUE_REPORTS, "League Stats", "-", CMD_LEAGUE_REPORT, "League Report", false},
            {CMD_TEAM_REPORT, "Team Report", "1", CMD_TEAM_REPORTS, "Team Stats", true},
            {CMD_TEAM_REPORTS, "Team Stats", "1", CMD_TEAM_REPORT, "Team Report", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        WINDOW w = Open(c.open, c.title, c.teams);
        ASSERT_NE(w, NULL_WIN);
        for (MENU_TAG tag : {MENU_TAG(CMD_REPORT_CLOSE), MENU_TAG(CMD_REPORT_PRINT), MENU_TAG(CMD_FILE_DOCUMENT_ITEM), MENU_TAG(CMD_REPORT_SAVE_HTML),
                             MENU_TAG(CMD_POST_TO_BLOG), MENU_TAG(CMD_LEAGUE_REPORT), MENU_TAG(CMD_TEAM_REPORTS)}) {
            const hs::MenuEntry* item = screen().menu_item(w, tag);
            ASSERT_NE(item, nullptr) << tag;
            EXPECT_TRUE(item->enabled) << tag;
        }
        ASSERT_NE(screen().menu_item(w, CMD_PLAYER_STATISTICS), nullptr);
        EXPECT_EQ(screen().menu_item(w, CMD_PLAYER_STATISTICS)->enabled, c.playerStatistics);

        // Save: the report's lines in the display's downloads.
        const std::vector<std::string> saved = Saved(w);
        ASSERT_GE(saved.size(), 2u);
        std::vector<std::string> lines;
        for (const std::string& l : saved)
            if (!trimmed(l).empty()) lines.push_back(trimmed(l));
        if (c.open == CMD_LEAGUE_REPORT) { EXPECT_EQ(lines.at(1), "League overview for 2026-NC"); }

        // Print: the same lines on the display's printer.
        const size_t printedBefore = screen().printed().size();
        ASSERT_TRUE(screen().choose_menu(w, CMD_REPORT_PRINT));
        ASSERT_TRUE(settle());
        // A line in colours prints in pieces: compared without blanks.
        auto solid = [](std::string s) {
            s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
            return s;
        };
        std::string printed;
        for (const std::string& p : Printed(printedBefore)) printed += solid(p);
        ASSERT_FALSE(printed.empty());
        for (size_t i = 0; i < std::min<size_t>(lines.size(), 4); ++i)
            EXPECT_NE(printed.find(solid(lines[i])), std::string::npos) << lines[i];

        // HTML: the lines in the HTML folder's "Report.htm", then the blog.
        fs::remove(data("html") / "Report.htm");
        size_t posted = screen().posted().size();
        ASSERT_TRUE(screen().choose_menu(w, CMD_REPORT_SAVE_HTML));
        ASSERT_TRUE(BlogRefused(posted));
        std::ifstream html(data("html") / "Report.htm");
        const std::string page = kvtest::stream_contents(html);
        EXPECT_NE(page.find(lines.at(1)), std::string::npos) << page.substr(0, 400);
        posted = screen().posted().size();
        ASSERT_TRUE(screen().choose_menu(w, CMD_POST_TO_BLOG));
        ASSERT_TRUE(BlogRefused(posted));

        // From a league's window the team report opens on the league's
        // first club, not on "Each Team".
        if (c.open == CMD_LEAGUE_REPORTS) {
            ASSERT_TRUE(screen().choose_menu(w, CMD_TEAM_REPORT));
            WINDOW club = t.display().wait_window("Team Report", TwoCopies::kWaitMs);
            ASSERT_NE(club, NULL_WIN);
            ASSERT_TRUE(settle());
            const hs::Window* clubs = screen().find(ListButton(club, 1));
            ASSERT_NE(clubs, nullptr);
            ASSERT_GE(clubs->rows.size(), 3u);
            EXPECT_FALSE(clubs->rows[0].selected) << "Each Team";
            EXPECT_TRUE(clubs->rows[2].selected) << clubs->rows[2].text << ", after the free agents";
            Close(club);
        }

        // Another report window of the same league, and close.
        const int others = Count(c.anotherTitle);
        ASSERT_TRUE(screen().choose_menu(w, c.another));
        ASSERT_TRUE(t.display().pump_until([&] { return Count(c.anotherTitle) == others + 1; }, TwoCopies::kWaitMs));
        ASSERT_TRUE(settle());
        for (WINDOW o : screen().top_windows())
            if (o != w && screen().title(o) == c.anotherTitle) Close(o);
        ASSERT_TRUE(screen().choose_menu(w, CMD_REPORT_CLOSE));
        ASSERT_TRUE(settle());
        EXPECT_EQ(screen().find(w), nullptr);
    }
}

// A club's statistics window opens the league's statistics and the user
// reports of its own league from its bar, on either user's screen.
TEST_F(StatsReports, TheTeamStatsWindowOpensItsLeaguesStatisticsAndUserReports) {
    struct Case {
        MENU_TAG tag;
        const char* title;
    } cases[] = {{CMD_LEAGUE_REPORTS, "League Stats"}, {CMD_USER_REPORTS, "View Reports"}};
    // The remote user's window: the new one shows the club's league.
    WINDOW w = Open(CMD_TEAM_REPORTS, "Team Stats", "1");
    ASSERT_NE(w, NULL_WIN);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(screen().menu_item(w, c.tag) && screen().menu_item(w, c.tag)->enabled);
        const int before = Count(c.title);
        ASSERT_TRUE(screen().choose_menu(w, c.tag));
        ASSERT_TRUE(t.display().pump_until([&] { return Count(c.title) == before + 1; }, TwoCopies::kWaitMs));
        ASSERT_TRUE(settle());
        WINDOW opened = NULL_WIN;
        for (WINDOW o : screen().top_windows())
            if (screen().title(o) == c.title) opened = o;
        const hs::Window* league = screen().find(ListButton(opened, 1));
        ASSERT_NE(league, nullptr);
        ASSERT_GT(league->rows.size(), size_t(northern));
        EXPECT_TRUE(league->rows[size_t(northern)].selected) << league->rows[size_t(northern)].text;
        Close(opened);
    }
    Close(w);
    // The host user's window, from his main window's item.
    ASSERT_EQ(t.host("menu Manager " + std::to_string(CMD_TEAM_REPORTS)), "ok menu");
    ASSERT_EQ(t.host("wait-window \"Team Stats\""), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("host ") + c.title);
        EXPECT_EQ(t.host("menu \"Team Stats\" " + std::to_string(c.tag)), "ok menu");
        EXPECT_EQ(t.host(std::string("count-windows \"") + c.title + "\""), "count 1");
        EXPECT_EQ(t.host(std::string("menu \"") + c.title + "\" " + std::to_string(CMD_REPORT_CLOSE)), "ok menu");
    }
    EXPECT_EQ(t.host("menu \"Team Stats\" " + std::to_string(CMD_REPORT_CLOSE)), "ok menu");
}

// The host user's league report window: print on his printer, save into
// his print folder, open the league's statistics and close, all from the
// window's own bar.
TEST_F(StatsReports, TheHostUsersLeagueReportWindowWorksFromItsMenuBar) {
    for (int side : {0, 1})
        ASSERT_TRUE(scene(side, "manager_select", std::to_string(northern) + " - - leagues").ok());
    ASSERT_TRUE(settle());
    ASSERT_EQ(t.host("menu Manager " + std::to_string(CMD_LEAGUE_REPORT)), "ok menu");
    ASSERT_EQ(t.host("wait-window \"League Report\""), "");
    ASSERT_EQ(t.host("echo open"), "echo open");
    EXPECT_EQ(t.host("menu \"League Report\" " + std::to_string(CMD_REPORT_PRINT)), "ok menu");
    const std::string printed = t.host("printed");
    EXPECT_NE(printed.find("League overview for 2026-NC"), std::string::npos) << printed;
    fs::remove(data("print") / "Report.prt");
    EXPECT_EQ(t.host("menu \"League Report\" " + std::to_string(CMD_FILE_DOCUMENT_ITEM)), "ok menu");
    const std::vector<std::string> saved = lines_of(data("print") / "Report.prt");
    ASSERT_GE(saved.size(), 2u) << "the host user's file stays in his print folder";
    EXPECT_EQ(trimmed(saved[1]), "League overview for 2026-NC");
    EXPECT_EQ(t.host("menu \"League Report\" " + std::to_string(CMD_LEAGUE_REPORTS)), "ok menu");
    EXPECT_EQ(t.host("count-windows \"League Stats\""), "count 1");
    EXPECT_EQ(t.host("menu \"League Stats\" " + std::to_string(CMD_REPORT_CLOSE)), "ok menu");
    EXPECT_EQ(t.host("menu \"League Report\" " + std::to_string(CMD_REPORT_CLOSE)), "ok menu");
    EXPECT_EQ(t.host("count-windows \"League Report\""), "count 0");
    EXPECT_EQ(t.host("count-windows \"League Stats\""), "count 0");
    EXPECT_EQ(Count("League Report"), 0) << "nothing reached the remote user's screen";
}

// The league report window grows past the size it is made at to hold its
// box of 80 columns by 60 lines. Each user's copy is painted whole: the
// light grey margin runs down both sides and along the bottom, past where
// the window first stood (568 by 442), on the host user's screen as on the
// remote user's.
TEST_F(StatsReports, TheLeagueReportWindowIsPaintedWholeOnBothUsersScreens) {
    for (int side : {0, 1})
        ASSERT_TRUE(scene(side, "manager_select", std::to_string(northern) + " - - leagues").ok());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screen().choose_menu(manager(), CMD_LEAGUE_REPORT));
    WINDOW remote = t.display().wait_window("League Report", TwoCopies::kWaitMs);
    ASSERT_NE(remote, NULL_WIN);
    ASSERT_EQ(t.host("menu Manager " + std::to_string(CMD_LEAGUE_REPORT)), "ok menu");
    ASSERT_EQ(t.host("wait-window \"League Report\""), "");
    ASSERT_TRUE(settle());
    const std::string pngs[] = {picture_snapshot("league_report_host"), picture_snapshot("league_report_remote")};
    ASSERT_EQ(t.host("snapshot \"League Report\" " + pngs[0]), "ok snapshot");
    ASSERT_TRUE(screen().snapshot(remote, pngs[1]));
    for (const std::string& png : pngs) {
        SCOPED_TRACE(png);
        const PngPixels p(png);
        ASSERT_TRUE(p.ok());
        // The frame's title and menu bars above the client area.
        const int top = 40, width = p.width(), bottom = p.height() - 1;
        ASSERT_GT(width, 568) << "the window grew across";
        ASSERT_GT(bottom - top, 442) << "the window grew down";
        int white = 0;
        for (int y = top + 2; y < bottom - 2; ++y) white += (p.at(2, y) != 0xC0C0C0) + (p.at(width - 3, y) != 0xC0C0C0);
        for (int x = 2; x < width - 2; ++x) white += p.at(x, bottom - 2) != 0xC0C0C0;
        EXPECT_EQ(white, 0) << "margin pixels not light grey";
    }
}

// The league leaders' fields dialog, the host user's (the fields are the
// host's option block, his alone as his other options): its 72 boxes show
// the option bytes and OK stores them (saved with the options), Cancel
// leaves them. The remote user's item is off, on the main window and on
// the report windows' bars alike, and his command, sent anyway, opens
// nothing.
TEST_F(StatsReports, TheLeadersFieldsDialogStoresItsSeventyTwoBoxesForTheHostUserAlone) {
    ASSERT_TRUE(scene(0, "reports_leaders", "9 37").ok());
    ASSERT_TRUE(scene(0, "report_option", std::to_string(kLeaderOptionFirst + 1) + " 2").ok());
    auto flags = [&](const char* how) {
        SceneValues v = scene(0, "reports_leader_flags", how);
        return v.ok() ? v.reply.substr(3) : v.reply;
    };
    const std::string before = flags("");
    // The host user's dialog's boxes: title and state, from his screen.
    struct Box {
        std::string title;
        bool checked;
    };
    auto boxes = [&] {
        std::vector<Box> out;
        const std::string all = t.host("describe \"League Leaders\"");
        for (size_t at = all.find("; check "); at != std::string::npos; at = all.find("; check ", at + 1)) {
            const size_t open = all.find('"', at), close = all.find('"', open + 1);
            const size_t end = all.find("; ", close);
            out.push_back({all.substr(open + 1, close - open - 1), all.substr(close, end - close).find("[x]") != std::string::npos});
        }
        return out;
    };
    auto open = [&] {
        const std::string line = "menu Manager " + std::to_string(CMD_LEADERS_FIELDS) + "\n";
        EXPECT_EQ(::send(t.control_fd(), line.data(), line.size(), MSG_NOSIGNAL), ssize_t(line.size()));
        EXPECT_EQ(t.host("wait-enabled \"League Leaders\""), "");
    };

    open();
    std::vector<Box> shown = boxes();
    ASSERT_EQ(shown.size(), size_t(kLeaderFields));
    for (int i = 0; i < kLeaderFields; ++i) {
        EXPECT_EQ(shown[size_t(i)].title, leghead[i]) << i;
        EXPECT_EQ(shown[size_t(i)].checked, i == 1 || i == 9 || i == 37) << i;
    }
    EXPECT_EQ(t.host("snapshot \"League Leaders\" " + picture_snapshot("reports_leaders_fields")), "ok snapshot");
    EXPECT_EQ(t.host("click \"League Leaders\" \"Select All\""), "ok click");
    for (const Box& b : boxes()) EXPECT_TRUE(b.checked) << b.title;
    EXPECT_EQ(t.host("click \"League Leaders\" Cancel"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok menu");
    ASSERT_TRUE(settle());
    EXPECT_EQ(flags(""), before) << "Cancel stores nothing";

    // Select None, then two boxes: OK stores exactly those, and the second
    // field's 2 becomes 0; the options file holds them.
    open();
    EXPECT_EQ(t.host("click \"League Leaders\" \"Select None\""), "ok click");
    shown = boxes();
    ASSERT_EQ(shown.size(), size_t(kLeaderFields));
    for (size_t i : {size_t(5), size_t(kLeaderFields - 1)})
        EXPECT_EQ(t.host("click \"League Leaders\" \"" + shown[i].title + "\""), "ok click");
    EXPECT_EQ(t.host("click \"League Leaders\" OK"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok menu");
    ASSERT_TRUE(settle());
    std::string want(kLeaderFields, '0');
    want[5] = want[kLeaderFields - 1] = '1';
    EXPECT_EQ(flags("reload"), want);

    // The remote user: his items off, his command changes nothing.
    for (int side : {0, 1})
        ASSERT_TRUE(scene(side, "manager_select", std::to_string(northern) + " - - leagues").ok());
    ASSERT_TRUE(settle());
    ASSERT_NE(screen().menu_item(manager(), CMD_LEADERS_FIELDS), nullptr);
    EXPECT_FALSE(screen().menu_item(manager(), CMD_LEADERS_FIELDS)->enabled);
    WINDOW stats = Open(CMD_LEAGUE_REPORTS, "League Stats");
    ASSERT_NE(stats, NULL_WIN);
    ASSERT_NE(screen().menu_item(stats, CMD_LEADERS_FIELDS), nullptr);
    EXPECT_FALSE(screen().menu_item(stats, CMD_LEADERS_FIELDS)->enabled);
    for (WINDOW w : {manager(), stats}) {
        EVENT ev{};
        ev.type = E_COMMAND;
        ev.v.cmd.tag = CMD_LEADERS_FIELDS;
        screen().post(w, ev);
        ASSERT_TRUE(settle());
        EXPECT_EQ(Count("League Leaders"), 0);
        EXPECT_EQ(t.host("count-windows \"League Leaders\""), "count 0");
    }
    Close(stats);
    EXPECT_EQ(flags("reload"), want);
}

// The statistics viewer ----------------------------------------------------

// A club's batters of one statistics file, read here from its bytes.
std::vector<Player> batters_of(const fs::path& statsFile) {
    std::vector<Player> out;
    const Bytes b = readfile(statsFile);
    const int count = b.size() > 4 ? std::min<int>(b[4], 75) : 0;
    for (int i = 0; i < count && 5 + 96 * size_t(i + 1) <= b.size(); ++i) {
        const uint8_t* r = b.data() + 5 + 96 * i;
        std::string last(reinterpret_cast<const char*>(r + 11), strnlen(reinterpret_cast<const char*>(r + 11), 16));
        if (r[3] == 'B')
            out.push_back({(r[10] > ' ' ? std::string(1, char(r[10])) + ". " : std::string()) + last, 'B', r[45] + r[61], 0});
    }
    return out;
}

class StatsViewer : public StatsReports {
protected:
    void Prepare() override {
        StatsReports::Prepare();
        const Bytes leagueFile = readfile(data("rosters") / (std::string(kLeagueKey) + ".LEG"));
        ASSERT_GT(leagueFile.size(), size_t(4 + 1413 + 41));
        abbrev = std::string(reinterpret_cast<const char*>(&leagueFile[4 + 1413 + 19]),
                             strnlen(reinterpret_cast<const char*>(&leagueFile[4 + 1413 + 19]), 4));
        ASSERT_FALSE(abbrev.empty());
        // The first club's season as an "X" subset (its extension in lower
        // case) and as an "SS" subset, both also in the import folder, and
        // a file that holds no statistics.
        const std::string ss = "2026" + abbrev + ".SS1";
        ASSERT_TRUE(scene(0, "reports_subset", std::string(kLeagueKey) + " 0 2026NC01.x01 First Half").ok());
        ASSERT_TRUE(scene(0, "reports_subset", std::string(kLeagueKey) + " 0 " + ss + " Road Trip").ok());
        for (const std::string& f : {std::string("2026NC01.x01"), ss})
            fs::copy_file(data("subsets") / f, data("import") / f, fs::copy_options::overwrite_existing);
        std::ofstream(data("import") / "notes.txt") << "not statistics\n";
    }
    // The remote user's Save button: the report as it reached the display.
    std::vector<std::string> SavedByButton(WINDOW w) {
        fs::remove(fs::path(t.downloads()) / "Report.prt");
        Click(w, "Save...");
        EXPECT_TRUE(settle());
        return lines_of(fs::path(t.downloads()) / "Report.prt");
    }
    int Row(WINDOW list, const std::string& text) {
        const std::vector<std::string> rows = Items(list);
        return int(std::find(rows.begin(), rows.end(), text) - rows.begin());
    }
    std::string abbrev;
};

TEST_F(StatsViewer, TheRemoteUserPicksASubsetAndReadsItsClubsStatisticsTabByTab) {
    // The viewer on the remote user's screen, given the subset as the main
    // window's item gives the file the user chose (its reply comes when it
    // closes).
    ASSERT_TRUE(t.send_scene(1, "reports_viewer", "2026NC01.x01"));
    WINDOW viewer = t.display().wait_window("Stats", TwoCopies::kWaitMs);
    ASSERT_NE(viewer, NULL_WIN);
    ASSERT_TRUE(settle());
    EXPECT_EQ(Items(ListButton(viewer, 0)),
              (std::vector<std::string>{"Team Stats", "Primary", "Secondary", "Lefty/Righty", "Misc/Sabermetric", "Fielding"}));
    const std::vector<std::string> fileRows = Items(ListButton(viewer, 1));
    EXPECT_EQ(std::set<std::string>(fileRows.begin(), fileRows.end()),
              (std::set<std::string>{"2026NC01.x01", "2026" + abbrev + ".SS1", "notes.txt"}))
            << "the import folder's files";
    EXPECT_TRUE(screen().snapshot(viewer, picture_snapshot("reports_stats_viewer")));

    // Team Stats of the "X" subset: the title is the year and the club's
    // abbreviation (its number in the name's seventh and eighth characters).
    std::vector<std::string> saved = SavedByButton(viewer);
    ASSERT_FALSE(saved.empty());
    EXPECT_NE(std::find_if(saved.begin(), saved.end(),
                           [&](const std::string& l) { return trimmed(l) == "2026 " + abbrev + " Team Statistics"; }),
              saved.end())
            << saved[0];

    // Lefty/Righty: each batter of the club's statistics file with his home
    // runs against left- and right-handers adding up to the file's.
    Pick(viewer, 0, 3);
    saved = SavedByButton(viewer);
    const std::vector<Player> batters = batters_of(data("stats") / (std::string(kLeagueKey) + ".S0"));
    ASSERT_FALSE(batters.empty());
    for (const Player& p : batters) {
        const auto at = std::find_if(saved.begin(), saved.end(), [&](const std::string& l) { return l.rfind(p.name, 0) == 0; });
        ASSERT_NE(at, saved.end()) << p.name;
        std::istringstream figures(at->substr(18));
        std::vector<std::string> w{std::istream_iterator<std::string>(figures), {}};
        ASSERT_EQ(w.size(), 8u) << *at;
        EXPECT_EQ(std::atoi(w[3].c_str()) + std::atoi(w[7].c_str()), p.homeRuns) << *at;
    }

    // The "SS" subset: the title takes the club code from the name.
    Pick(viewer, 0, 0);
    Pick(viewer, 1, Row(ListButton(viewer, 1), "2026" + abbrev + ".SS1"));
    saved = SavedByButton(viewer);
    EXPECT_NE(std::find_if(saved.begin(), saved.end(),
                           [&](const std::string& l) { return trimmed(l) == "2026 " + abbrev + " Team Statistics"; }),
              saved.end());

    // A file that is no statistics prints nothing.
    Pick(viewer, 1, Row(ListButton(viewer, 1), "notes.txt"));
    saved = SavedByButton(viewer);
    EXPECT_EQ(std::count_if(saved.begin(), saved.end(), [](const std::string& l) { return l.find("Statistics") != std::string::npos; }),
              0);

    Click(viewer, "Done");
    ASSERT_TRUE(t.display().pump_until([&] { return screen().find(viewer) == nullptr; }, TwoCopies::kWaitMs));
    EXPECT_EQ(t.host_reply(), "ok viewer 1");
    ASSERT_TRUE(settle());
}

// The host user's viewer: a file named outside the import and subsets
// folders opens nothing; the subset's report is saved in his print folder.
TEST_F(StatsViewer, TheHostUsersViewerReadsOnlyTheImportAndSubsetsFolders) {
    ASSERT_TRUE(scene(0, "manager_select", std::to_string(northern) + " - - leagues").ok());
    ASSERT_TRUE(settle());
    ASSERT_EQ(t.host("answer-text ../stats/2026NC.S0"), "ok answer-text");
    EXPECT_EQ(t.scene(0, "manager_menu", std::to_string(CMD_VIEW_GAME_FILE)).reply, "ok ran");
    EXPECT_EQ(t.host("count-windows Stats"), "count 0");

    ASSERT_EQ(t.host("answer-text 2026NC01.X01"), "ok answer-text");
    ASSERT_TRUE(t.send_scene(0, "manager_menu", std::to_string(CMD_VIEW_GAME_FILE)));
    ASSERT_EQ(t.host("wait-enabled Stats"), "");
    EXPECT_TRUE(hosthelpshows(t, "Stats", "View Game File"));
    ASSERT_EQ(t.host("select Stats 0 1"), "ok select");
    fs::remove(data("print") / "Report.prt");
    ASSERT_EQ(t.host("click Stats Save..."), "ok click");
    const std::vector<std::string> saved = lines_of(data("print") / "Report.prt");
    EXPECT_NE(std::find_if(saved.begin(), saved.end(),
                           [&](const std::string& l) { return trimmed(l) == "2026 " + abbrev + " Primary Statistics"; }),
              saved.end())
            << "the file named in other case is found";
    ASSERT_EQ(t.host("click Stats Done"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok ran");
    EXPECT_EQ(t.host("count-windows Stats"), "count 0");
    EXPECT_EQ(screen().find_window("Stats"), NULL_WIN) << "nothing on the remote user's screen";
}

}  // namespace

}  // namespace stats_reports_test
