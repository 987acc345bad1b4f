// Space in a keyed file: every committed file reopens with exactly its
// records whatever block the index takes, freed neighbours merge, and a long
// random run of commits keeps the file within a small multiple of its data.
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/platform/rw/keyed_file_util.h"
#include "tests/scoped_path.h"

namespace keyed_file_space_test {

namespace {

using namespace keyed_test;
namespace fs = std::filesystem;

class KeyedFileSpace : public KeyedFileTest {
protected:
    KeyedFileSpace() : KeyedFileTest("kv_space_", "BParkb.FLD") {}
};

// The index's blocks are 4064 bytes. A freed block a little larger (up to
// 56 bytes more, too small to split) is taken whole, and the file must
// still open once committed.
TEST_F(KeyedFileSpace, TheIndexInAFreedBlockOfAnySizeReopens) {
    for (size_t freed : {4064, 4072, 4100, 4112, 4120, 4128, 4200, 9000}) {
        SCOPED_TRACE(freed);
        fs::remove(path_);
        fs::remove(path_ + "-journal");
        {
            RWFileManager fm(path_.c_str());
            RWBTreeOnDisk tree(fm, 2, 0, kKey, 0, RWNIL, 0, 10, 10);
            RWoffset spare = fm.allocate(freed);
            RWoffset at = fm.allocate(96);  // after it: the freed block stays inside the data
            const Record r = record_of(1);
            ASSERT_TRUE(fm.SeekTo(at) && fm.Write(r.data(), r.size()));
            EXPECT_TRUE(fm.deallocate(spare));
            // The index's first block is taken now, from the freed one.
            EXPECT_EQ(tree.insertKeyAndValue("bp001d", at), 1);
            put_record(fm, tree, "Default", record_of(2));
        }
        const Contents back = contents_of(path_);
        ASSERT_FALSE(back.refused) << "status " << back.status;
        EXPECT_EQ(back.records, (std::map<std::string, Record>{{"Default", record_of(2)}, {"bp001d", record_of(1)}}));
    }
}

TEST_F(KeyedFileSpace, FreedNeighboursMergeAndTheEndComesBack) {
    RWFileManager fm(path_.c_str());
    RWoffset a = fm.allocate(96), b = fm.allocate(96), c = fm.allocate(96), d = fm.allocate(96);
    RWoffset last = fm.allocate(96);
    const RWoffset end = fm.EndOffset();
    // b and c, freed in either order, are one block of both and the head between.
    EXPECT_TRUE(fm.deallocate(c));
    EXPECT_TRUE(fm.deallocate(b));
    EXPECT_EQ(fm.allocate(96 + 8 + 96), b);
    EXPECT_TRUE(fm.deallocate(b));
    // a joins them from before, d from after: one block of four.
    EXPECT_TRUE(fm.deallocate(a));
    EXPECT_TRUE(fm.deallocate(d));
    EXPECT_EQ(fm.allocate(4 * 96 + 3 * 8), a);
    EXPECT_EQ(fm.EndOffset(), end);
    // Freeing what ends the data gives the space back to the end, with any
    // free block before it.
    EXPECT_TRUE(fm.deallocate(a));
    EXPECT_TRUE(fm.deallocate(last));
    EXPECT_EQ(fm.EndOffset(), a - 8);
    EXPECT_EQ(fm.allocate(96), a);
    EXPECT_TRUE(fm.Flush());
}

// Records of any size (index-block sizes among them) come and go under
// 400 keys, one commit each, with 55 to 85 KB live; every few hundred
// commits the file is reopened and must hold exactly the records written.
TEST_F(KeyedFileSpace, ALongRandomRunStaysNearItsLiveData) {
    constexpr int kCommits = 1500, kReopenEvery = 250;
    constexpr size_t kLow = 55 * 1024, kHigh = 85 * 1024;
    std::mt19937 rng(57);
    std::map<std::string, std::vector<unsigned char>> model;
    size_t live = 0;
    uint64_t peak_live = 0, peak_file = 0;
    auto size_of = [&] {
        int kind = std::uniform_int_distribution<int>(0, 9)(rng);
        if (kind == 0) return std::uniform_int_distribution<size_t>(4056, 4130)(rng);
        if (kind < 4) return std::uniform_int_distribution<size_t>(1, 96)(rng);
        return std::uniform_int_distribution<size_t>(97, 3000)(rng);
    };
    auto fm = std::make_unique<RWFileManager>(path_.c_str());
    auto tree = std::make_unique<RWBTreeOnDisk>(*fm, 2, 0, kKey, 0, RWNIL, 0, 10, 10);
    for (int commit = 1; commit <= kCommits; ++commit) {
        std::string key = "k" + std::to_string(std::uniform_int_distribution<int>(0, 399)(rng));
        if (live > kHigh) key = std::next(model.begin(), rng() % model.size())->first;
        auto it = model.find(key);
        bool drop = it != model.end() && (live > kHigh || (live > kLow && rng() % 2));
        if (it != model.end()) {
            // Replaced or dropped: its block is freed.
            RWCString k;
            RWstoredValue at = RWNIL;
            ASSERT_TRUE(tree->removeKeyAndValue(key.c_str(), k, at));
            ASSERT_TRUE(fm->deallocate(at));
            live -= it->second.size();
            model.erase(it);
        }
        if (!drop) {
            std::vector<unsigned char> bytes(size_of());
            for (auto& b : bytes) b = static_cast<unsigned char>(rng());
            RWoffset at = fm->allocate(bytes.size());
            ASSERT_NE(at, RWNIL);
            ASSERT_EQ(tree->insertKeyAndValue(key.c_str(), at), 1);
            ASSERT_TRUE(fm->SeekTo(at) && fm->Write(bytes.data(), bytes.size()));
            live += bytes.size();
            model[key] = std::move(bytes);
        }
        ASSERT_TRUE(fm->Flush());
        peak_live = std::max<uint64_t>(peak_live, live);
        peak_file = std::max<uint64_t>(peak_file, fs::file_size(path_));
        if (commit % kReopenEvery == 0) {
            tree.reset();
            fm.reset();
            fm = std::make_unique<RWFileManager>(path_.c_str());
            tree = std::make_unique<RWBTreeOnDisk>(*fm, 2, 0, kKey, 0, RWNIL, 0, 10, 10);
            ASSERT_TRUE(fm->isValid() && tree->isValid()) << "after commit " << commit << ": " << fm->status();
            ASSERT_EQ(tree->entries(), model.size());
            for (const auto& [k, bytes] : model) {
                std::vector<unsigned char> back(bytes.size());
                RWstoredValue at = tree->findValue(k.c_str());
                ASSERT_TRUE(fm->SeekTo(at) && fm->Read(back.data(), back.size())) << k;
                ASSERT_EQ(back, bytes) << k << " after commit " << commit;
            }
        }
    }
    RecordProperty("peak_live", std::to_string(peak_live));
    RecordProperty("peak_file", std::to_string(peak_file));
    EXPECT_LE(peak_file, 2 * peak_live) << "the file grew to " << peak_file << " bytes for " << peak_live
                                        << " bytes of records at most";
}

}  // namespace

}  // namespace keyed_file_space_test
