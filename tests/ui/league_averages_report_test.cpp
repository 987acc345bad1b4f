// The league averages comparison ("Orvendell Report") on the Northern
// Circuit's half season, from both users' screens: the report as reviewed,
// the real season's figures from the 2026 record of the league's code only,
// the counters in the list's order, and the missing, damaged and empty
// league totals files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "tests/ui/league_report_fixture.h"
#include "tests/ui/picture_snapshots.h"
#include "tests/stream_contents.h"

namespace league_averages_report_test {

namespace {

namespace fs = std::filesystem;

constexpr int kOrvendellRow = 13;
constexpr size_t kRecord = 266;

// The report's own lines: from the start of the print file to its last
// settings line (the window's entry goes on with two other reports).
std::vector<std::string> orvendellpart(const std::vector<std::string>& saved) {
    auto last = std::find_if(saved.begin(), saved.end(),
                             [](const std::string& l) { return l.find("Autodaysoff=") != std::string::npos; });
    return {saved.begin(), last == saved.end() ? last : last + 1};
}

bool has(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

struct Totals {
    int year, code;
    int32_t atBats, hits, homeRuns, saves;
    float figure;
};

std::vector<Totals> records_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> b = kvtest::stream_contents_as<std::vector<char>>(in);
    std::vector<Totals> out;
    auto i32 = [&](size_t at) {
        int32_t v;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    };
    for (size_t at = 0; at + kRecord <= b.size(); at += kRecord) {
        Totals t{};
        t.year = int16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
        t.code = int16_t(uint8_t(b[at + 2]) | uint8_t(b[at + 3]) << 8);
        t.atBats = i32(at + 10);
        t.hits = i32(at + 14);
        t.homeRuns = i32(at + 26);
        t.saves = i32(at + 258);
        std::memcpy(&t.figure, b.data() + at + 262, 4);
        out.push_back(t);
    }
    return out;
}

// A league totals record: year, code, and the at-bats, hits and home runs.
std::string record(int year, int code, int32_t atBats, int32_t hits, int32_t homeRuns) {
    std::string r(kRecord, '\0');
    r[0] = char(year & 0xff), r[1] = char(year >> 8), r[2] = char(code), r[3] = 0;
    std::memcpy(r.data() + 10, &atBats, 4);
    std::memcpy(r.data() + 14, &hits, 4);
    std::memcpy(r.data() + 26, &homeRuns, 4);
    return r;
}

std::string format3(double v) {
    char t[32];
    std::snprintf(t, sizeof t, "%.3f", v);
    return t;
}

class LeagueAverages : public LeagueReportsFixture {
protected:
    fs::path totals() const { return folder("data") / "legtot.fil"; }
    void WriteTotals(const std::string& bytes) {
        std::ofstream out(totals(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
};

TEST_F(LeagueAverages, ReportMatchesTheReviewedPrintFileFromEitherUsersScreen) {
    // Two counters with values, and one the list does not name.
    ASSERT_TRUE(scene(0, "honours_counters", "0 12 100 7 21 99 189 3").ok());
    const std::vector<std::string> remote = orvendellpart(RemoteReport(kOrvendellRow));
    ASSERT_FALSE(remote.empty());
    EXPECT_TRUE(screen().snapshot(screen().find_window("League Stats"), picture_snapshot("orvendell_report")));
    {
        std::ofstream out(fs::path(KV_BINARY_DIR) / "ui_snapshots" / "orvendell_report.prt");
        for (const std::string& l : remote) out << l << "\n";
    }
    const fs::path reviewed = fs::path(KV_SOURCE_DIR) / "tests" / "ui" / "reviewed" / "orvendell_report.prt";
    EXPECT_EQ(remote, linesof(reviewed)) << "(this run's report is in the build's ui_snapshots)";

    // The real season is the 2026 record of the league's code ('N', 2):
    // the file's 2025 record and its 2026 record of code 1 stay out.
    const std::vector<Totals> all = records_of(totals());
    ASSERT_EQ(all.size(), 3u);
    const auto ours = std::find_if(all.begin(), all.end(), [](const Totals& t) { return t.year == 2026 && t.code == 2; });
    ASSERT_NE(ours, all.end());
    EXPECT_TRUE(has(remote, "Actual Avg: " + format3(double(ours->hits) / ours->atBats) + "  Replay Avg: "));
    EXPECT_TRUE(has(remote, "Actual HomeRuns: " + format3(double(ours->homeRuns) / ours->atBats) + "  "));
    char era[32];
    std::snprintf(era, sizeof era, "Actual ERA: %2.2f  ", 10.0 * ours->figure);
    EXPECT_TRUE(has(remote, era));
    EXPECT_TRUE(has(remote, "Actual Saves: " + std::to_string(ours->saves) + "  Replay Saves: "));

    // Counters by their numbers, in the list's order, 179 of them.
    const auto first = std::find_if(remote.begin(), remote.end(),
                                    [](const std::string& l) { return l.find("Total lineouts") != std::string::npos; });
    ASSERT_NE(first, remote.end());
    EXPECT_EQ(*first, "   12 Total lineouts");
    EXPECT_TRUE(has(remote, "    7 AA - force out"));
    EXPECT_EQ(remote.end() - first, 179 + 1 + 5) << "the counters, a section break and five settings lines";
    EXPECT_FALSE(has(remote, "   99 ")) << "counter 21 is not in the list";

    // The host user's copy prints the same report.
    EXPECT_EQ(orvendellpart(HostReport(kOrvendellRow)), remote);
}

TEST_F(LeagueAverages, WithoutTheLeagueTotalsFileOnlyTheHeadingAndTheMessage) {
    fs::remove(totals());
    const size_t before = screen().posted().size();
    RemoteChoose(kOrvendellRow);
    EXPECT_TRUE(RemoteTold("Can't open league total file!", before));
    const std::vector<std::string> saved = RemoteSave();
    EXPECT_TRUE(has(saved, "Orvendell Report"));
    EXPECT_FALSE(has(saved, "Actual")) << "nothing after the heading";
    EXPECT_FALSE(has(saved, "Total lineouts"));
}

TEST_F(LeagueAverages, ADamagedFileIsReadUpToTheDamageAndZeroSumsPrintZero) {
    // The matching record has no at-bats; a code 1 record of the year is
    // not mixed in; a cut record ends the file.
    WriteTotals(record(2026, 2, 0, 0, 0) + record(2026, 1, 5000, 1300, 120) + std::string(100, '\x7f'));
    const size_t before = screen().posted().size();
    RemoteChoose(kOrvendellRow);
    EXPECT_TRUE(RemoteTold("Error Occured reading league total file", before));
    const std::vector<std::string> part = orvendellpart(RemoteSave());
    EXPECT_TRUE(has(part, "Actual Avg: 0.000  Replay Avg: "));
    EXPECT_TRUE(has(part, "Actual HomeRuns: 0.000  Replay HomeRuns: "));
    EXPECT_TRUE(has(part, "Actual ERA: 0.00  "));
    EXPECT_TRUE(has(part, "Autodaysoff=")) << "the report goes on";
    const std::regex unprintable(R"(\b(nan|inf)\b)", std::regex::icase);
    for (const std::string& l : part) EXPECT_FALSE(std::regex_search(l, unprintable)) << l;
}

TEST_F(LeagueAverages, AnEmptyFileMatchesNothingAndPrintsZeros) {
    WriteTotals("");
    const size_t before = screen().posted().size();
    const std::vector<std::string> part = orvendellpart(RemoteReport(kOrvendellRow));
    EXPECT_TRUE(has(part, "Actual Avg: 0.000  Replay Avg: "));
    EXPECT_TRUE(has(part, "Actual CGs: 0  Replay CGs: "));
    for (size_t i = before; i < screen().posted().size(); ++i) ADD_FAILURE() << screen().posted()[i].text;
    EXPECT_EQ(screen().find_window("Error"), NULL_WIN) << "no message";
}

}  // namespace

}  // namespace league_averages_report_test
