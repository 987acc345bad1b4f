// Rectangle arithmetic, as tables of cases.
#include <gtest/gtest.h>

#include "platform/xvt/xvt.h"

namespace {

// Runs the rectangle calls on small literal rectangles and compares all four fields of each result
// through same(). R takes its arguments in the field order top, left, bottom, right, while
// xvt_rect_set takes left before top, so the two must not be mixed up.
RCT R(int16_t top, int16_t left, int16_t bottom, int16_t right) { return RCT{top, left, bottom, right}; }
bool same(const RCT& a, const RCT& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

struct IntersectCase {
    const char* name;
    RCT a, b;
    bool overlap;
    RCT out;
};

TEST(Rect, IntersectTable) {
    // The overlap runs from the larger top and left to the smaller bottom and right: in the first
    // case max(0, 50), max(0, 150), min(100, 300), min(200, 400). Rectangles that only share an
    // edge do not overlap.
    const IntersectCase cases[] = {
        {"overlap", R(0, 0, 100, 200), R(50, 150, 300, 400), true, R(50, 150, 100, 200)},
        {"contained", R(0, 0, 300, 400), R(10, 20, 110, 220), true, R(10, 20, 110, 220)},
        {"touching edges", R(0, 0, 10, 10), R(0, 10, 10, 20), false, R(0, 0, 0, 0)},
        {"apart", R(0, 0, 10, 10), R(20, 20, 30, 30), false, R(0, 0, 0, 0)},
        {"empty input", R(5, 5, 5, 50), R(0, 0, 100, 100), false, R(0, 0, 0, 0)},
        {"inverted input", R(10, 10, 0, 0), R(0, 0, 100, 100), false, R(0, 0, 0, 0)},
        {"negative coords", R(-20, -20, 5, 5), R(-5, -5, 20, 20), true, R(-5, -5, 5, 5)},
    };
    for (const auto& c : cases) {
        // Starts out nonzero, so the cases without overlap prove that the output is zeroed and not
        // just left alone.
        RCT out{1, 2, 3, 4};
        EXPECT_EQ(bool(xvt_rect_intersect(&out, &c.a, &c.b)), c.overlap) << c.name;
        EXPECT_TRUE(same(out, c.out)) << c.name;
        // Symmetric, and usable without an output.
        EXPECT_EQ(bool(xvt_rect_intersect(nullptr, &c.b, &c.a)), c.overlap) << c.name;
    }
    // The output may alias an input.
    RCT a = R(0, 0, 100, 200), b = R(50, 150, 300, 400);
    EXPECT_TRUE(xvt_rect_intersect(&a, &a, &b));
    EXPECT_TRUE(same(a, R(50, 150, 100, 200)));
    EXPECT_FALSE(xvt_rect_intersect(&a, nullptr, &b));
}

TEST(Rect, HasPointTable) {
    // Top and left belong to the rectangle, bottom and right do not: row 109 is inside and row 110
    // outside.
    const RCT r = R(10, 20, 110, 220);
    struct {
        PNT p;
        bool inside;
    } cases[] = {
        {{10, 20}, true},   {{109, 219}, true}, {{110, 20}, false}, {{10, 220}, false},
        {{9, 20}, false},   {{10, 19}, false},  {{60, 100}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(bool(xvt_rect_has_point(&r, c.p)), c.inside) << c.p.v << "," << c.p.h;
    RCT empty{};
    EXPECT_FALSE(xvt_rect_has_point(&empty, PNT{0, 0}));
}

TEST(Rect, SizePositionAndOffset) {
    RCT r;
    xvt_rect_set(&r, 20, 10, 220, 110);  // left, top, right, bottom
    EXPECT_TRUE(same(r, R(10, 20, 110, 220)));
    EXPECT_EQ(xvt_rect_get_width(&r), 200);
    EXPECT_EQ(xvt_rect_get_height(&r), 100);
    EXPECT_FALSE(xvt_rect_is_empty(&r));

    // Moving keeps the size: height 100 and width 200 put the bottom at 0 + 100 and the right at 5
    // + 200.
    xvt_rect_set_pos(&r, PNT{0, 5});
    EXPECT_TRUE(same(r, R(0, 5, 100, 205)));
    PNT pos = xvt_rect_get_pos(&r);
    EXPECT_EQ(pos.v, 0);
    EXPECT_EQ(pos.h, 5);

    // The horizontal distance comes first: left goes from 5 to 0, top from 0 to 7.
    xvt_rect_offset(&r, -5, 7);
    EXPECT_TRUE(same(r, R(7, 0, 107, 200)));
    xvt_rect_set_width(&r, 30);
    // The top stays and the bottom moves up to it; one side of zero length is enough to make the
    // rectangle empty.
    xvt_rect_set_height(&r, 0);
    EXPECT_TRUE(same(r, R(7, 0, 7, 30)));
    EXPECT_TRUE(xvt_rect_is_empty(&r));
    EXPECT_TRUE(xvt_rect_is_empty(nullptr));

    // Offsets saturate instead of wrapping round.
    RCT big = R(0, 32000, 10, 32700);
    // 32000 + 1000 and 32700 + 1000 both pass the int16_t limit of 32767, so both edges stop there
    // and the width of 700 is lost.
    xvt_rect_offset(&big, 1000, 0);
    EXPECT_EQ(big.right, 32767);
    EXPECT_EQ(big.left, 32767);

    xvt_rect_set_empty(&r);
    EXPECT_TRUE(same(r, R(0, 0, 0, 0)));
}

}  // namespace
