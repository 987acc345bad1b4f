// Every report the reports window runs through the host, on the season
// league's half season, as its dispatcher calls it: no column of a table
// prints only zeros where the season has the figures (a count the engine
// never kept shows as a column of zeros), and the day's newspaper tells the
// last day played.
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "host/report_printers.h"
#include "tests/host/host_fixture.h"

namespace report_sections_test {

constexpr const char* kLeague = "2026NC";

struct Report {
    const char* name;
    std::function<void()> run;
    bool club;  // a club's report: the club's records are read first, as the dispatcher does
    bool words = false;  // lines of text, or one player's line: no column to read down
};

// A table: its heading of column labels and the numbers of its rows, taken
// from the right (labels never hold blanks; a row's name may).
struct Table {
    std::vector<std::string> labels;
    std::vector<std::vector<double>> rows;
};

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::string w;
    for (char c : line + ' ') {
        if (c == ' ') {
            if (!w.empty()) out.push_back(w);
            w.clear();
        } else {
            w += c;
        }
    }
    return out;
}

bool number(const std::string& w, double& v) {
    static const std::regex kNumber(R"(-?\d*\.?\d+%?)");
    if (!std::regex_match(w, kNumber)) return false;
    v = std::stod(w.back() == '%' ? w.substr(0, w.size() - 1) : w);
    return true;
}

// The tables of a report: a heading line (colour 1) whose last words are
// column labels, then the rows (colour 0) up to the next heading or blank.
std::vector<Table> tables(const Caught& c) {
    std::vector<Table> out;
    Table* open = nullptr;
    for (size_t i = 0; i < c.lines.size(); ++i) {
        const std::string& line = c.lines[i];
        if (c.colours[i] == 1) {
            out.push_back({words(line), {}});
            open = &out.back();
            continue;
        }
        if (!open || line.find_first_not_of(' ') == std::string::npos) {
            open = nullptr;
            continue;
        }
        std::vector<double> row;
        const std::vector<std::string> w = words(line);
        for (size_t k = w.size(); k-- > 0;) {
            double v;
            if (!number(w[k], v)) break;
            row.insert(row.begin(), v);
        }
        if (!row.empty()) open->rows.push_back(row);
    }
    return out;
}

class ReportSections : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        UseSample();
        std::memcpy(currentleague, kLeague, 7);
        ASSERT_TRUE(readleague(0));
        ASSERT_TRUE(readleaguestats(0));
    }
    // A club's records as the dispatcher reads them before its report.
    void ReadClub(int club) {
        currentteam[0] = static_cast<uint8_t>(club);
        ASSERT_TRUE(readplayerstats(10));
        ASSERT_TRUE(opencloseteamstats(0));
        ASSERT_TRUE(readwriteteamstats(0, 0, club));
        opencloseteamstats(3);
        workstatt = teamstats[0];
        determinestatcardno(0);
    }
};

