/*
 * Gives the interface handles of its own in place of the screen's windows, fonts and other
 * objects, and turns them back into those objects. An xvt_* function counts itself with enter(),
 * then finds its entry through lookup() or screen_win(). Events travel the other way:
 * wrap_handler() swaps the screen's windows for handles before the interface's handler runs, and
 * drops the entry after E_DESTROY. All of it shares the one State, whose two maps, handle to entry
 * and screen window to handle, must change together.
 */
#include "programs/dovovavo/binding/table.h"

#include <cstdio>

namespace dvv {

State& state() {
    static State s;
    return s;
}

hs::Screen* enter(const char* function) {
    State& s = state();
    ++s.calls[function];
    return s.screen;
}

uintptr_t add(Entry e) {
    State& s = state();
    // Handles are never reused: a stale one cannot name a later object.
    s.next += 0x10;
    // A window still being created comes here with a null win; wrap_handler() or xvt_win_create()
    // fills in the reverse map later.
    if (e.kind == Kind::window && e.win) s.by_screen_window[e.win] = s.next;
    s.entries.emplace(s.next, std::move(e));
    return s.next;
}

void drop(uintptr_t handle) {
    State& s = state();
    auto it = s.entries.find(handle);
    if (it == s.entries.end()) return;
    if (it->second.kind == Kind::window) s.by_screen_window.erase(it->second.win);
    // The entry owns its image, so the image goes with the handle.
    if (it->second.image) xvt_limage_destroy(it->second.image);
    s.entries.erase(it);
}

Entry* lookup(const void* handle, Kind kind, const char* function) {
    if (!handle) return nullptr;
    State& s = state();
    auto it = s.entries.find(reinterpret_cast<uintptr_t>(handle));
    if (it != s.entries.end() && it->second.kind == kind) return &it->second;
    // Handles of ours that have gone are dropped from the table too, but
    // they lie below the next one and on the binding's step.
    uintptr_t h = reinterpret_cast<uintptr_t>(handle);
    // With next at 0x7A0030, a dropped 0x7A0020 gives null quietly, while 0x7A0040 or 0x7A0025 is
    // counted and logged. So is a live handle of another kind.
    bool ours = h > 0x7A0000 && h <= s.next && (h & 0xF) == 0;
    if (!ours || it != s.entries.end()) {
        ++s.foreign;
        char line[160];
        std::snprintf(line, sizeof line, "%s: a handle this binding never made (%#lx)", function,
                      static_cast<unsigned long>(h));
        s.log.emplace_back(line);
    }
    return nullptr;
}

WINDOW screen_win(WINDOW handle, const char* function) {
    Entry* e = lookup(handle, Kind::window, function);
    State& s = state();
    if (!e || !s.screen || !s.screen->valid(e->win)) return NULL_WIN;
    return e->win;
}

WINDOW handle_of(WINDOW screen_window) {
    if (!screen_window) return NULL_WIN;
    State& s = state();
    auto it = s.by_screen_window.find(screen_window);
    if (it != s.by_screen_window.end()) return reinterpret_cast<WINDOW>(it->second);
    Entry e(Kind::window);
    e.win = screen_window;
    return reinterpret_cast<WINDOW>(add(std::move(e)));
}

hs::FontSpec* font_of(XVT_FNTID font, const char* function) {
    Entry* e = lookup(font, Kind::font, function);
    return e ? &e->font : nullptr;
}

namespace {

// The event as the interface sees it: the binding's handles in place of
// the screen's.
EVENT translated(const EVENT& ev) {
    EVENT e = ev;
    if (e.type == E_CONTROL) e.v.ctl.ci.win = handle_of(e.v.ctl.ci.win);
    if (e.type == E_HELP) e.v.help.obj = handle_of(e.v.help.obj);
    return e;
}

}  // namespace

hs::Handler wrap_handler(uintptr_t handle, EVENT_HANDLER handler) {
    return [handle, handler](WINDOW sw, EVENT* ev) -> long {
        State& s = state();
        // E_CREATE arrives while the screen makes the window: that binds it.
        auto it = s.entries.find(handle);
        if (it != s.entries.end() && it->second.win == NULL_WIN) {
            it->second.win = sw;
            s.by_screen_window[sw] = handle;
        }
        if (!handler || !ev) return 0;
        EVENT e = translated(*ev);
        int (*acting)(int) = s.acting_side;
        // The handler runs with side 0 set; what the setter returned is handed back to it
        // afterwards, so nested deliveries unwind in order.
        int previous = acting ? acting(0) : 0;
        long r = handler(reinterpret_cast<WINDOW>(handle), &e);
        if (acting) acting(previous);
        // Dropped only after the handler, which may still use its handle during E_DESTROY. The
        // type is read from ev, since the handler could have changed its copy e.
        if (ev->type == E_DESTROY) drop(handle);
        return r;
    };
}

// ----------------------------------------------------------- public face

void binding_set_acting_side_setter(int (*setter)(int side)) { state().acting_side = setter; }

// next is left alone: handles given out for an earlier screen stay dead instead of naming new
// objects, and lookup() still takes them as the binding's own.
void binding_attach(hs::Screen* screen) {
    State& s = state();
    for (auto& [h, e] : s.entries)
        if (e.image) xvt_limage_destroy(e.image);
    s.entries.clear();
    s.by_screen_window.clear();
    s.foreign = 0;
    s.log.clear();
    s.calls.clear();
    s.print_pages = 0;
    s.printing = s.page_open = false;
    s.screen = screen;
}

hs::Screen* binding_screen() { return state().screen; }
void binding_set_idle(std::function<bool()> idle) { state().idle = std::move(idle); }

int binding_modal_depth() { return state().modal_depth; }

bool binding_modal_ending() {
    const State& s = state();
    // True while the innermost modal window is gone but its loop has not yet returned.
    return !s.modal_windows.empty() && !(s.screen && s.screen->valid(s.modal_windows.back()));
}
long binding_foreign_handles() { return state().foreign; }
const std::vector<std::string>& binding_log() { return state().log; }

int binding_calls(const std::string& function) {
    auto it = state().calls.find(function);
    return it == state().calls.end() ? 0 : it->second;
}

int binding_print_pages() { return state().print_pages; }

WINDOW binding_screen_window(WINDOW handle) {
    State& s = state();
    auto it = s.entries.find(reinterpret_cast<uintptr_t>(handle));
    if (it == s.entries.end() || it->second.kind != Kind::window) return NULL_WIN;
    return it->second.win;
}

WINDOW binding_handle_of(WINDOW screen_window) {
    // Unlike handle_of(), this makes no entry for an unknown window.
    auto it = state().by_screen_window.find(screen_window);
    return it == state().by_screen_window.end() ? NULL_WIN : reinterpret_cast<WINDOW>(it->second);
}

}  // namespace dvv
