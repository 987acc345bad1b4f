// Text edits, carried out by the display's text editor. A text edit is a
// window record of type 23; its control id and data stay on this side.
#include <cstdlib>
#include <cstring>

#include "platform/xvt/api/tx.h"
#include "tessel/core/requests.h"
#include "tessel/stub_link.h"
#include "tessel/stubs_common.h"

using namespace tsl;

namespace {

// A TXEDIT is the address of a window record under another type, so it is looked up just as a
// WINDOW is. The result is null when there is no such record, and callers must test it before use.
TSL_WIN_REC* tx_rec(TSL_STUB_LINK* l, TXEDIT tx) { return tsl_stub_rec(l, reinterpret_cast<WINDOW>(tx)); }
TXEDIT tx_of(TSL_WIN_REC* r) { return reinterpret_cast<TXEDIT>(r); }
// For ids that arrive in replies: the number is turned into this side's handle, never cast to a
// pointer directly.
TXEDIT tx_from_id(TSL_STUB_LINK* l, uint32_t id) { return reinterpret_cast<TXEDIT>(tsl_stub_win_from_id(l, id)); }

// Null and a record with the wrong magic both give null, so callers need one test. The magic is
// read through the pointer, so a font that is not null must point to readable memory.
TSL_FONT_REC* font_rec(XVT_FNTID font) {
    auto* f = reinterpret_cast<TSL_FONT_REC*>(font);
    return f && f->magic == TSL_REC_MAGIC ? f : nullptr;
}

// The id of the display font that stands for font (made there on first use).
uint32_t resolved_font_id(TSL_STUB_LINK* l, XVT_FNTID font) {
    TSL_FONT_REC* f = font_rec(font);
    // The application's font record is mapped to a shared one, and it is the shared record's id
    // that travels. Without a usable font the id is 0.
    TSL_FONT_REC* shared = f ? tsl_font_resolve(l->objects, f) : nullptr;
    return shared ? tsl_font_rec_id(l->objects, shared) : 0;
}

// The record keeps its own copy of the font it was given.
void keep_font(TSL_WIN_REC* r, XVT_FNTID font) {
    // The contents are copied into the font the record already has, so later changes to the
    // caller's font do not reach it. If either side is missing, nothing happens.
    if (TSL_FONT_REC* f = font_rec(font); f && r->font) tsl_font_rec_copy(r->font, f);
}

// The paragraph changes are not answered by a display of version 2 (in
// major or minor) while their no-reply setting is on.
template <class Decl, class... A>
BOOLEAN par_change(TSL_STUB_LINK* l, A&&... a) {
    // The flag goes after the caller's arguments as the last field of the request, so callers of
    // par_change do not pass it themselves.
    uint16_t flag = stub_no_reply_flag<Decl>(l);
    if (!stub_send<Decl>(l, std::forward<A>(a)..., flag)) return FALSE;
    // TRUE here means only that the request was sent. An older display answers even with the flag
    // set, so its reply must still be awaited below.
    if (flag && !tsl_stub_display_is_old(l)) return TRUE;
    return first_or<BOOLEAN>(stub_await<Decl>(l, TSL_WAIT_NONE), FALSE);
}

// Sends a text-edit request with no reply.
template <class Decl, class... A>
void tx_send(TXEDIT tx, A&&... a) {
    TSL_STUB_LINK* l = tsl_stub_link();
    // The record's id goes first in the request, ahead of the caller's arguments. A text edit
    // without a record drops the request silently.
    if (TSL_WIN_REC* r = tx_rec(l, tx)) stub_send<Decl>(l, r->id, std::forward<A>(a)...);
}

// Asks a text-edit value; failure when there is no answer.
template <class Decl, class T, class... A>
T tx_ask(TXEDIT tx, T failure, A&&... a) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tx_rec(l, tx);
    // Without a record nothing is sent, and the caller gets the same value as for a missing
    // answer, so the two cannot be told apart.
    if (!r) return failure;
    return first_or<T>(stub_call<Decl>(l, r->id, std::forward<A>(a)...), failure);
}

// After the creating request: waits unless the no-reply setting is on; a
// 0 answer frees the record.
template <class Decl>
TXEDIT finish_create(TSL_STUB_LINK* l, TSL_WIN_REC* r, bool no_reply) {
    // The handle is given out before the display has confirmed anything. That works because
    // requests name the text edit by r->id, which was chosen on this side.
    if (no_reply) return tx_of(r);
    auto v = stub_await<Decl>(l, TSL_WAIT_NONE);
    // While waiting, the link may end or the record may be destroyed. In either case r may no
    // longer be valid, so it is neither read nor freed here.
    if (!tsl_stub_alive(l) || !tsl_win_rec_is_known(l->objects, r)) return nullptr;
    if (!v || std::get<0>(*v) == 0) {
        tsl_win_rec_free(r);
        return nullptr;
    }
    return tx_of(r);
}

}  // namespace

