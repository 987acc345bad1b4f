/*
 * Turns drawing calls into cairo operations on one lazily made RGB image. A figure method packs
 * its path into an Op, and paint runs that Op either straight on the image (Copy) or on a mask
 * that is then combined bit by bit. Plain solid rectangles skip cairo and are written into the
 * pixel rows, and while no image exists a Copy fill that covers the canvas just replaces fill_.
 * Because surface_ may still be null, drawing code obtains the image through pixels(), which
 * creates it. Code that touches the raw rows flushes cairo first and marks the surface dirty
 * afterwards, so that cairo's view and the memory agree.
 */
#include "platform/xvt/screen/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/xvt/screen/fonts.h"

namespace hs {

// Boxes that do not overlap give the zero box rather than an inverted one: {0,0,10,10} with
// {20,0,30,10} would be left 20, right 10, and comes back as {}. Callers can therefore test
// empty() or compare the result directly.
Box intersect(const Box& a, const Box& b) {
    Box r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.empty()) return {};
    return r;
}

// An empty box adds nothing. Without the two early returns, uniting {} with {5,5,10,10} would
// stretch the result to the corner 0,0.
Box unite(const Box& a, const Box& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// One drawing step, kept apart from colour and mode so that paint can run it on the canvas or on a
// mask. The source is set before draw runs, so draw must leave it alone; other context state may
// change freely because the context is destroyed right after. Paint finishes with the Op before it
// returns, so a draw function may refer to its caller's locals.
struct Canvas::Op {
    std::function<void(cairo_t*)> draw;  // builds the path and fills or strokes it
};

namespace {

constexpr double kPi = 3.14159265358979323846;

// Works on whole 32-bit words, so the inverted modes also flip the top byte; callers keep the low
// 24 bits and set the top byte themselves. For example, dst 0x00FF00 with src 0xFFFFFF under Xor
// gives 0xFF00FF, and the same step again gives 0x00FF00 back.
uint32_t combine(uint32_t dst, uint32_t src, Mode mode) {
    switch (mode) {
        case Mode::Copy: return src;
        case Mode::Or: return dst | src;
        case Mode::Xor: return dst ^ src;
        case Mode::Clear: return dst & ~src;
        case Mode::NotCopy: return ~src;
        case Mode::NotOr: return dst | ~src;
        case Mode::NotXor: return dst ^ ~src;
        case Mode::NotClear: return dst & src;
    }
    return src;
}

void set_rgb(cairo_t* cr, Rgb c) {
    cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
}

// An 8×8 hatch of the colour on transparency, repeated.
cairo_pattern_t* hatch(Pattern p, Rgb c) {
    // The caller owns the returned pattern. ARGB32 is premultiplied, which the two values written
    // here satisfy: opaque colour, or zero for a fully transparent gap that leaves the background
    // visible.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_surface_flush(s);
    auto* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < 8; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < 8; ++x) {
            bool on = false;
            switch (p) {
                case Pattern::Horizontal: on = y == 3; break;
                case Pattern::Vertical: on = x == 3; break;
                // Pixels with x + y equal to 7 run from the bottom left corner to the top right,
                // so repeated tiles join into unbroken diagonals.
                case Pattern::ForwardDiagonal: on = (x + y) % 8 == 7; break;
                case Pattern::BackwardDiagonal: on = x == y; break;
                case Pattern::Cross: on = y == 3 || x == 3; break;
                case Pattern::DiagonalCross: on = x == y || (x + y) % 8 == 7; break;
                default: on = true; break;
            }
            row[x] = on ? (0xFF000000u | (c & 0xFFFFFF)) : 0;
        }
    }
    cairo_surface_mark_dirty(s);
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(s);
    // The pattern holds its own reference to the surface, so this drops just the local one.
    cairo_surface_destroy(s);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
    return pat;
}

bool is_hatch(Pattern p) {
    return p == Pattern::Horizontal || p == Pattern::Vertical || p == Pattern::ForwardDiagonal ||
           p == Pattern::BackwardDiagonal || p == Pattern::Cross || p == Pattern::DiagonalCross;
}

