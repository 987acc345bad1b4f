// The small Tessel application (programs/tessel_app) as a child process,
// so that it keeps its own runtime, stub link and cipher apart from the
// display stand-in of the test process. Its output is read through a pipe.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/xvt/util/clock.h"

extern char** environ;

class AppProcess {
public:
#ifdef KV_TESSEL_APP
    AppProcess() : program_(KV_TESSEL_APP) {}
#endif
    // Another program of the same kind (Tessel's start-up, its options).
    explicit AppProcess(std::string program) : program_(std::move(program)) {}
    ~AppProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }

    // Starts the program with these arguments (after argv[0]) and the test
    // process's environment without any TESSEL_ variable, plus env
    // ("NAME=value"). keep_fd stays open in the child (a handed-over socket),
    // as do the descriptors given to keep_open before.
    bool start(const std::vector<std::string>& args, const std::vector<std::string>& env, int keep_fd = -1) {
        std::vector<std::string> argv_s{program_};
        argv_s.insert(argv_s.end(), args.begin(), args.end());
        std::vector<std::string> env_s;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "TESSEL_", 7) != 0) env_s.push_back(*e);
        env_s.insert(env_s.end(), env.begin(), env.end());
        std::vector<char*> argv, envp;
        for (std::string& s : argv_s) argv.push_back(s.data());
        argv.push_back(nullptr);
        for (std::string& s : env_s) envp.push_back(s.data());
        envp.push_back(nullptr);

        int pipe_fds[2];
        if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return false;
        pid_ = ::fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            ::dup2(pipe_fds[1], STDOUT_FILENO);
            if (keep_fd >= 0) ::fcntl(keep_fd, F_SETFD, 0);
            for (int fd : keep_) ::fcntl(fd, F_SETFD, 0);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(pipe_fds[1]);
        out_ = pipe_fds[0];
        return true;
    }

    // Reads the output until the program ends and returns its exit status;
    // -1 when it had to be killed after timeout_ms.
    int finish(int64_t timeout_ms = 20000) {
        if (pid_ <= 0) return -1;
        const int64_t deadline = tsl_clock().now_ms() + timeout_ms;
        char buf[512];
        while (out_ >= 0) {
            int64_t left = deadline - tsl_clock().now_ms();
            pollfd p{out_, POLLIN, 0};
            if (left <= 0 || ::poll(&p, 1, int(left)) <= 0) break;
            ssize_t n = ::read(out_, buf, sizeof buf);
            if (n <= 0) {
                ::close(out_);
                out_ = -1;
            } else {
                output.append(buf, size_t(n));
            }
        }
        if (out_ >= 0) ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A further descriptor the child inherits (an idle query socket).
    void keep_open(int fd) { keep_.push_back(fd); }

    std::string output;

private:
    std::vector<int> keep_;
    std::string program_;
    pid_t pid_ = -1;
    int out_ = -1;
};

// Two ends of one TCP connection over loopback: the display's and the
// application's (handed over with -s).
inline bool loopback_pair(int& display_end, int& app_end) {
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bool ok = ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(listener, 1) == 0 &&
              ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len) == 0;
    display_end = ok ? ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0) : -1;
    ok = ok && ::connect(display_end, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    app_end = ok ? ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC) : -1;
    ::close(listener);
    return ok && app_end >= 0;
}

// A loopback port that nothing listens on at the moment.
inline uint16_t free_loopback_port() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    uint16_t port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

// Forwards bytes both ways between two sockets on a thread of its own and
// keeps a copy of everything the application's side sent: what crossed the
// wire. When either side closes, both are closed.
class WireTap {
public:
    WireTap(int display_side, int app_side) : a_(display_side), b_(app_side) {
        thread_ = std::thread([this] { run(); });
    }
    ~WireTap() {
        if (thread_.joinable()) thread_.join();
    }
    // Waits for both sides to have closed; then the copy is complete.
    const std::string& from_app() {
        if (thread_.joinable()) thread_.join();
        return from_app_;
    }
    const std::string& from_display() {
        if (thread_.joinable()) thread_.join();
        return from_display_;
    }
    // Nothing on its way through the tap: no unread bytes on either side
    // and none being forwarded.
    bool clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        return closed_ || (unread(a_) == 0 && unread(b_) == 0);
    }

private:
    static int unread(int fd) {
        int n = 0;
        return ::ioctl(fd, FIONREAD, &n) == 0 ? n : 1;
    }

    void run() {
        char buf[4096];
        for (;;) {
            pollfd p[2] = {{a_, POLLIN, 0}, {b_, POLLIN, 0}};
            if (::poll(p, 2, 30000) <= 0) break;
            bool closed = false;
            for (int i = 0; i < 2 && !closed; ++i) {
                if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                // Read and forwarded under the lock, so that clear() never
                // sees bytes between the two.
                std::lock_guard<std::mutex> lock(mutex_);
                int from = i == 0 ? a_ : b_, to = i == 0 ? b_ : a_;
                ssize_t n = ::read(from, buf, sizeof buf);
                if (n <= 0) {
                    closed = true;
                    break;
                }
                (i == 0 ? from_display_ : from_app_).append(buf, size_t(n));
                for (ssize_t off = 0; off < n;) {
                    ssize_t w = ::send(to, buf + off, size_t(n - off), MSG_NOSIGNAL);
                    if (w <= 0) {
                        closed = true;
                        break;
                    }
                    off += w;
                }
            }
            if (closed) break;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
        ::close(a_);
        ::close(b_);
    }

    int a_, b_;
    std::mutex mutex_;
    bool closed_ = false;
    std::string from_app_, from_display_;
    std::thread thread_;
};
