#include "tessel/core/framing.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tessel/core/crypt_hooks.h"
#include "tessel/core/sockio.h"
#include "tessel/core/wsa.h"

namespace {

constexpr uint16_t kReceivingDataAbove = 2000;
// The longest a read waits for the next packet before its caller runs the
// interface; the owner's wake sources end the wait as soon as it has work.
constexpr int64_t kReadPollUs = 25000;

uint16_t be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
void put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}
void put32(uint8_t* p, uint32_t v) {
    put16(p, uint16_t(v >> 16));
    put16(p + 2, uint16_t(v));
}

// Fills packet from a deciphered body of m bytes (type 127 on a wrong magic).
int fill_from_body(uint8_t* body, int32_t m, TSL_PACKET* packet);

// Marks a packet as the result of a frame whose magic was wrong.
void make_bad_magic(TSL_PACKET* packet) {
    tsl_packet_drop_payload(packet);
    packet->type = BAD_MAGIC_PACKET;
    packet->code = 0;
}

// After a wrong magic: read and drop what is waiting (at most max bytes
// when max is not 0) and log it as text.
void discard_waiting(TSL_ENDPOINT* endpoint, uint32_t max) {
    tsl_log(endpoint->log, "Invalid characters received");
    uint32_t count = 0;
    if (tsl_socket_ioctl_fionread(endpoint, &count) != 0) count = 0;
    if (max && count > max) count = max;
    std::vector<uint8_t> dropped;
    dropped.reserve(std::min<uint32_t>(count, 4096));
    uint8_t chunk[4096];
    while (count > 0) {
        uint16_t k = uint16_t(std::min<uint32_t>(count, sizeof chunk));
        if (tsl_recv_block(endpoint, chunk, k, 0) != k) break;
        if (dropped.size() < 4096) dropped.insert(dropped.end(), chunk, chunk + std::min<size_t>(k, 4096 - dropped.size()));
        count -= k;
    }
    tsl_log(endpoint->log, "Invalid Bytes received:%s", tsl_log_printable(dropped.data(), dropped.size()).c_str());
}

// Starts reading a full or encrypted frame: the magic, then rest more
// header bytes behind it into header. nullptr when the connection ended or
// memory ran out; on a wrong magic, what waits (at most discard_max bytes
// when not 0) is dropped and the packet comes back marked bad.
TSL_PACKET* read_framed_header(TSL_ENDPOINT* endpoint, uint8_t* header, uint16_t rest, uint32_t discard_max) {
    TSL_PACKET* packet = tsl_packet_new(0, 0);
    if (!packet) return nullptr;
    if (!tsl_read_exact(endpoint, header, 4)) {
        tsl_packet_free(packet);
        return nullptr;
    }
    if (be32(header) != TSL_PACKET_MAGIC) {
        discard_waiting(endpoint, discard_max);
        make_bad_magic(packet);
        return packet;
    }
    if (!tsl_read_exact(endpoint, header + 4, rest)) {
        tsl_packet_free(packet);
        return nullptr;
    }
    return packet;
}

// The enciphered body size m of a packet, or 0 when it cannot be framed:
// the cipher may pad but never shrink, and m travels in 16 bits.
int32_t sealed_size(const TSL_PACKET* packet) {
    int32_t m = tsl_encrypted_size(packet);
    return m < int32_t(packet->length) + 10 || m > 65535 ? 0 : m;
}

// Whether the installed cipher takes its nonces from the frame layer: it
// makes a body larger by at least a nonce.
bool cipher_takes_nonce() {
    int32_t m = tsl_crypt_calc_encrypted_size(10);
    return m >= 10 + TSL_CRYPT_NONCE_BYTES;
}

