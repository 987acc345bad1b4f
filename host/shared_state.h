// What both user interface copies share in the host: the current league,
// team and roster folder. A league operation (a dialog or window over a
// league, a drag, a delete, autoplay, a report that reads a league) belongs
// to the side that began it and holds the leagues it works on until it
// ends. While it holds a league the other side's commands on that league
// are refused; whenever the operation's side acts again its own league and
// team are made current again: as it left them when other work ran inside
// its wait (its record in memory is its own, a league being made included,
// whose file is not written yet), otherwise by key; and the host's league
// writers refuse a running operation's write to a league it does not hold.
#pragma once

#include <cstdint>

#include "host/export.h"

extern "C" {

// Opens a league operation of the side over the current league and team
// (currentleague, currentteam[0]) and runs it (as host_enter_league_
// operation). Answers its id, or 0 when the other side holds that league
// (host_refuse_held_league tells a command's user who holds it).
DOVO_API int host_begin_league_operation(int side);
// Leaves and closes the operation of that id.
DOVO_API void host_end_league_operation(int id);
// For a window that stands over a league between events: opens the
// operation without running it, and closes it. 0 as for begin.
DOVO_API int host_open_league_operation(int side);
DOVO_API void host_close_league_operation(int id);
// Runs the operation for the length of one handler: its league and team
// are made current again (as host_reselect_league_operation answers), and
// until the matching leave it is the acting side's running operation.
DOVO_API int host_enter_league_operation(int id);
DOVO_API void host_leave_league_operation(int id);
// A handler of the acting side that is no part of its running operation
// (the main window's own browsing while the operation waits for an
// answer): until the matching leave the side runs no operation, so that
// what it makes current is not taken into the operation, and the
// operation's league and team are made current again once the side's code
// goes on.
DOVO_API void host_enter_no_league_operation(void);
DOVO_API void host_leave_no_league_operation(void);
// The side of the first open operation, -1 when none is open.
DOVO_API int host_league_operation_side(void);
// The other side than `side` when an open operation of it holds the
// league key, -1 when none does.
DOVO_API int host_league_holder(int side, const char* key);
// Non-zero when the current league is held against `side`: the side's
// league commands on it (selecting it, writing its files) are refused.
DOVO_API int host_league_commands_blocked(int side);
// As host_league_commands_blocked for the league key, and when it is held
// the acting side is told who holds it.
DOVO_API int host_refuse_held_league(int side, const char* key);
// Before the acting side's running operation reads or writes: makes its
// league and team current again by key. 1 when they were current, 2 when
// they were selected again (the league record and the team are read anew),
// 0 when that failed or no operation runs.
DOVO_API int host_reselect_league_operation(void);
// The running operation takes the current league and team as its own (a
// league it made by itself, as a duplicate or a playoff league): it holds
// that league too, and is re-selected on it from now on. 0 when none runs.
DOVO_API int host_take_league_operation(void);
// The running operation holds the league key as well (a drag's target), without
// making it its own. 0 when none runs or the other side holds it.
DOVO_API int host_hold_league(const char* key);

}  // extern "C"
