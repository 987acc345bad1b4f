// Local images: scanline layout, colour tables, BMP round trips at every
// depth, and scaled transfer.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/xvt/xvt.h"
#include "tests/scoped_path.h"

namespace {

// Checks in-memory images from single bytes up to whole files and scaled copies. A small owner
// destroys each image at the end of its scope and converts to the raw handle, so it can be passed
// straight to the library calls. A pattern builder supplies images with known pixels, colour table
// and resolution; the BMP tests write these to memory or disk, read them back and compare. Writing
// to memory takes two calls, one with a null buffer to learn the size and one to fill a buffer of
// that size.
struct Img {
    XVT_LIMAGE p;
    explicit Img(XVT_LIMAGE img) : p(img) {}
    ~Img() { xvt_limage_destroy(p); }
    operator XVT_LIMAGE() const { return p; }
};

TEST(Image, ScanlineByteOrderIsFixed) {
    Img rgb(xvt_limage_create(XVT_IMAGE_RGB, 3, 2));
    xvt_limage_set_pixel(rgb, 1, 1, 0x00112233u);
    // Three pixels of 3 bytes give 9: scanlines in memory are not padded to a multiple of four as
    // BMP rows are.
    EXPECT_EQ(xvt_limage_get_scanline_size(rgb), 9);
    const uint8_t* row = xvt_limage_get_scanline(rgb, 1);
    // Pixel 1 starts at byte 1 * 3 = 3 of its row.
    EXPECT_EQ(row[3], 0x11);  // red, green, blue
    EXPECT_EQ(row[4], 0x22);
    EXPECT_EQ(row[5], 0x33);
    // The standard colour's index byte is not part of the pixel.
    xvt_limage_set_pixel(rgb, 0, 0, COLOR_RED);
    EXPECT_EQ(xvt_limage_get_pixel(rgb, 0, 0), 0x00FF0000u);

    Img mono(xvt_limage_create(XVT_IMAGE_MONO, 10, 1));
    // Ten pixels at one bit each round up to 2 bytes.
    EXPECT_EQ(xvt_limage_get_scanline_size(mono), 2);
    xvt_limage_set_pixel(mono, 0, 0, 0x00FFFFFFu);  // white is entry 1
    xvt_limage_set_pixel(mono, 9, 0, 0x00FFFFFFu);
    row = xvt_limage_get_scanline(mono, 0);
    EXPECT_EQ(row[0], 0x80);  // most significant bit first
    // Pixel 9 is bit 9 - 8 = 1 of the second byte, counted from the top: 0x80 >> 1 = 0x40.
    EXPECT_EQ(row[1], 0x40);

    Img cl8(xvt_limage_create(XVT_IMAGE_CL8, 4, 1));
    xvt_limage_set_ncolors(cl8, 3);
    xvt_limage_set_clut(cl8, 0, COLOR_BLACK);
    xvt_limage_set_clut(cl8, 1, COLOR_RED);
    xvt_limage_set_clut(cl8, 2, COLOR_BLUE);
    // 0xF0 is 15 away from blue's 0xFF and 240 from black. The pixel keeps only the index, so it
    // reads back as the table's 0xFF and not as the colour that was set.
    xvt_limage_set_pixel(cl8, 2, 0, 0x000000F0u);  // nearest entry: blue
    EXPECT_EQ(xvt_limage_get_scanline(cl8, 0)[2], 2);
    EXPECT_EQ(xvt_limage_get_pixel(cl8, 2, 0), 0x000000FFu);
    EXPECT_EQ(xvt_limage_get_clut(cl8, 1), COLOR_RED);
    EXPECT_EQ(xvt_limage_get_clut(cl8, 3), COLOR_BLACK);  // beyond the table

    // Out of range and null images do nothing and read as 0.
    xvt_limage_set_pixel(cl8, 4, 0, COLOR_RED);
    EXPECT_EQ(xvt_limage_get_pixel(cl8, -1, 0), 0u);
    EXPECT_EQ(xvt_limage_get_scanline(cl8, 1), nullptr);
    EXPECT_EQ(xvt_limage_get_pixel(nullptr, 0, 0), 0u);
    EXPECT_EQ(xvt_limage_create(XVT_IMAGE_RGB, 0, 5), nullptr);
    EXPECT_EQ(xvt_limage_create(4, 5, 5), nullptr);
}

// An image with a distinct value in every pixel that its depth can hold.
XVT_LIMAGE pattern(int16_t format, int ncolors, int16_t w, int16_t h) {
    // The caller owns the returned image; the tests hand it to Img at once.
    XVT_LIMAGE img = xvt_limage_create(format, w, h);
    if (format != XVT_IMAGE_RGB) {
        xvt_limage_set_ncolors(img, int16_t(ncolors));
        // Entries 0 and 1 come out as (0, 255, 0) and (7, 254, 3), so even a mono image has a
        // table other than black and white, and a round trip must carry the table to match.
        for (int i = 0; i < ncolors; ++i) xvt_limage_set_clut(img, int16_t(i), XVT_MAKE_COLOR(i * 7, 255 - i, i * 3));
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Indexed formats are given the index itself, which bypasses the nearest-colour
            // search. With 16 colours, x = 6 and y = 5 give (18 + 5) % 16 = 7.
            if (format == XVT_IMAGE_RGB)
                xvt_limage_set_pixel(img, int16_t(x), int16_t(y), XVT_MAKE_COLOR(x * 9, y * 13, x ^ y));
            else
                xvt_limage_set_index(img, int16_t(x), int16_t(y), int16_t((x * 3 + y) % ncolors));
        }
    // The two values differ so that swapping horizontal and vertical would show.
    xvt_limage_set_resolution(img, 96, 150);
    return img;
}

TEST(Image, BmpRoundTripAtEachDepth) {
    // BMP rows are padded to 4 bytes: 13 one-bit pixels take 2 bytes and 2 of padding, 7 four-bit
    // pixels take 4 with half a byte unused, 5 eight-bit pixels pad to 8, and 3 RGB pixels go from
    // 9 to 12.
    struct Case {
        int bits;
        int16_t format;
        int ncolors;
        int16_t width;  // odd widths exercise row padding and partial bytes
    } cases[] = {
        {1, XVT_IMAGE_MONO, 2, 13},
        {4, XVT_IMAGE_CL8, 16, 7},
        {8, XVT_IMAGE_CL8, 200, 5},
        {24, XVT_IMAGE_RGB, 0, 3},
    };
    for (const auto& c : cases) {
        Img src(pattern(c.format, c.ncolors, c.width, 6));
        // A null buffer only asks for the size; the second call must report the same number after
        // filling the buffer.
        size_t n = xvt_limage_write_bmp_depth(src, c.bits, nullptr, 0);
        ASSERT_GT(n, 0u) << c.bits;
        std::vector<uint8_t> file(n);
        ASSERT_EQ(xvt_limage_write_bmp_depth(src, c.bits, file.data(), file.size()), n);
        EXPECT_EQ(file[28], c.bits);  // bits per pixel in the header
        EXPECT_EQ(file[0], 'B');
        // The default writer picks the same depth.
        EXPECT_EQ(xvt_limage_write_bmp_mem(src, nullptr, 0), n) << c.bits;

        Img back(xvt_limage_read_bmp_mem(file.data(), file.size()));
        ASSERT_NE(back.p, nullptr) << c.bits;
        EXPECT_EQ(xvt_limage_get_format(back), c.format) << c.bits;
        int16_t w, h;
        xvt_limage_get_dimensions(back, &w, &h);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, 6);
        // The table keeps its exact length, 200 and not 256 at 8 bits, and an RGB image reports 0.
        EXPECT_EQ(xvt_limage_get_ncolors(back), c.ncolors);
        long hres, vres;
        xvt_limage_get_resolution(back, &hres, &vres);
        EXPECT_EQ(hres, 96);
        EXPECT_EQ(vres, 150);
        for (int16_t y = 0; y < 6; ++y)
            for (int16_t x = 0; x < c.width; ++x) {
                ASSERT_EQ(xvt_limage_get_pixel(back, x, y), xvt_limage_get_pixel(src, x, y)) << c.bits << " " << x << "," << y;
            }
        // Scanlines come back byte for byte.
        for (int16_t y = 0; y < 6; ++y)
            EXPECT_EQ(0, memcmp(xvt_limage_get_scanline(back, y), xvt_limage_get_scanline(src, y),
                                size_t(xvt_limage_get_scanline_size(src))));
    }
}

