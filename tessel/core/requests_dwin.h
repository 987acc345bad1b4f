// Requests of drawing in a window (see requests.h for the form of a declaration). Their stubs are in
// stubs_dwin.cpp, the display's bodies in executor_dwin.cpp.
#pragma once

#include "tessel/core/request_decl.h"
#include "tessel/core/requests_font.h"
#include "tessel/core/xvt_forms.h"

namespace tsl::rq {
using namespace tsl::wire;

using xvt_dwin_clear = Request<TSL_RQ_xvt_dwin_clear, Forms<Window, U32>>;
// Window and the new picture's id.
using xvt_dwin_close_pict = Request<TSL_RQ_xvt_dwin_close_pict, Forms<Window, Pict>>;
// Window, point, arrow at the start, arrow at the end.
using xvt_dwin_draw_aline = Request<TSL_RQ_xvt_dwin_draw_aline, Forms<Window, Point, U16, U16>>;
// Rectangle, then start x, start y, stop x, stop y.
using xvt_dwin_draw_arc = Request<TSL_RQ_xvt_dwin_draw_arc, Forms<Window, Rect, I16, I16, I16, I16>>;
using xvt_dwin_draw_pie = Request<TSL_RQ_xvt_dwin_draw_pie, Forms<Window, Rect, I16, I16, I16, I16>>;
// Window, x, y and an icon of the display's own (id 28001 and above).
using xvt_dwin_draw_icon = Request<TSL_RQ_xvt_dwin_draw_icon, Forms<Window, I16, I16, I16>>;
// Window, image, destination, source, then whether pixels and a palette
// follow in IMAGE packets.
using xvt_dwin_draw_image = Request<TSL_RQ_xvt_dwin_draw_image, Forms<Window, Image, Rect, Rect, U16, U16>>;
using xvt_dwin_draw_line = Request<TSL_RQ_xvt_dwin_draw_line, Forms<Window, Point>>;
using xvt_dwin_draw_set_pos = Request<TSL_RQ_xvt_dwin_draw_set_pos, Forms<Window, Point>>;
using xvt_dwin_draw_oval = Request<TSL_RQ_xvt_dwin_draw_oval, Forms<Window, Rect>>;
using xvt_dwin_draw_rect = Request<TSL_RQ_xvt_dwin_draw_rect, Forms<Window, Rect>>;
using xvt_dwin_draw_pict = Request<TSL_RQ_xvt_dwin_draw_pict, Forms<Window, Pict, Rect>>;
// Window, pixmap (a window record), destination, source.
using xvt_dwin_draw_pmap = Request<TSL_RQ_xvt_dwin_draw_pmap, Forms<Window, Window, Rect, Rect>>;
using xvt_dwin_draw_polygon = Request<TSL_RQ_xvt_dwin_draw_polygon, Forms<Window, Points>>;
using xvt_dwin_draw_polyline = Request<TSL_RQ_xvt_dwin_draw_polyline, Forms<Window, Points>>;
using xvt_dwin_draw_roundrect = Request<TSL_RQ_xvt_dwin_draw_roundrect, Forms<Window, Rect, I16, I16>>;
// Window, x, y, text, length (-1: the whole text).
using xvt_dwin_draw_text = Request<TSL_RQ_xvt_dwin_draw_text, Forms<Window, I16, I16, Str, I16>>;
using xvt_dwin_get_draw_ctools = Request<TSL_RQ_xvt_dwin_get_draw_ctools, Forms<Window>, Forms<DrawCTools>>;
// Window, new font record, no-reply flag; the display binds the window's
// font to the record.
using xvt_dwin_get_font = Request<TSL_RQ_xvt_dwin_get_font, Forms<Window, Font, U16>, Forms<U32>, TSL_WAIT_NONE,
                                  TSL_ATTR_NO_REPLY_FONT>;
using xvt_dwin_get_font_family = Request<TSL_RQ_xvt_dwin_get_font_family, Forms<Window, U32>, Forms<FoundText>>;
using xvt_dwin_get_font_family_mapped =
    Request<TSL_RQ_xvt_dwin_get_font_family_mapped, Forms<Window, U32>, Forms<FoundText>>;
using xvt_dwin_get_font_native_desc =
    Request<TSL_RQ_xvt_dwin_get_font_native_desc, Forms<Window, U32>, Forms<FoundText>>;
// Leading, ascent, descent.
using xvt_dwin_get_font_metrics = Request<TSL_RQ_xvt_dwin_get_font_metrics, Forms<Window>, Forms<I16, I16, I16>>;
using xvt_dwin_get_font_size = Request<TSL_RQ_xvt_dwin_get_font_size, Forms<Window>, Forms<U32>>;
using xvt_dwin_get_font_size_mapped = Request<TSL_RQ_xvt_dwin_get_font_size_mapped, Forms<Window>, Forms<U32>>;
using xvt_dwin_get_font_style = Request<TSL_RQ_xvt_dwin_get_font_style, Forms<Window>, Forms<U32>>;
using xvt_dwin_get_font_style_mapped = Request<TSL_RQ_xvt_dwin_get_font_style_mapped, Forms<Window>, Forms<U32>>;
// The width table of the window's font: 256 signed 8-bit widths.
using xvt_dwin_get_text_width = Request<TSL_RQ_xvt_dwin_get_text_width, Forms<Window>, Forms<Bytes>>;
using xvt_dwin_open_pict = Request<TSL_RQ_xvt_dwin_open_pict, Forms<Window, Rect>>;
using xvt_dwin_scroll_rect = Request<TSL_RQ_xvt_dwin_scroll_rect, Forms<Window, Rect, I16, I16>>;
using xvt_dwin_set_back_color = Request<TSL_RQ_xvt_dwin_set_back_color, Forms<Window, U32>>;
using xvt_dwin_set_fore_color = Request<TSL_RQ_xvt_dwin_set_fore_color, Forms<Window, U32>>;
using xvt_dwin_set_cbrush = Request<TSL_RQ_xvt_dwin_set_cbrush, Forms<Window, CBrush>>;
using xvt_dwin_set_cpen = Request<TSL_RQ_xvt_dwin_set_cpen, Forms<Window, CPen>>;
using xvt_dwin_set_clip = Request<TSL_RQ_xvt_dwin_set_clip, Forms<Window, Rect>>;
using xvt_dwin_set_draw_ctools = Request<TSL_RQ_xvt_dwin_set_draw_ctools, Forms<Window, DrawCTools>>;
using xvt_dwin_set_draw_mode = Request<TSL_RQ_xvt_dwin_set_draw_mode, Forms<Window, I16>>;
using xvt_dwin_set_font = Request<TSL_RQ_xvt_dwin_set_font, Forms<Window, Font>>;
using xvt_dwin_set_font_family = Request<TSL_RQ_xvt_dwin_set_font_family, Forms<Window, Str>>;
using xvt_dwin_set_font_native_desc = Request<TSL_RQ_xvt_dwin_set_font_native_desc, Forms<Window, Str>>;
using xvt_dwin_set_font_size = Request<TSL_RQ_xvt_dwin_set_font_size, Forms<Window, U32>>;
using xvt_dwin_set_font_style = Request<TSL_RQ_xvt_dwin_set_font_style, Forms<Window, U32>>;
using xvt_dwin_set_std_cbrush = Request<TSL_RQ_xvt_dwin_set_std_cbrush, Forms<Window, U32>>;
using xvt_dwin_set_std_cpen = Request<TSL_RQ_xvt_dwin_set_std_cpen, Forms<Window, U32>>;

using DwinFamily = List<xvt_dwin_clear, xvt_dwin_close_pict, xvt_dwin_draw_aline, xvt_dwin_draw_arc, xvt_dwin_draw_pie,
                        xvt_dwin_draw_icon, xvt_dwin_draw_image, xvt_dwin_draw_line, xvt_dwin_draw_set_pos,
                        xvt_dwin_draw_oval, xvt_dwin_draw_rect, xvt_dwin_draw_pict, xvt_dwin_draw_pmap,
                        xvt_dwin_draw_polygon, xvt_dwin_draw_polyline, xvt_dwin_draw_roundrect, xvt_dwin_draw_text,
                        xvt_dwin_get_draw_ctools, xvt_dwin_get_font, xvt_dwin_get_font_family,
                        xvt_dwin_get_font_family_mapped, xvt_dwin_get_font_native_desc, xvt_dwin_get_font_metrics,
                        xvt_dwin_get_font_size, xvt_dwin_get_font_size_mapped, xvt_dwin_get_font_style,
                        xvt_dwin_get_font_style_mapped, xvt_dwin_get_text_width, xvt_dwin_open_pict,
                        xvt_dwin_scroll_rect, xvt_dwin_set_back_color, xvt_dwin_set_fore_color, xvt_dwin_set_cbrush,
                        xvt_dwin_set_cpen, xvt_dwin_set_clip, xvt_dwin_set_draw_ctools, xvt_dwin_set_draw_mode,
                        xvt_dwin_set_font, xvt_dwin_set_font_family, xvt_dwin_set_font_native_desc,
                        xvt_dwin_set_font_size, xvt_dwin_set_font_style, xvt_dwin_set_std_cbrush,
                        xvt_dwin_set_std_cpen>;

}  // namespace tsl::rq
