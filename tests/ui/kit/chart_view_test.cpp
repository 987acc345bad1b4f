// The chart view on the host copy's framework: the grid, bars and their
// values, lines, markers, starred points and the captions of the grid.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/rw/rwcollect.h"
#include "tests/ui/kit/picture_fixture.h"
#include "ui/kit/chart_view.h"

namespace chart_view_test {

namespace {

using namespace kittest;

class ChartTest : public PictureHost {
protected:
    void SetUp() override {
        PictureHost::SetUp();
        w = new UTabWindow(&doc, PWR_CRect(10, 10, 500, 400), "Chart", WSF_NONE, W_DOC, 0);
    }
    // Chart 1 at (5, 20): the plot is (30, 10)-(131, 110) in the chart,
    // 101 pixels wide and 100 high.
    UChartView* chart(int xdiv = 4, int ydiv = 5) {
        return new UChartView(w, PWR_CRect(5, 20, 156, 155), xdiv, ydiv, 30, 10, 20, 25, COLOR_LTGRAY);
    }
    // The texts placed on the chart after the grid, in order.
    static std::vector<PWR_CText*> texts(UChartView* c) {
        std::vector<PWR_CText*> out;
        for (PWR_CView* v : c->GetSubviews())
            if (auto* t = dynamic_cast<PWR_CText*>(v)) out.push_back(t);
        return out;
    }
    static RWOrdered list(std::initializer_list<const char*> items) {
        RWOrdered l;
        for (const char* s : items) l.append(new RWCollectableString(s));
        return l;
    }
    UTabWindow* w = nullptr;
};

TEST_F(ChartTest, TheGridDividesThePlotEvenly) {
    UChartView* c = chart(4, 5);
    ASSERT_EQ(c->itsXLines.size(), 5u);
    ASSERT_EQ(c->itsYLines.size(), 6u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(c->itsXLines[i]->GetFrame().Left(), 5 + 30 + 25 * float(i));
    EXPECT_EQ(c->itsYLines.front()->GetFrame().Top(), 20 + 10);
    EXPECT_EQ(c->itsYLines.back()->GetFrame().Top(), 20 + 109);
    // No division below one: a single vertical division still spans the plot.
    UChartView* one = chart(0, 0);
    ASSERT_EQ(one->itsXLines.size(), 2u);
    EXPECT_EQ(one->itsXLines[1]->GetFrame().Left(), 5 + 130);
    EXPECT_TRUE(c->LineHeight() <= 15 || c->itsFont.GetSize() == 1) << "the captions fit the grid";
    EXPECT_LE(c->itsFont.GetSize(), 9);
}

TEST_F(ChartTest, BarsAreClampedAndShowTheirValues) {
    UChartView* c = chart();
    EXPECT_EQ(c->AddBar(10, 20, 1.5, COLOR_BLUE, false, 0, 0, 0, COLOR_BLACK), 100);
    EXPECT_EQ(c->AddBar(40, 20, -0.2, COLOR_BLUE, false, 0, 0, 7, COLOR_BLACK), 7) << "no height above its base";
    EXPECT_EQ(c->AddBar(70, 20, 0.25, COLOR_RED, true, 0.3, 3, 30, COLOR_BLACK), 55);
    std::vector<PWR_CView*> bars;
    for (PWR_CView* v : c->GetSubviews())
        if (dynamic_cast<PWR_CRectangle*>(v)) bars.push_back(v);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0]->GetFrame(), PWR_CRect(5 + 40, 20 + 10, 5 + 60, 20 + 110));
    EXPECT_TRUE(bars[1]->GetFrame().IsEmpty());
    EXPECT_EQ(bars[2]->GetFrame(), PWR_CRect(5 + 100, 20 + 55, 5 + 120, 20 + 80));
    std::vector<PWR_CText*> t = texts(c);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(std::string(t[0]->GetText()), ".300");
    EXPECT_EQ(t[0]->GetFrame().Top(), 20 + 110 - 25 - c->LineHeight()) << "above the bar, the base not counted";
}

// Two bars side by side whose values would cover each other: the first
// stays centred over its bar, the second stands clear of it, beside it
// while the chart has room on the right, above it where it has none. Values
// that meet nothing stay centred.
TEST_F(ChartTest, BarValuesThatWouldCoverEachOtherStandApart) {
    struct Case {
        const char* name;
        float x1, x2;      // the two bars, 15 wide
        double f1, f2;     // their heights
        double v1, v2;
        bool moved;        // the second value is not where it was asked
    } cases[] = {
        {"a pair of close figures", 15, 40, 0.66, 0.66, 3.30, 3.26, true},
        {"a pair at the right edge", 70, 86, 0.66, 0.64, 10.25, 12.50, true},
        {"figures at different heights", 15, 40, 0.66, 0.2, 3.30, 1.10, false},
        {"bars far apart", 0, 60, 0.66, 0.66, 3.30, 3.26, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        UChartView* c = chart();
        c->AddBar(k.x1, 15, k.f1, COLOR_BLUE, true, k.v1, 2, 0, COLOR_BLACK);
        c->AddBar(k.x2, 15, k.f2, COLOR_RED, true, k.v2, 2, 0, COLOR_BLACK);
        std::vector<PWR_CText*> t = texts(c);
        ASSERT_EQ(t.size(), 2u);
        auto box = [&](PWR_CText* v) {
            const PWR_CRect f = v->GetFrame();
            return PWR_CRect(f.Left(), f.Top(), f.Left() + float(c->TextWidth(v->GetText())),
                             f.Top() + float(c->LineHeight()));
        };
        const PWR_CRect a = box(t[0]), b = box(t[1]);
        const bool meet = a.Left() < b.Right() && b.Left() < a.Right() && a.Top() < b.Bottom() && b.Top() < a.Bottom();
        EXPECT_FALSE(meet) << a.Left() << "-" << a.Right() << " " << b.Left() << "-" << b.Right();
        // The first is centred over its bar; both lie in the chart.
        EXPECT_NEAR(a.Left() + a.Width() / 2, 5 + 30 + k.x1 + 7, 1.0);
        for (const PWR_CRect& r : {a, b}) {
            EXPECT_GE(r.Left(), c->GetFrame().Left());
            EXPECT_LE(r.Right(), c->GetFrame().Right());
            EXPECT_GE(r.Top(), c->GetFrame().Top());
        }
        const bool centred = std::abs(b.Left() + b.Width() / 2 - (5 + 30 + k.x2 + 7)) <= 1.0f &&
                             b.Top() == float(20 + 110) - float(k.f2 * 100) - float(c->LineHeight());
        EXPECT_NE(centred, k.moved);
        delete c;
    }
}

TEST_F(ChartTest, LinesMarkersAndStars) {
    UChartView* c = chart();
    PWR_CPoint level[] = {{0.3f, 0.5f}};
    c->AddPolygon(level, 1, COLOR_RED);
    PWR_CView* line = c->GetSubviews().back();
    EXPECT_EQ(line->GetFrame().Left(), 5 + 31);
    EXPECT_EQ(line->GetFrame().Right(), 5 + 130 + 1);
    EXPECT_EQ(line->GetFrame().Top(), 20 + 109 - 0.5f * 98) << "across the plot at half height";
    PWR_CPoint path[] = {{0, 0}, {1, 1}};
    c->AddPolygon(path, 2, COLOR_BLUE);
    EXPECT_EQ(path[0], PWR_CPoint(31, 109)) << "converted in place";
    EXPECT_EQ(path[1], PWR_CPoint(130, 11));
    PWR_CPoint marks[] = {{0, 0}};
    c->AddMarker(marks, 1, COLOR_RED);
    EXPECT_EQ(c->GetSubviews().back()->GetFrame(), PWR_CRect(5 + 28, 20 + 106, 5 + 34, 20 + 112));
    EXPECT_EQ(marks[0], PWR_CPoint(0, 0)) << "markers leave the points";
    RWOrdered captions = list({"Jones", "Smith"});
    PWR_CPoint stars[] = {{0.5f, 0.5f}, {1, 1}};
    size_t before = texts(c).size();
    c->PlotPoints(stars, 2, captions, COLOR_BLACK, COLOR_WHITE);
    EXPECT_EQ(texts(c).size() - before, 2u) << "white captions: stars only";
    c->PlotPoints(stars, 2, captions, COLOR_BLACK, COLOR_BLUE);
    std::vector<PWR_CText*> t = texts(c);
    ASSERT_EQ(t.size() - before, 6u);
    EXPECT_EQ(std::string(t.back()->GetText()), "Smith");
    EXPECT_EQ(t.back()->GetFrame().Top(), t[t.size() - 2]->GetFrame().Top() - c->LineHeight()) << "above its star";
    captions.clearAndDestroy();
}

TEST_F(ChartTest, GridCaptionsSpreadOverTheLines) {
    struct Case {
        std::initializer_list<const char*> x;
        std::vector<int> lines;  // the vertical line of each caption placed
    } cases[] = {
        {{"1", "2", "3", "4", "5"}, {0, 1, 2, 3, 4}},
        {{"A", "B", "C"}, {0, 2, 4}},
        {{"Only"}, {4}},
    };
    for (const Case& k : cases) {
        UChartView* c = chart(4, 5);
        RWOrdered ys = list({"10", "5"}), xs = list(k.x);
        c->PlotLine(ys, xs, COLOR_BLACK);
        std::vector<PWR_CText*> t = texts(c);
        ASSERT_EQ(t.size(), 2 + k.lines.size());
        // Two y captions on six lines: lines 0 and 2, in a column three blanks wide.
        EXPECT_EQ(t[0]->GetFrame().Top(), 20 + 10 - c->LineHeight() / 2);
        EXPECT_EQ(t[1]->GetFrame().Top(), int(c->itsYLines[2]->GetFrame().Top()) - c->LineHeight() / 2);
        EXPECT_EQ(t[0]->GetFrame().Left(), 5 + 30 - c->TextWidth("   "));
        for (size_t i = 0; i < k.lines.size(); ++i) {
            float centre = t[2 + i]->GetFrame().Left() + float(c->TextWidth(t[2 + i]->GetText())) / 2;
            EXPECT_NEAR(centre, c->itsXLines[size_t(k.lines[i])]->GetFrame().Left(), 1.0) << i;
        }
        delete c;
        ys.clearAndDestroy();
        xs.clearAndDestroy();
    }
    UChartView* c = chart();
    RWOrdered same = list({"1", "2"});
    c->PlotLine(same, same, COLOR_BLACK);
    EXPECT_EQ(texts(c).size(), 2u) << "one list for both: no captions below";
    same.clearAndDestroy();
}

}  // namespace

}  // namespace chart_view_test
