#include "ui/stats/result_weights.h"

#include <algorithm>
#include <iterator>

#include "host/card.h"
#include "host/result_codes.h"

using namespace results;
namespace cr = cardresult;

// The first categories are the result groups, in their order.
static_assert(kHomeRun == int(cr::kHomeRunGroup) && kTriple == int(cr::kTripleGroup) &&
              kDouble == int(cr::kDoubleGroup) && kSingle == int(cr::kSingleGroup) && kWalk == int(cr::kWalkGroup) &&
              kHitByPitch == int(cr::kHitByPitchGroup) && kStrikeOut == int(cr::kStrikeoutGroup) &&
              kGroundDouble == int(cr::kGroundDoubleGroup) && kAllOther == int(cr::kOtherGroup));

namespace {
// The ways of a row out of 36: 1 2 3 4 5 6 5 4 3 2 1.
float ways(int row) { return float(row <= 5 ? row + 1 : 11 - row); }

// A code of a cell's own result (its fielder bits cleared).
bool isclutchgain(uint8_t code) { return cr::onbase(cr::kind(code)); }
}  // namespace

// The code is compared whole: a second result that keeps its fielder falls
// among the other results, but for the power of the outs on the line and
// in the air.
void addresultweight(float* w, uint8_t code, float weight) {
    const int kind = cr::kind(code);
    const bool plain = cr::fielder(code) == 0;
    const int main = plain ? int(cr::group(kind)) : int(kAllOther);
    w[main] += weight;
    if (main <= kHitByPitch) {
        w[kOnBase] += weight;
        w[kRunnerAdvances] += weight;
    }
    if (main <= kDouble) w[kExtraBase] += weight;
    if (plain && (kind == cr::kGroundC || kind == cr::kFlyA)) w[kRunnerAdvances] += weight;
    if (plain && (kind == cr::kFlyA || kind == cr::kFlyB || kind == cr::kFlyDoubt)) w[kSacFly] += weight;
    if (kind <= cr::kPopOut || (plain && (kind == cr::kStrikeout || cr::doubleplayball(kind) || kind == cr::kFlyC)))
        w[kPower] += weight;
}

void cardresultweights(const newplayer& card, bool batter, bool specialCells, ResultWeights& out) {
    for (auto& side : out) std::fill(std::begin(side), std::end(side), 0.0f);
    for (int s = 0; s < 2; ++s) {
        float* w = out[s];
        int splitsMet = 0;
        for (int c = 0; c < card::kCells; ++c) {
            const float cellWays = ways(c % 11);
            const uint8_t code = card.result(s, c) & 0xF8;
            const uint8_t f = card.flags(s, c);
            if (f & 0x80) w[kClutch] += isclutchgain(code) ? -cellWays : cellWays;
            if (f & 0x20) w[kDiamonds] += cellWays;
            if (batter) {
                if (card.b[newplayer::at::injury + s] == c) w[kInjury] += cellWays;
            } else {
                const size_t at = s == 0 ? newplayer::at::bulletsLeft : newplayer::at::bulletsRight;
                for (int i = 0; i < 8; ++i)
                    if (card.b[at + i] == c) w[kInjury] += cellWays;
            }
            const bool special = specialCells && card.b[newplayer::at::triangle + s] == c;
            const unsigned n = f & 0x1f;
            if (!special && n == 0) {
                addresultweight(w, code, cellWays);
                continue;
            }
            float first = 0;
            uint8_t firstCode = code, secondCode = 0;
            if (special) {
                first = float(card.b[newplayer::at::triangleNumber + s]) * 0.05f * cellWays;
                firstCode = card.b[newplayer::at::triangleSecond + s];
                secondCode = card.splitSecond(s, 10);  // the side's last second result
            } else {
                // A side holds ten second results: a split cell past them
                // counts whole for its own result.
                if (splitsMet >= kSplitSlots) {
                    addresultweight(w, code, cellWays);
                    continue;
                }
                first = float(n) * cellWays * 0.05f;
                secondCode = card.splitSecond(s, splitsMet++);
            }
            // A split value above 20 would give more than the cell.
            first = std::clamp(first, 0.0f, cellWays);
            addresultweight(w, firstCode, first);
            addresultweight(w, secondCode, cellWays - first);
        }
    }
}

const char* injuryword(int weight) {
    static const char* const kWords[] = {"Iron Man", "Rarely", "Sometimes", "Prone", "Brittle", "Very Brittle",
                                         "Timebomb"};
    return kWords[std::clamp(weight, 0, 6)];
}
