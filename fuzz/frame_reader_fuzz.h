// Shared body of the frame reader fuzz targets: the input arrives on a
// socket as the peer's bytes, the peer closes, and the endpoint reads
// packets until the connection ends. Nothing may crash, leak, hang or
// exit; a packet handed out must stay within its payload.
#pragma once

#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "platform/xvt/util/clock.h"
#include "tessel/core/endpoint.h"
#include "tessel/core/framing.h"

inline int fuzz_frame_reader(const uint8_t* data, size_t size, int compact, int encryption) {
    static TslFakeClock clock;
    static TSL_LOG* log = [] {
        tsl_set_clock(&clock);
        return tsl_log_open("/dev/null", "a");
    }();
    if (size > 150000) return 0;  // stays within the socket's buffer
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) std::abort();
    if (size && ::send(fds[1], data, size, MSG_NOSIGNAL) != ssize_t(size)) std::abort();
    ::close(fds[1]);

    TSL_ENDPOINT ep;
    tsl_endpoint_init(&ep);
    ep.log = log;
    ep.socket = fds[0];
    ep.compact = compact;
    ep.encryption = encryption;
    for (int round = 0; round < 100000 && ep.socket >= 0; ++round) {
        TSL_PACKET* p = tsl_read_packet(&ep);
        if (!p) continue;
        if (p->length && !p->payload) __builtin_trap();
        volatile uint8_t sink = 0;
        for (uint16_t i = 0; i < p->length; ++i) sink = sink + p->payload[i];
        while (tsl_packet_remaining(p)) tsl_packet_get_byte(p);
        tsl_packet_free(p);
    }
    if (ep.socket >= 0) __builtin_trap();  // a closed peer must end the connection
    if (ep.busy) __builtin_trap();
    tsl_endpoint_release(&ep);
    return 0;
}
