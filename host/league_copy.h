// A new league copied from another inside the roster folder: the host does
// the whole of it in one call, inside one file set, so that the copy is in
// place whole or not at all, and the interface writes none of the league's
// files itself. The free agents of a league made so are read and written
// whole through the host as well.
#pragma once

#include <cstdint>

#include "host/card.h"
#include "host/export.h"

extern "C" {

// What copyleague copies besides the new league's record.
enum {
    // The copied clubs' players start with no traded-player keys.
    COPY_LEAGUE_NO_TRADED_KEYS = 1,
    // The source's schedule; with COPY_LEAGUE_NEW_SCHEDULE, a source without
    // one gives a new empty schedule, else no schedule at all.
    COPY_LEAGUE_SCHEDULE = 2,
    // A new empty schedule (when none is copied).
    COPY_LEAGUE_NEW_SCHEDULE = 4,
    // The source's free agents; with COPY_LEAGUE_EMPTY_FREE_AGENTS a source
    // without a free agent file gives an empty one, else the copy fails.
    COPY_LEAGUE_FREE_AGENTS = 8,
    // An empty free agent file (when none is copied).
    COPY_LEAGUE_EMPTY_FREE_AGENTS = 16,
};

// Why copyleague refused or failed, when not for a host reader or writer
// (which tells its own failure): the caller tells its user in its words.
enum {
    COPY_LEAGUE_DONE = 1,
    COPY_LEAGUE_FAILED = 0,
    COPY_LEAGUE_EXISTS = -1,              // the target's league file is there already
    COPY_LEAGUE_NO_FREE_AGENTS = -2,      // the source has no free agent file
    COPY_LEAGUE_FREE_AGENTS_EXIST = -3,   // the target has a free agent file already
    COPY_LEAGUE_FREE_AGENTS_UNWRITTEN = -4,
    COPY_LEAGUE_SCHEDULE_UNWRITTEN = -5,
};

// Makes the new league `target` from league `source`, both in the roster
// folder: its record is leagueinfo and leaguemore as the caller made them;
// club slot k of it gets the roster and ballpark of source slot clubs[k]
// - 1 (0: none; null: every club the record has in use, each from its own
// slot); then what `what` names. Nothing is written over a league that is
// there already. Afterwards the target is the current league, its record
// as written. COPY_LEAGUE_DONE, or why not (nothing of the target was
// written then).
DOVO_API int copyleague(const char* source, const char* target, int what, const uint8_t* clubs);

// The free agents of league `key` in the roster folder, in file order: the
// first `room` of them into cards (none when cards is null). Answers how
// many the league has, or -1 when its free agent file is not there or is
// damaged.
DOVO_API int readfreeagents(const char* key, newplayer* cards, int room);
// The free agent file of league `key` replaced whole by these `count`
// cards (0: an empty file). 0 when refused or the write fails.
DOVO_API int writefreeagents(const char* key, const newplayer* cards, int count);

}  // extern "C"
