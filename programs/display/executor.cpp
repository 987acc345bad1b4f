/*
 * Requests are dispatched through a table indexed by packet code, and the ids they carry are
 * translated into screen windows, fonts, text edits and palettes. The lookup helpers report a bad
 * id as a violation on the display and return a null value, so a request body can stop without a
 * separate error path. Ids pass one freshness test before they are bound. Windows may vanish from
 * the screen at any moment, so lookups check validity themselves, while sweep() later updates the
 * records and releases replies held for closed windows.
 */
#include "programs/display/executor.h"

#include <algorithm>

#include "programs/display/executor_on.h"

namespace dsp {

Executor::Executor(Display& display) : d_(display), s_(display.screen()) {
    add_app();
    add_ctl();
    add_dm();
    add_dwin();
    add_font();
    add_image();
    add_list();
    add_palet();
    add_scr();
    add_tx();
    add_vobj();
    add_win();
}

// Palettes are destroyed through the screen reference, so the screen must outlive this object.
Executor::~Executor() {
    for (auto& [token, p] : palettes_) s_.palette_destroy(p);
}

tsl::TslDisplayVersion Executor::version() const { return {d_.options_.major, d_.options_.minor}; }

// An attribute stored as zero counts as no mapper, the same as one never set.
bool Executor::has_font_mapper() const {
    const hs::Window* screen = s_.find(s_.screen_window());
    if (!screen) return false;
    auto it = screen->attrs.find(ATTR_FONT_MAPPER);
    return it != screen->attrs.end() && it->second != 0;
}

// The range test must come first because the code comes from the packet and indexes table_. True
// means that a body ran, not that the request succeeded.
bool Executor::run(TSL_PACKET* request) {
    if (request->code >= TSL_REQUEST_COUNT || !table_[request->code].run) return false;
    const Entry& e = table_[request->code];
    e.run(*this, e.body, request);
    return true;
}

void Executor::sweep() {
    // Handles are never reused and a reply is only held for a live window,
    // so nothing can be found dead until some window has gone.
    if (s_.windows_gone() == swept_gone_) return;
    swept_gone_ = s_.windows_gone();
    // Dead entries stay in windows_ with alive cleared, which lets win() tell a gone window from
    // an unknown id and keeps fresh() from accepting the id again. Only the reverse mapping is
    // erased.
    for (auto& [id, w] : d_.windows_)
        if (w.alive && !s_.valid(w.win)) {
            w.alive = false;
            d_.window_ids_.erase(w.win);
        }
    for (auto it = d_.deferred_.begin(); it != d_.deferred_.end();) {
        if (s_.valid(it->first)) {
            ++it;
            continue;
        }
        // The packet is taken out and its entry erased before sending, so a held reply leaves the
        // list exactly once and the iterator is already past it.
        TSL_PACKET* p = it->second;
        it = d_.deferred_.erase(it);
        d_.send(p);
    }
}

// TX_EVENT code 1: the application's window id, then the event, which the
// text editor applies to the window's active text edit.
void Executor::tx_event(TSL_PACKET* p) {
    if (p->code != tsl::rq::TSL_TX_EVENT_CODE) {
        d_.violation("a TX_EVENT packet of unknown code " + std::to_string(p->code));
        return;
    }
    uint32_t id = uint32_t(tsl_packet_get_long(p));
    WindowIds ids(d_);
    EVENT ev{};
    tsl_get_event(p, &ev, &ids);
    // One test after both reads covers the window id and the event, and nothing reaches the editor
    // from a malformed packet.
    if (tsl_packet_is_bad(p)) {
        d_.violation("a malformed TX_EVENT packet");
        return;
    }
    if (WINDOW w = win(id)) s_.tx_process_event(w, ev);
}

// ------------------------------------------------------------------- ids

WINDOW Executor::win(uint32_t id, bool null_ok) {
    if (id == 0 && null_ok) return NULL_WIN;
    auto it = d_.windows_.find(id);
    if (it == d_.windows_.end()) {
        d_.violation("window id " + std::to_string(id) + " was never issued");
        return NULL_WIN;
    }
    // The alive flag changes only in a sweep, so the screen is asked too, in case the window went
    // since the last one.
    if (!it->second.alive || !s_.valid(it->second.win)) {
        d_.violation("window id " + std::to_string(id) + " names a window that is gone");
        return NULL_WIN;
    }
    return it->second.win;
}

bool Executor::fresh(uint32_t id) {
    if (id == 0 || id == 0xFFFFFFFFu) {
        d_.violation("a new object named by the id " + std::to_string(int32_t(id)));
        return false;
    }
    // All kinds of object share one id space: an id bound to a font cannot later name a window,
    // even once that font is released.
    if (d_.windows_.count(id) || d_.fonts_.count(id) || txs_.count(id) || navs_.count(id) || picts_.count(id) ||
        released_.count(id)) {
        d_.violation("id " + std::to_string(id) + " issued a second time");
        return false;
    }
    return true;
}

bool Executor::bind(uint32_t id, WINDOW w, uint32_t handler) {
    // A null window records nothing, so the id remains free for a later object.
    if (!fresh(id) || w == NULL_WIN) return false;
    d_.windows_[id] = {w, handler, true};
    d_.window_ids_[w] = id;
    return true;
}

hs::FontSpec* Executor::font(uint32_t id) {
    auto it = d_.fonts_.find(id);
    if (it == d_.fonts_.end()) {
        d_.violation("font id " + std::to_string(id) +
                     (released_.count(id) ? " names a font that is gone" : " was never issued"));
        return nullptr;
    }
    // The pointer leads into the stored entry: changes through it alter the font itself, and it
    // must not be kept after the entry is erased.
    return &it->second;
}

bool Executor::bind_font(uint32_t id, const hs::FontSpec& spec) {
    if (!fresh(id)) return false;
    d_.fonts_[id] = spec;
    return true;
}

std::optional<hs::FontSpec> Executor::def_font(const WIN_DEF& def) {
    uint32_t id = tsl_handle_bits(tsl_win_def_font(def));
    if (!id) return std::nullopt;
    hs::FontSpec* spec = font(id);
    return spec ? std::optional<hs::FontSpec>(*spec) : std::nullopt;
}

// The array describes the window in entry 0 and its children after it, ending at W_NONE. If entry
// 0 names font 7, a child naming none gets 7, while a child naming 9 gets 9. A child with a bad
// font id causes a violation and falls back to 7.
void Executor::apply_def_fonts(WINDOW w, const WIN_DEF* defs) {
    if (!w || !defs || defs[0].wtype == W_NONE) return;
    std::optional<hs::FontSpec> shared = def_font(defs[0]);
    if (shared) s_.set_ctl_font(w, *shared);
    for (const WIN_DEF* d = defs + 1; d->wtype != W_NONE; ++d) {
        std::optional<hs::FontSpec> own = def_font(*d);
        const std::optional<hs::FontSpec>& f = own ? own : shared;
        if (!f) continue;
        if (d->wtype == WC_TEXTEDIT) {
            if (hs::TextEdit* t = s_.tx(s_.tx_of(w, d->v.tx.ctrl_id))) t->font = *f;
        } else if (XVT_IS_CONTROL_TYPE(d->wtype)) {
            if (WINDOW c = s_.control(w, d->v.ctl.ctrl_id)) s_.set_ctl_font(c, *f);
        }
    }
}

TXEDIT Executor::tx(uint32_t id) {
    auto it = txs_.find(id);
    if (it == txs_.end()) {
        d_.violation("text edit id " + std::to_string(id) +
                     (released_.count(id) ? " names a text edit that is gone" : " was never issued"));
        return NULL_TXEDIT;
    }
    // An entry can outlast its text edit, so finding the id is not enough.
    if (!s_.tx(it->second)) {
        d_.violation("text edit id " + std::to_string(id) + " names a text edit that is gone");
        return NULL_TXEDIT;
    }
    return it->second;
}

bool Executor::bind_tx(uint32_t id, TXEDIT t) {
    if (t == NULL_TXEDIT || !fresh(id)) return false;
    txs_[id] = t;
    return true;
}

// Searches by value; 0 can mean "not found" because fresh() refuses it as an id.
uint32_t Executor::tx_id(TXEDIT t) const {
    for (const auto& [id, x] : txs_)
        if (x == t && t != NULL_TXEDIT) return id;
    return 0;
}

TXEDIT Executor::text_edit(uint32_t id) const {
    auto it = txs_.find(id);
    return it == txs_.end() || !s_.tx(it->second) ? NULL_TXEDIT : it->second;
}

bool Executor::known_value(const std::set<uint32_t>& issued, uint32_t value, const char* kind) {
    if (issued.count(value)) return true;
    d_.violation(std::string(kind) + " " + std::to_string(value) + " was never handed out by this display");
    return false;
}

XVT_PALETTE Executor::palette(uint32_t token) {
    if (!known_value(palette_tokens_, token, "palette")) return NULL_PALETTE;
    // A token that was issued but has no palette now yields null without a violation.
    auto it = palettes_.find(token);
    return it == palettes_.end() ? NULL_PALETTE : it->second;
}

// Asking again for the same palette returns its existing token; new ones count up from 0x5A000001.
uint32_t Executor::palette_token(XVT_PALETTE p) {
    if (p == NULL_PALETTE) return 0;
    for (const auto& [token, x] : palettes_)
        if (x == p) return token;
    uint32_t token = next_palette_++;
    palettes_[token] = p;
    palette_tokens_.insert(token);
    return token;
}

uint32_t Executor::created(Reply& r, uint32_t id, WINDOW w, uint32_t handler, bool modal) {
    if (!bind(id, w, handler)) return 0;
    // A modal window runs until it is closed; its creation returns then.
    if (modal) {
        // The reply is forced because the application waits on it for the modal loop's end, even
        // if the request was flagged as needing none.
        r.force = true;
        r.defer_to = w;
    }
    return id;
}

void Executor::set_colors(hs::Window* x, const tsl::wire::ColorList& colors, int16_t action) {
    constexpr int16_t COLOR_ACTION_UNSET = 1;
    if (!x || !colors) return;
    if (action == COLOR_ACTION_UNSET) {
        // Removal matches on type alone; the colour values in the list are ignored.
        for (const XVT_COLOR_COMPONENT& k : *colors)
            std::erase_if(x->colors, [&](const XVT_COLOR_COMPONENT& e) { return e.type == k.type; });
        return;
    }
    // The list is copied so that the XVT_COLOR_NULL end marker can be added without touching the
    // caller's.
    std::vector<XVT_COLOR_COMPONENT> list(*colors);
    list.push_back({XVT_COLOR_NULL, 0});
    s_.set_ctl_colors(x->handle, list.data());
}

// System attributes take precedence over the window's own. A result of 0 may mean unset, stored as
// zero, or no such window.
uint32_t Executor::attribute(WINDOW w, uint16_t attr) const {
    if (std::optional<long> v = s_.system_attribute(attr)) return uint32_t(*v);
    const hs::Window* x = s_.find(w);
    if (x) {
        auto it = x->attrs.find(attr);
        if (it != x->attrs.end()) return uint32_t(it->second);
    }
    return 0;
}

}  // namespace dsp
