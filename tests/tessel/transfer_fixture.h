// The application's end of a connection (endpoint, Send queue, handle
// table, transfers) on one side of a socket pair and a scripted display on
// the other. The link batches what is sent; a wait flushes the batch, lets
// the display take its turn, and reads until the awaited RETURN is there,
// handling FILE packets on the way as the connection's dispatch does.
#pragma once

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/xvt/util/clock.h"
#include "tessel/core/framing.h"
#include "tessel/core/queue.h"
#include "tessel/file_transfer.h"
#include "tessel/transfer_link.h"

class TransferTest : public ::testing::Test {
public:
    void SetUp() override {
        previous_clock_ = tsl_set_clock(&clock_);
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        tsl_endpoint_init(&app_);
        tsl_endpoint_init(&peer_);
        app_.socket = fds[0];
        peer_.socket = fds[1];
        queue_ = tsl_queue_new("Send", 2000);
        dir_ = std::filesystem::temp_directory_path() /
               ("transfer_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        link_.endpoint = &app_;
        link_.send_queue = queue_;
        link_.send = [](TSL_TRANSFER_LINK* l, TSL_PACKET* p) { static_cast<TransferTest*>(l->context)->send(p); };
        link_.wait = [](TSL_TRANSFER_LINK* l, int16_t type, uint16_t code, uint32_t mask) {
            return static_cast<TransferTest*>(l->context)->wait(type, code, mask);
        };
        link_.context = this;
        link_.image_quality = 75;
        link_.grayscale = 0;
        link_.display_task_window = 0x51;
        link_.handles = &handles_;
        link_.files = tsl_file_transfers_new((dir_ / "incoming").c_str());
    }
    void TearDown() override {
        tsl_file_transfers_free(link_.files, &handles_);
        tsl_queue_free(queue_);
        if (app_.socket >= 0) ::close(app_.socket);
        if (peer_.socket >= 0) ::close(peer_.socket);
        tsl_endpoint_release(&app_);
        tsl_endpoint_release(&peer_);
        std::filesystem::remove_all(dir_);
        tsl_set_clock(previous_clock_);
    }

    void send(TSL_PACKET* p) {
        if (tsl_queue_is_full(queue_)) flush();
        ASSERT_EQ(tsl_queue_put(queue_, p), 1);
    }
    void flush() {
        if (tsl_queue_count(queue_)) tsl_write_queued_packets(&app_, queue_);
    }
    TSL_PACKET* wait(int16_t type, uint16_t code, uint32_t) {
        waits_++;
        for (int round = 0; round < 50; ++round) {
            flush();
            if (peer_turn_) peer_turn_();
            while (TSL_PACKET* p = tsl_read_packet(&app_)) {
                if (p->type == type && p->code == code) return p;
                if (p->type == FILE_PACKET) {
                    if (TSL_PACKET* reply = tsl_handle_file_packet(&link_, p)) send(reply);
                }
                tsl_packet_free(p);
            }
            if (app_.socket < 0) return nullptr;
        }
        return nullptr;
    }
    // Every packet the display can read now, after the batch has gone out.
    std::vector<TSL_PACKET*> display_reads() {
        flush();
        std::vector<TSL_PACKET*> out;
        while (TSL_PACKET* p = tsl_read_packet(&peer_)) out.push_back(p);
        return out;
    }
    static void free_all(std::vector<TSL_PACKET*>& ps) {
        for (TSL_PACKET* p : ps) tsl_packet_free(p);
        ps.clear();
    }
    // The display answers RETURN code with a u16 or long.
    void display_write(TSL_PACKET* p) { ASSERT_EQ(tsl_write_packet(&peer_, p), 1); }

    TslFakeClock clock_{1000000};
    TslClock* previous_clock_ = nullptr;
    TSL_ENDPOINT app_{}, peer_{};
    TSL_QUEUE* queue_ = nullptr;
    TslHandleTable handles_;
    TSL_TRANSFER_LINK link_{};
    std::filesystem::path dir_;
    std::function<void()> peer_turn_;
    int waits_ = 0;
};
