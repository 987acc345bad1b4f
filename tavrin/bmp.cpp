/*
 * Converts between uncompressed Windows bitmaps and TavrinImage. In memory, rows run from the top
 * without padding, colour pixels are red, green, blue and palette entries are 0xRRGGBB; in the
 * file, rows usually run from the bottom, are padded to four bytes and store blue first.
 * tavrin_read_bmp loads a file whole and hands it to tavrin_decode_bmp, which checks each area
 * against the size before reading it. tavrin_write_bmp builds the file in memory and writes it in
 * one go. Depths 4 and 32 are widened or cut to 8 and 24 on loading, so they are not written back
 * as they were.
 */
#include "tavrin/bmp.h"

#include <fstream>
#include <iterator>

namespace {

// Bounds the memory an image can claim and, through kMaxFile, the bytes read from a file.
constexpr int32_t kMaxSide = 8192;

// Built from single bytes, so neither alignment nor the byte order of the machine matters.
uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
void put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

}  // namespace

size_t TavrinImage::row_bytes() const {
    switch (format) {
        case TAVRIN_IMAGE_CL8: return size_t(width);
        case TAVRIN_IMAGE_RGB: return size_t(width) * 3;
        // Eight pixels to a byte, rounded up: a width of 10 takes 2 bytes.
        case TAVRIN_IMAGE_MONO: return (size_t(width) + 7) / 8;
        default: return 0;
    }
}

std::optional<TavrinImage> tavrin_decode_bmp(const uint8_t* d, size_t size) {
    // 54 is the 14-byte file header plus the smallest info header accepted, 40 bytes. It also
    // keeps size - 14 below from wrapping.
    if (size < 54 || d[0] != 'B' || d[1] != 'M') return std::nullopt;
    uint32_t pixel_offset = le32(d + 10);
    uint32_t header = le32(d + 14);
    if (header < 40 || header > size - 14) return std::nullopt;
    int32_t width = int32_t(le32(d + 18));
    int32_t height = int32_t(le32(d + 22));
    uint16_t bits = le16(d + 28);
    uint32_t compression = le32(d + 30);
    uint32_t colours_used = le32(d + 46);
    bool top_down = height < 0;
    // This value has no positive counterpart, so it must go before the negation.
    if (height == INT32_MIN) return std::nullopt;
    if (top_down) height = -height;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || compression != 0) return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;

    TavrinImage image;
    image.width = width;
    image.height = height;
    image.format = bits == 1 ? TAVRIN_IMAGE_MONO : bits <= 8 ? TAVRIN_IMAGE_CL8 : TAVRIN_IMAGE_RGB;
    if (bits <= 8) {
        // A count of 0 stands for the full table, 16 entries at 4 bits.
        uint32_t count = colours_used ? colours_used : (1u << bits);
        if (count > (1u << bits)) return std::nullopt;
        size_t table = 14 + size_t(header);
        // The table has to end inside the file and before the pixels start.
        if (table + size_t(count) * 4 > size || table + size_t(count) * 4 > pixel_offset) return std::nullopt;
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* e = d + table + 4 * i;
            image.palette.push_back(uint32_t(e[2]) << 16 | uint32_t(e[1]) << 8 | e[0]);
        }
    }
    // Rows are padded to whole 32-bit words: 10 pixels of 24 bits are 240 bits, so 8 words or 32
    // bytes.
    size_t stride = ((size_t(width) * bits + 31) / 32) * 4;
    // The offset is tested first so that the subtraction cannot wrap.
    if (pixel_offset > size || stride * size_t(height) > size - pixel_offset) return std::nullopt;

    image.pixels.resize(image.row_bytes() * size_t(height));
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* src = d + pixel_offset + stride * size_t(top_down ? y : height - 1 - y);
        uint8_t* dst = image.pixels.data() + image.row_bytes() * size_t(y);
        switch (bits) {
            case 1: std::copy(src, src + image.row_bytes(), dst); break;
            case 4:
                // The high half of a byte is the left pixel: 0x5A gives 5, then 10.
                for (int32_t x = 0; x < width; ++x) dst[x] = (x % 2 == 0) ? src[x / 2] >> 4 : src[x / 2] & 0x0F;
                break;
            case 8: std::copy(src, src + width, dst); break;
            default: {
                // With 32 bits the fourth byte of each pixel is dropped.
                int bpp = bits / 8;
                for (int32_t x = 0; x < width; ++x) {
                    dst[3 * x] = src[bpp * x + 2];
                    dst[3 * x + 1] = src[bpp * x + 1];
                    dst[3 * x + 2] = src[bpp * x];
                }
            }
        }
    }
    // An index past the colour table would point nowhere: clamp it.
    if (image.format == TAVRIN_IMAGE_CL8 && !image.palette.empty())
        for (uint8_t& p : image.pixels)
            if (p >= image.palette.size()) p = uint8_t(image.palette.size() - 1);
    return image;
}

