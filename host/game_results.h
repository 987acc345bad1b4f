// Game result files: what one league game changed for one of its two
// clubs, written by the engine after the game (one file per club, in the
// export folder) so that the game can be imported into a league again:
// moved by the user into the import folder, imported (its statistics, its
// line score and its head-to-head win added to the league, the file moved
// on to the imported folder), or taken out again (the same subtracted, the
// file moved back). Also the league's copy of every club's statistics as a
// statistics subset.
//
// A file is named "%s%c%c.%c%03d%02d": the league key, the visitors' and
// the home club's digits (club slot n is the n-th of "0-9A-Z"), 'H' for the
// home club's file or 'V' for the visitors', the schedule day and the game
// of the day. It begins with a 25-character description whose characters
// 12 to 16 hold the game's date as "%2d/%2d" (month, day).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/game_log_changes.h"
#include "host/globals.h"

extern "C" {

// A text of `length` characters at the stream's position: mode 0 reads it
// (no terminator is added), 2 writes it, 5 answers the length. Non-zero on
// success.
DOVO_API int IO_SCs(FILE* f, char* text, int length, int mode);

// Imports the game result file `name` of folder dir (the import folder
// only) into the current league: the club's statistics, its team totals,
// its head-to-head win, its game log entries and misc counts and (the home
// club's file) the line score. which is
// the club's number plus 100, or 0 for the club the file names. The game's
// own statistics are left in playerstats[1]. 1 on success; the file stays
// where it is.
DOVO_API int importsubsetfile(int which, const char* name, s_dir* dir);

// The user's import of a game result file chosen in the import folder:
// imported as above, then moved to the imported folder. 1 on success.
DOVO_API int importsubsetstats(FILE_SPEC* file);

// Takes an imported game result file (chosen in the imported folder, its
// name beginning with the four characters in tempmsg) out of the current
// league again and moves it back to the import folder. 1 on success.
DOVO_API int deletesubsetstats(FILE_SPEC* file);

// Writes each club of the current league's statistics and team totals as
// its next "X" subset ("%s%02d.X%d": league key, club slot + 1, subset
// number) in the subsets folder. 1 when every club's subset was written.
DOVO_API int copysubsetstats(void);
}

namespace host {

inline constexpr size_t kResultDescription = 25;
inline constexpr size_t kMaxResultFile = 256 * 1024;

// One statistics entry the game changed: slot 0 a player of the club, 1
// the club's pitchers' batting (entry 75 of the statistics block).
struct ResultEntry {
    uint8_t slot = 0;
    playerst before, after;
};

struct GameResult {
    char description[kResultDescription + 1] = {};
    char league[7] = {};
    uint8_t club = 0, opponent = 0;
    char letter = 'H';  // 'H' the home club's file, 'V' the visitors'
    uint8_t won = 0;    // the club won the game
    uint16_t day = 0, game = 0;
    lsc line;
    teamst before, after;
    std::vector<ResultEntry> entries;
    // What the game added to the game log file for the club; none in a
    // file written before result files carried it.
    GameLogChanges logs;
};

std::vector<uint8_t> result_bytes(const GameResult& r);
// False for anything but a whole result file with counts in bounds.
bool parse_result(const uint8_t* p, size_t n, GameResult& r);

// The current league's line scores with a game's added (sign 1, whole
// records kept, a torn tail dropped) or its last copy taken out (sign -1).
bool change_line_scores(const lsc& line, int sign);

// "%s%c%c.%c%03d%02d"; empty for a club number without a digit.
std::string result_file_name(const char* league, int visitors, int home, char letter, int day, int game);
// The digit of club number n ("0-9A-Z"), 0 when there is none.
inline char club_digit(int n) { return n >= 0 && n < 36 ? "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[n] : 0; }

// A player's key, the same from his roster card and his statistics entry:
// "%c%4d%3s%c%15s" from his kind, year, team text, first initial and last
// name.
inline std::string player_key(char kind, int year, const char* team, char initial, const char* last) {
    char key[64];
    std::snprintf(key, sizeof key, "%c%4d%3.3s%c%15.15s", kind, year, team, initial, last);
    return key;
}

// A statistics entry's key.
inline std::string stats_key(const playerst& e) {
    return player_key(char(e.type()), int(e.year()), e.abbrev().c_str(), char(e.initial()), e.lastName().c_str());
}

// What a game changed in a record (after - before) added to (sign 1) or
// taken from (sign -1) another record of the same player or club: counts
// by field; the values that stand for a state (injury days, streaks, rest,
// the last ten games) become after's (before's) where the game changed them.
void statchange(playerst& to, const playerst& before, const playerst& after, int sign);
void teamchange(teamst& to, const teamst& before, const teamst& after, int sign);
// The fields a game changes in a statistics entry of after's kind (the
// pitching form of a pitcher, the batting form of a batter, the games of
// both), each element with whether it is a state (the value the game left)
// rather than a count; and whether a club record's field is a state.
void eachcount(const playerst& after, const std::function<void(const rec::FieldInfo&, size_t, bool)>& visit);
bool teamstate(const rec::FieldInfo& f);

// Whether one game could make the changes of r (why not in why), the rule
// an import keeps. Every count of the club's and its players' records
// grows by 0 to 120 (one store's wrap aside), the states aside; the club
// has one game, won or lost once in each split (won as the file says), one
// complete game, shutout and save at most, no more hits than at-bats (also
// allowed) and no more earned runs than runs; a pitcher has one game, one
// decision, start, complete game, shutout, save and game finished at most,
// outs that grow, no more earned runs than runs and no more hits allowed
// than at-bats; a batter has one game, no more hits than at-bats, no more
// extra-base hits than hits, and no more runs, nor a third as many steals
// and times caught, than times on base (at-bats, walks, hit by pitches,
// interference, and one for a runner sent in without batting). Each player
// and the pitchers' batting come once, no more than a club's statistics
// hold. The pairing and the line score agree with it: two different
// clubs, the line score's home and visitors the club and its opponent as
// the file's letter has them, 1 to 40 innings, counts of 0 to 120, and the
// club's result, runs, runs allowed, hits and errors as the line score has
// them.
bool onegame(const GameResult& r, std::string* why);

// The game of r added into its club's kept subset `number` (see
// kept_subset_description), which it starts when the club has none yet.
// False when the subset cannot be read or written.
bool add_to_kept_subset(const GameResult& r, int number);

// The game alone: each entry's change over an empty record, the club's
// team change over an empty record.
void result_stats(const GameResult& r, statblock& players, teamst& club);

// The engine's side: the clubs' statistics before a league game's figures
// are added, then the two result files written from them afterwards (logs:
// the two clubs' game log changes, home first).
struct ResultSnapshot {
    std::unique_ptr<statblock> stats[2];
    teamst team[2];
};
ResultSnapshot take_result_snapshot();
// What the game changed for the club of side t since `before`: the club
// and its opponent, the result, the team record before and after, and the
// entries the game changed (slot 1 the pitchers' batting). False without a
// snapshot of that side.
bool game_changes(const ResultSnapshot& before, int t, GameResult& r);
bool write_result_files(const ResultSnapshot& before, const lsc& line, const GameLogChanges logs[2]);

}  // namespace host
