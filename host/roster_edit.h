// The steps the host's calls that move players between league files share
// (inside the library only): a side's club as its roster file will hold
// it, a selection checked against it, cards taken off and added, and a set
// of files written together, all of them or none.
#pragma once

#include <string>
#include <vector>

#include "host/league_io.h"
#include "host/lists.h"

namespace host::moves {

// The free-agent file's count is 16 bits.
constexpr size_t kMaxFreeAgents = 0x7fff;

// One file to be replaced: its path, its new bytes, and its old bytes to
// put back (absent: it did not exist).
struct Change {
    Change(std::string p, Bytes b) : path(std::move(p)), bytes(std::move(b)) {}
    std::string path;
    Bytes bytes;
    bool existed = false;
    Bytes old;
};

// Writes every change in order; when one fails, the ones written before
// get their old bytes back (or are removed) and the result is false.
bool apply(std::vector<Change>& changes);
// True (with the message) while the other copy's league operation keeps
// the league's files.
bool refused();
std::string roster_path(const char* key, int slot);
bool side_roster(int side, RosterData& r);
// The references of a selection, checked against the club: each a batter
// or pitcher that is there, none twice. Sorted; false for an empty one.
bool references(const intRWGOrderedVector& players, const RosterData& r, std::vector<int>& out);
newplayer& card_of(RosterData& r, int ref);
void remove_players(RosterData& r, std::vector<int> refs);
// Adds a card (with a key not used on the roster); false when full.
bool add_player(RosterData& r, newplayer card);
void reload(int side);

// The league's files as the moves read them (the message told on failure);
// a missing free-agent file is an empty pool.
std::string free_path(const char* key);
bool read_free(const char* key, std::vector<newplayer>& cards);
bool read_roster_file(const char* key, int slot, RosterData& r);
bool read_league_file(const char* key, leaguei& info, leaguem& more);

}  // namespace host::moves
