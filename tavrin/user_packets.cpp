// Handler of the application-defined user packets on the display side.
#include "tavrin/user_packets.h"

#include <cstdio>
#include <cstring>

#include "tavrin/animate.h"
#include "tavrin/display_interface.h"
#include "tavrin/gfx.h"
#include "tavrin/picture_cache.h"
#include "tavrin/sound.h"
#include "tessel/core/exit.h"
#include "tessel/core/export.h"
#include "tessel/core/packet.h"

namespace {

// The C library generator the game was built with: 15 bits per draw.
uint32_t g_rand_state = 1;
int builtin_rand15() {
    g_rand_state = g_rand_state * 214013u + 2531011u;
    return int((g_rand_state >> 16) & 0x7FFF);
}
TavrinRand15 g_rand15 = builtin_rand15;

// A 16-bit value of the play record carries one byte.
int16_t get_byte_short(TSL_PACKET* p) { return int16_t(tsl_packet_get_short(p) & 0xFF); }

}  // namespace

void tavrin_set_rand15(TavrinRand15 source) {
    g_rand15 = source ? source : builtin_rand15;
    g_rand_state = 1;
}

int randomint(int n) {
    if (n < 2) return 1;
    int m = n < 32767 ? n : 32767;
    int q = 32767 / m;
    int v;
    do {
        v = g_rand15();
    } while (v > q * m - 1);
    return v / q + 1;
}

void receivesoundpacket(TSL_PACKET* packet) {
    int32_t operation = tsl_packet_get_long(packet);
    int32_t argument = tsl_packet_get_long(packet);
    if (tsl_packet_is_bad(packet) || operation == 4) return;
    sound(operation, argument);
}

void receiveplaypacket(TSL_PACKET* packet) {
    TavrinPlay play{};
    play.p1 = tsl_packet_get_long(packet);
    play.p2 = tsl_packet_get_long(packet);
    play.p3 = get_byte_short(packet);
    play.p4 = tsl_packet_get_long(packet);
    play.p5 = get_byte_short(packet);
    play.p6 = get_byte_short(packet);
    play.p7 = get_byte_short(packet);
    play.p8 = get_byte_short(packet);
    play.p9 = get_byte_short(packet);
    play.p10 = get_byte_short(packet);
    play.p11 = tsl_packet_get_long(packet);
    play.p12 = tsl_packet_get_long(packet);
    play.p13 = tsl_packet_get_long(packet);
    play.p14 = tsl_packet_get_long(packet);
    if (!tsl_packet_get_string(packet, play.p15, sizeof play.p15)) play.p15[0] = '\0';
    play.p16 = tsl_packet_get_long(packet);
    play.p17 = get_byte_short(packet);
    play.field = tsl_packet_get_bytes(packet, &play.field_length);
    play.p19 = tsl_packet_get_long(packet);
    play.p20 = tsl_packet_get_long(packet);
    play.p21 = tsl_packet_get_long(packet);
    play.p22 = tsl_packet_get_long(packet);
    play.p23 = tsl_packet_get_long(packet);
    play.p24 = tsl_packet_get_long(packet);
    play.p25 = tsl_packet_get_long(packet);
    play.p26 = get_byte_short(packet);
    play.p27 = get_byte_short(packet);
    play.p28 = get_byte_short(packet);
    play.p29 = tsl_packet_get_long(packet);
    play.p30 = tsl_packet_get_long(packet);
    play.p31 = tsl_packet_get_long(packet);
    play.p32 = get_byte_short(packet);
    play.p33 = tsl_packet_get_long(packet);
    play.p34 = tsl_packet_get_long(packet);
    play.p35 = tsl_packet_get_long(packet);
    play.p36 = tsl_packet_get_long(packet);
    play.p37 = tsl_packet_get_long(packet);
    if (tsl_packet_is_bad(packet)) return;
    animateplay(play);
}

void receivechatalert(TSL_PACKET* packet) {
    int32_t value = tsl_packet_get_long(packet);
    if (!tsl_packet_is_bad(packet) && value == 1) restorechatwindow();
}

void receivelevelcheck(TSL_PACKET* packet) {
    int32_t level = tsl_packet_get_long(packet);
    if (tsl_packet_is_bad(packet) || level == TAVRIN_LEVEL) return;
    char text[128];
    std::snprintf(text, sizeof text, "Error - remote user at level %d, host user at level %d", int(TAVRIN_LEVEL),
                  int(level));
    tavrin_display()->post_message(text);
    tsl_exit(100);
}

extern "C" TSL_EXPORT void xvt_net_receive_packet(TSL_PACKET* packet, int kind) {
    // The effects belong to the display program; in any other process (the
    // application side links this library too) a user packet does nothing.
    if (!packet || !tavrin_display()) return;
    switch (kind) {
        case USER_PACKET_PLAY: receiveplaypacket(packet); break;
        case USER_PACKET_SOUND: receivesoundpacket(packet); break;
        case USER_PACKET_BALLPARK_IMAGE: receiveballparkimage(packet); break;
        case USER_PACKET_CHAT_ALERT: receivechatalert(packet); break;
        case USER_PACKET_LEVEL_CHECK: receivelevelcheck(packet); break;
        default: break;
    }
}
