#include "tessel/core/sockio.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/xvt/util/clock.h"
#include "tessel/core/wsa.h"

namespace {

constexpr int64_t kPieceWaitUs = 10000;      // wait for the rest of a frame, per pass
constexpr int64_t kEventsEveryMs = 5000;     // tsl_read_exact lets the interface run this often
constexpr uint16_t kReadExactPiece = 10000;  // bytes asked of the receive buffer at a time
constexpr int64_t kRoomWaitUs = 10000;       // wait for a full socket to drain, per pass
constexpr int64_t kEventsWhileFullMs = 1000;  // the interface runs this often while a send waits

void set_error_from_errno(TSL_ENDPOINT* endpoint) { endpoint->last_error = tsl_wsa_from_errno(errno); }

// The most descriptors of its own an owner can add to a read's wait.
constexpr int kWakeSourcesMax = 16;

// One poll of the socket, at most timeout_us; with wake, the owner's wake
// sources end it too (the socket not ready: 0). With a fake clock the poll
// does not block; the clock is advanced by the time it would have waited,
// unless the owner has work now.
int wait_socket(TSL_ENDPOINT* endpoint, short events, int64_t timeout_us, bool wake = false) {
    if (endpoint->socket < 0) {
        endpoint->last_error = WSAENOTSOCK;
        return -1;
    }
    TslClock& clock = tsl_clock();
    bool fake = clock.is_fake();
    pollfd pfds[1 + kWakeSourcesMax];
    pfds[0] = pollfd{endpoint->socket, events, 0};
    nfds_t count = 1;
    bool due_now = false;
    if (wake && endpoint->hooks && endpoint->hooks->wake_sources) {
        int64_t wait_ms = (timeout_us + 999) / 1000;
        const int n = endpoint->hooks->wake_sources(endpoint->hooks->context, pfds + 1, kWakeSourcesMax, &wait_ms);
        count += nfds_t(std::clamp(n, 0, kWakeSourcesMax));
        timeout_us = std::min(timeout_us, std::max<int64_t>(0, wait_ms) * 1000);
        due_now = timeout_us == 0;
    }
    for (;;) {
        int r;
        if (fake) {
            r = ::poll(pfds, count, 0);
        } else {
            timespec ts{time_t(timeout_us / 1000000), long(timeout_us % 1000000) * 1000};
            r = ::ppoll(pfds, count, &ts, nullptr);
        }
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            set_error_from_errno(endpoint);
            return -1;
        }
        if (pfds[0].revents & POLLNVAL) {
            endpoint->last_error = WSAENOTSOCK;
            return -1;
        }
        if (r == 0 && fake && !due_now) clock.sleep_ms(std::max<int64_t>(1, timeout_us / 1000));
        return pfds[0].revents ? 1 : 0;
    }
}

uint32_t buffered(const TSL_ENDPOINT* endpoint) { return endpoint->fill_index - endpoint->read_index; }

// Copies up to want buffered bytes to dest; resets the indexes once the
// buffer is drained. Returns the bytes copied.
uint32_t take_buffered(TSL_ENDPOINT* endpoint, uint8_t* dest, uint32_t want) {
    uint32_t k = std::min(want, buffered(endpoint));
    if (k) std::memcpy(dest, endpoint->receive_buffer + endpoint->read_index, k);
    endpoint->read_index += k;
    if (endpoint->read_index == endpoint->fill_index) endpoint->read_index = endpoint->fill_index = 0;
    return k;
}

bool ensure_receive_buffer(TSL_ENDPOINT* endpoint) {
    if (!endpoint->receive_buffer) {
        endpoint->receive_buffer = static_cast<uint8_t*>(std::calloc(1, TSL_RECEIVE_BUFFER_SIZE));
        if (!endpoint->receive_buffer) {
            endpoint->last_error = WSAENOBUFS;
            return false;
        }
    }
    return true;
}

// One receive into the free space of the (empty) buffer, never waiting.
// Bytes received, 0 for an orderly close, -1 would block, -2 failure.
ssize_t receive_once(TSL_ENDPOINT* endpoint, int flags) {
    for (;;) {
        ssize_t k = ::recv(endpoint->socket, endpoint->receive_buffer + endpoint->fill_index,
                           TSL_RECEIVE_FILL_LIMIT - endpoint->fill_index, flags | MSG_DONTWAIT);
        if (k > 0 && !(flags & MSG_PEEK)) endpoint->bytes_read += uint64_t(k);
        if (k >= 0) return k;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return -1;
        set_error_from_errno(endpoint);
        return -2;
    }
}

