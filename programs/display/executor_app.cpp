// The application family and the clipboard: quitting, escapes, the default
// drawing tools, the files the application was started with.
#include "programs/display/executor_on.h"

namespace dsp {

using on_detail::text;
using S = on_detail::S;

namespace {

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

    on<xvt_app_process_pending_events>([this](Reply&) {
        s_.dispatch();
        return tuple<>();
    });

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
    // Escape 4000 with a print record of this display answers its page
    // size (printable height and width in pixels); anything else four
    // zeroes. The result is always 0.
    on<xvt_app_escape>([this](Reply&, uint16_t code, uint32_t record) {
        using Answer = tuple<uint32_t, uint32_t, uint32_t, uint32_t, int16_t>;
        if (code != 4000 || !prints_.count(record)) return Answer();
        return Answer(PAGE_HEIGHT, PAGE_WIDTH, 0, 0, 0);
    });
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
}

}  // namespace dsp
