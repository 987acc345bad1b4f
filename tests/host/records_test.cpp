// Record sizes and the offsets the screens and dialogs read and write: each
// named accessor lands on the byte its record fixes.
#include <gtest/gtest.h>

#include <cstring>

#include "host/host.h"

namespace {

TEST(Records, Sizes) {
    struct Case {
        const char* name;
        size_t size, want;
    } cases[] = {{"newplayer", sizeof(newplayer), 251}, {"TEAMINFO", sizeof(TEAMINFO), 41},
                 {"leaguei", sizeof(leaguei), 4209},    {"leaguem", sizeof(leaguem), 2201},
                 {"playentry", sizeof(playentry), 14},  {"vgapark", sizeof(vgapark), 232},
                 {"baserec", sizeof(baserec), 12},      {"endurerec", sizeof(endurerec), 26},
                 {"pitchrec", sizeof(pitchrec), 6},     {"fielderrec", sizeof(fielderrec), 5},
                 {"playerst", sizeof(playerst), 96},    {"statblock", sizeof(statblock), 1 + 77 * 96},
                 {"newteamctrl", sizeof(newteamctrl), 251}, {"supertobrik", sizeof(supertobrik), 2041},
                 {"teamst", sizeof(teamst), 245},       {"prodmatchrec", sizeof(prodmatchrec), 32}};
    for (auto& c : cases) EXPECT_EQ(c.size, c.want) << c.name;
    // Arrays of records keep their stride: no padding between them.
    EXPECT_EQ(sizeof newbatter, 2u * 35 * 251);
    EXPECT_EQ(sizeof newpitcher, 2u * 25 * 251);
    EXPECT_EQ(sizeof bases, 4u * 12);
    EXPECT_EQ(sizeof playstack[0], 14u);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(leagueinfo.team(1)) - leagueinfo.b, 1413 + 41);
}

