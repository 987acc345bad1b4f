// Control stubs: creation by type and from a definition (the record is
// made through xvt_win_get_ctl and takes what the application gave),
// check boxes and radio buttons, ids, the selection of an edit control,
// colours and fonts.
#include <cstdlib>
#include <cstring>

#include "platform/xvt/api/ctl.h"
#include "platform/xvt/api/win.h"
#include "tessel/stubs_common.h"

using namespace tsl::stubs;
namespace rq = tsl::rq;

namespace {

// The control's record (made or found through xvt_win_get_ctl) takes what
// the application gave at creation.
WINDOW adopt_control(WINDOW parent, int id, int16_t type, const RCT* rct, long app_data) {
    // The control is looked up by its id cut to 16 bits, so both creators send their request
    // before they come here.
    WINDOW ctl = xvt_win_get_ctl(parent, int16_t(id));
    TSL_WIN_REC* c = win_rec(tsl_stub_link(), ctl);
    if (!c) return NULL_WIN;
    c->window_type = type;
    c->app_data = app_data;
    // Without a rectangle the geometry already in the record is left as it is.
    if (rct) {
        c->outer = *rct;
        // The client area is the same size moved to the origin: top 10, left 20, bottom 34, right
        // 120 gives 0, 0, 24, 100. The clip and both update rectangles start as that whole area.
        c->client = RCT{0, 0, int16_t(rct->bottom - rct->top), int16_t(rct->right - rct->left)};
        c->clip = c->update = c->last_update = c->client;
    }
    return ctl;
}

}  // namespace

// Sends the creation without awaiting a reply, then fills in the record on this side. NULL_WIN
// comes back when the parent is unknown, the request was not sent or no record could be had for
// the id.
WINDOW xvt_ctl_create(int16_t type, const RCT* rct, const char* title, WINDOW parent, long flags, long app_data,
                      int id) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_WIN_REC* p = win_rec(link, parent);
    if (!p) return NULL_WIN;
    // The display gets app_data cut to 32 bits; the record keeps the full long.
    if (!tsl::stub_send<rq::xvt_ctl_create>(link, type, rct, title, p->id, uint32_t(flags), uint32_t(app_data),
                                            int16_t(id)))
        return NULL_WIN;
    WINDOW ctl = adopt_control(parent, id, type, rct, app_data);
    tsl_win_rec_note_title(win_rec(link, ctl), title);
    return ctl;
}

WINDOW xvt_ctl_create_def(WIN_DEF* def, WINDOW parent, long app_data) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_WIN_REC* p = win_rec(link, parent);
    if (!p || !def || def->wtype == W_NONE) return NULL_WIN;
    // The one definition, ended as every definition array is.
    WIN_DEF one[2] = {*def, WIN_DEF{}};
    // The end marker is set by name, so the array ends properly whatever value a zeroed type has.
    one[1].wtype = W_NONE;
    // Fonts of the definition are made on the display first.
    TslDefinitionIds ids(link->objects, one);
    // The argument holds the addresses of one and ids, so both must live until the request has
    // been built.
    if (!tsl::stub_send<rq::xvt_ctl_create_def>(link, tsl::wire::WinDefsArg{one, &ids}, p->id, uint32_t(app_data)))
        return NULL_WIN;
    // Only with units 0 is the definition's rectangle taken over as the record's geometry; with
    // other units the record keeps what it had.
    return adopt_control(parent, def->v.ctl.ctrl_id, def->wtype, def->units == 0 ? &def->rct : nullptr, app_data);
}

void xvt_ctl_set_checked(WINDOW ctl, BOOLEAN checked) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_WIN_REC* w = win_rec(link, ctl);
    if (!w) return;
    // Setting the mirror here lets xvt_ctl_is_checked answer without asking the display.
    w->checked = checked ? 1 : 0;
    tsl::stub_send<rq::xvt_ctl_set_checked>(link, w->id, uint16_t(checked));
}