BOOLEAN xvt_tx_add_par(TXEDIT tx, T_PNUM par, const char* text) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tx_rec(l, tx);
    return r ? par_change<rq::xvt_tx_add_par>(l, r->id, int16_t(par), text) : FALSE;
}

BOOLEAN xvt_tx_append(TXEDIT tx, T_PNUM par, const char* text) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tx_rec(l, tx);
    return r ? par_change<rq::xvt_tx_append>(l, r->id, int16_t(par), text) : FALSE;
}

BOOLEAN xvt_tx_clear(TXEDIT tx) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tx_rec(l, tx);
    return r ? par_change<rq::xvt_tx_clear>(l, r->id) : FALSE;
}

TXEDIT xvt_tx_create(WINDOW win, const RCT* rect, TX_ATTR attrs, XVT_FNTID font, int margin, int limit) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* p = tsl_stub_rec(l, win);
    // A parent is required here, unlike in xvt_pmap_create, which sends 0 for a missing one.
    if (!p) return nullptr;
    TSL_WIN_REC* r = tsl_win_rec_new(WC_TEXTEDIT, 0, rect, nullptr, p, l->objects);
    if (!r) return nullptr;
    keep_font(r, font);
    // Read once and used twice: it travels as the last field and tells finish_create whether to
    // wait. The two uses must agree, or this side would wait for an answer that never comes or
    // leave one unread.
    bool no_reply = stub_no_reply_flag<rq::xvt_tx_create>(l);
    // The arguments are evaluated before stub_send runs, so a font the display does not have yet
    // is made there before the request that names it.
    if (!stub_send<rq::xvt_tx_create>(l, p->id, rect, uint16_t(attrs), resolved_font_id(l, font), int16_t(margin),
                                      int16_t(limit), r->id, uint16_t(no_reply ? 1 : 0))) {
        tsl_win_rec_free(r);
        return nullptr;
    }
    return finish_create<rq::xvt_tx_create>(l, r, no_reply);
}

TXEDIT xvt_tx_create_def(WIN_DEF* def, WINDOW parent, long app_data) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* p = tsl_stub_rec(l, parent);
    if (!p || !def || def->wtype != WC_TEXTEDIT) return nullptr;
    TSL_WIN_REC* r = tsl_win_rec_new(WC_TEXTEDIT, app_data, &def->rct, nullptr, p, l->objects);
    if (!r) return nullptr;
    // The control id is stored in the record because xvt_tx_get_cid answers from there and never
    // asks the display.
    r->control_id = def->v.tx.ctrl_id;
    keep_font(r, def->v.tx.font_id);
    // Entered before the wait, so that events naming it during the wait find it.
    if (!tsl_win_rec_add_text_edit(p, def->v.tx.ctrl_id, r)) {
        tsl_win_rec_free(r);
        return nullptr;
    }
    bool no_reply = stub_no_reply_flag<rq::xvt_tx_create_def>(l);
    // The one definition, ended as every definition array is (the caller
    // gives a single entry); its font is made on the display first.
    WIN_DEF one[2] = {*def, WIN_DEF{}};
    // The end of the array is marked by this type, so it is set explicitly instead of relying on
    // what an empty WIN_DEF holds.
    one[1].wtype = W_NONE;
    // The request is given a pointer to ids, so ids must stay alive until stub_send has returned.
    // It works on the copy in one, not on the caller's definition.
    TslDefinitionIds ids(l->objects, one);
    if (!stub_send<rq::xvt_tx_create_def>(l, wire::WinDefsArg{one, &ids}, p->id, uint32_t(app_data), r->id,
                                          uint16_t(no_reply ? 1 : 0))) {
        tsl_win_rec_free(r);
        return nullptr;
    }
    return finish_create<rq::xvt_tx_create_def>(l, r, no_reply);
}

void xvt_tx_destroy(TXEDIT tx) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tx_rec(l, tx);
    if (!r) return;
    // The request needs r->id, so it is sent before the record is freed. After this call the
    // TXEDIT is no longer valid.
    stub_send<rq::xvt_tx_destroy>(l, r->id);
    tsl_win_rec_free(r);
}

