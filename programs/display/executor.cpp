#include "programs/display/executor.h"

#include <algorithm>

#include "programs/display/executor_on.h"

namespace dsp {

using on_detail::cut;
using on_detail::text;
using S = on_detail::S;

Executor::Executor(Display& display) : d_(display), s_(display.screen()) {
    add_core();
    add_app();
    add_draw();
    add_lists();
    add_palettes();
    add_screen();
    add_text();
    add_windows();
}

Executor::~Executor() {
    for (auto& [token, p] : palettes_) s_.palette_destroy(p);
}

tsl::TslDisplayVersion Executor::version() const { return {d_.options_.major, d_.options_.minor}; }

bool Executor::run(TSL_PACKET* request) {
    if (request->code >= TSL_REQUEST_COUNT || !table_[request->code]) return false;
    table_[request->code](request);
    return true;
}

void Executor::sweep() {
    // Handles are never reused and a reply is only held for a live window,
    // so nothing can be found dead until some window has gone.
    if (s_.windows_gone() == swept_gone_) return;
    swept_gone_ = s_.windows_gone();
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
    if (d_.windows_.count(id) || d_.fonts_.count(id) || txs_.count(id) || navs_.count(id) || picts_.count(id) ||
        released_.count(id)) {
        d_.violation("id " + std::to_string(id) + " issued a second time");
        return false;
    }
    return true;
}

bool Executor::bind(uint32_t id, WINDOW w, uint32_t handler) {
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
    auto it = palettes_.find(token);
    return it == palettes_.end() ? NULL_PALETTE : it->second;
}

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
        r.force = true;
        r.defer_to = w;
    }
    return id;
}

uint32_t Executor::attribute(WINDOW w, uint16_t attr) const {
    switch (attr) {
        case ATTR_BACK_COLOR: return COLOR_WHITE;
        case ATTR_SCREEN_HEIGHT: return uint32_t(s_.height());
        case ATTR_SCREEN_WIDTH: return uint32_t(s_.width());
        case ATTR_ICON_WIDTH:
        case ATTR_ICON_HEIGHT: return 32;
        case ATTR_TITLE_HEIGHT:
        case ATTR_DOC_TITLE_HEIGHT:
        case ATTR_MENU_HEIGHT: return 20;
        case ATTR_FRAME_WIDTH:
        case ATTR_FRAME_HEIGHT: return 4;
        default: {
            const hs::Window* x = s_.find(w);
            if (x) {
                auto it = x->attrs.find(attr);
                if (it != x->attrs.end()) return uint32_t(it->second);
            }
            return 0;
        }
    }
}

// ------------------------------------------------------------- requests

