/*
 * Writes a USER packet straight to the one registered endpoint, and answers 0 without trying while
 * none is registered.
 */
#include "tessel/user_packet_send.h"

#include "tessel/core/framing.h"

namespace {
TSL_ENDPOINT* g_endpoint = nullptr;
}

void tsl_user_packet_set_endpoint(TSL_ENDPOINT* endpoint) { g_endpoint = endpoint; }
TSL_ENDPOINT* tsl_user_packet_endpoint() { return g_endpoint; }

int tsl_user_packet_send(TSL_PACKET* packet) {
    if (!packet || !g_endpoint) return 0;
    return tsl_write_packet(g_endpoint, packet);
}
