// Wire forms as types. A request's arguments and reply are declared as lists
// of these (see request_decl.h); each form knows how to put one value into a
// packet and how to get it back. The application's stubs put with them and
// the display stand-in gets with them (and the other way round for replies),
// so both ends read exactly what the other wrote.
//
// Every form has:
//   arg_type   what the writer takes
//   value_type what the reader yields (owned: strings and blocks are copied)
//   put(packet, arg), get(packet)
// Readers are bounded by the packet (a short payload marks it bad and yields
// zeroes), so a declaration never reads outside what was received.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tessel/core/packet.h"

// Kinds of the identities that the application hands out and gets back.
// Windows, dialogs, controls, text edits and pixmaps are all window records.
enum TSL_ID_KIND : uint8_t {
    TSL_ID_WINDOW = 1,
    TSL_ID_FONT = 2,
    TSL_ID_IMAGE = 3,
    TSL_ID_NAV = 4,
    TSL_ID_PICT = 5,
    TSL_ID_FILE = 6,
    // Function values the application registers for one purpose each; they
    // travel raw and are looked up, never called, when they come back.
    TSL_ID_HANDLER = 7,
    TSL_ID_SCROLL_CALLBACK = 8,
    TSL_ID_FORMATTER = 9,
    TSL_ID_PRINT_THREAD = 10,
};

namespace tsl::wire {

// u8: one byte.
struct U8 {
    using arg_type = uint8_t;
    using value_type = uint8_t;
    static constexpr const char* form = "u8";
    static void put(TSL_PACKET* p, arg_type v) { tsl_packet_put_byte(p, v); }
    static value_type get(TSL_PACKET* p) { return tsl_packet_get_byte(p); }
};

// u16 read without sign (flags, ids, counts the XVT declares unsigned).
struct U16 {
    using arg_type = uint16_t;
    using value_type = uint16_t;
    static constexpr const char* form = "u16";
    static void put(TSL_PACKET* p, arg_type v) { tsl_packet_put_ushort(p, v); }
    static value_type get(TSL_PACKET* p) { return uint16_t(tsl_packet_get_short(p)); }
};

// u16 sign-extended by the reader (short, enums, BOOLEAN).
struct I16 {
    using arg_type = int16_t;
    using value_type = int16_t;
    static constexpr const char* form = "u16";
    static void put(TSL_PACKET* p, arg_type v) { tsl_packet_put_short(p, v); }
    static value_type get(TSL_PACKET* p) { return tsl_packet_get_short(p); }
};

// u32 in network order (long, COLOR, masks, flags).
struct U32 {
    using arg_type = uint32_t;
    using value_type = uint32_t;
    static constexpr const char* form = "u32";
    static void put(TSL_PACKET* p, arg_type v) { tsl_packet_put_long(p, int32_t(v)); }
    static value_type get(TSL_PACKET* p) { return uint32_t(tsl_packet_get_long(p)); }
};

struct I32 {
    using arg_type = int32_t;
    using value_type = int32_t;
    static constexpr const char* form = "u32";
    static void put(TSL_PACKET* p, arg_type v) { tsl_packet_put_long(p, v); }
    static value_type get(TSL_PACKET* p) { return tsl_packet_get_long(p); }
};

// raw: a 32-bit word in the sender's byte order. Only the side that made the
// value interprets it (palettes, print records, registered function tokens).
struct Raw {
    using arg_type = uint32_t;
    using value_type = uint32_t;
    static constexpr const char* form = "raw";
    static void put(TSL_PACKET* p, arg_type v) { tsl_packet_put_raw_word(p, v); }
    static value_type get(TSL_PACKET* p) { return tsl_packet_get_raw_word(p); }
};

// An identity the application issued, as u32 in network order. The kind is
// part of the declaration so that each end can check what comes back.
template <TSL_ID_KIND Kind>
struct Id {
    using arg_type = uint32_t;
    using value_type = uint32_t;
    static constexpr TSL_ID_KIND kind = Kind;
    static constexpr const char* form = "id";
    static void put(TSL_PACKET* p, arg_type v) { tsl_packet_put_long(p, int32_t(v)); }
    static value_type get(TSL_PACKET* p) { return uint32_t(tsl_packet_get_long(p)); }
};

using Window = Id<TSL_ID_WINDOW>;
using Font = Id<TSL_ID_FONT>;
using Image = Id<TSL_ID_IMAGE>;
using Nav = Id<TSL_ID_NAV>;
using Pict = Id<TSL_ID_PICT>;

// A string that may be null: u32 length counting the NUL (-1 for null) and
// the bytes.
using OptString = std::optional<std::string>;
struct Str {
    using arg_type = const char*;
    using value_type = OptString;
    static constexpr const char* form = "str";
    static void put(TSL_PACKET* p, arg_type v) { tsl_packet_put_string(p, v); }
    static void put(TSL_PACKET* p, const value_type& v) { tsl_packet_put_string(p, v ? v->c_str() : nullptr); }
    static value_type get(TSL_PACKET* p) {
        const char* s = tsl_packet_get_string_in_place(p);
        if (!s) return std::nullopt;
        return std::string(s);
    }
};

// A block: u32 length and the bytes.
struct Bytes {
    using arg_type = const std::vector<uint8_t>&;
    using value_type = std::vector<uint8_t>;
    static constexpr const char* form = "bytes";
    static void put(TSL_PACKET* p, arg_type v) {
        if (v.size() > TSL_PAYLOAD_MAX) {
            if (p) p->bad = 1;
            return;
        }
        tsl_packet_put_long(p, int32_t(v.size()));
        if (!v.empty()) tsl_packet_append(p, v.data(), uint16_t(v.size()));
    }
    static value_type get(TSL_PACKET* p) {
        int32_t n = 0;
        const uint8_t* b = tsl_packet_get_bytes(p, &n);
        if (!b || n <= 0) return {};
        return value_type(b, b + n);
    }
};

}  // namespace tsl::wire
