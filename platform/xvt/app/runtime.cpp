// The application machine's XVT runtime. One thread; every handler runs
// from the pump or from a direct dispatch. Handles given out are checked
// against live records before use, so a stale handle is refused, never
// followed.
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/xvt/axvt.h"
#include "platform/xvt/util/clock.h"
#include "platform/xvt/util/xerror.h"

namespace {

struct Cxo;

// The record behind a WINDOW handle; the handle is simply its address. Children are not stored
// here but found by searching State::order for their parent.
struct Win {
    Win* parent;
    EVENT_HANDLER handler;
    long data;
    std::vector<Cxo*> cxos;  // in the order attached
    // Set once destruction has begun, so that a handler which destroys the same window again does
    // not start a second round.
    bool destroying;
};

// The record behind an XVT_CXO. It is listed in its window's chain and in State::cxos, and
// free_cxo must take it out of both.
struct Cxo {
    Win* win;
    std::string name;
    CXO_EVENT_HANDLER handler;
    long data;
};

// Times are in milliseconds; due is an absolute reading of the runtime's clock, not a remaining
// time.
struct Timer {
    Win* win;
    int64_t interval;
    int64_t due;
};

struct Watch {
    int fd;
    short events;
    AXVT_FD_CALLBACK callback;
    void* data;
};

// Exists only while axvt_errmsg_raise runs. Handlers read it through the getters, and the handle
// is refused afterwards.
struct Err {
    int severity;
    XVT_ERRMSG_ID code;
    std::string file;
    long line;
    std::string api;
    WINDOW obj;
    std::string msg_text, cat_text;
};

// Everything axvt_app_reset throws away. The sets of live addresses are what handles are checked
// against; the other members hold raw pointers, so release_win must purge them before a window is
// deleted.
struct State {
    Win* task = nullptr;
    std::unordered_set<Win*> wins;
    std::vector<Win*> order;  // creation order, for children lookups
    std::unordered_set<Cxo*> cxos;
    // Keyed by window and attribute; a null window holds the attributes that belong to no window.
    std::map<std::pair<Win*, long>, long> attrs;
    std::map<long, Timer> timers;
    // Counts up from 1, and starts again at 1 with the fresh State of axvt_app_reset.
    long next_timer_id = 1;
    std::deque<std::pair<Win*, EVENT>> queue;
    std::vector<Watch> watches;
    std::vector<std::pair<XVT_ERRMSG_HANDLER, long>> err_handlers;
    std::unordered_set<Err*> live_errors;
    bool destroyed = false;
};

State& st() {
    static State s;
    // Installs the error raiser once, on the first use of the runtime. It is a separate static, so
    // replacing the State does not install it again.
    static bool hooked = [] {
        tsl_set_error_raiser(axvt_errmsg_tsl_raiser);
        return true;
    }();
    (void)hooked;
    return s;
}

// Looks the address up without reading through it, so a handle to a deleted window can be passed
// in and yields null.
Win* as_win(WINDOW w) {
    auto* p = reinterpret_cast<Win*>(w);
    return p && st().wins.count(p) ? p : nullptr;
}
WINDOW as_handle(Win* w) { return reinterpret_cast<WINDOW>(w); }
Cxo* as_cxo(XVT_CXO c) {
    auto* p = reinterpret_cast<Cxo*>(c);
    return p && st().cxos.count(p) ? p : nullptr;
}
Err* as_err(XVT_ERRMSG e) {
    auto* p = reinterpret_cast<Err*>(e);
    return p && st().live_errors.count(p) ? p : nullptr;
}

// Needs a live CXO, since it reads c->win. Both lists forget it before the delete, so nothing can
// still find it.
void free_cxo(Cxo* c) {
    auto& v = c->win->cxos;
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
    st().cxos.erase(c);
    delete c;
}

// Releases the record of a window that has had its E_DESTROY.
void release_win(Win* w) {
    // No event is sent here. Timers, queued events and attributes naming the window must go before
    // the delete, or a later pump pass would follow a dead pointer.
    State& s = st();
    while (!w->cxos.empty()) free_cxo(w->cxos.back());
    for (auto it = s.timers.begin(); it != s.timers.end();) it = it->second.win == w ? s.timers.erase(it) : std::next(it);
    s.queue.erase(std::remove_if(s.queue.begin(), s.queue.end(), [w](const auto& q) { return q.first == w; }),
                  s.queue.end());
    for (auto it = s.attrs.begin(); it != s.attrs.end();) it = it->first.first == w ? s.attrs.erase(it) : std::next(it);
    s.order.erase(std::remove(s.order.begin(), s.order.end(), w), s.order.end());
    s.wins.erase(w);
    // The next axvt_task_win then makes a new task window.
    if (s.task == w) s.task = nullptr;
    delete w;
}

bool fake_clock() { return tsl_clock().is_fake(); }

// One pass over timers that are due, in due order.
int run_timers() {
    State& s = st();
    int64_t now = tsl_clock().now_ms();
    // Ids are collected first because handlers may create or destroy timers, which would upset a
    // walk over the map. A timer made during the pass waits for the next one.
    std::vector<std::pair<int64_t, long>> due;
    for (const auto& [id, t] : s.timers)
        if (t.due <= now) due.emplace_back(t.due, id);
    // Timers due at the same moment run in order of id.
    std::sort(due.begin(), due.end());
    int handled = 0;
    for (const auto& [when, id] : due) {
        auto it = s.timers.find(id);
        if (it == s.timers.end()) continue;  // destroyed by an earlier handler
        Timer& t = it->second;
        // Moved on before the dispatch, as the handler may destroy the timer and leave t dangling.
        // With interval 100 and due 1000, a pass at 1050 sets 1100 and keeps the rhythm; a pass at
        // 1350 finds 1100 already past and sets 1450.
        t.due += t.interval;
        if (t.due <= now) t.due = now + t.interval;  // missed beats are not replayed
        EVENT ev{};
        ev.type = E_TIMER;
        ev.v.timer.id = id;
        axvt_win_dispatch_event(as_handle(t.win), &ev);
        ++handled;
    }
    return handled;
}

int run_queue() {
    State& s = st();
    // Only what was queued before this pass, so a handler that posts again
    // cannot keep the pass going for ever.
    size_t n = s.queue.size();
    int handled = 0;
    // The queue is tested again each time because a handler can shrink it, by destroying a window
    // with queued events or by running the pump itself.
    for (size_t i = 0; i < n && !s.queue.empty(); ++i) {
        // Taken out as a copy before the dispatch, since the handler may post and change the
        // queue.
        auto [w, ev] = s.queue.front();
        s.queue.pop_front();
        if (!s.wins.count(w)) continue;
        axvt_win_dispatch_event(as_handle(w), &ev);
        ++handled;
    }
    return handled;
}

// Polls the watched descriptors for at most timeout_ms and runs the
// callbacks of those that are ready.
int run_watches(int timeout_ms) {
    State& s = st();
    // Built from the list as it stands now; callbacks below may change s.watches while this array
    // stays as polled.
    std::vector<pollfd> pfds;
    for (const auto& w : s.watches) pfds.push_back(pollfd{w.fd, w.events, 0});
    int r = poll(pfds.empty() ? nullptr : pfds.data(), nfds_t(pfds.size()), timeout_ms);
    // A timeout and a failed poll, such as one interrupted by a signal, both count as nothing
    // ready.
    if (r <= 0) return 0;
    int handled = 0;
    for (const auto& p : pfds) {
        // Error and hang-up bits can appear here without having been asked for, so callbacks must
        // expect them.
        if (!p.revents) continue;
        // The watch may have been dropped or replaced by an earlier callback.
        auto it = std::find_if(s.watches.begin(), s.watches.end(), [&](const Watch& w) { return w.fd == p.fd; });
        if (it == s.watches.end()) continue;
        // Copied, because the callback may add or drop watches and so move or remove the element.
        Watch w = *it;
        w.callback(w.fd, p.revents, w.data);
        ++handled;
    }
    return handled;
}

// All three parts run on every pass, so a busy queue does not hold back timers or descriptors.
int run_once() { return run_queue() + run_timers() + run_watches(0); }

// Kept apart from the runtime's state, as the idle probes are.
std::vector<std::pair<AXVT_BEFORE_WAIT, void*>>& before_wait_hooks() {
    static std::vector<std::pair<AXVT_BEFORE_WAIT, void*>> hooks;
    return hooks;
}

// What ends a wait that is about to begin: runs the before-wait hooks,
// adds the watched descriptors to pfds and lowers wait_ms to the time until
// the pump has work (queued events: now; else the next timer).
void wake_sources(std::vector<pollfd>& pfds, int64_t& wait_ms) {
    const auto hooks = before_wait_hooks();  // a hook may add or remove hooks
    for (const auto& [hook, data] : hooks) hook(data);
    State& s = st();
    // Looked at after the hooks, so an event posted by a hook cancels the wait.
    if (!s.queue.empty()) wait_ms = 0;
    const int64_t now = tsl_clock().now_ms();
    // Only ever lowers the wait, and never below 0. From 1000, a timer due in 250 gives 250, and
    // another overdue by 30 then gives 0.
    for (const auto& [id, t] : s.timers) wait_ms = std::min(wait_ms, std::max<int64_t>(0, t.due - now));
    for (const auto& w : s.watches) pfds.push_back(pollfd{w.fd, w.events, 0});
}

const char* sev_text(int sev) {
    switch (sev) {
        case SEV_WARNING:
            return "Warning: ";
        case SEV_ERROR:
            return "Error: ";
        case SEV_FATAL:
            return "Fatal: ";
        default:
            return "";
    }
}

}  // namespace