// A hatch is anchored to the coordinate system in force at this call, not to the figure, so
// neighbouring figures with the same origin have hatch lines that meet. Patterns that are not
// hatches, Rubber included, use the plain colour.
void set_source(cairo_t* cr, Rgb c, Pattern p) {
    if (is_hatch(p)) {
        cairo_pattern_t* pat = hatch(p, c);
        cairo_set_source(cr, pat);
        // The context took its own reference in cairo_set_source; keeping ours would leak a
        // pattern per call.
        cairo_pattern_destroy(pat);
    } else {
        set_rgb(cr, c);
    }
}

// Sets the stroke state for a pen, counting widths below 1 as 1. Dash lengths grow with the width:
// a dashed pen of width 2 draws 8 pixels and skips 4, a dotted one draws 2 and skips 2.
void apply_pen(cairo_t* cr, const Pen& pen) {
    double w = std::max(1, pen.width);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    if (pen.pattern == Pattern::Rubber || pen.style == LineStyle::Dash) {
        double d[] = {4 * w, 2 * w};
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_dash(cr, d, 2, 0);
    } else if (pen.style == LineStyle::Dot) {
        double d[] = {w, w};
        // Square caps lengthen a dash by half the width at both ends, which would close the gaps
        // of a dotted line completely. Butt caps keep them open.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_dash(cr, d, 2, 0);
    }
}

bool draws(Pattern p) { return p != Pattern::None && p != Pattern::Hollow; }

// Draws a unit circle under a scaled matrix. The matrix is restored before the caller strokes,
// since otherwise the pen width would be stretched along with the circle.
void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A zero scale makes the matrix singular and puts the cairo context into an error state, so
    // very thin ovals get a tiny radius instead.
    cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
}

void round_rect_path(cairo_t* cr, double x, double y, double w, double h, double rx, double ry) {
    // Radii stop at half the side, where opposite corners meet: a width of 100 with rx 80 uses 50.
    // If either radius is zero, the shape is a plain rectangle.
    rx = std::clamp(rx, 0.0, w / 2);
    ry = std::clamp(ry, 0.0, h / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    auto corner = [&](double cx, double cy, double a0) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, a0, a0 + kPi / 2);
        cairo_restore(cr);
    };
    // Starts without a current point, so no stray line leads into the first arc. After that, cairo
    // joins the end of one arc to the start of the next with a straight line, which forms the
    // sides, going clockwise from the top right corner.
    cairo_new_sub_path(cr);
    corner(x + w - rx, y + ry, -kPi / 2);
    corner(x + w - rx, y + h - ry, 0);
    corner(x + rx, y + h - ry, kPi / 2);
    corner(x + rx, y + ry, kPi);
    cairo_close_path(cr);
}

// The angle (cairo's, y down) of the ray from the centre through p, in the
// ellipse's own parameter space.
double ray_angle(const Box& b, Point p) {
    // Dividing by the radii matches the scaled unit circle on which arc and pie draw. In the box
    // {0,0,100,50} the point (100,0) gives atan2(-1, 1), or -45 degrees, although the ray on
    // screen rises by about 27. The floor of 0.5 avoids dividing by zero.
    double cx = (b.left + b.right) / 2.0, cy = (b.top + b.bottom) / 2.0;
    double rx = std::max(b.width() / 2.0, 0.5), ry = std::max(b.height() / 2.0, 0.5);
    return std::atan2((p.y - cy) / ry, (p.x - cx) / rx);
}

}  // namespace

// The size is at least 1×1, so bounds() is never empty. covers_all relies on this, because an
// empty intersection comes back as {} and must not equal the bounds.
Canvas::Canvas(int width, int height, Rgb background)
    : width_(std::max(1, width)), height_(std::max(1, height)), fill_(background) {}

Canvas::~Canvas() {
    if (surface_) cairo_surface_destroy(surface_);
}

