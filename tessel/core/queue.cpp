/*
 * Holds packet pointers in slot arrays allocated once at creation, either as a ring or as a stack,
 * and works out frame sizes. A successful put or push passes the packet to the container, and a
 * take or pop passes it back to the caller, while clear, free and the ring's remove release
 * packets themselves. The ring is described by its two indexes alone, and its running byte total
 * is adjusted whenever a packet enters or leaves. That total reads the packet's length both times,
 * so a packet's payload must not change size while it is queued.
 */
#include "tessel/core/queue.h"

#include <cstdlib>
#include <cstring>

#include "tessel/core/crypt_hooks.h"

namespace {
void set_name(char (&dest)[256], const char* name) {
    // strncpy writes no terminator when the name fills the space, so at most 255 characters are
    // copied and the last byte is set separately.
    std::strncpy(dest, name ? name : "(NULL)", sizeof dest - 1);
    dest[sizeof dest - 1] = '\0';
}
}  // namespace

uint32_t tsl_full_frame_size(const TSL_PACKET* packet) { return uint32_t(packet->length) + 16; }
uint32_t tsl_compact_frame_size(const TSL_PACKET* packet) { return uint32_t(packet->length) + 5; }
uint32_t tsl_encrypted_frame_size(const TSL_PACKET* packet) {
    // A body the cipher cannot size, or one whose length does not fit the
    // 16-bit field, counts one byte above the largest encrypted frame, so
    // no batch takes it.
    int32_t body = tsl_crypt_calc_encrypted_size(int32_t(packet->length) + 10);
    // With a payload of 100 the cipher is asked about 110 bytes; if it answered 112, the frame
    // would count 118. The refusal value is 65542, as the largest body gives 65541.
    return body < 0 || body > 65535 ? 65535 + 6 + 1 : uint32_t(body) + 6;
}

TSL_QUEUE* tsl_queue_new(const char* name, uint32_t capacity) {
    if (capacity == 0) return nullptr;
    // Zeroed memory makes both indexes equal, which means an empty ring, and leaves the byte total
    // at 0 and the log unset.
    auto* queue = static_cast<TSL_QUEUE*>(std::calloc(1, sizeof(TSL_QUEUE)));
    if (!queue) return nullptr;
    queue->slots = static_cast<TSL_PACKET**>(std::calloc(capacity, sizeof(TSL_PACKET*)));
    if (!queue->slots) {
        std::free(queue);
        return nullptr;
    }
    set_name(queue->name, name);
    queue->capacity = capacity;
    return queue;
}

void tsl_queue_free(TSL_QUEUE* queue) {
    if (!queue) return;
    tsl_queue_clear(queue);
    std::free(queue->slots);
    std::free(queue);
}

int tsl_queue_is_full(const TSL_QUEUE* queue) {
    // One slot stays unused, because equal indexes already mean empty. With capacity 8, read 0 and
    // write 7 the ring is full at 7 packets; a capacity of 1 can hold none.
    return queue && (queue->write_index + 1) % queue->capacity == queue->read_index;
}

int tsl_queue_put(TSL_QUEUE* queue, TSL_PACKET* packet) {
    if (!queue || !packet) return 0;
    if (tsl_queue_is_full(queue)) {
        tsl_log_error(queue->log, "%s full: packet type %d, code %u refused", queue->name,
                      packet->type, unsigned(packet->code));
        return 0;
    }
    queue->slots[queue->write_index] = packet;
    queue->write_index = (queue->write_index + 1) % queue->capacity;
    queue->bytes += tsl_full_frame_size(packet);
    return 1;
}

TSL_PACKET* tsl_queue_take(TSL_QUEUE* queue) {
    if (!queue || queue->read_index == queue->write_index) return nullptr;
    TSL_PACKET* packet = queue->slots[queue->read_index];
    queue->slots[queue->read_index] = nullptr;
    queue->read_index = (queue->read_index + 1) % queue->capacity;
    // Must subtract exactly what the put added, so both use the full frame size whatever framing
    // is in use.
    queue->bytes -= tsl_full_frame_size(packet);
    return packet;
}

TSL_PACKET* tsl_queue_peek(TSL_QUEUE* queue) {
    if (!queue || queue->read_index == queue->write_index) return nullptr;
    return queue->slots[queue->read_index];
}

TSL_PACKET* tsl_queue_peek_at(TSL_QUEUE* queue, uint32_t i) {
    // A null queue counts 0, so this test also covers it before the slots are touched.
    if (i >= tsl_queue_count(queue)) return nullptr;
    return queue->slots[(queue->read_index + i) % queue->capacity];
}

uint32_t tsl_queue_count(const TSL_QUEUE* queue) {
    if (!queue) return 0;
    if (queue->write_index >= queue->read_index) return queue->write_index - queue->read_index;
    // The contents wrap past the end of the array: capacity 8, read 6 and write 2 give 8 - 6 + 2 =
    // 4 packets.
    return queue->capacity - queue->read_index + queue->write_index;
}

