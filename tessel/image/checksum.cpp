#include "tessel/image/checksum.h"

uint32_t tsl_image_checksum(XVT_LIMAGE image) {
    int16_t width = 0, height = 0;
    xvt_limage_get_dimensions(image, &width, &height);
    long n = 0;
    switch (xvt_limage_get_format(image)) {
        case XVT_IMAGE_CL8:
            n = width;
            break;
        case XVT_IMAGE_RGB:
            n = long(width) * 3;
            break;
        case XVT_IMAGE_MONO:
            n = width / 8;
            break;
        default:
            n = 0;
    }
    // Shifting distributes over the wrapping sum: the bytes at each position
    // mod 24 are added up first (24 plain running sums, which the compiler
    // keeps in vector registers) and shifted once at the end.
    constexpr int kSpan = 24;
    uint32_t lane[kSpan] = {};
    for (int16_t row = 0; row < height && n > 0; ++row) {
        const uint8_t* line = xvt_limage_get_scanline(image, row);
        if (!line) break;
        long i = 0;
        for (; i + kSpan <= n; i += kSpan)
            for (int j = 0; j < kSpan; ++j) lane[j] += line[i + j];
        for (int j = 0; i < n; ++i, ++j) lane[j] += line[i];
    }
    uint32_t sum = 0;
    for (int j = 0; j < kSpan; ++j) sum += lane[j] << j;
    return sum == 0 ? 0xFFFFFFFFu : sum;
}
