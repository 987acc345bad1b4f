// Carries out the application's requests on the headless screen. Every
// request is decoded with the declaration the application's stubs encode
// with (tessel/core/requests.h), and answered from that declaration when,
// and only when, the application waits for it, as a display of the version
// this one announces.
//
// The bodies are registered per family (executor_*.cpp); executor_on.h
// holds the registration template they share.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "programs/display/display.h"
#include "tessel/core/request_codes.h"
#include "tessel/core/request_decl.h"
#include "tessel/core/xvt_codec.h"
#include "tessel/core/xvt_forms.h"

namespace dsp {

class Executor {
public:
    explicit Executor(Display& display);
    ~Executor();
    // Decodes and carries out one EXECUTE; false when the code has no
    // declaration (it is then not understood).
    bool run(TSL_PACKET* request);
    // Whether a body is registered for the request code.
    bool serves(uint16_t code) const { return code < TSL_REQUEST_COUNT && table_[code].run != nullptr; }
    // Hands a TX_EVENT packet's event to the display's text editor.
    void tx_event(TSL_PACKET* packet);
    // Notes windows that are gone and sends the replies their modal loops held.
    void sweep();

    // A text the application drew into a window, as it still shows: a
    // later fill over its first letter, a clear or a scroll moves it or
    // takes it away (owner-drawn lists are read this way).
    struct DrawnText {
        int x = 0, y = 0;  // the text's drawing point (its baseline)
        std::string text;
        COLOR fore = 0, back = 0;
        int size = 0;  // the window's font size when it was drawn
    };
    // The texts a window shows, top to bottom and left to right.
    std::vector<DrawnText> texts(WINDOW win) const;
    // Every text drawn into a window that showed when it was drawn, oldest
    // first (its latest 65536): what a screen showed on the way, however
    // soon it was drawn over.
    std::vector<std::string> drawn_texts(WINDOW win) const;

    // What a request body can say about its reply.
    struct Reply {
        WINDOW defer_to = NULL_WIN;  // hold the reply until this window is gone
        bool force = false;          // answer even though the no-reply flag is on
        bool skip = false;           // do not answer (the application does not wait)
    };

    // The version this display announces, which decides some replies.
    tsl::TslDisplayVersion version() const;
    // Whether the application has set its font mapper (attribute 800).
    bool has_font_mapper() const;

    // What the display holds for the application (tests).
    TXEDIT text_edit(uint32_t id) const;
    size_t print_pages() const { return print_pages_; }
    size_t pictures() const { return picts_.size(); }

private:
    template <class Decl, class Body>
    void on(Body body);
    // The decoding and the call of one registered body (see on()).
    template <class Decl, class Body>
    static void run_one(Executor& self, void* body, TSL_PACKET* p);

    // Families of requests, one per executor_<family>.cpp.
    void add_app();
    void add_ctl();
    void add_dm();
    void add_dwin();
    void add_font();
    void add_image();
    void add_list();
    void add_palet();
    void add_scr();
    void add_tx();
    void add_vobj();
    void add_win();

    // The screen window the application's id names; a violation (and null)
    // when the id was never issued or names a window that is gone. With
    // null_ok, id 0 is the null window.
    WINDOW win(uint32_t id, bool null_ok = false);
    // Records a new id the application hands out for a screen window.
    bool bind(uint32_t id, WINDOW w, uint32_t handler);
    // Whether the application may name a new object with this id: not 0
    // or -1, and never used before for any kind of object.
    bool fresh(uint32_t id);
    hs::FontSpec* font(uint32_t id);
    bool bind_font(uint32_t id, const hs::FontSpec& spec);
    // The font a definition names (none for id 0); a violation when the id
    // names no font the application made here.
    std::optional<hs::FontSpec> def_font(const WIN_DEF& def);
    // The fonts of a definition array made into w: the first entry's
    // control font goes to w and to each of its controls and text edits
    // that names no font of its own.
    void apply_def_fonts(WINDOW w, const WIN_DEF* defs);
    uint32_t attribute(WINDOW w, uint16_t attr) const;
    // The text edit the application's id names (a violation when unknown).
    TXEDIT tx(uint32_t id);
    bool bind_tx(uint32_t id, TXEDIT t);
    uint32_t tx_id(TXEDIT t) const;
    // Values this display makes and hands out raw (palettes, print
    // records, timers): a violation when the application names one that
    // was never handed out or is gone.
    bool known_value(const std::set<uint32_t>& issued, uint32_t value, const char* kind);
    XVT_PALETTE palette(uint32_t token);
    uint32_t palette_token(XVT_PALETTE p);
    // A colour list for a control or a window's controls: set the listed
    // colours, or (action 1) drop them.
    void set_colors(hs::Window* x, const tsl::wire::ColorList& colors, int16_t action);
    // Window creation shared by the window and dialog requests: binds the
    // id, holds a modal window's reply until it closes.
    uint32_t created(Reply& r, uint32_t id, WINDOW w, uint32_t handler, bool modal);

