#include "tessel/core/packet.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "tessel/core/codeset.h"
#include "platform/xvt/util/xerror.h"

// Translated strings handed out by tsl_packet_get_string_in_place live here
// until the packet is freed.
struct TSL_SCRATCH {
    TSL_SCRATCH* next;
    char text[1];
};

namespace {
// Payload bytes that come with the packet's own allocation: enough for the
// requests, replies, events and status packets that make up most traffic.
constexpr uint32_t kInlinePayload = 64;

uint8_t* inline_area(TSL_PACKET* packet) { return reinterpret_cast<uint8_t*>(packet + 1); }
bool payload_is_inline(TSL_PACKET* packet) {
    return packet->inline_capacity && packet->payload == inline_area(packet);
}
}  // namespace

// Freed packets of the plain shape (their payload inline or gone) are kept
// per thread and handed out again, so a request, a reply or a frame read
// costs no allocation once traffic runs. Address-checked builds allocate
// every packet afresh, so a use after free is still caught there.
#if defined(__SANITIZE_ADDRESS__)
#define TSL_PACKET_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TSL_PACKET_POOL 0
#endif
#endif
#ifndef TSL_PACKET_POOL
#define TSL_PACKET_POOL 1
#endif

namespace {
#if TSL_PACKET_POOL
constexpr int kPoolMax = 512;
// Set once the thread's pool is gone (a packet freed later goes back to
// the system): trivially destructible, so readable to the thread's end.
thread_local bool t_pool_gone = false;
struct PacketPool {
    TSL_PACKET* head = nullptr;  // linked through the payload field
    int count = 0;
    ~PacketPool() {
        t_pool_gone = true;
        while (head) {
            TSL_PACKET* next = reinterpret_cast<TSL_PACKET*>(head->payload);
            std::free(head);
            head = next;
        }
    }
};
thread_local PacketPool t_pool;
#endif

TSL_PACKET* allocate_packet() {
#if TSL_PACKET_POOL
    if (!t_pool_gone && t_pool.head) {
        TSL_PACKET* p = t_pool.head;
        t_pool.head = reinterpret_cast<TSL_PACKET*>(p->payload);
        --t_pool.count;
        return p;
    }
#endif
    return static_cast<TSL_PACKET*>(std::malloc(sizeof(TSL_PACKET) + kInlinePayload));
}

void release_packet(TSL_PACKET* p) {
#if TSL_PACKET_POOL
    if (!t_pool_gone && t_pool.count < kPoolMax) {
        p->payload = reinterpret_cast<uint8_t*>(t_pool.head);
        t_pool.head = p;
        ++t_pool.count;
        return;
    }
#endif
    std::free(p);
}
}  // namespace

TSL_PACKET* tsl_packet_new(int8_t type, uint16_t code) {
    auto* p = allocate_packet();
    if (!p) return nullptr;
    std::memset(p, 0, sizeof(TSL_PACKET));
    p->magic = TSL_PACKET_MAGIC;
    p->type = type;  // widened with its sign
    p->code = code;
    p->inline_capacity = kInlinePayload;
    return p;
}

void tsl_packet_drop_payload(TSL_PACKET* packet) {
    if (!packet) return;
    if (!payload_is_inline(packet)) std::free(packet->payload);
    packet->payload = nullptr;
    packet->capacity = 0;
    packet->length = 0;
    packet->readpos = 0;
}

void tsl_packet_free(TSL_PACKET* packet) {
    if (!packet) return;
    TSL_SCRATCH* s = packet->scratch;
    while (s) {
        TSL_SCRATCH* next = s->next;
        std::free(s);
        s = next;
    }
    if (!payload_is_inline(packet)) std::free(packet->payload);
    release_packet(packet);
}

uint8_t* tsl_packet_extend(TSL_PACKET* packet, uint16_t n) {
    if (!packet) return nullptr;
    uint32_t need = uint32_t(packet->length) + n;
    if (need <= packet->capacity) {  // the usual case: room is there
        uint8_t* at = packet->payload + packet->length;
        packet->length = uint16_t(need);
        return at;
    }
    if (need > TSL_PAYLOAD_MAX) {
        packet->bad = 1;
        return nullptr;
    }
    if (!packet->payload && packet->inline_capacity >= need) {
        packet->payload = inline_area(packet);
        packet->capacity = packet->inline_capacity;
    }
    if (need > packet->capacity) {
        // Grow geometrically: a request packet gets a handful of values, a
        // batch or file chunk many; either way few reallocations.
        uint32_t cap = packet->capacity ? packet->capacity : 32;
        while (cap < need) cap *= 2;
        if (cap > TSL_PAYLOAD_MAX) cap = TSL_PAYLOAD_MAX;
        uint8_t* block;
        if (payload_is_inline(packet)) {
            block = static_cast<uint8_t*>(std::malloc(cap));
            if (block) std::memcpy(block, packet->payload, packet->length);
        } else {
            block = static_cast<uint8_t*>(std::realloc(packet->payload, cap));
        }
        if (!block) {
            packet->bad = 1;
            return nullptr;
        }
        packet->payload = block;
        packet->capacity = cap;
    }
    uint8_t* at = packet->payload + packet->length;
    packet->length = uint16_t(need);
    return at;
}

