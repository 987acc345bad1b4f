// League records: the league record with its club table, its extension, the
// option block, the schedule day, the scoreboard record of the club
// highlight files, the ballpark, the weather and the park location record.
#pragma once

#include "host/le.h"
#include "host/record_decl.h"

// One club: 41 bytes, in the league's club table and in the game's
// `battlers` (0 home, 1 visitors). A division of 0 is an empty slot.
#define DOVO_TEAMINFO_FIELDS(X)  \
    X(year, U16, 0, 1)           \
    X(division, U8, 2, 1)        \
    X(name, Text<16>, 3, 1)      \
    X(abbrev, Text<4>, 19, 1)    \
    X(nickname, Text<16>, 23, 1) \
    X(wins, U8, 39, 1)           \
    X(losses, U8, 40, 1)

struct TEAMINFO {
    DOVO_RECORD(41, DOVO_TEAMINFO_FIELDS)
    bool inUse() const { return division() != 0; }
    void name(char* out, size_t n) const { le::gettext(b, at::name, 16, out, n); }
    void abbrev(char* out, size_t n) const { le::gettext(b, at::abbrev, 4, out, n); }
    void nickname(char* out, size_t n) const { le::gettext(b, at::nickname, 16, out, n); }
    // The club's won-lost record of the season, kept with its league games.
    void setRecord(int won, int lost) {
        set_wins(uint8_t(won < 0 ? 0 : won > 255 ? 255 : won));
        set_losses(uint8_t(lost < 0 ? 0 : lost > 255 ? 255 : lost));
    }
};
static_assert(sizeof(TEAMINFO) == 41);

namespace team_entry {
inline constexpr size_t kYear = TEAMINFO::at::year;
inline constexpr size_t kDivision = TEAMINFO::at::division;
inline constexpr size_t kName = TEAMINFO::at::name;
inline constexpr size_t kAbbrev = TEAMINFO::at::abbrev;
inline constexpr size_t kNickname = TEAMINFO::at::nickname;
inline constexpr size_t kWins = TEAMINFO::at::wins;
inline constexpr size_t kLosses = TEAMINFO::at::losses;
}  // namespace team_entry

// The league record (4209 bytes): its name and structure, the season's
// start, the game rules, the play options the games copy, the club table
// (30 x TEAMINFO), the commissioner's lock, the sub-leagues and divisions,
// and which clubs use the designated hitter. The lock name's 16 bytes end
// on the lock byte. The division counts are indexed by division (1..10).
#define DOVO_LEAGUEI_FIELDS(X)                  \
    X(year, U16, 1, 1)                          \
    X(type, U8, 3, 1)                           \
    X(name, Text<21>, 4, 1)                     \
    X(abbrev, Text<3>, 25, 1)                   \
    X(divisions, U8, 28, 1)                     \
    X(startedGames, U16, 1307, 1)               \
    X(gamesPerTeam, U8, 1309, 1)                \
    X(firstMonth, U8, 1314, 1)                  \
    X(firstDay, U8, 1315, 1)                    \
    X(firstYear, U16, 1316, 1)                  \
    X(firstWeekday, U8, 1318, 1)                \
    X(ruleLevel, U8, 1321, 1)                   \
    X(parkCode, U8, 1322, 1)                    \
    X(stealing, U8, 1323, 1)                    \
    X(strategy, U8, 1324, 1)                    \
    X(miscRules, U8, 1325, 1)                   \
    X(fatigue, U8, 1326, 1)                     \
    X(injuries, U8, 1327, 1)                    \
    X(closer, U8, 1328, 1)                      \
    X(groundballA, U8, 1329, 1)                 \
    X(maxRules, U8, 1330, 12)                   \
    X(homeLineup, U8, 1342, 1)                  \
    X(visitorLineup, U8, 1343, 1)               \
    X(autoMinor, U8, 1344, 1)                   \
    X(overUse, U8, 1345, 1)                     \
    X(entryMode, U8, 1346, 1)                   \
    X(pbpLevel, U8, 1347, 1)                    \
    X(showFlight, U8, 1348, 1)                  \
    X(boardInfo, U8, 1349, 1)                   \
    X(trivia, U16, 1350, 1)                     \
    X(news, U16, 1352, 1)                       \
    X(pbpTest, U8, 1354, 1)                     \
    X(homeHuman, U8, 1355, 1)                   \
    X(visitorHuman, U8, 1356, 1)                \
    X(flightDelay, F32, 1357, 1)                \
    X(pbpDelay, F32, 1361, 1)                   \
    X(dice, U8, 1365, 1)                        \
    X(diceDelay, U8, 1366, 1)                   \
    X(diceStop, U8, 1367, 1)                    \
    X(splits, U8, 1368, 1)                      \
    X(crowd, U8, 1369, 1)                       \
    X(music, U8, 1370, 1)                       \
    X(diceSounds, U8, 1371, 1)                  \
    X(batCrack, U8, 1372, 1)                    \
    X(homeRunSound, U8, 1373, 1)                \
    X(vendor, U8, 1374, 1)                      \
    X(soundByte, U8, 1375, 1)                   \
    X(autoplayWhen, U8, 1376, 1)                \
    X(autoplayWhere, U8, 1377, 1)               \
    X(autoplayWhat, U8, 1378, 1)                \
    X(autoTrades, U8, 1379, 1)                  \
    X(daysOff, U8, 1380, 1)                     \
    X(viewScores, U8, 1381, 1)                  \
    X(resultFiles, U8, 1382, 1)                 \
    X(subsets, U8, 1383, 4)                     \
    X(savePbp, U8, 1387, 1)                     \
    X(computerManager, U8, 1388, 1)             \
    X(autoplayEvents, Text<16>, 1389, 1)        \
    X(encyclopedia, Text<8>, 1405, 1)           \
    X(teams, U8, 1413, 30 * 41)                 \
    X(moreMaxRules, U8, 3835, 14)               \
    X(lockName, Text<16>, 3855, 1)              \
    X(lockByte, U8, 3870, 1)                    \
    X(formatVersion, U8, 3871, 1)               \
    X(edited, U8, 3873, 1)                      \
    X(subleagues, U8, 3874, 1)                  \
    X(subleagueNames, Text<21>, 3875, 6)        \
    X(subleagueAbbrevs, Text<3>, 4001, 6)       \
    X(divisionTeams, U8, 4018, 11)              \
    X(divisionNames, Text<11>, 4029, 10)        \
    X(divisionSubleague, U8, 4139, 10)          \
    X(designatedHitter, U8, 4149, 30)

