// What the pages of the player and club notebooks share: placing texts,
// charts and rules by page pixels, the notebook fonts, and the two small
// number helpers.
#pragma once

#include <string>

#include "platform/pwr/drawn.h"
#include "platform/pwr/font.h"
#include "platform/xvt/xvt.h"
#include "ui/kit/colours.h"

class PWR_CWindow;
class UChartView;

// A text with its top-left corner at (x, y) of the page; null font: the
// window's.
PWR_CText* pagetext(PWR_CSubview* page, float x, float y, const std::string& text, const PWR_CFont* font,
                    COLOR colour);
// A line between two points of the page.
void pageline(PWR_CSubview* page, float x0, float y0, float x1, float y1);
// A chart at the rectangle (page pixels).
UChartView* pagechart(PWR_CSubview* page, float left, float top, float right, float bottom, int xDivisions,
                      int yDivisions, int leftMargin, int topMargin, int rightMargin, int bottomMargin, COLOR grid);
// The statistics pages' chart: page-wide, 180 pixels high from top, ten
// rows, light grey lines.
UChartView* statspagechart(PWR_CSubview* page, float top, int xDivisions);
// The record against other figures: the title in red and a chart below it
// (three columns) that says which bars are the record (blue) and which the
// other figures (red).
UChartView* comparisonchart(PWR_CSubview* page, const char* title, const char* otherLabel);

// The font lowered a point at a time from its size until its line height
// on the window is at most limit pixels (or its size is 1).
void shrinkfont(PWR_CFont& font, WINDOW window, int limit);
// The page font ("MS Sans Serif" from 12, to 16 pixels) and the fixed font
// ("fixed" from 9, to 15 pixels, when shrink).
PWR_CFont notebookpagefont(WINDOW window);
PWR_CFont notebookfixedfont(WINDOW window, bool shrink);

// a / b, 0 when b is 0.
float safedivide(float a, float b);
// Sets the host's month and day for a schedule day: 1; day 255 sets both 0
// and answers 0.
int scheduledaydate(int day);
// The figure with that many decimals as the notebook writes it: a leading
// "0" dropped when there are decimals, no trailing blanks; a figure that
// is not a number shows "-".
std::string notebookfigure(double value, int decimals);
