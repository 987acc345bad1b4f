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
                 {scorebd::at::day, 2}, {scorebd::at::homeName, 6}, {scorebd::at::visitorName, 22},
                 {scorebd::at::homeRuns, 38}, {scorebd::at::visitorRuns, 39}, {SCH::at::status, 91},
                 {park::kNumber, 53},       {vgapark::at::check, 212},     {matchuprec::at::pitcherIndex, 4},
                 {endurerec::at::tired, 24},  {tobrik_rec::kStarters, 1791}, {tobrik_rec::kDepthCharts, 1191},
                 {card::kSplitSeconds, 229}, {card::kPitcherBalance, 85}, {leaguem::at::email, 2101},
                 {vgapark::at::foulSizes, 223}, {park::kFieldWidth, 60}};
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
    // Text by style, and the ratio in thousandths as the result.
    struct Quotient {
        float numerator, denominator;
        int width, style, flag;
        const char* text;
        int thousandths;
    } quotients[] = {
            {11, 40, 5, 1, 0, " .275", 275},           // batting average
            {3, 40, 5, 8, 0, " .075", 75},             // a pitcher's batting average
            {27 * 10, 3 * 70 + 1, 6, 3, 1, "  1.28", 1280},  // earned-run average over innings in thirds
            {197, 200, 6, 2, 0, " 0.985", 985},        // a rate below one keeps three decimals
            {0.36f + 0.45f, 1, 6, 2, 1, "  .810", 810},  // OB+Sl from two fractions, leading zero dropped
            {9 * 45, 36, 5, 2, 0, "11.25", 11250},     // per nine innings
            {100.2f, 1, 7, 5, 0, "  100.2", 100200},   // innings with two extra outs
            {5, 0, 4, 2, 0, "   -", 0},                // no denominator
    };
    for (const Quotient& q : quotients) {
        EXPECT_EQ(dividedisplay(q.numerator, q.denominator, q.width, q.style, out, q.flag), q.thousandths) << q.text;
        EXPECT_STREQ(out, q.text);
    }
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

