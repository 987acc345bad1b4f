/*
 * Shows a card's text as coloured report rows in a box that takes no input. Both constructors set
 * the colours and disable the box; the second also works out its frame from a column count and a
 * font. SetText then replaces the rows, passing each line through LineColor, which may rewrite the
 * line and picks its colour code from a mark, its position or its words.
 */
#include "ui/kit/card_text_box.h"

#include <algorithm>

#include "host/globals.h"
#include "host/text_forms.h"
#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/colours.h"
#include "ui/kit/report_colours.h"

namespace {

constexpr int kBlueCode = 4, kRedCode = 1;
constexpr int kShownLines = 6;

// Lines that head the pitcher and batter tables of a card.
bool isheading(const std::string& line) {
    std::string lower = line;
    // The unsigned char parameter matters: tolower is undefined for negative values, which plain
    // char can give for accented letters.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"pitcher", "batter", "year tm", "left/right"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

const PWR_CFont& fontof(PWR_CSubview* enclosure, PWR_CFont* font) {
    if (font) return *font;
    return enclosure ? enclosure->GetEnvironment().GetFont() : PWR_CObjectRWC::GetG()->GetSTDFont();
}

// Measured on the window the box goes into (the display's task window
// may not measure text).
WINDOW enclosurewindow(PWR_CSubview* enclosure) {
    PWR_CWindow* w = enclosure ? enclosure->GetCWindow() : nullptr;
    if (!w) w = PWR_CObjectRWC::GetG()->GetTaskWin();
    return w ? w->GetXVTWindow() : NULL_WIN;
}

}  // namespace

UCardTextBox::UCardTextBox(PWR_CSubview* enclosure, const PWR_CRect& frame) : UReportBox(enclosure, frame) {
    SetColours();
    Disable();
}

// The frame is measured before the base class exists, so window and font come from the enclosure,
// not from this box.
UCardTextBox::UCardTextBox(PWR_CSubview* enclosure, const PWR_CPoint& origin, long columns, PWR_CFont* font)
    : UReportBox(enclosure, SizeOn(enclosurewindow(enclosure), origin, columns, const_cast<PWR_CFont*>(&fontof(enclosure, font)))) {
    SetColours();
    if (font) SetFont(*font);
    Disable();
}

UCardTextBox::~UCardTextBox() = default;

void UCardTextBox::SetColours() {
    PWR_CEnvironment env = GetEnvironment();
    if (option.byte(opts::kOldStyle))
        env.SetColor(kWhite, kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack);
    else
        env.SetColor(bgcolor, txcolor, bgcolor, txcolor, kWhite, kBlack, kWhite, kBlack);
    SetEnvironment(env);
}

PWR_CRect UCardTextBox::SizeForColumns(const PWR_CPoint& origin, long columns, PWR_CFont* font) {
    PWR_CWindow* task = GetG()->GetTaskWin();
    return SizeOn(task ? task->GetXVTWindow() : NULL_WIN, origin, columns, font);
}

PWR_CRect UCardTextBox::SizeOn(WINDOW win, const PWR_CPoint& origin, long columns, PWR_CFont* font) {
    const PWR_CFont& f = font ? *font : GetG()->GetSTDFont();
    int leading = 0, ascent = 0, descent = 0;
    f.GetMetrics(win, &leading, &ascent, &descent);
    float width = float(f.GetTextWidth(win, "0")) * float(columns) + 4;
    // With metrics 2, 10 and 3 a line is 15 high, so six lines plus 4 give 94.
    float height = float(leading + ascent + descent) * kShownLines + 4;
    return PWR_CRect(origin.x, origin.y, origin.x + width, origin.y + height);
}

void UCardTextBox::SetText(const PWR_CStringRW& text) {
    ClearRows();
    // LineColor counts from here, so each new text must start again at zero.
    itsPlainLines = 0;
    std::string rest = text.str();
    for (size_t nl; (nl = rest.find('\n')) != std::string::npos;) {
        std::string line = rest.substr(0, nl);
        int code = LineColor(line);
        AddLine(line, code);
        rest.erase(0, nl + 1);
        rest = trimmedright(rest);
    }
    // What follows the last newline is added even when empty, so an empty text still gives one
    // row.
    int code = LineColor(rest);
    AddLine(rest, code);
    Invalidate();
}

int UCardTextBox::LineColor(std::string& line) {
    for (int n = 0; n <= 10; ++n) {
        const std::string mark = colourmark(n);
        if (line.find(mark) == std::string::npos) continue;
        // The mark is expected at the front: that many characters go.
        size_t length = line.size();
        line.erase(0, std::min(mark.size(), length));
        // Blanks at the end restore the length the line had before the mark went.
        line.resize(length, ' ');
        return n;
    }
    // Only unmarked lines count: after one marked line, the fourth line is the blue one, even if
    // it is also a heading.
    if (++itsPlainLines == 3) return kBlueCode;
    return isheading(line) ? kRedCode : 0;
}
