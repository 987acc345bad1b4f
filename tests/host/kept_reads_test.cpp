// A league file read again while it stays as it was may be taken from what
// the last read kept; anything that changed it since (another program, the
// host's own writes, a write held in the open set) is read afresh. Every
// file here counts as settled at once (host_set_settled_margin), so that
// each read keeps what it read and the next read has to tell whether it may
// take it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "host/stats_adders.h"
#include "tests/host/host_fixture.h"
#include "tests/stream_contents.h"

namespace kept_reads_test {

namespace {

std::string contents(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return kvtest::stream_contents(in);
}

void put(const std::string& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The league's name as the league file holds it.
std::string leaguename() {
    char name[league::kNameSize + 1] = {};
    leagueinfo.name(name, sizeof name);
    return name;
}

class KeptReads : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        margin_ = host_set_settled_margin(-1'000'000'000LL);
        UseSample();
        league_ = path("rosters", "2026DM.LEG");
        ASSERT_TRUE(readleague(1));
        original_ = contents(league_);
    }
    void TearDown() override {
        host_set_settled_margin(margin_);
        HostTest::TearDown();
    }
    // The league file's bytes with its name changed to `name`, the same size
    // (the file: a 4-byte tag, then the league record).
    std::string renamed(const char* name) const {
        std::string b = original_;
        le::puttext(reinterpret_cast<uint8_t*>(b.data()) + 4, league::kName, league::kNameSize, name);
        return b;
    }

    long long margin_ = 0;
    std::string league_, original_;
};

// Another program changes the league file between two of the host's reads
// of it, in each way a file can change; the second read sees the change.
TEST_F(KeptReads, AFileChangedOutsideTheHostIsReadAgain) {
    struct Case {
        const char* how;
        std::function<void(const std::string& path, const std::string& bytes)> change;
        bool readable;  // whether the host still reads the league
    };
    const Case cases[] = {
            {"replaced by a new file of the same size",
             [](const std::string& p, const std::string& b) {
                 put(p + ".new", b);
                 std::filesystem::rename(p + ".new", p);
             },
             true},
            {"rewritten in place a byte longer",
             [](const std::string& p, const std::string& b) {
                 const int fd = ::open(p.c_str(), O_WRONLY);
                 ASSERT_GE(fd, 0);
                 const std::string longer = b + "x";
                 ASSERT_EQ(::pwrite(fd, longer.data(), longer.size(), 0), ssize_t(longer.size()));
                 ::close(fd);
             },
             false},
            {"removed", [](const std::string& p, const std::string&) { std::filesystem::remove(p); }, false},
            {"made a link to a file of the new bytes",
             [](const std::string& p, const std::string& b) {
                 put(p + ".elsewhere", b);
                 std::filesystem::remove(p);
                 std::filesystem::create_symlink(p + ".elsewhere", p);
             },
             false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        put(league_, original_);
        std::filesystem::remove(league_ + ".elsewhere");
        ASSERT_TRUE(readleague(1));
        ASSERT_TRUE(readleague(1)) << "read twice: the second read may take what the first kept";
        ASSERT_EQ(leaguename(), "Demo");
        const std::string name = "Changed " + std::to_string(++n);
        c.change(league_, renamed(name.c_str()));
        caught_.errors.clear();
        EXPECT_EQ(readleague(1), c.readable ? 1 : 0);
        if (c.readable) EXPECT_EQ(leaguename(), name);
        else EXPECT_FALSE(caught_.errors.empty());
        std::filesystem::remove(league_);
    }
}

// A file changed in place at the same size within a tick of the file
// system's clock may keep its times: a file whose last change was that
// recent when it was read is not kept, so the change is read. (The margin
// as the host has it; the change puts the modification time back too.)
TEST_F(KeptReads, AFileChangedInPlaceRightAfterItsLastChangeIsReadAgain) {
    host_set_settled_margin(margin_);
    for (const char* name : {"First Change", "Second Change"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(readleague(1));
        const std::string was = leaguename();
        struct stat st;
        ASSERT_EQ(::stat(league_.c_str(), &st), 0);
        const std::string b = renamed(name);
        const int fd = ::open(league_.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, b.data(), b.size(), 0), ssize_t(b.size()));
        const timespec times[2] = {st.st_atim, st.st_mtim};
        ASSERT_EQ(::futimens(fd, times), 0);
        ::close(fd);
        ASSERT_TRUE(readleague(1));
        EXPECT_EQ(leaguename(), name) << "was " << was;
    }
}

// The file's name changes case outside the host: the league is still found
// under the name the host asks for, and what it holds now is read.
TEST_F(KeptReads, AFileRenamedToAnotherCaseIsFoundAndReadAgain) {
    ASSERT_TRUE(readleague(1));
    std::filesystem::remove(league_);
    put(path("rosters", "2026dm.leg"), renamed("Lower Case"));
    ASSERT_TRUE(readleague(1));
    EXPECT_EQ(leaguename(), "Lower Case");
}

// A write held in the open set is what a read sees while the set is open;
// a set dropped leaves the file as it was on disk, a set put in place its
// new bytes, and neither is mistaken for what was kept before.
TEST_F(KeptReads, AHeldWriteIsSeenAndTheFileAfterTheSetEnds) {
    for (int end : {0, 2}) {
        SCOPED_TRACE(end ? "set put in place" : "set dropped");
        put(league_, original_);
        ASSERT_TRUE(readleague(1));
        ASSERT_EQ(leaguename(), "Demo");
        ASSERT_TRUE(beginfileset());
        le::puttext(leagueinfo.b, league::kName, league::kNameSize, "Held League");
        ASSERT_TRUE(writeleague(1));
        EXPECT_EQ(contents(league_), original_) << "held, not yet written";
        leagueinfo.clear();
        ASSERT_TRUE(readleague(1));
        EXPECT_EQ(leaguename(), "Held League");
        endfileset(end);
        ASSERT_TRUE(readleague(1));
        EXPECT_EQ(leaguename(), end ? "Held League" : "Demo");
        EXPECT_EQ(contents(league_) == original_, end == 0);
    }
}

// Each of the host's own ways of changing a file: the next read sees what
// the change left.
TEST_F(KeptReads, TheHostsOwnChangesAreReadAgain) {
    const std::string other = path("game", "2026DM.LEG");
    put(other, renamed("Copied In"));
    struct Case {
        const char* how;
        std::function<bool()> change;
        const char* name;  // the league's name afterwards; null: not there
    };
    const Case cases[] = {
            {"written whole", [] {
                 le::puttext(leagueinfo.b, league::kName, league::kNameSize, "Written");
                 return writeleague(1) == 1;
             }, "Written"},
            {"copied over", [] { return CopyFile(&RosterDirectory, "2026DM.LEG", &GameDirectory, "2026DM.LEG") == 1; },
             "Copied In"},
            {"written through a stream in place",
             [this] {
                 FILE* f = dfopen(&RosterDirectory, "2026DM.LEG", "r+b");
                 if (!f) return false;
                 const std::string b = renamed("Streamed");
                 const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
                 return std::fclose(f) == 0 && ok;
             },
             "Streamed"},
            {"erased", [] { return erasefiles("2026DM.LEG", &RosterDirectory) == 1; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        put(league_, original_);
        ASSERT_TRUE(readleague(1));
        ASSERT_TRUE(readleague(1));
        ASSERT_TRUE(c.change());
        caught_.errors.clear();
        EXPECT_EQ(readleague(1), c.name ? 1 : 0);
        if (c.name) EXPECT_EQ(leaguename(), c.name);
    }
}

// The schedule is checked day by day when it is read; read again with the
// same bytes it is the same days, but bytes changed since (here a day made
// unreadable outside the host) are checked again, and a day the host wrote
// is read back as written.
TEST_F(KeptReads, AScheduleWhoseBytesChangedIsCheckedAgain) {
    const std::string sch = path("rosters", "2026DM.sch");
    currentday = 0;
    ASSERT_TRUE(currentscheduleio(0));
    ASSERT_FALSE(legschedule.empty(0));
    legschedule.set_status(0, 9);
    ASSERT_TRUE(currentscheduleio(2));
    for (int day : {3, 0}) {
        currentday = int16_t(day);
        ASSERT_TRUE(currentscheduleio(0)) << day;
    }
    EXPECT_EQ(legschedule.status(0), 9);
    std::string bytes = contents(sch);
    ASSERT_EQ(bytes.size(), size_t(sched::kDays) * SCH::kSize);
    bytes[100 * SCH::kSize] = 7;  // day 100's transaction flag
    put(sch, bytes);
    caught_.errors.clear();
    EXPECT_FALSE(currentscheduleio(0));
    EXPECT_FALSE(caught_.errors.empty());
}

// A folder's kept names answer for its files while it does not change: a
// file made in it outside the host afterwards, under another case of the
// name looked for, is found, and the name as asked is preferred to another
// case of it.
TEST_F(KeptReads, AFolderChangedOutsideTheHostIsLookedAtAgain) {
    const std::string stats = path("stats", "");
    // Looked for and not there: the folder's names are read and kept.
    EXPECT_EQ(dfopen(&StatsDirectory, "2026DM.H9", "rb"), nullptr);
    EXPECT_EQ(dfopen(&StatsDirectory, "2026DM.H9", "rb"), nullptr);
    put(stats + "2026dm.h9", "lower");
    FILE* f = dfopen(&StatsDirectory, "2026DM.H9", "rb");
    ASSERT_NE(f, nullptr);
    char text[8] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text - 1, f), 5u);
    std::fclose(f);
    EXPECT_STREQ(text, "lower");
    put(stats + "2026DM.H9", "exact");
    f = dfopen(&StatsDirectory, "2026DM.H9", "rb");
    ASSERT_NE(f, nullptr);
    std::memset(text, 0, sizeof text);
    EXPECT_EQ(std::fread(text, 1, sizeof text - 1, f), 5u);
    std::fclose(f);
    EXPECT_STREQ(text, "exact");
}

}  // namespace

}  // namespace kept_reads_test
