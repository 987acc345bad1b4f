// The day journal when things go wrong: a day whose files could not all be
// written (a full disk, shown through the file operations seam) is carried
// in before anything else is written to its league, or every such write is
// refused and the user told why, and it never goes in later over a change
// made since; a journal's paths never lead out of the data root; a journal
// that can never be carried in is named and moved aside, and the next day
// plays; a record whose bytes changed is refused by its checksum.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/hooks.h"
#include "host/league_records.h"
#include "host/stats_adders.h"
#include "platform/rw/rwfile.h"
#include "platform/rw/rwkeyed_store.h"
#include "tests/host/engine/sample_root.h"

namespace day_journal_test {

using namespace enginetest;
namespace fs = std::filesystem;

namespace {

constexpr const char* kLeague = "2026DM";

// The day's scheduled games, each from its own seeds, as autoplay plays
// them; false when one cannot be played.
bool playday(int day) {
    for (int g = 0; g < 30; ++g) {
        if (!setupschedulegame(kLeague, day, g, 1)) continue;
        lgamenumber = static_cast<int16_t>(leaguestats.gamesPlayed() + 1);
        host_fix_random_seeds(uint32_t(31 + day * 30 + g), 5);
        seedrandnum();
        if (playautogame() != 1) return false;
    }
    return true;
}

// A disk that fills up: once `room` writes have been made, each write
// fails as a full disk's does.
struct Disk {
    int room = 0;
    bool full = false;
};
ssize_t diskwrite(void* context, int fd, const iovec* pieces, int count, off_t at) {
    auto* disk = static_cast<Disk*>(context);
    if (disk->full && disk->room-- <= 0) {
        errno = ENOSPC;
        return -1;
    }
    return pwritev(fd, pieces, count, at);
}
// The disk's operations: its writes, the system's own for the rest.
HostFileOps diskops(Disk& disk) {
    HostFileOps ops{};
    ops.context = &disk;
    ops.write = diskwrite;
    return ops;
}

// A crash at one step of the file operations: each write, flush,
// truncation and removal is a step, and at the chosen one the process
// kills itself, a write first putting down half its bytes.
struct Crash {
    int at = -1, steps = 0;
    bool due() { return steps++ == at; }
};
[[noreturn]] void crash() {
    kill(getpid(), SIGKILL);
    _exit(137);
}
ssize_t crashwrite(void* context, int fd, const iovec* pieces, int count, off_t at) {
    if (!static_cast<Crash*>(context)->due()) return pwritev(fd, pieces, count, at);
    std::vector<iovec> half(pieces, pieces + count);
    size_t left = 0;
    for (const iovec& v : half) left += v.iov_len;
    left /= 2;
    for (iovec& v : half) left -= v.iov_len = std::min(v.iov_len, left);
    (void)!pwritev(fd, half.data(), count, at);
    crash();
}
int crashflush(void* context, int fd, int folder) {
    if (static_cast<Crash*>(context)->due()) crash();
    return folder ? fsync(fd) : fdatasync(fd);
}
int crashtruncate(void* context, int fd, off_t size) {
    if (static_cast<Crash*>(context)->due()) crash();
    return ftruncate(fd, size);
}
int crashremove(void* context, int folder, const char* name) {
    if (static_cast<Crash*>(context)->due()) crash();
    return unlinkat(folder, name, 0);
}

void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char(v >> (8 * i)));
}
void put64(std::string& out, uint64_t v) {
    put32(out, uint32_t(v));
    put32(out, uint32_t(v >> 32));
}

// A journal record as a commit writes it: each entry a file's whole bytes
// ('F') or its removal ('D'), under its path from the data root.
struct Entry {
    char kind;
    std::string rel, bytes;
};
std::string record(const std::vector<Entry>& entries) {
    std::string body;
    for (const Entry& e : entries) {
        body.push_back(e.kind);
        body.push_back(char(e.rel.size()));
        body.push_back(char(e.rel.size() >> 8));
        body += e.rel;
        if (e.kind == 'F') {
            put64(body, e.bytes.size());
            body += e.bytes;
        }
    }
    std::string out("DVDAYJ1\0", 8);
    put64(out, body.size());
    out += body;
    put32(out, rwkeyed::crc32(reinterpret_cast<const uint8_t*>(out.data()), out.size()));
    return out;
}

void put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes; }

