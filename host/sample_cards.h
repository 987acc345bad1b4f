// What the sample leagues share: the generator's own numbers, believable
// cards and rosters of a club, the league options every sample league
// starts with, and the writer of one file into a folder of the data root.
#pragma once

#include <cstdint>
#include <string>

#include "host/host.h"
#include "host/league_io.h"

namespace host {

// The generator's own numbers (never the game's stream): the same
// sequence from the same seed on every machine and compiler.
struct Dice {
    uint64_t s;
    explicit Dice(uint64_t seed) : s(seed) {}
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<uint32_t>(s >> 11);
    }
    int in(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint32_t>(hi - lo + 1)); }
    double unit() { return (next() % 1000000) / 1000000.0; }
    template <typename T, size_t N>
    const T& pick(const T (&a)[N]) { return a[next() % N]; }
};

// A batter (index 0..34 of the roster: 0..23 regulars) or a pitcher
// (0..8 starters, 9 and 10 closers) of that club with that player code.
newplayer make_batter(Dice& d, int index, int playerCode, int year, const char* team);
newplayer make_pitcher(Dice& d, int index, int playerCode, int year, const char* team);
// A club's roster of `batters` (29..35) batters and 25 pitchers with its
// computer manager's presets, and its statistics block: a record for each
// player, with a first week of replay statistics when firstWeek is set.
void make_roster(Dice& d, const char* abbrev, int batters, bool firstWeek, int year, RosterData& r,
                 statblock& stats);
// The options of a new sample league (lineups, dice, autoplay).
void set_league_options(leaguei& l);
// Replaces the file `name` of the folder with the bytes.
bool put(s_dir& dir, const std::string& name, const Bytes& bytes);

}  // namespace host
