// XVT view object calls (windows, dialogs, controls and their attributes).
#pragma once

#include "platform/xvt/xvt.h"

#include <cstddef>

// A window's formatter: given the window, a copy of the text it may rewrite
// in place (a buffer of XVT_FORMAT_TEXT_SIZE bytes, the ending NUL
// included), two values it may change, and the data given with it. An
// answer of -1 gives no text back.
typedef long (*XVT_FORMATTER)(WINDOW win, char* text, short* first, short* second, long data);
inline constexpr size_t XVT_FORMAT_TEXT_SIZE = 1024;

void xvt_vobj_destroy(WINDOW win);
long xvt_vobj_get_attr(WINDOW win, long attr);
RCT* xvt_vobj_get_client_rect(WINDOW win, RCT* rect);
long xvt_vobj_get_data(WINDOW win);
long xvt_vobj_get_flags(WINDOW win);
XVT_FORMATTER xvt_vobj_get_formatter(WINDOW win);
RCT* xvt_vobj_get_outer_rect(WINDOW win, RCT* rect);
XVT_PALETTE xvt_vobj_get_palet(WINDOW win);
WINDOW xvt_vobj_get_parent(WINDOW win);
char* xvt_vobj_get_title(WINDOW win, char* buf, long size);
int16_t xvt_vobj_get_type(WINDOW win);
BOOLEAN xvt_vobj_is_focusable(WINDOW win);
BOOLEAN xvt_vobj_is_valid(WINDOW win);
void xvt_vobj_move(WINDOW win, const RCT* rect);
void xvt_vobj_raise(WINDOW win);
void xvt_vobj_set_attr(WINDOW win, long attr, long value);
void xvt_vobj_set_data(WINDOW win, long data);
void xvt_vobj_set_enabled(WINDOW win, BOOLEAN enabled);
void xvt_vobj_set_formatter(WINDOW win, XVT_FORMATTER formatter, long data);
void xvt_vobj_set_palet(WINDOW win, XVT_PALETTE palet);
void xvt_vobj_set_title(WINDOW win, const char* title);
void xvt_vobj_set_visible(WINDOW win, BOOLEAN visible);
void xvt_vobj_translate_points(WINDOW from, WINDOW to, PNT* points, int count);

// Tessel's own: the formatter's data; returns once the display has handled
// everything sent before.
long tsl_vobj_get_formatter_data(WINDOW win);
void tsl_sync_with_display(void);