TXEDIT xvt_tx_get_active(void) {
    TSL_STUB_LINK* l = tsl_stub_link();
    auto v = stub_call<rq::xvt_tx_get_active>(l);
    return v ? tx_from_id(l, std::get<0>(*v)) : nullptr;
}

TX_ATTR xvt_tx_get_attr(TXEDIT tx) { return TX_ATTR(tx_ask<rq::xvt_tx_get_attr>(tx, int16_t(0))); }
// The type of the failure value decides how the answer is read: limit and margin are signed 16-bit
// values, while the tab stop and the counts below are unsigned.
int xvt_tx_get_limit(TXEDIT tx) { return tx_ask<rq::xvt_tx_get_limit>(tx, int16_t(0)); }
int xvt_tx_get_margin(TXEDIT tx) { return tx_ask<rq::xvt_tx_get_margin>(tx, int16_t(0)); }
int xvt_tx_get_tabstop(TXEDIT tx) { return tx_ask<rq::xvt_tx_get_tabstop>(tx, uint16_t(0)); }
T_LNUM xvt_tx_get_num_lines(TXEDIT tx) { return tx_ask<rq::xvt_tx_get_num_lines>(tx, uint16_t(0)); }
T_PNUM xvt_tx_get_num_pars(TXEDIT tx) { return tx_ask<rq::xvt_tx_get_num_pars>(tx, uint16_t(0)); }
T_LNUM xvt_tx_get_num_par_lines(TXEDIT tx, T_PNUM par) {
    return tx_ask<rq::xvt_tx_get_num_par_lines>(tx, uint16_t(0), int16_t(par));
}
T_CNUM xvt_tx_get_num_chars(TXEDIT tx, T_PNUM par, T_LNUM line) {
    return tx_ask<rq::xvt_tx_get_num_chars>(tx, uint16_t(0), int16_t(par), int16_t(line));
}
// Removing and replacing a paragraph always wait for the display's answer, unlike xvt_tx_add_par,
// xvt_tx_append and xvt_tx_clear, which go through par_change and may return early.
BOOLEAN xvt_tx_rem_par(TXEDIT tx, T_PNUM par) { return tx_ask<rq::xvt_tx_rem_par>(tx, BOOLEAN(FALSE), int16_t(par)); }
BOOLEAN xvt_tx_set_par(TXEDIT tx, T_PNUM par, const char* text) {
    return tx_ask<rq::xvt_tx_set_par>(tx, BOOLEAN(FALSE), int16_t(par), text);
}

int16_t xvt_tx_get_cid(TXEDIT tx) {
    TSL_WIN_REC* r = tx_rec(tsl_stub_link(), tx);
    // -1 marks a missing record, so that 0 can still be an ordinary control id.
    return r ? int16_t(r->control_id) : int16_t(-1);
}

long xvt_tx_get_data(TXEDIT tx) {
    TSL_WIN_REC* r = tx_rec(tsl_stub_link(), tx);
    // The data is answered from the record without asking the display. A result of 0 means either
    // stored data of 0 or no record.
    return r ? r->app_data : 0;
}

void xvt_tx_set_data(TXEDIT tx, long data) {
    if (TSL_WIN_REC* r = tx_rec(tsl_stub_link(), tx)) r->app_data = data;
}

XVT_FNTID xvt_tx_get_font(TXEDIT tx) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tx_rec(l, tx);
    if (!r) return nullptr;
    TSL_FONT_REC* f = stubs::font_from_display<rq::xvt_tx_get_font>(l, r->id);
    if (!f) return nullptr;
    // The font was described by the display, so its record is marked as present there before the
    // application gets it.
    f->on_display = 1;
    return reinterpret_cast<XVT_FNTID>(f);
}

// The line's text is kept with its text edit until the next read of that
// text edit, a release, or the text edit's end: two text edits never share
// (or overwrite) one buffer.
char* xvt_tx_get_line(TXEDIT tx, T_PNUM par, int16_t action, T_LNUM line, int* length) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tx_rec(l, tx);
    if (!r) return nullptr;
    // The request goes out for every action, so the display learns of a release too. Only a read
    // is followed by a wait.
    if (!stub_send<rq::xvt_tx_get_line>(l, r->id, int16_t(par), action, int16_t(line))) return nullptr;
    if (action == TX_LINE_RELEASE) {
        std::free(r->tx_line);
        r->tx_line = nullptr;
        return nullptr;
    }
    if (action != TX_LINE_READ) return nullptr;
    auto v = stub_await<rq::xvt_tx_get_line>(l, TSL_WAIT_NONE);
    // The record may be destroyed during the wait, and its tx_line with it, so it must be looked
    // up again before the buffer is touched.
    if (!v || !tsl_win_rec_is_known(l->objects, r)) return nullptr;
    // The old text is freed only once an answer is here: a read that gets no answer leaves the
    // earlier pointer valid, while an answer without text ends it.
    std::free(r->tx_line);
    r->tx_line = nullptr;
    const wire::OptString& text = std::get<0>(*v);
    if (!text) return nullptr;
    r->tx_line = strdup(text->c_str());
    // The length is the one the display reports, not one measured here. On every null result
    // *length is left untouched, so callers must test the pointer first.
    if (r->tx_line && length) *length = std::get<1>(*v);
    return r->tx_line;
}

