// Two made-up clubs with believable cards, written straight into the game
// arrays, and the set-up steps autoplay runs before a game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/engine/engine_api.h"

namespace enginetest {

// Deterministic numbers for building cards (not the game's stream).
struct Lcg {
    uint64_t s;
    explicit Lcg(uint64_t seed) : s(seed * 2862933555777941757ull + 3037000493ull) {}
    int next(int n) {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((s >> 33) % static_cast<uint64_t>(n));
    }
};

// Fills side t with 14 batters (every position covered twice) and 11
// pitchers, codes 10 + 3i so that codes differ from indices.
void makeclub(int t, uint64_t seed, const char* name, const char* abbrev);

// The set-up autoplay runs: eligibles, starters, lineups, the lineups put
// on the substitution stack, markstartofgame. dh: the designated hitter.
void setupgame(bool dh);

// A card with every cell of a side set to one result type.
void fillcard(newplayer& card, int type, int fielder);

// Clears the game globals the tests touch.
void cleargame();

// A game between two made-up clubs, "Harbor City" (HAR) and "Mill Town"
// (MIL), with the engine's messages captured, the game globals cleared and
// the game's numbers seeded.
void maketwoclubs(uint64_t seed);

// Sets up game g of schedule day `day` of a league on disk as autoplay
// does (both clubs managed by the computer); league: a game of the league's
// season (option 13 set), so its end writes the season files.
bool setupschedulegame(const char* leagueKey, int day, int g, bool league);

// What the engine said: play-by-play lines, errors and printed lines; and
// where its reports went: each report output code but lines, with its
// count and text ("5 2 name").
struct Transcript {
    std::vector<std::string> pbp, errors, printed, framing;
    void clear() { pbp.clear(), errors.clear(), printed.clear(), framing.clear(); }
};
Transcript& transcript();
// Routes the engine's play-by-play and the host's messages into transcript().
void capture();
void release();

}  // namespace enginetest
