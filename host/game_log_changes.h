// What one league game adds to the league's game log file "%sb.LOG" for one
// club: each player's game (a batter's or a pitcher's log entry) and what
// the game counts in the misc records (the players' and the club's). The
// engine builds the changes of a game and applies them; a game result file
// carries them, so that importing the game adds them again and deleting it
// takes them out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/log_records.h"

class RWFileManager;
class RWBTreeOnDisk;

namespace host {

// Keys of the game log file are at most 25 characters.
inline constexpr unsigned kGameLogKeyLength = 25;

struct GameLogChange {
    // 'B' a batter's log entry, 'P' a pitcher's, 'M' counts added to a misc
    // record (with the player's initial and name, none for a club).
    char kind = 'M';
    // The game made the record (it was not in the file before).
    uint8_t created = 0;
    std::string key;
    // The entry (batlogentry, pitlogentry) or a miscst of counts.
    std::vector<uint8_t> bytes;
};
using GameLogChanges = std::vector<GameLogChange>;

// The bytes a change of that kind carries, 0 for an unknown kind.
size_t game_log_change_size(char kind);

GameLogChange log_entry_change(const std::string& key, const batlogentry& e);
GameLogChange log_entry_change(const std::string& key, const pitlogentry& e);
GameLogChange misc_change(const std::string& key, const miscst& counts);

// Applies one change to an open game log file: sign 1 appends the entry or
// adds the counts (making the record when there is none, and saying so in
// created); sign -1 takes the last equal entry out or subtracts the counts,
// and drops a record the game made once nothing of it is left. A record
// that is not there has nothing to take out.
bool apply_game_log_change(RWFileManager& f, RWBTreeOnDisk& tree, const GameLogChange& c, int sign,
                           bool* created = nullptr);

// The count sets of changes applied to the game log file of the league key,
// in one commit: in order for sign 1 (each change then says whether it made
// its record), last first for sign -1. The undo hook sees the file before
// it changes.
bool change_game_log(const char* league, GameLogChanges* sets, size_t count, int sign);

// The changes as a tagged section of a result file, and read back: false
// unless [p, p + n) is exactly one whole section.
void put_game_log_section(std::vector<uint8_t>& out, const GameLogChanges& changes);
bool parse_game_log_section(const uint8_t* p, size_t n, GameLogChanges& out);

}  // namespace host