// ------------------------------------------------------------ application

WINDOW axvt_task_win(void) {
    // The task window has no parent. Other windows are its children only when they were created
    // with it as parent.
    State& s = st();
    if (!s.task) s.task = reinterpret_cast<Win*>(axvt_win_create(NULL_WIN, nullptr, 0));
    return as_handle(s.task);
}

long axvt_app_main(EVENT_HANDLER handler, long app_data) {
    State& s = st();
    // Cleared before E_CREATE goes out: a request left from earlier is dropped, but one made by
    // the E_CREATE handler counts and the loop is not entered.
    s.destroyed = false;
    WINDOW task = axvt_task_win();
    axvt_win_set_handler(task, handler);
    axvt_vobj_set_data(task, app_data);
    EVENT ev{};
    ev.type = E_CREATE;
    // Sent by hand, since axvt_win_create sends no event.
    axvt_win_dispatch_event(task, &ev);
    while (!s.destroyed) axvt_process_pending_events(1000);
    // A handler may already have destroyed the task window. Its descendants get E_DESTROY here;
    // windows outside its tree are released by the reset below without one.
    if (as_win(task)) axvt_win_destroy(task);
    // The fresh State also clears the destroyed flag, so axvt_app_is_destroyed answers FALSE once
    // this returns.
    axvt_app_reset();
    return 0;
}

