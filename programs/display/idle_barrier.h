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
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/xvt/util/clock.h"
#include "programs/display/display.h"

namespace dsp {

// Every event the display sent has had its "Done Processing": the display
// sends the next event only then.
inline bool answered_all(const Display& d) { return d.counters().done_processing >= d.counters().events_sent; }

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

    bool answered() override {
        for (std::string line; read_line(line, 0);) {
            const bool idle = line.rfind("idle " + mark_ + " ", 0) == 0;
            const bool busy = line.rfind("busy " + mark_ + " ", 0) == 0;
            if (!idle && !busy) continue;
            const std::string rest = line.substr(6 + mark_.size());
            const int received = std::atoi(rest.c_str());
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

    bool send(const std::string& line) {
        if (fds_[0] < 0) return false;
        const std::string text = line + "\n";
        return ::send(fds_[0], text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
    }

    // One whole line, waiting up to wait_ms for it (0: only what is there).
    bool read_line(std::string& line, int wait_ms) {
        const int64_t deadline = tsl_clock().now_ms() + wait_ms;
        for (;;) {
            if (size_t nl = buffer_.find('\n'); nl != std::string::npos) {
                line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return true;
            }
            const int64_t left = deadline - tsl_clock().now_ms();
            pollfd p{fds_[0], POLLIN, 0};
            if (fds_[0] < 0 || ::poll(&p, 1, int(left > 0 ? left : 0)) <= 0) return false;
            char buf[512];
            const ssize_t n = ::recv(fds_[0], buf, sizeof buf, 0);
            if (n <= 0) return false;
            buffer_.append(buf, size_t(n));
        }
    }

    std::function<int()> sent_;
    std::function<bool()> clear_;
    int fds_[2] = {-1, -1};
    std::string buffer_;
    std::string mark_;
    std::string last_busy_;
    unsigned asked_ = 0;
};

}  // namespace dsp
