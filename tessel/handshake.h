// The handshake with the display: versions and framing agreed with INIT
// packets, then, for logon modes 1 to 3, up to four logon attempts with
// LOGON packets before any request is sent. InitializeConnection itself is
// declared in tessel/host.h, where start-up calls it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tessel/connection.h"

// The version this side speaks.
inline constexpr uint8_t TSL_VERSION_MAJOR = 2;
inline constexpr uint8_t TSL_VERSION_MINOR = 1;
inline constexpr uint8_t TSL_VERSION_PATCH = 0;

// Code of the application's INIT reply, and of its LOGON packets.
inline constexpr uint16_t TSL_INIT_REPLY_CODE = 2;
inline constexpr uint16_t TSL_LOGON_PROGRAM_NAME = 0;  // mode 1: the program name, in the clear
inline constexpr uint16_t TSL_LOGON_ANSWER = 1;        // the key echoed, or four 0xFF bytes
inline constexpr uint16_t TSL_LOGON_CONNECTION_KEY = 2;  // mode 3: the generated connection key

inline constexpr int TSL_LOGON_ATTEMPTS = 4;
inline constexpr int64_t TSL_FIRST_PACKET_LIMIT_MS = 1800 * 1000;
inline constexpr int64_t TSL_LOGON_PACKET_LIMIT_MS = 360 * 1000;
// The display's STARTUP, which comes before the handshake, has as long as
// the handshake's first packet.
inline constexpr int64_t TSL_STARTUP_LIMIT_MS = TSL_FIRST_PACKET_LIMIT_MS;
// The key and the display's answer are read and compared to the same bound.
inline constexpr size_t TSL_KEY_BOUND = sizeof(TSL_ENDPOINT::key);

// The display's wishes from its INIT, taken as they stand (2.1 and newer).
void SetAllParameters(TSL_CONNECTION* connection, const TSL_INIT_INFO* info);
// The same for an older display: 1.x and 2.0 to 2.4 are accepted, any
// other version is refused and the flags stay as they were.
void SetMinimumParameters(TSL_CONNECTION* connection, const TSL_INIT_INFO* info);

// One logon attempt's first half, in plain full framing. 1 on success; on
// failure the endpoint key is filled with 0xFF.
int tsl_logon(TSL_ENDPOINT* endpoint, int mode, const char* key, const char* program_name);
// Its second half, in the negotiated framing with encryption on: the
// display's echo of the key is compared (in constant time) and answered.
int tsl_logon_verify(TSL_ENDPOINT* endpoint, int mode, const char* key, const char* program_name);
// Waits up to 360 s for the display's LOGON packet and copies its string
// into buffer (cut to size). 1 when one came; 0 for any other packet, for
// a frame sealed under another key, or when the connection ended (a wait
// that runs out is a fatal socket error).
int tsl_wait_logon_packet(TSL_ENDPOINT* endpoint, char* buffer, size_t size);

// Equality of two n-byte secrets in time that does not depend on where
// they differ.
int tsl_secret_equal(const void* a, const void* b, size_t n);

// What Tessel's attribute 28014 answers in place of the key text: an empty
// string. The key stays inside the connection and its cipher.
inline const char* tsl_attr_key_text(const TSL_CONNECTION*) { return ""; }
