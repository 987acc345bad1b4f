// The input probes of the remote copy. The remote user presses and types
// on the display; while the game is busy the screen's window lets no mouse
// or key events through, so while a wait for the manager is on, the
// waiting window takes presses and keys again and an event hook notes them
// before any handler sees them. The probes ask the display for what is
// pending and read the notes.
#include <cstdint>

#include "platform/win/win.h"
#include "platform/xvt/xvt_api.h"
#include "tessel/dispatch.h"
#include "tessel/stub_link.h"
#include "ui/game/input_notes.h"

namespace {

struct Waiting {
    WINDOW win = NULL_WIN;
    EVENT_MASK mask = 0;
    long hook = 0, hookData = 0;
    bool on = false;
};
Waiting waiting;
UInputNotes notes;

long note_input(long, WINDOW, EVENT* ev) {
    if (!waiting.on || !ev) return 1;
    UInputNote n;
    if (ev->type == E_MOUSE_DOWN && ev->v.mouse.button == 0) {
        n.press = true;
        n.x = ev->v.mouse.where.h;
        n.y = ev->v.mouse.where.v;
    } else if (ev->type == E_CHAR) {
        n.key = ev->v.chr.ch;
    } else {
        return 1;
    }
    n.tick = GetTickCount();
    notes.add(n);
    return 0;  // taken: no handler sees it
}

void watch(WINDOW win, bool on) {
    if (on) {
        if (waiting.on) return;
        notes.clear();
        waiting.win = win;
        waiting.mask = xvt_win_get_event_mask(win);
        waiting.hook = xvt_vobj_get_attr(NULL_WIN, ATTR_EVENT_HOOK);
        waiting.hookData = xvt_vobj_get_attr(NULL_WIN, ATTR_EVENT_HOOK_DATA);
        waiting.on = true;
        xvt_vobj_set_attr(NULL_WIN, ATTR_EVENT_HOOK, reinterpret_cast<long>(&note_input));
        xvt_win_set_event_mask(win, waiting.mask | XVT_EVENT_BIT(E_MOUSE_DOWN) | XVT_EVENT_BIT(E_CHAR));
        return;
    }
    if (!waiting.on || win != waiting.win) return;
    waiting.on = false;
    xvt_win_set_event_mask(waiting.win, waiting.mask);
    xvt_vobj_set_attr(NULL_WIN, ATTR_EVENT_HOOK, waiting.hook);
    xvt_vobj_set_attr(NULL_WIN, ATTR_EVENT_HOOK_DATA, waiting.hookData);
}

// With a probe about to take a note, a round trip with the display: its
// pending events arrive and pass the hook. Else only what has come in.
void pump(bool taking) {
    if (taking) {
        xvt_app_process_pending_events();
    } else if (TSL_STUB_LINK* l = tsl_stub_link()) {
        tsl_poll_packets(static_cast<TSL_CONNECTION*>(l->context));
    }
}

// Installed when the library is loaded.
struct Install {
    Install() { installinputprobes(&notes, pump, watch); }
} install;

}  // namespace
