// The park layout file: what a first load creates, what later loads read
// and write, a record that cannot be read, stores under a park's key, and
// that the file is opened once, and never through a link.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/rw/rwbtree.h"
#include "platform/rw/rwfile.h"
#include "tests/scoped_path.h"
#include "ui/game/park_layout.h"
#include "tests/stream_contents.h"

namespace {

// Each test gets a fresh folder and an open file and index pair. Open and close take both pointers
// by reference, so a test may close and reopen midway, and TearDown closes whatever pair is
// current, including the null pair left by an earlier close.
class ParkLayoutFile : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty folder path would turn path() into a bare file name in the working directory,
        // so set-up stops before opening anything.
        ASSERT_FALSE(dir.path.empty());
        ASSERT_TRUE(openparklayoutfile(path(), file, index));
    }
    void TearDown() override { closeparklayoutfile(file, index); }
    std::filesystem::path path() const { return dir.path / park_layout::kFileName; }
    // Builds a record that can be told apart by one number: marked(12) has origin 3 at (12, 13)
    // and list rows 12, with the creation values everywhere else.
    ParkLayout marked(uint8_t v) {
        ParkLayout r = ParkLayout::Defaults();
        r.setOrigin(3, v, v + 1);
        r.setOption(park_layout::kListRows, v);
        return r;
    }

    // TearDown runs before the members are destroyed, so the file is already closed when dir goes.
    ScopedTempDir dir{"kv_park_"};
    RWFileManager* file = nullptr;
    RWBTreeOnDisk* index = nullptr;
};

TEST_F(ParkLayoutFile, FirstLoadCreatesDefaultWithCreationValuesAndNothingMore) {
    ParkLayout r;
    loadparklayout(file, index, "bp012d", r);
    EXPECT_EQ(std::memcmp(r.b, ParkLayout::Defaults().b, 96), 0);
    EXPECT_EQ(index->entries(), 1u);
    EXPECT_TRUE(index->contains("Default"));
    EXPECT_FALSE(index->contains("bp012d")) << "a park without a record reads Default and adds no key";

    // The creation values, byte by byte where the layout fixes them.
    EXPECT_EQ(r.originX(0), -32768);
    EXPECT_EQ(r.originY(15), -32768);
    EXPECT_EQ(r.fieldWidth(), 0);
    EXPECT_EQ(r.fieldHeight(), 0);
    // The sixteen option bytes fill 68 to 83, right before the four single bytes checked next.
    const uint8_t options[16] = {1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(r.b + 68, options, 16), 0);
    EXPECT_EQ(r.b[84], 8);
    EXPECT_EQ(r.b[85], 8);
    EXPECT_EQ(r.b[86], 8);
    EXPECT_EQ(r.b[87], 6);
    EXPECT_EQ(r.offenseColor(), 0x05FF00FFu);
    EXPECT_EQ(r.defenseColor(), 0x06FFFF00u);
    // 0x05FF00FF is stored low byte first, as FF 00 FF 05 from byte 88; the other byte order would
    // put 05 here.
    EXPECT_EQ(r.b[88], 0xFF) << "little-endian";

    // A second load reads it and writes nothing.
    RWoffset end = file->EndOffset();
    ParkLayout again;
    loadparklayout(file, index, "bp012d", again);
    EXPECT_EQ(std::memcmp(again.b, r.b, 96), 0);
    // An unchanged end shows that no record was appended, and the entry count below that no key
    // was added.
    EXPECT_EQ(file->EndOffset(), end);
    EXPECT_EQ(index->entries(), 1u);
}

TEST_F(ParkLayoutFile, ParkKeyReadsItsOwnRecordOthersReadDefault) {
    // The two records carry different marks, 1 and 12, so origin 3 alone tells which of them a
    // load has read.
    ASSERT_TRUE(storeparklayout(file, index, "Default", marked(1)));
    ASSERT_TRUE(storeparklayout(file, index, "bp012d", marked(12)));
    ParkLayout day, night;
    loadparklayout(file, index, "bp012d", day);
    loadparklayout(file, index, "bp012n", night);
    EXPECT_EQ(day.originX(3), 12);
    EXPECT_EQ(night.originX(3), 1) << "the night key has no record: Default";
    EXPECT_EQ(index->entries(), 2u);
}

TEST_F(ParkLayoutFile, StoreRewritesInPlaceAndSurvivesReopening) {
    ASSERT_TRUE(storeparklayout(file, index, "bp003d", marked(5)));
    // The index maps a key to its record's offset in the file, so an equal offset after the second
    // store means that the record did not move.
    RWoffset at = index->findValue("bp003d");
    RWoffset end = file->EndOffset();
    ParkLayout moved = marked(5);
    moved.setOrigin(7, 321, 45);
    ASSERT_TRUE(storeparklayout(file, index, "bp003d", moved));
    EXPECT_EQ(index->findValue("bp003d"), at) << "a changed record keeps its place";
    EXPECT_EQ(file->EndOffset(), end);

    // Reopening builds a new pair, so the values checked below have to come from the file and not
    // from objects still in memory.
    closeparklayoutfile(file, index);
    ASSERT_TRUE(openparklayoutfile(path(), file, index));
    ParkLayout back;
    loadparklayout(file, index, "bp003d", back);
    EXPECT_EQ(back.originX(7), 321);
    EXPECT_EQ(back.originY(7), 45);
}

