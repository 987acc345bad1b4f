/*
 * Views that paint themselves through XVT, and the image holder used by pictures. The shapes share
 * one path: Draw fetches the window, applies the environment's pen and brush, converts the float
 * geometry to XVT's integers and issues the drawing call. Setters only store state and invalidate,
 * leaving the painting to a later Draw. Text placed at a point, lines and polygons derive their
 * frames from their content, so a change of content or position recomputes the frame. Rectangles
 * and pictures paint themselves first and their subviews afterwards.
 */
#include "platform/pwr/drawn.h"

#include <algorithm>
#include <cmath>

#include "platform/xvt/xvt_api.h"

PWR_DEFINE_TYPE(PWR_CText, &PWR_CView::TypeInfo())
PWR_DEFINE_TYPE(PWR_CRectangle, &PWR_CSubview::TypeInfo())
PWR_DEFINE_TYPE(PWR_CSquare, &PWR_CRectangle::TypeInfo())
PWR_DEFINE_TYPE(PWR_CCircle, &PWR_CView::TypeInfo())
PWR_DEFINE_TYPE(PWR_CArc, &PWR_CView::TypeInfo())
PWR_DEFINE_TYPE(PWR_CLine, &PWR_CView::TypeInfo())
PWR_DEFINE_TYPE(PWR_CPolygon, &PWR_CView::TypeInfo())
PWR_DEFINE_TYPE(PWR_CPicture, &PWR_CSubview::TypeInfo())

// ------------------------------------------------------------------- text

PWR_CText::PWR_CText(PWR_CSubview* enclosure, const PWR_CPoint& at, const PWR_CStringRW& text)
    : PWR_CView(enclosure, PWR_CRect(at.x, at.y, at.x, at.y)), text_(text), fit_(true) {
    // The base was given a zero-size frame at the point; measuring the text now gives it its real
    // extent.
    FitToText();
}

PWR_CText::PWR_CText(PWR_CSubview* enclosure, const PWR_CRect& frame, const PWR_CStringRW& text)
    : PWR_CView(enclosure, frame), text_(text) {}

// A text placed at a point takes the size of its text.
void PWR_CText::FitToText() {
    // Only the constructor taking a point sets fit_; a text given a frame keeps that frame
    // whatever its content.
    if (!fit_) return;
    WINDOW w = GetDrawWindow();
    int leading = 0, ascent = 0, descent = 0;
    const PWR_CFont& font = GetEnvironment().GetFont();
    font.GetMetrics(w, &leading, &ascent, &descent);
    int width = font.GetTextWidth(w, text_.str());
    PWR_CRect f = GetFrame();
    // The left and top edges stay put and the text grows right and down. The minimum of 1 keeps
    // the frame from being empty when the text is empty or there is no window to measure on, where
    // the font reports zeros.
    f.Right(f.Left() + float(std::max(width, 1)));
    f.Bottom(f.Top() + float(std::max(leading + ascent + descent, 1)));
    PWR_CView::Size(f);
}

void PWR_CText::SetText(const PWR_CStringRW& text) {
    if (text == text_) return;
    // Invalidated before and after the change: fitting may shrink or grow the frame, so both the
    // old area and the new one need repainting.
    Invalidate();
    text_ = text;
    FitToText();
    Invalidate();
}

void PWR_CText::SetEnvironment(const PWR_CEnvironment& env, bool shared) {
    // The new environment has to be in place first, because FitToText measures with the font it
    // finds there.
    PWR_CView::SetEnvironment(env, shared);
    FitToText();
    Invalidate();
}

void PWR_CText::SetPlacement(Placement p) {
    placement_ = p;
    Invalidate();
}

void PWR_CText::SetOpaque(bool on) {
    opaque_ = on;
    Invalidate();
}

void PWR_CText::SetSelected(bool on) {
    selected_ = on;
    Invalidate();
}

void PWR_CText::Draw(const PWR_CRect*) {
    WINDOW w = GetDrawWindow();
    if (!w) return;
    const PWR_CEnvironment& env = GetEnvironment();
    ApplyEnvironment();
    RCT frame = GetFrame().ToRCT();
    if (opaque_ || selected_) {
        // Selection swaps the two colours: the foreground fills the frame and the background
        // colour draws the text. A selected text is therefore filled even when it is not opaque.
        CBRUSH brush{PAT_SOLID, selected_ ? env.GetForeColor() : env.GetBackColor()};
        // A hollow pen of width 0, so the fill gets no outline in the environment's pen.
        CPEN none{0, PAT_HOLLOW, P_SOLID, env.GetBackColor()};
        xvt_dwin_set_cbrush(w, &brush);
        xvt_dwin_set_cpen(w, &none);
        xvt_dwin_draw_rect(w, &frame);
    }
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(w, &leading, &ascent, &descent);
    int width = xvt_dwin_get_text_width(w, text_.data(), int(text_.length()));
    int x = frame.left;
    // With a frame from 10 to 110 and text 40 wide, x is 10 + (100 - 40) / 2 = 40. Text wider than
    // the frame gives a negative offset and starts left of the frame.
    if (placement_ == CENTER) x = frame.left + (frame.right - frame.left - width) / 2;
    if (placement_ == RIGHT) x = frame.right - width;
    xvt_dwin_set_fore_color(w, selected_ ? env.GetBackColor() : env.GetForeColor());
    // The y passed is the baseline, so leading and ascent are added to the top of the frame.
    xvt_dwin_draw_text(w, x, frame.top + leading + ascent, text_.data(), int(text_.length()));
}

