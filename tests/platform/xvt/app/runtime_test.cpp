// The application machine's runtime on a fake clock: timers, the pump,
// CXOs, attributes, errors and the main loop.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/xvt/axvt.h"
#include "platform/xvt/util/clock.h"
#include "platform/xvt/util/xerror.h"

namespace runtime_test {

std::vector<std::pair<WINDOW, EVENT>> g_seen;
long record(WINDOW w, EVENT* ev) {
    g_seen.emplace_back(w, *ev);
    return 7;
}

class Runtime : public ::testing::Test {
protected:
    void SetUp() override {
        axvt_app_reset();
        g_seen.clear();
        previous_ = axvt_set_clock(&clock_);
    }
    void TearDown() override {
        axvt_app_reset();
        axvt_set_clock(previous_);
    }
    std::vector<long> timer_ids() {
        std::vector<long> ids;
        for (auto& [w, ev] : g_seen)
            if (ev.type == E_TIMER) ids.push_back(ev.v.timer.id);
        g_seen.clear();
        return ids;
    }
    TslFakeClock clock_{1000};
    TslClock* previous_ = nullptr;
};

TEST_F(Runtime, TimersFireInDueOrderAndKeepTheirIdsAcrossDestroys) {
    WINDOW w = axvt_win_create(NULL_WIN, record, 0);
    long a = axvt_timer_create(w, 300);
    long b = axvt_timer_create(w, 100);
    long c = axvt_timer_create(w, 200);
    EXPECT_EQ(axvt_timer_create(w, 0), XVT_TIMER_ERROR);
    EXPECT_EQ(axvt_timer_create(reinterpret_cast<WINDOW>(&clock_), 10), XVT_TIMER_ERROR);

    // Nothing is due yet: a non-blocking pump does nothing and time stands.
    EXPECT_EQ(axvt_process_pending_events(0), 0);
    EXPECT_EQ(clock_.now_ms(), 1000);

    // All three due at once fire in due order.
    clock_.advance(300);
    EXPECT_EQ(axvt_process_pending_events(0), 3);
    EXPECT_EQ(timer_ids(), (std::vector<long>{b, c, a}));

    // Destroying the first timer leaves the others' ids as they were, and a
    // new timer never takes a used id.
    axvt_timer_destroy(a);
    long d = axvt_timer_create(w, 50);
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
    EXPECT_NE(d, c);
    clock_.advance(100);  // now 1400: d (1350), then b and c (1400)
    axvt_process_pending_events(0);
    EXPECT_EQ(timer_ids(), (std::vector<long>{d, b, c}));
    for (auto& [win, ev] : g_seen) EXPECT_EQ(win, w);

    // A waiting pump moves fake time to the next timer instead of sleeping.
    EXPECT_EQ(axvt_process_pending_events(1000), 1);
    EXPECT_EQ(clock_.now_ms(), 1450);
    EXPECT_EQ(timer_ids(), (std::vector<long>{d}));

    // Destroying the window ends its timers.
    axvt_win_destroy(w);
    EXPECT_EQ(axvt_process_pending_events(10000), 0);
    EXPECT_EQ(clock_.now_ms(), 11450);  // waited exactly as long as asked
    EXPECT_EQ(timer_ids(), std::vector<long>{});
}

// A handler that keeps a timer made at once for its next step: each pass
// of the pump runs one step, after what the pass found queued, and the
// fake clock never moves; a timer left standing beats on its interval.
namespace at_once {
int steps = 0;
long next = 0;
std::vector<std::string> order;
long step(WINDOW w, EVENT* ev) {
    if (ev->type == E_USER) order.push_back("event");
    if (ev->type != E_TIMER || ev->v.timer.id != next) return 0;
    order.push_back("step");
    axvt_timer_destroy(next);
    next = ++steps < 3 ? axvt_timer_create_at_once(w, 50) : 0;
    return 0;
}
}  // namespace at_once

TEST_F(Runtime, ATimerMadeAtOnceIsDueOnTheNextPassWithoutTheClockMoving) {
    WINDOW w = axvt_win_create(NULL_WIN, at_once::step, 0);
    at_once::steps = 0;
    at_once::order.clear();
    EXPECT_EQ(axvt_timer_create_at_once(w, 0), XVT_TIMER_ERROR);
    EXPECT_EQ(axvt_timer_create_at_once(reinterpret_cast<WINDOW>(&clock_), 10), XVT_TIMER_ERROR);
    at_once::next = axvt_timer_create_at_once(w, 50);
    ASSERT_NE(at_once::next, XVT_TIMER_ERROR);
    // Another party's wait would not begin.
    long wait = 5000;
    axvt_wake_sources(nullptr, 0, &wait);
    EXPECT_EQ(wait, 0);

    // An event queued before the step comes first; the step's next timer
    // waits for the pass after.
    EVENT ev{};
    ev.type = E_USER;
    ASSERT_TRUE(axvt_event_post(w, &ev));
    EXPECT_EQ(axvt_process_pending_events(5000), 2);
    EXPECT_EQ(at_once::order, (std::vector<std::string>{"event", "step"}));
    EXPECT_EQ(axvt_process_pending_events(5000), 1);
    EXPECT_EQ(axvt_process_pending_events(5000), 1);
    EXPECT_EQ(at_once::steps, 3);
    EXPECT_EQ(clock_.now_ms(), 1000);
    EXPECT_EQ(at_once::next, 0);

    // One left standing beats every interval after its first beat.
    long kept = axvt_timer_create_at_once(w, 50);
    EXPECT_EQ(axvt_process_pending_events(0), 1);
    EXPECT_EQ(axvt_process_pending_events(0), 0);
    EXPECT_EQ(axvt_process_pending_events(5000), 1);
    EXPECT_EQ(clock_.now_ms(), 1050);
    axvt_timer_destroy(kept);
}

TEST_F(Runtime, QueuedEventsAndReadyDescriptorsEndTheWait) {
    WINDOW w = axvt_win_create(NULL_WIN, record, 0);
    EVENT ev{};
    ev.type = E_USER;
    ev.v.user.id = 42;
    EXPECT_TRUE(axvt_event_post(w, &ev));
    EXPECT_FALSE(axvt_event_post(NULL_WIN, &ev));
    EXPECT_EQ(axvt_process_pending_events(5000), 1);
    EXPECT_EQ(clock_.now_ms(), 1000);  // returned at once
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].second.v.user.id, 42);

    int sv[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    static int calls;
    calls = 0;
    axvt_fd_watch(sv[0], POLLIN, [](int fd, short revents, void*) {
        char c;
        if (revents & POLLIN) (void)read(fd, &c, 1);
        ++calls;
    }, nullptr);
    ASSERT_EQ(write(sv[1], "x", 1), 1);
    EXPECT_EQ(axvt_process_pending_events(5000), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clock_.now_ms(), 1000);
    axvt_fd_unwatch(sv[0]);
    ASSERT_EQ(write(sv[1], "y", 1), 1);
    EXPECT_EQ(axvt_process_pending_events(0), 0);
    close(sv[0]);
    close(sv[1]);
}

