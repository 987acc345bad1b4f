/*
 * Checks two packet containers: a first-in, first-out ring and a last-in, first-out stack. Either
 * one takes over a packet only when it accepts it: a refused put or push returns 0 and leaves the
 * packet with the caller, and a take or pop hands the packet back to be freed. Clearing or freeing
 * a container releases what it still holds. The ring also keeps a running byte count that follows
 * puts, takes, removals and clears.
 */
#include "tessel/core/queue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "tessel/core/crypt_hooks.h"
#include "tests/scoped_path.h"

namespace {

// Makes a packet that the caller owns until a container accepts it. The data pointer is null
// because these tests look only at the payload's size, never at its bytes.
TSL_PACKET* packet(int16_t type, uint16_t code, uint16_t payload = 0) {
    TSL_PACKET* p = tsl_packet_new(int8_t(type), code);
    if (payload) tsl_packet_append(p, nullptr, payload);
    return p;
}

// Empties the queue and returns the codes in the order they were taken. Each packet is freed here,
// since a take passes it to the caller.
std::vector<uint16_t> codes(TSL_QUEUE* q) {
    std::vector<uint16_t> out;
    while (TSL_PACKET* p = tsl_queue_take(q)) {
        out.push_back(p->code);
        tsl_packet_free(p);
    }
    return out;
}

TEST(PacketRing, HoldsCapacityMinusOneAndRefusesTheNextWithoutLosingIt) {
    TSL_QUEUE* q = tsl_queue_new("Send", 2000);
    ASSERT_NE(q, nullptr);
    EXPECT_STREQ(q->name, "Send");
    for (uint16_t i = 0; i < 1999; ++i) {
        EXPECT_FALSE(tsl_queue_is_full(q));
        ASSERT_EQ(tsl_queue_put(q, packet(2, i)), 1);
    }
    EXPECT_TRUE(tsl_queue_is_full(q));
    EXPECT_EQ(tsl_queue_count(q), 1999u);
    // The refused packet remains ours, so it is freed separately from the queue below.
    TSL_PACKET* extra = packet(2, 5000);
    EXPECT_EQ(tsl_queue_put(q, extra), 0);
    EXPECT_EQ(tsl_queue_count(q), 1999u);
    EXPECT_EQ(tsl_queue_peek(q)->code, 0);  // nothing overwritten
    tsl_packet_free(extra);
    tsl_queue_free(q);  // releases the 1999 packets
}

TEST(PacketRing, KeepsOrderAcrossTheWrapAndCounts) {
    TSL_QUEUE* q = tsl_queue_new(nullptr, 4);
    // A queue made without a name holds this text and not a null pointer.
    EXPECT_STREQ(q->name, "(NULL)");
    for (uint16_t round = 0; round < 3; ++round) {
        tsl_queue_put(q, packet(2, uint16_t(round * 10 + 1)));
        tsl_queue_put(q, packet(2, uint16_t(round * 10 + 2)));
        tsl_queue_put(q, packet(2, uint16_t(round * 10 + 3)));
        EXPECT_EQ(tsl_queue_count(q), 3u);
        // codes empties the ring, so every round starts from nothing: round 0 gives 1, 2, 3 and
        // round 2 gives 21, 22, 23.
        EXPECT_EQ(codes(q), (std::vector<uint16_t>{uint16_t(round * 10 + 1), uint16_t(round * 10 + 2),
                                                   uint16_t(round * 10 + 3)}));
        tsl_queue_put(q, packet(2, 99));
        tsl_packet_free(tsl_queue_take(q));  // shift the indexes by one each round
    }
    EXPECT_EQ(tsl_queue_take(q), nullptr);
    tsl_queue_free(q);
}

TEST(PacketRing, RemoveKeepsTheOrderOfTheRest) {
    TSL_QUEUE* q = tsl_queue_new("Send", 6);
    for (int i = 0; i < 3; ++i) {  // start mid-ring, so the kept packets wrap
        tsl_queue_put(q, packet(2, 0));
        tsl_packet_free(tsl_queue_take(q));
    }
    // Only the sevens get type 4, so they alone match both the type and the code removed below.
    for (uint16_t c : {1, 7, 2, 7, 3}) tsl_queue_put(q, packet(c == 7 ? 4 : 2, c));
    // One call takes out both sevens and returns 1, so the result says whether something was
    // removed and not how many. The second call finds nothing and returns 0.
    EXPECT_EQ(tsl_queue_remove(q, 4, 7), 1);
    EXPECT_EQ(tsl_queue_remove(q, 4, 7), 0);
    EXPECT_EQ(codes(q), (std::vector<uint16_t>{1, 2, 3}));
    tsl_queue_free(q);
}

TEST(PacketRing, TotalSizeCountsFullFramesOrEncryptedFrames) {
    TSL_QUEUE* q = tsl_queue_new("Send", 10);
    tsl_queue_put(q, packet(2, 1, 6));
    tsl_queue_put(q, packet(2, 2, 0));
    // A plain frame is 16 bytes plus the payload, so payloads of 6 and 0 give 22 and 16.
    EXPECT_EQ(tsl_queue_total_size(q, 0), 22u + 16u);
    EXPECT_EQ(tsl_queue_bytes(q), 22u + 16u);
    EXPECT_EQ(tsl_queue_total_size(q, 1), 22u + 16u);  // no cipher: body n + 10, frame + 6
    // The hook makes each body 40 bytes longer. For the payload of 6 that is 6 + 10 = 16, then 56,
    // and 62 with the 6 frame bytes; for the empty one it is 10, then 50, and 56.
    TSL_CRYPT_HOOKS hooks{nullptr, nullptr, [](int32_t n) { return n + 40; }, nullptr};
    tsl_set_crypt_hooks(&hooks);
    EXPECT_EQ(tsl_queue_total_size(q, 1), 62u + 56u);
    // The hooks struct is local, so it must be uninstalled before it goes out of scope.
    tsl_set_crypt_hooks(nullptr);
    // The running count follows takes, removals and clears.
    tsl_packet_free(tsl_queue_take(q));
    EXPECT_EQ(tsl_queue_bytes(q), 16u);
    // Adds a frame of 19 bytes, which the removal has to take off again to get back to 16.
    tsl_queue_put(q, packet(4, 9, 3));
    EXPECT_EQ(tsl_queue_remove(q, 4, 9), 1);
    EXPECT_EQ(tsl_queue_bytes(q), 16u);
    tsl_queue_clear(q);
    EXPECT_EQ(tsl_queue_count(q), 0u);
    EXPECT_EQ(tsl_queue_bytes(q), 0u);
    tsl_queue_free(q);
}

TEST(ReturnStack, LastInFirstOutAndAFullStackRefuses) {
    TSL_RETURN_STACK* s = tsl_return_stack_new("Return", 3);
    auto path = std::filesystem::temp_directory_path() / ("return_stack_" + std::to_string(::getpid()) + ".log");
    ScopedPath cleanup(path);
    // Opened with "w", so text from an earlier run cannot satisfy the search below.
    s->log = tsl_log_open(path.c_str(), "w");
    EXPECT_EQ(tsl_return_stack_pop(s), nullptr);
    EXPECT_EQ(tsl_return_stack_top(s), nullptr);
    for (uint16_t c = 1; c <= 3; ++c) EXPECT_EQ(tsl_return_stack_push(s, packet(3, c)), 1);
    TSL_PACKET* extra = packet(3, 4);
    EXPECT_EQ(tsl_return_stack_push(s, extra), 0);  // the caller keeps it
    tsl_packet_free(extra);
    // Closed before the file is read, so that the message has reached it. The pointer is then
    // cleared, because the stack is used further and must not hold a closed log.
    tsl_log_close(s->log);
    s->log = nullptr;
    std::stringstream logged;
    logged << std::ifstream(path).rdbuf();
    EXPECT_NE(logged.str().find("Error:Return full: packet type 3, code 4 refused"), std::string::npos);
    EXPECT_EQ(tsl_return_stack_count(s), 3u);
    EXPECT_EQ(tsl_return_stack_top(s)->code, 3);
    TSL_PACKET* p = tsl_return_stack_pop(s);
    EXPECT_EQ(p->code, 3);
    tsl_packet_free(p);
    EXPECT_EQ(tsl_return_stack_top(s)->code, 2);
    // Codes 1 and 2 are still on the stack here; 3 was popped and freed above.
    tsl_return_stack_clear(s);  // releases what it held
    EXPECT_EQ(tsl_return_stack_count(s), 0u);
    // A cleared stack can be used again. This packet is left on it for the free to release.
    tsl_return_stack_push(s, packet(3, 9));
    tsl_return_stack_free(s);
}

TEST(Containers, NullContainersAreIgnored) {
    TSL_PACKET* p = packet(2, 1);
    // A null container does not take the packet, so the same p can be offered to both and is freed
    // once at the end.
    EXPECT_EQ(tsl_queue_put(nullptr, p), 0);
    EXPECT_EQ(tsl_queue_take(nullptr), nullptr);
    EXPECT_EQ(tsl_queue_count(nullptr), 0u);
    EXPECT_EQ(tsl_return_stack_push(nullptr, p), 0);
    EXPECT_EQ(tsl_return_stack_count(nullptr), 0u);
    tsl_queue_free(nullptr);
    tsl_return_stack_free(nullptr);
    tsl_packet_free(p);
}

}  // namespace
