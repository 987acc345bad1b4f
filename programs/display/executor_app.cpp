// The application family, the clipboard, controls, dialogs from the
// display's resources, the message boxes with a reply of their own, and
// the error-message handlers.
#include "programs/display/executor_on.h"

namespace dsp {

using on_detail::S;
using on_detail::text;
using on_detail::RESOURCE_RECT;

namespace {

// Colour-list actions: set the listed colours, or drop them.
constexpr int16_t COLOR_ACTION_UNSET = 1;

std::string clip_name(int16_t format, const S& name) {
    switch (format) {
        case 0: return "text";
        case 1: return "picture";
        case tsl::wire::TSL_CB_FORMAT_NAMED: return "named:" + text(name);
        default: return "format " + std::to_string(format);
    }
}

}  // namespace

void Executor::add_app() {
    using namespace tsl::rq;
    using std::tuple;
    auto forward = [this](WINDOW w, EVENT* ev) -> long {
        d_.forward_event(w, *ev);
        return 0;
    };

    // ---- application
    on<xvt_app_allow_quit>([](Reply&) {});
    // The application names this display's screen and task windows by its
    // own records; the task window takes its title and menu bar.
    on<xvt_app_create>([this](Reply&, uint32_t handler, const tsl::wire::ConfigPtr& config, uint32_t,
                              const tsl::wire::AppMenuBarValue& bar, uint32_t screen, uint32_t task) {
        if (!bind(screen, s_.screen_window(), 0) || !bind(task, s_.task_window(), handler)) return;
        if (config && config->taskwin_title) s_.set_title(s_.task_window(), config->taskwin_title);
        if (bar.tree) s_.set_menu(s_.task_window(), bar.tree.get());
    });
    // No escape is known to this display: four zeroes and result 0.
    on<xvt_app_escape>([](Reply&, uint16_t, uint32_t) { return tuple<uint32_t, uint32_t, uint32_t, uint32_t, int16_t>(); });
    on<xvt_app_get_default_ctools>(
        [this](Reply&) { return tuple<DRAW_CTOOLS>(s_.draw_ctools(s_.task_window())); });
    // The display program was started without files to open.
    on<xvt_app_get_file>([](Reply&) { return tuple<FILE_SPEC>(FILE_SPEC{}); });
    on<xvt_app_get_files_count>([](Reply&) { return tuple<uint16_t, int16_t>(0, 0); });
    on<xvt_app_set_file_processed>([](Reply&) {});

    // ---- clipboard: opened for reading or writing, one value per format
    on<xvt_cb_open>([this](Reply&, uint16_t writing) {
        if (clipboard_open_) return tuple<int16_t>(0);
        clipboard_open_ = writing != 0;
        return tuple<int16_t>(1);
    });
    on<xvt_cb_close>([this](Reply&) {
        bool was = clipboard_open_.has_value();
        clipboard_open_.reset();
        return tuple<int16_t>(was);
    });
    on<xvt_cb_put_data>([this](Reply&, const tsl::wire::ClipDataValue& v) {
        if (clipboard_open_ != true) {
            d_.violation("clipboard data put while the clipboard is not open for writing");
            return;
        }
        std::vector<uint8_t> data = v.data;
        if (v.format == 1) {
            if (!picts_.count(v.argument)) {
                d_.violation("picture id " + std::to_string(v.argument) + " was never issued");
                return;
            }
            for (int i = 0; i < 4; ++i) data.push_back(uint8_t(v.argument >> (24 - 8 * i)));
        }
        s_.clipboard_put(clip_name(v.format, v.name), std::move(data));
    });
    on<xvt_cb_get_data>([this](Reply&, const tsl::wire::ClipFormatValue& f) {
        const std::vector<uint8_t>* data = clipboard_open_ ? s_.clipboard(clip_name(f.format, f.name)) : nullptr;
        return tuple<std::vector<uint8_t>>(data ? *data : std::vector<uint8_t>());
    });
    on<xvt_cb_has_format>([this](Reply&, const tsl::wire::ClipFormatValue& f) {
        return tuple<int16_t>(s_.clipboard(clip_name(f.format, f.name)) != nullptr);
    });

    // ---- controls
    on<xvt_ctl_check_radio_button>([this](Reply&, uint32_t c, const std::vector<uint32_t>& group) {
        WINDOW x = win(c);
        std::vector<WINDOW> members;
        for (uint32_t g : group)
            if (WINDOW m = win(g)) members.push_back(m);
        if (x) s_.check_radio(x, members);
    });
    on<xvt_ctl_create_def>([this](Reply&, const tsl::wire::WinDefsPtr& defs, uint32_t parent, uint32_t data) {
        WINDOW p = win(parent);
        if (!p || !defs) return;
        const WIN_DEF& d = defs.get()[0];
        std::optional<hs::FontSpec> f = def_font(d);
        if (d.wtype == WC_TEXTEDIT) {
            s_.tx_create(p, d.rct, d.v.tx.tx_attrib, f.value_or(hs::FontSpec{}), d.v.tx.margin, d.v.tx.limit,
                         d.v.tx.ctrl_id);
            return;
        }
        WINDOW c = s_.create_control(d.wtype, d.rct, d.text ? d.text : "", p, d.v.ctl.flags, long(data), d.v.ctl.ctrl_id);
        if (c && d.ctlcolors) s_.set_ctl_colors(c, d.ctlcolors);
        if (c && f) s_.set_ctl_font(c, *f);
    });
    on<xvt_ctl_get_colors>([this](Reply&, uint32_t c) {
        const hs::Window* x = s_.find(win(c));
        return tuple<tsl::wire::ColorList>(x ? tsl::wire::ColorList(x->colors) : std::nullopt);
    });
    // The screen draws every kind of control in the same colours.
    on<xvt_ctl_get_native_colors>([](Reply&, int16_t) {
        std::vector<XVT_COLOR_COMPONENT> c{{XVT_COLOR_FOREGROUND, COLOR_BLACK}, {XVT_COLOR_BACKGROUND, COLOR_WHITE}};
        return tuple<tsl::wire::ColorList>(c);
    });
    on<xvt_ctl_set_colors>([this](Reply&, uint32_t c, const tsl::wire::ColorList& colors, uint16_t action) {
        hs::Window* x = s_.find(win(c));
        if (!x || !colors) return;
        if (int16_t(action) == COLOR_ACTION_UNSET) {
            for (const XVT_COLOR_COMPONENT& k : *colors)
                std::erase_if(x->colors, [&](const XVT_COLOR_COMPONENT& e) { return e.type == k.type; });
            return;
        }
        std::vector<XVT_COLOR_COMPONENT> list(*colors);
        list.push_back({XVT_COLOR_NULL, 0});
        s_.set_ctl_colors(x->handle, list.data());
    });
    on<xvt_ctl_set_font>([this](Reply&, uint32_t c, uint32_t f) {
        WINDOW x = win(c);
        if (hs::FontSpec* spec = font(f); spec && x) s_.set_ctl_font(x, *spec);
    });

    // ---- dialogs of the display's own resources (ids 28001 and above):
    // this display holds no dialog resources, so the dialog is an empty
    // one of the type asked for.
    on<xvt_dlg_create_res>([this, forward](Reply& r, int16_t type, int16_t res, uint32_t mask, uint32_t handler,
                                           uint32_t data, uint32_t id, uint16_t) {
        if (!fresh(id)) return tuple<uint32_t>(0);
        if (res < 28001) d_.violation("dialog resource " + std::to_string(res) + " is the application's own");
        WIN_DEF defs[2]{};
        defs[0].wtype = type;
        defs[0].rct = RESOURCE_RECT;
        defs[1].wtype = W_NONE;
        WINDOW w = s_.create_dialog(defs, long(int32_t(mask)), forward, long(data));
        return tuple<uint32_t>(created(r, id, w, handler, type == WD_MODAL));
    });

    // ---- message boxes with an answer
    on<xvt_dm_post_font_sel>([this](Reply&, uint32_t w, uint32_t f, uint32_t record, uint32_t) {
        win(w, true);
        hs::FontSpec* spec = font(f);
        if (record != 0) known_value(prints_, record, "print record");
        return tuple<int16_t>(spec && s_.font_dialog(*spec));
    });
    on<xvt_dm_post_page_setup>([this](Reply&, uint32_t record) {
        bool ok = known_value(prints_, record, "print record");
        if (ok) s_.post_message("page setup", "");
        return tuple<int16_t>(ok);
    });

    // ---- error-message handlers: the display's errors go to the top one
    on<xvt_errmsg_push_handler>([this](Reply&, uint32_t handler, uint32_t) { error_handlers_.push_back(handler); });
    on<xvt_errmsg_pop_handler>([this](Reply&, uint32_t handler) {
        if (error_handlers_.empty() || error_handlers_.back() != handler)
            d_.violation("an error handler popped that is not the last pushed");
        else
            error_handlers_.pop_back();
        return tuple<>();
    });
}

}  // namespace dsp
