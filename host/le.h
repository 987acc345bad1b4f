// Little-endian field access on byte-array records. Every host record is a
// fixed byte layout shared with the league files and the user interface, so
// fields are read and written at their offsets, never through C layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace le {

inline uint8_t u8(const uint8_t* b, size_t at) { return b[at]; }
inline int8_t i8(const uint8_t* b, size_t at) { return static_cast<int8_t>(b[at]); }
inline uint16_t u16(const uint8_t* b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
inline int16_t i16(const uint8_t* b, size_t at) { return static_cast<int16_t>(u16(b, at)); }
inline uint32_t u32(const uint8_t* b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
inline int32_t i32(const uint8_t* b, size_t at) { return static_cast<int32_t>(u32(b, at)); }
inline float f32(const uint8_t* b, size_t at) {
    uint32_t v = u32(b, at);
    float f;
    std::memcpy(&f, &v, sizeof f);
    return f;
}

inline void put8(uint8_t* b, size_t at, unsigned v) { b[at] = static_cast<uint8_t>(v); }
inline void put16(uint8_t* b, size_t at, unsigned v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void put32(uint8_t* b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void putf32(uint8_t* b, size_t at, float f) {
    uint32_t v;
    std::memcpy(&v, &f, sizeof v);
    put32(b, at, v);
}

// A zero-terminated text inside a fixed field of `size` bytes. Reading stops
// at the field's end even when the file left no terminator.
inline size_t textlen(const uint8_t* b, size_t at, size_t size) {
    size_t n = 0;
    while (n < size && b[at + n] != 0) ++n;
    return n;
}
// Copies the text into out (outsize bytes, always terminated).
inline void gettext(const uint8_t* b, size_t at, size_t size, char* out, size_t outsize) {
    if (outsize == 0) return;
    size_t n = textlen(b, at, size);
    if (n >= outsize) n = outsize - 1;
    std::memcpy(out, b + at, n);
    out[n] = 0;
}
// Stores text zero-filled into the field, cut to size - 1 characters.
inline void puttext(uint8_t* b, size_t at, size_t size, const char* text) {
    std::memset(b + at, 0, size);
    if (!text || size == 0) return;
    size_t n = std::strlen(text);
    if (n > size - 1) n = size - 1;
    std::memcpy(b + at, text, n);
}

// Bits hi..lo of a byte as an unsigned number (hi >= lo, bit 7 highest).
inline unsigned bits(uint8_t v, int hi, int lo) {
    return (v >> lo) & ((1u << (hi - lo + 1)) - 1);
}
inline uint8_t setbits(uint8_t v, int hi, int lo, unsigned x) {
    unsigned mask = ((1u << (hi - lo + 1)) - 1) << lo;
    return static_cast<uint8_t>((v & ~mask) | ((x << lo) & mask));
}
// Sign-extends an n-bit field.
inline int sext(unsigned v, int n) {
    unsigned m = 1u << (n - 1);
    return static_cast<int>((v ^ m)) - static_cast<int>(m);
}

}  // namespace le

// Common shape of every record: the bytes and nothing else.
#define DOVO_RECORD_BYTES(N)                         \
    static constexpr size_t kSize = (N);             \
    uint8_t b[N];                                    \
    uint8_t* data() { return b; }                    \
    const uint8_t* data() const { return b; }        \
    void clear() { std::memset(b, 0, sizeof b); }
