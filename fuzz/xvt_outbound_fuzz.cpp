// What the display reads from the application: window definition lists,
// menu trees, configurations, colour lists, string lists, file
// specifications. Each value read is written again and read back, which must
// give the same bytes; the menu depth counts must be back at 0.
#include <cstdlib>
#include <cstring>

#include "tessel/core/xvt_codec.h"

namespace {

void copy_one(int k, TSL_PACKET* in, TSL_PACKET* out) {
    switch (k) {
        case 0: {
            WIN_DEF* d = tsl_get_win_def_list(in);
            tsl_put_win_def_list(out, d);
            tsl_free_win_def_list(d);
            break;
        }
        case 1: {
            MENU_ITEM* m = tsl_get_menu_tree(in);
            tsl_put_menu_tree(out, m);
            tsl_free_menu_tree(m);
            break;
        }
        case 2: {
            XVT_CONFIG c{};
            tsl_get_config(in, &c);
            tsl_put_config(out, &c);
            tsl_free_config_strings(&c);
            break;
        }
        case 3: {
            XVT_COLOR_COMPONENT* c = tsl_get_color_components(in);
            tsl_put_color_components(out, c);
            std::free(c);
            break;
        }
        case 4: {
            SLIST l = tsl_get_slist(in);
            tsl_put_slist(out, l);
            if (l) xvt_slist_destroy(l);
            break;
        }
        default: {
            FILE_SPEC fs;
            tsl_get_file_spec(in, &fs);
            tsl_put_file_spec(out, &fs);
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > TSL_PAYLOAD_MAX) return 0;
    int kind = data[0] % 6;
    TSL_PACKET* in = tsl_packet_new(EXECUTE_PACKET, 0);
    if (size > 1) tsl_packet_append(in, data + 1, uint16_t(size - 1));
    TSL_PACKET* out = tsl_packet_new(EXECUTE_PACKET, 0);
    copy_one(kind, in, out);
    if (in->readpos > in->length || tsl_menu_get_depth() != 0 || tsl_menu_put_depth() != 0) __builtin_trap();
    if (!tsl_packet_is_bad(in) && !tsl_packet_is_bad(out)) {
        TSL_PACKET* again = tsl_packet_new(EXECUTE_PACKET, 0);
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
