// Calls the application shell makes: raising a window, a window's event
// mask, the busy cursor, the error box.
#include <cstdarg>
#include <cstdio>

#include "platform/xvt/xvt_api.h"
#include "programs/dovovavo/binding/table.h"

using namespace dvv;

void xvt_vobj_raise(WINDOW win) {
    hs::Screen* s = enter("xvt_vobj_raise");
    if (WINDOW w = screen_win(win, "xvt_vobj_raise"); s && w) s->raise(w);
}

void xvt_win_set_event_mask(WINDOW win, EVENT_MASK mask) {
    hs::Screen* s = enter("xvt_win_set_event_mask");
    // The binding's windows always take E_DESTROY: that is how its handles
    // leave the table.
    if (WINDOW w = screen_win(win, "xvt_win_set_event_mask"); s && w) s->set_event_mask(w, mask | XVT_EVENT_BIT(E_DESTROY));
}

void xvt_scr_set_busy_cursor(void) { enter("xvt_scr_set_busy_cursor"); }

// The host user's copy is ended by the host program, never by the
// interface: nothing happens.
void xvt_app_destroy(void) { enter("xvt_app_destroy"); }

// An error box on the host user's screen, as the display shows one.
void xvt_dm_post_error(const char* fmt, ...) {
    hs::Screen* s = enter("xvt_dm_post_error");
    if (!s || !fmt) return;
    char text[1024];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    s->post_message("error", text);
}
