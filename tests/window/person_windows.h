// Both programs in a person's windows on an X server of their own (Xvfb):
// the host program with its window, the remote copy it loads, and the
// display stand-in with its window, linked by a socket pair. The host's
// script socket is kept for looking at the host user's screen from outside
// (describe) and for setting up a game; every input reaches the programs
// as real X input (XPerson), and each wait ends on a program's answer: the
// _KV_INPUT_DONE property of its window, or a reply on the script socket.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/xvt/util/clock.h"
#include "tests/window/host_control.h"
#include "tests/window/x_person.h"
#include "tests/window/xvfb.h"

class PersonWindows : public ::testing::Test {
protected:
    // Under the sanitizers, beside other tests.
    static constexpr int64_t kWaitMs = 60000;
    static constexpr const char* kHostTitle = "Kelvane: host user";
    static constexpr const char* kRemoteTitle = "Kelvane: remote user";
    // Where the test puts the two windows side by side.
    static constexpr int kRemoteLeft = 1040;
    // The desktop's top margin (the screen's kDesktopTop): a window's client
    // point (x, y) is desktop point (x, y + 40).
    static constexpr int kTop = 40;

    void SetUp() override {
        char dir[] = "/tmp/kv_window_XXXXXX";
        ASSERT_TRUE(::mkdtemp(dir));
        root_ = dir;
        ASSERT_TRUE(start_x());
        namespace fs = std::filesystem;
        std::error_code ec;
        ASSERT_TRUE(fs::exists(KV_SAMPLE_TEMPLATE ".stamp", ec)) << "the sample league template was not built";
        fs::copy(KV_SAMPLE_TEMPLATE, root_ + "/data", fs::copy_options::recursive, ec);
        ASSERT_FALSE(ec) << ec.message();
        int display_pair[2], control_pair[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, display_pair), 0);
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, control_pair), 0);
        control_.attach(control_pair[0]);
        host_ = spawn({KV_DOVOVAVO, "--data-root", root_ + "/data", "--control", std::to_string(control_pair[1]),
                       "--idle-socket", "idle.sock", "--window", "--window-snapshot", root_ + "/host.png",
                       "--remote-library", KV_LIBREMOTE, "--remote", "dovovavo", "-s", std::to_string(display_pair[1]), "-l"},
                      "host", {display_pair[1], control_pair[1]});
        ::close(control_pair[1]);
        ASSERT_GT(host_, 0);
        display_ = spawn({KV_DISPLAY_EXE, "--window", "--socket", std::to_string(display_pair[0]), "--idle-connect",
                          root_ + "/idle.sock", "--window-snapshot", root_ + "/remote.png", "-T", KV_LIBTAVRIN, "-t",
                          root_ + "/transcript.txt"},
                         "display", {display_pair[0]}, root_ + "/data");
        ::close(display_pair[0]);
        ::close(display_pair[1]);
        ASSERT_GT(display_, 0);
        ASSERT_EQ(host("wait-linked"), "");
        x_ = std::make_unique<XPerson>(x_display_);
        ASSERT_TRUE(x_->ok());
        host_win_ = x_->wait_window(kHostTitle, kWaitMs);
        remote_win_ = x_->wait_window(kRemoteTitle, kWaitMs);
        ASSERT_TRUE(host_win_ && remote_win_) << "the two windows did not come";
        x_->move_window(host_win_, 0, 0);
        x_->move_window(remote_win_, kRemoteLeft, 0);
        host_done_ = x_->done(host_win_).value_or(0);
        remote_done_ = x_->done(remote_win_).value_or(0);
    }

    void TearDown() override {
        control_.close();
        x_.reset();
        for (pid_t* p : {&host_, &display_}) end(*p);
        stop_xvfb(&xvfb_);
        if (!root_.empty() && !std::getenv("KV_KEEP_WINDOW_DIR")) std::filesystem::remove_all(root_);
    }

    // ---- the host's script socket: one line, its first reply.
    std::string host(const std::string& line) { return control_.line(line); }

    // ---- a person's input on one window, then its program's answer.
    // Points are client points of the screen's window at the desktop's
    // top left (the Manager, which fills the screen).
    void click(xcb_window_t w, int x, int y, uint8_t button = 1) {
        auto [ox, oy] = x_->origin(w);
        x_->click(ox + x, oy + kTop + y, button);
        settle(w, 2);
    }
    // Two presses at once: a double click.
    void double_click(xcb_window_t w, int x, int y) {
        auto [ox, oy] = x_->origin(w);
        x_->click(ox + x, oy + kTop + y);
        x_->click(ox + x, oy + kTop + y);
        settle(w, 4);
    }
    // A click on the frame or menu bar: desktop points.
    void click_desktop(xcb_window_t w, int x, int y) {
        auto [ox, oy] = x_->origin(w);
        x_->click(ox + x, oy + y);
        settle(w, 2);
    }
    void key(xcb_window_t w, uint32_t keysym, std::vector<uint32_t> modifiers = {}) {
        pointer_over(w);
        settle(w, x_->key(keysym, std::move(modifiers)));
    }
    void type(xcb_window_t w, const std::string& text) {
        pointer_over(w);
        settle(w, x_->type(text));
    }
    // Keys go where the pointer is (no window manager gives focus).
    void pointer_over(xcb_window_t w) {
        auto [ox, oy] = x_->origin(w);
        x_->pointer(ox + 1000, oy + 4);
    }
    void settle(xcb_window_t w, int events) {
        uint32_t& done = w == host_win_ ? host_done_ : remote_done_;
        done += uint32_t(events);
        ASSERT_TRUE(x_->wait_done(w, done, kWaitMs)) << "the program did not answer its input";
    }

    // The pixels of a PNG file (0xRRGGBB).
    static std::vector<uint32_t> png_pixels(const std::string& path, int* width, int* height) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
        std::vector<uint32_t> out;
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
            *width = cairo_image_surface_get_width(s), *height = cairo_image_surface_get_height(s);
            const int stride = cairo_image_surface_get_stride(s);
            const uint8_t* data = cairo_image_surface_get_data(s);
            for (int y = 0; y < *height; ++y)
                for (int x = 0; x < *width; ++x)
                    out.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF);
        }
        cairo_surface_destroy(s);
        return out;
    }

    // The window's pixels on the X server equal the desktop its program
    // wrote once it had handled the last input: one picture.
    void expect_one_picture(xcb_window_t w, const std::string& png) {
        int xw = 0, xh = 0, pw = 0, ph = 0;
        const std::vector<uint32_t> shown = x_->pixels(w, &xw, &xh), written = png_pixels(png, &pw, &ph);
        ASSERT_FALSE(written.empty()) << png;
        EXPECT_EQ(xw, pw);
        EXPECT_EQ(xh, ph);
        size_t differ = 0;
        for (size_t i = 0; i < std::min(shown.size(), written.size()); ++i) differ += shown[i] != written[i];
        EXPECT_EQ(differ, 0u) << "pixels of the X window differ from " << png;
    }

    std::string root_;
    std::string x_display_;
    std::unique_ptr<XPerson> x_;
    xcb_window_t host_win_ = 0, remote_win_ = 0;
    uint32_t host_done_ = 0, remote_done_ = 0;
    HostControl control_{kWaitMs};
    pid_t host_ = -1, display_ = -1, xvfb_ = -1;

