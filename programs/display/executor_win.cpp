// Windows and dialogs: creation by type, from definitions and from the
// display's resources, modal loops, event masks, cursors, the pointer trap,
// control colours and fonts, carets, listings of a window's children.
#include "programs/display/dialog_resources.h"
#include "programs/display/executor_on.h"

#include <vector>

namespace dsp {

using on_detail::text;
using S = on_detail::S;
using on_detail::RESOURCE_RECT;

// Registers the handlers that create windows and dialogs and manage their state and children.
// Creation checks the parent and the proposed id first, builds the object in s_ with forward as
// its event handler, then ties it to the id through bind() or created(). A modal dialog also has
// its reply deferred until it closes. The remaining handlers resolve an id and read or change the
// window it names.
void Executor::add_win() {
    using namespace tsl::rq;
    using std::tuple;

    // Given to the windows and dialogs made below, so that their events go on to the application.
    // The application's own handler number is passed to bind() or created() instead.
    auto forward = [this](WINDOW w, EVENT* ev) -> long {
        d_.forward_event(w, *ev);
        return 0;
    };
    auto window = [this](uint32_t id) { return s_.find(win(id)); };

    // ---- windows and dialogs
    on<xvt_win_create>([this, forward](Reply&, int16_t type, const std::optional<RCT>& rect, const S& title,
                                       uint32_t parent, uint32_t flags, uint32_t mask, uint32_t handler,
                                       uint32_t data, uint32_t id, const tsl::wire::MenuTreePtr& menu, uint16_t) {
        WINDOW p = win(parent, true);
        // Parent 0 means no parent and is allowed; a nonzero parent that cannot be resolved is
        // refused before anything is made.
        if (parent != 0 && p == NULL_WIN) return tuple<uint32_t>(0);
        if (!fresh(id)) return tuple<uint32_t>(0);
        // A missing rectangle becomes one 300 wide and 200 high at the origin.
        RCT r = rect.value_or(RCT{0, 0, 200, 300});
        // The mask goes through int32_t so that its top bit is carried upwards where long is
        // wider: 0xFFFFFFFF becomes -1, with all bits set.
        WINDOW w = s_.create_window(type, r, text(title), p, long(flags), long(int32_t(mask)), forward, long(data),
                                    menu.get());
        return tuple<uint32_t>(bind(id, w, handler) ? id : 0);
    });
    on<xvt_dlg_create_def>([this, forward](Reply& r, const tsl::wire::WinDefsPtr& defs, uint32_t mask,
                                           uint32_t handler, uint32_t data, uint32_t id, uint16_t) {
        if (!fresh(id) || !defs) return tuple<uint32_t>(0);
        WINDOW w = s_.create_dialog(defs.get(), long(int32_t(mask)), forward, long(data));
        // The id is bound before the modal step below, so it already names the dialog when the
        // creation is forwarded.
        if (!bind(id, w, handler)) return tuple<uint32_t>(0);
        apply_def_fonts(w, defs.get());
        // A modal dialog runs until it is closed; its creation returns then.
        if (defs.get()[0].wtype == WD_MODAL) {
            r.force = true;
            // Ties the reply to the dialog. The application hears of the creation through
            // forward_create, because the reply itself comes only at the end.
            r.defer_to = w;
            d_.forward_create(w);
        }
        return tuple<uint32_t>(id);
    });
    on<xvt_win_process_modal>([this](Reply& r, uint32_t w) {
        // The same deferral as for a modal dialog, applied to a window that already exists.
        r.defer_to = win(w);
        return tuple<>();
    });
    on<xvt_win_get_ctl>([this](Reply&, uint32_t parent, uint16_t ctl, uint32_t id, uint16_t) {
        WINDOW p = win(parent);
        WINDOW c = p ? s_.control(p, int16_t(ctl)) : NULL_WIN;
        if (!c || !fresh(id)) return tuple<uint32_t>(0);
        // Both maps are written so that id and handle lead to each other. From then on app_id()
        // finds the control, and xvt_win_list_wins names it by this id instead of its control id.
        // The handler is 0.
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
        // The id is still looked up; the reply 0 says that no handler was set.
        win(w);
        return tuple<uint16_t>(0);
    });
    on<xvt_win_trap_pointer>([this](Reply&, uint32_t w) {
        if (WINDOW x = win(w)) s_.trap_pointer(x);
    });
    on<xvt_win_release_pointer>([this](Reply&) { s_.release_pointer(); });

    // ---- dialogs of the display's own resources (ids 28001 and above):
    // one this display holds comes with its controls; any other is an
    // empty dialog. Either is of the type asked for.
    on<xvt_dlg_create_res>([this, forward](Reply& r, int16_t type, int16_t res, uint32_t mask, uint32_t handler,
                                           uint32_t data, uint32_t id, uint16_t) {
        if (!fresh(id)) return tuple<uint32_t>(0);
        if (res < 28001) d_.violation("dialog resource " + std::to_string(res) + " is the application's own");
        std::vector<WIN_DEF> defs;
        // A number below 28001 is reported but not refused: it is not looked up, so the dialog
        // comes out empty.
        if (const WIN_DEF* held = res >= 28001 ? dialog_resource(res) : nullptr) {
            // The entries are copied because the first one's type is overwritten below, which must
            // not alter the held resource.
            for (const WIN_DEF* d = held; d->wtype != W_NONE; ++d) defs.push_back(*d);
        } else {
            WIN_DEF empty{};
            empty.rct = RESOURCE_RECT;
            defs.push_back(empty);
        }
        defs[0].wtype = type;
        // create_dialog gets only a pointer, so the list has to end with a W_NONE entry. The
        // copying loop stops before the original one, and the empty dialog never had one.
        defs.push_back(WIN_DEF{});
        defs.back().wtype = W_NONE;
        WINDOW w = s_.create_dialog(defs.data(), long(int32_t(mask)), forward, long(data));
        const uint32_t made = created(r, id, w, handler, type == WD_MODAL);
        // Forwarded only if the dialog was made and bound; created() returns 0 otherwise.
        if (made && type == WD_MODAL) d_.forward_create(w);
        return tuple<uint32_t>(made);
    });

    // ---- creation from definitions and resources
    on<xvt_win_create_def>([this, forward](Reply& r, const tsl::wire::WinDefsPtr& defs, uint32_t parent, uint32_t mask,
                                           uint32_t handler, uint32_t data, uint32_t id, uint16_t) {
        WINDOW p = win(parent, true);
        if ((parent != 0 && !p) || !defs || !fresh(id)) return tuple<uint32_t>(0);
        const WIN_DEF* d = defs.get();
        WINDOW w = NULL_WIN;
        // Dialogs take their controls from the same definition list, so they need none of the
        // child creation below. The parent is checked above but not passed on.
        if (XVT_IS_DIALOG_TYPE(d->wtype)) {
            w = s_.create_dialog(d, long(int32_t(mask)), forward, long(data));
            apply_def_fonts(w, d);
            return tuple<uint32_t>(created(r, id, w, handler, d->wtype == WD_MODAL));
        }
        // What is neither dialog nor window, such as a control, cannot head a definition list.
        if (!XVT_IS_WINDOW_TYPE(d->wtype)) {
            d_.violation("a window defined by a definition of type " + std::to_string(d->wtype));
            return tuple<uint32_t>(0);
        }
        w = s_.create_window(d->wtype, d->rct, d->text ? d->text : "", p, d->v.win.flags, long(int32_t(mask)),
                             forward, long(data), d->v.win.menu_p);
        // Checked before the loop, since the children are created inside this window.
        if (!w) return tuple<uint32_t>(0);
        // The first entry is the window itself; its children follow up to the W_NONE entry.
        // Entries that are neither text edits nor controls are passed over.
        for (const WIN_DEF* c = d + 1; c->wtype != W_NONE; ++c) {
            // Text edits are tested first because their settings are in v.tx, while those of the
            // other controls are in v.ctl. They start with a default font.
            if (c->wtype == WC_TEXTEDIT)
                s_.tx_create(w, c->rct, c->v.tx.tx_attrib, {}, c->v.tx.margin, c->v.tx.limit, c->v.tx.ctrl_id);
            else if (XVT_IS_CONTROL_TYPE(c->wtype))
                s_.create_control(c->wtype, c->rct, c->text ? c->text : "", w, c->v.ctl.flags, 0, c->v.ctl.ctrl_id);
        }
        // Runs after the loop, when the children that the definitions describe exist.
        apply_def_fonts(w, d);
        return tuple<uint32_t>(created(r, id, w, handler, false));
    });
    // This display holds no window resources: the window is an empty
    // document window.
    on<xvt_win_create_res>([this, forward](Reply& r, uint16_t res, uint32_t parent, uint32_t mask, uint32_t handler,
                                           uint32_t data, uint32_t id, uint16_t) {
        WINDOW p = win(parent, true);
        if ((parent != 0 && !p) || !fresh(id)) return tuple<uint32_t>(0);
        // Reported but not refused: the empty window is made all the same.
        if (res < 28001) d_.violation("window resource " + std::to_string(res) + " is the application's own");
        WINDOW w = s_.create_window(W_DOC, RESOURCE_RECT, "", p, 0, long(int32_t(mask)), forward, long(data));
        return tuple<uint32_t>(created(r, id, w, handler, false));
    });

    // ---- control colours and fonts of a window
    on<xvt_win_get_ctl_colors>([window](Reply&, uint32_t w) {
        const hs::Window* x = window(w);
        // An unknown window answers no list at all, which differs from an empty list of colours.
        return tuple<tsl::wire::ColorList>(x ? tsl::wire::ColorList(x->colors) : std::nullopt);
    });
    on<xvt_win_set_ctl_colors>([this, window](Reply&, uint32_t w, const tsl::wire::ColorList& colors, int16_t action) {
        set_colors(window(w), colors, action);
    });
    on<xvt_win_get_ctl_font>([this, window](Reply&, uint32_t w, uint32_t f, uint16_t) {
        const hs::Window* x = window(w);
        return tuple<uint32_t>(x && bind_font(f, x->ctl_font) ? f : 0);
    });
    on<xvt_win_set_ctl_font>([this](Reply&, uint32_t w, uint32_t f) {
        WINDOW x = win(w);
        // Both the font and the window must resolve; otherwise the present font stays.
        if (hs::FontSpec* spec = font(f); spec && x) s_.set_ctl_font(x, *spec);
    });

    // ---- state
    on<xvt_win_get_cursor>([window](Reply&, uint32_t w) {
        const hs::Window* x = window(w);
        // An unknown window answers the arrow cursor.
        return tuple<int16_t>(x ? x->cursor : int16_t(CURSOR_ARROW));
    });
    on<xvt_win_get_event_mask>([window](Reply&, uint32_t w) {
        const hs::Window* x = window(w);
        return tuple<uint32_t>(x ? uint32_t(x->mask) : 0);
    });
    on<xvt_win_has_menu>([window](Reply&, uint32_t w) {
        const hs::Window* x = window(w);
        return tuple<uint16_t>(x && !x->menu.empty());
    });
    on<xvt_win_set_doc_title>([window](Reply&, uint32_t w, const S& t) {
        if (hs::Window* x = window(w)) x->doc_title = text(t);
    });
    on<xvt_win_set_caret_pos>([window](Reply&, uint32_t w, const PNT& p) {
        if (hs::Window* x = window(w)) x->caret_pos = p;
    });
    on<xvt_win_set_caret_size>([window](Reply&, uint32_t w, int16_t width, int16_t height) {
        if (hs::Window* x = window(w)) x->caret_width = width, x->caret_height = height;
    });
    on<xvt_win_set_caret_visible>([window](Reply&, uint32_t w, uint16_t on) {
        if (hs::Window* x = window(w)) x->caret_visible = on != 0;
    });

    // ---- children
    on<xvt_win_get_tx>([this](Reply&, uint32_t parent, uint16_t ctl, uint32_t id, uint16_t) {
        WINDOW p = win(parent);
        // The edit is found by its control id within the parent; the proposed id is bound only if
        // there is one.
        TXEDIT t = p ? s_.tx_of(p, int16_t(ctl)) : NULL_TXEDIT;
        if (!t) return tuple<uint32_t>(0);
        return tuple<uint32_t>(bind_tx(id, t) ? id : 0);
    });
    // Controls and child windows in the order they were made; a control the
    // application never looked up goes by its id (window 0).
    on<xvt_win_list_wins>([this, window](Reply&, uint32_t w) {
        tsl::wire::WindowListing out;
        const hs::Window* x = window(w);
        if (!x) return tuple(out);
        std::vector<tsl::wire::SListItem> list;
        for (WINDOW k : x->children) {
            const hs::Window* c = s_.find(k);
            // Pixmaps and print pages are windows inside the display, but they are not listed as
            // children.
            if (!c || c->type == W_PIXMAP || c->type == W_PRINT) continue;
            uint32_t id = d_.app_id(k);
            bool control = XVT_IS_CONTROL_TYPE(c->type);
            list.push_back({c->title, id});
            // Entries are pushed in step with the list, so the same index describes the same
            // child. A control with id 7 that was never looked up gives {0, 7}; once looked up as
            // window 40 it gives {40, -1}, the form a child window has too.
            out.entries.push_back({id, control && !id ? c->ctl_id : int16_t(-1)});
        }
        out.list = std::move(list);
        return tuple(out);
    });
}

}  // namespace dsp
