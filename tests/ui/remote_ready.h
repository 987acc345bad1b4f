// Waiting on the remote user's screen for a window the host is still
// building: a window stands on the display before its controls take input.
#pragma once

#include <string>

#include "tests/ui/two_copies.h"

// The control of that title on the remote user's window once the host has
// finished building it and it takes input, both copies settled (null on
// time-out or when they do not settle).
inline WINDOW ready_control(TwoCopies& t, WINDOW w, const std::string& title) {
    hs::Screen& s = t.display().screen();
    WINDOW found = NULL_WIN;
    const bool ready = t.display().pump_until(
        [&] {
            found = s.find_control(w, title);
            const hs::Window* c = found ? s.find(found) : nullptr;
            const hs::Window* win = s.find(w);
            return c && c->enabled && win && win->enabled;
        },
        TwoCopies::kWaitMs);
    // A control that never took input is no control to press.
    if (!ready) return NULL_WIN;
    return t.settle() ? found : NULL_WIN;
}

// The remote user was told `text` since `from` of his posted messages: in
// a message box answered at once or an "Error" window, clicked away; both
// copies settled after.
inline bool remote_told(TwoCopies& t, const std::string& text, size_t from) {
    hs::Screen& s = t.display().screen();
    auto told = [&] {
        for (size_t i = from; i < s.posted().size(); ++i)
            if (s.posted()[i].text.find(text) != std::string::npos) return true;
        return s.find_window("Error") != NULL_WIN;
    };
    if (!t.display().pump_until(told, TwoCopies::kWaitMs)) return false;
    if (WINDOW box = s.find_window("Error")) {
        // Read once the host has built the box.
        WINDOW ok = ready_control(t, box, "OK");
        std::string shown;
        for (const std::string& l : t.display().shown_texts(box)) shown += l;
        if (shown.find(text) == std::string::npos || !ok || !s.click(ok)) return false;
    }
    return bool(t.settle());
}