// Another party's wait (a connection's read) asks what would wake the pump:
// the watched descriptors, queued events, the next timer; and a program's
// before-wait hook gets its look before any wait, the pump's own too.
TEST_F(Runtime, AWaitEndsWhenThePumpHasWork) {
    WINDOW w = axvt_win_create(NULL_WIN, record, 0);
    int sv[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    axvt_fd_watch(sv[0], POLLIN, [](int, short, void*) {}, nullptr);
    static int looks;
    looks = 0;
    auto look = [](void*) { ++looks; };
    axvt_before_wait_add(look, nullptr);

    pollfd fds[4] = {};
    long wait = 1000;
    EXPECT_EQ(axvt_wake_sources(fds, 4, &wait), 1);
    EXPECT_EQ(fds[0].fd, sv[0]);
    EXPECT_EQ(fds[0].events, POLLIN);
    EXPECT_EQ(wait, 1000);  // nothing due
    EXPECT_EQ(looks, 1);

    axvt_timer_create(w, 300);
    clock_.advance(100);
    EXPECT_EQ(axvt_wake_sources(fds, 0, &wait), 0);  // no room: none listed, the time still told
    EXPECT_EQ(wait, 200);
    EVENT ev{};
    ev.type = E_USER;
    ASSERT_TRUE(axvt_event_post(w, &ev));
    EXPECT_EQ(axvt_wake_sources(fds, 4, &wait), 1);
    EXPECT_EQ(wait, 0);
    EXPECT_EQ(axvt_process_pending_events(0), 1);

    // A hook that has something to look at posts an event: the pump's wait
    // then ends at once, on the event, before the timer is due.
    static WINDOW poster;
    poster = w;
    auto post = [](void*) {
        EVENT e{};
        e.type = E_USER;
        e.v.user.id = 9;
        axvt_event_post(poster, &e);
    };
    axvt_before_wait_remove(look, nullptr);
    axvt_before_wait_add(post, nullptr);
    g_seen.clear();
    const int64_t before = clock_.now_ms();
    EXPECT_EQ(axvt_process_pending_events(5000), 1);
    EXPECT_EQ(clock_.now_ms(), before);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].second.type, E_USER);
    EXPECT_EQ(g_seen[0].second.v.user.id, 9);
    axvt_before_wait_remove(post, nullptr);
    axvt_fd_unwatch(sv[0]);
    close(sv[0]);
    close(sv[1]);
}

