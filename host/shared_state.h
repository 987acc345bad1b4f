// What both user interface copies share in the host: the current league,
// team and roster folder. A league operation (a dialog open over a league,
// a drag, a delete) belongs to the side that began it until it ends; while
// it runs the other side's league commands are refused, and before it
// writes the operation makes its own league and team current again by key.
#pragma once

#include <cstdint>

#include "host/export.h"

extern "C" {

// Begins (or nests) a league operation of the side over the current league
// and team (currentleague, currentteam[0]). 0 when the other side runs one.
DOVO_API int host_begin_league_operation(int side);
// Ends one level of the side's operation; the last level frees it.
DOVO_API void host_end_league_operation(int side);
// The side that runs a league operation, -1 when none does.
DOVO_API int host_league_operation_side(void);
// Non-zero while the other side than `side` runs a league operation: the
// side's league commands (selecting a league or team, writing league
// files) are refused.
DOVO_API int host_league_commands_blocked(int side);
// Before the running operation writes: makes its league and team current
// again by key. 1 when they were current, 2 when they were selected again
// (the league record and the team are read anew), 0 when that failed or
// no operation runs.
DOVO_API int host_reselect_league_operation(void);

}  // extern "C"
