// A person's window onto the headless screen: the screen's desktop shown
// in a real X11 window (xcb, drawn with cairo's xcb surface), and the
// person's mouse and keys fed back into the screen's own input paths (the
// ones a script's clicks, menu choices and keys take). The screen stays the
// one place that draws and holds windows, menus and focus: what the X
// window shows is the desktop the screen renders, pixel for pixel.
//
// One thread: the program's event pump calls poll() and present(); nothing
// here waits for the X server.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace hs {

class Screen;

class Presenter {
public:
    // Where a window opens: the host user's is the first, at the screen's
    // top left; the remote user's the second, beside the first when the X
    // screen is wide enough for both, else a little down and right of it,
    // so that one person sees both windows on one machine.
    enum Place { kFirstWindow, kSecondWindow };
    // The second window's place on an X screen of that width, for a desktop
    // of desktop_width (left, top).
    static std::pair<int, int> place(Place place, int screen_width, int desktop_width);
    static constexpr int kBesideGap = 8, kOffset = 48;
    // Opens a window on the X display DISPLAY names; null, with why in
    // error, when there is none.
    static std::unique_ptr<Presenter> open(Screen& screen, const std::string& title, std::string* error) {
        return open(screen, title, kFirstWindow, error);
    }
    static std::unique_ptr<Presenter> open(Screen& screen, const std::string& title, Place place, std::string* error);
    // Whether a window could be opened now (checked before a program
    // connects anywhere); why not in error. The connection it made is kept
    // for the window open() opens next.
    static bool available(std::string* error);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Takes every X event waiting and feeds the screen. False once the
    // window has gone (closed by the window manager) or the X connection
    // was lost: why() says which.
    bool poll();
    // Draws the desktop into the window if it changed (at most every
    // kFrameMs, unless input came since).
    void present();
    const std::string& why() const { return why_; }
    // Takes the window off the X server at once (its program goes on a
    // while without it); poll() answers false from then on. The object
    // stays, so that a poll() further up the stack returns safely.
    void close();
    // Waits up to ms for the X server to send something (a pump's pause).
    void wait(int ms);
    // The X connection's descriptor: readable when the X server has sent
    // something (a program's wait ends on it, then calls poll()).
    int fd() const;
    // Presses, releases and keys taken from the X server so far.
    uint64_t inputs() const { return inputs_; }
    // The person's input taken so far has been handled to its end: the
    // desktop is drawn, written as PNG where set_snapshot_path names (for
    // a test to compare with the window's pixels), and the window's
    // _KV_INPUT_DONE property is set to inputs() (the test's barrier).
    void acknowledge();
    void set_snapshot_path(std::string path) { snapshot_path_ = std::move(path); }
    // The X window (for tests).
    uint32_t window() const;

    static constexpr int kFrameMs = 40;

private:
    struct X;
    explicit Presenter(Screen& screen);
    void take(void* event);
    void set_cursor(int x, int y);

    Screen& screen_;
    std::unique_ptr<X> x_;
    std::string why_;
    std::string snapshot_path_;
    uint64_t inputs_ = 0;
    uint64_t acknowledged_ = ~uint64_t(0);
    bool input_since_ = true;
    int64_t shown_at_ = -1000000;
};

}  // namespace hs
