// Statistics brought in line with a club's roster: fresh statistics for a
// club that has played no game, and the roster's players that have no
// entry yet appended to the side's statistics block.
#pragma once

#include "host/export.h"

extern "C" {
// playerstats[side] emptied, then every player of the side's roster given
// a fresh entry. 0 for a side out of range.
DOVO_API int primeteamstats(int side);
// Every player of the side's roster (its batters below totbat, pitchers
// below totpitch) without an entry of his key gets a fresh one, while the
// block has room for 75 players. 0 for a side out of range or a block full.
DOVO_API int addrostertostats(int side);
}