TEST(Image, BmpWriterRefusesDepthsThatLoseData) {
    Img cl8(pattern(XVT_IMAGE_CL8, 40, 8, 2));
    // Forty colours exceed the 16 that 4 bits can index and the 2 that one bit can.
    EXPECT_EQ(xvt_limage_write_bmp_depth(cl8, 4, nullptr, 0), 0u);
    EXPECT_EQ(xvt_limage_write_bmp_depth(cl8, 1, nullptr, 0), 0u);
    Img rgb(pattern(XVT_IMAGE_RGB, 0, 8, 2));
    EXPECT_EQ(xvt_limage_write_bmp_depth(rgb, 8, nullptr, 0), 0u);
    EXPECT_EQ(xvt_limage_write_bmp_depth(rgb, 16, nullptr, 0), 0u);
    // A small buffer is refused rather than overrun.
    std::vector<uint8_t> small(20);
    // Twenty bytes cannot hold even the BMP headers.
    EXPECT_EQ(xvt_limage_write_bmp_mem(rgb, small.data(), small.size()), 0u);
}

TEST(Image, BmpReaderRefusesMalformedFiles) {
    // Sixteen colours make the default writer choose 4 bits, which the last case below relies on.
    Img src(pattern(XVT_IMAGE_CL8, 16, 7, 3));
    std::vector<uint8_t> file(xvt_limage_write_bmp_mem(src, nullptr, 0));
    xvt_limage_write_bmp_mem(src, file.data(), file.size());
    // Copies the intact file and overwrites bytes from one offset, so each case differs from a
    // readable file in a single field. The caller keeps offset and length inside the file.
    auto with = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> f = file;
        for (size_t i = 0; i < bytes.size(); ++i) f[at + i] = bytes[i];
        return f;
    };
    // Multi-byte fields are little-endian: the huge width is 2147483647, whose row size in bits no
    // longer fits in 32 bits, and {0, 1, 0, 0} is 256.
    std::vector<std::vector<uint8_t>> bad = {
        std::vector<uint8_t>(file.begin(), file.end() - 1),  // truncated pixels
        with(0, {'X'}),                                      // magic
        with(10, {0xFF, 0xFF, 0, 0}),                        // pixel offset past the end
        with(14, {0xFF, 0xFF, 0, 0}),                        // header size past the end
        with(18, {0, 0, 0, 0}),                              // zero width
        with(18, {0xFF, 0xFF, 0xFF, 0x7F}),                  // huge width
        with(28, {16, 0}),                                   // unsupported depth
        with(30, {1, 0, 0, 0}),                              // compressed
        with(46, {0, 1, 0, 0}),                              // 256 colours at 4 bits
    };
    for (size_t i = 0; i < bad.size(); ++i) EXPECT_EQ(xvt_limage_read_bmp_mem(bad[i].data(), bad[i].size()), nullptr) << i;
    EXPECT_EQ(xvt_limage_read_bmp_mem(nullptr, 0), nullptr);
}

