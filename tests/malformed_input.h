// Senders of what a well-behaved display never sends, for the tests that
// watch the application close the connection or drop the packet. They act
// through the display stand-in's raw traffic calls; the stand-in itself
// sends only well-formed traffic.
#pragma once

#include <sys/socket.h>

#include <cstdint>
#include <vector>

#include "programs/display/display.h"
#include "tessel/core/request_codes.h"

namespace malformed {

// A frame whose magic is wrong.
inline bool bad_magic(dsp::Display& d) {
    const uint8_t frame[] = {0xDE, 0xAD, 0xBE, 0xEF, 0, 1, 0, 6, 0, 4, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4};
    return d.send_raw(frame, sizeof frame);
}

// A frame header announcing more payload than follows; the connection is
// then shut for writing, so the application sees the end.
inline bool truncated_frame(dsp::Display& d) {
    TSL_PACKET* p = tsl_packet_new(EVENT_PACKET, E_CLOSE);
    tsl_packet_put_short(p, 0);
    std::vector<uint8_t> frame = d.frame_bytes(p);
    tsl_packet_free(p);
    // The header announces 2 payload bytes; send the header and cut the rest.
    bool ok = frame.size() > 2 && d.send_raw(frame.data(), frame.size() - 2);
    d.shut_write();
    return ok;
}

// An E_CONTROL event whose window field is a string-length-shaped value and
// whose control info stops short: every field after the first runs past
// the payload.
inline bool length_past_payload(dsp::Display& d) {
    TSL_PACKET* p = tsl_packet_new(EVENT_PACKET, E_CONTROL);
    tsl_packet_put_short(p, 0);
    tsl_packet_put_long(p, 0x7FFFFFF0);
    tsl_packet_put_long(p, 1000);  // a block length far past what follows
    return d.send(p);
}

// n RETURN packets nobody asked for.
inline bool flood_returns(dsp::Display& d, int n) {
    bool ok = true;
    for (int i = 0; i < n && ok; ++i) {
        TSL_PACKET* p = tsl_packet_new(RETURN_PACKET, uint16_t(i % TSL_REQUEST_COUNT));
        tsl_packet_put_long(p, i);
        tsl_packet_put_long(p, -1);
        ok = d.send(p);
    }
    return ok;
}

// n E_CONTROL events for the application's window win naming controls it
// never made.
inline bool flood_unknown_controls(dsp::Display& d, WINDOW win, int n) {
    uint32_t id = d.app_id(win);
    if (!id) return false;
    bool ok = true;
    for (int i = 0; i < n && ok; ++i) {
        TSL_PACKET* p = tsl_packet_new(EVENT_PACKET, E_CONTROL);
        tsl_packet_put_short(p, 1);  // no reply, so nothing is owed
        tsl_packet_put_long(p, int32_t(id));
        tsl_packet_put_raw_word(p, d.handler_token(win));
        tsl_packet_put_short(p, E_CONTROL);
        tsl_packet_put_short(p, int16_t(30000 + i));  // control id never made
        tsl_packet_put_short(p, WC_PUSHBUTTON);
        tsl_packet_put_long(p, int32_t(0x7F000000u + uint32_t(i)));  // control window never issued
        tsl_packet_put_short(p, 0);
        ok = d.send_event(p);
    }
    return ok;
}

// An event naming an id that the application never issued or has released.
inline bool stale_event(dsp::Display& d, uint32_t id) {
    TSL_PACKET* p = tsl_packet_new(EVENT_PACKET, E_CLOSE);
    tsl_packet_put_short(p, 1);
    tsl_packet_put_long(p, int32_t(id));
    tsl_packet_put_raw_word(p, 0);
    tsl_packet_put_short(p, E_CLOSE);
    tsl_packet_put_short(p, 0);
    return d.send_event(p);
}

}  // namespace malformed
