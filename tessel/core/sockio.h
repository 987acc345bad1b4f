// Socket input and output of an endpoint, on Linux sockets: poll instead of
// select, MSG_NOSIGNAL on every send, errno mapped to the Windows Sockets
// numbers (endpoint->last_error) that the log lines and the error table use.
// Waits take their time from the injectable clock: with a fake clock a wait
// polls without blocking and advances the clock by the time it would have
// waited, so tests never sleep.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tessel/core/endpoint.h"

// Waits until the socket is readable (want_read) or writable (want_write),
// at most timeout_us microseconds. 1 ready, 0 timed out, -1 failure
// (last_error set). A readable result lights the read light, a time-out or
// failure puts it out. A socket the peer has closed counts as ready.
int tsl_select(TSL_ENDPOINT* endpoint, int want_read, int want_write, int64_t timeout_us);
// As tsl_select for reading, but the wait also ends early when the owner
// has work (TSL_ENDPOINT_HOOKS::wake_sources): 0 then, as on a time-out.
int tsl_wait_readable(TSL_ENDPOINT* endpoint, int64_t timeout_us);

// The bytes waiting to be read: first those already in the receive buffer,
// the socket asked only when the buffer is empty. 0 on success, -1 on
// failure (last_error set), as ioctlsocket answers.
int tsl_socket_ioctl_fionread(TSL_ENDPOINT* endpoint, uint32_t* count);

// Moves what the socket holds into the receive buffer without waiting.
// The bytes now buffered, the packets of an opened frame not yet handed out
// counted with them (0 when nothing is waiting or the peer has closed: a
// later wait tells which), or -1 on a socket failure (last_error set).
int tsl_receive_waiting(TSL_ENDPOINT* endpoint);

// Hands out exactly n bytes through the receive buffer, waiting for them as
// long as the socket stays open. Returns n, or -1 on a socket failure
// (last_error set) or when the connection ended while waiting (a peer that
// closes is a fatal error, procedure 24, error 99999; the socket is then -1).
int tsl_recv_block(TSL_ENDPOINT* endpoint, void* dest, uint16_t n, int flags);

// Reads exactly n bytes. 1 when they arrived; 0 when the connection ended
// first (fatal error already raised, socket -1), so no frame read can hang
// on a closed or failed socket.
int tsl_read_exact(TSL_ENDPOINT* endpoint, void* dest, uint16_t n);

// 0 when the peer has closed the connection, else 1.
int tsl_connection_alive(TSL_ENDPOINT* endpoint);

// How long a send waits for a peer that takes no byte before the
// connection ends.
inline constexpr int64_t TSL_SEND_STALL_MS = 30 * 1000;

// Sends all n bytes without blocking in the system: while the socket is
// full it waits for room, at most the endpoint's write deadline when one is
// set (an orderly close), else TSL_SEND_STALL_MS without progress, after
// which the connection ends (fatal, procedure 25, WSAETIMEDOUT); the
// interface runs about once a second meanwhile. 1, or 0 on failure (the
// error classified, procedure 25).
int tsl_send_bytes(TSL_ENDPOINT* endpoint, const void* data, size_t n);
// Waits until the socket accepts data. 1, or 0 on failure (procedure 24) or
// once the endpoint's write deadline has passed (reported, not fatal).
int tsl_wait_writable(TSL_ENDPOINT* endpoint);
