// Drawing on windows, fonts, text edits and images.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/xvt/xvt_api.h"
#include "programs/dovovavo/binding/table.h"

using namespace dvv;

namespace {

// The screen and the screen's window for a drawing call, or false.
bool target(const char* function, WINDOW win, hs::Screen** s, WINDOW* w) {
    *s = enter(function);
    *w = screen_win(win, function);
    // Both results are stored before this test, so the caller's variables are set even when the
    // answer is false.
    return *s && *w;
}

}  // namespace

// Declares s and w in the calling function and returns from it when either is missing, so it fits
// only functions returning void, once per scope. The open return at the end takes the semicolon
// written after the macro. Functions that answer a value call target themselves.
#define DVV_TARGET(fn, win)      \
    hs::Screen* s = nullptr;     \
    WINDOW w = NULL_WIN;         \
    if (!target(fn, win, &s, &w)) return

void xvt_dwin_clear(WINDOW win, COLOR color) {
    DVV_TARGET("xvt_dwin_clear", win);
    s->clear(w, color);
}

void xvt_dwin_draw_rect(WINDOW win, const RCT* rct) {
    DVV_TARGET("xvt_dwin_draw_rect", win);
    // A null rectangle draws nothing; the other shapes below keep the same rule.
    if (rct) s->draw_rect(w, *rct);
}

void xvt_dwin_draw_roundrect(WINDOW win, const RCT* rct, int oval_width, int oval_height) {
    DVV_TARGET("xvt_dwin_draw_roundrect", win);
    if (rct) s->draw_round_rect(w, *rct, oval_width, oval_height);
}

void xvt_dwin_draw_oval(WINDOW win, const RCT* rct) {
    DVV_TARGET("xvt_dwin_draw_oval", win);
    if (rct) s->draw_oval(w, *rct);
}

void xvt_dwin_draw_arc(WINDOW win, const RCT* rct, int start_x, int start_y, int stop_x, int stop_y) {
    DVV_TARGET("xvt_dwin_draw_arc", win);
    // The points arrive as x, y but PNT holds the vertical part first, hence the swap: start 10,
    // 20 becomes PNT{20, 10}. The pie below does the same.
    if (rct) s->draw_arc(w, *rct, PNT{int16_t(start_y), int16_t(start_x)}, PNT{int16_t(stop_y), int16_t(stop_x)});
}

void xvt_dwin_draw_pie(WINDOW win, const RCT* rct, int start_x, int start_y, int stop_x, int stop_y) {
    DVV_TARGET("xvt_dwin_draw_pie", win);
    if (rct) s->draw_pie(w, *rct, PNT{int16_t(start_y), int16_t(start_x)}, PNT{int16_t(stop_y), int16_t(stop_x)});
}

// Sets where the next xvt_dwin_draw_line starts, so it has to come before the line.
void xvt_dwin_draw_set_pos(WINDOW win, PNT pnt) {
    DVV_TARGET("xvt_dwin_draw_set_pos", win);
    s->draw_set_pos(w, pnt);
}

void xvt_dwin_draw_line(WINDOW win, PNT pnt) {
    DVV_TARGET("xvt_dwin_draw_line", win);
    s->draw_line(w, pnt);
}

void xvt_dwin_draw_polygon(WINDOW win, const PNT* points, int count) {
    DVV_TARGET("xvt_dwin_draw_polygon", win);
    // A null array or a count of 0 or less is dropped here, before the screen would read any
    // point.
    if (points && count > 0) s->draw_polygon(w, points, count);
}

void xvt_dwin_draw_polyline(WINDOW win, const PNT* points, int count) {
    DVV_TARGET("xvt_dwin_draw_polyline", win);
    if (points && count > 0) s->draw_polyline(w, points, count);
}

void xvt_dwin_draw_text(WINDOW win, int x, int y, const char* text, int len) {
    DVV_TARGET("xvt_dwin_draw_text", win);
    if (!text) return;
    // The view measures up to the NUL, so the text must be terminated even when len is given.
    std::string_view t(text);
    // A negative len means the whole text. A len beyond the end is harmless, since substr stops
    // there: "abc" with 10 draws three characters.
    if (len >= 0) t = t.substr(0, size_t(len));
    s->draw_text(w, x, y, t);
}