void PWR_CText::DoMouseUp(const PWR_CPoint&, short, bool, bool) {
    // A command of zero means none is set, and the click does nothing.
    if (GetCommand()) DoCommand(GetCommand(), this);
}

// ----------------------------------------------------------------- shapes

PWR_CRectangle::PWR_CRectangle(PWR_CSubview* enclosure, const PWR_CRect& frame) : PWR_CSubview(enclosure, frame) {}

void PWR_CRectangle::Draw(const PWR_CRect* clip) {
    WINDOW w = GetDrawWindow();
    ApplyEnvironment();
    RCT r = GetFrame().ToRCT();
    xvt_dwin_draw_rect(w, &r);
    // Drawn after the box, so that its fill does not cover them.
    DrawSubviews(clip);
}

PWR_CSquare::PWR_CSquare(PWR_CSubview* enclosure, const PWR_CPoint& top_left, float side)
    : PWR_CRectangle(enclosure, PWR_CRect(top_left.x, top_left.y, top_left.x + side, top_left.y + side)) {}

PWR_CCircle::PWR_CCircle(PWR_CSubview* enclosure, const PWR_CRect& frame) : PWR_CView(enclosure, frame) {}

void PWR_CCircle::Draw(const PWR_CRect*) {
    WINDOW w = GetDrawWindow();
    ApplyEnvironment();
    RCT r = GetFrame().ToRCT();
    xvt_dwin_draw_oval(w, &r);
}

PWR_CArc::PWR_CArc(PWR_CSubview* enclosure, const PWR_CRect& frame, const PWR_CPoint& start, const PWR_CPoint& stop)
    : PWR_CView(enclosure, frame), start_(start), stop_(stop) {}

// The sweep is turned into an end angle: start 90 and sweep 45 store 90 and 135. The wedge flag
// stays clear, so this form draws an open arc until IArc sets it.
PWR_CArc::PWR_CArc(PWR_CSubview* enclosure, const PWR_CPoint& centre, float rx, float ry, int start, int sweep)
    : PWR_CView(enclosure, PWR_CRect(centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry)),
      degrees_(true), startDeg_(start), endDeg_(start + sweep) {}

void PWR_CArc::IArc(const PWR_CPoint& start, const PWR_CPoint& stop) {
    start_ = start, stop_ = stop;
    // Draw goes back to the stored points; the angles and the wedge and filled flags are then not
    // consulted.
    degrees_ = false;
    Invalidate();
}

void PWR_CArc::IArc(int start, int end, int wedge, int filled, int) {
    degrees_ = true;
    startDeg_ = start, endDeg_ = end;
    wedge_ = wedge != 0, filled_ = filled != 0;
    Invalidate();
}

void PWR_CArc::Draw(const PWR_CRect*) {
    WINDOW w = GetDrawWindow();
    ApplyEnvironment();
    RCT r = GetFrame().ToRCT();
    PNT a = start_.ToPNT(), b = stop_.ToPNT();
    if (degrees_) {
        // Points on the rays at the two angles (screen y grows downwards).
        const PWR_CRect& f = GetFrame();
        const float cx = (f.Left() + f.Right()) / 2, cy = (f.Top() + f.Bottom()) / 2;
        // The larger side of the frame is at least twice either radius, so the points lie outside
        // the ellipse, where rounding to whole pixels disturbs their direction less.
        const float reach = std::max(f.Width(), f.Height());
        auto ray = [&](int deg) {
            const double rad = double(deg) * 3.14159265358979 / 180.0;
            // In a frame 0, 0, 100, 50 the centre is (50, 25) and the reach 100, so 0 degrees
            // gives (150, 25) and 90 degrees gives (50, -75), straight up.
            return PWR_CPoint(float(cx + reach * std::cos(rad)), float(cy - reach * std::sin(rad))).ToPNT();
        };
        a = ray(startDeg_), b = ray(endDeg_);
        // A difference of 0, 360 or another multiple of 360 makes both rays coincide, which would
        // leave a pie without an opening. The whole ellipse is drawn instead, as an oval with the
        // brush or as an arc outline.
        if (wedge_ && ((endDeg_ - startDeg_) % 360 == 0)) {
            if (filled_) xvt_dwin_draw_oval(w, &r);
            else xvt_dwin_draw_arc(w, &r, a.h, a.v, b.h, b.v);
            return;
        }
        if (wedge_) {
            xvt_dwin_draw_pie(w, &r, a.h, a.v, b.h, b.v);
            return;
        }
    }
    xvt_dwin_draw_arc(w, &r, a.h, a.v, b.h, b.v);
}

