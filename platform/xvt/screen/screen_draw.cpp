// Drawing on the headless screen's windows, and palettes.
#include "platform/xvt/screen/screen.h"

#include <algorithm>

#include "platform/xvt/screen/screen_detail.h"

namespace hs {

using namespace detail;

// ================================================================ drawing

Tools Screen::tools_of(const Window& w) const { return to_tools(w.tools); }

// Null stands for two cases, a handle find does not know and a window that has no canvas, so a
// caller needs one check for both.
Canvas* Screen::canvas_of(WINDOW win) {
    Window* w = find(win);
    return w && w->canvas ? w->canvas.get() : nullptr;
}

// HS_DRAW calls this before each drawing. Origin and clip are state of the canvas, so both are set
// again from the window, and a window without a clip has to clear the one an earlier drawing may
// have left.
void Screen::prepare(Window& w, Canvas& c) {
    c.set_origin(0, 0);
    if (w.clip)
        c.set_clip(to_box(*w.clip));
    else
        c.set_clip(std::nullopt);
}

void Screen::set_draw_ctools(WINDOW win, const DRAW_CTOOLS& tools) {
    if (Window* w = find(win)) w->tools = tools;
}

// An unknown window gives the default tools, so a caller can read, alter and set tools without a
// check; the set is then dropped.
DRAW_CTOOLS Screen::draw_ctools(WINDOW win) const {
    const Window* w = find(win);
    return w ? w->tools : default_tools();
}

void Screen::set_cpen(WINDOW win, const CPEN& pen) {
    if (Window* w = find(win)) w->tools.pen = pen;
}

void Screen::set_cbrush(WINDOW win, const CBRUSH& brush) {
    if (Window* w = find(win)) w->tools.brush = brush;
}

void Screen::set_draw_mode(WINDOW win, int16_t mode) {
    if (Window* w = find(win)) w->tools.mode = mode;
}

void Screen::set_fore_color(WINDOW win, COLOR color) {
    if (Window* w = find(win)) w->tools.fore_color = color;
}

void Screen::set_back_color(WINDOW win, COLOR color) {
    if (Window* w = find(win)) w->tools.back_color = color;
}

// Only the window remembers the clip here. It reaches the canvas at the next drawing, through
// prepare, and a null clip takes the limit away.
void Screen::set_clip(WINDOW win, const RCT* clip) {
    Window* w = find(win);
    if (!w) return;
    if (clip)
        w->clip = *clip;
    else
        w->clip.reset();
}

std::optional<RCT> Screen::clip(WINDOW win) const {
    const Window* w = find(win);
    return w ? w->clip : std::nullopt;
}

void Screen::set_font(WINDOW win, const FontSpec& font) {
    if (Window* w = find(win)) w->font = font;
}

FontSpec Screen::font(WINDOW win) const {
    const Window* w = find(win);
    return w ? w->font : FontSpec{};
}

// The drawing statement runs with c (the canvas), t (the tools) and w_ (the window) in scope. The
// return inside leaves the calling method, not just the macro, so with no window or no canvas the
// code after HS_DRAW is skipped too.
#define HS_DRAW(win, ...)                 \
    do {                                   \
        Window* w_ = find(win);            \
        if (!w_ || !w_->canvas) return;    \
        Canvas& c = *w_->canvas;           \
        prepare(*w_, c);                   \
        Tools t = tools_of(*w_);           \
        __VA_ARGS__;                       \
    } while (0)

// A figure drawn with a hollow pen and a hollow brush leaves no pixel:
// nothing of the drawing is entered.
namespace {
bool leaves_mark(int16_t pat) { return pat != PAT_NONE && pat != PAT_HOLLOW; }
}  // namespace
// One marking tool is enough: a hollow pen with a solid brush still draws. As in HS_DRAW, the
// return leaves the calling method.
#define HS_FIGURE(win, ...)                                                                      \
    do {                                                                                         \
        Window* f_ = find(win);                                                                  \
        if (!f_ || !(leaves_mark(f_->tools.pen.pat) || leaves_mark(f_->tools.brush.pat))) return; \
        HS_DRAW(win, __VA_ARGS__);                                                               \
    } while (0)
// For figures without an inside the brush does not count, so a solid brush does not save an arc
// whose pen is hollow.
#define HS_LINE(win, ...)                                       \
    do {                                                        \
        Window* f_ = find(win);                                 \
        if (!f_ || !leaves_mark(f_->tools.pen.pat)) return;     \
        HS_DRAW(win, __VA_ARGS__);                              \
    } while (0)

// The fill takes its colour from the argument and not from the tools, so t stays unused; the cast
// keeps the compiler quiet about it.
void Screen::clear(WINDOW win, COLOR color) { HS_DRAW(win, (void)t; c.fill_box(c.bounds(), to_rgb(color))); }
void Screen::draw_rect(WINDOW win, const RCT& r) { HS_FIGURE(win, c.rect(to_box(r), t)); }
void Screen::draw_round_rect(WINDOW win, const RCT& r, int ow, int oh) {
    HS_FIGURE(win, c.round_rect(to_box(r), ow, oh, t));
}
void Screen::draw_oval(WINDOW win, const RCT& r) { HS_FIGURE(win, c.oval(to_box(r), t)); }
// A PNT holds v before h, while the canvas takes x before y, so the members are handed over by
// name.
void Screen::draw_arc(WINDOW win, const RCT& r, PNT a, PNT b) {
    HS_LINE(win, c.arc(to_box(r), {a.h, a.v}, {b.h, b.v}, t));
}
void Screen::draw_pie(WINDOW win, const RCT& r, PNT a, PNT b) {
    HS_FIGURE(win, c.pie(to_box(r), {a.h, a.v}, {b.h, b.v}, t));
}
void Screen::draw_set_pos(WINDOW win, PNT p) {
    if (Window* w = find(win)) w->pen_pos = p;
}
// HS_LINE would return on a hollow pen before the pen position moves, and the next line would
// start at the wrong place. HS_DRAW runs both statements whatever the pen is.
void Screen::draw_line(WINDOW win, PNT to) {
    HS_DRAW(win, c.line({w_->pen_pos.h, w_->pen_pos.v}, {to.h, to.v}, t); w_->pen_pos = to);
}
// A null pts gives an empty list whatever n says, and so does an n of zero or less.
void Screen::draw_polyline(WINDOW win, const PNT* pts, int n) {
    std::vector<Point> v;
    for (int i = 0; pts && i < n; ++i) v.push_back({pts[i].h, pts[i].v});
    HS_DRAW(win, c.polyline(v, t));
}
void Screen::draw_polygon(WINDOW win, const PNT* pts, int n) {
    std::vector<Point> v;
    for (int i = 0; pts && i < n; ++i) v.push_back({pts[i].h, pts[i].v});
    HS_FIGURE(win, c.polygon(v, t));
}
// Text for a print window is also recorded with its page, place, colour and weight. That happens
// before HS_DRAW, so the record is made even when the window has no canvas.
void Screen::draw_text(WINDOW win, int x, int y, std::string_view text) {
    if (const Window* p = find(win); p && p->type == W_PRINT)
        printed_.push_back({print_page_, x, y, std::string(text), p->tools.fore_color, p->font.bold});
    HS_DRAW(win, c.text(x, y, text, fonts_.face(w_->font), t));
}
// Without src the whole image is taken. Without dest it is drawn at the source box's own place and
// size: a src of (10,10)-(20,20) lands on (10,10)-(20,20).
void Screen::draw_pixels(WINDOW win, const uint32_t* px, int width, int height, const RCT* dest, const RCT* src) {
    Box s = src ? to_box(*src) : Box{0, 0, width, height};
    Box d = dest ? to_box(*dest) : s;
    HS_DRAW(win, (void)t; c.draw_pixels(px, width, height, s, d));
}
// The source is read straight from the pixmap's canvas, and the destination window's drawing mode
// goes along with the copy. A window is not copied onto itself.
void Screen::draw_pixmap(WINDOW win, WINDOW pixmap, const RCT& dest, const RCT& src) {
    Canvas* p = canvas_of(pixmap);
    if (!p || pixmap == win) return;
    HS_DRAW(win, c.blit(*p, to_box(src), to_box(dest), t.mode));
}
void Screen::draw_icon(WINDOW win, int x, int y, int16_t icon_id) {
    // Icons of the application's resources are drawn by the application; a
    // display icon is a framed tile marked with its id.
    HS_DRAW(win, {
        Tools frame = t;
        frame.mode = Mode::Copy;
        frame.pen = Pen{};
        frame.brush = Brush{Pattern::Solid, 0xFFFFE0};
        c.rect({x, y, x + 32, y + 32}, frame);
        frame.fore = 0x000080;
        frame.opaque_text = false;
        c.text(x + 3, y + 20, std::to_string(icon_id), fonts_.face({"system", 7}), frame);
    });
}
void Screen::scroll_rect(WINDOW win, const RCT& r, int dh, int dv, bool uncovered) {
    // A window without a canvas ends the method here, so neither the queue nor the uncovered
    // strips are touched for it.
    HS_DRAW(win, (void)t; c.scroll(to_box(r), dh, dv));
    // An update still waiting must follow the pixels it was meant for. This runs before the strips
    // are invalidated, since their rectangles are already in place and must not be shifted.
    for (Queued& q : queue_)
        if (q.win == win && q.ev.type == E_UPDATE) {
            RCT& u = q.ev.v.update.rct;
            u = rct(u.left + dh, u.top + dv, u.right + dh, u.bottom + dv);
        }
    if (!uncovered) return;
    // The strips the move uncovered need drawing.
    Box b = to_box(r);
    auto strip = [&](int l, int t, int rr, int bb) {
        RCT x = rct(l, t, rr, bb);
        invalidate(win, &x);
    };
    // With a box from 0 to 100 across, dh = -10 uncovers 90 to 100 and dh = 10 uncovers 0 to 10.
    // When both dh and dv are set, two strips are asked for and post merges them into one update.
    if (dh > 0) strip(b.left, b.top, b.left + dh, b.bottom);
    if (dh < 0) strip(b.right + dh, b.top, b.right, b.bottom);
    if (dv > 0) strip(b.left, b.top, b.right, b.top + dv);
    if (dv < 0) strip(b.left, b.bottom + dv, b.right, b.bottom);
}
#undef HS_DRAW

void Screen::invalidate(WINDOW win, const RCT* r) {
    Window* w = find(win);
    // A pixmap, a print window, a hidden window or one without a canvas has nothing on show to
    // repaint, so no update is queued.
    if (!w || !w->canvas || w->type == W_PIXMAP || w->type == W_PRINT || !w->visible) return;
    RCT full = client_rect(win);
    // Cut to the client area first: a rectangle wholly outside it comes out empty and queues
    // nothing.
    RCT area = r ? to_rct(intersect(to_box(*r), to_box(full))) : full;
    if (to_box(area).empty()) return;
    EVENT ev{};
    ev.type = E_UPDATE;
    ev.v.update.rct = area;
    post(win, ev);
}

// Delivers the window's waiting update at once, ahead of whatever else is queued, and does nothing
// when none waits.
void Screen::update(WINDOW win) {
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
        if (it->win == win && it->ev.type == E_UPDATE) {
            // Copied and erased before delivery, because the handler may post events and change
            // the queue under the iterator.
            EVENT ev = it->ev;
            queue_.erase(it);
            deliver(win, ev);
            return;
        }
}

bool Screen::update_pending(WINDOW win, const RCT* r) const {
    // The first update found decides, as post folds a window's updates into one entry.
    for (const Queued& q : queue_)
        if (q.win == win && q.ev.type == E_UPDATE)
            return !r || !intersect(to_box(*r), to_box(q.ev.v.update.rct)).empty();
    return false;
}

WINDOW Screen::pixmap_create(WINDOW parent, int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return NULL_WIN;
    // An unknown parent is replaced by the screen window. Sizes outside 1 to 8192 have been turned
    // away above.
    Window& p = make(W_PIXMAP, rct(0, 0, width, height), "", valid(parent) ? parent : screen_);
    p.visible = false;
    return p.handle;
}

int Screen::text_width(WINDOW win, std::string_view text) {
    const Window* w = find(win);
    return fonts_.face(w ? w->font : FontSpec{}).text_width(text);
}

// =============================================================== palettes

XVT_PALETTE Screen::palette_create(int16_t type) {
    // Handles are stepped numbers from a counter and serve as keys of palettes_; they are not
    // addresses of anything.
    next_handle_ += 0x10;
    auto h = reinterpret_cast<XVT_PALETTE>(next_handle_);
    palettes_[h].type = type;
    return h;
}

void Screen::palette_destroy(XVT_PALETTE p) { palettes_.erase(p); }

// The pointer leads into palettes_ itself, so it must not be used after palette_destroy on the
// same handle.
Palette* Screen::palette(XVT_PALETTE p) {
    auto it = palettes_.find(p);
    return it == palettes_.end() ? nullptr : &it->second;
}

}  // namespace hs
