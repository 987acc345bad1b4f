// What the application reads from the display: events, control info, string
// lists, file specifications, drawing tools, colour lists, rectangles. Each
// value read is written again and read back, which must give the same bytes.
#include <cstdlib>
#include <cstring>

#include "tessel/core/xvt_codec.h"

namespace {

// Reads one value of kind k from in, writes it to out.
void copy_one(int k, TSL_PACKET* in, TSL_PACKET* out) {
    switch (k) {
        case 0: {
            EVENT e;
            tsl_get_event(in, &e);
            tsl_put_event(out, &e);
            break;
        }
        case 1: {
            CONTROL_INFO ci;
            tsl_get_control_info(in, &ci);
            tsl_put_control_info(out, &ci);
            break;
        }
        case 2: {
            SLIST l = tsl_get_slist(in);
            tsl_put_slist(out, l);
            if (l) xvt_slist_destroy(l);
            break;
        }
        case 3: {
            FILE_SPEC fs;
            tsl_get_file_spec(in, &fs);
            tsl_put_file_spec(out, &fs);
            break;
        }
        case 4: {
            DRAW_CTOOLS t;
            tsl_get_draw_ctools(in, &t);
            tsl_put_draw_ctools(out, &t);
            break;
        }
        case 5: {
            XVT_COLOR_COMPONENT* c = tsl_get_color_components(in);
            tsl_put_color_components(out, c);
            std::free(c);
            break;
        }
        default: {
            RCT r;
            tsl_put_rect(out, tsl_get_rect(in, &r));
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > TSL_PAYLOAD_MAX) return 0;
    int kind = data[0] % 7;
    TSL_PACKET* in = tsl_packet_new(EVENT_PACKET, 0);
    if (size > 1) tsl_packet_append(in, data + 1, uint16_t(size - 1));
    TSL_PACKET* out = tsl_packet_new(EVENT_PACKET, 0);
    copy_one(kind, in, out);
    if (in->readpos > in->length) __builtin_trap();
    // What was read well, written again, reads back to the same bytes.
    if (!tsl_packet_is_bad(in) && !tsl_packet_is_bad(out)) {
        TSL_PACKET* again = tsl_packet_new(EVENT_PACKET, 0);
        copy_one(kind, out, again);
        if (tsl_packet_is_bad(out) || again->length != out->length ||
            (out->length && std::memcmp(again->payload, out->payload, out->length) != 0))
            __builtin_trap();
        tsl_packet_free(again);
    }
    tsl_packet_free(in);
    tsl_packet_free(out);
    return 0;
}
