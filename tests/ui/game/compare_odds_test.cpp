// The odds of a matchup: how each rule shares out the dice weight of a cell
// among the nine kinds of result, on small hand-made cards.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "ui/game/compare_odds.h"

namespace {

// Row 5 (a total of 7) is made six ways, row 0 (a total of 2) one way.
constexpr int kSeven = 5, kTwo = 0;

// A card whose every cell on both sides holds code, no special cell, no
// bullet cells; it bats and throws right-handed.
newplayer cardof(uint8_t code) {
    newplayer c;
    // Bytes not set below keep what clear() leaves, and the cases lean on that: the throwing hand
    // reads as right-handed and the flag bytes mark no split, clutch or ballpark cell.
    c.clear();
    for (int side = 0; side < 2; ++side) {
        // The two sides are interleaved, so a cell's side-0 byte sits directly before its side-1
        // byte; hence the step of two per cell.
        for (int i = 0; i < card::kCells; ++i) c.b[card::kResults + side + 2 * i] = code;
        // Cell index 0 is a real cell (kTwo), so "no special cell" has to be written explicitly.
        c.b[card::kTriangle + side] = card::kNone;
    }
    for (int k = 0; k < 16; ++k) c.b[card::kBulletsLeft + k] = card::kNone;
    c.b[card::kRun1] = 0x40;
    return c;
}

// Changes one cell on both sides, so a case gives the same result whichever side the hands select.
// The flags byte carries the split number in its low bits (8 means 8 twentieths), 0x20 for a
// ballpark home run, 0x40 for a ballpark single and 0x80 for clutch.
void setcell(newplayer& c, int cell, uint8_t code, uint8_t flags = 0) {
    for (int side = 0; side < 2; ++side) {
        c.b[card::kResults + side + 2 * cell] = code;
        c.b[card::kFlags + side + 2 * cell] = flags;
    }
}

// For fields stored as one byte per side next to each other; at must be the side-0 byte, since at
// + 1 is written as well.
void setboth(newplayer& c, size_t at, uint8_t value) { c.b[at] = c.b[at + 1] = value; }

// One rule under test: set alters a blank matchup, and expect lists the categories that should
// then hold weight.
struct Case {
    const char* name;
    std::function<void(newplayer& pitcher, newplayer& batter, CompareSituation& s, bool& tired)> set;
    // The weights expected outside All Other, which takes the rest of 216.
    std::map<int, float> expect;
};

// Meets every clutch condition at once, so a case can clear a single field and show that this
// condition alone switches the rule off.
CompareSituation clutchspot() {
    CompareSituation s;
    s.clutchRule = true;
    s.atBat = true;
    s.outs = 2;
    s.scoringRunner = true;
    return s;
}

// Each card contributes 108 of the 216, three columns of 36 dice totals. Blank cells have code 0,
// which counts as All Other, so a case that sets one cell in row 5 moves a weight of exactly 6.
TEST(CompareOdds, EachRuleSharesTheCellsWeightAsTheGameWould) {
    const Case cases[] = {
        {"plain cells count whole, fielder bits aside",
         [](newplayer& p, newplayer& b, CompareSituation&, bool&) {
             p = cardof(184);
             // The low three bits do not affect the category: 115 counts as a single just as 112
             // does.
             b = cardof(112 | 3);
         },
         {{COMPARE_STRIKE_OUT, 108}, {COMPARE_SINGLE, 108}}},
        {"one cell of weight 1 on one card",
         [](newplayer&, newplayer& b, CompareSituation&, bool&) { setcell(b, kTwo, 176); },
         {{COMPARE_HBP, 1}}},
        {"the pitcher's home run needs the batter's flag",
         [](newplayer& p, newplayer&, CompareSituation&, bool&) { setcell(p, kSeven, 160); },
         {{COMPARE_SINGLE, 6}}},
        {"with the flag against a right-hander it stays",
         [](newplayer& p, newplayer& b, CompareSituation&, bool&) {
             setcell(p, kSeven, 160);
             // This bit is the only difference from the case before, where the same pitcher's cell
             // came out as a single.
             b.b[45] = 0x01;
         },
         {{COMPARE_HOME_RUN, 6}}},
        {"against a left-hander the other flag counts",
         [](newplayer& p, newplayer& b, CompareSituation&, bool&) {
             setcell(p, kSeven, 160);
             // Makes the pitcher left-handed. The batter's bit from the case before is still set
             // but covers right-handers only, so the home run falls back to a single.
             p.b[card::kThrowsHold] = 0x80;
             b.b[45] = 0x01;
         },
         {{COMPARE_SINGLE, 6}}},
        {"the batter's own home run needs no flag",
         [](newplayer&, newplayer& b, CompareSituation&, bool&) { setcell(b, kSeven, 160); },
         {{COMPARE_HOME_RUN, 6}}},
        {"a split of 8 twentieths on a row of weight 6",
         [](newplayer&, newplayer& b, CompareSituation&, bool&) {
             // The cell's own code gets 8/20 of 6 = 2.4, and the second result gets the remaining
             // 3.6.
             setcell(b, kSeven, 112, 8);
             setboth(b, card::kSplitSeconds, 184 | 2);
         },
         {{COMPARE_SINGLE, 2.4f}, {COMPARE_STRIKE_OUT, 3.6f}}},
        {"a second split cell takes the side's second result",
         [](newplayer&, newplayer& b, CompareSituation&, bool&) {
             // Second results are handed out in cell order: cell 0 takes the first (168, a walk)
             // and cell 5 the next (184, a strikeout). Both split at 10/20, giving 0.5 and 0.5 of
             // weight 1, then 3 and 3 of weight 6.
             setcell(b, kTwo, 152, 10);
             setcell(b, kSeven, 136, 10);
             setboth(b, card::kSplitSeconds, 168);
             setboth(b, card::kSplitSeconds + 2, 184);
         },
         {{COMPARE_TRIPLE, 0.5f}, {COMPARE_WALK, 0.5f}, {COMPARE_DOUBLE, 3}, {COMPARE_STRIKE_OUT, 3}}},
        {"clutch with two out and a runner in scoring position: a single comes to nothing",
         [](newplayer&, newplayer& b, CompareSituation& s, bool&) {
             // The expected map is empty because the whole 6 moves to All Other.
             setcell(b, kSeven, 120, 0x80);
             s = clutchspot();
         },
         {}},
        {"clutch: an out becomes a single",
         [](newplayer&, newplayer& b, CompareSituation& s, bool&) {
             setcell(b, kSeven, 184, 0x80);
             s = clutchspot();
         },
         {{COMPARE_SINGLE, 6}}},
        {"clutch with nobody on second or third changes nothing",
         [](newplayer&, newplayer& b, CompareSituation& s, bool&) {
             setcell(b, kSeven, 120, 0x80);
             s = clutchspot();
             s.scoringRunner = false;
         },
         {{COMPARE_SINGLE, 6}}},
        {"clutch only for the team at bat",
         [](newplayer&, newplayer& b, CompareSituation& s, bool&) {
             setcell(b, kSeven, 184, 0x80);
             s = clutchspot();
             s.atBat = false;
         },
         {{COMPARE_STRIKE_OUT, 6}}},
        {"a tired pitcher's bullet cells become singles",
         [](newplayer& p, newplayer&, CompareSituation&, bool& tired) {
             setcell(p, kSeven, 184);
             // The batter is right-handed, so the bullet list for right-handers is the one that
             // applies.
             p.b[card::kBulletsRight] = kSeven;
             tired = true;
         },
         {{COMPARE_SINGLE, 6}}},
        {"a rested pitcher's bullet cells stay",
         [](newplayer& p, newplayer&, CompareSituation&, bool&) {
             setcell(p, kSeven, 184);
             p.b[card::kBulletsRight] = kSeven;
         },
         {{COMPARE_STRIKE_OUT, 6}}},
        {"a double play ball with the infield in is a single",
         [](newplayer&, newplayer& b, CompareSituation& s, bool&) {
             setcell(b, kSeven, 192);
             s.atBat = true;
             s.infieldIn = true;
         },
         {{COMPARE_SINGLE, 6}}},
        {"a double play ball for the team not at bat stays",
         [](newplayer&, newplayer& b, CompareSituation& s, bool&) {
             // atBat is left at its default here; infieldIn alone must not turn the double play
             // into a single.
             setcell(b, kSeven, 192);
             s.infieldIn = true;
         },
         {{COMPARE_DOUBLE_PLAY, 6}}},
        {"the ground ball code 32 is a double play ball",
         [](newplayer&, newplayer& b, CompareSituation&, bool&) { setcell(b, kSeven, 32 | 5); },
         {{COMPARE_DOUBLE_PLAY, 6}}},
        {"code 56: a fifth a single",
         [](newplayer&, newplayer& b, CompareSituation&, bool&) { setcell(b, kSeven, 56); },
         {{COMPARE_SINGLE, 1.2f}}},
        {"code 56 with a runner going under the advanced rules: a quarter",
         [](newplayer&, newplayer& b, CompareSituation& s, bool&) {
             // The single's share rises from 6 x 0.20 = 1.2 to 6 x 0.25 = 1.5; the rest stays in
             // All Other.
             setcell(b, kSeven, 56);
             s.atBat = true;
             s.runnerGoing = true;
             s.rules = 1;
         },
         {{COMPARE_SINGLE, 1.5f}}},
        {"code 72: three tenths a single",
         [](newplayer&, newplayer& b, CompareSituation&, bool&) { setcell(b, kSeven, 72); },
         {{COMPARE_SINGLE, 1.8f}}},
        {"a ballpark home run cell by the park's range for the batter's side",
         [](newplayer&, newplayer& b, CompareSituation& s, bool&) {
             setcell(b, kSeven, 0, 0x20);
             s.ballparkEffects = true;
             // Index 1 is the right-handed batter's side. A range of 5 is 5/20 of the cell: 6 x
             // 0.25 = 1.5 home runs, and 4.5 go to All Other.
             s.parkHomers[1] = 5;
         },
         {{COMPARE_HOME_RUN, 1.5f}}},
        {"the pitcher's ballpark home run without the flag is a single",
         [](newplayer& p, newplayer&, CompareSituation& s, bool&) {
             setcell(p, kSeven, 0, 0x20);
             s.ballparkEffects = true;
             s.parkHomers[1] = 5;
         },
         {{COMPARE_SINGLE, 1.5f}}},
        {"a ballpark single cell",
         [](newplayer&, newplayer& b, CompareSituation& s, bool&) {
             setcell(b, kSeven, 0, 0x40);
             s.ballparkEffects = true;
             s.parkSingles[1] = 10;
         },
         {{COMPARE_SINGLE, 3}}},
        {"ballpark cells count plainly with the effects off",
         [](newplayer&, newplayer& b, CompareSituation& s, bool&) {
             // With ballparkEffects unset the 0x40 flag and the park's range are ignored, so code
             // 184 keeps the full 6.
             setcell(b, kSeven, 184, 0x40);
             s.parkSingles[1] = 10;
         },
         {{COMPARE_STRIKE_OUT, 6}}},
        {"the special cell shares between its two results",
         [](newplayer&, newplayer& b, CompareSituation& s, bool&) {
             // Neither the code 184 nor the split number 4 may show in the result: the special
             // cell takes both results and its number from its own fields, here 10/20, so 3 and 3.
             setcell(b, kSeven, 184, 4);
             setboth(b, card::kTriangle, kSeven);
             setboth(b, card::kTriangleSecond, 136);
             setboth(b, card::kTriangleNumber, 10);
             setboth(b, 249, 168);
             s.specialCells = true;
         },
         {{COMPARE_DOUBLE, 3}, {COMPARE_WALK, 3}}},
        {"the special cell is no split cell for those after it",
         [](newplayer&, newplayer& b, CompareSituation& s, bool&) {
             // This cell comes first and has a split number, 5. If it used up a second result, the
             // cell at kSeven would take the following one, which is blank, and its 3 hit-by-pitch
             // would land in All Other.
             setcell(b, kTwo, 0, 5);
             setboth(b, card::kTriangle, kTwo);
             setcell(b, kSeven, 112, 10);
             setboth(b, card::kSplitSeconds, 176);
             s.specialCells = true;
         },
         {{COMPARE_SINGLE, 3}, {COMPARE_HBP, 3}}},
    };
    for (const Case& c : cases) {
        // Fresh cards and a default situation for each case, so nothing set by one case reaches
        // the next.
        newplayer pitcher = cardof(0), batter = cardof(0);
        CompareSituation situation;
        bool tired = false;
        c.set(pitcher, batter, situation, tired);
        float out[COMPARE_CATEGORIES];
        comparematchup(pitcher, batter, tired, situation, out);
        float rest = kCompareOutcomes;
        // Categories missing from the map are checked against zero, so weight that leaks into a
        // wrong category fails. The loop relies on COMPARE_ALL_OTHER being numbered after the
        // other categories.
        for (int k = 0; k < COMPARE_ALL_OTHER; ++k) {
            auto it = c.expect.find(k);
            const float want = it == c.expect.end() ? 0.0f : it->second;
            EXPECT_NEAR(out[k], want, 1e-4) << c.name << ": " << comparecategoryname(k);
            rest -= want;
        }
        EXPECT_NEAR(out[COMPARE_ALL_OTHER], rest, 1e-3) << c.name;
    }
}

// Side 0 stands for left and side 1 for right. The batting side depends on both cards, because a
// switch hitter takes the side opposite the throwing hand; the pitching side depends on the
// pitcher alone.
TEST(CompareOdds, TheCardSidesFollowTheHands) {
    struct Hands {
        uint8_t bats, throws;
        int battingSide, pitchingSide;
    } hands[] = {
        {0x40, 0x00, 1, 1},  // right against right
        {0x80, 0x00, 0, 1},  // left against right
        {0xC0, 0x00, 0, 1},  // a switch hitter bats left against a right-hander
        {0xC0, 0x80, 1, 0},  // and right against a left-hander
        {0x00, 0x80, 1, 0},  // an unset hand bats right
    };
    for (const Hands& h : hands) {
        newplayer p = cardof(0), b = cardof(0);
        b.b[card::kRun1] = h.bats;
        p.b[card::kThrowsHold] = h.throws;
        EXPECT_EQ(comparebattingside(p, b), h.battingSide) << int(h.bats) << "/" << int(h.throws);
        EXPECT_EQ(comparepitchingside(p), h.pitchingSide) << int(h.throws);
    }
    // The pitcher's card is read on the batter's side: a left-handed batter
    // meets the pitcher's side-0 cells only.
    newplayer p = cardof(0), b = cardof(0);
    b.b[card::kRun1] = 0x80;
    // Written to side 0 only, unlike setcell, so the walk's weight reveals which side was read: 6
    // for the left-handed batter, 0 once he bats right.
    p.b[card::kResults + 0 + 2 * kSeven] = 168;
    float out[COMPARE_CATEGORIES];
    comparematchup(p, b, false, CompareSituation{}, out);
    EXPECT_FLOAT_EQ(out[COMPARE_WALK], 6);
    b.b[card::kRun1] = 0x40;
    comparematchup(p, b, false, CompareSituation{}, out);
    EXPECT_FLOAT_EQ(out[COMPARE_WALK], 0);
}

// Percentages are weight / 216: 1 gives 0.46, shown as 0.5. Names are padded to twelve characters
// so that the numbers line up.
TEST(CompareOdds, LinesShowOneDecimalAndNeverHideASmallShare) {
    EXPECT_EQ(comparelinetext(COMPARE_HOME_RUN, 1), "Home Run    0.5%");
    EXPECT_EQ(comparelinetext(COMPARE_ALL_OTHER, 216), "All Other   100.0%");
    // 0.05 / 216 is about 0.02%, which would round to 0.0; a nonzero share is raised to 0.1, while
    // a true zero stays 0.0.
    EXPECT_EQ(comparelinetext(COMPARE_HBP, 0.05f), "HBP         0.1%");
    EXPECT_EQ(comparelinetext(COMPARE_WALK, 0), "Walk        0.0%");
}

}  // namespace