// Waits for a full socket to take bytes again, letting the interface run
// about once a second (its writes are refused meanwhile, as during a read,
// and stay queued). A peer that takes nothing for TSL_SEND_STALL_MS ends
// the connection. True when there is room.
bool wait_for_room(TSL_ENDPOINT* endpoint) {
    TslClock& clock = tsl_clock();
    const int64_t give_up = clock.now_ms() + TSL_SEND_STALL_MS;
    int64_t next_events = clock.now_ms() + kEventsWhileFullMs;
    for (;;) {
        int r = tsl_select(endpoint, 0, 1, kRoomWaitUs);
        if (r > 0) return true;
        if (r < 0) {
            tsl_socket_error(endpoint, TSL_PROC_SELECT);
            return false;
        }
        const int64_t now = clock.now_ms();
        if (now >= give_up) {
            tsl_log_error(endpoint->log, "The display has taken nothing for %d seconds", int(TSL_SEND_STALL_MS / 1000));
            tsl_fatal_error(endpoint, TSL_PROC_SEND, WSAETIMEDOUT);
            return false;
        }
        if (now >= next_events) {
            next_events = now + kEventsWhileFullMs;
            tsl_endpoint_process_pending_events(endpoint);
            if (endpoint->socket < 0) return false;
        }
    }
}

}  // namespace

int tsl_receive_waiting(TSL_ENDPOINT* endpoint) {
    // The packets of a frame opened and not yet handed out are waiting too.
    if (endpoint->opened_left) return int(endpoint->opened_end - endpoint->opened_next + buffered(endpoint));
    if (endpoint->receive_buffer && buffered(endpoint) > 0) return int(buffered(endpoint));
    if (endpoint->socket < 0) {
        endpoint->last_error = WSAENOTSOCK;
        return -1;
    }
    if (!ensure_receive_buffer(endpoint)) return -1;
    ssize_t k = receive_once(endpoint, 0);
    if (k == -2) return -1;
    if (k <= 0) return 0;  // nothing yet, or closed: the caller's wait tells
    tsl_endpoint_read_light(endpoint, 1);
    tsl_log(endpoint->log, "Block read %d bytes", int(k));
    endpoint->fill_index += uint32_t(k);
    return int(buffered(endpoint));
}

int tsl_select(TSL_ENDPOINT* endpoint, int want_read, int want_write, int64_t timeout_us) {
    short events = short((want_read ? POLLIN : 0) | (want_write ? POLLOUT : 0));
    int r = wait_socket(endpoint, events, timeout_us);
    if (want_read) tsl_endpoint_read_light(endpoint, r > 0);
    return r;
}

int tsl_wait_readable(TSL_ENDPOINT* endpoint, int64_t timeout_us) {
    int r = wait_socket(endpoint, POLLIN, timeout_us, true);
    tsl_endpoint_read_light(endpoint, r > 0);
    return r;
}

int tsl_socket_ioctl_fionread(TSL_ENDPOINT* endpoint, uint32_t* count) {
    *count = 0;
    if (endpoint->receive_buffer && buffered(endpoint) > 0) {
        *count = buffered(endpoint);
        return 0;
    }
    if (endpoint->socket < 0) {
        endpoint->last_error = WSAENOTSOCK;
        return -1;
    }
    int n = 0;
    if (::ioctl(endpoint->socket, FIONREAD, &n) < 0) {
        set_error_from_errno(endpoint);
        return -1;
    }
    *count = n > 0 ? uint32_t(n) : 0;
    return 0;
}

int tsl_recv_block(TSL_ENDPOINT* endpoint, void* dest_arg, uint16_t n, int flags) {
    auto* dest = static_cast<uint8_t*>(dest_arg);
    if (!ensure_receive_buffer(endpoint)) return -1;
    if (buffered(endpoint) >= n) {
        take_buffered(endpoint, dest, n);
        return n;
    }
    TslClock& clock = tsl_clock();
    int64_t second = clock.now_ms() / 1000;
    uint32_t got = 0;
    while (got < n) {
        int64_t now_second = clock.now_ms() / 1000;
        if (now_second != second) {
            second = now_second;
            tsl_endpoint_process_pending_events(endpoint);
        }
        got += take_buffered(endpoint, dest + got, n - got);
        if (got == n) break;
        if (endpoint->socket < 0) {  // closed while the interface ran
            endpoint->last_error = WSAENOTSOCK;
            return -1;
        }
        // The buffer is empty here, so the whole free space is there to fill.
        // Receive first and wait only when nothing has arrived: a frame's
        // rest is usually there already, and the wait costs a system call.
        ssize_t k = receive_once(endpoint, flags);
        if (k == -2) return -1;
        if (k == -1 && endpoint->read_deadline_ms && clock.now_ms() >= endpoint->read_deadline_ms) {
            tsl_fatal_error(endpoint, TSL_PROC_RECV, WSAETIMEDOUT);
            endpoint->last_error = WSAETIMEDOUT;
            return -1;
        }
        if (k == -1) {
            int ready = wait_socket(endpoint, POLLIN, kPieceWaitUs);
            if (ready < 0) return -1;
            continue;
        }
        tsl_endpoint_read_light(endpoint, 1);
        if (k == 0) {  // orderly close by the peer, mid-frame
            tsl_fatal_error(endpoint, TSL_PROC_SELECT, TSL_ERROR_PEER_GONE);
            endpoint->last_error = WSAENOTCONN;
            return -1;
        }
        tsl_log(endpoint->log, "Block read %d bytes", int(k));
        endpoint->fill_index += uint32_t(k);
    }
    return n;
}

