// List boxes, menus and keyboard navigators.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/xvt/api/list.h"
#include "platform/xvt/api/vobj.h"
#include "platform/xvt/api/menu.h"
#include "platform/xvt/api/nav.h"
#include "platform/xvt/api/res.h"
#include "platform/xvt/api/win.h"
#include "tessel/core/requests.h"
#include "tessel/stub_link.h"
#include "tessel/stubs_common.h"

using namespace tsl;

namespace {

// Copies text into buf of size bytes (cut, always terminated).
void copy_out(const wire::OptString& text, char* buf, int size) {
    if (!buf || size <= 0) return;
    // One byte is kept for the terminator: "window" into a size of 5 copies min(6, 4) = 4
    // characters and gives "wind". Absent text becomes an empty string, and text is not read when
    // n is 0.
    size_t n = text ? std::min(text->size(), size_t(size - 1)) : 0;
    if (n) std::memcpy(buf, text->data(), n);
    buf[n] = '\0';
}

// Turns the window into its live record, sends the record's id in place of the handle, and returns
// the first value of the reply. T is deduced from failure, so the type written at the call, such
// as int16_t(-1), also decides the type of the result.
template <class Decl, class T, class... A>
T win_ask(WINDOW win, T failure, A&&... a) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return failure;
    return first_or<T>(stub_call<Decl>(l, r->id, std::forward<A>(a)...), failure);
}

template <class Decl, class... A>
void win_send(WINDOW win, A&&... a) {
    TSL_STUB_LINK* l = tsl_stub_link();
    // An unknown window or missing link is passed over silently; callers get no sign that nothing
    // was sent.
    if (TSL_WIN_REC* r = tsl_stub_rec(l, win)) stub_send<Decl>(l, r->id, std::forward<A>(a)...);
}

// Awaits the RETURN of code and hands over the packet itself (for replies
// read with the hand-written readers that give the caller owned trees).
TSL_PACKET* await_packet(TSL_STUB_LINK* l, uint16_t code) {
    if (!l->wait) return nullptr;
    TSL_PACKET* reply = l->wait(l, RETURN_PACKET, code, TSL_WAIT_NONE);
    // The link may have ended during the wait, so it is tested before the reply is used. A packet
    // that does not match is freed here; a matching one belongs to the caller, who must free it.
    if (reply && (!tsl_stub_alive(l) || reply->type != RETURN_PACKET || reply->code != code)) {
        tsl_packet_free(reply);
        return nullptr;
    }
    return reply;
}

// Whether xvt_list_add waits: never for a display below version 2 in both
// numbers, otherwise unless the list no-reply setting is on.
BOOLEAN list_add(WINDOW win, int index, const wire::ListItemsValue& items) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return FALSE;
    // The flag travels with the request, so the display knows whether to answer. It must be the
    // same value that decides about the wait below, or the stub would wait for a reply that does
    // not come.
    uint16_t flag = stub_no_reply_flag<rq::xvt_list_add>(l);
    if (!stub_send<rq::xvt_list_add>(l, r->id, int16_t(index), items, flag)) return FALSE;
    // TRUE on this path means that the request was sent, not that the items were added.
    if (tsl_stub_display_is_old(l) || flag) return TRUE;
    return first_or<BOOLEAN>(stub_await<rq::xvt_list_add>(l, TSL_WAIT_NONE), FALSE);
}

}  // namespace

// ---- list boxes

BOOLEAN xvt_list_add(WINDOW win, int index, const char* text) {
    wire::ListItemsValue items;
    // is_list tells the display which form follows. A null text leaves items.text unset, which
    // differs from an empty string.
    items.is_list = false;
    if (text) items.text = text;
    return list_add(win, index, items);
}

BOOLEAN xvt_list_add(WINDOW win, int index, SLIST list) {
    wire::ListItemsValue items;
    items.is_list = true;
    items.list = wire::slist_value(list);
    return list_add(win, index, items);
}

BOOLEAN xvt_list_clear(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    // The display does not report back here, so TRUE means no more than that the request was sent.
    return r && stub_send<rq::xvt_list_clear>(l, r->id) ? TRUE : FALSE;
}

