// Window and dialog stubs: creation (by type, from definitions, from
// resources), modal loops, controls and text edits found by id, listings,
// cursors, carets, event masks and control colours and fonts.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/xvt/api/res.h"
#include "platform/xvt/api/vobj.h"
#include "platform/xvt/api/win.h"
#include "platform/xvt/axvt.h"
#include "tessel/core/requests.h"
#include "tessel/menubar.h"
#include "tessel/stub_link.h"
#include "tessel/stubs_common.h"

using namespace tsl;


// ---- synchronisation

void tsl_sync_with_display(void) {
    TSL_STUB_LINK* l = tsl_stub_link();
    // Right after a reply to the last request sent, the display has done
    // them all: its answer is known. The events that came meanwhile are
    // dispatched as the wait for it would have dispatched them.
    if (l && l->caught_up && l->caught_up(l)) {
        // The conditions are tested again on each pass, since a dispatched event may close the
        // connection or bring in more events.
        while (tsl_stub_alive(l) && l->process_pending && l->inbound && l->inbound->events &&
               !tsl_event_queue_is_empty(l->inbound->events))
            l->process_pending(l);
        return;
    }
    // Sent only for the sake of its reply, which is dropped: the wait for it is what brings both
    // sides into step.
    stub_call<rq::image_return>(l);
}

// ---- windows

void xvt_win_set_cursor(WINDOW win, int16_t cursor) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    // Only the link is needed here. A window without a record does not end the call; the request
    // then goes with id 0.
    if (!l) return;
    // Cursors the display does not know become the plus cursor.
    bool known = (cursor >= 0 && cursor <= 5) || cursor == CURSOR_USER || cursor >= 28000;
    stub_send<rq::xvt_win_set_cursor>(l, r ? r->id : 0u, known ? cursor : int16_t(CURSOR_PLUS));
}

// Finds a control by its id and makes a record for it the first time. The record's own id goes out
// with the request, so both sides name the control by the same number from then on.
WINDOW xvt_win_get_ctl(WINDOW parent, int16_t id) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* p = tsl_stub_rec(l, parent);
    if (!p) return NULL_WIN;
    // A control already in the parent's table is answered without a request, so repeated calls
    // give the same window.
    if (TSL_WIN_REC* known = tsl_win_rec_find_control(p, id)) return tsl_win_of(known);
    // Type 0 and app_data -1 both mean not known yet; xvt_vobj_get_type and xvt_vobj_get_data
    // fetch them when first asked.
    TSL_WIN_REC* c = tsl_win_rec_new(0, -1, nullptr, nullptr, p, l->objects);
    if (!c) return NULL_WIN;
    c->control_id = id;
    // Entered in the table before the request goes out, so a second lookup of the same id during
    // the wait finds this record and does not make another.
    if (!tsl_win_rec_add_control(p, id, c)) {
        tsl_win_rec_free(c);
        return NULL_WIN;
    }
    uint16_t no_reply = stub_no_reply_flag<rq::xvt_win_get_ctl>(l);
    if (!stub_send<rq::xvt_win_get_ctl>(l, p->id, uint16_t(id), c->id, no_reply)) {
        tsl_win_rec_free(c);
        return NULL_WIN;
    }
    // With the no-reply setting on, the window is returned without knowing whether the display has
    // such a control.
    if (no_reply) return tsl_win_of(c);
    auto v = stub_await<rq::xvt_win_get_ctl>(l, TSL_WAIT_NONE);
    // The record may have gone during the wait, for instance together with its parent; then it
    // must be neither freed again nor returned.
    if (!tsl_win_rec_is_known(l->objects, c)) return NULL_WIN;
    if (!v || std::get<0>(*v) == 0) {
        tsl_win_rec_free(c);  // also takes it out of the parent's table
        return NULL_WIN;
    }
    return tsl_win_of(c);
}

