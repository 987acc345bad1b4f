// Our file formats for league data, as pure functions over bytes: the
// readers check every count, code and text against its record and answer
// false for a damaged file; the writers give the bytes to store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/card.h"
#include "host/game_records.h"
#include "host/league_records.h"

struct s_dir;

namespace host {

struct RosterData {
    int batters = 0;
    int pitchers = 0;
    newplayer bat[35];
    newplayer pit[25];
    newteamctrl ctrl;
    supertobrik tobrik;
    teamst totals;
    uint8_t minors[35];
};

using Bytes = std::vector<uint8_t>;

// Appends n bytes to a file image.
void append_bytes(Bytes& out, const void* p, size_t n);

bool parse_league(const uint8_t* p, size_t n, leaguei& info, leaguem& more);
Bytes league_bytes(const leaguei& info, const leaguem& more);

bool parse_roster(const uint8_t* p, size_t n, RosterData& r);
Bytes roster_bytes(const RosterData& r);

bool parse_schedule(const uint8_t* p, size_t n, std::vector<SCH>& days);
Bytes schedule_bytes(const std::vector<SCH>& days);

bool parse_options(const uint8_t* p, size_t n, opt& o);
Bytes options_bytes(const opt& o);

bool parse_stats(const uint8_t* p, size_t n, statblock& s);
Bytes stats_bytes(const statblock& s);

bool parse_freeagents(const uint8_t* p, size_t n, std::vector<newplayer>& cards);
Bytes freeagent_bytes(const std::vector<newplayer>& cards);

bool parse_parks(const uint8_t* p, size_t n, std::vector<bpark>& parks);
Bytes parks_bytes(const std::vector<bpark>& parks);

// Scoreboard records of a highlight file, in order; false when any record
// is damaged or the file is not a whole number of records.
bool parse_highlights(const uint8_t* p, size_t n, std::vector<scorebd>& records);

// The saved game: every global of the game state.
bool parse_saved(const uint8_t* p, size_t n);
Bytes saved_bytes();

inline constexpr size_t kMaxLeagueFile = size_t(1) << 20;

// A league folder's file read whole (at most kMaxLeagueFile bytes), or
// replaced atomically; false for a name that is no base name, a file that
// is not there and a failed write.
bool load_league_file(const s_dir& dir, const std::string& name, Bytes& out);
bool store_league_file(const s_dir& dir, const std::string& name, const Bytes& bytes);
// The current league's schedule file, read and checked day by day, or
// written whole: the one reader and writer of that file's days.
bool read_schedule(std::vector<SCH>& days);
bool write_schedule(const std::vector<SCH>& days);

}  // namespace host
