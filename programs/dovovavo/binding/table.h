// The binding's handle table and its state, shared by the families of
// xvt_* functions.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/xvt/screen/screen.h"
#include "programs/dovovavo/binding/binding.h"

namespace dvv {

enum class Kind { window, font, text_edit, image, print, palette };

struct Entry {
    explicit Entry(Kind k) : kind(k) {}
    Kind kind;
    WINDOW win = NULL_WIN;  // window: the screen's window
    TXEDIT tx = NULL_TXEDIT;
    hs::FontSpec font;
    WINDOW mapped = NULL_WIN;  // font: the window it was last mapped to
    XVT_LIMAGE image = nullptr;
    std::vector<COLOR> colors;  // palette
    int tolerance = 0;          // palette
};

struct State {
    hs::Screen* screen = nullptr;
    std::map<uintptr_t, Entry> entries;
    std::map<WINDOW, uintptr_t> by_screen_window;
    uintptr_t next = 0x7A0000;
    long foreign = 0;
    std::vector<std::string> log;
    std::map<std::string, int> calls;
    std::function<bool()> idle;
    int modal_depth = 0;  // xvt_win_process_modal calls running, nested
    // Their windows on the screen, innermost last.
    std::vector<WINDOW> modal_windows;
    int (*acting_side)(int) = nullptr;
    XVT_CONFIG* config = nullptr;  // while the application runs
    int print_pages = 0;
    bool printing = false, page_open = false, band_given = false;
    RCT band{};
};

State& state();

// Counts a call of the named function; the screen, or null when there is none.
hs::Screen* enter(const char* function);

// A new handle for the entry.
uintptr_t add(Entry e);
void drop(uintptr_t handle);
// The entry of a handle of that kind; null (logged and counted as foreign
// when the binding never made it) otherwise. Null handles are no one's.
Entry* lookup(const void* handle, Kind kind, const char* function);

// Windows: the screen's window of a handle (null when unknown or gone),
// and the binding's handle of a screen window, made when it has none.
WINDOW screen_win(WINDOW handle, const char* function);
WINDOW handle_of(WINDOW screen_window);
hs::FontSpec* font_of(XVT_FNTID font, const char* function);

// The screen's handler for a window of the binding.
hs::Handler wrap_handler(uintptr_t handle, EVENT_HANDLER handler);

}  // namespace dvv
