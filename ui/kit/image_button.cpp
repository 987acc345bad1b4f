/*
 * Draws a button from three pixmaps and turns mouse events into a command. The current look is
 * itsState, which Draw compares with the three picture ids, so changing the look means setting an
 * id and redrawing. Both initialisers drop the pixmaps held so far and hand the new ones to Adopt;
 * copying makes new pixmaps, so that two buttons do not own the same one. During a press
 * itsMouseDown marks the gesture, and itsState also records whether the pointer is over the
 * button, which decides at the release whether the command goes out.
 */
#include "ui/kit/image_button.h"

#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/pictures.h"

PWR_DEFINE_TYPE(UImageButton, &PWR_CView::TypeInfo())

namespace {

// A new pixmap of the source's client size with the source drawn in.
WINDOW copypixmap(WINDOW source, WINDOW win) {
    if (!source) return NULL_WIN;
    RCT r{};
    if (!xvt_vobj_get_client_rect(source, &r) || r.right < 1 || r.bottom < 1) return NULL_WIN;
    WINDOW copy = xvt_pmap_create(win, 1, r.right, r.bottom, nullptr);
    if (copy) xvt_dwin_draw_pmap(copy, reinterpret_cast<XVT_PIXMAP>(source), &r, &r);
    return copy;
}

}  // namespace

UImageButton::UImageButton(PWR_CSubview* enclosure, const PWR_CRect& frame) : PWR_CView(enclosure, frame) {
    // A button without a command of its own sends the kit's null command.
    SetCommand(UCMD_NULL);
}

UImageButton::UImageButton(const UImageButton& other) : PWR_CView(other.GetEnclosure(), other.GetFrame()) {
    TakeLooks(other);
}

UImageButton& UImageButton::operator=(const UImageButton& other) {
    // Without this test DropPixmaps would destroy the very pixmaps that TakeLooks is about to
    // copy.
    if (this != &other) {
        DropPixmaps();
        TakeLooks(other);
    }
    return *this;
}

UImageButton::~UImageButton() { DropPixmaps(); }

// Overwrites the three handles without destroying them, so a button that already holds pixmaps
// must drop them first; in the copy constructor they are still null. A press in progress on the
// other button is not carried over.
void UImageButton::TakeLooks(const UImageButton& other) {
    itsState = other.itsState;
    itsDisabledId = other.itsDisabledId;
    itsNormalId = other.itsNormalId;
    itsPressedId = other.itsPressedId;
    itsMouseDown = 0;
    SetCommand(other.GetCommand());
    WINDOW win = GetCWindow() ? GetCWindow()->GetXVTWindow() : NULL_WIN;
    itsPressedPixmap = copypixmap(other.itsPressedPixmap, win);
    itsNormalPixmap = copypixmap(other.itsNormalPixmap, win);
    itsDisabledPixmap = copypixmap(other.itsDisabledPixmap, win);
}

void UImageButton::DropPixmaps() {
    // The pixmaps are made on the button's window and go with it: once the
    // window has gone they are only forgotten, never destroyed a second time.
    PWR_CWindow* w = GetCWindow();
    const bool standing = w && w->IsAlive();
    for (WINDOW* p : {&itsPressedPixmap, &itsNormalPixmap, &itsDisabledPixmap}) {
        if (*p && standing) xvt_pmap_destroy(*p);
        *p = NULL_WIN;
    }
}

void UImageButton::IImageButton(WINDOW normal, WINDOW disabled, WINDOW pressed, long command, long glue,
                                const PWR_CStringRW& title) {
    // A pixmap the button already holds must not be passed in again: it would be destroyed here
    // before Adopt stores it.
    DropPixmaps();
    Adopt(normal, disabled, pressed, kNormal, kDisabled, kPressed, command, glue, title);
}

