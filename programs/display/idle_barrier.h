// The display's barrier for an application that answers idle queries on a
// socket (the script's idle-socket, or a test's socket pair): the small
// Tessel programs (programs/tessel_app/idle_queries.h) and the tests'
// hand-written applications (tests/e2e/app_link.h) do. settle()
// asks "idle MARK"; the answer ends the wait only when the application had
// nothing queued, unread or unsent, had done with every event the display
// sent (they may still be in a tap, or in its queue), and, as the test
// tells through clear, nothing is on its way back (a tap) and the display
// has had "Done Processing" for each of its events (it sends the next one
// only then). Otherwise the application is asked again. No quiet time is
// waited for.
//
// HostIdleBarrier is the same barrier on the host program's idle socket
// (dovovavo --idle-socket PATH, the script's idle-connect): the host answers
// "idle MARK" once neither copy of the interface has anything queued, unread
// or unsent, the remote copy's connection included.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "platform/xvt/util/clock.h"
#include "programs/display/display.h"

namespace dsp {

// Every event the display sent has had its "Done Processing": the display
// sends the next event only then.
inline bool answered_all(const Display& d) { return d.counters().done_processing >= d.counters().events_sent; }

// One query line on an idle socket; false when it could not be written.
inline bool idle_send(int fd, const std::string& line) {
    if (fd < 0) return false;
    const std::string text = line + "\n";
    return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
}

// One whole answer line from an idle socket into line, waiting up to
// wait_ms for it (0: only what is there); buffer keeps a part line. closed
// is set when the other end has gone.
inline bool idle_read_line(int fd, std::string& buffer, std::string& line, int wait_ms, bool* closed = nullptr) {
    const int64_t deadline = tsl_clock().now_ms() + wait_ms;
    for (;;) {
        if (size_t nl = buffer.find('\n'); nl != std::string::npos) {
            line = buffer.substr(0, nl);
            buffer.erase(0, nl + 1);
            return true;
        }
        const int64_t left = deadline - tsl_clock().now_ms();
        pollfd p{fd, POLLIN, 0};
        if (fd < 0 || ::poll(&p, 1, int(left > 0 ? left : 0)) <= 0) return false;
        char buf[512];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) {
            if (closed && (n == 0 || (errno != EAGAIN && errno != EINTR))) *closed = true;
            return false;
        }
        buffer.append(buf, size_t(n));
    }
}

class ChildIdleBarrier : public Barrier {
public:
    // sent: the EVENT packets the display has sent so far; clear: whether
    // nothing is on its way between the two (a tap), when something could be.
    explicit ChildIdleBarrier(std::function<int()> sent = nullptr, std::function<bool()> clear = nullptr)
        : sent_(std::move(sent)), clear_(std::move(clear)) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds_) != 0) fds_[0] = fds_[1] = -1;
    }
    // The display's end of a query socket the application already has the
    // other end of (it is closed with the barrier).
    ChildIdleBarrier(int fd, std::function<int()> sent, std::function<bool()> clear)
        : sent_(std::move(sent)), clear_(std::move(clear)) {
        fds_[0] = fd;
    }
    ~ChildIdleBarrier() override {
        for (int fd : fds_)
            if (fd >= 0) ::close(fd);
    }
    ChildIdleBarrier(const ChildIdleBarrier&) = delete;
    ChildIdleBarrier& operator=(const ChildIdleBarrier&) = delete;

    // The end the child inherits, and the variable that names it to it.
    int child_end() const { return fds_[1]; }
    std::string env() const { return "KV_IDLE_FD=" + std::to_string(fds_[1]); }
    // Once the child runs: this process keeps only its own end.
    void child_started() {
        if (fds_[1] >= 0) ::close(fds_[1]);
        fds_[1] = -1;
    }

    bool ask() override { return send("idle " + next_mark()); }
    int answer_fd() const override { return fds_[0]; }

    bool answered() override {
        for (std::string line; read_line(line, 0);) {
            const bool idle = line.rfind("idle " + mark_ + " ", 0) == 0;
            const bool busy = line.rfind("busy " + mark_ + " ", 0) == 0;
            if (!idle && !busy) continue;
            const std::string rest = line.substr(6 + mark_.size());
            // "N W": the events done with, and the bytes written to the
            // display.
            char* end = nullptr;
            const int received = int(std::strtol(rest.c_str(), &end, 10));
            if (idle) written_ = std::strtoull(end, nullptr, 10);
            // The application's own packets are written before its answer;
            // once the path between is clear, the display has them to read.
            if (idle && (!sent_ || received >= sent_()) && (!clear_ || clear_())) return true;
            // Still busy, or events still on their way: asked again, after
            // whatever the display handles meanwhile.
            last_busy_ = busy ? rest : rest + " events done with, of " + std::to_string(sent_ ? sent_() : 0);
            if (!ask()) return false;
        }
        return false;
    }

    std::string pending() override {
        const std::string mark = next_mark();
        if (!send("pending " + mark)) return "the application cannot be asked";
        for (std::string line; read_line(line, 2000);)
            if (line.rfind("pending " + mark, 0) == 0) {
                std::string what = line.substr(8 + mark.size());
                return what.empty() ? "nothing" : what;
            }
        return "no answer (last busy with:" + last_busy_ + ")";
    }