int xvt_list_count_all(WINDOW win) { return win_ask<rq::xvt_list_count_all>(win, int16_t(0)); }
int xvt_list_count_sel(WINDOW win) { return win_ask<rq::xvt_list_count_sel>(win, int16_t(0)); }
// Failure is -1 because 0 is a valid index; the two counts above can use 0.
int xvt_list_get_sel_index(WINDOW win) { return win_ask<rq::xvt_list_get_sel_index>(win, int16_t(-1)); }
BOOLEAN xvt_list_is_sel(WINDOW win, int index) {
    return win_ask<rq::xvt_list_is_sel>(win, BOOLEAN(FALSE), int16_t(index));
}
BOOLEAN xvt_list_rem(WINDOW win, int index) { return win_ask<rq::xvt_list_rem>(win, BOOLEAN(FALSE), int16_t(index)); }
void xvt_list_resume(WINDOW win) { win_send<rq::xvt_list_resume>(win); }
void xvt_list_suspend(WINDOW win) { win_send<rq::xvt_list_suspend>(win); }

SLIST xvt_list_get_all(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return nullptr;
    auto v = stub_call<rq::xvt_list_get_all>(l, r->id);
    // The list is built from the reply for this call and not kept in the stub. Null stands for an
    // unknown window as well as for a missing answer.
    return v ? wire::slist_from_value(std::get<0>(*v)) : nullptr;
}

SLIST xvt_list_get_sel(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return nullptr;
    auto v = stub_call<rq::xvt_list_get_sel>(l, r->id);
    return v ? wire::slist_from_value(std::get<0>(*v)) : nullptr;
}

BOOLEAN xvt_list_get_elt(WINDOW win, int index, char* buf, int size) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r || !buf || size <= 0) return FALSE;
    // The size travels in 16 bits, so it is capped first: 65536 would otherwise wrap to 0. The
    // copy below still works with the caller's real size.
    auto v = stub_call<rq::xvt_list_get_elt>(l, r->id, int16_t(index), uint16_t(std::min(size, 0xFFFF)));
    if (!v) return FALSE;
    // The text is copied before the result is looked at, so after a reply of FALSE buf holds a
    // terminated string too. The earlier returns leave buf alone.
    copy_out(std::get<1>(*v), buf, size);
    return std::get<0>(*v) ? TRUE : FALSE;
}

BOOLEAN xvt_list_get_first_sel(WINDOW win, char* buf, int size) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r || !buf || size <= 0) return FALSE;
    auto v = stub_call<rq::xvt_list_get_first_sel>(l, r->id, uint16_t(std::min(size, 0xFFFF)));
    // Unlike in xvt_list_get_elt, buf is left untouched when nothing is selected.
    if (!v || !std::get<0>(*v).found) return FALSE;
    copy_out(std::get<0>(*v).text, buf, size);
    return TRUE;
}

// Newer displays (major above 2, or minor not 0) do not answer.
BOOLEAN xvt_list_set_sel(WINDOW win, int index, BOOLEAN select) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return FALSE;
    if (!stub_send<rq::xvt_list_set_sel>(l, r->id, int16_t(index), uint16_t(select ? 1 : 0))) return FALSE;
    // Version 2.0 is awaited, while 2.1 and 3.0 return TRUE as soon as the request is sent.
    // Waiting for one of those would mean waiting for an answer that is not sent.
    if (l->display_version[0] > 2 || l->display_version[1] != 0) return TRUE;
    return first_or<BOOLEAN>(stub_await<rq::xvt_list_set_sel>(l, TSL_WAIT_NONE), FALSE);
}

// ---- menus

XVT_FNTID xvt_menu_get_font_sel(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return nullptr;
    TSL_FONT_REC* f = stubs::font_from_display<rq::xvt_menu_get_font_sel>(l, r->id);
    if (!f) return nullptr;
    // The font came from the display, so it exists there. Without the mark later setters would
    // stay local and destroying the font would not tell the display.
    f->on_display = 1;
    return reinterpret_cast<XVT_FNTID>(f);
}

