#include "tessel/core/framing.h"

#include <poll.h>

#include <algorithm>
#include <cstring>

#include "tessel/core/crypt_hooks.h"
#include "tessel/core/sockio.h"
#include "wire_fixture.h"

namespace framing_test {

namespace {

using Bytes = std::vector<uint8_t>;

// EXECUTE, code 403, payload 00 01 00 00 00 02 (a short 1 and a long 2).
TSL_PACKET* execute_403() {
    TSL_PACKET* p = tsl_packet_new(EXECUTE_PACKET, 403);
    tsl_packet_put_short(p, 1);
    tsl_packet_put_long(p, 2);
    return p;
}

const Bytes kFull403 = {0x01, 0x56, 0x5A, 0x51, 0x00, 0x02, 0x01, 0x93, 0x00, 0x06, 0x00,
                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02};
const Bytes kCompact403 = {0x02, 0x01, 0x93, 0x00, 0x06, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02};

// A cipher for tests: pads the body to a multiple of 8 and flips every byte.
int16_t xor_cipher(void* buffer, int32_t size) {
    auto* b = static_cast<uint8_t*>(buffer);
    for (int32_t i = 0; i < size; ++i) b[i] ^= 0xA5;
    return 1;
}
int32_t pad8(int32_t n) { return (n + 7) / 8 * 8; }
int16_t refuse(void*, int32_t) { return 0; }

// A cipher for tests that also authenticates: flips every byte but the last
// four, which carry a sum over the flipped ones; a body whose sum is wrong
// does not open.
uint32_t sum_of(const uint8_t* b, int32_t n) {
    uint32_t sum = 0;
    for (int32_t i = 0; i < n; ++i) sum = sum * 31 + b[i];
    return sum;
}
int16_t seal_summed(void* buffer, int32_t size) {
    auto* b = static_cast<uint8_t*>(buffer);
    xor_cipher(b, size - 4);
    const uint32_t sum = sum_of(b, size - 4);
    for (int i = 0; i < 4; ++i) b[size - 4 + i] = uint8_t(sum >> (24 - 8 * i));
    return 1;
}
int16_t open_summed(void* buffer, int32_t size) {
    auto* b = static_cast<uint8_t*>(buffer);
    if (size < 4) return 0;
    const uint32_t sum = sum_of(b, size - 4);
    for (int i = 0; i < 4; ++i)
        if (b[size - 4 + i] != uint8_t(sum >> (24 - 8 * i))) return 0;
    xor_cipher(b, size - 4);
    return 1;
}
int32_t plus4(int32_t n) { return n + 4; }

class Framing : public WireTest {
public:
    void TearDown() override {
        tsl_set_crypt_hooks(nullptr);
        WireTest::TearDown();
    }
};

struct FrameCase {
    const char* name;
    int compact;
    const Bytes* bytes;
};

TEST_F(Framing, WritesAndReadsFullAndCompactFramesByteForByte) {
    for (FrameCase c : {FrameCase{"full", 0, &kFull403}, FrameCase{"compact", 1, &kCompact403}}) {
        SCOPED_TRACE(c.name);
        pair();
        ep_.compact = c.compact;
        TSL_PACKET* out = execute_403();
        ASSERT_EQ(tsl_write_packet(&ep_, out), 1);  // released on success
        EXPECT_EQ(peer_receive(), *c.bytes);

        peer_send(*c.bytes);
        TSL_PACKET* in = tsl_read_packet(&ep_);
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(in->type, EXECUTE_PACKET);
        EXPECT_EQ(in->code, 403);
        EXPECT_EQ(tsl_packet_get_short(in), 1);
        EXPECT_EQ(tsl_packet_get_long(in), 2);
        EXPECT_FALSE(tsl_packet_is_bad(in));
        tsl_packet_free(in);
        EXPECT_TRUE(logged("Read successful for 22 bytes"));
        ::close(ep_.socket);
        close_peer();
        ep_.socket = -1;
    }
}

TEST_F(Framing, FullFrameHonoursTheReadPositionAndIgnoresTheUnusedWord) {
    pair();
    peer_send({0x01, 0x56, 0x5A, 0x51, 0x00, 0x03, 0x00, 0x07, 0x00, 0x03, 0x00, 0x01, 0xDE, 0xAD, 0xBE, 0xEF,
               0xFF, 0x00, 0x2A});
    TSL_PACKET* in = tsl_read_packet(&ep_);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->type, RETURN_PACKET);
    EXPECT_EQ(in->code, 7);
    EXPECT_EQ(tsl_packet_get_short(in), 42);
    tsl_packet_free(in);
}

TEST_F(Framing, SeveralFramesInOneArrivalComeOutOneByOne) {
    pair();
    Bytes two = kFull403;
    two.insert(two.end(), kFull403.begin(), kFull403.end());
    peer_send(two);
    for (int i = 0; i < 2; ++i) {
        TSL_PACKET* in = tsl_read_packet(&ep_);
        ASSERT_NE(in, nullptr) << i;
        EXPECT_EQ(in->code, 403);
        tsl_packet_free(in);
    }
    EXPECT_EQ(tsl_read_packet(&ep_), nullptr);  // nothing left
    EXPECT_GE(ep_.socket, 0);
}

TEST_F(Framing, EncryptedFrameCarriesTheCipheredBodyAndComesBack) {
    TSL_CRYPT_HOOKS hooks{xor_cipher, xor_cipher, pad8, nullptr};
    tsl_set_crypt_hooks(&hooks);
    pair();
    ep_.encryption = 1;
    ASSERT_EQ(tsl_write_packet(&ep_, execute_403()), 1);
    Bytes wire = peer_receive();
    // m = pad8(6 + 10) = 16
    ASSERT_EQ(wire.size(), 6u + 16u);
    EXPECT_EQ(Bytes(wire.begin(), wire.begin() + 6), (Bytes{0x01, 0x56, 0x5A, 0x51, 0x00, 0x10}));
    Bytes plain(wire.begin() + 6, wire.end());
    xor_cipher(plain.data(), int32_t(plain.size()));
    EXPECT_EQ(plain, (Bytes{0x01, 0x56, 0x5A, 0x51, 0x00, 0x02, 0x01, 0x93, 0x00, 0x06, 0x00, 0x01, 0x00, 0x00, 0x00,
                            0x02}));

    peer_send(wire);
    TSL_PACKET* in = tsl_read_packet(&ep_);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->type, EXECUTE_PACKET);
    EXPECT_EQ(in->code, 403);
    EXPECT_EQ(in->length, 6);  // m - 10
    EXPECT_EQ(tsl_packet_get_short(in), 1);
    EXPECT_EQ(tsl_packet_get_long(in), 2);
    tsl_packet_free(in);
}

