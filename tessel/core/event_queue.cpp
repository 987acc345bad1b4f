/*
 * Keeps heap-allocated event records in a ring of pointers and folds repeated events of a window
 * into one entry. A record passes to the queue when it is put and to the caller when it is taken;
 * whatever is merged, refused or cleared is freed here. Equal read and write indices mean empty,
 * so one slot stays unused to tell a full ring from an empty one. Nothing here locks, so threads
 * sharing a queue must take turns by other means.
 */
#include "tessel/core/event_queue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
// With capacity 4, read index 1 and write index 0, the next write index would be 1, so the ring is
// full with three events. A capacity of 1 is full from the start.
bool is_full(const TSL_EVENT_QUEUE* queue) { return (queue->write_index + 1) % queue->capacity == queue->read_index; }
uint32_t next(const TSL_EVENT_QUEUE* queue, uint32_t i) { return (i + 1) % queue->capacity; }
}  // namespace

// Putting an event does not consult this table; the caller passes the mode.
TSL_MERGE_MODE tsl_event_merge_mode(int type) {
    switch (type) {
        case E_UPDATE:
        case E_MOUSE_MOVE:
        case E_VSCROLL:
        case E_HSCROLL: return TSL_MERGE_REPLACE;
        case E_TIMER: return TSL_MERGE_KEEP_OLDER;
        default: return TSL_MERGE_APPEND;
    }
}

TSL_QUEUED_EVENT* tsl_queued_event_new(TSL_WIN_REC* window, const EVENT* event) {
    auto* record = static_cast<TSL_QUEUED_EVENT*>(std::calloc(1, sizeof(TSL_QUEUED_EVENT)));
    if (!record) return nullptr;
    record->window = window;
    if (event) record->event = *event;
    record->outer = RCT{-1, -1, -1, -1};
    record->focus_window = -1;
    record->focus_object = -1;
    return record;
}

TSL_EVENT_QUEUE* tsl_event_queue_new(const char* name, uint32_t capacity) {
    // The index arithmetic takes remainders by the capacity, so 0 would divide by zero.
    if (capacity == 0) return nullptr;
    auto* queue = static_cast<TSL_EVENT_QUEUE*>(std::calloc(1, sizeof(TSL_EVENT_QUEUE)));
    if (!queue) return nullptr;
    queue->slots = static_cast<TSL_QUEUED_EVENT**>(std::calloc(capacity, sizeof(TSL_QUEUED_EVENT*)));
    if (!queue->slots) {
        std::free(queue);
        return nullptr;
    }
    // Longer names are cut to 255 characters; the zeroed record supplies the closing NUL.
    std::strncpy(queue->name, name ? name : "(NULL)", sizeof queue->name - 1);
    queue->capacity = capacity;
    return queue;
}

void tsl_event_queue_free(TSL_EVENT_QUEUE* queue) {
    if (!queue) return;
    // The records are reachable only through the slots, so they go first.
    tsl_event_queue_clear(queue);
    std::free(queue->slots);
    std::free(queue);
}

// The caller must not touch the event afterwards, since even a return of 0 may mean it was freed.
// Merging is tried before the check for room, so a full queue still absorbs repeats.
int tsl_event_queue_put(TSL_EVENT_QUEUE* queue, TSL_QUEUED_EVENT* event, int mode) {
    if (!event) return 0;
    if (!queue) {
        std::free(event);
        return 0;
    }
    if (mode == TSL_MERGE_REPLACE || mode == TSL_MERGE_KEEP_OLDER) {
        for (uint32_t i = queue->read_index; i != queue->write_index; i = next(queue, i)) {
            TSL_QUEUED_EVENT* queued = queue->slots[i];
            if (queued->window != event->window || queued->event.type != event->event.type) continue;
            if (mode == TSL_MERGE_KEEP_OLDER) {
                std::free(event);
                return 0;
            }
            // The union is one enclosing rectangle: edges 0 to 10 and 20 to 30 both ways give 0 to
            // 30, the gap included.
            if (event->event.type == E_UPDATE) {
                RCT& r = event->event.v.update.rct;
                const RCT& q = queued->event.v.update.rct;
                r.top = std::min(r.top, q.top);
                r.left = std::min(r.left, q.left);
                r.bottom = std::max(r.bottom, q.bottom);
                r.right = std::max(r.right, q.right);
            }
            // Everything else in the older record, such as its handler and focus values, is lost;
            // the newer one's values stand.
            std::free(queued);
            queue->slots[i] = event;  // keeps the older one's place in the order
            return 0;
        }
    }
    if (is_full(queue)) {
        tsl_log_error(queue->log, "%s full: event %d refused", queue->name, int(event->event.type));
        std::free(event);
        return 0;
    }
    queue->slots[queue->write_index] = event;
    queue->write_index = next(queue, queue->write_index);
    return 1;
}