TXEDIT xvt_win_get_tx(WINDOW parent, int16_t id) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* p = tsl_stub_rec(l, parent);
    if (!p) return NULL_TXEDIT;
    for (int32_t i = 0; i < p->text_edit_count; ++i)
        if (p->text_edits[i].id == id) return reinterpret_cast<TXEDIT>(p->text_edits[i].record);
    // Unlike a control's record, this one starts with its type known and app_data 0, so neither is
    // asked of the display later.
    TSL_WIN_REC* t = tsl_win_rec_new(WC_TEXTEDIT, 0, nullptr, nullptr, p, l->objects);
    if (!t) return NULL_TXEDIT;
    t->control_id = id;
    uint16_t no_reply = stub_no_reply_flag<rq::xvt_win_get_tx>(l);
    if (!stub_send<rq::xvt_win_get_tx>(l, p->id, uint16_t(id), t->id, no_reply)) {
        tsl_win_rec_free(t);
        return NULL_TXEDIT;
    }
    // Waits only when the setting asks for an answer. A 0 answer or none at all frees the new
    // record, which is not yet in the parent's table.
    if (!no_reply) {
        auto v = stub_await<rq::xvt_win_get_tx>(l, TSL_WAIT_NONE);
        if (!tsl_win_rec_is_known(l->objects, t)) return NULL_TXEDIT;
        if (!v || std::get<0>(*v) == 0) {
            tsl_win_rec_free(t);
            return NULL_TXEDIT;
        }
    }
    // The text edit enters the parent's table only once it is accepted. If the table cannot take
    // it, the record is freed, because no later lookup could find it.
    if (!tsl_win_rec_add_text_edit(p, id, t)) {
        tsl_win_rec_free(t);
        return NULL_TXEDIT;
    }
    // A TXEDIT is the record's address under another type, the same form that the search above
    // returns.
    return reinterpret_cast<TXEDIT>(t);
}

EVENT_HANDLER xvt_win_get_handler(WINDOW win) {
    TSL_WIN_REC* r = tsl_stub_rec(tsl_stub_link(), win);
    // Handlers live only on the record. Getting or setting one sends nothing, as the display knows
    // a handler by the token given at creation.
    return r ? r->handler : nullptr;
}

void xvt_win_set_handler(WINDOW win, EVENT_HANDLER handler) {
    if (TSL_WIN_REC* r = tsl_stub_rec(tsl_stub_link(), win)) r->handler = handler;
}

void xvt_win_process_modal(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    // This is a call and not a plain send, so it returns only when the display has answered or the
    // wait has failed.
    if (TSL_WIN_REC* r = tsl_stub_rec(l, win)) stub_call<rq::xvt_win_process_modal>(l, r->id);
}

void xvt_win_trap_pointer(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (TSL_WIN_REC* r = tsl_stub_rec(l, win)) stub_send<rq::xvt_win_trap_pointer>(l, r->id);
}

void xvt_win_release_pointer(void) { stub_send<rq::xvt_win_release_pointer>(tsl_stub_link()); }

// ---- window creation

namespace {

inline constexpr long TSL_WSF_NO_MENUBAR = 0x800;
inline constexpr long TSL_WSF_FAIL_SILENTLY = 0x8000;  // a modal window answered 0 makes nothing
inline constexpr EVENT_MASK TSL_MASK_DESTROY = 1L << E_DESTROY;
// Dialog resources from here on are the display's own.
inline constexpr int16_t TSL_DISPLAY_RESOURCE_MIN = 28001;

// Token 0 tells the display that there is no handler. A real handler is registered, since its
// address means nothing outside this process.
uint32_t handler_token(TSL_STUB_LINK* l, EVENT_HANDLER handler) {
    return handler ? tsl_token_register(l->objects, TSL_ID_HANDLER, reinterpret_cast<void (*)()>(handler)) : 0;
}

// E_CREATE is made up here and given straight to the record's handler; it does not go through the
// event queue. Nothing happens if the mask leaves it out or there is no handler.
void send_create_event(TSL_STUB_LINK* l, TSL_WIN_REC* r, EVENT_MASK mask) {
    if (!(mask & (1L << E_CREATE)) || !r->handler) return;
    if (!tsl_win_rec_is_known(l->objects, r)) return;
    EVENT ev{};
    ev.type = E_CREATE;
    r->handler(tsl_win_of(r), &ev);
}

// After the request is sent: the common end of the three creations. A
// modal window waits with every event allowed, for the display's person
// (its creation is answered when he closes it); the others wait (only
// E_CREATE allowed) unless their no-reply setting is on. A 0 answer frees
// the record.
template <class Decl>
WINDOW finish_create(TSL_STUB_LINK* l, TSL_WIN_REC* r, int16_t type, long flags, EVENT_MASK mask, bool no_reply) {
    if (type == W_MODAL) {
        auto v = stub_await<Decl>(l, TSL_WAIT_ALL, true);
        // A modal window may be closed and its record gone by the time the wait ends, so NULL_WIN
        // is an ordinary outcome here and not only a failure.
        if (!tsl_stub_alive(l) || !tsl_win_rec_is_known(l->objects, r)) return NULL_WIN;
        // Without the flag, a 0 answer leaves the record in place and the window is returned all
        // the same.
        if ((flags & TSL_WSF_FAIL_SILENTLY) && (!v || std::get<0>(*v) == 0)) {
            tsl_win_rec_free(r);
            return NULL_WIN;
        }
        return tsl_win_of(r);
    }
    // With no_reply set there is nothing to wait for: the window counts as made, and its handler
    // gets E_CREATE at once.
    if (!no_reply) {
        auto v = stub_await<Decl>(l, TSL_WAIT_CREATE);
        if (!tsl_stub_alive(l) || !tsl_win_rec_is_known(l->objects, r)) return NULL_WIN;
        if (!v || std::get<0>(*v) == 0) {
            tsl_win_rec_free(r);
            return NULL_WIN;
        }
    }
    send_create_event(l, r, mask);
    // The handler may have destroyed the window while handling E_CREATE, so the record is looked
    // up once more before it is returned.
    return tsl_stub_alive(l) && tsl_win_rec_is_known(l->objects, r) ? tsl_win_of(r) : NULL_WIN;
}

}  // namespace