void xvt_dwin_set_clip(WINDOW win, const RCT* rct) {
    DVV_TARGET("xvt_dwin_set_clip", win);
    // Null is passed on rather than dropped, unlike in the drawing calls: it is the XVT way to
    // lift the clip.
    s->set_clip(w, rct);
}

void xvt_dwin_set_draw_ctools(WINDOW win, const DRAW_CTOOLS* ctools) {
    DVV_TARGET("xvt_dwin_set_draw_ctools", win);
    if (ctools) s->set_draw_ctools(w, *ctools);
}

// Fills the caller's struct and returns the same pointer. On failure it returns null and leaves
// the struct untouched.
DRAW_CTOOLS* xvt_dwin_get_draw_ctools(WINDOW win, DRAW_CTOOLS* ctools) {
    hs::Screen* s = nullptr;
    WINDOW w = NULL_WIN;
    if (!target("xvt_dwin_get_draw_ctools", win, &s, &w) || !ctools) return nullptr;
    *ctools = s->draw_ctools(w);
    return ctools;
}

void xvt_dwin_set_cpen(WINDOW win, const CPEN* pen) {
    DVV_TARGET("xvt_dwin_set_cpen", win);
    if (pen) s->set_cpen(w, *pen);
}

// The standard pens: 1 black, 2 hollow, 3 rubber band (dashed), 4 white.
void xvt_dwin_set_std_cpen(WINDOW win, long pen) {
    DVV_TARGET("xvt_dwin_set_std_cpen", win);
    // Starts as pen 1, and each test changes only what differs: pen 3 stays 1 wide and black but
    // becomes a dashed rubber band. A number outside 2 to 4 leaves the solid black pen.
    CPEN p{1, PAT_SOLID, P_SOLID, COLOR_BLACK};
    if (pen == 2) p.pat = PAT_HOLLOW;
    if (pen == 3) p.pat = PAT_RUBBER, p.style = P_DASH;
    if (pen == 4) p.color = COLOR_WHITE;
    s->set_cpen(w, p);
}

void xvt_dwin_set_cbrush(WINDOW win, const CBRUSH* brush) {
    DVV_TARGET("xvt_dwin_set_cbrush", win);
    if (brush) s->set_cbrush(w, *brush);
}

void xvt_dwin_set_fore_color(WINDOW win, COLOR color) {
    DVV_TARGET("xvt_dwin_set_fore_color", win);
    s->set_fore_color(w, color);
}

void xvt_dwin_set_back_color(WINDOW win, COLOR color) {
    DVV_TARGET("xvt_dwin_set_back_color", win);
    s->set_back_color(w, color);
}

void xvt_dwin_set_draw_mode(WINDOW win, int16_t mode) {
    DVV_TARGET("xvt_dwin_set_draw_mode", win);
    s->set_draw_mode(w, mode);
}

void xvt_dwin_invalidate_rect(WINDOW win, const RCT* rct) {
    DVV_TARGET("xvt_dwin_invalidate_rect", win);
    // A null rectangle goes through to the screen, so it must not be filtered out here as the
    // drawing calls do.
    s->invalidate(w, rct);
}

void xvt_dwin_scroll_rect(WINDOW win, const RCT* rct, int dh, int dv) {
    DVV_TARGET("xvt_dwin_scroll_rect", win);
    if (rct) s->scroll_rect(w, *rct, dh, dv);
}

void xvt_dwin_update(WINDOW win) {
    DVV_TARGET("xvt_dwin_update", win);
    s->update(w);
}

void xvt_dwin_set_font(WINDOW win, XVT_FNTID font) {
    DVV_TARGET("xvt_dwin_set_font", win);
    // The screen is given the spec behind the handle, never the handle itself. An unknown font
    // leaves the window's font as it was.
    if (hs::FontSpec* f = font_of(font, "xvt_dwin_set_font")) s->set_font(w, *f);
}

void xvt_dwin_get_font_metrics(WINDOW win, int* leading, int* ascent, int* descent) {
    hs::Screen* s = nullptr;
    WINDOW w = NULL_WIN;
    // Stays at its default values when the screen or window is missing; the results are written
    // even then, each one only if the caller asked for it.
    hs::FontMetrics m;
    if (target("xvt_dwin_get_font_metrics", win, &s, &w)) m = s->face(s->font(w)).metrics();
    if (leading) *leading = m.leading;
    if (ascent) *ascent = m.ascent;
    if (descent) *descent = m.descent;
}

