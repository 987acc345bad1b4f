/*
 * Turns dialog units into pixels, places controls relative to one another, and centres or cascades
 * windows. The functions in the layout namespace are arithmetic on their arguments; the placing
 * functions outside it look up views, screen sizes and units and pass them in. The units are 0
 * until initdialogunits has run, so it must come before the first placement, or sizes and gaps
 * vanish. Cascading keeps its position between calls in cascadecount. The helpers that move or
 * resize views work on the live frame, so the order of reading, invalidating and sizing matters.
 */
#include "ui/kit/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "host/functions.h"
#include "platform/pwr/drawn.h"
#include "platform/pwr/environment.h"
#include "platform/pwr/native.h"
#include "platform/pwr/select_list.h"
#include "platform/pwr/view.h"
#include "platform/pwr/window.h"
#include "platform/win/win.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"

float hdialogunit = 0, vdialogunit = 0;
// The place the next cascaded window takes, counted from 0 at the top left; -1 stands for the
// centre.
int cascadecount = 0;

namespace {

// The four bases of a placement: a reference's edges, or none.
struct Edges {
    bool has = false;
    float l = 0, t = 0, r = 0, b = 0;
};

Edges edges_of(layout::Ref ref, layout::Form form, float uv) {
    Edges e;
    if (!ref.frame) return e;
    e.has = true;
    e.l = ref.frame->Left();
    e.t = ref.frame->Top();
    e.r = ref.frame->Right();
    e.b = ref.frame->Bottom();
    // A drop-down list counts as one line.
    if (ref.kind == layout::RefKind::ListButton && form != layout::Form::CheckBox) e.b = e.t + layout::kLineUnits * uv;
    return e;
}

// Invalidates the view's place in its window, in pixels.
void invalidate_place(PWR_CView* view) {
    PWR_CWindow* w = view->GetCWindow();
    if (!w || !w->IsAlive()) return;
    RCT r = view->GetFrame().ToRCT();
    xvt_dwin_invalidate_rect(w->GetXVTWindow(), &r);
}

layout::Ref ref_of(PWR_CView* v) {
    layout::Ref r;
    if (!v) return r;
    // Points into the view itself, so the reference holds only while the view exists and follows
    // its frame if that changes.
    r.frame = &v->GetFrame();
    if (v->IsA(PWR_NListButton::TypeInfo())) r.kind = layout::RefKind::ListButton;
    else if (v->IsA(PWR_CRadioGroup::TypeInfo())) r.kind = layout::RefKind::RadioGroup;
    return r;
}

PWR_CRect box_at(layout::Form form, PWR_CView* a, PWR_CView* b, int flags, float w, float h) {
    PWR_CPoint p = layout::place(form, ref_of(a), ref_of(b), flags, w, hdialogunit, vdialogunit);
    return PWR_CRect(p.x, p.y, p.x + w, p.y + h);
}

// A copy of the view's environment with the colour in two of its places,
// installed as the view's own.
void set_view_colors(PWR_CView* view, PWR_CEnvironment::ColorIndex text, PWR_CEnvironment::ColorIndex shape,
                     COLOR color) {
    if (!view) return;
    PWR_CEnvironment env = view->GetEnvironment();
    env.SetColor(text, color);
    env.SetColor(shape, color);
    view->SetEnvironment(env, false);
}

// The task window's usable area.
PWR_CRect task_area() {
    RCT c{};
    WINDOW task = WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    xvt_vobj_get_client_rect(task, &c);
    float fw = float(xvt_vobj_get_attr(NULL_WIN, ATTR_FRAME_WIDTH));
    float fh = float(xvt_vobj_get_attr(NULL_WIN, ATTR_FRAME_HEIGHT));
    float title = float(xvt_vobj_get_attr(NULL_WIN, ATTR_TITLE_HEIGHT));
    // A client area of 800 by 600 with frames of 4 and a title of 20 gives the area from (4, 24)
    // to (796, 596).
    return PWR_CRect(c.left + fw, c.top + title + fh, c.right - fw, c.bottom - fh);
}

}  // namespace

