// Keyed files refuse what they did not make: links in the file's or the
// journal's place, files stretched by a hole to giant sizes, and journals
// that belong to another file or could not come from a commit. A refusal
// leaves every file as it was: nothing created, grown or replayed.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/rw/rwkeyed_store.h"
#include "tests/platform/rw/keyed_file_util.h"
#include "tests/scoped_path.h"

namespace keyed_file_refusal_test {

namespace {

using namespace keyed_test;
namespace fs = std::filesystem;

// Held in 64 bits because the sizes below multiply it: 1024 * kGiB is 2 to the 40th, which 32 bits
// can't hold.
constexpr uint64_t kGiB = uint64_t{1} << 30;

// Makes a keyed file holding "Default" and one park, in `commits` commits
// (the first commit of a new file included).
void make_file(const std::string& path, unsigned char seed, int commits = 3) {
    RWFileManager fm(path.c_str());
    RWBTreeOnDisk tree(fm, 2, 0, kKey, 0, RWNIL, 0, 10, 10);
    put_record(fm, tree, "Default", record_of(seed));
    put_record(fm, tree, "bp001d", record_of(static_cast<unsigned char>(seed + 1)));
    // The count starts at 3 because the creation and the two put_record calls have already made
    // three commits. With commits = 6 and seed = 10 the loop runs for i = 3, 4 and 5 and leaves
    // bp001d holding record_of(15); a value below 3 still gives three commits.
    for (int i = 3; i < commits; ++i) {
        const Record r = record_of(static_cast<unsigned char>(seed + i));
        // Writes over the block bp001d already has instead of allocating another, so further
        // commits raise the commit count without lengthening the file.
        fm.SeekTo(tree.findValue("bp001d"));
        fm.Write(r.data(), r.size());
        fm.Flush();
    }
}

// The commit a pending journal holds: a new park and a new "Default".
void change(const std::string& path) {
    RWFileManager fm(path.c_str());
    RWBTreeOnDisk tree(fm, 2, 0, kKey, 0, RWNIL, 0, 10, 10);
    const Record r = record_of(200);
    fm.SeekTo(tree.findValue("Default"));
    // Not flushed here, so that this rewrite and the new park below share one commit and therefore
    // one journal.
    fm.Write(r.data(), r.size());
    put_record(fm, tree, "bp777n", record_of(201));
}

class KeyedFileRefuses : public KeyedFileTest {
protected:
    KeyedFileRefuses() : KeyedFileTest("kv_refuse_", "BParkb.FLD") {}
    void SetUp() override {
        // A fatal failure inside the base SetUp returns from that function alone; without this
        // wrapper the rest of this SetUp would still run.
        ASSERT_NO_FATAL_FAILURE(KeyedFileTest::SetUp());
        // The link test removes and recreates this directory by its path, so a fixture without one
        // must stop here.
        ASSERT_FALSE(outside_.path.empty());
    }
    std::string journal() const { return path_ + "-journal"; }