private:
    bool start_x() { return start_xvfb("2080x820x24", int(kWaitMs), &xvfb_, &x_display_); }

    // Run in dir (the root by default): the display in the data root's
    // folder, where its hook library finds the game's sounds, as make play
    // runs it.
    pid_t spawn(std::vector<std::string> args, const std::string& name, const std::vector<int>& keep,
                std::string dir = {}) {
        const pid_t pid = ::fork();
        if (pid != 0) return pid;
        if (::chdir((dir.empty() ? root_ : dir).c_str()) != 0) ::_exit(126);
        for (int fd : keep) ::fcntl(fd, F_SETFD, 0);
        const int out = ::open((root_ + "/" + name + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) ::dup2(out, STDOUT_FILENO), ::dup2(out, STDERR_FILENO);
        ::setenv("DISPLAY", x_display_.c_str(), 1);
        ::unsetenv("TESSEL_PORT");
        ::unsetenv("TESSEL_KEY_FILE");
        ::unsetenv("TESSEL_KEY");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }

    // Ends a child: the programs end when their connection and script
    // socket close; one that does not is stopped.
    static void end(pid_t& pid) {
        if (pid <= 0) return;
        int status = 0;
        for (int i = 0; i < 300 && ::waitpid(pid, &status, WNOHANG) == 0; ++i) ::poll(nullptr, 0, 10);
        if (::waitpid(pid, &status, WNOHANG) == 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
};