// The cipher pads 3 + 10 bytes to 16: the packet read back holds its own 3
// payload bytes, so that a reader asking what remains (an optional field
// at the end) is not misled by the padding.
TEST_F(Framing, EncryptedFrameLeavesTheCiphersPaddingOutOfThePayload) {
    TSL_CRYPT_HOOKS hooks{xor_cipher, xor_cipher, pad8, nullptr};
    tsl_set_crypt_hooks(&hooks);
    pair();
    ep_.encryption = 1;
    TSL_PACKET* out = tsl_packet_new(EXECUTE_PACKET, 7);
    tsl_packet_put_short(out, 5);
    tsl_packet_put_byte(out, 9);
    ASSERT_EQ(tsl_write_packet(&ep_, out), 1);
    Bytes wire = peer_receive();
    ASSERT_EQ(wire.size(), 6u + 16u);
    peer_send(wire);
    TSL_PACKET* in = tsl_read_packet(&ep_);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->length, 3);
    EXPECT_EQ(tsl_packet_get_short(in), 5);
    EXPECT_EQ(tsl_packet_get_byte(in), 9);
    EXPECT_EQ(tsl_packet_remaining(in), 0);
    tsl_packet_free(in);
}

TEST_F(Framing, ACipherThatRefusesSendsNothing) {
    TSL_CRYPT_HOOKS hooks{refuse, xor_cipher, pad8, nullptr};
    tsl_set_crypt_hooks(&hooks);
    pair();
    ep_.encryption = 1;
    TSL_PACKET* out = execute_403();
    EXPECT_EQ(tsl_write_packet(&ep_, out), 0);
    tsl_packet_free(out);  // still ours
    EXPECT_TRUE(peer_receive().empty());
}

