// What loopback TCP between two processes allows at best, measured in the
// same run as the figures it bounds: a bare echo (a small message there and
// back, nothing done with it) is the shortest round trip any protocol can
// make, and a stream of large writes read and dropped is the most bytes a
// second any protocol can move. A round trip shorter than the echo, or a
// rate whose bytes on the wire exceed the stream's, was not measured.
#pragma once

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdint>

namespace wire_bench {

class LoopbackPeer {
public:
    enum Kind { kEcho, kSink };
    // The size of an echo's message each way, and of a sink's batch (its
    // end answered with one byte).
    static constexpr size_t kEchoBytes = 32;
    static constexpr size_t kSinkBatch = size_t(1) << 20;

    explicit LoopbackPeer(Kind kind) : kind_(kind) {}
    ~LoopbackPeer() { stop(); }
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    // Forks the peer and connects to it; false when any step fails.
    bool start() {
        int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
            if (listener >= 0) ::close(listener);
            return false;
        }
        child_ = ::fork();
        if (child_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            pollfd pf{listener, POLLIN, 0};
            int s = ::poll(&pf, 1, 10000) == 1 ? ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC) : -1;
            ::close(listener);
            if (s < 0) _exit(2);
            nodelay(s);
            _exit(kind_ == kEcho ? echo(s) : sink(s));
        }
        ::close(listener);
        if (child_ < 0) return false;
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return false;
        nodelay(fd_);
        return true;
    }

    // One message there and back; false when the peer is gone.
    bool round_trip() {
        uint8_t out[kEchoBytes] = {1}, in[kEchoBytes];
        return write_all(fd_, out, sizeof out) && read_all(fd_, in, sizeof in);
    }

    // One batch written and its end answered; false when the peer is gone.
    bool batch() {
        static uint8_t chunk[64 * 1024];
        for (size_t sent = 0; sent < kSinkBatch; sent += sizeof chunk)
            if (!write_all(fd_, chunk, sizeof chunk)) return false;
        uint8_t ack = 0;
        return read_all(fd_, &ack, 1);
    }

    void stop() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        if (child_ > 0) {
            // The peer ends once it reads the end of the connection.
            ::waitpid(child_, nullptr, 0);
            child_ = -1;
        }
    }

private:
    static void nodelay(int s) {
        int one = 1;
        ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    static bool write_all(int s, const uint8_t* p, size_t n) {
        while (n) {
            ssize_t k = ::send(s, p, n, MSG_NOSIGNAL);
            if (k <= 0) return false;
            p += k, n -= size_t(k);
        }
        return true;
    }
    static bool read_all(int s, uint8_t* p, size_t n) {
        while (n) {
            ssize_t k = ::recv(s, p, n, 0);
            if (k <= 0) return false;
            p += k, n -= size_t(k);
        }
        return true;
    }
    static int echo(int s) {
        uint8_t buf[kEchoBytes];
        while (read_all(s, buf, sizeof buf))
            if (!write_all(s, buf, sizeof buf)) break;
        return 0;
    }
    static int sink(int s) {
        static uint8_t buf[64 * 1024];
        size_t got = 0;
        for (;;) {
            ssize_t k = ::recv(s, buf, sizeof buf, 0);
            if (k <= 0) return 0;
            got += size_t(k);
            if (got >= kSinkBatch) {
                got -= kSinkBatch;
                const uint8_t ack = 1;
                if (!write_all(s, &ack, 1)) return 0;
            }
        }
    }

    Kind kind_;
    pid_t child_ = -1;
    int fd_ = -1;
};

}  // namespace wire_bench
