/*
 * Places texts, rules and charts on a notebook page, turning page pixels into window points
 * through pagepoint, and supplies the fonts and figure texts that go with them. The chart helpers
 * build on one another: comparisonchart calls statspagechart, which calls pagechart. Texts, lines
 * and charts are created with the page as their parent, and nothing here deletes them.
 */
#include "ui/stats/notebook_pages.h"

#include <cmath>

#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/chart_view.h"
#include "ui/kit/labels.h"
#include "ui/kit/layout.h"
#include "ui/kit/notebook_window.h"

namespace {
}  // namespace

PWR_CText* pagetext(PWR_CSubview* page, float x, float y, const std::string& text, const PWR_CFont* font,
                    COLOR colour) {
    if (!page) return nullptr;
    return addlabel(page, pagepoint(page, x, y), text, font, colour);
}

void pageline(PWR_CSubview* page, float x0, float y0, float x1, float y1) {
    if (!page) return;
    new PWR_CLine(page, pagepoint(page, x0, y0), pagepoint(page, x1, y1));
}

UChartView* pagechart(PWR_CSubview* page, float left, float top, float right, float bottom, int xDivisions,
                      int yDivisions, int leftMargin, int topMargin, int rightMargin, int bottomMargin, COLOR grid) {
    const PWR_CPoint a = pagepoint(page, left, top), b = pagepoint(page, right, bottom);
    return new UChartView(page, PWR_CRect(a.x, a.y, b.x, b.y), xDivisions, yDivisions, leftMargin, topMargin,
                          rightMargin, bottomMargin, grid);
}

UChartView* statspagechart(PWR_CSubview* page, float top, int xDivisions) {
    return pagechart(page, 5, top, 245, top + 180, xDivisions, 10, 30, 10, 20, 25, kLightGrey);
}

UChartView* comparisonchart(PWR_CSubview* page, const char* title, const char* otherLabel) {
    pagetext(page, 5, 210, title, nullptr, kRed);
    UChartView* chart = statspagechart(page, 225, 3);
    chart->AddLabel(PWR_CPoint(105, 10), "-Record-", kBlue);
    chart->AddLabel(PWR_CPoint(105, 25), otherLabel, kRed);
    return chart;
}

void shrinkfont(PWR_CFont& font, WINDOW window, int limit) {
    // The height is measured again after every one-point step, so the loop ends at the first size
    // that fits. A font that already fits keeps its size.
    for (long size = font.GetSize(); size > 1 && fontlineheight(font, window) > limit;) font.SetSize(--size);
}

PWR_CFont notebookpagefont(WINDOW window) {
    PWR_CFont font("system", 0, 12);
    font.SetFamily("MS Sans Serif");
    shrinkfont(font, window, 16);
    return font;
}

PWR_CFont notebookfixedfont(WINDOW window, bool shrink) {
    PWR_CFont font("fixed", 0, 9);
    if (shrink) shrinkfont(font, window, 15);
    return font;
}

// Only an exact zero is caught; a tiny divisor still gives a huge quotient.
float safedivide(float a, float b) { return b == 0 ? 0.0f : a / b; }

int scheduledaydate(int day) {
    // Both globals are cleared so that the date of an earlier day cannot be shown for this one.
    if (day == 255) {
        mm = 0;
        dd = 0;
        return 0;
    }
    figurescheduleday(day);
    return 1;
}

std::string notebookfigure(double value, int decimals) {
    // This test comes first because lround has no defined result for an infinity or a NaN.
    if (!std::isfinite(value)) return "-";
    // Halves round away from zero, so 2.5 shows as 3 and -2.5 as -3.
    if (decimals <= 0) return std::to_string(static_cast<long>(std::lround(value)));
    return formatdecimals(value, decimals);
}
