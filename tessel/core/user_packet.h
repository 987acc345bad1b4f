// USER packets (type 13): application-defined packets between the
// application and the display's hook library. The kind is the packet's
// code; both ends build and read the payload with these.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tessel/core/packet.h"

// The kinds of USER packet (the packet's code); the payload of each is
// read by the display's hook library.
enum TSL_USER_PACKET_KIND {
    USER_PACKET_PLAY = 1,            // ball-flight animation
    USER_PACKET_SOUND = 2,
    USER_PACKET_BALLPARK_IMAGE = 3,  // picture to show
    USER_PACKET_CHAT_ALERT = 4,
    USER_PACKET_LEVEL_CHECK = 5,
};

TSL_PACKET* tsl_user_packet_new(int kind);
void tsl_user_packet_free(TSL_PACKET* packet);
void tsl_user_packet_put_long(TSL_PACKET* packet, int32_t value);
int32_t tsl_user_packet_get_long(TSL_PACKET* packet);
void tsl_user_packet_put_short(TSL_PACKET* packet, int16_t value);
int16_t tsl_user_packet_get_short(TSL_PACKET* packet);
void tsl_user_packet_put_string(TSL_PACKET* packet, const char* text);
char* tsl_user_packet_get_string(TSL_PACKET* packet, char* buffer, size_t size);
// count is unsigned 16-bit; a block longer than a packet can carry marks
// the packet bad.
void tsl_user_packet_put_bytes(TSL_PACKET* packet, const void* data, uint16_t count);
// A pointer into the payload (null for an empty or malformed block); the
// length is always stored.
const uint8_t* tsl_user_packet_get_bytes(TSL_PACKET* packet, int32_t* length);
