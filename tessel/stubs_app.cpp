// Application and clipboard stubs.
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
    uint32_t handler =
        task_eh ? tsl_token_register(link->objects, TSL_ID_HANDLER, reinterpret_cast<void (*)()>(task_eh)) : 0;
    tsl::stub_send<rq::xvt_app_create>(link, handler, static_cast<const XVT_CONFIG*>(config),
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
    const XvtEscapeArgs args = xvt_escape_args(ap);
    va_end(ap);
    auto r = tsl::stub_call<rq::xvt_app_escape>(tsl_stub_link(), uint16_t(code), uint32_t(args.first));
    if (!r) return 0;
    args.answer({long(int32_t(std::get<0>(*r))), long(int32_t(std::get<1>(*r))), long(int32_t(std::get<2>(*r))),
                 long(int32_t(std::get<3>(*r)))});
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
