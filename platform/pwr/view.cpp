/*
 * Keeps the tree of views inside a window and carries drawing, input and commands through it. An
 * enclosure lists its subviews in drawing order and deletes them with itself, while a view points
 * back to its enclosure and window; AddSubview and RemoveSubview keep the two sides in step.
 * Drawing walks the list forwards and the search for a pointer target walks it backwards, so the
 * view painted last is found first. Commands and keys climb from view to enclosure. State changes
 * only invalidate an area; the painting comes later through Draw.
 */
#include "platform/pwr/view.h"

#include <algorithm>

#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"

namespace {

// Shared by all views; null means that no context is in force and views draw to their own window.
WINDOW g_draw_target = NULL_WIN;

}  // namespace

// The former target is saved here and put back by the destructor, so contexts can nest but must
// end in the reverse order of their start.
PWR_CDrawingContext::PWR_CDrawingContext(WINDOW target) : previous_(g_draw_target) { g_draw_target = target; }
PWR_CDrawingContext::~PWR_CDrawingContext() { g_draw_target = previous_; }
WINDOW PWR_CDrawingContext::Current() { return g_draw_target; }

PWR_DEFINE_TYPE(PWR_CView, &PWR_CObjectRWC::TypeInfo())
PWR_DEFINE_TYPE(PWR_CSubview, &PWR_CView::TypeInfo())

PWR_CView::PWR_CView(PWR_CSubview* enclosure, const PWR_CRect& frame) : id_(GetG()->GetId()), frame_(frame) {
    if (enclosure) {
        window_ = enclosure->GetCWindow();
        // Only the PWR_CView part exists at this point, so the Invalidate that AddSubview calls is
        // the one of this class, not an override.
        enclosure->AddSubview(this);
    }
}

PWR_CView::~PWR_CView() {
    // The window drops its focus, pointer and capture references first, so it keeps no pointer to
    // a deleted view.
    if (window_) window_->ViewGone(this);
    if (enclosure_) enclosure_->RemoveSubview(this);
}

void PWR_CView::SetEnclosure(PWR_CSubview* enclosure) {
    if (enclosure == enclosure_) return;
    if (enclosure) {
        enclosure->AddSubview(this);
    } else if (enclosure_) {
        enclosure_->RemoveSubview(this);
    }
}

void PWR_CView::Size(const PWR_CRect& frame) {
    if (frame == frame_) return;
    Invalidate();
    frame_ = frame;
    Invalidate();
}

void PWR_CView::Move(const PWR_CPoint& top_left) {
    PWR_CRect r = frame_;
    r.MoveTo(top_left);
    Size(r);
}

void PWR_CView::Enable() {
    if (!enabled_) enabled_ = true, Invalidate();
}
void PWR_CView::Disable() {
    if (enabled_) enabled_ = false, Invalidate();
}
void PWR_CView::Activate() { active_ = true; }
void PWR_CView::Deactivate() { active_ = false; }
void PWR_CView::Show() {
    if (!shown_) shown_ = true, Invalidate();
}
void PWR_CView::Hide() {
    // Invalidate ignores a hidden view, so it has to run before the flag is cleared; Show sets the
    // flag first for the same reason.
    if (shown_) Invalidate(), shown_ = false;
}

void PWR_CView::DoCommand(long command, void* data) {
    if (enclosure_) enclosure_->DoCommand(command, data);
}

void PWR_CView::SetEnvironment(const PWR_CEnvironment& env, bool) {
    env_ = std::make_unique<PWR_CEnvironment>(env);
    Invalidate();
}

const PWR_CEnvironment& PWR_CView::GetEnvironment() const {
    for (const PWR_CView* v = this; v; v = v->enclosure_)
        if (v->env_) return *v->env_;
    return GetG()->GetSTDEnvironment();
}

void PWR_CView::SetFont(const PWR_CFont& font) {
    // The copy starts from the environment in force, perhaps an enclosure's. Afterwards the view
    // has its own, and an enclosure's later change reaches it only when that is set as shared.
    PWR_CEnvironment env = GetEnvironment();
    env.SetFont(font);
    SetEnvironment(env);
}

void PWR_CView::Draw(const PWR_CRect*) {}

void PWR_CView::PrintDraw(WINDOW print_window, const PWR_CRect& band) {
    // While this object lives, GetDrawWindow returns the print window for this view and its
    // subviews, so the same Draw code serves screen and page.
    PWR_CDrawingContext page(print_window);
    RCT clip = band.ToRCT();
    xvt_dwin_set_clip(print_window, &clip);
    Draw(&band);
    xvt_dwin_set_clip(print_window, nullptr);
}

void PWR_CView::Invalidate() {
    if (!window_ || !window_->IsAlive() || !shown_ || frame_.IsEmpty()) return;
    RCT r = frame_.ToRCT();
    xvt_dwin_invalidate_rect(window_->GetXVTWindow(), &r);
}

WINDOW PWR_CView::GetDrawWindow() const {
    if (WINDOW target = PWR_CDrawingContext::Current()) return target;
    return window_ ? window_->GetXVTWindow() : NULL_WIN;
}

void PWR_CView::ApplyEnvironment() const { GetEnvironment().Apply(GetDrawWindow()); }

PWR_CView* PWR_CView::FindEventTarget(const PWR_CPoint&) { return this; }

