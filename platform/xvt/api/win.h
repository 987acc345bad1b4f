// XVT window calls.
#pragma once

#include "platform/xvt/xvt.h"

typedef BOOLEAN (*XVT_ENUM_CHILD)(WINDOW child, long data);

WINDOW xvt_win_create(int16_t type, const RCT* rect, const char* title, int16_t menu_rid, WINDOW parent, long flags,
                      EVENT_MASK mask, EVENT_HANDLER handler, long app_data);
WINDOW xvt_win_create_def(WIN_DEF* defs, WINDOW parent, EVENT_MASK mask, EVENT_HANDLER handler, long app_data);
WINDOW xvt_win_create_res(int16_t rid, WINDOW parent, EVENT_MASK mask, EVENT_HANDLER handler, long app_data);
long xvt_win_dispatch_event(WINDOW win, EVENT* ev);
BOOLEAN xvt_win_enum_wins(WINDOW parent, XVT_ENUM_CHILD function, long data, unsigned long reserved);
WINDOW xvt_win_get_ctl(WINDOW parent, int16_t id);
XVT_COLOR_COMPONENT* xvt_win_get_ctl_colors(WINDOW win);
XVT_FNTID xvt_win_get_ctl_font(WINDOW win);
int16_t xvt_win_get_cursor(WINDOW win);
EVENT_MASK xvt_win_get_event_mask(WINDOW win);
EVENT_HANDLER xvt_win_get_handler(WINDOW win);
XVT_NAV xvt_win_get_nav(WINDOW win);
TXEDIT xvt_win_get_tx(WINDOW parent, int16_t id);
BOOLEAN xvt_win_has_menu(WINDOW win);
// A new list of the window's children (texts with windows as data).
SLIST xvt_win_list_wins(WINDOW parent, BOOLEAN recursive);
void xvt_win_process_modal(WINDOW win);
void xvt_win_release_pointer(void);
void xvt_win_set_caret_pos(WINDOW win, PNT pos);
void xvt_win_set_caret_size(WINDOW win, int width, int height);
void xvt_win_set_caret_visible(WINDOW win, BOOLEAN visible);
void xvt_win_set_ctl_colors(WINDOW win, const XVT_COLOR_COMPONENT* colors, int16_t action);
void xvt_win_set_ctl_font(WINDOW win, XVT_FNTID font);
void xvt_win_set_cursor(WINDOW win, int16_t cursor);
void xvt_win_set_doc_title(WINDOW win, const char* title);
void xvt_win_set_event_mask(WINDOW win, EVENT_MASK mask);
void xvt_win_set_handler(WINDOW win, EVENT_HANDLER handler);
BOOLEAN xvt_win_set_handler_external(WINDOW win, const char* library, const char* function);
void xvt_win_trap_pointer(WINDOW win);

// The window's first object whose class name equals class_name (compared
// without regard to case), or, when data is given, whose data equals
// *data; null when none.
XVT_CXO xvt_win_get_cxo(WINDOW win, const char* class_name, const long* data);
// A new list of the window's chain in order: each object's class name with
// its data; null when the window has no object (or is unknown).
SLIST xvt_win_list_cxos(WINDOW win);

