/*
 * Turns a pitcher's card and a batter's card into nine weights that together make up the 216
 * outcomes of three dice. comparesituation first copies the rules, the bases and the park's
 * numbers out of the host's globals; comparematchup then works from that copy and the two cards
 * alone, so a caller needs a fresh situation once the game has moved on. Each cell's code is
 * changed by the situation, sorted into a kind, and its weight shared out. The rest gives a kind
 * its name, colour and printed line.
 */
#include "ui/game/compare_odds.h"

#include <cstdio>

#include "host/globals.h"
#include "host/result_codes.h"

namespace {

namespace cr = cardresult;

// The chart's kinds are the result groups, in their order.
static_assert(COMPARE_HOME_RUN == int(cr::kHomeRunGroup) && COMPARE_TRIPLE == int(cr::kTripleGroup) &&
              COMPARE_DOUBLE == int(cr::kDoubleGroup) && COMPARE_SINGLE == int(cr::kSingleGroup) &&
              COMPARE_WALK == int(cr::kWalkGroup) && COMPARE_HBP == int(cr::kHitByPitchGroup) &&
              COMPARE_STRIKE_OUT == int(cr::kStrikeoutGroup) && COMPARE_DOUBLE_PLAY == int(cr::kGroundDoubleGroup) &&
              COMPARE_ALL_OTHER == int(cr::kOtherGroup) && COMPARE_CATEGORIES == cr::kGroups);

// Card codes (fielder bits cleared) of the cells the rules turn into
// something else.
constexpr int kNothing = cr::code(cr::kLineOut, 0);
constexpr int kSingleCode = cr::code(cr::kSingleTwo, 0);
constexpr int kHomeRunCode = cr::code(cr::kHomeRun, 0);
constexpr int kHalfSingle = cr::code(cr::kChartGround, 0);  // a fifth (or a quarter) of it a single
constexpr int kThirdSingle = cr::code(cr::kChartFly, 0);    // three tenths of it a single
constexpr int kDoublePlayA = cr::code(cr::kGroundAPlus, 0);
constexpr int kDoublePlayB = cr::code(cr::kGroundBPlus, 0);

// The ways two dice make row r (the totals 2 to 12).
float weight(int cell) {
    // Eleven cells make a column, so the remainder is the row. Row 0 (total 2) weighs 1, row 5
    // (total 7) weighs 6 and row 10 (total 12) weighs 1 again: 36 to a column.
    const int row = cell % 11;
    return float(row <= 5 ? row + 1 : 11 - row);
}

bool issingle(int code) { return cr::group(cr::kind(uint8_t(code))) == cr::kSingleGroup; }

struct CardPass {
    const newplayer& card;
    int side;
    bool pitcherCard;
};

}  // namespace

// battingTeam need not be the team at bat. atBat records whether it is, and without it
// comparematchup leaves out the clutch, infield and runner rules.
CompareSituation comparesituation(int battingTeam) {
    CompareSituation s;
    s.atBat = battingTeam == offense;
    s.outs = outs;
    s.scoringRunner = bases[2].runner() != 0 || bases[3].runner() != 0;
    for (int b = 1; b <= 3; ++b)
        if (bases[b].held() != 0) s.runnerGoing = true;
    s.infieldIn = infieldpos == 'I';
    s.rules = option.byte(opt::at::rules);
    s.ballparkEffects = option.word(opt::at::ballparkEffects) != 0;
    s.clutchRule = option.word(opt::at::clutch) != 0;
    s.specialCells = option.word(opt::at::specialCells) != 0;
    for (int side = 0; side < 2; ++side) {
        // Bytes 0 and 1 are the single ranges, 2 and 3 the home-run ranges, left batters before
        // right. comparematchup picks by the batter's side for both cards.
        s.parkSingles[side] = weather.parkBytes(side);
        s.parkHomers[side] = weather.parkBytes(2 + side);
    }
    return s;
}

int comparecategory(int code) { return cr::group(cr::kind(uint8_t(code))); }

const char* comparecategoryname(int category) {
    static const char* const kNames[COMPARE_CATEGORIES] = {"Home Run", "Triple", "Double", "Single", "Walk",
                                                           "HBP", "Strike Out", "GB - DP", "All Other"};
    return category >= 0 && category < COMPARE_CATEGORIES ? kNames[category] : "";
}

COLOR comparecategorycolour(int category) {
    // Indexed by the kind's number, so the colours, like the names above, must stay in the order
    // of CompareCategory.
    static const COLOR kColours[COMPARE_CATEGORIES] = {COLOR_RED,   COLOR_MAGENTA, COLOR_BLUE,
                                                       COLOR_CYAN,  COLOR_GREEN,   COLOR_YELLOW,
                                                       COLOR_WHITE, COLOR_GRAY,    COLOR_BLACK};
    return category >= 0 && category < COMPARE_CATEGORIES ? kColours[category] : COLOR_BLACK;
}

int comparepitchingside(const newplayer& pitcher) { return (pitcher.b[newplayer::at::throwsHold] & 0x80) ? 0 : 1; }

int comparebattingside(const newplayer& pitcher, const newplayer& batter) {
    // The top two bits hold the batting hand: 0x80 is left, 0xC0 a switch hitter, and both other
    // values count as right.
    const uint8_t bats = batter.b[newplayer::at::run1] & 0xC0;
    if (bats == 0x80) return 0;
    // A switch hitter bats from the side away from the pitcher's arm.
    if (bats == 0xC0) return comparepitchingside(pitcher) == 1 ? 0 : 1;
    return 1;
}

