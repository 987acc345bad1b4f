// Keyed files opened again in the same process: a file closed and opened
// again is taken up without being read anew, unless something changed it
// meanwhile (another process, a replacement, damage, a journal left by a
// commit cut short), and while closed it is not locked for others.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/rw/rwkeyed_store.h"
#include "tests/platform/rw/keyed_file_util.h"
#include "tests/scoped_path.h"

namespace keyed_file_reopen_test {

namespace {

using namespace keyed_test;
namespace fs = std::filesystem;

constexpr int kRecords = 3000;

std::string key_of(int i) {
    char key[12];
    std::snprintf(key, sizeof key, "k%05d", i);
    return key;
}

// Many records in one commit: a file of a few hundred pages.
void write_many(const std::string& path) {
    RWFileManager fm(path.c_str());
    RWBTreeOnDisk tree(fm, 2, 0, kKey, 0, RWNIL, 0, 10, 10);
    for (int i = 0; i < kRecords; ++i) put_record(fm, tree, key_of(i).c_str(), record_of(uint8_t(i)), false);
    ASSERT_TRUE(fm.Flush());
}

// The bytes this process has read so far, from any file.
long long bytes_read() {
    std::ifstream in("/proc/self/io");
    std::string name;
    long long value = 0;
    while (in >> name >> value)
        if (name == "rchar:") return value;
    return -1;
}

// Runs fn in a child process; true when it ended well.
bool in_child(const std::function<bool()>& fn) {
    pid_t child = fork();
    if (child == 0) _exit(fn() ? 0 : 1);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class KeyedReopen : public KeyedFileTest {
protected:
    KeyedReopen() : KeyedFileTest("kv_reopen_", "2026TCb.LOG") {}
};

TEST_F(KeyedReopen, OpenAgainReadsOnlyTheHeaderPage) {
    write_many(path_);
    const uintmax_t size = fs::file_size(path_);
    ASSERT_GT(size, 50u * rwkeyed::kPageSize);

    const long long before = bytes_read();
    Record r{};
    {
        RWFileManager fm(path_.c_str());
        RWBTreeOnDisk tree(fm, 2, 0, kKey, 0, RWNIL, 0, 10, 10);
        ASSERT_TRUE(get_record(fm, tree, key_of(kRecords - 1).c_str(), r));
    }
    const long long read = bytes_read() - before;
    EXPECT_EQ(r, record_of(uint8_t(kRecords - 1)));
    // The header page, and the few bytes of the counter itself.
    EXPECT_LT(read, 2 * rwkeyed::kPageSize) << "of a file of " << size << " bytes";
}

// What may happen to a closed file before it is opened again, and what
// the open must then find.
struct Meanwhile {
    const char* what;
    std::function<void(const std::string& path)> act;
    std::function<void(const Contents& now, const Contents& before)> check;
};

TEST_F(KeyedReopen, ChangesMadeWhileClosedAreSeen) {
    const Record changed = record_of(201);
    const Meanwhile cases[] = {
        {"another process commits a change",
         [&](const std::string& path) {
             ASSERT_TRUE(in_child([&] {
                 RWFileManager fm(path.c_str());
                 RWBTreeOnDisk tree(fm, 2, 0, kKey, 0, RWNIL, 0, 10, 10);
                 return fm.isValid() && fm.SeekTo(tree.findValue(key_of(7).c_str())) &&
                        fm.Write(changed.data(), changed.size()) && fm.Flush();
             }));
         },
         [&](const Contents& now, const Contents& before) {
             Contents want = before;
             want.records[key_of(7)] = changed;
             EXPECT_EQ(now, want);
         }},
        {"a commit in another process cut short after its journal",
         [&](const std::string& path) {
             leave_pending_journal(path, [&](const std::string& p) {
                 RWFileManager fm(p.c_str());
                 RWBTreeOnDisk tree(fm, 2, 0, kKey, 0, RWNIL, 0, 10, 10);
                 put_record(fm, tree, "zz0001", changed);
             });
         },
         [&](const Contents& now, const Contents& before) {
             Contents want = before;
             want.records["zz0001"] = changed;
             EXPECT_EQ(now, want);
         }},
        {"replaced by another file",
         [&](const std::string& path) {
             const std::string other = path + ".new";
             {
                 RWFileManager fm(other.c_str());
                 RWBTreeOnDisk tree(fm, 2, 0, kKey, 0, RWNIL, 0, 10, 10);
                 put_record(fm, tree, "only", changed);
             }
             fs::rename(other, path);
         },
         [&](const Contents& now, const Contents&) {
             ASSERT_FALSE(now.refused);
             EXPECT_EQ(now.records.size(), 1u);
             EXPECT_EQ(now.records.count("only"), 1u);
         }},
        {"a page past the header damaged in place",
         [&](const std::string& path) {
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(5 * rwkeyed::kPageSize + 100);
             f.put('\x5A');
         },
         [&](const Contents& now, const Contents&) {
             EXPECT_TRUE(now.refused);
             EXPECT_EQ(now.status, RWFile::DAMAGED);
         }},
        {"removed and made again empty",
         [&](const std::string& path) {
             fs::remove(path);
             RWFileManager fm(path.c_str());
         },
         [&](const Contents& now, const Contents&) {
             ASSERT_FALSE(now.refused);
             EXPECT_TRUE(now.records.empty());
         }},
    };
    for (const Meanwhile& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(path_);
        fs::remove(path_ + "-journal");
        write_many(path_);
        const Contents before = contents_of(path_);  // opened and closed here first
        ASSERT_FALSE(before.refused);
        ASSERT_EQ(before.records.size(), size_t(kRecords));
        c.act(path_);
        c.check(contents_of(path_), before);
    }
}

TEST_F(KeyedReopen, AClosedFileIsNotLockedForOthers) {
    write_many(path_);
    ASSERT_FALSE(contents_of(path_).refused);
    EXPECT_TRUE(in_child([&] {
        RWFileManager fm(path_.c_str());
        return fm.isValid();
    })) << "closed here, open there";
    RWFileManager fm(path_.c_str());
    ASSERT_TRUE(fm.isValid());
    EXPECT_TRUE(in_child([&] {
        RWFileManager other(path_.c_str());
        return !other.isValid() && other.status() == RWFile::LOCKED;
    })) << "open here, refused there";
}

}  // namespace

namespace {

// What a program leaves beside a keyed file it closed when it ends: the
// file, and no journal (an empty journal guards nothing; one that still
// holds a commit is kept for the next open, as the kill tests show).
TEST_F(KeyedReopen, AProgramThatEndsLeavesNoEmptyJournal) {
    const std::string journal = path_ + "-journal";
    struct Case {
        const char* name;
        std::function<bool()> program;
    };
    const Case cases[] = {
        {"closed, then the program ends (the file parked)",
         [&] {
             write_many(path_);
             return true;
         }},
        {"closed, then pushed out of the parked files by others while the program runs",
         [&] {
             write_many(path_);
             for (int i = 0; i < 12; ++i) {
                 std::string other = path_ + std::to_string(i);
                 { RWFileManager fm(other.c_str()); }
             }
             bool gone = !fs::exists(journal);
             for (int i = 0; i < 12; ++i) fs::remove(path_ + std::to_string(i));
             return gone;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path_);
        fs::remove(journal);
        // exit() as a program ends, not _exit: what runs at exit counts.
        pid_t child = fork();
        if (child == 0) std::exit(c.program() ? 0 : 1);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_TRUE(fs::exists(path_));
        EXPECT_FALSE(fs::exists(journal));
    }
}

}  // namespace

}  // namespace keyed_file_reopen_test