TEST(Records, OptionAndLeagueOffsets) {
    struct Case {
        size_t got, want;
    } cases[] = {{opts::kRules, 2},         {opts::kDice, 9},           {opts::kSplits, 12},
                 {opts::kLeagueGame, 13},   {opts::kHomeHuman, 16},     {opts::kPbpDelay, 27},
                 {opts::kFlightDelay, 31},  {opts::kFatigueRule, 35},   {opts::kAutoplayEvents, 112},
                 {opts::kToolbar, 142},     {opts::kOldStyle, 147},     {opts::kNoBallparkEntry, 148},
                 {opts::kBallparkEffects, 182}, {opts::kClutch, 184},   {opts::kEntryMode, 194},
                 {opts::kPbpLevel, 198},    {opts::kPbpColor, 215},     {opts::kCardsDuringGame, 224},
                 {league::kName, 4},        {league::kStarted, 1307},   {league::kEntryMode, 1346},
                 {league::kFlightDelay, 1357}, {league::kAutoplayWhat, 1378}, {league::kAutoplayEvents, 1389},
                 {league::kTeams, 1413},    {league::kLockName, 3855},  {league::kLockByte, 3870},
                 {league::kDesignatedHitter, 4149}, {team_entry::kName, 3}, {team_entry::kAbbrev, 19},
                 {scoreboard_rec::kDay, 2}, {scoreboard_rec::kHomeName, 6}, {scoreboard_rec::kVisitorName, 22},
                 {scoreboard_rec::kHomeRuns, 38}, {scoreboard_rec::kVisitorRuns, 39}, {SCH::at::status, 91},
                 {park::kNumber, 53},       {vga_rec::kCheck, 212},     {matchup_rec::kPitcherIndex, 4},
                 {endure_rec::kTired, 24}};
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

newplayer blank_card(char kind) {
    newplayer c;
    c.clear();
    c.b[card::kKind] = static_cast<uint8_t>(kind);
    return c;
}

TEST(Records, CardFieldsDecode) {
    newplayer c = blank_card('B');
    c.b[41] = 0xC0 | (5 << 3) | (2 << 1);  // switch hitter, steal AA, bunt B
    c.b[42] = (1 << 6) | 0x20 | 17;        // hit and run C, superior steal, running 17
    c.b[48] = 0x9F;                        // outfield arm -7, catcher arm -1
    c.b[51] = (6 << 4) | 4;                // shortstop, range 4
    c.b[52] = 0xF0;                        // empty slot
    le::put16(c.b, 72, 300);
    EXPECT_EQ(c.bats(), 3u);
    EXPECT_EQ(c.steal(), 5u);
    EXPECT_EQ(c.bunt(), 2u);
    EXPECT_EQ(c.hitAndRun(), 1u);
    EXPECT_TRUE(c.superiorSteal());
    EXPECT_EQ(c.running(), 17u);
    EXPECT_EQ(c.outfieldArm(), -7);
    EXPECT_EQ(c.catcherArm(), -1);
    EXPECT_EQ(c.slotPosition(0), 6u);
    EXPECT_EQ(c.slotRange(0), 4u);
    EXPECT_EQ(c.slotPosition(1), 15u);
    EXPECT_EQ(c.average(), 300);
    EXPECT_TRUE(c.isBatter());
    EXPECT_TRUE(blank_card('T').isBatter());
    EXPECT_TRUE(blank_card('U').isPitcher());

    newplayer p = blank_card('P');
    p.b[49] = 0x80 | 0x40 | 0x1E;  // throws left, hold -2
    p.b[53] = (7 << 4) | 3;
    p.b[67] = 12;
    p.b[75] = 255;
    EXPECT_TRUE(p.throwsLeft());
    EXPECT_EQ(p.hold(), -2);
    EXPECT_EQ(p.starterEndurance(), 7u);
    EXPECT_EQ(p.reliefEndurance(), 3u);
    EXPECT_TRUE(p.isBullet(0, 12));
    EXPECT_FALSE(p.isBullet(1, 12));
}

TEST(Records, LeadOutTableAndPower) {
    newplayer c = blank_card('B');
    // Total 2: lead bit 43.7, out bit 44.4; total 7: lead 43.2, out 45.7.
    c.b[43] = 0x80 | 0x04;
    c.b[44] = 0x10;
    c.b[45] = 0x02;  // power N against left-handers, W against right-handers
    EXPECT_EQ(c.leadOut(2), 'O');  // both bits: out
    EXPECT_EQ(c.leadOut(7), 'L');
    EXPECT_EQ(c.leadOut(12), 0);
    EXPECT_EQ(c.leadOut(13), 0);
    EXPECT_EQ(c.power(0), 'N');
    EXPECT_EQ(c.power(1), 'W');
}

TEST(Records, CardAreaCellsAlternateSides) {
    newplayer c = blank_card('B');
    int cell = newplayer::cell(2, 5);  // column 3, total 7
    EXPECT_EQ(cell, 27);
    c.setResult(1, cell, 20, 0);
    c.setFlags(0, cell, 0x80 | 3);
    EXPECT_EQ(c.b[89 + 2 * 27 + 1], 20 << 3);
    EXPECT_EQ(c.b[155 + 2 * 27], 0x83);
    EXPECT_EQ(c.splitNumber(0, cell), 3u);
    c.b[229 + 2 * 4 + 1] = 0x71;
    EXPECT_EQ(c.splitSecond(1, 4), 0x71);
}

TEST(Records, TextFieldsStayInsideTheirBytes) {
    newplayer c = blank_card('B');
    le::puttext(c.b, card::kFirstName, card::kNameSize, "Bartholomew-Alexander");
    EXPECT_EQ(c.b[card::kFirstName + 15], 0);
    EXPECT_EQ(c.b[card::kLastName], 0);  // the next field is untouched
    std::memset(c.b + card::kLastName, 'x', card::kNameSize);  // no terminator at all
    char out[40];
    c.lastName(out, sizeof out);
    EXPECT_EQ(std::strlen(out), 16u);
    char small[4];
    c.lastName(small, sizeof small);
    EXPECT_STREQ(small, "xxx");
}

TEST(Records, AGameRatingNeverShowsInTheFirstName) {
    newplayer c = blank_card('B');
    le::puttext(c.b, card::kFirstName, card::kNameSize, "Maximilianusxyzw");
    for (int rating : {0, int('Q'), -3}) {
        c.b[card::kGameRating] = uint8_t(rating);
        char out[40];
        c.firstName(out, sizeof out);
        EXPECT_STREQ(out, "Maximilianusxyz") << rating;
    }
}

TEST(CardGrid, CellTextAndLabel) {
    newplayer c = blank_card('P');
    int cell = newplayer::cell(0, 9);  // total 11
    c.setResult(0, cell, 14, 2);
    c.setFlags(0, cell, 0x80 | 2);
    c.b[card::kSplitSeconds] = static_cast<uint8_t>((17 << 3) | 1);
    c.b[card::kBulletsLeft] = static_cast<uint8_t>(cell);
    for (int i = 1; i < 8; ++i) c.b[card::kBulletsLeft + i] = 255;
    c.b[card::kInjury] = 255;
    c.b[card::kTriangle] = 255;
    formatcardgrid(&c, 0, 0, 9);
    // A single is an outfield result: fielder 2 is the centre fielder.
    EXPECT_STREQ(gridstring[0][0][9], "$Si(cf)@2/DO(lf)");
    EXPECT_STREQ(gridhead[0][0][9], "vL 11-");
    EXPECT_STREQ(resultcodetext((20 << 3)), "HR");
    EXPECT_STREQ(resultcodetext((4 << 3) | 6), "gb(ss)A");
    EXPECT_STREQ(resultcodetext((17 << 3) | 5), "DO");
    EXPECT_STREQ(resultcodetext((4 << 3) | 7), "gbA");
    formatcardgrid(&c, 2, 0, 0);  // out of range: nothing written, no crash
}

TEST(DisplayText, NumbersAndQuotients) {
    char out[kDisplayTextMax];
    numberdisplay(1, out);
    EXPECT_STREQ(out, "1st");
    numberdisplay(12, out);
    EXPECT_STREQ(out, "12th");
    numberdisplay(23, out);
    EXPECT_STREQ(out, "23rd");
    dividedisplay(27, 81, 5, 3, out, 1);
    EXPECT_STREQ(out, " .333");
    dividedisplay(5, 0, 4, 2, out, 0);
    EXPECT_STREQ(out, "   -");
    dividedisplay(11, 40, 5, 1, out, 0);  // a batting average
    EXPECT_STREQ(out, " .275");
    formatbalance(out, -3, 0);
    EXPECT_STREQ(out, "3L");
    formatbalance(out, 0, 1);
    EXPECT_STREQ(out, " E");
    std::strcpy(out, "ab");
    buildprint(42, 4, out);
    EXPECT_STREQ(out, "ab  42");
    // Appending to msg may use all of msg, and stops at its end.
    std::memset(msg, 'x', kMsgSize - 3);
    msg[kMsgSize - 3] = 0;
    buildprint(12345, 8, msg);
    EXPECT_EQ(std::strlen(msg), kMsgSize - 1);
}

}  // namespace
