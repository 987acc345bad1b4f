// The remote copy's game screen level packet to the display.
#include "tessel/core/user_packet.h"
#include "tessel/user_packet_send.h"
#include "ui/game/game_packets.h"

void sendlevelpacket(int32_t level) {
    TSL_PACKET* p = tsl::up::make_user_packet<tsl::up::LevelCheck>(level);
    if (p && !tsl_user_packet_send(p)) tsl_user_packet_free(p);
}
