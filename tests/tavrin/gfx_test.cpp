// The graphics-library emulation as the display sees it.
#include <gtest/gtest.h>

#include "tavrin/gfx.h"
#include "tests/tavrin/fake_display.h"

namespace gfx_test {

namespace {

using Log = std::vector<std::string>;

// Runs the drawing library against a fake display that writes each request down as a line of text.
// A test sets up the fake's windows, calls the library as a game would, and compares the log or
// the returned value. The field view and the chosen game window are kept by the library between
// calls, so the tests set the view before they rely on it, and the window test is one sequence
// whose order matters.
struct MapCase {
    TavrinFieldView view;
    int16_t x, y;
    int16_t h, v;
};

TEST(MapPoint, ScalesTheFieldPictureOntoTheView) {
    FakeDisplay display;
    display.add_game_window();
    // A coordinate is scaled by the view size over 640 or 442, truncated, and then offset. In the
    // second case x is 101 * 320 / 640 = 50, plus 10 gives 60; y is 101 * 221 / 442 = 50, plus 20
    // gives 70.
    const MapCase cases[] = {
        {{0, 0, 640, 442}, 100, 200, 100, 200},   // full size: unchanged
        {{10, 20, 320, 221}, 101, 101, 60, 70},   // halves truncate
        {{10, 20, 320, 221}, -3, 0, 9, 20},       // toward zero: left - 1, not left - 2
        {{5, 7, 640, 442}, -3, -4, 2, 3},         // no scaling, only the offset
        {{0, 0, 1280, 884}, 639, 441, 1278, 882}, // doubled
        {{32767, 0, 640, 442}, 1, 0, -32768, 0},  // sums wrap in 16 bits
    };
    for (const auto& c : cases) {
        tavrin_set_field_view(c.view);
        uint32_t p = MapPoint(c.x, c.y);
        EXPECT_EQ(tavrin_point_h(p), c.h) << c.x << "," << c.y;
        EXPECT_EQ(tavrin_point_v(p), c.v) << c.x << "," << c.y;
    }
    // The view outlives this test, so it goes back to full size, where a point maps to itself.
    tavrin_set_field_view({0, 0, 640, 442});
    EXPECT_EQ(MapPoint(1, 2), (1u << 16) | 2u);  // vertical in the low half
}

TEST(Gfx, WithoutAGameWindowNothingIsDrawn) {
    FakeDisplay display;
    display.windows.push_back({20, "Chat with host", true});
    // With a window this view would map (100, 100) to (60, 70), so the 0 below can only come from
    // the missing window.
    tavrin_set_field_view({10, 20, 320, 221});
    EXPECT_EQ(MapPoint(100, 100), 0u);
    // A recognisable value shows that a failed creation leaves the header alone instead of
    // clearing it.
    GXHEADER h{77};
    EXPECT_EQ(gxCreateVirtual(&h, 9, 9), 0);
    EXPECT_EQ(h.bitmap, 77u);
    EXPECT_EQ(gxPutImage(&h, 0, 0), 0);
    gxGetImage(&h, 0, 0, 8, 8);
    grDrawCircle(5, 5, 3, 8);
    grDrawImage(2001, 0, 0, 0);
    EXPECT_EQ(display.calls, Log{});
}

TEST(Gfx, OutsideADisplayProgramNothingIsDrawn) {
    tavrin_set_display_interface(nullptr);  // looked up: this test program offers none
    EXPECT_EQ(MapPoint(100, 100), 0u);
    GXHEADER h{0};
    EXPECT_EQ(gxCreateVirtual(&h, 9, 9), 0);
    grDrawCircle(5, 5, 3, 8);
    gxDestroyVirtual(&h);
}

TEST(Gfx, BallCirclesCycleTheirHatchAndShadowsAreSolid) {
    FakeDisplay display;
    display.add_game_window();
    // Five circles show the whole cycle of four hatches, 0, 2, 1, 3, and its return to 0. The box
    // of radius 3 around (50, 60) runs from 47 to 54, because the right and bottom edges lie one
    // past the last pixel.
    for (int i = 0; i < 5; ++i) grDrawCircle(50, 60, 3, 8);
    grDrawCircle(50, 60, 2, 2);
    EXPECT_EQ(display.calls, (Log{
                                 "ellipse 47,57,54,64 pen=000000 brush=ff0000 hatch=0 bk=ffffff",
                                 "ellipse 47,57,54,64 pen=000000 brush=ff0000 hatch=2 bk=ffffff",
                                 "ellipse 47,57,54,64 pen=000000 brush=ff0000 hatch=1 bk=ffffff",
                                 "ellipse 47,57,54,64 pen=000000 brush=ff0000 hatch=3 bk=ffffff",
                                 "ellipse 47,57,54,64 pen=000000 brush=ff0000 hatch=0 bk=ffffff",
                                 "ellipse 48,58,53,63 pen=000000 brush=000000 hatch=-1 bk=ffffff",
                             }));
}

TEST(Gfx, BitmapsSaveInclusiveCornersAndRestoreWhole) {
    FakeDisplay display;
    display.add_game_window();
    GXHEADER h{0};
    EXPECT_EQ(gxCreateVirtual(&h, 10, 10), 1);
    // Both corners belong to the picture: 19 - 10 + 1 = 10 pixels each way, which matches the
    // bitmap made above.
    gxGetImage(&h, 10, 10, 19, 19);
    EXPECT_EQ(gxPutImage(&h, 3, 4), 1);
    gxDestroyVirtual(&h);
    EXPECT_EQ(h.bitmap, 101u);  // left as it was
    GXHEADER none{0};
    gxGetImage(&none, 0, 0, 5, 5);
    EXPECT_EQ(gxPutImage(&none, 0, 0), 1);  // nothing to draw, but a window
    grDrawImage(2201, 7, 8, 0);
    grDrawImage(2202, 7, 8, 1);
    EXPECT_EQ(display.calls, (Log{"bitmap 101 10x10", "save 101 10,10 10x10", "restore 101 3,4", "free 101",
                                  "sprite 2201 7,8 rop=cc0020", "sprite 2202 7,8 rop=660046"}));
}

TEST(Gfx, TheFirstGameWindowStaysChosenWhileValid) {
    FakeDisplay display;
    display.windows.push_back({5, "Manager", true});
    display.windows.push_back({6, "Box score at home", false});  // not a child of the task window
    display.add_game_window(7, "Cubs at Reds");
    display.add_game_window(8, "Mets at Cubs");
    // Window 5 is a child without a matching title and window 6 has the title but is no child, so
    // 7 is the first that meets both conditions.
    EXPECT_EQ(findgamewindow(), 7u);
    display.windows.push_back({9, "Astros at Mets", true});
    EXPECT_EQ(findgamewindow(), 7u);
    display.find(7)->valid = false;
    EXPECT_EQ(findgamewindow(), 8u);
    // Window 7 does not win its place back: once 8 is chosen it is kept for as long as it stays
    // valid.
    display.find(7)->valid = true;
    EXPECT_EQ(findgamewindow(), 8u);
    EXPECT_EQ(findchatwindow(), 0u);
    display.windows.push_back({11, "Chat with host", false});
    EXPECT_EQ(findchatwindow(), 11u);
}

}  // namespace

}  // namespace gfx_test