TXEDIT xvt_tx_get_next_tx(TXEDIT tx, WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (!l) return nullptr;
    TSL_WIN_REC* r = tx_rec(l, tx);
    // A text edit without a record is sent as id 0 instead of being refused; only a missing link
    // ends the call early.
    auto v = stub_call<rq::xvt_tx_get_next_tx>(l, r ? r->id : 0u, tsl_stub_win_id(l, win));
    return v ? tx_from_id(l, std::get<0>(*v)) : nullptr;
}

void xvt_tx_get_origin(TXEDIT tx, T_PNUM* par, T_LNUM* line, T_CNUM* ch, int16_t* h) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tx_rec(l, tx);
    if (!r) return;
    auto v = stub_call<rq::xvt_tx_get_origin>(l, r->id);
    if (!v) return;
    // Each output may be null if the caller does not need it. When there is no answer none is
    // written, so callers should set their variables beforehand.
    if (par) *par = T_PNUM(std::get<0>(*v));
    if (line) *line = T_LNUM(std::get<1>(*v));
    if (ch) *ch = T_CNUM(std::get<2>(*v));
    if (h) *h = std::get<3>(*v);
}

namespace {
template <class Decl>
RCT* tx_rect(TXEDIT tx, RCT* rect) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tx_rec(l, tx);
    // The rectangle is the caller's storage and also the result. Null means it was not changed.
    if (!r || !rect) return nullptr;
    auto v = stub_call<Decl>(l, r->id);
    if (!v || !std::get<0>(*v)) return nullptr;
    *rect = *std::get<0>(*v);
    return rect;
}
}  // namespace

RCT* xvt_tx_get_rect(TXEDIT tx, RCT* rect) { return tx_rect<rq::xvt_tx_get_rect>(tx, rect); }
RCT* xvt_tx_get_view(TXEDIT tx, RCT* rect) { return tx_rect<rq::xvt_tx_get_view>(tx, rect); }

void xvt_tx_get_sel(TXEDIT tx, T_PNUM* p1, T_LNUM* l1, T_CNUM* c1, T_PNUM* p2, T_LNUM* l2, T_CNUM* c2) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tx_rec(l, tx);
    if (!r) return;
    auto v = stub_call<rq::xvt_tx_get_sel>(l, r->id);
    if (!v) return;
    // The six values come as two groups of paragraph, line and character: a to c fill the first
    // position, d to f the second.
    const auto& [a, b, c, d, e, f] = *v;
    if (p1) *p1 = T_PNUM(a);
    if (l1) *l1 = T_LNUM(b);
    if (c1) *c1 = T_CNUM(c);
    if (p2) *p2 = T_PNUM(d);
    if (l2) *l2 = T_LNUM(e);
    if (c2) *c2 = T_CNUM(f);
}

// Asked once; the answer is the record's window from then on.
WINDOW xvt_tx_get_win(TXEDIT tx) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tx_rec(l, tx);
    if (!r) return NULL_WIN;
    // A parent that is still known answers without a request. The check matters because a stored
    // pointer may outlive its record; the display is then asked again.
    if (r->parent && tsl_win_rec_is_known(l->objects, r->parent)) return tsl_win_of(r->parent);
    auto v = stub_call<rq::xvt_tx_get_win>(l, r->id);
    // The record is checked again because it may have been destroyed during the call, and
    // r->parent is written below.
    if (!v || !tsl_win_rec_is_known(l->objects, r)) return NULL_WIN;
    TSL_WIN_REC* w = tsl_win_rec_from_id(l->objects, std::get<0>(*v));
    // A record must not become its own parent: a walk up the parents from it would never end.
    if (!w || w == r) return NULL_WIN;
    r->parent = w;
    return tsl_win_of(w);
}

