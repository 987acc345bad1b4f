/*
 * Offers a window's mouse events to registered handlers, and builds drag and drop and a
 * rubber-band frame as two such handlers. DoEvent picks the handler call by event type, and the
 * first handler to return true ends the round. A drag or a band traps the pointer when it starts,
 * follows the mouse only in the window it started in, and releases the pointer when it ends.
 * Managers and handlers, like sources and sinks, hold plain pointers to each other, so a
 * registration is written on both sides and a destructor takes its object out of the other side's
 * lists.
 */
#include "platform/pwr/mouse.h"

#include <algorithm>

#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"

// ----------------------------------------------------------- mouse manager

PWR_CMouseHandler::~PWR_CMouseHandler() {
    // Walks a copy, because UnregisterMouseHandler erases from managers_ during the loop.
    std::vector<PWR_CMouseManager*> list = managers_;
    for (PWR_CMouseManager* m : list) m->UnregisterMouseHandler(this);
}

PWR_CMouseManager::~PWR_CMouseManager() {
    for (PWR_CMouseHandler* h : handlers_) std::erase(h->managers_, this);
}

void PWR_CMouseManager::RegisterMouseHandler(PWR_CMouseHandler* handler) {
    // A second registration is ignored; otherwise the handler would be offered the same event
    // twice.
    if (!handler || std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end()) return;
    handlers_.push_back(handler);
    handler->managers_.push_back(this);
}

void PWR_CMouseManager::UnregisterMouseHandler(PWR_CMouseHandler* handler) {
    if (!handler) return;
    std::erase(handlers_, handler);
    std::erase(handler->managers_, this);
}

namespace {

template <class F>
bool offer(const std::vector<PWR_CMouseHandler*>& handlers, F f) {
    // A copy: a handler may unregister itself.
    std::vector<PWR_CMouseHandler*> list = handlers;
    // The live list is searched again before each call, so a handler that an earlier one removed
    // is skipped instead of being called through a stale pointer. With A, B and C registered, if A
    // removes B and returns false, C is asked next. A handler added during the round waits for the
    // next event.
    for (PWR_CMouseHandler* h : list)
        if (std::find(handlers.begin(), handlers.end(), h) != handlers.end() && f(h)) return true;
    return false;
}

}  // namespace

bool PWR_CMouseManager::DoDown(PWR_CWindow* w, PWR_CPoint& p, short& b, bool& s, bool& c) {
    return offer(handlers_, [&](PWR_CMouseHandler* h) { return h->DoDown(w, p, b, s, c); });
}
bool PWR_CMouseManager::DoUp(PWR_CWindow* w, PWR_CPoint& p, short& b, bool& s, bool& c) {
    return offer(handlers_, [&](PWR_CMouseHandler* h) { return h->DoUp(w, p, b, s, c); });
}
bool PWR_CMouseManager::DoMove(PWR_CWindow* w, PWR_CPoint& p, short& b, bool& s, bool& c) {
    return offer(handlers_, [&](PWR_CMouseHandler* h) { return h->DoMove(w, p, b, s, c); });
}
bool PWR_CMouseManager::DoDouble(PWR_CWindow* w, PWR_CPoint& p, short& b, bool& s, bool& c) {
    return offer(handlers_, [&](PWR_CMouseHandler* h) { return h->DoDouble(w, p, b, s, c); });
}

bool PWR_CMouseManager::IsTracking() const {
    return std::any_of(handlers_.begin(), handlers_.end(), [](const PWR_CMouseHandler* h) { return h->IsTracking(); });
}

// The point and modifiers are taken by value: what one handler changes reaches the handlers after
// it, but not the caller.
bool PWR_CMouseManager::DoEvent(int16_t type, PWR_CPoint p, short button, bool shift, bool control) {
    switch (type) {
        case E_MOUSE_DOWN: return DoDown(window_, p, button, shift, control);
        case E_MOUSE_UP: return DoUp(window_, p, button, shift, control);
        case E_MOUSE_MOVE: return DoMove(window_, p, button, shift, control);
        case E_MOUSE_DBL: return DoDouble(window_, p, button, shift, control);
        default: return false;
    }
}

void PWR_CMouseManager::ViewGone(PWR_CView* view) {
    std::vector<PWR_CMouseHandler*> list = handlers_;
    for (PWR_CMouseHandler* h : list) h->ViewGone(view);
}

