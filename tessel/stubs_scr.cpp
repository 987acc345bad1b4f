// Scroll bars (answered from the window record's mirror), the screen and
// timers (made on the application machine unless local timers are off).
#include <cstring>

#include "platform/xvt/api/sbar.h"
#include "platform/xvt/api/scr.h"
#include "platform/xvt/api/timer.h"
#include "platform/xvt/api/win.h"
#include "platform/xvt/axvt.h"
#include "tessel/core/requests.h"
#include "tessel/stub_link.h"
#include "tessel/traffic_hooks.h"

using namespace tsl;

namespace {

// Scroll-bar types 0 and 2 share the first set of values, the others the second.
TSL_SBAR_CACHE* sbar_of(TSL_WIN_REC* r, int16_t type) {
    return r ? &r->sbar[(type == HSCROLL || type == HVSCROLL) ? 0 : 1] : nullptr;
}

}  // namespace

int xvt_sbar_get_pos(WINDOW win, int16_t type) {
    TSL_SBAR_CACHE* s = sbar_of(tsl_stub_rec(tsl_stub_link(), win), type);
    return s ? s->position : 0;
}

int xvt_sbar_get_proportion(WINDOW win, int16_t type) {
    TSL_SBAR_CACHE* s = sbar_of(tsl_stub_rec(tsl_stub_link(), win), type);
    return s ? s->proportion : 0;
}

void xvt_sbar_get_range(WINDOW win, int16_t type, int* minimum, int* maximum) {
    TSL_SBAR_CACHE* s = sbar_of(tsl_stub_rec(tsl_stub_link(), win), type);
    if (minimum) *minimum = s ? s->minimum : 0;
    if (maximum) *maximum = s ? s->maximum : 0;
}

void xvt_sbar_set_pos(WINDOW win, int16_t type, int pos) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return;
    sbar_of(r, type)->position = pos;
    stub_send<rq::xvt_sbar_set_pos>(l, r->id, type, int16_t(pos));
}

void xvt_sbar_set_proportion(WINDOW win, int16_t type, int proportion) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return;
    sbar_of(r, type)->proportion = proportion;
    stub_send<rq::xvt_sbar_set_proportion>(l, r->id, type, int16_t(proportion));
}

void xvt_sbar_set_range(WINDOW win, int16_t type, int minimum, int maximum) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return;
    sbar_of(r, type)->minimum = minimum;
    sbar_of(r, type)->maximum = maximum;
    stub_send<rq::xvt_sbar_set_range>(l, r->id, type, int16_t(minimum), int16_t(maximum));
}

// ---- screen

void xvt_scr_beep(void) { stub_send<rq::xvt_scr_beep>(tsl_stub_link()); }
void xvt_scr_hide_cursor(void) { stub_send<rq::xvt_scr_hide_cursor>(tsl_stub_link()); }
void xvt_scr_set_busy_cursor(void) { stub_send<rq::xvt_scr_set_busy_cursor>(tsl_stub_link()); }

void xvt_scr_set_focus_vobj(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (TSL_WIN_REC* r = tsl_stub_rec(l, win)) stub_send<rq::xvt_scr_set_focus_vobj>(l, r->id);
}

namespace {

// The focus the display reported with the event being dispatched (its
// focus top window or focus object, resolved among this connection's
// records); null while there is none, and for a window the application did
// not make.
TSL_WIN_REC* mirrored_focus(TSL_STUB_LINK* l, int32_t value) {
    if (value == -1 || value == 0) return nullptr;
    return tsl_win_rec_from_id(l->objects, uint32_t(value));
}

}  // namespace

WINDOW xvt_scr_get_focus_topwin(void) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (!l) return NULL_WIN;
    if (l->inbound)
        if (TSL_WIN_REC* r = mirrored_focus(l, l->inbound->focus_window)) return tsl_win_of(r);
    auto v = stub_call<rq::xvt_scr_get_focus_topwin>(l);
    return v ? tsl_stub_win_from_id(l, std::get<0>(*v)) : NULL_WIN;
}

