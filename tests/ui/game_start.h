// What the game window tests share: a scene's "key=value" reply read into
// a map, and the sample league's game started on the host with both
// copies' game screens open.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "tests/ui/two_copies.h"

inline std::map<std::string, std::string> words(const std::string& reply) {
    std::map<std::string, std::string> out;
    std::istringstream in(reply);
    for (std::string w; in >> w;) {
        size_t eq = w.find('=');
        if (eq != std::string::npos) out[w.substr(0, eq)] = w.substr(eq + 1);
    }
    return out;
}

// args: the game_start scene's (day, game, day or night).
inline ::testing::AssertionResult start_game_with_screens(TwoCopies& t, const std::string& args = "0 0") {
    const std::string setup = t.host("scene 0 game_start " + args);
    if (setup.rfind("ok game", 0) != 0) return ::testing::AssertionFailure() << "game_start: " << setup;
    for (const char* side : {"1", "0"}) {
        const std::string open = t.host(std::string("scene ") + side + " game_open");
        if (open.rfind("ok ready=1", 0) != 0)
            return ::testing::AssertionFailure() << "game_open on side " << side << ": " << open;
    }
    if (!t.display().settle()) return ::testing::AssertionFailure() << "the display did not settle";
    return ::testing::AssertionSuccess();
}

// The team's lineup window opened from the host user's document: both
// copies', linked.
inline ::testing::AssertionResult open_lineup_windows(TwoCopies& t, int team) {
    const std::string opened = t.host("scene 0 lineup_open " + std::to_string(team));
    if (opened != "ok 1") return ::testing::AssertionFailure() << "lineup_open: " << opened;
    if (!t.display().settle()) return ::testing::AssertionFailure() << "the display did not settle";
    return ::testing::AssertionSuccess();
}
