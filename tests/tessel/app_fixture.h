// A connection on one end of a socket pair and a display stand-in (a plain
// endpoint) on the other, on fake time, with the exit handler caught so
// that a test sees any attempt to end the process.
#pragma once

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/xvt/axvt.h"
#include "tessel/connection.h"
#include "platform/xvt/util/clock.h"
#include "tessel/core/exit.h"
#include "tessel/core/framing.h"
#include "tessel/core/log.h"
#include "tessel/dispatch.h"
#include "tessel/host.h"
#include "tessel/inbound.h"
#include "tessel/traffic_hooks.h"

// What the display stand-in receives, packet by packet.
struct PeerSeen {
    // The type and code are copied out because peer_receive frees each packet once it is noted.
    int16_t type;
    uint16_t code;
};

class AppTest : public ::testing::Test {
public:
    // The hooks are plain function pointers and cannot capture the fixture, so they reach it
    // through this pointer. It is set before they are installed and cleared after they are
    // removed; only one fixture can be active at a time.
    static inline AppTest* current = nullptr;
    // Static for the same reason, so it outlives each test and SetUp must empty it.
    static inline std::vector<int> exits;

    void SetUp() override {
        current = this;
        exits.clear();
        // The old clock is kept for TearDown: clock_ is a member, and the global setting must not
        // point to it once the fixture is gone.
        previous_clock_ = tsl_set_clock(&clock_);
        tsl_set_exit_handler([](int code) { exits.push_back(code); });
        axvt_app_reset();
        tsl_host_reset_for_test();
        // The process id and the test's name keep parallel runs from writing into one log.
        log_path_ = std::filesystem::temp_directory_path() /
                    ("tessel_app_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log");
        // The log is opened for appending, so text left from an earlier run could make logged()
        // succeed wrongly.
        std::filesystem::remove(log_path_);
        TSL_INBOUND_HOOKS hooks{};
        // Goes through the virtual queue_event, so a derived fixture can change how events are
        // queued.
        hooks.handle_event_packet = [](TSL_CONNECTION* c, TSL_PACKET* p) { return current->queue_event(c, p); };
        hooks.dispatch_queued_event = [](TSL_CONNECTION* c, int32_t mask) { return current->dispatch_queued(c, mask); };
        hooks.handle_callback_packet = [](TSL_CONNECTION*, TSL_PACKET*) { current->callbacks++; };
        hooks.handle_startup_packet = [](TSL_CONNECTION* c, TSL_PACKET* p) {
            TSL_INBOUND in{};
            in.app_main = tsl_app_main_entry();
            (void)c;
            return tsl_handle_startup_packet(&in, p);
        };
        tsl_set_inbound_hooks(&hooks);
        tsl_endpoint_init(&peer_);
    }
    void TearDown() override {
        // A test that frees the connection itself must set conn_ to null, or it would be freed
        // again here.
        if (conn_) {
            if (conn_->endpoint.socket >= 0) ::close(conn_->endpoint.socket);
            // Marks the descriptor as closed before the connection is freed, since its number may
            // be given out again.
            conn_->endpoint.socket = -1;
            tsl_connection_free(conn_);
        }
        tsl_host_reset_for_test();
        axvt_app_reset();
        if (peer_.socket >= 0) ::close(peer_.socket);
        tsl_endpoint_release(&peer_);
        // The hooks use current, so they are removed before it becomes null.
        tsl_set_inbound_hooks(nullptr);
        tsl_set_app_main(nullptr);
        tsl_set_exit_handler(nullptr);
        tsl_log_set_status_sink(nullptr);
        tsl_set_clock(previous_clock_);
        std::filesystem::remove(log_path_);
        current = nullptr;
    }

    // A socket pair: one end for the application, the other for the peer.
    int make_pair() {
        int fds[2];
        // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT.
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        // Room for a burst of small frames written before the other end reads.
        for (int fd : fds) {
            // 4 << 20 is 4 MiB. The forced option needs a privilege on Linux; without it the plain
            // option is tried, which the system may cap, so the full size is not guaranteed.
            int size = 4 << 20;
            if (::setsockopt(fd, SOL_SOCKET, SO_SNDBUFFORCE, &size, sizeof size) != 0)
                ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
        }
        // Replaces the peer's descriptor without closing the old one, so close the peer before
        // making another pair.
        peer_.socket = fds[1];
        return fds[0];
    }

    // A connection made by hand, past the handshake, logging to a file.
    TSL_CONNECTION* connect(bool logged_on = true) {
        // Overwrites conn_ without freeing it; a test that needs a second connection releases the
        // first beforehand.
        conn_ = tsl_connection_new();
        conn_->endpoint.log = tsl_log_open(log_path_.c_str(), "a");
        // The queues and the endpoint share one log, so logged() finds a message whichever of them
        // wrote it.
        conn_->event_queue->log = conn_->endpoint.log;
        conn_->return_stack->log = conn_->endpoint.log;
        conn_->send_queue->log = conn_->endpoint.log;
        conn_->endpoint.socket = make_pair();
        conn_->logged_on = logged_on ? 1 : 0;
        conn_->endpoint_hooks.process_pending_events = [](void*) { current->pending_events++; };
        // Only counts, so a test can tell how often a connection was shut down.
        conn_->endpoint_hooks.shutdown = [](void*, TSL_ENDPOINT*) { current->shutdowns++; };
        // Points into the connection itself, so the hooks live exactly as long as it does.
        conn_->endpoint.hooks = &conn_->endpoint_hooks;
        return conn_;
    }

