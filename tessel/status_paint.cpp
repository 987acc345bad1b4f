// The status strip's drawing: background, two sunken bevels, the lights
// (ovals with a black outline and a white highlight), the bar, the two
// texts in "fixed" 8 with an opaque background, and the animation frame.
#include "tessel/status_paint.h"

#include <cstring>
#include <deque>

namespace {

struct Painter {
    const TSL_STATUS_XVT* xvt;
    WINDOW win;
};

// Painters live as long as the process, one per (calls, window) pair, so
// a painter handed out stays valid whatever is made after it.
Painter* painter_for(const TSL_STATUS_XVT* xvt, WINDOW win) {
    static std::deque<Painter> made;
    for (Painter& p : made)
        if (p.xvt == xvt && p.win == win) return &p;
    return &made.emplace_back(Painter{xvt, win});
}

constexpr COLOR kBlack = 0x07000000;
constexpr COLOR kWhite = 0x0BFFFFFF;

CPEN pen(COLOR c) { return CPEN{1, PAT_SOLID, P_SOLID, c}; }
CBRUSH brush(COLOR c) { return CBRUSH{PAT_SOLID, c}; }

int16_t width_of_strip() {
    const RCT& s = tsl_status()->strip;
    return int16_t(s.right - s.left);
}

void line(const Painter& p, int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    p.xvt->draw_set_pos(p.win, PNT{y0, x0});
    p.xvt->draw_line(p.win, PNT{y1, x1});
}

// A sunken frame: dark top and left edges, white bottom and right edges.
void bevel(const Painter& p, const RCT& r) {
    CPEN dark = pen(TSL_STATUS_SHADOW), light = pen(kWhite);
    int16_t right = int16_t(r.right - 1), bottom = int16_t(r.bottom - 1);
    p.xvt->set_cpen(p.win, &dark);
    line(p, r.left, bottom, r.left, r.top);
    line(p, r.left, r.top, right, r.top);
    p.xvt->set_cpen(p.win, &light);
    line(p, right, r.top, right, bottom);
    line(p, right, bottom, r.left, bottom);
}

void light(const Painter& p, const RCT& place, int lit) {
    CPEN outline = pen(kBlack);
    CBRUSH fill = brush(lit ? TSL_STATUS_LIGHT_LIT : TSL_STATUS_LIGHT_OUT);
    p.xvt->set_cpen(p.win, &outline);
    p.xvt->set_cbrush(p.win, &fill);
    p.xvt->draw_oval(p.win, &place);
    // The highlight inside the upper left quarter.
    int16_t qw = int16_t((place.right - place.left) / 2), qh = int16_t((place.bottom - place.top) / 2);
    RCT shine{int16_t(place.top + qh / 2), int16_t(place.left + qw / 2), int16_t(place.top + qh),
              int16_t(place.left + qw)};
    CPEN white = pen(kWhite);
    CBRUSH white_fill = brush(kWhite);
    p.xvt->set_cpen(p.win, &white);
    p.xvt->set_cbrush(p.win, &white_fill);
    p.xvt->draw_rect(p.win, &shine);
}

void text(const Painter& p, int16_t x, int16_t y, const char* t) {
    DRAW_CTOOLS tools{};
    tools.pen = pen(kBlack);
    tools.brush = brush(TSL_STATUS_BACKGROUND);
    tools.mode = M_COPY;
    tools.fore_color = kBlack;
    tools.back_color = TSL_STATUS_BACKGROUND;
    tools.opaque_text = TRUE;
    p.xvt->set_draw_ctools(p.win, &tools);
    p.xvt->set_font_family(p.win, "fixed");
    p.xvt->set_font_size(p.win, 8);
    p.xvt->set_font_style(p.win, XVT_FS_NONE);
    p.xvt->draw_text(p.win, x, y, t, int(std::strlen(t)));
}

void frame(const Painter& p, int index, const RCT& place) {
    if (XVT_LIMAGE image = tsl_status_frame_image(index)) p.xvt->draw_image(p.win, image, &place, nullptr);
}

void redraw(const Painter& p) {
    int16_t w = width_of_strip();
    p.xvt->clear(p.win, TSL_STATUS_BACKGROUND);
    RCT outer{1, 1, int16_t(TSL_STATUS_HEIGHT - 1), int16_t(w - 1)};
    bevel(p, outer);
    bevel(p, RCT{int16_t(outer.top + 1), int16_t(outer.left + 2), int16_t(outer.bottom - 1), int16_t(outer.right - 2)});
    light(p, TSL_STATUS_WRITE_LIGHT, 0);
    light(p, TSL_STATUS_READ_LIGHT, 0);
    CPEN outline = pen(kBlack);
    CBRUSH grey = brush(TSL_STATUS_BAR_GREY);
    p.xvt->set_cpen(p.win, &outline);
    p.xvt->set_cbrush(p.win, &grey);
    p.xvt->draw_rect(p.win, &TSL_STATUS_BAR);
    // The bar's red part is 150 times a fraction that is always 0 here.
    const TSL_STATUS* s = tsl_status();
    text(p, TSL_STATUS_TEXT_X, TSL_STATUS_BASELINE, s->text);
    text(p, TSL_STATUS_SECOND_X, TSL_STATUS_BASELINE, s->second);
    if (s->frame_count > 0) frame(p, s->frame, tsl_status_frame_place());
}

Painter& self(void* context) { return *static_cast<Painter*>(context); }

}  // namespace

TSL_STATUS_PAINTER tsl_status_xvt_painter(const TSL_STATUS_XVT* xvt, WINDOW win) {
    TSL_STATUS_PAINTER out{};
    if (!xvt) return out;
    out.context = painter_for(xvt, win);
    out.redraw = [](void* c) { redraw(self(c)); };
    out.light = [](void* c, const RCT* place, int lit) { light(self(c), *place, lit); };
    out.text = [](void* c, int16_t x, int16_t y, const char* t) { text(self(c), x, y, t); };
    out.frame = [](void* c, int index, const RCT* place) { frame(self(c), index, *place); };
    return out;
}
