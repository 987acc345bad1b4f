// XVT timer calls.
#pragma once

#include "platform/xvt/xvt.h"

// The timer's id (E_TIMER carries it), 0 or XVT_TIMER_ERROR on failure.
long xvt_timer_create(WINDOW win, long interval_ms);
void xvt_timer_destroy(long id);
