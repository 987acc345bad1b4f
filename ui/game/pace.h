// The pace of a game on the screen: the league's base delays (the ball's
// flight, the play-by-play), as the game preferences set them and the game
// screen copies them into the option block, turned into waits.
#pragma once

#include <cmath>

// The base delay a league starts with (the game preferences' "Default").
inline constexpr float kDefaultBaseDelay = 5.0f;
// No single wait of the game's pace runs longer, whatever the field holds.
inline constexpr int kLongestPacedWaitMs = 2000;

// A wait of msAtDefault at the default base delay, in proportion to base:
// twice the delay waits twice as long, 0 (or anything below) not at all.
inline int pacedwait(float base, int msAtDefault) {
    if (!(base > 0.0f)) return 0;
    const float ms = float(msAtDefault) * base / kDefaultBaseDelay;
    return ms >= float(kLongestPacedWaitMs) ? kLongestPacedWaitMs : int(std::lround(ms));
}
