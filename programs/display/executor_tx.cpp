// Text edits, which this display's text editor carries out. A text edit
// holds paragraphs; the screen wraps them into lines only for an edit made
// with TX_WRAP. A paragraph is read back whole as its line 0.
#include <algorithm>

#include "programs/display/executor_on.h"

namespace dsp {

using on_detail::text;
using S = on_detail::S;

// Registers the text edit handlers, which work at two levels. Changes to the text, selection or
// scroll position resolve the id with tx() and go through s_; most queries and plain settings use
// edit() to reach the hs::TextEdit and touch its fields directly. An id that resolves to nothing
// gives zeros or an empty value, or no effect. An edit becomes known to the application through
// bind_tx, and its id moves from txs_ to released_ when it is destroyed.
void Executor::add_tx() {
    using namespace tsl::rq;
    using std::tuple;

    // Resolves the application's id to a handle and the handle to its record. The result can be
    // null, so callers test it before use.
    auto edit = [this](uint32_t id) -> hs::TextEdit* { return s_.tx(tx(id)); };

    // ---- creation and destruction
    on<xvt_tx_create>([this](Reply&, uint32_t w, const std::optional<RCT>& rect, uint16_t attrs, uint32_t f,
                             int16_t margin, int16_t limit, uint32_t id, uint16_t) {
        WINDOW x = win(w);
        hs::FontSpec* spec = font(f);
        // Window, font and id are all checked before anything is made, so a refused request leaves
        // no edit behind.
        if (!x || !spec || !fresh(id)) return tuple<uint32_t>(0);
        // Without a rectangle the edit fills the client area of its window.
        TXEDIT t = s_.tx_create(x, rect.value_or(s_.client_rect(x)), attrs, *spec, margin, limit);
        return tuple<uint32_t>(bind_tx(id, t) ? id : 0);
    });
    on<xvt_tx_create_def>([this](Reply&, const tsl::wire::WinDefsPtr& defs, uint32_t parent, uint32_t,
                                 uint32_t id, uint16_t) {
        WINDOW x = win(parent);
        if (!x || !defs || !fresh(id)) return tuple<uint32_t>(0);
        // Only the first definition is used here.
        const WIN_DEF& d = defs.get()[0];
        if (d.wtype != WC_TEXTEDIT) {
            d_.violation("a text edit defined by a definition of window type " + std::to_string(d.wtype));
            return tuple<uint32_t>(0);
        }
        // Font ids in a definition are the application's font ids.
        hs::FontSpec spec;
        // A font id of 0 keeps the default FontSpec; a nonzero id that cannot be resolved refuses
        // the edit.
        if (uint32_t f = tsl_handle_bits(d.v.tx.font_id)) {
            hs::FontSpec* named = font(f);
            if (!named) return tuple<uint32_t>(0);
            spec = *named;
        }
        TXEDIT t = s_.tx_create(x, d.rct, d.v.tx.tx_attrib, spec, d.v.tx.margin, d.v.tx.limit, d.v.tx.ctrl_id);
        return tuple<uint32_t>(bind_tx(id, t) ? id : 0);
    });
    on<xvt_tx_destroy>([this](Reply&, uint32_t id) {
        // The handle has to be looked up before the entry is erased, since afterwards the id no
        // longer leads to it.
        if (TXEDIT t = tx(id)) s_.tx_destroy(t);
        if (txs_.erase(id)) released_.insert(id);
    });

    // ---- text
    on<xvt_tx_add_par>([this](Reply&, uint32_t id, int16_t par, const S& t, uint16_t) {
        TXEDIT x = tx(id);
        // The reply is 1 only when the edit exists and the change was accepted.
        return tuple<uint16_t>(x && s_.tx_add_par(x, par, text(t)));
    });
    on<xvt_tx_append>([this](Reply&, uint32_t id, int16_t par, const S& t, uint16_t) {
        TXEDIT x = tx(id);
        return tuple<uint16_t>(x && s_.tx_append(x, par, text(t)));
    });
    on<xvt_tx_clear>([this](Reply&, uint32_t id, uint16_t) {
        TXEDIT x = tx(id);
        return tuple<uint16_t>(x && s_.tx_clear(x));
    });
    on<xvt_tx_set_par>([this](Reply&, uint32_t id, int16_t par, const S& t) {
        TXEDIT x = tx(id);
        return tuple<uint16_t>(x && s_.tx_set_par(x, par, text(t)));
    });
    on<xvt_tx_rem_par>([this](Reply&, uint32_t id, int16_t par) {
        TXEDIT x = tx(id);
        return tuple<uint16_t>(x && s_.tx_rem_par(x, par));
    });
    on<xvt_tx_reset>([this](Reply&, uint32_t id) {
        if (TXEDIT x = tx(id)) s_.tx_clear(x);
    });
    // Action 1 reads the line; action 2 only releases the application's copy.
    on<xvt_tx_get_line>([edit](Reply&, uint32_t id, int16_t par, int16_t, int16_t line) {
        hs::TextEdit* t = edit(id);
        if (!t || par < 0 || size_t(par) >= t->pars.size() || line != 0) return tuple<S, int16_t>(std::nullopt, 0);
        const std::string& s = t->pars[size_t(par)];
        // The text goes back whole, but the length must fit an int16_t: a paragraph of 40000
        // characters is reported as 32767.
        return tuple<S, int16_t>(s, int16_t(std::min<size_t>(s.size(), 0x7FFF)));
    });
    on<xvt_tx_get_num_chars>([edit](Reply&, uint32_t id, int16_t par, int16_t line) {
        hs::TextEdit* t = edit(id);
        bool ok = t && par >= 0 && size_t(par) < t->pars.size() && line <= 0;
        return tuple<uint16_t>(ok ? uint16_t(std::min<size_t>(t->pars[size_t(par)].size(), 0xFFFF)) : 0);
    });
    on<xvt_tx_get_num_lines>([this, edit](Reply&, uint32_t id) {
        hs::TextEdit* t = edit(id);
        // Counts lines as s_.tx_lines lays them out, so it may exceed the number of paragraphs.
        return tuple<uint16_t>(t ? uint16_t(std::min<size_t>(s_.tx_lines(*t).size(), 0xFFFF)) : 0);
    });
    on<xvt_tx_get_num_pars>([edit](Reply&, uint32_t id) {
        hs::TextEdit* t = edit(id);
        return tuple<uint16_t>(t ? uint16_t(t->pars.size()) : 0);
    });
    on<xvt_tx_get_num_par_lines>([edit](Reply&, uint32_t id, int16_t par) {
        hs::TextEdit* t = edit(id);
        return tuple<uint16_t>(t && par >= 0 && size_t(par) < t->pars.size());
    });

    // ---- selection, view and state
    on<xvt_tx_get_sel>([edit](Reply&, uint32_t id) {
        hs::TextEdit* t = edit(id);
        if (!t) return tuple<int16_t, int16_t, int16_t, int16_t, int16_t, int16_t>();
        // Each end is paragraph, line, character, with the line fixed at 0. A selection from
        // paragraph 1, character 4 to paragraph 2, character 7 answers 1, 0, 4, 2, 0, 7.
        return tuple<int16_t, int16_t, int16_t, int16_t, int16_t, int16_t>(
            int16_t(t->sel_par0), 0, int16_t(t->sel_ch0), int16_t(t->sel_par1), 0, int16_t(t->sel_ch1));
    });
    // The two unnamed arguments are the line numbers, ignored because characters are counted from
    // the start of the paragraph.
    on<xvt_tx_set_sel>([this](Reply&, uint32_t id, int16_t p0, int16_t, int16_t c0, int16_t p1, int16_t, int16_t c1) {
        if (TXEDIT x = tx(id)) s_.tx_set_sel(x, p0, c0, p1, c1);
    });
    // The origin: the text is scrolled by whole paragraphs, never sideways.
    on<xvt_tx_get_origin>([edit](Reply&, uint32_t id) {
        hs::TextEdit* t = edit(id);
        return tuple<int16_t, int16_t, int16_t, int16_t>(int16_t(t ? t->top : 0), 0, 0, 0);
    });
    // Scrolls nothing, but still puts the id through the usual lookup.
    on<xvt_tx_scroll_hor>([edit](Reply&, uint32_t id, int16_t) { edit(id); });
    on<xvt_tx_scroll_vert>([this](Reply&, uint32_t id, int16_t delta) {
        if (TXEDIT x = tx(id)) s_.tx_scroll_vert(x, delta);
    });
    on<xvt_tx_is_scroll_update>([](Reply&) { return tuple<uint16_t>(1); });
    on<xvt_tx_get_rect>([edit](Reply&, uint32_t id) {
        hs::TextEdit* t = edit(id);
        return tuple<std::optional<RCT>>(t ? t->rect : RCT{});
    });
    // The view: the rectangle within the margin.
    on<xvt_tx_get_view>([edit](Reply&, uint32_t id) {
        hs::TextEdit* t = edit(id);
        if (!t) return tuple<std::optional<RCT>>(RCT{});
        RCT v = t->rect;
        // The margin is taken off the left side only, and the edge stops at the right one. With
        // left 10 and right 100, a margin of 5 gives 15, while a margin of 200 gives 100, an empty
        // view rather than an inverted one.
        v.left = int16_t(std::min<int>(v.right, v.left + t->margin));
        return tuple<std::optional<RCT>>(v);
    });
    on<xvt_tx_move>([this, edit](Reply&, uint32_t id, const std::optional<RCT>& r) {
        hs::TextEdit* t = edit(id);
        if (!t || !r) return;
        // The old area must be invalidated before the rectangle is replaced, or the place the edit
        // leaves would not be redrawn. The second call covers the new place.
        s_.invalidate(t->win, &t->rect);
        t->rect = *r;
        s_.invalidate(t->win, &t->rect);
    });
    on<xvt_tx_get_win>([this, edit](Reply&, uint32_t id) {
        hs::TextEdit* t = edit(id);
        return tuple<uint32_t>(t ? d_.app_id(t->win) : 0);
    });
    on<xvt_tx_get_active>([this](Reply&) { return tuple<uint32_t>(tx_id(s_.tx_active())); });
    on<xvt_tx_set_active>([this](Reply&, uint32_t id) {
        if (TXEDIT x = tx(id)) s_.tx_set_active(x);
    });
    // The text edits of a window in the order they were made; after the
    // last (or for none given, before the first) comes 0 or the first.
    on<xvt_tx_get_next_tx>([this](Reply&, uint32_t id, uint32_t w) {
        WINDOW x = win(w);
        // Called only to check the id; the search below works on ids and does not need the handle.
        if (id != 0) tx(id);
        std::vector<std::pair<TXEDIT, uint32_t>> of;
        for (const auto& [i, t] : txs_)
            if (const hs::TextEdit* e = s_.tx(t); e && e->win == x) of.emplace_back(t, i);
        // Pairs compare by handle first, so the order follows the handles and not the ids the
        // application chose.
        std::sort(of.begin(), of.end());
        if (id == 0) return tuple<uint32_t>(of.empty() ? 0 : of.front().second);
        auto it = std::find_if(of.begin(), of.end(), [&](const auto& e) { return e.second == id; });
        // If a window's edits are 5, 9 and 12 in that order, id 0 gives 5, 9 gives 12 and 12 gives
        // 0. An id that is not among this window's edits also gives 0.
        return tuple<uint32_t>(it == of.end() || it + 1 == of.end() ? 0 : (it + 1)->second);
    });
    on<xvt_tx_suspend>([edit](Reply&, uint32_t id) {
        if (hs::TextEdit* t = edit(id)) t->suspended = true;
    });
    on<xvt_tx_resume>([edit](Reply&, uint32_t id) {
        if (hs::TextEdit* t = edit(id)) t->suspended = false;
    });

    // ---- settings
    on<xvt_tx_get_attr>([edit](Reply&, uint32_t id) {
        hs::TextEdit* t = edit(id);
        return tuple<int16_t>(t ? int16_t(t->attrs) : 0);
    });
    on<xvt_tx_set_attr>([edit](Reply&, uint32_t id, uint16_t a) {
        if (hs::TextEdit* t = edit(id)) t->attrs = a;
    });
    on<xvt_tx_get_limit>([edit](Reply&, uint32_t id) {
        hs::TextEdit* t = edit(id);
        return tuple<int16_t>(t ? int16_t(t->limit) : 0);
    });
    on<xvt_tx_set_limit>([this](Reply&, uint32_t id, int16_t limit) {
        if (TXEDIT x = tx(id)) s_.tx_set_limit(x, limit);
    });
    on<xvt_tx_get_margin>([edit](Reply&, uint32_t id) {
        hs::TextEdit* t = edit(id);
        return tuple<int16_t>(t ? int16_t(t->margin) : 0);
    });
    on<xvt_tx_set_margin>([edit](Reply&, uint32_t id, int16_t m) {
        // A negative margin becomes 0, so a margin set here cannot push the view's left edge
        // outside the rectangle.
        if (hs::TextEdit* t = edit(id)) t->margin = std::max<int16_t>(m, 0);
    });
    on<xvt_tx_get_tabstop>([edit](Reply&, uint32_t id) {
        hs::TextEdit* t = edit(id);
        return tuple<uint16_t>(t ? uint16_t(t->tabstop) : 0);
    });
    on<xvt_tx_set_tabstop>([edit](Reply&, uint32_t id, int16_t n) {
        // The tab stop is at least 1; 0 and negative values become 1.
        if (hs::TextEdit* t = edit(id)) t->tabstop = std::max<int16_t>(n, 1);
    });
    on<xvt_tx_set_colors>([this, edit](Reply&, uint32_t id, uint32_t fore, uint32_t back, uint32_t frame) {
        hs::TextEdit* t = edit(id);
        if (!t) return;
        t->fore = fore, t->back = back, t->frame = frame;
        s_.invalidate(t->win, &t->rect);
    });
    on<xvt_tx_get_font>([this, edit](Reply&, uint32_t id, uint32_t f, uint16_t) {
        hs::TextEdit* t = edit(id);
        // The edit's font is bound to the id f supplied by the application, and that id is the
        // answer; 0 means no edit or a failed binding.
        return tuple<uint32_t>(t && bind_font(f, t->font) ? f : 0);
    });
    on<xvt_tx_set_font>([this, edit](Reply&, uint32_t id, uint32_t f) {
        hs::TextEdit* t = edit(id);
        hs::FontSpec* spec = font(f);
        if (!t || !spec) return;
        // The specification is copied into the edit, so the edit does not point into the
        // application's font table.
        t->font = *spec;
        s_.invalidate(t->win, &t->rect);
    });
    on<xvt_tx_set_scroll_callback>([this, edit](Reply&, uint32_t id, uint32_t callback) {
        // Stored under the application's id, not the handle, and only when the edit exists.
        if (edit(id)) scroll_callbacks_[id] = callback;
    });
}

}  // namespace dsp
