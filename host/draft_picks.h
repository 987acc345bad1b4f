// What the computer draft asks of the host: a strength for one card, and
// the free agent of the current league it would take next for a category
// of player.
#pragma once

#include "host/export.h"

extern "C" {
// The strength of the batter in rosterrec (batter 1) or of the pitcher in
// playerpitch (batter 0): a batter's on-base plus slugging, a pitcher's
// 3 / ERA (at most 3.0), so that a good batter and a good pitcher rate
// alike. 0 for a card of the other kind.
DOVO_API float altrating(int batter);
// The index in the current league's free-agent file of the strongest free
// agent of category c: 1 any player, 2 a starting pitcher, 3 a relief
// pitcher, 4 a relief pitcher rated as a closer, 5 to 12 a batter who fields position c - 3 (2 catcher to 9
// right field). -1 when nobody fits the category, -2 when the league has
// no free agent at all (or none can be read).
DOVO_API int recommendplayer(int category);
}
