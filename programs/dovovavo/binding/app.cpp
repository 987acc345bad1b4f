// The event pump, timers and printing.
#include "platform/xvt/xvt_api.h"
#include "programs/dovovavo/binding/table.h"

using namespace dvv;

namespace {

// One page size, as the display's printer has.
constexpr int16_t PAGE_WIDTH = 612, PAGE_HEIGHT = 792;

}  // namespace

// Starts the host user's copy of the interface on this screen: the task
// window takes the configuration's title, and the task handler's E_CREATE
// runs the application; the host program's own loop serves it meanwhile.
void xvt_app_create(int, char**, unsigned long, EVENT_HANDLER task_eh, XVT_CONFIG* config) {
    hs::Screen* s = enter("xvt_app_create");
    if (!s) return;
    state().config = config;
    WINDOW task = s->task_window();
    if (config && config->taskwin_title) s->set_title(task, config->taskwin_title);
    if (task_eh) {
        EVENT ev{};
        ev.type = E_CREATE;
        task_eh(handle_of(task), &ev);
    }
    state().config = nullptr;
}

void xvt_app_process_pending_events(void) {
    hs::Screen* s = enter("xvt_app_process_pending_events");
    if (!s) return;
    s->run_timers();
    s->dispatch();
}

long xvt_timer_create(WINDOW win, long interval_ms) {
    hs::Screen* s = enter("xvt_timer_create");
    WINDOW w = screen_win(win, "xvt_timer_create");
    if (!s || !w || interval_ms <= 0) return XVT_TIMER_ERROR;
    return s->timer_create(w, interval_ms);
}

long dvv::binding_timer_create_at_once(WINDOW win, long interval_ms) {
    hs::Screen* s = enter("xvt_timer_create");
    WINDOW w = screen_win(win, "xvt_timer_create");
    if (!s || !w || interval_ms <= 0) return XVT_TIMER_ERROR;
    return s->timer_create_at_once(w, interval_ms);
}

void xvt_timer_destroy(long id) {
    if (hs::Screen* s = enter("xvt_timer_destroy")) s->timer_destroy(id);
}

// ---------------------------------------------------------------- printing
// One job at a time, recorded as the display's printer records it: pages
// opened and closed on a page-sized window, one band each.

PRINT_RCD* xvt_print_create(int* size) {
    if (size) *size = 0;
    if (!enter("xvt_print_create")) return nullptr;
    return reinterpret_cast<PRINT_RCD*>(add(Entry(Kind::print)));
}

void xvt_print_destroy(PRINT_RCD* print) {
    enter("xvt_print_destroy");
    if (lookup(print, Kind::print, "xvt_print_destroy")) drop(reinterpret_cast<uintptr_t>(print));
}

BOOLEAN xvt_print_is_valid(PRINT_RCD* print) {
    enter("xvt_print_is_valid");
    return lookup(print, Kind::print, "xvt_print_is_valid") ? TRUE : FALSE;
}

WINDOW xvt_print_create_win(PRINT_RCD* print, const char* title) {
    hs::Screen* s = enter("xvt_print_create_win");
    if (!s || !lookup(print, Kind::print, "xvt_print_create_win")) return NULL_WIN;
    WINDOW x = s->pixmap_create(s->screen_window(), PAGE_WIDTH, PAGE_HEIGHT);
    if (hs::Window* w = s->find(x)) {
        w->type = W_PRINT;
        w->title = title ? title : "";
    }
    return x ? handle_of(x) : NULL_WIN;
}

BOOLEAN xvt_print_open(void) {
    if (!enter("xvt_print_open")) return FALSE;
    State& st = state();
    if (st.printing) return FALSE;
    st.printing = true;
    return TRUE;
}

void xvt_print_close(void) {
    enter("xvt_print_close");
    state().printing = state().page_open = false;
}

BOOLEAN xvt_print_open_page(PRINT_RCD* print) {
    hs::Screen* s = enter("xvt_print_open_page");
    State& st = state();
    if (!lookup(print, Kind::print, "xvt_print_open_page") || !st.printing || st.page_open) return FALSE;
    if (s) s->print_page_opened();
    st.page_open = true;
    st.band_given = false;
    return TRUE;
}

BOOLEAN xvt_print_close_page(PRINT_RCD* print) {
    enter("xvt_print_close_page");
    State& st = state();
    if (!lookup(print, Kind::print, "xvt_print_close_page") || !st.page_open) return FALSE;
    st.page_open = false;
    ++st.print_pages;
    return TRUE;
}

RCT* xvt_print_get_next_band(void) {
    enter("xvt_print_get_next_band");
    State& st = state();
    if (!st.page_open || st.band_given) return nullptr;
    st.band_given = true;
    st.band = RCT{0, 0, PAGE_HEIGHT, PAGE_WIDTH};
    return &st.band;
}

// Escape 4000 asks for the page size of a print record: the printable
// height and width in pixels.
long xvt_app_escape(int code, ...) {
    enter("xvt_app_escape");
    if (code != 4000) return 0;
    va_list ap;
    va_start(ap, code);
    const XvtEscapeArgs args = xvt_escape_args(ap);
    va_end(ap);
    bool known = lookup(reinterpret_cast<PRINT_RCD*>(args.first), Kind::print, "xvt_app_escape");
    args.answer({known ? PAGE_HEIGHT : 0, known ? PAGE_WIDTH : 0, 0, 0});
    return 0;
}

BOOLEAN xvt_dm_post_page_setup(PRINT_RCD* print) {
    enter("xvt_dm_post_page_setup");
    return lookup(print, Kind::print, "xvt_dm_post_page_setup") ? TRUE : FALSE;
}
