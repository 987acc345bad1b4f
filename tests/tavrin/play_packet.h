// Play packets as the game screen sends them.
#pragma once

#include <array>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>

#include "tavrin/user_packets.h"
#include "tessel/core/packet.h"
#include "tessel/core/user_packet.h"

// Builds complete play packets for tests. A field record is laid out byte by byte, PlayValues
// carries it together with the numbered values and the count, and make_play_packet turns all of
// them into a packet whose layout comes from the Play declaration. A test normally starts from the
// standard field, changes a few numbers or swaps the record, and builds the packet last; the
// caller must free it.
struct FieldRecordBuilder {
    std::array<uint8_t, 232> bytes{};
    // Each coordinate takes two bytes, low byte first: 300 is 0x012C and is stored as 2C 01. The
    // offset is not checked, so it must be at most 228.
    FieldRecordBuilder& point(int offset, int x, int y) {
        bytes[offset] = uint8_t(x);
        bytes[offset + 1] = uint8_t(unsigned(x) >> 8);
        bytes[offset + 2] = uint8_t(y);
        bytes[offset + 3] = uint8_t(unsigned(y) >> 8);
        return *this;
    }
    // Fielders count from 1, so fielder 1 starts at byte 0 and fielder 9 at byte 32.
    FieldRecordBuilder& fielder(int n, int x, int y) { return point(4 * n - 4, x, y); }
    // A plain field: pitcher at (300, 200), batter at (320, 300), the
    // batter's point in use left 0 so that the pitch fills it in.
    static FieldRecordBuilder standard() {
        FieldRecordBuilder f;
        const int fielders[9][2] = {{300, 200}, {320, 320}, {400, 180}, {360, 120}, {250, 170},
                                    {280, 120}, {150, 60},  {320, 30},  {480, 60}};
        for (int n = 1; n <= 9; ++n) f.fielder(n, fielders[n - 1][0], fielders[n - 1][1]);
        f.point(68, 320, 300);
        // The loops fill bytes 36 to 47, 48 to 67 and 76 to 159. Bytes 72 to 75 and everything
        // from 160 on stay zero.
        for (int i = 0; i < 3; ++i) f.point(36 + 4 * i, 200 + 10 * i, 150);
        for (int i = 0; i < 5; ++i) f.point(48 + 4 * i, 300 + 10 * i, 100);
        for (int i = 0; i < 7; ++i) {
            f.point(76 + 4 * i, 100 + 50 * i, 40);
            f.point(104 + 4 * i, 110 + 50 * i, 50);
            f.point(132 + 4 * i, 120 + 50 * i, 60);
        }
        return f;
    }
};

struct PlayValues {
    int32_t p[38] = {};  // p[1] .. p[37]; p[15] and p[18] unused
    std::string count = "1-1";
    std::string field;
    PlayValues() {
        auto f = FieldRecordBuilder::standard();
        // The length is passed explicitly because the record contains zero bytes, which would end
        // a plain C string early.
        field.assign(reinterpret_cast<const char*>(f.bytes.data()), f.bytes.size());
        p[34] = 0, p[35] = 0, p[36] = 640, p[37] = 442;
    }
    PlayValues& set_field(const FieldRecordBuilder& f) {
        field.assign(reinterpret_cast<const char*>(f.bytes.data()), f.bytes.size());
        return *this;
    }
};

// The play packet as the game screen writes it, from the one declaration.
template <size_t N>
auto play_value(const PlayValues& v) {
    using T = std::tuple_element_t<N - 1, tsl::up::UserValues<tsl::up::Play>>;
    // The three branches must be chosen at compile time, since each builds a different type and
    // the others would not compile for it. N counts from 1 while the tuple counts from 0.
    if constexpr (N == 15)
        return T(v.count);
    else if constexpr (N == 18)
        return T(v.field.begin(), v.field.end());
    else
        return T(v.p[N]);
}

inline TSL_PACKET* make_play_packet(const PlayValues& v) {
    // The sequence 0 to 36 becomes fields 1 to 37, each converted to the type its place in the
    // declaration demands.
    return [&]<size_t... I>(std::index_sequence<I...>) {
        return tsl::up::make_user_packet_from<tsl::up::Play>({play_value<I + 1>(v)...});
    }(std::make_index_sequence<37>{});
}
