// Class extension objects of the application's windows: local records in
// a chain per window record; nothing goes to the display. An XVT_CXO is
// used only while it is found in some window's chain, so a destroyed
// object (or one of a connection that has gone) is never touched.
#include <cstring>

#include "platform/xvt/api/cxo.h"
#include "tessel/stubs_common.h"

using namespace tsl::stubs;

namespace {

TSL_CXO_REC* rec(XVT_CXO cxo) { return reinterpret_cast<TSL_CXO_REC*>(cxo); }
XVT_CXO handle(TSL_CXO_REC* r) { return reinterpret_cast<XVT_CXO>(r); }

bool in_chain(const TSL_WIN_REC* owner, const TSL_CXO_REC* x) {
    for (const TSL_CXO_REC* c = owner->cxo; c; c = c->next)
        if (c == x) return true;
    return false;
}

// The live object behind cxo and the window whose chain holds it.
struct Found {
    TSL_CXO_REC* cxo = nullptr;
    TSL_WIN_REC* owner = nullptr;
};
Found find(XVT_CXO cxo) {
    TSL_STUB_LINK* link = tsl_stub_link();
    if (!link || !cxo) return {};
    for (TSL_WIN_REC* w : link->objects->windows)
        if (in_chain(w, rec(cxo))) return {rec(cxo), w};
    return {};
}

long send_message(TSL_CXO_REC* x, long msg, long arg) {
    if (!x->handler) return 0;
    EVENT ev{};
    ev.type = E_CXO;
    ev.v.cxo.msg = msg;
    ev.v.cxo.arg = arg;
    return x->handler(handle(x), &ev);
}

}  // namespace

XVT_CXO xvt_cxo_create(WINDOW win, const char* class_name, CXO_EVENT_HANDLER handler, EVENT_MASK mask, long flags,
                       long app_data) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_WIN_REC* w = win_rec(link, win);
    if (!w || !class_name) return nullptr;
    TSL_CXO_REC* x = tsl_cxo_rec_new(w, mask, handler, flags, class_name, app_data, 0);
    if (!x) return nullptr;
    // Linked before its create message, so that its handler can already
    // use it (and pass events on).
    if (flags & XVT_CXO_AT_TAIL) {
        TSL_CXO_REC** end = &w->cxo;
        while (*end) end = &(*end)->next;
        *end = x;
    } else {
        x->next = w->cxo;
        w->cxo = x;
    }
    send_message(x, XVT_CXO_MSG_CREATE, 0);
    // The create message may have ended the object, its window or the
    // connection.
    if (!find(handle(x)).cxo) return nullptr;
    return handle(x);
}

void xvt_cxo_destroy(XVT_CXO cxo) {
    Found f = find(cxo);
    if (!f.cxo) return;
    for (TSL_CXO_REC** p = &f.owner->cxo; *p; p = &(*p)->next)
        if (*p == f.cxo) {
            *p = f.cxo->next;
            break;
        }
    f.cxo->next = nullptr;
    send_message(f.cxo, XVT_CXO_MSG_DESTROY, 0);
    tsl_cxo_rec_free(f.cxo);
}

long xvt_cxo_dispatch_msg(XVT_CXO cxo, long msg, long arg) {
    Found f = find(cxo);
    return f.cxo ? send_message(f.cxo, msg, arg) : 0;
}

long xvt_cxo_call_next(XVT_CXO cxo, EVENT* ev) {
    Found f = find(cxo);
    if (!f.cxo || !ev) return 0;
    if (TSL_CXO_REC* next = f.cxo->next)
        return next->handler ? next->handler(handle(next), ev) : xvt_cxo_call_next(handle(next), ev);
    if (ev->type == E_CXO) return 0;
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_WIN_REC* w = f.cxo->window;
    if (!w || !tsl_win_rec_is_known(link->objects, w)) return 0;
    // Forwarding from the end of another window's chain (the screen
    // window's objects see every window's events) to this window's own
    // chain; from the end of the window's own chain it would start over.
    if ((f.cxo->third & XVT_CXO_FORWARD) && w->cxo && w != f.owner) {
        TSL_CXO_REC* first = w->cxo;
        return first->handler ? first->handler(handle(first), ev) : xvt_cxo_call_next(handle(first), ev);
    }
    return w->handler ? w->handler(tsl_win_of(w), ev) : 0;
}

char* xvt_cxo_get_class_name(XVT_CXO cxo, char* buf, long max) {
    Found f = find(cxo);
    if (!f.cxo || !buf || max <= 0) return nullptr;
    copy_out(f.cxo->name ? f.cxo->name : "", buf, max);
    return buf;
}

WINDOW xvt_cxo_get_win(XVT_CXO cxo) {
    Found f = find(cxo);
    return f.cxo ? tsl_win_of(f.cxo->window) : NULL_WIN;
}

long xvt_cxo_get_data(XVT_CXO cxo) {
    Found f = find(cxo);
    return f.cxo ? f.cxo->app_data : 0;
}

void xvt_cxo_set_data(XVT_CXO cxo, long data) {
    if (Found f = find(cxo); f.cxo) f.cxo->app_data = data;
}

CXO_EVENT_HANDLER xvt_cxo_get_event_handler(XVT_CXO cxo) {
    Found f = find(cxo);
    return f.cxo ? f.cxo->handler : nullptr;
}

void xvt_cxo_set_event_handler(XVT_CXO cxo, CXO_EVENT_HANDLER handler) {
    if (Found f = find(cxo); f.cxo) f.cxo->handler = handler;
}

EVENT_MASK xvt_cxo_get_event_mask(XVT_CXO cxo) {
    Found f = find(cxo);
    return f.cxo ? EVENT_MASK(f.cxo->first) : 0;
}

void xvt_cxo_set_event_mask(XVT_CXO cxo, EVENT_MASK mask) {
    if (Found f = find(cxo); f.cxo) f.cxo->first = mask;
}

BOOLEAN xvt_cxo_is_valid(XVT_CXO cxo) {
    Found f = find(cxo);
    return f.cxo && f.cxo->window && f.cxo->handler && f.cxo->name ? TRUE : FALSE;
}
