// The Event Queue: a ring of events from the display (or raised locally)
// waiting for their window's handler. Repeated events of one window merge,
// so a burst of updates, mouse moves or scrolls costs one handler call.
#pragma once

#include <cstdint>

#include "platform/xvt/xvt.h"
#include "tessel/core/log.h"

struct TSL_WIN_REC;  // the connection's record of a remote window; compared by identity only

// One queued event; a heap record (tsl_queued_event_new, released with free).
struct TSL_QUEUED_EVENT {
    uint32_t no_reply;     // non-zero: dispatching sends no RETURN to the display
    TSL_WIN_REC* window;   // the target window
    EVENT event;           // type first; for E_UPDATE the update rectangle
    uint32_t handler;      // the window's handler token as the EVENT packet carried it
    RCT outer;             // the window's outer rectangle as reported, all -1 when not
    int32_t focus_window;  // the display's focus top window, -1 when not reported
    int32_t focus_object;  // the display's focus object, -1 when not reported
};

// How a put treats an earlier queued event of the same window and type.
enum TSL_MERGE_MODE : int {
    TSL_MERGE_APPEND = 0,      // always a new entry
    TSL_MERGE_REPLACE = 1,     // the newer takes the older's place (updates: union of the rectangles)
    TSL_MERGE_KEEP_OLDER = 2,  // the newer is dropped
};

struct TSL_EVENT_QUEUE {
    char name[256];
    uint32_t write_index;
    uint32_t read_index;
    uint32_t capacity;  // holds at most capacity - 1 events
    TSL_QUEUED_EVENT** slots;
    TSL_LOG* log;       // refusals are logged here; null for none
};

// E_UPDATE, E_MOUSE_MOVE, E_VSCROLL, E_HSCROLL replace; E_TIMER keeps the
// older; every other type appends.
TSL_MERGE_MODE tsl_event_merge_mode(int type);

// A zeroed record for window and event, with the outer rectangle and the
// focus values "not reported"; null when memory is short.
TSL_QUEUED_EVENT* tsl_queued_event_new(TSL_WIN_REC* window, const EVENT* event);

TSL_EVENT_QUEUE* tsl_event_queue_new(const char* name, uint32_t capacity);
void tsl_event_queue_free(TSL_EVENT_QUEUE* queue);  // releases the queued events
// Takes ownership of event in every case. 1 when it became a new entry;
// 0 when it was merged into a queued one, dropped as a repeat, or refused
// because the queue is full (logged; the record is released).
int tsl_event_queue_put(TSL_EVENT_QUEUE* queue, TSL_QUEUED_EVENT* event, int mode);
TSL_QUEUED_EVENT* tsl_event_queue_take(TSL_EVENT_QUEUE* queue);  // oldest, or null
TSL_QUEUED_EVENT* tsl_event_queue_peek(TSL_EVENT_QUEUE* queue);
// Drops the window's queued update (there is at most one: updates merge)
// when its rectangle lies within `within`, the other events kept in their
// order; 1 when one was dropped.
int tsl_event_queue_drop_update(TSL_EVENT_QUEUE* queue, const TSL_WIN_REC* window, const RCT& within);
int tsl_event_queue_is_empty(const TSL_EVENT_QUEUE* queue);
void tsl_event_queue_clear(TSL_EVENT_QUEUE* queue);  // releases every queued event
// Moves every queued update rectangle by dx, dy (after the window's
// contents were scrolled by as much).
void tsl_shift_queued_updates(TSL_EVENT_QUEUE* queue, int dx, int dy);
