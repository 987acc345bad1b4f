#include "ui/stats/result_weights.h"

#include <algorithm>
#include <iterator>

#include "host/card.h"

using namespace results;

namespace {
// The ways of a row out of 36: 1 2 3 4 5 6 5 4 3 2 1.
float ways(int row) { return float(row <= 5 ? row + 1 : 11 - row); }

bool isclutchgain(uint8_t code) { return code >= 112 && code <= 176; }
}  // namespace

void addresultweight(float* w, uint8_t code, float weight) {
    int main = kAllOther;
    switch (code) {
    case 160: main = kHomeRun; break;
    case 152: main = kTriple; break;
    case 136: case 144: main = kDouble; break;
    case 112: case 120: case 128: main = kSingle; break;
    case 168: main = kWalk; break;
    case 176: main = kHitByPitch; break;
    case 184: main = kStrikeOut; break;
    case 32: case 192: main = kGroundDouble; break;
    default: break;
    }
    w[main] += weight;
    if (main <= kHitByPitch) {
        w[kOnBase] += weight;
        w[kRunnerAdvances] += weight;
    }
    if (main <= kDouble) w[kExtraBase] += weight;
    if (code == 48 || code == 80) w[kRunnerAdvances] += weight;
    if (code == 80 || code == 88 || code == 96) w[kSacFly] += weight;
    if (code == 184 || code == 32 || code == 192 || code < 32 || code == 104) w[kPower] += weight;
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
                if (card.b[card::kInjury + s] == c) w[kInjury] += cellWays;
            } else {
                const size_t at = s == 0 ? card::kBulletsLeft : card::kBulletsRight;
                for (int i = 0; i < 8; ++i)
                    if (card.b[at + i] == c) w[kInjury] += cellWays;
            }
            const bool special = specialCells && card.b[card::kTriangle + s] == c;
            const unsigned n = f & 0x1f;
            if (!special && n == 0) {
                addresultweight(w, code, cellWays);
                continue;
            }
            float first = 0;
            uint8_t firstCode = code, secondCode = 0;
            if (special) {
                first = float(card.b[card::kTriangleNumber + s]) * 0.05f * cellWays;
                firstCode = card.b[card::kTriangleSecond + s];
                secondCode = card.b[card::kSplitSeconds + 20 + s];  // byte 249 + side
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
