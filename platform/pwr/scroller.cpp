/*
 * Scrolls by moving the subviews themselves, while origin_ records how far the content has been
 * shifted. Bar use, AutoScroll and size changes all end in ScrollTo, which clamps the origin,
 * updates the bars and passes the difference to ScrollViews. The limits derive from the content
 * size and the view area, so both must be current before ScrollTo runs.
 */
#include "platform/pwr/scroller.h"

#include <algorithm>

#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"

PWR_DEFINE_TYPE(PWR_CScroller, &PWR_CSubview::TypeInfo())

PWR_CScroller::PWR_CScroller(PWR_CSubview* enclosure, const PWR_CRect& frame) : PWR_CSubview(enclosure, frame) {}

PWR_CScroller::~PWR_CScroller() = default;

void PWR_CScroller::IScroller(bool horizontal, bool vertical, float content_width, float content_height) {
    hbar_.reset();
    vbar_.reset();
    content_w_ = content_width, content_h_ = content_height;
    const PWR_CRect& f = GetFrame();
    float s = SCROLLBAR_SIZE;
    // With both bars, each stops short of the shared corner: a 200 by 100 frame at 0,0 gets a
    // vertical bar over x 184-200, y 0-84 and a horizontal one over x 0-184, y 84-100.
    if (vertical)
        vbar_ = std::make_unique<PWR_NScrollBar>(
            GetCWindow(), PWR_CRect(f.Right() - s, f.Top(), f.Right(), f.Bottom() - (horizontal ? s : 0)), true, this);
    if (horizontal)
        hbar_ = std::make_unique<PWR_NScrollBar>(
            GetCWindow(), PWR_CRect(f.Left(), f.Bottom() - s, f.Right() - (vertical ? s : 0), f.Bottom()), false, this);
    SetContentSize(content_width, content_height);
}

PWR_CRect PWR_CScroller::GetViewArea() const {
    PWR_CRect r = GetFrame();
    if (vbar_) r.Right(r.Right() - SCROLLBAR_SIZE);
    if (hbar_) r.Bottom(r.Bottom() - SCROLLBAR_SIZE);
    return r;
}

PWR_CPoint PWR_CScroller::Limit() const {
    PWR_CRect v = GetViewArea();
    // Content 500 high in a view of 84 can scroll by 416. Content that fits gives 0, never a
    // negative, which keeps the clamp in ScrollTo valid.
    return PWR_CPoint(std::max(0.0f, content_w_ - v.Width()), std::max(0.0f, content_h_ - v.Height()));
}

void PWR_CScroller::SetContentSize(float width, float height) {
    content_w_ = width, content_h_ = height;
    PWR_CPoint limit = Limit();
    if (hbar_) hbar_->SetRange(0, int(limit.x));
    if (vbar_) vbar_->SetRange(0, int(limit.y));
    // The old origin may lie beyond the new limit: at y 400 with the limit now 300, the subviews
    // move back down by 100.
    ScrollTo(origin_);
}

void PWR_CScroller::ScrollTo(const PWR_CPoint& origin) {
    PWR_CPoint limit = Limit();
    PWR_CPoint o(std::clamp(origin.x, 0.0f, limit.x), std::clamp(origin.y, 0.0f, limit.y));
    float dx = o.x - origin_.x, dy = o.y - origin_.y;
    origin_ = o;
    if (hbar_) hbar_->SetPosition(int(o.x));
    if (vbar_) vbar_->SetPosition(int(o.y));
    if (dx != 0 || dy != 0) ScrollViews(dx, dy);
}

void PWR_CScroller::ScrollViews(float dx, float dy) {
    TranslateSubviews(PWR_CPoint(-dx, -dy));
    if (PWR_CWindow* w = GetCWindow()) w->InvalidateRect(GetViewArea());
}

// Adds the overhang to the origin: with a view over y 0-84, a rectangle over y 100-120 scrolls
// down by 36. A rectangle overhanging both edges gets both corrections, so they partly cancel.
void PWR_CScroller::AutoScroll(const PWR_CRect& r) {
    PWR_CRect v = GetViewArea();
    PWR_CPoint o = origin_;
    if (r.Left() < v.Left()) o.x -= v.Left() - r.Left();
    if (r.Right() > v.Right()) o.x += r.Right() - v.Right();
    if (r.Top() < v.Top()) o.y -= v.Top() - r.Top();
    if (r.Bottom() > v.Bottom()) o.y += r.Bottom() - v.Bottom();
    ScrollTo(o);
}

void PWR_CScroller::ScrollBarUsed(PWR_NScrollBar* bar, int what, int pos) {
    bool vertical = bar == vbar_.get();
    float current = vertical ? origin_.y : origin_.x;
    PWR_CRect v = GetViewArea();
    float page = vertical ? v.Height() : v.Width();
    float next = current;
    switch (what) {
        case SC_LINE_UP: next -= LINE_STEP; break;
        case SC_LINE_DOWN: next += LINE_STEP; break;
        case SC_PAGE_UP: next -= page; break;
        case SC_PAGE_DOWN: next += page; break;
        case SC_THUMB:
        // The bar's range starts at 0 and ends at the limit, so its position is the origin itself.
        case SC_THUMBTRACK: next = float(pos); break;
        default: return;
    }
    ScrollTo(vertical ? PWR_CPoint(origin_.x, next) : PWR_CPoint(next, origin_.y));
}

void PWR_CScroller::Size(const PWR_CRect& frame) {
    // The frame must change first, since the bars' places and the limits are both computed from
    // it.
    PWR_CSubview::Size(frame);
    PlaceBars();
    SetContentSize(content_w_, content_h_);
}

void PWR_CScroller::PlaceBars() {
    const PWR_CRect& f = GetFrame();
    float s = SCROLLBAR_SIZE;
    if (vbar_) vbar_->Size(PWR_CRect(f.Right() - s, f.Top(), f.Right(), f.Bottom() - (hbar_ ? s : 0)));
    if (hbar_) hbar_->Size(PWR_CRect(f.Left(), f.Bottom() - s, f.Right() - (vbar_ ? s : 0), f.Bottom()));
}

// The content is drawn inside the view area only.
void PWR_CScroller::Draw(const PWR_CRect* clip) {
    PWR_CRect area = clip ? *clip & GetViewArea() : GetViewArea();
    if (area.IsEmpty()) return;
    DrawSubviews(&area);
}

void PWR_CScroller::Disable() {
    // The bars are not in the subview list, so they are switched separately here and in Enable.
    PWR_CSubview::Disable();
    if (hbar_) hbar_->Disable();
    if (vbar_) vbar_->Disable();
}

void PWR_CScroller::Enable() {
    PWR_CSubview::Enable();
    if (hbar_) hbar_->Enable();
    if (vbar_) vbar_->Enable();
}
