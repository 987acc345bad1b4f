// What a connection tells the runtime's idle probe (the barrier tests
// settle on): requests made and not sent, bytes and packets taken in and
// not handled, and events queued that the current wait would dispatch.
#include "app_fixture.h"
#include "tessel/core/request_codes.h"

namespace {

using IdleProbeTest = AppTest;

std::string pending_work() {
    char text[512] = {};
    return axvt_pending_work(text, sizeof text) ? text : "";
}

bool holds(const std::string& what) { return pending_work().find(what) != std::string::npos; }

TEST_F(IdleProbeTest, UnsentRequestsAndUnreadEventsArePendingUntilHandled) {
    TSL_CONNECTION* c = connect();
    EXPECT_EQ(pending_work(), "");
    // A request without result waits in the batch for the next flush.
    ASSERT_EQ(tsl_send_packet(c, tsl_packet_new(EXECUTE_PACKET, TSL_RQ_xvt_dwin_draw_rect), nullptr), 1);
    EXPECT_EQ(pending_work(), "remote copy's connection: 1 packets not yet sent");
    tsl_flush_send_queue(&c->endpoint, c->send_queue);
    EXPECT_EQ(pending_work(), "");

    // The display's event: unread on the socket, then handled.
    peer_event(E_CHAR, 7);
    EXPECT_TRUE(holds("socket with bytes to read")) << pending_work();
    tsl_poll_packets(c);
    EXPECT_EQ(handled, std::vector<int>{E_CHAR});
    // Its "Done Processing" waits in the batch: the display has not been
    // told yet.
    EXPECT_EQ(pending_work(), "remote copy's connection: 1 packets not yet sent");
    tsl_flush_send_queue(&c->endpoint, c->send_queue);
    EXPECT_EQ(pending_work(), "");
}

TEST_F(IdleProbeTest, AnEventHeldBehindTheWaitsMaskWaitsForTheReplyNotForTheApplication) {
    TSL_CONNECTION* c = connect();
    peer_event(E_CHAR, 7);
    // Read inside a wait that lets no event through: the event is queued.
    c->waits.push_back({RETURN_PACKET, TSL_RQ_xvt_dwin_get_text_width, 0});
    tsl_dispatch_packet(c, tsl_read_packet(&c->endpoint), 0);
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(pending_work(), "") << "the wait's reply comes from the display";
    // Once the wait is over the main loop would dispatch it: pending.
    c->waits.pop_back();
    EXPECT_EQ(pending_work(), "remote copy's connection: 1 queued display event to dispatch");
    tsl_poll_packets(c);
    EXPECT_EQ(handled, std::vector<int>{E_CHAR});
    tsl_flush_send_queue(&c->endpoint, c->send_queue);
    EXPECT_EQ(pending_work(), "");
}

// A freed connection's probe is gone with it (a probe left behind would
// read freed memory: the sanitizers' build catches that).
TEST_F(IdleProbeTest, AClosedConnectionHoldsNothingAndAFreedOneIsNotAsked) {
    TSL_CONNECTION* c = connect();
    ASSERT_EQ(tsl_send_packet(c, tsl_packet_new(EXECUTE_PACKET, TSL_RQ_xvt_dwin_draw_rect), nullptr), 1);
    ASSERT_NE(pending_work(), "");
    const int socket = c->endpoint.socket;
    c->endpoint.socket = -1;
    EXPECT_EQ(pending_work(), "");
    c->endpoint.socket = socket;
    tsl_queue_clear(c->send_queue);
    ::close(c->endpoint.socket);
    c->endpoint.socket = -1;
    tsl_connection_free(c);
    conn_ = nullptr;
    EXPECT_EQ(pending_work(), "");
}

}  // namespace
