// Checksum, JPEG compression into buffers and decoding back, and the
// display side's assembly of IMAGE packets.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "tessel/core/packet.h"
#include "tessel/image/checksum.h"
#include "tessel/image/jpeg.h"
#include "tessel/image/receiver.h"

namespace {

using Image = std::unique_ptr<xvt_limage, decltype(&xvt_limage_destroy)>;
// The deleter goes in by pointer with each image; unique_ptr skips it for null, so a failed decode
// can be wrapped first and tested afterwards.
Image make(int16_t format, int16_t w, int16_t h) { return Image(xvt_limage_create(format, w, h), xvt_limage_destroy); }

// A smooth picture (JPEG keeps smooth pictures close).
Image gradient(int16_t w, int16_t h) {
    // Red grows with x and green with y while blue stays at 128. At width 160 the last column has
    // red 159 * 255 / 160 = 253, so the ramps stop just short of 255.
    Image im = make(XVT_IMAGE_RGB, w, h);
    for (int16_t y = 0; y < h; ++y)
        for (int16_t x = 0; x < w; ++x)
            xvt_limage_set_pixel(im.get(), x, y, XVT_MAKE_COLOR(x * 255 / w, y * 255 / h, 128));
    return im;
}

// What a sink was handed: the joined stream, the size of each call's data, and the sum of the last
// flags, which is 1 when exactly one call was marked as the end.
struct Collected {
    std::vector<uint8_t> bytes;
    std::vector<size_t> chunks;
    int lasts = 0;
};
// Sink callback, with the Collected as its context. Returning 1 lets compression go on, while 0
// makes it fail, as the refusing sink further down shows.
int collect(void* c, const uint8_t* data, size_t n, int last) {
    auto* s = static_cast<Collected*>(c);
    s->bytes.insert(s->bytes.end(), data, data + n);
    s->chunks.push_back(n);
    s->lasts += last;
    return 1;
}

// Largest channel difference over the whole picture, and the mean one.
void compare(XVT_LIMAGE a, XVT_LIMAGE b, int* max_diff, double* mean_diff) {
    int16_t w, h;
    xvt_limage_get_dimensions(a, &w, &h);
    long total = 0;
    *max_diff = 0;
    for (int16_t y = 0; y < h; ++y)
        for (int16_t x = 0; x < w; ++x) {
            COLOR p = xvt_limage_get_pixel(a, x, y), q = xvt_limage_get_pixel(b, x, y);
            for (int shift : {16, 8, 0}) {
                int d = std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
                total += d;
                if (d > *max_diff) *max_diff = d;
            }
        }
    *mean_diff = double(total) / (double(w) * h * 3);
}

}  // namespace

// Each counted byte is shifted left by its index modulo 24 and added. In the 9-pixel row, 24 bytes
// of 1 give 2^24 - 1 and the remaining three give 1 + 2 + 4 = 7. The indexed case shows the index
// starting again on each row: two rows of 2 + 4 + 8 make 28, where a running index would give 126.
TEST(ImageChecksum, KnownSums) {
    struct Case {
        const char* name;
        int16_t format, width, height;
        uint8_t fill;
        uint32_t expect;
    };
    const Case cases[] = {
        // Nothing but zeroes sums to 0, which is reserved for "no check".
        {"all black rgb", XVT_IMAGE_RGB, 100, 80, 0, 0xFFFFFFFFu},
        // 27 bytes of 1: the shifts run 0..23, then 0, 1, 2 again.
        {"index wraps at 24", XVT_IMAGE_RGB, 9, 1, 1, 0x00FFFFFFu + 7},
        // width 12: only 12 / 8 = 1 byte per row counts, for each of 3 rows.
        {"mono covers width / 8 bytes", XVT_IMAGE_MONO, 12, 3, 0xFF, 3 * 0xFF},
        {"mono narrower than a byte", XVT_IMAGE_MONO, 7, 2, 0xFF, 0xFFFFFFFFu},
        // width 3, 2 rows of bytes 2: 2 + 4 + 8 each.
        {"indexed covers width bytes", XVT_IMAGE_CL8, 3, 2, 2, 2 * 14},
    };
    for (const auto& c : cases) {
        Image im = make(c.format, c.width, c.height);
        // The whole scanline is filled, beyond the bytes that count, so a mono row of width 12 has
        // 0xFF in its second byte too and the sum would show it if taken in.
        for (int16_t y = 0; y < c.height; ++y)
            std::memset(xvt_limage_get_scanline(im.get(), y), c.fill, size_t(xvt_limage_get_scanline_size(im.get())));
        EXPECT_EQ(tsl_image_checksum(im.get()), c.expect) << c.name;
    }
    EXPECT_EQ(tsl_image_checksum(nullptr), 0xFFFFFFFFu);
}

