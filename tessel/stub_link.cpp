#include "tessel/stub_link.h"

namespace {
TSL_STUB_LINK* current_link = nullptr;
}

TSL_STUB_LINK* tsl_stub_link() { return current_link; }
void tsl_stub_set_link(TSL_STUB_LINK* link) { current_link = link; }

TSL_WIN_REC* tsl_stub_rec(TSL_STUB_LINK* link, WINDOW win) {
    return link && win ? tsl_win_rec_of(link->objects, win) : nullptr;
}

uint32_t tsl_stub_win_id(TSL_STUB_LINK* link, WINDOW win) {
    TSL_WIN_REC* r = tsl_stub_rec(link, win);
    return r ? r->id : 0;
}

WINDOW tsl_stub_win_from_id(TSL_STUB_LINK* link, uint32_t id) {
    return link ? tsl_win_of(tsl_win_rec_from_id(link->objects, id)) : NULL_WIN;
}
