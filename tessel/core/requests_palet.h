// Requests of palettes, pictures, pixmaps and printing (see requests.h for the form of a declaration).
// Their stubs are in stubs_palet.cpp, the display's bodies in executor_palet.cpp.
#pragma once

#include "tessel/core/request_decl.h"
#include "tessel/core/xvt_forms.h"

namespace tsl::rq {
using namespace tsl::wire;

// ---- palettes
// palette, colours -> number added
using xvt_palet_add_colors = Request<TSL_RQ_xvt_palet_add_colors, Forms<Raw, ColorValues>, Forms<U16>>;
using xvt_palet_create = Request<TSL_RQ_xvt_palet_create, Forms<I16>, Forms<Raw>>;
using xvt_palet_default = Request<TSL_RQ_xvt_palet_default, Forms<>, Forms<Raw>>;
using xvt_palet_destroy = Request<TSL_RQ_xvt_palet_destroy, Forms<Raw>>;
// palette, maximum -> colours
using xvt_palet_get_colors = Request<TSL_RQ_xvt_palet_get_colors, Forms<Raw, I16>, Forms<ColorValues>>;
using xvt_palet_get_ncolors = Request<TSL_RQ_xvt_palet_get_ncolors, Forms<Raw>, Forms<U16>>;
using xvt_palet_get_size = Request<TSL_RQ_xvt_palet_get_size, Forms<Raw>, Forms<U16>>;
using xvt_palet_get_tolerance = Request<TSL_RQ_xvt_palet_get_tolerance, Forms<Raw>, Forms<U16>>;
using xvt_palet_get_type = Request<TSL_RQ_xvt_palet_get_type, Forms<Raw>, Forms<I16>>;
using xvt_palet_set_tolerance = Request<TSL_RQ_xvt_palet_set_tolerance, Forms<Raw, U16>>;

// ---- pictures
// picture data, new picture -> success, frame
using xvt_pict_create = Request<TSL_RQ_xvt_pict_create, Forms<Bytes, Pict>, Forms<U16, Rect>>;
using xvt_pict_destroy = Request<TSL_RQ_xvt_pict_destroy, Forms<Pict>>;

// ---- pixmaps
// parent, format, width, height, new pixmap, no-reply flag -> pixmap (0: failure)
using xvt_pmap_create = Request<TSL_RQ_xvt_pmap_create, Forms<Window, I16, I16, I16, Window, U16>, Forms<Window>,
                                TSL_WAIT_NONE, TSL_ATTR_NO_REPLY_WINDOW>;
using xvt_pmap_destroy = Request<TSL_RQ_xvt_pmap_destroy, Forms<Window>>;

// ---- printing
using xvt_print_close = Request<TSL_RQ_xvt_print_close, Forms<>>;
using xvt_print_close_page = Request<TSL_RQ_xvt_print_close_page, Forms<Raw>, Forms<U16>>;
// -> size, print record
using xvt_print_create = Request<TSL_RQ_xvt_print_create, Forms<>, Forms<I16, Raw>>;
// print record, title, new print window -> window (not used)
using xvt_print_create_win = Request<TSL_RQ_xvt_print_create_win, Forms<Raw, Str, Window>, Forms<Window>>;
using xvt_print_destroy = Request<TSL_RQ_xvt_print_destroy, Forms<Raw>>;
using xvt_print_get_next_band = Request<TSL_RQ_xvt_print_get_next_band, Forms<>, Forms<Rect>>;
using xvt_print_is_valid = Request<TSL_RQ_xvt_print_is_valid, Forms<Raw>, Forms<U16>>;
using xvt_print_open = Request<TSL_RQ_xvt_print_open, Forms<>, Forms<U16>>;
using xvt_print_open_page = Request<TSL_RQ_xvt_print_open_page, Forms<Raw>, Forms<U16>>;
// print-thread function token, its argument
using xvt_print_start_thread = Request<TSL_RQ_xvt_print_start_thread, Forms<U32, U32>, Forms<U16>>;

using PaletFamily = List<xvt_palet_add_colors, xvt_palet_create, xvt_palet_default, xvt_palet_destroy,
                         xvt_palet_get_colors, xvt_palet_get_ncolors, xvt_palet_get_size, xvt_palet_get_tolerance,
                         xvt_palet_get_type, xvt_palet_set_tolerance, xvt_pict_create, xvt_pict_destroy,
                         xvt_pmap_create, xvt_pmap_destroy, xvt_print_close, xvt_print_close_page, xvt_print_create,
                         xvt_print_create_win, xvt_print_destroy, xvt_print_get_next_band, xvt_print_is_valid,
                         xvt_print_open, xvt_print_open_page, xvt_print_start_thread>;

}  // namespace tsl::rq