// Pads the plain body of an encrypted frame (plain bytes at body) with
// zeros to m bytes and enciphers it in place. A cipher that takes nonces
// finds the endpoint's next one behind the plain body (no endpoint: the
// zero nonce of the stand-alone form).
bool seal_in_place(TSL_ENDPOINT* endpoint, uint8_t* body, int32_t plain, int32_t m) {
    std::memset(body + plain, 0, size_t(m - plain));
    const bool counted = endpoint && m - plain >= TSL_CRYPT_NONCE_BYTES && cipher_takes_nonce();
    if (counted) tsl_crypt_frame_nonce(endpoint->send_nonce_prefix, endpoint->send_count, body + m - TSL_CRYPT_NONCE_BYTES);
    if (!tsl_crypt_encrypt(body, m)) return false;  // nothing leaves in the clear
    if (counted) ++endpoint->send_count;
    return true;
}

// Lays out the plain body of a packet's encrypted frame in m bytes at body
// (magic, type, code, length, the payload) and seals it.
bool seal_body(TSL_ENDPOINT* endpoint, const TSL_PACKET* packet, uint8_t* body, int32_t m) {
    put32(body, TSL_PACKET_MAGIC);
    put16(body + 4, uint16_t(packet->type));
    put16(body + 6, packet->code);
    put16(body + 8, packet->length);
    if (packet->length) std::memcpy(body + 10, packet->payload, packet->length);
    return seal_in_place(endpoint, body, int32_t(packet->length) + 10, m);
}

// A packet's record in a frame of several: type, code, length, payload.
constexpr uint32_t kRecordHeader = 6;
// Batch magic and count.
constexpr uint32_t kBatchHeader = 6;

// How many queued packets, from the oldest, one encrypted frame carries in
// room bytes, with the frame's size in *size. The oldest fits (*size is
// its own frame's size on entry); one packet keeps the one-packet form.
uint32_t batch_extent(const TSL_ENDPOINT* endpoint, TSL_QUEUE* queue, uint32_t room, uint32_t* size) {
    if (!endpoint->batch_frames) return 1;
    uint32_t plain = kBatchHeader + kRecordHeader + tsl_queue_peek(queue)->length;
    uint32_t count = 1;
    for (const TSL_PACKET* next; count < 0xFFFF && (next = tsl_queue_peek_at(queue, count));) {
        plain += kRecordHeader + next->length;
        const int32_t m = tsl_crypt_calc_encrypted_size(int32_t(plain));
        if (m < int32_t(plain) || uint32_t(m) + 6 > room) break;
        ++count;
        *size = uint32_t(m) + 6;
    }
    return count;
}

// Builds the frame of the count oldest queued packets, size bytes as
// batch_extent gave them, at out: the records laid out behind the batch
// magic and sealed under one nonce. False when the cipher refused.
bool build_batch_frame(TSL_ENDPOINT* endpoint, TSL_QUEUE* queue, uint32_t count, uint8_t* out, uint32_t size) {
    uint8_t* body = out + 6;
    put32(body, TSL_BATCH_MAGIC);
    put16(body + 4, uint16_t(count));
    uint32_t at = kBatchHeader;
    for (uint32_t i = 0; i < count; ++i) {
        const TSL_PACKET* packet = tsl_queue_peek_at(queue, i);
        put16(body + at, uint16_t(packet->type));
        put16(body + at + 2, packet->code);
        put16(body + at + 4, packet->length);
        if (packet->length) std::memcpy(body + at + kRecordHeader, packet->payload, packet->length);
        at += kRecordHeader + packet->length;
    }
    const int32_t m = int32_t(size - 6);
    if (!seal_in_place(endpoint, body, int32_t(at), m)) return false;
    put32(out, TSL_PACKET_MAGIC);
    put16(out + 4, uint16_t(m));
    return true;
}

// Checks an opened frame of several packets whole before any of them is
// handed out: a count that is not 0, every record inside the body, and the
// records ending exactly where the cipher's padding for them begins. The
// count, with the records' end in *end; 0 when the frame is refused.
uint16_t batch_records(const uint8_t* body, int32_t m, uint32_t* end) {
    if (m < int32_t(kBatchHeader)) return 0;
    const uint16_t count = be16(body + 4);
    uint32_t at = kBatchHeader;
    for (uint16_t i = 0; i < count; ++i) {
        if (at + kRecordHeader > uint32_t(m)) return 0;
        at += kRecordHeader + be16(body + at + 4);
        if (at > uint32_t(m)) return 0;
    }
    if (count == 0 || tsl_crypt_calc_encrypted_size(int32_t(at)) != m) return 0;
    *end = at;
    return count;
}

