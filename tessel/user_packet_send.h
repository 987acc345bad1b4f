// Writing a USER packet at once on the connection's endpoint, ahead of the
// requests waiting in the Send queue.
#pragma once

#include "tessel/core/endpoint.h"
#include "tessel/core/user_packet.h"

// The endpoint tsl_user_packet_send writes on (the connection sets it when
// it stands and clears it when it ends).
void tsl_user_packet_set_endpoint(TSL_ENDPOINT* endpoint);
TSL_ENDPOINT* tsl_user_packet_endpoint();
// 1: written and released. 0: not written (no connection, or the write
// failed); the caller still owns the packet.
int tsl_user_packet_send(TSL_PACKET* packet);
