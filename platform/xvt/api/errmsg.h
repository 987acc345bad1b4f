// XVT error-message calls.
#pragma once

#include "platform/xvt/xvt.h"

// Installs error handlers, each pushed with a data value and popped by naming the handler, and
// takes an XVT_ERRMSG apart into its severity, message id, texts, source position and target
// window.
void xvt_errmsg_push_handler(XVT_ERRMSG_HANDLER handler, long data);
BOOLEAN xvt_errmsg_pop_handler(XVT_ERRMSG_HANDLER handler);
int xvt_errmsg_get_sev_id(XVT_ERRMSG err);
XVT_ERRMSG_ID xvt_errmsg_get_msg_id(XVT_ERRMSG err);
const char* xvt_errmsg_get_api_name(XVT_ERRMSG err);
const char* xvt_errmsg_get_code_file(XVT_ERRMSG err);
long xvt_errmsg_get_code_line(XVT_ERRMSG err);
const char* xvt_errmsg_get_sev_text(XVT_ERRMSG err);
const char* xvt_errmsg_get_msg_text(XVT_ERRMSG err);
const char* xvt_errmsg_get_cat_text(XVT_ERRMSG err);
WINDOW xvt_errmsg_get_tgt_object(XVT_ERRMSG err);