TEST_F(Runtime, CxoIsFoundByNameInAnotherCase) {
    WINDOW task = axvt_task_win();
    ASSERT_TRUE(axvt_win_is_valid(task));
    EXPECT_EQ(axvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW), reinterpret_cast<long>(task));
    static int connection;
    XVT_CXO cxo = axvt_cxo_create(task, "Tessel", [](XVT_CXO, EVENT*) -> long { return 0; }, 0);
    axvt_cxo_set_data(cxo, reinterpret_cast<long>(&connection));
    axvt_cxo_create(task, "Other", nullptr, 5);

    for (const char* name : {"Tessel", "TESSEL", "tessel", "tEsSeL"}) {
        XVT_CXO found = axvt_win_get_cxo(task, name);
        EXPECT_EQ(found, cxo) << name;
        EXPECT_EQ(axvt_cxo_get_data(found), reinterpret_cast<long>(&connection));
    }
    EXPECT_EQ(axvt_cxo_get_win(cxo), task);
    EXPECT_STREQ(axvt_cxo_get_name(cxo), "Tessel");
    EXPECT_EQ(axvt_win_get_cxo(task, "Tesse"), nullptr);
    EXPECT_EQ(axvt_cxo_get_data(axvt_win_get_cxo(task, "OTHER")), 5);
    axvt_cxo_destroy(cxo);
    EXPECT_EQ(axvt_win_get_cxo(task, "tessel"), nullptr);
    EXPECT_EQ(axvt_cxo_get_data(cxo), 0);  // a stale handle is refused
}

TEST_F(Runtime, HandlerChainCxosAndDestroyOrder) {
    WINDOW task = axvt_task_win();
    static std::vector<std::string> calls;
    calls.clear();
    EVENT_HANDLER host = [](WINDOW, EVENT* ev) -> long {
        calls.push_back("host " + std::to_string(ev->type));
        return 3;
    };
    axvt_win_set_handler(task, host);
    // A later handler keeps the earlier one and passes events on to it.
    static EVENT_HANDLER previous;
    previous = axvt_win_get_handler(task);
    axvt_win_set_handler(task, [](WINDOW w, EVENT* ev) -> long {
        calls.push_back("front " + std::to_string(ev->type));
        return previous(w, ev) + 1;
    });
    axvt_cxo_create(task, "watch", [](XVT_CXO, EVENT* ev) -> long {
        calls.push_back("cxo " + std::to_string(ev->type));
        return 0;
    }, 0);
    EVENT ev{};
    ev.type = E_COMMAND;
    EXPECT_EQ(axvt_win_dispatch_event(task, &ev), 4);
    EXPECT_EQ(calls, (std::vector<std::string>{"cxo 13", "front 13", "host 13"}));

    WINDOW child = axvt_win_create(task, record, 9);
    EXPECT_EQ(axvt_vobj_get_parent(child), task);
    EXPECT_EQ(axvt_vobj_get_data(child), 9);
    axvt_vobj_set_attr(child, 5000, 77);
    EXPECT_EQ(axvt_vobj_get_attr(child, 5000), 77);
    EXPECT_EQ(axvt_vobj_get_attr(NULL_WIN, 5000), 0);
    axvt_win_destroy(task);
    ASSERT_EQ(g_seen.size(), 1u);  // the child had its E_DESTROY first
    EXPECT_EQ(g_seen[0].second.type, E_DESTROY);
    EXPECT_EQ(calls.back(), "host 1");
    EXPECT_FALSE(axvt_win_is_valid(child));
    EXPECT_EQ(axvt_vobj_get_attr(child, 5000), 0);
    EXPECT_EQ(axvt_win_dispatch_event(child, &ev), 0);
}

