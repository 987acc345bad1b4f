// User packets arriving at the display: each kind reaches its effect, and
// only inside a display program.
#include <gtest/gtest.h>

#include <map>

#include "tavrin/hooks.h"
#include "tavrin/user_packets.h"
#include "platform/xvt/util/clock.h"
#include "tessel/core/exit.h"
#include "tessel/core/packet.h"
#include "tests/tavrin/fake_display.h"
#include "tests/tavrin/play_packet.h"

namespace user_packets_test {

// Delivers user packets through the normal receive call and checks the effect of each kind: an
// exit code, a message, a sound request, a restored window or drawing calls. The clock and the
// exit handler belong to the whole process, so the fixture replaces them before a packet is sent
// and puts them back afterwards. The last test is separate and checks the random numbers with a
// source that simply counts.
extern "C" int32_t soundblaster;

namespace {

using Log = std::vector<std::string>;

// -1 means that no exit was asked for.
int g_exit_code = -1;
// Standing in for the real exit, this returns to the caller, so the test program survives and can
// check the code.
void record_exit(int code) { g_exit_code = code; }

struct Packet {
    tsl::Packet p;
    explicit Packet(int kind) : p(USER_PACKET, uint16_t(kind)) {}
    // Longs are appended in the order of the calls, and returning the packet lets them be chained
    // up to deliver().
    Packet& l(int32_t v) {
        tsl_packet_put_long(p.get(), v);
        return *this;
    }
    void deliver() { xvt_net_receive_packet(p.get(), p->code); }
};

class UserPackets : public ::testing::Test {
protected:
    TslFakeClock clock{0};
    TslClock* previous_clock = nullptr;
    TSL_EXIT_HANDLER previous_exit = nullptr;
    void SetUp() override {
        g_exit_code = -1;
        previous_clock = tsl_set_clock(&clock);
        previous_exit = tsl_set_exit_handler(record_exit);
    }
    void TearDown() override {
        tsl_set_exit_handler(previous_exit);
        tsl_set_clock(previous_clock);
        tavrin_forget_folders();
    }
};

TEST_F(UserPackets, LevelCheckEndsTheDisplayOnAnotherLevel) {
    FakeDisplay display;
    // The display's own level is 1202, so an equal level does nothing. The number in the packet is
    // the host's, as the message for 1201 shows.
    Packet(USER_PACKET_LEVEL_CHECK).l(1202).deliver();
    EXPECT_EQ(g_exit_code, -1);
    EXPECT_EQ(display.messages, Log{});
    Packet(USER_PACKET_LEVEL_CHECK).l(1201).deliver();
    EXPECT_EQ(g_exit_code, 100);
    EXPECT_EQ(display.messages, (Log{"message: Error - remote user at level 1202, host user at level 1201"}));
}

TEST_F(UserPackets, OutsideADisplayProgramUserPacketsDoNothing) {
    // The application side links this library too: a level packet there
    // must not end the host, a sound packet must not open devices.
    tavrin_set_display_interface(nullptr);
    RecordingSound backend;
    Packet(USER_PACKET_LEVEL_CHECK).l(1201).deliver();
    Packet(USER_PACKET_SOUND).l(1).l(0).deliver();
    EXPECT_EQ(g_exit_code, -1);
    EXPECT_EQ(soundblaster, 0);
    EXPECT_TRUE(backend.names.empty());
}

TEST_F(UserPackets, SoundPacketsReachTheSoundsExceptTheBat) {
    FakeDisplay display;
    display.add_game_window();
    RecordingSound backend;
    // The load has to come first, since effects need open devices.
    Packet(USER_PACKET_SOUND).l(1).l(0).deliver();
    EXPECT_EQ(soundblaster, 1);
    Packet(USER_PACKET_SOUND).l(2).l(5).deliver();
    // Called directly, operation 4 plays the bat; arriving in a packet it is dropped, so the log
    // below holds only the split.
    Packet(USER_PACKET_SOUND).l(4).l(25).deliver();
    Packet(USER_PACKET_SOUND).l(2).deliver();  // argument missing: dropped
    EXPECT_EQ(backend.log, (Log{"play split"}));
}

TEST_F(UserPackets, ChatAlertRestoresAMinimisedChatWindow) {
    FakeDisplay display;
    display.windows.push_back({30, "Chat with host", false, true, true});
    // The value 2 does nothing even with the window minimised; 1 is what restores it.
    Packet(USER_PACKET_CHAT_ALERT).l(2).deliver();
    EXPECT_EQ(display.other, Log{});
    Packet(USER_PACKET_CHAT_ALERT).l(1).deliver();
    EXPECT_EQ(display.other, (Log{"restore 30"}));
    Packet(USER_PACKET_CHAT_ALERT).l(1).deliver();  // no longer minimised
    EXPECT_EQ(display.other, (Log{"restore 30"}));
}

TEST_F(UserPackets, UnknownKindsAndShortPayloadsAreIgnored) {
    FakeDisplay display;
    display.add_game_window();
    // The payload would end the display in a level check, so an unchanged exit code shows that
    // these kinds were not taken for one.
    Packet(6).l(1201).deliver();
    Packet(0).l(1201).deliver();
    Packet(USER_PACKET_LEVEL_CHECK).deliver();  // no level at all
    EXPECT_EQ(g_exit_code, -1);

    // A play packet cut anywhere draws nothing.
    PlayValues v;
    v.p[12] = 6;
    TSL_PACKET* whole = make_play_packet(v);
    // The cuts leave nothing, 10 bytes, half, and all but the last byte. Even the last must draw
    // nothing, so the packet has to be read completely before drawing begins.
    for (uint16_t len : {uint16_t(0), uint16_t(10), uint16_t(whole->length / 2), uint16_t(whole->length - 1)}) {
        TSL_PACKET* cut = tsl_packet_new(USER_PACKET, USER_PACKET_PLAY);
        tsl_packet_append(cut, whole->payload, len);
        xvt_net_receive_packet(cut, USER_PACKET_PLAY);
        tsl_packet_free(cut);
        EXPECT_EQ(display.calls, Log{}) << len;
    }
    // The uncut packet does draw, which shows that the silence above came from the cuts and not
    // from the chosen values.
    xvt_net_receive_packet(whole, USER_PACKET_PLAY);
    EXPECT_NE(display.calls, Log{});
    tsl_packet_free(whole);
}

int g_next_rand = 0;
// The mask keeps the count within 15 bits, so 32767 is followed by 0.
int counting_source() { return g_next_rand++ & 0x7FFF; }

TEST(RandomInt, DrawsEvenlyFromFifteenBits) {
    tavrin_set_rand15(counting_source);
    g_next_rand = 0;
    // 32760 is the largest multiple of 10 that fits in the 32768 possible draws, so each of the
    // ten results comes up 32760 / 10 = 3276 times.
    std::map<int, int> hits;
    while (g_next_rand < 32760) hits[randomint(10)]++;
    EXPECT_EQ(hits.size(), 10u);
    for (auto& [value, n] : hits) {
        EXPECT_GE(value, 1);
        EXPECT_LE(value, 10);
        EXPECT_EQ(n, 3276) << value;
    }
    // The 8 values 32760 .. 32767 are drawn again; the next (0) gives 1.
    EXPECT_EQ(randomint(10), 1);
    // Eight rejected draws and one accepted make 32760 + 9.
    EXPECT_EQ(g_next_rand, 32769);
    g_next_rand = 0;
    EXPECT_EQ(randomint(1), 1);
    EXPECT_EQ(randomint(-5), 1);
    EXPECT_EQ(g_next_rand, 0);  // no draw below 2
    // Null takes the counting source out again, so the draws below come from the library's own.
    tavrin_set_rand15(nullptr);
    for (int i = 0; i < 1000; ++i) {
        // The range asked for is wider than 15 bits can cover; results still start at 1 and go no
        // higher than 32767.
        int r = randomint(40000);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 32767);
    }
}

}  // namespace

}  // namespace user_packets_test