TEST_F(ReportSections, NoColumnPrintsOnlyZerosWhereTheSeasonHasFigures) {
    const Report reports[] = {
            {"Standings", [] { standbyme(0); }, false},
            {"League Leaders", [] { leagueleaders(0); }, false, true},
            {"1st Grand Totals", [] { grandstand(0); }, false},
            {"2nd Grand Totals", [] { grandtwo(0); }, false},
            {"Fielding Grand Totals", [] { grandfield(0); }, false},
            {"Manager Profiles", [] { managerprofiles(0); }, false, true},
            {"Board Game Breakdowns", [] { boardgamebreakdowns(0); }, false},
            {"Injury Report", [] { injuryreport(0); }, false, true},
            {"League Line Scores", [] { gamelinescores(1, 0); }, false},
            {"Newspaper Game Stories", [] { recapleague(-1); }, false, true},
            {"Newspaper Style Recap", [] { recapleague(0), recapother(0); }, false},
            {"Team Stats", [] { teamstatsprint(0); }, true, true},
            {"Primary", [] { playerreport(1, 0); }, true},
            {"Secondary", [] { playerreport(2, 0); }, true},
            {"Lefty/Righty", [] { playerreport(3, 0); }, true},
            {"Misc/Sabermetric", [] { playerreport(4, 0); }, true},
            {"Fielding - Varnel", [] { fieldingreport(0); }, true},
            {"Line Scores", [] { gamelinescores(0, 0); }, true},
            {"Usage Display", [] { playerusage(); }, true},
            {"Multi-Team Primary", [] { multiteamplayers(1); }, false, true},
            {"Multi-Team Secondary", [] { multiteamplayers(2); }, false, true},
            {"Multi-Team Lefty/Righty", [] { multiteamplayers(3); }, false, true},
            {"Multi-Team Misc", [] { multiteamplayers(4); }, false, true},
            {"Multi-Team Fielding", [] { multiteamplayers(0); }, false, true},
    };
    // Columns the sample's half season has nothing for, and why.
    struct None {
        const char* report;  // nullptr: any report
        const char* column;
    };
    const None kNoneThisSeason[] = {
            {nullptr, "TP"},                // no triple play was turned
            {"Fielding - Varnel", "TC"},    // the sample's cards have no fielding-chart cells,
            {"Fielding - Varnel", "PO"},    // whose chances and outs these are
            {"Fielding - Varnel", "PCT"},
            {"Fielding - Varnel", "PB"},    // the league plays without the rules for passed
            {"Secondary", "WP"},            // balls, wild pitches and balks
            {"Secondary", "BK"},
            {"Usage Display", "INJ"},       // no one was injured
            {"Manager Profiles", "PINCH"},  // the sample's managers pinch hit,
            {"Manager Profiles", "PLAT"},   // platoon and rest by no percentage
            {"Manager Profiles", "REST"},
    };
    auto expected = [&](const char* report, const std::string& column) {
        for (const None& n : kNoneThisSeason)
            if ((!n.report || std::strcmp(n.report, report) == 0) && column == n.column) return true;
        return false;
    };
    for (const Report& r : reports) {
        SCOPED_TRACE(r.name);
        // Whether a column ("heading|label") prints a figure in some row of
        // any of the six clubs: a rare count (an intentional walk, a grand
        // slam) may be none of one club's and still be the season's.
        std::map<std::string, bool> printed;
        for (int club : r.club ? std::vector<int>{0, 1, 2, 3, 4, 5} : std::vector<int>{-1}) {
            SCOPED_TRACE(club >= 0 ? "club " + std::to_string(club) : "the league");
            if (club >= 0) { ASSERT_NO_FATAL_FAILURE(ReadClub(club)); }
            caught_ = Caught{};
            r.run();
            int columns = 0;
            for (const Table& t : tables(caught_)) {
                if (t.rows.size() < 2) continue;
                // The columns every row has, from the right.
                size_t width = t.rows[0].size();
                for (const auto& row : t.rows) width = std::min(width, row.size());
                width = std::min(width, t.labels.size());
                for (size_t k = 1; k <= width; ++k) {
                    const std::string& label = t.labels[t.labels.size() - k];
                    bool nonzero = false;
                    for (const auto& row : t.rows) nonzero = nonzero || row[row.size() - k] != 0;
                    ++columns;
                    if (expected(r.name, label)) continue;
                    printed[t.labels.front() + "|" + label] |= nonzero;
                }
            }
            if (!r.words) { EXPECT_GT(columns, 0) << "no table read"; }
        }
        for (const auto& [column, nonzero] : printed)
            EXPECT_TRUE(nonzero) << "column " << column.substr(column.find('|') + 1) << " of \""
                                 << column.substr(0, column.find('|')) << "...\" prints only zeros";
    }
}

// The newspaper of the last day played: a story of each of its games, with
// the pitchers of record, and the day handed on for its best performances.
TEST_F(ReportSections, TheNewspaperTellsTheLastDayPlayed) {
    int last = -1, games = 0;
    for (int day = 0; day < sched::kDays; ++day) {
        currentday = static_cast<int16_t>(day);
        ASSERT_TRUE(currentscheduleio(0));
        int played = 0;
        for (int g = 0; g < legschedule.games(); ++g) played += legschedule.status(g) >= 3;
        if (played) last = day, games = played;
    }
    ASSERT_GE(last, 0);
    ASSERT_EQ(games, 3);

    caught_ = Caught{};
    EXPECT_EQ(recapleague(-1), last);
    int stories = 0, decisions = 0;
    for (size_t i = 0; i < caught_.lines.size(); ++i) {
        const std::string& l = caught_.lines[i];
        stories += l.find(" beat the visiting ") != std::string::npos || l.find(" won at ") != std::string::npos;
        decisions += l.rfind("W: ", 0) == 0 && l.find("  L: ") != std::string::npos;
    }
    EXPECT_EQ(stories, games);
    EXPECT_EQ(decisions, games);

    caught_ = Caught{};
    EXPECT_EQ(recapleague(0), last);
    int scores = 0;
    for (const std::string& l : caught_.lines) scores += std::regex_search(l, std::regex(R"(^[A-Z]{3} +\d+  [A-Z]{3} +\d+)"));
    EXPECT_EQ(scores, games);
}