bool said(const std::string& what) {
    for (const std::string& e : transcript().errors)
        if (e.find(what) != std::string::npos) return true;
    return false;
}

class DayJournal : public SampleRootTest {
protected:
    void SetUp() override {
        SampleRootTest::SetUp();
        transcript().clear();
    }
    void TearDown() override {
        host_set_file_ops(nullptr);
        SampleRootTest::TearDown();
    }
    fs::path journal() const { return fs::path(dir) / ".dvday"; }
    // The league's games played, by its schedule on disk.
    long played() const {
        const std::string sch = readall(fs::path(dir) / "rosters" / "2026DM.sch");
        long n = 0;
        for (size_t d = 0; (d + 1) * sizeof(SCH) <= sch.size(); ++d) {
            SCH day{};
            std::memcpy(day.b, sch.data() + d * sizeof(SCH), sizeof(SCH));
            for (int g = 0; g < sched::kSlots; ++g) n += !day.empty(g) && day.status(g) >= 2;
        }
        return n;
    }
    // A start of the program: a journal left is carried in (or not).
    void start() {
        transcript().clear();
        InitializeDirectories();
    }
    // A day of the league, played as one set that is made durable.
    void expectdayplays(int day) {
        const long before = played();
        ASSERT_EQ(beginfileset(), 1);
        ASSERT_TRUE(playday(day));
        EXPECT_EQ(endfileset(1), 1);
        EXPECT_GT(played(), before) << "the day plays";
        EXPECT_FALSE(fs::exists(journal()));
    }
    // A file the day journal holds, changed by a user: club 0's first
    // player's games. True when it was written.
    static bool edit(int games) {
        std::snprintf(currentleague, sizeof currentleague, "%s", kLeague);
        currentteam[0] = 0;
        if (!readplayerstats(0)) return false;
        playerstats[0].entry(0)->set_games(uint8_t(games));
        return writeplayerstats(0) != 0;
    }
    static int gameson() {
        std::snprintf(currentleague, sizeof currentleague, "%s", kLeague);
        currentteam[0] = 0;
        return readplayerstats(0) ? playerstats[0].entry(0)->games() : -1;
    }
};

// A day whose files cannot all be written after its record is committed
// (the disk full), then a change to the league, then a restart: the change
// is never undone by the day carried in late. When space is back by the
// change, the day goes in first and the change after it; when it is not,
// the change is refused and the user told why, and the day goes in at the
// next start that can write it.
TEST_F(DayJournal, ADayLeftUnwrittenIsCarriedInBeforeAChangeOrTheChangeIsRefused) {
    const int before = gameson();
    ASSERT_GE(before, 0);
    const long playedBefore = played();
    struct Case {
        const char* what;
        bool spaceBack;       // space is freed before the change
        bool fullAtRestart;   // a start while the disk is still full comes first
    };
    const Case cases[] = {
        {"space back before the change", true, false},
        {"still full at the change", false, false},
        {"still full at the change and at a start", false, true},
    };
    const ScopedPath kept(dir + "-sample");
    const std::string sample = kept.path.string();
    fs::copy(dir, sample, fs::copy_options::recursive);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::copy(sample, dir, fs::copy_options::recursive);
        InitializeDirectories();
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(out[0]);
            Disk disk{1, true};  // room for the day's journal record alone
            const HostFileOps ops = diskops(disk);
            host_set_file_ops(&ops);
            transcript().clear();
            beginfileset();
            const int result[4] = {playday(0) ? 1 : 0, endfileset(1), 0, 0};
            int told[4] = {result[0], result[1], said(".dvday"), 0};
            if (c.spaceBack) host_set_file_ops(nullptr);
            transcript().clear();
            told[3] = edit(before + 40) ? 1 : 0;
            told[2] = told[2] * 2 + said(".dvday");
            (void)!::write(out[1], told, sizeof told);
            _exit(0);  // quit, nothing else settled
        }
        close(out[1]);
        int got[4] = {};
        const bool read = ::read(out[0], got, sizeof got) == ssize_t(sizeof got);
        close(out[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(read && WIFEXITED(status)) << status;
        ASSERT_EQ(got[0], 1) << "the day's games play";
        EXPECT_EQ(got[1], 0) << "the day's files are not all written";
        EXPECT_TRUE(got[2] & 2) << "the user is told the day is kept in the journal";
        if (c.spaceBack) {
            EXPECT_EQ(got[3], 1) << "the change is written once the day is in";
            EXPECT_FALSE(fs::exists(journal())) << "the day went in before the change";
        } else {
            EXPECT_EQ(got[3], 0) << "the change is refused while the day is not in";
            EXPECT_TRUE(got[2] & 1) << "and the user told why";
            ASSERT_TRUE(fs::exists(journal()));
        }
        if (c.fullAtRestart) {
            const pid_t again = fork();
            if (again == 0) {
                Disk disk{0, true};
                const HostFileOps ops = diskops(disk);
                host_set_file_ops(&ops);
                start();
                const bool refused = !edit(before + 50) && said(".dvday");
                _exit(refused ? 0 : 7);
            }
            ASSERT_EQ(waitpid(again, &status, 0), again);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a start on a full disk refuses the change";
        }
        start();
        EXPECT_FALSE(fs::exists(journal()));
        EXPECT_GT(played(), playedBefore) << "the day is in the league";
        // Club 0's first man plays that day: the day's file has him at
        // another count than before it, the user's change at before + 40.
        if (c.spaceBack) EXPECT_EQ(gameson(), before + 40) << "the user's change, after the day";
        else EXPECT_NE(gameson(), before) << "the day's count";
        expectdayplays(1);
    }
}

