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

// While one lives, every card made gets a first initial and last name no
// other card made meanwhile has: a league made under one keeps its
// players apart in its careers and box scores.
class DistinctNames {
public:
    DistinctNames();
    ~DistinctNames();
    DistinctNames(const DistinctNames&) = delete;
    DistinctNames& operator=(const DistinctNames&) = delete;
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

// A club of a sample league: names, division (1 or 2), designated hitter.
struct SampleClub {
    const char* name;
    const char* abbrev;
    const char* nickname;
    int division;
    int dh;
};
// What a sample league's record and its second record start with: a
// league of one sub-league and two divisions, from April 1 of its year,
// with the sample options, its clubs, and its commissioner and president.
struct SampleLeagueShape {
    int year;
    const char* name;
    const char* abbrev;
    const SampleClub* clubs;
    int clubCount;
    const char* subleague;
    const char* subleagueAbbrev;
    const char* divisions[2];
    const char* commissioner;
    const char* president;
};
void make_league_shape(leaguei& l, leaguem& m, const SampleLeagueShape& shape);
// Each club's own files: its ballpark (the installation's park it plays
// in without one: its name, pictures and effects) and its information record
// (attendance, capacity, people, web site, e-mail).
bool write_club_files(const char* key, const SampleClub* clubs, int count, int year, Dice& d);
// Replaces the file `name` of the folder with the bytes.
bool put(s_dir& dir, const std::string& name, const Bytes& bytes);

}  // namespace host
