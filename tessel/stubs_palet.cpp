// Palettes and print records (the display's values, travelling raw),
// pictures, pixmaps and printing.
#include <cstdint>
#include <vector>

#include "platform/xvt/api/palet.h"
#include "platform/xvt/api/palet_ahead.h"
#include "platform/xvt/api/pict.h"
#include "platform/xvt/api/pmap.h"
#include "platform/xvt/api/print.h"
#include "tessel/core/requests.h"
#include "tessel/stub_link.h"
#include "tessel/stubs_image.h"

using namespace tsl;

namespace {

// A palette or print record from the display fits in 32 bits, since value_of made it from a 32-bit
// number, so narrowing it back loses nothing. The address of an object on this side must not go
// through here: on a 64-bit machine its upper half would be cut off.
uint32_t raw_of(const void* value) { return uint32_t(reinterpret_cast<uintptr_t>(value)); }
template <class T>
T value_of(uint32_t raw) {
    // Widening to uintptr_t first gives the number the width of a pointer before the cast. Raw 0
    // becomes null. The result is only a token to hand back to the display, not an address to read
    // through.
    return reinterpret_cast<T>(uintptr_t(raw));
}

// T is deduced from the failure value, so the cast at each call, such as uint16_t(0), also picks
// the type in which the answer is read.
template <class Decl, class T, class... A>
T ask(T failure, A&&... a) {
    return first_or<T>(stub_call<Decl>(tsl_stub_link(), std::forward<A>(a)...), failure);
}

}  // namespace

// ---- palettes

namespace {

// The colours a call adds, as they travel; empty when there are none.
std::vector<uint32_t> colour_list(const COLOR* colors, int count) {
    // Too long a list is refused whole, not shortened: 32768 colours give an empty list, so the
    // callers send nothing. The null and sign tests must come before the range constructor, which
    // reads from colors to colors + count.
    if (!colors || count <= 0 || count > 0x7FFF) return {};
    return std::vector<uint32_t>(colors, colors + count);
}

// Only images with a colour table give colours: theirs, read here.
std::vector<uint32_t> image_colour_list(XVT_IMAGE image) {
    TSL_IMAGE_REC* m = tsl_image_mirror_of(image);
    std::vector<uint32_t> list;
    if (!m || !m->image || xvt_limage_get_format(m->image) != 1) return list;
    // The count is read once, before the loop. A count of 0 leaves the list empty, which the
    // callers treat as nothing to add.
    for (int16_t i = 0, n = xvt_limage_get_ncolors(m->image); i < n; ++i)
        list.push_back(uint32_t(xvt_limage_get_clut(m->image, i)));
    return list;
}

// The request as xvt_palet_add_colors sends it, its count dropped when it
// comes (awaited at once on a link that cannot keep a reply for later).
void add_without_count(XVT_PALETTE palet, const std::vector<uint32_t>& list) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (!l || list.empty()) return;
    if (!l->ask) {
        stub_call<rq::xvt_palet_add_colors>(l, raw_of(palet), list);
        return;
    }
    stub_forget(l, stub_ask<rq::xvt_palet_add_colors>(l, raw_of(palet), list));
}

}  // namespace

int xvt_palet_add_colors(XVT_PALETTE palet, COLOR* colors, int count) {
    std::vector<uint32_t> list = colour_list(colors, count);
    // An empty list is answered here without a round trip. Otherwise the result is the display's
    // count, not the length of the list, and 0 also stands for no answer.
    if (list.empty()) return 0;
    return ask<rq::xvt_palet_add_colors>(uint16_t(0), raw_of(palet), list);
}

int xvt_palet_add_colors_from_image(XVT_PALETTE palet, XVT_IMAGE image) {
    // The link is tested first so that no colour table is read when there is nowhere to send it.
    std::vector<uint32_t> list = tsl_stub_link() ? image_colour_list(image) : std::vector<uint32_t>{};
    if (list.empty()) return 0;
    return ask<rq::xvt_palet_add_colors>(uint16_t(0), raw_of(palet), list);
}

// The limits of colour_list hold here too: a null pointer, a count of 0 or one above 0x7FFF sends
// nothing, and the caller gets no sign of it.
void tsl_palet_add_colors_nowait(XVT_PALETTE palet, COLOR* colors, int count) {
    add_without_count(palet, colour_list(colors, count));
}

void tsl_palet_add_colors_from_image_nowait(XVT_PALETTE palet, XVT_IMAGE image) {
    if (tsl_stub_link()) add_without_count(palet, image_colour_list(image));
}

