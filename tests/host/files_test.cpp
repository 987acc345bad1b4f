// Names from league data and callers stay inside their folder, files are
// replaced whole, and the erase helper takes literal names only.
#include <cstring>
#include <fstream>

#include "tests/host/host_fixture.h"
#include "tests/stream_contents.h"

namespace files_test {

namespace {

// Binary mode keeps the bytes exactly as given, and an existing file is emptied first. A failed
// open is not reported here, so it shows only when a later check misses the content.
void write_file(const std::string& p, const std::string& content) {
    std::ofstream out(p, std::ios::binary);
    out << content;
}

std::string read_whole(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return kvtest::stream_contents(in);
}

using Files = HostTest;

TEST_F(Files, DirectoriesLieUnderTheDataRoot) {
    for (const s_dir* d : {&DataDirectory, &GameDirectory, &StatsDirectory, &HTMLDirectory, &RosterDirectory,
                           &CurrentPrintDirectory, &ProgramDirectory}) {
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the path begins with the root, and npos means it does not.
        EXPECT_EQ(std::string(d->path).rfind(root_, 0), 0u) << d->path;
        EXPECT_TRUE(std::filesystem::is_directory(d->path)) << d->path;
    }
    EXPECT_TRUE(std::filesystem::is_directory(root_ + "/online"));
    // The refused empty root must leave the current one in force. The arguments then name that
    // same root again, so the later tests' folders do not move.
    EXPECT_FALSE(host_set_data_root(""));
    // The closing nullptr follows the argv convention and is not counted in the 3 passed below.
    char* argv[] = {const_cast<char*>("prog"), const_cast<char*>("--data-root"), const_cast<char*>(root_.c_str()),
                    nullptr};
    EXPECT_TRUE(host_init_from_args(3, argv));
    EXPECT_STREQ(host_data_root(), root_.c_str());
}

TEST_F(Files, DfopenRefusesPathsAndOddModes) {
    // The file really exists, so the null for the link further down cannot come from a missing
    // target.
    write_file(root_ + "/secret.txt", "outside");
    for (const char* name : {"../secret.txt", "/etc/passwd", "a/b", "..", ".", "", "a\\b", "C:x"}) {
        EXPECT_EQ(dfopen(&DataDirectory, name, "rb"), nullptr) << name;
        // A read may fail just because nothing is there, but a write would create a name such as
        // "C:x", so null here shows that the name itself was turned down.
        EXPECT_EQ(dfopen(&DataDirectory, name, "wb"), nullptr) << name;
    }
    EXPECT_EQ(dfopen(&DataDirectory, nullptr, "rb"), nullptr);
    EXPECT_EQ(dfopen(nullptr, "x.txt", "wb"), nullptr);
    for (const char* mode : {"x", "rw", "r;", ""}) EXPECT_EQ(dfopen(&DataDirectory, "x.txt", mode), nullptr) << mode;
    // A link inside the folder that points out of it is not followed.
    std::filesystem::create_symlink(root_ + "/secret.txt", path("data", "link.txt"));
    EXPECT_EQ(dfopen(&DataDirectory, "link.txt", "rb"), nullptr);
    EXPECT_EQ(read_whole(root_ + "/secret.txt"), "outside");
}

TEST_F(Files, DfopenModesAndSelection) {
    FILE* f = dfopen(&GameDirectory, "notes.txt", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("one\n", f);
    // Closing flushes the first line to disk before the file is opened again to append.
    std::fclose(f);
    f = dfopen(&GameDirectory, "notes.txt", "a");
    ASSERT_NE(f, nullptr);
    std::fputs("two\n", f);
    std::fclose(f);
    EXPECT_EQ(read_whole(path("game", "notes.txt")), "one\ntwo\n");
    // 'c' makes the folder current as well.
    f = dfopen(&DataDirectory, "pic.bmp", "cwb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // Paths compare by their text, so this holds only while the data root is spelled as the system
    // reports it, with no link in it and no trailing slash.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(DataDirectory.path));
    EXPECT_EQ(LastDirectory, &DataDirectory);
    // A name written in another case is found.
    write_file(path("stats", "2026dm.h3"), "x");
    f = dfopen(&StatsDirectory, "2026DM.H3", "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
}

TEST_F(Files, EraseTakesLiteralNames) {
    write_file(path("rosters", "2026AB.T0"), "a");
    write_file(path("rosters", "2026AB.T1"), "b");
    EXPECT_FALSE(erasefiles("*", &RosterDirectory));
    EXPECT_FALSE(erasefiles("../rosters/2026AB.T0", &RosterDirectory));
    EXPECT_FALSE(erasefiles("2026AB.T7", &RosterDirectory)) << "no such file";
    // The file survives both the "*" and the path that leads back into its own folder.
    EXPECT_TRUE(std::filesystem::exists(path("rosters", "2026AB.T0")));
    EXPECT_TRUE(erasefiles("2026AB.T0", &RosterDirectory));
    EXPECT_FALSE(std::filesystem::exists(path("rosters", "2026AB.T0")));
    EXPECT_TRUE(std::filesystem::exists(path("rosters", "2026AB.T1")));
}

TEST_F(Files, CopyAndMove) {
    write_file(path("game", "a.sav"), "saved");
    // CopyFile takes the destination folder and name first, then the source; MoveFile below takes
    // the name, the source folder, then the destination.
    EXPECT_TRUE(CopyFile(&StatsDirectory, "b.sav", &GameDirectory, "a.sav"));
    EXPECT_EQ(read_whole(path("stats", "b.sav")), "saved");
    EXPECT_FALSE(CopyFile(&StatsDirectory, "../b.sav", &GameDirectory, "a.sav"));
    EXPECT_FALSE(CopyFile(&StatsDirectory, "c.sav", &GameDirectory, "missing.sav"));
    EXPECT_TRUE(MoveFile("a.sav", &GameDirectory, &HTMLDirectory));
    EXPECT_FALSE(std::filesystem::exists(path("game", "a.sav")));
    EXPECT_EQ(read_whole(path("html", "a.sav")), "saved");
}

TEST_F(Files, LeagueNamesMustBeYearAndLetters) {
    for (const char* key : {"../../etc", "2026D", "2026DMX", "20x6DM", "2026D/", "2026D."}) {
        std::snprintf(currentleague, sizeof currentleague, "%s", key);
        // Emptied for each key, so an error left by the previous key cannot satisfy the check
        // below.
        caught_.errors.clear();
        EXPECT_FALSE(readleague(1)) << key;
        EXPECT_FALSE(writeleague(1)) << key;
        EXPECT_FALSE(caught_.errors.empty()) << key;
    }
    std::error_code ec;
    // With an error code passed, is_empty gives false on failure, so a folder that cannot be read
    // fails the test too.
    EXPECT_TRUE(std::filesystem::is_empty(RosterDirectory.path, ec));
}

TEST_F(Files, WritesReplaceWholeAndLeaveNoTemporaryFiles) {
    UseSample();
    ASSERT_TRUE(readleague(1));
    le::puttext(leagueinfo.b, league::kName, league::kNameSize, "Renamed");
    ASSERT_TRUE(writeleague(1));
    // Wiping the record in memory means the name checked below can only have come from the file.
    leagueinfo.clear();
    ASSERT_TRUE(readleague(1));
    char name[league::kNameSize];
    leagueinfo.name(name, sizeof name);
    EXPECT_STREQ(name, "Renamed");
    for (auto& e : std::filesystem::directory_iterator(RosterDirectory.path))
        EXPECT_EQ(e.path().filename().string().rfind(".dvtmp", 0), std::string::npos) << e.path();
}

// A league written for the first time from a cleared record (the league
// creation dialog's) starts with the play options of the shipped sample;
// the sample's own choices (its computer managers' use, the play-by-play
// kept in a file, its sounds) aside. A league already written keeps what
// it has.
TEST_F(Files, ANewLeagueStartsWithTheSamplesPlayOptionsAndAWrittenOneKeepsItsOwn) {
    UseSample();
    ASSERT_TRUE(readleague(1));
    // A copy is taken because leagueinfo is the shared record that the next steps clear and
    // refill.
    const leaguei sample = leagueinfo;
    // The options are compared as raw bytes over a half-open range: first is included, end is one
    // past the last of the 16 bytes at autoplayEvents.
    const size_t first = league::kHomeLineup, end = leaguei::at::autoplayEvents + 16;

    leagueinfo.clear();
    leagueinfo.b[league::kDivisions] = 1;
    le::put16(leagueinfo.b, league::kYear, 2031);
    // Seven bytes are the six characters of the name and its terminating zero.
    std::memcpy(currentleague, "2031NW", 7);
    ASSERT_TRUE(writeleague(1));
    leagueinfo.clear();
    ASSERT_TRUE(readleague(1));
    for (size_t at = first; at < end; ++at) {
        const bool sound = at >= league::kCrowd && at <= league::kVendor;
        // These bytes stay 0 as the cleared record had them, whatever the sample holds.
        if (at == league::kComputerManager || at == league::kSavePbp || sound) {
            EXPECT_EQ(leagueinfo.b[at], 0) << "byte " << at;
            continue;
        }
        EXPECT_EQ(leagueinfo.b[at], sample.b[at]) << "byte " << at;
    }
    // The loop only compares with the sample, so it would still pass if the sample itself changed;
    // these two checks pin the actual values.
    EXPECT_EQ(leagueinfo.b[league::kEntryMode], 3) << "preswing play by play, not manual entry";
    EXPECT_EQ(leagueinfo.b[league::kPbpLevel], 2) << "normal play-by-play";

    // The sample's league with every play option cleared by its user.
    std::memcpy(currentleague, "2026DM", 7);
    ASSERT_TRUE(readleague(1));
    // Only the options are zeroed. They now look just like those of the cleared record above, so
    // zero options alone must not make writeleague fill in the defaults.
    std::memset(leagueinfo.b + first, 0, end - first);
    ASSERT_TRUE(writeleague(1));
    leagueinfo.clear();
    ASSERT_TRUE(readleague(1));
    for (size_t at = first; at < end; ++at) EXPECT_EQ(leagueinfo.b[at], 0) << "byte " << at;
}

}  // namespace

}  // namespace files_test