WINDOW xvt_win_create(int16_t type, const RCT* rect, const char* title, int16_t menu_rid, WINDOW parent, long flags,
                      EVENT_MASK mask, EVENT_HANDLER handler, long app_data) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (!l) return NULL_WIN;
    TSL_WIN_REC* p = tsl_stub_rec(l, parent);
    // The record comes first because its id is part of the request; on every failure after this
    // point it has to be freed again.
    TSL_WIN_REC* r = tsl_win_rec_new(type, app_data, rect, handler, p, l->objects);
    if (!r) return NULL_WIN;
    // For these three types the given rectangle is also the outer one, so xvt_vobj_get_outer_rect
    // can answer without asking. For the others outer stays as tsl_win_rec_new left it.
    if (rect && (type == W_PLAIN || type == W_DBL || type == W_NO_BORDER)) r->outer = *rect;
    tsl_win_rec_note_title(r, title);
    // A modal window is never made without waiting, whatever the setting, as finish_create has to
    // hold the caller until it closes.
    bool no_reply = type != W_MODAL && stub_no_reply_flag<rq::xvt_win_create>(l);
    // Top-level windows (no parent, or the display's task or screen window)
    // carry their menu bar (the one tsl_put_menubar writes).
    bool top = !p || p == l->task_window || p == l->screen_window;
    // A child of an ordinary window gets no menu bar even if menu_rid names one; a null pointer is
    // sent in its place.
    MENU_ITEM* menubar = top && !(flags & TSL_WSF_NO_MENUBAR) ? tsl_menubar_load(menu_rid) : nullptr;
    bool sent = stub_send<rq::xvt_win_create>(l, type, rect, title, p ? p->id : 0u, uint32_t(flags),
                                              uint32_t(mask | TSL_MASK_DESTROY), handler_token(l, handler),
                                              uint32_t(app_data), r->id, static_cast<const MENU_ITEM*>(menubar),
                                              uint16_t(no_reply ? 1 : 0));
    // The tree was loaded only for this request, so it is freed whether or not the sending worked.
    xvt_res_free_menu_tree(menubar);
    if (!sent) {
        tsl_win_rec_free(r);
        return NULL_WIN;
    }
    return finish_create<rq::xvt_win_create>(l, r, type, flags, mask, no_reply);
}

