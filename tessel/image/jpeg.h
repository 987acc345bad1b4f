// JPEG in memory: the application compresses an image into buffers that a
// sink sends as they fill (one IMAGE packet each), and the display side
// decodes the collected stream into a local image. libjpeg's own error
// handling would end the process; here every libjpeg error is caught and
// reported as a failed call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/xvt/xvt.h"

struct jpeg_compress_struct;

// Where compressed bytes go. write() receives each full buffer (last = 0)
// and finally the used part of the last one (last = 1, possibly empty); it
// answers 1 when the bytes were taken, 0 to abandon the compression.
struct TSL_JPEG_SINK {
    int (*write)(void* context, const uint8_t* data, size_t n, int last);
    void* context;
    size_t buffer_size;  // bytes per full buffer (at least 1)
};

// The output buffer for a socket: its send-buffer size minus 28, so that one
// data packet is one socket write; 4096 when the size cannot be read, is
// below 1 or above 32000, or leaves no room.
size_t tsl_jpeg_buffer_size(int socket);

// Installs the destination manager on a compressor: a buffer of the sink's
// size from the compressor's image pool, handed to the sink whenever it
// fills and once more at the end.
void tsl_jpeg_dest_setup(jpeg_compress_struct* cinfo, TSL_JPEG_SINK* sink);

// Compresses the image (any format, read pixel by pixel as colours) at the
// quality given (1..100, baseline tables). With grayscale on, one component
// whose samples are (red + green + blue) / 3. Returns 1 on success, 0 when
// libjpeg reported an error or the sink gave up; error (may be null)
// receives libjpeg's message.
int tsl_jpeg_compress(XVT_LIMAGE image, int quality, int grayscale, TSL_JPEG_SINK* sink, char* error,
                      size_t error_size);

// Decodes a JPEG stream into a new image of format 2 (RGB). Null when the
// stream is not a readable JPEG or its dimensions do not fit a local image.
XVT_LIMAGE tsl_jpeg_decode(const uint8_t* data, size_t size);