struct leaguei {
    DOVO_RECORD(4209, DOVO_LEAGUEI_FIELDS)
    void name(char* out, size_t n) const { le::gettext(b, at::name, 21, out, n); }
    void abbrev(char* out, size_t n) const { le::gettext(b, at::abbrev, 3, out, n); }
    // Club slot 0..29 (no bounds beyond that).
    TEAMINFO* team(int slot) { return reinterpret_cast<TEAMINFO*>(b + at::teams + sizeof(TEAMINFO) * slot); }
    const TEAMINFO* team(int slot) const {
        return reinterpret_cast<const TEAMINFO*>(b + at::teams + sizeof(TEAMINFO) * slot);
    }
    bool started() const { return startedGames() != 0; }
    bool usesDh(int slot) const { return b[at::designatedHitter + slot] != 0; }
};
static_assert(sizeof(leaguei) == 4209);

namespace league {
inline constexpr size_t kYear = leaguei::at::year;
inline constexpr size_t kType = leaguei::at::type;  // 'P' a playoff league
inline constexpr size_t kName = leaguei::at::name;
inline constexpr size_t kNameSize = 21;
inline constexpr size_t kAbbrev = leaguei::at::abbrev;
inline constexpr size_t kDivisions = leaguei::at::divisions;
inline constexpr size_t kStarted = leaguei::at::startedGames;
inline constexpr size_t kGamesPerTeam = leaguei::at::gamesPerTeam;
inline constexpr size_t kFirstMonth = leaguei::at::firstMonth;
inline constexpr size_t kFirstDay = leaguei::at::firstDay;
inline constexpr size_t kFirstYear = leaguei::at::firstYear;
inline constexpr size_t kFirstWeekday = leaguei::at::firstWeekday;  // 0 Monday .. 6 Sunday
// The game rules: the level, then one byte per rule family.
inline constexpr size_t kRuleLevel = leaguei::at::ruleLevel;  // 0 advanced .. 3 maximum
inline constexpr size_t kParkCode = leaguei::at::parkCode;  // units: 0 none, 1 ballpark, 2 and weather; +10 clutch off
inline constexpr size_t kStealing = leaguei::at::stealing;
inline constexpr size_t kStrategy = leaguei::at::strategy;
inline constexpr size_t kMiscRules = leaguei::at::miscRules;
inline constexpr size_t kFatigue = leaguei::at::fatigue;  // 2: fatigue and pitch count
inline constexpr size_t kInjuries = leaguei::at::injuries;
inline constexpr size_t kCloser = leaguei::at::closer;
inline constexpr size_t kGroundballA = leaguei::at::groundballA;
inline constexpr size_t kMaxRules = leaguei::at::maxRules;
inline constexpr int kMaxRuleCount = 12;
inline constexpr size_t kHomeLineup = leaguei::at::homeLineup;
inline constexpr size_t kVisitorLineup = leaguei::at::visitorLineup;
inline constexpr size_t kAutoMinor = leaguei::at::autoMinor;
inline constexpr size_t kOverUse = leaguei::at::overUse;
inline constexpr size_t kEntryMode = leaguei::at::entryMode;
inline constexpr size_t kPbpLevel = leaguei::at::pbpLevel;
inline constexpr size_t kShowFlight = leaguei::at::showFlight;
inline constexpr size_t kBoardInfo = leaguei::at::boardInfo;
inline constexpr size_t kTrivia = leaguei::at::trivia;
inline constexpr size_t kNews = leaguei::at::news;
inline constexpr size_t kPbpTest = leaguei::at::pbpTest;
inline constexpr size_t kHomeHuman = leaguei::at::homeHuman;
inline constexpr size_t kVisitorHuman = leaguei::at::visitorHuman;
inline constexpr size_t kFlightDelay = leaguei::at::flightDelay;
inline constexpr size_t kPbpDelay = leaguei::at::pbpDelay;
inline constexpr size_t kDice = leaguei::at::dice;
inline constexpr size_t kDiceDelay = leaguei::at::diceDelay;
inline constexpr size_t kDiceStop = leaguei::at::diceStop;
inline constexpr size_t kSplits = leaguei::at::splits;
inline constexpr size_t kCrowd = leaguei::at::crowd;  // 0 none, 1 after at-bats, 2 always
inline constexpr size_t kMusic = leaguei::at::music;  // 3 on, 2 off
inline constexpr size_t kDiceSounds = leaguei::at::diceSounds;
inline constexpr size_t kBatCrack = leaguei::at::batCrack;
inline constexpr size_t kHomeRunSound = leaguei::at::homeRunSound;
inline constexpr size_t kVendor = leaguei::at::vendor;
inline constexpr size_t kSoundByte = leaguei::at::soundByte;  // not edited by the dialogs
inline constexpr size_t kAutoplayWhen = leaguei::at::autoplayWhen;
inline constexpr size_t kAutoplayWhere = leaguei::at::autoplayWhere;
inline constexpr size_t kAutoplayWhat = leaguei::at::autoplayWhat;
inline constexpr size_t kAutoTrades = leaguei::at::autoTrades;
inline constexpr size_t kDaysOff = leaguei::at::daysOff;
inline constexpr size_t kViewScores = leaguei::at::viewScores;
inline constexpr size_t kResultFiles = leaguei::at::resultFiles;
inline constexpr size_t kSubsets = leaguei::at::subsets;
inline constexpr size_t kSavePbp = leaguei::at::savePbp;
inline constexpr size_t kComputerManager = leaguei::at::computerManager;
// Its bits: the clubs' "Super Tobrik" bullpen logic, and their lineup
// substitutions by the depth charts.
inline constexpr uint8_t kUseBullpenLogic = 1, kUseLineupSubs = 2;
// "Minor Leaguers" (the autoMinor byte, which the game copies into the
// option block's rosterMode): minor leaguers may play; the 40/25 method
// (25 men before September, the minor leaguers with them from September);
// minor leaguers may not play; the computer makes the clubs' transactions.
enum MinorsRule : uint8_t { kMinorsEligible = 0, kFortyTwentyFive = 1, kMinorsIneligible = 2, kAutomaticTransactions = 3 };
// "Overusage" (the overUse byte): how the computer treats a tired or
// overused player, in the byte's units, with kExtraStarts more for "Allow
// Extra GS For Certain Pitchers" (the rotation's first starter may start
// one game short of his rest). Fully control: never used. Try to limit:
// used only when nobody else can be. Ignore: rest is not checked.
enum OveruseRule : uint8_t { kFullyControlOveruse = 0, kTryToLimitOveruse = 1, kIgnoreOveruse = 2 };
inline constexpr uint8_t kExtraStarts = 10;
// The byte's rule (units other than 0 and 2 read as "Try to limit") and its
// extra starts; the byte of a rule and the extra starts.
constexpr OveruseRule overuserule(uint8_t byte) {
    const int rule = byte % kExtraStarts;
    return rule == kFullyControlOveruse ? kFullyControlOveruse : rule == kIgnoreOveruse ? kIgnoreOveruse : kTryToLimitOveruse;
}
constexpr bool extrastarts(uint8_t byte) { return byte >= kExtraStarts; }
constexpr uint8_t overusebyte(OveruseRule rule, bool extra) { return uint8_t(rule + (extra ? kExtraStarts : 0)); }
inline constexpr size_t kAutoplayEvents = leaguei::at::autoplayEvents;
inline constexpr size_t kEncyclopedia = leaguei::at::encyclopedia;  // the encyclopedia file's name
inline constexpr size_t kTeams = leaguei::at::teams;
inline constexpr int kMaxTeams = 30;
inline constexpr size_t kMoreMaxRules = leaguei::at::moreMaxRules;
inline constexpr int kMoreMaxRuleCount = 14;
inline constexpr size_t kLockName = leaguei::at::lockName;
inline constexpr size_t kLockByte = leaguei::at::lockByte;
inline constexpr size_t kEdited = leaguei::at::edited;
inline constexpr size_t kSubleagues = leaguei::at::subleagues;
inline constexpr size_t kSubleagueNames = leaguei::at::subleagueNames;
inline constexpr size_t kSubleagueAbbrevs = leaguei::at::subleagueAbbrevs;
inline constexpr size_t kDivisionTeams = leaguei::at::divisionTeams;  // + d: the clubs of division d (1..10)
inline constexpr int kMaxDivisionTeams = 14;
inline constexpr size_t kDivisionNames = leaguei::at::divisionNames;
inline constexpr size_t kDivisionSubleague = leaguei::at::divisionSubleague;
inline constexpr size_t kDesignatedHitter = leaguei::at::designatedHitter;
// The club table's end, and where sub-league i's name and abbreviation and
// division i's name (each from 0) lie.
inline constexpr size_t kTeamsEnd = kTeams + sizeof(TEAMINFO) * kMaxTeams;
constexpr size_t subleagueNameAt(int i) { return kSubleagueNames + 21 * size_t(i); }
constexpr size_t subleagueAbbrevAt(int i) { return kSubleagueAbbrevs + 3 * size_t(i); }
constexpr size_t divisionNameAt(int i) { return kDivisionNames + 11 * size_t(i); }
}  // namespace league