// ------------------------------------------------------------ drag and drop

PWR_CDragSink::~PWR_CDragSink() {
    // Clearing current_ keeps a drag under way from calling Leave or Drop on a sink that no longer
    // exists.
    for (PWR_CDragSource* s : sources_) {
        std::erase(s->sinks_, this);
        if (s->current_ == this) s->current_ = nullptr;
    }
}

bool PWR_CDragSink::IsOver(const PWR_CPoint& task_point) {
    if (!view_ || !view_->GetCWindow() || !view_->IsShown()) return false;
    PWR_CWindow* w = view_->GetCWindow();
    PWR_CWindow* task = PWR_CObjectRWC::GetG()->GetTaskWin();
    PNT p = task_point.ToPNT();
    // The point comes in task-window coordinates, but the view is tested in those of its own
    // window. With no task window the point is used as it stands.
    if (task && w->IsAlive()) xvt_vobj_translate_points(task->GetXVTWindow(), w->GetXVTWindow(), &p, 1);
    return view_->IsPointInside(PWR_CPoint(p));
}

PWR_CDragSource::~PWR_CDragSource() {
    // Ends a drag still under way first, so the pointer does not stay trapped for a source that is
    // gone.
    End();
    for (PWR_CDragSink* k : sinks_) std::erase(k->sources_, this);
}

void PWR_CDragSource::RegisterSink(PWR_CDragSink* sink, bool on) {
    if (!sink) return;
    bool known = std::find(sinks_.begin(), sinks_.end(), sink) != sinks_.end();
    if (on && !known) {
        sinks_.push_back(sink);
        sink->sources_.push_back(this);
    } else if (!on && known) {
        std::erase(sinks_, sink);
        std::erase(sink->sources_, this);
        // A sink removed in mid-drag is forgotten without a Leave call.
        if (current_ == sink) current_ = nullptr;
    }
}

void PWR_CDragSource::DoDrag(long, long data, PWR_CWindow* window, long cursor) {
    if (!window || !window->IsAlive()) return;
    // A non-null window_ is what marks the drag as under way, for IsDragging, DoMove, DoUp and End
    // alike. With current_ null, the first move over a sink gives it an Enter.
    window_ = window;
    data_ = data;
    current_ = nullptr;
    xvt_win_set_cursor(window->GetXVTWindow(), int16_t(cursor));
    xvt_win_trap_pointer(window->GetXVTWindow());
}

PWR_CPoint PWR_CDragSource::ToTask(PWR_CWindow* w, const PWR_CPoint& p) const {
    PNT x = p.ToPNT();
    PWR_CWindow* task = PWR_CObjectRWC::GetG()->GetTaskWin();
    if (task && w && w->IsAlive()) xvt_vobj_translate_points(w->GetXVTWindow(), task->GetXVTWindow(), &x, 1);
    return PWR_CPoint(x);
}

bool PWR_CDragSource::DoMove(PWR_CWindow* w, PWR_CPoint& p, short&, bool&, bool&) {
    if (!window_ || w != window_) return false;
    PWR_CPoint t = ToTask(w, p);
    PWR_CDragSink* over = nullptr;
    // Sinks are asked in the order they registered, so where two overlap the earlier one wins.
    for (PWR_CDragSink* k : sinks_)
        if (k->IsOver(t)) {
            over = k;
            break;
        }
    // The old sink is left before the new one is entered, and Over follows in the same move. Going
    // from sink A straight to sink B calls A's Leave, then B's Enter, then B's Over.
    if (over != current_) {
        if (current_) current_->Leave(this, t);
        current_ = over;
        if (over) over->Enter(this, t);
    }
    if (current_) current_->Over(this, t);
    return true;
}

bool PWR_CDragSource::DoUp(PWR_CWindow* w, PWR_CPoint& p, short& b, bool& s, bool& c) {
    if (!window_ || w != window_) return false;
    // The release point is handled as one last move, so current_ is the sink under the release
    // even when no move came before it.
    DoMove(w, p, b, s, c);
    // The target is kept in a local because End clears current_. The drag is already over when
    // Leave and Drop run, so IsDragging is false inside them.
    PWR_CDragSink* target = current_;
    PWR_CPoint t = ToTask(w, p);
    long data = data_;
    End();
    // The sink takes its marks away before the drop, whose command may
    // redraw what lies beneath them.
    if (target) {
        target->Leave(this, t);
        target->Drop(this, t, data);
    }
    return true;
}