void xvt_menu_set_font_sel(WINDOW win, XVT_FNTID font) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    auto* f = reinterpret_cast<TSL_FONT_REC*>(font);
    // The handle is only a cast pointer, so the record's magic is compared before the font is
    // used.
    if (!r || !f || f->magic != TSL_REC_MAGIC) return;
    // The display is given the id of the shared font this record resolves to. If there is none, or
    // it has no id, the selection stays as it was.
    TSL_FONT_REC* shared = tsl_font_resolve(l->objects, f);
    if (uint32_t id = shared ? tsl_font_rec_id(l->objects, shared) : 0) stub_send<rq::xvt_menu_set_font_sel>(l, r->id, id);
}

MENU_ITEM* xvt_menu_get_tree(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r || !stub_send<rq::xvt_menu_get_tree>(l, r->id)) return nullptr;
    TSL_PACKET* reply = await_packet(l, TSL_RQ_xvt_menu_get_tree);
    if (!reply) return nullptr;
    MENU_ITEM* tree = tsl_get_menu_tree(reply);
    // The packet is checked after reading, because a short or malformed one shows up only while
    // the tree is being read. The part built so far is then freed, so the caller gets a whole tree
    // or null, and owns it.
    if (tsl_packet_is_bad(reply)) {
        tsl_free_menu_tree(tree);
        tree = nullptr;
    }
    tsl_packet_free(reply);
    return tree;
}

MENU_TAG xvt_menu_popup(MENU_ITEM* menu, WINDOW win, PNT pos, int16_t alignment, MENU_TAG item) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return 0;
    const MENU_ITEM* tree = menu;
    // The menu itself is sent along with the window's id, and the call waits for the choice. 0 is
    // returned when no answer comes.
    return first_or<MENU_TAG>(stub_call<rq::xvt_menu_popup>(l, tree, r->id, pos, alignment, int16_t(item)), MENU_TAG(0));
}

void xvt_menu_set_item_checked(WINDOW win, MENU_TAG tag, BOOLEAN checked) {
    win_send<rq::xvt_menu_set_item_checked>(win, int16_t(tag), uint16_t(checked ? 1 : 0));
}
void xvt_menu_set_item_enabled(WINDOW win, MENU_TAG tag, BOOLEAN enabled) {
    win_send<rq::xvt_menu_set_item_enabled>(win, int16_t(tag), uint16_t(enabled ? 1 : 0));
}
void xvt_menu_set_item_title(WINDOW win, MENU_TAG tag, const char* title) {
    win_send<rq::xvt_menu_set_item_title>(win, int16_t(tag), title);
}
void xvt_menu_set_tree(WINDOW win, MENU_ITEM* tree) {
    const MENU_ITEM* t = tree;
    win_send<rq::xvt_menu_set_tree>(win, t);
}
void xvt_menu_update(WINDOW win) { win_send<rq::xvt_menu_update>(win); }

// ---- keyboard navigators
// A navigator's members are windows; on the wire they are their ids, never
// the addresses the application holds.

namespace {

// The live navigator behind nav: one that a live window names, so that a
// navigator already destroyed is never read.
TSL_NAV_REC* nav_rec(TSL_STUB_LINK* l, XVT_NAV nav) {
    auto* n = reinterpret_cast<TSL_NAV_REC*>(nav);
    if (!l || !n) return nullptr;
    // The handle is compared as an address and not read until a window is found to name it. A
    // navigator therefore has to be in its window's nav field to be usable, which xvt_nav_create
    // sets up and xvt_nav_destroy undoes.
    for (TSL_WIN_REC* w : l->objects->windows)
        if (w->nav == n) return n;
    return nullptr;
}

// The members with their windows named by id.
wire::SListValue members_by_id(TSL_STUB_LINK* l, SLIST members) {
    // No list and an empty list stay different on the wire: null gives nullopt, a list without
    // members gives an empty vector.
    if (!members) return std::nullopt;
    std::vector<wire::SListItem> items;
    for (SLIST_ELT e = xvt_slist_get_first(members); e; e = xvt_slist_get_next(members, e)) {
        long data = 0;
        const char* text = xvt_slist_get(members, e, &data);
        // The entry's data is the member's WINDOW, replaced here by its id.
        items.push_back({text ? text : "", tsl_stub_win_id(l, reinterpret_cast<WINDOW>(data))});
    }
    return items;
}

// Finds the entry whose data equals win and counts positions from 0. The window is not read, so a
// handle no longer live can still be looked up. index may be null and is written only on a match.
SLIST_ELT member_elt(SLIST list, WINDOW win, int* index) {
    int i = 0;
    for (SLIST_ELT e = xvt_slist_get_first(list); e; e = xvt_slist_get_next(list, e), ++i) {
        long data = 0;
        xvt_slist_get(list, e, &data);
        if (data == reinterpret_cast<long>(win)) {
            if (index) *index = i;
            return e;
        }
    }
    return nullptr;
}

// The navigator's window or one of its parents is being destroyed.
bool window_closing(TSL_STUB_LINK* l, TSL_WIN_REC* w) {
    // Each record is checked before its fields are read, so the walk ends at the first parent that
    // is no longer known.
    for (; w && tsl_win_rec_is_known(l->objects, w); w = w->parent)
        if (w->closing) return true;
    return false;
}

}  // namespace