TEST_F(ParkLayoutFile, UnreadableRecordIsReplacedFromDefaultWithoutLeavingSpaceBehind) {
    // Default is marked 9 so that a replacement copied from it differs from one made out of the
    // creation values.
    ASSERT_TRUE(storeparklayout(file, index, "Default", marked(9)));
    RWoffset before = file->EndOffset();
    ASSERT_TRUE(storeparklayout(file, index, "bp001d", marked(1)));
    // The growth for one more key is measured, so the check after the load needs no fixed record
    // size.
    const RWoffset one_record = file->EndOffset() - before;
    // A key whose offset names no block of the file.
    ASSERT_EQ(index->insertKeyAndValue("bp004n", 1 << 20), 1);
    ASSERT_TRUE(file->Flush());
    // Taken once the bad key is in the index, so the growth seen later belongs to the load alone.
    RWoffset end = file->EndOffset();

    ParkLayout r;
    loadparklayout(file, index, "bp004n", r);
    EXPECT_EQ(r.originX(3), 9) << "filled from Default";
    RWoffset at = index->findValue("bp004n");
    ASSERT_NE(at, RWNIL);
    // The key has to point at the new record; if it kept 1 << 20, the next load would fail to read
    // again and add yet another record.
    EXPECT_NE(at, 1 << 20);
    EXPECT_EQ(file->EndOffset() - end, one_record) << "one new record, nothing else";
    EXPECT_EQ(index->entries(), 3u);

    // From then on it reads, and nothing more is written.
    end = file->EndOffset();
    ParkLayout again;
    loadparklayout(file, index, "bp004n", again);
    EXPECT_EQ(again.originX(3), 9);
    EXPECT_EQ(file->EndOffset(), end);
}

TEST_F(ParkLayoutFile, OpeningAgainKeepsThePairAlreadyOpen) {
    // The pointers themselves are compared: opening the same path again must succeed without
    // building a second pair over one file.
    RWFileManager* before_file = file;
    RWBTreeOnDisk* before_index = index;
    ASSERT_TRUE(openparklayoutfile(path(), file, index));
    EXPECT_EQ(file, before_file);
    EXPECT_EQ(index, before_index);

    // Another folder's file replaces the pair.
    ScopedTempDir other("kv_park2_");
    ASSERT_TRUE(openparklayoutfile(other.path / park_layout::kFileName, file, index));
    EXPECT_EQ(file->GetName(), (other.path / park_layout::kFileName).string());
    // Closed here and not left to TearDown, because other is local to the test and is destroyed
    // before TearDown runs.
    closeparklayoutfile(file, index);
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(index, nullptr);
}

TEST(ParkLayoutNoFile, WithoutAFileTheCreationValuesAndNoWrite) {
    ParkLayout r;
    // Cleared first, so the comparison shows that the load itself filled the record even with no
    // file to read.
    r.clear();
    loadparklayout(nullptr, nullptr, "bp001d", r);
    EXPECT_EQ(std::memcmp(r.b, ParkLayout::Defaults().b, 96), 0);
    EXPECT_FALSE(storeparklayout(nullptr, nullptr, "bp001d", r));
    RWFileManager* f = nullptr;
    RWBTreeOnDisk* t = nullptr;
    // The missing parent folder is not created; the open fails and leaves the file pointer null, a
    // value that load and store accept.
    EXPECT_FALSE(openparklayoutfile("/nonexistent-dir/x/BParkb.FLD", f, t));
    EXPECT_EQ(f, nullptr);
}

