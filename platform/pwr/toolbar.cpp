/*
 * Lays out menu buttons from left to right in a strip, paints both, and turns a click on a button
 * into a menu command for the window. A button asks its toolbar for a frame while it is being
 * constructed, so buttons appear in the order they are made, with next_x_ carrying the running
 * position. IToolBar therefore belongs before the first button. A press captures the mouse, and
 * the release that follows decides whether the command goes out.
 */
#include "platform/pwr/toolbar.h"

#include "platform/pwr/menubar.h"
#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"

PWR_DEFINE_TYPE(PWR_CToolBar, &PWR_CSubview::TypeInfo())
PWR_DEFINE_TYPE(PWR_CMenuButton, &PWR_CView::TypeInfo())

PWR_CToolBar::PWR_CToolBar(PWR_CWindow* window, int)
    : PWR_CSubview(window, PWR_CRect(0, 0, window ? window->GetFrame().Width() : 0, HEIGHT)), next_x_(margin_) {
    // The buttons' hints follow the pointer: the window takes its moves.
    if (window) window->SetEventMask(window->GetEventMask() | XVT_EVENT_BIT(E_MOUSE_MOVE));
}

void PWR_CToolBar::IToolBar(short gap, short margin, COLOR back, COLOR face, COLOR border) {
    gap_ = gap, margin_ = margin, back_ = back, face_ = face, border_ = border;
    // Once there are buttons the running position is kept: a new margin then moves nothing, and a
    // new gap first shows after the next button made.
    if (GetSubviews().empty()) next_x_ = margin_;
    Invalidate();
}

void PWR_CToolBar::AddSeparator() { next_x_ += BUTTON_SIZE / 2; }

// A call uses up the place it returns, so it is made once per button. With the default gap and
// margin and the strip at the origin, the first frame spans x 4 to 28 and y 2 to 26; the next
// starts at x 30, or at 42 after a separator.
PWR_CRect PWR_CToolBar::NextButtonFrame() {
    const PWR_CRect& f = GetFrame();
    float top = f.Top() + (HEIGHT - BUTTON_SIZE) / 2;
    PWR_CRect r(f.Left() + next_x_, top, f.Left() + next_x_ + BUTTON_SIZE, top + BUTTON_SIZE);
    next_x_ += BUTTON_SIZE + gap_;
    return r;
}

void PWR_CToolBar::UpdateMenuButtons() {
    PWR_CWindow* w = GetCWindow();
    PWR_CMenuBar* bar = w ? w->GetMenuBar() : nullptr;
    if (!bar) return;
    for (PWR_CView* v : GetSubviews())
        if (auto* b = dynamic_cast<PWR_CMenuButton*>(v)) bar->IsEnabled(b->GetMenuTag()) ? b->Enable() : b->Disable();
}

void PWR_CToolBar::Draw(const PWR_CRect* clip) {
    WINDOW w = GetDrawWindow();
    RCT r = GetFrame().ToRCT();
    CBRUSH brush{PAT_SOLID, back_};
    CPEN none{0, PAT_HOLLOW, P_SOLID, back_};
    xvt_dwin_set_cbrush(w, &brush);
    xvt_dwin_set_cpen(w, &none);
    xvt_dwin_draw_rect(w, &r);
    CPEN line{1, PAT_SOLID, P_SOLID, border_};
    xvt_dwin_set_cpen(w, &line);
    xvt_dwin_draw_set_pos(w, PNT{int16_t(r.bottom - 1), r.left});
    xvt_dwin_draw_line(w, PNT{int16_t(r.bottom - 1), r.right});
    DrawSubviews(clip);
}

// ------------------------------------------------------------ menu button

PWR_CMenuButton::PWR_CMenuButton(PWR_CToolBar* toolbar, MENU_TAG tag, PWR_CImage* image)
    : PWR_CView(toolbar, toolbar ? toolbar->NextButtonFrame() : PWR_CRect()), tag_(tag), image_(image) {}

void PWR_CMenuButton::Draw(const PWR_CRect*) {
    WINDOW w = GetDrawWindow();
    auto* bar = dynamic_cast<PWR_CToolBar*>(GetEnclosure());
    RCT r = GetFrame().ToRCT();
    CBRUSH face{PAT_SOLID, bar ? bar->GetFaceColor() : COLOR_LTGRAY};
    CPEN edge{1, PAT_SOLID, P_SOLID, pressed_ ? COLOR_BLACK : COLOR_GRAY};
    xvt_dwin_set_cbrush(w, &face);
    xvt_dwin_set_cpen(w, &edge);
    xvt_dwin_draw_rect(w, &r);
    if (image_) {
        PWR_CRect inner = GetFrame();
        inner.Inflate(-2, -2);
        image_->Draw(w, inner);
    }
    if (!IsEnabled()) {
        // A disabled button is shown greyed: a hatch over its face.
        CBRUSH hatch{PAT_DIAGCROSS, COLOR_GRAY};
        CPEN none{0, PAT_HOLLOW, P_SOLID, COLOR_GRAY};
        xvt_dwin_set_cbrush(w, &hatch);
        xvt_dwin_set_cpen(w, &none);
        xvt_dwin_draw_rect(w, &r);
    }
}

void PWR_CMenuButton::DoMouseDown(const PWR_CPoint&, short, bool, bool) {
    PWR_CWindow* w = GetCWindow();
    if (!w) return;
    if (ClassCanGetKeyFocus()) w->SetKeyFocus(this);
    pressed_ = true;
    // With the capture held, the release reaches this button even when the pointer has left it.
    w->CaptureMouse(this);
    Invalidate();
}

void PWR_CMenuButton::DoMouseUp(const PWR_CPoint& p, short, bool shift, bool control) {
    PWR_CWindow* w = GetCWindow();
    if (!w) return;
    bool was_pressed = pressed_;
    // The press ends here, ahead of the tests below, so a release that issues no command leaves
    // neither the pressed look nor the capture behind.
    pressed_ = false;
    w->ReleaseMouse();
    Invalidate();
    if (!was_pressed || !IsPointInside(p) || !IsEnabled()) return;
    // As the menu would: nothing when the item is disabled in the mirror.
    if (PWR_CMenuBar* bar = w->GetMenuBar(); bar && bar->HasItem(tag_) && !bar->IsEnabled(tag_)) return;
    // The command's handler may delete this button, so no member may be used after this call.
    w->DoMenuCommand(tag_, shift, control);
}