XVT_NAV xvt_nav_create(WINDOW win, SLIST members) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    // A window has at most one navigator; a second create fails and leaves the first in place.
    if (!r || r->nav) return nullptr;
    TSL_NAV_REC* n = tsl_nav_rec_new(r, nullptr);
    if (!n) return nullptr;
    n->id = l->objects->handles.issue(TSL_ID_NAV, n);
    if (!n->id) {
        tsl_nav_rec_free(n);
        return nullptr;
    }
    // The window must name the navigator before the request goes out, because nav_rec would not
    // find it during the wait otherwise.
    r->nav = n;
    uint16_t no_reply = stub_no_reply_flag<rq::xvt_nav_create>(l);
    auto drop = [&] {
        // During the wait the window or the navigator may have been destroyed. n is released only
        // while a known window still names it; otherwise it may be gone already, and freeing it
        // again would corrupt memory.
        if (tsl_win_rec_is_known(l->objects, r) && r->nav == n) {
            r->nav = nullptr;
            l->objects->handles.release(n->id);
            tsl_nav_rec_free(n);
        }
    };
    if (!stub_send<rq::xvt_nav_create>(l, r->id, members_by_id(l, members), n->id, no_reply)) {
        drop();
        return nullptr;
    }
    if (!no_reply) {
        auto v = stub_await<rq::xvt_nav_create>(l, TSL_WAIT_NONE);
        // With the link gone, neither its handle table nor the records may be touched, so this
        // returns without calling drop().
        if (!tsl_stub_alive(l)) return nullptr;
        if (!v || std::get<0>(*v) == 0) {
            drop();
            return nullptr;
        }
        // The display agreed, but the navigator no longer belongs to its window, so the pointer
        // must not be handed out.
        if (!tsl_win_rec_is_known(l->objects, r) || r->nav != n) return nullptr;
    }
    return reinterpret_cast<XVT_NAV>(n);
}

void xvt_nav_destroy(XVT_NAV nav) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_NAV_REC* n = nav_rec(l, nav);
    if (!n) return;
    TSL_WIN_REC* w = n->window;
    if (window_closing(l, w)) stub_send<rq::xvt_nav_destroy>(l, n->id);
    // The window's reference is cleared before the record is freed, so nav_rec stops finding the
    // navigator. The window is first checked to be known and to name this one.
    if (w && tsl_win_rec_is_known(l->objects, w) && w->nav == n) w->nav = nullptr;
    l->objects->handles.release(n->id);
    tsl_nav_rec_free(n);
}

