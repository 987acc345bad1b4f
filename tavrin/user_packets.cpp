// Handler of the application-defined user packets on the display side.
#include "tavrin/user_packets.h"

#include <cstdio>
#include <cstring>
#include <vector>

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
// The state wraps modulo 2^32 and bits 16 to 30 are the draw; from state 1 the next state is
// 2745024, so the first draw is 41.
int builtin_rand15() {
    g_rand_state = g_rand_state * 214013u + 2531011u;
    return int((g_rand_state >> 16) & 0x7FFF);
}
TavrinRand15 g_rand15 = builtin_rand15;

}  // namespace

// The built-in state restarts at 1 on each call, whichever source is installed, so a later return
// to the built-in generator repeats the same sequence.
void tavrin_set_rand15(TavrinRand15 source) {
    g_rand15 = source ? source : builtin_rand15;
    g_rand_state = 1;
}

// Draws are split into m equal buckets of q values, and a draw beyond the last full bucket is
// repeated, since keeping it would favour some results. For n = 6, q is 5461: 32766 and 32767 are
// drawn again, and 32765 gives 6. An installed source must sooner or later return a value below q
// * m, or the loop does not end.
int randomint(int n) {
    if (n < 2) return 1;
    // Capped at the largest draw, so q is at least 1 and a larger n still yields at most 32767.
    int m = n < 32767 ? n : 32767;
    int q = 32767 / m;
    int v;
    do {
        v = g_rand15();
    } while (v > q * m - 1);
    return v / q + 1;
}

void receivesoundpacket(TSL_PACKET* packet) {
    auto v = tsl::up::read_user_packet<tsl::up::Sound>(packet);
    if (!v) return;
    auto [operation, argument] = *v;
    // Noted as it came, whatever the sound rules make of it.
    tavrin_note_sound_request(operation, argument);
    // Operation 4 goes into the record only and is not passed on to sound().
    if (operation == 4) return;
    sound(operation, argument);
}

void receiveplaypacket(TSL_PACKET* packet) {
    auto values = tsl::up::read_user_packet<tsl::up::Play>(packet);
    if (!values) return;
    const auto& v = *values;
    using std::get;
    // Zeroed first, so p15 is an empty string when the packet carries no count text.
    TavrinPlay play{};
    play.p1 = get<0>(v);
    play.p2 = get<1>(v);
    play.p3 = get<2>(v);
    play.p4 = get<3>(v);
    play.p5 = get<4>(v);
    play.p6 = get<5>(v);
    play.p7 = get<6>(v);
    play.p8 = get<7>(v);
    play.p9 = get<8>(v);
    play.p10 = get<9>(v);
    play.p11 = get<10>(v);
    play.p12 = get<11>(v);
    play.p13 = get<12>(v);
    play.p14 = get<13>(v);
    const tsl::wire::OptString& count = get<14>(v);
    // Text longer than p15 is cut to fit and stays terminated.
    if (count) std::snprintf(play.p15, sizeof play.p15, "%s", count->c_str());
    play.p16 = get<15>(v);
    play.p17 = get<16>(v);
    const std::vector<uint8_t>& field = get<17>(v);
    // Points into values, which is freed when this function returns, so the pointer holds only for
    // the animateplay call; an empty field becomes null with length 0.
    play.field = field.empty() ? nullptr : field.data();
    play.field_length = int32_t(field.size());
    play.p19 = get<18>(v);
    play.p20 = get<19>(v);
    play.p21 = get<20>(v);
    play.p22 = get<21>(v);
    play.p23 = get<22>(v);
    play.p24 = get<23>(v);
    play.p25 = get<24>(v);
    play.p26 = get<25>(v);
    play.p27 = get<26>(v);
    play.p28 = get<27>(v);
    play.p29 = get<28>(v);
    play.p30 = get<29>(v);
    play.p31 = get<30>(v);
    play.p32 = get<31>(v);
    play.p33 = get<32>(v);
    play.p34 = get<33>(v);
    play.p35 = get<34>(v);
    play.p36 = get<35>(v);
    play.p37 = get<36>(v);
    animateplay(play);
}

void receivechatalert(TSL_PACKET* packet) {
    auto v = tsl::up::read_user_packet<tsl::up::ChatAlert>(packet);
    // Any value other than 1, like an unreadable packet, leaves the chat window as it is.
    if (v && std::get<0>(*v) == 1) restorechatwindow();
}

void receivelevelcheck(TSL_PACKET* packet) {
    auto v = tsl::up::read_user_packet<tsl::up::LevelCheck>(packet);
    // An equal level needs no answer; an unreadable packet is ignored too and does not count as a
    // mismatch.
    if (!v || std::get<0>(*v) == TAVRIN_LEVEL) return;
    int32_t level = std::get<0>(*v);
    char text[128];
    std::snprintf(text, sizeof text, "Error - remote user at level %d, host user at level %d", int(TAVRIN_LEVEL),
                  int(level));
    // The display is used without a null check here: xvt_net_receive_packet has made sure of one
    // before dispatching. The message is posted before the exit, which would otherwise give no
    // reason.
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
