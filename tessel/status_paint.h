// The status strip's drawing, made with the XVT drawing calls of the
// application machine (the host user's screen, never the remote display).
// The calls come as a table with XVT's signatures, because in this library
// the xvt_* names are the request stubs that draw on the display: the
// program that owns the machine's screen fills the table with its own XVT
// layer and installs the painter before the strip is created.
#pragma once

#include "platform/xvt/xvt.h"
#include "tessel/status.h"

struct TSL_STATUS_XVT {
    void (*set_draw_ctools)(WINDOW win, const DRAW_CTOOLS* ctools);
    void (*set_cpen)(WINDOW win, const CPEN* pen);
    void (*set_cbrush)(WINDOW win, const CBRUSH* brush);
    void (*clear)(WINDOW win, COLOR color);
    void (*draw_rect)(WINDOW win, const RCT* rct);
    void (*draw_oval)(WINDOW win, const RCT* rct);
    void (*draw_set_pos)(WINDOW win, PNT pnt);
    void (*draw_line)(WINDOW win, PNT pnt);
    void (*set_font_family)(WINDOW win, const char* family);
    void (*set_font_size)(WINDOW win, long size);
    void (*set_font_style)(WINDOW win, XVT_FONT_STYLE_MASK style);
    void (*draw_text)(WINDOW win, int x, int y, const char* text, int len);
    // A local image (an animation frame) into dest; null source: all of it.
    void (*draw_image)(WINDOW win, XVT_LIMAGE image, const RCT* dest, const RCT* source);
};

// A painter that draws the strip into win (whose client area is the strip)
// with the calls of xvt, which must outlive the strip. Every call must be
// set.
TSL_STATUS_PAINTER tsl_status_xvt_painter(const TSL_STATUS_XVT* xvt, WINDOW win);

// The name under which a program that loads the library offers its own
// screen's strip: a C function of type TSL_STATUS_STRIP_FUNCTION that sets
// the calls and the strip's window and answers 1, or answers 0.
inline constexpr const char* TSL_STATUS_STRIP_SYMBOL = "dovovavo_status_strip";
using TSL_STATUS_STRIP_FUNCTION = int (*)(const TSL_STATUS_XVT** calls, WINDOW* strip);
