// What the request stubs need of the connection: the records of its
// display objects, the way a request is sent and a reply awaited, Tessel's
// settings (the no-reply flags, local timers, batching, the code-set
// setting), what the display announced (version, platform code) and the
// application-side mirrors that spare requests (local timers; the focus
// mirror is the inbound side's focus values, which the event being
// dispatched carries).
//
// The connection fills one link for itself when it is made and withdraws it
// (tsl_stub_set_link(nullptr)) before it is freed: a stub called without a
// link returns the failure value of its function and touches nothing.
// Tests fill a link with a scripted or socket-pair peer.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/xvt/xvt.h"
#include "tessel/core/request_decl.h"
#include "tessel/core/log.h"
#include "tessel/inbound.h"
#include "tessel/records.h"

#include <vector>

struct TSL_TRANSFER_LINK;

inline constexpr int TSL_LOCAL_TIMER_MAX = 256;

// Tessel's own settings, each readable (and most settable) as an attribute.
struct TSL_STUB_SETTINGS {
    int16_t no_reply_window = 1;   // 28004
    int16_t no_reply_font = 1;     // 28005
    int16_t no_reply_ctl = 1;      // 28006
    int16_t no_reply_tx = 1;       // 28007
    int16_t no_reply_image = 1;    // 28008
    int16_t no_reply_nav = 1;      // 28009
    int16_t local_timers = 1;      // 28018
    int16_t batching = 1;          // 28019
    int16_t no_reply_tx_par = 1;   // 28020 (read only)
    int16_t no_reply_list = 1;     // 28021 (read only)
    int16_t codeset = 0;           // 28022
};

// A timer run on the application machine for one of the application's
// windows. Its id stays the same while it lives (ids are -2 - slot), and a
// freed slot is taken again only by a later timer.
struct TSL_LOCAL_TIMER {
    TSL_WIN_REC* window;    // null: the slot is free
    EVENT_HANDLER handler;  // the window's handler when the timer was made
    long xvt_timer_id;      // the timer on the application machine's task window
};

struct TSL_ICON_ENTRY {
    int16_t id;
    RCT rect;
    XVT_IMAGE image;
};

struct TSL_STUB_LINK {
    TSL_OBJECTS* objects = nullptr;
    // The event queue and window dispatch (local updates); may be null.
    TSL_INBOUND* inbound = nullptr;

    // Logs and sends the packet, or queues it while batching is on; the
    // packet is the connection's from then on.
    void (*send)(TSL_STUB_LINK* link, TSL_PACKET* packet) = nullptr;
    // The RETURN (or other packet) awaited, dispatching queued events whose
    // types are in mask meanwhile; null once the connection is gone. The
    // caller frees it.
    TSL_PACKET* (*wait)(TSL_STUB_LINK* link, int16_t type, uint16_t code, int32_t mask) = nullptr;
    // The same wait for a reply the display holds for its person (a modal
    // window or a box he answers), which is no work for the application to
    // finish; null: wait.
    TSL_PACKET* (*wait_for_person)(TSL_STUB_LINK* link, int16_t type, uint16_t code, int32_t mask) = nullptr;
    // Send early, wait late (see tsl_ask_reply): notes that a reply of that
    // type and code is owed for the request just sent (0: none can be); the
    // reply for a serial, waited for with the mask (null once the
    // connection is gone; the caller frees it); a serial nobody will claim.
    // Null in links that cannot keep replies for later.
    uint64_t (*ask)(TSL_STUB_LINK* link, int16_t type, uint16_t code) = nullptr;
    TSL_PACKET* (*claim)(TSL_STUB_LINK* link, uint64_t serial, int32_t mask) = nullptr;
    void (*forget)(TSL_STUB_LINK* link, uint64_t serial) = nullptr;
    // Writes every queued packet at once.
    void (*flush)(TSL_STUB_LINK* link) = nullptr;
    // 1 when the display has carried out every request sent so far; may be
    // null.
    int (*caught_up)(TSL_STUB_LINK* link) = nullptr;
    // One pass of the application's event processing (the old displays'
    // way of waiting for a window's destruction); may be null.
    void (*process_pending)(TSL_STUB_LINK* link) = nullptr;
    // While logging is on, opens the log again under the name made from
    // program (the application started by xvt_app_create); may be null.
    void (*reopen_log)(TSL_STUB_LINK* link, const char* program) = nullptr;
    // Loads the code-set maps from the named file: 1 on success.
    int (*load_codeset)(TSL_STUB_LINK* link, const char* file) = nullptr;
    // Ends this application instance once the display's task window is
    // gone: the connection closes; the process and the host program go on.
    // May be null.
    void (*end_instance)(TSL_STUB_LINK* link) = nullptr;
    // Image uploads (pixels and palettes drawn with xvt_dwin_draw_image)
    // go through the connection's transfer link; null: images are drawn
    // from what the display already holds.
    TSL_TRANSFER_LINK* transfer = nullptr;
    void* context = nullptr;

