/*
 * Checks how a packet's payload is written and read: numbers go most significant byte first,
 * strings and byte blocks behind a four-byte length. One table compares the exact bytes each
 * writer appends, another feeds malformed payloads to the readers, and the remaining tests read
 * values back. A packet carries a read position that successful reads move forward, so reads must
 * follow the order of the writes. It also carries a bad mark, which a failed read or a refused
 * append sets.
 */
#include "tessel/core/packet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace packet_test {

namespace {

using Bytes = std::vector<uint8_t>;


// Fills the payload directly instead of through the typed writers, so a test can set up malformed
// contents. The size is cast to 16 bits, so b must not hold more than 65535 bytes.
tsl::Packet from_bytes(const Bytes& b) {
    tsl::Packet pk(tsl_packet_new(RETURN_PACKET, 0));
    if (!b.empty()) tsl_packet_append(pk.get(), b.data(), uint16_t(b.size()));
    return pk;
}

TEST(Packet, NewPacketIsEmptyAndReadingLeavesPositionAlone) {
    tsl::Packet pk(tsl_packet_new(EXECUTE_PACKET, 42));
    EXPECT_EQ(pk.get()->magic, TSL_PACKET_MAGIC);
    EXPECT_EQ(pk.get()->type, EXECUTE_PACKET);
    EXPECT_EQ(pk.get()->code, 42);
    EXPECT_EQ(pk.get()->length, 0);
    EXPECT_EQ(pk.get()->readpos, 0);
    EXPECT_EQ(pk.get()->payload, nullptr);
    // There are no two bytes to read, so the result is 0. That alone could be a real value, which
    // is why the bad mark is checked as well.
    EXPECT_EQ(tsl_packet_get_short(pk.get()), 0);
    EXPECT_EQ(pk.get()->readpos, 0);
    EXPECT_TRUE(tsl_packet_is_bad(pk.get()));
}

TEST(Packet, TypeIsWidenedWithItsSign) {
    // The type goes in as a signed byte and is held in a wider field. Without sign extension -1
    // would read as 255.
    tsl::Packet pk(tsl_packet_new(int8_t(-1), 0));
    EXPECT_EQ(pk.get()->type, -1);
}

// One writer call and the bytes it must append to an empty packet.
struct WriteCase {
    const char* name;
    std::function<void(TSL_PACKET*)> write;
    Bytes expected;
};

// GoogleTest finds this overload through the namespace of WriteCase and prints the case's name.
// Without it a failure would dump the raw bytes of the struct.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class PacketWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(PacketWrites, AppendTheseBytes) {
    tsl::Packet pk(tsl_packet_new(EXECUTE_PACKET, 0));
    GetParam().write(pk.get());
    EXPECT_EQ(pk.payload(), GetParam().expected);
}

