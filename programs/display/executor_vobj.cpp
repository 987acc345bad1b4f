// View objects: attributes, rectangles, titles, visibility, the parent and
// type of a window, palettes and formatters, coordinates.
#include "programs/display/executor_on.h"

namespace dsp {

using on_detail::cut;
using on_detail::text;
using S = on_detail::S;

namespace {

// Objects that can take the keyboard focus.
bool focusable(const hs::Window& w) {
    // Visibility and enabling are tested on the object itself; its parents are not consulted.
    if (!w.visible || !w.enabled) return false;
    return w.type != WC_TEXT && w.type != WC_GROUPBOX && w.type != WC_ICON && w.type != W_PIXMAP &&
           w.type != W_PRINT;
}

}  // namespace

// Registers the handlers for requests that apply to windows, dialogs and controls alike. An id is
// resolved by win() to a handle for operations of s_, or by the window helper to the hs::Window
// record for reading and setting fields. Several requests treat id 0 as the screen, and those call
// win() with true or test for 0 themselves. Setters do nothing when the window is missing, and
// getters fall back to a neutral value.
void Executor::add_vobj() {
    using namespace tsl::rq;
    using std::tuple;

    // Null when the id leads to no window; each handler using it has to test for that.
    auto window = [this](uint32_t id) { return s_.find(win(id)); };
    on<xvt_vobj_destroy>([this](Reply& r, uint32_t w) {
        if (WINDOW x = win(w)) s_.destroy(x);
        // Displays older than 2.2 in both numbers are not waited for.
        r.skip = d_.options_.major < 2 && d_.options_.minor < 2;
        return tuple<>();
    });

    // ---- view objects
    on<xvt_vobj_get_attr>([this](Reply&, uint32_t w, uint16_t attr) {
        return tuple<uint32_t>(attribute(win(w, true), attr));
    });
    on<xvt_vobj_get_client_rect>([this](Reply&, uint32_t w) {
        WINDOW x = win(w, true);
        // With no window the answer is the whole screen from the origin, with height as bottom and
        // width as right: a screen 1024 wide and 768 high gives {0, 0, 768, 1024}.
        RCT r = x ? s_.client_rect(x) : RCT{0, 0, int16_t(s_.height()), int16_t(s_.width())};
        return tuple<std::optional<RCT>>(r);
    });
    on<xvt_vobj_get_outer_rect>([this](Reply&, uint32_t w) {
        WINDOW x = win(w, true);
        RCT r = x ? s_.outer_rect(x) : RCT{0, 0, int16_t(s_.height()), int16_t(s_.width())};
        return tuple<std::optional<RCT>>(r);
    });
    on<xvt_vobj_get_title>([this](Reply&, uint32_t w, uint16_t size) {
        return tuple<S>(cut(s_.title(win(w)), size));
    });
    // Asking whether an id is still valid is not a use of it.
    on<xvt_vobj_is_valid>([this](Reply&, uint32_t w) {
        // Searches windows_ directly, since going through win() would count as a use of the id.
        auto it = d_.windows_.find(w);
        if (it == d_.windows_.end()) d_.violation("window id " + std::to_string(w) + " was never issued");
        // The id must be known, still marked alive, and its handle still valid in s_; the order
        // keeps the iterator from being read when the id was not found.
        return tuple<uint16_t>(it != d_.windows_.end() && it->second.alive && s_.valid(it->second.win));
    });
    on<xvt_vobj_move>([this](Reply&, uint32_t w, const std::optional<RCT>& r) {
        // A request without a rectangle moves nothing.
        if (WINDOW x = win(w); x && r) s_.move(x, *r);
    });
    on<xvt_vobj_raise>([this](Reply&, uint32_t w) {
        if (WINDOW x = win(w)) s_.raise(x);
    });
    on<xvt_vobj_set_enabled>([this](Reply&, uint32_t w, uint16_t on) {
        if (WINDOW x = win(w)) s_.set_enabled(x, on != 0);
    });
    on<xvt_vobj_set_visible>([this](Reply&, uint32_t w, uint16_t on) {
        if (WINDOW x = win(w)) s_.set_visible(x, on != 0);
    });
    on<xvt_vobj_set_title>([this](Reply&, uint32_t w, const S& t) {
        if (WINDOW x = win(w)) s_.set_title(x, text(t));
    });

    // ---- view objects
    on<xvt_vobj_get_data>([window](Reply&, uint32_t w) {
        const hs::Window* x = window(w);
        return tuple<uint32_t>(x ? uint32_t(x->app_data) : 0);
    });
    on<xvt_vobj_get_flags>([window](Reply&, uint32_t w) {
        const hs::Window* x = window(w);
        return tuple<uint32_t>(x ? uint32_t(x->flags) : 0);
    });
    on<xvt_vobj_get_type>([window](Reply&, uint32_t w) {
        const hs::Window* x = window(w);
        return tuple<int16_t>(x ? x->type : int16_t(W_NONE));
    });
    // The parent by the application's id; the screen and the task window
    // are no windows of the application's here (0).
    on<xvt_vobj_get_parent>([this, window](Reply&, uint32_t w) {
        const hs::Window* x = window(w);
        // The parent's handle is translated back to an application id, the reverse of what win()
        // does.
        return tuple<uint32_t>(x ? d_.app_id(x->parent) : 0);
    });
    on<xvt_vobj_is_focusable>([window](Reply&, uint32_t w) {
        const hs::Window* x = window(w);
        return tuple<uint16_t>(x && focusable(*x));
    });
    on<xvt_vobj_get_palet>([this, window](Reply&, uint32_t w) {
        const hs::Window* x = window(w);
        return tuple<uint32_t>(x ? palette_token(x->palette) : 0);
    });
    on<xvt_vobj_set_palet>([this, window](Reply&, uint32_t w, uint32_t token) {
        hs::Window* x = window(w);
        XVT_PALETTE p = token ? palette(token) : NULL_PALETTE;
        // Token 0 removes the window's palette. A nonzero token that cannot be resolved leaves the
        // present one in place.
        if (x && (p || !token)) x->palette = p;
    });
    on<xvt_vobj_set_attr>([this, window](Reply&, uint32_t w, const tsl::wire::AttrValueValue& a) {
        // Id 0 stands for the screen here, so it is not looked up as a window.
        hs::Window* x = w ? window(w) : nullptr;
        // A text value is only noted; nothing is stored in attrs, whose values are numbers.
        if (a.attr == tsl::wire::TSL_ATTR_TEXT_VALUE) {
            d_.note("attribute " + std::to_string(a.attr) + " \"" + text(a.text) + "\"");
            return;
        }
        // Id 0 writes to the screen window's attributes, while an unknown nonzero id writes
        // nowhere. The value is read as signed, so 0xFFFFFFFF is stored as -1.
        if (w == 0 || x) (x ? x->attrs : s_.find(s_.screen_window())->attrs)[a.attr] = long(int32_t(a.value));
    });
    on<xvt_vobj_set_formatter>([this, window](Reply&, uint32_t w, uint32_t formatter) {
        if (window(w)) formatters_[w] = formatter;
    });
    on<xvt_vobj_translate_points>([this](Reply&, uint32_t from, uint32_t to, const std::vector<PNT>& points) {
        WINDOW a = win(from, true), b = win(to, true);
        // Starting from a copy means that a refused translation returns the points unchanged.
        std::vector<PNT> out = points;
        if ((from && !a) || (to && !b)) return tuple(out);
        // Either side may be 0, in which case the screen window's coordinates are used for it.
        s_.translate_points(a ? a : s_.screen_window(), b ? b : s_.screen_window(), out.data(), int(out.size()));
        return tuple(out);
    });
}

}  // namespace dsp