WINDOW xvt_win_create_def(WIN_DEF* defs, WINDOW parent, EVENT_MASK mask, EVENT_HANDLER handler, long app_data) {
    TSL_STUB_LINK* l = tsl_stub_link();
    // The definitions form an array that ends with a W_NONE entry. The first entry is the window
    // itself, so an array that starts with the end mark makes nothing.
    if (!l || !defs || defs->wtype == W_NONE) return NULL_WIN;
    int16_t type = defs->wtype;
    TSL_WIN_REC* p = tsl_stub_rec(l, parent);
    TSL_WIN_REC* r = tsl_win_rec_new(type, app_data, &defs->rct, handler, p, l->objects);
    if (!r) return NULL_WIN;
    bool no_reply = type != W_MODAL && stub_no_reply_flag<rq::xvt_win_create_def>(l);
    // The flags sit in different union members for dialogs and windows, so the type decides which
    // one may be read; any other type counts as having none.
    long flags = XVT_IS_DIALOG_TYPE(type) ? defs->v.dlg.flags : XVT_IS_WINDOW_TYPE(type) ? defs->v.win.flags : 0;
    // A window's menu resource of the program's own goes as its menu tree.
    std::vector<std::pair<WIN_DEF*, MENU_ITEM*>> given;
    for (WIN_DEF* d = defs; d->wtype != W_NONE; ++d) {
        if (!XVT_IS_WINDOW_TYPE(d->wtype) || (d->v.win.flags & TSL_WSF_NO_MENUBAR)) continue;
        // Only numbers 1 to 27999 are looked up here. A menu_rid of 28001, for example, is left in
        // the definition as it is.
        if (d->v.win.menu_rid < 1 || d->v.win.menu_rid > 27999) continue;
        if (MENU_ITEM* menu = xvt_res_get_menu(d->v.win.menu_rid)) {
            // The caller's own menu pointer is set aside before it is replaced, so that it can be
            // put back after sending. If no menu is found, the entry is not changed at all.
            given.emplace_back(d, d->v.win.menu_p);
            d->v.win.menu_p = menu;
        }
    }
    // Fonts of the definition are made on the display first.
    TslDefinitionIds ids(l->objects, defs);
    // The request refers to both defs and ids, so the two must live until it has been sent.
    bool sent = stub_send<rq::xvt_win_create_def>(l, wire::WinDefsArg{defs, &ids}, p ? p->id : 0u,
                                                  uint32_t(mask | TSL_MASK_DESTROY), handler_token(l, handler),
                                                  uint32_t(app_data), r->id, uint16_t(no_reply ? 1 : 0));
    // The caller's definitions are left as they were given.
    for (auto& [d, menu] : given) {
        // The loaded tree is freed before the old pointer goes back; in the other order the
        // caller's own menu would be freed and the loaded one lost. This comes before the test of
        // sent, so a failed send restores the definitions too.
        xvt_res_free_menu_tree(d->v.win.menu_p);
        d->v.win.menu_p = menu;
    }
    if (!sent) {
        tsl_win_rec_free(r);
        return NULL_WIN;
    }
    return finish_create<rq::xvt_win_create_def>(l, r, type, flags, mask, no_reply);
}

WINDOW xvt_win_create_res(int16_t rid, WINDOW parent, EVENT_MASK mask, EVENT_HANDLER handler, long app_data) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (!l) return NULL_WIN;
    // Resources below 28001 are the program's own: their definition is read
    // here and sent; those of 28001 and above are the display's.
    if (rid < 28001) {
        WIN_DEF* defs = xvt_res_get_win_def(rid);
        if (!defs) return NULL_WIN;
        // The definition is needed only until the request has gone out, so it can be freed as soon
        // as this returns. With a modal window that is after the window has closed.
        WINDOW w = xvt_win_create_def(defs, parent, mask, handler, app_data);
        xvt_res_free_win_def(defs);
        return w;
    }
    TSL_WIN_REC* p = tsl_stub_rec(l, parent);
    // The display reads this resource, so its type is not known here. W_NONE and flags 0 then lead
    // finish_create down the path of an ordinary window.
    TSL_WIN_REC* r = tsl_win_rec_new(W_NONE, app_data, nullptr, handler, p, l->objects);
    if (!r) return NULL_WIN;
    bool no_reply = stub_no_reply_flag<rq::xvt_win_create_res>(l);
    if (!stub_send<rq::xvt_win_create_res>(l, uint16_t(rid), p ? p->id : 0u, uint32_t(mask | TSL_MASK_DESTROY),
                                           handler_token(l, handler), uint32_t(app_data), r->id,
                                           uint16_t(no_reply ? 1 : 0))) {
        tsl_win_rec_free(r);
        return NULL_WIN;
    }
    return finish_create<rq::xvt_win_create_res>(l, r, W_NONE, 0, mask, no_reply);
}

