// How a view draws: its font, pen and brush, drawing mode and eight
// colours (background, foreground, brush and pen for colour screens, then
// the same four for monochrome ones), converted to XVT drawing tools.
#pragma once

#include "platform/pwr/font.h"
#include "platform/xvt/xvt.h"

class PWR_CEnvironment {
public:
    enum ColorIndex { BACK = 0, FORE = 1, BRUSH = 2, PEN = 3 };
    // Set: the first four colours are used; clear: the monochrome four.
    static bool itIsColor;

    PWR_CEnvironment();
    // The fifteen-value form: background, foreground, brush colour, brush
    // pattern, pen colour, pen pattern, pen width, font, drawing mode, pen
    // style, opaque text, then the monochrome background, foreground,
    // brush and pen colours.
    PWR_CEnvironment(COLOR back, COLOR fore, COLOR brush, int16_t brush_pattern, COLOR pen, int16_t pen_pattern,
                     int16_t pen_width, const PWR_CFont& font, int16_t draw_mode, int16_t pen_style, BOOLEAN opaque_text,
                     COLOR mono_back, COLOR mono_fore, COLOR mono_brush, COLOR mono_pen);

    // The eight colours in the order above.
    void SetColor(COLOR back, COLOR fore, COLOR brush, COLOR pen, COLOR mono_back, COLOR mono_fore, COLOR mono_brush,
                  COLOR mono_pen);
    // One colour of the set in use.
    void SetColor(ColorIndex which, COLOR color);
    // One colour of the colour-screen set (true) or the monochrome one.
    void SetColorOf(bool color_set, ColorIndex which, COLOR color) { colors_[which + (color_set ? 0 : 4)] = color; }
    COLOR GetColor(ColorIndex which) const;
    COLOR GetBackColor() const { return GetColor(BACK); }
    COLOR GetForeColor() const { return GetColor(FORE); }
    COLOR GetBrushColor() const { return GetColor(BRUSH); }
    COLOR GetPenColor() const { return GetColor(PEN); }

    void SetFont(const PWR_CFont& font) { font_ = font; }
    const PWR_CFont& GetFont() const { return font_; }
    void SetPenWidth(int16_t w) { pen_width_ = w; }
    int16_t GetPenWidth() const { return pen_width_; }
    void SetPenPattern(int16_t p) { pen_pattern_ = p; }
    void SetPenStyle(int16_t s) { pen_style_ = s; }
    void SetBrushPattern(int16_t p) { brush_pattern_ = p; }
    int16_t GetBrushPattern() const { return brush_pattern_; }
    void SetDrawingMode(int16_t m) { mode_ = m; }
    int16_t GetDrawingMode() const { return mode_; }
    void SetOpaqueText(bool on) { opaque_text_ = on; }

    DRAW_CTOOLS GetDrawTools() const;
    // Sets the window's drawing tools and font to this environment.
    void Apply(WINDOW win) const;

private:
    COLOR colors_[8];
    int16_t brush_pattern_ = PAT_SOLID, pen_pattern_ = PAT_SOLID, pen_width_ = 1, pen_style_ = P_SOLID;
    int16_t mode_ = M_COPY;
    bool opaque_text_ = false;
    PWR_CFont font_;
};
