// The display stand-in's settle on the host program's idle socket (the
// script's idle-connect, dovovavo --idle-socket), as make run's session
// uses it: the display moves on only once the host says both copies are at
// rest, keeps serving the application while it waits, says what the host
// still had when the host never says so, and stops the script when the host
// can no longer be asked. Then the host program's side of that socket.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/xvt/util/clock.h"
#include "programs/display/idle_barrier.h"
#include "programs/display/script.h"
#include "tessel/core/framing.h"
#include "tessel/core/requests.h"
#include "tests/e2e/app_process.h"
#include "tests/display_app_end.h"

namespace host_barrier_test {

using namespace tsl::rq;

namespace {

namespace fs = std::filesystem;

// A folder of the test's own, removed however the test ends.
struct TempDir {
    explicit TempDir(const std::string& name)
        : path(fs::temp_directory_path() / ("kv_" + name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// Fake time on which every wait of the display (nothing to read) moves the
// clock on and runs what the other side does meanwhile: one thread, no
// real sleeping.
class WaitingTime final : public TslClock {
public:
    WaitingTime() : previous_(tsl_set_clock(this)) {}
    ~WaitingTime() override { tsl_set_clock(previous_); }
    int64_t now_ms() override { return now_; }
    TSL_TIME_OF_DAY time_of_day() override { return {0, 0, int(now_ / 1000 % 60), int(now_ % 1000)}; }
    void sleep_ms(int64_t ms) override {
        if (ms > 0) now_ += ms;
        if (meanwhile) meanwhile();
    }
    bool is_fake() const override { return true; }

    std::function<void()> meanwhile;

private:
    int64_t now_ = 5000;
    TslClock* previous_;
};

int unix_listener(const std::string& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 1) != 0) return -1;
    return fd;
}

// The host program's side of the idle socket, played by the test: "idle
// MARK" is answered only while at_rest holds, "pending MARK" at once with
// what the host still has.
struct FakeHost {
    explicit FakeHost(const fs::path& dir) : path((dir / "host.sock").string()), listener(unix_listener(path)) {}
    ~FakeHost() {
        for (int fd : {listener, conn})
            if (fd >= 0) ::close(fd);
    }
    void serve() {
        if (conn < 0) conn = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (conn < 0) return;
        char b[256];
        for (ssize_t n; (n = ::recv(conn, b, sizeof b, 0)) > 0;) buffer.append(b, size_t(n));
        for (size_t nl; (nl = buffer.find('\n')) != std::string::npos;) {
            const std::string line = buffer.substr(0, nl);
            buffer.erase(0, nl + 1);
            if (line.rfind("idle ", 0) == 0) {
                asked.push_back(line.substr(5));
                asked_at.push_back(tsl_clock().now_ms());
            } else if (line.rfind("pending ", 0) == 0) {
                reply(line + " " + still_pending);
            }
        }
        if (!at_rest || !at_rest()) return;
        for (const std::string& mark : asked) reply("idle " + mark);
        answered += int(asked.size());
        asked.clear();
    }
    void reply(const std::string& line) {
        const std::string text = line + "\n";
        ASSERT_EQ(::send(conn, text.data(), text.size(), MSG_NOSIGNAL), ssize_t(text.size()));
    }
    void go_away() {
        ::close(conn);
        ::close(listener);
        conn = listener = -1;
    }

    std::string path;
    int listener = -1, conn = -1;
    std::string buffer;
    std::vector<std::string> asked;
    std::vector<int64_t> asked_at;  // every idle query's time
    int answered = 0;
    std::function<bool()> at_rest;
    std::string still_pending = "2 host screen events";
};

// The display stand-in's script on one end of a socket pair; the test plays
// the application on the other (raw frames, full framing), and the host on
// the idle socket.
struct Session {
    explicit Session(const std::string& idle_path, int64_t settle_ms = 10000) {
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds);
        tsl_endpoint_init(&app);
        app.socket = fds[1];
        // The application's INIT answer waits for the display's start.
        kvtest::write_init_answer(&app);
        dsp::Options o;
        o.send_startup = false;
        o.settle_timeout_ms = settle_ms;
        script = std::make_unique<dsp::Script>(o);
        connected = script->run_line("idle-connect " + idle_path) && script->run_line("socket " + std::to_string(fds[0]));
    }
    ~Session() {
        script.reset();
        ::close(fds[1]);
        tsl_endpoint_release(&app);
    }
    // The display's packets since the last look, by type and code.
    std::vector<std::pair<int, int>> received() {
        std::vector<std::pair<int, int>> out;
        while (TSL_PACKET* p = tsl_read_packet(&app)) {
            out.emplace_back(p->type, p->code);
            tsl_packet_free(p);
        }
        return out;
    }
    std::string messages() const {
        std::string all;
        for (const std::string& m : script->messages()) all += m + "\n";
        return all;
    }

