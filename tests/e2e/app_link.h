// The application's end of one display connection, shared by the small
// end-to-end applications: a loopback listener, packet reads with a
// deadline, writes, waiting for a RETURN while events queue up, the
// STARTUP/INIT exchange, and the answer every event gets. Given a socket,
// it also answers the display's idle queries (tests/e2e/idle_barrier.h)
// while it waits for the display's next packet.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/xvt/util/clock.h"
#include "tessel/core/endpoint.h"
#include "tessel/core/framing.h"
#include "tessel/core/packet.h"
#include "tessel/core/xvt_codec.h"

class AppLink {
public:
    // wait_ms: how long the display may take to connect, to send STARTUP
    // and INIT, and to answer a request. What goes wrong is told in failure.
    AppLink(int64_t wait_ms, std::string& failure_out) : failure(failure_out), wait_ms_(wait_ms) { tsl_endpoint_init(&ep); }
    ~AppLink() {
        for (TSL_PACKET* p : pending_events) tsl_packet_free(p);
        if (ep.socket >= 0) close(ep.socket);
        if (listen_fd_ >= 0) close(listen_fd_);
        tsl_endpoint_release(&ep);
    }
    AppLink(const AppLink&) = delete;
    AppLink& operator=(const AppLink&) = delete;

    // Listens on a free loopback port; false when it cannot.
    bool listen() {
        listen_fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(listen_fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_fd_, 1) != 0 ||
            getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return false;
        port_ = ntohs(a.sin_port);
        return true;
    }
    uint16_t port() const { return port_; }

    TSL_PACKET* read(int64_t timeout_ms) {
        int64_t deadline = tsl_clock().now_ms() + timeout_ms;
        while (ep.socket >= 0 && tsl_clock().now_ms() < deadline) {
            if (TSL_PACKET* p = tsl_read_packet(&ep)) return p;
            answer_idle_queries();
        }
        return nullptr;
    }

    // The socket the display's idle queries come on (-1: none). Answered:
    // "idle MARK N" while the application waits for the display's next
    // packet with no event of its own queued, else "busy MARK N WHAT"; N
    // counts the events finished.
    void answer_idle_on(int fd) { idle_fd_ = fd; }

    void send(TSL_PACKET* p) {
        if (!tsl_write_packet(&ep, p)) tsl_packet_free(p);
    }

    // Reads until the RETURN of code arrives; events meanwhile wait their turn.
    TSL_PACKET* wait_return(uint16_t code) {
        struct Waiting {
            int& depth;
            explicit Waiting(int& d) : depth(d) { ++depth; }
            ~Waiting() { --depth; }
        } waiting{reply_waits_};
        while (TSL_PACKET* p = read(wait_ms_)) {
            if (p->type == RETURN_PACKET && p->code == code) return p;
            if (p->type == EVENT_PACKET)
                pending_events.push_back(p);
            else
                tsl_packet_free(p);
        }
        failure = "no reply to request " + std::to_string(code);
        return nullptr;
    }

    // Takes the display's connection and its STARTUP (whose arguments go to
    // startup_args when given) and INIT; false, with failure set, when one
    // does not come.
    bool accept_display(TSL_INIT_INFO* theirs, std::vector<std::string>* startup_args = nullptr) {
        pollfd pf{listen_fd_, POLLIN, 0};
        if (poll(&pf, 1, int(wait_ms_)) != 1) {
            failure = "no display connected";
            return false;
        }
        ep.socket = accept(listen_fd_, nullptr, nullptr);
        TSL_PACKET* p = read(wait_ms_);
        if (!p || p->type != STARTUP_PACKET) {
            failure = "no STARTUP";
            tsl_packet_free(p);
            return false;
        }
        for (int n = tsl_packet_get_short(p), i = 0; startup_args && i < n && !tsl_packet_is_bad(p); ++i) {
            const char* s = tsl_packet_get_string_in_place(p);
            startup_args->push_back(s ? s : "");
        }
        tsl_packet_free(p);
        p = read(wait_ms_);
        if (!p || p->type != INIT_PACKET || !tsl_packet_get_init(p, theirs)) {
            failure = "no INIT";
            tsl_packet_free(p);
            return false;
        }
        tsl_packet_free(p);
        return true;
    }

    // Logon mode 0: the INIT reply announces the framing that follows.
    void reply_init(int encrypted, int compact) {
        TSL_INIT_INFO ours{2, 1, 0, encrypted, compact, 300, 300, 0};
        TSL_PACKET* reply = tsl_packet_new(INIT_PACKET, 2);
        tsl_packet_put_init(reply, &ours);
        send(reply);
        ep.compact = compact;
        ep.encryption = encrypted;
    }

    // The front of an EVENT packet: whether the display waits for a reply,
    // the window, its handler token, and the event.
    struct Event {
        int16_t no_reply;
        uint32_t win;
        uint32_t handler;
        EVENT ev{};
    };
    static Event read_event(TSL_PACKET* p) {
        Event e{};
        e.no_reply = tsl_packet_get_short(p);
        e.win = uint32_t(tsl_packet_get_long(p));
        e.handler = tsl_packet_get_raw_word(p);
        tsl_get_event(p, &e.ev);
        return e;
    }

    // Every event ends with "Done Processing"; one of the application's own
    // windows that the display waits on gets its RETURN first.
    void finish_event(const Event& e, bool known) {
        int type = e.ev.type;
        if (known && !e.no_reply && type != E_UPDATE && type != E_MOUSE_MOVE && type != E_TIMER) {
            TSL_PACKET* r = tsl_packet_new(RETURN_PACKET, uint16_t(type));
            tsl_packet_put_long(r, int32_t(e.win));
            tsl_packet_put_long(r, 0);
            send(r);
        }
        send(tsl_packet_new(STATUS_PACKET, 1));
        ++events_finished_;
    }

    // Ends the connection from this side.
    void hang_up() {
        close(ep.socket);
        ep.socket = -1;
    }

    TSL_ENDPOINT ep{};
    std::vector<TSL_PACKET*> pending_events;
    std::string& failure;

private:
    void answer_idle_queries() {
        if (idle_fd_ < 0) return;
        char buf[256];
        for (ssize_t n; (n = ::recv(idle_fd_, buf, sizeof buf, MSG_DONTWAIT)) > 0;) idle_lines_.append(buf, size_t(n));
        for (size_t nl; (nl = idle_lines_.find('\n')) != std::string::npos;) {
            const std::string line = idle_lines_.substr(0, nl);
            idle_lines_.erase(0, nl + 1);
            const size_t space = line.find(' ');
            const std::string verb = line.substr(0, space);
            const std::string mark = space == std::string::npos ? "" : line.substr(space + 1);
            std::string what;
            if (reply_waits_ > 0) what = "waiting for a reply";
            else if (!pending_events.empty()) what = std::to_string(pending_events.size()) + " events queued";
            const std::string done = std::to_string(events_finished_);
            std::string reply;
            if (verb == "idle")
                reply = what.empty() ? "idle " + mark + " " + done + " " + std::to_string(ep.bytes_written)
                                     : "busy " + mark + " " + done + " " + what;
            else if (verb == "pending")
                reply = "pending " + mark + (what.empty() ? "" : " " + what);
            else
                continue;
            reply += "\n";
            ::send(idle_fd_, reply.data(), reply.size(), MSG_NOSIGNAL);
        }
    }

    int idle_fd_ = -1;
    std::string idle_lines_;
    int reply_waits_ = 0;
    int events_finished_ = 0;
    int64_t wait_ms_;
    int listen_fd_ = -1;
    uint16_t port_ = 0;
};