// Only sets a flag. The pump pass in progress goes on with its remaining work before axvt_app_main
// looks at it.
void axvt_app_destroy(void) { st().destroyed = true; }
BOOLEAN axvt_app_is_destroyed(void) { return st().destroyed ? TRUE : FALSE; }

void axvt_app_reset(void) {
    State& s = st();
    // A copy, because release_win removes each window from s.order. No window gets E_DESTROY on
    // this path.
    std::vector<Win*> all = s.order;
    for (Win* w : all) release_win(w);
    // Drops what belongs to no window: error handlers, watches and global attributes. Before-wait
    // hooks, turns, idle probes and link counters live in lists of their own and stay registered.
    s = State{};
}

// Timers that already exist keep due times read from the previous clock, so set the clock before
// creating timers.
TslClock* axvt_set_clock(TslClock* clock) { return tsl_set_clock(clock); }

// --------------------------------------------------------------- windows

WINDOW axvt_win_create(WINDOW parent, EVENT_HANDLER handler, long app_data) {
    State& s = st();
    Win* p = nullptr;
    // No parent is fine and makes a top-level window; a parent that is given but not live is
    // refused.
    if (parent && !(p = as_win(parent))) return NULL_WIN;
    Win* w = new Win{p, handler, app_data, {}, false};
    s.wins.insert(w);
    s.order.push_back(w);
    return as_handle(w);
}

// The window stays valid during its own E_DESTROY, so the handler can still read its data,
// attributes and CXOs. For children A and then B the order is B, A, the window.
void axvt_win_destroy(WINDOW win) {
    Win* w = as_win(win);
    if (!w || w->destroying) return;
    w->destroying = true;
    // Children first, newest first.
    std::vector<Win*> children;
    // Gathered before any is destroyed, since each destruction changes the order list. A child
    // that an earlier handler already destroyed is refused by the nested call.
    for (Win* c : st().order)
        if (c->parent == w) children.push_back(c);
    for (auto it = children.rbegin(); it != children.rend(); ++it) axvt_win_destroy(as_handle(*it));
    EVENT ev{};
    ev.type = E_DESTROY;
    axvt_win_dispatch_event(win, &ev);
    // The handler may have reset the runtime, which already released the record.
    if (as_win(win)) release_win(w);
}

