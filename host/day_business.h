// The host's business of a schedule day that automatic play runs before the
// day's games: the day's text, the clubs' transactions, and a club's roster
// and computer manager read for a game.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/export.h"

extern "C" {

// The text of schedule day `day` of the current league ("Thursday, May 14,
// 2026"), at most size bytes with the terminator, into out. 0 for a day
// outside 0..249.
DOVO_API int formatscheduleday(int day, char* out, size_t size);
// The automatic transactions of the current league's clubs before a day's
// games (firstDay 1 on the league's opening day). 0 when no league is
// current.
DOVO_API int autotransaction(int firstDay);
// Reads club currentteam[side] for a game: its roster, control record and
// computer manager (readroster's whole read).
DOVO_API int teamread(int side);
// The ballpark numbered `number` read into ballpark: park n >= 1 is club
// n - 1's own park of the current league when it has one, else the
// installation's park numbered n; 0, saying nothing, when there is none
// (the caller falls back).
DOVO_API int findballpark(int number);
// The autoplay window's shared result: 1 when the last run stopped at a game
// to be played by hand, else 0 (the lineup optimizer shares it).
DOVO_API extern int16_t autoplayresult;
// Non-zero while either copy's autoplay window is open: neither copy starts
// a game meanwhile.
DOVO_API extern int16_t autoplayactive;

}  // extern "C"
