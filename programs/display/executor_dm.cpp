// Dialog-manager boxes (messages, questions, string prompts, the font and
// page-setup dialogs, the about box) and the error-message handlers.
#include "programs/display/executor_on.h"

namespace dsp {

using on_detail::cut;
using on_detail::text;
using S = on_detail::S;

// Registers the handlers for dialog boxes and for the stack of error handlers.
void Executor::add_dm() {
    using namespace tsl::rq;
    using std::tuple;

    // Builds the handler shared by the plain message boxes. It stores kind as a bare pointer, so
    // callers must pass a string that outlives the handler, as the literals below do.
    auto box = [this](const char* kind) {
        return [this, kind](Reply&, const S& msg) {
            s_.post_message(kind, text(msg));
            return tuple<>();
        };
    };

    // ---- message boxes
    on<xvt_dm_post_ask>([this](Reply&, const S& b1, const S& b2, const S& b3, const S& msg) {
        return tuple<int16_t>(int16_t(s_.ask(text(b1), text(b2), text(b3), text(msg))));
    });
    on<xvt_dm_post_string_prompt>([this](Reply&, const S& msg, uint16_t size, const S& def) {
        std::optional<std::string> a = s_.prompt(text(msg), text(def));
        // A prompt without an answer returns a null string, while an empty entry returns a string;
        // an entry is cut to the size the application gave.
        return tuple<S>(a ? cut(*a, size) : S());
    });
    on<xvt_dm_post_about_box>([this](Reply&) {
        s_.post_message("about", "");
        return tuple<>();
    });
    on<xvt_dm_post_error>(box("error"));
    on<xvt_dm_post_fatal_exit>(box("fatal"));
    on<xvt_dm_post_message>(box("message"));
    on<xvt_dm_post_note>(box("note"));
    on<xvt_dm_post_warning>(box("warning"));

    // ---- message boxes with an answer
    on<xvt_dm_post_font_sel>([this](Reply&, uint32_t w, uint32_t f, uint32_t record, uint32_t) {
        win(w, true);
        hs::FontSpec* spec = font(f);
        // Record 0 skips the check. The check does not alter the answer, which depends on the font
        // id and the dialog.
        if (record != 0) known_value(prints_, record, "print record");
        return tuple<int16_t>(spec && s_.font_dialog(*spec));
    });
    on<xvt_dm_post_page_setup>([this](Reply&, uint32_t record) {
        // Here record 0 gets no exemption: an unknown record shows no box and answers 0.
        bool ok = known_value(prints_, record, "print record");
        if (ok) s_.post_message("page setup", "");
        return tuple<int16_t>(ok);
    });

    // ---- error-message handlers: the display's errors go to the top one
    on<xvt_errmsg_push_handler>([this](Reply&, uint32_t handler, uint32_t) { error_handlers_.push_back(handler); });
    on<xvt_errmsg_pop_handler>([this](Reply&, uint32_t handler) {
        // Handlers must be popped in reverse order. After pushing 5 and 7, popping 5 is a
        // violation and leaves both in place; popping 7 leaves 5.
        if (error_handlers_.empty() || error_handlers_.back() != handler)
            d_.violation("an error handler popped that is not the last pushed");
        else
            error_handlers_.pop_back();
        return tuple<>();
    });
}

}  // namespace dsp