BOOLEAN axvt_win_is_valid(WINDOW win) { return as_win(win) ? TRUE : FALSE; }

EVENT_HANDLER axvt_win_get_handler(WINDOW win) {
    Win* w = as_win(win);
    return w ? w->handler : nullptr;
}

void axvt_win_set_handler(WINDOW win, EVENT_HANDLER handler) {
    if (Win* w = as_win(win)) w->handler = handler;
}

long axvt_vobj_get_data(WINDOW win) {
    Win* w = as_win(win);
    return w ? w->data : 0;
}

void axvt_vobj_set_data(WINDOW win, long data) {
    if (Win* w = as_win(win)) w->data = data;
}

WINDOW axvt_vobj_get_parent(WINDOW win) {
    Win* w = as_win(win);
    return w ? as_handle(w->parent) : NULL_WIN;
}

// CXOs and handler all receive the same EVENT, so a change made by a CXO is seen by those after
// it.
long axvt_win_dispatch_event(WINDOW win, EVENT* ev) {
    Win* w = as_win(win);
    if (!w || !ev) return 0;
    // A copy, as a CXO may attach or destroy others. One destroyed meanwhile is skipped by the
    // as_cxo test; one attached meanwhile first sees the next event.
    std::vector<Cxo*> chain = w->cxos;
    for (Cxo* c : chain)
        if (as_cxo(reinterpret_cast<XVT_CXO>(c)) && c->handler) c->handler(reinterpret_cast<XVT_CXO>(c), ev);
    w = as_win(win);  // a CXO may have destroyed the window
    if (!w || !w->handler) return 0;
    return w->handler(win, ev);
}

// ------------------------------------------------------------------ CXOs

XVT_CXO axvt_cxo_create(WINDOW win, const char* name, CXO_EVENT_HANDLER handler, long app_data) {
    Win* w = as_win(win);
    if (!w) return nullptr;
    Cxo* c = new Cxo{w, name ? name : "", handler, app_data};
    // The end of the chain, so it sees events after the CXOs already attached. No event announces
    // its creation.
    w->cxos.push_back(c);
    st().cxos.insert(c);
    return reinterpret_cast<XVT_CXO>(c);
}

void axvt_cxo_destroy(XVT_CXO cxo) {
    if (Cxo* c = as_cxo(cxo)) free_cxo(c);
}

// When several CXOs share the name, the one attached first is found.
XVT_CXO axvt_win_get_cxo(WINDOW win, const char* name) {
    Win* w = as_win(win);
    if (!w || !name) return nullptr;
    for (Cxo* c : w->cxos)
        if (xvt_str_compare_ignoring_case(c->name.c_str(), name) == 0) return reinterpret_cast<XVT_CXO>(c);
    return nullptr;
}

long axvt_cxo_get_data(XVT_CXO cxo) {
    Cxo* c = as_cxo(cxo);
    return c ? c->data : 0;
}

void axvt_cxo_set_data(XVT_CXO cxo, long data) {
    if (Cxo* c = as_cxo(cxo)) c->data = data;
}

WINDOW axvt_cxo_get_win(XVT_CXO cxo) {
    Cxo* c = as_cxo(cxo);
    return c ? as_handle(c->win) : NULL_WIN;
}

// The text belongs to the CXO and is valid until that is destroyed.
const char* axvt_cxo_get_name(XVT_CXO cxo) {
    Cxo* c = as_cxo(cxo);
    return c ? c->name.c_str() : nullptr;
}

CXO_EVENT_HANDLER axvt_cxo_get_handler(XVT_CXO cxo) {
    Cxo* c = as_cxo(cxo);
    return c ? c->handler : nullptr;
}

// ------------------------------------------------------------- attributes

long axvt_vobj_get_attr(WINDOW win, long attr) {
    // Answered by axvt_task_win and not from the store, so asking can create the task window.
    if (!win && attr == ATTR_TASK_WINDOW) return reinterpret_cast<long>(axvt_task_win());
    Win* w = nullptr;
    // A stale window reads 0 and does not fall back to the attributes of no window.
    if (win && !(w = as_win(win))) return 0;
    auto& a = st().attrs;
    auto it = a.find({w, attr});
    return it == a.end() ? 0 : it->second;
}

