// Compression side: Tessel's destination manager and the compressor run.
#include <sys/socket.h>

#include <cstdio>
#include <cstring>

#include "tessel/image/jpeg.h"
#include "tessel/image/jpeg_error.h"

#include <jerror.h>

namespace {

// The destination manager: libjpeg's public part first, then ours.
struct TslJpegDest {
    jpeg_destination_mgr pub;
    TSL_JPEG_SINK* sink;
    JOCTET* buffer;
    size_t size;
};

// The cast holds only because pub is the first member, so libjpeg's dest pointer is also the
// address of the whole record.
TslJpegDest* dest_of(j_compress_ptr cinfo) { return reinterpret_cast<TslJpegDest*>(cinfo->dest); }

}  // namespace

extern "C" {

// Runs inside jpeg_start_compress. The buffer belongs to the image pool, so libjpeg frees it with
// the image and nothing here has to.
static void tsl_jpeg_init_destination(j_compress_ptr cinfo) {
    TslJpegDest* d = dest_of(cinfo);
    d->size = d->sink->buffer_size ? d->sink->buffer_size : 4096;
    d->buffer = static_cast<JOCTET*>(
        (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE, d->size));
    d->pub.next_output_byte = d->buffer;
    d->pub.free_in_buffer = d->size;
}

// libjpeg calls this with the whole buffer full (free_in_buffer is not to
// be trusted here).
static boolean tsl_jpeg_empty_output_buffer(j_compress_ptr cinfo) {
    TslJpegDest* d = dest_of(cinfo);
    // ERREXIT does not return: it jumps to the setjmp in tsl_jpeg_compress, which then reports
    // failure.
    if (!d->sink->write(d->sink->context, d->buffer, d->size, 0)) ERREXIT(cinfo, JERR_FILE_WRITE);
    // The same buffer is refilled from its start, so the sink must be done with the bytes when
    // write returns.
    d->pub.next_output_byte = d->buffer;
    d->pub.free_in_buffer = d->size;
    return TRUE;
}

// Runs inside jpeg_finish_compress. With a buffer of 4096 and 96 bytes still free, the last 4000
// go out, flagged as the end.
static void tsl_jpeg_term_destination(j_compress_ptr cinfo) {
    TslJpegDest* d = dest_of(cinfo);
    size_t used = d->size - d->pub.free_in_buffer;
    if (!d->sink->write(d->sink->context, d->buffer, used, 1)) ERREXIT(cinfo, JERR_FILE_WRITE);
}

}  // extern "C"

// A send buffer of 16384 gives 16356; one of 28 or of 65536 gives 4096. The result stays at or
// below 31972, which the int16_t length in the image sender's packets relies on.
size_t tsl_jpeg_buffer_size(int socket) {
    int sndbuf = 0;
    socklen_t len = sizeof sndbuf;
    if (socket < 0 || getsockopt(socket, SOL_SOCKET, SO_SNDBUF, &sndbuf, &len) != 0) return 4096;
    if (sndbuf < 1 || sndbuf > 32000) return 4096;
    // A buffer of no bytes would make libjpeg ask to empty it forever.
    if (sndbuf - 28 < 1) return 4096;
    return size_t(sndbuf - 28);
}

void tsl_jpeg_dest_setup(jpeg_compress_struct* cinfo, TSL_JPEG_SINK* sink) {
    // The record comes from the permanent pool and is reused when the compressor is set up again,
    // so a dest already present must be one made here. Its buffer stays null until
    // init_destination runs.
    if (!cinfo->dest) {
        cinfo->dest = static_cast<jpeg_destination_mgr*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(TslJpegDest)));
    }
    TslJpegDest* d = dest_of(cinfo);
    d->pub.init_destination = tsl_jpeg_init_destination;
    d->pub.empty_output_buffer = tsl_jpeg_empty_output_buffer;
    d->pub.term_destination = tsl_jpeg_term_destination;
    d->sink = sink;
    d->buffer = nullptr;
    d->size = 0;
}

namespace {

// One row of samples: red, green, blue, or their integer mean.
void fill_row(XVT_LIMAGE image, int16_t y, int16_t width, int grayscale, JSAMPLE* out) {
    // RGB rows are read straight from memory; other formats, or a row without a scanline, go
    // through get_pixel, whose colour is split as 0xRRGGBB.
    const uint8_t* line = xvt_limage_get_format(image) == XVT_IMAGE_RGB ? xvt_limage_get_scanline(image, y) : nullptr;
    for (int16_t x = 0; x < width; ++x) {
        unsigned r, g, b;
        if (line) {
            r = line[3 * x];
            g = line[3 * x + 1];
            b = line[3 * x + 2];
        } else {
            COLOR c = xvt_limage_get_pixel(image, x, y);
            r = (c >> 16) & 0xFF;
            g = (c >> 8) & 0xFF;
            b = c & 0xFF;
        }
        if (grayscale) {
            // Plain mean without weights, rounded down: 200, 100, 50 gives 350 / 3 = 116.
            out[x] = JSAMPLE((r + g + b) / 3);
        } else {
            out[3 * x] = JSAMPLE(r);
            out[3 * x + 1] = JSAMPLE(g);
            out[3 * x + 2] = JSAMPLE(b);
        }
    }
}

}  // namespace

int tsl_jpeg_compress(XVT_LIMAGE image, int quality, int grayscale, TSL_JPEG_SINK* sink, char* error,
                      size_t error_size) {
    if (error && error_size) error[0] = 0;
    int16_t width = 0, height = 0;
    xvt_limage_get_dimensions(image, &width, &height);
    if (!sink || !sink->write || width <= 0 || height <= 0) {
        if (error && error_size) std::snprintf(error, error_size, "no image to compress");
        return 0;
    }
    jpeg_compress_struct cinfo;
    // Zeroed before the jump point is set, so that jpeg_destroy finds a null memory manager and
    // skips it if creation itself fails.
    std::memset(&cinfo, 0, sizeof cinfo);
    TslJpegError err;
    cinfo.err = tsl_jpeg_error_setup(&err);
    // Has to come before the first libjpeg call. Errors from any later step, including a sink that
    // refused its bytes, land here, and jpeg_destroy releases both pools.
    if (setjmp(err.jump)) {
        if (error && error_size) std::snprintf(error, error_size, "%s", err.message);
        jpeg_destroy(reinterpret_cast<j_common_ptr>(&cinfo));
        return 0;
    }
    jpeg_create_compress(&cinfo);
    tsl_jpeg_dest_setup(&cinfo, sink);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // The defaults derive the file's components and colour space from in_color_space, so they must
    // be set again after it changes, and before the quality.
    if (grayscale) {
        cinfo.input_components = 1;
        cinfo.in_color_space = JCS_GRAYSCALE;
        jpeg_set_defaults(&cinfo);
    }
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // The row lives in the image pool, so a jump out of libjpeg leaks nothing.
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                JDIMENSION(grayscale ? width : width * 3), 1);
    for (int16_t y = 0; y < height; ++y) {
        fill_row(image, y, width, grayscale, row[0]);
        jpeg_write_scanlines(&cinfo, row, 1);
    }
    // Still able to fail: it flushes the remaining data through the sink before the compressor may
    // be destroyed.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy(reinterpret_cast<j_common_ptr>(&cinfo));
    return 1;
}
