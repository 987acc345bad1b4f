// The one vocabulary of results: a card cell's code reads the same in the
// card grid as everywhere else, the play results carry the numbers of the
// host's own texts, and the league's usage rules come back from their byte
// as they were put in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/host.h"
#include "host/result_codes.h"

namespace {

namespace cr = cardresult;

TEST(ResultCodes, EveryCodeReadsAsTheCardGridShowsIt) {
    for (int c = 0; c < 256; ++c) {
        const uint8_t code = uint8_t(c);
        const std::string grid = resultcodetext(c);
        if (cr::kind(code) >= cr::kKinds) {
            EXPECT_EQ(grid, "?" + std::to_string(cr::kind(code))) << c;
            EXPECT_EQ(cr::text(code), "") << c;
        } else {
            EXPECT_EQ(grid, cr::text(code)) << c;
        }
    }
    struct Case {
        int kind, fielder;
        const char* text;
    };
    // Outfield kinds name an outfielder, the rest an infielder; a fielder
    // without a label leaves the hole empty.
    const Case cases[] = {{cr::kGroundA, 6, "gb(ss)A"},  {cr::kChartFly, 3, "FB(rf)X"}, {cr::kWalk, 2, "WALK"},
                          {cr::kSingle, 2, "Si(cf)"},    {cr::kFlyC, 2, "fb(cf)C"},    {cr::kGroundBPlus, 1, "g(p)B+"},
                          {cr::kLineOut, 4, "lo(2b)"},   {cr::kDouble, 5, "DO"},       {cr::kGroundA, 7, "gbA"},
                          {cr::kStrikeout, 0, "K"},      {cr::kLineMax, 3, "lmax"}};
    for (const Case& c : cases) EXPECT_EQ(cr::text(cr::code(c.kind, c.fielder)), c.text) << c.kind;
}

TEST(ResultCodes, GroupsOfKinds) {
    const cr::Group want[cr::kKinds] = {
        cr::kOtherGroup,  cr::kOtherGroup,     cr::kOtherGroup,      cr::kOtherGroup,        cr::kGroundDoubleGroup,
        cr::kOtherGroup,  cr::kOtherGroup,     cr::kOtherGroup,      cr::kOtherGroup,        cr::kOtherGroup,
        cr::kOtherGroup,  cr::kOtherGroup,     cr::kOtherGroup,      cr::kOtherGroup,        cr::kSingleGroup,
        cr::kSingleGroup, cr::kSingleGroup,    cr::kDoubleGroup,     cr::kDoubleGroup,       cr::kTripleGroup,
        cr::kHomeRunGroup, cr::kWalkGroup,     cr::kHitByPitchGroup, cr::kStrikeoutGroup,    cr::kGroundDoubleGroup,
        cr::kOtherGroup};
    for (int k = 0; k < cr::kKinds; ++k) {
        EXPECT_EQ(cr::group(k), want[k]) << k;
        // Reaching base is the groups from the home run to the hit batsman.
        EXPECT_EQ(cr::onbase(k), want[k] >= cr::kHomeRunGroup && want[k] <= cr::kHitByPitchGroup) << k;
    }
    EXPECT_EQ(cr::group(31), cr::kOtherGroup);
}

// The play results' numbers are the host's texts, and the results that
// charge an error are the ones its texts call errors.
TEST(ResultCodes, PlayResultsAreTheHostsTexts) {
    for (int r = 1; r <= kPlayDescriptions; ++r)
        EXPECT_EQ(iserrorplay(r), std::strncmp(playdescriptions[r - 1], "Error", 5) == 0) << playdescriptions[r - 1];
    EXPECT_FALSE(iserrorplay(0));
    EXPECT_FALSE(iserrorplay(kPlayDescriptions + 1));
    struct Case {
        int result;
        const char* text;
    };
    const Case cases[] = {{R_SINGLE, "Single"},          {R_HOMER, "Home Run"},
                          {R_STRIKEOUT, "Strikeout"},    {R_ERROR3, "Error (3 bases)"},
                          {R_DOUBLEPLAY, "Double Play"}, {R_WILDPITCH, "Wild Pitch"},
                          {R_ERRTHROW, "Error on Throw"}, {R_FOULOUT, "Foul Out"},
                          {R_TRIPLEPLAY, "Triple Play"}, {R_ERRLINE, "Error on Line Drive"},
                          {R_PICKOFF, "Pickoff"},        {R_INTERFERENCE, "Catcher's Interference"},
                          {R_GROUNDRULE, "Ground Rule Double"}, {R_INSIDEPARK, "Inside-the-Park Home Run"},
                          {R_ERRRELAY, "Error on Relay"}, {R_RUNNEROUT, "Runner Out"}};
    for (const Case& c : cases) EXPECT_STREQ(playdescriptions[c.result - 1], c.text) << c.result;
}

// The overusage byte: the rule in the units, the extra starts as ten more;
// units the dialog never writes read as "try to limit".
TEST(UsageRules, OveruseByteRoundTrips) {
    for (league::OveruseRule rule : {league::kFullyControlOveruse, league::kTryToLimitOveruse, league::kIgnoreOveruse})
        for (bool extra : {false, true}) {
            const uint8_t byte = league::overusebyte(rule, extra);
            EXPECT_EQ(league::overuserule(byte), rule) << int(byte);
            EXPECT_EQ(league::extrastarts(byte), extra) << int(byte);
        }
    EXPECT_EQ(league::overusebyte(league::kIgnoreOveruse, true), 12);
    EXPECT_EQ(league::overuserule(3), league::kTryToLimitOveruse);
    EXPECT_EQ(league::overuserule(19), league::kTryToLimitOveruse);
    EXPECT_TRUE(league::extrastarts(19));
}

}  // namespace