void UImageButton::IImageButton(int32_t normalId, int32_t disabledId, int32_t pressedId, long command, long glue,
                                const PWR_CStringRW& title) {
    DropPixmaps();
    WINDOW win = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    auto load = [win](int32_t id) {
        // Only the low 16 bits of the id reach the resource lookup, while Adopt keeps the full id
        // as the name of the look.
        XVT_IMAGE image = xvt_res_get_image(int16_t(id));
        WINDOW pixmap = picturepixmap(win, image);
        if (image) xvt_image_destroy(image);
        return pixmap;
    };
    WINDOW normal = load(normalId), disabled = load(disabledId), pressed = load(pressedId);
    Adopt(normal, disabled, pressed, normalId, disabledId, pressedId, command, glue, title);
}

void UImageButton::Adopt(WINDOW normal, WINDOW disabled, WINDOW pressed, int32_t normalId, int32_t disabledId,
                         int32_t pressedId, long command, long glue, const PWR_CStringRW& title) {
    itsNormalPixmap = normal;
    itsDisabledPixmap = disabled;
    itsPressedPixmap = pressed;
    itsNormalId = normalId;
    itsDisabledId = disabledId;
    itsPressedId = pressedId;
    itsState = itsNormalId;
    SetCommand(command);
    SetGlue(glue);
    SetTitle(title);
}

// Also the way back from the pressed look: the mouse handlers call it when the pointer leaves the
// frame and just before the command is sent.
void UImageButton::Enable() {
    PWR_CView::Enable();
    itsState = itsNormalId;
    Redraw();
}

void UImageButton::Disable() {
    PWR_CView::Disable();
    itsState = itsDisabledId;
    Redraw();
}

void UImageButton::ShowPressed() {
    itsState = itsPressedId;
    Redraw();
}

void UImageButton::Redraw() { redrawview(this); }

void UImageButton::Draw(const PWR_CRect*) {
    // Stays null when no id matches or the matching look has no picture, and then nothing is
    // drawn.
    WINDOW pixmap = NULL_WIN;
    // Tested in this order, so that equal ids show the pressed look.
    if (itsState == itsPressedId) pixmap = itsPressedPixmap;
    else if (itsState == itsNormalId) pixmap = itsNormalPixmap;
    else if (itsState == itsDisabledId) pixmap = itsDisabledPixmap;
    WINDOW win = GetDrawWindow();
    if (!pixmap || !win) return;
    RCT source{};
    if (!xvt_vobj_get_client_rect(pixmap, &source)) return;
    RCT dest = GetFrame().ToRCT();
    xvt_dwin_draw_pmap(win, reinterpret_cast<XVT_PIXMAP>(pixmap), &dest, &source);
}

void UImageButton::DoMouseDown(const PWR_CPoint&, short, bool, bool) {
    PWR_CWindow* w = GetCWindow();
    if (!IsEnabled() || !w) return;
    itsMouseDown = 1;
    // The capture brings the moves and the release here even when the pointer is outside the
    // frame.
    w->CaptureMouse(this);
    ShowPressed();
}

void UImageButton::DoMouseDouble(const PWR_CPoint& p, short button, bool shift, bool control) {
    DoMouseDown(p, button, shift, control);
}

void UImageButton::DoMouseMove(const PWR_CPoint& p, short, bool, bool) {
    if (!itsMouseDown) return;
    const PWR_CRect& f = GetFrame();
    // The edges count as inside: in a frame from 10 to 30, x = 30 still does. The look changes
    // only when the pointer crosses the frame, so moves within it cause no redrawing.
    bool inside = p.x >= f.Left() && p.x <= f.Right() && p.y >= f.Top() && p.y <= f.Bottom();
    if (inside && itsState != itsPressedId) ShowPressed();
    else if (!inside && itsState == itsPressedId) Enable();
}

void UImageButton::DoMouseUp(const PWR_CPoint& p, short button, bool shift, bool control) {
    // The release point counts as the last move: windows that do not
    // report moves still release outside without a command.
    DoMouseMove(p, button, shift, control);
    if (PWR_CWindow* w = GetCWindow()) w->ReleaseMouse();
    bool wasDown = itsMouseDown != 0;
    // The press is over and the normal look is back before the command runs, so a command that
    // takes long or opens a window does not find the button held down. Nothing of the button is
    // used after DoCommand.
    itsMouseDown = 0;
    if (wasDown && itsState == itsPressedId) {
        Enable();
        DoCommand(GetCommand(), this);
    }
}
