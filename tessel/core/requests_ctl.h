// Requests of controls (see requests.h for the form of a declaration). Their stubs are in
// stubs_ctl.cpp, the display's bodies in executor_ctl.cpp.
#pragma once

#include "tessel/core/request_decl.h"
#include "tessel/core/xvt_forms.h"

namespace tsl::rq {
using namespace tsl::wire;

// Controls and messages.
using xvt_ctl_get_font =
    Request<TSL_RQ_xvt_ctl_get_font, Forms<Window, Font, U16>, Forms<U32>, TSL_WAIT_NONE, TSL_ATTR_NO_REPLY_FONT>;
using xvt_ctl_get_id = Request<TSL_RQ_xvt_ctl_get_id, Forms<Window>, Forms<U16>>;
using xvt_ctl_set_checked = Request<TSL_RQ_xvt_ctl_set_checked, Forms<Window, U16>>;

// Controls: type, rectangle, title, parent, flags, application data, id.
// The control gets its id on the wire through xvt_win_get_ctl.
using xvt_ctl_check_radio_button = Request<TSL_RQ_xvt_ctl_check_radio_button, Forms<Window, Windows>>;
using xvt_ctl_create = Request<TSL_RQ_xvt_ctl_create, Forms<I16, Rect, Str, Window, U32, U32, I16>>;
using xvt_ctl_create_def = Request<TSL_RQ_xvt_ctl_create_def, Forms<WinDefs, Window, U32>>;
using xvt_ctl_get_colors = Request<TSL_RQ_xvt_ctl_get_colors, Forms<Window>, Forms<Colors>>;
using xvt_ctl_get_native_colors = Request<TSL_RQ_xvt_ctl_get_native_colors, Forms<I16>, Forms<Colors>>;
using xvt_ctl_get_text_sel = Request<TSL_RQ_xvt_ctl_get_text_sel, Forms<Window>, Forms<I16, I16>>;
using xvt_ctl_is_checked = Request<TSL_RQ_xvt_ctl_is_checked, Forms<Window>, Forms<U16>>;
using xvt_ctl_set_colors = Request<TSL_RQ_xvt_ctl_set_colors, Forms<Window, Colors, U16>>;
using xvt_ctl_set_font = Request<TSL_RQ_xvt_ctl_set_font, Forms<Window, Font>>;
using xvt_ctl_set_text_sel = Request<TSL_RQ_xvt_ctl_set_text_sel, Forms<Window, U16, U16>>;

using CtlFamily = List<xvt_ctl_get_font, xvt_ctl_get_id, xvt_ctl_set_checked, xvt_ctl_check_radio_button,
                       xvt_ctl_create, xvt_ctl_create_def, xvt_ctl_get_colors, xvt_ctl_get_native_colors,
                       xvt_ctl_get_text_sel, xvt_ctl_is_checked, xvt_ctl_set_colors, xvt_ctl_set_font,
                       xvt_ctl_set_text_sel>;

}  // namespace tsl::rq
