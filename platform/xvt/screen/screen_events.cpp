// Timers, native messages, event delivery and message boxes of the
// headless screen.
#include "platform/xvt/screen/screen.h"

#include <algorithm>

#include "platform/xvt/util/clock.h"

#include "platform/xvt/screen/screen_detail.h"

namespace hs {

using namespace detail;

// ================================================================= timers

long Screen::timer_create(WINDOW win, long interval_ms) {
    // An interval of zero or less is refused along with an unknown window; the caller has to
    // compare with XVT_TIMER_ERROR.
    if (!valid(win) || interval_ms <= 0) return XVT_TIMER_ERROR;
    long id = next_timer_++;
    // The first tick comes one whole interval from now, not at once.
    timers_[id] = Timer{win, interval_ms, tsl_clock().now_ms() + interval_ms};
    return id;
}

long Screen::timer_create_at_once(WINDOW win, long interval_ms) {
    const long id = timer_create(win, interval_ms);
    if (id == XVT_TIMER_ERROR) return id;
    // Due now: the clock need not move for it.
    Timer& t = timers_[id];
    // Both marks are set: run_timers goes by the time or the flag, while first_tick_due looks at
    // the flag alone.
    t.next = tsl_clock().now_ms();
    t.at_once = true;
    return id;
}

void Screen::timer_destroy(long id) { timers_.erase(id); }

// True from timer_create_at_once until run_timers has posted that first tick, or the timer is
// destroyed.
bool Screen::first_tick_due() const {
    for (const auto& [id, t] : timers_)
        if (t.at_once) return true;
    return false;
}

// Ordinary timers only queue an E_TIMER here, for dispatch to deliver later. Native timers call
// the hook directly, after both timer tables have been walked.
void Screen::run_timers() {
    if (timers_.empty() && native_timers_.empty()) return;  // no clock read while none runs
    int64_t now = tsl_clock().now_ms();
    for (auto& [id, t] : timers_) {
        if (now < t.next && !t.at_once) continue;
        EVENT ev{};
        ev.type = E_TIMER;
        ev.v.timer.id = id;
        post(t.win, ev);
        // Counted from now and not from the missed time. A timer of 100 ms due at 1000 and seen at
        // 1350 posts one tick and is next due at 1450, with no burst to catch up.
        t.next = now + t.interval;
        t.at_once = false;
    }
    // The due keys are gathered before any hook runs, since a hook that starts or stops a native
    // timer would change the map during the walk.
    std::vector<std::pair<WINDOW, uint32_t>> due;
    for (auto& [key, t] : native_timers_)
        if (now >= t.next) {
            due.push_back(key);
            t.next = now + t.interval;
        }
    // The hook may stop timers or destroy windows while it runs.
    for (auto& [win, id] : due)
        if (native_timers_.count({win, id})) native(win, NM_TIMER, id, 0);
}

bool Screen::native_timer_start(WINDOW win, uint32_t id, long interval_ms) {
    if (!valid(win) || interval_ms <= 0) return false;
    // Starting an id that already runs replaces its timer, so the interval begins anew.
    native_timers_[{win, id}] = Timer{win, interval_ms, tsl_clock().now_ms() + interval_ms};
    return true;
}

void Screen::native_timer_stop(WINDOW win, uint32_t id) { native_timers_.erase({win, id}); }

bool Screen::native_timer_running(WINDOW win, uint32_t id) const { return native_timers_.count({win, id}) != 0; }

// ========================================================= native messages

void Screen::native(WINDOW win, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    // With no hook set, or a window already gone, the message is dropped silently. Callers must
    // check the window again afterwards, as the hook may have destroyed it.
    if (native_hook_ && valid(win)) native_hook_(win, message, wparam, lparam);
}

void Screen::activate_app(bool active) {
    for (WINDOW w : top_windows()) native(w, NM_ACTIVATEAPP, active ? 1 : 0, 0);
}

void Screen::set_minimized(WINDOW win, bool minimized) {
    if (Window* w = find(win)) w->minimized = minimized;
}

bool Screen::minimized(WINDOW win) const {
    const Window* w = find(win);
    return w && w->minimized;
}

// ================================================================= events

void Screen::post(WINDOW win, const EVENT& ev) {
    // Events for an unknown window are dropped here. deliver looks the window up again, because it
    // may be destroyed while its event waits.
    if (!valid(win)) return;
    // A window has one update waiting. Merged into an earlier one, it still
    // comes after every event of its window queued since: a resize queued
    // after the first part would otherwise be painted at the old size.
    if (ev.type == E_UPDATE) {
        for (auto it = queue_.begin(); it != queue_.end(); ++it) {
            if (it->win != win || it->ev.type != E_UPDATE) continue;
            Queued merged = *it;
            merged.ev.v.update.rct = rct_union(it->ev.v.update.rct, ev.v.update.rct);
            // Any later entry of the same window counts, whatever its type; entries of other
            // windows do not. From [update A, size A] a new update for A gives [size A, update A],
            // while in [update A, size B] it is merged in place.
            const bool overtaken =
                    std::any_of(std::next(it), queue_.end(), [win](const Queued& q) { return q.win == win; });
            if (!overtaken) {
                *it = merged;
                return;
            }
            queue_.erase(it);
            queue_.push_back(merged);
            return;
        }
    }
    queue_.push_back({win, ev});
}

// Runs until the queue is empty, so events the handlers post meanwhile are delivered in the same
// call. The result counts only events that reached a handler.
int Screen::dispatch() {
    int n = 0;
    while (!queue_.empty()) {
        // Taken off the queue before delivery, since a handler may post or call dispatch itself
        // and must not meet this event again.
        Queued q = queue_.front();
        queue_.pop_front();
        n += deliver(q.win, q.ev) ? 1 : 0;
    }
    return n;
}

bool Screen::deliver(WINDOW win, EVENT& ev) {
    Window* w = find(win);
    // The type is checked against its range before it is used to pick a bit of the window's mask.
    if (!w || !w->handler || ev.type < 0 || ev.type >= XVT_EVENT_COUNT) return false;
    if (!(w->mask & XVT_EVENT_BIT(ev.type))) return false;
    Handler h = w->handler;  // the handler may destroy its window
    // The observer sees just the events the handler is about to get, not the ones the mask holds
    // back.
    if (observer_) observer_(win, ev);
    h(win, &ev);
    // True says the handler was called; what the handler returned is not passed on.
    return true;
}

// ========================================================== message boxes

MENU_TAG Screen::popup_menu(WINDOW win, const MENU_ITEM* menu) {
    // No menu is put up. The choice is the next scripted answer read as a menu tag, and 0 means
    // nothing was chosen.
    Posted p;
    p.kind = "popup";
    std::vector<MenuEntry> entries = menu_from_items(menu);
    for (const MenuEntry& e : entries) p.buttons.push_back(e.title);
    int a = 0;
    // The answer is used up even when it names no item on offer, so later questions keep their own
    // answers.
    if (!answers_.empty()) {
        a = answers_.front();
        answers_.pop_front();
    }
    // Only an enabled item of the menu (at any depth) can be chosen.
    std::function<bool(const std::vector<MenuEntry>&)> offered = [&](const std::vector<MenuEntry>& list) {
        for (const MenuEntry& e : list)
            if ((e.tag == a && e.enabled && !e.separator) || offered(e.children)) return true;
        return false;
    };
    p.answer = valid(win) && a != 0 && offered(entries) ? a : 0;
    posted_.push_back(p);
    return MENU_TAG(p.answer);
}

// With no scripted answer the dialog counts as confirmed and the font stays as it came in. The
// record holds the font from before any change.
bool Screen::font_dialog(FontSpec& font) {
    Posted p;
    p.kind = "font";
    p.text = font.family + " " + std::to_string(font.size);
    p.answer = 1;
    if (!answers_.empty()) {
        p.answer = answers_.front() != 0 ? 1 : 0;
        answers_.pop_front();
    }
    // A cancelled dialog leaves the queued font where it is, for the next dialog that is
    // confirmed.
    if (p.answer && !font_answers_.empty()) {
        font.family = font_answers_.front().first;
        font.size = font_answers_.front().second;
        font_answers_.pop_front();
    }
    posted_.push_back(p);
    return p.answer != 0;
}

// The clipboard holds one format at a time: putting a new one drops what was there.
void Screen::clipboard_put(const std::string& format, std::vector<uint8_t> data) {
    clipboard_.clear();
    clipboard_[format] = std::move(data);
}

// The pointer leads into the clipboard, so the next clipboard_put ends its use.
const std::vector<uint8_t>* Screen::clipboard(const std::string& format) const {
    auto it = clipboard_.find(format);
    return it == clipboard_.end() ? nullptr : &it->second;
}

int Screen::ask(std::string_view b1, std::string_view b2, std::string_view b3, std::string_view message) {
    Posted p;
    p.kind = "ask";
    p.text = message;
    for (auto b : {b1, b2, b3})
        if (!b.empty()) p.buttons.emplace_back(b);
    // Empty labels make no button, so indexes count the buttons present: with b2 empty, index 1
    // means b3. At least 1 keeps the clamp's range valid when all labels are empty.
    int n = std::max<int>(1, static_cast<int>(p.buttons.size()));
    int a = 0;
    if (!answers_.empty()) {
        a = answers_.front();
        answers_.pop_front();
    } else if (person_pump_) {
        // A person who can no longer answer takes the last button (the
        // one that changes least: No, Cancel).
        a = person_box("ask", message, p.buttons).value_or(n - 1);
    }
    // A scripted answer may be out of range: 5 with two buttons becomes 1.
    p.answer = std::clamp(a, 0, n - 1);
    posted_.push_back(p);
    return p.answer;
}

// Each message is recorded before a box is shown, so the record is there while a person still
// reads it. Kinds outside the list are recorded only.
void Screen::post_message(std::string_view kind, std::string_view message) {
    Posted p;
    p.kind = kind;
    p.text = message;
    posted_.push_back(p);
    if (person_pump_ && (kind == "error" || kind == "fatal" || kind == "message" || kind == "note" || kind == "warning"))
        person_box(kind, message, {"OK"});
}

std::optional<std::string> Screen::prompt(std::string_view message, std::string_view default_text) {
    Posted p;
    p.kind = "prompt";
    p.text = message;
    std::optional<std::string> answer = std::string(default_text);
    if (!text_answers_.empty()) {
        // A queued answer without a value plays the part of Cancel.
        answer = text_answers_.front();
        text_answers_.pop_front();
    } else if (person_pump_) {
        // A person types the answer; OK gives it, Cancel (or a person who
        // can no longer answer) gives none.
        std::string typed(default_text);
        if (person_box("prompt", message, {"OK", "Cancel"}, &typed).value_or(1) == 0)
            answer = std::move(typed);
        else
            answer.reset();
    }
    p.answer_text = answer.value_or("");
    // Recorded like a button index, 0 for OK and 1 for Cancel, so an empty text and a cancelled
    // prompt stay apart.
    p.answer = answer ? 0 : 1;
    posted_.push_back(p);
    return answer;
}

// ask, popup_menu and font_dialog all draw from this one queue, so answers must be queued in the
// order the questions come.
void Screen::answer_next(int button) { answers_.push_back(button); }
void Screen::answer_next_text(std::optional<std::string> text) { text_answers_.push_back(std::move(text)); }

void Screen::answer_next_font(std::string family, int size) {
    font_answers_.emplace_back(std::move(family), std::clamp(size, 1, 144));
}

}  // namespace hs
