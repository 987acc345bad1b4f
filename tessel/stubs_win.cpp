// View objects, windows and Tessel's own attributes.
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

using namespace tsl;

namespace {

int16_t* no_reply_setting(TSL_STUB_LINK* l, long attr) {
    TSL_STUB_SETTINGS& s = l->settings;
    switch (attr) {
        case 28004: return &s.no_reply_window;
        case 28005: return &s.no_reply_font;
        case 28006: return &s.no_reply_ctl;
        case 28007: return &s.no_reply_tx;
        case 28008: return &s.no_reply_image;
        case 28009: return &s.no_reply_nav;
        default: return nullptr;
    }
}

bool local_xvt_attr(long attr) {
    switch (attr) {
        case 700: case 702: case 703: case 706: case 707: case 709: case 710: case 711: case 800: case 801:
            return true;
        default:
            return false;
    }
}

// The display's own number of a platform attribute, or 0 when the display's
// platform has none.
long platform_attr_for_get(TSL_STUB_LINK* l, long attr) {
    int16_t platform = l->display_params[1];
    if (platform == 300 || platform == 400) {
        switch (attr) {
            case 28105: return 10022;
            case 28151: return 10027;
            case 28152: return 10023;
            case 28153: return 10007;
            case 28154: return 10026;
        }
    } else if (platform == 500) {
        switch (attr) {
            case 28251: return 13007;
            case 28252: return 13006;
            case 28253: return 13003;
            case 28254: return 13004;
            case 28255: return 13010;
            case 28256: return 13005;
            case 28257: return 13009;
            case 28258: return 13000;
        }
    }
    return 0;
}

bool is_platform_attr(long attr) { return attr == 28105 || (attr >= 28151 && attr <= 28154) || (attr >= 28251 && attr <= 28258); }

void send_set_attr(TSL_STUB_LINK* l, uint32_t win, long attr, long value) {
    stub_send<rq::xvt_vobj_set_attr>(l, win, wire::AttrValueValue{uint16_t(attr), uint32_t(value), std::nullopt});
}

}  // namespace

// ---- synchronisation

void tsl_sync_with_display(void) {
    TSL_STUB_LINK* l = tsl_stub_link();
    stub_call<rq::image_return>(l);
}

// ---- attributes

long xvt_vobj_get_attr(WINDOW win, long attr) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (!l) return 0;
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    switch (attr) {
        case ATTR_CONFIG: return reinterpret_cast<long>(l->config);
        case ATTR_SCREEN_WINDOW: return reinterpret_cast<long>(tsl_win_of(l->screen_window));
        case ATTR_TASK_WINDOW: return reinterpret_cast<long>(tsl_win_of(l->task_window));
        case 28001: return r ? r->attr_value : 0;
        case 28010: return l->display_params[0];
        case 28011: return l->display_params[1];
        case 28012:
            return (long(l->display_version[0]) << 24) | (long(l->display_version[1]) << 16) | l->display_version[2];
        case 28013: return reinterpret_cast<long>(l->user_name);
        case 28014: return reinterpret_cast<long>(l->key);
        case 28018: return l->settings.local_timers;
        case 28019: return l->settings.batching;
        case 28020: return l->settings.no_reply_tx_par;
        case 28021: return l->settings.no_reply_list;
        case 28022: return l->settings.codeset;
    }
    if (local_xvt_attr(attr)) return axvt_vobj_get_attr(NULL_WIN, attr);
    if (int16_t* s = no_reply_setting(l, attr)) return *s;
    uint32_t id = r ? r->id : 0;
    if (is_platform_attr(attr)) {
        long asked = platform_attr_for_get(l, attr);
        if (!asked) return 0;
        auto v = stub_call<rq::xvt_vobj_get_attr>(l, id, uint16_t(asked));
        return v ? long(int32_t(std::get<0>(*v))) : 0;
    }
    int i = tsl_attr_cache_find(l->objects, int32_t(attr));
    if (i >= 0) return l->objects->attr_cache[i].value;
    auto v = stub_call<rq::xvt_vobj_get_attr>(l, id, uint16_t(attr));
    if (!v) return 0;
    long value = long(int32_t(std::get<0>(*v)));
    tsl_attr_cache_set(l->objects, int32_t(attr), value);
    return value;
}

