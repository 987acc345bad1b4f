// The result percentages of a card: over the 33 cells of each side (three
// columns of the rolls 2 to 12, a side weighing 3 x 36 = 108), how many
// 108ths give each category of result. Pure: the pages and the tests use
// it alike.
#pragma once

#include <cstdint>

struct newplayer;

namespace results {
inline constexpr int kCategories = 17;
enum Category {
    kHomeRun, kTriple, kDouble, kSingle, kWalk, kHitByPitch, kStrikeOut, kGroundDouble, kAllOther,
    kOnBase, kExtraBase, kRunnerAdvances, kSacFly, kClutch, kDiamonds, kPower, kInjury,
};
// A side's room for second results of split cells.
inline constexpr int kSplitSlots = 10;
}  // namespace results

using ResultWeights = float[2][results::kCategories];

// Adds weight to every category of one side whose codes include code.
void addresultweight(float* side, uint8_t code, float weight);
// The weights of both sides of the card; specialCells: the host's option
// word for the special cell is on.
void cardresultweights(const newplayer& card, bool batter, bool specialCells, ResultWeights& out);
// The injury word of a whole number of 108ths (0 "Iron Man" .. 6
// "Timebomb"; more: "Timebomb").
const char* injuryword(int weight);
