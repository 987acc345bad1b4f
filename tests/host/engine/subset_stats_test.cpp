// Statistics subsets: a club's subsets found by kind and number through the
// club entry in battlers, a named file read only from the import and
// subsets folders, and a damaged file refused with the records untouched.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "host/subset_stats.h"
#include "tests/host/engine/sample_root.h"

namespace subset_stats_test {

using namespace enginetest;
namespace fs = std::filesystem;

namespace {

// Writes subset files from one club's season and reads them back. SetUp keeps copies of the player
// and team records in season and totals; Read empties the live records before loading, so a match
// in Loaded shows that the file brought them back.
class SubsetStats : public SampleRootTest {
protected:
    void SetUp() override {
        SampleRootTest::SetUp();
        std::snprintf(currentleague, sizeof currentleague, "2026DM");
        ASSERT_TRUE(readleague(1));
        currentteam[0] = 0;
        battlers[0] = *leagueinfo.team(0);
        ASSERT_TRUE(readplayerstats(10));
        ASSERT_TRUE(opencloseteamstats(0) && readwriteteamstats(0, 0, 0));
        opencloseteamstats(3);
        season = playerstats[0];
        totals = teamstats[0];
        char code[5] = {};
        battlers[0].abbrev(code, sizeof code);
        // A four-digit year and a three-letter abbreviation give the seven characters checked
        // below; this is the stem of two of the file names in the first test.
        prefix = std::to_string(battlers[0].year()) + code;
        ASSERT_EQ(prefix.size(), 7u);
    }
    // The game's records cleared, then subset q of the club in battlers.
    int Read(int q, const char* name = nullptr) {
        playerstats[0].clear();
        std::memset(teamstats[0].b, 0, sizeof teamstats[0].b);
        return readsubsetstats(0, q, const_cast<char*>(name), 0);
    }
    bool Loaded() const {
        return std::memcmp(playerstats[0].b, season.b, sizeof season.b) == 0 &&
               std::memcmp(teamstats[0].b, totals.b, sizeof totals.b) == 0;
    }
    fs::path Folder(const s_dir& d) const { return fs::path(d.path); }

    statblock season{};
    teamst totals{};
    std::string prefix;
};

// The number asked for carries the kind as well: .SS3 is found as 3, .X12 as 22 and .po2 as 902.
// The stems differ too, one being the league key with 01, the others the year with the
// abbreviation.
TEST_F(SubsetStats, AClubsSubsetsAreFoundByKindAndNumber) {
    struct Case {
        std::string name;
        int q;
        const char* description;
    } cases[] = {
            {prefix + ".SS3", 3, "Road Trip"},
            {"2026DM01.X12", 22, "First Half"},
            {prefix + ".po2", 902, "Playoffs"},
    };
    for (const Case& c : cases) ASSERT_EQ(writesubsetstats(c.name.c_str(), c.description), 1) << c.name;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.q), 1);
        EXPECT_TRUE(Loaded());
        EXPECT_STREQ(subsetdescription[0], c.description);
    }
    // 12 must not find .X12, which answers to 22, and 900 must not find .po2, which answers to
    // 902.
    for (int missing : {4, 12, 900}) EXPECT_EQ(Read(missing), 0) << missing;
    // Another club's entry finds none of the first club's subsets.
    battlers[0] = *leagueinfo.team(1);
    for (const Case& c : cases) EXPECT_EQ(Read(c.q), 0) << c.name;
}

TEST_F(SubsetStats, ANamedFileIsReadOnlyFromTheImportAndSubsetsFolders) {
    ASSERT_EQ(writesubsetstats("2026DM01.X1", "First Half"), 1);
    const fs::path file = Folder(SubsetsDirectory) / "2026DM01.X1";
    fs::copy_file(file, Folder(ImportDirectory) / "g.H01");
    // This copy has good bytes and a good name, so the two cases that point at it, one by selected
    // folder and one by relative path, test the place alone.
    fs::copy_file(file, Folder(StatsDirectory) / "2026DM01.X1");
    struct Case {
        s_dir* folder;
        const char* name;
        int read;
    } cases[] = {
            {&SubsetsDirectory, "2026dm01.x1", 1},  // found in the other case
            {&ImportDirectory, "g.H01", 1},
            {&StatsDirectory, "2026DM01.X1", 0},
            {&SubsetsDirectory, "../stats/2026DM01.X1", 0},
            {&SubsetsDirectory, "absent.X1", 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SelectDirectory(c.folder));
        // -2 asks for a file by name, looked for in the folder selected just above.
        EXPECT_EQ(Read(-2, c.name), c.read) << c.name;
        // Read emptied the records first, so after a refusal they must still differ from the saved
        // season.
        EXPECT_EQ(Loaded(), c.read == 1) << c.name;
    }
    EXPECT_EQ(subsetfolder(&ImportDirectory), 1);
    EXPECT_EQ(subsetfolder(&RosterDirectory), 0);
}

TEST_F(SubsetStats, ADamagedFileIsRefusedAndTheRecordsStayAsTheyWere) {
    ASSERT_EQ(writesubsetstats("whole.SS1", "Whole"), 1);
    const fs::path whole = Folder(SubsetsDirectory) / "whole.SS1";
    const auto size = fs::file_size(whole);
    // The copies are one byte short, cut to 20 bytes, full length with byte 0 overwritten, and one
    // byte too long, so both length and content are tried.
    struct Case {
        const char* name;
        uintmax_t keep;
        int flip;  // a byte changed (-1: none)
    } cases[] = {{"cut.SS1", size - 1, -1}, {"head.SS1", 20, -1}, {"tag.SS1", size, 0}, {"long.SS1", size + 1, -1}};
    for (const Case& c : cases) {
        const fs::path p = Folder(SubsetsDirectory) / c.name;
        fs::copy_file(whole, p);
        // This lengthens as well as cuts: long.SS1 gains one zero byte at its end.
        fs::resize_file(p, c.keep);
        if (c.flip >= 0) {
            std::FILE* f = std::fopen(p.c_str(), "r+b");
            ASSERT_NE(f, nullptr);
            std::fseek(f, c.flip, SEEK_SET);
            std::fputc('x', f);
            std::fclose(f);
        }
        ASSERT_TRUE(SelectDirectory(&SubsetsDirectory));
        // The real records go back in and the reader is called directly, because Read would empty
        // them; Loaded then proves that the refused file changed nothing.
        playerstats[0] = season;
        teamstats[0] = totals;
        EXPECT_EQ(readsubsetstats(0, -2, const_cast<char*>(c.name), 0), 0) << c.name;
        EXPECT_TRUE(Loaded()) << c.name;
    }
}

}  // namespace

}  // namespace subset_stats_test
