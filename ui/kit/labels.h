// The captions the chart and the notebook place: a text at a point of its
// enclosure (sized to the text), transparent, in a colour and a font.
#pragma once

#include <string>

#include "platform/pwr/drawn.h"

// A caption with its top-left corner at the point (window coordinates);
// null font: the enclosure's.
PWR_CText* addlabel(PWR_CSubview* enclosure, const PWR_CPoint& at, const std::string& text, const PWR_CFont* font,
                    COLOR colour);

// A caption written downwards: one character per row, rows 11 pixels
// apart, each character centred in the width of a "W"; as wide as a "W".
class UVerticalLabel : public PWR_CText {
    PWR_DECLARE_TYPE();
    static constexpr int kRow = 11;
    UVerticalLabel(PWR_CSubview* enclosure, const PWR_CPoint& at, const std::string& text);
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
