// The kit's placement codes, centring and cascading, and small helpers, as
// tables of cases (in dialog units of 1 unless said otherwise).
#include "ui/kit/layout.h"

#include <gtest/gtest.h>

namespace {

using layout::Form;
using layout::Ref;
using layout::RefKind;

struct PlaceCase {
    Form form;
    bool with_a, with_b;
    RefKind b_kind;
    int flags;
    float x, y;
};

TEST(Layout, PlacementCodes) {
    // A spans 10..50 across and 20..30 down; B spans 100..200 and 40..60.
    const PWR_CRect a(10, 20, 50, 30), b(100, 40, 200, 60);
    const float w = 30;
    const PlaceCase cases[] = {
        // No references: the first row of a dialog.
        {Form::Point, false, false, RefKind::Plain, 0x240, 11, 7},
        {Form::Point, true, false, RefKind::Plain, 0x05, 57, 7},
        {Form::Point, false, false, RefKind::Plain, 0x36, 4, 4},
        {Form::Point, false, false, RefKind::Plain, 0x71, 0, 0},
        // Horizontal codes of the four forms.
        {Form::Point, true, true, RefKind::Plain, 0x01, 50, 40},
        {Form::Field, true, true, RefKind::Plain, 0x01, 20, 40},
        {Form::CheckBox, true, true, RefKind::Plain, 0x01, 0, 40},
        {Form::Point, true, true, RefKind::Plain, 0x06, 54, 40},
        {Form::CheckBox, true, true, RefKind::Plain, 0x06, 57, 40},
        {Form::Field, true, true, RefKind::Plain, 0x06, 54, 40},
        {Form::Field, true, true, RefKind::Plain, 0x04, 16, 40},
        {Form::Button, true, true, RefKind::Plain, 0x07, -24, 40},
        {Form::Field, true, true, RefKind::Plain, 0x08, 52, 40},
        {Form::Button, true, true, RefKind::Plain, 0x08, 0, 40},
        {Form::Point, true, true, RefKind::Plain, 0x09, 0, 40},
        // Vertical codes.
        {Form::Point, true, true, RefKind::Plain, 0x10, 10, 60},
        {Form::CheckBox, true, true, RefKind::Plain, 0x10, 10, 52},
        {Form::Field, true, true, RefKind::Plain, 0x10, 10, 49},
        {Form::Button, true, true, RefKind::Plain, 0x10, 10, 46},
        {Form::Point, true, true, RefKind::RadioGroup, 0x20, 10, 51},
        {Form::Field, true, true, RefKind::RadioGroup, 0x30, 10, 48},
        {Form::CheckBox, true, true, RefKind::Plain, 0x50, 10, 60},
        {Form::Field, true, true, RefKind::Plain, 0x50, 10, 64},
        {Form::Field, true, true, RefKind::Plain, 0x60, 10, 25},
        {Form::Button, true, true, RefKind::Plain, 0x60, 10, 22},
        {Form::CheckBox, true, true, RefKind::Plain, 0x60, 10, 0},
        {Form::Point, true, true, RefKind::Plain, 0x70, 10, 61},
        // A drop-down list counts as one line, except for check boxes.
        {Form::Field, true, true, RefKind::ListButton, 0x40, 10, 58},
        {Form::CheckBox, true, true, RefKind::ListButton, 0x40, 10, 67},
        // Relative to A, and the extra 4 across.
        {Form::Point, true, true, RefKind::Plain, 0x145, 47, 47},
        {Form::Point, true, true, RefKind::Plain, 0x200, 14, 40},
        // A button 7 below B ending at A's right edge.
        {Form::Button, true, true, RefKind::Plain, 0x441, 20, 67},
    };
    for (const PlaceCase& c : cases) {
        Ref ra{c.with_a ? &a : nullptr, RefKind::Plain}, rb{c.with_b ? &b : nullptr, c.b_kind};
        PWR_CPoint p = layout::place(c.form, ra, rb, c.flags, w, 1, 1);
        EXPECT_EQ(p, PWR_CPoint(c.x, c.y)) << "form " << int(c.form) << " flags 0x" << std::hex << c.flags << " gives "
                                           << p.x << "," << p.y;
    }
    // Dialog units scale every gap.
    EXPECT_EQ(layout::place(Form::Point, Ref{}, Ref{}, 0x240, 0, 2, 3), PWR_CPoint(22, 21));
    // A drop-down list's one line is 11 vertical units, not 11 pixels: with
    // 3 pixels a unit a field 7 units below it starts at 40 + 33 + 21.
    const Ref list{&b, RefKind::ListButton};
    EXPECT_EQ(layout::place(Form::Field, Ref{&a, RefKind::Plain}, list, 0x40, w, 2, 3), PWR_CPoint(10, 94));
}

TEST(Layout, CentredOnTheScreen) {
    struct {
        int w, h, sw, sh;
        float lift;
        PWR_CRect out;
    } cases[] = {
        {200, 100, 800, 600, 10, PWR_CRect(300, 240, 500, 340)},
        {900, 700, 800, 600, 10, PWR_CRect(0, 0, 900, 700)},  // larger than the screen
        {200, 100, 800, 600, 300, PWR_CRect(300, 250, 500, 350)},  // not lifted above the middle
        {201, 101, 800, 600, 0, PWR_CRect(299, 249, 500, 350)},
    };
    for (const auto& c : cases) EXPECT_EQ(layout::centered(c.w, c.h, c.sw, c.sh, c.lift), c.out) << c.w << "x" << c.h;
}

TEST(Layout, CascadeStepsRestartsAndCentres) {
    const PWR_CRect area(0, 0, 700, 500);
    int count = 0;
    PWR_CRect first = layout::cascade(640, 442, false, 1, area, 20, 20, &count);
    EXPECT_EQ(first, PWR_CRect(2, 2, 642, 444));
    layout::cascade(640, 442, false, 1, area, 20, 20, &count);
    PWR_CRect third = layout::cascade(640, 442, false, 1, area, 20, 20, &count);
    EXPECT_EQ(third, PWR_CRect(42, 42, 682, 484)) << "two steps right and down";
    PWR_CRect fourth = layout::cascade(640, 442, false, 1, area, 20, 20, &count);
    EXPECT_EQ(fourth, first) << "no longer fits: the corner again";
    EXPECT_EQ(count, 1);
    // Back: the same place as the one before.
    EXPECT_EQ(layout::cascade(640, 442, true, 1, area, 20, 20, &count), first);
    // Larger than the area: clamped by whole steps and centred.
    PWR_CRect big = layout::cascade(800, 530, false, 20, area, 20, 20, &count);
    EXPECT_EQ(big, PWR_CRect(0, 5, 700, 495));
    EXPECT_EQ(count, 0);
}

TEST(Layout, SmallHelpers) {
    EXPECT_EQ(makerect(PWR_CPoint(200, 10), -50, 20), PWR_CRect(150, 10, 200, 30));
    EXPECT_EQ(makerect(PWR_CPoint(200, 10), 50, -5), PWR_CRect(200, 5, 250, 10));
    const struct {
        int m, d, y, out;
    } days[] = {{1, 1, 2000, 6}, {3, 1, 2000, 3}, {2, 29, 2000, 2}, {12, 31, 1999, 5}, {7, 4, 1976, 0}};
    for (const auto& c : days) EXPECT_EQ(weekdayfromdate(c.m, c.d, c.y), c.out) << c.m << "/" << c.d << "/" << c.y;
    EXPECT_EQ(systemcolor(0x0000FF), COLOR(0x00FF0000));
    EXPECT_EQ(systemcolor(0), COLOR(0x00FFFFFF));
    EXPECT_EQ(systemcolor(5), COLOR(0x00000080));
    EXPECT_EQ(formatstring("%s-%d", "ab", 7), RWCString("ab-7"));
    EXPECT_EQ(formatstring("%s", std::string(500, 'x').c_str()).length(), 199u);
    EXPECT_TRUE(rectnotempty(RCT{0, 0, 1, 1}));
    EXPECT_FALSE(rectnotempty(RCT{0, 5, 1, 5}));
}

}  // namespace