int tsl_read_exact(TSL_ENDPOINT* endpoint, void* dest_arg, uint16_t n) {
    auto* dest = static_cast<uint8_t*>(dest_arg);
    // Most frames arrive whole in one receive: taken from the buffer with
    // no clock read and no wait.
    if (endpoint->socket >= 0 && endpoint->receive_buffer && buffered(endpoint) >= n) {
        take_buffered(endpoint, dest, n);
        return 1;
    }
    TslClock& clock = tsl_clock();
    int64_t last_events = clock.now_ms();
    uint32_t got = 0;
    while (got < n) {
        if (endpoint->socket < 0) return 0;
        if (clock.now_ms() - last_events >= kEventsEveryMs) {
            last_events = clock.now_ms();
            tsl_endpoint_process_pending_events(endpoint);
            if (endpoint->socket < 0) return 0;
        }
        uint16_t missing = uint16_t(n - got);
        uint16_t ask = std::min(missing, kReadExactPiece);
        int r = tsl_recv_block(endpoint, dest + got, ask, 0);
        if (r < 0) {
            if (endpoint->socket < 0) return 0;
            tsl_socket_error(endpoint, TSL_PROC_RECV);
            if (endpoint->socket < 0) return 0;
            r = 0;
        }
        got += uint32_t(r);
        if (r < missing) tsl_log(endpoint->log, "Received %d bytes, Waiting for %hu bytes...", r, uint16_t(n - got));
    }
    return 1;
}

int tsl_connection_alive(TSL_ENDPOINT* endpoint) {
    if (endpoint->receive_buffer && buffered(endpoint) > 0) return 1;
    int r = wait_socket(endpoint, POLLIN, 50000);
    if (r == 0) return 1;
    if (r < 0) return 0;
    uint32_t count = 0;
    return tsl_socket_ioctl_fionread(endpoint, &count) == 0 && count > 0 ? 1 : 0;
}

int tsl_send_bytes(TSL_ENDPOINT* endpoint, const void* data_arg, size_t n) {
    auto* data = static_cast<const uint8_t*>(data_arg);
    size_t sent = 0;
    while (sent < n) {
        if (endpoint->socket < 0) return 0;  // shut down meanwhile; already logged
        // Never blocking in the system: a peer that stops reading must not
        // hold this side for as long as it likes.
        ssize_t k = ::send(endpoint->socket, data + sent, n - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (k < 0 && errno == EINTR) continue;
        if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Full: wait until it drains, at most until the orderly close's
            // deadline, or TSL_SEND_STALL_MS without the peer taking a byte.
            if (endpoint->write_deadline_ms ? !tsl_wait_writable(endpoint) : !wait_for_room(endpoint)) return 0;
            continue;
        }
        tsl_log(endpoint->log, "Sending %d bytes (%d sent)", int(n - sent), int(k));
        if (k < 0) {
            set_error_from_errno(endpoint);
            tsl_socket_error(endpoint, TSL_PROC_SEND);
            return 0;
        }
        sent += size_t(k);
        endpoint->bytes_written += uint64_t(k);
    }
    return 1;
}

int tsl_wait_writable(TSL_ENDPOINT* endpoint) {
    for (;;) {
        if (endpoint->write_deadline_ms && tsl_clock().now_ms() >= endpoint->write_deadline_ms) {
            endpoint->last_error = WSAETIMEDOUT;
            tsl_report_error(endpoint, TSL_PROC_SELECT, WSAETIMEDOUT);
            return 0;
        }
        int r = tsl_select(endpoint, 0, 1, 100);
        if (r > 0) return 1;
        if (r < 0) {
            tsl_socket_error(endpoint, TSL_PROC_SELECT);
            return 0;
        }
    }
}
