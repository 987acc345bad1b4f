// The picture strip, the picture buttons, the wire frame and the chart
// through both copies: what the display shows and what each copy's window
// got, with PNG snapshots of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "tests/ui/picture_snapshots.h"
#include "tests/ui/two_copies.h"

namespace {

std::string find_file(const std::string& root, const std::string& name) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.path().filename() == name) return e.path().string();
    return "";
}

// Mean difference per channel between the display's pixels of a w x h box
// at (x, y) and cell `cell` of the strip picture.
double cell_difference(hs::Screen& s, WINDOW win, int x, int y, XVT_LIMAGE strip, int cell, int w, int h) {
    double sum = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            uint32_t a = screen_pixel(s, win, x + i, y + j);
            uint32_t b = xvt_limage_get_pixel(strip, int16_t(cell * w + i), int16_t(j)) & 0xFFFFFF;
            for (int shift : {0, 8, 16}) sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        }
    return sum / (3.0 * w * h);
}

}  // namespace

class PictureWidgetsTwoCopies : public TwoCopiesTest {
protected:
    PictureWidgetsTwoCopies() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
};

TEST_F(PictureWidgetsTwoCopies, SetCellDrawsThatCellOfTheDieStrip) {
    EXPECT_EQ(t.scene(1, "dice", "0").reply, "ok dice 20,20,55,53") << "one 35-pixel cell, as high as the strip";
    WINDOW dice = t.display().wait_window("Dice", 20000);
    ASSERT_NE(dice, NULL_WIN);
    EXPECT_EQ(t.scene(1, "dice_cell", "3").reply, "ok cell 3");
    ASSERT_TRUE(t.settle());
    XVT_LIMAGE strip = xvt_limage_read_bmp(find_file(t.root(), "WHTDIE.bmp").c_str());
    ASSERT_NE(strip, nullptr);
    hs::Screen& remote = t.display().screen();
    // The picture travels as JPEG: the fourth cell is by far the nearest.
    double mine = cell_difference(remote, dice, 20, 20, strip, 3, 35, 33);
    EXPECT_LT(mine, 8.0);
    for (int other : {0, 2, 4, 18})
        EXPECT_GT(cell_difference(remote, dice, 20, 20, strip, other, 35, 33), mine + 4) << other;
    xvt_limage_destroy(strip);
    // Each strip read is named to the display before its picture goes up;
    // the copy of the red die shares its picture and names nothing.
    const auto& tr = t.display().transcript();
    auto named = std::find(tr.begin(), tr.end(), "< USER 3");
    auto drawn = std::find_if(tr.begin(), tr.end(), [](const std::string& l) { return l.find("xvt_dwin_draw_image") != std::string::npos; });
    EXPECT_LT(named, drawn);
    EXPECT_EQ(std::count(tr.begin(), tr.end(), "< USER 3"), 2);
    EXPECT_TRUE(remote.snapshot(dice, picture_snapshot("dice_remote")));
    EXPECT_EQ(t.scene(0, "dice", "18").reply, "ok dice 20,20,55,53");
    EXPECT_EQ(t.host("snapshot Dice " + picture_snapshot("dice_host")), "ok snapshot");
    EXPECT_TRUE(t.display().violations().empty());
    EXPECT_EQ(t.tessel_foreign_handles(), 0);
}

