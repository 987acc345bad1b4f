// The play packet's one-byte values on the wire: the sender masks them to
// their low byte (value 5 sign-extended), the reader keeps the low byte.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tessel/core/packet.h"
#include "tessel/core/user_packet.h"

namespace {

using Values = tsl::up::UserValues<tsl::up::Play>;

// Makes the value for wire position N, counted from 1. Positions 3, 5 and 15 come from the caller,
// 18 is a block of 232 sevens, and the others hold their own number, so position 37 reads back as
// 37. The types differ by position, and if constexpr keeps the branches that do not suit T from
// being compiled.
template <size_t N>
std::tuple_element_t<N - 1, Values> value(int32_t third, int32_t fifth, const std::string& count) {
    using T = std::tuple_element_t<N - 1, Values>;
    if constexpr (N == 3) return T(third);
    else if constexpr (N == 5) return T(fifth);
    else if constexpr (N == 15) return T(count);
    else if constexpr (N == 18) return T(232, 7);
    else return T(N);
}

// Builds a play packet with all 37 values; the caller must free it. The index sequence runs from 0
// to 36 while value counts from 1, hence I + 1.
TSL_PACKET* play(int32_t third, int32_t fifth, const std::string& count) {
    return [&]<size_t... I>(std::index_sequence<I...>) {
        return tsl::up::make_user_packet_from<tsl::up::Play>(Values{value<I + 1>(third, fifth, count)...});
    }(std::make_index_sequence<37>{});
}

// Reads a big-endian short straight from the payload and leaves the read position alone, so the
// packet can still be decoded from its start.
uint16_t short_at(const TSL_PACKET* p, size_t offset) { return uint16_t(p->payload[offset] << 8 | p->payload[offset + 1]); }

TEST(PlayPacket, OneByteValuesAreMaskedAndValueFiveSignExtended) {
    struct Case {
        int32_t third, fifth;
        uint16_t third_wire, fifth_wire;
        int16_t third_read, fifth_read;
    };
    // Value 5 as -3 has the low byte FD: it goes out as FFFD and reads back as FD, which is 253
    // and not -3. The byte 80 shows the difference between the two values: value 3 sends it as
    // 0080, value 5 as FF80.
    const Case cases[] = {
        {0x1FF, -3, 0x00FF, 0xFFFD, 0xFF, 0xFD},
        {2, 1, 0x0002, 0x0001, 2, 1},
        {0x180, 0x7F, 0x0080, 0x007F, 0x80, 0x7F},
        {-1, 0x80, 0x00FF, 0xFF80, 0xFF, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fifth);
        TSL_PACKET* p = play(c.third, c.fifth, "3-2");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->type, USER_PACKET);
        EXPECT_EQ(p->code, USER_PACKET_PLAY);
        // Two longs, then value 3; a long, then value 5.
        EXPECT_EQ(short_at(p, 8), c.third_wire);
        // Offset 14 is the 8 bytes in front of value 3, its own 2, and the 4 of the long between
        // the two.
        EXPECT_EQ(short_at(p, 14), c.fifth_wire);
        auto read = tsl::up::read_user_packet<tsl::up::Play>(p);
        ASSERT_TRUE(read.has_value());
        // std::get counts from 0, so index 2 is value 3 and index 36 is value 37.
        EXPECT_EQ(std::get<2>(*read), c.third_read);
        EXPECT_EQ(std::get<4>(*read), c.fifth_read);
        EXPECT_EQ(std::get<36>(*read), 37);
        tsl_packet_free(p);
    }
}

TEST(PlayPacket, TheCountTravelsWholeAndTheFieldRecordAsABlock) {
    TSL_PACKET* p = play(0, 0, "123456789012");
    auto read = tsl::up::read_user_packet<tsl::up::Play>(p);
    ASSERT_TRUE(read.has_value());
    // The count is sent as text, so all twelve digits arrive, although the number would not fit in
    // 32 bits.
    EXPECT_EQ(std::get<14>(*read), std::optional<std::string>("123456789012"));
    // The block counts as one value, so 23 + 12 + 1 + 1 makes up the 37. The sizes added below
    // come to 92 + 24 + 17 + 236 = 369 bytes.
    EXPECT_EQ(std::get<17>(*read).size(), 232u);
    // 23 longs, 12 shorts, the string (length with its zero) and the block.
    EXPECT_EQ(p->length, 23 * 4 + 12 * 2 + (4 + 13) + (4 + 232));
    tsl_packet_free(p);
}

}  // namespace