// Widths add up character by character, as the display's width table
// gives them to the remote copy.
int xvt_dwin_get_text_width(WINDOW win, const char* text, int len) {
    hs::Screen* s = nullptr;
    WINDOW w = NULL_WIN;
    if (!target("xvt_dwin_get_text_width", win, &s, &w) || !text) return 0;
    const hs::FontMetrics& m = s->face(s->font(w)).metrics();
    int width = 0;
    // The cast keeps characters above 127 from becoming negative indexes where char is signed. The
    // NUL ends the sum even when len is larger; widths of 6 and 7 for "ab" give 13.
    for (int i = 0; text[i] && (len < 0 || i < len); ++i) width += m.widths[uint8_t(text[i])];
    return width;
}

// ------------------------------------------------------------------ fonts

XVT_FNTID xvt_font_create(void) {
    // A new font has the entry's default spec and is mapped to no window until xvt_font_map.
    if (!enter("xvt_font_create")) return NULL_FNTID;
    return reinterpret_cast<XVT_FNTID>(add(Entry(Kind::font)));
}

void xvt_font_destroy(XVT_FNTID font) {
    enter("xvt_font_destroy");
    // The lookup checks the kind first, so a window or image handle passed here by mistake is not
    // dropped.
    if (lookup(font, Kind::font, "xvt_font_destroy")) drop(reinterpret_cast<uintptr_t>(font));
}

void xvt_font_set_family(XVT_FNTID font, const char* family) {
    enter("xvt_font_set_family");
    // A null or empty name becomes "system", so this call never leaves the family blank.
    if (hs::FontSpec* f = font_of(font, "xvt_font_set_family")) f->family = family && *family ? family : "system";
}

void xvt_font_set_size(XVT_FNTID font, long size) {
    enter("xvt_font_set_size");
    // Clamped while still a long, so the narrowing to int cannot overflow: 0 becomes 1 and 1000
    // becomes 400.
    if (hs::FontSpec* f = font_of(font, "xvt_font_set_size")) f->size = int(std::clamp<long>(size, 1, 400));
}

void xvt_font_set_style(XVT_FNTID font, XVT_FONT_STYLE_MASK style) {
    enter("xvt_font_set_style");
    // The whole spec is rebuilt from the present family and size, so the new style replaces the
    // old one instead of adding to it.
    if (hs::FontSpec* f = font_of(font, "xvt_font_set_style")) *f = hs::font_spec(f->family, f->size, style);
}

void xvt_font_map(XVT_FNTID font, WINDOW win) {
    enter("xvt_font_map");
    Entry* e = lookup(font, Kind::font, "xvt_font_map");
    // Stores the binding's handle, not the screen's, because xvt_font_get_win gives it back to the
    // caller. A null or unknown window leaves the earlier mapping in place.
    if (win && screen_win(win, "xvt_font_map") && e) e->mapped = win;
}

WINDOW xvt_font_get_win(XVT_FNTID font) {
    enter("xvt_font_get_win");
    const Entry* e = lookup(font, Kind::font, "xvt_font_get_win");
    // A window closed since is no window (handles are never reused).
    if (!e || !e->mapped) return NULL_WIN;
    const auto& entries = state().entries;
    // Searches the table directly instead of through screen_win, since a window that has closed in
    // the meantime is an expected case here and not a bad handle from the caller.
    const auto w = entries.find(reinterpret_cast<uintptr_t>(e->mapped));
    return w != entries.end() && w->second.kind == Kind::window ? e->mapped : NULL_WIN;
}

// The same answer as xvt_dwin_get_font_metrics, but for a font handle with no window needed. An
// unknown font gives the default metrics.
void xvt_font_get_metrics(XVT_FNTID font, int* leading, int* ascent, int* descent) {
    hs::Screen* s = enter("xvt_font_get_metrics");
    hs::FontSpec* f = font_of(font, "xvt_font_get_metrics");
    hs::FontMetrics m;
    if (s && f) m = s->face(*f).metrics();
    if (leading) *leading = m.leading;
    if (ascent) *ascent = m.ascent;
    if (descent) *descent = m.descent;
}

// ------------------------------------------------------------- text edits
// The screen's editor shows a text from its first line: scrolling is
// accepted and changes nothing there.