// A link planted in the data folder in the file's place: the screen's load
// and store (open, read or create "Default", write, close) neither create
// the file it points at nor write into one that exists; the screen draws
// with the creation values.
TEST(ParkLayoutPlanted, ALinkInTheFilesPlaceIsNotFollowed) {
    ScopedTempDir data("kv_park_data_"), outside("kv_park_outside_");
    ASSERT_FALSE(data.path.empty());
    ASSERT_FALSE(outside.path.empty());
    const std::filesystem::path real = outside.path / "layouts.FLD";
    {
        // The real file is made through the ordinary calls and closed at the end of this block, so
        // the bytes read next are its finished contents.
        RWFileManager* f = nullptr;
        RWBTreeOnDisk* t = nullptr;
        ASSERT_TRUE(openparklayoutfile(real, f, t));
        ParkLayout r;
        loadparklayout(f, t, "bp001d", r);
        closeparklayoutfile(f, t);
    }
    std::ifstream in(real, std::ios::binary);
    const std::string real_bytes = kvtest::stream_contents(in);
    // The first target does not exist, so following the link would create it; the second does, so
    // following the link could change its bytes.
    for (const auto& target : {outside.path / "planted.FLD", real}) {
        SCOPED_TRACE(target);
        const std::filesystem::path link = data.path / park_layout::kFileName;
        // Removes the link of the round before, not the file it points at; in the first round
        // there is nothing to remove and that is no error.
        std::filesystem::remove(link);
        std::filesystem::create_symlink(target, link);
        RWFileManager* file = nullptr;
        RWBTreeOnDisk* index = nullptr;
        EXPECT_FALSE(openparklayoutfile(link, file, index));
        EXPECT_EQ(file, nullptr);
        ParkLayout r = ParkLayout::Defaults();
        // Moves one origin away from its creation value, so the comparison after the load fails if
        // the load leaves the record alone.
        r.setOrigin(0, 1, 2);
        loadparklayout(file, index, "bp001d", r);
        EXPECT_EQ(std::memcmp(r.b, ParkLayout::Defaults().b, 96), 0);
        EXPECT_FALSE(storeparklayout(file, index, "bp001d", r));
        closeparklayoutfile(file, index);
        EXPECT_FALSE(std::filesystem::exists(outside.path / "planted.FLD"));
        std::ifstream again(real, std::ios::binary);
        EXPECT_TRUE(kvtest::stream_contents(again) == real_bytes);
        EXPECT_FALSE(std::filesystem::exists(data.path / (std::string(park_layout::kFileName) + "-journal")));
    }
}

// The copy to every park: each record takes the source's chosen groups and
// keeps every other byte; the file stays readable record by record.
struct CopyCase {
    bool options, places, colours;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the one from ParkLayoutFile.
class ParkLayoutCopy : public ParkLayoutFile, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(ParkLayoutCopy, EveryRecordTakesOnlyTheChosenGroups) {
    const CopyCase c = GetParam();
    const char* keys[] = {"Default", "bp001d", "bp002n"};
    ParkLayout before[3];
    for (int k = 0; k < 3; ++k) {
        for (size_t i = 0; i < 96; ++i) before[k].b[i] = uint8_t(10 * (k + 1) + i);
        ASSERT_TRUE(storeparklayout(file, index, keys[k], before[k]));
    }
    ParkLayout source;
    // Source bytes run from 200 to 249 and the stored ones from 10 to 125, so a copied byte can
    // never be mistaken for a kept one.
    for (size_t i = 0; i < 96; ++i) source.b[i] = uint8_t(200 + i % 50);
    ParkLayoutCopyRequest request{&source, nullptr, int16_t(c.options), int16_t(c.places), int16_t(c.colours)};
    ASSERT_TRUE(copyparklayouts(file, index, request));

    // Read back through a fresh opening of the file.
    closeparklayoutfile(file, index);
    ASSERT_TRUE(openparklayoutfile(path(), file, index));
    for (int k = 0; k < 3; ++k) {
        ParkLayout after;
        loadparklayout(file, index, keys[k], after);
        for (size_t i = 0; i < 96; ++i) {
            // The places lie on both sides of the options. With places alone chosen, byte 85 of
            // Default goes from 95 to 235, while byte 70 keeps its 80.
            const bool option = i >= 68 && i < 84, place = i < 68 || (i >= 84 && i < 88), colour = i >= 88;
            const bool taken = (option && c.options) || (place && c.places) || (colour && c.colours);
            EXPECT_EQ(after.b[i], taken ? source.b[i] : before[k].b[i]) << keys[k] << " byte " << i;
        }
    }
    EXPECT_EQ(index->entries(), 3u) << "no record added";
}

// No group, each group alone, then all three: the first case shows that a copy with nothing chosen
// leaves every byte as it was.
INSTANTIATE_TEST_SUITE_P(Groups, ParkLayoutCopy,
                         ::testing::Values(CopyCase{false, false, false}, CopyCase{true, false, false},
                                           CopyCase{false, true, false}, CopyCase{false, false, true},
                                           CopyCase{true, true, true}));

TEST_F(ParkLayoutFile, ACopyIntoARecordThatCannotBeReadWritesNothing) {
    ParkLayout source = marked(5);
    // All three groups are chosen, so only the failed read can hold back the write. The record
    // function is called directly and finds its file in the request, which the whole-file copy
    // above was given as null.
    ParkLayoutCopyRequest request{&source, file, 1, 1, 1};
    const RWoffset end = file->EndOffset();
    // An offset past the end of the file names no record.
    copyparklayoutrecord("bp009d", long(end + 4096), &request);
    EXPECT_EQ(file->EndOffset(), end);
    // Without a usable file nothing is walked.
    EXPECT_FALSE(copyparklayouts(nullptr, nullptr, request));
}

}  // namespace
