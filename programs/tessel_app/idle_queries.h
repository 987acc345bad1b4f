// The idle queries a test may put to a small Tessel application it runs as
// a child process, so that the display waits for the application's own
// answer instead of for quiet time (tests/e2e/idle_barrier.h asks). With
// KV_IDLE_FD naming an inherited socket the application answers on it, one
// line each:
//   idle MARK     "idle MARK N W" when the runtime and the connection have
//                 nothing pending, else "busy MARK N WHAT" (the test asks
//                 again); N counts the EVENT packets done with so far
//                 (handled to the end, or merged or dropped on arrival), so
//                 that the test can tell events still on their way (through
//                 a tap, say) or waiting in the queue from events handled;
//                 W counts the bytes written to the display, which the
//                 answer can overtake
//   pending MARK  "pending MARK WHAT" (no WHAT: nothing)
// They are answered from the runtime's pump, so never in the middle of a
// handler that does not wait. Without KV_IDLE_FD nothing is watched.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/xvt/axvt.h"
#include "tessel/traffic_hooks.h"

// The EVENT packets done with, and the handlers that take them on.
inline int tessel_app_events_done = 0;
inline TSL_INBOUND_HOOKS tessel_app_inbound{};

// An event that did not become a queue entry of its own is done with.
inline int tessel_app_count_arrival(TSL_CONNECTION* connection, TSL_PACKET* packet) {
    const int r = tessel_app_inbound.handle_event_packet ? tessel_app_inbound.handle_event_packet(connection, packet) : 0;
    if (r != 1) ++tessel_app_events_done;
    return r;
}

// A queued event is done with once its handler has returned.
inline int tessel_app_count_dispatch(TSL_CONNECTION* connection, int32_t mask) {
    const int r = tessel_app_inbound.dispatch_queued_event ? tessel_app_inbound.dispatch_queued_event(connection, mask) : 0;
    if (r == 2) ++tessel_app_events_done;
    return r;
}

inline void tessel_app_answer_idle_query(int fd, short, void*) {
    static std::string lines;
    char buf[256];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) {
        axvt_fd_unwatch(fd);
        ::close(fd);
        return;
    }
    lines.append(buf, size_t(n));
    for (size_t nl; (nl = lines.find('\n')) != std::string::npos;) {
        const std::string line = lines.substr(0, nl);
        lines.erase(0, nl + 1);
        const size_t space = line.find(' ');
        const std::string verb = line.substr(0, space);
        const std::string mark = space == std::string::npos ? "" : line.substr(space + 1);
        char what[512] = {};
        const bool busy = axvt_pending_work(what, sizeof what) != 0;
        std::string reply;
        const std::string received = std::to_string(tessel_app_events_done);
        if (verb == "idle")
            reply = busy ? "busy " + mark + " " + received + " " + what
                         : "idle " + mark + " " + received + " " + std::to_string(axvt_link_written());
        else if (verb == "pending")
            reply = "pending " + mark + (busy ? std::string(" ") + what : "");
        else
            continue;
        reply += "\n";
        ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
    }
}

// Watches the test's idle query socket when the test handed one over.
inline void tessel_app_serve_idle_queries() {
    const char* env = std::getenv("KV_IDLE_FD");
    if (!env || !*env) return;
    const int fd = std::atoi(env);
    // Only an inherited socket: never a file or a terminal the variable
    // happens to name.
    struct stat st {};
    if (fd <= 2 || ::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) return;
    tessel_app_inbound = tsl_inbound_hooks();
    TSL_INBOUND_HOOKS counting = tessel_app_inbound;
    counting.handle_event_packet = tessel_app_count_arrival;
    counting.dispatch_queued_event = tessel_app_count_dispatch;
    tsl_set_inbound_hooks(&counting);
    axvt_fd_watch(fd, POLLIN, tessel_app_answer_idle_query, nullptr);
}
