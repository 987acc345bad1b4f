// Traffic between the request stubs and the socket: sending (or batching)
// outgoing packets, waiting for a reply while dispatching whatever else
// arrives, and one-pass polling. Waits nest through event handlers to any
// depth; re-entrant socket use is refused by the endpoint's busy flag.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tessel/connection.h"

// Status codes of the STATUS packet.
inline constexpr uint16_t TSL_STATUS_DONE_PROCESSING = 1;

// Logs and sends the packet, or queues it for the next flush while
// batching is on. The packet belongs to the library from the call on.
// 1 when written or queued; 0 when it could not be (logged, released).
int tsl_send_packet(TSL_CONNECTION* connection, TSL_PACKET* packet, TSL_LOG* log);
// Sends a STATUS packet "Done Processing".
int tsl_send_done_processing(TSL_CONNECTION* connection);

// Writes every queued packet; the write's result, or 0 for an empty queue.
int tsl_flush_send_queue(TSL_ENDPOINT* endpoint, TSL_QUEUE* queue);

// How long an orderly close waits for room on a socket whose reader has
// stopped before it drops what is still queued.
inline constexpr int64_t TSL_CLOSE_FLUSH_MS = 5000;
// Ends the connection in good order: whatever the Send queue still holds
// (the last replies and STATUS packets) is written first, then the socket
// closes. Best effort: a refused, failed or stalled write gives up, within
// TSL_CLOSE_FLUSH_MS at most, and the rest is dropped with a log line. Does
// nothing more than close on a socket already closed.
void tsl_close_orderly(TSL_CONNECTION* connection);

// Handles one received packet (released here unless it went onto the
// Return stack), then dispatches at most one queued event allowed by mask.
void tsl_dispatch_packet(TSL_CONNECTION* connection, TSL_PACKET* packet, int32_t mask);

// How deep waits may nest (a handler run by a wait waiting again); a wait
// beyond it ends the connection.
inline constexpr size_t TSL_WAIT_NESTING_MAX = 64;

// The awaited packet (the caller releases it), or null once the socket has
// been closed, or when the socket's read deadline passed (the connection
// then ends). Queued events whose type is in mask are dispatched meanwhile.
TSL_PACKET* tsl_wait_for_packet(TSL_CONNECTION* connection, int16_t type, uint16_t code, int32_t mask);
// The same wait for a reply the display holds for its person (a modal
// window or a box he answers): the connection's idle probe counts a wait
// for the display as work, and this one as none, since only he can end it.
TSL_PACKET* tsl_wait_for_person(TSL_CONNECTION* connection, int16_t type, uint16_t code, int32_t mask);
// 1 when the display has carried out every request sent (a reply to the
// last one came): a synchronisation would only be answered at once.
int tsl_display_caught_up(const TSL_CONNECTION* connection);

// Send early, wait late: several requests whose answers do not depend on
// each other are all sent before any reply is read, so they share one
// round trip. tsl_ask_reply notes, right after its request was sent, that
// a reply of that type and code is owed: the serial names it. The display
// answers in the order it executes, so each RETURN that comes goes to the
// oldest ask of its type and code still unanswered, before any wait; while
// asks are open, a RETURN that neither they nor a wait expect means the two
// sides no longer agree on what was asked, and the connection ends.
// 0 when there is no connection.
uint64_t tsl_ask_reply(TSL_CONNECTION* connection, int16_t type, uint16_t code);
// The ask's reply (the caller releases it), waiting for it as
// tsl_wait_for_packet waits (queued events whose type is in mask are
// dispatched meanwhile). Null when the connection ended first, or the
// serial names no open ask. Either way the ask is closed.
TSL_PACKET* tsl_claim_reply(TSL_CONNECTION* connection, uint64_t serial, int32_t mask);
// The ask will not be claimed: its reply is dropped (now, or when it comes).
void tsl_forget_reply(TSL_CONNECTION* connection, uint64_t serial);

// One pass of the same work without waiting for anything.
void tsl_poll_packets(TSL_CONNECTION* connection);
// The remote user's copy's turn while the host user's copy waits (its
// idle loop, a modal box, a dialog, a question): a pass of the same work,
// reading at most one packet (its read waits up to its beat, and ends as
// soon as the host's own work is ready), with the events the innermost
// open wait of this copy lets through, or any event when none is open.
// So this copy's input and timers go on while the other's wait stands
// above its own. Nothing when the socket is closed or in the middle of a
// frame; 1 when the pass was taken.
int tsl_take_turn(TSL_CONNECTION* connection);
// Dispatches the queued events, oldest first, as long as the innermost
// open wait lets them through (any event, with none open): a local timer's
// tick comes after what the display sent before it (its user's Stop
// before a run's next step).
void tsl_dispatch_queued_events(TSL_CONNECTION* connection);
