// Requests of text edits, which the display's text editor carries out. A text edit is a window record
// and travels as a window id (see requests.h for the form of a declaration). Their stubs are in
// stubs_tx.cpp, the display's bodies in executor_tx.cpp.
#pragma once

#include "tessel/core/request_decl.h"
#include "tessel/core/xvt_forms.h"

namespace tsl::rq {
using namespace tsl::wire;

// The paragraph changes are answered only while their no-reply flag is off
// or by displays below version 2 in both numbers.
template <class D>
struct TxParRule {
    template <class A>
    static bool reply_rule(const A& a, TslDisplayVersion v) {
        bool v2 = v.major >= 2 || v.minor >= 2;
        return !(v2 && std::get<std::tuple_size_v<A> - 1>(a) != 0);
    }
};
// paragraph, action (1 read, 2 release), line -> text, length. Only action 1
// is answered.
inline constexpr int16_t TSL_TX_LINE_READ = 1;
inline constexpr int16_t TSL_TX_LINE_RELEASE = 2;

// The TX_EVENT packet (type 14, code 1) that hands an event to the display's
// text editor: u32 window, then the event.
inline constexpr uint16_t TSL_TX_EVENT_CODE = 1;

// text edit, paragraph, text, no-reply flag
struct xvt_tx_add_par : Request<TSL_RQ_xvt_tx_add_par, Forms<Window, I16, Str, U16>, Forms<U16>, TSL_WAIT_NONE,
                                TSL_ATTR_NO_REPLY_TX_PAR>,
                        TxParRule<xvt_tx_add_par> {};
struct xvt_tx_append : Request<TSL_RQ_xvt_tx_append, Forms<Window, I16, Str, U16>, Forms<U16>, TSL_WAIT_NONE,
                               TSL_ATTR_NO_REPLY_TX_PAR>,
                       TxParRule<xvt_tx_append> {};
struct xvt_tx_clear
    : Request<TSL_RQ_xvt_tx_clear, Forms<Window, U16>, Forms<U16>, TSL_WAIT_NONE, TSL_ATTR_NO_REPLY_TX_PAR>,
      TxParRule<xvt_tx_clear> {};
// window, rectangle, attributes, font, margin, limit, new text edit, no-reply flag
using xvt_tx_create = Request<TSL_RQ_xvt_tx_create, Forms<Window, Rect, U16, Font, I16, I16, Window, U16>,
                              Forms<Window>, TSL_WAIT_NONE, TSL_ATTR_NO_REPLY_TX>;
// definitions, parent, application data, new text edit, no-reply flag
using xvt_tx_create_def = Request<TSL_RQ_xvt_tx_create_def, Forms<WinDefs, Window, U32, Window, U16>, Forms<Window>,
                                  TSL_WAIT_NONE, TSL_ATTR_NO_REPLY_TX>;
using xvt_tx_destroy = Request<TSL_RQ_xvt_tx_destroy, Forms<Window>>;
using xvt_tx_get_active = Request<TSL_RQ_xvt_tx_get_active, Forms<>, Forms<Window>>;
using xvt_tx_get_attr = Request<TSL_RQ_xvt_tx_get_attr, Forms<Window>, Forms<I16>>;
using xvt_tx_get_font =
    Request<TSL_RQ_xvt_tx_get_font, Forms<Window, Font, U16>, Forms<U32>, TSL_WAIT_NONE, TSL_ATTR_NO_REPLY_FONT>;
using xvt_tx_get_limit = Request<TSL_RQ_xvt_tx_get_limit, Forms<Window>, Forms<I16>>;
struct xvt_tx_get_line : Request<TSL_RQ_xvt_tx_get_line, Forms<Window, I16, I16, I16>, Forms<Str, I16>> {
    static bool reply_rule(const ArgValues<xvt_tx_get_line>& a, TslDisplayVersion) {
        return std::get<2>(a) == TSL_TX_LINE_READ;
    }
};
using xvt_tx_get_margin = Request<TSL_RQ_xvt_tx_get_margin, Forms<Window>, Forms<I16>>;
using xvt_tx_get_next_tx = Request<TSL_RQ_xvt_tx_get_next_tx, Forms<Window, Window>, Forms<Window>>;
using xvt_tx_get_num_chars = Request<TSL_RQ_xvt_tx_get_num_chars, Forms<Window, I16, I16>, Forms<U16>>;
using xvt_tx_get_num_lines = Request<TSL_RQ_xvt_tx_get_num_lines, Forms<Window>, Forms<U16>>;
using xvt_tx_get_num_par_lines = Request<TSL_RQ_xvt_tx_get_num_par_lines, Forms<Window, I16>, Forms<U16>>;
using xvt_tx_get_num_pars = Request<TSL_RQ_xvt_tx_get_num_pars, Forms<Window>, Forms<U16>>;
using xvt_tx_get_origin = Request<TSL_RQ_xvt_tx_get_origin, Forms<Window>, Forms<I16, I16, I16, I16>>;
using xvt_tx_get_rect = Request<TSL_RQ_xvt_tx_get_rect, Forms<Window>, Forms<Rect>>;
// -> start paragraph, line, character, end paragraph, line, character
using xvt_tx_get_sel = Request<TSL_RQ_xvt_tx_get_sel, Forms<Window>, Forms<I16, I16, I16, I16, I16, I16>>;
using xvt_tx_get_tabstop = Request<TSL_RQ_xvt_tx_get_tabstop, Forms<Window>, Forms<U16>>;
using xvt_tx_get_view = Request<TSL_RQ_xvt_tx_get_view, Forms<Window>, Forms<Rect>>;
using xvt_tx_get_win = Request<TSL_RQ_xvt_tx_get_win, Forms<Window>, Forms<Window>>;
using xvt_tx_is_scroll_update = Request<TSL_RQ_xvt_tx_is_scroll_update, Forms<>, Forms<U16>>;
using xvt_tx_move = Request<TSL_RQ_xvt_tx_move, Forms<Window, Rect>>;
using xvt_tx_rem_par = Request<TSL_RQ_xvt_tx_rem_par, Forms<Window, I16>, Forms<U16>>;
using xvt_tx_reset = Request<TSL_RQ_xvt_tx_reset, Forms<Window>>;
using xvt_tx_resume = Request<TSL_RQ_xvt_tx_resume, Forms<Window>>;
using xvt_tx_scroll_hor = Request<TSL_RQ_xvt_tx_scroll_hor, Forms<Window, I16>>;
using xvt_tx_scroll_vert = Request<TSL_RQ_xvt_tx_scroll_vert, Forms<Window, I16>>;
using xvt_tx_set_active = Request<TSL_RQ_xvt_tx_set_active, Forms<Window>>;
using xvt_tx_set_attr = Request<TSL_RQ_xvt_tx_set_attr, Forms<Window, U16>>;
// text, background, frame colours
using xvt_tx_set_colors = Request<TSL_RQ_xvt_tx_set_colors, Forms<Window, U32, U32, U32>>;
using xvt_tx_set_font = Request<TSL_RQ_xvt_tx_set_font, Forms<Window, Font>>;
using xvt_tx_set_limit = Request<TSL_RQ_xvt_tx_set_limit, Forms<Window, I16>>;
using xvt_tx_set_margin = Request<TSL_RQ_xvt_tx_set_margin, Forms<Window, I16>>;
using xvt_tx_set_par = Request<TSL_RQ_xvt_tx_set_par, Forms<Window, I16, Str>, Forms<U16>>;
// scroll callback token
using xvt_tx_set_scroll_callback = Request<TSL_RQ_xvt_tx_set_scroll_callback, Forms<Window, Raw>>;
using xvt_tx_set_sel = Request<TSL_RQ_xvt_tx_set_sel, Forms<Window, I16, I16, I16, I16, I16, I16>>;
using xvt_tx_set_tabstop = Request<TSL_RQ_xvt_tx_set_tabstop, Forms<Window, I16>>;
using xvt_tx_suspend = Request<TSL_RQ_xvt_tx_suspend, Forms<Window>>;

using TxFamily = List<xvt_tx_add_par, xvt_tx_append, xvt_tx_clear, xvt_tx_create, xvt_tx_create_def, xvt_tx_destroy,
                      xvt_tx_get_active, xvt_tx_get_attr, xvt_tx_get_font, xvt_tx_get_limit, xvt_tx_get_line,
                      xvt_tx_get_margin, xvt_tx_get_next_tx, xvt_tx_get_num_chars, xvt_tx_get_num_lines,
                      xvt_tx_get_num_par_lines, xvt_tx_get_num_pars, xvt_tx_get_origin, xvt_tx_get_rect, xvt_tx_get_sel,
                      xvt_tx_get_tabstop, xvt_tx_get_view, xvt_tx_get_win, xvt_tx_is_scroll_update, xvt_tx_move,
                      xvt_tx_rem_par, xvt_tx_reset, xvt_tx_resume, xvt_tx_scroll_hor, xvt_tx_scroll_vert,
                      xvt_tx_set_active, xvt_tx_set_attr, xvt_tx_set_colors, xvt_tx_set_font, xvt_tx_set_limit,
                      xvt_tx_set_margin, xvt_tx_set_par, xvt_tx_set_scroll_callback, xvt_tx_set_sel, xvt_tx_set_tabstop,
                      xvt_tx_suspend>;

}  // namespace tsl::rq