struct SeenError {
    int sev;
    XVT_ERRMSG_ID code;
    std::string file, api, sev_text, cat;
    long line;
    WINDOW obj;
    long data;
};
std::vector<SeenError> g_errors;
BOOLEAN keep_error(XVT_ERRMSG e, long data) {
    g_errors.push_back({axvt_errmsg_get_sev_id(e), axvt_errmsg_get_msg_id(e), axvt_errmsg_get_code_file(e),
                        axvt_errmsg_get_api_name(e), axvt_errmsg_get_sev_text(e), axvt_errmsg_get_cat_text(e),
                        axvt_errmsg_get_code_line(e), axvt_errmsg_get_tgt_object(e), data});
    return data != 0;
}
BOOLEAN base_handler(XVT_ERRMSG e, long) {
    g_errors.push_back({axvt_errmsg_get_sev_id(e), axvt_errmsg_get_msg_id(e), "base", "", "", "", 0, NULL_WIN, -1});
    return TRUE;
}

TEST_F(Runtime, RaisedErrorReachesTheInstalledHandlerWithItsFields) {
    g_errors.clear();
    WINDOW w = axvt_win_create(NULL_WIN, nullptr, 0);
    axvt_vobj_set_attr(NULL_WIN, ATTR_ERRMSG_HANDLER, reinterpret_cast<long>(&base_handler));
    axvt_errmsg_push_handler(keep_error, 1);
    axvt_errmsg_raise(w, SEV_ERROR, 22216705, "host", 9450, "xvt_vobj_set_attr");
    ASSERT_EQ(g_errors.size(), 1u);
    const SeenError& e = g_errors[0];
    EXPECT_EQ(e.sev, SEV_ERROR);
    EXPECT_EQ(e.code, 22216705u);
    EXPECT_EQ(e.file, "host");
    EXPECT_EQ(e.line, 9450);
    EXPECT_EQ(e.api, "xvt_vobj_set_attr");
    EXPECT_EQ(e.obj, w);
    EXPECT_EQ(e.sev_text, "Error: ");
    EXPECT_EQ(e.cat, "153");  // 22216705 >> 16 = 0x153
    EXPECT_EQ(e.data, 1);

    // A handler that declines passes the error down to the base handler;
    // the newest pushed handler is asked first.
    g_errors.clear();
    axvt_errmsg_push_handler(keep_error, 0);
    tsl_raise_error(SEV_WARNING, 5, "core.cpp", 12);  // through the packet core's raiser
    ASSERT_EQ(g_errors.size(), 2u);
    EXPECT_EQ(g_errors[0].data, 0);
    EXPECT_EQ(g_errors[0].file, "core.cpp");
    EXPECT_EQ(g_errors[0].sev, SEV_WARNING);
    EXPECT_EQ(g_errors[1].data, 1);

    g_errors.clear();
    EXPECT_TRUE(axvt_errmsg_pop_handler(keep_error));
    EXPECT_TRUE(axvt_errmsg_pop_handler(keep_error));
    EXPECT_FALSE(axvt_errmsg_pop_handler(keep_error));
    axvt_errmsg_raise(NULL_WIN, SEV_FATAL, 1, "f", 1, nullptr);
    ASSERT_EQ(g_errors.size(), 1u);
    EXPECT_EQ(g_errors[0].file, "base");
    // Getters of a finished error answer nothing.
    EXPECT_EQ(axvt_errmsg_get_sev_id(nullptr), SEV_NONE);
}

