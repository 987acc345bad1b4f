// Host records declared once. A record is its bytes; one field list names
// each field with its codec, its offset and its count, and from that list
// come the offsets (`R::at::field`, element i's `R::at::fieldAt(i)`), the typed accessors (`r.field(i)`,
// `r.set_field(i, v)`), a check that every field lies inside the record and
// a dump for tests, so the engine, the user interface and the files cannot
// read one field at two places.
//
//   #define LSC_FIELDS(X)  X(month, I16, 0, 1)  X(winner, Text<13>, 22, 1)
//   struct lsc { DOVO_RECORD(71, LSC_FIELDS) };
//
// An index outside a field's count reads as zero (or an empty text) and is
// not written: counts and indexes come from files and the wire.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

#include "host/le.h"

namespace rec {

struct U8 {
    using value = uint8_t;
    static constexpr size_t width = 1;
    static value get(const uint8_t* b) { return b[0]; }
    static void put(uint8_t* b, value v) { b[0] = v; }
};
struct I8 {
    using value = int8_t;
    static constexpr size_t width = 1;
    static value get(const uint8_t* b) { return static_cast<int8_t>(b[0]); }
    static void put(uint8_t* b, value v) { b[0] = static_cast<uint8_t>(v); }
};
struct U16 {
    using value = uint16_t;
    static constexpr size_t width = 2;
    static value get(const uint8_t* b) { return le::u16(b, 0); }
    static void put(uint8_t* b, value v) { le::put16(b, 0, v); }
};
struct I16 {
    using value = int16_t;
    static constexpr size_t width = 2;
    static value get(const uint8_t* b) { return le::i16(b, 0); }
    static void put(uint8_t* b, value v) { le::put16(b, 0, static_cast<uint16_t>(v)); }
};
struct U32 {
    using value = uint32_t;
    static constexpr size_t width = 4;
    static value get(const uint8_t* b) { return le::u32(b, 0); }
    static void put(uint8_t* b, value v) { le::put32(b, 0, v); }
};
struct I32 {
    using value = int32_t;
    static constexpr size_t width = 4;
    static value get(const uint8_t* b) { return le::i32(b, 0); }
    static void put(uint8_t* b, value v) { le::put32(b, 0, static_cast<uint32_t>(v)); }
};
struct F32 {
    using value = float;
    static constexpr size_t width = 4;
    static value get(const uint8_t* b) { return le::f32(b, 0); }
    static void put(uint8_t* b, value v) { le::putf32(b, 0, v); }
};
// A zero-terminated text in a field of N bytes (at most N - 1 characters
// stored; a field without a terminator reads up to its end).
template <size_t N>
struct Text {
    using value = std::string;
    static constexpr size_t width = N;
    static value get(const uint8_t* b) { return std::string(reinterpret_cast<const char*>(b), le::textlen(b, 0, N)); }
    static void put(uint8_t* b, std::string_view v) {
        size_t n = v.size() < N ? v.size() : N - 1;
        for (size_t i = 0; i < N; ++i) b[i] = i < n ? static_cast<uint8_t>(v[i]) : 0;
    }
};

// Where element i of a field lies. An index outside the field's count is
// refused where the offset is a constant (the build fails on it); at run
// time the offset is only worked out.
inline void index_outside_its_field() {}
template <class C, size_t At, size_t Count>
constexpr size_t element(int i) {
    if (std::is_constant_evaluated() && (i < 0 || static_cast<size_t>(i) >= Count)) index_outside_its_field();
    return At + C::width * static_cast<size_t>(i);
}

template <class C, size_t At, size_t Count>
typename C::value get(const uint8_t* b, int i) {
    if (i < 0 || static_cast<size_t>(i) >= Count) return typename C::value{};
    return C::get(b + At + C::width * static_cast<size_t>(i));
}
template <class C, size_t At, size_t Count, class V>
void put(uint8_t* b, int i, const V& v) {
    if (i < 0 || static_cast<size_t>(i) >= Count) return;
    C::put(b + At + C::width * static_cast<size_t>(i), v);
}

// One line of a record's dump: "name[i]@offset=value".
template <class C>
std::string format(const uint8_t* b) {
    if constexpr (std::is_same_v<typename C::value, std::string>) {
        std::string quoted(1, '"');
        quoted += C::get(b);
        quoted += '"';
        return quoted;
    }
    else if constexpr (std::is_same_v<typename C::value, float>) {
        char t[32];
        std::snprintf(t, sizeof t, "%g", static_cast<double>(C::get(b)));
        return t;
    } else return std::to_string(static_cast<long>(C::get(b)));
}

struct FieldInfo {
    const char* name;
    size_t at;
    size_t width;
    size_t count;
    std::string (*format)(const uint8_t*);
};

// Every field of a record, one line each ("name@offset=value", elements of
// an array "name[i]@offset=value"); array elements that are zero (or empty
// texts) are left out, so the dump of a mostly empty record stays short.
inline std::string dump(const uint8_t* b, const FieldInfo* fields, size_t n) {
    std::string out;
    for (size_t f = 0; f < n; ++f) {
        const FieldInfo& fi = fields[f];
        for (size_t i = 0; i < fi.count; ++i) {
            size_t at = fi.at + fi.width * i;
            std::string v = fi.format(b + at);
            if (fi.count > 1 && (v == "0" || v == "\"\"")) continue;
            out += fi.name;
            if (fi.count > 1) out.append("[").append(std::to_string(i)).append("]");
            out.append("@").append(std::to_string(at)).append("=").append(v).append("\n");
        }
    }
    return out;
}

}  // namespace rec

#define DOVO_REC_AT(name, C, off, n) \
    static constexpr size_t name = (off); \
    static constexpr size_t name##At(int i) { return rec::element<rec::C, (off), (n)>(i); }
#define DOVO_REC_FIT(name, C, off, n) \
    static_assert((off) + rec::C::width * (n) <= kSize, "field " #name " runs past the record");
#define DOVO_REC_ACCESS(name, C, off, n)                                                         \
    rec::C::value name(int i = 0) const { return rec::get<rec::C, (off), (n)>(b, i); }          \
    template <class V>                                                                         \
    void set_##name(int i, const V& v) {                                                       \
        rec::put<rec::C, (off), (n)>(b, i, static_cast<rec::C::value>(v));                    \
    }                                                                                          \
    template <class V>                                                                         \
    void set_##name(const V& v) {                                                              \
        rec::put<rec::C, (off), (n)>(b, 0, static_cast<rec::C::value>(v));                    \
    }
#define DOVO_REC_INFO(name, C, off, n) rec::FieldInfo{#name, (off), rec::C::width, (n), &rec::format<rec::C>},

// The body of a record struct: its bytes, offsets, accessors, checks, dump.
#define DOVO_RECORD(N, FIELDS)                                                  \
    DOVO_RECORD_BYTES(N)                                                        \
    struct at {                                                                 \
        FIELDS(DOVO_REC_AT)                                                     \
    };                                                                          \
    FIELDS(DOVO_REC_FIT)                                                        \
    FIELDS(DOVO_REC_ACCESS)                                                     \
    static constexpr rec::FieldInfo kFields[] = {FIELDS(DOVO_REC_INFO)};        \
    std::string dump() const { return rec::dump(b, kFields, sizeof kFields / sizeof kFields[0]); }
