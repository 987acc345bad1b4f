// How two statistics records of one player combine (inside the library):
// his season's counts added or taken away field by field, his current
// status values (injury days, hitting streak, a pitcher's consecutive games
// and days to his next start) taken from the record that is current. The
// game's update of the traded file and the statistics adders share them,
// so a player's totals add up the same way wherever they are combined.
#pragma once

#include "host/game_records.h"

namespace host {

// to's counts of its kind (its type letter) plus sign times from's, each
// kept to its field's width. The longest hitting streak is the longer of
// the two when sign is positive and left alone otherwise.
void add_counts(playerst& to, const playerst& from, int sign);
// from's current status values into to.
void copy_status(playerst& to, const playerst& from);

}  // namespace host
