// The handshake with the display. This side speaks version 2.1 and, for
// now, logon mode 0 only: the display's INIT is answered in full framing
// and the connection runs unencrypted. The logon rounds of the other modes
// are not built yet; asking for one fails the start-up.
#include "tessel/core/clock.h"
#include "tessel/core/framing.h"
#include "tessel/core/wsa.h"
#include "tessel/host.h"

namespace {
constexpr int64_t kFirstPacketMs = 1800 * 1000;

// The first packet of the handshake; null when the socket closed or none
// came in time (a fatal socket error then ends the connection).
TSL_PACKET* first_packet(TSL_ENDPOINT* ep) {
    const int64_t deadline = tsl_clock().now_ms() + kFirstPacketMs;
    for (;;) {
        if (TSL_PACKET* p = tsl_read_packet(ep)) return p;
        if (ep->socket < 0) return nullptr;
        if (tsl_clock().now_ms() >= deadline) {
            tsl_fatal_error(ep, TSL_PROC_RECV, WSAETIMEDOUT);
            return nullptr;
        }
        tsl_endpoint_process_pending_events(ep);
    }
}
}  // namespace

int InitializeConnection(TSL_CONNECTION* c, int mode, const char* key, const char* program_name) {
    (void)key;
    (void)program_name;
    TSL_ENDPOINT* ep = &c->endpoint;
    tsl_log(ep->log, "InitializeConnection");
    TSL_PACKET* p = first_packet(ep);
    if (!p) return 0;
    if (p->type != INIT_PACKET) {
        tsl_log(ep->log, "initialization packet not received from remote");
        tsl_packet_free(p);
        return 0;
    }
    TSL_INIT_INFO theirs{};
    int ok = tsl_packet_get_init(p, &theirs) && !tsl_packet_is_bad(p);
    tsl_packet_free(p);
    if (!ok) {
        tsl_log(ep->log, "initialization packet not received from remote");
        return 0;
    }
    c->stub.display_version[0] = theirs.major;
    c->stub.display_version[1] = theirs.minor;
    c->stub.display_version[2] = theirs.patch;
    c->stub.display_params[0] = int16_t(theirs.param1);
    c->stub.display_params[1] = int16_t(theirs.param2);
    c->stub.display_params[2] = int16_t(theirs.param3);
    if (mode != 0) {
        tsl_log_error(ep->log, "Logon mode %d is not available", mode);
        return 0;
    }

    TSL_INIT_INFO ours{};
    ours.major = 2;
    ours.minor = 1;
    ours.patch = 0;
    ours.encryption = 0;
    ours.compression = 0;
    ours.param1 = 300;
    ours.param2 = 300;
    ours.param3 = mode;
    TSL_PACKET* reply = tsl_packet_new(INIT_PACKET, 2);
    if (!reply) return 0;
    tsl_packet_put_init(reply, &ours);
    ep->encryption = 0;
    ep->compact = 0;
    if (!tsl_write_packet(ep, reply)) {
        tsl_packet_free(reply);
        return 0;
    }
    return 1;
}