// ---- dialogs

namespace {

// After request 29 or 30: a modal dialog runs on the display until its
// creation is answered; the others wait unless the no-reply setting is on,
// and a 0 answer frees the record.
template <class Decl>
WINDOW finish_dialog(TSL_STUB_LINK* link, TSL_WIN_REC* r, int16_t type, EVENT_MASK mask, bool no_reply) {
    const uint32_t id = r->id;
    // The record is looked up by its id and compared with r. The address alone would not be
    // enough, because a freed record's memory may be taken by a new window that one of the
    // handlers made.
    auto still_there = [&] { return tsl_stub_alive(link) && tsl_win_rec_from_id(link->objects, id) == r; };
    if (type == WD_MODAL) {
        // The reply is not looked at for a modal dialog: whether the record is still there decides
        // what is returned.
        stub_await<Decl>(link, TSL_WAIT_ALL, true);
        return still_there() ? tsl_win_of(r) : NULL_WIN;
    }
    if (!no_reply) {
        // All events are let through during this wait, unlike in finish_create, which allows only
        // E_CREATE. Handlers can therefore run before the dialog's own E_CREATE below.
        auto v = stub_await<Decl>(link, TSL_WAIT_ALL);
        if (!still_there()) return NULL_WIN;
        if (!v || std::get<0>(*v) == 0) {
            tsl_win_rec_free(r);
            return NULL_WIN;
        }
    }
    send_create_event(link, r, mask);
    return still_there() ? tsl_win_of(r) : NULL_WIN;
}

}  // namespace

WINDOW xvt_dlg_create_def(WIN_DEF* defs, EVENT_MASK mask, EVENT_HANDLER handler, long app_data) {
    TSL_STUB_LINK* link = tsl_stub_link();
    if (!link || !defs || defs->wtype == W_NONE) return NULL_WIN;
    int16_t type = defs->wtype;
    // A dialog takes no parent from the caller. It hangs under the screen window's record, or
    // under none when that record is not known.
    TSL_WIN_REC* screen =
        link->screen_window && tsl_win_rec_is_known(link->objects, link->screen_window) ? link->screen_window : nullptr;
    // The definition's rectangle is given to the record only when its units are 0; otherwise the
    // record starts without one.
    TSL_WIN_REC* r = tsl_win_rec_new(type, app_data, defs->units == 0 ? &defs->rct : nullptr, handler, screen,
                                     link->objects);
    if (!r) return NULL_WIN;
    bool no_reply = type != WD_MODAL && stub_no_reply_flag<rq::xvt_dlg_create_def>(link);
    // Fonts of the definition are made on the display first.
    TslDefinitionIds ids(link->objects, defs);
    // E_DESTROY always passes, so that the record goes with the dialog.
    if (!stub_send<rq::xvt_dlg_create_def>(link, tsl::wire::WinDefsArg{defs, &ids},
                                                uint32_t(mask | (1L << E_DESTROY)), handler_token(link, handler),
                                                uint32_t(app_data), r->id, uint16_t(no_reply ? 1 : 0))) {
        tsl_win_rec_free(r);
        return NULL_WIN;
    }
    return finish_dialog<rq::xvt_dlg_create_def>(link, r, type, mask, no_reply);
}

