// EVENT, CALLBACK, OPTIONS, STARTUP and ERROR packets as the display might
// send them, against a connection with a few windows and controls. No id, count
// or token from the input may reach memory or code it does not name.
#include <cstdlib>

#include "platform/xvt/axvt.h"
#include "tessel/connection.h"
#include "tessel/error_packet.h"
#include "tessel/inbound.h"

namespace {

long handler(WINDOW win, EVENT* ev) {
    // A handler that destroys its window on a close, as the framework does.
    if (ev->type == E_CLOSE) tsl_win_rec_free(reinterpret_cast<TSL_WIN_REC*>(win));
    // The font of an E_FONT is the application's to destroy.
    if (ev->type == E_FONT) tsl_font_rec_free(reinterpret_cast<TSL_FONT_REC*>(ev->v.font.font_id));
    return 1;
}
int app_main(int, char**) { return 0; }
void drop(void*, TSL_PACKET* p) { tsl_packet_free(p); }
BOOLEAN quiet(XVT_ERRMSG, long) { return TRUE; }

// ERROR packets go through a connection (its error fields, its records).
void error_packet(TSL_PACKET* p) {
    static TSL_CONNECTION* c = [] {
        axvt_errmsg_push_handler(quiet, 0);
        return tsl_connection_new();
    }();
    tsl_win_rec_new(W_DOC, 0, nullptr, nullptr, nullptr, c->objects);
    p->type = ERROR_PACKET;
    tsl_packet_free(tsl_error_handler_callback(c, p));
    while (!c->objects->windows.empty()) tsl_win_rec_free(c->objects->windows.back());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > TSL_PAYLOAD_MAX) return 0;
    TSL_INBOUND in;
    in.objects = tsl_objects_new();
    in.events = tsl_event_queue_new("Event Queue", 100);
    in.objects->send = drop;
    in.app_main = app_main;
    in.max_startup_args = 64;
    // Ids 1 to 4: a window, its control, a child window, a font.
    TSL_WIN_REC* top = tsl_win_rec_new(W_DOC, 0, nullptr, handler, nullptr, in.objects);
    TSL_WIN_REC* ctl = tsl_win_rec_new(WC_PUSHBUTTON, 0, nullptr, handler, top, in.objects);
    tsl_win_rec_add_control(top, 1, ctl);
    tsl_win_rec_new(W_DOC, 0, nullptr, handler, top, in.objects);
    TSL_FONT_REC* font = tsl_font_rec_new();
    tsl_font_rec_id(in.objects, font);

    TSL_PACKET* p = tsl_packet_new(EVENT_PACKET, data[1]);
    tsl_packet_append(p, data + 2, uint16_t(size - 2));
    switch (data[0] % 5) {
        case 0:
            tsl_handle_event_packet(&in, p);
            while (tsl_dispatch_queued_event(&in, -1) == 2) {
            }
            break;
        case 1:
            p->code = uint16_t(21 + data[1] % 6);
            tsl_handle_callback_packet(&in, p);
            break;
        case 2:
            p->code = 1;
            tsl_handle_options_packet(&in, p);
            break;
        case 3:
            tsl_handle_startup_packet(&in, p);
            break;
        default:
            error_packet(p);
            break;
    }
    tsl_packet_free(p);
    tsl_font_rec_free(font);
    tsl_event_queue_free(in.events);
    tsl_objects_free(in.objects);
    return 0;
}