// The commissioner's lock: the lock byte is 1 and the lock name is the
// league's key (compared without regard to case), so that a copy of a
// locked league under another key is not locked.
inline bool leaguelockedas(const leaguei& l, const char* key) {
    if (l.b[league::kLockByte] != 1 || !key) return false;
    for (size_t i = 0; i < 16; ++i) {
        unsigned char a = l.b[league::kLockName + i], k = static_cast<unsigned char>(key[i]);
        if (a >= 'A' && a <= 'Z') a = static_cast<unsigned char>(a - 'A' + 'a');
        if (k >= 'A' && k <= 'Z') k = static_cast<unsigned char>(k - 'A' + 'a');
        if (a != k) return false;
        if (a == 0) return true;
    }
    return true;
}
static_assert(league::kTeamsEnd <= league::kMoreMaxRules);
static_assert(league::kMoreMaxRules + league::kMoreMaxRuleCount <= league::kLockName);
static_assert(league::kMaxRules + league::kMaxRuleCount == league::kHomeLineup);

// The league record's extension (2201 bytes): the commissioner, the
// umpire crews (16 crews of 4, 8 crews to a sub-league), the two league
// presidents, the web site and the e-mail address.
#define DOVO_LEAGUEM_FIELDS(X)          \
    X(commissioner, Text<20>, 660, 1)   \
    X(umpires, Text<20>, 681, 64)       \
    X(president1, Text<20>, 1961, 1)    \
    X(president2, Text<20>, 1981, 1)    \
    X(webSite, Text<100>, 2001, 1)      \
    X(email, Text<100>, 2101, 1)