// ---- several packets in one encrypted frame

// The three packets of the frames below: EXECUTE 403 (a short 1 and a long
// 2), EXECUTE 7 (a short 5 and a byte 9), STATUS 1 with no payload.
void queue_three(TSL_QUEUE* queue) {
    tsl_queue_put(queue, execute_403());
    TSL_PACKET* second = tsl_packet_new(EXECUTE_PACKET, 7);
    tsl_packet_put_short(second, 5);
    tsl_packet_put_byte(second, 9);
    tsl_queue_put(queue, second);
    tsl_queue_put(queue, tsl_packet_new(STATUS_PACKET, 1));
}

// Their frame's plain body: the batch magic, the count, three records.
const Bytes kThreeRecords = {
    0x01, 0x56, 0x5A, 0x42, 0x00, 0x03,                                      // batch magic, 3 packets
    0x00, 0x02, 0x01, 0x93, 0x00, 0x06, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02,  // EXECUTE 403, 6 bytes
    0x00, 0x02, 0x00, 0x07, 0x00, 0x03, 0x00, 0x05, 0x09,                    // EXECUTE 7, 3 bytes
    0x00, 0x09, 0x00, 0x01, 0x00, 0x00};                                     // STATUS 1, none

// An encrypted frame as the test cipher seals it: the frame header, then
// the plain body padded with zeros to m and flipped.
Bytes xor_sealed(Bytes plain, size_t m) {
    plain.resize(m, 0);
    xor_cipher(plain.data(), int32_t(plain.size()));
    Bytes frame = {0x01, 0x56, 0x5A, 0x51, uint8_t(m >> 8), uint8_t(m)};
    frame.insert(frame.end(), plain.begin(), plain.end());
    return frame;
}

class SharedFrames : public Framing {
public:
    void SetUp() override {
        Framing::SetUp();
        queue_ = tsl_queue_new("Send", 100);
    }
    void TearDown() override {
        tsl_queue_free(queue_);
        Framing::TearDown();
    }
    TSL_QUEUE* queue_ = nullptr;
};

// To a peer that opens them, queued packets leave in one sealed frame
// (33 plain bytes padded to 40); read back, they come out one a read, the
// later ones without the socket, counted as waiting, their wire bytes
// adding up to the frame's.
TEST_F(SharedFrames, QueuedPacketsAreSealedInOneFrameAndOpenedOneByOne) {
    TSL_CRYPT_HOOKS hooks{xor_cipher, xor_cipher, pad8, nullptr};
    tsl_set_crypt_hooks(&hooks);
    pair();
    ep_.encryption = 1;
    ep_.batch_frames = 1;
    queue_three(queue_);
    ASSERT_EQ(tsl_write_queued_packets(&ep_, queue_), 1);
    EXPECT_EQ(tsl_queue_count(queue_), 0u);
    const Bytes wire = peer_receive();
    EXPECT_EQ(wire, xor_sealed(kThreeRecords, 40));

    peer_send(wire);
    struct Want {
        int16_t type;
        uint16_t code;
        Bytes payload;
    };
    const Want want[] = {{EXECUTE_PACKET, 403, {0x00, 0x01, 0x00, 0x00, 0x00, 0x02}},
                         {EXECUTE_PACKET, 7, {0x00, 0x05, 0x09}},
                         {STATUS_PACKET, 1, {}}};
    uint32_t wire_bytes = 0;
    for (const Want& w : want) {
        TSL_PACKET* in = tsl_read_packet(&ep_);
        ASSERT_NE(in, nullptr) << w.code;
        EXPECT_EQ(in->type, w.type);
        EXPECT_EQ(in->code, w.code);
        EXPECT_EQ(Bytes(in->payload, in->payload + in->length), w.payload);
        tsl_packet_free(in);
        wire_bytes += ep_.last_packet_bytes;
        if (w.type == EXECUTE_PACKET) EXPECT_GT(tsl_receive_waiting(&ep_), 0) << "the rest of the frame waits";
    }
    EXPECT_EQ(wire_bytes, wire.size());
    EXPECT_EQ(tsl_receive_waiting(&ep_), 0);
    EXPECT_EQ(tsl_read_packet(&ep_), nullptr);
    EXPECT_GE(ep_.socket, 0);
}