TXEDIT xvt_tx_create(WINDOW win, const RCT* rect, TX_ATTR attrs, XVT_FNTID font, int margin, int limit) {
    hs::Screen* s = enter("xvt_tx_create");
    WINDOW w = screen_win(win, "xvt_tx_create");
    if (!s || !w || !rect) return NULL_TXEDIT;
    // No font, or one that is not known, means the default spec: the text edit is still made.
    hs::FontSpec* f = font ? font_of(font, "xvt_tx_create") : nullptr;
    TXEDIT t = s->tx_create(w, *rect, attrs, f ? *f : hs::FontSpec{}, margin, limit);
    if (!t) return NULL_TXEDIT;
    // The entry is added only once the screen has made the text edit, so a failure leaves nothing
    // in the table. The caller gets the entry's handle; the screen's own stays inside it.
    Entry e(Kind::text_edit);
    e.tx = t;
    return reinterpret_cast<TXEDIT>(add(std::move(e)));
}

namespace {

// Goes from the caller's handle to the table entry and from there to the screen's text edit; null
// when any step fails. The pointer belongs to the screen and must not be used after tx_destroy.
hs::TextEdit* text_edit(TXEDIT tx, const char* function, hs::Screen** s) {
    *s = enter(function);
    Entry* e = lookup(tx, Kind::text_edit, function);
    return *s && e ? (*s)->tx(e->tx) : nullptr;
}

}  // namespace

// The screen's text edit is found through the table entry, so it has to be destroyed before the
// entry is dropped.
void xvt_tx_destroy(TXEDIT tx) {
    hs::Screen* s = nullptr;
    if (hs::TextEdit* t = text_edit(tx, "xvt_tx_destroy", &s)) s->tx_destroy(t->handle);
    if (state().entries.count(reinterpret_cast<uintptr_t>(tx))) drop(reinterpret_cast<uintptr_t>(tx));
}

BOOLEAN xvt_tx_add_par(TXEDIT tx, T_PNUM par, const char* text) {
    hs::Screen* s = nullptr;
    hs::TextEdit* t = text_edit(tx, "xvt_tx_add_par", &s);
    return t && text && s->tx_add_par(t->handle, par, text) ? TRUE : FALSE;
}

T_PNUM xvt_tx_get_num_pars(TXEDIT tx) {
    hs::Screen* s = nullptr;
    hs::TextEdit* t = text_edit(tx, "xvt_tx_get_num_pars", &s);
    // The count is capped at 65535: 70000 paragraphs answer 65535.
    return t ? T_PNUM(std::min<size_t>(t->pars.size(), 0xffff)) : 0;
}

// The paragraph's text (paragraphs are not wrapped into lines here: line 0
// is the whole paragraph), held until the next read.
char* xvt_tx_get_line(TXEDIT tx, T_PNUM par, int16_t action, T_LNUM line, int* length) {
    // One buffer serves all text edits, so a read from one replaces the line last returned for
    // another. Callers copy what they want to keep.
    static std::string held;
    hs::Screen* s = nullptr;
    hs::TextEdit* t = text_edit(tx, "xvt_tx_get_line", &s);
    if (length) *length = 0;
    // Paragraphs count from 0: with three of them, 0 to 2 are read and 3 gives null. The length
    // was already set to 0, so a failed read does not leave an old value there.
    if (!t || action != TX_LINE_READ || line != 0 || par >= t->pars.size()) return nullptr;
    held = t->pars[par];
    if (length) *length = int(held.size());
    return held.data();
}

BOOLEAN xvt_tx_clear(TXEDIT tx) {
    hs::Screen* s = nullptr;
    hs::TextEdit* t = text_edit(tx, "xvt_tx_clear", &s);
    return t && s->tx_clear(t->handle) ? TRUE : FALSE;
}

void xvt_tx_move(TXEDIT tx, const RCT* rect) {
    hs::Screen* s = nullptr;
    hs::TextEdit* t = text_edit(tx, "xvt_tx_move", &s);
    if (!t || !rect) return;
    // The old area is invalidated before the rectangle is replaced, so that what was drawn there
    // is repainted; the second call covers the new place. After the assignment the old area would
    // be lost.
    s->invalidate(t->win, &t->rect);
    t->rect = *rect;
    s->invalidate(t->win, &t->rect);
}

