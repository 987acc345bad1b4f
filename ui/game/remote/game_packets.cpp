// The remote copy's game screen packets to the display: the level and the
// ball's flight.
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tessel/core/user_packet.h"
#include "tessel/user_packet_send.h"
#include "ui/game/game_packets.h"

void sendlevelpacket(int32_t level) {
    TSL_PACKET* p = tsl::up::make_user_packet<tsl::up::LevelCheck>(level);
    if (p && !tsl_user_packet_send(p)) tsl_user_packet_free(p);
}

namespace {

using PlayValues = tsl::up::UserValues<tsl::up::Play>;

// Value n (1 to 37) of the play packet, in the declaration's type: the
// engine's values 1 to 33 with the count and the field record beside them,
// then the field's frame.
template <size_t N>
std::tuple_element_t<N - 1, PlayValues> playvalue(const EngineFlight& flight, const PlayFieldFrame& frame) {
    using T = std::tuple_element_t<N - 1, PlayValues>;
    if constexpr (N == 15) {
        return flight.count ? T(std::string(flight.count)) : T();
    } else if constexpr (N == 18) {
        constexpr size_t kFieldRecord = 232;
        return flight.field ? T(flight.field, flight.field + kFieldRecord) : T();
    } else if constexpr (N >= 34) {
        const int32_t geometry[4] = {frame.left, frame.top, frame.width, frame.height};
        return T(geometry[N - 34]);
    } else {
        return T(flight.values[N - 1]);
    }
}

}  // namespace

bool sendplaypacket(const EngineFlight& flight, const PlayFieldFrame& frame) {
    TSL_PACKET* p = [&]<size_t... I>(std::index_sequence<I...>) {
        return tsl::up::make_user_packet_from<tsl::up::Play>(PlayValues{playvalue<I + 1>(flight, frame)...});
    }(std::make_index_sequence<std::tuple_size_v<PlayValues>>{});
    // A packet the connection could not write stays ours.
    if (p && !tsl_user_packet_send(p)) tsl_user_packet_free(p);
    return true;
}
