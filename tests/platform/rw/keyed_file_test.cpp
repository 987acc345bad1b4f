// Keyed files: records and keys survive closing and reopening, the index
// walks in key order, one file is one state in a process, damage is
// reported, and a process killed at any write leaves whole records.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/rw/rwkeyed_store.h"
#include "tests/platform/rw/keyed_file_util.h"
#include "tests/scoped_path.h"

namespace keyed_file_test {

namespace {

using namespace keyed_test;

class KeyedFile : public KeyedFileTest {
protected:
    KeyedFile() : KeyedFileTest("kv_keyed_", "BParkb.FLD") {}
};

TEST_F(KeyedFile, DefaultRecordReadsBackAfterReopen) {
    const Record written = record_of(3);
    {
        RWFileManager fm(path_.c_str());
        ASSERT_TRUE(fm.isValid());
        EXPECT_TRUE(fm.IsEmpty());
        RWBTreeOnDisk tree(fm, 2, 0, 8, 0, RWNIL, 0, 10, 10);
        ASSERT_TRUE(tree.isValid());
        EXPECT_EQ(tree.findValue("bp012d"), RWNIL);
        EXPECT_EQ(tree.findValue("Default"), RWNIL);
        put_record(fm, tree, "Default", written);
    }
    RWFileManager fm(path_.c_str());
    RWBTreeOnDisk tree(fm, 2, 0, 8, 0, RWNIL, 0, 10, 10);
    ASSERT_TRUE(tree.isValid());
    Record read{};
    ASSERT_TRUE(get_record(fm, tree, "Default", read));
    EXPECT_EQ(read, written);
    EXPECT_EQ(tree.entries(), 1u);
    // A second insert of a present key changes nothing.
    RWoffset spare = fm.allocate(96);
    EXPECT_EQ(tree.insertKeyAndValue("Default", spare), 0);
    EXPECT_NE(tree.findValue("Default"), spare);
}

void collect(const char* key, RWstoredValue value, void* context) {
    (*static_cast<std::vector<std::pair<std::string, long>>*>(context)).emplace_back(key, value);
}

TEST_F(KeyedFile, InsertRemoveAndWalkInKeyOrderSurviveReopen) {
    std::map<std::string, long> expect;
    {
        RWFileManager fm(path_.c_str());
        RWBTreeOnDisk tree(fm, 10, 0, 25, 0, RWNIL, 0, 10, 10);
        // Enough removals to make the index rewrite itself.
        for (int i = 0; i < 3000; ++i) {
            std::string key = std::string("K").append(std::to_string(i * 7919 % 3001));
            ASSERT_EQ(tree.insertKeyAndValue(key.c_str(), i + 1), 1);
            expect[key] = i + 1;
        }
        for (int i = 0; i < 3000; i += 3) {
            std::string key = std::string("K").append(std::to_string(i * 7919 % 3001));
            RWCString k;
            RWstoredValue v = 0;
            ASSERT_TRUE(tree.removeKeyAndValue(key.c_str(), k, v));
            EXPECT_EQ(v, i + 1);
            expect.erase(key);
        }
        EXPECT_FALSE(tree.remove("K-absent"));
        ASSERT_TRUE(fm.Flush());
    }
    RWFileManager fm(path_.c_str());
    RWBTreeOnDisk tree(fm, 10, 0, 25, 0, RWNIL, 0, 10, 10);
    ASSERT_TRUE(tree.isValid());
    std::vector<std::pair<std::string, long>> walked;
    tree.apl(tree.rootLocation(), collect, &walked);
    ASSERT_EQ(walked.size(), expect.size());
    EXPECT_TRUE(std::equal(walked.begin(), walked.end(), expect.begin(),
                           [](const auto& a, const auto& b) { return a.first == b.first && a.second == b.second; }));
    // Only the root starts a walk.
    walked.clear();
    tree.apl(tree.rootLocation() + 1, collect, &walked);
    EXPECT_TRUE(walked.empty());
}

TEST_F(KeyedFile, LongKeysAreCutToTheKeyLength) {
    RWFileManager fm(path_.c_str());
    RWBTreeOnDisk tree(fm, 10, 0, 5, 0, RWNIL, 0, 10, 10);
    EXPECT_EQ(tree.insertKeyAndValue("Smithson", 40), 1);
    EXPECT_EQ(tree.findValue("Smith"), 40);
    EXPECT_EQ(tree.findValue("Smithereens"), 40);
    EXPECT_EQ(tree.insertKeyAndValue("Smithy", 41), 0);  // the same key when cut
    RWCString found;
    RWstoredValue v = 0;
    ASSERT_TRUE(tree.findKeyAndValue("Smith", found, v));
    EXPECT_EQ(found, "Smith");
    // Another key length on the same file is refused.
    RWBTreeOnDisk other(fm, 10, 0, 25, 0, RWNIL, 0, 10, 10);
    EXPECT_FALSE(other.isValid());
    EXPECT_EQ(other.insertKeyAndValue("x", 1), 0);
}

TEST_F(KeyedFile, BlocksConfineWritesAndAreReused) {
    RWFileManager fm(path_.c_str());
    RWoffset a = fm.allocate(96), b = fm.allocate(30);
    ASSERT_NE(a, RWNIL);
    ASSERT_NE(b, RWNIL);
    EXPECT_GT(a, 0);
    const Record r = record_of(1);
    ASSERT_TRUE(fm.SeekTo(a));
    EXPECT_TRUE(fm.Write(r.data(), 96));
    EXPECT_EQ(fm.CurOffset(), a + 96);
    // Past the block's end, across into the next one, before the first block.
    ASSERT_TRUE(fm.SeekTo(a + 1));
    EXPECT_FALSE(fm.Write(r.data(), 96));
    ASSERT_TRUE(fm.SeekTo(fm.start()));
    EXPECT_FALSE(fm.Write(r.data(), 1));
    EXPECT_FALSE(fm.SeekTo(-1));
    // A read running past the end takes what there is and leaves the rest.
    Record buf;
    buf.fill(0xEE);
    ASSERT_TRUE(fm.SeekTo(b + 20));  // 12 bytes before the end: the last block, 30 bytes rounded to 32
    EXPECT_FALSE(fm.Read(buf.data(), 96));
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(buf[11], 0);
    EXPECT_EQ(buf[12], 0xEE);
    EXPECT_EQ(fm.CurOffset(), fm.EndOffset());
    buf = Record{};
    // Only blocks handed out can be freed; a freed block is reused, zeroed.
    EXPECT_FALSE(fm.deallocate(a + 8));
    EXPECT_TRUE(fm.deallocate(a));
    EXPECT_FALSE(fm.deallocate(a));
    ASSERT_TRUE(fm.SeekTo(a));
    EXPECT_FALSE(fm.Write(r.data(), 1));  // no longer a block
    EXPECT_EQ(fm.allocate(90), a);
    ASSERT_TRUE(fm.SeekTo(a));
    ASSERT_TRUE(fm.Read(buf.data(), 90));
    EXPECT_EQ(buf, Record{});
}

TEST_F(KeyedFile, StringsSavedInTheirBlock) {
    RWFileManager fm(path_.c_str());
    RWCString note("Good glove, \0weak bat", 21);
    RWoffset at = fm.allocate(note.length() + 4);
    ASSERT_TRUE(fm.SeekTo(at));
    ASSERT_TRUE(note.saveOn(fm));
    EXPECT_FALSE(note.saveOn(fm));  // no room left in the block
    RWCString back("old");
    ASSERT_TRUE(fm.SeekTo(at));
    ASSERT_TRUE(back.restoreFrom(fm));
    EXPECT_EQ(back, note);
    // A length running past the file is not believed.
    RWoffset bad = fm.allocate(8);
    const unsigned char huge[4] = {0xFF, 0xFF, 0xFF, 0x7F};
    ASSERT_TRUE(fm.SeekTo(bad));
    ASSERT_TRUE(fm.Write(huge, 4));
    ASSERT_TRUE(fm.SeekTo(bad));
    EXPECT_FALSE(back.restoreFrom(fm));
    EXPECT_EQ(back, note);
}

TEST_F(KeyedFile, OneFileTwiceIsOneState) {
    RWFileManager first(path_.c_str());
    RWBTreeOnDisk tree1(first, 10, 0, 8, 0, RWNIL, 0, 10, 10);
    RWoffset at = first.allocate(96);
    tree1.insertKeyAndValue("bp001d", at);
    const Record r = record_of(9);
    first.SeekTo(at);
    first.Write(r.data(), r.size());
    // Not flushed yet: the second manager sees the same state, with a
    // position of its own.
    RWFileManager second(path_.c_str());
    ASSERT_TRUE(second.isValid());
    RWBTreeOnDisk tree2(second, 10, 0, 8, 0, RWNIL, 0, 10, 10);
    Record read{};
    ASSERT_TRUE(get_record(second, tree2, "bp001d", read));
    EXPECT_EQ(read, r);
    EXPECT_EQ(first.CurOffset(), at + 96);
    // Another process is refused while the file is open here.
    pid_t child = fork();
    if (child == 0) {
        RWFileManager other(path_.c_str());
        _exit(!other.isValid() && other.status() == RWFile::LOCKED ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Changes dropped before their commit never reach the file, even when
// another manager on the same state goes later; the next open reads what
// was last committed.
TEST_F(KeyedFile, DroppedChangesAreNeverCommitted) {
    const Record kept = record_of(4), dropped = record_of(5);
    {
        RWFileManager fm(path_.c_str());
        RWBTreeOnDisk tree(fm, 10, 0, 8, 0, RWNIL, 0, 10, 10);
        put_record(fm, tree, "bp001d", kept);
    }
    {
        RWFileManager fm(path_.c_str());
        RWBTreeOnDisk tree(fm, 10, 0, 8, 0, RWNIL, 0, 10, 10);
        RWFileManager other(path_.c_str());
        put_record(fm, tree, "bp002d", dropped, false);
        fm.Drop();
        EXPECT_FALSE(fm.isValid());
        EXPECT_FALSE(other.isValid());
        EXPECT_FALSE(other.Flush());
    }
    RWFileManager fm(path_.c_str());
    ASSERT_TRUE(fm.isValid());
    RWBTreeOnDisk tree(fm, 10, 0, 8, 0, RWNIL, 0, 10, 10);
    Record read{};
    ASSERT_TRUE(get_record(fm, tree, "bp001d", read));
    EXPECT_EQ(read, kept);
    EXPECT_EQ(tree.findValue("bp002d"), RWNIL);
    EXPECT_EQ(tree.entries(), 1u);
}

// A record written back whole with one byte changed commits the page of
// that byte and the header page (its commit count) only, not every page the
// record spans; a write of the same bytes still counts as a commit, as it
// always did, so the file's bytes are those of any earlier build; and the
// changed byte is there at the next open.
TEST_F(KeyedFile, ACommitWritesOnlyThePagesWhoseBytesChanged) {
    constexpr size_t kSpan = 3 * rwkeyed::kPageData;
    std::vector<uint8_t> bytes(kSpan);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 13 + 1);
    RWoffset at = RWNIL;
    {
        RWFileManager fm(path_.c_str());
        at = fm.allocate(kSpan);
        ASSERT_NE(at, RWNIL);
        ASSERT_TRUE(fm.SeekTo(at) && fm.Write(bytes.data(), bytes.size()));
        ASSERT_TRUE(fm.Flush());
    }
    auto fm = std::make_unique<RWFileManager>(path_.c_str());
    ASSERT_TRUE(fm->isValid());
    auto committed = [&](const std::vector<uint8_t>& written) {
        EXPECT_TRUE(fm->SeekTo(at) && fm->Write(written.data(), written.size()));
        std::vector<uint8_t> pages;
        uint32_t count = 0;
        EXPECT_TRUE(fm->PrepareCommit(pages, count));
        EXPECT_TRUE(fm->WritePrepared(pages));
        std::vector<uint32_t> numbers;
        for (size_t i = 0; i + 4 <= pages.size(); i += 4 + rwkeyed::kPageSize) {
            uint32_t n = 0;
            std::memcpy(&n, pages.data() + i, 4);
            numbers.push_back(n);
        }
        return numbers;
    };
    bytes[kSpan - 5] ^= 0xff;
    const uint32_t changedPage = uint32_t((uint64_t(at) + kSpan - 5) / rwkeyed::kPageData);
    EXPECT_EQ(committed(bytes), (std::vector<uint32_t>{0, changedPage}));
    EXPECT_EQ(committed(bytes), (std::vector<uint32_t>{0}));
    fm.reset();
    rwkeyed::Store::let_go_parked();  // read from the disk, not from memory
    RWFileManager again(path_.c_str());
    std::vector<uint8_t> read(kSpan);
    ASSERT_TRUE(again.SeekTo(at) && again.Read(read.data(), read.size()));
    EXPECT_EQ(read, bytes);
}

// What a commit's caller is told a page holds on disk (to journal only the
// bytes a page changes) is the page the file holds, byte for byte, through
// changes not yet committed, a page changed twice, a commit made by a
// caller's journal and one made by the file's own, and a page the file
// does not have yet.
TEST_F(KeyedFile, APageOnDiskIsWhatTheFileHolds) {
    RWFileManager fm(path_.c_str());
    ASSERT_TRUE(fm.isValid());
    const RWoffset at = fm.allocate(2 * rwkeyed::kPageData);
    ASSERT_NE(at, RWNIL);
    std::vector<uint8_t> bytes(2 * rwkeyed::kPageData);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7 + 3);
    ASSERT_TRUE(fm.SeekTo(at) && fm.Write(bytes.data(), bytes.size()));
    ASSERT_TRUE(fm.Flush());
    auto ondisk = [&](uint32_t number) {
        std::string page(rwkeyed::kPageSize, '\0');
        std::ifstream in(path_, std::ios::binary);
        in.seekg(std::streamoff(number) * rwkeyed::kPageSize);
        in.read(page.data(), std::streamsize(page.size()));
        return in ? page : std::string();
    };
    auto told = [&](uint32_t number) {
        std::string page(rwkeyed::kPageSize, '\0');
        return fm.PageOnDisk(number, reinterpret_cast<uint8_t*>(page.data())) ? page : std::string();
    };
    const uint32_t pages = uint32_t(std::filesystem::file_size(path_) / rwkeyed::kPageSize);
    ASSERT_GE(pages, 3u);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Two changes to one page, one to another, the file made longer.
        bytes[10] ^= 0x55;
        ASSERT_TRUE(fm.SeekTo(at) && fm.Write(bytes.data(), bytes.size()));
        bytes[20] ^= 0x0f;
        bytes[rwkeyed::kPageData + 9] ^= 0xf0;
        ASSERT_TRUE(fm.SeekTo(at) && fm.Write(bytes.data(), bytes.size()));
        ASSERT_NE(fm.allocate(rwkeyed::kPageData), RWNIL);
        const uint32_t now = uint32_t(std::filesystem::file_size(path_) / rwkeyed::kPageSize);
        for (uint32_t n = 0; n < now; ++n) EXPECT_EQ(told(n), ondisk(n)) << "page " << n;
        EXPECT_EQ(told(now), "") << "a page the file does not have yet";
        if (round == 1) {
            ASSERT_TRUE(fm.Flush());
        } else {
            std::vector<uint8_t> prepared;
            uint32_t count = 0;
            ASSERT_TRUE(fm.PrepareCommit(prepared, count));
            ASSERT_TRUE(fm.WritePrepared(prepared));
        }
        const uint32_t after = uint32_t(std::filesystem::file_size(path_) / rwkeyed::kPageSize);
        ASSERT_GT(after, now);
        for (uint32_t n = 0; n < after; ++n) EXPECT_EQ(told(n), ondisk(n)) << "page " << n << " after the commit";
    }
}

TEST_F(KeyedFile, DamageIsReportedNotTrusted) {
    {
        RWFileManager fm(path_.c_str());
        RWBTreeOnDisk tree(fm, 10, 0, 8, 0, RWNIL, 0, 10, 10);
        put_record(fm, tree, "Default", record_of(5));
    }
    {
        std::fstream f(path_, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(200);
        f.put('\x5A');
    }
    RWFileManager fm(path_.c_str());
    EXPECT_FALSE(fm.isValid());
    EXPECT_EQ(fm.status(), RWFile::DAMAGED);
    RWBTreeOnDisk tree(fm, 10, 0, 8, 0, RWNIL, 0, 10, 10);
    EXPECT_FALSE(tree.isValid());
    EXPECT_EQ(tree.findValue("Default"), RWNIL);
    EXPECT_EQ(fm.allocate(96), RWNIL);
    Record r{};
    EXPECT_FALSE(fm.Read(r.data(), 1));

    // A file that is not a keyed file is refused and left as it is.
    std::string text = (dir_.path / "notes.txt").string();
    std::ofstream(text) << "plain text, not ours\n";
    {
        RWFileManager other(text.c_str());
        EXPECT_EQ(other.status(), RWFile::NOT_KEYED_FILE);
        EXPECT_FALSE(other.Flush());
    }
    std::ifstream in(text);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "plain text, not ours");
    // A file that cannot be opened.
    RWFileManager missing((dir_.path / "no" / "such").c_str());
    EXPECT_EQ(missing.status(), RWFile::CANNOT_OPEN);
}

// --- A process killed at every write boundary of a commit.

long g_boundary = 0;   // the step to die at (1-based)
bool g_torn = false;   // carry out half of that step's bytes first
long g_seen = 0;

long kill_at_boundary(RwIoStep, size_t bytes) {
    if (++g_seen != g_boundary) return -1;
    return g_torn ? static_cast<long>(bytes / 2) : 0;
}

constexpr int kOthers = 40;

// The state before: "Default" holds record 1, and 40 other parks their own.
void write_before(const std::string& path) {
    RWFileManager fm(path.c_str());
    RWBTreeOnDisk tree(fm, 2, 0, 8, 0, RWNIL, 0, 10, 10);
    put_record(fm, tree, "Default", record_of(1), false);
    put_record(fm, tree, "bp000n", record_of(7), false);
    for (int i = 0; i < kOthers; ++i) {
        char key[8];
        snprintf(key, sizeof key, "bp%03dd", i + 1);
        put_record(fm, tree, key, record_of(static_cast<unsigned char>(100 + i)), false);
    }
    EXPECT_TRUE(fm.Flush());
}

// One commit that rewrites "Default", adds a new park and drops "bp000n".
void change(const std::string& path) {
    RWFileManager fm(path.c_str());
    RWBTreeOnDisk tree(fm, 2, 0, 8, 0, RWNIL, 0, 10, 10);
    const Record r2 = record_of(2);
    fm.SeekTo(tree.findValue("Default"));
    fm.Write(r2.data(), r2.size());
    RWoffset at = fm.allocate(96);
    tree.insertKeyAndValue("bp999n", at);
    fm.SeekTo(at);
    const Record r3 = record_of(3);
    fm.Write(r3.data(), r3.size());
    fm.deallocate(tree.findValue("bp000n"));
    tree.remove("bp000n");
    fm.Flush();
}

// "old", "new", or what was wrong.
std::string judge(const std::string& path) {
    RWFileManager fm(path.c_str());
    RWBTreeOnDisk tree(fm, 2, 0, 8, 0, RWNIL, 0, 10, 10);
    if (!fm.isValid() || !tree.isValid()) return "refused";
    for (int i = 0; i < kOthers; ++i) {
        char key[8];
        snprintf(key, sizeof key, "bp%03dd", i + 1);
        Record r{};
        if (!get_record(fm, tree, key, r) || r != record_of(static_cast<unsigned char>(100 + i))) {
            return std::string("lost ") + key;
        }
    }
    Record def{}, added{}, dropped{};
    if (!get_record(fm, tree, "Default", def)) return "no Default";
    bool has_added = get_record(fm, tree, "bp999n", added);
    bool has_dropped = get_record(fm, tree, "bp000n", dropped);
    if (def == record_of(1) && !has_added && has_dropped && dropped == record_of(7)) return "old";
    if (def == record_of(2) && has_added && added == record_of(3) && !has_dropped) return "new";
    return "torn";
}

// A new file gets its "Default" record, as the game screen makes it.
void create_default(const std::string& path) {
    RWFileManager fm(path.c_str());
    RWBTreeOnDisk tree(fm, 2, 0, 8, 0, RWNIL, 0, 10, 10);
    put_record(fm, tree, "Default", record_of(4));
}

std::string judge_default(const std::string& path) {
    RWFileManager fm(path.c_str());
    RWBTreeOnDisk tree(fm, 2, 0, 8, 0, RWNIL, 0, 10, 10);
    if (!fm.isValid() || !tree.isValid()) return "refused";
    Record r{};
    if (tree.entries() == 0) return "old";
    return get_record(fm, tree, "Default", r) && r == record_of(4) && tree.entries() == 1 ? "new" : "torn";
}

struct Scenario {
    const char* name;
    void (*before)(const std::string&);
    void (*change)(const std::string&);
    std::string (*judge)(const std::string&);
};

// Runs change in a child killed at boundary 1, 2, ... (whole steps, then
// torn ones) until a child gets through; after each, the file must judge
// "old" or "new", the same twice. Counts the verdicts.
void kill_at_every_boundary(const std::string& path, const Scenario& sc, int& olds, int& news) {
    for (bool torn : {false, true}) {
        for (long boundary = 1;; ++boundary) {
            std::filesystem::remove(path);
            std::filesystem::remove(path + "-journal");
            sc.before(path);
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                g_boundary = boundary;
                g_torn = torn;
                rw_set_kill_hook(kill_at_boundary);
                sc.change(path);
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << sc.name << " " << boundary;
            std::string verdict = sc.judge(path);
            ASSERT_TRUE(verdict == "old" || verdict == "new")
                << sc.name << ": " << verdict << " after a kill at boundary " << boundary
                << (torn ? " (torn write)" : "");
            // Reopening once more (after recovery) gives the same answer.
            EXPECT_EQ(sc.judge(path), verdict) << sc.name;
            (verdict == "old" ? olds : news)++;
            if (!killed) {
                EXPECT_EQ(verdict, "new") << sc.name;
                EXPECT_GT(boundary, 3) << sc.name;  // at least pages, a sync and the journal's end
                break;
            }
        }
    }
}

TEST_F(KeyedFile, KilledAtEveryWriteBoundaryLeavesOldOrNew) {
    const Scenario scenarios[] = {
        {"one commit over many records", write_before, change, judge},
        {"a new file's Default record", [](const std::string&) {}, create_default, judge_default},
    };
    for (const Scenario& sc : scenarios) {
        int olds = 0, news = 0;
        kill_at_every_boundary(path_, sc, olds, news);
        EXPECT_GT(olds, 0) << sc.name;
        EXPECT_GT(news, 0) << sc.name;
    }
}

// A commit killed once its journal is on disk but before the file was
// touched; then the recovery at the next open is killed at each of its writes.
void leave_pending_journal(const std::string& path) {
    write_before(path);
    pid_t child = fork();
    if (child == 0) {
        g_boundary = 3;  // journal written and synced; the first page write dies
        g_torn = false;
        rw_set_kill_hook(kill_at_boundary);
        change(path);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

void open_only(const std::string& path) { RWFileManager fm(path.c_str()); }

TEST_F(KeyedFile, RecoveryKilledAtEveryWriteStillEndsNew) {
    const Scenario sc{"recovery", leave_pending_journal, open_only, judge};
    int olds = 0, news = 0;
    kill_at_every_boundary(path_, sc, olds, news);
    EXPECT_EQ(olds, 0);  // the journal was whole: the change always survives
    EXPECT_GT(news, 0);
}

}  // namespace

}  // namespace keyed_file_test
