// XVT drawing calls on a window.
#pragma once

#include "platform/xvt/xvt.h"

void xvt_dwin_clear(WINDOW win, COLOR color);
void xvt_dwin_draw_aline(WINDOW win, const PNT* pnt, BOOLEAN arrow_start, BOOLEAN arrow_end);
void xvt_dwin_draw_arc(WINDOW win, const RCT* rct, int start_x, int start_y, int stop_x, int stop_y);
void xvt_dwin_draw_pie(WINDOW win, const RCT* rct, int start_x, int start_y, int stop_x, int stop_y);
void xvt_dwin_draw_icon(WINDOW win, int x, int y, int rid);
void xvt_dwin_draw_image(WINDOW win, XVT_IMAGE image, const RCT* dest, const RCT* source);
void xvt_dwin_draw_line(WINDOW win, PNT pnt);
void xvt_dwin_draw_set_pos(WINDOW win, PNT pnt);
void xvt_dwin_draw_oval(WINDOW win, const RCT* rct);
void xvt_dwin_draw_rect(WINDOW win, const RCT* rct);
void xvt_dwin_draw_roundrect(WINDOW win, const RCT* rct, int oval_width, int oval_height);
void xvt_dwin_draw_pict(WINDOW win, PICTURE pict, const RCT* rct);
void xvt_dwin_draw_pmap(WINDOW win, XVT_PIXMAP pmap, const RCT* dest, const RCT* source);
void xvt_dwin_draw_polygon(WINDOW win, const PNT* points, int count);
void xvt_dwin_draw_polyline(WINDOW win, const PNT* points, int count);
// len -1: the whole text.
void xvt_dwin_draw_text(WINDOW win, int x, int y, const char* text, int len);
BOOLEAN xvt_dwin_open_pict(WINDOW win, const RCT* rct);
PICTURE xvt_dwin_close_pict(WINDOW win);

// The clip rectangle, or 0, 0, 10000, 10000 when there is none.
RCT* xvt_dwin_get_clip(WINDOW win, RCT* rct);
// Null: no clip (the client rectangle).
void xvt_dwin_set_clip(WINDOW win, const RCT* rct);
DRAW_CTOOLS* xvt_dwin_get_draw_ctools(WINDOW win, DRAW_CTOOLS* ctools);
void xvt_dwin_set_draw_ctools(WINDOW win, const DRAW_CTOOLS* ctools);
void xvt_dwin_set_cpen(WINDOW win, const CPEN* pen);
void xvt_dwin_set_cbrush(WINDOW win, const CBRUSH* brush);
void xvt_dwin_set_fore_color(WINDOW win, COLOR color);
void xvt_dwin_set_back_color(WINDOW win, COLOR color);
void xvt_dwin_set_draw_mode(WINDOW win, int16_t mode);
// Standard pens 1 to 4 (black, hollow, rubber, white) and brushes (0
// black, else white).
void xvt_dwin_set_std_cpen(WINDOW win, long pen);
void xvt_dwin_set_std_cbrush(WINDOW win, long brush);

// The window's current font.
XVT_FNTID xvt_dwin_get_font(WINDOW win);
void xvt_dwin_set_font(WINDOW win, XVT_FNTID font);
long xvt_dwin_get_font_app_data(WINDOW win);
void xvt_dwin_set_font_app_data(WINDOW win, long data);
// The text goes to buf (cut to max); the length copied, 0 when none.
long xvt_dwin_get_font_family(WINDOW win, char* buf, long max);
long xvt_dwin_get_font_family_mapped(WINDOW win, char* buf, long max);
long xvt_dwin_get_font_native_desc(WINDOW win, char* buf, long max);
void xvt_dwin_set_font_family(WINDOW win, const char* family);
void xvt_dwin_set_font_native_desc(WINDOW win, const char* desc);
void xvt_dwin_get_font_metrics(WINDOW win, int* leading, int* ascent, int* descent);
long xvt_dwin_get_font_size(WINDOW win);
long xvt_dwin_get_font_size_mapped(WINDOW win);
void xvt_dwin_set_font_size(WINDOW win, long size);
XVT_FONT_STYLE_MASK xvt_dwin_get_font_style(WINDOW win);
XVT_FONT_STYLE_MASK xvt_dwin_get_font_style_mapped(WINDOW win);
void xvt_dwin_set_font_style(WINDOW win, XVT_FONT_STYLE_MASK style);
// len -1: the whole text.
int xvt_dwin_get_text_width(WINDOW win, const char* text, int len);

// Updates: queued for the window's handler, merged with pending ones.
void xvt_dwin_invalidate_rect(WINDOW win, const RCT* rct);
BOOLEAN xvt_dwin_is_update_needed(WINDOW win, const RCT* rct);
void xvt_dwin_update(WINDOW win);
void xvt_dwin_scroll_rect(WINDOW win, const RCT* rct, int dh, int dv);
