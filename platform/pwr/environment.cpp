/*
 * Holds a view's drawing settings and turns them into the tool record XVT expects. The eight
 * colours sit in one array, the colour set at 0 to 3 and the monochrome set at 4 to 7, and the
 * static itIsColor picks the half for all environments at once. Apply builds the record from the
 * current half and sets it on a window together with the font.
 */
#include "platform/pwr/environment.h"

#include "platform/pwr/object.h"
#include "platform/xvt/xvt_api.h"

bool PWR_CEnvironment::itIsColor = true;

// The font comes from the global object, so that object must exist before a default environment is
// made.
PWR_CEnvironment::PWR_CEnvironment()
    : colors_{COLOR_WHITE, COLOR_BLACK, COLOR_WHITE, COLOR_BLACK, COLOR_WHITE, COLOR_BLACK, COLOR_WHITE, COLOR_BLACK},
      font_(PWR_CObjectRWC::GetG()->GetSTDFont()) {}

PWR_CEnvironment::PWR_CEnvironment(COLOR back, COLOR fore, COLOR brush, int16_t brush_pattern, COLOR pen,
                                   int16_t pen_pattern, int16_t pen_width, const PWR_CFont& font, int16_t draw_mode,
                                   int16_t pen_style, BOOLEAN opaque_text, COLOR mono_back, COLOR mono_fore,
                                   COLOR mono_brush, COLOR mono_pen)
    : colors_{back, fore, brush, pen, mono_back, mono_fore, mono_brush, mono_pen},
      brush_pattern_(brush_pattern),
      pen_pattern_(pen_pattern),
      pen_width_(pen_width),
      pen_style_(pen_style),
      mode_(draw_mode),
      opaque_text_(opaque_text != 0),
      font_(font) {}

void PWR_CEnvironment::SetColor(COLOR back, COLOR fore, COLOR brush, COLOR pen, COLOR mono_back, COLOR mono_fore,
                                COLOR mono_brush, COLOR mono_pen) {
    // The order must match ColorIndex, with the monochrome four following in the same order.
    const COLOR all[8] = {back, fore, brush, pen, mono_back, mono_fore, mono_brush, mono_pen};
    for (int i = 0; i < 8; ++i) colors_[i] = all[i];
}

// PEN is 3, so it writes entry 3 in colour and entry 7 in monochrome; the other set is untouched.
void PWR_CEnvironment::SetColor(ColorIndex which, COLOR color) { colors_[which + (itIsColor ? 0 : 4)] = color; }

COLOR PWR_CEnvironment::GetColor(ColorIndex which) const { return colors_[which + (itIsColor ? 0 : 4)]; }

DRAW_CTOOLS PWR_CEnvironment::GetDrawTools() const {
    DRAW_CTOOLS t{};
    t.pen = CPEN{pen_width_, pen_pattern_, pen_style_, GetPenColor()};
    t.brush = CBRUSH{brush_pattern_, GetBrushColor()};
    t.mode = mode_;
    t.fore_color = GetForeColor();
    t.back_color = GetBackColor();
    t.opaque_text = opaque_text_ ? TRUE : FALSE;
    return t;
}

void PWR_CEnvironment::Apply(WINDOW win) const {
    if (!win) return;
    DRAW_CTOOLS t = GetDrawTools();
    xvt_dwin_set_draw_ctools(win, &t);
    // If no XVT font can be made, the window keeps the font it has.
    if (XVT_FNTID f = font_.GetXVTFont()) xvt_dwin_set_font(win, f);
}