int tsl_packet_append(TSL_PACKET* packet, const void* data, uint16_t n) {
    if (!packet) return 0;
    if (n == 0) return 1;
    uint8_t* at = tsl_packet_extend(packet, n);
    if (!at) return 0;
    if (data)
        std::memcpy(at, data, n);
    else
        std::memset(at, 0, n);
    return 1;
}

// Claims n bytes at the read position; null (and the packet marked bad,
// position pinned to the end) when fewer remain.
static const uint8_t* take(TSL_PACKET* packet, uint32_t n) {
    if (!packet) return nullptr;
    if (!packet->payload || uint32_t(packet->readpos) + n > packet->length) {
        packet->bad = 1;
        if (packet->payload) packet->readpos = packet->length;
        return nullptr;
    }
    const uint8_t* at = packet->payload + packet->readpos;
    packet->readpos = uint16_t(packet->readpos + n);
    return at;
}

void* tsl_packet_get_raw(TSL_PACKET* packet, void* dest, uint16_t n) {
    const uint8_t* at = take(packet, n);
    if (dest) {
        if (at)
            std::memcpy(dest, at, n);
        else
            std::memset(dest, 0, n);
    }
    return dest;
}

void tsl_packet_put_byte(TSL_PACKET* packet, int value) {
    if (uint8_t* at = tsl_packet_extend(packet, 1)) at[0] = uint8_t(value);
}

void tsl_packet_put_ushort(TSL_PACKET* packet, uint16_t value) {
    if (uint8_t* at = tsl_packet_extend(packet, 2)) {
        at[0] = uint8_t(value >> 8);
        at[1] = uint8_t(value);
    }
}

void tsl_packet_put_short(TSL_PACKET* packet, int16_t value) { tsl_packet_put_ushort(packet, uint16_t(value)); }

void tsl_packet_put_int_short(TSL_PACKET* packet, int value) { tsl_packet_put_ushort(packet, uint16_t(value)); }

void tsl_packet_put_long(TSL_PACKET* packet, int32_t value) {
    if (uint8_t* at = tsl_packet_extend(packet, 4)) {
        uint32_t v = uint32_t(value);
        at[0] = uint8_t(v >> 24);
        at[1] = uint8_t(v >> 16);
        at[2] = uint8_t(v >> 8);
        at[3] = uint8_t(v);
    }
}

void tsl_packet_put_raw_word(TSL_PACKET* packet, uint32_t word) { tsl_packet_append(packet, &word, 4); }

void tsl_packet_put_string(TSL_PACKET* packet, const char* text) {
    if (!packet) return;
    if (!text) {
        tsl_packet_put_long(packet, -1);
        return;
    }
    size_t len = std::strlen(text) + 1;
    if (len > TSL_PAYLOAD_MAX) {
        packet->bad = 1;
        return;
    }
    tsl_packet_put_long(packet, int32_t(len));
    TSL_CODESET_MAPS* maps = tsl_current_codeset_maps();
    if (maps && maps->outgoing) {
        char* scratch = static_cast<char*>(std::malloc(len));
        if (!scratch) {
            // The length is already written; the packet goes out malformed
            // and the reader on the other side refuses it.
            tsl_raise_error(2, 0x510000, "packeth", __LINE__);
            packet->bad = 1;
            return;
        }
        tsl_codeset_translate(maps->outgoing, text, scratch, len - 1);
        scratch[len - 1] = '\0';
        tsl_packet_append(packet, scratch, uint16_t(len));
        std::free(scratch);
    } else {
        tsl_packet_append(packet, text, uint16_t(len));
    }
}

void tsl_packet_put_bytes(TSL_PACKET* packet, const void* data, int16_t count) {
    tsl_packet_put_long(packet, int32_t(count));
    if (count > 0) tsl_packet_append(packet, data, uint16_t(count));
}