// The files a day writes (its folders' files but keyed files' journals
// and temporary files), by their paths under the root.
using Files = std::map<std::string, std::string>;
Files files(const std::string& root) {
    Files out;
    for (const char* sub : {"rosters", "stats", "print"})
        for (const auto& e : fs::directory_iterator(fs::path(root) / sub)) {
            const std::string name = e.path().filename().string();
            if (e.is_regular_file() && name.rfind(".dv", 0) != 0 && !name.ends_with("-journal"))
                out[std::string(sub) + "/" + name] = readall(e.path());
        }
    return out;
}
// The same files with the same bytes, a keyed file's header page (which
// counts its commits) aside.
bool same(const Files& a, const Files& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [name, bytes] : a) {
        const auto other = b.find(name);
        const size_t from = name.ends_with(".LOG") ? std::min(bytes.size(), size_t(rwkeyed::kPageSize)) : 0;
        if (other == b.end() || other->second.size() != bytes.size() ||
            bytes.compare(from, std::string::npos, other->second, from, std::string::npos) != 0)
            return false;
    }
    return true;
}
void putback(const std::string& root, const Files& was) {
    for (const auto& [name, bytes] : files(root))
        if (!was.count(name)) fs::remove(fs::path(root) / name);
    for (const auto& [name, bytes] : was) put(fs::path(root) / name, bytes);
    fs::remove(fs::path(root) / ".dvday");
}