// Const because reading also needs the image; surface_ is mutable for this. Once it exists, the
// image is the truth and fill_ is no longer kept up to date. The pointer stays owned by the canvas
// and is invalid after a resize that replaces the surface.
cairo_surface_t* Canvas::pixels() const {
    if (!surface_) {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
        cairo_t* cr = cairo_create(surface_);
        set_rgb(cr, fill_);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    return surface_;
}

bool Canvas::covers_all(const Box& box) const {
    // The box and the clip are both in drawing coordinates, so both move by the origin before they
    // are compared with the canvas.
    Box area{box.left + ox_, box.top + oy_, box.right + ox_, box.bottom + oy_};
    if (clip_) area = intersect(area, Box{clip_->left + ox_, clip_->top + oy_, clip_->right + ox_, clip_->bottom + oy_});
    return intersect(area, bounds()) == bounds();
}

void Canvas::resize(int width, int height, Rgb background) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == width_ && height == height_) return;
    // Still one colour when no new area shows another.
    if (!surface_ && (background == fill_ || (width <= width_ && height <= height_))) {
        width_ = width;
        height_ = height;
        return;
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(s);
    set_rgb(cr, background);
    cairo_paint(cr);
    // pixels() may have to create the old image here, which needs the old width_ and height_, so
    // those change last. It also guarantees a surface to destroy below. Beyond the old picture the
    // source is transparent, and the background painted first stays.
    cairo_set_source_surface(cr, pixels(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface_);
    surface_ = s;
    width_ = width;
    height_ = height;
}

// Takes canvas coordinates, without origin or clip. A point outside returns 0, the same value as a
// black pixel.
Rgb Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    if (!surface_) return fill_ & 0xFFFFFF;
    cairo_surface_flush(surface_);
    const auto* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    return reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
}

// The caller destroys the returned context. Translation comes before the clip, so the clip moves
// with the origin.
cairo_t* Canvas::begin(cairo_surface_t* target) const {
    cairo_t* cr = cairo_create(target ? target : pixels());
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_translate(cr, ox_, oy_);
    if (clip_) {
        // An inverted clip must become a zero-sized one that hides everything; given a negative
        // width, cairo would lay the rectangle out on the other side of left.
        cairo_rectangle(cr, clip_->left, clip_->top, std::max(0, clip_->width()), std::max(0, clip_->height()));
        cairo_clip(cr);
    }
    return cr;
}

// Figures drawn through cairo end up here. Copy draws directly, while the other modes need the old
// pixel value, so the figure first goes to a mask as large as the canvas. A pixel is thus combined
// once per call even where the figure overlaps itself, which Xor needs.
void Canvas::paint(const Op& op, Rgb color, Mode mode, Pattern pattern) {
    if (!draws(pattern)) return;
    if (mode == Mode::Copy) {
        cairo_t* cr = begin();
        set_source(cr, color, pattern);
        op.draw(cr);
        cairo_destroy(cr);
        cairo_surface_mark_dirty(pixels());
        return;
    }
    // Bitwise modes: draw the shape as a mask, then combine pixel by pixel.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width_, height_);
    cairo_t* cr = begin(mask);
    if (is_hatch(pattern)) {
        // The mask keeps just alpha, so the colour given here does not matter; only the hatch's
        // lines and gaps do.
        set_source(cr, 0xFFFFFF, pattern);
    } else {
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
    }
    op.draw(cr);
    cairo_destroy(cr);
    // Finishes pending cairo drawing on both surfaces before their memory is read and written
    // below.
    cairo_surface_flush(mask);
    cairo_surface_flush(pixels());
    const auto* m = cairo_image_surface_get_data(mask);
    int mstride = cairo_image_surface_get_stride(mask);
    auto* d = cairo_image_surface_get_data(pixels());
    int dstride = cairo_image_surface_get_stride(pixels());
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(d + y * dstride);
        for (int x = 0; x < width_; ++x) {
            // Half coverage is the threshold, so the grey edges of glyphs become either a full
            // pixel or none. The low 24 bits are the combined colour, and the top byte is set to
            // 0xFF again.
            if (m[y * mstride + x] >= 128) row[x] = 0xFF000000u | (combine(row[x], color, mode) & 0xFFFFFF);
        }
    }
    cairo_surface_mark_dirty(pixels());
    cairo_surface_destroy(mask);
}

