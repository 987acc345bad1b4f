/*
 * Builds and reads packets of type USER_PACKET by handing each call to the general packet
 * functions, so the values keep their wire forms; the block writer adds a null check and a length
 * word.
 */
#include "tessel/core/user_packet.h"

TSL_PACKET* tsl_user_packet_new(int kind) { return tsl_packet_new(USER_PACKET, uint16_t(kind)); }
void tsl_user_packet_free(TSL_PACKET* packet) { tsl_packet_free(packet); }
void tsl_user_packet_put_long(TSL_PACKET* packet, int32_t value) { tsl_packet_put_long(packet, value); }
int32_t tsl_user_packet_get_long(TSL_PACKET* packet) { return tsl_packet_get_long(packet); }
void tsl_user_packet_put_short(TSL_PACKET* packet, int16_t value) { tsl_packet_put_short(packet, value); }
int16_t tsl_user_packet_get_short(TSL_PACKET* packet) { return tsl_packet_get_short(packet); }
void tsl_user_packet_put_string(TSL_PACKET* packet, const char* text) { tsl_packet_put_string(packet, text); }
char* tsl_user_packet_get_string(TSL_PACKET* packet, char* buffer, size_t size) {
    return tsl_packet_get_string(packet, buffer, size);
}

void tsl_user_packet_put_bytes(TSL_PACKET* packet, const void* data, uint16_t count) {
    if (!packet) return;
    // The block's length travels as a 32-bit count, so all 65535 values of
    // the count are kept (the packet's own limit still applies).
    tsl_packet_put_long(packet, int32_t(count));
    // An empty block is its length word alone: a count of 0 writes four bytes and appends nothing.
    if (count > 0) tsl_packet_append(packet, data, count);
}

const uint8_t* tsl_user_packet_get_bytes(TSL_PACKET* packet, int32_t* length) {
    int32_t n = 0;
    const uint8_t* at = tsl_packet_get_bytes(packet, &n);
    // The length passes through a local, so a caller may give null for it and still get the
    // pointer.
    if (length) *length = n;
    return at;
}
