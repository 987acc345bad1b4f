// Requests of windows and dialogs (see requests.h for the form of a declaration). Their stubs are in
// stubs_win.cpp, the display's bodies in executor_win.cpp.
#pragma once

#include "tessel/core/request_decl.h"
#include "tessel/core/xvt_forms.h"

namespace tsl::rq {
using namespace tsl::wire;

using xvt_win_get_ctl = Request<TSL_RQ_xvt_win_get_ctl, Forms<Window, U16, Window, U16>, Forms<Window>, TSL_WAIT_NONE,
                                TSL_ATTR_NO_REPLY_CTL>;
using xvt_win_set_cursor = Request<TSL_RQ_xvt_win_set_cursor, Forms<Window, I16>>;
using xvt_win_set_event_mask = Request<TSL_RQ_xvt_win_set_event_mask, Forms<Window, U32>>;
using xvt_win_set_handler_external = Request<TSL_RQ_xvt_win_set_handler_external, Forms<Window, Str, Str>, Forms<U16>>;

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
using xvt_win_process_modal = ForPerson<Request<TSL_RQ_xvt_win_process_modal, Forms<Window>, Forms<>, TSL_WAIT_ALL>>;
using xvt_win_release_pointer = Request<TSL_RQ_xvt_win_release_pointer, Forms<>>;
using xvt_win_trap_pointer = Request<TSL_RQ_xvt_win_trap_pointer, Forms<Window>>;

// Dialogs: definitions (or type and resource id), event mask, raw handler
// token, application data, the new record's id, no-reply flag. A modal
// dialog is answered when it closes.
using xvt_dlg_create_def = Request<TSL_RQ_xvt_dlg_create_def, Forms<WinDefs, U32, Raw, U32, Window, U16>, Forms<Window>,
                                   TSL_WAIT_ALL, TSL_ATTR_NO_REPLY_WINDOW>;
using xvt_dlg_create_res = Request<TSL_RQ_xvt_dlg_create_res, Forms<I16, I16, U32, Raw, U32, Window, U16>,
                                   Forms<Window>, TSL_WAIT_ALL, TSL_ATTR_NO_REPLY_WINDOW>;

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

using WinFamily = List<xvt_win_get_ctl, xvt_win_set_cursor, xvt_win_set_event_mask, xvt_win_set_handler_external,
                       xvt_win_create, xvt_win_process_modal, xvt_win_release_pointer, xvt_win_trap_pointer,
                       xvt_dlg_create_def, xvt_dlg_create_res, xvt_win_create_def, xvt_win_create_res,
                       xvt_win_get_ctl_colors, xvt_win_get_ctl_font, xvt_win_get_cursor, xvt_win_get_event_mask,
                       xvt_win_get_tx, xvt_win_has_menu, xvt_win_list_wins, xvt_win_set_caret_pos,
                       xvt_win_set_caret_size, xvt_win_set_caret_visible, xvt_win_set_ctl_colors, xvt_win_set_ctl_font,
                       xvt_win_set_doc_title>;

}  // namespace tsl::rq
