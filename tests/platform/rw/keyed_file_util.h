// What the keyed-file tests share: records, writing and reading them the way
// the game screen does, a file's bytes, and a commit left half done.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/rw/rwbtree.h"
#include "platform/rw/rwcstring.h"
#include "platform/rw/rwfile.h"
#include "tests/scoped_path.h"
#include "tests/stream_contents.h"

namespace keyed_test {

using Record = std::array<unsigned char, 96>;

inline Record record_of(unsigned char seed) {
    Record r;
    for (size_t i = 0; i < r.size(); ++i) r[i] = static_cast<unsigned char>(seed + i * 7);
    return r;
}

// The key length of the park layout file.
constexpr unsigned kKey = 8;

// Allocate, insert, seek, write, and (unless told not to) flush.
inline RWoffset put_record(RWFileManager& fm, RWBTreeOnDisk& tree, const char* key, const Record& r,
                           bool flush = true) {
    RWoffset at = fm.allocate(r.size());
    EXPECT_NE(at, RWNIL);
    EXPECT_EQ(tree.insertKeyAndValue(key, at), 1);
    EXPECT_TRUE(fm.SeekTo(at));
    EXPECT_TRUE(fm.Write(r.data(), r.size()));
    if (flush) {
        EXPECT_TRUE(fm.Flush());
    }
    return at;
}

inline bool get_record(RWFileManager& fm, RWBTreeOnDisk& tree, const char* key, Record& r) {
    RWCString found;
    RWstoredValue at = RWNIL;
    return tree.findKeyAndValue(key, found, at) && fm.SeekTo(at) && fm.Read(r.data(), r.size());
}

// Every key of the file at path with its record; "refused" set when the
// file or its index does not open.
struct Contents {
    bool refused = false;
    RWFile::statVal status = RWFile::OK;
    std::map<std::string, Record> records;
    bool operator==(const Contents&) const = default;
};

inline void collect_key(const char* key, RWstoredValue value, void* context) {
    (*static_cast<std::map<std::string, RWstoredValue>*>(context))[key] = value;
}

inline Contents contents_of(const std::string& path) {
    Contents c;
    RWFileManager fm(path.c_str());
    RWBTreeOnDisk tree(fm, 2, 0, kKey, 0, RWNIL, 0, 10, 10);
    c.status = fm.status();
    c.refused = !fm.isValid() || !tree.isValid();
    if (c.refused) return c;
    std::map<std::string, RWstoredValue> keys;
    tree.apl(tree.rootLocation(), collect_key, &keys);
    for (const auto& [key, at] : keys) {
        Record r{};
        EXPECT_TRUE(fm.SeekTo(at) && fm.Read(r.data(), r.size())) << key;
        c.records[key] = r;
    }
    return c;
}

inline std::string bytes_of(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return kvtest::stream_contents(in);
}

inline void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs change(path) in a child that is killed as its commit starts writing
// the file: its journal is whole on disk, the file not yet touched.
template <typename Change>
void leave_pending_journal(const std::string& path, Change change) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rw_set_kill_hook([](RwIoStep step, size_t) -> long { return step == RwIoStep::DataWrite ? 0 : -1; });
        change(path);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the commit was to be cut short";
    ASSERT_GT(std::filesystem::file_size(path + "-journal"), 0u);
}

// A keyed file's path (file) in a private folder of the test's own
// ("<stem>XXXXXX"), removed however the test ends.
class KeyedFileTest : public ::testing::Test {
protected:
    KeyedFileTest(const char* stem, const char* file) : dir_(stem), file_(file) {}
    void SetUp() override {
        ASSERT_FALSE(dir_.path.empty());
        path_ = (dir_.path / file_).string();
    }

    ScopedTempDir dir_;
    std::string path_;

private:
    const char* file_;
};

}  // namespace keyed_test