TSL_QUEUED_EVENT* tsl_event_queue_take(TSL_EVENT_QUEUE* queue) {
    if (!queue || queue->read_index == queue->write_index) return nullptr;
    TSL_QUEUED_EVENT* event = queue->slots[queue->read_index];
    queue->slots[queue->read_index] = nullptr;
    queue->read_index = next(queue, queue->read_index);
    return event;
}

// The queue still owns the record: taking and freeing it, clearing the queue or a replacing put
// ends the pointer's life.
TSL_QUEUED_EVENT* tsl_event_queue_peek(TSL_EVENT_QUEUE* queue) {
    if (!queue || queue->read_index == queue->write_index) return nullptr;
    return queue->slots[queue->read_index];
}

int tsl_event_queue_drop_update(TSL_EVENT_QUEUE* queue, const TSL_WIN_REC* window, const RCT& within) {
    if (!queue || !window) return 0;
    for (uint32_t i = queue->read_index; i != queue->write_index; i = next(queue, i)) {
        TSL_QUEUED_EVENT* queued = queue->slots[i];
        if (queued->window != window || queued->event.type != E_UPDATE) continue;
        const RCT& r = queued->event.v.update.rct;
        // An update that reaches past any edge stays whole and ends the search; touching edges
        // count as inside.
        if (r.top < within.top || r.left < within.left || r.bottom > within.bottom || r.right > within.right) return 0;
        // The later events close the gap, each one place nearer the head.
        for (uint32_t at = i, from = next(queue, i); from != queue->write_index; at = from, from = next(queue, from))
            queue->slots[at] = queue->slots[from];
        // Adding the capacity first keeps the unsigned index from wrapping below zero: with
        // capacity 8, 0 steps back to 7.
        queue->write_index = (queue->write_index + queue->capacity - 1) % queue->capacity;
        // After the shift this slot repeats the last event's pointer, or still holds the dropped
        // one if that was last.
        queue->slots[queue->write_index] = nullptr;
        std::free(queued);
        return 1;
    }
    return 0;
}

int tsl_event_queue_is_empty(const TSL_EVENT_QUEUE* queue) {
    return !queue || queue->read_index == queue->write_index;
}

void tsl_event_queue_clear(TSL_EVENT_QUEUE* queue) {
    if (!queue) return;
    while (TSL_QUEUED_EVENT* event = tsl_event_queue_take(queue)) std::free(event);
    queue->read_index = queue->write_index = 0;
}

void tsl_shift_queued_updates(TSL_EVENT_QUEUE* queue, int dx, int dy) {
    if (!queue) return;
    for (uint32_t i = queue->read_index; i != queue->write_index; i = next(queue, i)) {
        TSL_QUEUED_EVENT* queued = queue->slots[i];
        if (queued->event.type != E_UPDATE) continue;
        RCT& r = queued->event.v.update.rct;
        // Both edges move by the same amount, so the size is kept, and a coordinate may turn
        // negative: left 10 with dx -15 becomes -5.
        r.left = int16_t(r.left + dx);
        r.right = int16_t(r.right + dx);
        r.top = int16_t(r.top + dy);
        r.bottom = int16_t(r.bottom + dy);
    }
}