// A day killed at every step of its commit, through the file operations
// seam, leaves at the next start the whole root as before the day or as
// after it.
TEST_F(DayJournal, ADayKilledAtEachStepOfItsCommitIsWholeAtTheNextStart) {
    {
        // The game log made before the day: a set makes a keyed file at its
        // first change, before it commits.
        RWFileManager log((fs::path(dir) / "stats" / "2026DMb.LOG").c_str());
        ASSERT_TRUE(log.isValid());
    }
    const Files before = files(dir);
    const pid_t whole = fork();
    if (whole == 0) {
        beginfileset();
        _exit(playday(0) && endfileset(1) == 1 ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(whole, &status, 0), whole);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const Files after = files(dir);
    ASSERT_FALSE(same(after, before));
    putback(dir, before);
    ASSERT_TRUE(same(files(dir), before));

    // The day played once; its commit killed at each step in a child of
    // its own; each kill's next start checked in another, from the files
    // as the kill left them; the files put back for the next.
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t player = fork();
    if (player == 0) {
        close(out[0]);
        beginfileset();
        if (!playday(0)) _exit(3);
        int kills = 0, torn = 0;
        for (int step = 0;; ++step) {
            const pid_t dying = fork();
            if (dying == 0) {
                Crash at{step};
                const HostFileOps ops{&at, nullptr, crashwrite, crashflush, crashtruncate, crashremove};
                host_set_file_ops(&ops);
                endfileset(1);
                _exit(0);
            }
            waitpid(dying, &status, 0);
            if (!WIFSIGNALED(status)) break;
            ++kills;
            const pid_t next = fork();
            if (next == 0) {
                InitializeDirectories();
                const Files now = files(dir);
                const bool gone = !fs::exists(fs::path(dir) / ".dvday");
                _exit(gone && (same(now, before) || same(now, after)) ? 0 : 1);
            }
            waitpid(next, &status, 0);
            torn += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            putback(dir, before);
        }
        const int said[2] = {kills, torn};
        (void)!::write(out[1], said, sizeof said);
        _exit(0);
    }
    close(out[1]);
    int said[2] = {0, -1};
    const bool read = ::read(out[0], said, sizeof said) == ssize_t(sizeof said);
    close(out[0]);
    ASSERT_EQ(waitpid(player, &status, 0), player);
    ASSERT_TRUE(read);
    EXPECT_GT(said[0], 4) << "the commit's steps: the journal's write and flush, each file's write, the flushes";
    EXPECT_EQ(said[1], 0) << "starts that found the league torn";
}

// A planted journal whose paths lead through a link in the root to a
// folder outside it writes and removes nothing there.
TEST_F(DayJournal, APlantedJournalWritesAndRemovesNothingThroughALinkedFolder) {
    const ScopedPath kept(dir + "-outside");
    const fs::path outside = kept.path;
    fs::create_directories(outside / "sub");
    put(outside / "victim.txt", "keep");
    put(outside / "sub" / "victim.txt", "keep");
    fs::create_directories(fs::path(dir) / "export");
    fs::create_directory_symlink(outside, fs::path(dir) / "export" / "link");
    const std::vector<std::vector<Entry>> records{
        {{'F', "export/link/escaped.txt", "out"}},
        {{'D', "export/link/victim.txt", ""}},
        {{'F', "export/link/sub/escaped.txt", "out"}, {'D', "export/link/sub/victim.txt", ""}},
    };
    for (const auto& entries : records) {
        put(journal(), record(entries));
        start();
        EXPECT_FALSE(fs::exists(outside / "escaped.txt"));
        EXPECT_FALSE(fs::exists(outside / "sub" / "escaped.txt"));
        EXPECT_EQ(readall(outside / "victim.txt"), "keep");
        EXPECT_EQ(readall(outside / "sub" / "victim.txt"), "keep");
        EXPECT_FALSE(fs::exists(journal()));
    }
}

// A folder swapped for a link while a set is open (the link leading out of
// the root to a folder with a file of the same name): the commit writes
// nothing through it, neither in place nor as it tries the journal again;
// the journal, which can never be carried in, goes aside with the reason.
TEST_F(DayJournal, ASetWritesNothingThroughAFolderSwappedForALink) {
    const ScopedPath kept(dir + "-outside");
    const fs::path outside = kept.path, stats = fs::path(dir) / "stats", aside = fs::path(dir) / "stats-aside";
    fs::create_directories(outside);
    put(outside / "2026DM.S0", "keep");
    const int games = gameson();
    ASSERT_GE(games, 0);
    const std::string before = readall(stats / "2026DM.S0");
    ASSERT_EQ(beginfileset(), 1);
    ASSERT_TRUE(edit(games + 7));
    fs::rename(stats, aside);
    fs::create_directory_symlink(outside, stats);
    EXPECT_EQ(endfileset(2), 0) << "the day's file could not be written";
    EXPECT_EQ(readall(outside / "2026DM.S0"), "keep");
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1) << "nothing made there";
    EXPECT_EQ(readall(aside / "2026DM.S0"), before);
    EXPECT_FALSE(fs::exists(journal()));
    EXPECT_NE(readall(fs::path(dir) / ".dvday-unusable.log").find("stats/2026DM.S0: a folder of it is missing or a link"),
              std::string::npos);
}

