// The BMP reader takes pictures that may have arrived from the other side.
#include <cstddef>
#include <cstdint>

#include "platform/xvt/xvt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    XVT_LIMAGE img = xvt_limage_read_bmp_mem(data, size);
    if (img) {
        int16_t w, h;
        xvt_limage_get_dimensions(img, &w, &h);
        for (int16_t y = 0; y < h; ++y) (void)xvt_limage_get_pixel(img, int16_t(w - 1), y);
        xvt_limage_destroy(img);
    }
    return 0;
}