TEST_F(Runtime, MainLoopRunsUntilDestroyed) {
    static int ticks;
    static std::vector<int> types;
    ticks = 0;
    types.clear();
    long r = axvt_app_main([](WINDOW w, EVENT* ev) -> long {
        types.push_back(ev->type);
        if (ev->type == E_CREATE) axvt_timer_create(w, 200);
        if (ev->type == E_TIMER && ++ticks == 3) axvt_app_destroy();
        return 0;
    }, 0);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(types, (std::vector<int>{E_CREATE, E_TIMER, E_TIMER, E_TIMER, E_DESTROY}));
    EXPECT_EQ(clock_.now_ms(), 1600);
}

namespace {

int g_probe_calls = 0;
int busy_probe(char* pending, size_t size, void* data) {
    ++g_probe_calls;
    std::snprintf(pending, size, "%s", static_cast<const char*>(data));
    return 1;
}

std::string pending_work() {
    char text[256] = {};
    return axvt_pending_work(text, sizeof text) ? text : "";
}

}  // namespace

// The barrier's question: the runtime's own queue, then every registered
// probe, each saying what it holds.
TEST_F(Runtime, PendingWorkNamesTheQueueAndEveryProbeThatHoldsWork) {
    EXPECT_EQ(pending_work(), "");
    WINDOW w = axvt_win_create(NULL_WIN, record, 0);
    EVENT ev{};
    ev.type = E_USER;
    ASSERT_TRUE(axvt_event_post(w, &ev));
    EXPECT_EQ(pending_work(), "1 queued runtime events");
    EXPECT_EQ(axvt_process_pending_events(0), 1);
    EXPECT_EQ(pending_work(), "");

    char holds[] = "2 packets not yet sent";
    axvt_idle_probe_add(busy_probe, holds);
    EXPECT_EQ(pending_work(), "2 packets not yet sent");
    ASSERT_TRUE(axvt_event_post(w, &ev));
    EXPECT_EQ(pending_work(), "1 queued runtime events; 2 packets not yet sent");
    // A short buffer is cut, never overrun.
    char small[8];
    EXPECT_NE(axvt_pending_work(small, sizeof small), 0);
    EXPECT_EQ(std::string(small), "1 queue");
    axvt_idle_probe_remove(busy_probe, holds);
    g_probe_calls = 0;
    axvt_process_pending_events(0);
    EXPECT_EQ(pending_work(), "");
    EXPECT_EQ(g_probe_calls, 0) << "a removed probe is not asked";
}

namespace {

// A party's turn: counts its passes, and may end another party (as a
// connection's read that finds its socket closed ends its copy).
struct Party {
    int passes = 0;
    int answer = 1;
    Party* ends = nullptr;
};
int party_turn(void* data) {
    auto* p = static_cast<Party*>(data);
    ++p->passes;
    if (p->ends) axvt_turn_remove(party_turn, p->ends);
    return p->answer;
}

}  // namespace

// Each wait of the program's own user gives every party its pass; a party
// another one's pass ended (and released) is never called again, not even
// later in the same round.
TEST_F(Runtime, TurnsGiveEachPartyAPassAndSkipOneThatEndedMeanwhile) {
    Party first, second, third;
    second.answer = 0;
    first.ends = &third;
    for (Party* p : {&first, &second, &third}) axvt_turn_add(party_turn, p);
    EXPECT_EQ(axvt_take_turns(), 1) << "the one pass that answered non-zero";
    EXPECT_EQ(first.passes, 1);
    EXPECT_EQ(second.passes, 1);
    EXPECT_EQ(third.passes, 0);
    axvt_turn_remove(party_turn, &second);
    EXPECT_EQ(axvt_take_turns(), 1);
    EXPECT_EQ(second.passes, 1);
    axvt_turn_remove(party_turn, &first);
    EXPECT_EQ(axvt_take_turns(), 0);
    EXPECT_EQ(first.passes, 2);
}

}  // namespace runtime_test
