// Writing a queue of packets in batches. The peer end is a sequenced-packet
// socket, so every send arrives as one record and the sizes of the writes
// can be seen from outside.
#include <sys/socket.h>

#include "tessel/core/framing.h"
#include "wire_fixture.h"

namespace batch_test {

namespace {

using Bytes = std::vector<uint8_t>;

// Joins an endpoint from the wire fixture with a send queue. A test fills the queue, lets
// tsl_write_queued_packets empty it, and compares the records at the peer with frames built by
// hand.
class Batch : public WireTest {
public:
    void SetUp() override {
        WireTest::SetUp();
        queue_ = tsl_queue_new("Send", 2000);
        queue_->log = ep_.log;
    }
    void TearDown() override {
        // Freed before the base TearDown, because the queue borrows the endpoint's log. Packets a
        // test left in it go with it.
        tsl_queue_free(queue_);
        WireTest::TearDown();
    }
    // Each record the peer receives is one send of the endpoint.
    std::vector<Bytes> peer_records() {
        std::vector<Bytes> out;
        // Larger than any frame built here, since a sequenced-packet socket cuts off the part of a
        // record that does not fit. Static to keep 70000 bytes off the stack.
        static uint8_t buf[70000];
        for (;;) {
            // MSG_DONTWAIT turns an empty socket into a result of -1, which ends the loop; a
            // blocking read would hang after the last record.
            ssize_t k = ::recv(peer_, buf, sizeof buf, MSG_DONTWAIT);
            if (k <= 0) break;
            out.emplace_back(buf, buf + k);
        }
        return out;
    }
    TSL_PACKET* packet_with_payload(uint16_t code, uint16_t n) {
        TSL_PACKET* p = tsl_packet_new(EXECUTE_PACKET, code);
        Bytes payload(n);
        // The bytes start at the packet's code and wrap at 256, so packets swapped or shifted in
        // the stream would differ from the expected bytes.
        for (uint16_t i = 0; i < n; ++i) payload[i] = uint8_t(code + i);
        tsl_packet_append(p, payload.data(), n);
        return p;
    }
    Bytes expected_full_frame(uint16_t code, uint16_t n) {
        // A full frame is a 16-byte header and the payload. Code and length are stored high byte
        // first: a length of 3984 is 0x0F90, so 0x0F then 0x90.
        Bytes f = {0x01, 0x56, 0x5A, 0x51, 0x00, 0x02, uint8_t(code >> 8), uint8_t(code), uint8_t(n >> 8), uint8_t(n),
                   0, 0, 0, 0, 0, 0};
        for (uint16_t i = 0; i < n; ++i) f.push_back(uint8_t(code + i));
        return f;
    }
    TSL_QUEUE* queue_ = nullptr;
};

TEST_F(Batch, FortyThousandQueuedBytesLeaveInSeveralWritesNoneAbove32750) {
    pair(SOCK_SEQPACKET);
    Bytes expected;
    for (uint16_t code = 0; code < 10; ++code) {  // 10 frames of 4000 bytes
        ASSERT_EQ(tsl_queue_put(queue_, packet_with_payload(code, 3984)), 1);
        Bytes f = expected_full_frame(code, 3984);
        expected.insert(expected.end(), f.begin(), f.end());
    }
    ASSERT_EQ(tsl_queue_total_size(queue_, 0), 40000u);
    ASSERT_EQ(tsl_write_queued_packets(&ep_, queue_), 1);
    EXPECT_EQ(tsl_queue_count(queue_), 0u);

    std::vector<Bytes> records = peer_records();
    ASSERT_GE(records.size(), 2u);
    Bytes joined;
    for (const Bytes& r : records) {
        EXPECT_LE(r.size(), 32750u);
        joined.insert(joined.end(), r.begin(), r.end());
    }
    EXPECT_EQ(joined, expected);  // whole frames, in order
    // Eight frames of 4000 bytes make 32000; a ninth would make 36000 and pass the limit of 32750,
    // so the batch ends on a frame boundary.
    EXPECT_EQ(records[0].size(), 32000u);
}

TEST_F(Batch, SmallPacketsLeaveInOneWriteInTheEndpointsFraming) {
    pair(SOCK_SEQPACKET);
    ep_.compact = 1;
    for (uint16_t code = 1; code <= 3; ++code) tsl_queue_put(queue_, packet_with_payload(code, 2));
    ASSERT_EQ(tsl_write_queued_packets(&ep_, queue_), 1);
    std::vector<Bytes> records = peer_records();
    ASSERT_EQ(records.size(), 1u);
    // Each compact frame has a 5-byte header, so three packets with 2 bytes of payload give 21
    // bytes in one record. The first is 2, code 0 1, length 0 2, payload 1 2.
    EXPECT_EQ(records[0], (Bytes{2, 0, 1, 0, 2, 1, 2, 2, 0, 2, 0, 2, 2, 3, 2, 0, 3, 0, 2, 3, 4}));
}

TEST_F(Batch, APacketTooLargeForABatchEndsTheConnectionAndIsNotLost) {
    pair(SOCK_SEQPACKET);
    tsl_queue_put(queue_, packet_with_payload(1, 100));
    // 40000 bytes cannot fit below 32750 even in a batch of their own, so waiting for the next
    // write would not help.
    tsl_queue_put(queue_, packet_with_payload(2, 40000));
    EXPECT_EQ(tsl_write_queued_packets(&ep_, queue_), 0);
    EXPECT_TRUE(logged("Error:Packet size overflow, illegal packet"));
    EXPECT_TRUE(logged("FATAL Error 9998 occured in procedure 25 -- Shutting down."));
    EXPECT_EQ(ep_.socket, -1);
    EXPECT_EQ(shutdowns_, 1);
    EXPECT_EQ(tsl_queue_count(queue_), 1u);  // still queued, released with the queue
    EXPECT_EQ(ep_.busy, 0);
}

TEST_F(Batch, ARefusedFlushLeavesThePacketsQueued) {
    pair(SOCK_SEQPACKET);
    tsl_queue_put(queue_, packet_with_payload(1, 10));
    // Stands for a write already under way on the endpoint. The flush must return 0 without taking
    // anything from the queue, so the same call succeeds once the flag is cleared.
    ep_.busy = 1;
    EXPECT_EQ(tsl_write_queued_packets(&ep_, queue_), 0);
    EXPECT_EQ(tsl_queue_count(queue_), 1u);
    EXPECT_TRUE(logged("In semaphore for write"));
    ep_.busy = 0;
    EXPECT_EQ(tsl_write_queued_packets(&ep_, queue_), 1);
    EXPECT_EQ(peer_records().size(), 1u);
}

}  // namespace

}  // namespace batch_test
