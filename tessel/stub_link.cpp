/*
 * Keeps one current stub link for the process and translates between WINDOW handles, their records
 * and wire ids through the object tables of the link passed in. A handle those tables do not know
 * yields null or 0.
 */
#include "tessel/stub_link.h"

#include "tessel/connection.h"

#include <cstdlib>

#include "tessel/stubs_image.h"

namespace {
TSL_STUB_LINK* current_link = nullptr;
}

TSL_STUB_LINK* tsl_stub_link() { return current_link; }
void tsl_stub_set_link(TSL_STUB_LINK* link) { current_link = link; }

namespace {
long g_foreign_handles = 0;
}

TSL_WIN_REC* tsl_stub_rec(TSL_STUB_LINK* link, WINDOW win) {
    if (!link || !win) return nullptr;
    TSL_WIN_REC* r = tsl_win_rec_of(link->objects, win);
    if (!r) tsl_stub_foreign_handle(link, win);
    return r;
}

// Unlike tsl_stub_rec, an unknown handle is neither counted nor logged here.
TSL_WIN_REC* tsl_stub_rec_if_known(TSL_STUB_LINK* link, WINDOW win) {
    return link && win ? tsl_win_rec_of(link->objects, win) : nullptr;
}

TSL_LOG* tsl_stub_log(TSL_STUB_LINK* link) {
    if (!link || !link->context) return nullptr;
    auto* owner = static_cast<TSL_CONNECTION*>(link->context);
    // Only a link that is the connection's own stub member gets its log; endpoint is not read
    // until the addresses match.
    return &owner->stub == link ? owner->endpoint.log : nullptr;
}

void tsl_stub_foreign_handle(TSL_STUB_LINK* link, const void* handle) {
    // The handle is counted and printed as a pointer value, never dereferenced.
    ++g_foreign_handles;
    tsl_log_error(tsl_stub_log(link), "Foreign handle %p: this copy never made it", handle);
}

long tsl_stub_foreign_handles() { return g_foreign_handles; }

uint32_t tsl_stub_win_id(TSL_STUB_LINK* link, WINDOW win) {
    TSL_WIN_REC* r = tsl_stub_rec(link, win);
    return r ? r->id : 0;
}

WINDOW tsl_stub_win_from_id(TSL_STUB_LINK* link, uint32_t id) {
    return link ? tsl_win_of(tsl_win_rec_from_id(link->objects, id)) : NULL_WIN;
}

void tsl_stub_link_release(TSL_STUB_LINK* link) {
    if (!link) return;
    std::free(link->clipboard);
    link->clipboard = nullptr;
    // With the pointer null, the size -1 and the icons emptied, a repeated release finds nothing
    // left to free.
    link->clipboard_size = -1;
    for (TSL_ICON_ENTRY& e : link->icons) tsl_image_mirror_free(link, e.image);
    link->icons.clear();
}

// The result points into s, so callers can read or write the setting while s lives; an unlisted
// attribute gives null.
int16_t* tsl_stub_no_reply_setting(TSL_STUB_SETTINGS& s, int attribute) {
    switch (attribute) {
        case TSL_ATTR_NO_REPLY_WINDOW: return &s.no_reply_window;
        case TSL_ATTR_NO_REPLY_FONT: return &s.no_reply_font;
        case TSL_ATTR_NO_REPLY_CTL: return &s.no_reply_ctl;
        case TSL_ATTR_NO_REPLY_TX: return &s.no_reply_tx;
        case TSL_ATTR_NO_REPLY_IMAGE: return &s.no_reply_image;
        case TSL_ATTR_NO_REPLY_NAV: return &s.no_reply_nav;
        case TSL_ATTR_NO_REPLY_TX_PAR: return &s.no_reply_tx_par;
        case TSL_ATTR_NO_REPLY_LIST: return &s.no_reply_list;
        default: return nullptr;
    }
}

int16_t tsl_stub_no_reply(const TSL_STUB_LINK* link, int attribute) {
    if (!link) return 0;
    // The lookup needs a non-const reference, so it runs on a local copy, and the value is read
    // before that copy goes.
    TSL_STUB_SETTINGS settings = link->settings;
    const int16_t* s = tsl_stub_no_reply_setting(settings, attribute);
    return s ? *s : 0;
}
