/*
 * Uploads an image over a transfer link as a begin packet, a palette for 8-bit images, and a JPEG
 * stream cut into data packets. Large images are first offered by checksum, and the pixels travel
 * only if the display asks for them. The compressor drives the sending: each buffer it fills comes
 * back through the sink and leaves as one packet.
 */
#include "tessel/image_send.h"

#include "tessel/core/log.h"
#include "tessel/image/checksum.h"
#include "tessel/image/jpeg.h"
#include "tessel/image/receiver.h"

namespace {

TSL_LOG* log_of(TSL_TRANSFER_LINK* link) { return link->endpoint ? link->endpoint->log : nullptr; }

struct ImageSink {
    TSL_TRANSFER_LINK* link;
    uint32_t window;
    int ended;  // the end packet went out
};

// The sink's write callback. Returning 0 makes the compressor give up; ended records that the
// display's upload has been closed.
int send_chunk(void* context, const uint8_t* data, size_t n, int last) {
    auto* s = static_cast<ImageSink*>(context);
    TSL_PACKET* p = tsl_packet_new(IMAGE_PACKET, last ? TSL_IMAGE_END : TSL_IMAGE_DATA);
    if (!p) return 0;
    tsl_packet_put_long(p, int32_t(s->window));
    tsl_packet_put_bytes(p, data, int16_t(n));
    if (tsl_packet_is_bad(p)) {
        tsl_packet_free(p);
        return 0;
    }
    tsl_log(log_of(s->link), "%d image bytes sent", int(p->length));
    s->link->send(s->link, p);
    if (last) s->ended = 1;
    return 1;
}

}  // namespace

void tsl_send_image_palette(TSL_TRANSFER_LINK* link, uint32_t window, XVT_LIMAGE image) {
    TSL_PACKET* p = tsl_packet_new(IMAGE_PACKET, TSL_IMAGE_PALETTE);
    if (!p) return;
    int16_t n = xvt_limage_get_ncolors(image);
    if (n < 0) n = 0;
    tsl_packet_put_long(p, int32_t(window));
    tsl_packet_put_short(p, n);
    for (int16_t i = 0; i < n; ++i) tsl_packet_put_long(p, int32_t(xvt_limage_get_clut(image, i)));
    link->send(link, p);
}

int tsl_send_image(TSL_TRANSFER_LINK* link, uint32_t window, XVT_LIMAGE image) {
    int16_t width = 0, height = 0;
    xvt_limage_get_dimensions(image, &width, &height);
    int16_t format = xvt_limage_get_format(image);
    // An estimate used only for the offer threshold: 100 x 50 counts as 5000 bytes in 8-bit format
    // and 15000 in any other.
    long raw = format == XVT_IMAGE_CL8 ? long(width) * height : long(width) * height * 3;

    // The checksum function never returns 0, so 0 here can only mean an image too small to be
    // worth a round trip.
    uint32_t checksum = raw >= TSL_IMAGE_OFFER_MIN ? tsl_image_checksum(image) : 0;
    TSL_PACKET* begin = tsl_packet_new(IMAGE_PACKET, TSL_IMAGE_BEGIN);
    if (!begin) return 0;
    tsl_packet_put_long(begin, int32_t(window));
    tsl_packet_put_ushort(begin, 1);
    tsl_packet_put_long(begin, int32_t(checksum));
    link->send(link, begin);

    if (checksum != 0) {
        TSL_PACKET* reply = link->wait(link, RETURN_PACKET, 0, 0);
        if (!reply) return 0;
        uint16_t wanted = uint16_t(tsl_packet_get_short(reply));
        tsl_packet_free(reply);
        // The display already has the picture, which counts as success without sending any pixels.
        if (wanted == 0) return 1;
    }

    if (format == XVT_IMAGE_CL8) tsl_send_image_palette(link, window, image);

    ImageSink sink_state{link, window, 0};
    // Without an endpoint the socket is -1, which selects the 4096 byte buffer.
    size_t buffer = tsl_jpeg_buffer_size(link->endpoint ? link->endpoint->socket : -1);
    TSL_JPEG_SINK sink{send_chunk, &sink_state, buffer};
    char error[256];
    if (tsl_jpeg_compress(image, link->image_quality, link->grayscale, &sink, error, sizeof error)) return 1;
    tsl_log_error(log_of(link), "image compression failed: %s", error);
    // Close the display's upload so that it drops what it has collected.
    if (!sink_state.ended) send_chunk(&sink_state, nullptr, 0, 1);
    return 0;
}
