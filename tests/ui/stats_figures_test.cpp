// The notebooks' figures that are pure functions of a card: the result
// weights of the percentages pages (a fixture card built byte by byte, the
// expected 108ths worked out by hand), the dice lists of the card page and
// the capacity of the ballpark page.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "host/card.h"
#include "ui/stats/notebook_text.h"
#include "ui/stats/result_weights.h"

namespace stats_figures_test {

using namespace results;

namespace {

// A card whose 66 cells are all "All Other" (code 8) with no flags, no
// injury, special or bullet cells.
newplayer plaincard(uint8_t kind = 'B') {
    newplayer c{};
    c.b[card::kKind] = kind;
    for (int cell = 0; cell < 33; ++cell)
        for (int s = 0; s < 2; ++s) c.b[card::kResults + 2 * cell + s] = 8;
    for (int s = 0; s < 2; ++s) c.b[card::kInjury + s] = c.b[card::kTriangle + s] = 255;
    for (int i = 0; i < 16; ++i) c.b[card::kBulletsLeft + i] = 255;
    return c;
}

void setcell(newplayer& c, int side, int column, int row, uint8_t code, uint8_t flags = 0) {
    const int cell = 11 * column + row;
    c.b[card::kResults + 2 * cell + side] = code;
    c.b[card::kFlags + 2 * cell + side] = flags;
}

float total(const float* w) {
    float sum = 0;
    for (int k = 0; k <= kAllOther; ++k) sum += w[k];
    return sum;
}

}  // namespace

TEST(ResultWeights, EachCodeCountsInTheCategoriesOfTheTable) {
    struct Case {
        uint8_t code;
        std::vector<int> in;
    } cases[] = {
        {160, {kHomeRun, kOnBase, kExtraBase, kRunnerAdvances}},
        {152, {kTriple, kOnBase, kExtraBase, kRunnerAdvances}},
        {144, {kDouble, kOnBase, kExtraBase, kRunnerAdvances}},
        {120, {kSingle, kOnBase, kRunnerAdvances}},
        {168, {kWalk, kOnBase, kRunnerAdvances}},
        {176, {kHitByPitch, kOnBase, kRunnerAdvances}},
        {184, {kStrikeOut, kPower}},
        {32, {kGroundDouble, kPower}},
        {192, {kGroundDouble, kPower}},
        {0, {kAllOther, kPower}},
        {104, {kAllOther, kPower}},
        {48, {kAllOther, kRunnerAdvances}},
        {80, {kAllOther, kRunnerAdvances, kSacFly}},
        {88, {kAllOther, kSacFly}},
        {200, {kAllOther}},
    };
    for (const Case& c : cases) {
        float w[kCategories] = {};
        addresultweight(w, c.code, 1.0f);
        for (int k = 0; k < kCategories; ++k) {
            const bool expected = std::find(c.in.begin(), c.in.end(), k) != c.in.end();
            EXPECT_EQ(w[k], expected ? 1.0f : 0.0f) << "code " << int(c.code) << " category " << k;
        }
    }
}

TEST(ResultWeights, AFixtureCardGivesTheHandWorkedWeightsOfBothSides) {
    newplayer c = plaincard();
    // Side 0: every cell of column 1 a home run: 36 108ths.
    for (int row = 0; row < 11; ++row) setcell(c, 0, 0, row, 160 | 3);
    // Roll 2 of column 2 split 13 of 20: single, then strikeout (k = 0).
    setcell(c, 0, 1, 0, 112, 13);
    c.b[card::kSplitSeconds + 0] = 184;
    // Roll 7 of column 3 split 10 of 20 (the second split cell, k = 1):
    // walk, then a double.
    setcell(c, 0, 2, 5, 168, 10);
    c.b[card::kSplitSeconds + 2] = 136;
    // A clutch mark on a strikeout (adds) and on a home run (takes away),
    // a diamond on roll 12 of column 2.
    setcell(c, 0, 1, 1, 184, 0x80);   // roll 3: 2 ways
    c.b[card::kFlags + 2 * 5] |= 0x80;  // column 1, roll 7 (home run): 6 ways
    setcell(c, 0, 1, 10, 8, 0x20);      // roll 12: 1 way
    // The injury cell on roll 7 of column 2: 6 ways.
    c.b[card::kInjury] = 11 + 5;

    ResultWeights w;
    cardresultweights(c, true, false, w);
    EXPECT_FLOAT_EQ(w[0][kHomeRun], 36);
    EXPECT_NEAR(w[0][kSingle], 0.65, 1e-5);
    EXPECT_NEAR(w[0][kStrikeOut], 0.35 + 2, 1e-5);
    EXPECT_NEAR(w[0][kWalk], 3, 1e-5);
    EXPECT_NEAR(w[0][kDouble], 3, 1e-5);
    EXPECT_NEAR(w[0][kOnBase], 36 + 0.65 + 3 + 3, 1e-4);
    EXPECT_NEAR(w[0][kClutch], 2 - 6, 1e-5);
    EXPECT_FLOAT_EQ(w[0][kDiamonds], 1);
    EXPECT_FLOAT_EQ(w[0][kInjury], 6);
    EXPECT_STREQ(injuryword(int(w[0][kInjury])), "Timebomb");
    EXPECT_NEAR(total(w[0]), 108, 1e-3) << "a side weighs 108";
    // Side 1 untouched: all other.
    EXPECT_FLOAT_EQ(w[1][kAllOther], 108);
    EXPECT_FLOAT_EQ(w[1][kHomeRun], 0);
    EXPECT_STREQ(injuryword(int(w[1][kInjury])), "Iron Man");
}

TEST(ResultWeights, TheSpecialCellReplacesItsCellOnlyWhenTheOptionIsOnAndUsesNoSplitSlot) {
    newplayer c = plaincard('P');
    setcell(c, 0, 0, 5, 160, 10);  // roll 7, 6 ways, split 10 (its own code and split unused when special)
    setcell(c, 0, 1, 0, 112, 20);  // roll 2, split 20: all single; its second result is k = 0
    c.b[card::kTriangle] = 5;
    c.b[card::kTriangleSecond] = 152;      // first result: triple
    c.b[card::kTriangleNumber] = 5;        // 5 of 20
    c.b[card::kSplitSeconds + 20] = 168;   // second result of the special cell: walk
    c.b[card::kSplitSeconds + 0] = 184;
    ResultWeights on, off;
    cardresultweights(c, false, true, on);
    EXPECT_NEAR(on[0][kTriple], 1.5, 1e-5);
    EXPECT_NEAR(on[0][kWalk], 4.5, 1e-5);
    EXPECT_FLOAT_EQ(on[0][kHomeRun], 0);
    EXPECT_NEAR(on[0][kSingle], 1, 1e-5) << "the split cell still takes slot 0";
    cardresultweights(c, false, false, off);
    EXPECT_NEAR(off[0][kHomeRun], 3, 1e-5) << "option off: an ordinary split cell (slot 0)";
    EXPECT_NEAR(off[0][kStrikeOut], 3, 1e-5);
    EXPECT_NEAR(off[0][kSingle], 1, 1e-5);
    EXPECT_NEAR(off[0][kWalk], 0, 1e-5);
}

TEST(ResultWeights, OutOfRangeBytesAreBoundedAndEverySideStillWeighs108) {
    // Eleven and twelve split cells on a side (room for ten second
    // results), split values past 20, an injury cell of 255, bullets of
    // 33 and more: the weights stay finite, and a side sums to 108.
    for (int splits : {11, 12, 33}) {
        newplayer c = plaincard('P');
        for (int cell = 0; cell < splits; ++cell) {
            c.b[card::kResults + 2 * cell] = 112;
            c.b[card::kFlags + 2 * cell] = 31;  // beyond 20 twentieths
        }
        for (int k = 0; k < 11; ++k) c.b[card::kSplitSeconds + 2 * k] = 184;
        c.b[card::kBulletsLeft] = 200;
        ResultWeights w;
        cardresultweights(c, false, true, w);
        for (int k = 0; k < kCategories; ++k) EXPECT_TRUE(std::isfinite(w[0][k]));
        EXPECT_NEAR(total(w[0]), 108, 1e-3) << splits;
        EXPECT_FLOAT_EQ(w[0][kStrikeOut], 0) << "a split value past 20 gives the whole cell to its own result";
        EXPECT_FLOAT_EQ(w[0][kInjury], 0);
    }
    // Random cards: whatever the bytes, no side weighs other than 108.
    std::mt19937 random(7);
    for (int n = 0; n < 200; ++n) {
        newplayer c{};
        for (uint8_t& b : c.b) b = uint8_t(random());
        ResultWeights w;
        cardresultweights(c, n % 2 == 0, n % 3 == 0, w);
        for (int s = 0; s < 2; ++s) {
            EXPECT_NEAR(total(w[s]), 108, 1e-3);
            for (int k = 0; k < kCategories; ++k) ASSERT_TRUE(std::isfinite(w[s][k]));
        }
    }
    EXPECT_STREQ(injuryword(-3), "Iron Man");
    EXPECT_STREQ(injuryword(40), "Timebomb");
}

TEST(NotebookText, DiceListsAndCapacities) {
    struct Dice {
        std::vector<int> rolls;
        const char* text;
    } dice[] = {{{}, "-"},          {{12}, "12"},           {{11, 12}, "11,12"},
                {{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "2-12"}, {{2, 3, 4, 7, 9, 10}, "2-4,7,9,10"}};
    for (const Dice& d : dice) {
        int32_t flags[12] = {};
        for (int r : d.rolls) flags[r - 2] = 1;
        EXPECT_EQ(dicelist(flags), d.text);
    }
    int32_t closing[12] = {};
    closing[10] = closing[11] = 1;
    EXPECT_EQ(dicelist(closing), "12") << "the closing flag never opens a run";
    struct Capacity {
        long value;
        const char* text;
    } capacities[] = {{56000, "56,000"}, {5600, "5,600"}, {560, "560"}, {10000, "10,000"}, {999, "999"}};
    for (const Capacity& c : capacities) EXPECT_EQ(capacitytext(c.value), c.text);
}

}  // namespace stats_figures_test
