/*
 * Gives the library a table of plain functions that act on one hs::Screen, which tavrin_attach
 * puts into the single global state. Window handles that come in are mostly looked up on that
 * screen first; with no screen attached, the window and drawing calls return 0 or do nothing.
 * Messages go the other way: the screen calls native_message, which passes the chosen kinds to the
 * hook the library has set. Calls that took effect are mostly also described as text to an
 * observer. Sprites are drawn on first use and kept until another screen is attached, which also
 * drops bitmaps, hook, idle function and log.
 */
#include "programs/display/tavrin_interface.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "platform/xvt/util/clock.h"

namespace dsp {

namespace {

// One instance serves the whole process. The screen and the clock are borrowed, and the two maps
// hold handles of pixmaps that live on the screen, so they mean nothing once another screen is
// attached.
struct State {
    hs::Screen* screen = nullptr;
    std::map<int32_t, WINDOW> sprites;
    std::map<uint32_t, WINDOW> bitmaps;
    // Not reset by tavrin_attach, so a number kept from a former screen finds nothing instead of
    // naming a new bitmap.
    uint32_t last_bitmap = 0;
    TavrinMessageHook hook = nullptr;
    std::function<void(const TavrinCall&)> observer;
    TslClock* clock = nullptr;
    std::string sound_output;
    std::function<void(const std::string&)> log;
    void (*idle)() = nullptr;
};
State g;

// RCT has 16-bit fields in the order top, left, bottom, right, while callers think in left, top,
// right, bottom. Clamping keeps far values on their own side: a left of 40000 becomes 32767, where
// a bare cast would wrap it to -25536.
RCT rect(int left, int top, int right, int bottom) {
    auto c = [](int v) { return int16_t(std::clamp(v, -32768, 32767)); };
    return RCT{c(top), c(left), c(bottom), c(right)};
}

WINDOW win_of(uintptr_t w) { return reinterpret_cast<WINDOW>(w); }

// The screen's window the library names, or null.
WINDOW known(uintptr_t w) {
    // Pixmaps are refused as well as closing windows, so the window calls cannot be pointed at a
    // sprite or a saved bitmap.
    if (!g.screen) return NULL_WIN;
    const hs::Window* x = g.screen->find(win_of(w));
    return x && !x->closing && x->type != W_PIXMAP ? win_of(w) : NULL_WIN;
}

// The arguments pass through snprintf's variable list, so callers cast each to the exact type its
// format names. Text beyond 255 characters is cut, for the observer only.
template <typename... A>
void tell(WINDOW window, const RCT& area, const char* format, A... args) {
    if (!g.observer) return;
    char text[256];
    std::snprintf(text, sizeof text, format, args...);
    g.observer(TavrinCall{text, window, area});
}

// Draws on win with the tools given, then puts the window's own tools back
// (the application set them and may rely on them).
template <typename F>
void with_tools(WINDOW win, const DRAW_CTOOLS& tools, F draw) {
    DRAW_CTOOLS saved = g.screen->draw_ctools(win);
    g.screen->set_draw_ctools(win, tools);
    draw();
    g.screen->set_draw_ctools(win, saved);
}

// A pen width of 0 gives a hollow pen, hence a shape without outline; draw_ellipse uses that for
// its background pass.
DRAW_CTOOLS tools(COLOR pen, int16_t pen_width, int16_t brush_pat, COLOR brush, int16_t mode = M_COPY) {
    DRAW_CTOOLS t{};
    t.pen = CPEN{pen_width, int16_t(pen_width > 0 ? PAT_SOLID : PAT_HOLLOW), P_SOLID, pen};
    t.brush = CBRUSH{brush_pat, brush};
    t.mode = mode;
    t.fore_color = pen;
    t.back_color = 0xFFFFFF;
    return t;
}

// ----------------------------------------------------------------- sprites
// Stick figures of our own, on the grass.

constexpr COLOR kUniform = 0x1A2A6C, kSkin = 0xE0B080, kBat = 0x8B5A2B, kBall = 0xFFFFFF, kGlove = 0x6B3A1B;

// Poses are written once, for one direction; x() flips each column when mirror is set. With a
// width of 10, column 0 lands on 9 and column 9 on 0.
struct Figure {
    hs::Screen& s;
    WINDOW pix;
    int width;
    bool mirror;
    int x(int v) const { return mirror ? width - 1 - v : v; }
    void line(int x0, int y0, int x1, int y1, COLOR colour, int16_t pen_width) {
        with_tools(pix, tools(colour, pen_width, PAT_HOLLOW, 0), [&] {
            s.draw_set_pos(pix, PNT{int16_t(y0), int16_t(x(x0))});
            s.draw_line(pix, PNT{int16_t(y1), int16_t(x(x1))});
        });
    }
    // Only the centre is mirrored, as a circle looks the same both ways. The right and bottom
    // edges are exclusive, hence the + 1: radius 6 around 30 spans 24 to 37, 13 pixels with the
    // centre in the middle.
    void disc(int cx, int cy, int r, COLOR fill) {
        int l = x(cx) - r, t = cy - r;
        with_tools(pix, tools(0x000000, 1, PAT_SOLID, fill), [&] { s.draw_oval(pix, rect(l, t, l + 2 * r + 1, t + 2 * r + 1)); });
    }
    // The cap is painted after the disc to cover its upper part. Mirroring swaps the cap's left
    // and right corners, so min and max put them back in order.
    void head(int cx, int cy) {
        disc(cx, cy, 6, kSkin);
        // The cap, with its peak toward the plate (down the picture).
        with_tools(pix, tools(kUniform, 1, PAT_SOLID, kUniform),
                   [&] { s.draw_rect(pix, rect(std::min(x(cx - 6), x(cx + 6)), cy - 7, std::max(x(cx - 6), x(cx + 6)) + 1, cy - 2)); });
    }
};

// A point at distance r from (cx, cy), at the angle in degrees (0 to the
// right, growing clockwise on the screen).
int at_x(int cx, double deg, int r) { return cx + int(std::lround(r * std::cos(deg * M_PI / 180))); }
int at_y(int cy, double deg, int r) { return cy + int(std::lround(r * std::sin(deg * M_PI / 180))); }

// Pitching frame 1..8: the throwing arm turns from hanging down, back and
// over the head to the release; the front leg rises in the middle frames.
void draw_pitcher(Figure& f, int frame) {
    const int cx = 30, shoulder = 28, hip = 54;
    f.head(cx, 14);
    f.line(cx, 21, cx, hip, kUniform, 4);
    f.line(cx, hip, cx - 8, 88, kUniform, 3);
    // The raised leg is bent at a knee and takes two lines; in the other frames it is one straight
    // line to the ground.
    if (frame >= 3 && frame <= 5) {
        f.line(cx, hip, cx + 12, hip + 10, kUniform, 3);
        f.line(cx + 12, hip + 10, cx + 8, hip + 24, kUniform, 3);
    } else {
        f.line(cx, hip, cx + 8, 88, kUniform, 3);
    }
    f.line(cx, shoulder, cx + 14, shoulder + 8, kUniform, 3);
    f.disc(cx + 16, shoulder + 9, 3, kGlove);
    // Degrees for at_x and at_y, one per frame. Frame 1 at 100 puts the hand at (26, 50), below
    // the shoulder at (30, 28); frame 5 at 260 puts it at (26, 6), above the head; frame 8 at 20
    // ends at (51, 36).
    static constexpr double kArm[8] = {100, 140, 180, 220, 260, 300, 340, 20};
    double a = kArm[frame - 1];
    int hx = at_x(cx, a, 22), hy = at_y(shoulder, a, 22);
    f.line(cx, shoulder, hx, hy, kUniform, 3);
    // The ball leaves the hand after frame 6, so the last two frames show an empty one.
    if (frame <= 6) f.disc(hx, hy, 2, kBall);
}

// Batting frame 1..11: the bat sweeps from over the back shoulder, through
// the plate, round to the follow-through.
void draw_batter(Figure& f, int frame) {
    const int cx = 24, hands = 26, hip = 42;
    f.head(cx, 9);
    f.line(cx, 16, cx, hip, kUniform, 4);
    f.line(cx, hip, cx - 8, 63, kUniform, 3);
    f.line(cx, hip, cx + 8, 63, kUniform, 3);
    // The angle falls by 30 a frame, which turns the bat counterclockwise: 240 (up and left) in
    // frame 1, 90 (straight down) in frame 6, -60 (up and right) in frame 11.
    double a = 240 - 30.0 * (frame - 1);
    // The hands sit 4 pixels from the body's line on the side away from the bat, so they circle
    // with it: in frame 1 they are at (26, 29).
    int hx = at_x(cx, a + 180, 4), hy = at_y(hands, a + 180, 4);
    f.line(cx, 22, hx, hy, kUniform, 3);
    f.line(hx, hy, at_x(hx, a, 22), at_y(hy, a, 22), kBat, 3);
}

// The id is (20 + kind) * 100 + frame; kinds 0 and 1 are pitchers, 2 and 3 batters, the odd ones
// mirrored. So 2003 is a pitcher's frame 3 and 2311 a mirrored batter's frame 11, while 2000 and
// 2109 give no sprite. The check must come before drawing, since draw_pitcher indexes its arm
// table with frame - 1.
WINDOW make_sprite(int32_t id) {
    int kind = id / 100 - 20, frame = id % 100;
    bool pitcher = kind == 0 || kind == 1;
    if (kind < 0 || kind > 3 || frame < 1 || frame > (pitcher ? 8 : 11)) return NULL_WIN;
    int w = pitcher ? TAVRIN_PITCHER_WIDTH : TAVRIN_BATTER_WIDTH;
    int h = pitcher ? TAVRIN_PITCHER_HEIGHT : TAVRIN_BATTER_HEIGHT;
    hs::Screen& s = *g.screen;
    WINDOW pix = s.pixmap_create(s.screen_window(), w, h);
    if (!pix) return NULL_WIN;
    // The background is part of the sprite: draw_resource copies the whole rectangle, not just the
    // figure.
    s.clear(pix, TAVRIN_GRASS);
    Figure f{s, pix, w, kind == 1 || kind == 3};
    if (pitcher)
        draw_pitcher(f, frame);
    else
        draw_batter(f, frame);
    return pix;
}

// ------------------------------------------------------------ the calls

uintptr_t task_window() { return g.screen ? reinterpret_cast<uintptr_t>(g.screen->task_window()) : 0; }

// Returns how many windows match, even when out is null or too short. With five windows and a max
// of 3, three handles are written and 5 is returned, so a caller can see that its array was too
// small.
int32_t list_windows(int32_t scope, uintptr_t* out, int32_t max) {
    if (!g.screen) return 0;
    std::vector<WINDOW> all = g.screen->top_windows();
    // Handles grow as windows are made: their order is the order of creation.
    std::sort(all.begin(), all.end(), [](WINDOW a, WINDOW b) {
        return reinterpret_cast<uintptr_t>(a) < reinterpret_cast<uintptr_t>(b);
    });
    int32_t n = 0;
    for (WINDOW w : all) {
        const hs::Window* x = g.screen->find(w);
        if (!x || x->closing) continue;
        // Dialogs belong to the screen, not to the task window.
        if (scope == TAVRIN_WINDOWS_OF_TASK && XVT_IS_DIALOG_TYPE(x->type)) continue;
        if (out && n < max) out[n] = reinterpret_cast<uintptr_t>(w);
        ++n;
    }
    return n;
}

// A long title is cut to size - 1 characters and still ends in a zero byte. When 0 is returned the
// buffer has not been touched.
int32_t window_title(uintptr_t window, char* buffer, int32_t size) {
    WINDOW w = known(window);
    if (!w || !buffer || size < 1) return 0;
    std::snprintf(buffer, size_t(size), "%s", g.screen->title(w).c_str());
    return 1;
}

int32_t window_is_valid(uintptr_t window) { return known(window) != NULL_WIN; }

void window_clear_clip(uintptr_t window) {
    if (WINDOW w = known(window)) g.screen->set_clip(w, nullptr);
}

void window_set_event_mask(uintptr_t window, int32_t mask) {
    if (WINDOW w = known(window)) {
        g.screen->set_event_mask(w, long(mask));
        tell(w, RCT{}, "mask %d", int(mask));
    }
}

int32_t window_is_minimized(uintptr_t window) {
    WINDOW w = known(window);
    return w && g.screen->minimized(w);
}

void window_restore(uintptr_t window) {
    WINDOW w = known(window);
    if (!w) return;
    g.screen->set_minimized(w, false);
    g.screen->set_visible(w, true);
    // Shown again: the application repaints it.
    g.screen->invalidate(w, nullptr);
    tell(w, RCT{}, "%s", "restore window");
}

// An unlisted value counts as solid, which also spares draw_ellipse its background pass.
int16_t hatch_pattern(int32_t hatch) {
    switch (hatch) {
        case TAVRIN_HATCH_HORIZONTAL: return PAT_HORZ;
        case TAVRIN_HATCH_VERTICAL: return PAT_VERT;
        case TAVRIN_HATCH_FDIAGONAL: return PAT_FDIAG;
        case TAVRIN_HATCH_BDIAGONAL: return PAT_BDIAG;
        default: return PAT_SOLID;
    }
}

// A hatched ellipse takes two passes, the background without outline and then the hatch with a
// one-pixel pen over it; the other order would hide the hatch. Colours are masked to their low 24
// bits for drawing, but the observer gets them as passed.
void draw_ellipse(uintptr_t window, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t pen,
                  uint32_t brush, int32_t hatch, uint32_t background) {
    WINDOW w = known(window);
    if (!w) return;
    RCT r = rect(left, top, right, bottom);
    int16_t pat = hatch_pattern(hatch);
    // A hatched brush leaves its gaps in the background colour.
    if (pat != PAT_SOLID)
        with_tools(w, tools(0, 0, PAT_SOLID, background & 0xFFFFFF), [&] { g.screen->draw_oval(w, r); });
    with_tools(w, tools(pen & 0xFFFFFF, 1, pat, brush & 0xFFFFFF), [&] { g.screen->draw_oval(w, r); });
    tell(w, r, "ellipse %d,%d,%d,%d pen=%06x brush=%06x hatch=%d bk=%06x", int(left), int(top), int(right),
         int(bottom), unsigned(pen), unsigned(brush), int(hatch), unsigned(background));
}

// Returns 0 for an unknown window or an id without a sprite, and then draws and reports nothing.
int32_t draw_resource(uintptr_t window, int32_t id, int32_t x, int32_t y, uint32_t rop) {
    WINDOW w = known(window);
    WINDOW sprite = w ? tavrin_sprite(id) : NULL_WIN;
    if (!sprite) return 0;
    const hs::Window* p = g.screen->find(sprite);
    int sw = p->canvas->width(), sh = p->canvas->height();
    RCT dest = rect(x, y, x + sw, y + sh);
    // Starts from the window's own tools and changes only the mode. Inverting maps to XOR, where
    // drawing the same sprite twice at one place brings back what was there; every other rop
    // copies.
    DRAW_CTOOLS t = g.screen->draw_ctools(w);
    t.mode = rop == TAVRIN_ROP_INVERT ? M_XOR : M_COPY;
    with_tools(w, t, [&] { g.screen->draw_pixmap(w, sprite, dest, rect(0, 0, sw, sh)); });
    tell(w, dest, "sprite %d %d,%d rop=%06x", int(id), int(x), int(y), unsigned(rop));
    return 1;
}

uint32_t bitmap_create(uintptr_t window, int32_t width, int32_t height) {
    WINDOW w = known(window);
    if (!w) return 0;
    WINDOW pix = g.screen->pixmap_create(w, width, height);
    if (!pix) return 0;
    // Handles are small numbers of our own, never 0, never reused.
    uint32_t id = ++g.last_bitmap;
    g.bitmaps[id] = pix;
    tell(NULL_WIN, RCT{}, "bitmap %u %dx%d", unsigned(id), int(width), int(height));
    return id;
}

// An entry may outlast its pixmap, so the screen is asked whether the handle is still valid before
// it is used.
WINDOW bitmap(uint32_t id) {
    auto it = g.bitmaps.find(id);
    return it != g.bitmaps.end() && g.screen && g.screen->valid(it->second) ? it->second : NULL_WIN;
}

// An unknown number, or one already freed, is ignored without a report.
void bitmap_destroy(uint32_t id) {
    WINDOW pix = bitmap(id);
    if (!pix) return;
    g.bitmaps.erase(id);
    g.screen->destroy(pix);
    tell(NULL_WIN, RCT{}, "free %u", unsigned(id));
}

void bitmap_from_window(uint32_t id, uintptr_t window, int32_t x, int32_t y, int32_t width, int32_t height) {
    WINDOW pix = bitmap(id), w = known(window);
    if (!pix || !w || width < 1 || height < 1) return;
    // The pixmap is this code's own, with no application tools to preserve, so its mode is simply
    // set and left.
    g.screen->set_draw_mode(pix, M_COPY);
    g.screen->draw_pixmap(pix, w, rect(0, 0, width, height), rect(x, y, x + width, y + height));
    tell(NULL_WIN, RCT{}, "save %u %d,%d %dx%d", unsigned(id), int(x), int(y), int(width), int(height));
}

void bitmap_to_window(uint32_t id, uintptr_t window, int32_t x, int32_t y) {
    WINDOW pix = bitmap(id), w = known(window);
    if (!pix || !w) return;
    const hs::Window* p = g.screen->find(pix);
    int pw = p->canvas->width(), ph = p->canvas->height();
    RCT dest = rect(x, y, x + pw, y + ph);
    DRAW_CTOOLS t = g.screen->draw_ctools(w);
    // The window may have been left in another mode, such as XOR, which would mix the saved
    // picture with what is there now instead of replacing it.
    t.mode = M_COPY;
    with_tools(w, t, [&] { g.screen->draw_pixmap(w, pix, dest, rect(0, 0, pw, ph)); });
    tell(w, dest, "restore %u %d,%d", unsigned(id), int(x), int(y));
}

// The screen gets the whole text, with null turned into an empty one; the observer's copy may be
// cut by tell.
void post(const char* kind, const char* text) {
    if (!g.screen) return;
    g.screen->post_message(kind, text ? text : "");
    tell(NULL_WIN, RCT{}, "%s: %s", kind, text ? text : "");
}
void post_message(const char* text) { post("message", text); }
void post_note(const char* text) { post("note", text); }
void post_error(const char* text) { post("error", text); }

void timer_start(uintptr_t window, int32_t id, int32_t period_ms) {
    WINDOW w = known(window);
    if (!w || !g.screen->native_timer_start(w, uint32_t(id), period_ms)) return;
    tell(w, RCT{}, "timer+ %d %d", int(id), int(period_ms));
}

// Does not go through known(), which refuses a closing window: a timer still running on one can be
// stopped too.
void timer_stop(uintptr_t window, int32_t id) {
    if (!g.screen || !g.screen->native_timer_running(win_of(window), uint32_t(id))) return;
    g.screen->native_timer_stop(win_of(window), uint32_t(id));
    tell(win_of(window), RCT{}, "timer- %d", int(id));
}

// The messages the library's hook looks at; the others stay with the display.
bool for_hook(uint32_t m) {
    return m == TAVRIN_MSG_DESTROY || m == TAVRIN_MSG_ACTIVATEAPP ||
           (m >= TAVRIN_MSG_KEY_FIRST && m <= TAVRIN_MSG_KEY_LAST) ||
           (m >= TAVRIN_MSG_BUTTON_FIRST && m <= TAVRIN_MSG_BUTTON_LAST) || m == TAVRIN_MSG_SOUND_DONE;
}

void set_message_hook(TavrinMessageHook hook) {
    g.hook = hook;
    tell(NULL_WIN, RCT{}, "%s", hook ? "hook set" : "hook cleared");
}

// The screen calls this once tavrin_attach has installed it. The window is not checked with
// known(), so a destroy message about a closing window still gets through. Nothing is returned, so
// the hook cannot hold a message back.
void native_message(WINDOW w, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (g.hook && for_hook(message)) g.hook(reinterpret_cast<uintptr_t>(w), message, wparam, lparam);
}

// The pointer is into the stored string and goes stale when tavrin_set_sound_output changes it.
const char* sound_output() { return g.sound_output.c_str(); }

void log(const char* text) {
    if (g.log && text) g.log(text);
}

void set_idle_hook(void (*idle)()) { g.idle = idle; }

// Looked up at each call, so a clock set later takes effect at once, and reading the time and
// sleeping agree on the same clock.
TslClock& library_clock() { return g.clock ? *g.clock : tsl_clock(); }
int64_t clock_now_ms() { return library_clock().now_ms(); }
void clock_sleep_ms(int64_t ms) { library_clock().sleep_ms(ms); }

// Filled by position, so the order must match the struct's fields. Swapping two functions of the
// same signature, such as post_message and post_note, would still compile.
const TavrinDisplayInterface kInterface{
    TAVRIN_DISPLAY_INTERFACE_VERSION,
    sizeof(TavrinDisplayInterface),
    task_window,
    list_windows,
    window_title,
    window_is_valid,
    window_clear_clip,
    window_set_event_mask,
    window_is_minimized,
    window_restore,
    draw_ellipse,
    draw_resource,
    bitmap_create,
    bitmap_destroy,
    bitmap_from_window,
    bitmap_to_window,
    post_message,
    post_note,
    post_error,
    timer_start,
    timer_stop,
    set_message_hook,
    clock_now_ms,
    clock_sleep_ms,
    sound_output,
    log,
    set_idle_hook,
};

}  // namespace

// Attaching the current screen again changes nothing, so its hook and sprites stay. Otherwise the
// former screen must still exist, since its native hook is taken off first; its pixmaps are
// forgotten here, not destroyed. Clock, sound output and observer carry over.
void tavrin_attach(hs::Screen* screen) {
    if (g.screen == screen) return;
    if (g.screen) g.screen->set_native_hook(nullptr);
    g.screen = screen;
    g.sprites.clear();
    g.bitmaps.clear();
    g.hook = nullptr;
    g.idle = nullptr;
    g.log = nullptr;
    if (screen) screen->set_native_hook(native_message);
}

// Only the attached screen can detach itself; a late call for a former one leaves its successor
// connected.
void tavrin_detach(hs::Screen* screen) {
    if (screen && g.screen == screen) tavrin_attach(nullptr);
}

// The clock is borrowed and must outlive its use here; null goes back to tsl_clock().
void tavrin_set_clock(TslClock* clock) { g.clock = clock; }

void tavrin_set_sound_output(const std::string& output) { g.sound_output = output; }

// Call this after tavrin_attach, which drops the log when the screen changes.
void tavrin_set_log(std::function<void(const std::string&)> log) { g.log = std::move(log); }

void tavrin_idle() {
    if (g.idle && g.screen) g.idle();
}

void tavrin_set_observer(std::function<void(const TavrinCall&)> observer) { g.observer = std::move(observer); }

// Each sprite is drawn once and shared by later calls. One whose pixmap is no longer valid is
// drawn anew, and a failure is not remembered, so the next call tries again.
WINDOW tavrin_sprite(int32_t id) {
    if (!g.screen) return NULL_WIN;
    auto it = g.sprites.find(id);
    if (it != g.sprites.end() && g.screen->valid(it->second)) return it->second;
    WINDOW pix = make_sprite(id);
    if (pix) g.sprites[id] = pix;
    return pix;
}

}  // namespace dsp

// The table is constant and lasts as long as the program, so it can be fetched before any screen
// is attached.
extern "C" TSL_EXPORT const TavrinDisplayInterface* tavrin_display_interface(void) { return &dsp::kInterface; }
