// XVT scroll bar calls (types HSCROLL, VSCROLL, HVSCROLL).
#pragma once

#include "platform/xvt/xvt.h"

// Reads and sets the position, proportion and range of a window's scroll bars; type picks the bar,
// since win alone does not.
int xvt_sbar_get_pos(WINDOW win, int16_t type);
int xvt_sbar_get_proportion(WINDOW win, int16_t type);
void xvt_sbar_get_range(WINDOW win, int16_t type, int* minimum, int* maximum);
void xvt_sbar_set_pos(WINDOW win, int16_t type, int pos);
void xvt_sbar_set_proportion(WINDOW win, int16_t type, int proportion);
void xvt_sbar_set_range(WINDOW win, int16_t type, int minimum, int maximum);
