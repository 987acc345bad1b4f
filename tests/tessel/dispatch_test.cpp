// Sending, waiting and dispatch, against a display stand-in on a socket pair.
#include <algorithm>

#include "app_fixture.h"
#include "tessel/core/request_codes.h"

namespace dispatch_test {

namespace {

constexpr uint16_t kDraw = TSL_RQ_xvt_dwin_draw_rect;
constexpr uint16_t kAsk = TSL_RQ_xvt_dm_post_ask;
constexpr uint16_t kWidth = TSL_RQ_xvt_dwin_get_text_width;

TSL_PACKET* request(uint16_t code) { return tsl_packet_new(EXECUTE_PACKET, code); }

int32_t reply_value(TSL_PACKET* reply) {
    int32_t v = tsl_packet_get_long(reply);
    tsl_packet_free(reply);
    return v;
}

// Waits for the width request's reply, events of the mask dispatched
// meanwhile; whether it came (a wait that failed proves nothing after it).
bool width_reply_came(TSL_CONNECTION* c, int32_t mask) {
    TSL_PACKET* r = tsl_wait_for_packet(c, RETURN_PACKET, kWidth, mask);
    const bool came = r != nullptr;
    tsl_packet_free(r);
    return came;
}

using DispatchTest = AppTest;

TEST_F(DispatchTest, RequestsWithoutResultLeaveAsOneBatchWithTheWaitingOne) {
    TSL_CONNECTION* c = connect();
    ASSERT_EQ(tsl_send_packet(c, request(kDraw), c->endpoint.log), 1);
    ASSERT_EQ(tsl_send_packet(c, request(kDraw), c->endpoint.log), 1);
    EXPECT_TRUE(peer_receive().empty()) << "queued requests wait for the next flush";
    ASSERT_EQ(tsl_send_packet(c, request(kWidth), c->endpoint.log), 1);
    peer_return(kWidth, 42);

    TSL_PACKET* reply = tsl_wait_for_packet(c, RETURN_PACKET, kWidth, 0);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply_value(reply), 42);
    std::vector<PeerSeen> seen = peer_receive();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].code, kDraw);
    EXPECT_EQ(seen[1].code, kDraw);
    EXPECT_EQ(seen[2].code, kWidth);
    EXPECT_TRUE(logged("<-- EXECUTE: xvt_dwin_draw_rect"));
    EXPECT_TRUE(logged("WAITING FROM xvt_dwin_get_text_width"));
}

// A long run of requests without result is not held back until the next
// wait: once about TSL_SEND_EARLY_BYTES are queued they leave, so the
// display works while the application goes on.
TEST_F(DispatchTest, RequestsLeaveOnceTheBatchReachesItsEarlySize) {
    TSL_CONNECTION* c = connect();
    const uint32_t per_frame = 16;  // an empty request in full framing
    const uint32_t early = TSL_SEND_EARLY_BYTES / per_frame;
    for (uint32_t i = 0; i + 1 < early; ++i) ASSERT_EQ(tsl_send_packet(c, request(kDraw), nullptr), 1);
    EXPECT_TRUE(peer_receive().empty()) << "below the early size the batch waits";
    ASSERT_EQ(tsl_send_packet(c, request(kDraw), nullptr), 1);
    EXPECT_EQ(tsl_queue_count(c->send_queue), 0u);
    std::vector<PeerSeen> seen = peer_receive();
    EXPECT_EQ(seen.size(), early);
    EXPECT_EQ(count(seen, EXECUTE_PACKET, kDraw), int(early));
}

// An event handler that issues its own request while the outer one waits.
// The display answers in the order it received the requests, so the outer
// reply arrives first and must stay on the stack for the outer wait.
TEST_F(DispatchTest, NestedWaitsEachGetTheirOwnReply) {
    TSL_CONNECTION* c = connect();
    int32_t inner = 0;
    event_handler = [&](TSL_CONNECTION* conn, TSL_QUEUED_EVENT*) {
        tsl_send_packet(conn, request(kWidth), conn->endpoint.log);
        TSL_PACKET* r = tsl_wait_for_packet(conn, RETURN_PACKET, kWidth, 0);
        inner = r ? reply_value(r) : -1;
    };
    tsl_send_packet(c, request(kAsk), c->endpoint.log);
    peer_event(E_CHAR, 7);
    peer_return(kAsk, 1);
    peer_return(kWidth, 99);

    TSL_PACKET* outer = tsl_wait_for_packet(c, RETURN_PACKET, kAsk, -1);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(reply_value(outer), 1);
    EXPECT_EQ(inner, 99);
    EXPECT_EQ(tsl_return_stack_count(c->return_stack), 0u);
    std::vector<PeerSeen> seen = peer_receive();
    EXPECT_EQ(count(seen, EXECUTE_PACKET, kAsk), 1);
    EXPECT_EQ(count(seen, EXECUTE_PACKET, kWidth), 1);
    EXPECT_EQ(count(seen, STATUS_PACKET, TSL_STATUS_DONE_PROCESSING), 1);

    // The inner wait's line is indented one level deeper than the outer's.
    std::string text = log_text();
    size_t outer_at = text.find("WAITING FROM xvt_dm_post_ask");
    size_t inner_at = text.find("WAITING FROM xvt_dwin_get_text_width");
    ASSERT_NE(outer_at, std::string::npos);
    ASSERT_NE(inner_at, std::string::npos);
    auto indent = [&](size_t at) {
        size_t bar = text.rfind('|', at);
        return at - bar - 1;
    };
    EXPECT_EQ(indent(inner_at), indent(outer_at) + 5);
}