void tsl_queue_clear(TSL_QUEUE* queue) {
    if (!queue) return;
    while (tsl_queue_count(queue) > 0) tsl_packet_free(tsl_queue_take(queue));
    queue->read_index = queue->write_index = 0;
    queue->bytes = 0;
}

uint32_t tsl_queue_total_size(const TSL_QUEUE* queue, int encryption) {
    uint32_t total = 0;
    if (!queue) return 0;
    for (uint32_t i = queue->read_index; i != queue->write_index; i = (i + 1) % queue->capacity) {
        const TSL_PACKET* packet = queue->slots[i];
        if (!packet) continue;
        total += encryption == 1 ? tsl_encrypted_frame_size(packet) : tsl_full_frame_size(packet);
    }
    return total;
}

// Compacts the ring in place in one pass: keep marks where the next surviving packet goes and
// never overtakes i, so no unread slot is overwritten. With capacity 5, packets in slots 3, 4 and
// 0, and a match in slot 4, the packet in slot 0 moves to slot 4 and write_index goes from 1 to 0.
int tsl_queue_remove(TSL_QUEUE* queue, int16_t type, uint16_t code) {
    if (!queue) return 0;
    int removed = 0;
    uint32_t keep = queue->read_index;
    for (uint32_t i = queue->read_index; i != queue->write_index; i = (i + 1) % queue->capacity) {
        TSL_PACKET* packet = queue->slots[i];
        if (packet && packet->type == type && packet->code == code) {
            // The size comes from the packet's length, so it has to be read before the packet is
            // freed.
            queue->bytes -= tsl_full_frame_size(packet);
            tsl_packet_free(packet);
            removed = 1;
        } else {
            queue->slots[keep] = packet;
            keep = (keep + 1) % queue->capacity;
        }
    }
    // Clears the slots behind the survivors, which still hold pointers to packets that were moved
    // or freed. It needs the old write_index as its end, so that is replaced only afterwards.
    for (uint32_t i = keep; i != queue->write_index; i = (i + 1) % queue->capacity) queue->slots[i] = nullptr;
    queue->write_index = keep;
    return removed;
}

TSL_RETURN_STACK* tsl_return_stack_new(const char* name, uint32_t capacity) {
    if (capacity == 0) return nullptr;
    auto* stack = static_cast<TSL_RETURN_STACK*>(std::calloc(1, sizeof(TSL_RETURN_STACK)));
    if (!stack) return nullptr;
    stack->slots = static_cast<TSL_PACKET**>(std::calloc(capacity, sizeof(TSL_PACKET*)));
    if (!stack->slots) {
        std::free(stack);
        return nullptr;
    }
    set_name(stack->name, name);
    stack->capacity = capacity;
    return stack;
}

void tsl_return_stack_free(TSL_RETURN_STACK* stack) {
    if (!stack) return;
    // Popping the remaining packets reads the slot array, so this comes before the array is freed.
    tsl_return_stack_clear(stack);
    std::free(stack->slots);
    std::free(stack);
}

int tsl_return_stack_push(TSL_RETURN_STACK* stack, TSL_PACKET* packet) {
    if (!stack || !packet) return 0;
    if (stack->count >= stack->capacity) {
        tsl_log_error(stack->log, "%s full: packet type %d, code %u refused", stack->name,
                      packet->type, unsigned(packet->code));
        return 0;
    }
    stack->slots[stack->count++] = packet;
    return 1;
}

TSL_PACKET* tsl_return_stack_pop(TSL_RETURN_STACK* stack) {
    if (!stack || stack->count == 0) return nullptr;
    TSL_PACKET* packet = stack->slots[--stack->count];
    stack->slots[stack->count] = nullptr;
    return packet;
}

TSL_PACKET* tsl_return_stack_top(TSL_RETURN_STACK* stack) {
    if (!stack || stack->count == 0) return nullptr;
    return stack->slots[stack->count - 1];
}

uint32_t tsl_return_stack_count(const TSL_RETURN_STACK* stack) { return stack ? stack->count : 0; }

TSL_PACKET* tsl_return_stack_take(TSL_RETURN_STACK* stack, uint32_t from, int16_t type, uint16_t code) {
    if (!stack) return nullptr;
    // i is one above the index examined, so the unsigned counter stops cleanly even when from is
    // 0. A from at or above the count finds nothing.
    for (uint32_t i = stack->count; i > from; --i) {
        TSL_PACKET* packet = stack->slots[i - 1];
        if (packet->type != type || packet->code != code) continue;
        // Closes the gap by moving the newer packets down one. With 4 packets and a match at index
        // 2, slot 3 moves to slot 2, slot 3 is cleared and the count becomes 3.
        for (uint32_t j = i; j < stack->count; ++j) stack->slots[j - 1] = stack->slots[j];
        stack->slots[--stack->count] = nullptr;
        return packet;
    }
    return nullptr;
}

void tsl_return_stack_clear(TSL_RETURN_STACK* stack) {
    if (!stack) return;
    while (stack->count > 0) tsl_packet_free(tsl_return_stack_pop(stack));
}