struct leaguem {
    DOVO_RECORD(2201, DOVO_LEAGUEM_FIELDS)
};

namespace league_more {
// Umpire k (0..3) of crew c (0..7) of sub-league s.
constexpr size_t umpireAt(int s, int c, int k) { return leaguem::at::umpiresAt(4 * (s * 8 + c) + k); }
}  // namespace league_more

static_assert(sizeof(leaguem) == 2201);

// The installation's option block: program switches and the running game's
// working copies of the league's play options.
// The installation's option block (256 bytes): program switches and the
// running game's working copies of the league's play options. The twelve
// on/off rules (203..214) include the automatic hold (204) and the
// starter's park information (210).
#define DOVO_OPT_FIELDS(X)              \
    X(release, U8, 0, 1)                \
    X(rules, U8, 2, 1)                  \
    X(music, U8, 8, 1)                  \
    X(dice, U8, 9, 1)                   \
    X(diceDelay, U8, 10, 1)             \
    X(diceStop, U8, 11, 1)              \
    X(splits, U8, 12, 1)                \
    X(leagueGame, U8, 13, 1)            \
    X(dhRule, U8, 14, 1)                \
    X(resultFiles, U8, 15, 1)           \
    X(homeHuman, U8, 16, 1)             \
    X(visitorHuman, U8, 17, 1)          \
    X(autoplayWhen, U8, 23, 1)          \
    X(autoplayWhere, U8, 24, 1)         \
    X(homeLineup, U8, 25, 1)            \
    X(visitorLineup, U8, 26, 1)         \
    X(pbpDelay, F32, 27, 1)             \
    X(flightDelay, F32, 31, 1)          \
    X(fatigueRule, U8, 35, 1)           \
    X(daysOff, U8, 36, 1)               \
    X(autoTrades, U8, 38, 1)            \
    X(autoplayEvents, Text<16>, 112, 1) \
    X(rosterMode, U8, 129, 1)           \
    X(showEndurance, U8, 130, 1)        \
    X(quarterFactor, U8, 134, 1)        \
    X(autoplayWhat, U8, 135, 1)         \
    X(crowd, U8, 136, 1)                \
    X(vendor, U8, 137, 1)               \
    X(batCrack, U8, 138, 1)             \
    X(soundByte, U8, 139, 1)            \
    X(diceSounds, U8, 140, 1)           \
    X(homeRunSound, U8, 141, 1)         \
    X(toolbar, U8, 142, 1)              \
    X(colorHeadings, U8, 143, 1)        \
    X(boldHeadings, U8, 144, 1)         \
    X(saveFormatting, U8, 145, 1)       \
    X(alsoHtml, U8, 146, 1)             \
    X(oldStyle, U8, 147, 1)             \
    X(noBallparkEntry, U8, 148, 1)      \
    X(viewScores, U8, 149, 1)           \
    X(moreOnOffRules, U8, 150, 14)      \
    X(playoffRound, U8, 179, 1)         \
    X(injuryRest, U16, 180, 1)          \
    X(ballparkEffects, U16, 182, 1)     \
    X(clutch, U16, 184, 1)              \
    X(specialCells, U16, 186, 1)        \
    X(savePbp, U8, 188, 1)              \
    X(bullpenLogic, U8, 189, 1)         \
    X(news, U16, 190, 1)                \
    X(trivia, U16, 192, 1)              \
    X(entryMode, U8, 194, 1)            \
    X(showFlight, U8, 195, 1)           \
    X(boardInfo, U8, 196, 1)            \
    X(pbpTest, U8, 197, 1)              \
    X(pbpLevel, U8, 198, 1)             \
    X(subsets, U8, 199, 4)              \
    X(onOffRules, U8, 203, 12)          \
    X(autoHold, U8, 204, 1)             \
    X(starterParkInfo, U8, 210, 1)      \
    X(pbpColor, U32, 215, 1)            \
    X(pbpBackColor, U32, 219, 1)        \
    X(cardsInNotebook, U8, 223, 1)      \
    X(cardsDuringGame, U8, 224, 1)

