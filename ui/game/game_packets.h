// The game screen's packets to this copy's display (the level and the
// ball's flight): the remote copy sends them through the connection, the
// host user's screen is local and sends nothing (it shows the flight
// itself). (Pictures are named to
// the display with sendpicturename.)
#pragma once

#include <cstdint>

#include "host/engine/engine_api.h"

// The level of the interface (kind 5), which the display checks.
void sendlevelpacket(int32_t level);

// Where the field picture lies on the game window, in pixels.
struct PlayFieldFrame {
    int32_t left = 0, top = 0, width = 0, height = 0;
};
// The ball's flight (kind 1): the engine's 33 values and the field's frame,
// written as the one play declaration shared with the display's hook
// library says (one-byte values masked to their low byte). Answers whether
// the display animates the flight (false: the screen is this copy's own).
bool sendplaypacket(const EngineFlight& flight, const PlayFieldFrame& frame);