    // ---- the display stand-in
    void peer_send(TSL_PACKET* p) { ASSERT_EQ(tsl_write_packet(&peer_, p), 1); }
    void peer_return(uint16_t code, int32_t value) {
        TSL_PACKET* p = tsl_packet_new(RETURN_PACKET, code);
        tsl_packet_put_long(p, value);
        peer_send(p);
    }
    // An EVENT for a window of the test (its id), type = code.
    void peer_event(int type, int32_t window, int16_t no_reply = 0) {
        TSL_PACKET* p = tsl_packet_new(EVENT_PACKET, uint16_t(type));
        // The window comes first and no_reply second; queue_event reads them back in this order.
        tsl_packet_put_long(p, window);
        tsl_packet_put_short(p, no_reply);
        peer_send(p);
    }
    void peer_startup(const std::vector<std::string>& args) {
        TSL_PACKET* p = tsl_packet_new(STARTUP_PACKET, 0);
        // The count goes ahead of the strings, as 16 bits, so args must stay below 32768 entries.
        tsl_packet_put_short(p, int16_t(args.size()));
        for (const std::string& a : args) tsl_packet_put_string(p, a.c_str());
        peer_send(p);
    }
    void peer_init(uint8_t major = 2, uint8_t minor = 1) {
        TSL_PACKET* p = tsl_packet_new(INIT_PACKET, 0);
        TSL_INIT_INFO info{};
        info.major = major;
        info.minor = minor;
        tsl_packet_put_init(p, &info);
        peer_send(p);
    }
    // Everything the application has sent so far.
    std::vector<PeerSeen> peer_receive() {
        std::vector<PeerSeen> out;
        if (peer_.socket < 0) return out;
        // Reading consumes: a second call returns only what arrived since the first. After
        // close_peer the result is empty.
        while (TSL_PACKET* p = tsl_read_packet(&peer_)) {
            out.push_back({p->type, p->code});
            tsl_packet_free(p);
        }
        return out;
    }
    static int count(const std::vector<PeerSeen>& seen, int16_t type, int code = -1) {
        // A negative code counts every packet of the type. Codes are unsigned 16-bit values, so no
        // real one is mistaken for that.
        int n = 0;
        for (const PeerSeen& s : seen)
            if (s.type == type && (code < 0 || s.code == code)) n++;
        return n;
    }
    void close_peer() {
        ::close(peer_.socket);
        // Tells peer_receive and TearDown that there is nothing left to read or close.
        peer_.socket = -1;
    }

    // ---- events, as the window records would handle them
    virtual int queue_event(TSL_CONNECTION* c, TSL_PACKET* p) {
        EVENT ev{};
        ev.type = int16_t(p->code);
        // The id sent by peer_event serves as the pointer's value; it names no real record and
        // must not be followed. Going through uint32_t keeps a negative id from being
        // sign-extended to 64 bits.
        auto* window = reinterpret_cast<TSL_WIN_REC*>(uintptr_t(uint32_t(tsl_packet_get_long(p))));
        TSL_QUEUED_EVENT* e = tsl_queued_event_new(window, &ev);
        if (!e) return 3;
        e->no_reply = uint32_t(tsl_packet_get_short(p));
        return tsl_event_queue_put(c->event_queue, e, tsl_event_merge_mode(ev.type));
    }
    // The oldest event, when the mask allows its type.
    int dispatch_queued(TSL_CONNECTION* c, int32_t mask) {
        // Looks only at the oldest event: if the mask excludes it, the ones behind it wait too,
        // which keeps the order. A mask of -1 allows everything; otherwise bit n stands for type
        // n, so type 5 needs mask 32. Returns 0 when nothing was handled and 2 when an event was.
        TSL_QUEUED_EVENT* next = tsl_event_queue_peek(c->event_queue);
        if (!next || !(mask == -1 || ((uint32_t(mask) >> next->event.type) & 1u))) return 0;
        // Taken off before the handler runs, so a handler that itself waits meets the next event
        // and not this one again. It is freed afterwards, so handlers must not keep it.
        TSL_QUEUED_EVENT* e = tsl_event_queue_take(c->event_queue);
        on_event(c, e);
        free(e);
        return 2;
    }
    void on_event(TSL_CONNECTION* c, TSL_QUEUED_EVENT* e) {
        // Noted before the handler, so events handled inside it are listed after the one that led
        // to them.
        handled.push_back(e->event.type);
        if (event_handler) event_handler(c, e);
    }

    std::string log_text() {
        // Reads the file afresh on each call; a log that was never created gives an empty string.
        std::ifstream in(log_path_);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool logged(const std::string& text) { return log_text().find(text) != std::string::npos; }

    TslFakeClock clock_{1000000};
    TslClock* previous_clock_ = nullptr;
    std::filesystem::path log_path_;
    TSL_CONNECTION* conn_ = nullptr;
    TSL_ENDPOINT peer_{};
    int pending_events = 0;
    int shutdowns = 0;
    int callbacks = 0;
    std::vector<int> handled;
    // Optional: when unset, events are only noted in handled. It may ask and wait on the
    // connection itself, which nests one dispatch in another.
    std::function<void(TSL_CONNECTION*, TSL_QUEUED_EVENT*)> event_handler;
};
