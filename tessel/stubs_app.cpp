// Application, clipboard, dialog and control-creation stubs.
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "platform/xvt/api/app.h"
#include "platform/xvt/api/ctl.h"
#include "platform/xvt/api/dm.h"
#include "platform/xvt/api/image.h"
#include "platform/xvt/api/res.h"
#include "platform/xvt/api/vobj.h"
#include "platform/xvt/api/win.h"
#include "tessel/stubs_common.h"
#include "tessel/stubs_image.h"

using namespace tsl::stubs;
namespace rq = tsl::rq;

namespace {

inline constexpr int TSL_ESCAPE_4000 = 4000;
inline constexpr int16_t TSL_DISPLAY_RESOURCE_MIN = 28001;

uint32_t handler_token(TSL_STUB_LINK* link, EVENT_HANDLER handler) {
    return handler ? tsl_token_register(link->objects, TSL_ID_HANDLER, reinterpret_cast<void (*)()>(handler)) : 0;
}

}  // namespace

// ------------------------------------------------------------- application

void xvt_app_allow_quit(void) { tsl::stub_send<rq::xvt_app_allow_quit>(tsl_stub_link()); }

// Starts the application on the display: its screen and task windows are
// new records of this side, by which the display names its own. The task
// handler then gets E_CREATE, and events are handled for as long as the
// application instance runs (until its connection ends).
void xvt_app_create(int argc, char** argv, unsigned long flags, EVENT_HANDLER task_eh, XVT_CONFIG* config) {
    TSL_STUB_LINK* link = tsl_stub_link();
    if (!link) return;
    if (link->reopen_log && argc > 0 && argv) link->reopen_log(link, argv[0]);
    TSL_WIN_REC* screen = tsl_win_rec_new(W_SCREEN, 0, nullptr, nullptr, nullptr, link->objects);
    TSL_WIN_REC* task = screen ? tsl_win_rec_new(W_TASK, 0, nullptr, task_eh, screen, link->objects) : nullptr;
    if (!task) {
        tsl_win_rec_free(screen);
        return;
    }
    link->config = config;
    link->screen_window = screen;
    link->task_window = task;
    int16_t bar = config ? config->menu_bar_ID : 0;
    MENU_ITEM* tree = bar < tsl::wire::TSL_DISPLAY_MENUBAR_MIN ? xvt_res_get_menu(bar) : nullptr;
    tsl::stub_send<rq::xvt_app_create>(link, handler_token(link, task_eh), static_cast<const XVT_CONFIG*>(config),
                                       uint32_t(flags), tsl::wire::AppMenuBarArg{bar, tree}, screen->id, task->id);
    xvt_res_free_menu_tree(tree);
    if (task_eh) {
        EVENT ev{};
        ev.type = E_CREATE;
        task_eh(tsl_win_of(task), &ev);
    }
    while (tsl_stub_alive(link) && link->process_pending) link->process_pending(link);
}

long xvt_app_escape(int code, ...) {
    if (code != TSL_ESCAPE_4000) return 0;
    va_list ap;
    va_start(ap, code);
    long first = va_arg(ap, long);
    long* out[4];
    for (long*& o : out) o = va_arg(ap, long*);
    va_end(ap);
    auto r = tsl::stub_call<rq::xvt_app_escape>(tsl_stub_link(), uint16_t(code), uint32_t(first));
    if (!r) return 0;
    const uint32_t values[4] = {std::get<0>(*r), std::get<1>(*r), std::get<2>(*r), std::get<3>(*r)};
    for (int i = 0; i < 4; ++i)
        if (out[i]) *out[i] = long(int32_t(values[i]));
    return std::get<4>(*r);
}

DRAW_CTOOLS* xvt_app_get_default_ctools(DRAW_CTOOLS* ctools) {
    TSL_STUB_LINK* link = tsl_stub_link();
    if (!link || !ctools) return nullptr;
    if (!link->default_ctools_known) {
        auto r = tsl::stub_call<rq::xvt_app_get_default_ctools>(link);
        if (!r) return nullptr;
        link->default_ctools = std::get<0>(*r);
        link->default_ctools_known = 1;
    }
    *ctools = link->default_ctools;
    return ctools;
}

FILE_SPEC* xvt_app_get_file(void) {
    auto r = tsl::stub_call<rq::xvt_app_get_file>(tsl_stub_link());
    if (!r) return nullptr;
    auto* spec = static_cast<FILE_SPEC*>(std::malloc(sizeof(FILE_SPEC)));
    if (spec) *spec = std::get<0>(*r);
    return spec;
}

int xvt_app_get_files_count(int16_t* action) {
    auto r = tsl::stub_call<rq::xvt_app_get_files_count>(tsl_stub_link());
    if (action) *action = r ? int16_t(std::get<0>(*r)) : 0;
    return r ? std::get<1>(*r) : 0;
}

