// Pictures as the display's data files hold them: uncompressed BMP files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

// Image formats, numbered as XVT numbers them.
enum : int {
    TAVRIN_IMAGE_NONE = 0,
    TAVRIN_IMAGE_CL8 = 1,  // one byte per pixel: an index into the colour table
    TAVRIN_IMAGE_RGB = 2,  // three bytes per pixel: red, green, blue
    TAVRIN_IMAGE_MONO = 3, // one bit per pixel, most significant bit first, rows of (width + 7) / 8 bytes
};

struct TavrinImage {
    int format = TAVRIN_IMAGE_NONE;
    int32_t width = 0, height = 0;
    std::vector<uint32_t> palette;  // 0xRRGGBB, for CL8 and MONO
    std::vector<uint8_t> pixels;    // rows top to bottom, each row_bytes() long
    size_t row_bytes() const;
    const uint8_t* row(int32_t y) const { return pixels.data() + size_t(y) * row_bytes(); }
};

// Reads a BMP file of 1, 4, 8, 24 or 32 bits per pixel, uncompressed. 1-bit
// pictures become MONO, 4- and 8-bit ones CL8, the others RGB. Nothing for a
// file that is not such a picture or is larger than 8192 x 8192.
std::optional<TavrinImage> tavrin_read_bmp(const std::filesystem::path& path);
std::optional<TavrinImage> tavrin_decode_bmp(const uint8_t* data, size_t size);
// Writes the picture as a BMP file (MONO 1-bit, CL8 8-bit, RGB 24-bit).
bool tavrin_write_bmp(const TavrinImage& image, FILE* out);