void axvt_vobj_set_attr(WINDOW win, long attr, long value) {
    Win* w = nullptr;
    if (win && !(w = as_win(win))) return;
    if (!win && attr == ATTR_TASK_WINDOW) return;  // read only
    st().attrs[{w, attr}] = value;
}

// ----------------------------------------------------------------- errors

void axvt_errmsg_raise(WINDOW obj, int severity, XVT_ERRMSG_ID code, const char* file, int line, const char* api) {
    State& s = st();
    char buf[64];
    Err* e = new Err{severity, code, file ? file : "", line, api ? api : "", obj, {}, {}};
    // The same buffer serves both texts in turn. Code 0x120034 gives "error 120034" and, from its
    // high half, the category "12".
    std::snprintf(buf, sizeof buf, "error %lx", code);
    e->msg_text = buf;
    std::snprintf(buf, sizeof buf, "%lx", (code >> 16) & 0xFFFFUL);
    e->cat_text = buf;
    // From here the getters accept the handle.
    s.live_errors.insert(e);
    XVT_ERRMSG handle = reinterpret_cast<XVT_ERRMSG>(e);

    bool handled = false;
    // A copy, so a handler may push or pop handlers while the error is offered round.
    std::vector<std::pair<XVT_ERRMSG_HANDLER, long>> stack = s.err_handlers;
    for (auto it = stack.rbegin(); it != stack.rend() && !handled; ++it) handled = it->first(handle, it->second) != FALSE;
    if (!handled) {
        // The attribute holds the function's address as a long. This last handler has no data of
        // its own and gets 0.
        auto base = reinterpret_cast<XVT_ERRMSG_HANDLER>(axvt_vobj_get_attr(NULL_WIN, ATTR_ERRMSG_HANDLER));
        if (base) handled = base(handle, 0) != FALSE;
    }
    if (!handled)
        std::fprintf(stderr, "%s%s\nFile:%s line:%ld\n", sev_text(e->severity), e->msg_text.c_str(), e->file.c_str(),
                     e->line);
    // The State is fetched again and erased by key, which does no harm if a handler reset the
    // runtime.
    st().live_errors.erase(e);
    delete e;
}

void axvt_errmsg_tsl_raiser(int severity, uint32_t code, const char* file, int line) {
    axvt_errmsg_raise(NULL_WIN, severity, code, file, line, nullptr);
}

// Null is ignored, so the raising loop can call every entry without a test.
void axvt_errmsg_push_handler(XVT_ERRMSG_HANDLER handler, long data) {
    if (handler) st().err_handlers.emplace_back(handler, data);
}

BOOLEAN axvt_errmsg_pop_handler(XVT_ERRMSG_HANDLER handler) {
    auto& v = st().err_handlers;
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if (it->first == handler) {
            // Turns the reverse iterator into a forward one on the same element. In the stack A,
            // B, A, popping A matches index 2, and that is the one erased.
            v.erase(std::next(it).base());
            return TRUE;
        }
    return FALSE;
}

// This and the getters below answer with a neutral value, not an error, when the handle is no
// longer live.
int axvt_errmsg_get_sev_id(XVT_ERRMSG err) {
    Err* e = as_err(err);
    return e ? e->severity : SEV_NONE;
}
XVT_ERRMSG_ID axvt_errmsg_get_msg_id(XVT_ERRMSG err) {
    Err* e = as_err(err);
    return e ? e->code : 0;
}
// The text belongs to the error record, so a handler that wants to keep it must copy it.
const char* axvt_errmsg_get_code_file(XVT_ERRMSG err) {
    Err* e = as_err(err);
    return e ? e->file.c_str() : "";
}
long axvt_errmsg_get_code_line(XVT_ERRMSG err) {
    Err* e = as_err(err);
    return e ? e->line : 0;
}
const char* axvt_errmsg_get_api_name(XVT_ERRMSG err) {
    Err* e = as_err(err);
    return e ? e->api.c_str() : "";
}
WINDOW axvt_errmsg_get_tgt_object(XVT_ERRMSG err) {
    Err* e = as_err(err);
    return e ? e->obj : NULL_WIN;
}
const char* axvt_errmsg_get_sev_text(XVT_ERRMSG err) {
    Err* e = as_err(err);
    return e ? sev_text(e->severity) : "";
}
const char* axvt_errmsg_get_msg_text(XVT_ERRMSG err) {
    Err* e = as_err(err);
    return e ? e->msg_text.c_str() : "";
}
const char* axvt_errmsg_get_cat_text(XVT_ERRMSG err) {
    Err* e = as_err(err);
    return e ? e->cat_text.c_str() : "";
}