// The next packet of the opened frame of several; null when memory is short.
TSL_PACKET* take_batched(TSL_ENDPOINT* endpoint) {
    const uint8_t* record = endpoint->open_buffer + endpoint->opened_next;
    const uint16_t n = be16(record + 4);
    TSL_PACKET* packet = tsl_packet_new(0, 0);
    if (!packet || (n && !tsl_packet_append(packet, record + kRecordHeader, n))) {
        tsl_packet_free(packet);
        return nullptr;
    }
    packet->type = int16_t(be16(record));
    packet->code = be16(record + 2);
    endpoint->opened_next += kRecordHeader + n;
    --endpoint->opened_left;
    endpoint->last_packet_bytes = kRecordHeader + n;
    return packet;
}

// Takes the endpoint for a write: false when it is closed or busy.
bool enter_write(TSL_ENDPOINT* endpoint) {
    if (endpoint->socket < 0) return false;
    if (endpoint->busy) {
        tsl_log(endpoint->log, "In semaphore for write");
        return false;
    }
    endpoint->busy = 1;
    tsl_log(endpoint->log, "Entering write...");
    tsl_endpoint_write_light(endpoint, 1);
    return true;
}

// Allocates and reads n payload bytes into packet: 1 read, 0 incomplete,
// -1 no memory.
int read_payload(TSL_ENDPOINT* endpoint, TSL_PACKET* packet, uint16_t n) {
    if (n == 0) return 1;
    if (!tsl_packet_append(packet, nullptr, n)) {
        tsl_log(endpoint->log, "Memory allocation error in reading %hu bytes.", n);
        return -1;
    }
    if (n > kReceivingDataAbove) tsl_endpoint_status_text(endpoint, "Receiving data...");
    return tsl_read_exact(endpoint, packet->payload, n);
}

}  // namespace

TSL_PACKET* tsl_read_full_packet(TSL_ENDPOINT* endpoint) {
    uint8_t header[16];
    TSL_PACKET* packet = read_framed_header(endpoint, header, 12, 0);
    if (!packet || packet->type == BAD_MAGIC_PACKET) return packet;
    packet->type = int16_t(be16(header + 4));
    packet->code = be16(header + 6);
    uint16_t length = be16(header + 8);
    if (read_payload(endpoint, packet, length) != 1) {
        tsl_packet_free(packet);
        return nullptr;
    }
    packet->readpos = be16(header + 10);
    return packet;
}

TSL_PACKET* tsl_read_compact_packet(TSL_ENDPOINT* endpoint) {
    TSL_PACKET* packet = tsl_packet_new(0, 0);
    if (!packet) return nullptr;
    uint8_t header[5];
    if (!tsl_read_exact(endpoint, header, 5)) {
        tsl_packet_free(packet);
        return nullptr;
    }
    packet->type = header[0];
    packet->code = be16(header + 1);
    uint16_t length = be16(header + 3);
    if (int r = read_payload(endpoint, packet, length); r != 1) {
        if (r == 0) tsl_log(endpoint->log, "Incomplete read for %hu bytes.", length);
        tsl_packet_free(packet);
        return nullptr;
    }
    return packet;
}