WINDOW xvt_dlg_create_res(int16_t type, int16_t rid, EVENT_MASK mask, EVENT_HANDLER handler, long app_data) {
    TSL_STUB_LINK* link = tsl_stub_link();
    if (!link) return NULL_WIN;
    // Dialog resources below 28001 are the program's own: their definition
    // is read here and sent; those of 28001 and above are the display's.
    if (rid < TSL_DISPLAY_RESOURCE_MIN) {
        WIN_DEF* defs = xvt_res_get_dlg_def(rid);
        if (!defs) return NULL_WIN;
        // The caller says whether the dialog is modal.
        if (XVT_IS_DIALOG_TYPE(type) && XVT_IS_DIALOG_TYPE(defs[0].wtype)) defs[0].wtype = type;
        // A definition whose title is missing or empty gets a single space, so the request always
        // carries some text.
        if (!defs[0].text || !defs[0].text[0]) {
            // The blank is a heap copy because the definition owns its text, and a string literal
            // could not be freed with it.
            char* blank = strdup(" ");
            if (!blank) {
                xvt_res_free_win_def(defs);
                return NULL_WIN;
            }
            // The old text is freed only once the copy exists, so a failed copy leaves the
            // definition whole for xvt_res_free_win_def. A null text is fine, as free ignores it.
            std::free(defs[0].text);
            defs[0].text = blank;
        }
        WINDOW w = xvt_dlg_create_def(defs, mask, handler, app_data);
        // Its fonts went as shared display fonts that outlive these records.
        xvt_res_free_win_def(defs);
        return w;
    }
    TSL_WIN_REC* screen =
        link->screen_window && tsl_win_rec_is_known(link->objects, link->screen_window) ? link->screen_window : nullptr;
    // For a resource of the display the caller's type is taken as given, and the record starts
    // without a rectangle.
    TSL_WIN_REC* r = tsl_win_rec_new(type, app_data, nullptr, handler, screen, link->objects);
    if (!r) return NULL_WIN;
    bool no_reply = type != WD_MODAL && stub_no_reply_flag<rq::xvt_dlg_create_res>(link);
    if (!stub_send<rq::xvt_dlg_create_res>(link, type, rid, uint32_t(mask | (1L << E_DESTROY)),
                                                handler_token(link, handler), uint32_t(app_data), r->id,
                                                uint16_t(no_reply ? 1 : 0))) {
        tsl_win_rec_free(r);
        return NULL_WIN;
    }
    return finish_dialog<rq::xvt_dlg_create_res>(link, r, type, mask, no_reply);
}

// ---- listings

namespace {

// The window a listing element names: a window id, or (0 or -1) the
// control of that id in parent.
WINDOW listed_window(TSL_STUB_LINK* l, WINDOW parent, const wire::WindowEntry& e) {
    // 0xFFFFFFFF is -1 in the 32 bits of the wire. An entry with window 0 and control_id 7 means
    // control 7 of parent.
    if (e.window == 0 || e.window == 0xFFFFFFFFu) return parent ? xvt_win_get_ctl(parent, e.control_id) : NULL_WIN;
    WINDOW w = tsl_stub_win_from_id(l, e.window);
    // With a real window id, a control_id of -1 names that window itself and any other value a
    // control inside it. Looking up a control may send a request and wait.
    if (w && e.control_id != -1) return xvt_win_get_ctl(w, e.control_id);
    return w;
}

}  // namespace

// The BOOLEAN is not used. The list returned is new and is the caller's to destroy, as
// xvt_win_enum_wins does.
SLIST xvt_win_list_wins(WINDOW parent, BOOLEAN) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* p = tsl_stub_rec(l, parent);
    if (!p) return nullptr;
    auto v = stub_call<rq::xvt_win_list_wins>(l, p->id);
    if (!v || !std::get<0>(*v).list) return nullptr;
    const wire::WindowListing& listing = std::get<0>(*v);
    SLIST out = xvt_slist_create();
    if (!out) return nullptr;
    // Texts and entries are two lists matched by position, so the walk ends with the shorter one.
    for (size_t i = 0; i < listing.list->size() && i < listing.entries.size(); ++i) {
        // listed_window may wait for the display and let handlers run, so the parent is tested
        // before each entry. If it has gone, what was gathered so far is returned.
        if (!tsl_stub_alive(l) || !tsl_win_rec_is_known(l->objects, p)) break;
        // Windows the application never made are left out: callers use the
        // data as a window.
        WINDOW w = listed_window(l, parent, listing.entries[i]);
        // Position -1 adds at the end, which keeps the display's order. The window travels as the
        // element's number.
        if (w) xvt_slist_add_at_pos(out, -1, (*listing.list)[i].text.c_str(), reinterpret_cast<long>(w));
    }
    return out;
}

