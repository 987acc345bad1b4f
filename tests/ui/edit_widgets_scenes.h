// Small helpers of the entry-widget tests over both copies.
#pragma once

#include <string>
#include <vector>

#include "tests/ui/edit_change.h"
#include "tests/ui/two_copies.h"

namespace edit_scenes {

// The window's controls of one type, in creation order.
inline std::vector<WINDOW> controls_of(hs::Screen& s, WINDOW win, int16_t type) {
    std::vector<WINDOW> out;
    if (const hs::Window* w = s.find(win))
        for (WINDOW c : w->children)
            if (const hs::Window* k = s.find(c); k && k->type == type) out.push_back(c);
    return out;
}

// Runs the scene on the remote copy and answers its window on the display,
// settled (null when it did not come or the copies did not settle).
inline WINDOW open_remote_scene(TwoCopies& t, const std::string& scene, const std::string& title) {
    if (t.scene(1, scene).reply != "ok " + scene) return NULL_WIN;
    WINDOW w = t.display().wait_window(title, 20000);
    if (w && !t.settle()) return NULL_WIN;
    return w;
}

// Requests of that name the display has executed so far.
inline int executed(TwoCopies& t, const std::string& request) {
    int n = 0;
    for (const std::string& line : t.display().transcript()) n += line == "< EXECUTE " + request;
    return n;
}

// A snapshot of a window on either screen, in the test's folder (kept with
// KV_KEEP_UI_DIR).
inline bool snapshot(TwoCopies& t, int side, const std::string& title, const std::string& name) {
    std::string path = t.root() + "/" + name + ".png";
    if (side == 0) return t.host("snapshot \"" + title + "\" " + path) == "ok snapshot";
    hs::Screen& s = t.display().screen();
    WINDOW w = s.find_window(title);
    return w && s.snapshot(w, path);
}

}  // namespace edit_scenes
