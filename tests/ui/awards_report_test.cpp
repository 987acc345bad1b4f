// The awards voting report on the Northern Circuit's half season, from
// both users' screens: the report as reviewed, its ballots adding up, a
// league whose clubs have no result, a missing schedule file, and a game
// on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/ui/league_report_fixture.h"
#include "tests/ui/picture_snapshots.h"
#include "tests/stream_contents.h"

namespace awards_report_test {

namespace {

namespace fs = std::filesystem;

constexpr int kAwardsRow = 11;

std::string visible(const std::string& l) { return std::regex_replace(l, std::regex(R"(\[[0-9]+\])"), ""); }

// The lines after a heading up to the next empty line (a section break).
std::vector<std::string> section(const std::vector<std::string>& lines, const std::string& heading) {
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& l : lines) {
        if (in && l.empty()) break;
        if (in) out.push_back(l);
        if (visible(l).rfind(heading, 0) == 0) in = true;
    }
    return out;
}

// The counts of a ballot's column: the numbers after each player cell.
std::vector<long> counts(const std::vector<std::string>& lines, bool right) {
    std::vector<long> out;
    for (const std::string& l : lines) {
        const std::string v = visible(l);
        const std::string half = right ? (v.size() > 40 ? v.substr(40) : "") : v.substr(0, 40);
        std::smatch m;
        if (std::regex_search(half, m, std::regex(R"(\) ([0-9,]+))"))) {
            std::string digits = m[1];
            digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
            out.push_back(std::atol(digits.c_str()));
        }
    }
    return out;
}

long sum(const std::vector<long>& v) {
    long s = 0;
    for (long x : v) s += x;
    return s;
}

using AwardsReport = LeagueReportsFixture;

TEST_F(AwardsReport, ReportMatchesTheReviewedPrintFileFromEitherUsersScreen) {
    const std::vector<std::string> remote = RemoteReport(kAwardsRow);
    ASSERT_FALSE(remote.empty());
    EXPECT_TRUE(screen().snapshot(screen().find_window("League Stats"), picture_snapshot("awards_voting")));
    {
        std::ofstream out(fs::path(KV_BINARY_DIR) / "ui_snapshots" / "awards_voting.prt");
        for (const std::string& l : remote) out << l << "\n";
    }
    const fs::path reviewed = fs::path(KV_SOURCE_DIR) / "tests" / "ui" / "reviewed" / "awards_voting.prt";
    EXPECT_EQ(remote, linesof(reviewed)) << "(this run's report is in the build's ui_snapshots)";

    // The title, padded to 63 columns, with the date of the last day played.
    ASSERT_GE(remote.size(), 2u);
    const std::string title = visible(remote[1]);
    EXPECT_EQ(title.rfind("AWARDS VOTING FOR 2026 ", 0), 0u) << title;
    ASSERT_GT(title.size(), 63u);
    EXPECT_TRUE(std::regex_match(title.substr(63), std::regex(R"(Date: [0-9]+/[0-9]+/2026)"))) << title;

    // The ballots: five places scaled to 1200 and 290 points (each place
    // cut to a whole number).
    const std::vector<std::string> ballots = section(remote, "MVP AWARD");
    ASSERT_EQ(ballots.size(), 5u);
    const std::vector<long> mvp = counts(ballots, false), pitching = counts(ballots, true);
    ASSERT_EQ(mvp.size(), 5u);
    ASSERT_EQ(pitching.size(), 5u);
    EXPECT_GE(sum(mvp), 1195);
    EXPECT_LE(sum(mvp), 1200);
    EXPECT_GE(sum(pitching), 285);
    EXPECT_LE(sum(pitching), 290);
    EXPECT_TRUE(std::is_sorted(pitching.rbegin(), pitching.rend()));
    const std::regex unprintable(R"(\b(nan|inf)\b)", std::regex::icase);
    for (const std::string& l : remote) EXPECT_FALSE(std::regex_search(l, unprintable)) << l;

    // A fielding award at every position: the half season gives each a
    // winner and a runner-up with the putouts it asks for (the pitchers of
    // the clubs' four-man rotations make the five a pitcher's asks for).
    std::vector<std::string> positions;
    for (const std::string& l : section(remote, "GOLD GLOVE SELECTIONS BY POSITION"))
        positions.push_back(visible(l).substr(0, 3));
    EXPECT_EQ(positions,
              (std::vector<std::string>{"WIN", "P  ", "C  ", "1B ", "2B ", "3B ", "SS ", "OF ", "OF ", "OF "}));

    // The host user's copy writes the same report.
    EXPECT_EQ(HostReport(kAwardsRow), remote);
}

TEST_F(AwardsReport, ALeagueWhoseClubsHaveNoResultPrintsItsHeadingsAndNoSelection) {
    // The head-to-head table emptied: every club is left out.
    const fs::path table = folder("stats") / "2026NC.LST";
    std::string bytes;
    {
        std::ifstream in(table, std::ios::binary);
        bytes = kvtest::stream_contents(in);
    }
    ASSERT_EQ(bytes.size(), 4u + 937u);
    std::fill(bytes.begin() + 8, bytes.begin() + 908, '\0');
    {
        std::ofstream out(table, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    const std::vector<std::string> saved = RemoteReport(kAwardsRow);
    ASSERT_GE(saved.size(), 2u);
    EXPECT_EQ(visible(saved[1]).rfind("AWARDS VOTING FOR 2026 Northern Circuit", 0), 0u) << saved[1];
    for (const char* heading : {"MVP AWARD", "ALL-STAR SELECTIONS BY POSITION", "GOLD GLOVE SELECTIONS BY POSITION",
                                "SILVER SLUGGER SELECTIONS BY POSITION", "CALMORA FIREMAN RELIEF AWARD"}) {
        bool found = false;
        for (const std::string& l : saved) found = found || visible(l).rfind(heading, 0) == 0;
        EXPECT_TRUE(found) << heading;
    }
    for (const std::string& l : saved) EXPECT_EQ(visible(l).find(')'), std::string::npos) << "no player: " << l;
    EXPECT_TRUE(section(saved, "CALMORA FIREMAN RELIEF AWARD").empty());
    const std::regex unprintable(R"(\b(nan|inf)\b)", std::regex::icase);
    for (const std::string& l : saved) EXPECT_FALSE(std::regex_search(l, unprintable)) << l;
}

TEST_F(AwardsReport, WithoutTheScheduleFileTheUserIsToldAndNothingIsWritten) {
    fs::remove(folder("rosters") / "2026NC.sch");
    const size_t before = screen().posted().size();
    RemoteChoose(kAwardsRow);
    EXPECT_TRUE(RemoteTold("Error opening schedule file!", before));
    for (const std::string& l : RemoteSave()) EXPECT_EQ(l.find("AWARDS VOTING"), std::string::npos) << l;
}

TEST_F(AwardsReport, ClubsAreNotLoadedWhileAGameIsOn) {
    ASSERT_TRUE(scene(0, "reports_game", "1").ok());
    RemoteChoose(kAwardsRow);
    const std::vector<std::string> saved = RemoteSave();
    ASSERT_TRUE(scene(0, "reports_game", "0").ok());
    bool refused = false;
    for (const std::string& l : saved) {
        refused = refused || l == "Awards voting is not available while a game is on";
        EXPECT_EQ(l.find("AWARDS VOTING"), std::string::npos) << l;
    }
    EXPECT_TRUE(refused);
}

}  // namespace

}  // namespace awards_report_test