BOOLEAN xvt_win_enum_wins(WINDOW parent, XVT_ENUM_CHILD function, long data, unsigned long) {
    // The children are listed before the first call of function, so windows it creates are not
    // visited. The result is FALSE only when there is no list; a function that stops the walk
    // early still gives TRUE.
    SLIST list = xvt_win_list_wins(parent, FALSE);
    if (!list) return FALSE;
    for (SLIST_ELT e = xvt_slist_get_first(list); e; e = xvt_slist_get_next(list, e)) {
        long child = 0;
        xvt_slist_get(list, e, &child);
        // The list may outlive windows the function destroys.
        if (!tsl_stub_rec(tsl_stub_link(), reinterpret_cast<WINDOW>(child))) continue;
        if (function && !function(reinterpret_cast<WINDOW>(child), data)) break;
    }
    xvt_slist_destroy(list);
    return TRUE;
}

long xvt_win_dispatch_event(WINDOW win, EVENT* ev) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r || !ev) return 0;
    if (ev->type == E_UPDATE && l->inbound) {
        // An update of the window waiting in the queue within what this one
        // paints now would only paint the same again.
        const RCT& u = ev->v.update.rct;
        // Only a rectangle with no negative side is used to drop waiting updates. With a side of
        // -1, for example, the queue is left alone and the event is still dispatched.
        if (u.top >= 0 && u.left >= 0 && u.bottom >= 0 && u.right >= 0)
            tsl_event_queue_drop_update(l->inbound->events, r, u);
        tsl_dispatch_event(l->inbound, 1, r, ev, nullptr);
    } else if (l->inbound) {
        // Other events go to the window's handler by way of the inbound side. Without an inbound
        // side the record's handler is called directly, if there is one.
        tsl_call_window_handler(l->inbound, r, ev);
    } else if (r->handler) {
        r->handler(win, ev);
    }
    return 0;
}

XVT_NAV xvt_win_get_nav(WINDOW win) {
    TSL_WIN_REC* r = tsl_stub_rec(tsl_stub_link(), win);
    return r ? reinterpret_cast<XVT_NAV>(r->nav) : nullptr;
}

// ---- the remaining window calls

XVT_COLOR_COMPONENT* xvt_win_get_ctl_colors(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return nullptr;
    auto v = stub_call<rq::xvt_win_get_ctl_colors>(l, r->id);
    // A reply without a list gives nullptr, but an empty list gives an array holding just the end
    // mark.
    if (!v || !std::get<0>(*v)) return nullptr;
    const auto& list = *std::get<0>(*v);
    // One entry more than the reply holds, for the XVT_COLOR_NULL that ends the array: 3 colours
    // make 4 entries. The memory comes from calloc and passes to the caller.
    auto* out = static_cast<XVT_COLOR_COMPONENT*>(std::calloc(list.size() + 1, sizeof(XVT_COLOR_COMPONENT)));
    if (!out) return nullptr;
    std::copy(list.begin(), list.end(), out);
    out[list.size()] = XVT_COLOR_COMPONENT{XVT_COLOR_NULL, 0};
    return out;
}

XVT_FNTID xvt_win_get_ctl_font(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return nullptr;
    TSL_FONT_REC* f = stubs::font_from_display<rq::xvt_win_get_ctl_font>(l, r->id);
    if (!f) return nullptr;
    // The font came from the display, so its record is marked as already being there.
    f->on_display = 1;
    return reinterpret_cast<XVT_FNTID>(f);
}

void xvt_win_set_ctl_font(WINDOW win, XVT_FNTID font) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    auto* f = reinterpret_cast<TSL_FONT_REC*>(font);
    // The handle is cast to a record without further proof, so its magic number is checked before
    // the other fields are used.
    if (!r || !f || f->magic != TSL_REC_MAGIC) return;
    TSL_FONT_REC* shared = tsl_font_resolve(l->objects, f);
    // The control is given the id of the resolved font record, not of the caller's. An id of 0
    // means there is no font to name, and nothing is sent.
    uint32_t id = shared ? tsl_font_rec_id(l->objects, shared) : 0;
    if (id) stub_send<rq::xvt_win_set_ctl_font>(l, r->id, id);
}

void xvt_win_set_ctl_colors(WINDOW win, const XVT_COLOR_COMPONENT* colors, int16_t action) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (TSL_WIN_REC* r = tsl_stub_rec(l, win)) stub_send<rq::xvt_win_set_ctl_colors>(l, r->id, colors, action);
}

int16_t xvt_win_get_cursor(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    return r ? first_or<int16_t>(stub_call<rq::xvt_win_get_cursor>(l, r->id), int16_t(0)) : int16_t(0);
}