// A day journal as an earlier build of the program left it (the sample
// league's day 0 committed and made durable, then day 1's first game
// committed and the process killed at its first write in place, half
// written): every kind of entry (whole files, runs of a file, a keyed
// file's page runs, removals). Carried in at a start, it leaves the files
// that build left when it carried it in, byte for byte.
TEST_F(DayJournal, AJournalAnEarlierBuildLeftIsCarriedInToTheSameBytes) {
    const fs::path fixture = fs::path(KV_SOURCE_DIR) / "tests" / "host" / "engine" / "earlier_journal";
    struct After {
        std::string rel;
        bool gone;
        size_t size;
        uint32_t crc;
    };
    std::vector<After> after;
    std::ifstream list(fixture / "after.txt");
    for (std::string rel, size; list >> rel >> size;) {
        if (size == "gone") {
            after.push_back({rel, true, 0, 0});
            continue;
        }
        std::string crc;
        list >> crc;
        after.push_back({rel, false, std::stoul(size), uint32_t(std::stoul(crc, nullptr, 16))});
    }
    ASSERT_EQ(after.size(), 16u);
    // The files as the kill left them: a file the journal makes is not there.
    for (const After& a : after) {
        const fs::path was = fixture / "before" / a.rel;
        if (fs::exists(was)) put(fs::path(dir) / a.rel, readall(was));
        else fs::remove(fs::path(dir) / a.rel);
    }
    put(journal(), readall(fixture / "dvday"));
    start();
    EXPECT_FALSE(fs::exists(journal()));
    EXPECT_TRUE(transcript().errors.empty());
    for (const After& a : after) {
        const fs::path now = fs::path(dir) / a.rel;
        if (a.gone) {
            EXPECT_FALSE(fs::exists(now)) << a.rel;
            continue;
        }
        const std::string bytes = readall(now);
        EXPECT_EQ(bytes.size(), a.size) << a.rel;
        EXPECT_EQ(rwkeyed::crc32(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), a.crc) << a.rel;
    }
}

// A journal that can never be carried in is named to the user, moved aside
// with its reason logged, and the next day plays.
TEST_F(DayJournal, AJournalThatCanNeverBeCarriedInIsNamedAndTheNextDayPlays) {
    const ScopedPath kept(dir + "-elsewhere");
    const fs::path elsewhere = kept.path;
    fs::create_directories(elsewhere);
    put(elsewhere / "journal", record({{'F', "stats/planted.txt", "x"}}));
    struct Case {
        const char* what;
        const char* why;  // in the log beside it
        std::function<void(const fs::path&)> plant;
    };
    const Case cases[] = {
        {"a folder", "it is a folder", [](const fs::path& j) { fs::create_directories(j / "inside"); }},
        {"a link", "it is a link", [&](const fs::path& j) { fs::create_symlink(elsewhere / "journal", j); }},
        {"a record naming a folder as a file", "names stats",
         [](const fs::path& j) { put(j, record({{'F', "stats", "x"}})); }},
        {"a huge sparse file", "more than a day journal can",
         [](const fs::path& j) {
             // A record's head claiming a gigabyte, then nothing but holes.
             std::string head("DVDAYJ1\0", 8);
             put64(head, uint64_t(1) << 30);
             put(j, head);
             ASSERT_EQ(truncate(j.c_str(), off_t(2) << 30), 0);
         }},
    };
    int day = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant(journal());
        start();
        EXPECT_FALSE(fs::exists(fs::symlink_status(journal()))) << "moved aside";
        EXPECT_FALSE(fs::exists(fs::path(dir) / "stats" / "planted.txt"));
        transcript().clear();
        expectdayplays(day++);
        EXPECT_TRUE(said(journal().string())) << "the journal is named";
        const std::string log = readall(fs::path(dir) / ".dvday-unusable.log");
        EXPECT_NE(log.find(c.why), std::string::npos) << log;
    }
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir))
        aside += e.path().filename().string().rfind(".dvday-unusable-", 0) == 0;
    EXPECT_EQ(aside, 4) << "each kept for whoever wants to look";
}

// A record whose length is whole but one of whose bytes changed is refused
// by its checksum: nothing of it is written.
TEST_F(DayJournal, ARecordWithAChangedByteIsRefusedByItsChecksum) {
    const std::string bytes(600, 'n');
    const std::string whole = record({{'F', "stats/planted.txt", bytes}});
    const fs::path planted = fs::path(dir) / "stats" / "planted.txt";
    // In the entry's head, in the file's bytes, at their last byte.
    for (const size_t at : {size_t(20), whole.size() / 2, whole.size() - 5}) {
        SCOPED_TRACE(at);
        std::string flipped = whole;
        flipped[at] = char(flipped[at] ^ 0x10);
        put(journal(), flipped);
        start();
        EXPECT_FALSE(fs::exists(planted)) << "nothing of the record is written";
        EXPECT_FALSE(fs::exists(journal()));
    }
    // The same record unchanged goes in.
    put(journal(), whole);
    start();
    EXPECT_EQ(readall(planted), bytes);
    EXPECT_FALSE(fs::exists(journal()));
}

}  // namespace

}  // namespace day_journal_test
