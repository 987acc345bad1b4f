// The drawing backend: geometry of outlines and fills, bitwise modes, clip,
// fonts in both metric modes, pixmap copies and PNG output.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "platform/xvt/screen/canvas.h"
#include "platform/xvt/screen/fonts.h"
#include "tests/scoped_path.h"

namespace canvas_test {

namespace {

using hs::Box;
using hs::Canvas;
using hs::Mode;
using hs::Pattern;
using hs::Tools;

// Colours are plain 0xRRGGBB numbers without alpha, so the tests compare them directly with what
// pixel() returns. A canvas made without a colour starts out white, and many checks for "nothing
// drawn here" depend on that.
constexpr hs::Rgb kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000, kBlue = 0x0000FF;

// Sets only the two colours and leaves the rest at the defaults of Tools. The tests count on those
// defaults being a solid pen, a solid brush and copy mode, and change single fields where they
// need something else.
Tools pen_and_brush(hs::Rgb pen, hs::Rgb brush) {
    Tools t;
    t.pen.color = pen;
    t.brush.color = brush;
    return t;
}

// A snapshot of every pixel, to compare before and after.
std::vector<hs::Rgb> pixels(const Canvas& c) {
    // The snapshot goes row by row and carries no width or height, so canvases of different shape
    // but equal area could compare equal. Where a size may change, it has to be compared
    // separately.
    std::vector<hs::Rgb> v;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) v.push_back(c.pixel(x, y));
    return v;
}

TEST(Canvas, RectOutlineCoversFirstAndLastRowsAndColumnsAndBrushFillsInside) {
    Canvas c(40, 30);
    // A Box is left, top, right, bottom, with right and bottom exclusive: this one covers columns
    // 10 to 19 and rows 5 to 14. So (19, 14) is the last outlined corner, while column 20 and row
    // 15 stay white.
    c.rect({10, 5, 20, 15}, pen_and_brush(kBlack, kRed));
    EXPECT_EQ(c.pixel(10, 5), kBlack);
    EXPECT_EQ(c.pixel(19, 14), kBlack);
    EXPECT_EQ(c.pixel(19, 10), kBlack);
    EXPECT_EQ(c.pixel(20, 10), kWhite);
    EXPECT_EQ(c.pixel(15, 15), kWhite);
    EXPECT_EQ(c.pixel(15, 10), kRed);
    EXPECT_EQ(c.pixel(9, 10), kWhite);
}

TEST(Canvas, HollowPenOrBrushLeavesThatPartUndrawn) {
    Canvas c(40, 30);
    Tools t = pen_and_brush(kBlack, kRed);
    // Without an outline the fill reaches the box's own edge, so the corner (10, 5) turns red
    // instead of black.
    t.pen.pattern = Pattern::Hollow;
    c.rect({10, 5, 20, 15}, t);
    EXPECT_EQ(c.pixel(10, 5), kRed);
    t = pen_and_brush(kBlack, kRed);
    t.brush.pattern = Pattern::Hollow;
    // Wipes the red fill of the first rectangle. Otherwise (15, 10) would still be red and the
    // check that a hollow brush leaves it alone would fail.
    c.clear(kWhite);
    c.rect({10, 5, 20, 15}, t);
    EXPECT_EQ(c.pixel(10, 5), kBlack);
    EXPECT_EQ(c.pixel(15, 10), kWhite);
}

TEST(Canvas, XorDrawingTwiceRestoresEveryPixel) {
    hs::Fonts fonts(true);
    const hs::FontFace& face = fonts.face({"system", 12});
    Canvas c(120, 80);
    c.rect({5, 5, 60, 40}, pen_and_brush(kBlue, kRed));  // something under the XOR
    auto before = pixels(c);
    // XOR undoes itself only if a draw applies the same value to a pixel whatever lies beneath:
    // white 0xFFFFFF with 0x00FF00 gives 0xFF00FF, and the same again gives white. An edge blended
    // with the background would break this.
    Tools t = pen_and_brush(0x00FF00, 0x123456);
    t.mode = Mode::Xor;
    t.fore = 0xFFFFFF;
    using Draw = std::function<void()>;
    // The pie and the arc take two points on the ellipse of their box: its centre is (60, 45), so
    // (100, 45) is the rightmost point and (60, 20) the top.
    std::vector<std::pair<const char*, Draw>> cases = {
        {"rect", [&] { c.rect({10, 10, 70, 50}, t); }},
        {"oval", [&] { c.oval({10, 10, 70, 50}, t); }},
        {"round rect", [&] { c.round_rect({10, 10, 70, 50}, 12, 8, t); }},
        {"line", [&] { c.line({0, 0}, {119, 79}, t); }},
        {"polygon", [&] { c.polygon({{5, 70}, {60, 10}, {110, 70}}, t); }},
        {"pie", [&] { c.pie({20, 20, 100, 70}, {100, 45}, {60, 20}, t); }},
        {"arc", [&] { c.arc({20, 20, 100, 70}, {100, 45}, {60, 20}, t); }},
        {"text", [&] { c.text(8, 30, "XOR text", face, t); }},
    };
    // All cases share one canvas and one snapshot. A figure that fails to undo itself leaves marks
    // behind, so the failures reported after it may only be its consequence; look at the first
    // one.
    for (auto& [name, draw] : cases) {
        draw();
        EXPECT_NE(pixels(c), before) << name << " drew nothing";
        draw();
        EXPECT_EQ(pixels(c), before) << name << " did not undo itself";
    }
}

TEST(Canvas, BitwiseModesCombineWithWhatIsBeneath) {
    struct Case {
        Mode mode;
        hs::Rgb beneath, drawn, expected;
    };
    // Per bit, Clear keeps what is beneath where the drawn bit is 0, and NotClear keeps it where
    // the drawn bit is 1: 0xFFFF00 with 0x00FFFF leaves 0x00FF00. NotXor inverts the XOR result,
    // so 0xF0F00F becomes 0x0F0FF0.
    for (const Case& k : {Case{Mode::Copy, 0x0F0F0F, 0xF0F000, 0xF0F000}, Case{Mode::Or, 0x0F0F0F, 0xF0F000, 0xFFFF0F},
                          Case{Mode::Xor, 0x0F0F0F, 0xFFFF00, 0xF0F00F}, Case{Mode::Clear, 0xFFFFFF, 0xFF0000, 0x00FFFF},
                          Case{Mode::NotCopy, 0x0F0F0F, 0xFF0000, 0x00FFFF}, Case{Mode::NotXor, 0x0F0F0F, 0xFFFF00, 0x0F0FF0},
                          Case{Mode::NotClear, 0xFFFF00, 0x00FFFF, 0x00FF00}}) {
        Canvas c(10, 10, k.beneath);
        c.fill_box({0, 0, 10, 10}, k.drawn, k.mode);
        EXPECT_EQ(c.pixel(5, 5), k.expected) << static_cast<int>(k.mode);
    }
}

// Solid rectangles are written straight into the pixels; cairo's own
// rendering of the same outline and fill (a round rectangle without
// rounding takes cairo's path) is what they must match, pixel for pixel,
// whatever the pen, the clip, the origin or the canvas's edges.
TEST(Canvas, SolidRectMatchesCairosRenderingPixelForPixel) {
    struct Case {
        const char* what;
        Box box;
        int pen_width;
        Pattern pen, brush;
        std::optional<Box> clip;
        int ox, oy;
    };
    // The sizes sit at the borders of the outline arithmetic: 6 pixels is exactly twice a pen of
    // 3, and 4 pixels is less than that. The last clip has equal left and right, so it is empty
    // and must let nothing through.
    const Case cases[] = {
        {"one-pixel outline and fill", {10, 5, 20, 15}, 1, Pattern::Solid, Pattern::Solid, {}, 0, 0},
        {"wide outline", {4, 4, 30, 22}, 3, Pattern::Solid, Pattern::Solid, {}, 0, 0},
        {"even width", {4, 4, 30, 22}, 4, Pattern::Solid, Pattern::Solid, {}, 0, 0},
        {"outline only", {3, 7, 33, 19}, 2, Pattern::Solid, Pattern::Hollow, {}, 0, 0},
        {"fill only", {3, 7, 33, 19}, 1, Pattern::Hollow, Pattern::Solid, {}, 0, 0},
        {"box of exactly two pen widths", {10, 10, 16, 16}, 3, Pattern::Solid, Pattern::Solid, {}, 0, 0},
        {"box narrower than two pen widths", {10, 10, 14, 30}, 3, Pattern::Solid, Pattern::Solid, {}, 0, 0},
        {"one pixel box", {10, 10, 11, 11}, 1, Pattern::Solid, Pattern::Solid, {}, 0, 0},
        {"past every edge", {-5, -6, 45, 36}, 2, Pattern::Solid, Pattern::Solid, {}, 0, 0},
        {"clipped", {5, 5, 35, 25}, 1, Pattern::Solid, Pattern::Solid, Box{8, 0, 20, 12}, 0, 0},
        {"origin and clip", {0, 0, 20, 12}, 2, Pattern::Solid, Pattern::Solid, Box{2, 2, 18, 30}, 7, 9},
        {"negative origin", {6, 6, 30, 20}, 1, Pattern::Solid, Pattern::Solid, {}, -4, -3},
        {"empty clip", {5, 5, 35, 25}, 1, Pattern::Solid, Pattern::Solid, Box{10, 10, 10, 20}, 0, 0},
    };
    for (const Case& k : cases) {
        Tools t = pen_and_brush(kBlue, kRed);
        t.pen.width = k.pen_width;
        t.pen.pattern = k.pen;
        t.brush.pattern = k.brush;
        // The ground is neither white nor a drawing colour, so a pixel wrongly left out or wrongly
        // painted shows up in the comparison.
        Canvas fast(40, 30, 0x123456), cairo(40, 30, 0x123456);
        for (Canvas* c : {&fast, &cairo}) {
            c->set_clip(k.clip);
            c->set_origin(k.ox, k.oy);
        }
        fast.rect(k.box, t);
        cairo.round_rect(k.box, 0, 0, t);
        EXPECT_EQ(pixels(fast), pixels(cairo)) << k.what;
        // Two canvases on which nothing was drawn would also match. This makes sure that the case
        // really painted something, except under the empty clip, where an untouched canvas is the
        // right result.
        if (!(k.clip && k.clip->empty())) {
            EXPECT_NE(pixels(fast), pixels(Canvas(40, 30, 0x123456))) << k.what << ": something drawn"; }
    }
}

TEST(Canvas, ClipLimitsDrawingAndOriginShiftsIt) {
    Canvas c(40, 40);
    c.set_clip(Box{0, 0, 20, 20});
    // The box spans 10 to 29 but the clip ends at 19, so only the square from 10 to 19 is painted.
    c.fill_box({10, 10, 30, 30}, kRed);
    EXPECT_EQ(c.pixel(15, 15), kRed);
    EXPECT_EQ(c.pixel(25, 25), kWhite);
    c.set_clip(std::nullopt);
    c.set_origin(5, 5);
    c.fill_box({0, 0, 2, 2}, kBlue);
    // Drawing goes through the origin, but pixel() does not: box corner (0, 0) was moved to (5, 5)
    // and is read back there while the origin is still set.
    EXPECT_EQ(c.pixel(5, 5), kBlue);
    EXPECT_EQ(c.pixel(0, 0), kWhite);
}

TEST(Canvas, HatchBrushLeavesGapsAndOvalStaysInsideItsBox) {
    Canvas c(40, 40);
    Tools t = pen_and_brush(kBlack, kRed);
    // An outline would paint black over the first and last rows and upset the count of red pixels
    // below.
    t.pen.pattern = Pattern::Hollow;
    t.brush.pattern = Pattern::Horizontal;
    c.rect({0, 0, 40, 40}, t);
    int red = 0;
    // Counts the red pixels down one column: 40 rows with one hatch line in eight make 5.
    for (int y = 0; y < 40; ++y) red += c.pixel(20, y) == kRed;
    EXPECT_EQ(red, 5);  // one line in eight
    c.clear(kWhite);
    c.oval({10, 10, 30, 20}, pen_and_brush(kBlack, kRed));
    EXPECT_EQ(c.pixel(20, 15), kRed);
    EXPECT_EQ(c.pixel(10, 10), kWhite);  // corner of the box is outside the ellipse
    // The box covers rows 10 to 19, so rows 9 and 20 are its nearest neighbours and must stay
    // untouched over the whole width.
    for (int x = 0; x < 40; ++x) {
        EXPECT_EQ(c.pixel(x, 9), kWhite);
        EXPECT_EQ(c.pixel(x, 20), kWhite);
    }
}

TEST(Canvas, BlitScalesAndDrawPixelsPlacesAnImage) {
    Canvas src(2, 2, kRed);
    src.fill_box({1, 1, 2, 2}, kBlue);
    Canvas c(20, 20);
    // Two pixels are stretched over four, so each source pixel becomes a 2 by 2 block: red at (4,
    // 4), and the blue lower right one at (7, 7), with no blending at these corners.
    c.blit(src, {0, 0, 2, 2}, {4, 4, 8, 8});
    EXPECT_EQ(c.pixel(4, 4), kRed);
    EXPECT_EQ(c.pixel(7, 7), kBlue);
    EXPECT_EQ(c.pixel(8, 8), kWhite);
    // The same picture XORed onto itself cancels out, which leaves 0 where red met red.
    c.blit(src, {0, 0, 2, 2}, {4, 4, 8, 8}, Mode::Xor);
    EXPECT_EQ(c.pixel(4, 4), 0u);
    const uint32_t img[] = {0x010203, 0x040506, 0x070809, 0x0A0B0C};
    // The image is read row by row, two pixels to a row, so entry 1 lands at (11, 10) and entry 3
    // at (11, 11).
    c.draw_pixels(img, 2, 2, {0, 0, 2, 2}, {10, 10, 12, 12});
    EXPECT_EQ(c.pixel(11, 10), 0x040506u);
    EXPECT_EQ(c.pixel(11, 11), 0x0A0B0Cu);
}

TEST(Canvas, ScrollMovesPixelsWithinTheBox) {
    Canvas c(20, 20);
    c.fill_box({2, 2, 4, 4}, kRed);
    // The red square at (2, 2) moves 5 to the right and 3 down, so its corner arrives at (7, 5).
    c.scroll({0, 0, 20, 20}, 5, 3);
    EXPECT_EQ(c.pixel(7, 5), kRed);
    EXPECT_EQ(c.pixel(1, 1), kWhite);
}

TEST(Canvas, ResizeKeepsWhatFits) {
    Canvas c(10, 10, kRed);
    // Wider and lower at once: the old picture survives in columns 0 to 9 and rows 0 to 4, with
    // (9, 4) as its last pixel, and the given colour fills only the added columns.
    c.resize(20, 5, kBlue);
    EXPECT_EQ(c.width(), 20);
    EXPECT_EQ(c.pixel(9, 4), kRed);
    EXPECT_EQ(c.pixel(15, 2), kBlue);
}

// A canvas makes its pixels only when something draws a mark on it or reads
// its picture; until then every reading of it (pixels, PNG bytes, what a
// later drawing leaves) is that of a canvas that made them at once.
TEST(Canvas, ACanvasNothingIsDrawnOnHoldsNoPixelsAndReadsAsOneThatDoes) {
    const Tools red_box = pen_and_brush(kBlack, kRed);
    Tools hollow;
    hollow.pen.pattern = Pattern::Hollow;
    hollow.brush.pattern = Pattern::Hollow;
    Tools no_outline = pen_and_brush(kBlack, kBlue);
    no_outline.pen.pattern = Pattern::Hollow;
    struct Case {
        const char* what;
        std::function<void(Canvas&)> steps;
        // The answer expected from holds_pixels() after the steps. It is not the same as "the
        // picture has several colours": a whole fill by XOR leaves one colour and still makes the
        // pixels.
        bool holds;
    } cases[] = {
        {"nothing", [](Canvas&) {}, false},
        {"cleared", [](Canvas& c) { c.clear(kBlue); }, false},
        {"filled whole", [](Canvas& c) { c.fill_box(c.bounds(), kBlue); }, false},
        {"filled whole through an origin",
         [](Canvas& c) {
             // The origin moves the box to -5 up to 35 in both directions, which still covers all
             // of the 30 by 20 canvas, so one colour is enough to describe it.
             c.set_origin(-5, -5);
             c.fill_box({0, 0, 40, 40}, kBlue);
         },
         false},
        {"filled whole within a clip",
         [](Canvas& c) {
             // The clip lets only an 8 by 8 square change, so the canvas ends up with two colours
             // and needs its pixels.
             c.set_clip(Box{2, 2, 10, 10});
             c.fill_box(c.bounds(), kBlue);
         },
         true},
        {"filled in part", [](Canvas& c) { c.fill_box({0, 0, 29, 20}, kBlue); }, true},
        {"filled whole by xor", [](Canvas& c) { c.fill_box(c.bounds(), kBlue, Mode::Xor); }, true},
        {"shrunk", [](Canvas& c) { c.resize(12, 7, kBlue); }, false},
        {"grown in its own colour", [](Canvas& c) { c.resize(50, 40, kWhite); }, false},
        {"grown in another colour", [](Canvas& c) { c.resize(50, 40, kBlue); }, true},
        {"grown wider only, another colour", [](Canvas& c) { c.resize(50, 20, kBlue); }, true},
        {"cleared, then drawn on",
         [&](Canvas& c) {
             c.clear(kBlue);
             c.rect({3, 3, 9, 9}, red_box);
         },
         true},
        {"cleared, grown in another colour, shrunk",
         [](Canvas& c) {
             // Growing in red needs pixels. Shrinking to 20 by 10 leaves nothing but blue, yet the
             // canvas keeps the pixels it has made; white never appears because nothing is added.
             c.clear(kBlue);
             c.resize(40, 30, kRed);
             c.resize(20, 10, kWhite);
         },
         true},
        {"a hollow figure", [&](Canvas& c) { c.rect({3, 3, 9, 9}, hollow); }, false},
        {"a box without outline over it all", [&](Canvas& c) { c.rect({-1, 0, 31, 20}, no_outline); }, false},
        {"a box with outline over it all", [&](Canvas& c) { c.rect(c.bounds(), red_box); }, true},
    };
    for (const Case& k : cases) {
        Canvas lazy(30, 20), eager(30, 20);
        // Asking for the surface makes this canvas create its pixels before the steps run, which
        // turns it into the reference for the lazy one.
        ASSERT_NE(eager.surface(), nullptr);
        k.steps(lazy);
        k.steps(eager);
        // Has to come before the snapshot and the PNG below, since reading the picture may itself
        // make the pixels and spoil the answer.
        EXPECT_EQ(lazy.holds_pixels(), k.holds) << k.what;
        EXPECT_EQ(lazy.width(), eager.width()) << k.what;
        EXPECT_EQ(lazy.height(), eager.height()) << k.what;
        EXPECT_EQ(pixels(lazy), pixels(eager)) << k.what;
        EXPECT_EQ(lazy.png_bytes(), eager.png_bytes()) << k.what;
        // Drawn on afterwards, both leave the same picture.
        lazy.set_origin(0, 0), eager.set_origin(0, 0);
        // Some steps leave an origin or a clip behind. Both are reset so that the oval is drawn at
        // the same place and unclipped in every case.
        lazy.set_clip(std::nullopt), eager.set_clip(std::nullopt);
        for (Canvas* c : {&lazy, &eager}) c->oval({1, 1, 15, 11}, red_box);
        EXPECT_EQ(pixels(lazy), pixels(eager)) << k.what << ", then drawn on";
    }
}

// A canvas that holds no pixels, copied into another, leaves what a copy of
// its pixels leaves: at its size or scaled, partly outside it, through the
// target's origin and clip, or combined bitwise.
TEST(Canvas, ACopyOfACanvasHoldingNoPixelsLeavesWhatACopyOfItsPixelsDoes) {
    struct Case {
        const char* what;
        // Boxes of equal size copy one to one, others scale. In the case partly outside, source
        // column 0 lands at 5 + 3 = 8, so the ten real columns fill 8 to 17 of the target.
        Box source, dest;
        Mode mode;
        bool clipped;
    } cases[] = {
        {"at its size", {0, 0, 10, 8}, {4, 3, 14, 11}, Mode::Copy, false},
        {"part of it", {2, 1, 7, 5}, {0, 0, 5, 4}, Mode::Copy, false},
        {"partly outside it", {-3, 2, 12, 10}, {5, 5, 20, 13}, Mode::Copy, false},
        {"wholly outside it", {20, 20, 30, 30}, {0, 0, 10, 10}, Mode::Copy, false},
        {"through origin and clip", {0, 0, 10, 8}, {4, 3, 14, 11}, Mode::Copy, true},
        {"over the whole target", {0, 0, 10, 8}, {-2, -2, 28, 22}, Mode::Copy, false},
        {"scaled", {0, 0, 10, 8}, {1, 1, 21, 9}, Mode::Copy, false},
        {"by xor", {0, 0, 10, 8}, {4, 3, 14, 11}, Mode::Xor, false},
    };
    for (const Case& k : cases) {
        Canvas lazy_src(10, 8, kBlue), eager_src(10, 8, kBlue);
        ASSERT_NE(eager_src.surface(), nullptr);
        Canvas a(30, 20, kRed), b(30, 20, kRed);
        // The black corner makes both targets hold pixels and gives the copy two colours to
        // combine with. A target without pixels is tried after the loop.
        a.fill_box({0, 0, 3, 3}, kBlack), b.fill_box({0, 0, 3, 3}, kBlack);
        for (Canvas* c : {&a, &b}) {
            if (k.clipped) c->set_origin(2, 1), c->set_clip(Box{0, 0, 8, 6});
        }
        a.blit(lazy_src, k.source, k.dest, k.mode);
        b.blit(eager_src, k.source, k.dest, k.mode);
        EXPECT_EQ(pixels(a), pixels(b)) << k.what;
    }
    // A target that holds none yet, covered whole, keeps holding none.
    Canvas target(10, 8), src(10, 8, kBlue);
    // The source is all one colour and covers the whole target, so the target can take over that
    // colour without making pixels. This is asked before pixel() reads it.
    target.blit(src, src.bounds(), target.bounds());
    EXPECT_FALSE(target.holds_pixels());
    EXPECT_EQ(target.pixel(9, 7), kBlue);
}

TEST(Canvas, PngFileReadsBackWithTheSamePixels) {
    Canvas c(16, 8);
    c.fill_box({3, 2, 9, 6}, 0x336699);
    auto bytes = c.png_bytes();
    ASSERT_GT(bytes.size(), 8u);
    // These eight bytes are the signature that opens every PNG file; the size check above keeps
    // the range within the vector.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}));
    auto path = std::filesystem::temp_directory_path() / "hs_canvas_test.png";
    ScopedPath cleanup(path);
    ASSERT_TRUE(c.write_png(path.string()));
    // Cairo's own reader loads the file, so the check does not rest on the canvas reading back
    // what it wrote.
    cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(back), 16);
    auto* data = cairo_image_surface_get_data(back);
    int stride = cairo_image_surface_get_stride(back);
    // The stride counts bytes and may exceed the width times four, so the row is found in bytes
    // before the cast to whole pixels. The mask drops the top byte, which holds no colour. Pixel
    // (4, 3) lies in the filled box, (4, 7) below it.
    EXPECT_EQ(reinterpret_cast<uint32_t*>(data + 3 * stride)[4] & 0xFFFFFF, 0x336699u);
    EXPECT_EQ(reinterpret_cast<uint32_t*>(data + 7 * stride)[4] & 0xFFFFFF, 0xFFFFFFu);
    cairo_surface_destroy(back);
}