namespace layout {

// The low four bits of flags choose the horizontal rule against a, the next four the vertical rule
// against b. With flags 0x45 and both units at 2 pixels, a right edge of 100 and a bottom of 50
// give x = 100 + 14 and y = 50 + 14. The bits 0x100 and 0x200 adjust the result afterwards.
PWR_CPoint place(Form form, Ref a, Ref b, int flags, float w, float uh, float uv) {
    Edges A = edges_of(a, form, uv), B = edges_of(b, form, uv);
    const int hc = flags & 0xF, vc = (flags >> 4) & 0xF;
    const bool point = form == Form::Point, check = form == Form::CheckBox, button = form == Form::Button;
    // A point has no width, so the rules that align right edges put the point itself there.
    const float wi = point ? 0 : w;
    float x = 0;
    if (A.has) {
        switch (hc) {
            case 0: x = A.l; break;
            case 1: x = check ? 0 : A.r - wi; break;
            case 2: x = A.l + 7 * uh; break;
            case 3: x = A.l + 4 * uh; break;
            case 4: x = check ? 0 : A.r - 4 * uh - wi; break;
            case 5: x = A.r + 7 * uh; break;
            case 6: x = A.r + (check ? 7 : 4) * uh; break;
            case 7: x = check ? 0 : A.l - 4 * uh - wi; break;
            case 8: x = (check || button) ? 0 : A.r + 2 * uh; break;
            default: break;
        }
        // Makes the result relative to the corner of a. The vertical part below also subtracts the
        // top of a, not of b, so both coordinates refer to the same corner.
        if (flags & 0x100) x -= A.l;
    } else {
        // Without a reference the codes give plain margins of 7 or 4 units from the origin, or 0.
        x = (hc == 0 || hc == 2 || hc == 5) ? 7 * uh : (hc == 3 || hc == 6) ? 4 * uh : 0;
    }
    if (flags & 0x200) x += 4 * uh;

    float y = 0;
    if (B.has) {
        // Codes 2 and 3, which place something inside b from its top, go 4 units further down in a
        // radio group.
        const float group = b.kind == RefKind::RadioGroup ? 4 * uv : 0;
        // Code 0x10 ends at B's bottom; the forms' own heights there.
        const float end_h = point ? 0 : check ? 8 : button ? 14 : 11;
        switch (vc) {
            case 0: y = B.t; break;
            case 1: y = B.b - end_h * uv; break;
            case 2: y = B.t + 7 * uv + group; break;
            case 3: y = B.t + 4 * uv + group; break;
            case 4: y = B.b + 7 * uv; break;
            case 5: y = B.b + (check ? 0 : 4 * uv); break;
            // Leaves 4 units between the new control and the top of b: a button takes 14 + 4, a
            // field 11 + 4, and a point only the gap.
            case 6: y = check ? 0 : B.t - (point ? 4 : button ? 18 : 15) * uv; break;
            case 7: y = check ? 0 : B.b + 1 * uv; break;
            default: break;
        }
        if (flags & 0x100) y -= A.has ? A.t : 0;
    } else {
        y = (vc == 0 || vc == 2 || vc == 4) ? 7 * uv : (vc == 3 || vc == 5) ? 4 * uv : 0;
    }
    return PWR_CPoint(x, y);
}

PWR_CRect centered(int w, int h, int sw, int sh, float lift) {
    int left = (sw - w) / 2, top = (sh - h) / 2;
    // A window higher than the screen starts at the top, so it runs over only at the bottom.
    if (top < 0 || top + h > sh) top = 0;
    if (left < 0) left = 0;
    float t = float(top);
    // The lift applies only where it leaves a positive top: 150 with a lift of 20 becomes 130,
    // while 15 stays 15.
    if (t > lift) t -= lift;
    return PWR_CRect(float(left), t, float(left + w), t + float(h));
}

// Places a window at the position in count and advances count for the next one. Position 3 with
// steps of 20 lies 2 + 60 pixels in from the corner of the area. A negative count centres the
// window, and the increment at the end then makes the following one start at the corner.
PWR_CRect cascade(int w, int h, bool back, int step, const PWR_CRect& area, int step_h, int step_v, int* count) {
    // The count was advanced after the last window, so one step back gives that window's place
    // again.
    if (back) --*count;
    const int aw = int(area.Width()), ah = int(area.Height());
    if (w > aw) {
        w = aw;
        *count = -1;
    }
    if (h > ah) {
        int s = std::max(step, 1);
        // The height shrinks by whole steps, rounded up, so that what is left still fits. A height
        // of 500 in an area of 450 with steps of 16 loses 4 * 16 and becomes 436.
        h -= (h - ah + s - 1) / s * s;
        *count = -1;
    }
    // Reads w, h and count at the time of the call, so the second call below sees the changed
    // count.
    auto placed = [&] {
        float l, t;
        if (*count < 0) {
            l = area.Left() + float((aw - w) / 2);
            t = area.Top() + float((ah - h) / 2);
        } else {
            l = area.Left() + 2 + float(*count * step_h);
            t = area.Top() + 2 + float(*count * step_v);
        }
        return PWR_CRect(l, t, l + float(w), t + float(h));
    };
    PWR_CRect r = placed();
    // Past the edge the cascade starts over at the corner. A window that does not fit even there
    // is centred: 799 wide in an area of 800 runs over because of the 2 pixels of margin.
    if (r.Right() > area.Right() || r.Bottom() > area.Bottom()) {
        *count = *count > 0 ? 0 : -1;
        r = placed();
    }
    ++*count;
    return r;
}

}  // namespace layout

