// The results of the game, named once: what a card cell's result code
// holds (the kind of result in bits 7-3, the fielder in bits 2-0), the
// board-game text of a code, the groups of kinds the odds and percentage
// figures count, and the play results a play entry carries (numbers 1-41,
// the texts of playdescriptions) with those that charge an error. The
// engine, the card grids, the figures and the play editor read codes
// through these alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace cardresult {

// Kinds of result (a code's bits 7-3).
enum Kind : int {
    kLineOut = 0,       // "lo"
    kLineMax = 1,       // "lmax": a line drive, the lead runner doubled off
    kFoulOut = 2,       // "fo"
    kPopOut = 3,        // "po"
    kGroundA = 4,       // "gb A": the double-play ball
    kGroundB = 5,       // "gb B": the force ball
    kGroundC = 6,       // "gb C": the runners move up
    kChartGround = 7,   // "GB X": the fielder's range and errors decide
    kChartCatch = 8,    // "CATCH-X": a pop-up the fielder may miss
    kChartFly = 9,      // "FB X": the outfielder's range decides
    kFlyA = 10,         // "fb A": deep, every runner moves up
    kFlyB = 11,         // "fb B": medium
    kFlyDoubt = 12,     // "fb ?": the runner on third goes on his speed
    kFlyC = 13,         // "fb C": short
    kSingle = 14,       // "Si"
    kSingleStar = 15,   // "S*"
    kSingleTwo = 16,    // "S=": the runners take two bases
    kDouble = 17,       // "DO"
    kDoubleThree = 18,  // "D=": the runners take three bases
    kTriple = 19,
    kHomeRun = 20,
    kWalk = 21,
    kHitByPitch = 22,
    kStrikeout = 23,
    kGroundAPlus = 24,  // "g A+": the double-play ball, the other runners hold
    kGroundBPlus = 25,  // "g B+": the force ball, the other runners hold
};
inline constexpr int kKinds = 26;

constexpr int kind(uint8_t code) { return code >> 3; }
constexpr int fielder(uint8_t code) { return code & 7; }
constexpr uint8_t code(int kind, int fielder) { return static_cast<uint8_t>((kind << 3) | (fielder & 7)); }

// Flies and hits to the outfield name an outfielder (1 left, 2 centre,
// 3 right); the other kinds an infielder (1 pitcher .. 6 shortstop).
constexpr bool outfield(int kind) { return kind >= kChartFly && kind <= kWalk; }
// The batter reaches base: single to hit by pitch.
constexpr bool onbase(int kind) { return kind >= kSingle && kind <= kHitByPitch; }
// The double-play grounders.
constexpr bool doubleplayball(int kind) { return kind == kGroundA || kind == kGroundAPlus; }

// The board-game text of a code with its fielder in place ("gb(ss)A",
// "Si(cf)", "K"); empty for a code past the kinds.
inline std::string text(uint8_t code) {
    static constexpr const char* kTexts[kKinds] = {
        "lo(--)",  "lmax",    "fo(--)",  "po(--)",  "gb(--)A", "gb(--)B", "gb(--)C", "GB(--)X", "CATCH-X",
        "FB(--)X", "fb(--)A", "fb(--)B", "fb(--)?", "fb(--)C", "Si(--)",  "S*",      "S=",      "DO(--)",
        "D=",      "TR",      "HR",      "WALK",    "HBP",     "K",       "g(--)A+", "g(--)B+",
    };
    static constexpr const char* kOutfielders[8] = {"", "(lf)", "(cf)", "(rf)", "", "", "", ""};
    static constexpr const char* kInfielders[8] = {"", "(p)", "(c)", "(1b)", "(2b)", "(3b)", "(ss)", ""};
    const int k = kind(code);
    if (k >= kKinds) return {};
    std::string out = kTexts[k];
    const size_t hole = out.find("(--)");
    if (hole != std::string::npos) out.replace(hole, 4, (outfield(k) ? kOutfielders : kInfielders)[fielder(code)]);
    return out;
}

// The groups of kinds that the matchup odds and a card's percentages
// count, in the order their charts stack them.
enum Group : int {
    kHomeRunGroup,
    kTripleGroup,
    kDoubleGroup,
    kSingleGroup,
    kWalkGroup,
    kHitByPitchGroup,
    kStrikeoutGroup,
    kGroundDoubleGroup,  // the double-play grounders
    kOtherGroup,
};
inline constexpr int kGroups = kOtherGroup + 1;
constexpr Group group(int kind) {
    switch (kind) {
        case kHomeRun: return kHomeRunGroup;
        case kTriple: return kTripleGroup;
        case kDouble: case kDoubleThree: return kDoubleGroup;
        case kSingle: case kSingleStar: case kSingleTwo: return kSingleGroup;
        case kWalk: return kWalkGroup;
        case kHitByPitch: return kHitByPitchGroup;
        case kStrikeout: return kStrikeoutGroup;
        case kGroundA: case kGroundAPlus: return kGroundDoubleGroup;
        default: return kOtherGroup;
    }
}

}  // namespace cardresult

// Play results: what a play entry's result byte holds (bits 5-0), as
// numbers 1 to 41; result r reads playdescriptions[r - 1].
enum PlayResult : int {
    R_SINGLE = 1,
    R_SINGLE2 = 2,
    R_DOUBLE = 3,
    R_DOUBLE3 = 4,
    R_TRIPLE = 5,
    R_HOMER = 6,
    R_WALK = 7,
    R_HBP = 8,
    R_STRIKEOUT = 9,
    R_GROUNDOUT = 10,
    R_FLYOUT = 11,
    R_LINEOUT = 12,
    R_POPOUT = 13,
    R_ERROR1 = 14,
    R_ERROR2 = 15,
    R_ERROR3 = 16,
    R_DOUBLEPLAY = 17,
    R_CHOICE = 18,
    R_SACFLY = 19,
    R_SACBUNT = 20,
    R_STEAL = 21,
    R_CAUGHT = 22,
    R_WILDPITCH = 23,
    R_PASSEDBALL = 24,
    R_BALK = 25,
    R_ERRTHROW = 26,
    R_FOULOUT = 27,
    R_BUNTHIT = 28,
    R_INFIELDHIT = 29,
    R_TRIPLEPLAY = 30,
    R_ERRGROUND = 31,
    R_ERRFLY = 32,
    R_ERRLINE = 33,
    R_PICKOFF = 34,
    R_INTERFERENCE = 35,
    R_ERRBUNT = 36,
    R_ERRSTEAL = 37,
    R_GROUNDRULE = 38,
    R_INSIDEPARK = 39,
    R_ERRRELAY = 40,
    R_RUNNEROUT = 41,
};

// The play results that charge an error to a fielder: their entries set
// bit 7 of the result byte and name the fielder.
constexpr bool iserrorplay(int r) {
    switch (r) {
        case R_ERROR1: case R_ERROR2: case R_ERROR3: case R_ERRTHROW: case R_ERRGROUND: case R_ERRFLY:
        case R_ERRLINE: case R_ERRBUNT: case R_ERRSTEAL: case R_ERRRELAY:
            return true;
        default:
            return false;
    }
}
