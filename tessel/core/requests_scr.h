// Requests of scroll bars, the screen and timers (see requests.h for the form of a declaration). Their
// stubs are in stubs_scr.cpp, the display's bodies in executor_scr.cpp.
#pragma once

#include "tessel/core/request_decl.h"
#include "tessel/core/xvt_forms.h"

namespace tsl::rq {
using namespace tsl::wire;

using xvt_scr_beep = Request<TSL_RQ_xvt_scr_beep, Forms<>>;

// ---- scroll bars (window, scroll-bar type, ...)
using xvt_sbar_set_pos = Request<TSL_RQ_xvt_sbar_set_pos, Forms<Window, I16, I16>>;
using xvt_sbar_set_proportion = Request<TSL_RQ_xvt_sbar_set_proportion, Forms<Window, I16, I16>>;
// minimum, maximum
using xvt_sbar_set_range = Request<TSL_RQ_xvt_sbar_set_range, Forms<Window, I16, I16, I16>>;

// ---- screen
using xvt_scr_get_focus_topwin = Request<TSL_RQ_xvt_scr_get_focus_topwin, Forms<>, Forms<Window>>;
// -> window, control id (-1: the window itself)
using xvt_scr_get_focus_vobj = Request<TSL_RQ_xvt_scr_get_focus_vobj, Forms<>, Forms<Window, I16>>;
using xvt_scr_hide_cursor = Request<TSL_RQ_xvt_scr_hide_cursor, Forms<>>;
using xvt_scr_list_wins = Request<TSL_RQ_xvt_scr_list_wins, Forms<>, Forms<SList>>;
using xvt_scr_set_busy_cursor = Request<TSL_RQ_xvt_scr_set_busy_cursor, Forms<>>;
using xvt_scr_set_focus_vobj = Request<TSL_RQ_xvt_scr_set_focus_vobj, Forms<Window>>;

// ---- timers made on the display (local timers off)
// window, interval -> the display's timer id
using xvt_timer_create = Request<TSL_RQ_xvt_timer_create, Forms<Window, U32>, Forms<U32>>;
using xvt_timer_destroy = Request<TSL_RQ_xvt_timer_destroy, Forms<U32>>;

using ScrFamily = List<xvt_scr_beep, xvt_sbar_set_pos, xvt_sbar_set_proportion, xvt_sbar_set_range,
                       xvt_scr_get_focus_topwin, xvt_scr_get_focus_vobj, xvt_scr_hide_cursor, xvt_scr_list_wins,
                       xvt_scr_set_busy_cursor, xvt_scr_set_focus_vobj, xvt_timer_create, xvt_timer_destroy>;

}  // namespace tsl::rq
