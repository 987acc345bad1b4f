// Requests of the application and the clipboard (see requests.h for the form of a declaration). Their
// stubs are in stubs_app.cpp, the display's bodies in executor_app.cpp.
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

using AppFamily = List<xvt_app_allow_quit, xvt_app_create, xvt_app_escape, xvt_app_get_default_ctools,
                       xvt_app_get_file, xvt_app_get_files_count, xvt_app_process_pending_events,
                       xvt_app_set_file_processed, xvt_cb_close, xvt_cb_get_data, xvt_cb_has_format, xvt_cb_open,
                       xvt_cb_put_data>;

}  // namespace tsl::rq
