// The connection status strip.
#include "tessel/status.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/xvt/axvt.h"
#include "platform/xvt/util/clock.h"
#include "tessel/core/log.h"
#include "tessel/core/xvt_codec.h"

namespace {

TSL_STATUS g_status{};
TSL_STATUS_PAINTER g_next_painter{};  // for the next creation
TSL_STATUS_PAINTER g_painter{};       // the live strip's

// The log sends a line for every packet, far more than a person can read,
// and each paint of the text costs more than the packet. A strip with a
// window paints a new line at once only when its last text paint is at
// least TSL_STATUS_TEXT_INTERVAL_MS old on the clock; a line that comes
// sooner is kept, and the event loop's next turn paints the latest one (an
// event posted to the strip). So the strip always ends showing the last
// line, and a long task that never lets the loop turn still shows progress.
// A strip without a window has no loop to wait for and paints every line.
constexpr long kTextDueEvent = 0x54534C53;  // E_USER id of the posted turn
std::string g_shown;        // the padded text last painted ("": none yet)
int64_t g_shown_at = 0;     // when, on the clock
bool g_text_due = false;    // a newer line than g_shown waits for a paint
bool g_turn_posted = false; // the strip's event for the next turn is queued

// The strip can vanish with the runtime (a reset releases every window
// without telling it).
bool live() {
    if (!g_status.exists) return false;
    if (g_status.window && !axvt_win_is_valid(g_status.window)) tsl_status_destroy();
    return g_status.exists != 0;
}

BOOLEAN quiet(XVT_ERRMSG, long) { return TRUE; }

// Runs a drawing step with XVT errors suppressed.
template <class F>
void drawing(F&& step) {
    axvt_errmsg_push_handler(quiet, 0);
    step();
    axvt_errmsg_pop_handler(quiet);
}

void set_light(int16_t* state, const RCT& place, int on) {
    if (!live() || *state == on) return;
    *state = int16_t(on);
    if (g_painter.light) drawing([&] { g_painter.light(g_painter.context, &place, on); });
}

// The latest text is on the screen now.
void mark_shown() {
    g_text_due = false;
    g_shown = g_status.text;
    g_shown_at = tsl_clock().now_ms();
}

void paint_text() {
    mark_shown();
    if (g_painter.text)
        drawing([] { g_painter.text(g_painter.context, TSL_STATUS_TEXT_X, TSL_STATUS_BASELINE, g_status.text); });
}

void redraw() {
    if (!live() || !g_painter.redraw) return;
    // The whole strip, its latest text with it.
    mark_shown();
    drawing([] { g_painter.redraw(g_painter.context); });
}

// The loop's turn after lines came too fast: the latest is painted.
void text_turn() {
    g_turn_posted = false;
    if (live() && g_text_due) paint_text();
}

void status_sink(const char* text) { tsl_status_set_text(text); }

// The animation: 80 x 12 frames cut from a picture that holds them stacked
// (rows 12 i to 12 i + 12 of the full width make frame i).
std::vector<XVT_LIMAGE> g_frames;

void drop_frames() {
    for (XVT_LIMAGE f : g_frames) xvt_limage_destroy(f);
    g_frames.clear();
}

void load_frames() {
    drop_frames();
    XVT_LIMAGE picture = xvt_limage_read_bmp("animate.bmp");
    if (!picture) picture = axvt_res_get_image(TSL_STATUS_ANIMATION_RESOURCE);
    if (!picture) return;
    int16_t w = 0, h = 0;
    xvt_limage_get_dimensions(picture, &w, &h);
    for (int i = 0; i < h / TSL_STATUS_FRAME_HEIGHT; ++i) {
        XVT_LIMAGE frame = xvt_limage_create(XVT_IMAGE_RGB, TSL_STATUS_FRAME_WIDTH, TSL_STATUS_FRAME_HEIGHT);
        if (!frame) break;
        RCT src{int16_t(i * TSL_STATUS_FRAME_HEIGHT), 0, int16_t((i + 1) * TSL_STATUS_FRAME_HEIGHT),
                std::min<int16_t>(w, TSL_STATUS_FRAME_WIDTH)};
        RCT dst{0, 0, TSL_STATUS_FRAME_HEIGHT, src.right};
        xvt_limage_transfer(frame, picture, &dst, &src);
        g_frames.push_back(frame);
    }
    xvt_limage_destroy(picture);
    g_status.frame_count = int(g_frames.size());
}

long strip_handler(WINDOW win, EVENT* ev) {
    if (!ev || win != g_status.window) return 0;
    switch (ev->type) {
        case E_DESTROY: tsl_status_destroy(); break;
        case E_UPDATE: tsl_status_update(); break;
        case E_TIMER: tsl_status_timer(); break;
        case E_USER:
            if (ev->v.user.id == kTextDueEvent) text_turn();
            break;
        default: break;
    }
    return 0;
}

}  // namespace

