// The declarations of the requests: one line per request, read by the
// application's stubs and by the display stand-in's executor alike, in one
// header per family (requests_<family>.h, named by the API prefix). A request
// that is not declared here has no shape yet; tsl_request_info() tells which
// are. Argument order is the XVT function's parameter order; output-only
// parameters are not sent.
#pragma once

#include "tessel/core/request_decl.h"
#include "tessel/core/requests_app.h"
#include "tessel/core/requests_ctl.h"
#include "tessel/core/requests_dm.h"
#include "tessel/core/requests_dwin.h"
#include "tessel/core/requests_font.h"
#include "tessel/core/requests_image.h"
#include "tessel/core/requests_list.h"
#include "tessel/core/requests_palet.h"
#include "tessel/core/requests_scr.h"
#include "tessel/core/requests_tx.h"
#include "tessel/core/requests_vobj.h"
#include "tessel/core/requests_win.h"

namespace tsl::rq {

// Joins the lists of the family headers into one.
template <class... L>
struct Join;
template <class... D>
struct Join<List<D...>> {
    using type = List<D...>;
};
template <class... D, class... E, class... L>
struct Join<List<D...>, List<E...>, L...> : Join<List<D..., E...>, L...> {};

// Every declaration, for the runtime table and the completeness checks.
using All = Join<AppFamily, CtlFamily, DmFamily, DwinFamily, FontFamily, ImageFamily, ListFamily, PaletFamily, ScrFamily, TxFamily, VobjFamily, WinFamily>::type;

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