void PWR_CDragSource::End() {
    // The destructor and ViewGone call this whether or not a drag is on; returning here keeps them
    // from releasing a pointer this source does not hold.
    if (!window_) return;
    if (window_->IsAlive()) xvt_win_set_cursor(window_->GetXVTWindow(), CURSOR_ARROW);
    xvt_win_release_pointer();
    window_ = nullptr;
    current_ = nullptr;
}

void PWR_CDragSource::ViewGone(PWR_CView* view) {
    if (view == view_) {
        End();
        view_ = nullptr;
    }
}

// -------------------------------------------------------------- wire frame

PWR_CWireFrame::~PWR_CWireFrame() {
    if (tracking_) xvt_win_release_pointer();
}

int PWR_CWireFrame::EdgesAt(const PWR_CPoint& p) const {
    if (!owner_ || !sizing_) return 0;
    const PWR_CRect& f = owner_->GetFrame();
    if (!f.IsPointInRect(p)) return 0;
    // Bits add up at the corners. In a frame from (0,0) to (100,80), the point (3,3) gives TOP |
    // LEFT, which is 5, and (50,74) gives BOTTOM alone, since 74 >= 80 - 6. A point away from the
    // edges gives 0, a plain drag.
    int e = 0;
    if (p.y < f.Top() + GRABBERSIZE) e |= TOP;
    if (p.y >= f.Bottom() - GRABBERSIZE) e |= BOTTOM;
    if (p.x < f.Left() + GRABBERSIZE) e |= LEFT;
    if (p.x >= f.Right() - GRABBERSIZE) e |= RIGHT;
    return e;
}

bool PWR_CWireFrame::DoDraggingCheck(const PWR_CPoint& p) {
    return owner_ && owner_->IsShown() && owner_->IsEnabled() && owner_->IsPointInside(p);
}

bool PWR_CWireFrame::DoDown(PWR_CWindow* w, PWR_CPoint& p, short& button, bool&, bool&) {
    if (tracking_ || button != 0 || !owner_ || owner_->GetCWindow() != w) return false;
    constexpr int kUndecided = -1;
    // The marker shows whether an overriding DoDraggingCheck called SetSizingEdges: 0 is a valid
    // choice there, so it cannot stand for "not decided". The grab point is also set before the
    // check, so that the check may replace it.
    edges_ = kUndecided;
    grab_ = p;
    if (!DoDraggingCheck(p)) return false;
    if (edges_ == kUndecided) edges_ = EdgesAt(p);
    tracking_ = true;
    window_ = w;
    band_ = owner_->GetFrame();
    xvt_win_trap_pointer(w->GetXVTWindow());
    // window_ and band_ must be set by now: DrawBand returns at once without a window, and
    // DrawGrabbers reads band_.
    DrawBand(band_, true);
    return true;
}

PWR_CRect PWR_CWireFrame::Tracked(const PWR_CPoint& p) const {
    // Starts from the owner's frame and the grab point on each call, not from the last band, so
    // limits hit on earlier moves do not add up.
    PWR_CRect r = owner_->GetFrame();
    float dx = p.x - grab_.x, dy = p.y - grab_.y;
    if (!edges_) {
        r += PWR_CPoint(dx, dy);
        return r;
    }
    const float least = 2 * GRABBERSIZE;
    // A sized edge stops 12 short of the opposite one, which stays put. With the frame's left at
    // 10 and right at 50, pulling the left edge by 60 asks for 70 and gets 38.
    if (edges_ & LEFT) r.Left(std::min(r.Left() + dx, r.Right() - least));
    if (edges_ & RIGHT) r.Right(std::max(r.Right() + dx, r.Left() + least));
    if (edges_ & TOP) r.Top(std::min(r.Top() + dy, r.Bottom() - least));
    if (edges_ & BOTTOM) r.Bottom(std::max(r.Bottom() + dy, r.Top() + least));
    return r;
}

