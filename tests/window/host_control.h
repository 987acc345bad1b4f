// The host program's script socket as the window tests speak to it: a line
// sent and its first reply read, a line that holds the script answered by
// the echo sent behind it once it has passed, and the replies owed to
// lines sent earlier skipped when they come.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>
#include "platform/xvt/util/clock.h"

class HostControl {
public:
    explicit HostControl(int64_t wait_ms) : wait_ms_(wait_ms) {}
    HostControl(const HostControl&) = delete;
    HostControl& operator=(const HostControl&) = delete;
    ~HostControl() { close(); }

    void attach(int fd) {
        close();
        fd_ = fd;
    }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        buffer_.clear();
        late_.clear();
    }

    // One line, its first reply ("" for a holding line that passed).
    std::string line(const std::string& text) {
        std::string out = text + "\n";
        const bool holds = text.rfind("wait-", 0) == 0;
        if (holds) out += "echo passed\n";
        if (!send_all(out)) return "(not sent)";
        const std::string reply = read_line();
        return holds && reply == "echo passed" ? "" : reply;
    }

    // A line whose reply comes only once what it opened has closed (a
    // modal dialog's menu item): sent, its reply skipped when it comes.
    bool line_later(const std::string& text, const std::string& reply) {
        late_.push_back(reply);
        return send_all(text + "\n");
    }

private:
    bool send_all(const std::string& out) {
        return fd_ >= 0 && ::send(fd_, out.data(), out.size(), MSG_NOSIGNAL) == ssize_t(out.size());
    }
    std::string read_line() {
        const int64_t deadline = tsl_clock().now_ms() + wait_ms_;
        for (;;) {
            if (size_t nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string got = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                if (auto late = std::find(late_.begin(), late_.end(), got); late != late_.end()) {
                    late_.erase(late);
                    continue;
                }
                return got;
            }
            const int64_t left = deadline - tsl_clock().now_ms();
            pollfd p{fd_, POLLIN, 0};
            if (left <= 0 || ::poll(&p, 1, int(left)) != 1) return "(no reply)";
            char buf[4096];
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) return "(closed)";
            buffer_.append(buf, size_t(n));
        }
    }

    int64_t wait_ms_;
    int fd_ = -1;
    std::string buffer_;
    std::vector<std::string> late_;
};