BOOLEAN xvt_tx_is_scroll_update(void) {
    return first_or<BOOLEAN>(stub_call<rq::xvt_tx_is_scroll_update>(tsl_stub_link()), FALSE);
}

void xvt_tx_move(TXEDIT tx, const RCT* rect) { tx_send<rq::xvt_tx_move>(tx, rect); }

// Hands the event to the display's text editor in a TX_EVENT packet.
BOOLEAN xvt_tx_process_event(WINDOW win, EVENT* ev) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r || !ev || !l->send) return FALSE;
    // This request is built by hand and goes straight to l->send, which is why that pointer was
    // tested above.
    TSL_PACKET* p = tsl_packet_new(TX_EVENT_PACKET, rq::TSL_TX_EVENT_CODE);
    if (!p) return FALSE;
    TslRecordIds ids(l->objects);
    // The window's id comes before the event, and the receiver has to read the two in that order.
    tsl_packet_put_long(p, int32_t(r->id));
    tsl_put_event(p, ev, &ids);
    // The packet is handed over here and not used or freed afterwards.
    l->send(l, p);
    // TRUE says that the event was sent, not that the text editor made use of it; no answer is
    // awaited.
    return TRUE;
}

void xvt_tx_reset(TXEDIT tx) { tx_send<rq::xvt_tx_reset>(tx); }
void xvt_tx_resume(TXEDIT tx) { tx_send<rq::xvt_tx_resume>(tx); }
void xvt_tx_set_active(TXEDIT tx) { tx_send<rq::xvt_tx_set_active>(tx); }
void xvt_tx_suspend(TXEDIT tx) { tx_send<rq::xvt_tx_suspend>(tx); }
// The distance travels as a signed 16-bit number, so negative values keep their sign: -5 arrives
// as -5. It must lie within -32768 to 32767.
void xvt_tx_scroll_hor(TXEDIT tx, int delta) { tx_send<rq::xvt_tx_scroll_hor>(tx, int16_t(delta)); }
void xvt_tx_scroll_vert(TXEDIT tx, int delta) { tx_send<rq::xvt_tx_scroll_vert>(tx, int16_t(delta)); }
void xvt_tx_set_limit(TXEDIT tx, int limit) { tx_send<rq::xvt_tx_set_limit>(tx, int16_t(limit)); }
void xvt_tx_set_margin(TXEDIT tx, int margin) { tx_send<rq::xvt_tx_set_margin>(tx, int16_t(margin)); }
void xvt_tx_set_tabstop(TXEDIT tx, int tabstop) { tx_send<rq::xvt_tx_set_tabstop>(tx, int16_t(tabstop)); }
void xvt_tx_set_attr(TXEDIT tx, TX_ATTR attrs) { tx_send<rq::xvt_tx_set_attr>(tx, uint16_t(attrs)); }
void xvt_tx_set_colors(TXEDIT tx, COLOR text, COLOR back, COLOR frame) {
    tx_send<rq::xvt_tx_set_colors>(tx, uint32_t(text), uint32_t(back), uint32_t(frame));
}
void xvt_tx_set_sel(TXEDIT tx, T_PNUM p1, T_LNUM l1, T_CNUM c1, T_PNUM p2, T_LNUM l2, T_CNUM c2) {
    // The order is the one in which xvt_tx_get_sel gives its values, so a selection read there can
    // be passed back unchanged as long as each number fits in 16 signed bits.
    tx_send<rq::xvt_tx_set_sel>(tx, int16_t(p1), int16_t(l1), int16_t(c1), int16_t(p2), int16_t(l2), int16_t(c2));
}

void xvt_tx_set_font(TXEDIT tx, XVT_FNTID font) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tx_rec(l, tx);
    // An unusable font is ignored altogether, so the record's copy and the display's font stay in
    // step.
    if (!r || !font_rec(font)) return;
    keep_font(r, font);
    stub_send<rq::xvt_tx_set_font>(l, r->id, resolved_font_id(l, font));
}

void xvt_tx_set_scroll_callback(TXEDIT tx, TX_SCROLL_CALLBACK callback) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tx_rec(l, tx);
    if (!r) return;
    // A null callback registers nothing and gives token 0. The request is sent all the same, so
    // the display hears of the removal.
    uint32_t token =
        callback ? tsl_token_register(l->objects, TSL_ID_SCROLL_CALLBACK, reinterpret_cast<void (*)()>(callback)) : 0;
    stub_send<rq::xvt_tx_set_scroll_callback>(l, r->id, token);
}
