// A peer without the key attacks the encrypted connection of the real
// application (a child process) with frames it captured: a keyed session is
// recorded through a tap, then its frames are replayed inside the session,
// sent back to the application that sealed them, and replayed to a fresh
// application process. Every such frame fails to open: inside a session the
// connection ends (the click does not act twice); before a logon each of the
// four attempts fails and the application ends without a logon.
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "programs/display/display.h"
#include "tests/e2e/app_process.h"
#include "programs/display/idle_barrier.h"
#include "tests/scoped_path.h"

namespace {

namespace fs = std::filesystem;

constexpr char kKey[] = "squeeze play at dusk";

uint16_t be16(const std::string& s, size_t at) {
    return uint16_t(uint8_t(s[at]) << 8 | uint8_t(s[at + 1]));
}

// Splits a stream into whole frames: the first `plain` frames are full
// frames (the handshake's), the rest encrypted frames. What is left over
// (a frame not yet complete) stays in `rest`.
std::vector<std::string> split_frames(std::string& rest, size_t& seen, size_t plain) {
    std::vector<std::string> frames;
    for (;;) {
        const bool full = seen < plain;
        const size_t header = full ? 16 : 6;
        if (rest.size() < header) break;
        const size_t size = header + be16(rest, full ? 8 : 4);
        if (rest.size() < size) break;
        frames.push_back(rest.substr(0, size));
        rest.erase(0, size);
        ++seen;
    }
    return frames;
}

// Forwards whole frames both ways on a thread of its own, keeps a copy of
// each, and lets the test put a frame of its own into the application's
// stream between two forwarded frames.
class FrameTap {
public:
    FrameTap(int display_side, int app_side) : display_(display_side), app_(app_side) {
        thread_ = std::thread([this] { run(); });
    }
    ~FrameTap() {
        ::shutdown(display_, SHUT_RDWR);
        ::shutdown(app_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        ::close(display_);
        ::close(app_);
    }
    void inject_to_app(const std::string& frame) {
        std::lock_guard<std::mutex> lock(mutex_);
        send_all(app_, frame);
    }
    std::vector<std::string> from_display() {
        std::lock_guard<std::mutex> lock(mutex_);
        return from_display_;
    }
    std::vector<std::string> from_app() {
        std::lock_guard<std::mutex> lock(mutex_);
        return from_app_;
    }
    // Nothing on its way through the tap: no unread bytes on either side,
    // no part of a frame held, none being forwarded.
    bool clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        return rest_[0].empty() && rest_[1].empty() && unread(display_) == 0 && unread(app_) == 0;
    }

private:
    static void send_all(int fd, const std::string& bytes) {
        for (size_t off = 0; off < bytes.size();) {
            ssize_t w = ::send(fd, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
            if (w <= 0) return;
            off += size_t(w);
        }
    }
    void run() {
        // STARTUP and INIT from the display, the INIT reply and the program
        // name from the application, go in full framing.
        size_t seen[2] = {0, 0};
        char buf[4096];
        for (;;) {
            pollfd p[2] = {{display_, POLLIN, 0}, {app_, POLLIN, 0}};
            if (::poll(p, 2, 30000) <= 0) return;
            for (int i = 0; i < 2; ++i) {
                if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                // Read and forwarded under the lock, so that clear() never
                // sees bytes between the two.
                std::lock_guard<std::mutex> lock(mutex_);
                ssize_t n = ::read(i == 0 ? display_ : app_, buf, sizeof buf);
                if (n <= 0) {
                    ::shutdown(i == 0 ? app_ : display_, SHUT_WR);
                    return;
                }
                rest_[i].append(buf, size_t(n));
                for (std::string& f : split_frames(rest_[i], seen[i], 2)) {
                    (i == 0 ? from_display_ : from_app_).push_back(f);
                    send_all(i == 0 ? app_ : display_, f);
                }
            }
        }
    }

    static int unread(int fd) {
        int n = 0;
        return ::ioctl(fd, FIONREAD, &n) == 0 ? n : 1;
    }

    int display_, app_;
    std::mutex mutex_;
    std::string rest_[2];
    std::vector<std::string> from_display_, from_app_;
    std::thread thread_;
};

class ReplayAttack : public ::testing::Test {
protected:
    void TearDown() override { ::unsetenv("TESSEL_KEY"); }

