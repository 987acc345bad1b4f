// A club's statistics begun afresh (the playoff league), and the card
// bytes a new league clears.
#pragma once

#include <cstddef>

#include "host/export.h"

namespace card {
// The traded player's key (0: none) of a batter card and of a pitcher card.
inline constexpr size_t kTradedKey = 77;
inline constexpr size_t kPitcherTradedKey = 84;
}  // namespace card

extern "C" {
// Empties playerstats[side].
DOVO_API int primeteamstats(int side);
// Adds an entry for every card of the side's roster to playerstats[side].
DOVO_API int addrostertostats(int side);
}