BOOLEAN xvt_nav_add_win(XVT_NAV nav, WINDOW win, WINDOW reference, int16_t position) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_NAV_REC* n = nav_rec(l, nav);
    if (!n || !tsl_stub_rec(l, win)) return FALSE;
    if (n->list) {
        // First and last need no reference, but the other positions need one that is in the list.
        // Testing this now avoids asking for the title in vain.
        bool placed = position == NAV_FIRST || position == NAV_LAST || member_elt(n->list, reference, nullptr);
        if (!placed) return FALSE;
        // An entry's text is its window's title, as the display lists it.
        char title[256] = "";
        xvt_vobj_get_title(win, title, sizeof title);
        // Asking for the title may wait for the display, and meanwhile the link, the navigator or
        // the window may have gone, so each is checked again before n is used.
        if (!tsl_stub_alive(l) || nav_rec(l, nav) != n || !tsl_stub_rec(l, win)) return FALSE;
        long data = reinterpret_cast<long>(win);
        int at = 0;
        if (position == NAV_FIRST) {
            xvt_slist_add_at_pos(n->list, 0, title, data);
        } else if (position == NAV_LAST) {
            // Position -1 appends at the end.
            xvt_slist_add_at_pos(n->list, -1, title, data);
        } else if (n->list && member_elt(n->list, reference, &at)) {
            // The reference is looked up afresh, since the list may have changed while the title
            // was fetched. With the reference at index 2, NAV_AFTER inserts at 3 and another
            // position at 2, which pushes the reference back.
            xvt_slist_add_at_pos(n->list, position == NAV_AFTER ? at + 1 : at, title, data);
        } else {
            return FALSE;
        }
    }
    stub_send<rq::xvt_nav_add_win>(l, n->id, tsl_stub_win_id(l, win), tsl_stub_win_id(l, reference), position);
    return TRUE;
}

BOOLEAN xvt_nav_rem_win(XVT_NAV nav, WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_NAV_REC* n = nav_rec(l, nav);
    if (!n) return FALSE;
    if (n->list) {
        SLIST_ELT e = member_elt(n->list, win, nullptr);
        // With a local list, a window that is not a member is refused and nothing is sent. Without
        // one, TRUE just says that the request was passed on.
        if (!e) return FALSE;
        xvt_slist_rem(n->list, e);
    }
    stub_send<rq::xvt_nav_rem_win>(l, n->id, tsl_stub_win_id(l, win));
    return TRUE;
}

SLIST xvt_nav_list_wins(XVT_NAV nav) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_NAV_REC* n = nav_rec(l, nav);
    if (!n) return nullptr;
    // The first call asks the display and keeps the result in n->list; later calls answer from
    // there. xvt_nav_add_win and xvt_nav_rem_win keep that list in step from then on.
    if (!n->list) {
        auto v = stub_call<rq::xvt_nav_list_wins>(l, n->id);
        if (!v || !std::get<0>(*v).list || nav_rec(l, nav) != n) return nullptr;
        const wire::WindowListing& listing = std::get<0>(*v);
        SLIST mirror = xvt_slist_create();
        if (!mirror) return nullptr;
        // Texts and windows arrive as two lists matched by position, so the shorter one sets the
        // end.
        for (size_t i = 0; i < listing.list->size() && i < listing.entries.size(); ++i) {
            const wire::WindowEntry& e = listing.entries[i];
            WINDOW w = tsl_stub_win_from_id(l, e.window);
            // A control is named by the window that holds it and its control id; -1 means the
            // entry is the window itself.
            if (w && e.control_id != -1) w = xvt_win_get_ctl(w, e.control_id);
            // Looking up a window may wait too, so the navigator is checked on each round. The
            // unfinished list is not yet in n and has to be destroyed here.
            if (!tsl_stub_alive(l) || nav_rec(l, nav) != n) {
                xvt_slist_destroy(mirror);
                return nullptr;
            }
            // Entries whose window cannot be found are left out, so the list may be shorter than
            // the reply.
            if (w) xvt_slist_add_at_pos(mirror, -1, (*listing.list)[i].text.c_str(), reinterpret_cast<long>(w));
        }
        n->list = mirror;
    }
    // The caller gets a copy to keep or destroy. Handing out n->list itself would let the caller
    // change the navigator's own record of its members.
    SLIST out = xvt_slist_create();
    if (!out) return nullptr;
    for (SLIST_ELT e = xvt_slist_get_first(n->list); e; e = xvt_slist_get_next(n->list, e)) {
        long data = 0;
        const char* text = xvt_slist_get(n->list, e, &data);
        xvt_slist_add_at_pos(out, -1, text ? text : "", data);
    }
    return out;
}