namespace {

// The smallest rectangle holding the points. Right and bottom are exclusive, hence the added 1: a
// horizontal line from (10, 20) to (50, 20) gives 10, 20, 51, 21, which is not empty although the
// line has no height. No points give an empty rectangle.
PWR_CRect bounds(const std::vector<PWR_CPoint>& points) {
    if (points.empty()) return PWR_CRect();
    PWR_CRect r(points[0].x, points[0].y, points[0].x, points[0].y);
    for (const PWR_CPoint& p : points) {
        r.Left(std::min(r.Left(), p.x));
        r.Top(std::min(r.Top(), p.y));
        r.Right(std::max(r.Right(), p.x + 1));
        r.Bottom(std::max(r.Bottom(), p.y + 1));
    }
    return r;
}

}  // namespace

PWR_CLine::PWR_CLine(PWR_CSubview* enclosure, const PWR_CPoint& from, const PWR_CPoint& to)
    : PWR_CView(enclosure, bounds({from, to})), from_(from), to_(to) {}

void PWR_CLine::Draw(const PWR_CRect*) {
    WINDOW w = GetDrawWindow();
    ApplyEnvironment();
    xvt_dwin_draw_set_pos(w, from_.ToPNT());
    xvt_dwin_draw_line(w, to_.ToPNT());
}

// Only the position of the requested frame counts; its width and height are ignored and the frame
// is recomputed from the moved ends. A frame at (10, 20) asked to go to (15, 20) shifts both ends
// by (5, 0).
void PWR_CLine::Size(const PWR_CRect& frame) {
    // The offset must be taken before the base class replaces the current frame.
    PWR_CPoint d = frame.TopLeft() - GetFrame().TopLeft();
    from_ += d, to_ += d;
    PWR_CView::Size(bounds({from_, to_}));
}

PWR_CPolygon::PWR_CPolygon(PWR_CSubview* enclosure, const std::vector<PWR_CPoint>& points)
    : PWR_CView(enclosure, bounds(points)), points_(points) {}

void PWR_CPolygon::Draw(const PWR_CRect*) {
    WINDOW w = GetDrawWindow();
    ApplyEnvironment();
    std::vector<PNT> pts;
    for (const PWR_CPoint& p : points_) pts.push_back(p.ToPNT());
    // A polygon without points draws nothing, and no pointer into an empty vector is passed on.
    if (!pts.empty()) xvt_dwin_draw_polygon(w, pts.data(), int(pts.size()));
}

// Like a line, a polygon is moved and never scaled: each point shifts by the offset of the
// top-left corner.
void PWR_CPolygon::Size(const PWR_CRect& frame) {
    PWR_CPoint d = frame.TopLeft() - GetFrame().TopLeft();
    for (PWR_CPoint& p : points_) p += d;
    PWR_CView::Size(bounds(points_));
}

// --------------------------------------------------------------- pictures

PWR_CImage::~PWR_CImage() { SetXVTImage(NULL_IMAGE); }

void PWR_CImage::SetXVTImage(XVT_IMAGE image) {
    // This object owns its image, so a replaced one is destroyed here. Setting the same image
    // again must not destroy it, as it is still in use.
    if (image_ && image_ != image) xvt_image_destroy(image_);
    image_ = image;
}

void PWR_CImage::Draw(WINDOW win, const PWR_CRect& dest) const {
    if (!image_ || !win) return;
    RCT d = dest.ToRCT();
    xvt_dwin_draw_image(win, image_, &d, nullptr);
}

PWR_CPicture::PWR_CPicture(PWR_CSubview* enclosure, const PWR_CRect& frame, PWR_CImage* image)
    : PWR_CSubview(enclosure, frame), image_(image) {}

void PWR_CPicture::IPicture(PWR_CImage* image) {
    // Resetting a unique_ptr to the pointer it already holds would delete the image and keep a
    // dangling pointer, hence the comparison.
    if (image_.get() != image) image_.reset(image);
    Invalidate();
}

void PWR_CPicture::Draw(const PWR_CRect* clip) {
    if (image_) image_->Draw(GetDrawWindow(), GetFrame());
    DrawSubviews(clip);
}