TEST(ImageChecksum, RgbBytesInScanlineOrder) {
    Image im = make(XVT_IMAGE_RGB, 2, 1);
    // Six different values make the order visible: the expected sum is 321, and with red and blue
    // swapped it would be 267.
    xvt_limage_set_pixel(im.get(), 0, 0, XVT_MAKE_COLOR(1, 2, 3));
    xvt_limage_set_pixel(im.get(), 1, 0, XVT_MAKE_COLOR(4, 5, 6));
    // red, green, blue of each pixel at byte indexes 0..5
    EXPECT_EQ(tsl_image_checksum(im.get()), 1u + (2u << 1) + (3u << 2) + (4u << 3) + (5u << 4) + (6u << 5));
}

TEST(Jpeg, RoundTripKeepsPixelsAndFillsWholeBuffers) {
    Image src = gradient(160, 120);
    Collected out;
    TSL_JPEG_SINK sink{collect, &out, 1000};
    char error[200];
    ASSERT_EQ(tsl_jpeg_compress(src.get(), 90, 0, &sink, error, sizeof error), 1) << error;
    ASSERT_GE(out.chunks.size(), 2u);
    for (size_t i = 0; i + 1 < out.chunks.size(); ++i) EXPECT_EQ(out.chunks[i], 1000u);
    EXPECT_LE(out.chunks.back(), 1000u);
    EXPECT_EQ(out.lasts, 1);

    Image back(tsl_jpeg_decode(out.bytes.data(), out.bytes.size()), xvt_limage_destroy);
    ASSERT_TRUE(back);
    int16_t w, h;
    xvt_limage_get_dimensions(back.get(), &w, &h);
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 120);
    int max_diff;
    double mean_diff;
    compare(src.get(), back.get(), &max_diff, &mean_diff);
    // JPEG is lossy, so the picture is judged by tolerance: the mean catches an overall shift, the
    // maximum a single badly wrong pixel.
    EXPECT_LT(mean_diff, 2.0);
    EXPECT_LT(max_diff, 24);
}

TEST(Jpeg, GrayscaleHasOneComponentOfTheMean) {
    Image src = make(XVT_IMAGE_RGB, 32, 16);
    // RCT runs top, left, bottom, right, so this covers all 16 rows and 32 columns.
    RCT all{0, 0, 16, 32};
    xvt_limage_fill_rect(src.get(), XVT_MAKE_COLOR(200, 100, 30), &all);
    Collected out;
    TSL_JPEG_SINK sink{collect, &out, 4096};
    ASSERT_EQ(tsl_jpeg_compress(src.get(), 100, 1, &sink, nullptr, 0), 1);
    // SOF0 marker: precision, height, width, then the component count.
    const uint8_t marker[] = {0xFF, 0xC0};
    auto sof = std::search(out.bytes.begin(), out.bytes.end(), std::begin(marker), std::end(marker));
    ASSERT_NE(sof, out.bytes.end());
    // Index 9 follows two marker bytes, two of segment length, one of precision, two of height and
    // two of width.
    EXPECT_EQ(sof[9], 1);
    Image back(tsl_jpeg_decode(out.bytes.data(), out.bytes.size()), xvt_limage_destroy);
    ASSERT_TRUE(back);
    COLOR c = xvt_limage_get_pixel(back.get(), 5, 5);
    // The plain mean is 330 / 3 = 110. The usual JPEG luma weights would give about 122 for this
    // colour, outside the tolerance of 2, so the two ways of making grey are told apart.
    for (int shift : {16, 8, 0}) EXPECT_NEAR(int((c >> shift) & 0xFF), (200 + 100 + 30) / 3, 2);
}

