// Requests of the dialog manager's boxes and the error-message handlers (see requests.h for the form
// of a declaration). Their stubs are in stubs_dm.cpp, the display's bodies in executor_dm.cpp. A box
// is answered when the display's person closes it.
#pragma once

#include "tessel/core/request_decl.h"
#include "tessel/core/xvt_forms.h"

namespace tsl::rq {
using namespace tsl::wire;

using xvt_dm_post_ask = ForPerson<Request<TSL_RQ_xvt_dm_post_ask, Forms<Str, Str, Str, Str>, Forms<I16>>>;
using xvt_dm_post_string_prompt = ForPerson<Request<TSL_RQ_xvt_dm_post_string_prompt, Forms<Str, U16, Str>, Forms<Str>>>;
using xvt_dm_post_about_box = ForPerson<Request<TSL_RQ_xvt_dm_post_about_box, Forms<>, Forms<>, TSL_WAIT_ALL>>;

// Message boxes (the text is formatted by the application).
using xvt_dm_post_error = ForPerson<Request<TSL_RQ_xvt_dm_post_error, Forms<Str>, Forms<>>>;
using xvt_dm_post_fatal_exit = ForPerson<Request<TSL_RQ_xvt_dm_post_fatal_exit, Forms<Str>, Forms<>, TSL_WAIT_ALL>>;
using xvt_dm_post_message = ForPerson<Request<TSL_RQ_xvt_dm_post_message, Forms<Str>, Forms<>>>;
using xvt_dm_post_note = ForPerson<Request<TSL_RQ_xvt_dm_post_note, Forms<Str>, Forms<>>>;
using xvt_dm_post_warning = ForPerson<Request<TSL_RQ_xvt_dm_post_warning, Forms<Str>, Forms<>>>;
// Window, font, raw print record, reserved word.
using xvt_dm_post_font_sel = ForPerson<Request<TSL_RQ_xvt_dm_post_font_sel, Forms<Window, Font, Raw, U32>, Forms<I16>>>;
using xvt_dm_post_page_setup = ForPerson<Request<TSL_RQ_xvt_dm_post_page_setup, Forms<Raw>, Forms<I16>>>;
// Error handlers: raw handler (and its raw data when pushed).
using xvt_errmsg_pop_handler = Request<TSL_RQ_xvt_errmsg_pop_handler, Forms<Raw>, Forms<>>;
using xvt_errmsg_push_handler = Request<TSL_RQ_xvt_errmsg_push_handler, Forms<Raw, Raw>>;

using DmFamily = List<xvt_dm_post_ask, xvt_dm_post_string_prompt, xvt_dm_post_about_box, xvt_dm_post_error,
                      xvt_dm_post_fatal_exit, xvt_dm_post_message, xvt_dm_post_note, xvt_dm_post_warning,
                      xvt_dm_post_font_sel, xvt_dm_post_page_setup, xvt_errmsg_pop_handler, xvt_errmsg_push_handler>;

}  // namespace tsl::rq
