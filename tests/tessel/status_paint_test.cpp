// The status strip drawn with XVT calls on a headless screen: the pixels
// of background, lights, bar, text and animation frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xvt/axvt.h"
#include "platform/xvt/screen/screen.h"
#include "tessel/status.h"
#include "tessel/status_paint.h"

namespace status_paint_test {

// The XVT drawing calls of a machine whose screen is this headless screen.
hs::Screen* g_screen = nullptr;

// The entries are positional, so their order has to match the member order of TSL_STATUS_XVT. The
// lambdas capture nothing and so convert to plain function pointers; they reach the screen through
// g_screen, which must be set before any of them runs.
const TSL_STATUS_XVT kScreenCalls = {
    [](WINDOW w, const DRAW_CTOOLS* t) { g_screen->set_draw_ctools(w, *t); },
    [](WINDOW w, const CPEN* p) { g_screen->set_cpen(w, *p); },
    [](WINDOW w, const CBRUSH* b) { g_screen->set_cbrush(w, *b); },
    [](WINDOW w, COLOR c) { g_screen->clear(w, c); },
    [](WINDOW w, const RCT* r) { g_screen->draw_rect(w, *r); },
    [](WINDOW w, const RCT* r) { g_screen->draw_oval(w, *r); },
    [](WINDOW w, PNT p) { g_screen->draw_set_pos(w, p); },
    [](WINDOW w, PNT p) { g_screen->draw_line(w, p); },
    [](WINDOW w, const char* family) {
        // Family, size and style arrive in separate calls, so each one reads the window's current
        // font, changes its own part and writes the font back. Starting from a fresh FontSpec
        // would undo the calls before it.
        hs::FontSpec f = g_screen->font(w);
        f.family = family;
        g_screen->set_font(w, f);
    },
    [](WINDOW w, long size) {
        hs::FontSpec f = g_screen->font(w);
        f.size = int(size);
        g_screen->set_font(w, f);
    },
    [](WINDOW w, XVT_FONT_STYLE_MASK style) {
        hs::FontSpec f = g_screen->font(w);
        f.bold = style & XVT_FS_BOLD;
        f.italic = style & XVT_FS_ITALIC;
        g_screen->set_font(w, f);
    },
    [](WINDOW w, int x, int y, const char* t, int len) { g_screen->draw_text(w, x, y, std::string(t, size_t(len))); },
    [](WINDOW w, XVT_LIMAGE image, const RCT* dest, const RCT* source) {
        int16_t iw = 0, ih = 0;
        xvt_limage_get_dimensions(image, &iw, &ih);
        std::vector<uint32_t> pixels;
        // Pixels are gathered row by row, which gives the iw by ih layout handed to draw_pixels.
        // The mask drops the top byte of the COLOR, so 0x01FF0000 becomes 0xFF0000.
        for (int16_t y = 0; y < ih; ++y)
            for (int16_t x = 0; x < iw; ++x) pixels.push_back(xvt_limage_get_pixel(image, x, y) & 0xFFFFFF);
        g_screen->draw_pixels(w, pixels.data(), iw, ih, dest, source);
    },
};

// The strip's window is made in SetUp, but the strip itself in create(), which lets a test add the
// animation resource first.
class StatusPaint : public ::testing::Test {
public:
    void SetUp() override {
        g_screen = &screen_;
        RCT r{100, 0, 120, 640};
        strip_ = screen_.create_window(W_DOC, r, "strip", NULL_WIN, 0, EM_ALL, nullptr);
    }
    void TearDown() override {
        tsl_status_destroy();
        tsl_status_set_painter(nullptr);
        axvt_res_reset();
        axvt_app_reset();
        // Cleared last, so a drawing call made by the steps above still finds its screen.
        g_screen = nullptr;
    }
    void create() {
        TSL_STATUS_PAINTER p = tsl_status_xvt_painter(&kScreenCalls, strip_);
        tsl_status_set_painter(&p);
        // The strip takes the bottom 20 pixels of its client area, so a client 120 high puts it at
        // rows 100 to 120, where SetUp placed the window.
        RCT client{0, 0, 120, 640};
        tsl_status_create(NULL_WIN, &client);
    }
    uint32_t at(int x, int y) { return screen_.find(strip_)->canvas->pixel(x, y); }
    // Pixels of the rectangle (left, top)-(right, bottom) that are not the
    // strip's background.
    int inked(int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) n += at(x, y) != 0xC0C0C0;
        return n;
    }
    hs::Screen screen_{true};
    WINDOW strip_ = NULL_WIN;
};

