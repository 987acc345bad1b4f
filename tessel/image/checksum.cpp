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
    uint32_t sum = 0;
    for (int16_t row = 0; row < height && n > 0; ++row) {
        const uint8_t* line = xvt_limage_get_scanline(image, row);
        if (!line) break;
        for (long i = 0; i < n; ++i) sum += uint32_t(line[i]) << (i % 24);
    }
    return sum == 0 ? 0xFFFFFFFFu : sum;
}
