// The chart view on the host copy's framework: the grid, bars and their
// values, lines, markers, starred points and the captions of the grid.
#include <gtest/gtest.h>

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