EVENT_MASK xvt_win_get_event_mask(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return 0;
    auto v = stub_call<rq::xvt_win_get_event_mask>(l, r->id);
    // The mask comes back as 32 bits and is read as signed, which restores a negative mask sent by
    // xvt_win_set_event_mask where EVENT_MASK is wider.
    return v ? EVENT_MASK(int32_t(std::get<0>(*v))) : 0;
}

void xvt_win_set_event_mask(WINDOW win, EVENT_MASK mask) {
    TSL_STUB_LINK* l = tsl_stub_link();
    // E_DESTROY is added whatever the caller asks for. With old displays xvt_vobj_destroy waits
    // until that event has removed the record, so a mask without it would leave the wait without
    // its end.
    if (TSL_WIN_REC* r = tsl_stub_rec(l, win))
        stub_send<rq::xvt_win_set_event_mask>(l, r->id, uint32_t(mask | TSL_MASK_DESTROY));
}

BOOLEAN xvt_win_has_menu(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    return r ? first_or<BOOLEAN>(stub_call<rq::xvt_win_has_menu>(l, r->id), FALSE) : FALSE;
}

void xvt_win_set_caret_pos(WINDOW win, PNT pos) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (TSL_WIN_REC* r = tsl_stub_rec(l, win)) stub_send<rq::xvt_win_set_caret_pos>(l, r->id, pos);
}

void xvt_win_set_caret_size(WINDOW win, int width, int height) {
    TSL_STUB_LINK* l = tsl_stub_link();
    // Both sizes are cut to the 16 bits that the request carries.
    if (TSL_WIN_REC* r = tsl_stub_rec(l, win))
        stub_send<rq::xvt_win_set_caret_size>(l, r->id, int16_t(width), int16_t(height));
}

void xvt_win_set_caret_visible(WINDOW win, BOOLEAN visible) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (TSL_WIN_REC* r = tsl_stub_rec(l, win))
        stub_send<rq::xvt_win_set_caret_visible>(l, r->id, uint16_t(visible ? 1 : 0));
}

void xvt_win_set_doc_title(WINDOW win, const char* title) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (TSL_WIN_REC* r = tsl_stub_rec(l, win)) {
        // The display makes the window's title from the document's.
        tsl_win_rec_forget_title(r);
        stub_send<rq::xvt_win_set_doc_title>(l, r->id, title);
    }
}

BOOLEAN xvt_win_set_handler_external(WINDOW win, const char* library, const char* function) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return FALSE;
    // The library and function go as names, and the record's own handler is not changed by this
    // call.
    return first_or<BOOLEAN>(stub_call<rq::xvt_win_set_handler_external>(l, r->id, library, function), FALSE);
}

// ------------------------------------------------- class extension objects

XVT_CXO xvt_win_get_cxo(WINDOW win, const char* class_name, const long* data) {
    TSL_WIN_REC* w = tsl_stub_rec(tsl_stub_link(), win);
    // At least one key is needed. When both are given, data decides and class_name is not
    // compared.
    if (!w || (!class_name && !data)) return nullptr;
    // The first match in the chain wins, so of several objects with the same class name or data
    // only the one nearest the head is found. The display is not asked.
    for (TSL_CXO_REC* c = w->cxo; c; c = c->next) {
        bool match = data ? c->app_data == *data
                          : c->name && xvt_str_compare_ignoring_case(c->name, class_name) == 0;
        if (match) return reinterpret_cast<XVT_CXO>(c);
    }
    return nullptr;
}

SLIST xvt_win_list_cxos(WINDOW win) {
    TSL_WIN_REC* w = tsl_stub_rec(tsl_stub_link(), win);
    // A window without such objects gives nullptr, not an empty list.
    if (!w || !w->cxo) return nullptr;
    SLIST list = xvt_slist_create();
    if (!list) return nullptr;
    for (TSL_CXO_REC* c = w->cxo; c; c = c->next)
        if (!xvt_slist_add_at_pos(list, -1, c->name ? c->name : "", c->app_data)) {
            // A list that could not be filled completely is thrown away, so a caller gets either
            // all the objects or nullptr.
            xvt_slist_destroy(list);
            return nullptr;
        }
    return list;
}
