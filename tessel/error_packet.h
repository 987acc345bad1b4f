// ERROR packets: an XVT error raised on the display. It is raised again
// through the application machine's error mechanism, so that the
// application's error handler deals with it as with its own errors, naming
// the display's function, file and line while it runs.
//
//   long window, short severity, long code (high part), short code (low
//   part), string function, string file, long line
//
// The reply is RETURN code 24 (the error-handler callback): the display's
// task window and 1 (0 when the packet was malformed and nothing was raised).
#pragma once

#include "tessel/core/packet.h"

struct TSL_CONNECTION;

inline constexpr uint16_t TSL_ERROR_HANDLER_REPLY = 24;

// Handles the packet (which stays the caller's); returns the reply.
TSL_PACKET* tsl_error_handler_callback(TSL_CONNECTION* connection, TSL_PACKET* packet);