void xvt_app_process_pending_events(void) {
    TSL_STUB_LINK* link = tsl_stub_link();
    if (!tsl::stub_call<rq::xvt_app_process_pending_events>(link)) return;
    // Then until the events that arrived meanwhile have had their handlers.
    while (tsl_stub_alive(link) && link->process_pending && link->inbound && link->inbound->events &&
           !tsl_event_queue_is_empty(link->inbound->events))
        link->process_pending(link);
}

void xvt_app_set_file_processed(void) { tsl::stub_send<rq::xvt_app_set_file_processed>(tsl_stub_link()); }

// Ends this copy of the user interface: the images of its icons, the
// display's task window, then the connection. The process, and with it the
// host program and its own user's copy of the interface, goes on: the
// application machine's event loop is never told to stop from here.
void xvt_app_destroy(void) {
    TSL_STUB_LINK* link = tsl_stub_link();
    if (!link) return;
    std::vector<TSL_ICON_ENTRY> icons;
    icons.swap(link->icons);
    for (TSL_ICON_ENTRY& e : icons) xvt_image_destroy(e.image);
    if (!tsl_stub_alive(link)) return;
    if (link->task_window && tsl_win_rec_is_known(link->objects, link->task_window))
        xvt_vobj_destroy(tsl_win_of(link->task_window));
    if (tsl_stub_alive(link) && link->end_instance) link->end_instance(link);
}

// --------------------------------------------------------------- clipboard

char* xvt_cb_alloc_data(long size) {
    TSL_STUB_LINK* link = tsl_stub_link();
    if (!link || size < 0) return nullptr;
    xvt_cb_free_data();
    // One byte more, so that text put there can always be ended.
    link->clipboard = static_cast<char*>(std::calloc(size_t(size) + 1, 1));
    link->clipboard_size = link->clipboard ? size : -1;
    return link->clipboard;
}

void xvt_cb_free_data(void) {
    TSL_STUB_LINK* link = tsl_stub_link();
    if (!link) return;
    std::free(link->clipboard);
    link->clipboard = nullptr;
    link->clipboard_size = -1;
}

BOOLEAN xvt_cb_open(BOOLEAN writing) {
    auto r = tsl::stub_call<rq::xvt_cb_open>(tsl_stub_link(), uint16_t(writing ? 1 : 0));
    return r && std::get<0>(*r) ? TRUE : FALSE;
}

BOOLEAN xvt_cb_close(void) {
    auto r = tsl::stub_call<rq::xvt_cb_close>(tsl_stub_link());
    xvt_cb_free_data();
    return r && std::get<0>(*r) ? TRUE : FALSE;
}

BOOLEAN xvt_cb_has_format(int16_t format, const char* name) {
    tsl::wire::ClipFormatValue f{format, name ? tsl::wire::OptString(name) : std::nullopt};
    auto r = tsl::stub_call<rq::xvt_cb_has_format>(tsl_stub_link(), f);
    return r && std::get<0>(*r) ? TRUE : FALSE;
}

char* xvt_cb_get_data(int16_t format, const char* name, long* size) {
    if (size) *size = 0;
    TSL_STUB_LINK* link = tsl_stub_link();
    tsl::wire::ClipFormatValue f{format, name ? tsl::wire::OptString(name) : std::nullopt};
    auto r = tsl::stub_call<rq::xvt_cb_get_data>(link, f);
    if (!r) return nullptr;
    const std::vector<uint8_t>& data = std::get<0>(*r);
    char* buffer = xvt_cb_alloc_data(long(data.size()));
    if (!buffer) return nullptr;
    if (!data.empty()) std::memcpy(buffer, data.data(), data.size());
    if (size) *size = long(data.size());
    return buffer;
}

BOOLEAN xvt_cb_put_data(int16_t format, const char* name, long size, PICTURE picture) {
    TSL_STUB_LINK* link = tsl_stub_link();
    if (!link) return FALSE;
    tsl::wire::ClipDataValue v;
    v.format = format;
    if (format == 0 || format == tsl::wire::TSL_CB_FORMAT_NAMED) {
        // The data is what the clipboard data buffer holds; size only goes
        // along as the caller's argument.
        v.size = int32_t(link->clipboard ? link->clipboard_size : -1);
        if (v.size > 0) {
            // More than one packet can carry is refused rather than sent cut.
            if (v.size > long(TSL_PAYLOAD_MAX) - 1024) return FALSE;
            v.data.assign(link->clipboard, link->clipboard + v.size);
        }
        if (format == tsl::wire::TSL_CB_FORMAT_NAMED) v.name = name ? tsl::wire::OptString(name) : std::nullopt;
        v.argument = uint32_t(size);
    } else if (format == 1) {
        auto* p = reinterpret_cast<TSL_PICT_REC*>(picture);
        v.argument = p ? p->value : 0;
    }
    tsl::stub_send<rq::xvt_cb_put_data>(link, v);
    return TRUE;
}

// ----------------------------------------------------------------- dialogs