std::optional<TavrinImage> tavrin_read_bmp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    constexpr std::streamsize kMaxFile = std::streamsize(kMaxSide) * kMaxSide * 4 + (1 << 20);
    std::vector<uint8_t> bytes;
    char buffer[65536];
    // The last, partly filled read fails but still leaves bytes in the buffer; gcount() picks them
    // up.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        if (std::streamsize(bytes.size()) > kMaxFile) return std::nullopt;
    }
    return tavrin_decode_bmp(bytes.data(), bytes.size());
}

bool tavrin_write_bmp(const TavrinImage& image, FILE* out) {
    int bits = image.format == TAVRIN_IMAGE_MONO ? 1 : image.format == TAVRIN_IMAGE_CL8 ? 8 : 24;
    if (image.format != TAVRIN_IMAGE_MONO && image.format != TAVRIN_IMAGE_CL8 && image.format != TAVRIN_IMAGE_RGB)
        return false;
    // The size must match exactly, since the rows below are read through bare pointers.
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != image.row_bytes() * size_t(image.height))
        return false;
    std::vector<uint32_t> palette = image.palette;
    if (bits == 1 && palette.size() != 2) palette = {0x000000, 0xFFFFFF};
    // An empty table would put 0 in the header's colour count, which readers take as 256 entries.
    if (bits == 8 && palette.empty()) palette.assign(1, 0);
    if (bits == 24) palette.clear();
    size_t stride = ((size_t(image.width) * bits + 31) / 32) * 4;
    size_t offset = 14 + 40 + palette.size() * 4;
    size_t file_size = offset + stride * size_t(image.height);
    std::vector<uint8_t> b;
    b.reserve(file_size);
    b.push_back('B');
    b.push_back('M');
    put32(b, uint32_t(file_size));
    put32(b, 0);
    put32(b, uint32_t(offset));
    put32(b, 40);
    put32(b, uint32_t(image.width));
    put32(b, uint32_t(image.height));
    put16(b, 1);
    put16(b, uint16_t(bits));
    put32(b, 0);
    put32(b, uint32_t(stride * size_t(image.height)));
    put32(b, 2835);
    put32(b, 2835);
    put32(b, uint32_t(palette.size()));
    put32(b, 0);
    for (uint32_t c : palette) put32(b, c & 0xFFFFFF);
    for (int32_t y = image.height - 1; y >= 0; --y) {
        const uint8_t* src = image.row(y);
        size_t start = b.size();
        if (bits == 24) {
            for (int32_t x = 0; x < image.width; ++x) {
                b.push_back(src[3 * x + 2]);
                b.push_back(src[3 * x + 1]);
                b.push_back(src[3 * x]);
            }
        } else {
            b.insert(b.end(), src, src + image.row_bytes());
        }
        // Fills the row with zeros up to the stride.
        b.resize(start + stride, 0);
    }
    return std::fwrite(b.data(), 1, b.size(), out) == b.size();
}
