// Declarations of the application, clipboard, control, dialog and message
// box requests (see requests.h for the form of a declaration).
#pragma once

#include "tessel/core/request_decl.h"
#include "tessel/core/xvt_forms.h"

namespace tsl::rq {
using namespace tsl::wire;

// Application.
using xvt_app_allow_quit = Request<TSL_RQ_xvt_app_allow_quit, Forms<>>;
// Raw task handler token, configuration, flags, menu bar, screen window,
// task window (both the application's new records).
using xvt_app_create = Request<TSL_RQ_xvt_app_create, Forms<Raw, Config, U32, AppMenuBar, Window, Window>>;
// Escape 4000: the first extra argument raw; four u32 and the result back.
using xvt_app_escape = Request<TSL_RQ_xvt_app_escape, Forms<U16, Raw>, Forms<U32, U32, U32, U32, I16>>;
using xvt_app_get_default_ctools = Request<TSL_RQ_xvt_app_get_default_ctools, Forms<>, Forms<DrawCTools>>;
using xvt_app_get_file = Request<TSL_RQ_xvt_app_get_file, Forms<>, Forms<FileSpec>>;
using xvt_app_get_files_count = Request<TSL_RQ_xvt_app_get_files_count, Forms<>, Forms<U16, I16>>;
using xvt_app_process_pending_events =
    Request<TSL_RQ_xvt_app_process_pending_events, Forms<>, Forms<>, TSL_WAIT_ALL>;
using xvt_app_set_file_processed = Request<TSL_RQ_xvt_app_set_file_processed, Forms<>>;

// Clipboard.
using xvt_cb_close = Request<TSL_RQ_xvt_cb_close, Forms<>, Forms<I16>>;
using xvt_cb_get_data = Request<TSL_RQ_xvt_cb_get_data, Forms<ClipFormat>, Forms<Bytes>>;
using xvt_cb_has_format = Request<TSL_RQ_xvt_cb_has_format, Forms<ClipFormat>, Forms<I16>>;
using xvt_cb_open = Request<TSL_RQ_xvt_cb_open, Forms<U16>, Forms<I16>>;
using xvt_cb_put_data = Request<TSL_RQ_xvt_cb_put_data, Forms<ClipData>>;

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

// Dialogs: definitions (or type and resource id), event mask, raw handler
// token, application data, the new record's id, no-reply flag. A modal
// dialog is answered when it closes.
using xvt_dlg_create_def = Request<TSL_RQ_xvt_dlg_create_def, Forms<WinDefs, U32, Raw, U32, Window, U16>, Forms<Window>,
                                   TSL_WAIT_ALL, TSL_ATTR_NO_REPLY_WINDOW>;
using xvt_dlg_create_res = Request<TSL_RQ_xvt_dlg_create_res, Forms<I16, I16, U32, Raw, U32, Window, U16>,
                                   Forms<Window>, TSL_WAIT_ALL, TSL_ATTR_NO_REPLY_WINDOW>;

// Message boxes (the text is formatted by the application).
using xvt_dm_post_error = Request<TSL_RQ_xvt_dm_post_error, Forms<Str>, Forms<>>;
using xvt_dm_post_fatal_exit = Request<TSL_RQ_xvt_dm_post_fatal_exit, Forms<Str>, Forms<>, TSL_WAIT_ALL>;
using xvt_dm_post_message = Request<TSL_RQ_xvt_dm_post_message, Forms<Str>, Forms<>>;
using xvt_dm_post_note = Request<TSL_RQ_xvt_dm_post_note, Forms<Str>, Forms<>>;
using xvt_dm_post_warning = Request<TSL_RQ_xvt_dm_post_warning, Forms<Str>, Forms<>>;
// Window, font, raw print record, reserved word.
using xvt_dm_post_font_sel = Request<TSL_RQ_xvt_dm_post_font_sel, Forms<Window, Font, Raw, U32>, Forms<I16>>;
using xvt_dm_post_page_setup = Request<TSL_RQ_xvt_dm_post_page_setup, Forms<Raw>, Forms<I16>>;

template <class... D>
struct List;
using AppList = List<xvt_app_allow_quit, xvt_app_create, xvt_app_escape, xvt_app_get_default_ctools, xvt_app_get_file,
                     xvt_app_get_files_count, xvt_app_process_pending_events, xvt_app_set_file_processed,
                     xvt_cb_close, xvt_cb_get_data, xvt_cb_has_format, xvt_cb_open, xvt_cb_put_data,
                     xvt_ctl_check_radio_button, xvt_ctl_create, xvt_ctl_create_def, xvt_ctl_get_colors,
                     xvt_ctl_get_native_colors, xvt_ctl_get_text_sel, xvt_ctl_is_checked, xvt_ctl_set_colors,
                     xvt_ctl_set_font, xvt_ctl_set_text_sel, xvt_dlg_create_def, xvt_dlg_create_res,
                     xvt_dm_post_error, xvt_dm_post_fatal_exit, xvt_dm_post_message, xvt_dm_post_note,
                     xvt_dm_post_warning, xvt_dm_post_font_sel, xvt_dm_post_page_setup>;

}  // namespace tsl::rq
