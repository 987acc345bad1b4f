// The reports the statistics family prints itself (traditional fielding,
// team detail, record book and a day's best performances), through both
// copies on the Northern Circuit's half season: each report as the remote
// user's Save brings it to the display against a reviewed print file kept
// beside the tests, the host user's copy printing the same lines, the host's
// statistics records as the reports found them, and a league without line
// scores or game logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/log_records.h"
#include "platform/rw/rwbtree.h"
#include "platform/rw/rwcstring.h"
#include "platform/rw/rwfile.h"
#include "tests/ui/picture_snapshots.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/season_league.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace stats_own_reports_test {

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr const char* kLeague = "2026NC";
// Rows of the reports drop-downs.
constexpr int kTeamTotals = 0, kTraditionalFielding = 6, kTeamDetail = 7, kLineScores = 8, kUsageDisplay = 9,
              kAllTeamReports = 10;
constexpr int kRecordBook = 12;

Lines lines_of(const fs::path& p) {
    std::ifstream in(p);
    Lines out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The lines after the first one that starts with `heading`, up to the next
// empty line.
Lines section(const Lines& report, const std::string& heading) {
    auto at = std::find_if(report.begin(), report.end(), [&](const std::string& l) { return l.rfind(heading, 0) == 0; });
    Lines out;
    if (at == report.end()) return out;
    for (++at; at != report.end() && !at->empty(); ++at) out.push_back(*at);
    return out;
}

// Whether `part` stands in `whole` as consecutive lines.
bool contains(const Lines& whole, const Lines& part) {
    return !part.empty() && std::search(whole.begin(), whole.end(), part.begin(), part.end()) != whole.end();
}

std::string joined(const Lines& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// The report against its reviewed file; this run's copy goes to the build's
// snapshot folder for a reviewer to compare.
void expect_reviewed(const Lines& report, const std::string& name) {
    {
        std::ofstream out(fs::path(KV_BINARY_DIR) / "ui_snapshots" / name);
        for (const std::string& l : report) out << l << "\n";
    }
    const Lines want = lines_of(fs::path(KV_SOURCE_DIR) / "tests" / "ui" / "reviewed" / name);
    EXPECT_EQ(report, want) << name << " (this run's report is in the build's ui_snapshots)";
    std::string lower = joined(report);
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    EXPECT_EQ(lower.find("nan"), std::string::npos) << name;
    EXPECT_EQ(lower.find("inf"), std::string::npos) << name;
}

// The record book of a league without games after its title lines: every
// game category tied at 0 by many teams, every player category at 0 by many
// players or pitchers, and no pitcher qualifying for the least hits.
Lines tied_book(Lines book) {
    for (const char* h : {"Longest games", "Most Runs - 1 Team", "Most Hits - 1 Team", "Most Runs - Both Teams",
                          "Most Hits - Both Teams"})
        book.insert(book.end(), {"", h, "        0 by many teams"});
    for (const char* h : {"At Bats", "Hits", "Walks", "Strikeouts", "Home Runs", "Runs Scored", "RBIs", "Stolen Bases"})
        book.insert(book.end(), {"", h, "Many players tied with 0"});
    for (const char* h : {"Outs Recorded", "Runs Allowed", "Least Hits Allowed - 9+ IP", "Most Hits Allowed",
                          "Walks Allowed", "Strikeouts", "Home Runs Allowed"})
        book.insert(book.end(), {"", h,
                                 std::string(h).rfind("Least", 0) == 0 ? "No pitchers qualify"
                                                                       : "Many pitchers tied with 0"});
    return book;
}

// One game of a log as the test reads it from the league's file.
struct Game {
    std::string key;
    int day, points;
};

// Every batter's (lead 'B') or pitcher's ('P') games in the league's game
// log file, in key order, with their points for the best performances of
// a day.
std::vector<Game> games_of(const fs::path& file, char lead) {
    RWFileManager f(file.c_str());
    RWBTreeOnDisk tree(f, 10, 0, 25, 0, RWNIL, 0, 10, 10);
    std::vector<std::pair<std::string, RWstoredValue>> keys;
    tree.applyToKeyAndValue(
            [](const char* key, RWstoredValue value, void* c) {
                static_cast<decltype(keys)*>(c)->push_back({key, value});
            },
            &keys);
    std::vector<Game> out;
    for (const auto& [key, at] : keys) {
        if (key.empty() || key[0] != lead) continue;
        if (lead == 'B') {
            batterlog log;
            log.clear();
            if (!f.SeekTo(at) || !f.Read(log.data(), batterlog::kSize)) continue;
            for (int g = 0; g < log.count(); ++g) {
                const batlogentry& e = log.games[g];
                const int day = e.day();
                const int ab = e.atBatsVsL() + e.atBatsVsR(), h = e.hitsVsL() + e.hitsVsR();
                out.push_back({key, day, e.walks() / 2 + 3 * e.homeRuns() + e.steals() + e.rbi() + e.runs() + h - ab});
            }
        } else {
            pitcherlog log;
            log.clear();
            if (!f.SeekTo(at) || !f.Read(log.data(), pitcherlog::kSize)) continue;
            for (int g = 0; g < log.count(); ++g) {
                const pitlogentry& e = log.games[g];
                out.push_back({key, e.day(),
                               e.outs() / 3 + e.strikeouts() / 2 - e.walks() / 2 + 2 * !!e.win() - !!e.loss() -
                                       e.homeRuns() - e.hits() - e.earnedRuns() + !!e.save()});
            }
        }
    }
    return out;
}

// The schedule day most of the batters' games were played on.
int busiest_day(const std::vector<Game>& games) {
    std::map<int, int> count;
    for (const Game& g : games) ++count[g.day];
    return std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

class OwnReports : public TwoCopiesFixture<> {
protected:
    OwnReports() : TwoCopiesFixture<>(scenes()) {}
    static TwoCopiesSetup scenes() {
        TwoCopiesSetup setup;
        setup.programs = TwoCopies::kScenes;
        return setup;
    }
    void Prepare() override {
        ASSERT_NE(manager(), NULL_WIN);
        SeasonLeagueRows rows;
        ASSERT_NO_FATAL_FAILURE(readleaguerows(t, 1, rows));
        northern = rows.northern;
    }

    hs::Screen& screen() { return t.display().screen(); }
    WINDOW manager() { return screen().find_window("Manager"); }
    fs::path stats() const { return fs::path(t.root()) / "data" / "stats"; }

    // Both users select the Northern Circuit (and a club row); the remote
    // user chooses the main window's item; the window of that title.
    WINDOW Open(MENU_TAG tag, const char* title, const std::string& teams = "-") {
        for (int side : {0, 1})
            EXPECT_TRUE(scene(side, "manager_select", std::to_string(northern) + " " + teams + " - leagues").ok());
        EXPECT_TRUE(settle());
        EXPECT_TRUE(screen().choose_menu(manager(), tag)) << tag;
        WINDOW w = t.display().wait_window(title, TwoCopies::kWaitMs);
        EXPECT_NE(w, NULL_WIN) << title;
        EXPECT_TRUE(settle());
        return w;
    }
    WINDOW ListButton(WINDOW w, int n) {
        if (const hs::Window* win = screen().find(w))
            for (WINDOW c : win->children)
                if (const hs::Window* k = screen().find(c); k && k->type == WC_LISTBUTTON && n-- == 0) return c;
        return NULL_WIN;
    }
    void Pick(WINDOW w, int list, int row) {
        ASSERT_TRUE(screen().select_row(ListButton(w, list), row)) << list << " " << row;
        ASSERT_TRUE(settle());
    }
    // The remote user's Save: the report as it reached the display.
    Lines Saved(WINDOW w) {
        const fs::path saved = fs::path(t.downloads()) / "Report.prt";
        fs::remove(saved);
        EXPECT_TRUE(screen().choose_menu(w, CMD_FILE_DOCUMENT_ITEM));
        EXPECT_TRUE(settle());
        return lines_of(saved);
    }
    // The same report run in the host user's own window of that title
    // (opened from his main window, on the selection Open made), saved
    // into his print folder.
    Lines HostReport(MENU_TAG tag, const std::string& title, int report) {
        const std::string quoted = "\"" + title + "\"";
        EXPECT_EQ(t.host("menu Manager " + std::to_string(tag)), "ok menu");
        EXPECT_EQ(t.host("wait-enabled " + quoted), "");
        EXPECT_EQ(t.host("select " + quoted + " 0 " + std::to_string(report)), "ok select");
        const fs::path saved = fs::path(t.root()) / "data" / "print" / "Report.prt";
        fs::remove(saved);
        EXPECT_EQ(t.host("menu " + quoted + " " + std::to_string(CMD_FILE_DOCUMENT_ITEM)), "ok menu");
        EXPECT_EQ(t.host("menu " + quoted + " " + std::to_string(CMD_REPORT_CLOSE)), "ok menu");
        return lines_of(saved);
    }
    // The names of the host's table of the club's players, in its order.
    Lines Players() {
        const SceneValues v = scene(0, "club_players");
        EXPECT_TRUE(v.ok()) << v.reply;
        Lines names;
        std::istringstream in(v.reply.size() > 3 ? v.reply.substr(3) : std::string());
        for (std::string n; std::getline(in, n, '|');) names.push_back(n);
        return names;
    }
    std::string Records() { return scene(0, "pstats_records").reply; }
    // The remote user was shown `text`: a message box answered at once, or
    // an "Error" window clicked away.
    bool Told(const std::string& text, size_t postedBefore) {
        for (size_t i = postedBefore; i < screen().posted().size(); ++i)
            if (screen().posted()[i].text == text) return true;
        WINDOW box = screen().find_window("Error");
        if (!box) return false;
        std::string shown;
        for (const std::string& l : t.display().shown_texts(box)) shown += l;
        WINDOW ok = ready_control(t, box, "OK");
        const bool clicked = ok && screen().click(ok) && settle();
        return clicked && shown.find(text) != std::string::npos;
    }

    int northern = -1;
};

TEST_F(OwnReports, TraditionalFieldingMatchesTheReviewedFileOnBothCopiesAndKeepsThePlayersOrder) {
    WINDOW w = Open(CMD_TEAM_REPORTS, "Team Stats", "1");
    ASSERT_NE(w, NULL_WIN);
    Pick(w, 0, kTeamTotals);
    const Lines order = Players();
    ASSERT_GE(order.size(), 20u);
    Pick(w, 0, kTraditionalFielding);
    EXPECT_EQ(Players(), order) << "the host's table of the club's players keeps its order";
    EXPECT_TRUE(screen().snapshot(w, picture_snapshot("reports_fielding_traditional")));
    const Lines report = Saved(w);
    expect_reviewed(report, "fielding_traditional.prt");
    // The rows are in name order while the table is not.
    // (The pitchers' section: a club uses many pitchers, and maybe one catcher.)
    const Lines rows = section(report, "Pitcher");
    ASSERT_GE(rows.size(), 3u);
    Lines names;
    for (const std::string& l : Lines(rows.begin(), rows.end() - 1)) {
        // The last name: up to the colour mark, or the blank after it.
        std::string last = l.substr(2, std::min(l.find("[4]"), l.find(' ', 2)) - 2);
        last.erase(last.find_last_not_of(' ') + 1);
        std::transform(last.begin(), last.end(), last.begin(), ::tolower);
        names.push_back(last + l[0]);
    }
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << joined(rows);
    EXPECT_EQ(rows.back().rfind("TOTAL", 0), 0u) << rows.back();
    EXPECT_FALSE(std::is_sorted(order.begin(), order.end())) << "the fixture's table is not already in name order";
    EXPECT_EQ(t.host("echo ready"), "echo ready");
    EXPECT_EQ(HostReport(CMD_TEAM_REPORTS, "Team Stats", kTraditionalFielding), report);
}

TEST_F(OwnReports, TeamDetailWithASubsetMatchesTheReviewedFileAndLeavesTheHostsRecords) {
    // A subset of the first club whose description is longer than both
    // label widths.
    ASSERT_TRUE(scene(0, "reports_subset", std::string(kLeague) + " 0 2026NC01.X01 Versus Lefties At Home Park").ok());
    WINDOW w = Open(CMD_TEAM_REPORTS, "Team Stats", "1");
    ASSERT_NE(w, NULL_WIN);
    Pick(w, 0, kTeamTotals);
    const std::string before = Records();
    ASSERT_EQ(before.rfind("ok ", 0), 0u) << before;
    Pick(w, 0, kTeamDetail);
    EXPECT_EQ(Records(), before) << "the subset's reads are undone";
    EXPECT_TRUE(screen().snapshot(w, picture_snapshot("reports_team_detail")));
    const Lines detail = Saved(w);
    expect_reviewed(detail, "team_detail.prt");
    // The subset's rows: cut to 10 among the batting rows, to 15 among the
    // breakdowns.
    const Lines batting = section(detail, "Batting ");
    ASSERT_EQ(batting.size(), 15u) << joined(batting);
    EXPECT_EQ(batting.back().rfind("Versus Lef  ", 0), 0u) << batting.back();
    const Lines breakdowns = section(detail, "Breakdowns");
    ASSERT_EQ(breakdowns.size(), 6u) << joined(breakdowns);
    EXPECT_EQ(breakdowns.back().rfind("Versus Lefties   ", 0), 0u) << breakdowns.back();
    EXPECT_EQ(HostReport(CMD_TEAM_REPORTS, "Team Stats", kTeamDetail), detail);

    // "ALL REPORTS" holds both reports whole, and the player usage after
    // them reads the players as its own report does.
    Pick(w, 0, kTraditionalFielding);
    const Lines fielding = Saved(w);
    Pick(w, 0, kUsageDisplay);
    const Lines usage = Saved(w);
    Pick(w, 0, kAllTeamReports);
    const Lines all = Saved(w);
    auto body = [](const Lines& report) { return Lines(report.begin() + 1, report.end()); };
    EXPECT_TRUE(contains(all, body(fielding))) << "fielding";
    EXPECT_TRUE(contains(all, detail)) << "team detail";
    EXPECT_TRUE(contains(all, body(usage))) << "player usage";

    // With the subset chosen, the four reports of the season's totals say
    // so, and ALL REPORTS leaves them out without a word.
    Pick(w, 2, 1);
    const struct {
        int report;
        const char* message;
    } totalsOnly[] = {{kTraditionalFielding, "Traditional Fielding is only available for Total Stats"},
                      {kTeamDetail, "Team Detail is only available for Total Stats"},
                      {kLineScores, "Linescores are only available for Total Stats"},
                      {kUsageDisplay, "Player usage is only available for Total Stats"}};
    auto says = [](const Lines& report, const char* text) {
        return std::any_of(report.begin(), report.end(),
                           [text](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    for (const auto& c : totalsOnly) {
        Pick(w, 0, c.report);
        EXPECT_TRUE(says(Saved(w), c.message)) << c.message;
    }
    Pick(w, 0, kAllTeamReports);
    const Lines subsetAll = Saved(w);
    for (const char* title : {"Team Statistics", "Primary Statistics", "Misc/Sabermetric Statistics", "Fielding Statistics"})
        EXPECT_TRUE(says(subsetAll, title)) << title;
    for (const auto& c : totalsOnly) EXPECT_FALSE(says(subsetAll, c.message)) << c.message;
}

TEST_F(OwnReports, RecordBookMatchesTheReviewedFileAndASubLeagueTitlesItself) {
    WINDOW w = Open(CMD_LEAGUE_REPORTS, "League Stats");
    ASSERT_NE(w, NULL_WIN);
    Pick(w, 0, kRecordBook);
    EXPECT_TRUE(screen().snapshot(w, picture_snapshot("reports_record_book")));
    const Lines book = Saved(w);
    expect_reviewed(book, "record_book.prt");
    EXPECT_EQ(HostReport(CMD_LEAGUE_REPORTS, "League Stats", kRecordBook), book);

    // The league's one sub-league holds every club: the same book. A
    // second sub-league, which no division belongs to, has no games.
    ASSERT_TRUE(scene(1, "recordbook", "1 -1").ok());
    EXPECT_EQ(Saved(w), book);
    ASSERT_TRUE(scene(1, "recordbook", "2 -1").ok());
    EXPECT_EQ(Saved(w), tied_book({book[0], "RECORD BOOK FOR FOR 2026 "}));
}

TEST_F(OwnReports, BestPerformancesOfADayAreTheFiveBestByPointsFromTheGameLogs) {
    WINDOW w = Open(CMD_LEAGUE_REPORTS, "League Stats");
    ASSERT_NE(w, NULL_WIN);
    const fs::path logs = stats() / (std::string(kLeague) + "b.LOG");
    const int day = busiest_day(games_of(logs, 'B'));
    ASSERT_TRUE(scene(1, "recordbook", "0 " + std::to_string(day)).ok());
    const Lines report = Saved(w);
    for (const auto& [heading, lead] : {std::pair{"BATTER ", 'B'}, std::pair{"PITCHER ", 'P'}}) {
        std::vector<Game> games = games_of(logs, lead);
        games.erase(std::remove_if(games.begin(), games.end(),
                                   [day](const Game& g) { return g.day != day || g.points <= 0; }),
                    games.end());
        std::stable_sort(games.begin(), games.end(), [](const Game& a, const Game& b) { return a.points > b.points; });
        games.resize(std::min<size_t>(games.size(), 5));
        ASSERT_FALSE(games.empty()) << heading;
        const Lines rows = section(report, heading);
        ASSERT_EQ(rows.size(), games.size()) << heading << "\n" << joined(report);
        for (size_t i = 0; i < games.size(); ++i) {
            std::string name = games[i].key.substr(8, 1) + "." + games[i].key.substr(9);
            name.resize(14, ' ');
            EXPECT_EQ(rows[i].substr(0, 14), name) << heading << i;
        }
    }
}

// No line scores and no game logs: the tied book, and fielding rows for
// nobody. Without the line score file the user is told, and the book stops
// after its title.
TEST_F(OwnReports, ALeagueWithoutGamesGivesTheTiedLinesAndAMissingLineScoreFileItsMessage) {
    fs::remove(stats() / (std::string(kLeague) + "b.LOG"));
    { std::ofstream(stats() / (std::string(kLeague) + ".LSC"), std::ios::trunc); }
    WINDOW w = Open(CMD_LEAGUE_REPORTS, "League Stats");
    ASSERT_NE(w, NULL_WIN);
    Pick(w, 0, kRecordBook);
    const Lines book = Saved(w);
    ASSERT_GE(book.size(), 2u);
    EXPECT_EQ(book, tied_book(Lines(book.begin(), book.begin() + 2)));

    // Fielding without misc records: the position headings alone.
    WINDOW team = Open(CMD_TEAM_REPORTS, "Team Stats", "1");
    ASSERT_NE(team, NULL_WIN);
    Pick(team, 0, kTraditionalFielding);
    const Lines fielding = Saved(team);
    EXPECT_EQ(std::count_if(fielding.begin(), fielding.end(), [](const std::string& l) { return l.find("TOTAL") != std::string::npos; }), 0);
    EXPECT_TRUE(section(fielding, "Pitcher").empty());

    fs::remove(stats() / (std::string(kLeague) + ".LSC"));
    const size_t posted = screen().posted().size();
    Pick(w, 0, kRecordBook);
    EXPECT_TRUE(Told("Error opening line score file", posted));
    const Lines stopped = Saved(w);
    EXPECT_EQ(stopped, Lines(book.begin(), book.begin() + 2)) << "the title only";
}

}  // namespace

}  // namespace stats_own_reports_test