    TSL_STUB_SETTINGS settings;

    // From the display's INIT packet: version and its three 16-bit values
    // (the second is the platform code).
    uint8_t display_version[3] = {0, 0, 0};
    int16_t display_params[3] = {0, 0, 0};

    // The display's screen and task windows, as the application names them.
    TSL_WIN_REC* screen_window = nullptr;
    TSL_WIN_REC* task_window = nullptr;
    // The application machine's own task window (local timers run there).
    WINDOW local_task_window = NULL_WIN;
    XVT_CONFIG* config = nullptr;
    const char* user_name = nullptr;
    const char* key = nullptr;

    // The display's error while its handler runs (ERROR packets).
    int16_t display_error = 0;
    char display_error_api[256] = {};
    char display_error_file[256] = {};
    long display_error_line = 0;

    // Kept by the drawing, application and clipboard stubs.
    DRAW_CTOOLS default_ctools{};
    int16_t default_ctools_known = 0;
    char* clipboard = nullptr;  // the clipboard data buffer
    long clipboard_size = -1;   // -1 while there is none
    std::vector<TSL_ICON_ENTRY> icons;

    // The last band xvt_print_get_next_band handed out (lives until the
    // next call or the end of the connection).
    RCT print_band{};

    TSL_LOCAL_TIMER timers[TSL_LOCAL_TIMER_MAX] = {};
    int32_t timer_count = 0;  // slots in use up to the highest taken
};

// The link the stubs use (null when there is no connection).
TSL_STUB_LINK* tsl_stub_link();
void tsl_stub_set_link(TSL_STUB_LINK* link);
inline void tsl_stub_link_bind(TSL_STUB_LINK* link) { tsl_stub_set_link(link); }
// Releases what the stubs keep in the link (clipboard buffer, image mirrors
// of icons).
void tsl_stub_link_release(TSL_STUB_LINK* link);
// The setting behind a no-reply attribute (28004 to 28009, and the read-only
// 28020 and 28021); null for any other attribute.
int16_t* tsl_stub_no_reply_setting(TSL_STUB_SETTINGS& settings, int attribute);
// The setting of a no-reply attribute; 0 for others and without a link.
int16_t tsl_stub_no_reply(const TSL_STUB_LINK* link, int attribute);

// The link is still the one stubs use (a handler run during a wait may have
// ended the connection): only then may a stub touch it after a wait.
inline bool tsl_stub_alive(const TSL_STUB_LINK* link) { return link && tsl_stub_link() == link; }

// The display's version as the request declarations compare it.
inline tsl::TslDisplayVersion tsl_stub_display_version(const TSL_STUB_LINK* link) {
    return {link->display_version[0], link->display_version[1]};
}
// Both version numbers below 2: a display of the first generation.
inline bool tsl_stub_display_is_old(const TSL_STUB_LINK* link) {
    return link->display_version[0] < 2 && link->display_version[1] < 2;
}

// ---- the common shape of a stub

// The wire id of a window record (0 for null or a record the link does not know).
uint32_t tsl_stub_win_id(TSL_STUB_LINK* link, WINDOW win);
// The live record behind a window value, or null.
// A window value the stubs were handed that this copy never made (or no
// longer holds) is refused, logged and counted: a call from the other copy
// of the interface that reached this one's stubs.
void tsl_stub_foreign_handle(TSL_STUB_LINK* link, const void* handle);
// The connection's log when the link is a connection's own, else null.
TSL_LOG* tsl_stub_log(TSL_STUB_LINK* link);
long tsl_stub_foreign_handles();
// The record without counting an unknown value (validity tests ask about
// windows that may be gone).
TSL_WIN_REC* tsl_stub_rec_if_known(TSL_STUB_LINK* link, WINDOW win);
TSL_WIN_REC* tsl_stub_rec(TSL_STUB_LINK* link, WINDOW win);
// The window record named by a wire id in a reply, or null.
WINDOW tsl_stub_win_from_id(TSL_STUB_LINK* link, uint32_t id);