    std::string key_file() {
        fs::path p = dir_.path / "key";
        fs::create_directories(dir_.path);
        std::ofstream(p) << kKey << "\n";
        ::chmod(p.c_str(), 0600);
        return "TESSEL_KEY_FILE=" + p.string();
    }
    // The application with the key, on its end of a fresh connection; with
    // a barrier, it answers the display's idle queries.
    bool start_app(AppProcess& app, int& app_end, dsp::ChildIdleBarrier* barrier = nullptr) {
        std::vector<std::string> env{key_file()};
        if (barrier) {
            app.keep_open(barrier->child_end());
            env.push_back(barrier->env());
        }
        const bool started = app.start({"-s" + std::to_string(app_end), "-oA"}, env, app_end) && ::close(app_end) == 0;
        if (barrier) barrier->child_started();
        return started;
    }
    dsp::Options display_options() {
        dsp::Options o;
        o.fixed_metrics = true;
        o.tavrin_path = KV_LIBTAVRIN;
        o.crypt_key = kKey;
        o.download_dir = (dir_.path / "downloads").string();
        fs::create_directories(o.download_dir);
        o.startup_args = {"display"};
        return o;
    }
    // A keyed session through the tap up to the application's question,
    // answered; the window then shows "Answer 1".
    WINDOW log_on_and_answer(dsp::Display& d) {
        d.screen().answer_next(1);
        if (!d.start()) {
            ADD_FAILURE() << d.error();
            return NULL_WIN;
        }
        WINDOW w = d.wait_window("Answer 1", 20000);
        EXPECT_NE(w, NULL_WIN);
        EXPECT_TRUE(d.settle());
        return w;
    }
    // The index among the display's sent frames of a transcript line.
    static size_t sent_index(const dsp::Display& d, const std::string& line) {
        size_t index = 0;
        for (const std::string& l : d.transcript()) {
            if (l.rfind("> ", 0) != 0) continue;
            if (l == line) return index;
            ++index;
        }
        return size_t(-1);
    }
    // Everything a fresh application process answers to these bytes, its
    // outcome line, and how often it ran a logon attempt (one program name
    // in the clear per attempt).
    struct Fresh {
        std::string wire, output;
        int status = -1;
        size_t attempts = 0;
    };
    Fresh send_to_fresh_app(const std::string& bytes) {
        Fresh f;
        int attacker = -1, app_end = -1;
        EXPECT_TRUE(loopback_pair(attacker, app_end));
        AppProcess app;
        EXPECT_TRUE(start_app(app, app_end));
        EXPECT_EQ(::send(attacker, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
        char buf[4096];
        for (;;) {
            pollfd p{attacker, POLLIN, 0};
            if (::poll(&p, 1, 20000) <= 0) break;
            ssize_t n = ::recv(attacker, buf, sizeof buf, 0);
            if (n <= 0) break;
            f.wire.append(buf, size_t(n));
        }
        ::close(attacker);
        f.status = app.finish();
        f.output = app.output;
        for (size_t at = f.wire.find("tessel_app"); at != std::string::npos; at = f.wire.find("tessel_app", at + 1))
            ++f.attempts;
        return f;
    }
    static std::string joined(const std::vector<std::string>& frames, size_t from = 0) {
        std::string out;
        for (size_t i = from; i < frames.size(); ++i) out += frames[i];
        return out;
    }

    // A keyed session through a frame tap: the application process with the
    // key, the display stand-in logged on, its question answered.
    struct TappedSession {
        std::unique_ptr<FrameTap> tap;
        AppProcess app;
        std::unique_ptr<dsp::Display> display;
        dsp::ChildIdleBarrier barrier{
            [this] { return display ? display->counters().events_sent : 0; },
            [this] { return (!tap || tap->clear()) && (!display || dsp::answered_all(*display)); }};
        WINDOW window = NULL_WIN;  // "Answer 1"
    };
    void start_session(TappedSession& s) {
        int display_end, tap_display, tap_app, app_end;
        ASSERT_TRUE(loopback_pair(display_end, tap_display));
        ASSERT_TRUE(loopback_pair(tap_app, app_end));
        s.tap = std::make_unique<FrameTap>(tap_display, tap_app);
        ASSERT_TRUE(start_app(s.app, app_end, &s.barrier));
        s.display = std::make_unique<dsp::Display>(display_options());
        s.display->set_barrier(&s.barrier);
        s.display->adopt(display_end);
        s.window = log_on_and_answer(*s.display);
        ASSERT_NE(s.window, NULL_WIN);
    }
    static void click_ok(dsp::Display& d, WINDOW w) {
        ASSERT_TRUE(d.screen().click(d.screen().find_control(w, "OK")));
        ASSERT_TRUE(d.settle());
        ASSERT_EQ(d.screen().title(w), "Clicked");
    }

    ScopedPath dir_{fs::temp_directory_path() / ("e2e_replay_" + std::to_string(::getpid()))};
};

// The person's click, captured and sent again inside the session: the copy
// opens under no nonce the application expects, so the connection ends and
// the click acted once.
TEST_F(ReplayAttack, AClickReplayedInsideTheSessionEndsItAndActsOnce) {
    TappedSession s;
    ASSERT_NO_FATAL_FAILURE(start_session(s));
    dsp::Display& d = *s.display;
    ASSERT_NO_FATAL_FAILURE(click_ok(d, s.window));

    const size_t click = sent_index(d, "> EVENT E_CONTROL");
    const std::vector<std::string> frames = s.tap->from_display();
    ASSERT_LT(click, frames.size());
    s.tap->inject_to_app(frames[click]);
    d.pump_until([&] { return !d.connected(); }, 20000);
    EXPECT_FALSE(d.connected()) << "the application ended the connection";
    EXPECT_EQ(s.app.finish(), 1);
    EXPECT_EQ(s.app.output, "tessel_app: answer 1, clicks 1, window not closed\n");
}

// A frame the application sealed, sent back to it: sealed for the other
// direction, it does not open, and the connection ends.
TEST_F(ReplayAttack, AFrameReflectedToItsSenderEndsTheSession) {
    TappedSession s;
    ASSERT_NO_FATAL_FAILURE(start_session(s));
    dsp::Display& d = *s.display;

    // The application's frames: INIT reply, program name, then sealed ones,
    // the first of them the logon's answer holding the key.
    const std::vector<std::string> frames = s.tap->from_app();
    ASSERT_GT(frames.size(), 3u);
    s.tap->inject_to_app(frames[2]);
    d.pump_until([&] { return !d.connected(); }, 20000);
    EXPECT_FALSE(d.connected());
    EXPECT_EQ(s.app.finish(), 1);
    EXPECT_EQ(s.app.output, "tessel_app: answer 1, clicks 0, window not closed\n");
}

// A recorded session replayed by a peer without the key to a fresh
// application process, and the first application's logon answer (the key,
// sealed) offered to a fresh one as the display's logon: each of the four
// attempts fails, the application closes the connection, and nothing of
// the session ran.
TEST_F(ReplayAttack, RecordedFramesLogNobodyOnToAFreshApplication) {
    std::vector<std::string> display_frames, app_frames;
    {
        TappedSession s;
        ASSERT_NO_FATAL_FAILURE(start_session(s));
        dsp::Display& d = *s.display;
        ASSERT_NO_FATAL_FAILURE(click_ok(d, s.window));
        ASSERT_TRUE(d.screen().close(s.window));
        d.pump_until([&] { return !d.connected(); }, 20000);
        ASSERT_EQ(s.app.finish(), 0) << s.app.output;
        display_frames = s.tap->from_display();
        app_frames = s.tap->from_app();
    }
    ASSERT_GT(display_frames.size(), 4u);
    ASSERT_GT(app_frames.size(), 3u);

    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"the whole recorded display side", joined(display_frames)},
        {"the application's sealed answer as the logon",
         display_frames[0] + display_frames[1] + app_frames[2] + app_frames[2] + app_frames[2] + app_frames[2]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh f = send_to_fresh_app(c.bytes);
        EXPECT_EQ(f.attempts, 4u) << "four logon attempts, none succeeding";
        EXPECT_EQ(f.output, "tessel_app: answer -1, clicks 0, window not closed\n");
        EXPECT_EQ(f.status, 1);
    }
}

}  // namespace