// Ignores clip and origin and recolours the whole canvas. With no image yet, recording the colour
// is enough.
void Canvas::clear(Rgb color) {
    if (!surface_) {
        fill_ = color;
        return;
    }
    cairo_t* cr = cairo_create(surface_);
    set_rgb(cr, color);
    cairo_paint(cr);
    cairo_destroy(cr);
}

void Canvas::fill_box(const Box& box, Rgb color, Mode mode) {
    // A window cleared whole before anything is drawn on it stays one colour.
    if (!surface_ && mode == Mode::Copy && covers_all(box)) {
        fill_ = color;
        return;
    }
    Op op{[box](cairo_t* cr) {
        cairo_rectangle(cr, box.left, box.top, std::max(0, box.width()), std::max(0, box.height()));
        cairo_fill(cr);
    }};
    paint(op, color, mode, Pattern::Solid);
}

// The outline goes on after the fill, as a separate paint. In a bitwise mode, pixels under the
// outline are combined twice: 0x000000 under Xor with brush 0xFFFFFF and pen 0x0000FF ends as
// 0xFFFF00 there.
void Canvas::shape(const Op& fill, const Op& stroke, const Tools& t) {
    paint(fill, t.brush.color, t.mode, t.brush.pattern);
    paint(stroke, t.pen.color, t.mode, t.pen.pattern);
}

// Without antialiasing cairo sets exactly the pixels whose centres lie in
// the shape: for a filled box that is the box, and for a solid outline of
// width w, stroked along the box shrunk by w / 2 with butt caps and miter
// joins, the band of w pixels inside the box's edges. Both are written
// here row by row, which costs a fraction of a cairo context per figure
// (the display draws many small boxes: fields, frames, list rows).
void Canvas::fill_pixels(const Box& box, Rgb color) {
    // The rows are written without cairo's own clipping, so the box has to be cut to the clip and
    // the bounds here or the writes would leave the buffer. With origin (10,0) on a canvas 25
    // wide, {0,0,20,5} becomes {10,0,25,5}. The caller does the flush and the dirty mark.
    Box area{box.left + ox_, box.top + oy_, box.right + ox_, box.bottom + oy_};
    if (clip_) area = intersect(area, Box{clip_->left + ox_, clip_->top + oy_, clip_->right + ox_, clip_->bottom + oy_});
    area = intersect(area, bounds());
    if (area.empty()) return;
    auto* data = cairo_image_surface_get_data(pixels());
    const int stride = cairo_image_surface_get_stride(pixels());
    const uint32_t px = 0xFF000000u | (color & 0xFFFFFF);
    for (int y = area.top; y < area.bottom; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        std::fill(row + area.left, row + area.right, px);
    }
}

// True means that nothing is left to do, which includes a pen and brush that both draw nothing.
// Bitwise modes, hatches, dashed or dotted pens and outlines too thick for the box return false,
// before any pixel has changed.
bool Canvas::solid_rect(const Box& b, const Tools& t) {
    const bool fill = draws(t.brush.pattern), outline = draws(t.pen.pattern);
    if (!fill && !outline) return true;
    if (t.mode != Mode::Copy || (fill && t.brush.pattern != Pattern::Solid)) return false;
    if (outline && (t.pen.pattern != Pattern::Solid || t.pen.style != LineStyle::Solid)) return false;
    // Without an outline there must be a fill, because the case with neither has already returned.
    // So the brush colour alone can become the new canvas colour, and no image is made.
    if (!surface_ && !outline && covers_all(b)) {
        fill_ = t.brush.color;
        return true;
    }
    const int w = std::max(1, t.pen.width);
    // An outline wider than half the box folds over itself: cairo's.
    if (outline && (b.width() < 2 * w || b.height() < 2 * w)) return false;
    // One flush and one dirty mark enclose the whole group of fill_pixels calls.
    cairo_surface_flush(pixels());
    if (fill) fill_pixels(b, t.brush.color);
    if (outline) {
        // Top and bottom bands take the full width, and the side bands fill the rows between. For
        // {0,0,10,10} and w = 1 these are row 0, row 9, and columns 0 and 9 over rows 1 to 8. If
        // the height is exactly 2w, the side bands are empty and fill_pixels skips them.
        fill_pixels({b.left, b.top, b.right, b.top + w}, t.pen.color);
        fill_pixels({b.left, b.bottom - w, b.right, b.bottom}, t.pen.color);
        fill_pixels({b.left, b.top + w, b.left + w, b.bottom - w}, t.pen.color);
        fill_pixels({b.right - w, b.top + w, b.right, b.bottom - w}, t.pen.color);
    }
    cairo_surface_mark_dirty(pixels());
    return true;
}