TEST(Image, BmpFileRoundTripAndTopDownRows) {
    auto path = std::filesystem::temp_directory_path() / ("xvt_bmp_" + std::to_string(::getpid()) + ".bmp");
    ScopedPath cleanup(path);
    Img src(pattern(XVT_IMAGE_RGB, 0, 4, 3));
    ASSERT_TRUE(xvt_limage_write_bmp(src, path.c_str()));
    Img back(xvt_limage_read_bmp(path.c_str()));
    ASSERT_NE(back.p, nullptr);
    // The last pixel of the 4 by 3 image, so both its width and its height have to survive.
    EXPECT_EQ(xvt_limage_get_pixel(back, 3, 2), xvt_limage_get_pixel(src, 3, 2));
    std::filesystem::remove(path);
    EXPECT_EQ(xvt_limage_read_bmp(path.c_str()), nullptr);

    // A negative height stores the top row first.
    std::vector<uint8_t> f(xvt_limage_write_bmp_mem(src, nullptr, 0));
    xvt_limage_write_bmp_mem(src, f.data(), f.size());
    // Only the sign changes; the stored rows stay as written, bottom row first. Read as top-down,
    // source row 2 therefore becomes row 0.
    int32_t neg = -3;
    memcpy(&f[22], &neg, 4);
    Img flipped(xvt_limage_read_bmp_mem(f.data(), f.size()));
    ASSERT_NE(flipped.p, nullptr);
    EXPECT_EQ(xvt_limage_get_pixel(flipped, 1, 0), xvt_limage_get_pixel(src, 1, 2));
}

