// Decompression side, for the display: a stream from IMAGE packets into a
// local RGB image. The stream came over the wire, so nothing in it may end
// the process: libjpeg errors jump back here, and dimensions are checked
// against what a local image can hold before any pixel memory is taken.
#include <cstring>

#include "tessel/image/jpeg.h"
#include "tessel/image/jpeg_error.h"

namespace {

// A source manager over one block of memory; running out of data ends the
// stream with an end-of-image marker, as libjpeg's file source does.
const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void init_source(j_decompress_ptr) {}
boolean fill_input_buffer(j_decompress_ptr cinfo) {
    cinfo->src->next_input_byte = kEndOfImage;
    cinfo->src->bytes_in_buffer = 2;
    return TRUE;
}
void skip_input_data(j_decompress_ptr cinfo, long n) {
    if (n <= 0) return;
    jpeg_source_mgr* src = cinfo->src;
    while (size_t(n) > src->bytes_in_buffer) {
        n -= long(src->bytes_in_buffer);
        fill_input_buffer(cinfo);
    }
    src->next_input_byte += n;
    src->bytes_in_buffer -= size_t(n);
}
void term_source(j_decompress_ptr) {}

// Largest picture the display accepts from the wire (a 4096 x 4096 screen
// is far beyond anything the game draws).
constexpr unsigned long kMaxPixels = 4096ul * 4096ul;

}  // namespace

XVT_LIMAGE tsl_jpeg_decode(const uint8_t* data, size_t size) {
    if (!data || size == 0) return nullptr;
    jpeg_decompress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    jpeg_source_mgr src{};
    TslJpegError err;
    XVT_LIMAGE volatile image = nullptr;
    cinfo.err = tsl_jpeg_error_setup(&err);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        if (image) xvt_limage_destroy(image);
        return nullptr;
    }
    jpeg_create_decompress(&cinfo);
    src.init_source = init_source;
    src.fill_input_buffer = fill_input_buffer;
    src.skip_input_data = skip_input_data;
    src.resync_to_restart = jpeg_resync_to_restart;
    src.term_source = term_source;
    src.next_input_byte = data;
    src.bytes_in_buffer = size;
    cinfo.src = &src;
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK || cinfo.image_width == 0 || cinfo.image_height == 0 ||
        cinfo.image_width > 32767 || cinfo.image_height > 32767 ||
        (unsigned long)cinfo.image_width * cinfo.image_height > kMaxPixels) {
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 3) {
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    image = xvt_limage_create(XVT_IMAGE_RGB, int16_t(cinfo.output_width), int16_t(cinfo.output_height));
    if (!image) {
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = xvt_limage_get_scanline(image, int16_t(cinfo.output_scanline));
        if (!row || jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return image;
}