void Canvas::rect(const Box& b, const Tools& t) {
    if (b.empty()) return;
    if (solid_rect(b, t)) return;
    double w = std::max(1, t.pen.width);
    Pen pen = t.pen;
    Op fill{[b](cairo_t* cr) {
        cairo_rectangle(cr, b.left, b.top, b.width(), b.height());
        cairo_fill(cr);
    }};
    Op stroke{[b, w, pen](cairo_t* cr) {
        apply_pen(cr, pen);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        // A stroke spreads half its width to either side of the path, so the path moves in by w /
        // 2. For a box from 0 to 10 and w = 3 it runs from 1.5 to 8.5, and the band covers 0 to 3
        // and 7 to 10.
        cairo_rectangle(cr, b.left + w / 2, b.top + w / 2, std::max(0.0, b.width() - w), std::max(0.0, b.height() - w));
        cairo_stroke(cr);
    }};
    shape(fill, stroke, t);
}

void Canvas::round_rect(const Box& b, int ow, int oh, const Tools& t) {
    if (b.empty()) return;
    double w = std::max(1, t.pen.width);
    Pen pen = t.pen;
    Op fill{[b, ow, oh](cairo_t* cr) {
        round_rect_path(cr, b.left, b.top, b.width(), b.height(), ow / 2.0, oh / 2.0);
        cairo_fill(cr);
    }};
    Op stroke{[b, w, ow, oh, pen](cairo_t* cr) {
        apply_pen(cr, pen);
        round_rect_path(cr, b.left + w / 2, b.top + w / 2, b.width() - w, b.height() - w, ow / 2.0, oh / 2.0);
        cairo_stroke(cr);
    }};
    shape(fill, stroke, t);
}

void Canvas::oval(const Box& b, const Tools& t) {
    if (b.empty()) return;
    double w = std::max(1, t.pen.width);
    double cx = (b.left + b.right) / 2.0, cy = (b.top + b.bottom) / 2.0;
    double rx = b.width() / 2.0, ry = b.height() / 2.0;
    Pen pen = t.pen;
    Op fill{[=](cairo_t* cr) {
        ellipse_path(cr, cx, cy, rx, ry);
        cairo_fill(cr);
    }};
    Op stroke{[=](cairo_t* cr) {
        apply_pen(cr, pen);
        // The radii shrink by half the pen width, which keeps the outer edge of the stroke on the
        // box.
        ellipse_path(cr, cx, cy, rx - w / 2, ry - w / 2);
        cairo_stroke(cr);
    }};
    shape(fill, stroke, t);
}

// Draws with the pen alone; the brush plays no part.
void Canvas::arc(const Box& b, Point start, Point stop, const Tools& t) {
    if (b.empty()) return;
    double w = std::max(1, t.pen.width);
    double cx = (b.left + b.right) / 2.0, cy = (b.top + b.bottom) / 2.0;
    double rx = b.width() / 2.0 - w / 2, ry = b.height() / 2.0 - w / 2;
    double a0 = ray_angle(b, start), a1 = ray_angle(b, stop);
    Pen pen = t.pen;
    Op stroke{[=](cairo_t* cr) {
        apply_pen(cr, pen);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
        // Decreasing angles turn counter-clockwise on screen because y points down. From 0 (right)
        // to -90 degrees (top), this draws the upper right quarter. When a1 is larger than a0,
        // cairo takes full turns off it first.
        cairo_arc_negative(cr, 0, 0, 1, a0, a1);
        cairo_restore(cr);
        cairo_stroke(cr);
    }};
    paint(stroke, t.pen.color, t.mode, t.pen.pattern);
}

