// Scroll bars, the screen (focus, cursor, its windows) and the timers this
// display runs for the application (their E_TIMER events go to the
// application like any other event of the window).
#include <algorithm>

#include "programs/display/executor_on.h"

namespace dsp {

void Executor::add_scr() {
    using namespace tsl::rq;
    using std::tuple;

    on<xvt_scr_beep>([this](Reply&) { s_.beep(); });

    // ---- scroll bars: a window's own or a scroll-bar control
    on<xvt_sbar_set_pos>([this](Reply&, uint32_t w, int16_t type, int16_t pos) {
        if (WINDOW x = win(w)) s_.sbar_set(x, type, std::nullopt, std::nullopt, pos, std::nullopt);
    });
    on<xvt_sbar_set_proportion>([this](Reply&, uint32_t w, int16_t type, int16_t prop) {
        if (WINDOW x = win(w)) s_.sbar_set(x, type, std::nullopt, std::nullopt, std::nullopt, prop);
    });
    on<xvt_sbar_set_range>([this](Reply&, uint32_t w, int16_t type, int16_t min, int16_t max) {
        if (WINDOW x = win(w)) s_.sbar_set(x, type, min, max, std::nullopt, std::nullopt);
    });

    // ---- screen
    on<xvt_scr_get_focus_topwin>([this](Reply&) { return tuple<uint32_t>(d_.app_id(s_.focus_top())); });
    // A control with the focus is named by its window and its id; any
    // other window by itself (id -1).
    on<xvt_scr_get_focus_vobj>([this](Reply&) {
        const hs::Window* f = s_.find(s_.focus());
        if (!f) return tuple<uint32_t, int16_t>(0, -1);
        if (XVT_IS_CONTROL_TYPE(f->type) && !d_.app_id(f->handle))
            return tuple<uint32_t, int16_t>(d_.app_id(f->parent), f->ctl_id);
        return tuple<uint32_t, int16_t>(d_.app_id(f->handle), -1);
    });
    on<xvt_scr_set_focus_vobj>([this](Reply&, uint32_t w) {
        if (WINDOW x = win(w)) s_.set_focus(x);
    });
    // The pointer is not drawn on a headless screen; the busy cursor is
    // the task window's.
    on<xvt_scr_hide_cursor>([](Reply&) {});
    on<xvt_scr_set_busy_cursor>([this](Reply&) { s_.set_cursor(s_.task_window(), CURSOR_WAIT); });
    // The application's top-level windows, by title, with their ids.
    on<xvt_scr_list_wins>([this](Reply&) {
        std::vector<tsl::wire::SListItem> out;
        for (WINDOW w : s_.top_windows())
            if (uint32_t id = d_.app_id(w)) out.push_back({s_.title(w), id});
        return tuple<tsl::wire::SListValue>(out);
    });

    // ---- timers
    on<xvt_timer_create>([this](Reply&, uint32_t w, uint32_t interval) {
        WINDOW x = win(w);
        long id = x ? s_.timer_create(x, long(std::min<uint32_t>(interval, 0x7FFFFFFF))) : XVT_TIMER_ERROR;
        if (id == XVT_TIMER_ERROR) return tuple<uint32_t>(uint32_t(XVT_TIMER_ERROR));
        timers_.insert(uint32_t(id));
        return tuple<uint32_t>(uint32_t(id));
    });
    on<xvt_timer_destroy>([this](Reply&, uint32_t id) {
        if (!known_value(timers_, id, "timer")) return;
        s_.timer_destroy(long(id));
        timers_.erase(id);
    });
}

}  // namespace dsp
