/*
 * Decides whether a press on a view sizes it or drags it, and draws the sizing handles.
 * DoDraggingCheck asks DoSizingCheck first, which records the edges and the grab point; a press it
 * refuses becomes a drag unless a part of the view claims it. Hit test and drawing are both
 * limited to what the enclosures leave visible, so a hidden handle can be neither seen nor
 * pressed.
 */
#include "ui/kit/wire_frame.h"

#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/kit_commands.h"

namespace {

// The part of the view's frame that its enclosures leave visible.
PWR_CRect clippedframe(const PWR_CView* view) {
    PWR_CRect r = view->GetFrame();
    // The outermost enclosure, the one with none of its own, is left out of the cut.
    for (const PWR_CView* e = view->GetEnclosure(); e && e->GetEnclosure(); e = e->GetEnclosure())
        r = r & e->GetFrame();
    return r;
}

}  // namespace

UWireFrame::UWireFrame(PWR_CView* owner, PWR_CSubview*) : PWR_CWireFrame(owner) {}

bool UWireFrame::DoDraggingCheck(const PWR_CPoint& p) {
    if (IsSizing() && DoSizingCheck(p)) return true;
    // Edges left from an earlier sizing would turn this drag into a sizing.
    SetSizingEdges(0);
    // A press on a part of the view that answers presses with a command of
    // its own (a list's rows) is that part's: the rest of the view moves it.
    if (PWR_CView* owner = GetOwner()) {
        PWR_CView* target = owner->FindEventTarget(p);
        if (target && target != owner && target->GetCommand() != 0 && target->GetCommand() != UCMD_NULL)
            return false;
    }
    return PWR_CWireFrame::DoDraggingCheck(p);
}

int UWireFrame::DoSizingCheck(const PWR_CPoint& p) {
    PWR_CView* owner = GetOwner();
    if (!owner) return 0;
    // Frames are in window coordinates already: the point is global.
    PWR_CRect area = owner->GetFrame();
    if (PWR_CView* e = owner->GetEnclosure(); e && e->GetEnclosure()) area = area & clippedframe(e);
    if (area.IsEmpty() || p.x < area.Left() || p.x > area.Right() || p.y < area.Top() || p.y > area.Bottom())
        return 0;
    const PWR_CRect& f = owner->GetFrame();
    const int g = GRABBERSIZE;
    int edges = 0;
    // Left and top are tested first and win where the bands of a very small view overlap. A corner
    // gives two edges, such as LEFT | TOP.
    if (p.x < f.Left() + g) edges |= LEFT;
    else if (p.x >= f.Right() - g) edges |= RIGHT;
    if (p.y < f.Top() + g) edges |= TOP;
    else if (p.y >= f.Bottom() - g) edges |= BOTTOM;
    if (!edges) return 0;
    if (IsSizing()) SetSizingEdges(edges);
    SetGrabPoint(p);
    return 1;
}

void UWireFrame::DrawGrabbers(int state) {
    if (!IsSizing()) return;
    // Forgetting the last state lets the next call draw, whatever state it brings.
    if (state == 2) itsLastState = -1;
    else if (state == itsLastState) return;
    else itsLastState = state;
    PWR_CWindow* w = GetTrackingWindow() ? GetTrackingWindow() : GetOwner() ? GetOwner()->GetCWindow() : nullptr;
    if (!w || !w->IsAlive()) return;
    WINDOW win = w->GetXVTWindow();
    PWR_CView* owner = GetOwner();
    if (PWR_CView* e = owner ? owner->GetEnclosure() : nullptr; e && e->GetEnclosure()) {
        RCT clip = clippedframe(e).ToRCT();
        xvt_dwin_set_clip(win, &clip);
    }
    const PWR_CRect f = GetBand();
    const int g = GRABBERSIZE;
    // The points are the handles' top left corners, so right and bottom step back by one handle: a
    // band from 0 to 100 with handles of 6 has them at 0, 47 and 94.
    const float right = f.Right() - g, bottom = f.Bottom() - g;
    const float midX = int((f.Left() + right) / 2), midY = int((f.Top() + bottom) / 2);
    const PWR_CPoint corners[] = {{f.Left(), f.Top()}, {f.Left(), midY}, {f.Left(), bottom}, {midX, bottom},
                                  {right, bottom},     {right, midY},    {right, f.Top()},   {midX, f.Top()}};
    for (const PWR_CPoint& c : corners) {
        RCT k = PWR_CRect(c.x, c.y, c.x + g, c.y + g).ToRCT();
        if (k.right > k.left && k.bottom > k.top) xvt_dwin_draw_rect(win, &k);
    }
    // Without this the enclosures' clip would also cut later drawing in the window.
    xvt_dwin_set_clip(win, nullptr);
}