void xvt_vobj_set_attr(WINDOW win, long attr, long value) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (!l) return;
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    uint32_t id = r ? r->id : 0;
    if (attr == 28001) {
        if (r) r->attr_value = int32_t(value);
        send_set_attr(l, id, attr, value);
        return;
    }
    if (attr == 28003) {
        const char* text = reinterpret_cast<const char*>(value);
        stub_send<rq::xvt_vobj_set_attr>(
            l, id, wire::AttrValueValue{28003, 0, text ? wire::OptString(text) : std::nullopt});
        return;
    }
    if (int16_t* s = no_reply_setting(l, attr)) {
        *s = int16_t(value);
        return;
    }
    switch (attr) {
        case 28015:
        case 28016: {
            TSL_PACKET* p = tsl_packet_new(STATUS_PACKET, attr == 28015 ? 0 : 2);
            if (!p || !l->send) {
                tsl_packet_free(p);
                return;
            }
            tsl_packet_put_string(p, std::to_string(value).c_str());
            l->send(l, p);
            return;
        }
        case 28017: tsl_sync_with_display(); return;
        case 28018: l->settings.local_timers = int16_t(value); return;
        case 28019:
            // Nothing queued may stay behind when batching stops.
            if (l->flush) l->flush(l);
            l->settings.batching = int16_t(value);
            return;
        case 28022:
            if (!l->load_codeset || !l->load_codeset(l, "default.bct")) {
                axvt_errmsg_raise(NULL_WIN, SEV_ERROR, 22216705, "host", 9450, nullptr);
                return;
            }
            send_set_attr(l, id, attr, value);
            l->settings.codeset = int16_t(value);
            return;
        case 713: return;
        case 706: case 800: case 801:
            axvt_vobj_set_attr(NULL_WIN, attr, value);
            send_set_attr(l, id, attr, value);
            return;
    }
    if (local_xvt_attr(attr)) {
        axvt_vobj_set_attr(NULL_WIN, attr, value);
        return;
    }
    if (is_platform_attr(attr)) {
        int16_t platform = l->display_params[1];
        if (platform == 300 || platform == 400) {
            long own = platform_attr_for_get(l, attr);
            if (own) send_set_attr(l, id, own, value);
        } else if (platform == 500 && attr >= 28251) {
            send_set_attr(l, id, attr, value);
        }
        return;
    }
    if ((attr >= 1 && attr <= 999) || (attr >= 28001 && attr <= 28999)) {
        send_set_attr(l, id, attr, value);
        tsl_attr_cache_set(l->objects, int32_t(attr), value);
    }
}

// ---- view objects answered from the record while it knows

namespace {
bool rect_unknown(const RCT& r) { return r.top == -1 && r.left == -1 && r.bottom == -1 && r.right == -1; }
}  // namespace

RCT* xvt_vobj_get_client_rect(WINDOW win, RCT* rect) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r || !rect) return nullptr;
    if (rect_unknown(r->client)) {
        auto v = stub_call<rq::xvt_vobj_get_client_rect>(l, r->id);
        if (!v || !std::get<0>(*v)) return nullptr;
        if (!tsl_win_rec_is_known(l->objects, r)) return nullptr;
        r->client = *std::get<0>(*v);
    }
    *rect = r->client;
    return rect;
}

RCT* xvt_vobj_get_outer_rect(WINDOW win, RCT* rect) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r || !rect) return nullptr;
    if (rect_unknown(r->outer)) {
        auto v = stub_call<rq::xvt_vobj_get_outer_rect>(l, r->id);
        if (!v || !std::get<0>(*v)) return nullptr;
        if (!tsl_win_rec_is_known(l->objects, r)) return nullptr;
        r->outer = *std::get<0>(*v);
    }
    *rect = r->outer;
    return rect;
}

