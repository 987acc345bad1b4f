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
    t.display().pump_until(
        [&] {
            found = s.find_control(w, title);
            const hs::Window* c = found ? s.find(found) : nullptr;
            const hs::Window* win = s.find(w);
            return c && c->enabled && win && win->enabled;
        },
        TwoCopies::kWaitMs);
    return t.settle() ? found : NULL_WIN;
}