    ScopedTempDir outside_{"kv_outside_"};  // somewhere a link must not reach
};

// --- Links and other things in the file's place.

TEST_F(KeyedFileRefuses, LinksAndOtherThingsThatAreNotAFile) {
    struct Case {
        const char* name;
        // Plants something at path (or its journal's name); returns the
        // file a link reaches, if any.
        std::function<fs::path(const fs::path& path, const fs::path& outside)> plant;
    };
    const Case cases[] = {
        {"a dangling link creates no file where it points",
         [](const fs::path& path, const fs::path& outside) {
             // The link's target does not exist, so an open that followed the link and was allowed
             // to create would make planted.FLD outside.
             fs::create_symlink(outside / "planted.FLD", path);
             return outside / "planted.FLD";
         }},
        {"a link to another keyed file leaves that file alone",
         [](const fs::path& path, const fs::path& outside) {
             make_file((outside / "real.FLD").string(), 50);
             fs::create_symlink(outside / "real.FLD", path);
             return outside / "real.FLD";
         }},
        {"a link in the journal's place is not written through",
         [](const fs::path& path, const fs::path& outside) {
             make_file(path.string(), 60);
             // make_file may leave a journal under this name, and create_symlink throws if the
             // name is taken. Removing a file that isn't there is no error.
             fs::remove(path.string() + "-journal");
             fs::create_symlink(outside / "planted-journal", path.string() + "-journal");
             return outside / "planted-journal";
         }},
        {"a pipe in the file's place",
         [](const fs::path& path, const fs::path&) {
             // A blocking open of a pipe for reading alone waits for a writer, and none comes
             // here, so such an open would hang the test instead of failing it.
             EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
             return fs::path();
         }},
        {"a pipe in the journal's place",
         [](const fs::path& path, const fs::path&) {
             make_file(path.string(), 70);
             fs::remove(path.string() + "-journal");
             EXPECT_EQ(mkfifo((path.string() + "-journal").c_str(), 0600), 0);
             return fs::path();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both directories start empty for each case, so the sweep of outside_ at the end sees
        // just what this case made. remove_all deletes a link itself and not what it points to.
        fs::remove_all(dir_.path);
        fs::remove_all(outside_.path);
        fs::create_directory(dir_.path);
        fs::create_directory(outside_.path);
        fs::path target = c.plant(path_, outside_.path);
        // Taken after planting and before the open, as the state to compare with. An empty target
        // means the case planted a pipe, and the target checks below are skipped.
        bool target_existed = !target.empty() && fs::exists(target);
        std::string target_bytes = target_existed ? bytes_of(target) : "";
        {
            // The inner scope closes the tree and the manager before the checks, so anything
            // written while closing would be caught too.
            RWFileManager fm(path_.c_str());
            EXPECT_FALSE(fm.isValid());
            RWBTreeOnDisk tree(fm, 2, 0, kKey, 0, RWNIL, 0, 10, 10);
            EXPECT_FALSE(tree.isValid());
            EXPECT_EQ(fm.allocate(96), RWNIL);
            EXPECT_EQ(tree.insertKeyAndValue("Default", 64), 0);
            EXPECT_FALSE(fm.Flush());
        }
        if (!target.empty()) {
            EXPECT_EQ(fs::exists(target), target_existed);
            if (target_existed) { EXPECT_TRUE(bytes_of(target) == target_bytes) << "the file a link reaches is changed"; }
            // Checked just for a target that didn't exist: real.FLD was made by make_file, which
            // may have left a journal of its own beside it.
            if (!target_existed) { EXPECT_FALSE(fs::exists(target.string() + "-journal")); }
        }
        // Catches files under unexpected names. The target itself is let through here because its
        // existence and bytes were compared above.
        for (const auto& entry : fs::directory_iterator(outside_.path)) {
            EXPECT_TRUE(entry.path() == target || entry.path() == outside_.path / "real.FLD-journal")
                << "made outside: " << entry.path();
        }
    }
}

// --- Files stretched by a hole.

TEST_F(KeyedFileRefuses, FilesStretchedByAHole) {
    struct Case {
        const char* name;
        uint64_t size;  // 0: the file as made, and three pages of hole
    };
    const Case cases[] = {
        {"1 TiB", 1024 * kGiB},
        {"64 GiB", 64 * kGiB},
        {"one page past the most a file may hold", (uint64_t{rwkeyed::kMaxPages} + 1) * rwkeyed::kPageSize},
        {"2 GiB, under that bound: refused at its first page of hole", 2 * kGiB},
        {"three pages of hole after the data", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path_);
        fs::remove(journal());
        make_file(path_, 10);
        // Size 0 stands for a hole just behind the data: a file of two pages becomes one of five,
        // the last three reading as zeros.
        uint64_t size = c.size ? c.size : fs::file_size(path_) + 3 * rwkeyed::kPageSize;
        // Lengthening a file this way adds zeros without writing them, so on a file system with
        // sparse files even the 1 TiB case takes almost no disk space.
        fs::resize_file(path_, size);
        {
            RWFileManager fm(path_.c_str());
            EXPECT_EQ(fm.status(), RWFile::DAMAGED);
            EXPECT_EQ(fm.allocate(96), RWNIL);
        }
        // Compared after the manager is closed, so neither the open, the failed allocate nor the
        // close may have changed the length.
        EXPECT_EQ(fs::file_size(path_), size) << "neither grown nor cut";
    }
}

// --- Journals.

// The journal's fields (see rwkeyed_store.h).
constexpr size_t kSeqAt = 8, kPagesAt = 16, kCountAt = 20, kIdAt = 24;

// Copies the bytes because a field in a string's buffer need not be aligned for uint32_t. There is
// no bounds check: at + 4 must not exceed the size.
uint32_t get32(const std::string& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
void put32(std::string& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
void put64(std::string& b, size_t at, uint64_t v) { std::memcpy(b.data() + at, &v, 8); }

// The stored checksum after a change to a journal's head or pages.
void reseal(std::string& j) {
    // The checksum sits right behind the last entry that the count field names, so a case must set
    // the count before it reseals. With a count of 1 it lands after the first entry, over bytes of
    // what followed. The product is taken in size_t, so a large count doesn't wrap at 32 bits.
    size_t length = rwkeyed::kJournalHead + size_t{get32(j, kCountAt)} * (4 + rwkeyed::kPageSize);
    // Stops a count larger than the journal carries from putting the checksum outside the string.
    // It returns from reseal alone; the calling case goes on.
    ASSERT_LE(length + 4, j.size());
    put32(j, length, rwkeyed::crc32(reinterpret_cast<const uint8_t*>(j.data()), length));
}

// An entry is a 4-byte page number followed by the page, so the number is at entry_at(i) and the
// page's bytes start 4 further on.
size_t entry_at(size_t i) { return rwkeyed::kJournalHead + i * (4 + rwkeyed::kPageSize); }

TEST_F(KeyedFileRefuses, JournalsOfAnotherFileOrThatNoCommitWrote) {
    // Replayed: the commit is carried into the file. Refused: the open fails as DAMAGED, and file
    // and journal stay as they were. Dropped: the file opens with its old records and the journal
    // is emptied.
    enum Outcome { kReplayed, kRefused, kDropped };
    struct Case {
        const char* name;
        int file_commits;   // of the file; the other file makes 3, and the journal the 4th
        bool foreign;       // the journal is the other file's
        std::function<void(std::string& journal)> craft;
        Outcome outcome;
    };
    const std::function<void(std::string&)> as_is = [](std::string&) {};
    const Case cases[] = {
        {"its own journal", 3, false, as_is, kReplayed},
        {"another file's, after as many commits", 3, true, as_is, kRefused},
        {"another file's, older than the file", 6, true, as_is, kRefused},
        {"its own, naming another identity", 3, false,
         [](std::string& j) {
             // The journal holds two 8-byte identities side by side, and both are changed.
             // Resealing keeps the checksum right, so the refusal must come from the identities
             // and not from a journal that looks cut short.
             put64(j, kIdAt, 0x1234);
             put64(j, kIdAt + 8, 0x1234);
             reseal(j);
         },
         kRefused},
        {"its own, with the most pages a file may have", 3, false,
         [](std::string& j) {
             put32(j, kPagesAt, rwkeyed::kMaxPages);
             reseal(j);
         },
         kRefused},
        {"its own, one page more than it carries", 3, false,
         [](std::string& j) {
             // Raises the page count while the entries stay the same, so nothing in the journal
             // supplies the added page.
             put32(j, kPagesAt, get32(j, kPagesAt) + 1);
             reseal(j);
         },
         kRefused},
        {"its own, with a page past the pages it names", 3, false,
         [](std::string& j) {
             // Page numbers start at 0, so a page count of 2 allows 0 and 1; the last entry would
             // then name page 7.
             put32(j, entry_at(get32(j, kCountAt) - 1), get32(j, kPagesAt) + 5);
             reseal(j);
         },
         kRefused},
        {"its own, with fewer pages than the file has", 3, false,
         [](std::string& j) {
             // The file has two pages: the journal now carries its header page
             // of a file of one.
             put32(j, kPagesAt, 1);
             // The count is lowered together with the page count, so the two agree and the journal
             // passes as whole. The case further down that lowers the page count alone is dropped
             // instead of refused.
             put32(j, kCountAt, 1);
             put32(j, entry_at(0), 0);
             reseal(j);
         },
         kRefused},
        {"its own, without the header page", 3, false,
         [](std::string& j) {
             for (uint32_t i = 0; i < get32(j, kCountAt); ++i) {
                 // Renumbers the header's entry instead of removing it, so the count and the
                 // length still fit. If page 1 is carried too, it is now there twice.
                 if (get32(j, entry_at(i)) == 0) put32(j, entry_at(i), 1);
             }
             reseal(j);
         },
         kRefused},
        {"its own, carrying more pages than the file has", 3, false,
         [](std::string& j) {
             put32(j, kPagesAt, 1);
             reseal(j);
         },
         kDropped},
        {"its own, counting more pages than it holds", 3, false,
         [](std::string& j) { put32(j, kCountAt, get32(j, kCountAt) + 1000); }, kDropped},
        {"its own, with its sequence number changed", 3, false,
         [](std::string& j) { put64(j, kSeqAt, 1); }, kDropped},
        {"64 GiB of hole", 3, false, [](std::string& j) { j.clear(); }, kDropped},
    };
    const std::string other = (dir_.path / "Other.FLD").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& p : {path_, journal(), other, other + "-journal"}) fs::remove(p);
        // Different seeds give the two files different records. With 3 commits in both, the
        // foreign journal's sequence number fits this file and its identity must give it away;
        // with 6, the journal is also older than the file.
        make_file(path_, 10, c.file_commits);
        make_file(other, 90, 3);
        ASSERT_EQ(fs::file_size(path_), 2 * rwkeyed::kPageSize) << "the crafted journals count on two pages";
        // Read before the journal is planted, since opening the file with a journal beside it
        // would already act on that journal.
        const Contents before = contents_of(path_);
        ASSERT_FALSE(before.refused);
        leave_pending_journal(c.foreign ? other : path_, change);
        std::string j = bytes_of(c.foreign ? other + "-journal" : journal());
        c.craft(j);
        // Goes under this file's journal name even when the bytes came from the other file, which
        // is what makes it foreign.
        write_bytes(journal(), j);
        // An emptied string marks the hole case: the journal is stretched on disk, as 64 GiB could
        // hardly be built in memory.
        if (j.empty()) fs::resize_file(journal(), 64 * kGiB);
        const std::string file_bytes = bytes_of(path_);
        // The size stands in for the journal's contents because the stretched one is too big to
        // read back.
        const uint64_t journal_size = fs::file_size(journal());

        const Contents after = contents_of(path_);
        switch (c.outcome) {
            case kReplayed:
                EXPECT_FALSE(after.refused);
                // The file held Default and bp001d; the replay adds bp777n and rewrites Default in
                // place, so two records become three.
                EXPECT_EQ(after.records.size(), before.records.size() + 1);
                EXPECT_EQ(after.records.at("bp777n"), record_of(201));
                EXPECT_EQ(after.records.at("Default"), record_of(200));
                break;
            case kRefused:
                EXPECT_TRUE(after.refused);
                EXPECT_EQ(after.status, RWFile::DAMAGED);
                EXPECT_TRUE(bytes_of(path_) == file_bytes) << "the file is touched";
                EXPECT_EQ(fs::file_size(journal()), journal_size) << "the journal is kept";
                // Without the journal the file opens as it was.
                fs::remove(journal());
                EXPECT_EQ(contents_of(path_), before);
                break;
            case kDropped:
                EXPECT_EQ(after, before) << "a journal that is not whole is the remains of a commit";
                // The dropped journal is cut to nothing but still exists at this point; file_size
                // would throw if it were gone.
                EXPECT_EQ(fs::file_size(journal()), 0u);
                break;
        }
        // One page of growth is allowed because the replayed commit adds a park and may need it.
        EXPECT_LE(fs::file_size(path_), file_bytes.size() + rwkeyed::kPageSize) << "grown by a journal";
        // Both foreign cases leave the journal's bytes alone, so j can go back beside its owner.
        // Its replay there shows that the journal was good and was refused for its place.
        if (c.foreign) {
            // The other file still gets its own journal.
            write_bytes(other + "-journal", j);
            EXPECT_EQ(contents_of(other).records.at("bp777n"), record_of(201));
        }
    }
}

// Files made before files had identities, and journals of the first
// format, which name no file: still opened and carried in.
TEST_F(KeyedFileRefuses, NothingOfTheFirstFormatIsRefused) {
    make_file(path_, 10);
    leave_pending_journal(path_, change);
    // Rewrite both in the first format: the file's identity 0 and the
    // journal without the two identities.
    auto unname_page = [](char* page) {
        std::memset(page + rwkeyed::kIdAt, 0, 8);
        // The page's checksum covers its first kPageData bytes, the identity among them, and is
        // stored right behind them. Left as it was, the page would count as damaged.
        uint32_t crc = rwkeyed::crc32(reinterpret_cast<const uint8_t*>(page), rwkeyed::kPageData);
        std::memcpy(page + rwkeyed::kPageData, &crc, 4);
    };
    std::string file = bytes_of(path_);
    unname_page(file.data());
    write_bytes(path_, file);
    std::string j = bytes_of(journal());
    for (uint32_t i = 0; i < get32(j, kCountAt); ++i) {
        // The journal's copy of the header page needs the same change, or the replay would bring
        // the identity back. This runs before the erase below, because entry_at counts with the
        // longer head.
        if (get32(j, entry_at(i)) == 0) unname_page(j.data() + entry_at(i) + 4);
    }
    j.replace(0, 8, "KVJOURN1");
    // Takes out the two identities, bytes 24 to 39, which moves the entries 16 bytes forward.
    j.erase(24, 16);
    // reseal can't be used here, as it reckons with the longer head. The checksum is the journal's
    // last 4 bytes, so its place is found from the end.
    size_t length = j.size() - 4;
    put32(j, length, rwkeyed::crc32(reinterpret_cast<const uint8_t*>(j.data()), length));
    write_bytes(journal(), j);

    const Contents after = contents_of(path_);
    ASSERT_FALSE(after.refused);
    EXPECT_EQ(after.records.at("bp777n"), record_of(201));
    EXPECT_EQ(after.records.at("Default"), record_of(200));
    // record_of(11) is seed 10 plus 1, the park the pending commit didn't change: the replay must
    // leave it as it was.
    EXPECT_EQ(after.records.at("bp001d"), record_of(11));
}

}  // namespace

}  // namespace keyed_file_refusal_test