void Canvas::pie(const Box& b, Point start, Point stop, const Tools& t) {
    if (b.empty()) return;
    double w = std::max(1, t.pen.width);
    double cx = (b.left + b.right) / 2.0, cy = (b.top + b.bottom) / 2.0;
    double a0 = ray_angle(b, start), a1 = ray_angle(b, stop);
    // Starting at the centre makes cairo add a line to the start of the arc, and closing the path
    // adds the line back. Fill and stroke share this path but pass different radii, as the stroke
    // must stay inside the box.
    auto wedge = [=](cairo_t* cr, double rx, double ry) {
        cairo_move_to(cr, cx, cy);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
        cairo_arc_negative(cr, 0, 0, 1, a0, a1);
        cairo_restore(cr);
        cairo_close_path(cr);
    };
    Pen pen = t.pen;
    Op fill{[=](cairo_t* cr) {
        wedge(cr, b.width() / 2.0, b.height() / 2.0);
        cairo_fill(cr);
    }};
    Op stroke{[=](cairo_t* cr) {
        apply_pen(cr, pen);
        wedge(cr, b.width() / 2.0 - w / 2, b.height() / 2.0 - w / 2);
        cairo_stroke(cr);
    }};
    shape(fill, stroke, t);
}

void Canvas::line(Point from, Point to, const Tools& t) { polyline({from, to}, t); }

void Canvas::polyline(const std::vector<Point>& pts, const Tools& t) {
    if (pts.size() < 2) return;
    Pen pen = t.pen;
    // An odd width is centred on pixel centres and an even one on pixel edges. A one-pixel line
    // from (2,5) to (8,5) runs at y = 5.5, and its square caps stretch it from x = 2 to 9, so it
    // covers row 5 from pixel 2 to pixel 8, both ends included.
    double off = (std::max(1, pen.width) % 2) ? 0.5 : 0.0;
    Op stroke{[=](cairo_t* cr) {
        apply_pen(cr, pen);
        cairo_move_to(cr, pts[0].x + off, pts[0].y + off);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x + off, pts[i].y + off);
        cairo_stroke(cr);
    }};
    paint(stroke, t.pen.color, t.mode, t.pen.pattern);
}

// Two points are enough: the fill then has no area, but the closed outline still draws a line.
void Canvas::polygon(const std::vector<Point>& pts, const Tools& t) {
    if (pts.size() < 2) return;
    Pen pen = t.pen;
    auto path = [pts](cairo_t* cr, double off) {
        cairo_move_to(cr, pts[0].x + off, pts[0].y + off);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x + off, pts[i].y + off);
        cairo_close_path(cr);
    };
    Op fill{[=](cairo_t* cr) {
        path(cr, 0.0);
        // With the even-odd rule, areas that a self-crossing outline encloses twice stay unfilled,
        // as in the middle of a five-pointed star.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
    }};
    double off = (std::max(1, pen.width) % 2) ? 0.5 : 0.0;
    Op stroke{[=](cairo_t* cr) {
        apply_pen(cr, pen);
        path(cr, off);
        cairo_stroke(cr);
    }};
    shape(fill, stroke, t);
}

