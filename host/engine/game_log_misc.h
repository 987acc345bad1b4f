// What a game adds to the game log file's misc records beyond games,
// fielding and the pitcher's record.
#pragma once

#include "host/engine/engine_internal.h"
#include "host/log_records.h"

namespace eng {

// A batter's line of the game added to his lineup slot's line (1..9; any
// other slot adds nothing).
void addbattingmisc(miscst& m, const BatLine& l, int slot);
// A pitcher's opponents' batting, pitches, hit batsmen and a quality start
// added in his role of the game.
void addpitchingextras(miscst& m, const PitLine& p);

}  // namespace eng