TSL_PACKET* tsl_read_encrypted_packet(TSL_ENDPOINT* endpoint) {
    if (endpoint->opened_left) return take_batched(endpoint);
    uint8_t header[6];
    TSL_PACKET* packet = read_framed_header(endpoint, header, 2, TSL_DISCARD_MAX_ENCRYPTED);
    if (!packet || packet->type == BAD_MAGIC_PACKET) return packet;
    uint16_t m = be16(header + 4);
    if (!endpoint->open_buffer) endpoint->open_buffer = static_cast<uint8_t*>(std::malloc(65535));
    uint8_t* body = endpoint->open_buffer;
    if (!body) {
        tsl_packet_free(packet);
        return nullptr;
    }
    if (m > kReceivingDataAbove) tsl_endpoint_status_text(endpoint, "Receiving data...");
    int ok = tsl_read_exact(endpoint, body, m);
    if (ok && m >= TSL_CRYPT_NONCE_BYTES && cipher_takes_nonce()) {
        // Opened with the nonce this side expects next, never the one the
        // frame names: a replayed, reordered or reflected frame fails. The
        // frame counts whether or not it opens, so a failed logon attempt
        // leaves both ends in step for the next.
        tsl_crypt_frame_nonce(endpoint->receive_nonce_prefix, endpoint->receive_count, body);
        ++endpoint->receive_count;
    }
    if (ok && m >= 10 && !tsl_crypt_decrypt(body, m)) {
        // The whole frame has been read, so the stream stays in step.
        endpoint->auth_failed = 1;
        ok = 0;
    } else if (ok && m >= 10 && be32(body) == TSL_BATCH_MAGIC) {
        tsl_packet_free(packet);
        uint32_t end = 0;
        const uint16_t count = batch_records(body, m, &end);
        if (!count) {
            tsl_log_error(endpoint->log, "A frame of %hu packets that does not add up to its %hu bytes refused",
                          be16(body + 4), m);
            return nullptr;
        }
        endpoint->opened_next = kBatchHeader;
        endpoint->opened_end = end;
        endpoint->opened_left = count;
        packet = take_batched(endpoint);
        // The first packet also counts the frame's header and padding.
        if (packet) endpoint->last_packet_bytes = 6 + m - (end - endpoint->opened_next);
        return packet;
    } else if (ok) {
        ok = fill_from_body(body, m, packet);
    }
    if (!ok) {
        tsl_packet_free(packet);
        return nullptr;
    }
    endpoint->last_packet_bytes = 6u + m;
    return packet;
}

int32_t tsl_encrypted_size(const TSL_PACKET* packet) {
    return tsl_crypt_calc_encrypted_size(int32_t(packet->length) + 10);
}

uint8_t* tsl_encrypt_packet(const TSL_PACKET* packet, int32_t* size_out) {
    int32_t m = sealed_size(packet);
    if (m == 0) return nullptr;
    auto* body = static_cast<uint8_t*>(std::malloc(size_t(m)));
    if (!body) return nullptr;
    if (!seal_body(nullptr, packet, body, m)) {
        std::free(body);
        return nullptr;
    }
    if (size_out) *size_out = m;
    return body;
}

int tsl_decrypt_packet(uint8_t* body, int32_t m, TSL_PACKET* packet) {
    if (m < 10) return 0;
    if (!tsl_crypt_decrypt(body, m)) return 0;  // tampered or wrong key: the connection ends
    return fill_from_body(body, m, packet);
}

namespace {
int fill_from_body(uint8_t* body, int32_t m, TSL_PACKET* packet) {
    if (m < 10) return 0;
    if (be32(body) != TSL_PACKET_MAGIC) {
        make_bad_magic(packet);
        return 1;
    }
    packet->type = int16_t(be16(body + 4));
    packet->code = be16(body + 6);
    packet->readpos = 0;
    // The payload is the body's own length, never the cipher's padding
    // behind it: readers of optional trailing fields (a menu bar after a
    // window's fields) tell by what remains whether the field is there.
    uint16_t n = std::min<uint16_t>(be16(body + 8), uint16_t(m - 10));
    if (n && !tsl_packet_append(packet, body + 10, n)) return 0;
    return 1;
}
}  // namespace

uint32_t tsl_frame_size(const TSL_ENDPOINT* endpoint, const TSL_PACKET* packet) {
    if (endpoint->encryption == 1) return tsl_encrypted_frame_size(packet);
    if (endpoint->compact == 1) return tsl_compact_frame_size(packet);
    return tsl_full_frame_size(packet);
}

