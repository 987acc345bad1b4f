// A club's statistics begun afresh (the playoff league), and the card
// bytes a new league clears.
#pragma once

#include <cstddef>

#include "host/card.h"

namespace card {
// The traded player's key (0: none) of a batter card and of a pitcher card.
inline constexpr size_t kTradedKey = newplayer::at::tradedKey;
inline constexpr size_t kPitcherTradedKey = newplayer::at::pitcherTradedKey;
}  // namespace card

// primeteamstats and addrostertostats: the club's statistics begun afresh
// from its roster.
#include "host/stats_recompute.h"
