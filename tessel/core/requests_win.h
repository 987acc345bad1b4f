// Requests of view objects and windows (those not in requests.h).
#pragma once

#include "tessel/core/request_decl.h"
#include "tessel/core/xvt_forms.h"

namespace tsl::rq {
using namespace tsl::wire;

template <class... D>
struct List;

// ---- view objects
using xvt_vobj_get_data = Request<TSL_RQ_xvt_vobj_get_data, Forms<Window>, Forms<U32>>;
using xvt_vobj_get_flags = Request<TSL_RQ_xvt_vobj_get_flags, Forms<Window>, Forms<U32>>;
using xvt_vobj_get_palet = Request<TSL_RQ_xvt_vobj_get_palet, Forms<Window>, Forms<Raw>>;
using xvt_vobj_get_parent = Request<TSL_RQ_xvt_vobj_get_parent, Forms<Window>, Forms<Window>>;
// buffer size -> title
using xvt_vobj_get_type = Request<TSL_RQ_xvt_vobj_get_type, Forms<Window>, Forms<I16>>;
using xvt_vobj_is_focusable = Request<TSL_RQ_xvt_vobj_is_focusable, Forms<Window>, Forms<U16>>;
// attribute and value (text for 28003)
using xvt_vobj_set_attr = Request<TSL_RQ_xvt_vobj_set_attr, Forms<Window, AttrValue>>;
// formatter token
using xvt_vobj_set_formatter = Request<TSL_RQ_xvt_vobj_set_formatter, Forms<Window, Raw>>;
using xvt_vobj_set_palet = Request<TSL_RQ_xvt_vobj_set_palet, Forms<Window, Raw>>;
// from, to, points -> the points translated
using xvt_vobj_translate_points =
    Request<TSL_RQ_xvt_vobj_translate_points, Forms<Window, Window, Points>, Forms<PointsTail>>;

// ---- windows
// (xvt_win_create, xvt_win_process_modal, the pointer trap and the simple
// view-object calls are declared in requests.h.)
// definitions, parent, event mask, handler token, application data, new
// window, no-reply flag (0 for type 9)
using xvt_win_create_def = Request<TSL_RQ_xvt_win_create_def, Forms<WinDefs, Window, U32, Raw, U32, Window, U16>,
                                   Forms<Window>, TSL_WAIT_CREATE, TSL_ATTR_NO_REPLY_WINDOW>;
// resource id (28001 and above), parent, event mask, handler token,
// application data, new window, no-reply flag
using xvt_win_create_res = Request<TSL_RQ_xvt_win_create_res, Forms<U16, Window, U32, Raw, U32, Window, U16>,
                                   Forms<Window>, TSL_WAIT_CREATE, TSL_ATTR_NO_REPLY_WINDOW>;
using xvt_win_get_ctl_colors = Request<TSL_RQ_xvt_win_get_ctl_colors, Forms<Window>, Forms<Colors>>;
using xvt_win_get_ctl_font =
    Request<TSL_RQ_xvt_win_get_ctl_font, Forms<Window, Font, U16>, Forms<U32>, TSL_WAIT_NONE, TSL_ATTR_NO_REPLY_FONT>;
using xvt_win_get_cursor = Request<TSL_RQ_xvt_win_get_cursor, Forms<Window>, Forms<I16>>;
using xvt_win_get_event_mask = Request<TSL_RQ_xvt_win_get_event_mask, Forms<Window>, Forms<U32>>;
// parent, control id, new text edit, no-reply flag
using xvt_win_get_tx =
    Request<TSL_RQ_xvt_win_get_tx, Forms<Window, U16, Window, U16>, Forms<Window>, TSL_WAIT_NONE, TSL_ATTR_NO_REPLY_TX>;
using xvt_win_has_menu = Request<TSL_RQ_xvt_win_has_menu, Forms<Window>, Forms<U16>>;
// -> child texts, then per child its window (0 or -1: the control of that
// id) and control id
using xvt_win_list_wins = Request<TSL_RQ_xvt_win_list_wins, Forms<Window>, Forms<SListWindows>>;
using xvt_win_set_caret_pos = Request<TSL_RQ_xvt_win_set_caret_pos, Forms<Window, Point>>;
using xvt_win_set_caret_size = Request<TSL_RQ_xvt_win_set_caret_size, Forms<Window, I16, I16>>;
using xvt_win_set_caret_visible = Request<TSL_RQ_xvt_win_set_caret_visible, Forms<Window, U16>>;
// colours, action
using xvt_win_set_ctl_colors = Request<TSL_RQ_xvt_win_set_ctl_colors, Forms<Window, Colors, I16>>;
using xvt_win_set_ctl_font = Request<TSL_RQ_xvt_win_set_ctl_font, Forms<Window, Font>>;
using xvt_win_set_doc_title = Request<TSL_RQ_xvt_win_set_doc_title, Forms<Window, Str>>;

using WinFamily =
    List<xvt_vobj_get_data, xvt_vobj_get_flags, xvt_vobj_get_palet, xvt_vobj_get_parent, xvt_vobj_get_type,
         xvt_vobj_is_focusable, xvt_vobj_set_attr, xvt_vobj_set_formatter, xvt_vobj_set_palet,
         xvt_vobj_translate_points, xvt_win_create_def, xvt_win_create_res, xvt_win_get_ctl_colors,
         xvt_win_get_ctl_font, xvt_win_get_cursor, xvt_win_get_event_mask, xvt_win_get_tx, xvt_win_has_menu,
         xvt_win_list_wins, xvt_win_set_caret_pos, xvt_win_set_caret_size, xvt_win_set_caret_visible,
         xvt_win_set_ctl_colors, xvt_win_set_ctl_font, xvt_win_set_doc_title>;

}  // namespace tsl::rq