private:
    std::string next_mark() { return mark_ = "barrier-" + std::to_string(++asked_); }

    bool send(const std::string& line) { return idle_send(fds_[0], line); }
    bool read_line(std::string& line, int wait_ms) { return idle_read_line(fds_[0], buffer_, line, wait_ms); }

    std::function<int()> sent_;
    std::function<bool()> clear_;
    int fds_[2] = {-1, -1};
    std::string buffer_;
    std::string mark_;
    std::string last_busy_;
    unsigned asked_ = 0;
};

// The host program's idle socket. Connected only to a Unix socket that a
// process of this user listens on: a path that is not a socket (a file, a
// link, nothing yet) or another user's socket is refused with why.
class HostIdleBarrier : public Barrier {
public:
    HostIdleBarrier() = default;
    ~HostIdleBarrier() override {
        if (fd_ >= 0) ::close(fd_);
    }
    HostIdleBarrier(const HostIdleBarrier&) = delete;
    HostIdleBarrier& operator=(const HostIdleBarrier&) = delete;

    bool connect(const std::string& path, std::string* error) {
        auto fail = [&](const std::string& why) {
            if (error) *error = why;
            if (fd_ >= 0) ::close(fd_);
            fd_ = -1;
            return false;
        };
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        if (path.empty() || path.size() >= sizeof a.sun_path)
            return fail(path + " is not a socket path (1 to " + std::to_string(sizeof a.sun_path - 1) + " bytes)");
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) return fail("no socket at " + path + " (" + std::strerror(errno) + ")");
        if (!S_ISSOCK(st.st_mode)) return fail(path + " is not a socket");
        std::memcpy(a.sun_path, path.data(), path.size());
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0 || ::connect(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0)
            return fail("cannot connect to " + path + " (" + std::strerror(errno) + ")");
        ucred peer{};
        socklen_t len = sizeof peer;
        if (::getsockopt(fd_, SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0 || peer.uid != ::geteuid())
            return fail(path + " is not this user's socket");
        return true;
    }

    bool ask() override {
        mark_ = "barrier-" + std::to_string(++asked_);
        if (idle_send(fd_, "idle " + mark_)) return true;
        lost_ = true;
        return false;
    }

    int answer_fd() const override { return fd_; }

    bool answered() override {
        // "idle MARK W": W the bytes the host's remote copy had written to
        // the display.
        const std::string idle = "idle " + mark_;
        for (std::string line; idle_read_line(fd_, buffer_, line, 0, &lost_);) {
            if (line.rfind(idle, 0) != 0 || (line.size() > idle.size() && line[idle.size()] != ' ')) continue;
            written_ = std::strtoull(line.c_str() + idle.size(), nullptr, 10);
            return true;
        }
        return false;
    }

    std::string pending() override {
        const std::string mark = "barrier-" + std::to_string(++asked_);
        if (!idle_send(fd_, "pending " + mark)) {
            lost_ = true;
            return "the host program cannot be asked";
        }
        // Answered from the host's next pump, whatever holds its script. On
        // a fake clock the wait passes as the display's own waits do.
        const int64_t deadline = tsl_clock().now_ms() + kPendingWaitMs;
        for (;;) {
            const int64_t left = deadline - tsl_clock().now_ms();
            const int wait = tsl_clock().is_fake() || left <= 0 ? 0 : int(left);
            const std::string answer = "pending " + mark;
            for (std::string line; idle_read_line(fd_, buffer_, line, wait, &lost_);) {
                if (line != answer && line.rfind(answer + " ", 0) != 0) continue;
                const std::string what = line.size() > answer.size() ? line.substr(answer.size() + 1) : "";
                return what.empty() ? "nothing the host can see" : what;
            }
            if (lost_) return "the host program's socket has ended";
            if (tsl_clock().now_ms() >= deadline) break;
            if (tsl_clock().is_fake()) tsl_clock().sleep_ms(25);
        }
        lost_ = true;
        return "no answer from the host program";
    }

    bool lost() override { return lost_; }

    static constexpr int kPendingWaitMs = 2000;

private:
    int fd_ = -1;
    std::string buffer_;
    std::string mark_;
    unsigned asked_ = 0;
    bool lost_ = false;
};

}  // namespace dsp
