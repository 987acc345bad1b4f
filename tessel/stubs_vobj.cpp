// The view-object calls that the window record does not answer alone:
// values asked once and kept, titles, flags, formatters, palettes and
// point translation.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/xvt/api/vobj.h"
#include "tessel/core/requests.h"
#include "tessel/stub_link.h"

using namespace tsl;

namespace {

XVT_PALETTE palette_of(uint32_t raw) { return reinterpret_cast<XVT_PALETTE>(uintptr_t(raw)); }
uint32_t raw_of(XVT_PALETTE palet) { return uint32_t(reinterpret_cast<uintptr_t>(palet)); }

}  // namespace

long xvt_vobj_get_data(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return 0;
    if (r->app_data == -1) {
        auto v = stub_call<rq::xvt_vobj_get_data>(l, r->id);
        if (!v || !tsl_win_rec_is_known(l->objects, r)) return 0;
        r->app_data = long(int32_t(std::get<0>(*v)));
    }
    return r->app_data;
}

long xvt_vobj_get_flags(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return 0;
    auto v = stub_call<rq::xvt_vobj_get_flags>(l, r->id);
    return v ? long(int32_t(std::get<0>(*v))) : 0;
}

XVT_PALETTE xvt_vobj_get_palet(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return nullptr;
    if (!r->palette) {
        auto v = stub_call<rq::xvt_vobj_get_palet>(l, r->id);
        if (!v || !tsl_win_rec_is_known(l->objects, r)) return nullptr;
        r->palette = palette_of(std::get<0>(*v));
    }
    return r->palette;
}

void xvt_vobj_set_palet(WINDOW win, XVT_PALETTE palet) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return;
    r->palette = palet;
    stub_send<rq::xvt_vobj_set_palet>(l, r->id, raw_of(palet));
}

WINDOW xvt_vobj_get_parent(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return NULL_WIN;
    if (r->parent && tsl_win_rec_is_known(l->objects, r->parent)) return tsl_win_of(r->parent);
    auto v = stub_call<rq::xvt_vobj_get_parent>(l, r->id);
    if (!v || std::get<0>(*v) == 0xFFFFFFFFu || !tsl_win_rec_is_known(l->objects, r)) return NULL_WIN;
    TSL_WIN_REC* p = tsl_win_rec_from_id(l->objects, std::get<0>(*v));
    // A window is never its own parent (nor one of its children's).
    for (TSL_WIN_REC* up = p; up; up = up->parent)
        if (up == r) return NULL_WIN;
    r->parent = p;
    return tsl_win_of(p);
}

char* xvt_vobj_get_title(WINDOW win, char* buf, long size) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r || !buf || size <= 0) return nullptr;
    auto v = stub_call<rq::xvt_vobj_get_title>(l, r->id, uint16_t(std::min<long>(size, 0xFFFF)));
    if (!v) return nullptr;
    const wire::OptString& text = std::get<0>(*v);
    size_t n = text ? std::min(text->size(), size_t(size - 1)) : 0;
    if (n) std::memcpy(buf, text->data(), n);
    buf[n] = '\0';
    return buf;
}

BOOLEAN xvt_vobj_is_focusable(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    return r ? first_or<BOOLEAN>(stub_call<rq::xvt_vobj_is_focusable>(l, r->id), FALSE) : FALSE;
}

void xvt_vobj_raise(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (TSL_WIN_REC* r = tsl_stub_rec(l, win)) stub_send<rq::xvt_vobj_raise>(l, r->id);
}

void xvt_vobj_set_enabled(WINDOW win, BOOLEAN enabled) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (TSL_WIN_REC* r = tsl_stub_rec(l, win)) stub_send<rq::xvt_vobj_set_enabled>(l, r->id, uint16_t(enabled ? 1 : 0));
}

void xvt_vobj_set_visible(WINDOW win, BOOLEAN visible) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (TSL_WIN_REC* r = tsl_stub_rec(l, win)) stub_send<rq::xvt_vobj_set_visible>(l, r->id, uint16_t(visible ? 1 : 0));
}

void xvt_vobj_set_title(WINDOW win, const char* title) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (TSL_WIN_REC* r = tsl_stub_rec(l, win)) stub_send<rq::xvt_vobj_set_title>(l, r->id, title);
}

// The display calls the formatter back by its token; the record keeps the
// function and its data.
void xvt_vobj_set_formatter(WINDOW win, XVT_FORMATTER formatter, long data) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return;
    uint32_t token =
        formatter ? tsl_token_register(l->objects, TSL_ID_FORMATTER, reinterpret_cast<void (*)()>(formatter)) : 0;
    r->formatter = token;
    r->formatter_data = data;
    stub_send<rq::xvt_vobj_set_formatter>(l, r->id, token);
}

XVT_FORMATTER xvt_vobj_get_formatter(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r || !r->formatter) return nullptr;
    return reinterpret_cast<XVT_FORMATTER>(tsl_token_lookup(l->objects, TSL_ID_FORMATTER, r->formatter));
}

long tsl_vobj_get_formatter_data(WINDOW win) {
    TSL_WIN_REC* r = tsl_stub_rec(tsl_stub_link(), win);
    return r ? r->formatter_data : 0;
}

void xvt_vobj_translate_points(WINDOW from, WINDOW to, PNT* points, int count) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (!l || !points || count <= 0 || count > 0x7FFF) return;
    std::vector<PNT> given(points, points + count);
    auto v = stub_call<rq::xvt_vobj_translate_points>(l, tsl_stub_win_id(l, from), tsl_stub_win_id(l, to), given);
    if (!v) return;
    // Never more points than the caller gave, whatever the reply holds.
    const std::vector<PNT>& got = std::get<0>(*v);
    std::copy_n(got.begin(), std::min(got.size(), size_t(count)), points);
}