void Executor::add_core() {
    using namespace tsl::rq;
    using std::tuple;
    auto forward = [this](WINDOW w, EVENT* ev) -> long {
        d_.forward_event(w, *ev);
        return 0;
    };

    // ---- fonts
    on<xvt_font_create>([this](Reply&, uint32_t f, uint16_t) { return tuple<uint32_t>(bind_font(f, {}) ? 1 : 0); });
    on<xvt_font_map>([this](Reply&, uint32_t f, uint32_t w) {
        font(f);
        win(w, true);
        return tuple<>();
    });
    on<xvt_font_set_family>([this](Reply&, uint32_t f, const S& fam) {
        if (hs::FontSpec* x = font(f)) x->family = fam ? *fam : "system";
    });
    on<xvt_font_set_native_desc>([this](Reply&, uint32_t f, const S&) { font(f); });
    on<xvt_font_set_size>([this](Reply&, uint32_t f, uint32_t size) {
        if (hs::FontSpec* x = font(f)) x->size = int(std::clamp<uint32_t>(size, 1, 400));
    });
    on<xvt_font_set_style>([this](Reply&, uint32_t f, uint32_t style) {
        if (hs::FontSpec* x = font(f)) *x = hs::font_spec(x->family, x->size, style);
    });
    on<xvt_event_get_font>([this](Reply&, uint32_t f, uint16_t) { return tuple<uint32_t>(bind_font(f, {}) ? 1 : 0); });
    on<font_assoc>([this](Reply&, uint32_t f, uint32_t) { bind_font(f, {}); });
    on<xvt_ctl_get_font>([this](Reply&, uint32_t c, uint32_t f, uint16_t) {
        WINDOW w = win(c);
        const hs::Window* x = s_.find(w);
        return tuple<uint32_t>(x && bind_font(f, x->ctl_font) ? 1 : 0);
    });
    on<xvt_dwin_set_font>([this](Reply&, uint32_t w, uint32_t f) {
        WINDOW x = win(w);
        if (hs::FontSpec* spec = font(f); spec && x) s_.set_font(x, *spec);
    });

    // ---- windows and dialogs
    on<xvt_win_create>([this, forward](Reply&, int16_t type, const std::optional<RCT>& rect, const S& title,
                                       uint32_t parent, uint32_t flags, uint32_t mask, uint32_t handler,
                                       uint32_t data, uint32_t id, const tsl::wire::MenuTreePtr& menu, uint16_t) {
        WINDOW p = win(parent, true);
        if (parent != 0 && p == NULL_WIN) return tuple<uint32_t>(0);
        if (!fresh(id)) return tuple<uint32_t>(0);
        RCT r = rect.value_or(RCT{0, 0, 200, 300});
        WINDOW w = s_.create_window(type, r, text(title), p, long(flags), long(int32_t(mask)), forward, long(data),
                                    menu.get());
        return tuple<uint32_t>(bind(id, w, handler) ? id : 0);
    });
    on<xvt_dlg_create_def>([this, forward](Reply& r, const tsl::wire::WinDefsPtr& defs, uint32_t mask,
                                           uint32_t handler, uint32_t data, uint32_t id, uint16_t) {
        if (!fresh(id) || !defs) return tuple<uint32_t>(0);
        WINDOW w = s_.create_dialog(defs.get(), long(int32_t(mask)), forward, long(data));
        if (!bind(id, w, handler)) return tuple<uint32_t>(0);
        apply_def_fonts(w, defs.get());
        // A modal dialog runs until it is closed; its creation returns then.
        if (defs.get()[0].wtype == WD_MODAL) {
            r.force = true;
            r.defer_to = w;
        }
        return tuple<uint32_t>(id);
    });
    on<xvt_win_process_modal>([this](Reply& r, uint32_t w) {
        r.defer_to = win(w);
        return tuple<>();
    });
    on<xvt_app_process_pending_events>([this](Reply&) {
        s_.dispatch();
        return tuple<>();
    });
    on<xvt_vobj_destroy>([this](Reply& r, uint32_t w) {
        if (WINDOW x = win(w)) s_.destroy(x);
        // Displays older than 2.2 in both numbers are not waited for.
        r.skip = d_.options_.major < 2 && d_.options_.minor < 2;
        return tuple<>();
    });
    on<xvt_win_get_ctl>([this](Reply&, uint32_t parent, uint16_t ctl, uint32_t id, uint16_t) {
        WINDOW p = win(parent);
        WINDOW c = p ? s_.control(p, int16_t(ctl)) : NULL_WIN;
        if (!c || !fresh(id)) return tuple<uint32_t>(0);
        d_.windows_[id] = {c, 0, true};
        d_.window_ids_[c] = id;
        return tuple<uint32_t>(id);
    });
    on<xvt_win_set_cursor>([this](Reply&, uint32_t w, int16_t c) {
        if (WINDOW x = win(w, true)) s_.set_cursor(x, c);
    });
    on<xvt_win_set_event_mask>([this](Reply&, uint32_t w, uint32_t mask) {
        if (WINDOW x = win(w)) s_.set_event_mask(x, long(int32_t(mask)));
    });
    // Loading a library named by the other side is never done here.
    on<xvt_win_set_handler_external>([this](Reply&, uint32_t w, const S&, const S&) {
        win(w);
        return tuple<uint16_t>(0);
    });
    on<image_return>([](Reply&) { return tuple<>(); });
    on<xvt_win_trap_pointer>([this](Reply&, uint32_t w) {
        if (WINDOW x = win(w)) s_.trap_pointer(x);
    });
    on<xvt_win_release_pointer>([this](Reply&) { s_.release_pointer(); });
    on<xvt_scr_beep>([this](Reply&) { s_.beep(); });

    // ---- view objects
    on<xvt_vobj_get_attr>([this](Reply&, uint32_t w, uint16_t attr) {
        return tuple<uint32_t>(attribute(win(w, true), attr));
    });
    on<xvt_vobj_get_client_rect>([this](Reply&, uint32_t w) {
        WINDOW x = win(w, true);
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
        auto it = d_.windows_.find(w);
        if (it == d_.windows_.end()) d_.violation("window id " + std::to_string(w) + " was never issued");
        return tuple<uint16_t>(it != d_.windows_.end() && it->second.alive && s_.valid(it->second.win));
    });
    on<xvt_vobj_move>([this](Reply&, uint32_t w, const std::optional<RCT>& r) {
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

    // ---- controls
    on<xvt_ctl_create>([this](Reply&, int16_t type, const std::optional<RCT>& rect, const S& title, uint32_t parent,
                              uint32_t flags, uint32_t data, int16_t id) {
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

    // ---- message boxes
    on<xvt_dm_post_ask>([this](Reply&, const S& b1, const S& b2, const S& b3, const S& msg) {
        return tuple<int16_t>(int16_t(s_.ask(text(b1), text(b2), text(b3), text(msg))));
    });
    on<xvt_dm_post_string_prompt>([this](Reply&, const S& msg, uint16_t size, const S& def) {
        std::optional<std::string> a = s_.prompt(text(msg), text(def));
        return tuple<S>(a ? cut(*a, size) : S());
    });
    on<xvt_dm_post_about_box>([this](Reply&) {
        s_.post_message("about", "");
        return tuple<>();
    });
    auto box = [this](const char* kind) {
        return [this, kind](Reply&, const S& msg) {
            s_.post_message(kind, text(msg));
            return tuple<>();
        };
    };
    on<xvt_dm_post_error>(box("error"));
    on<xvt_dm_post_fatal_exit>(box("fatal"));
    on<xvt_dm_post_message>(box("message"));
    on<xvt_dm_post_note>(box("note"));
    on<xvt_dm_post_warning>(box("warning"));

    // ---- drawing
    on<xvt_dwin_clear>([this](Reply&, uint32_t w, uint32_t c) {
        if (WINDOW x = win(w)) s_.clear(x, c);
    });
    auto arc = [this](bool pie) {
        return [this, pie](Reply&, uint32_t w, const std::optional<RCT>& r, int16_t sx, int16_t sy, int16_t ex,
                           int16_t ey) {
            WINDOW x = win(w);
            if (!x || !r) return;
            PNT a{sy, sx}, b{ey, ex};
            pie ? s_.draw_pie(x, *r, a, b) : s_.draw_arc(x, *r, a, b);
        };
    };
    on<xvt_dwin_draw_arc>(arc(false));
    on<xvt_dwin_draw_pie>(arc(true));
    on<xvt_dwin_draw_line>([this](Reply&, uint32_t w, const PNT& p) {
        if (WINDOW x = win(w)) s_.draw_line(x, p);
    });
    on<xvt_dwin_draw_set_pos>([this](Reply&, uint32_t w, const PNT& p) {
        if (WINDOW x = win(w)) s_.draw_set_pos(x, p);
    });
    on<xvt_dwin_draw_oval>([this](Reply&, uint32_t w, const std::optional<RCT>& r) {
        if (WINDOW x = win(w); x && r) s_.draw_oval(x, *r);
    });
    on<xvt_dwin_draw_rect>([this](Reply&, uint32_t w, const std::optional<RCT>& r) {
        if (WINDOW x = win(w); x && r) s_.draw_rect(x, *r);
    });
    on<xvt_dwin_draw_roundrect>([this](Reply&, uint32_t w, const std::optional<RCT>& r, int16_t ow, int16_t oh) {
        if (WINDOW x = win(w); x && r) s_.draw_round_rect(x, *r, ow, oh);
    });
    on<xvt_dwin_draw_polygon>([this](Reply&, uint32_t w, const std::vector<PNT>& pts) {
        if (WINDOW x = win(w)) s_.draw_polygon(x, pts.data(), int(pts.size()));
    });
    on<xvt_dwin_draw_polyline>([this](Reply&, uint32_t w, const std::vector<PNT>& pts) {
        if (WINDOW x = win(w)) s_.draw_polyline(x, pts.data(), int(pts.size()));
    });
    on<xvt_dwin_draw_text>([this](Reply&, uint32_t w, int16_t x, int16_t y, const S& t, int16_t len) {
        WINDOW h = win(w);
        if (!h || !t) return;
        std::string_view v(*t);
        if (len >= 0 && size_t(len) < v.size()) v = v.substr(0, size_t(len));
        s_.draw_text(h, x, y, v);
    });
    on<xvt_dwin_scroll_rect>([this](Reply&, uint32_t w, const std::optional<RCT>& r, int16_t dh, int16_t dv) {
        if (WINDOW x = win(w); x && r) s_.scroll_rect(x, *r, dh, dv);
    });
    on<xvt_dwin_set_back_color>([this](Reply&, uint32_t w, uint32_t c) {
        if (WINDOW x = win(w)) s_.set_back_color(x, c);
    });
    on<xvt_dwin_set_fore_color>([this](Reply&, uint32_t w, uint32_t c) {
        if (WINDOW x = win(w)) s_.set_fore_color(x, c);
    });
    on<xvt_dwin_set_cbrush>([this](Reply&, uint32_t w, const CBRUSH& b) {
        if (WINDOW x = win(w)) s_.set_cbrush(x, b);
    });
    on<xvt_dwin_set_cpen>([this](Reply&, uint32_t w, const CPEN& p) {
        if (WINDOW x = win(w)) s_.set_cpen(x, p);
    });
    on<xvt_dwin_set_clip>([this](Reply&, uint32_t w, const std::optional<RCT>& r) {
        if (WINDOW x = win(w)) s_.set_clip(x, r ? &*r : nullptr);
    });
    on<xvt_dwin_set_draw_ctools>([this](Reply&, uint32_t w, const DRAW_CTOOLS& t) {
        if (WINDOW x = win(w)) s_.set_draw_ctools(x, t);
    });
    on<xvt_dwin_get_draw_ctools>([this](Reply&, uint32_t w) {
        WINDOW x = win(w);
        return tuple<DRAW_CTOOLS>(x ? s_.draw_ctools(x) : DRAW_CTOOLS{});
    });
    on<xvt_dwin_set_draw_mode>([this](Reply&, uint32_t w, int16_t m) {
        if (WINDOW x = win(w)) s_.set_draw_mode(x, m);
    });

    // ---- images: pictures by the application's image id; their pixels
    // come as IMAGE packets right behind the draw that needs them.
    on<xvt_image_create>([this](Reply&, int16_t format, int16_t width, int16_t height, uint32_t id, uint16_t) {
        if (id == 0 || id == 0xFFFFFFFFu || d_.images_.count(id)) {
            d_.violation("image id " + std::to_string(int32_t(id)) + " cannot name a new image");
            return tuple<uint32_t>(0);
        }
        XVT_LIMAGE image = xvt_limage_create(format, std::clamp<int16_t>(width, 0, 4096),
                                             std::clamp<int16_t>(height, 0, 4096));
        if (!image) return tuple<uint32_t>(0);
        d_.images_[id] = image;
        return tuple<uint32_t>(id);
    });
    on<xvt_image_destroy>([this](Reply&, uint32_t id) {
        auto it = d_.images_.find(id);
        if (it == d_.images_.end()) {
            d_.violation("image id " + std::to_string(id) + " was never issued");
            return;
        }
        xvt_limage_destroy(it->second);
        d_.images_.erase(it);
    });
    on<xvt_dwin_draw_image>([this](Reply&, uint32_t w, uint32_t id, const std::optional<RCT>& dest,
                                   const std::optional<RCT>& source, uint16_t pixels_follow, uint16_t) {
        if (!win(w)) return;
        if (!pixels_follow && !d_.images_.count(id)) {
            d_.violation("image id " + std::to_string(id) + " was never issued");
            return;
        }
        d_.draw_image(w, id, dest, source, pixels_follow != 0);
    });
}

}  // namespace dsp