// ----------------------------------------------------------------- timers

namespace {

// first_ms is the delay of the first beat only. At clock 5000 with interval 200, axvt_timer_create
// sets due to 5200 and axvt_timer_create_at_once to 5000.
long make_timer(WINDOW win, long interval_ms, int64_t first_ms) {
    Win* w = as_win(win);
    // An interval of 0 would leave the timer due for ever and the pump would never wait.
    if (!w || interval_ms < 1) return XVT_TIMER_ERROR;
    State& s = st();
    long id = s.next_timer_id++;
    s.timers[id] = Timer{w, interval_ms, tsl_clock().now_ms() + first_ms};
    return id;
}

}  // namespace

long axvt_timer_create(WINDOW win, long interval_ms) { return make_timer(win, interval_ms, interval_ms); }

long axvt_timer_create_at_once(WINDOW win, long interval_ms) { return make_timer(win, interval_ms, 0); }

// An unknown id is ignored. A timer's own handler may call this, as run_timers does not touch the
// timer after the dispatch.
void axvt_timer_destroy(long id) { st().timers.erase(id); }

// ------------------------------------------------------------ event queue

BOOLEAN axvt_event_post(WINDOW win, const EVENT* ev) {
    Win* w = as_win(win);
    if (!w || !ev) return FALSE;
    st().queue.emplace_back(w, *ev);
    return TRUE;
}

// ------------------------------------------------------------------- pump

BOOLEAN axvt_fd_watch(int fd, short events, AXVT_FD_CALLBACK callback, void* data) {
    if (fd < 0 || !callback) return FALSE;
    // Keeps at most one watch for each fd, which run_watches needs because it finds the watch by
    // fd alone.
    axvt_fd_unwatch(fd);
    st().watches.push_back(Watch{fd, events, callback, data});
    return TRUE;
}

// Only forgets the watch; the descriptor stays open and remains the caller's.
void axvt_fd_unwatch(int fd) {
    auto& v = st().watches;
    v.erase(std::remove_if(v.begin(), v.end(), [fd](const Watch& w) { return w.fd == fd; }), v.end());
}

// ------------------------------------------------------------------ turns

namespace {

// Kept apart from the runtime's state, as the probes are.
std::vector<std::pair<AXVT_TURN, void*>>& turns() {
    static std::vector<std::pair<AXVT_TURN, void*>> list;
    return list;
}

}  // namespace

void axvt_turn_add(AXVT_TURN turn, void* data) {
    if (turn) turns().emplace_back(turn, data);
}

// Function and data must both match, so one function can serve several parties. A pair added twice
// is removed entirely.
void axvt_turn_remove(AXVT_TURN turn, void* data) {
    auto& v = turns();
    v.erase(std::remove(v.begin(), v.end(), std::pair{turn, data}), v.end());
}

int axvt_take_turns(void) {
    // A copy: a turn may end its party, which then removes its turn.
    const auto list = turns();
    int taken = 0;
    for (const auto& [turn, data] : list) {
        const auto& now = turns();
        // Asks the live list whether an earlier turn removed this one, as its data may be gone by
        // then.
        if (std::find(now.begin(), now.end(), std::pair{turn, data}) == now.end()) continue;
        // Adds 1 for any non-zero answer: a turn that returns 5 counts once.
        taken += turn(data) != 0;
    }
    return taken;
}

// ------------------------------------------------------------ idle probes

namespace {

// Kept apart from the runtime's state: a reset of the runtime leaves the
// parties that registered (and will remove) their probes alone.
std::vector<std::pair<AXVT_IDLE_PROBE, void*>>& idle_probes() {
    static std::vector<std::pair<AXVT_IDLE_PROBE, void*>> probes;
    return probes;
}

}  // namespace

void axvt_idle_probe_add(AXVT_IDLE_PROBE probe, void* data) {
    if (probe) idle_probes().emplace_back(probe, data);
}

void axvt_idle_probe_remove(AXVT_IDLE_PROBE probe, void* data) {
    auto& v = idle_probes();
    v.erase(std::remove(v.begin(), v.end(), std::pair{probe, data}), v.end());
}