void xvt_vobj_move(WINDOW win, const RCT* rect) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return;
    if (rect) {
        r->outer = *rect;
        r->client = RCT{0, 0, int16_t(rect->bottom - rect->top), int16_t(rect->right - rect->left)};
    } else {
        r->outer = r->client = RCT{-1, -1, -1, -1};
    }
    stub_send<rq::xvt_vobj_move>(l, r->id, rect);
}

int16_t xvt_vobj_get_type(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return W_NONE;
    if (r->window_type == 0) {
        auto v = stub_call<rq::xvt_vobj_get_type>(l, r->id);
        if (v && tsl_win_rec_is_known(l->objects, r)) r->window_type = std::get<0>(*v);
    }
    return int16_t(r->window_type);
}

BOOLEAN xvt_vobj_is_valid(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec_if_known(l, win);
    if (!r) return FALSE;
    return first_or<BOOLEAN>(stub_call<rq::xvt_vobj_is_valid>(l, r->id), FALSE);
}

void xvt_vobj_set_data(WINDOW win, long data) {
    if (TSL_WIN_REC* r = tsl_stub_rec(tsl_stub_link(), win)) r->app_data = data;
}

// ---- windows

void xvt_win_set_cursor(WINDOW win, int16_t cursor) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!l) return;
    // Cursors the display does not know become the plus cursor.
    bool known = (cursor >= 0 && cursor <= 5) || cursor == CURSOR_USER || cursor >= 28000;
    stub_send<rq::xvt_win_set_cursor>(l, r ? r->id : 0u, known ? cursor : int16_t(CURSOR_PLUS));
}

WINDOW xvt_win_get_ctl(WINDOW parent, int16_t id) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* p = tsl_stub_rec(l, parent);
    if (!p) return NULL_WIN;
    if (TSL_WIN_REC* known = tsl_win_rec_find_control(p, id)) return tsl_win_of(known);
    TSL_WIN_REC* c = tsl_win_rec_new(0, -1, nullptr, nullptr, p, l->objects);
    if (!c) return NULL_WIN;
    c->control_id = id;
    if (!tsl_win_rec_add_control(p, id, c)) {
        tsl_win_rec_free(c);
        return NULL_WIN;
    }
    uint16_t no_reply = uint16_t(l->settings.no_reply_ctl ? 1 : 0);
    if (!stub_send<rq::xvt_win_get_ctl>(l, p->id, uint16_t(id), c->id, no_reply)) {
        tsl_win_rec_free(c);
        return NULL_WIN;
    }
    if (no_reply) return tsl_win_of(c);
    auto v = stub_await<rq::xvt_win_get_ctl>(l, TSL_WAIT_NONE);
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
    TSL_WIN_REC* t = tsl_win_rec_new(WC_TEXTEDIT, 0, nullptr, nullptr, p, l->objects);
    if (!t) return NULL_TXEDIT;
    t->control_id = id;
    uint16_t no_reply = uint16_t(l->settings.no_reply_tx ? 1 : 0);
    if (!stub_send<rq::xvt_win_get_tx>(l, p->id, uint16_t(id), t->id, no_reply)) {
        tsl_win_rec_free(t);
        return NULL_TXEDIT;
    }
    if (!no_reply) {
        auto v = stub_await<rq::xvt_win_get_tx>(l, TSL_WAIT_NONE);
        if (!tsl_win_rec_is_known(l->objects, t)) return NULL_TXEDIT;
        if (!v || std::get<0>(*v) == 0) {
            tsl_win_rec_free(t);
            return NULL_TXEDIT;
        }
    }
    if (!tsl_win_rec_add_text_edit(p, id, t)) {
        tsl_win_rec_free(t);
        return NULL_TXEDIT;
    }
    return reinterpret_cast<TXEDIT>(t);
}

EVENT_HANDLER xvt_win_get_handler(WINDOW win) {
    TSL_WIN_REC* r = tsl_stub_rec(tsl_stub_link(), win);
    return r ? r->handler : nullptr;
}

void xvt_win_set_handler(WINDOW win, EVENT_HANDLER handler) {
    if (TSL_WIN_REC* r = tsl_stub_rec(tsl_stub_link(), win)) r->handler = handler;
}

