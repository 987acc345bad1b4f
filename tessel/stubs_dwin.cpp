// Drawing stubs with their mirrors: drawing tools, clip, the window's
// current font and its width table, and updates merged locally.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/xvt/api/dwin.h"
#include "tessel/core/log.h"
#include "tessel/icons.h"
#include "tessel/image_send.h"
#include "tessel/stubs_common.h"
#include "tessel/stubs_image.h"

using namespace tsl::stubs;
namespace rq = tsl::rq;

namespace {

// A rectangle with all four edges at -1 stands for "not set". The clip and update mirrors use it,
// so an ordinary empty rectangle such as {0, 0, 0, 0} still counts as set.
bool is_none(const RCT& r) { return r.top == -1 && r.left == -1 && r.bottom == -1 && r.right == -1; }
bool same(const RCT& a, const RCT& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Whether a drawing into target can show through the window's clip.
bool visible_in_clip(const TSL_WIN_REC* w, const RCT* target) {
    // A null target goes through, leaving the decision to the display, and so does every drawing
    // while no clip is recorded. Only a rectangle wholly outside the mirrored clip is dropped,
    // which saves the message.
    if (!target || is_none(w->clip)) return true;
    RCT out;
    return xvt_rect_intersect(&out, target, &w->clip) != 0;
}

bool pen_equal(const CPEN& a, const CPEN& b) {
    return a.width == b.width && a.pat == b.pat && a.style == b.style && a.color == b.color;
}
bool brush_equal(const CBRUSH& a, const CBRUSH& b) { return a.pat == b.pat && a.color == b.color; }
// Compared field by field, so that bytes which belong to no field cannot make two equal tool sets
// differ and cause a needless send.
bool tools_equal(const DRAW_CTOOLS& a, const DRAW_CTOOLS& b) {
    return pen_equal(a.pen, b.pen) && brush_equal(a.brush, b.brush) && a.mode == b.mode &&
           a.fore_color == b.fore_color && a.back_color == b.back_color && a.opaque_text == b.opaque_text;
}

// The connection and window record that nearly every stub here starts from. The test looks at w
// alone, so link may be used only after it has passed. Both pointers are good only until the next
// wait: a handler run meanwhile may destroy the window, so w is looked up again with win_rec after
// a stub_call.
struct Target {
    TSL_STUB_LINK* link;
    TSL_WIN_REC* w;
    explicit operator bool() const { return w != nullptr; }
};
Target target(WINDOW win) {
    TSL_STUB_LINK* link = tsl_stub_link();
    return Target{link, win_rec(link, win)};
}

void queue_update(TSL_STUB_LINK* link, TSL_WIN_REC* w, const RCT& r) {
    // Without an inbound side there is no queue to raise the event in, so the update is dropped
    // silently.
    if (!link->inbound) return;
    EVENT ev{};
    ev.type = E_UPDATE;
    ev.v.update.rct = r;
    // Its "Done Processing" goes to the display as an event's does: the
    // log names it beside the display's events, so that every answer can be
    // told whose it is.
    if (tsl_queue_event(link->inbound, 1, w, 0, &ev, nullptr) == 1)
        tsl_log(tsl_stub_log(link), "-->EVENT RAISED HERE:E_UPDATE");
}

// Creates the window's font record on first use, so a window that never touches its font holds
// none. The result can still be null when no record could be made, which is why callers test it.
TSL_FONT_REC* current_font(TSL_WIN_REC* w) {
    if (!w->font) w->font = tsl_font_rec_new();
    return w->font;
}

}  // namespace

// ------------------------------------------------------------ plain drawing

void xvt_dwin_clear(WINDOW win, COLOR color) {
    if (Target t = target(win)) tsl::stub_send<rq::xvt_dwin_clear>(t.link, t.w->id, color);
}

void xvt_dwin_draw_aline(WINDOW win, const PNT* pnt, BOOLEAN arrow_start, BOOLEAN arrow_end) {
    Target t = target(win);
    if (t && pnt) tsl::stub_send<rq::xvt_dwin_draw_aline>(t.link, t.w->id, *pnt, uint16_t(arrow_start), uint16_t(arrow_end));
}

void xvt_dwin_draw_arc(WINDOW win, const RCT* rct, int sx, int sy, int ex, int ey) {
    Target t = target(win);
    // The test uses the whole bounding rectangle, not the arc itself. An arc whose rectangle
    // touches the clip is sent even if its own curve lies outside, so the test can send too much
    // but does not lose a visible part.
    if (t && visible_in_clip(t.w, rct))
        tsl::stub_send<rq::xvt_dwin_draw_arc>(t.link, t.w->id, rct, int16_t(sx), int16_t(sy), int16_t(ex), int16_t(ey));
}

void xvt_dwin_draw_pie(WINDOW win, const RCT* rct, int sx, int sy, int ex, int ey) {
    Target t = target(win);
    if (t && visible_in_clip(t.w, rct))
        tsl::stub_send<rq::xvt_dwin_draw_pie>(t.link, t.w->id, rct, int16_t(sx), int16_t(sy), int16_t(ex), int16_t(ey));
}

// Icons of 28001 and above are the display's; the program's own are
// rendered here and drawn from the icon cache.
void xvt_dwin_draw_icon(WINDOW win, int x, int y, int rid) {
    Target t = target(win);
    if (!t) return;
    if (rid >= 28001)
        tsl::stub_send<rq::xvt_dwin_draw_icon>(t.link, t.w->id, int16_t(x), int16_t(y), int16_t(rid));
    else
        tsl_draw_local_icon(t.link, win, x, y, rid);
}

// The display draws its copy of the image; what changed on this side since
// the last upload follows the request at once.
void xvt_dwin_draw_image(WINDOW win, XVT_IMAGE image, const RCT* dest, const RCT* source) {
    Target t = target(win);
    TSL_IMAGE_REC* m = tsl_image_mirror_of(image);
    if (!t || !m || !m->image || !visible_in_clip(t.w, dest)) return;
    TSL_STUB_LINK* link = t.link;
    TSL_TRANSFER_LINK* transfer = link->transfer;
    // Without a way to upload, nothing is announced that would not follow.
    bool pixels = transfer && m->pixels_dirty;
    // A full upload takes precedence over a palette one: with both flags dirty, only pixels is
    // announced, and a successful upload clears both flags below. The two announcements are
    // therefore never both set.
    bool palette = transfer && !pixels && m->palette_dirty;
    // Both ids are taken before anything is sent, because the upload may wait and the records may
    // be gone afterwards. The image id is then resolved again and must still lead to the same
    // record before its flags are written.
    const uint32_t window_id = t.w->id, image_id = m->id;
    tsl::stub_send<rq::xvt_dwin_draw_image>(link, window_id, image_id, dest, source, uint16_t(pixels),
                                            uint16_t(palette));
    if (pixels) {
        int sent = tsl_send_image(transfer, window_id, m->image);
        // The offer's wait may have run handlers that destroyed the image.
        if (!sent || !tsl_stub_alive(link) ||
            link->objects->handles.resolve(image_id, TSL_ID_IMAGE) != static_cast<void*>(m))
            return;
        // Reached only after a successful upload. A failed one returns above with the flags still
        // dirty, so the next draw offers the pixels again.
        m->pixels_dirty = 0;
        m->palette_dirty = 0;
    } else if (palette) {
        // Sent again with every draw until a full upload clears the flag.
        tsl_send_image_palette(transfer, window_id, m->image);
    }
}

void xvt_dwin_draw_line(WINDOW win, PNT pnt) {
    if (Target t = target(win)) tsl::stub_send<rq::xvt_dwin_draw_line>(t.link, t.w->id, pnt);
}

void xvt_dwin_draw_set_pos(WINDOW win, PNT pnt) {
    if (Target t = target(win)) tsl::stub_send<rq::xvt_dwin_draw_set_pos>(t.link, t.w->id, pnt);
}

void xvt_dwin_draw_oval(WINDOW win, const RCT* rct) {
    Target t = target(win);
    if (t && visible_in_clip(t.w, rct)) tsl::stub_send<rq::xvt_dwin_draw_oval>(t.link, t.w->id, rct);
}

void xvt_dwin_draw_rect(WINDOW win, const RCT* rct) {
    Target t = target(win);
    if (t && visible_in_clip(t.w, rct)) tsl::stub_send<rq::xvt_dwin_draw_rect>(t.link, t.w->id, rct);
}

void xvt_dwin_draw_roundrect(WINDOW win, const RCT* rct, int ow, int oh) {
    Target t = target(win);
    if (t && visible_in_clip(t.w, rct))
        tsl::stub_send<rq::xvt_dwin_draw_roundrect>(t.link, t.w->id, rct, int16_t(ow), int16_t(oh));
}

void xvt_dwin_draw_pict(WINDOW win, PICTURE pict, const RCT* rct) {
    Target t = target(win);
    auto* p = reinterpret_cast<TSL_PICT_REC*>(pict);
    // What travels is the number issued to the record in xvt_dwin_close_pict; the PICTURE handle
    // itself is a local pointer that means nothing to the display.
    if (t && p && visible_in_clip(t.w, rct)) tsl::stub_send<rq::xvt_dwin_draw_pict>(t.link, t.w->id, p->value, rct);
}

void xvt_dwin_draw_pmap(WINDOW win, XVT_PIXMAP pmap, const RCT* dest, const RCT* source) {
    Target t = target(win);
    if (!t || !visible_in_clip(t.w, dest)) return;
    // A pixmap is looked up through the same table of window records as a window, so one that is
    // no longer known draws nothing.
    TSL_WIN_REC* pm = win_rec(t.link, reinterpret_cast<WINDOW>(pmap));
    if (pm) tsl::stub_send<rq::xvt_dwin_draw_pmap>(t.link, t.w->id, pm->id, dest, source);
}

void xvt_dwin_draw_polygon(WINDOW win, const PNT* points, int count) {
    Target t = target(win);
    // A negative count would make an invalid range for the vector, so it is refused here. A count
    // of 0 passes and sends an empty list.
    if (t && points && count >= 0)
        tsl::stub_send<rq::xvt_dwin_draw_polygon>(t.link, t.w->id, std::vector<PNT>(points, points + count));
}

void xvt_dwin_draw_polyline(WINDOW win, const PNT* points, int count) {
    Target t = target(win);
    if (t && points && count >= 0)
        tsl::stub_send<rq::xvt_dwin_draw_polyline>(t.link, t.w->id, std::vector<PNT>(points, points + count));
}

void xvt_dwin_draw_text(WINDOW win, int x, int y, const char* text, int len) {
    Target t = target(win);
    if (!t || !text) return;
    // A negative length means text that ends with a terminator. It is sent as -1 with the whole
    // string, so the string must be terminated in this case.
    if (len < 0) {
        tsl::stub_send<rq::xvt_dwin_draw_text>(t.link, t.w->id, int16_t(x), int16_t(y), text, int16_t(-1));
        return;
    }
    // Only the characters asked for travel: the text need not end within
    // them (a character drawn out of a longer buffer, or one with no end).
    std::string part(text, ::strnlen(text, size_t(std::min(len, int(INT16_MAX)))));
    // The length sent is that of the copied part, not len: asking for 5 characters of "abc" sends
    // 3, and asking for 40000 of a longer text sends 32767, the most the 16-bit length field can
    // carry.
    tsl::stub_send<rq::xvt_dwin_draw_text>(t.link, t.w->id, int16_t(x), int16_t(y), part.c_str(),
                                            int16_t(part.size()));
}

BOOLEAN xvt_dwin_open_pict(WINDOW win, const RCT* rct) {
    Target t = target(win);
    if (!t) return FALSE;
    // Sent without waiting for an answer, so TRUE says only that the window was known here, not
    // that the display has begun recording.
    tsl::stub_send<rq::xvt_dwin_open_pict>(t.link, t.w->id, rct);
    return TRUE;
}

PICTURE xvt_dwin_close_pict(WINDOW win) {
    Target t = target(win);
    if (!t) return NULL_PICTURE;
    // The record is made first with value 0, because the handle table needs its address to issue
    // an id. The display is then told which id the finished picture has, so no answer has to be
    // awaited. If no id can be issued, the record is freed and nothing is sent.
    TSL_PICT_REC* p = tsl_pict_rec_new(0);
    if (!p) return NULL_PICTURE;
    p->value = t.link->objects->handles.issue(TSL_ID_PICT, p);
    if (!p->value) {
        tsl_pict_rec_free(p);
        return NULL_PICTURE;
    }
    tsl::stub_send<rq::xvt_dwin_close_pict>(t.link, t.w->id, p->value);
    return reinterpret_cast<PICTURE>(p);
}

// ------------------------------------------------------------------ clip

namespace {
// r cut to the bound rectangle; an edge pair that crosses collapses onto
// the lower (bottom or right) edge.
RCT limited_to(const RCT& r, const RCT& bound) {
    RCT out{std::max(r.top, bound.top), std::max(r.left, bound.left), std::min(r.bottom, bound.bottom),
            std::min(r.right, bound.right)};
    // Taking top 40, left 0, bottom 60, right 20 within a bound of 0, 0, 30, 30, the cut gives top
    // 40 and bottom 30. Top is then pulled to 30, leaving an empty rectangle at the bound's edge
    // instead of an inverted one.
    if (out.top > out.bottom) out.top = out.bottom;
    if (out.left > out.right) out.left = out.right;
    return out;
}
}  // namespace

RCT* xvt_dwin_get_clip(WINDOW win, RCT* rct) {
    if (!rct) return nullptr;
    Target t = target(win);
    // Answered from the mirror without asking the display. With no clip recorded, or for an
    // unknown window, the caller gets a square from 0 to 10000, so rct is filled in either way.
    if (t && !is_none(t.w->clip))
        *rct = t.w->clip;
    else
        *rct = RCT{0, 0, 10000, 10000};
    return rct;
}

void xvt_dwin_set_clip(WINDOW win, const RCT* rct) {
    Target t = target(win);
    if (!t) return;
    RCT next;
    if (rct) {
        // Cut to the bound before the comparison, so two different requests that come down to the
        // same rectangle are sent only once.
        next = t.w->has_bound ? limited_to(*rct, t.w->bound) : *rct;
        if (same(next, t.w->clip)) return;
    } else {
        if (same(t.w->clip, t.w->client)) return;
        next = t.w->has_bound ? t.w->bound : t.w->client;
    }
    t.w->clip = next;
    tsl::stub_send<rq::xvt_dwin_set_clip>(t.link, t.w->id, &next);
}

// --------------------------------------------------------- drawing tools

DRAW_CTOOLS* xvt_dwin_get_draw_ctools(WINDOW win, DRAW_CTOOLS* ctools) {
    if (!ctools) return nullptr;
    Target t = target(win);
    if (!t) return nullptr;
    // tools_set tells whether the mirror holds a complete set. Until then the first call waits for
    // the display's answer; later calls are answered locally, and the setters below keep the
    // mirror up to date.
    if (!t.w->tools_set) {
        TSL_STUB_LINK* link = t.link;
        uint32_t id = t.w->id;
        auto r = tsl::stub_call<rq::xvt_dwin_get_draw_ctools>(link, id);
        if (!r) return nullptr;
        t.w = win_rec(link, win);  // the record may have gone meanwhile
        if (!t.w) return nullptr;
        t.w->tools = std::get<0>(*r);
        t.w->tools_set = 1;
    }
    *ctools = t.w->tools;
    return ctools;
}

void xvt_dwin_set_draw_ctools(WINDOW win, const DRAW_CTOOLS* ctools) {
    Target t = target(win);
    if (!t || !ctools) return;
    // The comparison counts only once the mirror is complete. Before that its contents may be
    // partial or unset, and a chance match would swallow a change the display needs.
    if (t.w->tools_set && tools_equal(t.w->tools, *ctools)) return;
    t.w->tools = *ctools;
    t.w->tools_set = 1;
    tsl::stub_send<rq::xvt_dwin_set_draw_ctools>(t.link, t.w->id, *ctools);
}

void xvt_dwin_set_cpen(WINDOW win, const CPEN* pen) {
    Target t = target(win);
    if (!t || !pen) return;
    // While the mirror is incomplete the pen is sent but not recorded: the whole set is fetched
    // from the display when first asked for. Once it is complete, an unchanged pen is not sent
    // again. The brush and colour setters follow the same rule.
    if (t.w->tools_set) {
        if (pen_equal(t.w->tools.pen, *pen)) return;
        t.w->tools.pen = *pen;
    }
    tsl::stub_send<rq::xvt_dwin_set_cpen>(t.link, t.w->id, *pen);
}

void xvt_dwin_set_cbrush(WINDOW win, const CBRUSH* brush) {
    Target t = target(win);
    if (!t || !brush) return;
    if (t.w->tools_set) {
        if (brush_equal(t.w->tools.brush, *brush)) return;
        t.w->tools.brush = *brush;
    }
    tsl::stub_send<rq::xvt_dwin_set_cbrush>(t.link, t.w->id, *brush);
}

void xvt_dwin_set_fore_color(WINDOW win, COLOR color) {
    Target t = target(win);
    if (!t) return;
    if (t.w->tools_set) {
        if (t.w->tools.fore_color == color) return;
        t.w->tools.fore_color = color;
    }
    tsl::stub_send<rq::xvt_dwin_set_fore_color>(t.link, t.w->id, color);
}

void xvt_dwin_set_back_color(WINDOW win, COLOR color) {
    Target t = target(win);
    if (!t) return;
    if (t.w->tools_set) {
        if (t.w->tools.back_color == color) return;
        t.w->tools.back_color = color;
    }
    tsl::stub_send<rq::xvt_dwin_set_back_color>(t.link, t.w->id, color);
}

void xvt_dwin_set_draw_mode(WINDOW win, int16_t mode) {
    Target t = target(win);
    if (!t) return;
    // Recorded and sent every time, with no comparison. If tools_set is still 0, the value stored
    // here is replaced by the display's own when the set is first fetched.
    t.w->tools.mode = mode;
    tsl::stub_send<rq::xvt_dwin_set_draw_mode>(t.link, t.w->id, mode);
}

void xvt_dwin_set_std_cpen(WINDOW win, long pen) {
    Target t = target(win);
    if (!t) return;
    // The mirror must spell out the pen that the display knows by number. Pen 2 is hollow, 3 a
    // dashed rubber pen and 4 solid white; every other number is recorded as solid black. All have
    // width 1.
    CPEN p{1, PAT_SOLID, P_SOLID, COLOR_BLACK};
    if (pen == 2) p.pat = PAT_HOLLOW;
    if (pen == 3) p.pat = PAT_RUBBER, p.style = P_DASH;
    if (pen == 4) p.color = COLOR_WHITE;
    t.w->tools.pen = p;
    tsl::stub_send<rq::xvt_dwin_set_std_cpen>(t.link, t.w->id, uint32_t(pen));
}

void xvt_dwin_set_std_cbrush(WINDOW win, long brush) {
    Target t = target(win);
    if (!t) return;
    // Zero gives the black brush and any other number the white one. This mirror value matters
    // when xvt_dwin_set_cbrush later compares against it.
    t.w->tools.brush = CBRUSH{PAT_SOLID, brush ? COLOR_WHITE : COLOR_BLACK};
    tsl::stub_send<rq::xvt_dwin_set_std_cbrush>(t.link, t.w->id, uint32_t(brush));
}

// ------------------------------------------------------------------ fonts

XVT_FNTID xvt_dwin_get_font(WINDOW win) {
    Target t = target(win);
    if (!t) return NULL_FNTID;
    TSL_STUB_LINK* link = t.link;
    TSL_FONT_REC* f = font_from_display<rq::xvt_dwin_get_font>(link, t.w->id);
    if (!f) return NULL_FNTID;
    // The window may have gone while the answer was awaited.
    if (!(t.w = win_rec(link, win))) {
        tsl_font_rec_free(f);
        return NULL_FNTID;
    }
    // The display's answer supplies the new record, and the values already known for the window's
    // font are copied into it. on_display is set after the copy so that it holds whatever value
    // the copy brought along. The record passes to the caller, and is freed above only if the
    // window has gone.
    tsl_font_rec_copy(f, current_font(t.w));
    f->on_display = 1;
    return font_of(f);
}

void xvt_dwin_set_font(WINDOW win, XVT_FNTID font) {
    Target t = target(win);
    TSL_FONT_REC* f = font_rec(font);
    TSL_FONT_REC* cur = t ? current_font(t.w) : nullptr;
    if (!f || !cur) return;
    TSL_FONT_REC* r = tsl_font_resolve(t.link->objects, f);
    if (!r) return;
    // The window already stands for this resolved record, so there is nothing to copy or send.
    // When resolving gave back the caller's own font, twin was left null below, so setting such a
    // font again is sent each time.
    if (cur->twin == r) return;
    tsl_font_rec_copy(cur, f);
    cur->on_display = 0;
    // The window's font stands for r on the display; a record the user
    // interface may destroy is never kept as a twin.
    cur->twin = r != f ? r : nullptr;
    tsl::stub_send<rq::xvt_dwin_set_font>(t.link, t.w->id, tsl_font_rec_id(t.link->objects, r));
}

long xvt_dwin_get_font_app_data(WINDOW win) {
    Target t = target(win);
    return t && t.w->font ? t.w->font->app_data : 0;
}

void xvt_dwin_set_font_app_data(WINDOW win, long data) {
    Target t = target(win);
    // Creates the font record when the window has none, so data can be stored before any font is
    // set. The getter above creates nothing and answers 0 in that case.
    if (t && current_font(t.w)) t.w->font->app_data = data;
}

namespace {

template <class Decl>
long ask_font_text(WINDOW win, char* buf, long max, char* TSL_FONT_REC::*field) {
    Target t = target(win);
    if (!t) return 0;
    TSL_FONT_REC* cur = current_font(t.w);
    if (field && cur && cur->*field) return copy_out(cur->*field, buf, max);
    TSL_STUB_LINK* link = t.link;
    auto r = tsl::stub_call<Decl>(link, t.w->id, uint32_t(max));
    if (!r || !std::get<0>(*r)) return 0;
    const std::string& text = *std::get<0>(*r);
    // Window and font are looked up again, since the wait may have removed them. The answer is
    // still copied to the caller if the window is gone; only the keeping of it is skipped.
    if (field && (t.w = win_rec(link, win)) && (cur = current_font(t.w))) {
        std::free(cur->*field);
        cur->*field = strdup(text.c_str());
    }
    return copy_out(text, buf, max);
}

}  // namespace

long xvt_dwin_get_font_family(WINDOW win, char* buf, long max) {
    return ask_font_text<rq::xvt_dwin_get_font_family>(win, buf, max, &TSL_FONT_REC::family);
}
long xvt_dwin_get_font_family_mapped(WINDOW win, char* buf, long max) {
    return ask_font_text<rq::xvt_dwin_get_font_family_mapped>(win, buf, max, nullptr);
}
long xvt_dwin_get_font_native_desc(WINDOW win, char* buf, long max) {
    return ask_font_text<rq::xvt_dwin_get_font_native_desc>(win, buf, max, &TSL_FONT_REC::native_desc);
}

void xvt_dwin_get_font_metrics(WINDOW win, int* leading, int* ascent, int* descent) {
    Target t = target(win);
    TSL_FONT_REC* f = t ? current_font(t.w) : nullptr;
    int l = 0, a = 0, d = 0;
    // The metrics of an equal font the display already measured on this
    // connection are its answer again (as for text widths).
    const bool cached = f && !has_font_mapper() && t.w->window_type != W_PRINT;
    if (cached && (f->leading < 0 || f->ascent < 0 || f->descent < 0)) tsl_font_rec_take_metrics(t.link->objects, f);
    if (f && (f->leading < 0 || f->ascent < 0 || f->descent < 0)) {
        TSL_STUB_LINK* link = t.link;
        TSL_FONT_REC* entry = cached ? tsl_font_cache_find_asked(link->objects, f, &TSL_FONT_REC::metrics_asked) : nullptr;
        // A question sent earlier by tsl_dwin_ask_font_measures is claimed here instead of being
        // asked again. Its id is swapped for 0 before the claim, so that a second caller, perhaps
        // a handler run meanwhile, does not claim the same answer.
        const uint64_t asked = entry ? std::exchange(entry->metrics_asked, 0) : 0;
        auto r = asked ? tsl::stub_claim<rq::xvt_dwin_get_font_metrics>(link, asked, TSL_WAIT_NONE)
                       : tsl::stub_call<rq::xvt_dwin_get_font_metrics>(link, t.w->id);
        f = r && (t.w = win_rec(link, win)) ? current_font(t.w) : nullptr;
        if (f) std::tie(f->leading, f->ascent, f->descent) = *r;
        if (f && cached && !has_font_mapper()) tsl_font_cache_add(link->objects, f);
    }
    // A negative value means not yet measured, and all three must be known to be reported. If the
    // answer or the window was lost, f is null and the caller gets 0 for each.
    if (f && f->leading >= 0 && f->ascent >= 0 && f->descent >= 0) l = f->leading, a = f->ascent, d = f->descent;
    if (leading) *leading = l;
    if (ascent) *ascent = a;
    if (descent) *descent = d;
}

// Sends the questions for the text widths and the metrics without waiting, so that
// xvt_dwin_get_text_width and xvt_dwin_get_font_metrics can later pick up the answers. Calling it
// first is optional: without a pending question, those two ask and wait themselves.
void tsl_dwin_ask_font_measures(WINDOW win) {
    Target t = target(win);
    TSL_FONT_REC* f = t ? current_font(t.w) : nullptr;
    // Only where the answers stand for every equal font: what the cache
    // of this connection's fonts keeps.
    if (!f || has_font_mapper() || t.w->window_type == W_PRINT) return;
    TSL_OBJECTS* objects = t.link->objects;
    // What the cache already knows is taken first, so only missing measures are asked for. The
    // font is then added to the cache, because the ids of the pending questions are kept in the
    // cache entry and not in the window's font.
    tsl_font_rec_take_metrics(objects, f);
    const bool widths = !f->widths, metrics = f->leading < 0 || f->ascent < 0 || f->descent < 0;
    if (!widths && !metrics) return;
    tsl_font_cache_add(objects, f);
    TSL_FONT_REC* entry = tsl_font_cache_find(objects, f);
    if (!entry) return;
    // A nonzero id marks a question still on its way; testing it keeps repeated calls from asking
    // twice for the same font.
    if (widths && !entry->widths_asked)
        entry->widths_asked = tsl::stub_ask<rq::xvt_dwin_get_text_width>(t.link, t.w->id);
    if (metrics && !entry->metrics_asked)
        entry->metrics_asked = tsl::stub_ask<rq::xvt_dwin_get_font_metrics>(t.link, t.w->id);
}

namespace {

template <class Decl>
long ask_font_number(WINDOW win, int32_t TSL_FONT_REC::*field, bool (*known)(int32_t)) {
    Target t = target(win);
    if (!t) return 0;
    TSL_FONT_REC* f = current_font(t.w);
    if (field && f && known(f->*field)) return f->*field;
    TSL_STUB_LINK* link = t.link;
    auto r = tsl::stub_call<Decl>(link, t.w->id);
    if (!r) return 0;
    if (field && (t.w = win_rec(link, win)) && (f = current_font(t.w))) f->*field = int32_t(std::get<0>(*r));
    return long(std::get<0>(*r));
}

// Zero and negative sizes count as unknown, so a font set to size 0 is asked about on the display.
// For styles only -1 is unknown, because 0 is a valid mask with no style bits set.
bool size_known(int32_t v) { return v > 0; }
bool style_known(int32_t v) { return v != -1; }

}  // namespace

long xvt_dwin_get_font_size(WINDOW win) {
    return ask_font_number<rq::xvt_dwin_get_font_size>(win, &TSL_FONT_REC::size, size_known);
}
long xvt_dwin_get_font_size_mapped(WINDOW win) {
    return ask_font_number<rq::xvt_dwin_get_font_size_mapped>(win, nullptr, size_known);
}
XVT_FONT_STYLE_MASK xvt_dwin_get_font_style(WINDOW win) {
    return XVT_FONT_STYLE_MASK(ask_font_number<rq::xvt_dwin_get_font_style>(win, &TSL_FONT_REC::style, style_known));
}
XVT_FONT_STYLE_MASK xvt_dwin_get_font_style_mapped(WINDOW win) {
    return XVT_FONT_STYLE_MASK(ask_font_number<rq::xvt_dwin_get_font_style_mapped>(win, nullptr, style_known));
}

void xvt_dwin_set_font_family(WINDOW win, const char* family) {
    Target t = target(win);
    TSL_FONT_REC* f = t ? current_font(t.w) : nullptr;
    if (!f) return;
    std::free(f->family);
    f->family = family ? strdup(family) : nullptr;
    // Widths and metrics measured for the old family no longer hold. Without this, text would go
    // on being measured with the old numbers; the size and style setters clear them for the same
    // reason.
    tsl_font_rec_clear_metrics(f);
    tsl::stub_send<rq::xvt_dwin_set_font_family>(t.link, t.w->id, family);
}

void xvt_dwin_set_font_native_desc(WINDOW win, const char* desc) {
    Target t = target(win);
    TSL_FONT_REC* f = t ? current_font(t.w) : nullptr;
    if (!f) return;
    tsl_font_rec_clear_metrics(f);
    f->native_desc = desc && *desc ? strdup(desc) : nullptr;
    tsl::stub_send<rq::xvt_dwin_set_font_native_desc>(t.link, t.w->id, desc);
}

void xvt_dwin_set_font_size(WINDOW win, long size) {
    Target t = target(win);
    TSL_FONT_REC* f = t ? current_font(t.w) : nullptr;
    if (!f) return;
    f->size = int32_t(size);
    tsl_font_rec_clear_metrics(f);
    tsl::stub_send<rq::xvt_dwin_set_font_size>(t.link, t.w->id, uint32_t(size));
}

void xvt_dwin_set_font_style(WINDOW win, XVT_FONT_STYLE_MASK style) {
    Target t = target(win);
    TSL_FONT_REC* f = t ? current_font(t.w) : nullptr;
    if (!f) return;
    f->style = int32_t(style);
    tsl_font_rec_clear_metrics(f);
    tsl::stub_send<rq::xvt_dwin_set_font_style>(t.link, t.w->id, uint32_t(style));
}

int xvt_dwin_get_text_width(WINDOW win, const char* text, int len) {
    Target t = target(win);
    TSL_FONT_REC* f = t ? current_font(t.w) : nullptr;
    if (!f || !text) return 0;
    // An equal font measured earlier on this connection may supply the table, which saves the wait
    // for the display. With a font mapper installed that sharing is not used.
    if (!f->widths && !has_font_mapper()) tsl_font_rec_take_metrics(t.link->objects, f);
    if (!f->widths) {
        TSL_STUB_LINK* link = t.link;
        TSL_FONT_REC* entry =
            has_font_mapper() ? nullptr : tsl_font_cache_find_asked(link->objects, f, &TSL_FONT_REC::widths_asked);
        const uint64_t asked = entry ? std::exchange(entry->widths_asked, 0) : 0;
        auto r = asked ? tsl::stub_claim<rq::xvt_dwin_get_text_width>(link, asked, TSL_WAIT_NONE)
                       : tsl::stub_call<rq::xvt_dwin_get_text_width>(link, t.w->id);
        if (!r || !(t.w = win_rec(link, win)) || !(f = current_font(t.w))) return 0;
        // A short table leaves the missing widths at 0.
        auto* table = static_cast<uint8_t*>(std::calloc(256, 1));
        if (!table) return 0;
        const std::vector<uint8_t>& got = std::get<0>(*r);
        // The copy is limited to the 256 entries of the table, one per byte value, so a longer
        // answer is cut.
        std::memcpy(table, got.data(), std::min<size_t>(got.size(), 256));
        f->widths = table;
        if (!has_font_mapper()) tsl_font_cache_add(link->objects, f);
    }
    // A negative len measures up to the terminator. Otherwise exactly len bytes are counted
    // without looking for one, so the text must hold that many. With widths of 7 for A and 6 for
    // B, "AB" measures 13.
    size_t n = len < 0 ? std::strlen(text) : size_t(len);
    int width = 0;
    for (size_t i = 0; i < n; ++i) width += int8_t(f->widths[uint8_t(text[i])]);
    return width;
}

// ---------------------------------------------------------------- updates

void xvt_dwin_invalidate_rect(WINDOW win, const RCT* rct) {
    if (Target t = target(win)) queue_update(t.link, t.w, rct ? *rct : t.w->client);
}

BOOLEAN xvt_dwin_is_update_needed(WINDOW win, const RCT* rct) {
    Target t = target(win);
    if (!t) return FALSE;
    // With no update rectangle recorded, or none given to test, the answer is TRUE, so the caller
    // draws rather than leaves something out.
    if (is_none(t.w->update)) return TRUE;
    if (!rct) return TRUE;
    RCT out;
    return xvt_rect_intersect(&out, rct, &t.w->update) ? TRUE : FALSE;
}

void xvt_dwin_update(WINDOW win) {
    Target t = target(win);
    if (!t || !t.link->inbound) return;
    TSL_STUB_LINK* link = t.link;
    EVENT ev{};
    ev.type = E_UPDATE;
    ev.v.update.rct = t.w->update;
    // Without a recorded update rectangle the whole client area is drawn. Its size is asked from
    // the display, with the mirrored client rectangle used if the answer holds none. If no answer
    // comes or the window has gone, no event is raised.
    if (is_none(t.w->update)) {
        auto r = tsl::stub_call<rq::xvt_vobj_get_client_rect>(link, t.w->id);
        if (!r || !(t.w = win_rec(link, win))) return;
        ev.v.update.rct = std::get<0>(*r).value_or(t.w->client);
    }
    // Handed to the handler at once instead of being queued as xvt_dwin_invalidate_rect does, so
    // the drawing is done before this returns.
    tsl_dispatch_event(link->inbound, 1, t.w, &ev, nullptr);
}

void xvt_dwin_scroll_rect(WINDOW win, const RCT* rct, int dh, int dv) {
    Target t = target(win);
    if (!t || !rct) return;
    tsl::stub_send<rq::xvt_dwin_scroll_rect>(t.link, t.w->id, rct, int16_t(dh), int16_t(dv));
    // Updates already waiting refer to content that has just moved, so they are shifted along.
    // This must come before the new strips are queued below, or those would be moved as well.
    if (t.link->inbound && t.link->inbound->events) tsl_shift_queued_updates(t.link->inbound->events, dh, dv);
    const RCT& r = *rct;
    if (dh != 0) {
        // Each direction uncovers one strip, queued on its own. For top 0, left 0, bottom 100,
        // right 200, a dh of 10 uncovers columns 0 to 10 and a dh of -10 columns 190 to 200. At
        // 32767 or beyond either way the whole client area is queued instead, which also keeps
        // such distances out of the 16-bit edge sums.
        if (dh >= 32767 || dh <= -32767)
            queue_update(t.link, t.w, t.w->client);
        else if (dh > 0)
            queue_update(t.link, t.w, RCT{r.top, r.left, r.bottom, int16_t(r.left + dh)});
        else
            queue_update(t.link, t.w, RCT{r.top, int16_t(r.right + dh), r.bottom, r.right});
    }
    if (dv != 0) {
        if (dv >= 32767 || dv <= -32767)
            queue_update(t.link, t.w, t.w->client);
        else if (dv > 0)
            queue_update(t.link, t.w, RCT{r.top, r.left, int16_t(r.top + dv), r.right});
        else
            queue_update(t.link, t.w, RCT{int16_t(r.bottom + dv), r.left, r.bottom, r.right});
    }
}