PWR_CRect dialogunitrect(float x, float y, float w, float h) {
    return PWR_CRect(x * hdialogunit, y * vdialogunit, (x + w) * hdialogunit, (y + h) * vdialogunit);
}

void initdialogunits() {
    // The low word is the average character width and the high word the height; a unit is a
    // quarter of the one and an eighth of the other. A font of 8 by 16 pixels makes both units 2.
    long units = GetDialogBaseUnits();
    hdialogunit = float(int16_t(units & 0xFFFF)) * 0.25f;
    vdialogunit = float(int16_t((units >> 16) & 0xFFFF)) * 0.125f;
}

void setviewforecolor(PWR_CView* view, COLOR color) {
    set_view_colors(view, PWR_CEnvironment::FORE, PWR_CEnvironment::PEN, color);
}

void setviewbackcolor(PWR_CView* view, COLOR color) {
    set_view_colors(view, PWR_CEnvironment::BACK, PWR_CEnvironment::BRUSH, color);
}

void moveview(PWR_CView* view, float x, float y) {
    if (!view) return;
    const PWR_CRect& f = view->GetFrame();
    if (f.Left() == x && f.Top() == y) return;
    // Must come before Size: afterwards the frame is the new place, and the old one would not be
    // repainted.
    invalidate_place(view);
    view->Size(PWR_CRect(x, y, x + f.Width(), y + f.Height()));
}

void moveview(PWR_CView* view, const PWR_CPoint& p) { moveview(view, p.x, p.y); }

void offsetview(PWR_CView* view, float dx, float dy) {
    if (!view || (dx == 0 && dy == 0)) return;
    const PWR_CRect& f = view->GetFrame();
    invalidate_place(view);
    view->Size(PWR_CRect(f.Left() + dx, f.Top() + dy, f.Right() + dx, f.Bottom() + dy));
}

void setviewwidth(PWR_CView* view, float width) {
    if (!view) return;
    const PWR_CRect& f = view->GetFrame();
    if (f.Width() == width) return;
    invalidate_place(view);
    view->Size(PWR_CRect(f.Left(), f.Top(), f.Left() + width, f.Bottom()));
}

// Keeps the view's own width and moves it so that the right edges meet: a view 50 wide against a
// right edge of 200 goes from 150 to 200.
void alignviewwidth(PWR_CView* view, PWR_CView* reference) {
    if (!view || !reference) return;
    const PWR_CRect& f = view->GetFrame();
    float right = reference->GetFrame().Right();
    view->Size(PWR_CRect(right - f.Width(), f.Top(), right, f.Bottom()));
}

void fitlabelheight(PWR_CText* label) {
    if (!label) return;
    label->SetPlacement(PWR_CText::RIGHT);
    const PWR_CRect& f = label->GetFrame();
    label->Size(PWR_CRect(f.Left(), f.Top(), f.Right(), f.Top() + 11 * vdialogunit));
}

void setchecked(PWR_NCheckBox* box, short on) {
    if (!box) return;
    on ? box->Select() : box->Deselect();
}

// The two window classes hold their base labels separately, so both are tried. A null window
// matches neither and ends the application like a wrong one; the null result comes only on that
// path.
PWR_CText* GetBaseLabel(PWR_CWindow* window) {
    if (auto* t = dynamic_cast<UTabWindow*>(window)) return t->itsBaseLabel;
    if (auto* m = dynamic_cast<UTabModalWindow*>(window)) return m->itsBaseLabel;
    // The host shows the error to the user whose copy runs this.
    errormessage("Internal Error: No base label in GetBaseLabel");
    xvt_app_destroy();
    return nullptr;
}

void bringtofront(PWR_CWindow* window) {
    if (!window || !window->IsAlive()) return;
    resettextmetrics();
    xvt_vobj_raise(window->GetXVTWindow());
    xvt_win_set_cursor(window->GetXVTWindow(), CURSOR_ARROW);
}

bool rectnotempty(const RCT& r) { return r.left < r.right && r.top < r.bottom; }

// A negative size extends to the left or upwards from the corner, so the edges come out in order:
// corner 100 with width -30 gives 70 to 100.
PWR_CRect makerect(const PWR_CPoint& corner, float width, float height) {
    float l = width > 0 ? corner.x : corner.x + width, r = width > 0 ? corner.x + width : corner.x;
    float t = height > 0 ? corner.y : corner.y + height, b = height > 0 ? corner.y + height : corner.y;
    return PWR_CRect(l, t, r, b);
}

PWR_CPoint placepoint(PWR_CView* a, PWR_CView* b, int flags) {
    return layout::place(layout::Form::Point, ref_of(a), ref_of(b), flags, 0, hdialogunit, vdialogunit);
}

