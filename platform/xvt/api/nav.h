// XVT keyboard navigator calls.
#pragma once

#include "platform/xvt/xvt.h"

// Where xvt_nav_add_win places a window.
enum XVT_NAV_POSITION : int16_t {
    NAV_FIRST = 0,
    NAV_LAST = 1,
    NAV_AFTER = 2,
    NAV_BEFORE = 3,
};
XVT_NAV xvt_nav_create(WINDOW win, SLIST members);
void xvt_nav_destroy(XVT_NAV nav);
BOOLEAN xvt_nav_add_win(XVT_NAV nav, WINDOW win, WINDOW reference, int16_t position);
BOOLEAN xvt_nav_rem_win(XVT_NAV nav, WINDOW win);
// A new list of the members' texts with their windows as data (the caller
// destroys it).
SLIST xvt_nav_list_wins(XVT_NAV nav);