void tsl_status_set_painter(const TSL_STATUS_PAINTER* painter) {
    g_next_painter = painter ? *painter : TSL_STATUS_PAINTER{};
}

TSL_STATUS* tsl_status(void) { return &g_status; }

RCT tsl_status_frame_place(void) {
    int16_t width = int16_t(g_status.strip.right - g_status.strip.left);
    return RCT{4, int16_t(width - 90), 16, int16_t(width - 10)};
}

void tsl_status_create(WINDOW task, const RCT* client) {
    if (live()) return;
    g_status = TSL_STATUS{};
    g_painter = g_next_painter;
    g_shown.clear();
    g_text_due = g_turn_posted = false;
    if (task) {
        g_status.window = axvt_win_create(task, strip_handler, 0);
        if (!g_status.window) return;
    }
    g_status.exists = 1;
    std::snprintf(g_status.text, sizeof g_status.text, "%-50.50s", "");
    std::snprintf(g_status.second, sizeof g_status.second, "%-10.10s", "");
    load_frames();
    tsl_log_set_status_sink(status_sink);
    tsl_set_list_status_hook(status_sink);
    if (client)
        tsl_status_layout(client);
    else
        redraw();
}

void tsl_status_layout(const RCT* client) {
    if (!live() || !client) return;
    g_status.strip = RCT{int16_t(client->bottom - TSL_STATUS_HEIGHT), client->left, client->bottom, client->right};
    redraw();
}

void tsl_status_destroy(void) {
    if (!g_status.exists) return;
    tsl_log_set_status_sink(nullptr);
    tsl_set_list_status_hook(nullptr);
    drop_frames();
    g_status.exists = 0;
    g_status.window = NULL_WIN;
    g_painter = TSL_STATUS_PAINTER{};
}

void tsl_status_set_text(const char* text) {
    if (!live()) return;
    std::snprintf(g_status.text, sizeof g_status.text, "%-50.50s", text ? text : "");
    if (g_shown == g_status.text) {
        // Already on the strip: nothing new to show (an older line may
        // still wait, and is now stale).
        g_text_due = false;
        return;
    }
    if (!g_status.window || g_shown.empty() ||
        tsl_clock().now_ms() - g_shown_at >= TSL_STATUS_TEXT_INTERVAL_MS) {
        paint_text();
        return;
    }
    g_text_due = true;
    if (g_turn_posted) return;
    EVENT turn{};
    turn.type = E_USER;
    turn.v.user.id = kTextDueEvent;
    if (axvt_event_post(g_status.window, &turn))
        g_turn_posted = true;
    else
        paint_text();
}

void tsl_status_read_on(void) { set_light(&g_status.read_light, TSL_STATUS_READ_LIGHT, 1); }
void tsl_status_read_off(void) { set_light(&g_status.read_light, TSL_STATUS_READ_LIGHT, 0); }
void tsl_status_write_on(void) { set_light(&g_status.write_light, TSL_STATUS_WRITE_LIGHT, 1); }
void tsl_status_write_off(void) { set_light(&g_status.write_light, TSL_STATUS_WRITE_LIGHT, 0); }

void tsl_status_update(void) { redraw(); }

void tsl_status_timer(void) {
    if (!live() || g_status.frame_count <= 0) return;
    g_status.frame = (g_status.frame + 1) % g_status.frame_count;
    RCT place = tsl_status_frame_place();
    if (g_painter.frame) drawing([&] { g_painter.frame(g_painter.context, g_status.frame, &place); });
}

XVT_LIMAGE tsl_status_frame_image(int index) {
    return index >= 0 && index < int(g_frames.size()) ? g_frames[size_t(index)] : nullptr;
}