namespace tsl {

// Builds and sends the request; false when there is no connection.
template <class Decl, class... A>
bool stub_send(TSL_STUB_LINK* link, A&&... a) {
    if (!link || !link->send) return false;
    TSL_PACKET* p = make_request<Decl>(std::forward<A>(a)...);
    if (!p) return false;
    link->send(link, p);
    return true;
}

// The no-reply flag a request ends with: the connection's setting of the
// attribute its declaration names.
template <class Decl>
uint16_t stub_no_reply_flag(const TSL_STUB_LINK* link) {
    static_assert(Decl::no_reply_attr != 0, "the request has no no-reply flag");
    return tsl_stub_no_reply(link, Decl::no_reply_attr) ? 1 : 0;
}

// Waits for the RETURN of this request and reads it (then frees it);
// nothing when the connection went away or the reply was malformed. person:
// the display holds the reply for its person (see wait_for_person).
template <class Decl>
std::optional<ReplyValues<Decl>> stub_await(TSL_STUB_LINK* link, int32_t mask, bool person = Decl::for_person) {
    if (!link || !link->wait) return std::nullopt;
    auto wait = person && link->wait_for_person ? link->wait_for_person : link->wait;
    Packet reply(wait(link, RETURN_PACKET, Decl::code, mask));
    // Handlers run during the wait may have ended the connection.
    if (!reply || !tsl_stub_alive(link)) return std::nullopt;
    return read_reply<Decl>(reply.get());
}

// Sends the request now and leaves its reply to be claimed later
// (stub_claim), so that other requests can go out before it is read: the
// ask's serial, or 0 when the request was not sent (or the link cannot
// keep a reply for later, and nothing was sent).
template <class Decl, class... A>
uint64_t stub_ask(TSL_STUB_LINK* link, A&&... a) {
    if (!link || !link->ask || !link->claim) return 0;
    if (!stub_send<Decl>(link, std::forward<A>(a)...)) return 0;
    const uint64_t serial = link->ask(link, RETURN_PACKET, Decl::code);
    return serial;
}

// The reply of an ask made with stub_ask, read (then freed) as stub_await
// reads it: nothing when the connection went away or the reply was
// malformed.
template <class Decl>
std::optional<ReplyValues<Decl>> stub_claim(TSL_STUB_LINK* link, uint64_t serial, int32_t mask) {
    if (!link || !link->claim || !serial) return std::nullopt;
    Packet reply(link->claim(link, serial, mask));
    if (!reply || !tsl_stub_alive(link)) return std::nullopt;
    return read_reply<Decl>(reply.get());
}

// An ask that will not be claimed.
inline void stub_forget(TSL_STUB_LINK* link, uint64_t serial) {
    if (link && link->forget && serial) link->forget(link, serial);
}

// Sends the request and, when it was sent, awaits its reply with the
// declaration's mask.
template <class Decl, class... A>
std::optional<ReplyValues<Decl>> stub_call(TSL_STUB_LINK* link, A&&... a) {
    int32_t mask = Decl::mask_for(a...);
    if (!stub_send<Decl>(link, std::forward<A>(a)...)) return std::nullopt;
    return stub_await<Decl>(link, mask);
}

// A request that makes an object on the display under a fresh record's id:
// the arguments end with that id, the declaration's no-reply flag is added,
// and the reply (a non-zero first value) is awaited unless the flag is on.
// False when the request could not be sent or the display answered 0 or
// not at all; the caller then drops its record, and must leave it alone
// when the wait ended the connection (tsl_stub_alive).
template <class Decl, class... A>
bool stub_make(TSL_STUB_LINK* link, A&&... a) {
    uint16_t flag = stub_no_reply_flag<Decl>(link);
    int32_t mask = Decl::mask_for(a..., flag);
    if (!stub_send<Decl>(link, std::forward<A>(a)..., flag)) return false;
    if (flag) return true;
    auto v = stub_await<Decl>(link, mask);
    return v && std::get<0>(*v) != 0;
}

// The first reply value, or the failure value when there is none.
template <class T, class V>
T first_or(const std::optional<V>& v, T failure) {
    return v ? T(std::get<0>(*v)) : failure;
}

}  // namespace tsl

// ---- local timers
// Routes an E_TIMER of the application machine's task window to the window
// that made the local timer (its id rewritten to the application's id); 1
// when the event was one of the local timers.
int tsl_local_timer_event(TSL_STUB_LINK* link, EVENT* ev);
// Stops the local timers of a window record that goes away (of every
// window when record is null).
void tsl_local_timers_forget(TSL_STUB_LINK* link, TSL_WIN_REC* record);
// xvt_timer_create's timer with its first tick due at once on the
// application machine's pump (axvt_timer_create_at_once), for a window's
// next step of work; destroyed with xvt_timer_destroy. Where timers run on
// the display (local timers off) it is xvt_timer_create's: the display's
// clock is not the pump's.
long tsl_timer_create_at_once(WINDOW win, long interval_ms);

inline bool tsl_stub_display_v2(const TSL_STUB_LINK* link) { return link && !tsl_stub_display_is_old(link); }
