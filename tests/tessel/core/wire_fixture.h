// An endpoint on one end of a socket pair, the raw peer on the other, a
// fake clock and a log file the test can read back.
#pragma once

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/xvt/util/clock.h"
#include "tessel/core/endpoint.h"
#include "tessel/core/log.h"

// Derived tests call pair() when they need a connection; until then both descriptors are -1. The
// hooks count or record their calls in the members below.
class WireTest : public ::testing::Test {
public:
    void SetUp() override {
        // The fake clock is a member of this fixture, so the previous clock must be put back
        // before the fixture is destroyed.
        previous_clock_ = tsl_set_clock(&clock_);
        // The process id and test name keep parallel runs from writing to one log.
        path_ = std::filesystem::temp_directory_path() /
                ("wire_test_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log");
        // The log is opened for appending, so a leftover file would add old lines to the search.
        std::filesystem::remove(path_);
        tsl_endpoint_init(&ep_);
        ep_.log = tsl_log_open(path_.c_str(), "a");
        // These lambdas capture nothing; they reach the fixture through the context pointer set
        // below.
        hooks_.process_pending_events = [](void* c) { static_cast<WireTest*>(c)->on_pending_events(); };
        hooks_.status_text = [](void* c, const char* t) { static_cast<WireTest*>(c)->status_.push_back(t); };
        hooks_.shutdown = [](void* c, TSL_ENDPOINT*) { static_cast<WireTest*>(c)->shutdowns_++; };
        hooks_.context = this;
        ep_.hooks = &hooks_;
    }
    void TearDown() override {
        if (ep_.socket >= 0) ::close(ep_.socket);
        if (peer_ >= 0) ::close(peer_);
        tsl_endpoint_release(&ep_);
        tsl_log_close(ep_.log);
        std::filesystem::remove(path_);
        tsl_set_clock(previous_clock_);
    }
    // Connects the endpoint to a fresh peer.
    void pair(int type = SOCK_STREAM) {
        // Call this once per test: a second call would overwrite open descriptors. A failed ASSERT
        // returns only from here, not from the calling test.
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, type, 0, fds), 0);
        ep_.socket = fds[0];
        peer_ = fds[1];
    }
    void peer_send(const std::vector<uint8_t>& bytes) {
        // MSG_NOSIGNAL turns a write to a closed endpoint into a failed check instead of a SIGPIPE
        // that ends the process.
        ASSERT_EQ(::send(peer_, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
    }
    void close_peer() {
        ::close(peer_);
        // Marks the peer as closed so TearDown skips it.
        peer_ = -1;
    }
    // Everything the peer can read now (the endpoint's writes are complete
    // when the call under test has returned).
    std::vector<uint8_t> peer_receive() {
        std::vector<uint8_t> out;
        uint8_t buf[65536];
        for (;;) {
            ssize_t k = ::recv(peer_, buf, sizeof buf, MSG_DONTWAIT);
            // Stops both when nothing is queued (-1) and when the endpoint has closed its end (0).
            if (k <= 0) break;
            out.insert(out.end(), buf, buf + k);
        }
        return out;
    }
    std::string log_text() {
        std::ifstream in(path_);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool logged(const std::string& text) { return log_text().find(text) != std::string::npos; }
    // Virtual so that a derived fixture can act while the endpoint handles pending events.
    virtual void on_pending_events() { pending_events_++; }

    TslFakeClock clock_{1000000};
    TslClock* previous_clock_ = nullptr;
    std::filesystem::path path_;
    TSL_ENDPOINT ep_{};
    TSL_ENDPOINT_HOOKS hooks_{};
    int peer_ = -1;
    int shutdowns_ = 0;
    int pending_events_ = 0;
    std::vector<std::string> status_;
};