struct opt {
    DOVO_RECORD(256, DOVO_OPT_FIELDS)
    uint8_t byte(size_t at) const { return b[at]; }
    uint16_t word(size_t at) const { return le::u16(b, at); }
};
static_assert(sizeof(opt) == 256);

namespace opts {
inline constexpr size_t kRelease = opt::at::release;  // the program's release
inline constexpr size_t kRules = opt::at::rules;
inline constexpr size_t kMusic = opt::at::music;
// The music byte (copied from the league record's byte 1370) is 3 for on
// and 2 for off; readers test for 3.
inline constexpr uint8_t kMusicOn = 3;
inline constexpr size_t kDice = opt::at::dice;
inline constexpr size_t kDiceDelay = opt::at::diceDelay;
inline constexpr size_t kDiceStop = opt::at::diceStop;
inline constexpr size_t kSplits = opt::at::splits;
inline constexpr size_t kLeagueGame = opt::at::leagueGame;
inline constexpr size_t kDhRule = opt::at::dhRule;
inline constexpr size_t kResultFiles = opt::at::resultFiles;
inline constexpr size_t kHomeHuman = opt::at::homeHuman;
inline constexpr size_t kVisitorHuman = opt::at::visitorHuman;
inline constexpr size_t kAutoplayWhen = opt::at::autoplayWhen;
inline constexpr size_t kAutoplayWhere = opt::at::autoplayWhere;
inline constexpr size_t kHomeLineup = opt::at::homeLineup;
inline constexpr size_t kVisitorLineup = opt::at::visitorLineup;
inline constexpr size_t kPbpDelay = opt::at::pbpDelay;
inline constexpr size_t kFlightDelay = opt::at::flightDelay;
inline constexpr size_t kFatigueRule = opt::at::fatigueRule;
inline constexpr size_t kDaysOff = opt::at::daysOff;
inline constexpr size_t kAutoTrades = opt::at::autoTrades;
inline constexpr size_t kAutoplayEvents = opt::at::autoplayEvents;
inline constexpr size_t kRosterMode = opt::at::rosterMode;
inline constexpr size_t kShowEndurance = opt::at::showEndurance;  // the field shows the pitcher's endurance left
inline constexpr size_t kQuarterFactor = opt::at::quarterFactor;  // 0 allows the quarter factor of the usage adjustment
inline constexpr size_t kAutoplayWhat = opt::at::autoplayWhat;
inline constexpr size_t kCrowd = opt::at::crowd;
inline constexpr size_t kVendor = opt::at::vendor;
inline constexpr size_t kBatCrack = opt::at::batCrack;
inline constexpr size_t kSoundByte = opt::at::soundByte;
inline constexpr size_t kDiceSounds = opt::at::diceSounds;
inline constexpr size_t kHomeRunSound = opt::at::homeRunSound;
inline constexpr size_t kToolbar = opt::at::toolbar;
inline constexpr size_t kColorHeadings = opt::at::colorHeadings;
inline constexpr size_t kBoldHeadings = opt::at::boldHeadings;
inline constexpr size_t kSaveFormatting = opt::at::saveFormatting;
inline constexpr size_t kAlsoHtml = opt::at::alsoHtml;
inline constexpr size_t kOldStyle = opt::at::oldStyle;
// The statistics windows read the old-style byte as a monochrome display:
// no colours of their own.
inline constexpr size_t kMonochrome = kOldStyle;
inline constexpr size_t kNoBallparkEntry = opt::at::noBallparkEntry;
inline constexpr size_t kViewScores = opt::at::viewScores;
inline constexpr size_t kMoreOnOffRules = opt::at::moreOnOffRules;  // 150.. the further on/off rules, one byte each
inline constexpr size_t kInjuryRest = opt::at::injuryRest;
inline constexpr size_t kBallparkEffects = opt::at::ballparkEffects;
inline constexpr size_t kClutch = opt::at::clutch;
inline constexpr size_t kSpecialCells = opt::at::specialCells;
inline constexpr size_t kSavePbp = opt::at::savePbp;
inline constexpr size_t kBullpenLogic = opt::at::bullpenLogic;
inline constexpr size_t kNews = opt::at::news;
inline constexpr size_t kTrivia = opt::at::trivia;
inline constexpr size_t kEntryMode = opt::at::entryMode;
inline constexpr size_t kShowFlight = opt::at::showFlight;
inline constexpr size_t kBoardInfo = opt::at::boardInfo;
inline constexpr size_t kPbpTest = opt::at::pbpTest;
inline constexpr size_t kPbpLevel = opt::at::pbpLevel;
inline constexpr size_t kSubsets = opt::at::subsets;  // 199..202
inline constexpr size_t kOnOffRules = opt::at::onOffRules;  // 203..214 the twelve on/off rules, one byte each
inline constexpr size_t kStarterParkInfo = opt::at::starterParkInfo;
inline constexpr size_t kPbpColor = opt::at::pbpColor;  // a colour
inline constexpr size_t kPbpBackColor = opt::at::pbpBackColor;  // the play-by-play background
inline constexpr size_t kCardsInNotebook = opt::at::cardsInNotebook;
inline constexpr size_t kCardsDuringGame = opt::at::cardsDuringGame;
}  // namespace opts
static_assert(opts::kCardsDuringGame < opt::kSize);

