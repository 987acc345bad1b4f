// XVT class extension objects: handlers attached to a window in a chain,
// each passing events on to the next with xvt_cxo_call_next.
#pragma once

#include "platform/xvt/xvt.h"

// Creation flags.
enum : long {
    XVT_CXO_AT_TAIL = 1,  // linked at the end of the window's chain (else at its head)
    XVT_CXO_FORWARD = 2,  // at the end of a chain, events go on to the object's window
};
// Messages an object receives through its handler as E_CXO events.
enum : long {
    XVT_CXO_MSG_CREATE = -1,
    XVT_CXO_MSG_DESTROY = -2,
};

XVT_CXO xvt_cxo_create(WINDOW win, const char* class_name, CXO_EVENT_HANDLER handler, EVENT_MASK mask, long flags,
                       long app_data);
void xvt_cxo_destroy(XVT_CXO cxo);
// Calls the object's handler with an E_CXO event; its result.
long xvt_cxo_dispatch_msg(XVT_CXO cxo, long msg, long arg);
// Hands ev to the next object of the chain (or on, see XVT_CXO_FORWARD);
// the result of the handler that took it, 0 when none did.
long xvt_cxo_call_next(XVT_CXO cxo, EVENT* ev);
// The class name, cut to max bytes; buf, or null for an invalid object.
char* xvt_cxo_get_class_name(XVT_CXO cxo, char* buf, long max);
WINDOW xvt_cxo_get_win(XVT_CXO cxo);
long xvt_cxo_get_data(XVT_CXO cxo);
void xvt_cxo_set_data(XVT_CXO cxo, long data);
CXO_EVENT_HANDLER xvt_cxo_get_event_handler(XVT_CXO cxo);
void xvt_cxo_set_event_handler(XVT_CXO cxo, CXO_EVENT_HANDLER handler);
EVENT_MASK xvt_cxo_get_event_mask(XVT_CXO cxo);
void xvt_cxo_set_event_mask(XVT_CXO cxo, EVENT_MASK mask);
BOOLEAN xvt_cxo_is_valid(XVT_CXO cxo);

