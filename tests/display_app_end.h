// The application's end of a link to the display stand-in, as the tests
// play it in raw frames over a socket pair.
#pragma once

#include "tessel/core/framing.h"
#include "tessel/core/packet.h"

namespace kvtest {

// The application's INIT answer, written on its end before the display
// starts: the display's start() reads it.
inline void write_init_answer(TSL_ENDPOINT* app) {
    TSL_INIT_INFO ours{2, 1, 0, 0, 0, 300, 300, 0};
    TSL_PACKET* init = tsl_packet_new(INIT_PACKET, 2);
    tsl_packet_put_init(init, &ours);
    tsl_write_packet(app, init);
}

}  // namespace kvtest