void xvt_tx_set_font(TXEDIT tx, XVT_FNTID font) {
    hs::Screen* s = nullptr;
    hs::TextEdit* t = text_edit(tx, "xvt_tx_set_font", &s);
    // The font is looked up only when the text edit exists and a font was given; otherwise nothing
    // changes.
    hs::FontSpec* f = t && font ? font_of(font, "xvt_tx_set_font") : nullptr;
    if (!f) return;
    t->font = *f;
    s->invalidate(t->win, &t->rect);
}

void xvt_tx_set_colors(TXEDIT tx, COLOR text, COLOR back, COLOR frame) {
    hs::Screen* s = nullptr;
    hs::TextEdit* t = text_edit(tx, "xvt_tx_set_colors", &s);
    if (!t) return;
    t->fore = text, t->back = back, t->frame = frame;
    // The colours are written straight into the screen's text edit, which asks for no repaint by
    // itself, so the area is invalidated here.
    s->invalidate(t->win, &t->rect);
}

void xvt_tx_scroll_vert(TXEDIT tx, int delta) {
    hs::Screen* s = nullptr;
    hs::TextEdit* t = text_edit(tx, "xvt_tx_scroll_vert", &s);
    if (t) s->tx_scroll_vert(t->handle, delta);
}

// A key typed into the window reaches its active text edit: TRUE when the
// text edit took it.
BOOLEAN xvt_tx_process_event(WINDOW win, EVENT* ev) {
    hs::Screen* s = nullptr;
    WINDOW w = NULL_WIN;
    // The tests run left to right, so the event is dereferenced only when it is not null and the
    // window was found.
    return ev && target("xvt_tx_process_event", win, &s, &w) && s->tx_process_event(w, *ev) ? TRUE : FALSE;
}

// The text edit that takes the keys typed into its window.
void xvt_tx_set_active(TXEDIT tx) {
    hs::Screen* s = nullptr;
    hs::TextEdit* t = text_edit(tx, "xvt_tx_set_active", &s);
    if (t) s->tx_set_active(t->handle);
}

// ------------------------------------------------------------------ images

XVT_IMAGE xvt_image_create(int16_t format, int16_t width, int16_t height, long) {
    if (!enter("xvt_image_create")) return NULL_IMAGE;
    // The image is made before its entry, so a refused format or size returns without using up a
    // handle.
    XVT_LIMAGE img = xvt_limage_create(format, width, height);
    if (!img) return NULL_IMAGE;
    Entry e(Kind::image);
    e.image = img;
    return reinterpret_cast<XVT_IMAGE>(add(std::move(e)));
}

void xvt_image_destroy(XVT_IMAGE image) {
    enter("xvt_image_destroy");
    if (lookup(image, Kind::image, "xvt_image_destroy")) drop(reinterpret_cast<uintptr_t>(image));
}

void xvt_image_set_pixel(XVT_IMAGE image, int16_t x, int16_t y, COLOR color) {
    enter("xvt_image_set_pixel");
    if (Entry* e = lookup(image, Kind::image, "xvt_image_set_pixel")) xvt_limage_set_pixel(e->image, x, y, color);
}

void xvt_dwin_draw_image(WINDOW win, XVT_IMAGE image, const RCT* dest, const RCT* source) {
    DVV_TARGET("xvt_dwin_draw_image", win);
    Entry* e = lookup(image, Kind::image, "xvt_dwin_draw_image");
    if (!e) return;
    int16_t width = 0, height = 0;
    // Both sizes start at 0, and the buffer size below takes a negative one as 0, so it cannot
    // turn into a huge unsigned number.
    xvt_limage_get_dimensions(e->image, &width, &height);
    // Every pixel is written below: the buffer is not cleared first (a
    // picture's worth of stores more, under the sanitizers a large cost).
    auto pixels =
        std::make_unique_for_overwrite<uint32_t[]>(size_t(std::max<int>(width, 0)) * size_t(std::max<int>(height, 0)));
    // Pixels are stored row by row without padding: in a picture 10 wide, x = 3, y = 2 lands at
    // index 23. draw_pixels receives the same width and height to read them back.
    for (int16_t y = 0; y < height; ++y)
        for (int16_t x = 0; x < width; ++x) pixels[size_t(y) * size_t(width) + size_t(x)] = xvt_limage_get_pixel(e->image, x, y);
    s->draw_pixels(w, pixels.get(), width, height, dest, source);
}