BOOLEAN xvt_ctl_is_checked(WINDOW ctl) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_WIN_REC* w = win_rec(link, ctl);
    if (!w) return FALSE;
    // -1 means the state is not known on this side; 0 and 1 are answered from the record, and only
    // -1 costs a round trip.
    if (w->checked != -1) return w->checked ? TRUE : FALSE;
    auto r = tsl::stub_call<rq::xvt_ctl_is_checked>(link, w->id);
    // Handlers run during the wait may have destroyed the control, so the record is looked up
    // again before it is written. The order matters: without a reply the link itself may be gone
    // and must not be touched.
    if (!r || !(w = win_rec(link, ctl))) return FALSE;
    w->checked = std::get<0>(*r) ? 1 : 0;
    return w->checked;
}

// Sends one request for the whole group and updates the mirrors to match. An empty group is
// accepted, with or without an array.
void xvt_ctl_check_radio_button(WINDOW button, WINDOW* group, int count) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_WIN_REC* b = win_rec(link, button);
    if (!b || count < 0 || (count > 0 && !group)) return;
    std::vector<uint32_t> ids;
    for (int i = 0; i < count; ++i) {
        TSL_WIN_REC* m = win_rec(link, group[i]);
        if (m) m->checked = 0;
        // A member without a record goes as id 0, so the list keeps its length and positions.
        ids.push_back(m ? m->id : 0);
    }
    // Set after the loop because the button may be in the group too, where it has just been
    // cleared.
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
    // An unknown control or a failed call gives 0 for both ends, which a caller cannot tell from a
    // selection of 0 to 0.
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
// Copies the colours into a calloc'd array with one extra, zeroed entry to end it: three colours
// take four entries. An empty list gives just the end entry, while an absent list gives null.
XVT_COLOR_COMPONENT* to_list(const tsl::wire::ColorList& v) {
    if (!v) return nullptr;
    auto* out = static_cast<XVT_COLOR_COMPONENT*>(std::calloc(v->size() + 1, sizeof(XVT_COLOR_COMPONENT)));
    if (out && !v->empty()) std::memcpy(out, v->data(), v->size() * sizeof(XVT_COLOR_COMPONENT));
    return out;
}
// The first entry of the type wins; COLOR_INVALID stands for a missing list or type.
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
    // The full colour list is fetched on every call and nothing is cached, so reading several
    // components is cheaper through one xvt_ctl_get_colors.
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
    // A list of one colour and its end marker, sent with action 1.
    XVT_COLOR_COMPONENT list[2] = {{type, color}, {XVT_COLOR_NULL, 0}};
    xvt_ctl_set_colors(ctl, list, 1);
}

void xvt_ctl_set_font(WINDOW ctl, XVT_FNTID font) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_WIN_REC* w = win_rec(link, ctl);
    TSL_FONT_REC* f = font_rec(font);
    // An unknown control, an invalid font and a font that cannot be resolved all end as id 0, and
    // then neither the record nor the display is changed.
    uint32_t id = w && f ? resolved_font_id(link, f) : 0;
    if (!id) return;
    if (w->font) tsl_font_rec_copy(w->font, f);
    tsl::stub_send<rq::xvt_ctl_set_font>(link, w->id, id);
}

// Returns a new font record on each successful call, not the one the control's record holds.
XVT_FNTID xvt_ctl_get_font(WINDOW ctl) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_WIN_REC* w = win_rec(link, ctl);
    if (!w) return NULL_FNTID;
    TSL_FONT_REC* f = font_from_display<rq::xvt_ctl_get_font>(link, w->id);
    if (!f) return NULL_FNTID;
    // The control may have gone while the answer was awaited.
    if (!(w = win_rec(link, ctl))) {
        // The link is still alive here, since font_from_display returns null when the wait ended
        // it, so the ordinary free can release the record's id.
        tsl_font_rec_free(f);
        return NULL_FNTID;
    }
    if (w->font) tsl_font_rec_copy(f, w->font);
    // The request made the font on the display under this record's id, so it is marked as being
    // there.
    f->on_display = 1;
    return font_of(f);
}
