// Message box and error-handler stubs. Message texts are
// formatted here; the display shows the finished text.
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "platform/xvt/api/ctl.h"
#include "platform/xvt/api/dm.h"
#include "platform/xvt/api/errmsg.h"
#include "tessel/about_box.h"
#include "tessel/stubs_common.h"

using namespace tsl::stubs;
namespace rq = tsl::rq;

namespace {

template <class Decl>
void post(const char* fmt, va_list ap) {
    std::string text = format(fmt, ap);
    tsl::stub_call<Decl>(tsl_stub_link(), text.c_str());
}

}  // namespace

#define TSL_POST_BOX(name)                          \
    void xvt_dm_post_##name(const char* fmt, ...) { \
        va_list ap;                                 \
        va_start(ap, fmt);                          \
        post<rq::xvt_dm_post_##name>(fmt, ap);      \
        va_end(ap);                                 \
    }
TSL_POST_BOX(error)
TSL_POST_BOX(fatal_exit)
TSL_POST_BOX(message)
TSL_POST_BOX(note)
TSL_POST_BOX(warning)
#undef TSL_POST_BOX

int xvt_dm_post_ask(const char* b1, const char* b2, const char* b3, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string text = format(fmt, ap);
    va_end(ap);
    auto r = tsl::stub_call<rq::xvt_dm_post_ask>(tsl_stub_link(), b1, b2, b3, text.c_str());
    return r ? std::get<0>(*r) : 0;
}

char* xvt_dm_post_string_prompt(const char* message, char* response, int size) {
    if (!response || size <= 0) return nullptr;
    auto r = tsl::stub_call<rq::xvt_dm_post_string_prompt>(tsl_stub_link(), message, uint16_t(size),
                                                           static_cast<const char*>(response));
    if (!r || !std::get<0>(*r)) return nullptr;
    copy_out(*std::get<0>(*r), response, size);
    return response;
}

// The configured about-box resource is the program's own dialog; without
// one the display shows its about box.
void xvt_dm_post_about_box(void) {
    if (!tsl_about_box_run_local()) tsl::stub_call<rq::xvt_dm_post_about_box>(tsl_stub_link());
}

// The application's own font dialog (attribute 801), when it installed one.
using TslOwnFontDialog = BOOLEAN (*)(WINDOW win, XVT_FNTID font, PRINT_RCD* print, unsigned long reserved);

// The display's dialog works on the font's own object there (made first),
// so a font shared through the cache is never changed under other records.
BOOLEAN xvt_dm_post_font_sel(WINDOW win, XVT_FNTID font, PRINT_RCD* print, unsigned long reserved) {
    if (auto own = reinterpret_cast<TslOwnFontDialog>(axvt_vobj_get_attr(NULL_WIN, ATTR_FONT_DIALOG)))
        return own(win, font, print, reserved);
    return tsl_dm_font_dialog(tsl_stub_link(), win, font, uint32_t(reinterpret_cast<uintptr_t>(print)), reserved);
}

BOOLEAN tsl_dm_font_dialog(TSL_STUB_LINK* link, WINDOW win, XVT_FNTID font, uint32_t print, unsigned long reserved) {
    TSL_FONT_REC* f = font_rec(font);
    if (!tsl_stub_alive(link) || !f) return FALSE;
    tsl_font_create_remote(link->objects, f);
    const uint32_t font_id = tsl_font_rec_id(link->objects, f);
    if (!font_id || !f->on_display) return FALSE;
    auto r = tsl::stub_call<rq::xvt_dm_post_font_sel>(link, tsl_stub_win_id(link, win), font_id, print,
                                                      uint32_t(reserved));
    // A handler run meanwhile may have destroyed the font.
    if (!tsl_stub_alive(link) || tsl_font_rec_from_id(link->objects, font_id) != f) return FALSE;
    tsl_font_rec_clear_metrics(f);
    bool chosen = r && std::get<0>(*r);
    if (chosen) {
        // The family, size and style were chosen on the display: asked
        // again rather than answered from the values held before.
        std::free(f->family);
        f->family = nullptr;
        f->size = -1;
        f->style = -1;
    }
    return chosen ? TRUE : FALSE;
}

BOOLEAN xvt_dm_post_page_setup(PRINT_RCD* print) {
    auto r = tsl::stub_call<rq::xvt_dm_post_page_setup>(tsl_stub_link(),
                                                        uint32_t(reinterpret_cast<uintptr_t>(print)));
    return r ? std::get<0>(*r) : FALSE;
}

// ----------------------------------------------------------- error handlers

void xvt_errmsg_push_handler(XVT_ERRMSG_HANDLER handler, long data) {
    if (TSL_STUB_LINK* link = tsl_stub_link())
        tsl::stub_send<rq::xvt_errmsg_push_handler>(
            link, tsl_token_register(link->objects, TSL_ID_HANDLER, reinterpret_cast<void (*)()>(handler)),
            uint32_t(data));
    axvt_errmsg_push_handler(handler, data);
}

BOOLEAN xvt_errmsg_pop_handler(XVT_ERRMSG_HANDLER handler) {
    if (TSL_STUB_LINK* link = tsl_stub_link())
        tsl::stub_call<rq::xvt_errmsg_pop_handler>(
            link, tsl_token_register(link->objects, TSL_ID_HANDLER, reinterpret_cast<void (*)()>(handler)));
    return axvt_errmsg_pop_handler(handler);
}

// While the display's error is being handled, its API name, file and line
// stand for the error; otherwise the local error's.
const char* xvt_errmsg_get_api_name(XVT_ERRMSG err) {
    TSL_STUB_LINK* link = tsl_stub_link();
    return link && link->display_error ? link->display_error_api : axvt_errmsg_get_api_name(err);
}
const char* xvt_errmsg_get_code_file(XVT_ERRMSG err) {
    TSL_STUB_LINK* link = tsl_stub_link();
    return link && link->display_error ? link->display_error_file : axvt_errmsg_get_code_file(err);
}
long xvt_errmsg_get_code_line(XVT_ERRMSG err) {
    TSL_STUB_LINK* link = tsl_stub_link();
    return link && link->display_error ? link->display_error_line : axvt_errmsg_get_code_line(err);
}
int xvt_errmsg_get_sev_id(XVT_ERRMSG err) { return axvt_errmsg_get_sev_id(err); }
XVT_ERRMSG_ID xvt_errmsg_get_msg_id(XVT_ERRMSG err) { return axvt_errmsg_get_msg_id(err); }
const char* xvt_errmsg_get_sev_text(XVT_ERRMSG err) { return axvt_errmsg_get_sev_text(err); }
const char* xvt_errmsg_get_msg_text(XVT_ERRMSG err) { return axvt_errmsg_get_msg_text(err); }
const char* xvt_errmsg_get_cat_text(XVT_ERRMSG err) { return axvt_errmsg_get_cat_text(err); }
WINDOW xvt_errmsg_get_tgt_object(XVT_ERRMSG err) { return axvt_errmsg_get_tgt_object(err); }
