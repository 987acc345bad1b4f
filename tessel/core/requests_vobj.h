// Requests of view objects (see requests.h for the form of a declaration). Their stubs are in
// stubs_vobj.cpp, the display's bodies in executor_vobj.cpp.
#pragma once

#include "tessel/core/request_decl.h"
#include "tessel/core/xvt_forms.h"

namespace tsl::rq {
using namespace tsl::wire;

// Windows and view objects.
using xvt_vobj_destroy = Request<TSL_RQ_xvt_vobj_destroy, Forms<Window>, Forms<>, TSL_WAIT_ALL>;
using xvt_vobj_get_attr = Request<TSL_RQ_xvt_vobj_get_attr, Forms<Window, U16>, Forms<U32>>;

// View objects.
using xvt_vobj_get_client_rect = Request<TSL_RQ_xvt_vobj_get_client_rect, Forms<Window>, Forms<Rect>>;
using xvt_vobj_get_outer_rect = Request<TSL_RQ_xvt_vobj_get_outer_rect, Forms<Window>, Forms<Rect>>;
using xvt_vobj_get_title = Request<TSL_RQ_xvt_vobj_get_title, Forms<Window, U16>, Forms<Str>>;
using xvt_vobj_is_valid = Request<TSL_RQ_xvt_vobj_is_valid, Forms<Window>, Forms<U16>>;
using xvt_vobj_move = Request<TSL_RQ_xvt_vobj_move, Forms<Window, Rect>>;
using xvt_vobj_raise = Request<TSL_RQ_xvt_vobj_raise, Forms<Window>>;
using xvt_vobj_set_enabled = Request<TSL_RQ_xvt_vobj_set_enabled, Forms<Window, U16>>;
using xvt_vobj_set_title = Request<TSL_RQ_xvt_vobj_set_title, Forms<Window, Str>>;
using xvt_vobj_set_visible = Request<TSL_RQ_xvt_vobj_set_visible, Forms<Window, U16>>;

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

using VobjFamily = List<xvt_vobj_destroy, xvt_vobj_get_attr, xvt_vobj_get_client_rect, xvt_vobj_get_outer_rect,
                        xvt_vobj_get_title, xvt_vobj_is_valid, xvt_vobj_move, xvt_vobj_raise, xvt_vobj_set_enabled,
                        xvt_vobj_set_title, xvt_vobj_set_visible, xvt_vobj_get_data, xvt_vobj_get_flags,
                        xvt_vobj_get_palet, xvt_vobj_get_parent, xvt_vobj_get_type, xvt_vobj_is_focusable,
                        xvt_vobj_set_attr, xvt_vobj_set_formatter, xvt_vobj_set_palet, xvt_vobj_translate_points>;

}  // namespace tsl::rq