WINDOW xvt_scr_get_focus_vobj(void) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (!l) return NULL_WIN;
    if (l->inbound)
        if (TSL_WIN_REC* r = mirrored_focus(l, l->inbound->focus_object)) return tsl_win_of(r);
    auto v = stub_call<rq::xvt_scr_get_focus_vobj>(l);
    if (!v) return NULL_WIN;
    WINDOW win = tsl_stub_win_from_id(l, std::get<0>(*v));
    int16_t id = std::get<1>(*v);
    // Any id but -1 names a control of the window.
    if (win && id != -1) return xvt_win_get_ctl(win, id);
    return win;
}

SLIST xvt_scr_list_wins(void) {
    auto v = stub_call<rq::xvt_scr_list_wins>(tsl_stub_link());
    return v ? wire::slist_from_value(std::get<0>(*v)) : nullptr;
}

// ---- timers

namespace {

void stop_local_timer(TSL_STUB_LINK* l, int slot) {
    axvt_timer_destroy(l->timers[slot].xvt_timer_id);
    l->timers[slot] = TSL_LOCAL_TIMER{};
    while (l->timer_count > 0 && !l->timers[l->timer_count - 1].window) --l->timer_count;
}

}  // namespace

int tsl_local_timer_event(TSL_STUB_LINK* l, EVENT* ev) {
    if (!l || !ev || ev->type != E_TIMER) return 0;
    for (int i = 0; i < l->timer_count; ++i) {
        TSL_LOCAL_TIMER& t = l->timers[i];
        if (!t.window || t.xvt_timer_id != ev->v.timer.id) continue;
        // The window sees the id the application was given.
        EVENT local = *ev;
        local.v.timer.id = -2 - i;
        if (t.handler && tsl_win_rec_is_known(l->objects, t.window)) {
            // The tick comes through the host's own timers, but the window
            // is this copy's: its handler acts for the remote user, as
            // every event and callback of this copy does.
            TslRemoteActing acting;
            t.handler(tsl_win_of(t.window), &local);
        }
        return 1;
    }
    return 0;
}

namespace {

long create_timer(WINDOW win, long interval_ms, bool at_once) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return 0;
    if (!l->settings.local_timers) {
        auto v = stub_call<rq::xvt_timer_create>(l, r->id, uint32_t(interval_ms));
        return v ? long(int32_t(std::get<0>(*v))) : 0;
    }
    // A free slot: ids stay those of their slots, so that destroying one
    // timer leaves every other id as it was.
    int slot = -1;
    for (int i = 0; i < l->timer_count; ++i)
        if (!l->timers[i].window) {
            slot = i;
            break;
        }
    if (slot < 0) {
        if (l->timer_count >= TSL_LOCAL_TIMER_MAX) return 0;
        slot = l->timer_count;
    }
    WINDOW task = l->local_task_window ? l->local_task_window : axvt_task_win();
    long id = at_once ? axvt_timer_create_at_once(task, interval_ms) : axvt_timer_create(task, interval_ms);
    if (id == XVT_TIMER_ERROR || id == 0) return XVT_TIMER_ERROR;
    l->timers[slot] = TSL_LOCAL_TIMER{r, r->handler, id};
    if (slot == l->timer_count) ++l->timer_count;
    return -2 - slot;
}

}  // namespace

long xvt_timer_create(WINDOW win, long interval_ms) { return create_timer(win, interval_ms, false); }

long tsl_timer_create_at_once(WINDOW win, long interval_ms) { return create_timer(win, interval_ms, true); }

void xvt_timer_destroy(long id) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (!l) return;
    if (id >= -1) {
        stub_send<rq::xvt_timer_destroy>(l, uint32_t(id));
        return;
    }
    long slot = -2 - id;
    if (slot < 0 || slot >= l->timer_count || !l->timers[slot].window) return;
    stop_local_timer(l, int(slot));
}

void tsl_local_timers_forget(TSL_STUB_LINK* l, TSL_WIN_REC* record) {
    if (!l) return;
    for (int i = l->timer_count - 1; i >= 0; --i)
        if (l->timers[i].window && (!record || l->timers[i].window == record)) stop_local_timer(l, i);
}