void comparematchup(const newplayer& pitcher, const newplayer& batter, bool pitcherTired,
                    const CompareSituation& s, float out[COMPARE_CATEGORIES]) {
    // The weights below are only added up, so whatever the caller's array held has to go first.
    for (int c = 0; c < COMPARE_CATEGORIES; ++c) out[c] = 0.0f;
    const int battingSide = comparebattingside(pitcher, batter);
    const int pitchingSide = comparepitchingside(pitcher);
    // The batter's home-run flag against this pitcher's arm.
    const bool homeRunFlag = (batter.b[newplayer::at::powerBits] >> (pitchingSide == 1 ? 0 : 1)) & 1;
    // The pitcher's card is read by the side the batter bats from, the batter's card by the
    // pitcher's arm.
    const CardPass passes[2] = {{pitcher, battingSide, true}, {batter, pitchingSide, false}};
    for (const CardPass& pass : passes) {
        const uint8_t* r = pass.card.b;
        const int side = pass.side;
        const int special = r[newplayer::at::triangle + side];
        int splitsMet = 0;
        for (int i = 0; i < card::kCells; ++i) {
            float w = weight(i);
            // Clearing the low three bits drops the fielder, so that the code can match the
            // constants above, which are built with fielder 0.
            int code = r[card::resultAt(i, side)] & 0xF8;
            const uint8_t x = r[card::flagsAt(i, side)];
            // The changes of the code, each in turn.
            if (pass.pitcherCard && code == kHomeRunCode && !homeRunFlag) code = kSingleCode;
            // Works on the code as changed so far: a home run already cut to a single for want of
            // the batter's flag counts as a single here, and in a marked cell becomes a line out.
            if (s.clutchRule && s.atBat && s.outs == 2 && (x & 0x80) && s.scoringRunner)
                code = issingle(code) ? kNothing : kSingleCode;
            // Coming after the clutch change, this overrides it for a tired pitcher's listed
            // cells: one just turned into a line out is a single again.
            if (pass.pitcherCard && pitcherTired)
                for (int k = 0; k < 8; ++k)
                    if (r[card::bulletAt(side, k)] == i) code = kSingleCode;
            if (s.atBat && (code == kDoublePlayA || code == kDoublePlayB) &&
                (s.infieldIn || (s.rules == 0 && s.runnerGoing)))
                code = kSingleCode;
            // The first rule that fits shares the cell's weight out.
            auto share = [&](float part, int to, int rest) {
                // The two parts add up to w whatever the rule, which keeps the matchup's total at
                // 216.
                out[to] += part;
                out[rest] += w - part;
            };
            const int split = x & 0x1F;
            if (code == kHalfSingle) {
                const float part = s.atBat && s.runnerGoing && s.rules != 0 ? 0.25f : 0.2f;
                share(part * w, COMPARE_SINGLE, COMPARE_ALL_OTHER);
            } else if (code == kThirdSingle) {
                share(0.3f * w, COMPARE_SINGLE, COMPARE_ALL_OTHER);
            } else if (s.ballparkEffects && (x & 0x20)) {
                const int to = pass.pitcherCard && !homeRunFlag ? COMPARE_SINGLE : COMPARE_HOME_RUN;
                // The park's range counts twentieths: 8 on a cell of weight 5 gives 2 to the hit
                // and 3 to all other. The cell's own code plays no part.
                share(float(s.parkHomers[battingSide]) * w * 0.05f, to, COMPARE_ALL_OTHER);
            } else if (s.ballparkEffects && (x & 0x40)) {
                share(float(s.parkSingles[battingSide]) * w * 0.05f, COMPARE_SINGLE, COMPARE_ALL_OTHER);
            } else if (s.specialCells && i == special) {
                share(float(r[newplayer::at::triangleNumber + side]) * w * 0.05f,
                      comparecategory(r[newplayer::at::triangleSecond + side]), comparecategory(pass.card.splitSecond(side, 10)));
            } else if (split != 0) {
                // The side's second results stand in the card's last 22
                // bytes, eleven to a side: a split cell past them has no
                // second result, and its rest counts as no kind of hit.
                const int second = splitsMet <= 10 ? comparecategory(r[card::splitSecondAt(splitsMet, side)])
                                                   : COMPARE_ALL_OTHER;
                // The split counts twentieths too: 5 on a cell of weight 6 gives 1.5 to the first
                // result and 4.5 to the second.
                share(float(split) * w * 0.05f, comparecategory(code), second);
            } else {
                out[comparecategory(code)] += w;
            }
            // Counts a split cell even when an earlier rule took its weight, because the second
            // results are looked up by the split cell's place in card order and the index must
            // keep step.
            if (split != 0 && i != special) ++splitsMet;
        }
    }
}

std::string comparelinetext(int category, float weight) {
    float percent = weight * 100.0f / kCompareOutcomes;
    // A weight of 0.05 is about 0.02 per cent and would print as 0.0, as if the result could not
    // happen. Larger shares are left alone: 54 prints as 25.0%.
    if (weight != 0.0f && percent < 0.1f) percent = 0.1f;
    char text[40];
    std::snprintf(text, sizeof text, "%-11s %2.1f%%", comparecategoryname(category), double(percent));
    return text;
}
