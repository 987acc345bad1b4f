// What the game window tests share beyond the fixture (two_copies.h): the
// lineup windows opened from the host user's document.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "tests/ui/two_copies.h"

// The team's lineup window opened from the host user's document: both
// copies', linked.
inline ::testing::AssertionResult open_lineup_windows(TwoCopies& t, int team) {
    const std::string opened = t.scene(0, "lineup_open", std::to_string(team)).reply;
    if (opened != "ok 1") return ::testing::AssertionFailure() << "lineup_open: " << opened;
    return t.settle();
}