// String lengths count the closing zero: "abc" has length 4 and an empty string length 1. That
// leaves -1, sent as FF FF FF FF, to mean null. A byte block has no closing zero, so its length is
// the plain count, and a count of zero or less is sent without data.
INSTANTIATE_TEST_SUITE_P(
    Encodings, PacketWrites,
    ::testing::Values(
        WriteCase{"string", [](TSL_PACKET* p) { tsl_packet_put_string(p, "abc"); },
                  {0x00, 0x00, 0x00, 0x04, 0x61, 0x62, 0x63, 0x00}},
        WriteCase{"null_string", [](TSL_PACKET* p) { tsl_packet_put_string(p, nullptr); }, {0xFF, 0xFF, 0xFF, 0xFF}},
        WriteCase{"empty_string", [](TSL_PACKET* p) { tsl_packet_put_string(p, ""); }, {0, 0, 0, 1, 0}},
        WriteCase{"short_then_long",
                  [](TSL_PACKET* p) {
                      // Two bytes for the short and four for the long, with no padding between
                      // them.
                      tsl_packet_put_short(p, 1);
                      tsl_packet_put_long(p, 2);
                  },
                  {0x00, 0x01, 0x00, 0x00, 0x00, 0x02}},
        WriteCase{"byte_keeps_low_bits", [](TSL_PACKET* p) { tsl_packet_put_byte(p, 0x1234); }, {0x34}},
        WriteCase{"negative_short", [](TSL_PACKET* p) { tsl_packet_put_short(p, -2); }, {0xFF, 0xFE}},
        WriteCase{"bytes_count_zero", [](TSL_PACKET* p) { tsl_packet_put_bytes(p, "x", 0); }, {0, 0, 0, 0}},
        WriteCase{"bytes_negative_count_carries_none", [](TSL_PACKET* p) { tsl_packet_put_bytes(p, "x", -3); },
                  {0xFF, 0xFF, 0xFF, 0xFD}},
        WriteCase{"bytes", [](TSL_PACKET* p) { tsl_packet_put_bytes(p, "\x01\x02", 2); }, {0, 0, 0, 2, 1, 2}},
        WriteCase{"init",
                  [](TSL_PACKET* p) {
                      // Three single bytes and then five shorts, 13 bytes in all; each 300 appears
                      // as 01 2C.
                      TSL_INIT_INFO info{2, 1, 0, 1, 0, 300, 300, 1};
                      tsl_packet_put_init(p, &info);
                  },
                  {0x02, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01, 0x2C, 0x01, 0x2C, 0x00, 0x01}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Packet, StringsAndNumbersReadBack) {
    tsl::Packet pk(tsl_packet_new(EXECUTE_PACKET, 0));
    tsl_packet_put_string(pk.get(), "abc");
    tsl_packet_put_string(pk.get(), nullptr);
    tsl_packet_put_short(pk.get(), -7);
    tsl_packet_put_long(pk.get(), -100000);
    tsl_packet_put_raw_word(pk.get(), 0xDEADBEEF);
    char buf[16];
    EXPECT_STREQ(tsl_packet_get_string(pk.get(), buf, sizeof buf), "abc");
    // A null string is a value and not an error: it uses up only its four length bytes, and the
    // packet is still good at the end.
    EXPECT_EQ(tsl_packet_get_string(pk.get(), buf, sizeof buf), nullptr);
    // -7 is FF F9 on the wire; widening it without its sign would give 65529.
    EXPECT_EQ(tsl_packet_get_short_as_long(pk.get()), -7);
    EXPECT_EQ(tsl_packet_get_long(pk.get()), -100000);
    EXPECT_EQ(tsl_packet_get_raw_word(pk.get()), 0xDEADBEEFu);
    EXPECT_FALSE(tsl_packet_is_bad(pk.get()));
    EXPECT_EQ(tsl_packet_remaining(pk.get()), 0);
}

TEST(Packet, StringCutToBufferStillConsumesWholeString) {
    tsl::Packet pk(tsl_packet_new(EXECUTE_PACKET, 0));
    tsl_packet_put_string(pk.get(), "abcdef");
    tsl_packet_put_byte(pk.get(), 9);
    char buf[3];
    // Three bytes of buffer hold two characters and the closing zero.
    EXPECT_STREQ(tsl_packet_get_string(pk.get(), buf, sizeof buf), "ab");
    // 4 length bytes and 7 for "abcdef" with its zero make 11. The position moves by what was
    // sent, not by what fitted, or the next read would start in the middle of the text.
    EXPECT_EQ(pk.get()->readpos, 11);
    EXPECT_EQ(tsl_packet_get_byte(pk.get()), 9);
}

TEST(Packet, StringWithoutBufferIsSkipped) {
    tsl::Packet pk(tsl_packet_new(EXECUTE_PACKET, 0));
    tsl_packet_put_string(pk.get(), "skip");
    tsl_packet_put_byte(pk.get(), 5);
    // With no buffer there is nothing to return, but the string is still passed over, so the 5
    // comes next.
    EXPECT_EQ(tsl_packet_get_string(pk.get(), nullptr, 0), nullptr);
    EXPECT_EQ(tsl_packet_get_byte(pk.get()), 5);
}

TEST(Packet, InPlaceStringAndBytesPointIntoPayload) {
    tsl::Packet pk(tsl_packet_new(EXECUTE_PACKET, 0));
    tsl_packet_put_string(pk.get(), "hello");
    tsl_packet_put_bytes(pk.get(), "\x05\x06\x07", 3);
    tsl_packet_put_bytes(pk.get(), nullptr, 0);
    // The result points into the payload and is no copy, so it must not be used once the packet's
    // payload is gone.
    const char* s = tsl_packet_get_string_in_place(pk.get());
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s, "hello");
    EXPECT_GE(s, reinterpret_cast<const char*>(pk.get()->payload));
    // Starts at -1, so a count the reader failed to set would show.
    int32_t n = -1;
    const uint8_t* b = tsl_packet_get_bytes(pk.get(), &n);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(std::memcmp(b, "\x05\x06\x07", 3), 0);
    // A block of length zero gives null and a count of 0 with the packet still good. The refused
    // reads in the table below give the same pair, so only the bad mark tells them apart.
    EXPECT_EQ(tsl_packet_get_bytes(pk.get(), &n), nullptr);
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(tsl_packet_is_bad(pk.get()));
}

TEST(Packet, InitRoundTrips) {
    tsl::Packet pk(tsl_packet_new(INIT_PACKET, 0));
    // 300 and 500 differ so that swapped fields would show, and the final -1 checks that a short
    // keeps its sign.
    TSL_INIT_INFO in{2, 1, 0, 1, 1, 300, 500, -1};
    tsl_packet_put_init(pk.get(), &in);
    EXPECT_EQ(pk.get()->length, TSL_INIT_WIRE_SIZE);
    TSL_INIT_INFO out{};
    EXPECT_TRUE(tsl_packet_get_init(pk.get(), &out));
    EXPECT_EQ(out.major, 2);
    EXPECT_EQ(out.minor, 1);
    EXPECT_EQ(out.encryption, 1);
    EXPECT_EQ(out.compression, 1);
    EXPECT_EQ(out.param2, 500);
    EXPECT_EQ(out.param3, -1);
}

// Malformed payloads: each is refused, marks the packet bad, reads nothing
// outside the payload (the sanitizers would say so) and leaves the position
// inside it.
struct BadCase {
    const char* name;
    Bytes payload;
    std::function<bool(TSL_PACKET*)> read;  // true when the reader yielded nothing
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class PacketBadReads : public ::testing::TestWithParam<BadCase> {};

TEST_P(PacketBadReads, AreRefused) {
    tsl::Packet pk = from_bytes(GetParam().payload);
    EXPECT_TRUE(GetParam().read(pk.get()));
    EXPECT_TRUE(tsl_packet_is_bad(pk.get()));
    // A refused read may move the position up to the end of the payload, but not past it.
    EXPECT_LE(pk.get()->readpos, pk.get()->length);
    // Every later read fails the same way.
    EXPECT_EQ(tsl_packet_get_long(pk.get()), 0);
    EXPECT_LE(pk.get()->readpos, pk.get()->length);
}

// Larger than any string in the cases below, so a null result comes from the payload and not from
// lack of room.
char g_buf[64];

// A number must fit in the bytes that are left. A string's length must be at least 1, fit in the
// payload and end on a zero byte. A block's length must fit and not be negative. The length 80 00
// 00 00 is negative, and 7F FF FF FF is the largest positive one, where adding it to the position
// in signed 32-bit arithmetic would overflow.
INSTANTIATE_TEST_SUITE_P(
    Malformed, PacketBadReads,
    ::testing::Values(
        BadCase{"short_past_end", {0x01}, [](TSL_PACKET* p) { return tsl_packet_get_short(p) == 0; }},
        BadCase{"long_past_end", {0, 0, 1}, [](TSL_PACKET* p) { return tsl_packet_get_long(p) == 0; }},
        BadCase{"string_length_past_payload",
                {0, 0, 0, 9, 'a', 'b', 0},
                [](TSL_PACKET* p) { return tsl_packet_get_string(p, g_buf, sizeof g_buf) == nullptr; }},
        BadCase{"string_without_nul",
                {0, 0, 0, 3, 'a', 'b', 'c'},
                [](TSL_PACKET* p) { return tsl_packet_get_string_in_place(p) == nullptr; }},
        BadCase{"string_zero_length",
                {0, 0, 0, 0},
                [](TSL_PACKET* p) { return tsl_packet_get_string(p, g_buf, sizeof g_buf) == nullptr; }},
        BadCase{"string_negative_length",
                {0x80, 0, 0, 0, 'a'},
                [](TSL_PACKET* p) { return tsl_packet_get_string_in_place(p) == nullptr; }},
        BadCase{"string_huge_length",
                {0x7F, 0xFF, 0xFF, 0xFF, 'a', 0},
                [](TSL_PACKET* p) { return tsl_packet_get_string(p, g_buf, sizeof g_buf) == nullptr; }},
        BadCase{"bytes_past_payload", {0, 0, 0x10, 0, 1, 2},
                [](TSL_PACKET* p) {
                    // Starts at 7, so the 0 proves that the reader sets the count even when it
                    // refuses.
                    int32_t n = 7;
                    return tsl_packet_get_bytes(p, &n) == nullptr && n == 0;
                }},
        BadCase{"bytes_negative_length", {0xFF, 0xFF, 0xFF, 0xF0},
                [](TSL_PACKET* p) {
                    int32_t n = 7;
                    return tsl_packet_get_bytes(p, &n) == nullptr && n == 0;
                }},
        BadCase{"init_truncated", {2, 1, 0, 0},
                [](TSL_PACKET* p) {
                    TSL_INIT_INFO info{};
                    return tsl_packet_get_init(p, &info) == 0;
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Packet, ReadPositionNeverWrapsOnAFullPayload) {
    Bytes big(65535, 0xAB);
    tsl::Packet pk = from_bytes(big);
    ASSERT_EQ(pk.get()->length, 65535);
    uint8_t sink[4];
    // Two bytes are left and four are asked for. In 16 bits 65533 + 4 wraps to 1, which would pass
    // a check against the length of 65535. The position must stop at the end instead.
    pk.get()->readpos = 65533;
    tsl_packet_get_raw(pk.get(), sink, 4);
    EXPECT_TRUE(tsl_packet_is_bad(pk.get()));
    EXPECT_EQ(pk.get()->readpos, 65535);
}

TEST(Packet, AppendBeyondLimitIsRefused) {
    tsl::Packet pk(tsl_packet_new(EXECUTE_PACKET, 0));
    Bytes chunk(40000, 1);
    EXPECT_EQ(tsl_packet_append(pk.get(), chunk.data(), uint16_t(chunk.size())), 1);
    // 40000 + 40000 is 80000, and in 16 bits that would wrap to 14464. The second chunk is refused
    // whole: no part of it is added, and the packet is marked bad.
    EXPECT_EQ(tsl_packet_append(pk.get(), chunk.data(), uint16_t(chunk.size())), 0);
    EXPECT_EQ(pk.get()->length, 40000);
    EXPECT_TRUE(tsl_packet_is_bad(pk.get()));
}

}  // namespace

}  // namespace packet_test
