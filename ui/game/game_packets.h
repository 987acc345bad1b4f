// The game screen's level packet to this copy's display: the remote copy
// sends it through the connection, the host user's screen is local and
// sends nothing. (Pictures are named to the display with sendpicturename.)
#pragma once

#include <cstdint>

// The level of the interface (kind 5), which the display checks.
void sendlevelpacket(int32_t level);
