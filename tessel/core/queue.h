// Fixed-capacity containers of packets: the ring (Send and receive queues)
// and the last-in-first-out Return stack. A container never overwrites or
// loses what it holds: a put on a full one is refused with a log line and
// the packet stays with the caller.
#pragma once

#include <cstdint>

#include "tessel/core/log.h"
#include "tessel/core/packet.h"

// A ring of packets; holds at most capacity - 1.
struct TSL_QUEUE {
    char name[256];     // "(NULL)" when created without a name
    uint32_t write_index;
    uint32_t read_index;
    uint32_t capacity;
    TSL_PACKET** slots;
    TSL_LOG* log;       // refusals are logged here; null for none
    uint32_t bytes;     // full-frame size of what the ring holds (payload + 16 each)
};

struct TSL_RETURN_STACK {
    char name[256];
    uint32_t count;
    uint32_t capacity;
    TSL_PACKET** slots;  // slot count - 1 is the top
    TSL_LOG* log;
};

// Null when memory is short or the capacity is 0.
TSL_QUEUE* tsl_queue_new(const char* name, uint32_t capacity);
// Releases every packet still queued, the slots and the ring.
void tsl_queue_free(TSL_QUEUE* queue);
// 1 when stored; 0 when the ring is full (logged) or no queue: the packet
// then still belongs to the caller.
int tsl_queue_put(TSL_QUEUE* queue, TSL_PACKET* packet);
TSL_PACKET* tsl_queue_take(TSL_QUEUE* queue);  // oldest, or null when empty
TSL_PACKET* tsl_queue_peek(TSL_QUEUE* queue);  // oldest, left queued
// The packet i places behind the oldest (0: the oldest), left queued; null
// past the newest.
TSL_PACKET* tsl_queue_peek_at(TSL_QUEUE* queue, uint32_t i);
uint32_t tsl_queue_count(const TSL_QUEUE* queue);
int tsl_queue_is_full(const TSL_QUEUE* queue);
// Releases every queued packet and empties the ring.
void tsl_queue_clear(TSL_QUEUE* queue);
// Framed size of everything queued: the encrypted frame size per packet
// when encryption is 1, otherwise payload + 16 (an overestimate for compact frames).
uint32_t tsl_queue_total_size(const TSL_QUEUE* queue, int encryption);
// The same for encryption 0, kept as packets come and go: no pass over the
// ring.
inline uint32_t tsl_queue_bytes(const TSL_QUEUE* queue) { return queue ? queue->bytes : 0; }
// Removes and releases every queued packet of that type and code, keeping
// the order of the rest. 1 when any was removed.
int tsl_queue_remove(TSL_QUEUE* queue, int16_t type, uint16_t code);

TSL_RETURN_STACK* tsl_return_stack_new(const char* name, uint32_t capacity);
void tsl_return_stack_free(TSL_RETURN_STACK* stack);  // releases the packets left on it
// 1 when pushed; 0 when the stack is full (logged) or no stack: the packet
// then still belongs to the caller.
int tsl_return_stack_push(TSL_RETURN_STACK* stack, TSL_PACKET* packet);
TSL_PACKET* tsl_return_stack_pop(TSL_RETURN_STACK* stack);  // null when empty
TSL_PACKET* tsl_return_stack_top(TSL_RETURN_STACK* stack);  // null when empty
uint32_t tsl_return_stack_count(const TSL_RETURN_STACK* stack);
// Takes off the newest packet of that type and code among those at index
// `from` and above, keeping the order of the rest; null when there is none.
TSL_PACKET* tsl_return_stack_take(TSL_RETURN_STACK* stack, uint32_t from, int16_t type, uint16_t code);
// Releases the packets on the stack and empties it.
void tsl_return_stack_clear(TSL_RETURN_STACK* stack);

// Frame sizes, as used for batching.
uint32_t tsl_full_frame_size(const TSL_PACKET* packet);
uint32_t tsl_compact_frame_size(const TSL_PACKET* packet);
uint32_t tsl_encrypted_frame_size(const TSL_PACKET* packet);