TEST(Jpeg, IndexedImageTravelsAsItsColours) {
    Image src = make(XVT_IMAGE_CL8, 40, 40);
    xvt_limage_set_ncolors(src.get(), 2);
    xvt_limage_set_clut(src.get(), 0, XVT_MAKE_COLOR(0, 0, 255));
    xvt_limage_set_clut(src.get(), 1, XVT_MAKE_COLOR(255, 255, 0));
    for (int16_t y = 0; y < 40; ++y)
        for (int16_t x = 0; x < 40; ++x) xvt_limage_set_index(src.get(), x, y, x < 20 ? 0 : 1);
    Collected out;
    TSL_JPEG_SINK sink{collect, &out, 4096};
    ASSERT_EQ(tsl_jpeg_compress(src.get(), 90, 0, &sink, nullptr, 0), 1);
    Image back(tsl_jpeg_decode(out.bytes.data(), out.bytes.size()), xvt_limage_destroy);
    ASSERT_TRUE(back);
    // Both samples lie 15 columns from the colour edge at x = 20, because JPEG smears colours
    // around a sharp edge.
    COLOR left = xvt_limage_get_pixel(back.get(), 5, 20), right = xvt_limage_get_pixel(back.get(), 35, 20);
    EXPECT_NEAR(int(left & 0xFF), 255, 12);
    EXPECT_NEAR(int((right >> 16) & 0xFF), 255, 12);
    EXPECT_NEAR(int(right & 0xFF), 0, 12);
}

// libjpeg's default error handler calls exit(), which would end the whole test run; here a failed
// compression has to return 0 and a failed decode null.
TEST(Jpeg, ErrorsComeBackInsteadOfEndingTheProcess) {
    Image src = gradient(64, 64);
    // A sink that refuses: libjpeg's write error is caught and reported.
    TSL_JPEG_SINK refusing{[](void*, const uint8_t*, size_t, int) { return 0; }, nullptr, 256};
    char error[200];
    EXPECT_EQ(tsl_jpeg_compress(src.get(), 75, 0, &refusing, error, sizeof error), 0);
    EXPECT_STRNE(error, "");

    // Streams that are not JPEG, or are cut short of their header, decode to nothing.
    const uint8_t junk[] = {0x00, 0x01, 0x02, 0x03};
    EXPECT_EQ(tsl_jpeg_decode(junk, sizeof junk), nullptr);
    Collected out;
    TSL_JPEG_SINK sink{collect, &out, 4096};
    ASSERT_EQ(tsl_jpeg_compress(src.get(), 75, 0, &sink, nullptr, 0), 1);
    EXPECT_EQ(tsl_jpeg_decode(out.bytes.data(), 100), nullptr);
    // Cut inside the picture data: still no crash; whatever comes back has the full size.
    XVT_LIMAGE cut = tsl_jpeg_decode(out.bytes.data(), out.bytes.size() - 40);
    if (cut) xvt_limage_destroy(cut);
}

TEST(Jpeg, BufferSizeFollowsTheSendBuffer) {
    // No socket option can be read from descriptor -1, so the size falls back to 4096.
    EXPECT_EQ(tsl_jpeg_buffer_size(-1), 4096u);
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    int want = 6000;
    ASSERT_EQ(::setsockopt(fds[0], SOL_SOCKET, SO_SNDBUF, &want, sizeof want), 0);
    int got = 0;
    socklen_t len = sizeof got;
    // The size is read back because the kernel may change a request: Linux doubles it, so 6000
    // becomes 12000 and the expected buffer 12000 - 28 = 11972.
    ASSERT_EQ(::getsockopt(fds[0], SOL_SOCKET, SO_SNDBUF, &got, &len), 0);
    EXPECT_EQ(tsl_jpeg_buffer_size(fds[0]), got <= 32000 ? size_t(got - 28) : 4096u);
    want = 1 << 20;  // far above 32000
    ASSERT_EQ(::setsockopt(fds[0], SOL_SOCKET, SO_SNDBUF, &want, sizeof want), 0);
    EXPECT_EQ(tsl_jpeg_buffer_size(fds[0]), 4096u);
    ::close(fds[0]);
    ::close(fds[1]);
}

