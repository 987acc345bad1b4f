// Message box, control and error-handler stubs. Message texts are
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

// ---------------------------------------------------------------- controls

void xvt_ctl_set_checked(WINDOW ctl, BOOLEAN checked) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_WIN_REC* w = win_rec(link, ctl);
    if (!w) return;
    w->checked = checked ? 1 : 0;
    tsl::stub_send<rq::xvt_ctl_set_checked>(link, w->id, uint16_t(checked));
}

BOOLEAN xvt_ctl_is_checked(WINDOW ctl) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_WIN_REC* w = win_rec(link, ctl);
    if (!w) return FALSE;
    if (w->checked != -1) return w->checked ? TRUE : FALSE;
    auto r = tsl::stub_call<rq::xvt_ctl_is_checked>(link, w->id);
    if (!r || !(w = win_rec(link, ctl))) return FALSE;
    w->checked = std::get<0>(*r) ? 1 : 0;
    return w->checked;
}

void xvt_ctl_check_radio_button(WINDOW button, WINDOW* group, int count) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_WIN_REC* b = win_rec(link, button);
    if (!b || count < 0 || (count > 0 && !group)) return;
    std::vector<uint32_t> ids;
    for (int i = 0; i < count; ++i) {
        TSL_WIN_REC* m = win_rec(link, group[i]);
        if (m) m->checked = 0;
        ids.push_back(m ? m->id : 0);
    }
    b->checked = 1;
    tsl::stub_send<rq::xvt_ctl_check_radio_button>(link, b->id, ids);
}

int xvt_ctl_get_id(WINDOW ctl) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_WIN_REC* w = win_rec(link, ctl);
    if (!w) return 0;
    auto r = tsl::stub_call<rq::xvt_ctl_get_id>(link, w->id);
    return r ? std::get<0>(*r) : 0;
}

void xvt_ctl_get_text_sel(WINDOW ctl, int* first, int* last) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_WIN_REC* w = win_rec(link, ctl);
    auto r = w ? tsl::stub_call<rq::xvt_ctl_get_text_sel>(link, w->id) : std::nullopt;
    if (first) *first = r ? std::get<0>(*r) : 0;
    if (last) *last = r ? std::get<1>(*r) : 0;
}

void xvt_ctl_set_text_sel(WINDOW ctl, int first, int last) {
    TSL_STUB_LINK* link = tsl_stub_link();
    if (TSL_WIN_REC* w = win_rec(link, ctl))
        tsl::stub_send<rq::xvt_ctl_set_text_sel>(link, w->id, uint16_t(first), uint16_t(last));
}

namespace {
XVT_COLOR_COMPONENT* to_list(const tsl::wire::ColorList& v) {
    if (!v) return nullptr;
    auto* out = static_cast<XVT_COLOR_COMPONENT*>(std::calloc(v->size() + 1, sizeof(XVT_COLOR_COMPONENT)));
    if (out && !v->empty()) std::memcpy(out, v->data(), v->size() * sizeof(XVT_COLOR_COMPONENT));
    return out;
}
COLOR pick(const tsl::wire::ColorList& v, XVT_COLOR_TYPE type) {
    if (v)
        for (const XVT_COLOR_COMPONENT& c : *v)
            if (c.type == type) return c.color;
    return COLOR_INVALID;
}
}  // namespace

XVT_COLOR_COMPONENT* xvt_ctl_get_colors(WINDOW ctl) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_WIN_REC* w = win_rec(link, ctl);
    auto r = w ? tsl::stub_call<rq::xvt_ctl_get_colors>(link, w->id) : std::nullopt;
    return r ? to_list(std::get<0>(*r)) : nullptr;
}

XVT_COLOR_COMPONENT* xvt_ctl_get_native_colors(int16_t type) {
    auto r = tsl::stub_call<rq::xvt_ctl_get_native_colors>(tsl_stub_link(), type);
    return r ? to_list(std::get<0>(*r)) : nullptr;
}

COLOR xvt_ctl_get_color_component(WINDOW ctl, XVT_COLOR_TYPE type) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_WIN_REC* w = win_rec(link, ctl);
    auto r = w ? tsl::stub_call<rq::xvt_ctl_get_colors>(link, w->id) : std::nullopt;
    return r ? pick(std::get<0>(*r), type) : COLOR_INVALID;
}

COLOR xvt_ctl_get_native_color_component(int16_t ctl_type, XVT_COLOR_TYPE type) {
    auto r = tsl::stub_call<rq::xvt_ctl_get_native_colors>(tsl_stub_link(), ctl_type);
    return r ? pick(std::get<0>(*r), type) : COLOR_INVALID;
}

void xvt_ctl_set_colors(WINDOW ctl, const XVT_COLOR_COMPONENT* colors, int action) {
    TSL_STUB_LINK* link = tsl_stub_link();
    if (TSL_WIN_REC* w = win_rec(link, ctl))
        tsl::stub_send<rq::xvt_ctl_set_colors>(link, w->id, colors, uint16_t(action));
}

void xvt_ctl_set_color_component(WINDOW ctl, XVT_COLOR_TYPE type, COLOR color) {
    XVT_COLOR_COMPONENT list[2] = {{type, color}, {XVT_COLOR_NULL, 0}};
    xvt_ctl_set_colors(ctl, list, 1);
}

void xvt_ctl_set_font(WINDOW ctl, XVT_FNTID font) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_WIN_REC* w = win_rec(link, ctl);
    TSL_FONT_REC* f = font_rec(font);
    uint32_t id = w && f ? resolved_font_id(link, f) : 0;
    if (!id) return;
    if (w->font) tsl_font_rec_copy(w->font, f);
    tsl::stub_send<rq::xvt_ctl_set_font>(link, w->id, id);
}

XVT_FNTID xvt_ctl_get_font(WINDOW ctl) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_WIN_REC* w = win_rec(link, ctl);
    if (!w) return NULL_FNTID;
    uint32_t id = 0;
    TSL_FONT_REC* f = new_font_for_reply(link, id);
    if (!f) return NULL_FNTID;
    uint16_t flag = uint16_t(tsl_stub_no_reply(link, TSL_ATTR_NO_REPLY_FONT));
    if (flag) {
        tsl::stub_send<rq::xvt_ctl_get_font>(link, w->id, id, flag);
    } else {
        auto r = tsl::stub_call<rq::xvt_ctl_get_font>(link, w->id, id, flag);
        if (!r || std::get<0>(*r) == 0 || !(w = win_rec(link, ctl))) {
            drop_font_after_call(link, f);
            return NULL_FNTID;
        }
    }
    if (w->font) tsl_font_rec_copy(f, w->font);
    f->on_display = 1;
    return font_of(f);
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
