#include "tessel/error_packet.h"

#include <cstring>

#include "platform/xvt/axvt.h"
#include "tessel/connection.h"
#include "tessel/core/log.h"

TSL_PACKET* tsl_error_handler_callback(TSL_CONNECTION* c, TSL_PACKET* packet) {
    if (!c || !packet) return nullptr;
    uint32_t window_id = uint32_t(tsl_packet_get_long(packet));
    int severity = tsl_packet_get_short(packet);
    uint32_t high = uint32_t(tsl_packet_get_long(packet));
    uint16_t low = uint16_t(tsl_packet_get_short(packet));
    char function[257] = {};
    char file[257] = {};
    if (!tsl_packet_get_string(packet, function, sizeof function)) function[0] = 0;
    if (!tsl_packet_get_string(packet, file, sizeof file)) file[0] = 0;
    int32_t line = tsl_packet_get_long(packet);
    const bool bad = tsl_packet_is_bad(packet);

    if (bad) {
        tsl_log_error(c->endpoint.log, "Malformed error report from the display: not raised");
    } else {
        // The error getters of the stubs and the host's error handler read
        // the display's place of the error through the link.
        TSL_STUB_LINK& stub = c->stub;
        std::memcpy(stub.display_error_api, function, sizeof stub.display_error_api);
        stub.display_error_api[sizeof stub.display_error_api - 1] = 0;
        std::memcpy(stub.display_error_file, file, sizeof stub.display_error_file);
        stub.display_error_file[sizeof stub.display_error_file - 1] = 0;
        stub.display_error_line = line;
        // Only a window this connection made is named; the error is raised
        // all the same without one.
        TSL_WIN_REC* window = tsl_win_rec_from_id(c->objects, window_id);
        XVT_ERRMSG_ID code = XVT_ERRMSG_ID((high << 16) + low);
        stub.display_error = 1;
        axvt_errmsg_raise(tsl_win_of(window), severity, code, "host", int(line), function);
        stub.display_error = 0;
    }

    TSL_PACKET* reply = tsl_packet_new(RETURN_PACKET, TSL_ERROR_HANDLER_REPLY);
    if (!reply) return nullptr;
    tsl_packet_put_long(reply, int32_t(c->inbound.display_task ? c->inbound.display_task->id : 0));
    tsl_packet_put_short(reply, bad ? 0 : 1);
    return reply;
}
