// Checks of records read from files: every count, index, code and text a
// file can hold is checked against its record before the host uses it.
#pragma once

#include "host/card.h"
#include "host/game_records.h"
#include "host/league_records.h"

namespace host {

// A text field holds its terminator inside its bytes.
bool text_ok(const uint8_t* b, size_t at, size_t size);
// A card: all zero (an empty slot) or a known kind with terminated texts.
bool card_ok(const newplayer& c);
bool league_ok(const leaguei& l);
bool schedule_day_ok(const SCH& s);
bool scoreboard_ok(const scorebd& s);
bool statblock_ok(const statblock& s);
bool park_ok(const bpark& p);

}  // namespace host
