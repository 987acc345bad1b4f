// The captions the chart and the notebook place: a text at a point of its
// enclosure (sized to the text), transparent, in a colour and a font.
#pragma once

#include <string>

#include "platform/pwr/drawn.h"

// A caption with its top-left corner at the point (window coordinates);
// null font: the enclosure's.
PWR_CText* addlabel(PWR_CSubview* enclosure, const PWR_CPoint& at, const std::string& text, const PWR_CFont* font,
                    COLOR colour);

// A caption written downwards: one character per row, each centred in the
// width of a "W"; as wide as a "W". Rows are a capital's height and a pixel
// apart (capitals stand some three quarters of the font's em high), so that
// they stand clear of each other and a word takes as little height as it
// can.
class UVerticalLabel : public PWR_CText {
    PWR_DECLARE_TYPE();
    UVerticalLabel(PWR_CSubview* enclosure, const PWR_CPoint& at, const std::string& text);
    // Baseline to baseline in the font (its size in points at 96 dots per
    // inch).
    static int RowPitch(const PWR_CFont& font);
    // From the top of the label to the last row's baseline: the height a
    // label of that many capitals takes in the font on the window.
    static int TextHeight(const PWR_CFont& font, WINDOW win, size_t characters);
    void Draw(const PWR_CRect* clip) override;
    void SetEnvironment(const PWR_CEnvironment& env, bool shared = false) override;

private:
    void Fit();
};

// Leading + ascent + descent of the font on the window, in pixels.
int fontlineheight(const PWR_CFont& font, WINDOW win);

// The value with that many digits after the point (0 to 20); with
// decimals, a leading "0" goes (0.300 shows .300); no trailing blanks.
std::string formatdecimals(double value, int decimals);
