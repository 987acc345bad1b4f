// The HTTP proxy tunnel: on a socket connected to an HTTP proxy, asks it
// for a tunnel to the display's host and port ("CONNECT"), so that the
// Tessel connection runs through the proxy afterwards. No command of the
// system opens one yet.
#pragma once

#include <cstddef>

#include "tessel/core/endpoint.h"

// The longest line read from the proxy, line end included.
inline constexpr size_t TSL_PROXY_LINE_MAX = 256;
// How long a line from the proxy may take to arrive (on the clock).
inline constexpr long TSL_PROXY_LINE_TIMEOUT_MS = 30000;

// Reads one line ended by CR LF into buffer (cut at the CR, NUL-ended),
// byte by byte, at most TSL_PROXY_LINE_MAX bytes and never more than the
// buffer holds. Null when no line end came within that limit or in time,
// or the connection ended.
char* tsl_read_line(TSL_ENDPOINT* endpoint, char* buffer, size_t size);
// Sends text followed by CR LF: 1, or 0 on failure.
int tsl_write_line(TSL_ENDPOINT* endpoint, const char* text);
// The tunnel request for host:port: 1 when the proxy answered status 200,
// else 0 after showing "Proxy error:" and the answer in a note box on the
// application machine. A host name with blanks or control characters is
// refused before anything is sent (it would change the request).
int tsl_proxy_connect(TSL_ENDPOINT* endpoint, const char* host, int port);
