// The checksum under which an image is offered to the display before its
// pixels travel; the display files its picture cache under the same value.
#pragma once

#include <cstdint>

#include "platform/xvt/xvt.h"

// Over every row, over the bytes 0 .. n-1 of the row's scanline (n is the
// width for format 1, width x 3 for format 2, width / 8 truncated for
// format 3, 0 otherwise): sum += byte << (index mod 24), wrapping at 32
// bits. A sum of 0 (an all-black picture, or no image) gives 0xFFFFFFFF, so
// 0 stays free to mean "no cache check".
uint32_t tsl_image_checksum(XVT_LIMAGE image);