    Display& d_;
    hs::Screen& s_;
    // One plain call per request: the body's runner and the body itself,
    // which bodies_ owns.
    struct Entry {
        void (*run)(Executor&, void*, TSL_PACKET*) = nullptr;
        void* body = nullptr;
    };
    std::array<Entry, TSL_REQUEST_COUNT> table_{};
    std::vector<std::unique_ptr<void, void (*)(void*)>> bodies_;
    uint64_t swept_gone_ = 0;  // the screen's windows_gone() at the last sweep

    // The texts each window shows (texts()); the record of one is dropped
    // with the window.
    std::map<WINDOW, std::vector<DrawnText>> texts_;
    std::map<WINDOW, std::vector<std::string>> drawn_;
    void text_drawn(WINDOW w, int x, int y, std::string_view text);
    // A solid fill (or a clear, rect null) covers the texts under it.
    void texts_covered(WINDOW w, const RCT* rect);
    void texts_scrolled(WINDOW w, const RCT& rect, int dh, int dv);

    // Text edits by the application's id.
    std::map<uint32_t, TXEDIT> txs_;
    std::set<uint32_t> released_;  // ids whose object is gone (any kind)
    // Navigators: the window and the members (texts and window ids).
    struct Nav {
        uint32_t window = 0;
        std::vector<std::pair<std::string, uint32_t>> members;
    };
    std::map<uint32_t, Nav> navs_;
    // Pictures: pixels (0x00RRGGBB) and their frame.
    struct Picture {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
    };
    std::map<uint32_t, Picture> picts_;
    std::map<WINDOW, RCT> recording_;  // windows between open_pict and close_pict
    // Palettes by the token handed out.
    std::map<uint32_t, XVT_PALETTE> palettes_;
    std::set<uint32_t> palette_tokens_;
    uint32_t next_palette_ = 0x5A000001u;
    uint32_t default_palette_ = 0;
    // Print records and the job they record, on letter pages at 72 dots
    // per inch.
    static constexpr int16_t PAGE_WIDTH = 612, PAGE_HEIGHT = 792;
    std::set<uint32_t> prints_;
    uint32_t next_print_ = 0x5B000001u;
    bool printing_ = false;
    bool page_open_ = false;
    bool band_given_ = false;
    size_t print_pages_ = 0;
    bool print_thread_ = false;
    // Timers the display runs for the application.
    std::set<uint32_t> timers_;
    // Error handlers the application pushed (raw tokens).
    std::vector<uint32_t> error_handlers_;
    // Clipboard: open for writing, reading, or not.
    std::optional<bool> clipboard_open_;
    // Scroll callbacks and formatters (raw tokens) per object id.
    std::map<uint32_t, uint32_t> scroll_callbacks_, formatters_;
};

// Screen handles to the application's ids and back, for event encodings.
class WindowIds final : public TslIdMap {
public:
    explicit WindowIds(const Display& d) : d_(d) {}
    uint32_t window_id(WINDOW win) const override { return d_.app_id(win); }
    WINDOW window(uint32_t id) const override { return d_.window_of(id); }
    uint32_t font_id(XVT_FNTID) const override { return 0; }
    XVT_FNTID font(uint32_t) const override { return nullptr; }

private:
    const Display& d_;
};

}  // namespace dsp
