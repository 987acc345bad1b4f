// Emulation of the game engine's graphics library on the display's game
// window, and the engine's data objects the display program reads.
#include <cstdint>
#include <cstdio>

#include "tessel/core/export.h"

struct GXHEADER {
    uint32_t bitmap;  // off-screen bitmap handle, 0 for none
};

extern "C" {

TSL_EXPORT unsigned char ballpark[256];
TSL_EXPORT FILE* bparkf;
TSL_EXPORT unsigned char vga[512];
TSL_EXPORT int16_t displayon = 1;
TSL_EXPORT int32_t soundblaster = 0;

TSL_EXPORT uint32_t MapPoint(int16_t x, int16_t y) {
    (void)x;
    (void)y;
    return 0;
}

TSL_EXPORT void grDrawCircle(int16_t x, int16_t y, int16_t r, int16_t colour) {
    (void)x;
    (void)y;
    (void)r;
    (void)colour;
}

TSL_EXPORT void grDrawImage(int16_t id, int16_t x, int16_t y, int16_t mode) {
    (void)id;
    (void)x;
    (void)y;
    (void)mode;
}

TSL_EXPORT int16_t gxCreateVirtual(GXHEADER* header, int16_t w, int16_t h) {
    (void)header;
    (void)w;
    (void)h;
    return 0;
}

TSL_EXPORT void gxGetImage(GXHEADER* header, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    (void)header;
    (void)x1;
    (void)y1;
    (void)x2;
    (void)y2;
}

TSL_EXPORT int16_t gxPutImage(GXHEADER* header, int16_t x, int16_t y) {
    (void)header;
    (void)x;
    (void)y;
    return 0;
}

TSL_EXPORT void gxDestroyVirtual(GXHEADER* header) { (void)header; }

TSL_EXPORT void playdelay(unsigned n) { (void)n; }

TSL_EXPORT void delay_(int32_t mode, unsigned n) {
    (void)mode;
    (void)n;
}

}  // extern "C"