void xvt_win_process_modal(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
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

uint32_t handler_token(TSL_STUB_LINK* l, EVENT_HANDLER handler) {
    return handler ? tsl_token_register(l->objects, TSL_ID_HANDLER, reinterpret_cast<void (*)()>(handler)) : 0;
}

void send_create_event(TSL_STUB_LINK* l, TSL_WIN_REC* r, EVENT_MASK mask) {
    if (!(mask & (1L << E_CREATE)) || !r->handler) return;
    if (!tsl_win_rec_is_known(l->objects, r)) return;
    EVENT ev{};
    ev.type = E_CREATE;
    r->handler(tsl_win_of(r), &ev);
}

// After the request is sent: the common end of the three creations. A
// modal window waits with every event allowed; the others wait (only
// E_CREATE allowed) unless their no-reply setting is on. A 0 answer frees
// the record.
template <class Decl>
WINDOW finish_create(TSL_STUB_LINK* l, TSL_WIN_REC* r, int16_t type, long flags, EVENT_MASK mask, bool no_reply) {
    if (type == W_MODAL) {
        auto v = stub_await<Decl>(l, TSL_WAIT_ALL);
        if (!tsl_stub_alive(l) || !tsl_win_rec_is_known(l->objects, r)) return NULL_WIN;
        if ((flags & TSL_WSF_FAIL_SILENTLY) && (!v || std::get<0>(*v) == 0)) {
            tsl_win_rec_free(r);
            return NULL_WIN;
        }
        return tsl_win_of(r);
    }
    if (!no_reply) {
        auto v = stub_await<Decl>(l, TSL_WAIT_CREATE);
        if (!tsl_stub_alive(l) || !tsl_win_rec_is_known(l->objects, r)) return NULL_WIN;
        if (!v || std::get<0>(*v) == 0) {
            tsl_win_rec_free(r);
            return NULL_WIN;
        }
    }
    send_create_event(l, r, mask);
    return tsl_stub_alive(l) && tsl_win_rec_is_known(l->objects, r) ? tsl_win_of(r) : NULL_WIN;
}

}  // namespace

WINDOW xvt_win_create(int16_t type, const RCT* rect, const char* title, int16_t menu_rid, WINDOW parent, long flags,
                      EVENT_MASK mask, EVENT_HANDLER handler, long app_data) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (!l) return NULL_WIN;
    TSL_WIN_REC* p = tsl_stub_rec(l, parent);
    TSL_WIN_REC* r = tsl_win_rec_new(type, app_data, rect, handler, p, l->objects);
    if (!r) return NULL_WIN;
    if (rect && (type == W_PLAIN || type == W_DBL || type == W_NO_BORDER)) r->outer = *rect;
    bool no_reply = type != W_MODAL && l->settings.no_reply_window;
    // Top-level windows (no parent, or the display's task or screen window)
    // carry their menu bar (the one tsl_put_menubar writes).
    bool top = !p || p == l->task_window || p == l->screen_window;
    MENU_ITEM* menubar = top && !(flags & TSL_WSF_NO_MENUBAR) ? tsl_menubar_load(menu_rid) : nullptr;
    bool sent = stub_send<rq::xvt_win_create>(l, type, rect, title, p ? p->id : 0u, uint32_t(flags),
                                              uint32_t(mask | TSL_MASK_DESTROY), handler_token(l, handler),
                                              uint32_t(app_data), r->id, static_cast<const MENU_ITEM*>(menubar),
                                              uint16_t(no_reply ? 1 : 0));
    xvt_res_free_menu_tree(menubar);
    if (!sent) {
        tsl_win_rec_free(r);
        return NULL_WIN;
    }
    return finish_create<rq::xvt_win_create>(l, r, type, flags, mask, no_reply);
}