// Three waits deep: the outer one's modal loop runs on the display; a handler
// in it waits for a synchronisation, and a handler inside that one closes
// the modal window and waits once more. The synchronisation's reply and
// then the modal loop's arrive during the innermost wait, in that order, so
// the middle wait's reply lies under the outer one's when it looks again.
TEST_F(DispatchTest, AWaitFindsItsReplyUnderAnOuterWaitsReply) {
    constexpr uint16_t kModal = TSL_RQ_xvt_win_process_modal;
    constexpr uint16_t kSync = TSL_RQ_image_return;
    TSL_CONNECTION* c = connect();
    int depth = 0;
    int32_t middle = 0, inner = 0;
    event_handler = [&](TSL_CONNECTION* conn, TSL_QUEUED_EVENT*) {
        const bool outermost = depth++ == 0;
        const uint16_t code = outermost ? kSync : kWidth;
        tsl_send_packet(conn, request(code), conn->endpoint.log);
        TSL_PACKET* r = tsl_wait_for_packet(conn, RETURN_PACKET, code, -1);
        (outermost ? middle : inner) = r ? reply_value(r) : -1;
    };
    // A wait that found nothing to read would wait for ever: the display
    // leaves instead, which ends every wait still open.
    c->endpoint_hooks.process_pending_events = [](void*) { current->close_peer(); };
    tsl_send_packet(c, request(kModal), c->endpoint.log);
    peer_event(E_CHAR, 7);
    peer_event(E_CHAR, 8);
    peer_return(kSync, 410);
    peer_return(kModal, 396);
    peer_return(kWidth, 99);

    TSL_PACKET* outer = tsl_wait_for_packet(c, RETURN_PACKET, kModal, -1);
    EXPECT_EQ(inner, 99);
    EXPECT_EQ(middle, 410) << "the middle wait's reply, under the outer one's";
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(reply_value(outer), 396);
    EXPECT_EQ(tsl_return_stack_count(c->return_stack), 0u);
}

// The display has caught up (a synchronisation would be answered at once)
// only while the reply to the last request sent has come: a request sent
// after it, or one sent between the awaited request and its wait, leaves
// the display behind.
// The answers this side owes the display (Done Processing) are no requests.
TEST_F(DispatchTest, TheDisplayHasCaughtUpOnceTheLastRequestSentIsAnswered) {
    TSL_CONNECTION* c = connect();
    auto await_width = [&] {
        TSL_PACKET* r = tsl_wait_for_packet(c, RETURN_PACKET, kWidth, 0);
        ASSERT_NE(r, nullptr);
        tsl_packet_free(r);
    };
    ASSERT_EQ(tsl_send_packet(c, request(kDraw), nullptr), 1);
    EXPECT_EQ(tsl_display_caught_up(c), 0) << "a request nobody has answered";

    ASSERT_EQ(tsl_send_packet(c, request(kWidth), nullptr), 1);
    peer_return(kWidth, 1);
    await_width();
    EXPECT_EQ(tsl_display_caught_up(c), 1) << "the last request's reply came";
    ASSERT_EQ(tsl_send_packet(c, request(kDraw), nullptr), 1);
    EXPECT_EQ(tsl_display_caught_up(c), 0) << "a request after the reply";

    ASSERT_EQ(tsl_send_packet(c, request(kWidth), nullptr), 1);
    ASSERT_EQ(tsl_send_packet(c, request(kDraw), nullptr), 1);
    peer_return(kWidth, 2);
    await_width();
    EXPECT_EQ(tsl_display_caught_up(c), 0) << "the reply says nothing of the request sent after it";

    // An event that came with the reply is dispatched after it and
    // answered: the display has still done every request.
    peer_event(E_CHAR, 7);
    ASSERT_EQ(tsl_send_packet(c, request(kWidth), nullptr), 1);
    peer_return(kWidth, 3);
    await_width();
    // A pass dispatches it; the next sends the answer.
    for (int i = 0; i < 3; ++i) tsl_poll_packets(c);
    EXPECT_EQ(count(peer_receive(), STATUS_PACKET, TSL_STATUS_DONE_PROCESSING), 1);
    EXPECT_EQ(tsl_display_caught_up(c), 1) << "a Done Processing is no request";
}