// One schedule day of the league's "%s.sch": the transaction flag, then 30
// game slots (visiting and home club slot, the game flag, the status). A
// slot whose clubs are both 0 is empty; a day's games run from the first
// slot to the first empty one. The flag's units digit is 0 for a day game,
// 1 for a night game; its tens digit the playoff round (0 none). Status -1
// hold, 0 the computer plays it, 1 played by hand, 2 and above played
// (line score record status - 3 of "%s.LSC", or the league game number + 2
// when the engine played it). The date of a day is not in the record: it
// follows from the league's first day (figurescheduleday).
#define DOVO_SCH_FIELDS(X)      \
    X(transaction, U8, 0, 1)    \
    X(visitors, I8, 1, 30)      \
    X(home, I8, 31, 30)         \
    X(flag, I8, 61, 30)         \
    X(status, I16, 91, 30)

namespace sched {
inline constexpr int kSlots = 30;
inline constexpr int kDays = 250;
}  // namespace sched

struct SCH {
    DOVO_RECORD(151, DOVO_SCH_FIELDS)
    bool empty(int g) const { return visitors(g) == 0 && home(g) == 0; }
    // Games of the day: the slots before the first empty one.
    int games() const {
        int g = 0;
        while (g < sched::kSlots && !empty(g)) ++g;
        return g;
    }
    bool night(int g) const { return flag(g) % 10 != 0; }
    int round(int g) const { return flag(g) / 10; }
    // Fills slot g with a game; clears it with both clubs 0.
    void setGame(int g, int visiting, int homeClub, int gameFlag, int gameStatus) {
        set_visitors(g, visiting);
        set_home(g, homeClub);
        set_flag(g, gameFlag);
        set_status(g, gameStatus);
    }
    void clearSlot(int g) { setGame(g, 0, 0, 0, 0); }
};
static_assert(sizeof(SCH) == 151);