TEST(Fonts, FixedMetricsFollowTheSizeAlone) {
    // True asks for made-up metrics that need no real font, false for measured faces. With the
    // fixed ones every expected number can be written out exactly.
    hs::Fonts fonts(true);
    const hs::FontFace& f = fonts.face({"times", 12});
    EXPECT_EQ(f.metrics().ascent, 13);
    EXPECT_EQ(f.metrics().descent, 3);
    EXPECT_EQ(f.metrics().leading, 2);
    EXPECT_EQ(f.text_width("abc"), 30);
    EXPECT_EQ(f.metrics().widths[0xE9], 10);
    hs::FontSpec bold{"system", 12, true};
    // Bold widens each character by one: two characters at 11 make 22, against 10 each in the
    // plain face of this size.
    EXPECT_EQ(fonts.face(bold).text_width("ab"), 22);
}

TEST(Fonts, RealFacesMeasureGlyphsAndFixedPitchFamiliesAreMonospaced) {
    hs::Fonts fonts(false);
    const hs::FontFace& sans = fonts.face({"system", 12});
    // The generic name resolves to a real family, so this test needs the DejaVu fonts installed on
    // the machine.
    EXPECT_EQ(sans.mapped_family(), "DejaVu Sans");
    EXPECT_GT(sans.metrics().ascent, 8);
    EXPECT_GT(sans.metrics().descent, 1);
    EXPECT_GT(sans.metrics().widths['W'], sans.metrics().widths['i']);
    EXPECT_GT(sans.metrics().widths[0xE9], 0);  // é measured at its unsigned value
    const hs::FontFace& mono = fonts.face({"courier", 12});
    EXPECT_EQ(mono.mapped_family(), "DejaVu Sans Mono");
    EXPECT_EQ(mono.metrics().widths['W'], mono.metrics().widths['i']);
    // Compares addresses, not contents. The reference taken earlier must stay valid after further
    // faces have been made, as callers keep such references.
    EXPECT_EQ(&fonts.face({"system", 12}), &sans);  // one face per spec
    EXPECT_GT(fonts.face({"system", 24}).text_width("Hello"), sans.text_width("Hello"));
}