namespace {

// Starts a packet with the window id that the receiver matches against its upload; the caller
// appends the fields its code needs and frees the packet.
TSL_PACKET* image_packet(uint16_t code, uint32_t window) {
    TSL_PACKET* p = tsl_packet_new(IMAGE_PACKET, code);
    tsl_packet_put_long(p, int32_t(window));
    return p;
}

}  // namespace

TEST(ImageReceiver, AssemblesAnUploadAndRefusesWhatIsOutOfOrder) {
    Image src = gradient(48, 32);
    Collected out;
    TSL_JPEG_SINK sink{collect, &out, 700};
    ASSERT_EQ(tsl_jpeg_compress(src.get(), 90, 0, &sink, nullptr, 0), 1);

    TSL_IMAGE_RECEIVER r;
    TSL_PACKET* begin = image_packet(TSL_IMAGE_BEGIN, 7);
    tsl_packet_put_ushort(begin, 1);
    tsl_packet_put_long(begin, 0x1234);
    // A checksum other than 0 makes the begin an offer, which the sender needs answered; a begin
    // with checksum 0, as sent further down, goes straight on to the data.
    EXPECT_EQ(tsl_image_receive(&r, begin), TSL_IMAGE_STEP_OFFER);
    EXPECT_EQ(r.checksum, 0x1234u);
    tsl_packet_free(begin);
    size_t at = 0;
    for (size_t i = 0; i < out.chunks.size(); ++i) {
        bool last = i + 1 == out.chunks.size();
        TSL_PACKET* p = image_packet(last ? TSL_IMAGE_END : TSL_IMAGE_DATA, 7);
        tsl_packet_put_bytes(p, out.bytes.data() + at, int16_t(out.chunks[i]));
        at += out.chunks[i];
        EXPECT_EQ(tsl_image_receive(&r, p), last ? TSL_IMAGE_STEP_COMPLETE : TSL_IMAGE_STEP_MORE);
        tsl_packet_free(p);
    }
    // Taking the picture passes its ownership to the caller and leaves the receiver without a
    // running upload, so the data packet sent next is refused.
    Image back(tsl_image_receiver_take(&r), xvt_limage_destroy);
    ASSERT_TRUE(back);
    int max_diff;
    double mean_diff;
    compare(src.get(), back.get(), &max_diff, &mean_diff);
    EXPECT_LT(mean_diff, 3.0);

    // Data with no upload running, data for another window, a palette count
    // above 256 or longer than the packet: all dropped.
    TSL_PACKET* stray = image_packet(TSL_IMAGE_DATA, 7);
    tsl_packet_put_bytes(stray, "ab", 2);
    EXPECT_EQ(tsl_image_receive(&r, stray), TSL_IMAGE_STEP_BAD);
    tsl_packet_free(stray);

    TSL_PACKET* b2 = image_packet(TSL_IMAGE_BEGIN, 7);
    tsl_packet_put_ushort(b2, 1);
    tsl_packet_put_long(b2, 0);
    EXPECT_EQ(tsl_image_receive(&r, b2), TSL_IMAGE_STEP_MORE);
    tsl_packet_free(b2);
    TSL_PACKET* other = image_packet(TSL_IMAGE_DATA, 8);
    tsl_packet_put_bytes(other, "ab", 2);
    // Data for window 8 is more than skipped: it also ends the upload running for window 7.
    EXPECT_EQ(tsl_image_receive(&r, other), TSL_IMAGE_STEP_BAD);
    EXPECT_EQ(r.active, 0);
    tsl_packet_free(other);

    for (uint16_t count : {uint16_t(257), uint16_t(3)}) {
        TSL_PACKET* pal = image_packet(TSL_IMAGE_PALETTE, 7);
        tsl_packet_put_ushort(pal, count);
        tsl_packet_put_long(pal, 0x00FF0000);
        EXPECT_EQ(tsl_image_receive(&r, pal), TSL_IMAGE_STEP_BAD) << count;
        tsl_packet_free(pal);
    }
}
