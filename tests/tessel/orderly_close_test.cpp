// An orderly close writes what is still batched before the socket closes,
// and never hangs or crashes on a display that has gone or stopped reading.
#include "app_fixture.h"
#include "platform/xvt/xvt_api.h"

namespace {

using OrderlyCloseTest = AppTest;

// The last answers of a session: the reply to the display's close and the
// event's "Done Processing", still in the Send queue when the end comes.
void queue_last_answers(TSL_CONNECTION* c) {
    ASSERT_EQ(tsl_send_packet(c, tsl_packet_new(RETURN_PACKET, E_CLOSE), c->endpoint.log), 1);
    ASSERT_EQ(tsl_send_done_processing(c), 1);
    ASSERT_EQ(tsl_queue_count(c->send_queue), 2u) << "batched, not yet written";
}

enum class Close { Orderly, AppDestroy };

class OrderlyCloseWays : public OrderlyCloseTest, public ::testing::WithParamInterface<Close> {};

TEST_P(OrderlyCloseWays, TheDisplayReceivesTheBatchThenTheEndOfTheStream) {
    TSL_CONNECTION* c = connect();
    tsl_stub_set_link(&c->stub);
    queue_last_answers(c);
    if (GetParam() == Close::Orderly) {
        tsl_close_orderly(c);
        tsl_stub_set_link(nullptr);
    } else {
        xvt_app_destroy();  // through the link's end of the instance
        EXPECT_EQ(tsl_stub_link(), nullptr);
    }
    EXPECT_LT(c->endpoint.socket, 0);

    std::vector<PeerSeen> seen = peer_receive();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, RETURN_PACKET);
    EXPECT_EQ(seen[0].code, E_CLOSE);
    EXPECT_EQ(seen[1].type, STATUS_PACKET);
    EXPECT_EQ(seen[1].code, TSL_STATUS_DONE_PROCESSING);
    EXPECT_LT(peer_.socket, 0) << "then the display reads the end of the stream";
    EXPECT_EQ(shutdowns, 0);
    EXPECT_TRUE(exits.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, OrderlyCloseWays, ::testing::Values(Close::Orderly, Close::AppDestroy));

TEST_F(OrderlyCloseTest, ADisplayThatHasGoneNeitherHangsNorCallsTheOwnerBack) {
    TSL_CONNECTION* c = connect();
    queue_last_answers(c);
    close_peer();
    const int64_t start = clock_.now_ms();
    tsl_close_orderly(c);
    EXPECT_LT(c->endpoint.socket, 0);
    EXPECT_EQ(tsl_queue_count(c->send_queue), 0u);
    EXPECT_EQ(shutdowns, 0) << "the owner is the one closing";
    EXPECT_TRUE(exits.empty());
    EXPECT_LT(clock_.now_ms() - start, TSL_CLOSE_FLUSH_MS);
}

TEST_F(OrderlyCloseTest, ADisplayThatStoppedReadingHoldsTheCloseUpOnlyForTheFlushLimit) {
    TSL_CONNECTION* c = connect();
    int small = 4096;
    ::setsockopt(c->endpoint.socket, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    // Far more than the socket can hold while nobody reads, all of it still
    // queued when the close comes (put straight into the Send queue: sent
    // one by one, a batch this large would go out before the close).
    std::vector<uint8_t> block(30000, 0x5A);
    for (int i = 0; i < 300; ++i) {
        TSL_PACKET* p = tsl_packet_new(EXECUTE_PACKET, 1);
        tsl_packet_put_bytes(p, block.data(), int16_t(block.size()));
        ASSERT_EQ(tsl_queue_put(c->send_queue, p), 1);
    }
    const int64_t start = clock_.now_ms();
    tsl_close_orderly(c);
    EXPECT_GE(clock_.now_ms() - start, TSL_CLOSE_FLUSH_MS);
    EXPECT_LT(clock_.now_ms() - start, 2 * TSL_CLOSE_FLUSH_MS);
    EXPECT_LT(c->endpoint.socket, 0);
    EXPECT_EQ(tsl_queue_count(c->send_queue), 0u);
    EXPECT_TRUE(logged("ERROR 10060 occured in procedure 24."));
    EXPECT_TRUE(logged("packets not sent before closing"));
    EXPECT_EQ(shutdowns, 0);
    // Sending goes back to blocking writes without a limit.
    EXPECT_EQ(c->endpoint.write_deadline_ms, 0);
}

}  // namespace
