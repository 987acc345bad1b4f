// The display side of an image upload: IMAGE packets (type 4) are fed in as
// they arrive and the picture comes out when the end packet is in.
//
//   code 1 begin    u32 window, u16 1, u32 checksum (0: no cache check)
//   code 3 palette  u32 window, u16 count, count x u32 COLOR
//   code 2 data     u32 window, block: one full buffer of the JPEG stream
//   code 0 end      u32 window, block: the rest of the stream (may be empty)
//
// A begin with a checksum other than 0 expects an answer (RETURN code 0
// with u16 0 "have it" or 1 "send it"); the caller gives it, from its cache.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/xvt/xvt.h"

struct TSL_PACKET;

inline constexpr uint16_t TSL_IMAGE_END = 0;
inline constexpr uint16_t TSL_IMAGE_BEGIN = 1;
inline constexpr uint16_t TSL_IMAGE_DATA = 2;
inline constexpr uint16_t TSL_IMAGE_PALETTE = 3;

// A stream longer than this is refused (a 4096 x 4096 picture at quality
// 100 compresses to far less).
inline constexpr size_t TSL_IMAGE_STREAM_MAX = size_t(32) << 20;

enum TSL_IMAGE_STEP {
    TSL_IMAGE_STEP_BAD = -1,      // malformed, out of order or too long: the upload is dropped
    TSL_IMAGE_STEP_MORE = 0,      // taken; more to come
    TSL_IMAGE_STEP_OFFER = 1,     // a begin with a checksum: answer it
    TSL_IMAGE_STEP_PALETTE = 2,   // a palette packet on its own (no upload running) or within one
    TSL_IMAGE_STEP_COMPLETE = 3,  // the end packet is in: take the stream
};

struct TSL_IMAGE_RECEIVER {
    int active = 0;           // between begin and end
    uint32_t window = 0;      // of the packet last taken
    uint32_t checksum = 0;    // of the upload's begin
    std::vector<COLOR> palette;
    std::vector<uint8_t> stream;
};

// Takes one IMAGE packet (not released here).
TSL_IMAGE_STEP tsl_image_receive(TSL_IMAGE_RECEIVER* receiver, TSL_PACKET* packet);
// The upload's picture after TSL_IMAGE_STEP_COMPLETE (new, format 2), or null
// when the stream does not decode. The receiver is then ready for the next.
XVT_LIMAGE tsl_image_receiver_take(TSL_IMAGE_RECEIVER* receiver);
// Forgets a declined or broken upload.
void tsl_image_receiver_reset(TSL_IMAGE_RECEIVER* receiver);
