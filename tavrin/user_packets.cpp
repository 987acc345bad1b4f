// Handler of the application-defined user packets on the display side.
#include "tessel/core/export.h"
#include "tessel/core/packet.h"

extern "C" TSL_EXPORT void xvt_net_receive_packet(TSL_PACKET* packet, int kind) {
    (void)packet;
    (void)kind;
}
