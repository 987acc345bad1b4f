// The declarations of the requests: one line per request, read by the
// application's stubs and by the display stand-in's executor alike. A request
// that is not declared here has no shape yet; tsl_request_info() tells which
// are. Argument order is the XVT function's parameter order; output-only
// parameters are not sent.
#pragma once

#include "tessel/core/request_decl.h"
#include "tessel/core/xvt_forms.h"
#include "tessel/core/requests_app.h"
#include "tessel/core/requests_dwin.h"
#include "tessel/core/requests_font.h"
#include "tessel/core/requests_list.h"
#include "tessel/core/requests_palet.h"
#include "tessel/core/requests_scr.h"
#include "tessel/core/requests_tx.h"
#include "tessel/core/requests_win.h"

namespace tsl::rq {
using namespace tsl::wire;

// Fonts, as the font cache makes them on the display.
using xvt_font_create =
    Request<TSL_RQ_xvt_font_create, Forms<Font, U16>, Forms<U32>, TSL_WAIT_NONE, TSL_ATTR_NO_REPLY_FONT>;
using xvt_font_map = Request<TSL_RQ_xvt_font_map, Forms<Font, Window>, Forms<>, TSL_WAIT_FONT>;
using xvt_font_set_family = Request<TSL_RQ_xvt_font_set_family, Forms<Font, Str>>;
using xvt_font_set_native_desc = Request<TSL_RQ_xvt_font_set_native_desc, Forms<Font, Str>>;
using xvt_font_set_size = Request<TSL_RQ_xvt_font_set_size, Forms<Font, U32>>;
using xvt_font_set_style = Request<TSL_RQ_xvt_font_set_style, Forms<Font, U32>>;
using xvt_event_get_font =
    Request<TSL_RQ_xvt_event_get_font, Forms<Font, U16>, Forms<U32>, TSL_WAIT_NONE, TSL_ATTR_NO_REPLY_FONT>;
// Associates a font record made for a display font with that font.
using font_assoc = Request<TSL_RQ_font_assoc, Forms<Font, U32>>;

// Controls and messages.
using xvt_ctl_get_font =
    Request<TSL_RQ_xvt_ctl_get_font, Forms<Window, Font, U16>, Forms<U32>, TSL_WAIT_NONE, TSL_ATTR_NO_REPLY_FONT>;
using xvt_ctl_get_id = Request<TSL_RQ_xvt_ctl_get_id, Forms<Window>, Forms<U16>>;
using xvt_ctl_set_checked = Request<TSL_RQ_xvt_ctl_set_checked, Forms<Window, U16>>;
using xvt_dm_post_ask = Request<TSL_RQ_xvt_dm_post_ask, Forms<Str, Str, Str, Str>, Forms<I16>>;
using xvt_dm_post_string_prompt = Request<TSL_RQ_xvt_dm_post_string_prompt, Forms<Str, U16, Str>, Forms<Str>>;
using xvt_dm_post_about_box = Request<TSL_RQ_xvt_dm_post_about_box, Forms<>, Forms<>, TSL_WAIT_ALL>;
using xvt_dwin_clear = Request<TSL_RQ_xvt_dwin_clear, Forms<Window, U32>>;

// Windows and view objects.
using xvt_vobj_destroy = Request<TSL_RQ_xvt_vobj_destroy, Forms<Window>, Forms<>, TSL_WAIT_ALL>;
using xvt_vobj_get_attr = Request<TSL_RQ_xvt_vobj_get_attr, Forms<Window, U16>, Forms<U32>>;
using xvt_win_get_ctl = Request<TSL_RQ_xvt_win_get_ctl, Forms<Window, U16, Window, U16>, Forms<Window>, TSL_WAIT_NONE,
                                TSL_ATTR_NO_REPLY_CTL>;
using xvt_win_set_cursor = Request<TSL_RQ_xvt_win_set_cursor, Forms<Window, I16>>;
using xvt_win_set_event_mask = Request<TSL_RQ_xvt_win_set_event_mask, Forms<Window, U32>>;
using xvt_win_set_handler_external = Request<TSL_RQ_xvt_win_set_handler_external, Forms<Window, Str, Str>, Forms<U16>>;
// Returns once the display has handled everything sent before it.
using image_return = Request<TSL_RQ_image_return, Forms<>, Forms<>, TSL_WAIT_ALL>;

// Window creation: type, rectangle, title, parent, flags, event mask, raw
// handler token, application data, the new record's id, the menu bar (only
// for windows of the task or screen window without flag 0x800) and the
// no-reply flag. A modal window (type 9) always waits, with every event
// allowed meanwhile.
struct xvt_win_create
    : Request<TSL_RQ_xvt_win_create,
              Forms<I16, Rect, Str, Window, U32, U32, Raw, U32, Window, MenuBarBeforeFlag, U16>, Forms<Window>,
              TSL_WAIT_CREATE, TSL_ATTR_NO_REPLY_WINDOW> {
    template <class... A>
    static constexpr int32_t mask_for(int16_t type, const A&...) {
        return type == W_MODAL ? TSL_WAIT_ALL : TSL_WAIT_CREATE;
    }
};
// Answered when the window's modal loop ends (the window is gone).
using xvt_win_process_modal = Request<TSL_RQ_xvt_win_process_modal, Forms<Window>, Forms<>, TSL_WAIT_ALL>;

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
using xvt_win_release_pointer = Request<TSL_RQ_xvt_win_release_pointer, Forms<>>;
using xvt_win_trap_pointer = Request<TSL_RQ_xvt_win_trap_pointer, Forms<Window>>;
using xvt_scr_beep = Request<TSL_RQ_xvt_scr_beep, Forms<>>;

// Every declaration above, for the runtime table.
template <class... D>
struct List {};
// Joins the lists of the family headers into one.
template <class... L>
struct Join;
template <class... D>
struct Join<List<D...>> {
    using type = List<D...>;
};
template <class... D, class... E, class... L>
struct Join<List<D...>, List<E...>, L...> : Join<List<D..., E...>, L...> {};

using Core = List<xvt_font_create, xvt_font_map, xvt_font_set_family, xvt_font_set_native_desc, xvt_font_set_size,
                 xvt_font_set_style, xvt_event_get_font, font_assoc, xvt_ctl_get_font, xvt_ctl_get_id,
                 xvt_ctl_set_checked, xvt_dm_post_ask, xvt_dm_post_string_prompt, xvt_dm_post_about_box,
                 xvt_dwin_clear, xvt_vobj_destroy, xvt_vobj_get_attr, xvt_win_get_ctl, xvt_win_set_cursor,
                 xvt_win_set_event_mask, xvt_win_set_handler_external, image_return, xvt_win_create, xvt_win_process_modal,
                 xvt_vobj_get_client_rect, xvt_vobj_get_outer_rect, xvt_vobj_get_title, xvt_vobj_is_valid, xvt_vobj_move,
                 xvt_vobj_raise, xvt_vobj_set_enabled, xvt_vobj_set_title, xvt_vobj_set_visible, xvt_win_release_pointer,
                 xvt_win_trap_pointer, xvt_scr_beep>;
using All = Join<Core, AppList, DwinList, FontList, ListFamily, PaletFamily, ScrFamily, TxFamily, WinFamily>::type;

}  // namespace tsl::rq

// What is known of a request code at run time (logs, the display stand-in's
// checks of what it receives).
struct TSL_REQUEST_INFO {
    uint16_t code;
    const char* name;
    bool declared;        // has a declaration above
    bool has_reply;       // the application waits for a RETURN (unless no-reply is on)
    int32_t wait_mask;
    int no_reply_attr;    // 0 when the request has no no-reply flag
    const char* args;     // wire forms, space separated ("id u16 str")
    const char* reply;
};

// Info for a code of the table; null for a code outside it.
const TSL_REQUEST_INFO* tsl_request_info(int code);
