// XVT font and font map calls.
#pragma once

#include "platform/xvt/xvt.h"

XVT_FNTID xvt_font_create(void);
void xvt_font_destroy(XVT_FNTID font);
// Mask bits: 1 family, 2 size, 4 style, 8 native description, 16
// application data, 32 mapped window.
void xvt_font_copy(XVT_FNTID dest, XVT_FNTID source, unsigned long mask);
BOOLEAN xvt_font_is_valid(XVT_FNTID font);
long xvt_font_get_app_data(XVT_FNTID font);
void xvt_font_set_app_data(XVT_FNTID font, long data);
// Texts go to buf (cut to max); the length copied, 0 when none.
long xvt_font_get_family(XVT_FNTID font, char* buf, long max);
long xvt_font_get_family_mapped(XVT_FNTID font, char* buf, long max);
long xvt_font_get_native_desc(XVT_FNTID font, char* buf, long max);
void xvt_font_set_family(XVT_FNTID font, const char* family);
void xvt_font_set_native_desc(XVT_FNTID font, const char* desc);
BOOLEAN xvt_font_has_valid_native_desc(XVT_FNTID font);
long xvt_font_get_size(XVT_FNTID font);
long xvt_font_get_size_mapped(XVT_FNTID font);
void xvt_font_set_size(XVT_FNTID font, long size);
XVT_FONT_STYLE_MASK xvt_font_get_style(XVT_FNTID font);
XVT_FONT_STYLE_MASK xvt_font_get_style_mapped(XVT_FNTID font);
void xvt_font_set_style(XVT_FNTID font, XVT_FONT_STYLE_MASK style);
void xvt_font_get_metrics(XVT_FNTID font, int* leading, int* ascent, int* descent);
void xvt_font_map(XVT_FNTID font, WINDOW win);
void xvt_font_map_using_default(XVT_FNTID font);
void xvt_font_unmap(XVT_FNTID font);
WINDOW xvt_font_get_win(XVT_FNTID font);
BOOLEAN xvt_font_is_mapped(XVT_FNTID font);
BOOLEAN xvt_font_is_print(XVT_FNTID font);
BOOLEAN xvt_font_is_scalable(XVT_FNTID font);
// Family, size and style as text; the length written, 0 when buf is too small.
long xvt_font_serialize(XVT_FNTID font, char* buf, long max);
BOOLEAN xvt_font_deserialize(XVT_FNTID font, const char* buf);

// Font maps of the screen (print null) or a printer. Each family name is a
// new string in the caller's array (free with free()). Counts returned.
long xvt_fmap_get_families(PRINT_RCD* print, char** families, long max);
long xvt_fmap_get_family_sizes(PRINT_RCD* print, const char* family, long* sizes, BOOLEAN* scalable, long max);
long xvt_fmap_get_family_styles(PRINT_RCD* print, const char* family, XVT_FONT_STYLE_MASK* styles, long max);
long xvt_fmap_get_familysize_styles(PRINT_RCD* print, const char* family, long size, XVT_FONT_STYLE_MASK* styles,
                                    long max);
long xvt_fmap_get_familystyle_sizes(PRINT_RCD* print, const char* family, XVT_FONT_STYLE_MASK style, long* sizes,
                                    BOOLEAN* scalable, long max);