// Timers and ready descriptors are not included.
int axvt_queued_events(void) { return int(st().queue.size()); }

namespace {
std::vector<std::pair<AXVT_LINK_WRITTEN, void*>>& link_counters() {
    static std::vector<std::pair<AXVT_LINK_WRITTEN, void*>> counters;
    return counters;
}
}  // namespace

void axvt_link_written_add(AXVT_LINK_WRITTEN counter, void* data) {
    if (counter) link_counters().emplace_back(counter, data);
}

void axvt_link_written_remove(AXVT_LINK_WRITTEN counter, void* data) {
    auto& v = link_counters();
    v.erase(std::remove(v.begin(), v.end(), std::pair{counter, data}), v.end());
}

// Covers the counters registered at this moment, so removing one takes its bytes out of the total.
// The list is walked directly, so a counter must not add or remove counters.
uint64_t axvt_link_written(void) {
    uint64_t total = 0;
    for (const auto& [counter, data] : link_counters()) total += counter(data);
    return total;
}

// With two queued events and a probe that writes "unread bytes", the text is "2 queued runtime
// events; unread bytes".
int axvt_pending_work(char* pending, size_t size) {
    std::string all;
    if (size_t n = st().queue.size()) all = std::to_string(n) + " queued runtime events";
    // A copy: a probe may not change the list, but nothing here relies on it.
    const auto probes = idle_probes();
    for (const auto& [probe, data] : probes) {
        char what[256] = {};
        if (probe(what, sizeof what, data) == 0) continue;
        what[sizeof what - 1] = 0;
        if (!all.empty()) all += "; ";
        // The stock text keeps the list from staying empty when a probe holds work but describes
        // nothing; the result depends on that.
        all += what[0] ? what : "a probe holds work";
    }
    if (pending && size) std::snprintf(pending, size, "%s", all.c_str());
    // Judged from the full text, so the answer is right even with no buffer or a cut one.
    return all.empty() ? 0 : 1;
}

int axvt_process_pending_events(long max_wait_ms) {
    // Work that is ready is handled without running the before-wait hooks; they run only when a
    // wait is about to begin.
    int handled = run_once();
    if (handled || max_wait_ms <= 0) return handled;
    TslClock& clock = tsl_clock();
    // Fixed once, so waking early with nothing to handle cannot stretch the total wait.
    const int64_t deadline = clock.now_ms() + max_wait_ms;
    for (;;) {
        int64_t now = clock.now_ms();
        if (now >= deadline) return 0;
        int64_t wait = deadline - now;
        std::vector<pollfd> pfds;
        wake_sources(pfds, wait);
        if (fake_clock()) {
            // Nothing sleeps on fake time: a descriptor that is ready now is
            // taken, else the clock moves on to the next timer or the limit.
            handled = run_watches(0);
            if (handled) return handled;
            // With the clock at 1000, a limit of 500 and a timer due at 1200, wait was lowered to
            // 200. The clock moves to 1200 and the pass below fires the timer.
            clock.sleep_ms(wait);
        } else {
            // Serves only as the sleep; run_once polls again and runs the callbacks. The cap keeps
            // the value within poll's int, and the loop covers any time left.
            poll(pfds.empty() ? nullptr : pfds.data(), nfds_t(pfds.size()), int(std::min<int64_t>(wait, 1 << 30)));
        }
        handled = run_once();
        if (handled) return handled;
    }
}

// Without wait_ms the hooks still run and the descriptors are still written.
int axvt_wake_sources(struct pollfd* fds, int room, long* wait_ms) {
    std::vector<pollfd> pfds;
    int64_t wait = wait_ms ? *wait_ms : 0;
    wake_sources(pfds, wait);
    if (wait_ms) *wait_ms = long(wait);
    // Descriptors beyond room are left out: with five watches and room for three, the first three
    // registered are written and 3 is returned. A negative room counts as 0.
    const int n = fds ? int(std::min<size_t>(size_t(std::max(room, 0)), pfds.size())) : 0;
    std::copy_n(pfds.begin(), n, fds);
    return n;
}

void axvt_before_wait_add(AXVT_BEFORE_WAIT hook, void* data) {
    if (hook) before_wait_hooks().emplace_back(hook, data);
}

void axvt_before_wait_remove(AXVT_BEFORE_WAIT hook, void* data) {
    auto& v = before_wait_hooks();
    v.erase(std::remove(v.begin(), v.end(), std::pair{hook, data}), v.end());
}
