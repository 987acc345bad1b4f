// Tessel packet object: a typed header and a payload of values appended in
// order and read back in the same order. Every reader is bounded by the
// payload: a read that would run past it marks the packet bad and yields
// 0 or null, so a malformed packet from the wire can never touch memory
// outside what was received.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

inline constexpr uint32_t TSL_PACKET_MAGIC = 0x01565A51u;

enum TSL_PACKET_TYPE : int16_t {
    EVENT_PACKET = 1,
    EXECUTE_PACKET = 2,
    RETURN_PACKET = 3,
    IMAGE_PACKET = 4,
    OPTIONS_PACKET = 5,
    FILE_PACKET = 6,
    CALLBACK_PACKET = 7,
    STARTUP_PACKET = 8,
    STATUS_PACKET = 9,
    INIT_PACKET = 10,
    LOGON_PACKET = 11,
    ERROR_PACKET = 12,
    USER_PACKET = 13,
    TX_EVENT_PACKET = 14,
    // A received frame whose magic was wrong; never travels.
    BAD_MAGIC_PACKET = 127,
};

struct TSL_SCRATCH;  // strings translated on the way in, freed with the packet

struct TSL_PACKET {
    uint32_t magic;
    int16_t type;
    uint16_t code;
    uint16_t length;    // payload bytes written so far
    uint16_t readpos;   // offset of the next byte to read
    uint8_t* payload;   // null while nothing has been appended
    uint32_t capacity;  // bytes allocated behind payload (>= length)
    int bad;            // set by a reader that found the payload malformed
    TSL_SCRATCH* scratch;
    // Bytes allocated with the packet itself, behind the record: a small
    // payload lives there, so most packets cost one allocation.
    uint32_t inline_capacity;
};

// The 13-byte INIT payload.
struct TSL_INIT_INFO {
    uint8_t major;
    uint8_t minor;
    uint8_t patch;
    int32_t encryption;   // 0 none, 1 encrypted framing
    int32_t compression;  // 0 full framing, 1 compact framing
    int32_t param1;
    int32_t param2;
    int32_t param3;       // logon mode on the application side
};

inline constexpr size_t TSL_INIT_WIRE_SIZE = 13;
inline constexpr uint32_t TSL_PAYLOAD_MAX = 65535;

TSL_PACKET* tsl_packet_new(int8_t type, uint16_t code);
void tsl_packet_free(TSL_PACKET* packet);
// Releases the payload and leaves the packet empty (payload null).
void tsl_packet_drop_payload(TSL_PACKET* packet);

// Appends n bytes. Fails (returns 0, packet marked bad) when the payload
// would pass 65535 bytes or memory is short.
int tsl_packet_append(TSL_PACKET* packet, const void* data, uint16_t n);
// Makes room for n more payload bytes and returns where they start, for the
// caller to fill; null under the same failures as tsl_packet_append.
uint8_t* tsl_packet_extend(TSL_PACKET* packet, uint16_t n);
// Copies the next n bytes to dest; on a short payload copies nothing,
// zero-fills dest, marks the packet bad and leaves the read position at the end.
void* tsl_packet_get_raw(TSL_PACKET* packet, void* dest, uint16_t n);

void tsl_packet_put_byte(TSL_PACKET* packet, int value);
void tsl_packet_put_short(TSL_PACKET* packet, int16_t value);
void tsl_packet_put_ushort(TSL_PACKET* packet, uint16_t value);
void tsl_packet_put_int_short(TSL_PACKET* packet, int value);
void tsl_packet_put_long(TSL_PACKET* packet, int32_t value);
void tsl_packet_put_string(TSL_PACKET* packet, const char* text);
void tsl_packet_put_bytes(TSL_PACKET* packet, const void* data, int16_t count);
// Raw 32-bit word in this machine's own byte order (opaque tokens).
void tsl_packet_put_raw_word(TSL_PACKET* packet, uint32_t word);
void tsl_packet_put_init(TSL_PACKET* packet, const TSL_INIT_INFO* info);

uint8_t tsl_packet_get_byte(TSL_PACKET* packet);
int16_t tsl_packet_get_short(TSL_PACKET* packet);
int32_t tsl_packet_get_short_as_long(TSL_PACKET* packet);
int tsl_packet_get_short_as_int(TSL_PACKET* packet);
int32_t tsl_packet_get_long(TSL_PACKET* packet);
uint32_t tsl_packet_get_raw_word(TSL_PACKET* packet);
// Copies the string into buffer (cut to size-1 and NUL-terminated); null
// for the null string, for a malformed one, or when no buffer is given
// (the string is then skipped).
char* tsl_packet_get_string(TSL_PACKET* packet, char* buffer, size_t size);
// The string as it lies in the payload (or its translation, kept with the
// packet); valid while the packet lives. Null for the null string or a
// malformed one.
const char* tsl_packet_get_string_in_place(TSL_PACKET* packet);
// A pointer to the block inside the payload; null for an empty or malformed
// block. length_out receives the length read (0 when malformed).
const uint8_t* tsl_packet_get_bytes(TSL_PACKET* packet, int32_t* length_out);
int tsl_packet_get_init(TSL_PACKET* packet, TSL_INIT_INFO* info);

inline bool tsl_packet_is_bad(const TSL_PACKET* packet) { return packet == nullptr || packet->bad != 0; }
inline uint16_t tsl_packet_remaining(const TSL_PACKET* packet) {
    return packet && packet->readpos < packet->length ? uint16_t(packet->length - packet->readpos) : 0;
}

namespace tsl {

// Owns one packet and frees it when it goes out of scope, unless release()
// handed it on (to a send that takes its packet). Null is a valid state.
class Packet {
public:
    Packet() = default;
    explicit Packet(TSL_PACKET* packet) : p_(packet) {}
    Packet(int8_t type, uint16_t code) : p_(tsl_packet_new(type, code)) {}
    ~Packet() { tsl_packet_free(p_); }
    Packet(Packet&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    Packet& operator=(Packet&& other) noexcept {
        if (this != &other) reset(std::exchange(other.p_, nullptr));
        return *this;
    }
    Packet(const Packet&) = delete;
    Packet& operator=(const Packet&) = delete;

    TSL_PACKET* get() const { return p_; }
    TSL_PACKET* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    TSL_PACKET* release() { return std::exchange(p_, nullptr); }
    void reset(TSL_PACKET* packet = nullptr) {
        tsl_packet_free(std::exchange(p_, packet));
    }
    // The payload written so far.
    std::vector<uint8_t> payload() const {
        return p_ && p_->payload ? std::vector<uint8_t>(p_->payload, p_->payload + p_->length) : std::vector<uint8_t>{};
    }

private:
    TSL_PACKET* p_ = nullptr;
};

}  // namespace tsl