TEST_F(PictureWidgetsTwoCopies, AScriptedDragMovesAWireFramedBoxAndItsWindowGets20006) {
    // The host user's copy, through the host script.
    EXPECT_EQ(t.scene(0, "wireframe").reply, "ok wireframe 100,80,220,170");
    EXPECT_EQ(t.host("drag Layout 160 125 190 145"), "ok drag");
    EXPECT_EQ(t.scene(0, "wireframe_state").reply, "frame 130,100,250,190 commands 20006");
    EXPECT_EQ(t.host("drag Layout 248 140 268 140"), "ok drag") << "the right edge";
    EXPECT_EQ(t.scene(0, "wireframe_state").reply, "frame 130,100,270,190 commands 20006 20006");
    // The remote copy, through the display's mouse.
    EXPECT_EQ(t.scene(1, "wireframe").reply, "ok wireframe 100,80,220,170");
    WINDOW layout = t.display().wait_window("Layout", 20000);
    ASSERT_NE(layout, NULL_WIN);
    hs::Screen& remote = t.display().screen();
    post_mouse(remote, layout, E_MOUSE_DOWN, 160, 125);
    post_mouse(remote, layout, E_MOUSE_UP, 190, 145);
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.scene(1, "wireframe_state").reply, "frame 130,100,250,190 commands 20006");
    post_mouse(remote, layout, E_MOUSE_DOWN, 131, 101);
    ASSERT_TRUE(t.settle());
    EXPECT_TRUE(remote.snapshot(layout, picture_snapshot("wireframe_remote_pressed"))) << "the band and its handles";
    post_mouse(remote, layout, E_MOUSE_UP, 121, 91);
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.scene(1, "wireframe_state").reply, "frame 120,90,250,190 commands 20006 20006") << "the top-left corner";
    EXPECT_TRUE(remote.snapshot(layout, picture_snapshot("wireframe_remote")));
    EXPECT_TRUE(t.display().violations().empty());
}

TEST_F(PictureWidgetsTwoCopies, PictureButtonsSendTheirCommandsOnlyWhenReleasedOverThem) {
    EXPECT_EQ(t.scene(1, "buttons").reply, "ok buttons");
    WINDOW bar = t.display().wait_window("Toolbar", 20000);
    ASSERT_NE(bar, NULL_WIN);
    ASSERT_TRUE(t.settle());
    hs::Screen& remote = t.display().screen();
    EXPECT_TRUE(remote.snapshot(bar, picture_snapshot("buttons_remote")));
    ASSERT_TRUE(remote.click_at(bar, PNT{22, 22}));
    ASSERT_TRUE(remote.click_at(bar, PNT{22, 102})) << "the disabled third button";
    post_mouse(remote, bar, E_MOUSE_DOWN, 62, 22);
    post_mouse(remote, bar, E_MOUSE_UP, 200, 90);
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.scene(1, "buttons_state").reply, "commands 301");
    // The buttons look as the strip's cells: normal, pressed while held.
    uint32_t normal = screen_pixel(remote, bar, 21, 21);
    post_mouse(remote, bar, E_MOUSE_DOWN, 142, 22);
    ASSERT_TRUE(t.settle());
    EXPECT_NE(screen_pixel(remote, bar, 121, 3), screen_pixel(remote, bar, 1, 3)) << "the fourth button shows pressed";
    EXPECT_TRUE(remote.snapshot(bar, picture_snapshot("buttons_remote_pressed")));
    post_mouse(remote, bar, E_MOUSE_UP, 142, 22);
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.scene(1, "buttons_state").reply, "commands 301 304");
    EXPECT_EQ(screen_pixel(remote, bar, 21, 21), normal);

    EXPECT_EQ(t.scene(0, "buttons").reply, "ok buttons");
    EXPECT_EQ(t.host("drag Toolbar 182 22 182 22"), "ok drag");
    EXPECT_EQ(t.scene(0, "buttons_state").reply, "commands 305");
    EXPECT_EQ(t.host("snapshot Toolbar " + picture_snapshot("buttons_host")), "ok snapshot");
    EXPECT_TRUE(t.display().violations().empty());
}

TEST_F(PictureWidgetsTwoCopies, AChartOnBothScreens) {
    EXPECT_EQ(t.scene(1, "chart").reply, "ok chart");
    EXPECT_EQ(t.scene(0, "chart").reply, "ok chart");
    WINDOW chart = t.display().wait_window("Chart", 20000);
    ASSERT_NE(chart, NULL_WIN);
    ASSERT_TRUE(t.settle());
    hs::Screen& remote = t.display().screen();
    // The red bar stands on the plot's bottom at x 5 + 30 + 15 onwards.
    EXPECT_EQ(screen_pixel(remote, chart, 5 + 30 + 30, 20 + 215 - 10), 0xFF0000u);
    EXPECT_TRUE(remote.snapshot(chart, picture_snapshot("chart_remote")));
    EXPECT_EQ(t.host("snapshot Chart " + picture_snapshot("chart_host")), "ok snapshot");
    EXPECT_TRUE(t.display().violations().empty());
}
