// What the game's state says about the coming at bat, as the game screen's
// panels and the notebook show it.
#pragma once

#include "host/globals.h"
#include "host/league_records.h"

// A clutch at bat: the league plays with clutch hitting, two out and a
// runner in scoring position.
inline bool clutchsituation() {
    return option.word(opts::kClutch) != 0 && outs == 2 && (bases[2].runner() || bases[3].runner());
}
