// The host user's game screen is drawn locally: its level and play
// packets go nowhere, and the screen shows the ball's flight itself. The remote copy's front door gives the real body, which takes
// the place of this one at link time.
#include "ui/game/game_packets.h"

__attribute__((weak)) void sendlevelpacket(int32_t) {}
__attribute__((weak)) bool sendplaypacket(const EngineFlight&, const PlayFieldFrame&) { return false; }
