// The display's JPEG decoder and IMAGE packet assembly, fed bytes that came
// over the wire. First byte even: the input is a JPEG stream. Odd: the rest
// is cut into IMAGE packets (code, u16 length, payload) fed to a receiver.
#include <cstddef>
#include <cstdint>

#include "tessel/core/packet.h"
#include "tessel/image/jpeg.h"
#include "tessel/image/receiver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    if ((data[0] & 1) == 0) {
        if (XVT_LIMAGE im = tsl_jpeg_decode(data + 1, size - 1)) xvt_limage_destroy(im);
        return 0;
    }
    TSL_IMAGE_RECEIVER r;
    size_t at = 1;
    while (at + 3 <= size) {
        uint16_t code = data[at] & 3;
        size_t n = size_t(data[at + 1]) << 8 | data[at + 2];
        at += 3;
        if (n > size - at) n = size - at;
        TSL_PACKET* p = tsl_packet_new(IMAGE_PACKET, code);
        if (n) tsl_packet_append(p, data + at, uint16_t(n));
        at += n;
        if (tsl_image_receive(&r, p) == TSL_IMAGE_STEP_COMPLETE) {
            if (XVT_LIMAGE im = tsl_image_receiver_take(&r)) xvt_limage_destroy(im);
        }
        tsl_packet_free(p);
    }
    return 0;
}