PWR_CRect placerect(PWR_CView* a, PWR_CView* b, int chars, int flags) {
    // Four units per character and 11 more: 10 characters take 51 units, 102 pixels at 2 pixels a
    // unit.
    return box_at(layout::Form::CheckBox, a, b, flags, float(4 * chars + 11) * hdialogunit, 8 * vdialogunit);
}

PWR_CRect placerect(PWR_CView* a, PWR_CView* b, int chars, int lines, int flags) {
    // Limits the height to 8 * 25 + 15 = 215 units, however many lines are asked for.
    lines = std::min(lines, 25);
    return box_at(layout::Form::Field, a, b, flags, float(4 * chars + 16) * hdialogunit,
                  float(8 * lines + 15) * vdialogunit);
}

PWR_CRect placebuttonrect(PWR_CView* a, PWR_CView* b, int flags, int units) {
    // The bit 0x800 selects the low button. It lies outside the bits that the placement reads, so
    // it changes the height and not the position.
    return box_at(layout::Form::Button, a, b, flags, float(units) * hdialogunit,
                  float((flags & 0x800) ? 9 : 14) * vdialogunit);
}

PWR_CRect centeredrect(int width, int height) {
    int sw = int(int16_t(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WIDTH)));
    int sh = int(int16_t(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_HEIGHT)));
    float lift = float(xvt_vobj_get_attr(NULL_WIN, ATTR_TITLE_HEIGHT) + xvt_vobj_get_attr(NULL_WIN, ATTR_MENU_HEIGHT)) *
                 0.5f;
    return layout::centered(width, height, sw, sh, lift);
}

// The window's size comes from the right edge of one control and the bottom of the other, plus a
// margin of 7 units; a missing control counts as 0. On a small screen, or when asked, the window
// moves to the top with its height unchanged.
PWR_CRect centerwindowrect(PWR_CView* right, PWR_CView* bottom, short toTop) {
    int w = right ? int(right->GetFrame().Right() + 7 * hdialogunit) : 0;
    int h = bottom ? int(bottom->GetFrame().Bottom() + 7 * vdialogunit) : 0;
    PWR_CRect r = centeredrect(w, h);
    if ((screensmaller(640, 442) || toTop) && r.Top() > 0) r = PWR_CRect(r.Left(), 0, r.Right(), r.Height());
    return r;
}

PWR_CRect cascadewindowrect(int width, int height, short back, int step) {
    return layout::cascade(width, height, back != 0, step, task_area(),
                           int(xvt_vobj_get_attr(NULL_WIN, ATTR_CASCADE_STEP_H)),
                           int(xvt_vobj_get_attr(NULL_WIN, ATTR_CASCADE_STEP_V)), &cascadecount);
}

int screensmaller(int width, int height) {
    PWR_CRect a = task_area();
    // The answer for a smaller screen is the bit 0x1000, not 1, so it should be tested against
    // zero. One short dimension is enough.
    return (a.Width() < float(width) || a.Height() < float(height)) ? 0x1000 : 0;
}

COLOR systemcolor(long index) {
    // The kit's six system colours by their Windows element numbers; any
    // other value is already a Windows colour value (0x00BBGGRR).
    static const int kElements[] = {WIN_COLOR_WINDOW,        WIN_COLOR_BTNFACE,       WIN_COLOR_BTNTEXT,
                                    WIN_COLOR_BTNHIGHLIGHT,  WIN_COLOR_HIGHLIGHTTEXT, WIN_COLOR_HIGHLIGHT};
    // The values 0 to 5 are taken as elements, so those few nearly black colours, black itself
    // included, cannot be passed as colour values.
    WIN_COLORREF bgr = (index >= 0 && index < 6) ? GetSysColor(kElements[index]) : WIN_COLORREF(index);
    return win_colorref_to_xvt(bgr);
}

int weekdayfromdate(int month, int day, int year) {
    static const char kMonthTerms[] = "-bed=pen+mad.";
    if (month < 1 || month > 12) return 0;
    // January and February count with the year before, so that a leap day falls at the end of the
    // counted year.
    if (month < 3) year -= 1;
    int v = (year + year / 4 - year / 100 + year / 400 + kMonthTerms[month] + day) % 7;
    // The remainder of a negative sum is negative in C++; adding 7 brings it back to 0 to 6. A
    // month out of range also answers 0, so the caller cannot tell it from a real day.
    return v < 0 ? v + 7 : v;
}

RWCString formatstring(const char* format, ...) {
    char text[200] = {};
    if (!format) return RWCString();
    va_list args;
    va_start(args, format);
    // Text beyond 199 characters is cut off; the last byte is kept for the terminating zero.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return RWCString(text);
}