bool PWR_CWireFrame::DoMove(PWR_CWindow* w, PWR_CPoint& p, short&, bool&, bool&) {
    if (!tracking_ || w != window_) return false;
    PWR_CRect next = Tracked(p);
    if (next != band_) {
        // The old band must be erased before band_ changes, because DrawGrabbers takes its corners
        // from band_ and not from the rectangle passed to DrawBand.
        DrawBand(band_, false);  // exclusive-or: drawing again erases
        band_ = next;
        DrawBand(band_, true);
    }
    return true;
}

bool PWR_CWireFrame::DoUp(PWR_CWindow* w, PWR_CPoint& p, short& b, bool& s, bool& c) {
    if (!tracking_ || w != window_) return false;
    DoMove(w, p, b, s, c);
    // Erased while window_ is still set, as DrawBand draws nothing without it.
    DrawBand(band_, false);
    tracking_ = false;
    window_ = nullptr;
    xvt_win_release_pointer();
    PWR_CRect moved = band_;
    // Tracking is over and the pointer free before the view is resized and the command runs. A
    // press released with the frame unchanged sends no command.
    if (moved != owner_->GetFrame()) {
        owner_->Size(moved);
        w->DoCommand(PWR_CMD_VIEW_SIZED, owner_);
    }
    return true;
}

void PWR_CWireFrame::DoDeselect(PWR_CWindow* w) {
    if (!tracking_ || !w || w != window_) return;
    DrawBand(band_, false);
    tracking_ = false;
    window_ = nullptr;
    xvt_win_release_pointer();
}

void PWR_CWireFrame::DrawBand(const PWR_CRect& r, bool show) {
    if (!window_ || !window_->IsAlive()) return;
    WINDOW win = window_->GetXVTWindow();
    // Exclusive-or with white inverts what is under the band (with black
    // it would leave everything as it was: an invisible band).
    DRAW_CTOOLS t{};
    t.pen = CPEN{1, PAT_SOLID, P_SOLID, COLOR_WHITE};
    t.brush = CBRUSH{PAT_HOLLOW, COLOR_WHITE};
    t.mode = M_XOR;
    t.fore_color = COLOR_BLACK;
    t.back_color = COLOR_WHITE;
    // Lifts any clip, so that drawing and erasing cover the same pixels; a part clipped in only
    // one of the two would stay on the screen.
    xvt_dwin_set_clip(win, nullptr);
    xvt_dwin_set_draw_ctools(win, &t);
    RCT x = r.ToRCT();
    xvt_dwin_draw_rect(win, &x);
    // A sizable frame shows its grabbers.
    if (sizing_) {
        t.brush = CBRUSH{PAT_SOLID, COLOR_WHITE};
        t.pen = CPEN{0, PAT_HOLLOW, P_SOLID, COLOR_WHITE};
        xvt_dwin_set_draw_ctools(win, &t);
        DrawGrabbers(show ? 1 : 0);
    }
    // Puts the drawing mode back to copy, so that later drawing with these tools is not inverted.
    t.mode = M_COPY;
    xvt_dwin_set_draw_ctools(win, &t);
}

// The state is not needed here, since drawing the same squares again erases them. Each square lies
// inside its corner: with a right edge at 100 the right-hand ones span 94 to 100.
void PWR_CWireFrame::DrawGrabbers(int) {
    if (!window_) return;
    WINDOW win = window_->GetXVTWindow();
    const PWR_CRect r = band_;
    const int g = GRABBERSIZE;
    for (PWR_CPoint c : {r.TopLeft(), PWR_CPoint(r.Right() - g, r.Top()), PWR_CPoint(r.Left(), r.Bottom() - g),
                         PWR_CPoint(r.Right() - g, r.Bottom() - g)}) {
        RCT k = PWR_CRect(c.x, c.y, c.x + g, c.y + g).ToRCT();
        xvt_dwin_draw_rect(win, &k);
    }
}

PWR_CRect PWR_CWireFrame::GetBand() const { return tracking_ || !owner_ ? band_ : owner_->GetFrame(); }

void PWR_CWireFrame::ViewGone(PWR_CView* view) {
    if (view != owner_) return;
    if (tracking_) xvt_win_release_pointer();
    // Makes later moves and releases return early; they would otherwise use owner_, which is null
    // from here on.
    tracking_ = false;
    owner_ = nullptr;
}
