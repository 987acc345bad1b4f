// What the display sends on its own: events (queued, then dispatched to the
// window record's own handler with the record kept up to date), callbacks,
// options and the start-up packet.
//
// Nothing from the wire is called or followed as it stands: a window id is
// resolved through the connection's handle table; the handler word an EVENT
// carries is never called (the record's own handler is); a callback's
// function value is a token looked up for its purpose; a control id is
// looked up among the controls the application created.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/xvt/api/vobj.h"
#include "tessel/core/event_queue.h"
#include "tessel/records.h"

// The part of a connection the inbound side works on.
struct TSL_INBOUND {
    TSL_OBJECTS* objects = nullptr;
    TSL_EVENT_QUEUE* events = nullptr;
    // The display's focus top window and focus object as the event being
    // dispatched reported them (window ids; -1 when unknown): the screen
    // stubs answer the focus from here while its handler runs.
    int32_t focus_window = -1;
    int32_t focus_object = -1;
    int32_t image_quality = 75;
    int16_t grayscale = 0;
    TSL_WIN_REC* display_task = nullptr;  // named first in callback replies
    // The application entry, given the STARTUP arguments.
    int (*app_main)(int argc, char** argv) = nullptr;
    int max_startup_args = 256;
    // Shows the application's about box (E_COMMAND 28996).
    void (*about_box)(void* context) = nullptr;
    // Runs the font dialog on the display for the font of window (callback
    // 22): the dialog's result. The connection runs the xvt_dm_post_font_sel
    // request; without this hook the callback answers 0.
    int16_t (*font_dialog)(void* context, TSL_WIN_REC* window, TSL_FONT_REC* font, uint32_t print_record,
                           uint32_t value) = nullptr;
    void* context = nullptr;
    // Set while the font dialog of a callback runs: a second one is refused
    // (its wait would take the next callback, and so on, without end).
    int16_t font_dialog_running = 0;
    // The display's screen window: CXOs attached to it see every event
    // first (their first handler answers in place of the window's).
    TSL_WIN_REC* display_screen = nullptr;
};

// Extra fields an EVENT may carry.
struct TSL_EVENT_EXTRA {
    RCT outer;
    int32_t focus_window;
    int32_t focus_object;
};

inline constexpr MENU_TAG TSL_ABOUT_COMMAND = 28996;

using TSL_SCROLL_CALLBACK = void (*)(long value, short a, short b, short c);
using TSL_PRINT_THREAD_FN = short (*)(long argument);
// The application's font mapper (XVT attribute 800), given the font the
// display mapped.
using TSL_FONT_MAPPER = long (*)(XVT_FNTID font);
// The XVT event hook (attribute 710), given the value of attribute 711:
// answering 0 keeps the event from the window's handler.
using TSL_EVENT_HOOK = long (*)(long data, WINDOW win, EVENT* event);

// Reads an EVENT packet and queues its event: 1 when it became a new entry,
// 3 otherwise (merged, dropped, an unknown window, a malformed packet).
// The packet stays the caller's.
int tsl_handle_event_packet(TSL_INBOUND* in, TSL_PACKET* packet);
int tsl_queue_event(TSL_INBOUND* in, int no_reply, TSL_WIN_REC* window, uint32_t handler_word, const EVENT* event,
                    const TSL_EVENT_EXTRA* extra);
// Dispatches the oldest queued event when its type is in mask: 2, else 0.
int tsl_dispatch_queued_event(TSL_INBOUND* in, int32_t mask);
void tsl_dispatch_event(TSL_INBOUND* in, int no_reply, TSL_WIN_REC* window, const EVENT* event,
                        const TSL_EVENT_EXTRA* extra);
long tsl_call_window_handler(TSL_INBOUND* in, TSL_WIN_REC* window, EVENT* event);
// 0 for the windows an E_DESTROY from the display may not end: the
// display's task and screen windows; else 1.
int tsl_display_may_destroy(const TSL_INBOUND* in, const TSL_WIN_REC* window);
// 1 when the window or one of its parents has received E_DESTROY.
int tsl_window_is_closing(TSL_INBOUND* in, TSL_WIN_REC* window);

// CALLBACK packets 21 (scroll), 22 (font dialog), 23 (font mapper), 25
// (the window's XVT_FORMATTER, as xvt_vobj_set_formatter registered it) and
// 26 (print thread); other codes are ignored. The packet
// stays the caller's.
void tsl_handle_callback_packet(TSL_INBOUND* in, TSL_PACKET* packet);
// OPTIONS code 1: image quality (low 16 bits) and grayscale (bit 16).
void tsl_handle_options_packet(TSL_INBOUND* in, TSL_PACKET* packet);
// STARTUP: a short count (negative: none) and that many strings, handed to
// the application entry. A count above the maximum refuses the packet (0).
int tsl_handle_startup_packet(TSL_INBOUND* in, TSL_PACKET* packet);
