#include "platform/pwr/font.h"
#include "platform/pwr/font_ask.h"

#include "platform/xvt/xvt_api.h"

PWR_CFont& PWR_CFont::operator=(const PWR_CFont& o) {
    if (this == &o) return *this;
    Forget();
    family_ = o.family_, style_ = o.style_, size_ = o.size_;
    return *this;
}

PWR_CFont::~PWR_CFont() { Forget(); }

void PWR_CFont::Forget() {
    if (font_) xvt_font_destroy(font_);
    font_ = NULL_FNTID;
}

void PWR_CFont::SetFamily(const std::string& family) {
    family_ = family;
    Forget();
}
void PWR_CFont::SetStyle(XVT_FONT_STYLE_MASK style) {
    style_ = style;
    Forget();
}
void PWR_CFont::SetSize(long size) {
    size_ = size;
    Forget();
}

XVT_FNTID PWR_CFont::GetXVTFont() const {
    if (!font_) {
        font_ = xvt_font_create();
        if (font_) {
            xvt_font_set_family(font_, family_.c_str());
            xvt_font_set_style(font_, style_);
            xvt_font_set_size(font_, size_);
        }
    }
    return font_;
}

XVT_FNTID PWR_CFont::Map(WINDOW win) const {
    XVT_FNTID f = GetXVTFont();
    // The font's family, style and size never change once it is made, so
    // mapping it again to the window it is mapped to changes nothing (and
    // would cost the remote display a request for every row drawn).
    if (f && win && xvt_font_get_win(f) != win) xvt_font_map(f, win);
    return f;
}

int PWR_CFont::GetTextWidth(WINDOW win, const std::string& text) const {
    if (!win) return 0;
    if (XVT_FNTID f = GetXVTFont()) xvt_dwin_set_font(win, f);
    return xvt_dwin_get_text_width(win, text.c_str(), int(text.size()));
}

void PWR_CFont::GetMetrics(WINDOW win, int* leading, int* ascent, int* descent) const {
    int l = 0, a = 0, d = 0;
    if (win) {
        if (XVT_FNTID f = GetXVTFont()) xvt_dwin_set_font(win, f);
        xvt_dwin_get_font_metrics(win, &l, &a, &d);
    }
    if (leading) *leading = l;
    if (ascent) *ascent = a;
    if (descent) *descent = d;
}

void PWR_AskFontMeasures(const PWR_CFont& font, WINDOW win) {
    // The connection's own attribute: a local screen ignores it.
    constexpr long kAskFontMeasures = 28023;
    if (!win) return;
    if (XVT_FNTID f = font.GetXVTFont()) xvt_dwin_set_font(win, f);
    xvt_vobj_set_attr(win, kAskFontMeasures, 0);
}
