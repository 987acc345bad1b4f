// Controls: creation by type and from definitions, check boxes and radio
// buttons, colours, fonts and the selection of an edit control.
#include "programs/display/executor_on.h"

namespace dsp {

using on_detail::text;
using S = on_detail::S;

// Registers the handlers for control requests. An id is turned into a screen window by win(), and
// a result of 0 typically means the request is dropped or answered with 0 or no value, so one
// stale id leaves the other controls alone.
void Executor::add_ctl() {
    using namespace tsl::rq;
    using std::tuple;

    on<xvt_ctl_get_font>([this](Reply&, uint32_t c, uint32_t f, uint16_t) {
        // The application chooses the id f; bind_font ties the control's font to it and is reached
        // only when the window exists. The answer is a success flag, 1 or 0, and not the font id.
        WINDOW w = win(c);
        const hs::Window* x = s_.find(w);
        return tuple<uint32_t>(x && bind_font(f, x->ctl_font) ? 1 : 0);
    });

    // ---- controls
    on<xvt_ctl_create>([this](Reply&, int16_t type, const std::optional<RCT>& rect, const S& title, uint32_t parent,
                              uint32_t flags, uint32_t data, int16_t id) {
        // RCT lists top, left, bottom, right, so a request without a rectangle gets a control 20
        // high and 80 wide at the parent's origin.
        if (WINDOW p = win(parent))
            s_.create_control(type, rect.value_or(RCT{0, 0, 20, 80}), text(title), p, long(flags), long(data), id);
    });
    on<xvt_ctl_get_id>([this](Reply&, uint32_t c) {
        const hs::Window* x = s_.find(win(c));
        return tuple<uint16_t>(x ? uint16_t(x->ctl_id) : 0);
    });
    on<xvt_ctl_set_checked>([this](Reply&, uint32_t c, uint16_t on) {
        if (WINDOW x = win(c)) s_.set_checked(x, on != 0);
    });
    on<xvt_ctl_is_checked>([this](Reply&, uint32_t c) { return tuple<uint16_t>(s_.checked(win(c))); });
    on<xvt_ctl_get_text_sel>([this](Reply&, uint32_t c) {
        auto [a, b] = s_.text_sel(win(c));
        return tuple<int16_t, int16_t>(int16_t(a), int16_t(b));
    });
    on<xvt_ctl_set_text_sel>([this](Reply&, uint32_t c, uint16_t a, uint16_t b) {
        if (WINDOW x = win(c)) s_.set_text_sel(x, a, b);
    });

    // ---- controls
    on<xvt_ctl_check_radio_button>([this](Reply&, uint32_t c, const std::vector<uint32_t>& group) {
        WINDOW x = win(c);
        std::vector<WINDOW> members;
        // Ids that no longer resolve are left out, so the group handed to the screen holds
        // existing windows only.
        for (uint32_t g : group)
            if (WINDOW m = win(g)) members.push_back(m);
        if (x) s_.check_radio(x, members);
    });
    on<xvt_ctl_create_def>([this](Reply&, const tsl::wire::WinDefsPtr& defs, uint32_t parent, uint32_t data) {
        WINDOW p = win(parent);
        if (!p || !defs) return;
        // Only the first definition of the list is read.
        const WIN_DEF& d = defs.get()[0];
        std::optional<hs::FontSpec> f = def_font(d);
        // An edit control keeps its settings in v.tx instead of v.ctl and takes its font at
        // creation, with a default FontSpec when the definition names none.
        if (d.wtype == WC_TEXTEDIT) {
            s_.tx_create(p, d.rct, d.v.tx.tx_attrib, f.value_or(hs::FontSpec{}), d.v.tx.margin, d.v.tx.limit,
                         d.v.tx.ctrl_id);
            return;
        }
        WINDOW c = s_.create_control(d.wtype, d.rct, d.text ? d.text : "", p, d.v.ctl.flags, long(data), d.v.ctl.ctrl_id);
        // Colours and font need the finished control, so they follow its creation and are skipped
        // when that gave 0.
        if (c && d.ctlcolors) s_.set_ctl_colors(c, d.ctlcolors);
        if (c && f) s_.set_ctl_font(c, *f);
    });
    on<xvt_ctl_get_colors>([this](Reply&, uint32_t c) {
        const hs::Window* x = s_.find(win(c));
        // A missing window answers with no list at all, which differs from an empty list.
        return tuple<tsl::wire::ColorList>(x ? tsl::wire::ColorList(x->colors) : std::nullopt);
    });
    // The screen draws every kind of control in the same colours.
    on<xvt_ctl_get_native_colors>([](Reply&, int16_t) {
        std::vector<XVT_COLOR_COMPONENT> c{{XVT_COLOR_FOREGROUND, COLOR_BLACK}, {XVT_COLOR_BACKGROUND, COLOR_WHITE}};
        return tuple<tsl::wire::ColorList>(c);
    });
    on<xvt_ctl_set_colors>([this](Reply&, uint32_t c, const tsl::wire::ColorList& colors, uint16_t action) {
        set_colors(s_.find(win(c)), colors, int16_t(action));
    });
    on<xvt_ctl_set_font>([this](Reply&, uint32_t c, uint32_t f) {
        WINDOW x = win(c);
        if (hs::FontSpec* spec = font(f); spec && x) s_.set_ctl_font(x, *spec);
    });
}

}  // namespace dsp