// The line score record of "%s.LSC": one game reported or played, appended
// in order; the status of its schedule slot is its number in the file + 3.
#define DOVO_LSC_FIELDS(X)          \
    X(month, I16, 0, 1)             \
    X(day, I16, 2, 1)               \
    X(innings, I16, 4, 1)           \
    X(home, I16, 6, 1)              \
    X(visitors, I16, 8, 1)          \
    X(homeRuns, I16, 10, 1)         \
    X(visitorRuns, I16, 12, 1)      \
    X(homeHits, I16, 14, 1)         \
    X(visitorHits, I16, 16, 1)      \
    X(homeErrors, I16, 18, 1)       \
    X(visitorErrors, I16, 20, 1)    \
    X(winner, Text<13>, 22, 1)      \
    X(winnerWins, I16, 35, 1)       \
    X(winnerLosses, I16, 37, 1)     \
    X(saver, Text<13>, 39, 1)       \
    X(saves, I16, 52, 1)            \
    X(loser, Text<13>, 54, 1)       \
    X(loserWins, I16, 67, 1)        \
    X(loserLosses, I16, 69, 1)

struct lsc {
    DOVO_RECORD(71, DOVO_LSC_FIELDS)
};
static_assert(sizeof(lsc) == 71);

// The league's statistics record: the head-to-head table, the wins of club
// slot t against club slot o at byte 4 + 30 t + o. The sum of the table is
// the number of league games played.
#define DOVO_LEAGUEST_FIELDS(X) \
    X(wins, U8, 4, 900)

struct leaguest {
    DOVO_RECORD(937, DOVO_LEAGUEST_FIELDS)
    static constexpr int kClubs = 30;
    int winsOver(int t, int o) const {
        return t < 0 || o < 0 || t >= kClubs || o >= kClubs ? 0 : wins(kClubs * t + o);
    }
    void addWin(int t, int o) {
        if (t < 0 || o < 0 || t >= kClubs || o >= kClubs) return;
        set_wins(kClubs * t + o, wins(kClubs * t + o) + 1);
    }
    long gamesPlayed() const {
        long n = 0;
        for (int i = 0; i < kClubs * kClubs; ++i) n += wins(i);
        return n;
    }
};
static_assert(sizeof(leaguest) == 937);

// One scoreboard record of a club highlight file "%s.H%d": a game of the
// club, innings by innings or final.
// The scoreboard record (80 bytes) of the club highlight files: the
// inning (its number, or 'F' when final) and half, the schedule day and
// league game number, the clubs' names, runs, hits and errors, the outs,
// and the runs by inning of both clubs (2 x 15, 255 not played).
#define DOVO_SCOREBD_FIELDS(X)      \
    X(inning, U8, 0, 1)             \
    X(half, U8, 1, 1)               \
    X(day, I16, 2, 1)               \
    X(gameNumber, I16, 4, 1)        \
    X(homeName, Text<16>, 6, 1)     \
    X(visitorName, Text<16>, 22, 1) \
    X(homeRuns, U8, 38, 1)          \
    X(visitorRuns, U8, 39, 1)       \
    X(homeHits, U8, 40, 1)          \
    X(visitorHits, U8, 41, 1)       \
    X(homeErrors, U8, 42, 1)        \
    X(visitorErrors, U8, 43, 1)     \
    X(outs, U8, 44, 1)              \
    X(line, U8, 45, 30)

struct scorebd {
    DOVO_RECORD(80, DOVO_SCOREBD_FIELDS)
    bool final() const { return inning() == 'F'; }
    void homeName(char* out, size_t n) const { le::gettext(b, at::homeName, 16, out, n); }
    void visitorName(char* out, size_t n) const { le::gettext(b, at::visitorName, 16, out, n); }
};
static_assert(sizeof(scorebd) == 80);

// A ballpark.
// The ballpark record (64 bytes). A club's park made with the club has
// mark 99 and the club's year. The park's singles and home run factors
// (25..28) are copied into the weather record (3..6). The weather table
// holds, by month and time of day, four columns (June to August day and
// night, the other months day and night) of three bytes (average, bad,
// good) that total 20 when the park uses weather; the condition effects
// are average, bad and good, each a left and a right byte, singles then
// home runs. The number is the park's code, which names its pictures
// (bp%03d); the field width is the field view's.
#define DOVO_BPARK_FIELDS(X)        \
    X(mark, U8, 0, 1)               \
    X(year, U16, 1, 1)              \
    X(name, Text<21>, 3, 1)         \
    X(weatherApplies, U8, 24, 1)    \
    X(leftSingles, U8, 25, 1)       \
    X(rightSingles, U8, 26, 1)      \
    X(leftHomeRuns, U8, 27, 1)      \
    X(rightHomeRuns, U8, 28, 1)     \
    X(weatherTable, U8, 29, 12)     \
    X(conditionSingles, U8, 41, 6)  \
    X(conditionHomeRuns, U8, 47, 6) \
    X(number, U16, 53, 1)           \
    X(anthem, U8, 55, 1)            \
    X(doubles, U8, 56, 1)           \
    X(triples, U8, 57, 1)           \
    X(fieldWidth, U32, 60, 1)

struct bpark {
    DOVO_RECORD(64, DOVO_BPARK_FIELDS)
    void name(char* out, size_t n) const { le::gettext(b, at::name, 21, out, n); }
};
static_assert(sizeof(bpark) == 64);