TEST(Fonts, TextDrawsWithinItsMeasuredWidthAndBackgroundWhenOpaque) {
    for (bool fixed : {true, false}) {
        hs::Fonts fonts(fixed);
        const hs::FontFace& f = fonts.face({"system", 10});
        Canvas c(200, 40);
        Tools t;
        t.fore = kBlack;
        t.back = kRed;
        t.opaque_text = true;
        // The y given is the baseline, so the text's background starts at 25 minus the ascent. The
        // call returns the advance, which must agree with text_width().
        int w = c.text(10, 25, "Hamburg", f, t);
        EXPECT_EQ(w, f.text_width("Hamburg"));
        int dark = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x) {
                hs::Rgb p = c.pixel(x, y);
                // Anything neither white nor red belongs to a glyph, including the mixed shades of
                // smoothed edges, so those must stay within the measured width too, with one pixel
                // of slack on the right.
                if (p != kWhite && p != kRed) {
                    ++dark;
                    EXPECT_GE(x, 10) << fixed;
                    EXPECT_LT(x, 10 + w + 1) << fixed;
                }
            }
        // Without enough glyph pixels the bounds above would hold for a text that was never drawn.
        EXPECT_GT(dark, 20) << fixed;
        EXPECT_EQ(c.pixel(11, 25 - f.metrics().ascent), kRed) << fixed;
    }
}

TEST(Fonts, BytesAreReadAsWindows1252) {
    // 0xE9 is é, U+00E9, two bytes in UTF-8. 0x80 is the euro sign, U+20AC, which takes three;
    // read as Latin-1 it would be a control character.
    EXPECT_EQ(hs::bytes_to_utf8("a\xE9\x80"), "a\xC3\xA9\xE2\x82\xAC");
    // Windows-1252 assigns no character to 0x81, so it becomes the replacement character U+FFFD.
    EXPECT_EQ(hs::byte_to_utf8(0x81), "\xEF\xBF\xBD");
}

}  // namespace

}  // namespace canvas_test