// Places glyphs one at a time at the face's whole-pixel widths, so the drawn text agrees with
// text_width, the value returned. Letting cairo lay out the string would use its own advances.
int Canvas::text(int x, int y, std::string_view bytes, const FontFace& face, const Tools& t) {
    int width = face.text_width(bytes);
    const FontMetrics& m = face.metrics();
    // The background is replaced even when t.mode is bitwise; the mode applies to the glyphs
    // alone. The box spans the ascent above the baseline to the descent below it.
    if (t.opaque_text) fill_box({x, y - m.ascent, x + width, y + m.descent}, t.back, Mode::Copy);
    std::vector<std::pair<int, std::string>> glyphs;
    int pen_x = x;
    for (unsigned char b : bytes) {
        int adv = m.widths[b];
        // In fixed mode each glyph sits in the middle of its cell.
        int cell = face.fixed_metrics() ? std::max(0, (adv - static_cast<int>(std::lround(face.em() * 0.602))) / 2) : 0;
        // Control bytes show no glyph but still advance by their width. That is 0 with
        // proportional metrics and a full cell in fixed mode, for example 10 pixels at size 12.
        if (b >= 0x20) glyphs.emplace_back(pen_x + cell, byte_to_utf8(b));
        pen_x += adv;
    }
    const FontSpec& spec = face.spec();
    // Line thickness follows the em size: 1 pixel at an em of 16, 2 at 28.
    int thick = std::max(1, face.em() / 14);
    Op op{[&, y](cairo_t* cr) {
        cairo_set_scaled_font(cr, face.scaled_font());
        for (const auto& [gx, u] : glyphs) {
            cairo_move_to(cr, gx, y);
            cairo_show_text(cr, u.c_str());
        }
        if (spec.underline) {
            cairo_rectangle(cr, x, y + 1, width, thick);
            cairo_fill(cr);
        }
        if (spec.strikeout) {
            cairo_rectangle(cr, x, y - m.ascent / 3, width, thick);
            cairo_fill(cr);
        }
    }};
    paint(op, t.fore, t.mode, Pattern::Solid);
    return width;
}

void Canvas::blit(const Canvas& src, const Box& source, const Box& dest, Mode mode) {
    if (source.empty() || dest.empty()) return;
    // One colour copied at its size: that colour over the part of dest the
    // source covers (a window nothing is drawn on, shown on the desktop).
    if (!src.surface_ && mode == Mode::Copy && source.width() == dest.width() && source.height() == dest.height()) {
        const Box from = intersect(source, src.bounds());
        if (from.empty()) return;
        // Shifts the part that lies within src into dest. With source {-5,0,5,10} and dest
        // {20,0,30,10}, just {0,0,5,10} exists in src, so dx = 25 fills {25,0,30,10} and the rest
        // of dest is left alone.
        const int dx = dest.left - source.left, dy = dest.top - source.top;
        fill_box({from.left + dx, from.top + dy, from.right + dx, from.bottom + dy}, src.fill_, Mode::Copy);
        return;
    }
    double sx = static_cast<double>(dest.width()) / source.width();
    double sy = static_cast<double>(dest.height()) / source.height();
    // Maps source onto dest: source {10,0,20,10} to dest {0,0,40,20} scales by 4 and 2. The clip
    // is set before scaling, while coordinates are still those of dest, and the negative offsets
    // then bring the source's corner to dest's corner.
    auto place = [&](cairo_t* cr) {
        cairo_rectangle(cr, dest.left, dest.top, dest.width(), dest.height());
        cairo_clip(cr);
        cairo_translate(cr, dest.left, dest.top);
        cairo_scale(cr, sx, sy);
        cairo_set_source_surface(cr, src.pixels(), -source.left, -source.top);
        // Nearest sampling repeats or drops whole pixels, so scaling creates no blended colours.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
    };
    if (mode == Mode::Copy) {
        cairo_t* cr = begin();
        place(cr);
        cairo_destroy(cr);
        cairo_surface_mark_dirty(pixels());
        return;
    }
    // Bitwise modes: the scaled source on a scratch canvas, then combined.
    Canvas scratch(width_, height_, 0);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width_, height_);
    {
        cairo_t* cr = cairo_create(scratch.pixels());
        // The same origin shift goes on scratch and mask, so that one (x, y) means the same pixel
        // on both and on this canvas in the loop below.
        cairo_translate(cr, ox_, oy_);
        place(cr);
        cairo_destroy(cr);
    }
    {
        cairo_t* cr = cairo_create(mask);
        cairo_translate(cr, ox_, oy_);
        // The clip is applied to the mask alone. Scratch may hold pixels outside it, but the mask
        // keeps them from being combined.
        if (clip_) {
            cairo_rectangle(cr, clip_->left, clip_->top, std::max(0, clip_->width()), std::max(0, clip_->height()));
            cairo_clip(cr);
        }
        cairo_rectangle(cr, dest.left, dest.top, dest.width(), dest.height());
        cairo_fill(cr);
        cairo_destroy(cr);
    }
    cairo_surface_flush(mask);
    cairo_surface_flush(scratch.pixels());
    cairo_surface_flush(pixels());
    const auto* m = cairo_image_surface_get_data(mask);
    int mstride = cairo_image_surface_get_stride(mask);
    const auto* s = cairo_image_surface_get_data(scratch.pixels());
    auto* d = cairo_image_surface_get_data(pixels());
    // One stride serves both images, since scratch has the same width and format as this canvas.
    int stride = cairo_image_surface_get_stride(pixels());
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(d + y * stride);
        const auto* srow = reinterpret_cast<const uint32_t*>(s + y * stride);
        for (int x = 0; x < width_; ++x)
            if (m[y * mstride + x] >= 128) row[x] = 0xFF000000u | (combine(row[x], srow[x], mode) & 0xFFFFFF);
    }
    cairo_surface_mark_dirty(pixels());
    cairo_surface_destroy(mask);
}