// A peer that never said it opens such frames gets one frame a packet, the
// first of them the one-packet frame above.
TEST_F(SharedFrames, APeerThatDoesNotOpenThemGetsAFrameAPacket) {
    TSL_CRYPT_HOOKS hooks{xor_cipher, xor_cipher, pad8, nullptr};
    tsl_set_crypt_hooks(&hooks);
    pair();
    ep_.encryption = 1;
    queue_three(queue_);
    ASSERT_EQ(tsl_write_queued_packets(&ep_, queue_), 1);
    const Bytes wire = peer_receive();
    ASSERT_EQ(wire.size(), 3 * (6u + 16u));
    const Bytes one_packet = {0x01, 0x56, 0x5A, 0x51, 0x00, 0x02, 0x01, 0x93,
                              0x00, 0x06, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02};
    EXPECT_EQ(Bytes(wire.begin(), wire.begin() + 22), xor_sealed(one_packet, 16));
}

// A cipher that takes the frame layer's nonces: the frame of three packets
// takes one, and a one-packet frame the next.
int16_t leave_as_is(void*, int32_t) { return 1; }
int32_t plus_nonce_and_tag(int32_t n) { return n + 40; }

TEST_F(SharedFrames, OneNonceSealsAFrameWhateverItCarries) {
    TSL_CRYPT_HOOKS hooks{leave_as_is, leave_as_is, plus_nonce_and_tag, nullptr};
    tsl_set_crypt_hooks(&hooks);
    pair();
    ep_.encryption = 1;
    ep_.batch_frames = 1;
    queue_three(queue_);
    ASSERT_EQ(tsl_write_queued_packets(&ep_, queue_), 1);
    EXPECT_EQ(ep_.send_count, 1u);
    EXPECT_EQ(peer_receive().size(), 6u + 33u + 40u);
    tsl_queue_put(queue_, execute_403());
    ASSERT_EQ(tsl_write_queued_packets(&ep_, queue_), 1);
    EXPECT_EQ(ep_.send_count, 2u);
    EXPECT_EQ(peer_receive().size(), 6u + 16u + 40u);
}

