// Moving and copying clubs and players between the files of leagues: the
// host calls behind the main window's drags. Each call checks every file it
// will change first (the rows it names, the room in the rosters it fills)
// and changes nothing when any check fails; then it writes each file whole
// (atomically), and when a later file cannot be written it puts back the
// ones already written, so both rosters stay as they were.
//
// Selections hold player references ((index << 8) | kind, kind 'B' for a
// batter of the side's club) or free-agent indexes (UPlayerList).
#pragma once

#include "host/lists.h"

extern "C" {
// Copies the clubs of the current league in these slots into free slots
// of league `league` (rosters, with the club entries of the league record).
DOVO_API int CloneTeams(intRWGOrderedVector& teams, const char* league);
// Copies the current league's free agents at these indexes to the end of
// league `league`'s free agents; *first gets the index of the first copy.
DOVO_API int CloneFreePlayers(intRWGOrderedVector& players, const char* league, int* first);
// Copies these players of side 0's club to the end of the current
// league's free agents.
DOVO_API int ClonePlayers(intRWGOrderedVector& players);
// Moves these players of side 0's club to the end of its league's free agents.
DOVO_API int ReleasePlayers(intRWGOrderedVector& players);
// Moves these players of side 0's club to side 1's club (one league).
DOVO_API int TransferPlayers(intRWGOrderedVector& players);

// Signs free agent `index` of the free-agent file `file` (in the roster
// directory) to side 0's club: his card leaves the file and joins the
// club. The card at that index must be the one given. 1 on success.
DOVO_API int acquireplayer(newplayer* player, const char* file, int index);
}

// The clipboard of players: the host keeps one for each acting side (the
// display's clipboard cannot be reached from here). A copy replaces what
// it held; a paste leaves it as it is.
extern "C" {
// Whether the acting side `side`'s clipboard holds data of that format
// ("PLR": players' cards).
DOVO_API int host_clipboard_has(int side, const char* format);
// Copies the side 0 club's players at these references, or the current
// league's free agents at these indexes.
DOVO_API int CopyPlayers(intRWGOrderedVector& players);
DOVO_API int CopyFreePlayers(intRWGOrderedVector& players);
// Takes those players off the side 0 club, or off the current league's
// free agents, for good.
DOVO_API int DeletePlayers(intRWGOrderedVector& players);
DOVO_API int DeleteFreePlayers(intRWGOrderedVector& players);
// Adds the clipboard's players to the side 0 club (each with a key not
// used there; refused when their places are full), or to the end of the
// current league's free agents.
DOVO_API int PastePlayers(void);
DOVO_API int PasteFreePlayers(void);
}

// The clipboard of clubs ("TEAM"): each club's entry of the league record
// with its roster.
extern "C" {
// Copies the current league's clubs in these slots.
DOVO_API int CopyTeams(intRWGOrderedVector& teams);
// Takes those clubs out of the current league: their entries are cleared
// (the league record written first), then their roster files deleted.
DOVO_API int DeleteTeams(intRWGOrderedVector& teams);
// Adds the clipboard's clubs to free slots of the current league, with no
// wins, losses or team totals.
DOVO_API int PasteTeams(void);
}