TEST_F(DispatchTest, EveryEventGetsExactlyOneDoneProcessing) {
    TSL_CONNECTION* c = connect();
    // Window 1: two updates merge, two timers (the second dropped), a
    // mouse move, a character; window 2: an update. Seven events in all.
    peer_event(E_UPDATE, 1);
    peer_event(E_UPDATE, 1);
    peer_event(E_TIMER, 1);
    peer_event(E_TIMER, 1);
    peer_event(E_MOUSE_MOVE, 1);
    peer_event(E_CHAR, 1);
    peer_event(E_UPDATE, 2);
    peer_return(kWidth, 5);
    tsl_send_packet(c, request(kWidth), c->endpoint.log);

    // A wait with mask 0 only queues: the merged and dropped ones are
    // answered at once, the queued ones not yet.
    TSL_PACKET* r = tsl_wait_for_packet(c, RETURN_PACKET, kWidth, 0);
    ASSERT_NE(r, nullptr);
    tsl_packet_free(r);
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(count(peer_receive(), STATUS_PACKET, TSL_STATUS_DONE_PROCESSING), 2);

    for (int i = 0; i < 10; ++i) tsl_poll_packets(c);
    EXPECT_EQ(handled, (std::vector<int>{E_UPDATE, E_TIMER, E_MOUSE_MOVE, E_CHAR, E_UPDATE}));
    EXPECT_EQ(count(peer_receive(), STATUS_PACKET, TSL_STATUS_DONE_PROCESSING), 5);
}

TEST_F(DispatchTest, AWaitDispatchesOnlyTheEventTypesOfItsMask) {
    TSL_CONNECTION* c = connect();
    peer_event(E_UPDATE, 1);
    peer_return(kWidth, 1);
    tsl_send_packet(c, request(kWidth), c->endpoint.log);
    ASSERT_TRUE(width_reply_came(c, XVT_EVENT_BIT(E_CREATE)));
    EXPECT_TRUE(handled.empty());

    peer_return(kWidth, 2);
    tsl_send_packet(c, request(kWidth), c->endpoint.log);
    ASSERT_TRUE(width_reply_came(c, XVT_EVENT_BIT(E_UPDATE)));
    EXPECT_EQ(handled, std::vector<int>{E_UPDATE});
    EXPECT_EQ(count(peer_receive(), STATUS_PACKET, TSL_STATUS_DONE_PROCESSING), 1);
}

TEST_F(DispatchTest, AFullEventQueueRefusesWithALogLineAndStillAnswers) {
    TSL_CONNECTION* c = connect();
    const int n = int(TSL_EVENT_QUEUE_CAPACITY);  // one more than it holds
    for (int i = 0; i < n; ++i) peer_event(E_CHAR, 1);
    peer_return(kWidth, 1);
    tsl_send_packet(c, request(kWidth), c->endpoint.log);
    ASSERT_TRUE(width_reply_came(c, 0));
    EXPECT_EQ(count(peer_receive(), STATUS_PACKET, TSL_STATUS_DONE_PROCESSING), 1);
    EXPECT_TRUE(logged("Event Queue"));

    for (int i = 0; i < 2 * n; ++i) tsl_poll_packets(c);
    EXPECT_EQ(int(handled.size()), n - 1);
    EXPECT_EQ(count(peer_receive(), STATUS_PACKET, TSL_STATUS_DONE_PROCESSING), n - 1);
}