// A frame whose records do not fill it exactly, or that does not open, is
// refused whole: not one of its packets is handed out, and the connection
// ends.
TEST_F(SharedFrames, AFrameThatDoesNotHoldTogetherIsRefusedWhole) {
    auto with = [](Bytes b, size_t at, std::initializer_list<uint8_t> bytes) {
        std::copy(bytes.begin(), bytes.end(), b.begin() + long(at));
        return b;
    };
    const Bytes two_records(kThreeRecords.begin(), kThreeRecords.begin() + 27);
    // Sealed with the authenticating cipher, then one byte of the last
    // packet's record flipped on the way.
    const TSL_CRYPT_HOOKS summed{seal_summed, open_summed, plus4, nullptr};
    Bytes flipped;
    {
        tsl_set_crypt_hooks(&summed);
        pair();
        ep_.encryption = 1;
        ep_.batch_frames = 1;
        queue_three(queue_);
        ASSERT_EQ(tsl_write_queued_packets(&ep_, queue_), 1);
        flipped = peer_receive();
        ASSERT_EQ(flipped.size(), 6u + 33u + 4u);
        flipped[6 + 28] ^= 0x01;
        ::close(ep_.socket);
        close_peer();
        ep_.socket = -1;
    }
    const TSL_CRYPT_HOOKS padded{xor_cipher, xor_cipher, pad8, nullptr};
    struct Case {
        const char* what;
        const TSL_CRYPT_HOOKS* hooks;
        Bytes wire;
        const char* line;
    };
    const Case cases[] = {
        {"the last packet cut off", &padded, xor_sealed(with(two_records, 5, {0x03}), 32),
         "A frame of 3 packets that does not add up to its 32 bytes refused"},
        {"a length past the frame", &padded, xor_sealed(with(kThreeRecords, 22, {0x00, 0xFF}), 40),
         "A frame of 3 packets that does not add up to its 40 bytes refused"},
        {"a packet more than counted", &padded, xor_sealed(with(kThreeRecords, 5, {0x02}), 40),
         "A frame of 2 packets that does not add up to its 40 bytes refused"},
        {"no packet", &padded, xor_sealed(with(kThreeRecords, 4, {0x00, 0x00}), 40),
         "A frame of 0 packets that does not add up to its 40 bytes refused"},
        {"one byte flipped", &summed, flipped, "Error retrieving packet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tsl_set_crypt_hooks(c.hooks);
        pair();
        ep_.encryption = 1;
        shutdowns_ = 0;
        peer_send(c.wire);
        peer_send(xor_sealed(kThreeRecords, 40));  // a good frame behind it is never reached
        EXPECT_EQ(tsl_read_packet(&ep_), nullptr);
        EXPECT_EQ(ep_.socket, -1);
        EXPECT_EQ(shutdowns_, 1);
        EXPECT_EQ(ep_.opened_left, 0);
        EXPECT_TRUE(logged(c.line)) << log_text();
        EXPECT_FALSE(logged("Read successful"));
        EXPECT_EQ(tsl_read_packet(&ep_), nullptr);
        close_peer();
        tsl_endpoint_release(&ep_);
        std::filesystem::resize_file(path_, 0);
    }
    // The same frame unflipped opens whole.
    tsl_set_crypt_hooks(&summed);
    pair();
    ep_.encryption = 1;
    flipped[6 + 28] ^= 0x01;
    peer_send(flipped);
    for (int i = 0; i < 3; ++i) {
        TSL_PACKET* in = tsl_read_packet(&ep_);
        ASSERT_NE(in, nullptr) << i;
        tsl_packet_free(in);
    }
}

TEST_F(Framing, WrongMagicYieldsType127AndEmptiesWhatIsWaiting) {
    pair();
    peer_send({'G', 'E', 'T', ' ', '/', 'x', 0x07});
    TSL_PACKET* in = tsl_read_full_packet(&ep_);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->type, BAD_MAGIC_PACKET);
    EXPECT_EQ(in->length, 0);
    EXPECT_EQ(in->payload, nullptr);
    tsl_packet_free(in);
    uint32_t waiting = 99;
    ASSERT_EQ(tsl_socket_ioctl_fionread(&ep_, &waiting), 0);
    EXPECT_EQ(waiting, 0u);
    EXPECT_TRUE(logged("Invalid characters received"));
    EXPECT_TRUE(logged("Invalid Bytes received:/x\\x07"));
}

// Whatever the peer sends, the process lives on: the connection ends with a
// log line and the owner's shutdown hook, and later reads and writes refuse.
struct BadInput {
    const char* name;
    int compact;
    int encryption;
    Bytes bytes;
    const char* line;
};

TEST_F(Framing, BadInputEndsTheConnectionNotTheProcess) {
    TSL_CRYPT_HOOKS hooks{xor_cipher, refuse, pad8, nullptr};
    const BadInput cases[] = {
        {"wrong magic", 0, 0, {0, 0, 0, 0, 1, 2, 3}, "Error, invalid packet received"},
        {"wrong magic, encrypted", 0, 1, {9, 9, 9, 9, 1}, "Error, invalid packet received"},
        {"closed mid-header", 0, 0, {0x01, 0x56, 0x5A, 0x51, 0x00}, "FATAL Error 99999 occured in procedure 24"},
        {"closed mid-payload", 0, 0, {0x01, 0x56, 0x5A, 0x51, 0, 2, 0, 1, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 1, 2, 3},
         "FATAL Error 99999 occured in procedure 24"},
        {"compact, closed mid-payload", 1, 0, {2, 0, 1, 0, 50, 1, 2}, "Incomplete read for 50 bytes."},
        {"encrypted body shorter than its header", 0, 1, {0x01, 0x56, 0x5A, 0x51, 0x00, 0x04, 1, 2, 3, 4},
         "Error retrieving packet"},
        {"encrypted body that fails to authenticate", 0, 1,
         {0x01, 0x56, 0x5A, 0x51, 0x00, 0x10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         "Error retrieving packet"},
    };
    tsl_set_crypt_hooks(&hooks);
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.name);
        pair();
        ep_.compact = c.compact;
        ep_.encryption = c.encryption;
        shutdowns_ = 0;
        peer_send(c.bytes);
        close_peer();
        int64_t start = clock_.now_ms();
        EXPECT_EQ(tsl_read_packet(&ep_), nullptr);
        EXPECT_LT(clock_.now_ms() - start, 1000);
        EXPECT_EQ(ep_.socket, -1);
        EXPECT_EQ(shutdowns_, 1);
        EXPECT_TRUE(logged(c.line)) << log_text();
        EXPECT_TRUE(logged("-- Shutting down."));
        EXPECT_EQ(tsl_read_packet(&ep_), nullptr);
        TSL_PACKET* out = execute_403();
        EXPECT_EQ(tsl_write_packet(&ep_, out), 0);
        tsl_packet_free(out);
        EXPECT_EQ(ep_.busy, 0);
        tsl_endpoint_release(&ep_);
        std::filesystem::resize_file(path_, 0);
    }
}