uint32_t tsl_build_frame(TSL_ENDPOINT* endpoint, const TSL_PACKET* packet, uint8_t* out, uint32_t room) {
    uint16_t n = packet->length;
    if (endpoint->encryption == 1) {
        // The body is laid out and enciphered in place behind the header.
        int32_t m = sealed_size(packet);
        if (m == 0 || uint32_t(m) + 6 > room) return 0;
        if (!seal_body(endpoint, packet, out + 6, m)) return 0;
        put32(out, TSL_PACKET_MAGIC);
        put16(out + 4, uint16_t(m));
        return uint32_t(m) + 6;
    }
    if (endpoint->compact == 1) {
        if (uint32_t(n) + 5 > room) return 0;
        out[0] = uint8_t(packet->type);
        put16(out + 1, packet->code);
        put16(out + 3, n);
        if (n) std::memcpy(out + 5, packet->payload, n);
        return uint32_t(n) + 5;
    }
    if (uint32_t(n) + 16 > room) return 0;
    put32(out, TSL_PACKET_MAGIC);
    put16(out + 4, uint16_t(packet->type));
    put16(out + 6, packet->code);
    put16(out + 8, n);
    put16(out + 10, 0);  // the receiver starts reading at offset 0
    put32(out + 12, 0);  // no meaning; never a memory address of ours
    if (n) std::memcpy(out + 16, packet->payload, n);
    return uint32_t(n) + 16;
}

TSL_PACKET* tsl_read_packet(TSL_ENDPOINT* endpoint) {
    if (endpoint->socket < 0) return nullptr;
    if (endpoint->busy) {
        tsl_log(endpoint->log, "In semaphore for read");
        return nullptr;
    }
    endpoint->busy = 1;
    struct Unbusy {
        TSL_ENDPOINT* e;
        ~Unbusy() { e->busy = 0; }
    } unbusy{endpoint};

    // The packets of a frame already opened come first, without the socket.
    if (endpoint->opened_left) {
        TSL_PACKET* packet = take_batched(endpoint);
        if (!packet) {
            tsl_log_error(endpoint->log, "Error retrieving packet");
            tsl_fatal_error(endpoint, TSL_PROC_RECV, WSAECONNABORTED);
            return nullptr;
        }
        tsl_log(endpoint->log, "Read successful for %d bytes", int(packet->length) + 16);
        return packet;
    }

    // What has arrived goes straight into the receive buffer: one receive
    // instead of asking the socket how much waits and then reading it.
    int received = tsl_receive_waiting(endpoint);
    if (received < 0) {
        tsl_socket_error(endpoint, TSL_PROC_RECV);
        return nullptr;
    }
    uint32_t waiting = uint32_t(received);
    if (waiting == 0) {
        int ready = tsl_wait_readable(endpoint, kReadPollUs);
        if (ready == 0) {
            if (endpoint->read_latch) {
                tsl_log(endpoint->log, "Read Blocked.");
                endpoint->read_latch = 0;
            }
            return nullptr;
        }
        if (ready < 0) {
            tsl_socket_error(endpoint, TSL_PROC_SELECT);
            return nullptr;
        }
        tsl_log(endpoint->log, "Read Ready.");
        endpoint->read_latch = 1;
        received = tsl_receive_waiting(endpoint);
        if (received < 0) {
            tsl_socket_error(endpoint, TSL_PROC_RECV);
            return nullptr;
        }
        waiting = uint32_t(received);
        if (waiting == 0) {
            // Gone between two frames: the other side ended the session.
            if (!tsl_connection_alive(endpoint)) tsl_peer_closed(endpoint);
            return nullptr;
        }
    }

    TSL_PACKET* packet;
    endpoint->auth_failed = 0;
    if (endpoint->encryption == 1)
        packet = tsl_read_encrypted_packet(endpoint);
    else if (endpoint->compact == 1)
        packet = tsl_read_compact_packet(endpoint);
    else
        packet = tsl_read_full_packet(endpoint);
    if (packet && endpoint->encryption != 1) endpoint->last_packet_bytes = tsl_frame_size(endpoint, packet);

    // Nothing the peer sends may end the process: a frame that cannot be
    // read, or one out of step with the framing, ends the connection.
    if (!packet && endpoint->auth_failed && endpoint->logon) {
        // During the logon a frame sealed under another key is a failed
        // attempt; the logon decides whether the connection goes on.
        tsl_log_error(endpoint->log, "Packet failed authentication");
        return nullptr;
    }
    if (!packet) {
        tsl_log_error(endpoint->log, "Error retrieving packet");
        if (endpoint->socket >= 0) tsl_fatal_error(endpoint, TSL_PROC_RECV, WSAECONNABORTED);
        return nullptr;
    }
    if (packet->type == BAD_MAGIC_PACKET) {
        tsl_packet_free(packet);
        tsl_log_error(endpoint->log, "Error, invalid packet received");
        tsl_fatal_error(endpoint, TSL_PROC_RECV, WSAECONNABORTED);
        return nullptr;
    }
    tsl_log(endpoint->log, "Read successful for %d bytes", int(packet->length) + 16);
    return packet;
}

