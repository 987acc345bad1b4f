// The odds of one pitcher-against-batter matchup on one roll of the three
// dice: every cell of the six card columns the roll can pick, weighted by
// the ways two dice make its row (216 in all), shared out among nine kinds
// of result after the game's situation and optional rules have had their
// say. The comparison window shows two of these side by side.
#pragma once

#include <cstdint>
#include <string>

#include "host/card.h"
#include "platform/xvt/xvt.h"

// Kinds of result, in the order the chart stacks them from the bottom.
enum CompareCategory : int {
    COMPARE_HOME_RUN = 0,
    COMPARE_TRIPLE,
    COMPARE_DOUBLE,
    COMPARE_SINGLE,
    COMPARE_WALK,
    COMPARE_HBP,
    COMPARE_STRIKE_OUT,
    COMPARE_DOUBLE_PLAY,
    COMPARE_ALL_OTHER,
    COMPARE_CATEGORIES
};

// The total weight of a matchup: the outcomes of three dice.
inline constexpr float kCompareOutcomes = 216.0f;

// What of the game's state bears on a matchup.
struct CompareSituation {
    bool atBat = false;            // the compared batters' team is batting now
    int outs = 0;
    bool scoringRunner = false;    // a runner on second or third
    bool runnerGoing = false;      // byte 3 of a base entry set
    bool infieldIn = false;
    int rules = 0;                 // the option block's rules byte
    bool ballparkEffects = false;
    bool clutchRule = false;
    bool specialCells = false;
    uint8_t parkSingles[2] = {};   // single ranges for left / right batters
    uint8_t parkHomers[2] = {};    // home-run ranges
};

// The game's situation from the host's state for that batting team.
CompareSituation comparesituation(int battingTeam);

// The kind of result a card code (fielder bits ignored) falls into.
int comparecategory(int code);
const char* comparecategoryname(int category);
COLOR comparecategorycolour(int category);

// The pitcher's card side read for the batter and the batter's for the
// pitcher: 0 against left, 1 against right.
int comparebattingside(const newplayer& pitcher, const newplayer& batter);
int comparepitchingside(const newplayer& pitcher);

// Shares the 216 outcomes of the matchup among the nine kinds into out.
void comparematchup(const newplayer& pitcher, const newplayer& batter, bool pitcherTired,
                    const CompareSituation& situation, float out[COMPARE_CATEGORIES]);

// A result line: the kind's name and its share in per cent, one decimal;
// a share above nothing never shows as less than 0.1.
std::string comparelinetext(int category, float weight);