void tsl_packet_put_init(TSL_PACKET* packet, const TSL_INIT_INFO* info) {
    tsl_packet_put_byte(packet, info->major);
    tsl_packet_put_byte(packet, info->minor);
    tsl_packet_put_byte(packet, info->patch);
    tsl_packet_put_int_short(packet, info->encryption);
    tsl_packet_put_int_short(packet, info->compression);
    tsl_packet_put_int_short(packet, info->param1);
    tsl_packet_put_int_short(packet, info->param2);
    tsl_packet_put_int_short(packet, info->param3);
}

uint8_t tsl_packet_get_byte(TSL_PACKET* packet) {
    const uint8_t* at = take(packet, 1);
    return at ? at[0] : 0;
}

int16_t tsl_packet_get_short(TSL_PACKET* packet) {
    const uint8_t* at = take(packet, 2);
    return at ? int16_t(uint16_t(at[0] << 8 | at[1])) : 0;
}

int32_t tsl_packet_get_short_as_long(TSL_PACKET* packet) { return tsl_packet_get_short(packet); }
int tsl_packet_get_short_as_int(TSL_PACKET* packet) { return tsl_packet_get_short(packet); }

int32_t tsl_packet_get_long(TSL_PACKET* packet) {
    const uint8_t* at = take(packet, 4);
    if (!at) return 0;
    return int32_t(uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | uint32_t(at[3]));
}

uint32_t tsl_packet_get_raw_word(TSL_PACKET* packet) {
    uint32_t word = 0;
    tsl_packet_get_raw(packet, &word, 4);
    return word;
}

// Reads a string's length and claims its bytes. Null for the null string
// (not bad) and for a malformed one (bad): a length of 0 or below other than
// -1, a length past the payload, or bytes that do not end in their NUL.
static const char* take_string(TSL_PACKET* packet, int32_t* len_out) {
    *len_out = 0;
    if (!packet) return nullptr;
    int32_t len = tsl_packet_get_long(packet);
    if (packet->bad) return nullptr;
    if (len == -1) return nullptr;
    if (len <= 0) {
        packet->bad = 1;
        packet->readpos = packet->length;
        return nullptr;
    }
    const uint8_t* at = take(packet, uint32_t(len));  // bad when past the payload
    if (!at) return nullptr;
    if (at[len - 1] != '\0') {
        packet->bad = 1;
        return nullptr;
    }
    *len_out = len;
    return reinterpret_cast<const char*>(at);
}

char* tsl_packet_get_string(TSL_PACKET* packet, char* buffer, size_t size) {
    int32_t len = 0;
    const char* text = take_string(packet, &len);
    if (!text || !buffer || size == 0) return nullptr;
    size_t n = size_t(len - 1);  // characters before the NUL
    if (n > size - 1) n = size - 1;
    TSL_CODESET_MAPS* maps = tsl_current_codeset_maps();
    if (maps && maps->incoming)
        tsl_codeset_translate(maps->incoming, text, buffer, n);
    else
        std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    return buffer;
}

const char* tsl_packet_get_string_in_place(TSL_PACKET* packet) {
    int32_t len = 0;
    const char* text = take_string(packet, &len);
    if (!text) return nullptr;
    TSL_CODESET_MAPS* maps = tsl_current_codeset_maps();
    if (!(maps && maps->incoming)) return text;
    auto* s = static_cast<TSL_SCRATCH*>(std::malloc(sizeof(TSL_SCRATCH) + size_t(len)));
    if (!s) return nullptr;
    tsl_codeset_translate(maps->incoming, text, s->text, size_t(len - 1));
    s->text[len - 1] = '\0';
    s->next = packet->scratch;
    packet->scratch = s;
    return s->text;
}

const uint8_t* tsl_packet_get_bytes(TSL_PACKET* packet, int32_t* length_out) {
    if (length_out) *length_out = 0;
    if (!packet) return nullptr;
    int32_t len = tsl_packet_get_long(packet);
    if (packet->bad) return nullptr;
    if (len == 0) return nullptr;
    if (len < 0) {
        packet->bad = 1;
        packet->readpos = packet->length;
        return nullptr;
    }
    const uint8_t* at = take(packet, uint32_t(len));  // bad when past the payload
    if (at && length_out) *length_out = len;
    return at;
}

int tsl_packet_get_init(TSL_PACKET* packet, TSL_INIT_INFO* info) {
    info->major = tsl_packet_get_byte(packet);
    info->minor = tsl_packet_get_byte(packet);
    info->patch = tsl_packet_get_byte(packet);
    info->encryption = uint16_t(tsl_packet_get_short(packet));
    info->compression = uint16_t(tsl_packet_get_short(packet));
    info->param1 = uint16_t(tsl_packet_get_short(packet));
    info->param2 = uint16_t(tsl_packet_get_short(packet));
    info->param3 = tsl_packet_get_short(packet);
    return packet && !packet->bad;
}