WINDOW xvt_win_create_def(WIN_DEF* defs, WINDOW parent, EVENT_MASK mask, EVENT_HANDLER handler, long app_data) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (!l || !defs || defs->wtype == W_NONE) return NULL_WIN;
    int16_t type = defs->wtype;
    TSL_WIN_REC* p = tsl_stub_rec(l, parent);
    TSL_WIN_REC* r = tsl_win_rec_new(type, app_data, &defs->rct, handler, p, l->objects);
    if (!r) return NULL_WIN;
    bool no_reply = type != W_MODAL && l->settings.no_reply_window;
    long flags = XVT_IS_DIALOG_TYPE(type) ? defs->v.dlg.flags : XVT_IS_WINDOW_TYPE(type) ? defs->v.win.flags : 0;
    // A window's menu resource of the program's own goes as its menu tree.
    std::vector<std::pair<WIN_DEF*, MENU_ITEM*>> given;
    for (WIN_DEF* d = defs; d->wtype != W_NONE; ++d) {
        if (!XVT_IS_WINDOW_TYPE(d->wtype) || (d->v.win.flags & TSL_WSF_NO_MENUBAR)) continue;
        if (d->v.win.menu_rid < 1 || d->v.win.menu_rid > 27999) continue;
        if (MENU_ITEM* menu = xvt_res_get_menu(d->v.win.menu_rid)) {
            given.emplace_back(d, d->v.win.menu_p);
            d->v.win.menu_p = menu;
        }
    }
    // Fonts of the definition are made on the display first.
    TslDefinitionIds ids(l->objects, defs);
    bool sent = stub_send<rq::xvt_win_create_def>(l, wire::WinDefsArg{defs, &ids}, p ? p->id : 0u,
                                                  uint32_t(mask | TSL_MASK_DESTROY), handler_token(l, handler),
                                                  uint32_t(app_data), r->id, uint16_t(no_reply ? 1 : 0));
    // The caller's definitions are left as they were given.
    for (auto& [d, menu] : given) {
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
        WINDOW w = xvt_win_create_def(defs, parent, mask, handler, app_data);
        xvt_res_free_win_def(defs);
        return w;
    }
    TSL_WIN_REC* p = tsl_stub_rec(l, parent);
    TSL_WIN_REC* r = tsl_win_rec_new(W_NONE, app_data, nullptr, handler, p, l->objects);
    if (!r) return NULL_WIN;
    bool no_reply = l->settings.no_reply_window;
    if (!stub_send<rq::xvt_win_create_res>(l, uint16_t(rid), p ? p->id : 0u, uint32_t(mask | TSL_MASK_DESTROY),
                                           handler_token(l, handler), uint32_t(app_data), r->id,
                                           uint16_t(no_reply ? 1 : 0))) {
        tsl_win_rec_free(r);
        return NULL_WIN;
    }
    return finish_create<rq::xvt_win_create_res>(l, r, W_NONE, 0, mask, no_reply);
}

// ---- destruction

namespace {

// Old displays answer no destroy: their E_DESTROY ends the wait instead,
// for the window types that get one.
bool destroy_sends_event(int32_t type) {
    switch (type) {
        case W_DOC: case W_PLAIN: case W_DBL: case W_TASK: case W_MODAL: case WD_MODAL: case WD_MODELESS:
            return true;
        default:
            return false;
    }
}

void forget_in_parent(TSL_WIN_REC* r) {
    TSL_WIN_REC* p = r->parent;
    if (!p || !tsl_win_rec_is_known(r->objects, p)) return;
    int32_t n = 0;
    for (int32_t i = 0; i < p->control_count; ++i)
        if (p->controls[i].record != r) p->controls[n++] = p->controls[i];
    p->control_count = n;
}

}  // namespace

void xvt_vobj_destroy(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return;
    r->closing = 1;
    tsl_sync_with_display();
    if (!tsl_stub_alive(l) || !tsl_win_rec_is_known(l->objects, r)) return;
    int32_t type = r->window_type;
    if (!stub_send<rq::xvt_vobj_destroy>(l, r->id)) return;
    forget_in_parent(r);
    if (tsl_stub_display_is_old(l)) {
        if (!destroy_sends_event(type)) return;
        // Until the window's E_DESTROY has been handled (its record is gone);
        // a wait that ends without a reply means the connection is gone.
        while (tsl_stub_alive(l) && tsl_win_rec_is_known(l->objects, r))
            if (!stub_call<rq::xvt_app_process_pending_events>(l)) break;
        return;
    }
    stub_await<rq::xvt_vobj_destroy>(l, TSL_WAIT_ALL);
}

