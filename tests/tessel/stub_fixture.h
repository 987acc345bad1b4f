// A recording peer for the request stubs: a stub link whose send records
// each packet and whose wait records type, code and mask and hands back the
// scripted RETURNs in order (none left: the connection is gone).
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

#include "platform/xvt/axvt.h"
#include "platform/xvt/util/clock.h"
#include "tessel/core/requests.h"
#include "tessel/stub_link.h"
#include "tessel/traffic_hooks.h"

namespace stub_fixture {

using ByteVec = std::vector<uint8_t>;

struct Sent {
    int16_t type;
    uint16_t code;
    ByteVec payload;
};

class StubTest : public ::testing::Test {
public:
    void SetUp() override {
        axvt_app_reset();
        events_.clear();
        timer_ids_.clear();
        timer_sides_.clear();
        acting_ = 0;
        previous_clock_ = tsl_set_clock(&clock_);
        axvt_set_clock(&clock_);
        link_.objects = tsl_objects_new();
        link_.context = this;
        link_.send = [](TSL_STUB_LINK* l, TSL_PACKET* p) {
            auto* t = static_cast<StubTest*>(l->context);
            t->sent_.push_back({p->type, p->code, ByteVec(p->payload, p->payload + p->length)});
            tsl_packet_free(p);
        };
        link_.wait = [](TSL_STUB_LINK* l, int16_t type, uint16_t code, int32_t mask) -> TSL_PACKET* {
            auto* t = static_cast<StubTest*>(l->context);
            t->waits_.push_back({type, code, {}});
            t->masks_.push_back(mask);
            if (t->on_wait_) t->on_wait_(code);
            if (t->answer_) return t->answer_(code);
            if (t->replies_.empty()) return nullptr;  // the connection is gone
            TSL_PACKET* p = t->replies_.front();
            t->replies_.pop_front();
            return p;
        };
        link_.flush = [](TSL_STUB_LINK* l) { static_cast<StubTest*>(l->context)->flushes_++; };
        link_.display_version[0] = 2;
        tsl_stub_set_link(&link_);
        task_ = tsl_win_rec_new(W_TASK, 0, nullptr, nullptr, nullptr, link_.objects);
        screen_ = tsl_win_rec_new(W_SCREEN, 0, nullptr, nullptr, nullptr, link_.objects);
        link_.task_window = task_;
        link_.screen_window = screen_;
        RCT r{0, 0, 100, 200};
        win_ = tsl_win_rec_new(W_DOC, 0, &r, &StubTest::handler, nullptr, link_.objects);
    }
    void TearDown() override {
        tsl_set_acting_side_setter(nullptr);
        tsl_stub_set_link(nullptr);
        for (TSL_PACKET* p : replies_) tsl_packet_free(p);
        tsl_objects_free(link_.objects);
        axvt_app_reset();
        axvt_set_clock(nullptr);
        tsl_set_clock(previous_clock_);
    }

    template <class Decl, class... A>
    void reply(A&&... a) {
        replies_.push_back(tsl::make_reply<Decl>(std::forward<A>(a)...));
    }
    WINDOW win() const { return tsl_win_of(win_); }
    ByteVec id_bytes(const TSL_WIN_REC* r) const {
        return {uint8_t(r->id >> 24), uint8_t(r->id >> 16), uint8_t(r->id >> 8), uint8_t(r->id)};
    }

    static long handler(WINDOW, EVENT* ev) {
        events_.push_back(ev->type);
        if (ev->type == E_TIMER) {
            timer_ids_.push_back(ev->v.timer.id);
            timer_sides_.push_back(acting_);
        }
        return 0;
    }

    // The codes of the requests sent, in order.
    std::vector<uint16_t> codes() const {
        std::vector<uint16_t> out;
        for (const Sent& s : sent_) out.push_back(s.code);
        return out;
    }
    std::vector<uint16_t> wait_codes() const {
        std::vector<uint16_t> out;
        for (const Sent& s : waits_) out.push_back(s.code);
        return out;
    }

    static inline std::vector<long> timer_ids_;
    // The host's acting side as each timer tick's handler saw it.
    static inline std::vector<int> timer_sides_;
    static inline int acting_ = 0;
    static int set_acting(int side) {
        const int was = acting_;
        acting_ = side;
        return was;
    }
    static inline std::vector<int> events_;
    // Runs inside each wait (a handler the display's events would run).
    std::function<void(uint16_t code)> on_wait_;
    // Plays the display: the RETURN for each awaited code (instead of the
    // scripted queue).
    std::function<TSL_PACKET*(uint16_t code)> answer_;
    TslFakeClock clock_;
    TslClock* previous_clock_ = nullptr;
    TSL_STUB_LINK link_;
    TSL_WIN_REC* task_ = nullptr;
    TSL_WIN_REC* screen_ = nullptr;
    TSL_WIN_REC* win_ = nullptr;
    std::vector<Sent> sent_;
    std::vector<Sent> waits_;
    std::vector<int32_t> masks_;
    std::deque<TSL_PACKET*> replies_;
    int flushes_ = 0;
};

}  // namespace stub_fixture
