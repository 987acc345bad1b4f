// The keyed files' and the day journal's CRC-32: every page and journal on
// disk carries it, so each input must give the value files already hold,
// whichever way it is computed (tables for short inputs, carry-less
// folding for long ones), from any start address and in any pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/rw/rwkeyed_store.h"

namespace {

// The test's bytes: no run of them repeats within a page.
std::vector<uint8_t> pattern(size_t n) {
    std::vector<uint8_t> b(n);
    for (size_t i = 0; i < n; ++i) b[i] = uint8_t((i * 131 + 7) ^ (i >> 8));
    return b;
}

// The definition, one bit at a time: reflected 0x04C11DB7, the register
// started and ended inverted.
uint32_t bitwise(uint32_t crc, const uint8_t* p, size_t n) {
    uint32_t c = ~crc;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

// Values that files written so far carry: the first n bytes of the
// pattern, n = 0..72, and longer inputs.
constexpr uint32_t kByLength[] = {
    0x00000000, 0x4C667A2E, 0x03F5EE06, 0x45D3C3EB, 0x159094FA, 0x0BC125C5, 0x206B2EE6, 0xFF206B2E, 0xF7921D46,
    0xC04294C0, 0x717EAD6D, 0xAA745882, 0x09135203, 0xE7BE5425, 0xA88F0B71, 0xA4762116, 0xEA7E5B68, 0x293CDDB3,
    0xABF76BF4, 0x301162F2, 0x1AE5AF6F, 0xE0C066C1, 0x4C86BA48, 0xA54959A1, 0xE1A4BB31, 0x655E170D, 0xC40B7EDF,
    0xDFAB8ECD, 0xBF00A0E8, 0x80D50D1B, 0x398C0CBF, 0xB3509C52, 0xF0B3A9A8, 0xD9298305, 0xE26E39E7, 0xDF8DEB8A,
    0x620DFA44, 0x6ADD4778, 0xD8689CED, 0x25B8D04C, 0x1946E4D1, 0xE3752786, 0x3834DD93, 0x26EE6E01, 0xABF8B947,
    0x407B99AF, 0x7393076A, 0xF81E571E, 0x322F18C4, 0x2052C0DB, 0x3E414F6B, 0x86E2F9EB, 0xDE32164C, 0xE2692272,
    0xBEE61342, 0xE564326E, 0x4A35AB03, 0x0D2835E5, 0xCAB880CF, 0x6218CF2F, 0x51B37285, 0x13324154, 0x7F76558A,
    0x337301C0, 0x38E4DBB5, 0x6C311B46, 0xDBD892BD, 0x82DC4623, 0x1B8C134D, 0xC5AEDDDD, 0xA8AD1BF8, 0x9EC352C8,
    0x25FE7B82,
};
struct Long {
    size_t n;
    uint32_t crc;
};
constexpr Long kLong[] = {{127, 0x8276C596},  {128, 0xCC816B20},   {129, 0x9A7C58AD},    {4088, 0x6CC0FBAC},
                          {4096, 0xFAD9A1EA}, {65537, 0xCCF212BC}, {1048576, 0x636E0566}};

TEST(Checksum, GivesTheValuesFilesAlreadyCarry) {
    const std::vector<uint8_t> b = pattern(size_t(1) << 20);
    for (size_t n = 0; n < std::size(kByLength); ++n)
        EXPECT_EQ(rwkeyed::crc32(b.data(), n), kByLength[n]) << n << " bytes";
    for (const Long& l : kLong) EXPECT_EQ(rwkeyed::crc32(b.data(), l.n), l.crc) << l.n << " bytes";
    const char* check = "123456789";
    EXPECT_EQ(rwkeyed::crc32(reinterpret_cast<const uint8_t*>(check), 9), 0xCBF43926u);
    // Carried on from a checksum of bytes before.
    EXPECT_EQ(rwkeyed::crc32_update(0x12345678u, b.data() + 3, 1000), 0x40AD2644u);
}

// Every length up to a few folds past the point where folding starts, at
// every start address within a block, from a register that is not zero.
TEST(Checksum, AgreesWithTheDefinitionAtEveryLengthAndAlignment) {
    const std::vector<uint8_t> b = pattern(4096 + 64);
    int wrong = 0;
    for (size_t from = 0; from < 17; ++from)
        for (size_t n = 0; n <= 1100; ++n)
            if (rwkeyed::crc32_update(0x5A5A5A5Au, b.data() + from, n) != bitwise(0x5A5A5A5Au, b.data() + from, n) &&
                ++wrong <= 5)
                ADD_FAILURE() << n << " bytes from " << from;
    EXPECT_EQ(wrong, 0);
    // A whole page from an odd address, and bytes that are all ones.
    EXPECT_EQ(rwkeyed::crc32(b.data() + 5, 4096), bitwise(0, b.data() + 5, 4096));
    const std::vector<uint8_t> ones(3000, 0xFF);
    EXPECT_EQ(rwkeyed::crc32(ones.data(), ones.size()), bitwise(0, ones.data(), ones.size()));
}

// A journal record's checksum is taken over its pieces in turn: any cut
// gives the checksum of the whole.
TEST(Checksum, InPiecesEqualsWhole) {
    const std::vector<uint8_t> b = pattern(70000);
    const uint32_t whole = rwkeyed::crc32(b.data(), b.size());
    for (size_t cut : {size_t(0), size_t(1), size_t(63), size_t(255), size_t(256), size_t(4099), size_t(69999)}) {
        const uint32_t first = rwkeyed::crc32(b.data(), cut);
        EXPECT_EQ(rwkeyed::crc32_update(first, b.data() + cut, b.size() - cut), whole) << "cut at " << cut;
    }
    uint32_t crc = 0;
    for (size_t at = 0, step = 1; at < b.size(); at += step, step = step * 3 % 1021 + 1)
        crc = rwkeyed::crc32_update(crc, b.data() + at, std::min(step, b.size() - at));
    EXPECT_EQ(crc, whole);
}

}  // namespace
