// The application machine's XVT runtime: task window and its handler,
// windows of the runtime with their data, CXOs, a local attribute store,
// the error mechanism, timers, a local event queue and the event pump.
// Everything runs on the one thread and on the injectable clock
// (platform/xvt/util/clock.h). Shared objects export these names only.
#pragma once

#include <poll.h>

#include "platform/xvt/xvt.h"

class TslClock;

#define AXVT_API __attribute__((visibility("default")))

// C names, so that the exported symbols are exactly the axvt_* names.
extern "C" {

// ---- application and task window
// The task window, made on first use (no handler).
AXVT_API WINDOW axvt_task_win(void);
// Installs handler and data on the task window, sends it E_CREATE, then
// pumps events until axvt_app_destroy; the task window then receives
// E_DESTROY and everything of the runtime is released. Returns 0.
AXVT_API long axvt_app_main(EVENT_HANDLER handler, long app_data);
// Asks the main loop to end (takes effect when the current handler returns).
AXVT_API void axvt_app_destroy(void);
AXVT_API BOOLEAN axvt_app_is_destroyed(void);
// Releases every window, CXO, timer, queued event, attribute, error handler
// and watched descriptor, as at start (for tests and for shutdown).
AXVT_API void axvt_app_reset(void);
// Uses clock for timers and waits (null: the system clock); returns the
// previous one. The runtime's copy of the clock, when it is a shared object.
AXVT_API TslClock* axvt_set_clock(TslClock* clock);

// ---- windows of the runtime
AXVT_API WINDOW axvt_win_create(WINDOW parent, EVENT_HANDLER handler, long app_data);
// Sends E_DESTROY to the window's children and then to it, and releases it
// with its CXOs and timers.
AXVT_API void axvt_win_destroy(WINDOW win);
AXVT_API BOOLEAN axvt_win_is_valid(WINDOW win);
AXVT_API EVENT_HANDLER axvt_win_get_handler(WINDOW win);
AXVT_API void axvt_win_set_handler(WINDOW win, EVENT_HANDLER handler);
AXVT_API long axvt_vobj_get_data(WINDOW win);
AXVT_API void axvt_vobj_set_data(WINDOW win, long data);
AXVT_API WINDOW axvt_vobj_get_parent(WINDOW win);
// Calls the window's CXOs (in the order they were attached; their results
// are ignored) and then its handler; returns the handler's result (0 when
// none or when the window is unknown).
AXVT_API long axvt_win_dispatch_event(WINDOW win, EVENT* ev);

// ---- CXOs: named objects attached to a window
AXVT_API XVT_CXO axvt_cxo_create(WINDOW win, const char* name, CXO_EVENT_HANDLER handler, long app_data);
AXVT_API void axvt_cxo_destroy(XVT_CXO cxo);
// The window's CXO of that name, compared without regard to case.
AXVT_API XVT_CXO axvt_win_get_cxo(WINDOW win, const char* name);
AXVT_API long axvt_cxo_get_data(XVT_CXO cxo);
AXVT_API void axvt_cxo_set_data(XVT_CXO cxo, long data);
AXVT_API WINDOW axvt_cxo_get_win(XVT_CXO cxo);
AXVT_API const char* axvt_cxo_get_name(XVT_CXO cxo);
AXVT_API CXO_EVENT_HANDLER axvt_cxo_get_handler(XVT_CXO cxo);

// ---- attributes
// Per window (or for no window). ATTR_TASK_WINDOW of no window is the task
// window; ATTR_ERRMSG_HANDLER of no window is the error handler tried after
// the pushed ones. Unknown attributes read 0.
AXVT_API long axvt_vobj_get_attr(WINDOW win, long attr);
AXVT_API void axvt_vobj_set_attr(WINDOW win, long attr, long value);

// ---- errors
// Raises an error: the pushed handlers are tried from the last pushed, then
// the ATTR_ERRMSG_HANDLER one, until one answers TRUE; an error nobody
// handles is written to standard error. api may be null.
AXVT_API void axvt_errmsg_raise(WINDOW obj, int severity, XVT_ERRMSG_ID code, const char* file, int line,
                                const char* api);
// Same as axvt_errmsg_raise with no window and no API name; fits
// tsl_set_error_raiser (platform/xvt/util/xerror.h).
AXVT_API void axvt_errmsg_tsl_raiser(int severity, uint32_t code, const char* file, int line);
AXVT_API void axvt_errmsg_push_handler(XVT_ERRMSG_HANDLER handler, long data);
// Removes the most recently pushed entry of that handler; FALSE when none.
AXVT_API BOOLEAN axvt_errmsg_pop_handler(XVT_ERRMSG_HANDLER handler);
AXVT_API int axvt_errmsg_get_sev_id(XVT_ERRMSG err);
AXVT_API XVT_ERRMSG_ID axvt_errmsg_get_msg_id(XVT_ERRMSG err);
AXVT_API const char* axvt_errmsg_get_code_file(XVT_ERRMSG err);
AXVT_API long axvt_errmsg_get_code_line(XVT_ERRMSG err);
AXVT_API const char* axvt_errmsg_get_api_name(XVT_ERRMSG err);
AXVT_API WINDOW axvt_errmsg_get_tgt_object(XVT_ERRMSG err);
// "Warning: ", "Error: ", "Fatal: " or "" by severity.
AXVT_API const char* axvt_errmsg_get_sev_text(XVT_ERRMSG err);
// "error <code>" (the code in hexadecimal).
AXVT_API const char* axvt_errmsg_get_msg_text(XVT_ERRMSG err);
// The category: the code's high 16 bits, in hexadecimal.
AXVT_API const char* axvt_errmsg_get_cat_text(XVT_ERRMSG err);

// ---- timers
// A timer sends E_TIMER with its id to the window every interval
// milliseconds. Ids start at 1 and are never reused; destroying a timer
// leaves every other id as it was. XVT_TIMER_ERROR for an unknown window or
// an interval below 1.
AXVT_API long axvt_timer_create(WINDOW win, long interval_ms);
// The same timer with its first beat due at once: it fires on the pump's
// next pass, after what that pass finds queued, without a wait and without
// moving a fake clock; its later beats come every interval_ms. A handler
// that keeps one for its next step has that step follow as soon as the
// loop has handled whatever else waits, and no sooner.
AXVT_API long axvt_timer_create_at_once(WINDOW win, long interval_ms);
AXVT_API void axvt_timer_destroy(long id);

// ---- local event queue
// Queues an event for the window; it is dispatched by the pump.
AXVT_API BOOLEAN axvt_event_post(WINDOW win, const EVENT* ev);

// ---- resources compiled into the program
// The program registers its menus, window and dialog definitions, fonts
// and images by resource id at start-up, and reads copies back. A font in
// a registered definition is the address of an AXVT_FONT_DESC (or null);
// the registry keeps its own copy of each, and the definitions it hands out
// point at those copies, which live until axvt_res_reset. Registering an id
// again replaces what it held.
struct AXVT_FONT_DESC {
    uint32_t kind;  // AXVT_FONT_DESC_KIND
    long app_data;
    const char* family;
    const char* native_desc;  // null when none
    long size;
    XVT_FONT_STYLE_MASK style;
};
#define AXVT_FONT_DESC_KIND 0x46445843u
AXVT_API BOOLEAN axvt_res_add_menu(int16_t rid, const MENU_ITEM* menu);
AXVT_API BOOLEAN axvt_res_add_win_def(int16_t rid, const WIN_DEF* defs);
AXVT_API BOOLEAN axvt_res_add_dlg_def(int16_t rid, const WIN_DEF* defs);
AXVT_API BOOLEAN axvt_res_add_font(int16_t rid, const AXVT_FONT_DESC* font);
AXVT_API BOOLEAN axvt_res_add_image(int16_t rid, XVT_LIMAGE image);
// An icon: its picture, drawn from its top left corner.
AXVT_API BOOLEAN axvt_res_add_icon(int16_t rid, XVT_LIMAGE image);
// A new copy of the menu (arrays with calloc, texts with strdup: free with
// axvt_res_free_menu), or null when the id holds none.
AXVT_API MENU_ITEM* axvt_res_get_menu(int16_t rid);
AXVT_API void axvt_res_free_menu(MENU_ITEM* menu);
// A new copy of the definitions, ended by type W_NONE (free with
// axvt_res_free_win_def), or null.
AXVT_API WIN_DEF* axvt_res_get_win_def(int16_t rid);
AXVT_API WIN_DEF* axvt_res_get_dlg_def(int16_t rid);
AXVT_API void axvt_res_free_win_def(WIN_DEF* defs);
// The registry's font of that id, or null.
AXVT_API const AXVT_FONT_DESC* axvt_res_get_font(int16_t rid);
// A new copy of the image (xvt_limage_destroy), or null.
AXVT_API XVT_LIMAGE axvt_res_get_image(int16_t rid);
// A new copy of the icon's picture (xvt_limage_destroy), or null.
AXVT_API XVT_LIMAGE axvt_res_get_icon(int16_t rid);
// Forgets every resource.
AXVT_API void axvt_res_reset(void);

// ---- message boxes on the application machine
// The host user's own boxes (never the remote display's): kind is "note",
// "warning" or "error". The program that owns the machine's screen shows
// them through the poster it installs; without one the text goes to
// standard error. Returns once the box was shown.
typedef void (*AXVT_DM_POSTER)(const char* kind, const char* text, void* data);
AXVT_API void axvt_dm_set_poster(AXVT_DM_POSTER poster, void* data);
AXVT_API void axvt_dm_post(const char* kind, const char* text);

// ---- descriptors and the pump
typedef void (*AXVT_FD_CALLBACK)(int fd, short revents, void* data);
// Watches fd for the poll events given; the callback runs from the pump.
// A second registration of the same fd replaces the first.
AXVT_API BOOLEAN axvt_fd_watch(int fd, short events, AXVT_FD_CALLBACK callback, void* data);
AXVT_API void axvt_fd_unwatch(int fd);
// Dispatches queued events, due timers and ready descriptors. When nothing
// was ready, waits up to max_wait_ms (0: not at all) for a descriptor or a
// timer, then handles what became ready. Never waits longer than asked; a
// fake clock is advanced instead of sleeping. Returns the number of
// events, timers and callbacks handled.
AXVT_API int axvt_process_pending_events(long max_wait_ms);
// For a party that blocks on a descriptor of its own (a connection's
// socket waiting for its next packet) and runs the pump when the wait
// ends: what else should end that wait. Runs the before-wait hooks, writes
// up to room watched descriptors into fds (their count is returned) and
// lowers *wait_ms to the time until the pump has work (0: events are
// queued or a timer is due). Nothing is handled here.
AXVT_API int axvt_wake_sources(struct pollfd* fds, int room, long* wait_ms);
// Run whenever the pump, or a party through axvt_wake_sources, is about to
// wait: a program whose own checks ride on the pump (a script's holds, a
// barrier's answer) posts an event here when it has something to look at,
// so that the wait does not begin before it has looked.
typedef void (*AXVT_BEFORE_WAIT)(void* data);
AXVT_API void axvt_before_wait_add(AXVT_BEFORE_WAIT hook, void* data);
AXVT_API void axvt_before_wait_remove(AXVT_BEFORE_WAIT hook, void* data);

// ---- turns
// A party whose work runs from a loop of its own (the remote user's copy,
// reading its display's connection) registers a turn. Every wait of the
// program's own user (its idle loop, a modal box, a dialog, a question)
// gives each turn one pass, so that the party's work and input go on while
// that wait stands, on top of it, instead of standing still beneath it
// until it ends. A turn answers non-zero when it did or may have waited
// for its own input (the caller need not wait again before it looks).
typedef int (*AXVT_TURN)(void* data);
AXVT_API void axvt_turn_add(AXVT_TURN turn, void* data);
AXVT_API void axvt_turn_remove(AXVT_TURN turn, void* data);
// Gives every registered turn one pass; the number that answered non-zero.
AXVT_API int axvt_take_turns(void);

// ---- idle probes
// What a barrier asks before it answers that the machine has nothing left
// to do (tests wait on it instead of on quiet time). The runtime's own
// queue is asked first, then every registered probe: a party that holds
// work of its own (a connection's queues and unread bytes) registers one.
// A probe answers non-zero when it still holds work, with a short
// description written into pending (size bytes, NUL-terminated), and 0
// when it holds none.
typedef int (*AXVT_IDLE_PROBE)(char* pending, size_t size, void* data);
AXVT_API void axvt_idle_probe_add(AXVT_IDLE_PROBE probe, void* data);
AXVT_API void axvt_idle_probe_remove(AXVT_IDLE_PROBE probe, void* data);
// 0 when nothing is pending; else non-zero, with what is pending written
// into pending ("; " between the parties), cut to size bytes.
AXVT_API int axvt_pending_work(char* pending, size_t size);
// The events in the runtime's own queue.
AXVT_API int axvt_queued_events(void);
// The bytes this process's display connections have written so far, summed
// over the connections that registered a counter. A barrier's answer
// carries it: the answer travels on another socket and can overtake those
// bytes, so the display waits until it has read as many.
typedef uint64_t (*AXVT_LINK_WRITTEN)(void* data);
AXVT_API void axvt_link_written_add(AXVT_LINK_WRITTEN counter, void* data);
AXVT_API void axvt_link_written_remove(AXVT_LINK_WRITTEN counter, void* data);
AXVT_API uint64_t axvt_link_written(void);

}  // extern "C"