// The peer stops half-way through a frame and closes while the endpoint
// waits; the interface keeps running every second meanwhile.
class StalledPeer : public Framing {
public:
    void on_pending_events() override {
        pending_events_++;
        if (close_at_call_ == pending_events_) {
            closed_at_ = clock_.now_ms();
            close_peer();
        }
    }
    int close_at_call_ = 3;
    int64_t closed_at_ = -1;
};

TEST_F(StalledPeer, ClosingMidFrameEndsTheConnectionWithinASecond) {
    pair();
    peer_send({0x01, 0x56, 0x5A, 0x51, 0x00, 0x02, 0x00, 0x01, 0x00, 0x08, 0, 0, 0, 0, 0, 0, 1, 2, 3});
    EXPECT_EQ(tsl_read_packet(&ep_), nullptr);
    ASSERT_GE(closed_at_, 0);
    EXPECT_EQ(pending_events_, 3);
    EXPECT_LT(clock_.now_ms() - closed_at_, 1000);
    EXPECT_EQ(ep_.socket, -1);
    EXPECT_EQ(shutdowns_, 1);
    EXPECT_EQ(ep_.busy, 0);
}

TEST_F(StalledPeer, APeerThatFinishesTheFrameLaterIsWaitedFor) {
    close_at_call_ = -1;
    pair();
    peer_send({0x01, 0x56, 0x5A, 0x51, 0x00, 0x03, 0x00, 0x01, 0x00, 0x02, 0, 0, 0, 0, 0, 0, 0x12});
    hooks_.process_pending_events = [](void* c) {
        auto* t = static_cast<StalledPeer*>(c);
        if (++t->pending_events_ == 2) t->peer_send({0x34});
        // A handler that tries to read meanwhile is refused, not interleaved.
        EXPECT_EQ(tsl_read_packet(&t->ep_), nullptr);
    };
    TSL_PACKET* in = tsl_read_packet(&ep_);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(tsl_packet_get_short(in), 0x1234);
    tsl_packet_free(in);
    EXPECT_TRUE(logged("In semaphore for read"));
}

TEST_F(Framing, PeerThatClosesBetweenFramesIsNoticed) {
    pair();
    close_peer();
    EXPECT_EQ(tsl_read_packet(&ep_), nullptr);
    EXPECT_EQ(ep_.socket, -1);
    EXPECT_EQ(shutdowns_, 1);
    // The normal end of a session: logged as such, never as a fatal error.
    EXPECT_TRUE(logged("The other side closed the connection -- Shutting down."));
    EXPECT_FALSE(logged("FATAL"));
}

TEST_F(Framing, AnIdleReadPollsBrieflyAndLogsTheBlockOnce) {
    pair();
    int64_t start = clock_.now_ms();
    EXPECT_EQ(tsl_read_packet(&ep_), nullptr);
    EXPECT_EQ(tsl_read_packet(&ep_), nullptr);
    EXPECT_EQ(clock_.now_ms() - start, 50);
    std::string log = log_text();
    EXPECT_EQ(log.find("Read Blocked."), log.rfind("Read Blocked."));
    EXPECT_NE(log.find("Read Blocked."), std::string::npos);
    EXPECT_GE(ep_.socket, 0);
}

TEST_F(Framing, ABusyEndpointRefusesReadsAndWrites) {
    pair();
    peer_send(kFull403);
    ep_.busy = 1;
    EXPECT_EQ(tsl_read_packet(&ep_), nullptr);
    TSL_PACKET* out = execute_403();
    EXPECT_EQ(tsl_write_packet(&ep_, out), 0);
    EXPECT_EQ(out->code, 403);  // still ours
    tsl_packet_free(out);
    EXPECT_TRUE(logged("In semaphore for read"));
    EXPECT_TRUE(logged("In semaphore for write"));
    ep_.busy = 0;
    TSL_PACKET* in = tsl_read_packet(&ep_);
    ASSERT_NE(in, nullptr);  // the frame waited
    tsl_packet_free(in);
}