namespace {

void send_create_event(TSL_STUB_LINK* link, TSL_WIN_REC* r, EVENT_MASK mask) {
    if (!(mask & (1L << E_CREATE)) || !r->handler) return;
    EVENT ev{};
    ev.type = E_CREATE;
    r->handler(tsl_win_of(r), &ev);
    (void)link;
}

// After request 29 or 30: a modal dialog runs on the display until its
// creation is answered; the others wait unless the no-reply setting is on,
// and a 0 answer frees the record.
template <class Decl>
WINDOW finish_dialog(TSL_STUB_LINK* link, TSL_WIN_REC* r, int16_t type, EVENT_MASK mask, bool no_reply) {
    const uint32_t id = r->id;
    auto still_there = [&] { return tsl_stub_alive(link) && tsl_win_rec_from_id(link->objects, id) == r; };
    if (type == WD_MODAL) {
        tsl::stub_await<Decl>(link, TSL_WAIT_ALL);
        return still_there() ? tsl_win_of(r) : NULL_WIN;
    }
    if (!no_reply) {
        auto v = tsl::stub_await<Decl>(link, TSL_WAIT_ALL);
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
    TSL_WIN_REC* screen =
        link->screen_window && tsl_win_rec_is_known(link->objects, link->screen_window) ? link->screen_window : nullptr;
    TSL_WIN_REC* r = tsl_win_rec_new(type, app_data, defs->units == 0 ? &defs->rct : nullptr, handler, screen,
                                     link->objects);
    if (!r) return NULL_WIN;
    bool no_reply = type != WD_MODAL && link->settings.no_reply_window;
    // Fonts of the definition are made on the display first.
    TslDefinitionIds ids(link->objects, defs);
    // E_DESTROY always passes, so that the record goes with the dialog.
    if (!tsl::stub_send<rq::xvt_dlg_create_def>(link, tsl::wire::WinDefsArg{defs, &ids},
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
        if (!defs[0].text || !defs[0].text[0]) {
            char* blank = strdup(" ");
            if (!blank) {
                xvt_res_free_win_def(defs);
                return NULL_WIN;
            }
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
    TSL_WIN_REC* r = tsl_win_rec_new(type, app_data, nullptr, handler, screen, link->objects);
    if (!r) return NULL_WIN;
    bool no_reply = type != WD_MODAL && link->settings.no_reply_window;
    if (!tsl::stub_send<rq::xvt_dlg_create_res>(link, type, rid, uint32_t(mask | (1L << E_DESTROY)),
                                                handler_token(link, handler), uint32_t(app_data), r->id,
                                                uint16_t(no_reply ? 1 : 0))) {
        tsl_win_rec_free(r);
        return NULL_WIN;
    }
    return finish_dialog<rq::xvt_dlg_create_res>(link, r, type, mask, no_reply);
}

// ---------------------------------------------------------------- controls

namespace {

// The control's record (made or found through xvt_win_get_ctl) takes what
// the application gave at creation.
WINDOW adopt_control(WINDOW parent, int id, int16_t type, const RCT* rct, long app_data) {
    WINDOW ctl = xvt_win_get_ctl(parent, int16_t(id));
    TSL_WIN_REC* c = win_rec(tsl_stub_link(), ctl);
    if (!c) return NULL_WIN;
    c->window_type = type;
    c->app_data = app_data;
    if (rct) {
        c->outer = *rct;
        c->client = RCT{0, 0, int16_t(rct->bottom - rct->top), int16_t(rct->right - rct->left)};
        c->clip = c->update = c->last_update = c->client;
    }
    return ctl;
}

}  // namespace

WINDOW xvt_ctl_create(int16_t type, const RCT* rct, const char* title, WINDOW parent, long flags, long app_data,
                      int id) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_WIN_REC* p = win_rec(link, parent);
    if (!p) return NULL_WIN;
    if (!tsl::stub_send<rq::xvt_ctl_create>(link, type, rct, title, p->id, uint32_t(flags), uint32_t(app_data),
                                            int16_t(id)))
        return NULL_WIN;
    return adopt_control(parent, id, type, rct, app_data);
}

WINDOW xvt_ctl_create_def(WIN_DEF* def, WINDOW parent, long app_data) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_WIN_REC* p = win_rec(link, parent);
    if (!p || !def || def->wtype == W_NONE) return NULL_WIN;
    // The one definition, ended as every definition array is.
    WIN_DEF one[2] = {*def, WIN_DEF{}};
    one[1].wtype = W_NONE;
    // Fonts of the definition are made on the display first.
    TslDefinitionIds ids(link->objects, one);
    if (!tsl::stub_send<rq::xvt_ctl_create_def>(link, tsl::wire::WinDefsArg{one, &ids}, p->id, uint32_t(app_data)))
        return NULL_WIN;
    return adopt_control(parent, def->v.ctl.ctrl_id, def->wtype, def->units == 0 ? &def->rct : nullptr, app_data);
}