XVT_PALETTE xvt_palet_create(int16_t type, unsigned long) {
    // The failure value 0 passes through value_of and reaches the caller as a null palette. The
    // second argument is not sent.
    return value_of<XVT_PALETTE>(ask<rq::xvt_palet_create>(uint32_t(0), type));
}
XVT_PALETTE xvt_palet_default(void) { return value_of<XVT_PALETTE>(ask<rq::xvt_palet_default>(uint32_t(0))); }
// Nothing is freed on this side, because the handle is the display's own value and no record
// stands behind it.
void xvt_palet_destroy(XVT_PALETTE palet) { stub_send<rq::xvt_palet_destroy>(tsl_stub_link(), raw_of(palet)); }

int xvt_palet_get_colors(XVT_PALETTE palet, COLOR* colors, int max) {
    if (!colors || max <= 0) return 0;
    // The limit is applied before the narrowing: 40000 cast straight to int16_t would travel as
    // -25536.
    auto v = stub_call<rq::xvt_palet_get_colors>(tsl_stub_link(), raw_of(palet), int16_t(std::min(max, 0x7FFF)));
    if (!v) return 0;
    // Never more than the caller has room for, whatever the reply holds.
    const std::vector<uint32_t>& got = std::get<0>(*v);
    // With max 4, a reply of 6 colours fills 4 entries, and a reply of 2 fills 2 and leaves the
    // other entries as they were.
    int n = int(std::min(got.size(), size_t(max)));
    for (int i = 0; i < n; ++i) colors[i] = COLOR(got[size_t(i)]);
    return n;
}

int xvt_palet_get_ncolors(XVT_PALETTE palet) { return ask<rq::xvt_palet_get_ncolors>(uint16_t(0), raw_of(palet)); }
int xvt_palet_get_size(XVT_PALETTE palet) { return ask<rq::xvt_palet_get_size>(uint16_t(0), raw_of(palet)); }
int xvt_palet_get_tolerance(XVT_PALETTE palet) { return ask<rq::xvt_palet_get_tolerance>(uint16_t(0), raw_of(palet)); }
int16_t xvt_palet_get_type(XVT_PALETTE palet) { return ask<rq::xvt_palet_get_type>(int16_t(0), raw_of(palet)); }
void xvt_palet_set_tolerance(XVT_PALETTE palet, int tolerance) {
    // The tolerance travels in 16 unsigned bits, so only 0 to 65535 arrive unchanged; -1 would
    // arrive as 65535.
    stub_send<rq::xvt_palet_set_tolerance>(tsl_stub_link(), raw_of(palet), uint16_t(tolerance));
}

// ---- pictures: the display keeps the picture under the record's id

PICTURE xvt_pict_create(const char* data, long size, RCT* frame) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (!l || !data || size <= 0 || size > long(TSL_PAYLOAD_MAX)) return nullptr;
    // The record is made with id 0 first, because issuing an id needs the record's address.
    TSL_PICT_REC* pict = tsl_pict_rec_new(0);
    if (!pict) return nullptr;
    pict->value = l->objects->handles.issue(TSL_ID_PICT, pict);
    std::vector<uint8_t> bytes(data, data + size);
    // If no id was issued, the request is skipped and the empty result leads into the same cleanup
    // as a refusal.
    auto v = pict->value ? stub_call<rq::xvt_pict_create>(l, bytes, pict->value) : std::nullopt;
    if (!v || !std::get<0>(*v)) {
        // The link may have ended during the call, so its handle table is touched only while it is
        // alive. The record belongs to this function until it is returned, so it is freed either
        // way.
        if (tsl_stub_alive(l) && pict->value) l->objects->handles.release(pict->value);
        tsl_pict_rec_free(pict);
        return nullptr;
    }
    // A reply without a rectangle still counts as success; the caller's frame then keeps its old
    // contents.
    if (frame && std::get<1>(*v)) *frame = *std::get<1>(*v);
    return reinterpret_cast<PICTURE>(pict);
}

void xvt_pict_destroy(PICTURE picture) {
    TSL_STUB_LINK* l = tsl_stub_link();
    auto* pict = reinterpret_cast<TSL_PICT_REC*>(picture);
    if (!l || !pict) return;
    // The id is read from the record for both the request and the release, so the record must be
    // freed last.
    stub_send<rq::xvt_pict_destroy>(l, pict->value);
    l->objects->handles.release(pict->value);
    tsl_pict_rec_free(pict);
}

// No bytes can be given out: xvt_pict_create sends them to the display and stores only the id in
// the record. Callers must expect null and size 0.
char* xvt_pict_lock(PICTURE, long* size) {
    if (size) *size = 0;
    return nullptr;
}

PICTURE xvt_pict_unlock(PICTURE picture) { return picture; }

// ---- pixmaps: window records of type 8