namespace park {
inline constexpr size_t kMark = bpark::at::mark;
inline constexpr uint8_t kNewParkMark = 99;
inline constexpr size_t kYear = bpark::at::year;
inline constexpr size_t kName = bpark::at::name;
inline constexpr size_t kWeatherApplies = bpark::at::weatherApplies;
inline constexpr size_t kLeftSingles = bpark::at::leftSingles;
inline constexpr size_t kWeatherTable = bpark::at::weatherTable;
inline constexpr int kWeatherColumns = 4;
inline constexpr int kWeatherTotal = 20;
inline constexpr size_t kNumber = bpark::at::number;
inline constexpr size_t kAnthem = bpark::at::anthem;
inline constexpr size_t kDoubles = bpark::at::doubles;
inline constexpr size_t kTriples = bpark::at::triples;
inline constexpr size_t kFieldWidth = bpark::at::fieldWidth;
}  // namespace park

// The club information record "%s.I%d" (608 bytes): the average and the
// capacity attendance, the names of the club's fifteen people (manager,
// coaches, staff, owner, broadcasters; 20 bytes each), its web site and its
// e-mail address.
namespace team_more {
inline constexpr size_t kNameSize = 20;
inline constexpr int kPeople = 15;
}  // namespace team_more

#define DOVO_TEAMMORE_FIELDS(X)          \
    X(attendance, U32, 0, 1)             \
    X(capacity, U32, 4, 1)               \
    X(people, Text<20>, 8, 15)           \
    X(webSite, Text<100>, 408, 1)        \
    X(email, Text<100>, 508, 1)

struct newteammore {
    DOVO_RECORD(608, DOVO_TEAMMORE_FIELDS)
    // The name at a byte (8, 28, ... 288), cut to its 20 bytes.
    void person(size_t at, char* out, size_t n) const { le::gettext(b, at, team_more::kNameSize, out, n); }
};
static_assert(sizeof(newteammore) == 608);

// The weather of the coming game; the park bytes are copies of the
// ballpark's singles and home run factors.
#define DOVO_WEATHER_FIELDS(X)    \
    X(computed, U8, 0, 1)         \
    X(night, U8, 1, 1)            \
    X(monthClass, U8, 2, 1)       \
    X(parkBytes, U8, 3, 4)        \
    X(text, Text<25>, 7, 1)

struct weatherrec {
    DOVO_RECORD(32, DOVO_WEATHER_FIELDS)
};
static_assert(sizeof(weatherrec) == 32);

// The park's field record (232 bytes): 53 points of the field's outline
// (x, y), a check field that names the park (kCheckOffset + kCheckDivisor
// * park number), our own flags (bit 0 a night picture), and what the club
// notebook's ballpark page shows: the surface (nonzero grass, zero turf),
// the stadium (0 open air, 1 domed, 2 retractable dome), the distances
// from the left field line to the right field line, the wall heights in
// the same order, and the foul territory sizes (0 to 3). The page's bytes
// lie among the points' bytes.
#define DOVO_VGAPARK_FIELDS(X) \
    X(points, I16, 0, 2 * 53)  \
    X(surface, U8, 151, 1)     \
    X(stadium, U8, 152, 1)     \
    X(distances, I16, 163, 7)  \
    X(check, I16, 212, 1)      \
    X(flags, U8, 214, 1)       \
    X(heights, I8, 216, 7)     \
    X(foulSizes, I8, 223, 5)

namespace vga_rec {
inline constexpr int kPoints = 53;
inline constexpr int kWallPlaces = 7, kFoulPlaces = 5;
inline constexpr int kCheckOffset = 1234;
inline constexpr int kCheckDivisor = 7;
}  // namespace vga_rec

struct vgapark {
    DOVO_RECORD(232, DOVO_VGAPARK_FIELDS)
    int16_t x(int k) const { return points(2 * k); }
    int16_t y(int k) const { return points(2 * k + 1); }
    void setPoint(int k, int x, int y) {
        set_points(2 * k, x);
        set_points(2 * k + 1, y);
    }
    bool grass() const { return surface() != 0; }
    int16_t distance(int i) const { return distances(i); }
    int8_t height(int i) const { return heights(i); }
    int8_t foulSize(int i) const { return foulSizes(i); }
    // The park number the check field names (-1 when it names none).
    int checkedPark() const {
        int v = check() - vga_rec::kCheckOffset;
        return v >= 0 && v % vga_rec::kCheckDivisor == 0 ? v / vga_rec::kCheckDivisor : -1;
    }
};
static_assert(sizeof(vgapark) == 232);

static_assert(4 * vga_rec::kPoints <= vgapark::at::check);
static_assert(vgapark::at::foulSizes + vga_rec::kFoulPlaces <= sizeof(vgapark));
