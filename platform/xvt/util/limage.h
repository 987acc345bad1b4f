// The local image record behind XVT_LIMAGE (shared by the image and BMP
// sources of this folder only).
#pragma once

#include <vector>

#include "platform/xvt/xvt.h"

struct xvt_limage {
    uint32_t magic;
    int16_t format;
    int16_t width;
    int16_t height;
    long hres;
    long vres;
    int16_t ncolors;
    COLOR clut[256];
    long stride;  // bytes per row
    std::vector<uint8_t> pixels;
};

inline constexpr uint32_t XVT_LIMAGE_MAGIC = 0x494D4147u;  // "IMAG"
// Largest pixel buffer an image may hold, so that a file's header cannot
// ask for an absurd allocation.
inline constexpr size_t XVT_LIMAGE_MAX_BYTES = size_t(256) << 20;

inline xvt_limage* xvt_limage_checked(XVT_LIMAGE img) {
    return img && img->magic == XVT_LIMAGE_MAGIC ? img : nullptr;
}
