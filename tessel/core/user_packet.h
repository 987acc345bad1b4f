// USER packets (type 13): application-defined packets between the
// application and the display's hook library. The kind is the packet's
// code. Each kind's payload is declared once below, as the requests are:
// the game screen writes it and the hook library reads it from the same
// declaration.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "tessel/core/packet.h"
#include "tessel/core/request_decl.h"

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

namespace tsl::up {
using namespace tsl::wire;

// A 16-bit value that carries one byte (the play record's small values).
struct ByteShort {
    using arg_type = int16_t;
    using value_type = int16_t;
    static constexpr const char* form = "i16&ff";
    static void put(TSL_PACKET* p, arg_type v) { tsl_packet_put_short(p, int16_t(v & 0xFF)); }
    static value_type get(TSL_PACKET* p) { return int16_t(tsl_packet_get_short(p) & 0xFF); }
};
// A 16-bit value that carries one signed byte: the sender sign-extends the
// low byte (-3 travels as 0xFFFD), the reader keeps the low byte as the
// other one-byte values.
struct SignedByteShort {
    using arg_type = int16_t;
    using value_type = int16_t;
    static constexpr const char* form = "i16<i8";
    static void put(TSL_PACKET* p, arg_type v) { tsl_packet_put_short(p, int16_t(int8_t(uint8_t(v & 0xFF)))); }
    static value_type get(TSL_PACKET* p) { return int16_t(tsl_packet_get_short(p) & 0xFF); }
};

// A kind of user packet and the forms of its values, in order.
template <uint16_t Kind, class Values>
struct UserPacket {
    static_assert(is_forms<Values>::value, "values are a tsl::Forms list");
    static constexpr uint16_t kind = Kind;
    using values = Values;
};
template <class Decl>
using UserValues = typename Decl::values::values;

// The play to animate: 37 values. 15 is the count ("3-2"), 18 the field
// record (the fielders' and runners' points, 232 bytes); 3, 5-10, 17,
// 26-28 and 32 carry one byte each (5 sign-extended); 34-37 the field's
// frame.
using Play = UserPacket<USER_PACKET_PLAY,
                        Forms<I32, I32, ByteShort, I32, SignedByteShort, ByteShort, ByteShort, ByteShort, ByteShort,
                              ByteShort, I32, I32, I32, I32, Str, I32, ByteShort, Bytes, I32, I32, I32, I32, I32, I32,
                              I32, ByteShort, ByteShort, ByteShort, I32, I32, I32, ByteShort, I32, I32, I32, I32, I32>>;
static_assert(Play::values::size == 37, "the play record has 37 values");
// Operation and argument of the display's sound.
using Sound = UserPacket<USER_PACKET_SOUND, Forms<I32, I32>>;
// The file name of a picture to show.
using BallparkImage = UserPacket<USER_PACKET_BALLPARK_IMAGE, Forms<Str>>;
// 1: bring the chat window back.
using ChatAlert = UserPacket<USER_PACKET_CHAT_ALERT, Forms<I32>>;
// The level of the application's side.
using LevelCheck = UserPacket<USER_PACKET_LEVEL_CHECK, Forms<I32>>;

// A USER packet of this kind carrying the values (null when memory is short).
template <class Decl, class... A>
TSL_PACKET* make_user_packet(A&&... a) {
    TSL_PACKET* p = tsl_packet_new(USER_PACKET, Decl::kind);
    if (p) Decl::values::put(p, std::forward<A>(a)...);
    return p;
}
template <class Decl>
TSL_PACKET* make_user_packet_from(const UserValues<Decl>& values) {
    TSL_PACKET* p = tsl_packet_new(USER_PACKET, Decl::kind);
    if (p) Decl::values::put_values(p, values);
    return p;
}

// The packet's values; nothing when it is cut short or malformed.
template <class Decl>
std::optional<UserValues<Decl>> read_user_packet(TSL_PACKET* packet) {
    if (!packet) return std::nullopt;
    UserValues<Decl> v = Decl::values::get(packet);
    if (tsl_packet_is_bad(packet)) return std::nullopt;
    return v;
}

}  // namespace tsl::up
