// The picture cache: what lands in the cache folder for each picture packet.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/xvt/xvt.h"
#include "tavrin/folders.h"
#include "tavrin/hooks.h"
#include "tavrin/picture_cache.h"
#include "tavrin/user_packets.h"
#include "tessel/core/packet.h"
#include "tests/tavrin/fake_display.h"

namespace picture_cache_test {

namespace fs = std::filesystem;

namespace {

using Log = std::vector<std::string>;

// Delivers picture packets through the normal receive call and looks at what appears in the cache
// folder. A cached file is named by a checksum of its pixels and by its format, so the first tests
// pin down those two rules and the later ones use them to predict names. The fixture builds a
// temporary folder tree, settles the library's folders on it and forgets them afterwards, because
// that setting would otherwise carry over into the next test.
TEST(PictureCache, FileNamesAreTheChecksumAndTheFormat) {
    // The checksum is written as eight lowercase hex digits with leading zeros. Formats 1, 2 and 3
    // have their own extension; 0 and the unknown 9 both fall back to NON.
    struct Case {
        uint32_t crc;
        int format;
        const char* name;
    } cases[] = {{0x00ABCDEF, 2, "00abcdef.RGB"}, {0, 0, "00000000.NON"}, {0xFFFFFFFF, 1, "ffffffff.CL8"},
                 {0x12, 3, "00000012.MNO"},     {0x1234, 9, "00001234.NON"}};
    for (const auto& c : cases) EXPECT_EQ(tavrin_cache_file_name(c.crc, c.format), c.name);
}

// The caller owns the returned image and must destroy it.
XVT_LIMAGE rgb_image(int w, int h, COLOR fill) {
    XVT_LIMAGE im = xvt_limage_create(XVT_IMAGE_RGB, int16_t(w), int16_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) xvt_limage_set_pixel(im, int16_t(x), int16_t(y), fill);
    return im;
}

TEST(PictureCache, ChecksumShiftsEachByteByItsPlaceInTheRow) {
    XVT_LIMAGE black = rgb_image(4, 3, 0x000000);
    EXPECT_EQ(imagechecksum(black), 0xFFFFFFFFu);  // a sum of 0
    xvt_limage_destroy(black);
    XVT_LIMAGE one = rgb_image(1, 1, 0x010203);
    // The bytes 1, 2, 3 give 1 + 4 + 12 = 17. In the opposite order they would give 3 + 4 + 4 =
    // 11, so this also fixes the order of the colours.
    EXPECT_EQ(imagechecksum(one), 1u + (2u << 1) + (3u << 2));
    xvt_limage_destroy(one);
    // 25 bytes of 1 in a row: shifts 0..23, then 0 again.
    XVT_LIMAGE cl8 = xvt_limage_create(XVT_IMAGE_CL8, 25, 2);
    // Shifts 0 to 23 add up to 2^24 - 1, and the 25th byte adds 1 more. The second row is used on
    // purpose: if the shift ran on from the first row instead of starting over, the sum would
    // differ.
    for (int x = 0; x < 25; ++x) xvt_limage_set_index(cl8, int16_t(x), 1, 1);
    EXPECT_EQ(imagechecksum(cl8), (1u << 24));
    xvt_limage_destroy(cl8);
    // Monochrome rows count whole bytes only: 7 pixels are no byte at all.
    XVT_LIMAGE mono = xvt_limage_create(XVT_IMAGE_MONO, 7, 1);
    xvt_limage_set_pixel(mono, 0, 0, 0xFFFFFF);
    EXPECT_EQ(imagechecksum(mono), 0xFFFFFFFFu);
    xvt_limage_destroy(mono);
}

class CacheFolders : public ::testing::Test {
protected:
    fs::path base;
    FakeDisplay display;
    void SetUp() override {
        // mkdtemp writes the final name into this buffer, so it has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/tavrin_cache_XXXXXX";
        base = mkdtemp(tmpl);
        fs::create_directories(base / "data");
        fs::create_directories(base / "online");
        // Settling on the online folder makes its sibling the data folder and puts the cache
        // inside online, which is where cached() looks.
        tavrin_settle_folders(base / "online");
    }
    void TearDown() override {
        tavrin_forget_folders();
        fs::remove_all(base);
    }
    // The size and format here must match name_for(), or the expected checksum names no longer
    // agree with the files.
    void picture(const fs::path& path, COLOR fill) {
        XVT_LIMAGE im = rgb_image(3, 2, fill);
        ASSERT_TRUE(xvt_limage_write_bmp(im, path.c_str()));
        xvt_limage_destroy(im);
    }
    void send(const char* name) {
        TSL_PACKET* p = tsl_packet_new(USER_PACKET, USER_PACKET_BALLPARK_IMAGE);
        tsl_packet_put_string(p, name);
        xvt_net_receive_packet(p, USER_PACKET_BALLPARK_IMAGE);
        tsl_packet_free(p);
    }
    std::set<std::string> cached() {
        std::set<std::string> names;
        // The error code keeps a cache folder that does not exist yet from throwing; the loop then
        // has nothing to visit and the set is empty.
        std::error_code ec;
        for (auto& e : fs::directory_iterator(base / "online" / "cache", ec)) names.insert(e.path().filename());
        return names;
    }
    static std::string name_for(COLOR fill) {
        XVT_LIMAGE im = rgb_image(3, 2, fill);
        std::string n = tavrin_cache_file_name(imagechecksum(im), XVT_IMAGE_RGB);
        xvt_limage_destroy(im);
        return n;
    }
};

TEST_F(CacheFolders, APictureIsCopiedUnderItsChecksumWithoutRegardToCase) {
    picture(base / "data" / "BP001.BMP", 0x336699);
    send("bp001.bmp");
    std::string expected = name_for(0x336699);
    EXPECT_EQ(cached(), std::set<std::string>{expected});
    // Reading the copy back checks its content as well as its name; (2, 1) is the last pixel of
    // the 3 by 2 picture.
    XVT_LIMAGE back = xvt_limage_read_bmp((base / "online" / "cache" / expected).c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(xvt_limage_get_pixel(back, 2, 1), COLOR(0x336699));
    xvt_limage_destroy(back);
    // Events to the task window are held while the picture is handled.
    EXPECT_EQ(display.other, (Log{"mask 1 0", "mask 1 -1"}));

    fs::remove(base / "online" / "cache" / expected);
    send("bp001.bmp");  // written again on every packet
    EXPECT_EQ(cached(), std::set<std::string>{expected});
}

TEST_F(CacheFolders, ButtonsComeFromTheOnlineFolder) {
    picture(base / "data" / "buttons.bmp", 0x110000);
    // The two files differ in colour, so the name in the cache tells which folder was read.
    picture(base / "online" / "Buttons.bmp", 0x001100);
    send("BUTTONS.bmp");
    EXPECT_EQ(cached(), std::set<std::string>{name_for(0x001100)});
}

TEST_F(CacheFolders, NamesOutsideTheFoldersReadAndWriteNothing) {
    picture(base / "secret.bmp", 0x123456);
    picture(base / "data" / "inner.bmp", 0x654321);
    fs::create_directories(base / "data" / "sub");
    picture(base / "data" / "sub" / "deep.bmp", 0x222222);
    fs::create_symlink(base / "secret.bmp", base / "data" / "link.bmp");
    // Real pictures lie outside the data folder, in a subfolder and behind a link, so an empty
    // cache shows that such names are refused and not merely that no file was found.
    for (const char* name : {"../secret.bmp", "..\\secret.bmp", "sub/deep.bmp", "/tmp/../secret.bmp", "", "..",
                             "link.bmp", "C:secret.bmp", "missing.bmp"}) {
        send(name);
        EXPECT_EQ(cached(), std::set<std::string>{}) << name;
    }
    // The event mask is put back even when a name is refused; otherwise the task window would stay
    // without events.
    EXPECT_EQ(display.other.back(), "mask 1 -1");
    send(nullptr);
    EXPECT_EQ(display.other.back(), "mask 1 -1");
}

TEST_F(CacheFolders, AFileThatIsNoPictureIsSkippedAndAnUnwritableCacheIsReported) {
    {
        FILE* f = std::fopen((base / "data" / "notes.bmp").c_str(), "wb");
        std::fputs("not a bitmap", f);
        std::fclose(f);
    }
    send("notes.bmp");
    EXPECT_EQ(cached(), std::set<std::string>{});
    EXPECT_EQ(display.messages, Log{});

    picture(base / "data" / "park.bmp", 0x445566);
    std::string name = name_for(0x445566);
    // A folder with exactly the target's name makes the write fail even for a user whom file
    // permissions do not stop.
    fs::create_directories(base / "online" / "cache" / name);  // a folder in the file's place
    send("park.bmp");
    ASSERT_EQ(display.messages.size(), 1u);
    EXPECT_EQ(display.messages[0], "note: " + name + " error creating cache, crc=" + name.substr(0, 8) + ".");
}

TEST(PictureCacheBeforeLoad, APictureBeforeTheFoldersAreKnownIsDropped) {
    FakeDisplay display;
    // This test stays outside the fixture, which would settle the folders, and it clears whatever
    // an earlier test may have left.
    tavrin_forget_folders();
    TSL_PACKET* p = tsl_packet_new(USER_PACKET, USER_PACKET_BALLPARK_IMAGE);
    tsl_packet_put_string(p, "bp001.bmp");
    xvt_net_receive_packet(p, USER_PACKET_BALLPARK_IMAGE);
    tsl_packet_free(p);
    EXPECT_EQ(display.other, (Log{"mask 1 0", "mask 1 -1"}));
    EXPECT_EQ(display.messages, Log{});
}

}  // namespace

}  // namespace picture_cache_test