    int fds[2] = {-1, -1};
    TSL_ENDPOINT app{};
    std::unique_ptr<dsp::Script> script;
    bool connected = false;
};

TEST(HostBarrier, TheDisplayMovesOnOnlyOnTheHostsIdleAnswerAndServesTheApplicationMeanwhile) {
    WaitingTime time;
    TempDir dir("host_barrier");
    FakeHost host(dir.path);
    ASSERT_GE(host.listener, 0);
    Session s(host.path);
    ASSERT_TRUE(s.connected) << s.messages();
    s.received();  // the display's INIT

    // The host is busy for three seconds; one second in, the application
    // asks the display for a window and waits for its reply.
    const int64_t start = time.now_ms(), rest_at = start + 3000;
    host.at_rest = [&] { return time.now_ms() >= rest_at; };
    bool asked_window = false;
    time.meanwhile = [&] {
        host.serve();
        if (asked_window || time.now_ms() < start + 1000) return;
        asked_window = true;
        RCT r{10, 10, 110, 210};
        tsl_write_packet(&s.app, tsl::make_request<xvt_win_create>(W_DOC, &r, "W", 0u, 0u, uint32_t(EM_ALL), 77u, 0u, 5u,
                                                                    static_cast<const MENU_ITEM*>(nullptr), uint16_t(0)));
    };
    EXPECT_TRUE(s.script->run_line("settle")) << s.messages();
    EXPECT_GE(time.now_ms(), rest_at) << "the display did not wait for the host's answer";
    // The window was made and answered while the display waited, and the
    // host was asked again after that answer: the second answer settled.
    EXPECT_NE(s.script->display()->window_of(5), NULL_WIN);
    const auto packets = s.received();
    EXPECT_EQ(std::count(packets.begin(), packets.end(), std::pair<int, int>(RETURN_PACKET, TSL_RQ_xvt_win_create)), 1);
    ASSERT_EQ(host.asked_at.size(), 2u);
    EXPECT_LT(host.asked_at[0], start + 1000);
    EXPECT_GE(host.asked_at[1], rest_at);
    EXPECT_EQ(host.answered, 2);

    // At rest already: one question, answered at the host's next look.
    const int64_t before = time.now_ms();
    EXPECT_TRUE(s.script->run_line("settle")) << s.messages();
    EXPECT_EQ(host.asked_at.size(), 3u);
    EXPECT_LT(time.now_ms() - before, 100);
}

TEST(HostBarrier, AHostThatNeverComesToRestFailsTheLineSayingWhatItStillHas) {
    WaitingTime time;
    TempDir dir("host_barrier_busy");
    FakeHost host(dir.path);
    Session s(host.path, 4000);
    ASSERT_TRUE(s.connected) << s.messages();
    host.at_rest = [] { return false; };
    time.meanwhile = [&] { host.serve(); };
    const int64_t start = time.now_ms();
    EXPECT_FALSE(s.script->run_line("settle"));
    EXPECT_GE(time.now_ms() - start, 4000) << "the settle time-out";
    EXPECT_EQ(s.script->failures(), 1);
    EXPECT_FALSE(s.script->stopped()) << "the host still answers: the next line may settle";
    EXPECT_NE(s.messages().find("no answer from the application's barrier"), std::string::npos) << s.messages();
    EXPECT_NE(s.messages().find("application: 2 host screen events"), std::string::npos) << s.messages();
}

// Gone before the question, or while the display waits for its answer.
TEST(HostBarrier, AHostThatCanNoLongerBeAskedStopsTheScriptAtOnce) {
    for (const bool while_asked : {false, true}) {
        SCOPED_TRACE(while_asked ? "gone while asked" : "gone before");
        WaitingTime time;
        TempDir dir("host_barrier_gone");
        FakeHost host(dir.path);
        Session s(host.path);
        ASSERT_TRUE(s.connected) << s.messages();
        host.serve();
        host.at_rest = [] { return false; };
        if (while_asked) {
            time.meanwhile = [&] {
                if (host.conn < 0) return;
                host.serve();
                if (!host.asked.empty()) host.go_away();
            };
        } else {
            host.go_away();
        }
        const int64_t start = time.now_ms();
        EXPECT_FALSE(s.script->run_line("settle"));
        EXPECT_TRUE(s.script->stopped()) << s.messages();
        EXPECT_LT(time.now_ms() - start, 1000) << "no time-out waited out";
        EXPECT_NE(s.messages().find("idle barrier cannot be reached"), std::string::npos) << s.messages();
    }
}

// Only this user's Unix socket is taken: a file, a link (even to a
// socket), nothing yet, or a path no socket can have stop the script
// before anything is asked.
TEST(HostBarrier, IdleConnectTakesOnlyASocket) {
    TempDir dir("host_barrier_paths");
    FakeHost host(dir.path);
    const fs::path file = dir.path / "plain", link = dir.path / "link";
    std::ofstream(file) << "idle barrier-1\n";
    fs::create_symlink(host.path, link);
    const struct {
        std::string path, why;
    } cases[] = {
        {file.string(), file.string() + " is not a socket"},
        {link.string(), link.string() + " is not a socket"},
        {(dir.path / "none").string(), "no socket at " + (dir.path / "none").string()},
        {"/" + std::string(200, 'x'), "is not a socket path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Session s(c.path);
        EXPECT_FALSE(s.connected);
        EXPECT_TRUE(s.script->stopped());
        EXPECT_NE(s.messages().find("idle-connect: "), std::string::npos) << s.messages();
        EXPECT_NE(s.messages().find(c.why), std::string::npos) << s.messages();
    }
    // Not even the link reached the socket it names.
    EXPECT_LT(::accept4(host.listener, nullptr, nullptr, SOCK_CLOEXEC), 0);
}

#ifdef KV_DOVOVAVO
// One line from a socket, waiting for it up to a minute: the limit only
// keeps a hung program from hanging the test, and a loaded machine can take
// seconds to start the sanitized program.
std::string read_reply(int fd, std::string& buffer) {
    for (int i = 0; i < 1200; ++i) {
        if (size_t nl = buffer.find('\n'); nl != std::string::npos) {
            std::string line = buffer.substr(0, nl);
            buffer.erase(0, nl + 1);
            return line;
        }
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) < 0) break;
        if (!(p.revents & POLLIN)) continue;
        char b[256];
        const ssize_t n = ::recv(fd, b, sizeof b, 0);
        if (n <= 0) break;
        buffer.append(b, size_t(n));
    }
    return "";
}

bool send_text(int fd, const std::string& text) {
    return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
}

// The host program's idle socket: made for this user alone, never over a
// path that exists, answering the two queries (and only them) as its
// script socket does, and gone when the program ends.
TEST(HostProgramIdleSocket, AnswersTheBarrierAndLeavesNothingBehind) {
    TempDir dir("host_idle_socket");
    const std::string path = (dir.path / "idle.sock").string();
    int control[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, control), 0);
    AppProcess host(KV_DOVOVAVO);
    ASSERT_TRUE(host.start({"--fixed-metrics", "--data-root", (dir.path / "data").string(), "--control",
                            std::to_string(control[1]), "--idle-socket", path},
                           {}, control[1]));
    ::close(control[1]);
    std::string from_script;
    ASSERT_TRUE(send_text(control[0], "echo up\n"));
    ASSERT_EQ(read_reply(control[0], from_script), "echo up");

    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u) << "only this user may connect";

    // A second program on the same path neither starts nor takes it.
    FILE* second = ::popen(("'" KV_DOVOVAVO "' --data-root '" + (dir.path / "data2").string() + "' --idle-socket '" +
                            path + "' 2>&1 </dev/null")
                               .c_str(),
                           "r");
    ASSERT_NE(second, nullptr);
    std::string said;
    char b[256];
    while (size_t n = std::fread(b, 1, sizeof b, second)) said.append(b, n);
    const int status = ::pclose(second);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    EXPECT_NE(said.find("cannot answer idle queries at " + path + ": it exists already"), std::string::npos) << said;

    dsp::HostIdleBarrier barrier;
    std::string why;
    ASSERT_TRUE(barrier.connect(path, &why)) << why;
    // Nothing to do: idle at once, nothing pending; a line that is neither
    // query is refused.
    int raw = -1;
    {
        raw = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
        ASSERT_EQ(::connect(raw, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    }
    std::string from_idle;
    ASSERT_TRUE(send_text(raw, "idle m1\npending m2\nquit\n"));
    EXPECT_EQ(read_reply(raw, from_idle), "idle m1 0");  // no remote copy: nothing written
    EXPECT_EQ(read_reply(raw, from_idle), "pending m2");
    EXPECT_EQ(read_reply(raw, from_idle), "error only idle and pending are answered here");
    EXPECT_EQ(barrier.pending(), "nothing the host can see");
    EXPECT_FALSE(barrier.lost());
    // The script's own "quit" was not run by the idle socket's line.
    ASSERT_TRUE(send_text(control[0], "echo still\n"));
    ASSERT_EQ(read_reply(control[0], from_script), "echo still");
    ::close(raw);

    // The script's socket ends: the program ends, and so does its socket.
    ::close(control[0]);
    EXPECT_EQ(host.finish(), 0) << host.output;
    EXPECT_NE(host.output.find("dovovavo: idle queries answered 1\n"), std::string::npos) << host.output;
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    EXPECT_FALSE(barrier.ask()) << "a socket whose host has gone";
    EXPECT_TRUE(barrier.lost());
}
#endif

}  // namespace

}  // namespace host_barrier_test
