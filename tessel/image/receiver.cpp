/*
 * Collects an image upload packet by packet and decodes it once complete. A begin opens the upload
 * and fixes its window, data and end packets append to the stream, and the end closes it so that
 * the take call can decode. A packet that is malformed or out of order drops what was collected.
 */
#include "tessel/image/receiver.h"

#include "tessel/core/packet.h"
#include "tessel/image/jpeg.h"

namespace {

TSL_IMAGE_STEP fail(TSL_IMAGE_RECEIVER* r) {
    tsl_image_receiver_reset(r);
    return TSL_IMAGE_STEP_BAD;
}

}  // namespace

// The palette and window are kept, so a palette outlives the upload it came with.
void tsl_image_receiver_reset(TSL_IMAGE_RECEIVER* r) {
    r->active = 0;
    r->checksum = 0;
    r->stream.clear();
}

TSL_IMAGE_STEP tsl_image_receive(TSL_IMAGE_RECEIVER* r, TSL_PACKET* p) {
    if (!r || !p || p->type != IMAGE_PACKET) return r ? fail(r) : TSL_IMAGE_STEP_BAD;
    uint32_t window = uint32_t(tsl_packet_get_long(p));
    if (tsl_packet_is_bad(p)) return fail(r);
    switch (p->code) {
        case TSL_IMAGE_BEGIN: {
            tsl_packet_get_short(p);
            uint32_t checksum = uint32_t(tsl_packet_get_long(p));
            if (tsl_packet_is_bad(p)) return fail(r);
            // A begin during a running upload replaces it without an error.
            tsl_image_receiver_reset(r);
            r->active = 1;
            r->window = window;
            r->checksum = checksum;
            return checksum ? TSL_IMAGE_STEP_OFFER : TSL_IMAGE_STEP_MORE;
        }
        case TSL_IMAGE_PALETTE: {
            int count = uint16_t(tsl_packet_get_short(p));
            // Checked before the vector is allocated: 256 colours need 1024 bytes still in the
            // packet.
            if (count > 256 || size_t(count) * 4 > tsl_packet_remaining(p)) return fail(r);
            std::vector<COLOR> colours(static_cast<size_t>(count));
            for (auto& c : colours) c = COLOR(tsl_packet_get_long(p));
            if (tsl_packet_is_bad(p)) return fail(r);
            // Outside an upload a palette is taken for any window; within one the window must
            // match.
            if (r->active && window != r->window) return fail(r);
            r->window = window;
            r->palette = std::move(colours);
            return TSL_IMAGE_STEP_PALETTE;
        }
        case TSL_IMAGE_DATA:
        case TSL_IMAGE_END: {
            if (!r->active || window != r->window) return fail(r);
            int32_t n = 0;
            const uint8_t* bytes = tsl_packet_get_bytes(p, &n);
            if (tsl_packet_is_bad(p)) return fail(r);
            // Tested before appending, so the stream never grows past 33554432 bytes.
            if (r->stream.size() + size_t(n) > TSL_IMAGE_STREAM_MAX) return fail(r);
            if (bytes && n > 0) r->stream.insert(r->stream.end(), bytes, bytes + n);
            if (p->code == TSL_IMAGE_DATA) return TSL_IMAGE_STEP_MORE;
            r->active = 0;
            return TSL_IMAGE_STEP_COMPLETE;
        }
        default:
            return fail(r);
    }
}

XVT_LIMAGE tsl_image_receiver_take(TSL_IMAGE_RECEIVER* r) {
    // Needs the state the end packet leaves: inactive, with a stream that is not empty.
    if (r->active || r->stream.empty()) return nullptr;
    XVT_LIMAGE image = tsl_jpeg_decode(r->stream.data(), r->stream.size());
    tsl_image_receiver_reset(r);
    return image;
}
