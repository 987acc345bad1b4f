// What a game adds to the game log file's misc records beyond games,
// fielding and the pitcher's record.
#pragma once

#include "host/engine/engine_internal.h"
#include "host/log_records.h"

namespace eng {

// A batter's line of the game added to his lineup slot's line (1..9; any
// other slot adds nothing).
void addbattingmisc(miscst& m, const BatLine& l, int slot);
// A batter's clutch and bases-loaded lines, batted balls, runners left,
// pitches seen, steals of third and home, baserunning and a game-winning
// run batted in (his pairs by the hand of the starter he faced).
void addbattingextras(miscst& m, const BatLine& l, bool vsLeft, bool gamewinner);
// A pitcher's opponents' batting, pitches, hit batsmen and a quality start
// added in his role of the game, with his batted balls, sacrifices, double
// plays, runs batted in against him, pickoffs, holds and blown saves.
void addpitchingextras(miscst& m, const PitLine& p);

}  // namespace eng
