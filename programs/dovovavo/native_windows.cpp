// The host user's screen as the window system of the Windows-call layer:
// a native window handle is the binding's handle of a screen window. The
// screen shows a window minimised (as an icon) or not; a top-level window
// that covers the whole screen counts as maximised, as the task window
// always is unless it is minimised.
#include "platform/win/win.h"
#include "programs/dovovavo/binding/binding.h"
#include "programs/dovovavo/host_program.h"

namespace dvv {

namespace {

WINDOW screenwindow(WIN_HWND native) {
    hs::Screen* s = binding_screen();
    WINDOW w = s ? binding_screen_window(reinterpret_cast<WINDOW>(native)) : NULL_WIN;
    return w && s->valid(w) ? w : NULL_WIN;
}

bool coversscreen(const hs::Screen& s, WINDOW w) {
    const RCT r = s.outer_rect(w);
    return r.left <= 0 && r.top <= 0 && r.right >= s.width() && r.bottom >= s.height();
}

int showstate(WIN_HWND native) {
    WINDOW w = screenwindow(native);
    if (!w) return 0;
    hs::Screen& s = *binding_screen();
    if (s.minimized(w)) return WIN_SW_SHOWMINIMIZED;
    return coversscreen(s, w) ? WIN_SW_SHOWMAXIMIZED : WIN_SW_SHOWNORMAL;
}

bool setshowstate(WIN_HWND native, int state) {
    WINDOW w = screenwindow(native);
    if (!w || state < WIN_SW_SHOWNORMAL || state > WIN_SW_SHOWMAXIMIZED) return false;
    hs::Screen& s = *binding_screen();
    s.set_minimized(w, state == WIN_SW_SHOWMINIMIZED);
    if (state == WIN_SW_SHOWMAXIMIZED && !coversscreen(s, w)) {
        // The window's own rectangle moved so that its outer edges (title
        // bar included) meet the screen's.
        const RCT own = s.find(w)->rect, outer = s.outer_rect(w);
        RCT whole{};
        whole.top = int16_t(own.top - outer.top);
        whole.left = 0;
        whole.bottom = int16_t(s.height());
        whole.right = int16_t(s.width());
        s.move(w, whole);
    }
    return true;
}

}  // namespace

void install_native_windows() {
    WinNativeWindows windows;
    windows.show_state = showstate;
    windows.set_show_state = setshowstate;
    win_set_native_windows(windows);
}

}  // namespace dvv