TEST_F(Framing, LargePayloadIsReadInPiecesAndShowsReceiving) {
    pair();
    const uint16_t n = 30000;
    Bytes frame = {0x01, 0x56, 0x5A, 0x51, 0x00, 0x06, 0x00, 0x00, uint8_t(n >> 8), uint8_t(n), 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < n; ++i) frame.push_back(uint8_t(i * 7));
    peer_send(frame);
    TSL_PACKET* in = tsl_read_packet(&ep_);
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(in->length, n);
    EXPECT_EQ(0, std::memcmp(in->payload, frame.data() + 16, n));
    tsl_packet_free(in);
    ASSERT_FALSE(status_.empty());
    EXPECT_EQ(status_.back(), "Receiving data...");
}

TEST_F(Framing, WritingToAClosedPeerIsFatalWithoutASignal) {
    pair();
    close_peer();
    TSL_PACKET* out = execute_403();
    EXPECT_EQ(tsl_write_packet(&ep_, out), 0);
    tsl_packet_free(out);
    EXPECT_TRUE(logged("FATAL Error 10054 occured in procedure 25 -- Shutting down."));
    EXPECT_EQ(ep_.socket, -1);
    EXPECT_EQ(shutdowns_, 1);
}

// A read that finds no packet waits for one, but only while its owner has
// nothing to do: a request on the owner's other socket, or its work that
// falls due, ends the wait (the fake clock shows how long it lasted).
class ReadWait : public WireTest {
public:
    void SetUp() override {
        WireTest::SetUp();
        hooks_.wake_sources = [](void* c, pollfd* fds, int room, int64_t* wait_ms) {
            auto* t = static_cast<ReadWait*>(c);
            ++t->asked_;
            if (t->due_ms_ >= 0) *wait_ms = std::min(*wait_ms, t->due_ms_);
            if (t->wake_fd_ < 0 || room < 1) return 0;
            fds[0] = pollfd{t->wake_fd_, POLLIN, 0};
            return 1;
        };
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, other_), 0);
    }
    void TearDown() override {
        ::close(other_[0]);
        ::close(other_[1]);
        WireTest::TearDown();
    }
    int other_[2] = {-1, -1};
    int wake_fd_ = -1;
    int64_t due_ms_ = -1;
    int asked_ = 0;
};

TEST_F(ReadWait, TheOwnersWorkEndsTheWaitForThePacket) {
    struct Case {
        const char* what;
        bool owner_socket_ready;
        int64_t owner_due_ms;  // -1: nothing due
        int64_t waited_ms;
    } cases[] = {
        {"the owner has nothing to do: the poll is waited out", false, -1, 25},
        {"a line waits on the owner's socket", true, -1, 0},
        {"the owner's timer falls due in 7 ms", false, 7, 7},
        {"the owner has work now", false, 0, 0},
    };
    pair();
    wake_fd_ = other_[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        char byte;
        while (::recv(other_[0], &byte, 1, MSG_DONTWAIT) == 1) {
        }
        if (c.owner_socket_ready) { ASSERT_EQ(::send(other_[1], "x", 1, MSG_NOSIGNAL), 1); }
        due_ms_ = c.owner_due_ms;
        const int64_t before = clock_.now_ms();
        asked_ = 0;
        EXPECT_EQ(tsl_read_packet(&ep_), nullptr);
        EXPECT_EQ(clock_.now_ms() - before, c.waited_ms);
        EXPECT_EQ(asked_, 1);
        EXPECT_GE(ep_.socket, 0);  // nothing ended the connection
    }
    // A packet that is there is read, whatever else is ready.
    ASSERT_EQ(::send(other_[1], "x", 1, MSG_NOSIGNAL), 1);
    peer_send(kFull403);
    TSL_PACKET* in = tsl_read_packet(&ep_);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->code, 403);
    tsl_packet_free(in);
}

}  // namespace

}  // namespace framing_test
