// Where the two-copy tests of the picture widgets leave their PNG
// snapshots (in the build folder, to be looked at), and the display's
// pixels of a window.
#pragma once

#include <filesystem>
#include <string>

#include "platform/xvt/screen/screen.h"

inline std::string picture_snapshot(const std::string& name) {
    std::string dir = std::string(KV_BINARY_DIR) + "/ui_snapshots";
    std::filesystem::create_directories(dir);
    return dir + "/" + name + ".png";
}

// 0xRRGGBB of a client pixel of a screen window.
inline uint32_t screen_pixel(hs::Screen& s, WINDOW win, int x, int y) {
    const hs::Window* w = s.find(win);
    return w && w->canvas ? w->canvas->pixel(x, y) & 0xFFFFFF : 0xDEADBEEFu;
}

// Posts a mouse event at (x, y) to the window of the screen.
inline void post_mouse(hs::Screen& s, WINDOW win, int16_t type, int x, int y) {
    EVENT ev{};
    ev.type = type;
    ev.v.mouse.where = PNT{int16_t(y), int16_t(x)};
    s.post(win, ev);
}
