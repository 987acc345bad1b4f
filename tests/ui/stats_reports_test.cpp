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
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/report_printers.h"
#include "tests/ui/picture_snapshots.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr const char* kLeagueKey = "2026NC";

Bytes readfile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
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
        if (kNames.count(w.substr(0, w.find('(')))) out += (out.empty() ? "" : " ") + w;
    return out;
}

class StatsReports : public TwoCopiesFixture<> {
protected:
    StatsReports() : TwoCopiesFixture<>(TwoCopiesSetup{TwoCopies::kScenes}) {}
    void Prepare() override {
        ASSERT_NE(manager(), NULL_WIN);
        ASSERT_TRUE(settle());
        SceneValues v = scene(1, "manager_select", "- - - leagues");
        ASSERT_TRUE(v.ok()) << v.reply;
        const std::string names = v["names"];
        int row = 0;
        for (size_t at = 0;; ++row) {
            const size_t bar = names.find('|', at);
            if (names.substr(at, bar - at).find("Northern") != std::string::npos) {
                northern = row;
                break;
            }
            if (bar == std::string::npos) break;
            at = bar + 1;
        }
        ASSERT_GE(northern, 0) << names;
    }

    hs::Screen& screen() { return t.display().screen(); }
    WINDOW manager() { return screen().find_window("Manager"); }
    fs::path data(const char* folder) const { return fs::path(t.root()) / "data" / folder; }

    // The remote user selects the Northern Circuit (and a club row) and
    // chooses a menu item of the main window; the window of that title.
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

    int northern = -1;
};

TEST_F(StatsReports, EachChoiceRunsTheHostReportsThePartListsFramedByPrintit) {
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
            // No recap day: no best performances, then the rest of the league.
            {10, "printit(0) recapleague(0) recapother(0) standbyme(0) printit(1)"},
            {13, "printit(0) printit(3) grandstand(0) grandtwo(0) printit(1)"},
            {14, "printit(0) standbyme(0) leagueleaders(0) grandstand(0) grandtwo(0) grandfield(0) managerprofiles(0) "
                 "boardgamebreakdowns(0) injuryreport(0) gamelinescores(1,0) recapleague(-1) recapleague(0) "
                 "recapother(0) standbyme(0) printit(1)"},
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
    };
    for (const TeamCase& c : teamCases) {
        Pick(team, 1, c.scopeRow);
        Calls();
        Pick(team, 0, c.report);
        EXPECT_EQ(Calls(), c.calls) << "scope row " << c.scopeRow << " report " << c.report;
    }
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
    if (head + 1 != saved.end()) EXPECT_EQ(std::atoi((head + 1)->substr((head + 1)->find_last_of(' ') + 1).c_str()), best);
    Close(user);
}

TEST_F(StatsReports, PrintFileViewerShowsColourCodesAndLongLinesInPieces) {
    {
        std::ofstream out(data("print") / "zview.prt", std::ios::binary);
        out << "[3]Word\n[x]Letter\n[3 no close\nA [2] middle\n" << std::string(3000, 'x') << "\n"
            << std::string(1600, 'y') << "\nlast\n";
    }
    // Saved with their colour codes, as the viewer shows them.
    ASSERT_TRUE(scene(0, "report_option", "145 1").ok());
    WINDOW viewer = Open(CMD_OPEN_PRINT_FILE, "Stats");
    ASSERT_NE(viewer, NULL_WIN);
    const std::vector<std::string> files = Items(ListButton(viewer, 0));
    const auto at = std::find(files.begin(), files.end(), "zview.prt");
    ASSERT_NE(at, files.end());
    for (const std::string& f : files) EXPECT_NE(f.find(".prt"), std::string::npos) << f;
    if (at != files.begin()) Pick(viewer, 0, int(at - files.begin()));
    EXPECT_TRUE(screen().snapshot(viewer, picture_snapshot("reports_print_file")));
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
}

TEST_F(StatsReports, TeamReportWindowPrintsTheClubsScheduleFromTheScheduleFile) {
    // The club on the main window's first club row: the league's first
    // club slot in use.
    const Bytes leagueFile = readfile(data("rosters") / (std::string(kLeagueKey) + ".LEG"));
    int club = -1;
    for (int slot = 0; slot < 30 && club < 0; ++slot)
        if (leagueFile.size() > 4 + 1413 + 41 * size_t(slot + 1) && leagueFile[4 + 1413 + 41 * slot + 2] != 0) club = slot;
    ASSERT_GE(club, 0);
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

}  // namespace