TEST(Image, TransferScales640x442To213x147) {
    // Quadrants of four colours, a one-pixel frame of white.
    Img park(xvt_limage_create(XVT_IMAGE_RGB, 640, 442));
    RCT q;
    // Right and bottom edges are exclusive, so quadrants share the coordinates 320 and 221 without
    // overlapping.
    xvt_rect_set(&q, 0, 0, 320, 221);
    xvt_limage_fill_rect(park, COLOR_RED, &q);
    xvt_rect_set(&q, 320, 0, 640, 221);
    xvt_limage_fill_rect(park, COLOR_GREEN, &q);
    xvt_rect_set(&q, 0, 221, 320, 442);
    xvt_limage_fill_rect(park, COLOR_BLUE, &q);
    xvt_rect_set(&q, 320, 221, 640, 442);
    xvt_limage_fill_rect(park, COLOR_YELLOW, &q);

    Img small(xvt_limage_create(XVT_IMAGE_RGB, 213, 147));
    RCT src, dst;
    xvt_rect_set(&src, 0, 0, 640, 442);
    xvt_rect_set(&dst, 0, 0, 213, 147);
    xvt_limage_transfer(small, park, &dst, &src);

    // The probes sit at the corners and on both sides of each colour boundary. Column 106 maps to
    // 106 * 640 / 213 = 318, left of 320, and column 107 to 321; row 73 maps to 219, above 221,
    // and row 74 to 222.
    struct {
        int16_t x, y;
        COLOR c;
    } probes[] = {
        {0, 0, 0xFF0000}, {106, 73, 0xFF0000}, {107, 0, 0x00FF00}, {212, 73, 0x00FF00},
        {0, 74, 0x0000FF}, {106, 146, 0x0000FF}, {107, 74, 0xFFFF00}, {212, 146, 0xFFFF00},
    };
    for (const auto& p : probes) EXPECT_EQ(xvt_limage_get_pixel(small, p.x, p.y), p.c) << p.x << "," << p.y;

    // Indexed to indexed keeps indices; a destination rectangle partly
    // outside the image is clipped.
    Img a(pattern(XVT_IMAGE_CL8, 16, 4, 4)), b(xvt_limage_create(XVT_IMAGE_CL8, 4, 4));
    RCT off;
    // The rectangle is 8 by 8, but only its first 2 by 2 pixels lie inside the image. The scale
    // still comes from the full rectangle: (3, 3) is offset 1, and 1 * 4 / 8 gives source pixel 0.
    // Scaling to the clipped 2 by 2 part would pick source pixel 2.
    xvt_rect_set(&off, 2, 2, 10, 10);
    xvt_limage_transfer(b, a, &off, nullptr);
    EXPECT_EQ(xvt_limage_get_index(b, 2, 2), xvt_limage_get_index(a, 0, 0));
    EXPECT_EQ(xvt_limage_get_index(b, 3, 3), xvt_limage_get_index(a, 0, 0));  // 8x8 from 4x4: each source pixel twice
    // Pixels outside the destination rectangle keep the 0 they had on creation.
    EXPECT_EQ(xvt_limage_get_index(b, 1, 1), 0);
}

}  // namespace
