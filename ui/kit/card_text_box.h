// A short read-only text (a player's card or ratings) in a disabled report
// box, its lines coloured by a mark at their start or by fixed rules: the
// headings of the pitcher and batter tables red, the third unmarked line
// blue.
#pragma once

#include <cstdint>
#include <string>

#include "ui/kit/report_box.h"

class UCardTextBox : public UReportBox {
public:
    UCardTextBox(PWR_CSubview* enclosure, const PWR_CRect& frame);
    // Sized for columns characters of the font (null: the enclosure's
    // environment font) and six lines.
    UCardTextBox(PWR_CSubview* enclosure, const PWR_CPoint& origin, long columns, PWR_CFont* font);
    ~UCardTextBox() override;

    static PWR_CRect SizeForColumns(const PWR_CPoint& origin, long columns, PWR_CFont* font);
    // Replaces the shown text: one line per newline, each coloured.
    void SetText(const PWR_CStringRW& text);
    // The colour code of one line; a mark found in it is taken off the
    // line's front, which keeps its length with blanks.
    int LineColor(std::string& line);

private:
    static PWR_CRect SizeOn(WINDOW win, const PWR_CPoint& origin, long columns, PWR_CFont* font);
    void SetColours();

    int32_t itsPlainLines = 0;
};