void PWR_CView::DoMouseDown(const PWR_CPoint&, short, bool, bool) {}
void PWR_CView::DoMouseUp(const PWR_CPoint&, short, bool, bool) {}
void PWR_CView::DoMouseMove(const PWR_CPoint&, short, bool, bool) {}
void PWR_CView::DoMouseDouble(const PWR_CPoint&, short, bool, bool) {
    if (double_command_) DoCommand(double_command_, this);
}

void PWR_CView::DoKey(const PWR_CKey& key) {
    if (enclosure_) enclosure_->DoKey(key);
}

// ------------------------------------------------------------- subview

PWR_CSubview::PWR_CSubview(PWR_CSubview* enclosure, const PWR_CRect& frame) : PWR_CView(enclosure, frame) {}

PWR_CSubview::~PWR_CSubview() {
    // Each subview leaves the list as it goes.
    while (!subviews_.empty()) delete subviews_.back();
}

void PWR_CSubview::AddSubview(PWR_CView* view) {
    if (!view || view == this) return;
    if (view->enclosure_ == this) return;
    // This must come before enclosure_ is set below, since RemoveSubview resets it to null.
    if (view->enclosure_) view->enclosure_->RemoveSubview(view);
    subviews_.push_back(view);
    view->enclosure_ = this;
    view->window_ = GetCWindow();
    view->Invalidate();
}

// Only unlinks the view; it is not deleted, and without an enclosure the caller has to see to its
// deletion.
void PWR_CSubview::RemoveSubview(PWR_CView* view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    view->Invalidate();
    subviews_.erase(it);
    view->enclosure_ = nullptr;
}

void PWR_CSubview::PlaceSubview(PWR_CView* view, PWR_CView* reference, bool after) {
    if (view == reference) return;
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end() || std::find(subviews_.begin(), subviews_.end(), reference) == subviews_.end()) return;
    subviews_.erase(it);
    // The erase made the earlier iterators invalid, so the reference is looked up again. In a list
    // A, B, C, placing A after C gives B, C, A, and A is then painted on top.
    auto at = std::find(subviews_.begin(), subviews_.end(), reference);
    subviews_.insert(after ? at + 1 : at, view);
    view->Invalidate();
}

void PWR_CSubview::Draw(const PWR_CRect* clip) { DrawSubviews(clip); }

void PWR_CSubview::DrawSubviews(const PWR_CRect* clip) {
    WINDOW target = GetDrawWindow();
    PWR_CRect limit = clip ? *clip & GetFrame() : GetFrame();
    // A window's own frame is its client area; a copy guards against views
    // leaving the list while they draw.
    std::vector<PWR_CView*> views = subviews_;
    for (PWR_CView* v : views) {
        // An earlier view's Draw may have deleted this one, so the pointer is looked up in the
        // live list before it is used.
        if (std::find(subviews_.begin(), subviews_.end(), v) == subviews_.end() || !v->IsShown()) continue;
        PWR_CRect part = limit & v->GetFrame();
        if (part.IsEmpty()) continue;
        RCT r = part.ToRCT();
        xvt_dwin_set_clip(target, &r);
        v->Draw(&part);
    }
    RCT r = limit.ToRCT();
    // The loop leaves the clip at the last view drawn; this widens it again to the whole part for
    // whatever the caller draws next.
    xvt_dwin_set_clip(target, limit.IsEmpty() ? nullptr : &r);
}

void PWR_CSubview::SetEnvironment(const PWR_CEnvironment& env, bool shared) {
    PWR_CView::SetEnvironment(env, shared);
    // Sharing overwrites environments the subviews had of their own. Without it, only views
    // lacking their own pick up the new one, through GetEnvironment.
    if (shared)
        for (PWR_CView* v : subviews_) v->SetEnvironment(env, true);
}

PWR_CView* PWR_CSubview::FindEventTarget(const PWR_CPoint& p) {
    // Disabled views are found as well, so they cover what lies beneath them; the window then
    // drops the event.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it)
        if ((*it)->IsShown() && (*it)->IsPointInside(p)) return (*it)->FindEventTarget(p);
    return this;
}

void PWR_CSubview::Size(const PWR_CRect& frame) {
    // Taken before the frame changes. Moving the top-left corner from (0, 0) to (0, 28) shifts the
    // subviews down by 28, while a change of width or height alone leaves them in place.
    PWR_CPoint offset = frame.TopLeft() - GetFrame().TopLeft();
    PWR_CView::Size(frame);
    TranslateSubviews(offset);
}

void PWR_CSubview::TranslateSubviews(const PWR_CPoint& offset) {
    if (offset == PWR_CPoint()) return;
    for (PWR_CView* v : subviews_) {
        PWR_CRect r = v->GetFrame();
        r += offset;
        // Size is virtual, so a subview with views of its own moves those too. The loop runs over
        // the live list, so an override must not add or remove subviews here.
        v->Size(r);
    }
}

void PWR_CSubview::SetKeyFocus(PWR_CView* view) {
    // The focus is kept once per window, so the request is handed on; without a window it is
    // dropped.
    if (PWR_CWindow* w = GetCWindow(); w && w != this) w->SetKeyFocus(view);
}

PWR_CView* PWR_CSubview::GetKeyFocus() const {
    PWR_CWindow* w = GetCWindow();
    return w && w != static_cast<const PWR_CView*>(this) ? w->GetKeyFocus() : nullptr;
}