WINDOW xvt_pmap_create(WINDOW win, int16_t format, int16_t width, int16_t height, void*) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (!l) return NULL_WIN;
    TSL_WIN_REC* parent = tsl_stub_rec(l, win);
    // The order is top, left, bottom, right: a pixmap 100 wide and 40 high gets {0, 0, 40, 100}.
    RCT rect{0, 0, height, width};
    TSL_WIN_REC* r = tsl_win_rec_new(W_PIXMAP, 0, &rect, nullptr, parent, l->objects);
    if (!r) return NULL_WIN;
    r->outer = rect;
    // The same flag travels in the request and decides below whether to wait, so both sides agree
    // on whether an answer comes.
    uint16_t no_reply = stub_no_reply_flag<rq::xvt_pmap_create>(l);
    if (!stub_send<rq::xvt_pmap_create>(l, parent ? parent->id : 0u, format, width, height, r->id, no_reply)) {
        tsl_win_rec_free(r);
        return NULL_WIN;
    }
    // The id was chosen on this side, so the handle can be used before the display has made the
    // pixmap.
    if (no_reply) return tsl_win_of(r);
    auto v = stub_await<rq::xvt_pmap_create>(l, TSL_WAIT_NONE);
    // The link or the record may have gone during the wait. The record must then not be touched,
    // not even to free it.
    if (!tsl_stub_alive(l) || !tsl_win_rec_is_known(l->objects, r)) return NULL_WIN;
    if (!v || std::get<0>(*v) == 0) {
        tsl_win_rec_free(r);
        return NULL_WIN;
    }
    return tsl_win_of(r);
}

void xvt_pmap_destroy(WINDOW pmap) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, pmap);
    if (!r) return;
    stub_send<rq::xvt_pmap_destroy>(l, r->id);
    tsl_win_rec_free(r);
}

// ---- printing

void xvt_print_close(void) { stub_send<rq::xvt_print_close>(tsl_stub_link()); }
BOOLEAN xvt_print_close_page(PRINT_RCD* print) { return ask<rq::xvt_print_close_page>(BOOLEAN(FALSE), raw_of(print)); }
BOOLEAN xvt_print_is_valid(PRINT_RCD* print) { return ask<rq::xvt_print_is_valid>(BOOLEAN(FALSE), raw_of(print)); }
BOOLEAN xvt_print_open_page(PRINT_RCD* print) { return ask<rq::xvt_print_open_page>(BOOLEAN(FALSE), raw_of(print)); }
BOOLEAN xvt_print_open(void) { return ask<rq::xvt_print_open>(BOOLEAN(FALSE)); }
void xvt_print_destroy(PRINT_RCD* print) { stub_send<rq::xvt_print_destroy>(tsl_stub_link(), raw_of(print)); }

// The record's size is the display's business: 0 here, whatever it says.
PRINT_RCD* xvt_print_create(int* size) {
    if (size) *size = 0;
    auto v = stub_call<rq::xvt_print_create>(tsl_stub_link());
    // The record is the second value of the reply; the first is left unread.
    return v ? value_of<PRINT_RCD*>(std::get<1>(*v)) : nullptr;
}

WINDOW xvt_print_create_win(PRINT_RCD* print, const char* title) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (!l) return NULL_WIN;
    TSL_WIN_REC* r = tsl_win_rec_new(W_PRINT, 0, nullptr, nullptr, nullptr, l->objects);
    if (!r) return NULL_WIN;
    // The window record exists before the request because its id travels in it. Only a missing
    // reply is taken as failure below.
    auto v = stub_call<rq::xvt_print_create_win>(l, raw_of(print), title, r->id);
    if (!tsl_stub_alive(l) || !tsl_win_rec_is_known(l->objects, r)) return NULL_WIN;
    if (!v) {
        tsl_win_rec_free(r);
        return NULL_WIN;
    }
    return tsl_win_of(r);
}

// The band is kept with the connection until the next call, not in storage
// shared by every connection of the process.
RCT* xvt_print_get_next_band(void) {
    TSL_STUB_LINK* l = tsl_stub_link();
    auto v = stub_call<rq::xvt_print_get_next_band>(l);
    // A reply without a rectangle gives null and leaves the band stored earlier as it was.
    if (!v || !std::get<0>(*v)) return nullptr;
    l->print_band = *std::get<0>(*v);
    return &l->print_band;
}

BOOLEAN xvt_print_start_thread(PRINT_THREAD_FN function, long data) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (!l || !function) return FALSE;
    // A function's address means nothing to the display, so a token travels in its place. It is
    // registered before the request, so that it can be looked up even if the display uses it
    // before answering.
    uint32_t token = tsl_token_register(l->objects, TSL_ID_PRINT_THREAD, reinterpret_cast<void (*)()>(function));
    return ask<rq::xvt_print_start_thread>(BOOLEAN(FALSE), token, uint32_t(data));
}