TEST_F(DispatchTest, ReturnsNoWaitExpectsAreDroppedAndLogged) {
    TSL_CONNECTION* c = connect();
    peer_return(kAsk, 1);
    tsl_poll_packets(c);
    EXPECT_EQ(tsl_return_stack_count(c->return_stack), 0u);
    EXPECT_TRUE(logged("No wait expects packet type 3, code 32: dropped"));

    // A flood of replies with the awaited code keeps only as many as there
    // are waits for it; the wait gets the first.
    for (int i = 0; i < 50; ++i) peer_return(kWidth, 100 + i);
    tsl_send_packet(c, request(kWidth), c->endpoint.log);
    TSL_PACKET* r = tsl_wait_for_packet(c, RETURN_PACKET, kWidth, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(reply_value(r), 100);
    for (int i = 0; i < 60; ++i) tsl_poll_packets(c);
    EXPECT_EQ(tsl_return_stack_count(c->return_stack), 0u);
}

TEST_F(DispatchTest, BeforeLogonOnlyTheStartupIsActedOn) {
    TSL_CONNECTION* c = connect(/*logged_on=*/false);
    peer_event(E_CHAR, 1);
    peer_return(kAsk, 1);
    peer_send(tsl_packet_new(CALLBACK_PACKET, 21));
    peer_startup({"display", "-x"});
    TSL_PACKET* s = tsl_wait_for_packet(c, STARTUP_PACKET, 0, -1);
    ASSERT_NE(s, nullptr);
    tsl_packet_free(s);
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(peer_receive().empty()) << "nothing is answered before logon";
    EXPECT_TRUE(logged("Packet type 1, code 10 before logon: dropped"));
    EXPECT_TRUE(logged("Packet type 7, code 21 before logon: dropped"));
    EXPECT_EQ(tsl_event_queue_is_empty(c->event_queue), 1);
}

TEST_F(DispatchTest, CallbacksAndOtherPacketsAreHandledAtOnceWhateverTheMask) {
    TSL_CONNECTION* c = connect();
    peer_send(tsl_packet_new(CALLBACK_PACKET, 21));
    TSL_PACKET* user = tsl_packet_new(USER_PACKET, 4);
    tsl_packet_put_long(user, 1);
    peer_send(user);
    peer_send(tsl_packet_new(42, 3));
    peer_return(kWidth, 1);
    tsl_send_packet(c, request(kWidth), c->endpoint.log);
    ASSERT_TRUE(width_reply_came(c, 0));
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(logged("--> User Packet, code 4"));
    EXPECT_TRUE(logged("--> Unknown Packet type 42, code 3"));
}

TEST_F(DispatchTest, ARefusedFlushFailsTheSendInsteadOfOverwriting) {
    TSL_CONNECTION* c = connect();
    c->endpoint.busy = 1;  // a frame is being read: flushes are refused
    for (uint32_t i = 0; i + 1 < TSL_QUEUE_CAPACITY; ++i) ASSERT_EQ(tsl_send_packet(c, request(kDraw), nullptr), 1);
    EXPECT_EQ(tsl_send_packet(c, request(kWidth), c->endpoint.log), 0);
    EXPECT_TRUE(logged("Packet type 2, code 72 not sent"));
    c->endpoint.busy = 0;
    EXPECT_EQ(tsl_flush_send_queue(&c->endpoint, c->send_queue), 1);
    std::vector<PeerSeen> seen = peer_receive();
    EXPECT_EQ(seen.size(), TSL_QUEUE_CAPACITY - 1);
    EXPECT_EQ(count(seen, EXECUTE_PACKET, kWidth), 0);
}

TEST_F(DispatchTest, AWaitEndsWhenThePeerGoesAndTheProcessLivesOn) {
    TSL_CONNECTION* c = connect();
    tsl_send_packet(c, request(kWidth), c->endpoint.log);
    close_peer();
    EXPECT_EQ(tsl_wait_for_packet(c, RETURN_PACKET, kWidth, -1), nullptr);
    EXPECT_EQ(c->endpoint.socket, -1);
    EXPECT_EQ(shutdowns, 1);
    EXPECT_TRUE(exits.empty());
    EXPECT_TRUE(c->waits.empty());
}

TEST_F(DispatchTest, AFrameWithAWrongMagicEndsTheConnectionNotTheProcess) {
    TSL_CONNECTION* c = connect();
    uint8_t junk[16] = {0xDE, 0xAD, 0xBE, 0xEF, 0, 3, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(::send(peer_.socket, junk, sizeof junk, MSG_NOSIGNAL), ssize_t(sizeof junk));
    EXPECT_EQ(tsl_wait_for_packet(c, RETURN_PACKET, kWidth, -1), nullptr);
    EXPECT_EQ(shutdowns, 1);
    EXPECT_TRUE(exits.empty());

    // Handed in directly, the marker packet ends the connection as well.
    TSL_CONNECTION* d = c;
    close_peer();
    d->endpoint.socket = make_pair();
    TSL_PACKET* bad = tsl_packet_new(RETURN_PACKET, 0);
    bad->type = BAD_MAGIC_PACKET;
    tsl_dispatch_packet(d, bad, -1);
    EXPECT_EQ(d->endpoint.socket, -1);
    EXPECT_EQ(shutdowns, 2);
    EXPECT_TRUE(exits.empty());
}

}  // namespace

}  // namespace dispatch_test
