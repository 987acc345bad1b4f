/*
 * Makes captions, measures fonts and formats numbers for display. A vertical label fits its frame
 * to its text on construction and again whenever its environment changes. Fit, through TextHeight,
 * and Draw take the row distance from the same RowPitch, so a change there moves the drawn rows
 * and the measured height together.
 */
#include "ui/kit/labels.h"

#include <algorithm>
#include <cstdio>

#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/layout.h"
#include "ui/kit/string_helpers.h"

PWR_DEFINE_TYPE(UVerticalLabel, &PWR_CText::TypeInfo())

PWR_CText* addlabel(PWR_CSubview* enclosure, const PWR_CPoint& at, const std::string& text, const PWR_CFont* font,
                    COLOR colour) {
    auto* label = new PWR_CText(enclosure, at, PWR_CStringRW(text.c_str()));
    label->SetOpaque(false);
    if (font) label->SetFont(*font);
    setviewforecolor(label, colour);
    return label;
}

// Gives 0 when the font cannot be mapped on the window.
int fontlineheight(const PWR_CFont& font, WINDOW win) {
    int leading = 0, ascent = 0, descent = 0;
    if (XVT_FNTID f = font.Map(win)) xvt_font_get_metrics(f, &leading, &ascent, &descent);
    return leading + ascent + descent;
}

UVerticalLabel::UVerticalLabel(PWR_CSubview* enclosure, const PWR_CPoint& at, const std::string& text)
    : PWR_CText(enclosure, PWR_CRect(at.x, at.y, at.x + 1, at.y + 1), PWR_CStringRW(text.c_str())) {
    Fit();
}

void UVerticalLabel::SetEnvironment(const PWR_CEnvironment& env, bool shared) {
    PWR_CText::SetEnvironment(env, shared);
    Fit();
}

namespace {
void fontmetrics(const PWR_CFont& font, WINDOW win, int* leading, int* ascent, int* descent) {
    *leading = *ascent = *descent = 0;
    if (XVT_FNTID f = font.Map(win)) xvt_font_get_metrics(f, leading, ascent, descent);
}
}  // namespace

// The size in points becomes pixels, rounded to the nearest, then three quarters of that rounded
// up, plus one. Size 12 gives an em of 49 / 3 = 16 and a pitch of 51 / 4 + 1 = 13.
int UVerticalLabel::RowPitch(const PWR_CFont& font) {
    const long em = (std::clamp(font.GetSize(), 1L, 400L) * 4 + 1) / 3;
    return int((3 * em + 3) / 4 + 1);
}

int UVerticalLabel::TextHeight(const PWR_CFont& font, WINDOW win, size_t characters) {
    int leading = 0, ascent = 0, descent = 0;
    fontmetrics(font, win, &leading, &ascent, &descent);
    const int rows = int(std::min<size_t>(characters, 1000));
    // Three characters at a pitch of 13 take leading + ascent + 26. Fit adds the descent below the
    // last baseline.
    return rows ? leading + ascent + RowPitch(font) * (rows - 1) : 0;
}

void UVerticalLabel::Fit() {
    WINDOW w = GetDrawWindow();
    const PWR_CFont& font = GetEnvironment().GetFont();
    const std::string& text = GetText().str();
    int leading = 0, ascent = 0, descent = 0;
    fontmetrics(font, w, &leading, &ascent, &descent);
    // The lower limit of 1 keeps the frame from collapsing when the text is empty or the font has
    // no metrics.
    float width = float(std::max(font.GetTextWidth(w, "W"), 1));
    float height = float(std::max(TextHeight(font, w, text.size()) + descent, 1));
    PWR_CRect f = GetFrame();
    PWR_CView::Size(PWR_CRect(f.Left(), f.Top(), f.Left() + width, f.Top() + height));
}

void UVerticalLabel::Draw(const PWR_CRect*) {
    WINDOW w = GetDrawWindow();
    const std::string& text = GetText().str();
    if (!w || text.empty()) return;
    // Comes before the measuring, which uses the font now set in the window.
    ApplyEnvironment();
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(w, &leading, &ascent, &descent);
    const PWR_CRect& f = GetFrame();
    int wide = xvt_dwin_get_text_width(w, "W", 1);
    const int row = RowPitch(GetEnvironment().GetFont());
    xvt_dwin_set_fore_color(w, GetEnvironment().GetForeColor());
    for (size_t i = 0; i < text.size(); ++i) {
        int cw = xvt_dwin_get_text_width(w, &text[i], 1);
        // A character 3 pixels wide under a "W" of 11 starts 4 pixels in.
        int x = int(f.Left()) + (wide - cw) / 2;
        int y = int(f.Top()) + leading + ascent + row * int(i);
        xvt_dwin_draw_text(w, x, y, &text[i], 1);
    }
}

std::string formatdecimals(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 20);
    char format[16];
    std::snprintf(format, sizeof format, "%%.%df", decimals);
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    // Tested on the rounded text: 0.9996 with three decimals is already "1.000" and keeps its
    // digit. A negative value starts with the sign, so -0.3 stays "-0.300", and with no decimals a
    // lone "0" stays.
    if (decimals != 0 && text[0] == '0') shiftleft(text, 1);
    trimright(text);
    return text;
}
