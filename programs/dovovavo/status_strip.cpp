// The connection status strip on the host user's screen: the bottom 20
// pixels of its task window, and the drawing calls with which the
// connection layer of the remote copy draws there. The layer keeps the
// strip's state; this program only lends its screen.
#include <string>
#include <vector>

#include "platform/xvt/axvt.h"
#include "programs/dovovavo/host_program.h"
#include "tessel/status_paint.h"

namespace {

hs::Screen* screen() { return dvv::host_program().screen; }

// The strip's top in the task window's client area: the calls draw in the
// strip's own coordinates, moved down to it.
int16_t g_top = 0;

RCT down(const RCT& r) { return RCT{int16_t(r.top + g_top), r.left, int16_t(r.bottom + g_top), r.right}; }
PNT down(PNT p) { return PNT{int16_t(p.v + g_top), p.h}; }

// The strip draws straight on the screen: the window is the screen's own
// task window, never a handle of this program's XVT binding.
const TSL_STATUS_XVT kStripCalls = {
    [](WINDOW w, const DRAW_CTOOLS* t) { screen()->set_draw_ctools(w, *t); },
    [](WINDOW w, const CPEN* p) { screen()->set_cpen(w, *p); },
    [](WINDOW w, const CBRUSH* b) { screen()->set_cbrush(w, *b); },
    [](WINDOW w, COLOR c) {
        // Only the strip: the rest of the task window is not the strip's.
        RCT client = screen()->client_rect(w);
        int width = client.right - client.left;
        std::vector<uint32_t> fill(size_t(width) * TSL_STATUS_HEIGHT, uint32_t(c & 0xFFFFFF));
        RCT place = down(RCT{0, 0, TSL_STATUS_HEIGHT, int16_t(width)});
        screen()->draw_pixels(w, fill.data(), width, TSL_STATUS_HEIGHT, &place, nullptr);
    },
    [](WINDOW w, const RCT* r) { screen()->draw_rect(w, down(*r)); },
    [](WINDOW w, const RCT* r) { screen()->draw_oval(w, down(*r)); },
    [](WINDOW w, PNT p) { screen()->draw_set_pos(w, down(p)); },
    [](WINDOW w, PNT p) { screen()->draw_line(w, down(p)); },
    [](WINDOW w, const char* family) {
        hs::FontSpec f = screen()->font(w);
        f.family = family ? family : "system";
        screen()->set_font(w, f);
    },
    [](WINDOW w, long size) {
        hs::FontSpec f = screen()->font(w);
        f.size = int(size);
        screen()->set_font(w, f);
    },
    [](WINDOW w, XVT_FONT_STYLE_MASK style) {
        hs::FontSpec f = screen()->font(w);
        screen()->set_font(w, hs::font_spec(f.family, f.size, style));
    },
    [](WINDOW w, int x, int y, const char* t, int len) {
        if (t && len > 0) screen()->draw_text(w, x, y + g_top, std::string(t, size_t(len)));
    },
    [](WINDOW w, XVT_LIMAGE image, const RCT* dest, const RCT* source) {
        int16_t iw = 0, ih = 0;
        xvt_limage_get_dimensions(image, &iw, &ih);
        if (iw <= 0 || ih <= 0 || !dest) return;
        std::vector<uint32_t> pixels;
        pixels.reserve(size_t(iw) * size_t(ih));
        for (int16_t y = 0; y < ih; ++y)
            for (int16_t x = 0; x < iw; ++x) pixels.push_back(xvt_limage_get_pixel(image, x, y) & 0xFFFFFF);
        RCT place = down(*dest);
        screen()->draw_pixels(w, pixels.data(), iw, ih, &place, source);
    },
};

}  // namespace

// What the remote copy looks up when it starts: the calls and the window
// they draw in. The application machine's task window is the host user's,
// so the connection layer is told its size (the strip lies along its
// bottom).
extern "C" __attribute__((visibility("default"))) int dovovavo_status_strip(const TSL_STATUS_XVT** calls,
                                                                            WINDOW* strip) {
    hs::Screen* s = screen();
    if (!s || !calls || !strip) return 0;
    WINDOW task = s->task_window();
    RCT client = s->client_rect(task);
    g_top = int16_t(client.bottom - TSL_STATUS_HEIGHT);
    EVENT size{};
    size.type = E_SIZE;
    size.v.size.width = int16_t(client.right - client.left);
    size.v.size.height = int16_t(client.bottom - client.top);
    axvt_event_post(axvt_task_win(), &size);
    *calls = &kStripCalls;
    *strip = task;
    return 1;
}
