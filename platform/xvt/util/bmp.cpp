// BMP files (uncompressed, 1, 4, 8 and 24 bits per pixel). The reader trusts
// nothing in the header: every offset, size and count is checked against
// the bytes at hand before use.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/xvt/util/limage.h"

namespace {

// Bytes are joined low byte first, whatever the machine's own order: 0x36 then 0x01 gives 0x0136.
uint16_t rd16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t rd32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
void wr16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void wr32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;

// Rounds a row up to whole 32-bit words, as BMP rows need: 5 pixels at 24 bits are 120 bits, (120
// + 31) / 32 = 4 words, so 16 bytes for 15 bytes of pixels.
long row_bytes(long width, int bits) { return ((width * bits + 31) / 32) * 4; }

// Pixels per metre from dots per inch, and back.
uint32_t to_ppm(long dpi) { return dpi > 0 ? uint32_t((dpi * 10000 + 127) / 254) : 0; }
// A stored 0 gives no resolution and reads as 72. Both conversions round to the nearest, so 72 is
// written as 2835 and comes back as 72.
long to_dpi(uint32_t ppm) { return ppm ? long((uint64_t(ppm) * 254 + 5000) / 10000) : 72; }

}  // namespace

XVT_LIMAGE xvt_limage_read_bmp_mem(const uint8_t* data, size_t size) {
    // The least size makes the header length at byte 14 readable and keeps size - kFileHeader
    // below from wrapping round.
    if (!data || size < kFileHeader + 12 || data[0] != 'B' || data[1] != 'M') return nullptr;
    uint32_t offset = rd32(data + 10);
    uint32_t hsize = rd32(data + 14);
    if (hsize < kInfoHeader || hsize > size - kFileHeader) return nullptr;
    const uint8_t* h = data + kFileHeader;
    int32_t width = int32_t(rd32(h + 4));
    int32_t height = int32_t(rd32(h + 8));
    uint16_t planes = rd16(h + 12);
    uint16_t bits = rd16(h + 14);
    uint32_t compression = rd32(h + 16);
    uint32_t xppm = rd32(h + 24), yppm = rd32(h + 28);
    uint32_t used = rd32(h + 32);
    bool top_down = height < 0;
    // INT32_MIN has no positive counterpart, so it becomes 0 and the next test turns it down.
    if (top_down) height = height == INT32_MIN ? 0 : -height;
    if (planes != 1 || compression != 0 || width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return nullptr;

    int16_t format = bits == 24 ? XVT_IMAGE_RGB : bits == 1 ? XVT_IMAGE_MONO : XVT_IMAGE_CL8;
    uint32_t ncolors = 0;
    if (bits != 24) {
        uint32_t max = 1u << bits;
        // A count of 0 in the header means a full table, 16 entries at 4 bits.
        ncolors = used ? used : max;
        if (ncolors > max) return nullptr;
        size_t table = kFileHeader + hsize;
        if (table + size_t(ncolors) * 4 > size) return nullptr;
    }
    long stride = row_bytes(width, bits);
    // Testing offset first keeps size - offset from wrapping. The 32767 limit above keeps the
    // product in range and lets the casts to int16_t below hold.
    if (offset > size || size_t(stride) * size_t(height) > size - offset) return nullptr;

    XVT_LIMAGE img = xvt_limage_create(format, int16_t(width), int16_t(height));
    if (!img) return nullptr;
    xvt_limage* im = img;
    if (bits != 24) {
        const uint8_t* t = data + kFileHeader + hsize;
        im->ncolors = int16_t(ncolors);
        for (uint32_t i = 0; i < ncolors; ++i) im->clut[i] = XVT_MAKE_COLOR(t[4 * i + 2], t[4 * i + 1], t[4 * i]);
    }
    im->hres = to_dpi(xppm);
    im->vres = to_dpi(yppm);
    for (int32_t y = 0; y < height; ++y) {
        // Rows normally lie bottom first, so at height 10 the image's row 0 comes from file row 9.
        // A negative height in the header marks rows stored from the top.
        const uint8_t* src = data + offset + size_t(top_down ? y : height - 1 - y) * size_t(stride);
        uint8_t* dst = im->pixels.data() + long(y) * im->stride;
        switch (bits) {
            case 24:
                for (int32_t x = 0; x < width; ++x) {
                    dst[3 * x] = src[3 * x + 2];
                    dst[3 * x + 1] = src[3 * x + 1];
                    dst[3 * x + 2] = src[3 * x];
                }
                break;
            case 8:
                std::memcpy(dst, src, size_t(width));
                break;
            case 4:
                // The left pixel of a pair sits in the high four bits. Each pixel gets a byte of
                // its own, since a 4-bit file becomes an XVT_IMAGE_CL8 image.
                for (int32_t x = 0; x < width; ++x) dst[x] = uint8_t(x & 1 ? src[x / 2] & 0x0F : src[x / 2] >> 4);
                break;
            case 1:
                std::memcpy(dst, src, size_t(im->stride));
                break;
        }
    }
    return img;
}

XVT_LIMAGE xvt_limage_read_bmp(const char* path) {
    if (!path) return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    // One read of the whole file (a picture is read at every screen build).
    std::ostringstream whole;
    whole << in.rdbuf();
    const std::string bytes = std::move(whole).str();
    return xvt_limage_read_bmp_mem(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Returns the file's full size, or 0 when the image cannot be written at this depth or buf is too
// small. A null buf only asks for the size: 5 by 2 pixels at 24 bits need 54 + 2 * 16 = 86 bytes.
size_t xvt_limage_write_bmp_depth(XVT_LIMAGE img, int bits, uint8_t* buf, size_t size) {
    xvt_limage* im = xvt_limage_checked(img);
    if (!im) return 0;
    bool indexed = im->format != XVT_IMAGE_RGB;
    if (bits != 24) {
        // Indexed depths carry the image's own indices, so they must fit.
        if (!indexed || (bits != 1 && bits != 4 && bits != 8)) return 0;
        if (im->ncolors > (1 << bits)) return 0;
        // Pixels can hold indices past ncolors, so the count alone does not settle it. One-bit
        // images need no scan, as their indices are 0 or 1.
        if (im->format == XVT_IMAGE_CL8) {
            for (int y = 0; y < im->height; ++y)
                for (int x = 0; x < im->width; ++x)
                    if (xvt_limage_get_index(img, int16_t(x), int16_t(y)) >= (1 << bits)) return 0;
        }
    }
    uint32_t ncolors = bits == 24 ? 0 : uint32_t(im->ncolors);
    long stride = row_bytes(im->width, bits);
    size_t offset = kFileHeader + kInfoHeader + size_t(ncolors) * 4;
    size_t total = offset + size_t(stride) * size_t(im->height);
    if (!buf) return total;
    if (size < total) return 0;
    // The packing below ORs bits into the rows, so they must start at zero. This also settles the
    // row padding and the header fields not set here, such as compression, where 0 means none.
    std::memset(buf, 0, total);
    buf[0] = 'B';
    buf[1] = 'M';
    wr32(buf + 2, uint32_t(total));
    wr32(buf + 10, uint32_t(offset));
    uint8_t* h = buf + kFileHeader;
    wr32(h, kInfoHeader);
    wr32(h + 4, uint32_t(im->width));
    wr32(h + 8, uint32_t(im->height));
    wr16(h + 12, 1);
    wr16(h + 14, uint32_t(bits));
    wr32(h + 20, uint32_t(size_t(stride) * size_t(im->height)));
    wr32(h + 24, to_ppm(im->hres));
    wr32(h + 28, to_ppm(im->vres));
    wr32(h + 32, ncolors);
    uint8_t* t = h + kInfoHeader;
    for (uint32_t i = 0; i < ncolors; ++i) {
        COLOR c = im->clut[i];
        t[4 * i] = uint8_t(XVT_COLOR_GET_BLUE(c));
        t[4 * i + 1] = uint8_t(XVT_COLOR_GET_GREEN(c));
        t[4 * i + 2] = uint8_t(XVT_COLOR_GET_RED(c));
    }
    for (int y = 0; y < im->height; ++y) {
        uint8_t* dst = buf + offset + size_t(im->height - 1 - y) * size_t(stride);
        for (int x = 0; x < im->width; ++x) {
            if (bits == 24) {
                COLOR c = xvt_limage_get_pixel(img, int16_t(x), int16_t(y));
                dst[3 * x] = uint8_t(XVT_COLOR_GET_BLUE(c));
                dst[3 * x + 1] = uint8_t(XVT_COLOR_GET_GREEN(c));
                dst[3 * x + 2] = uint8_t(XVT_COLOR_GET_RED(c));
                continue;
            }
            int i = xvt_limage_get_index(img, int16_t(x), int16_t(y));
            // Two 4-bit pixels share a byte, the left one high: indices 3 and 10 give 0x3A.
            if (bits == 8)
                dst[x] = uint8_t(i);
            else if (bits == 4)
                dst[x / 2] = uint8_t(dst[x / 2] | (x & 1 ? i : i << 4));
            else if (i)
                dst[x / 8] = uint8_t(dst[x / 8] | (0x80 >> (x & 7)));
        }
    }
    return total;
}

// A new indexed image has 256 table entries, so it goes out at eight bits until
// xvt_limage_set_ncolors lowers the count to 16 or less.
size_t xvt_limage_write_bmp_mem(XVT_LIMAGE img, uint8_t* buf, size_t size) {
    xvt_limage* im = xvt_limage_checked(img);
    if (!im) return 0;
    int bits = 24;
    if (im->format == XVT_IMAGE_MONO) bits = 1;
    // Four bits when every index fits, else eight.
    if (im->format == XVT_IMAGE_CL8) bits = xvt_limage_write_bmp_depth(img, 4, nullptr, 0) ? 4 : 8;
    return xvt_limage_write_bmp_depth(img, bits, buf, size);
}

BOOLEAN xvt_limage_write_bmp(XVT_LIMAGE img, const char* path) {
    if (!path) return FALSE;
    // The first pass only measures and the second fills the buffer. The file is opened after both,
    // so an image that cannot be encoded leaves an existing file untouched.
    size_t n = xvt_limage_write_bmp_mem(img, nullptr, 0);
    if (!n) return FALSE;
    std::vector<uint8_t> bytes(n);
    n = xvt_limage_write_bmp_mem(img, bytes.data(), bytes.size());
    if (!n) return FALSE;
    FILE* f = std::fopen(path, "wb");
    if (!f) return FALSE;
    bool ok = std::fwrite(bytes.data(), 1, n, f) == n;
    // fclose stands first so that the file is closed even after a short write; it also reports
    // errors from flushing buffered data.
    ok = std::fclose(f) == 0 && ok;
    return ok ? TRUE : FALSE;
}