// ---- listings

namespace {

// The window a listing element names: a window id, or (0 or -1) the
// control of that id in parent.
WINDOW listed_window(TSL_STUB_LINK* l, WINDOW parent, const wire::WindowEntry& e) {
    if (e.window == 0 || e.window == 0xFFFFFFFFu) return parent ? xvt_win_get_ctl(parent, e.control_id) : NULL_WIN;
    WINDOW w = tsl_stub_win_from_id(l, e.window);
    if (w && e.control_id != -1) return xvt_win_get_ctl(w, e.control_id);
    return w;
}

}  // namespace

SLIST xvt_win_list_wins(WINDOW parent, BOOLEAN) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* p = tsl_stub_rec(l, parent);
    if (!p) return nullptr;
    auto v = stub_call<rq::xvt_win_list_wins>(l, p->id);
    if (!v || !std::get<0>(*v).list) return nullptr;
    const wire::WindowListing& listing = std::get<0>(*v);
    SLIST out = xvt_slist_create();
    if (!out) return nullptr;
    for (size_t i = 0; i < listing.list->size() && i < listing.entries.size(); ++i) {
        if (!tsl_stub_alive(l) || !tsl_win_rec_is_known(l->objects, p)) break;
        // Windows the application never made are left out: callers use the
        // data as a window.
        WINDOW w = listed_window(l, parent, listing.entries[i]);
        if (w) xvt_slist_add_at_pos(out, -1, (*listing.list)[i].text.c_str(), reinterpret_cast<long>(w));
    }
    return out;
}

BOOLEAN xvt_win_enum_wins(WINDOW parent, XVT_ENUM_CHILD function, long data, unsigned long) {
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
    if (ev->type == E_UPDATE && l->inbound)
        tsl_dispatch_event(l->inbound, 1, r, ev, nullptr);
    else if (l->inbound)
        tsl_call_window_handler(l->inbound, r, ev);
    else if (r->handler)
        r->handler(win, ev);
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
    if (!v || !std::get<0>(*v)) return nullptr;
    const auto& list = *std::get<0>(*v);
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
    TSL_FONT_REC* f = tsl_font_rec_new();
    uint32_t id = f ? tsl_font_rec_id(l->objects, f) : 0;
    if (!id) {
        tsl_font_rec_free(f);
        return nullptr;
    }
    uint16_t no_reply = uint16_t(l->settings.no_reply_font ? 1 : 0);
    if (!stub_send<rq::xvt_win_get_ctl_font>(l, r->id, id, no_reply)) {
        tsl_font_rec_free(f);
        return nullptr;
    }
    if (!no_reply) {
        auto v = stub_await<rq::xvt_win_get_ctl_font>(l, TSL_WAIT_NONE);
        if (!v || std::get<0>(*v) == 0) {
            tsl_font_rec_free(f);
            return nullptr;
        }
    }
    f->on_display = 1;
    return reinterpret_cast<XVT_FNTID>(f);
}

void xvt_win_set_ctl_font(WINDOW win, XVT_FNTID font) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    auto* f = reinterpret_cast<TSL_FONT_REC*>(font);
    if (!r || !f || f->magic != TSL_REC_MAGIC) return;
    TSL_FONT_REC* shared = tsl_font_resolve(l->objects, f);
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
    return v ? EVENT_MASK(int32_t(std::get<0>(*v))) : 0;
}

void xvt_win_set_event_mask(WINDOW win, EVENT_MASK mask) {
    TSL_STUB_LINK* l = tsl_stub_link();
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
    if (TSL_WIN_REC* r = tsl_stub_rec(l, win)) stub_send<rq::xvt_win_set_doc_title>(l, r->id, title);
}

BOOLEAN xvt_win_set_handler_external(WINDOW win, const char* library, const char* function) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return FALSE;
    return first_or<BOOLEAN>(stub_call<rq::xvt_win_set_handler_external>(l, r->id, library, function), FALSE);
}
