// XVT screen calls.
#pragma once

#include "platform/xvt/xvt.h"

void xvt_scr_beep(void);
WINDOW xvt_scr_get_focus_topwin(void);
WINDOW xvt_scr_get_focus_vobj(void);
void xvt_scr_hide_cursor(void);
// A new list of the top-level windows (the caller destroys it).
SLIST xvt_scr_list_wins(void);
void xvt_scr_set_busy_cursor(void);
void xvt_scr_set_focus_vobj(WINDOW win);