TEST_F(StatusPaint, FullDrawShowsBevelsLightsBarAndText) {
    create();
    EXPECT_EQ(at(198, 10), 0xC0C0C0u) << "background between bar and text";
    EXPECT_EQ(at(1, 10), 0x404040u) << "outer bevel, left edge dark";
    EXPECT_EQ(at(300, 18), 0xFFFFFFu) << "outer bevel, bottom edge white";
    // The lights' left edges are 10 and 23, so x = 15 and x = 28 are the same spot, 5 pixels in,
    // on either light.
    EXPECT_EQ(at(15, 12), 0x00FF00u) << "read light out";
    EXPECT_EQ(at(28, 12), 0x00FF00u) << "write light out";
    EXPECT_EQ(at(12, 7), 0xFFFFFFu) << "the light's highlight";
    EXPECT_EQ(at(43, 10), 0x000000u) << "bar outline";
    EXPECT_EQ(at(120, 10), 0x808080u) << "bar body, no red part";
    EXPECT_EQ(inked(203, 3, 540, 17), 0) << "an empty text is all background";

    tsl_status_set_text("Connected to the display");
    EXPECT_GT(inked(203, 3, 400, 17), 20);
    EXPECT_FALSE(screen_.snapshot_png(strip_).empty());
    tsl_status_set_text("");
    EXPECT_EQ(inked(203, 3, 540, 17), 0) << "the padded text overwrites the previous one";
}

TEST_F(StatusPaint, LightsChangeColourOnlyOnTheirOwnPlace) {
    create();
    tsl_status_read_on();
    EXPECT_EQ(at(15, 12), 0xFF0000u);
    EXPECT_EQ(at(28, 12), 0x00FF00u);
    // Both lights are lit for a moment here, so read_off also shows that repainting one light
    // leaves the other lit.
    tsl_status_write_on();
    tsl_status_read_off();
    EXPECT_EQ(at(15, 12), 0x00FF00u);
    EXPECT_EQ(at(28, 12), 0xFF0000u);
}

TEST_F(StatusPaint, AnimationFramesComeFromTheImageResourceWithoutAFile) {
    // Two frames stacked: red over blue.
    XVT_LIMAGE picture = xvt_limage_create(XVT_IMAGE_RGB, 80, 24);
    // Two frames of 80 by 12, one above the other; the picture's height of 24 gives the
    // frame_count of 2.
    RCT top{0, 0, 12, 80}, bottom{12, 0, 24, 80};
    xvt_limage_fill_rect(picture, 0x01FF0000, &top);
    xvt_limage_fill_rect(picture, 0x040000FF, &bottom);
    axvt_res_add_image(TSL_STATUS_ANIMATION_RESOURCE, picture);
    xvt_limage_destroy(picture);
    create();
    ASSERT_EQ(tsl_status()->frame_count, 2);
    // With the right edge at 640 the frame spans x from 550 to 630, so 600 lies inside it and 545
    // just outside.
    EXPECT_EQ(at(600, 10), 0xFF0000u) << "first frame at (4, right - 90, 16, right - 10)";
    EXPECT_NE(at(545, 10), 0xFF0000u) << "left of the frame's place";
    tsl_status_timer();
    EXPECT_EQ(at(600, 10), 0x0000FFu);
    tsl_status_timer();
    EXPECT_EQ(at(600, 10), 0xFF0000u) << "wraps to the first frame";
}

TEST_F(StatusPaint, NoAnimationDrawsNoFrame) {
    create();
    EXPECT_EQ(tsl_status()->frame_count, 0);
    EXPECT_EQ(inked(552, 5, 629, 15), 0);
}

}  // namespace status_paint_test