// The season records, each filled through its accessors and dumped: every
// field lands on the byte the record's own layout gives it.
namespace season {

// Bytes of a record in the dump's form, "name@offset=value" lines.
template <class R>
std::string dumped(const R& r) {
    return r.dump();
}

TEST(SeasonRecords, ScheduleDayLinesUpWithItsFile) {
    SCH s;
    s.clear();
    s.set_transaction(1);
    s.setGame(0, 3, 7, 21, 2);   // night game of playoff round 2, played
    s.setGame(29, 12, 0, 0, -1); // last slot: held, club 0 at home
    EXPECT_EQ(dumped(s),
              "transaction@0=1\n"
              "visitors[0]@1=3\nvisitors[29]@30=12\n"
              "home[0]@31=7\n"
              "flag[0]@61=21\n"
              "status[0]@91=2\nstatus[29]@149=-1\n");
    EXPECT_EQ(s.b[1], 3);
    EXPECT_EQ(s.b[60], 0);  // slot 30's home club 0 sits at the end of the home block
    EXPECT_EQ(le::i16(s.b, 91 + 2 * 29), -1);
    EXPECT_TRUE(s.night(0));
    EXPECT_EQ(s.round(0), 2);
    // Slots between the two are empty, so the day's games end after the first.
    EXPECT_EQ(s.games(), 1);
    EXPECT_FALSE(s.empty(29));
}

TEST(SeasonRecords, LineScoreAndHeadToHead) {
    lsc l;
    l.clear();
    l.set_month(9);
    l.set_day(30);
    l.set_innings(11);
    l.set_home(4);
    l.set_visitors(29);
    l.set_homeRuns(5);
    l.set_visitorRuns(4);
    l.set_homeErrors(2);
    l.set_winner("R.Castellanos-Long");  // cut to 12 letters
    l.set_winnerWins(14);
    l.set_saves(31);
    l.set_loserLosses(9);
    EXPECT_EQ(dumped(l),
              "month@0=9\nday@2=30\ninnings@4=11\nhome@6=4\nvisitors@8=29\nhomeRuns@10=5\nvisitorRuns@12=4\n"
              "homeHits@14=0\nvisitorHits@16=0\nhomeErrors@18=2\nvisitorErrors@20=0\n"
              "winner@22=\"R.Castellano\"\nwinnerWins@35=14\nwinnerLosses@37=0\nsaver@39=\"\"\nsaves@52=31\n"
              "loser@54=\"\"\nloserWins@67=0\nloserLosses@69=9\n");
    EXPECT_EQ(l.b[34], 0);  // the name's terminator stays inside its 13 bytes

    leaguest h;
    h.clear();
    h.addWin(2, 5);
    h.addWin(2, 5);
    h.addWin(29, 0);
    h.addWin(30, 0);  // no such club: nothing written
    EXPECT_EQ(h.b[4 + 30 * 2 + 5], 2);
    EXPECT_EQ(h.b[4 + 30 * 29 + 0], 1);
    EXPECT_EQ(h.gamesPlayed(), 3);
    EXPECT_EQ(h.winsOver(5, 2), 0);
}

TEST(SeasonRecords, StatisticsRecordHeadAndBothForms) {
    playerst s;
    s.clear();
    s.set_year(1987);
    s.set_type('P');
    s.set_abbrev("NYM");
    s.set_multiTeam(3);
    s.set_initial('D');
    s.set_lastName("Gooden");
    s.set_status('A');
    s.set_injuryDays(4);
    s.set_games(33);
    // The head at the statistics record's bytes.
    EXPECT_EQ(le::u16(s.b, 1), 1987);
    EXPECT_EQ(s.b[3], 'P');
    EXPECT_STREQ(reinterpret_cast<const char*>(s.b + 4), "NYM");
    EXPECT_EQ(s.b[9], 3);
    EXPECT_EQ(s.b[10], 'D');
    EXPECT_STREQ(reinterpret_cast<const char*>(s.b + 11), "Gooden");
    EXPECT_EQ(s.b[27], 'A');
    EXPECT_EQ(s.b[28], 4);
    EXPECT_EQ(s.b[29], 33);
    // Pitcher figures, 16-bit ones at odd offsets.
    struct Case {
        size_t at, width;
        int value;
        void (*set)(playerst&, int);
    } cases[] = {
        {30, 1, 35, [](playerst& r, int v) { r.set_starts(v); }},
        {31, 2, 150, [](playerst& r, int v) { r.set_runSupport(v); }},
        {36, 1, 1, [](playerst& r, int v) { r.set_saves(v); }},
        {43, 1, 17, [](playerst& r, int v) { r.set_won(v); }},
        {44, 1, 9, [](playerst& r, int v) { r.set_lost(v); }},
        {45, 2, 268, [](playerst& r, int v) { r.set_innings(v); }},
        {47, 1, 2, [](playerst& r, int v) { r.set_thirds(v); }},
        {50, 2, 79, [](playerst& r, int v) { r.set_earnedRuns(v); }},
        {58, 2, 101, [](playerst& r, int v) { r.set_pitHitsVsL(v); }},
        {61, 2, 33, [](playerst& r, int v) { r.set_pitWalksVsL(v); }},
        {71, 2, 140, [](playerst& r, int v) { r.set_pitHitsVsR(v); }},
        {77, 2, 151, [](playerst& r, int v) { r.set_pitStrikeoutsVsR(v); }},
        {84, 1, 70, [](playerst& r, int v) { r.set_pitcherAtBats(v); }},
        {92, 1, 12, [](playerst& r, int v) { r.set_injuryTotal(v); }},
    };
    for (auto& c : cases) {
        playerst r = s;
        c.set(r, c.value);
        EXPECT_EQ(c.width == 1 ? r.b[c.at] : le::u16(r.b, c.at), c.value) << c.at;
        for (size_t i = 30; i < playerst::kSize; ++i)
            if (i < c.at || i >= c.at + c.width) { EXPECT_EQ(r.b[i], 0) << c.at << " spills into " << i; }
    }
    // Batter lines against left- and right-handers.
    playerst b = s;
    b.set_type('B');
    b.set_atBatsVsL(120);
    b.set_hitsVsL(33);
    b.set_strikeoutsVsL(20);
    b.set_atBatsVsR(400);
    b.set_hitsVsR(121);
    b.set_runs(88);
    b.set_totalChances(301);
    EXPECT_EQ(le::u16(b.b, 39), 120);
    EXPECT_EQ(le::u16(b.b, 41), 33);
    EXPECT_EQ(b.b[49], 20);
    EXPECT_EQ(b.b[50], 0);  // strikeouts are one byte: pinch hits stay clear
    EXPECT_EQ(le::u16(b.b, 55), 400);
    EXPECT_EQ(le::u16(b.b, 57), 121);
    EXPECT_EQ(b.b[73], 88);
    EXPECT_EQ(le::u16(b.b, 87), 301);
    EXPECT_EQ(b.atBats(), 520);
    EXPECT_EQ(b.hits(), 154);
}

TEST(SeasonRecords, TeamRecordAndComputerManager) {
    teamst t;
    t.clear();
    t.set_won(90);
    t.set_lost(72);
    t.set_wonVsLeft(21);
    t.set_lastTen(9, 1);
    t.set_leftOnBase(1100);
    t.set_teamEarnedRunsAdjust(-3);
    t.set_runsGames(10, 4);
    t.set_oppRunsGames(0, 6);
    t.set_gamesPlayed(162);
    t.set_shutouts(14);
    t.set_runsAllowed(640);
    t.set_earnedRuns(590);
    t.set_stealsAgainst(131);
    const struct {
        size_t at;
        int value;
    } bytes[] = {{4, 90}, {5, 72}, {10, 21}, {27, 1}, {43, 253}, {60, 4}, {61, 6}, {76, 162}, {170, 14}};
    for (auto& c : bytes) EXPECT_EQ(t.b[c.at], c.value) << c.at;
    EXPECT_EQ(le::u16(t.b, 32), 1100);
    EXPECT_EQ(le::u16(t.b, 188), 640);
    EXPECT_EQ(le::u16(t.b, 190), 590);
    EXPECT_EQ(le::u16(t.b, 106), 131) << "the opponents' steals";

    newteamctrl c;
    c.clear();
    c.set_reliefHook(6);
    c.setTendency(0, 4);
    c.setTendency(3, 1);
    c.set_closerUsage(1);
    c.set_pinchPercent(19);
    c.set_sacrificeDh(1);
    c.setPreset(4, 8, 77, 9);
    c.set_presetNames(4, "Lefty lineup");
    EXPECT_EQ(c.b[236], 6);
    EXPECT_EQ(c.hook(), -1);
    EXPECT_EQ(c.b[237], 4);
    EXPECT_EQ(c.b[240], 1);
    EXPECT_EQ(c.b[241], 1);
    EXPECT_EQ(c.b[242], 19);
    EXPECT_EQ(c.b[248], 1);
    EXPECT_EQ(c.b[59 + 44], 77);
    EXPECT_EQ(c.b[104 + 44], 9);
    EXPECT_STREQ(reinterpret_cast<const char*>(c.b + 153 + 60), "Lefty lineup");
    // The tendencies lie beyond the preset names, which end at 227.
    EXPECT_GE(newteamctrl::at::reliefHook, newteamctrl::at::presetNames + 5 * 15);
}

TEST(SeasonRecords, GameLogEntriesAndMiscRecord) {
    batlogentry b;
    b.clear();
    b.set_day(200);
    b.set_team(0);
    b.set_opponent(7);
    b.set_atBatsVsR(4);
    b.set_hitsVsR(2);
    b.set_steals(1);
    EXPECT_EQ(dumped(b), "day@0=200\nteam@1=0\nopponent@2=7\ninnings@3=0\natBatsVsL@4=0\natBatsVsR@5=4\nhitsVsL@6=0\n"
                         "hitsVsR@7=2\nwalks@8=0\nstrikeouts@9=0\nhomeRuns@10=0\nruns@11=0\nrbi@12=0\nsteals@13=1\n");
    pitlogentry p;
    p.clear();
    p.set_outs(27);
    p.set_save(1);
    EXPECT_EQ(p.b[4], 27);
    EXPECT_EQ(p.b[13], 1);

    // A log whose 180 entries are all used has no end mark; the next game
    // drops the oldest.
    auto log = std::make_unique<batterlog>();
    log->clear();
    EXPECT_EQ(log->count(), 0);
    for (int g = 0; g < 181; ++g) {
        batlogentry e;
        e.clear();
        e.set_day(g % 250);
        e.set_team(0);  // club 0 against club 3 is a real game
        e.set_opponent(3);
        log->append(e);
    }
    EXPECT_EQ(log->count(), 180);
    EXPECT_EQ(log->games[0].day(), 1);
    EXPECT_EQ(log->games[179].day(), 180);

    miscst m;
    m.clear();
    m.set_initial('T');
    m.set_lastName("Gwynn");
    m.addField(9, 0, 150);  // games in right field
    m.addField(1, 7, 1);    // a pitcher's triple play
    m.addField(10, 0, 1);   // no position 10
    m.set_wins(1, 3);
    m.set_earnedRuns(0, 60);
    EXPECT_EQ(m.b[8], 'T');
    EXPECT_STREQ(reinterpret_cast<const char*>(m.b + 9), "Gwynn");
    EXPECT_EQ(le::u16(m.b, 9 + 16 * 9), 150);
    EXPECT_EQ(le::u16(m.b, 25 + 14), 1);
    EXPECT_EQ(le::u16(m.b, 701), 3);
    EXPECT_EQ(le::u16(m.b, 715), 60);
    EXPECT_EQ(le::u16(m.b, 169), 0);  // fielding ends before the holds
}

TEST(SeasonRecords, IndexesOutsideAFieldReadZeroAndWriteNothing) {
    SCH s;
    s.clear();
    s.set_status(30, 99);
    s.set_visitors(-1, 5);
    for (uint8_t v : s.b) EXPECT_EQ(v, 0);
    EXPECT_EQ(s.status(30), 0);
    EXPECT_EQ(s.home(-4), 0);
}

}  // namespace season