// A new installation's League Leaders prints fields of its own: the
// options the sample writes switch the common ones on.
TEST_F(ReportSections, LeagueLeadersPrintTheInstallationsFields) {
    ASSERT_TRUE(readoptions());
    caught_ = Caught{};
    leagueleaders(0);
    std::vector<std::string> fields;
    for (size_t i = 0; i < caught_.lines.size(); ++i)
        if (caught_.colours[i] == 1 && caught_.lines[i] != "LEAGUE LEADERS") fields.push_back(caught_.lines[i]);
    EXPECT_NE(std::find(fields.begin(), fields.end(), "Batting Average"), fields.end());
    EXPECT_NE(std::find(fields.begin(), fields.end(), "Home Runs"), fields.end());
    EXPECT_NE(std::find(fields.begin(), fields.end(), "Earned Run Average"), fields.end());
    EXPECT_NE(std::find(fields.begin(), fields.end(), "Saves"), fields.end());
    EXPECT_GE(fields.size(), 10u);
}

// The "Leaders - ..." lists: the men who played enough, best first.
TEST_F(ReportSections, LeaderListsAreSortedAndQualified) {
    int games = 0;
    for (int slot = 0; slot < 6; ++slot) {
        ASSERT_NO_FATAL_FAILURE(ReadClub(slot));
        games = std::max(games, workstatt.won() + workstatt.lost());
    }
    const struct {
        int category;
        size_t column;  // from the right: AVG of the batters, ERA of the pitchers, SV of the closers
        bool ascending;
    } lists[] = {{1, 6, false}, {2, 6, false}, {6, 6, false}, {10, 0, true}, {11, 0, true}, {12, 0, true}, {13, 5, false}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.category);
        caught_ = Caught{};
        viewleaders(l.category, 0);
        // The list's title, then its table.
        const std::vector<Table> t = tables(caught_);
        ASSERT_EQ(t.size(), 2u);
        ASSERT_GE(t[1].rows.size(), 2u);
        double before = l.ascending ? -1 : 1e9;
        for (const auto& row : t[1].rows) {
            ASSERT_GT(row.size(), l.column);
            const double v = row[row.size() - 1 - l.column];
            if (l.ascending) EXPECT_GE(v, before);
            else EXPECT_LE(v, before);
            before = v;
            if (l.category < 10) {
                const double ab = row[row.size() - 9];  // G AB H AVG HR RBI BB SO R SB
                EXPECT_GT(ab, 0);
                // Hit batsmen and sacrifice flies count besides: a few.
                EXPECT_GE(ab + row[row.size() - 4] + 10, games) << "a plate appearance a game";
            }
        }
    }
}

// Manager Profiles: every club's record and how its manager plays.
TEST_F(ReportSections, ManagerProfilesShowEachClubsManager) {
    caught_ = Caught{};
    managerprofiles(0);
    const std::vector<Table> t = tables(caught_);
    ASSERT_EQ(t.size(), 2u) << "the title, then the table";
    ASSERT_EQ(t[1].rows.size(), 6u);
    EXPECT_EQ(t[1].labels, (std::vector<std::string>{"CLUB", "W", "L", "HOOK", "STEAL", "BUNT", "H&R", "IBB", "SQZ",
                                                      "PINCH", "PLAT", "REST"}));
    int wins = 0;
    for (const auto& row : t[1].rows) {
        ASSERT_EQ(row.size(), 11u);
        wins += int(row[0]);
        EXPECT_EQ(row[0] + row[1], 81);
        EXPECT_EQ(row[2], 2) << "the sample's relief hook";
    }
    EXPECT_EQ(wins, 243);
}

// An encyclopedia player's report is headed with his name, whatever club
// the report before it was of: his lines carry only years and clubs.
TEST_F(ReportSections, AnEncyclopediaPlayersReportIsHeadedWithHisName) {
    std::snprintf(teamname[0], sizeof teamname[0], "Previous Club");
    playerstats[0].clear();
    for (int year : {2024, 2025}) {
        playerst& e = *playerstats[0].entry(playerstats[0].count());
        e.clear();
        e.set_type('B');
        e.set_initial('J');
        e.set_lastName("Marlowe");
        e.set_year(static_cast<uint16_t>(year));
        e.set_abbrev("CDP");
        e.set_atBatsVsR(400);
        e.set_hitsVsR(110);
        playerstats[0].setCount(playerstats[0].count() + 1);
    }
    for (int subset : {2, 0}) {
        SCOPED_TRACE(subset);
        caught_ = Caught{};
        playerreport(1, subset);
        ASSERT_FALSE(caught_.lines.empty());
        EXPECT_EQ(caught_.lines[0], subset == 2 ? "J. Marlowe Primary Statistics" : "Previous Club Primary Statistics");
    }
}

}  // namespace report_sections_test
