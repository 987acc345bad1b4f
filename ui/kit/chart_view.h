// The small charts of the statistics notebooks and the matchup comparison:
// a plot area with a grid, bars with their values, lines and reference
// lines, square markers, starred points with captions, and captions along
// the grid lines. Everything in a chart is a view of its own placed in the
// chart. Data values come in as fractions of the plot area (0 left and
// bottom, 1 right and top); positions given to and answered by the chart
// are in the chart's own pixels, from its top-left corner.
#pragma once

#include <vector>

#include "platform/pwr/drawn.h"
#include "platform/pwr/font.h"
#include "platform/rw/rwordered.h"

class UChartView : public PWR_CSubview {
    PWR_DECLARE_TYPE();

    // The plot area is the frame less the four margins; the grid has
    // xDivisions + 1 vertical and yDivisions + 1 horizontal lines (at
    // least one division each way) in the grid colour.
    UChartView(PWR_CSubview* enclosure, const PWR_CRect& frame, int xDivisions, int yDivisions, int leftMargin,
               int topMargin, int rightMargin, int bottomMargin, COLOR gridColour);
    ~UChartView() override;

    // A bar from baseOffset pixels above the plot's bottom up by fraction
    // (clamped to 0..1) of the plot's height; with showValue the value
    // with that many decimals above it. The bar's height in pixels
    // (fraction x plot height + baseOffset): the base of a stacked bar.
    // A value that would cover another bar's value stands beside it, to
    // its right, or above it where the chart has no room on the right.
    int AddBar(float xOffset, float width, double fraction, COLOR fill, bool showValue, double value, int decimals,
               int baseOffset, COLOR outline);
    // The points (fractions) become chart pixels, in the caller's array,
    // joined by a line; one point: a line across the plot at its height.
    void AddPolygon(PWR_CPoint* points, int count, COLOR colour);
    // A 6-pixel square centred on each point (the points stay fractions).
    void AddMarker(const PWR_CPoint* points, int count, COLOR colour);
    // A "*" centred on each point and, unless the caption colour is white,
    // caption i above star i (captions: strings, one per point).
    void PlotPoints(const PWR_CPoint* points, int count, const RWOrdered& captions, COLOR pointColour,
                    COLOR captionColour);
    // Captions along the horizontal grid lines (left of the plot) and,
    // unless the two lists are equal, along the vertical ones (below it).
    void PlotLine(const RWOrdered& yCaptions, const RWOrdered& xCaptions, COLOR colour);
    // A transparent caption in the chart font with its top-left corner at
    // the point.
    PWR_CText* AddLabel(const PWR_CPoint& point, const char* text, COLOR colour);

    // The grid first, then the chart's other views.
    void Draw(const PWR_CRect* clip) override;

    // The pixel of a data point, in the chart's pixels.
    PWR_CPoint ToPixels(const PWR_CPoint& fraction) const;
    // The chart font's line height and a text's width in it.
    int LineHeight() const;
    int TextWidth(const char* text) const;

    std::vector<PWR_CLine*> itsXLines;
    std::vector<PWR_CLine*> itsYLines;
    PWR_CRect itsPlotArea;
    PWR_CFont itsFont;

private:
    // From the chart's pixels to the window's.
    PWR_CPoint ToWindow(const PWR_CPoint& p) const { return p + GetFrame().TopLeft(); }
    float LineX(const PWR_CLine* line) const { return line->GetFrame().Left() - GetFrame().Left(); }
    float LineY(const PWR_CLine* line) const { return line->GetFrame().Top() - GetFrame().Top(); }
    WINDOW Window() const;
    // Where a bar's value goes, from the place centred over its bar: the
    // first of that place, right of the value it meets or above it, that
    // meets no value placed before (in the chart's pixels).
    PWR_CRect PlaceValue(PWR_CRect wanted) const;

    // The bars' values placed so far.
    std::vector<PWR_CRect> itsValues;
};