int tsl_write_packet(TSL_ENDPOINT* endpoint, TSL_PACKET* packet) {
    if (!packet || !enter_write(endpoint)) return 0;
    // No wait for the socket to become writable first: a send that finds
    // it full waits in tsl_send_bytes, and one that does not saves a call.
    uint8_t* frame = tsl_endpoint_send_buffer(endpoint);
    uint32_t size = frame ? tsl_build_frame(endpoint, packet, frame, TSL_SEND_BUFFER_SIZE) : 0;
    int ok = size != 0 && tsl_send_bytes(endpoint, frame, size);
    tsl_endpoint_write_light(endpoint, 0);
    if (ok) {
        tsl_log(endpoint->log, "Send Successful.");
        tsl_packet_free(packet);
    }
    endpoint->busy = 0;
    return ok;
}

int tsl_write_queued_packets(TSL_ENDPOINT* endpoint, TSL_QUEUE* queue) {
    if (!enter_write(endpoint)) return 0;

    // Frames are laid into the buffer as they come; the batch is sent when
    // the next frame would not fit (no pass over the queue first).
    const uint32_t batch = TSL_BATCH_MAX;
    uint8_t* buffer = tsl_endpoint_send_buffer(endpoint);
    if (!buffer) {
        tsl_endpoint_write_light(endpoint, 0);
        endpoint->busy = 0;
        return 0;
    }
    uint32_t used = 0;
    int ok = 1;
    const bool sealed_together = endpoint->encryption == 1 && endpoint->batch_frames;
    while (TSL_PACKET* packet = tsl_queue_peek(queue)) {
        uint32_t size = tsl_frame_size(endpoint, packet);
        // The cipher costs about the same for a frame of any length: the
        // packets that fit share one.
        uint32_t count = 1;
        if (sealed_together && used + size <= batch) count = batch_extent(endpoint, queue, batch - used, &size);
        if (used > 0 && used + size > batch) {
            ok = tsl_send_bytes(endpoint, buffer, used);
            used = 0;
            if (!ok) break;
            continue;
        }
        const bool built =
            count > 1 ? build_batch_frame(endpoint, queue, count, buffer + used, size)
                      : size <= batch && tsl_build_frame(endpoint, packet, buffer + used, batch - used) == size;
        if (!built) {
            tsl_log_error(endpoint->log, "Packet size overflow, illegal packet");
            tsl_fatal_error(endpoint, TSL_PROC_SEND, TSL_ERROR_FRAME_TOO_LARGE);
            ok = 0;
            break;
        }
        for (uint32_t i = 0; i < count; ++i) tsl_packet_free(tsl_queue_take(queue));
        used += size;
    }
    if (ok && used > 0) ok = tsl_send_bytes(endpoint, buffer, used);
    tsl_endpoint_write_light(endpoint, 0);
    endpoint->busy = 0;
    return ok;
}