void Canvas::draw_pixels(const uint32_t* pixels, int width, int height, const Box& source, const Box& dest) {
    if (!pixels || width <= 0 || height <= 0) return;
    // The input rows are packed without padding and their top byte is unspecified, so they are
    // copied into a canvas with cairo's stride. That canvas then holds pixels, which makes blit
    // take its image path instead of the one-colour one.
    Canvas img(width, height, 0);
    cairo_surface_flush(img.pixels());
    auto* d = cairo_image_surface_get_data(img.pixels());
    int stride = cairo_image_surface_get_stride(img.pixels());
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(d + y * stride);
        for (int x = 0; x < width; ++x) row[x] = 0xFF000000u | (pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF);
    }
    cairo_surface_mark_dirty(img.pixels());
    blit(img, source, dest, Mode::Copy);
}

void Canvas::scroll(const Box& box, int dx, int dy) {
    // The canvas bounds are expressed in drawing coordinates by subtracting the origin, so they
    // can be cut against box.
    Box b = intersect(box, {-ox_, -oy_, width_ - ox_, height_ - oy_});
    if (b.empty()) return;
    // Source and destination overlap in a scroll, so the pixels are read from a full copy that the
    // drawing cannot alter.
    Canvas copy(width_, height_, 0);
    {
        cairo_t* cr = cairo_create(copy.pixels());
        cairo_set_source_surface(cr, pixels(), 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    cairo_t* cr = begin();
    cairo_rectangle(cr, b.left, b.top, b.width(), b.height());
    cairo_clip(cr);
    // The context is already moved by the origin, and subtracting it here leaves a pure shift of
    // (dx, dy). With dy = -10, row 0 receives what was in row 10.
    cairo_set_source_surface(cr, copy.pixels(), dx - ox_, dy - oy_);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(pixels());
}

namespace {
// Cairo calls this repeatedly with pieces of the file; closure is the vector that png_bytes passes
// in, and the pieces are appended in order.
cairo_status_t append_png(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

// Saving a canvas that is still one colour creates its image first. False means that cairo could
// not write the file.
bool Canvas::write_png(const std::string& path) const {
    cairo_surface_flush(pixels());
    return cairo_surface_write_to_png(pixels(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

std::vector<uint8_t> Canvas::png_bytes() const {
    std::vector<uint8_t> out;
    cairo_surface_flush(pixels());
    cairo_surface_write_to_png_stream(pixels(), append_png, &out);
    return out;
}

}  // namespace hs
