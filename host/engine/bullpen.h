// The computer manager's bullpen logic as the engine reads it during a
// game: the first of the club's fifty bullpen lines that fits the game's
// situation names a pitching order, and the first rested reliever of that
// order is the one who comes in.
#pragma once

namespace eng {

// The line (0 to 49) that fits the situation of team t's pitching change
// (its lead, the outs made in the game, the hand of the batter due), -1
// when none does or the league does not use the clubs' bullpen logic.
int bullpenline(int t);
// The index of the reliever the club's bullpen logic brings in, -1 when no
// line fits or none of the order's relievers can come in.
int bullpenchoice(int t);

}  // namespace eng

namespace eng {

// The starter the club's computer manager named for the scheduled game
// being set up (game `currentgame` of day `currentday`, when its clubs are
// the two sides'): the index of that pitcher, -1 when none is named or he
// is not on the club. The rotation's rest spares him: it is his day.
int namedstarter(int t);
// The same pitcher when he can start (his status eligible), else -1: an
// injured named starter does not start.
int schedulestarter(int t);

}  // namespace eng
