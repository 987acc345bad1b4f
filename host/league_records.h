// League records: the league record with its club table, its extension, the
// option block, the schedule day, the scoreboard record of the club
// highlight files, the ballpark, the weather and the park location record.
#pragma once

#include "host/le.h"
#include "host/record_decl.h"

// One club: 41 bytes, in the league's club table and in the game's
// `battlers` (0 home, 1 visitors).
namespace team_entry {
inline constexpr size_t kYear = 0;       // u16
inline constexpr size_t kDivision = 2;   // 1.. ; 0 = empty slot
inline constexpr size_t kName = 3;       // text, 16 bytes
inline constexpr size_t kAbbrev = 19;    // text, 4 bytes (3 letters)
inline constexpr size_t kNickname = 23;  // text, 16 bytes
inline constexpr size_t kWins = 39;
inline constexpr size_t kLosses = 40;
}  // namespace team_entry

struct TEAMINFO {
    DOVO_RECORD_BYTES(41)
    uint16_t year() const { return le::u16(b, team_entry::kYear); }
    uint8_t division() const { return b[team_entry::kDivision]; }
    bool inUse() const { return division() != 0; }
    void name(char* out, size_t n) const { le::gettext(b, team_entry::kName, 16, out, n); }
    void abbrev(char* out, size_t n) const { le::gettext(b, team_entry::kAbbrev, 4, out, n); }
    void nickname(char* out, size_t n) const { le::gettext(b, team_entry::kNickname, 16, out, n); }
    // The club's won-lost record of the season, kept with its league games.
    uint8_t wins() const { return b[team_entry::kWins]; }
    uint8_t losses() const { return b[team_entry::kLosses]; }
    void setRecord(int won, int lost) {
        b[team_entry::kWins] = uint8_t(won < 0 ? 0 : won > 255 ? 255 : won);
        b[team_entry::kLosses] = uint8_t(lost < 0 ? 0 : lost > 255 ? 255 : lost);
    }
};
static_assert(sizeof(TEAMINFO) == 41);

namespace league {
inline constexpr size_t kYear = 1;             // u16
inline constexpr size_t kType = 3;             // 'P' a playoff league
inline constexpr size_t kName = 4;             // text, 21 bytes
inline constexpr size_t kNameSize = 21;
inline constexpr size_t kAbbrev = 25;          // text, 3 bytes
inline constexpr size_t kDivisions = 28;
inline constexpr size_t kStarted = 1307;       // u16
inline constexpr size_t kGamesPerTeam = 1309;
inline constexpr size_t kFirstMonth = 1314;
inline constexpr size_t kFirstDay = 1315;
inline constexpr size_t kFirstYear = 1316;     // u16
inline constexpr size_t kFirstWeekday = 1318;  // 0 Monday .. 6 Sunday
// The game rules: the level, then one byte per rule family.
inline constexpr size_t kRuleLevel = 1321;     // 0 advanced .. 3 maximum
inline constexpr size_t kParkCode = 1322;      // units: 0 none, 1 ballpark, 2 and weather; +10 clutch off
inline constexpr size_t kStealing = 1323;
inline constexpr size_t kStrategy = 1324;
inline constexpr size_t kMiscRules = 1325;
inline constexpr size_t kFatigue = 1326;       // 2: fatigue and pitch count
inline constexpr size_t kInjuries = 1327;
inline constexpr size_t kCloser = 1328;
inline constexpr size_t kGroundballA = 1329;
inline constexpr size_t kMaxRules = 1330;      // 12 flags
inline constexpr int kMaxRuleCount = 12;
inline constexpr size_t kHomeLineup = 1342;
inline constexpr size_t kVisitorLineup = 1343;
inline constexpr size_t kAutoMinor = 1344;
inline constexpr size_t kOverUse = 1345;
inline constexpr size_t kEntryMode = 1346;
inline constexpr size_t kPbpLevel = 1347;
inline constexpr size_t kShowFlight = 1348;
inline constexpr size_t kBoardInfo = 1349;
inline constexpr size_t kTrivia = 1350;        // u16
inline constexpr size_t kNews = 1352;          // u16
inline constexpr size_t kPbpTest = 1354;
inline constexpr size_t kHomeHuman = 1355;
inline constexpr size_t kVisitorHuman = 1356;
inline constexpr size_t kFlightDelay = 1357;   // float
inline constexpr size_t kPbpDelay = 1361;      // float
inline constexpr size_t kDice = 1365;
inline constexpr size_t kDiceDelay = 1366;
inline constexpr size_t kDiceStop = 1367;
inline constexpr size_t kSplits = 1368;
inline constexpr size_t kCrowd = 1369;         // 0 none, 1 after at-bats, 2 always
inline constexpr size_t kMusic = 1370;         // 3 on, 2 off
inline constexpr size_t kDiceSounds = 1371;
inline constexpr size_t kBatCrack = 1372;
inline constexpr size_t kHomeRunSound = 1373;
inline constexpr size_t kVendor = 1374;
inline constexpr size_t kSoundByte = 1375;     // not edited by the dialogs
inline constexpr size_t kAutoplayWhen = 1376;
inline constexpr size_t kAutoplayWhere = 1377;
inline constexpr size_t kAutoplayWhat = 1378;
inline constexpr size_t kAutoTrades = 1379;
inline constexpr size_t kDaysOff = 1380;
inline constexpr size_t kViewScores = 1381;
inline constexpr size_t kResultFiles = 1382;
inline constexpr size_t kSubsets = 1383;       // 1383..1386
inline constexpr size_t kSavePbp = 1387;
inline constexpr size_t kComputerManager = 1388;
// Its bits: the clubs' "Super Tobrik" bullpen logic, and their lineup
// substitutions by the depth charts.
inline constexpr uint8_t kUseBullpenLogic = 1, kUseLineupSubs = 2;
inline constexpr size_t kAutoplayEvents = 1389;  // text, 16 bytes
inline constexpr size_t kEncyclopedia = 1405;  // text, 8 bytes: the encyclopedia file's name
inline constexpr size_t kTeams = 1413;         // 30 x TEAMINFO
inline constexpr int kMaxTeams = 30;
inline constexpr size_t kMoreMaxRules = 3835;  // 14 flags
inline constexpr int kMoreMaxRuleCount = 14;
inline constexpr size_t kLockName = 3855;      // text, 16 bytes
inline constexpr size_t kLockByte = 3870;
inline constexpr size_t kEdited = 3873;
inline constexpr size_t kSubleagues = 3874;
inline constexpr size_t kSubleagueNames = 3875;  // 6 x 21
inline constexpr size_t kSubleagueAbbrevs = 4001;  // 6 x 3
inline constexpr size_t kDivisionTeams = 4018;   // + d: the clubs of division d (1..10)
inline constexpr int kMaxDivisionTeams = 14;
inline constexpr size_t kDivisionNames = 4029;   // 10 x 11
inline constexpr size_t kDivisionSubleague = 4139;  // 10 x 1
inline constexpr size_t kDesignatedHitter = 4149;   // 30 x 1
// The club table's end, and where sub-league i's name and abbreviation and
// division i's name (each from 0) lie.
inline constexpr size_t kTeamsEnd = kTeams + sizeof(TEAMINFO) * kMaxTeams;
constexpr size_t subleagueNameAt(int i) { return kSubleagueNames + 21 * size_t(i); }
constexpr size_t subleagueAbbrevAt(int i) { return kSubleagueAbbrevs + 3 * size_t(i); }
constexpr size_t divisionNameAt(int i) { return kDivisionNames + 11 * size_t(i); }
}  // namespace league

struct leaguei {
    DOVO_RECORD_BYTES(4209)
    uint16_t year() const { return le::u16(b, league::kYear); }
    void name(char* out, size_t n) const { le::gettext(b, league::kName, league::kNameSize, out, n); }
    void abbrev(char* out, size_t n) const { le::gettext(b, league::kAbbrev, 3, out, n); }
    // Club slot 0..29 (no bounds beyond that).
    TEAMINFO* team(int slot) { return reinterpret_cast<TEAMINFO*>(b + league::kTeams + sizeof(TEAMINFO) * slot); }
    const TEAMINFO* team(int slot) const {
        return reinterpret_cast<const TEAMINFO*>(b + league::kTeams + sizeof(TEAMINFO) * slot);
    }
    bool started() const { return le::u16(b, league::kStarted) != 0; }
    bool usesDh(int slot) const { return b[league::kDesignatedHitter + slot] != 0; }
};
static_assert(sizeof(leaguei) == 4209);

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

namespace league_more {
inline constexpr size_t kCommissioner = 660;   // text, 20
inline constexpr size_t kUmpires = 681;        // 16 crews x 4 x 20
inline constexpr size_t kPresident1 = 1961;    // text, 20
inline constexpr size_t kPresident2 = 1981;    // text, 20
inline constexpr size_t kWebSite = 2001;       // text, 100
inline constexpr size_t kEmail = 2101;         // text, 100
// Umpire k (0..3) of crew c (0..7) of sub-league s.
constexpr size_t umpireAt(int s, int c, int k) { return kUmpires + 80 * size_t(s * 8 + c) + 20 * size_t(k); }
}  // namespace league_more

struct leaguem {
    DOVO_RECORD_BYTES(2201)
};
static_assert(sizeof(leaguem) == 2201);

// The installation's option block: program switches and the running game's
// working copies of the league's play options.
namespace opts {
inline constexpr size_t kRelease = 0;  // the program's release
inline constexpr size_t kRules = 2;
inline constexpr size_t kMusic = 8;
// The music byte (copied from the league record's byte 1370) is 3 for on
// and 2 for off; readers test for 3.
inline constexpr uint8_t kMusicOn = 3;
inline constexpr size_t kDice = 9;
inline constexpr size_t kDiceDelay = 10;
inline constexpr size_t kDiceStop = 11;
inline constexpr size_t kSplits = 12;
inline constexpr size_t kLeagueGame = 13;
inline constexpr size_t kDhRule = 14;
inline constexpr size_t kResultFiles = 15;
inline constexpr size_t kHomeHuman = 16;
inline constexpr size_t kVisitorHuman = 17;
inline constexpr size_t kAutoplayWhen = 23;
inline constexpr size_t kAutoplayWhere = 24;
inline constexpr size_t kHomeLineup = 25;
inline constexpr size_t kVisitorLineup = 26;
inline constexpr size_t kPbpDelay = 27;        // float
inline constexpr size_t kFlightDelay = 31;     // float
inline constexpr size_t kFatigueRule = 35;
inline constexpr size_t kDaysOff = 36;
inline constexpr size_t kAutoTrades = 38;
inline constexpr size_t kAutoplayEvents = 112; // text, 16
inline constexpr size_t kRosterMode = 129;
inline constexpr size_t kShowEndurance = 130;  // the field shows the pitcher's endurance left
inline constexpr size_t kQuarterFactor = 134;  // 0 allows the quarter factor of the usage adjustment
inline constexpr size_t kAutoplayWhat = 135;
inline constexpr size_t kCrowd = 136;
inline constexpr size_t kVendor = 137;
inline constexpr size_t kBatCrack = 138;
inline constexpr size_t kSoundByte = 139;
inline constexpr size_t kDiceSounds = 140;
inline constexpr size_t kHomeRunSound = 141;
inline constexpr size_t kToolbar = 142;
inline constexpr size_t kColorHeadings = 143;
inline constexpr size_t kBoldHeadings = 144;
inline constexpr size_t kSaveFormatting = 145;
inline constexpr size_t kAlsoHtml = 146;
inline constexpr size_t kOldStyle = 147;
// The statistics windows read the old-style byte as a monochrome display:
// no colours of their own.
inline constexpr size_t kMonochrome = kOldStyle;
inline constexpr size_t kNoBallparkEntry = 148;
inline constexpr size_t kViewScores = 149;
inline constexpr size_t kMoreOnOffRules = 150;  // 150.. the further on/off rules, one byte each
inline constexpr size_t kPlayoffRound = 179;
inline constexpr size_t kInjuryRest = 180;     // u16
inline constexpr size_t kBallparkEffects = 182;  // u16
inline constexpr size_t kClutch = 184;         // u16
inline constexpr size_t kSpecialCells = 186;   // u16
inline constexpr size_t kSavePbp = 188;
inline constexpr size_t kBullpenLogic = 189;
inline constexpr size_t kNews = 190;           // u16
inline constexpr size_t kTrivia = 192;         // u16
inline constexpr size_t kEntryMode = 194;
inline constexpr size_t kShowFlight = 195;
inline constexpr size_t kBoardInfo = 196;
inline constexpr size_t kPbpTest = 197;
inline constexpr size_t kPbpLevel = 198;
inline constexpr size_t kSubsets = 199;        // 199..202
inline constexpr size_t kOnOffRules = 203;     // 203..214 the twelve on/off rules, one byte each
inline constexpr size_t kAutoHold = 204;
inline constexpr size_t kStarterParkInfo = 210;
inline constexpr size_t kPbpColor = 215;       // u32 colour
inline constexpr size_t kPbpBackColor = 219;   // u32 the play-by-play background
inline constexpr size_t kCardsInNotebook = 223;
inline constexpr size_t kCardsDuringGame = 224;
}  // namespace opts

struct opt {
    DOVO_RECORD_BYTES(256)
    uint8_t byte(size_t at) const { return b[at]; }
    uint16_t word(size_t at) const { return le::u16(b, at); }
};
static_assert(sizeof(opt) == 256);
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
namespace scoreboard_rec {
inline constexpr size_t kInning = 0;      // inning number or 'F' (final)
inline constexpr size_t kHalf = 1;
inline constexpr size_t kDay = 2;         // i16 schedule day
inline constexpr size_t kGameNumber = 4;  // i16 league game number
inline constexpr size_t kHomeName = 6;    // text, 16
inline constexpr size_t kVisitorName = 22;  // text, 16
inline constexpr size_t kHomeRuns = 38;
inline constexpr size_t kVisitorRuns = 39;
inline constexpr size_t kHomeHits = 40;
inline constexpr size_t kVisitorHits = 41;
inline constexpr size_t kHomeErrors = 42;
inline constexpr size_t kVisitorErrors = 43;
inline constexpr size_t kOuts = 44;
inline constexpr size_t kLine = 45;       // 2 x 15 runs by inning (255 not played)
}  // namespace scoreboard_rec

struct scorebd {
    DOVO_RECORD_BYTES(80)
    uint8_t inning() const { return b[scoreboard_rec::kInning]; }
    bool final() const { return b[scoreboard_rec::kInning] == 'F'; }
    int16_t day() const { return le::i16(b, scoreboard_rec::kDay); }
    int16_t gameNumber() const { return le::i16(b, scoreboard_rec::kGameNumber); }
    void homeName(char* out, size_t n) const { le::gettext(b, scoreboard_rec::kHomeName, 16, out, n); }
    void visitorName(char* out, size_t n) const { le::gettext(b, scoreboard_rec::kVisitorName, 16, out, n); }
};
static_assert(sizeof(scorebd) == 80);

// A ballpark.
namespace park {
inline constexpr size_t kName = 3;        // text, 21
inline constexpr size_t kWeatherApplies = 24;
inline constexpr size_t kLeftSingles = 25;   // 25..28 copied into weather 3..6
inline constexpr size_t kRightSingles = 26;
inline constexpr size_t kLeftHomeRuns = 27;
inline constexpr size_t kRightHomeRuns = 28;
// Weather by month and time of day: four columns (June to August day and
// night, the other months day and night) of three bytes (average, bad,
// good) that total 20 when the park uses weather.
inline constexpr size_t kWeatherTable = 29;
inline constexpr int kWeatherColumns = 4;
inline constexpr int kWeatherTotal = 20;
// Singles and home run effects by condition: average, bad, good, each a
// left and a right byte, singles (41..46) then home runs (47..52).
inline constexpr size_t kConditionSingles = 41;
inline constexpr size_t kConditionHomeRuns = 47;
// A club's park made with the club: 99 here and the club's year at 1.
inline constexpr size_t kMark = 0;
inline constexpr uint8_t kNewParkMark = 99;
inline constexpr size_t kYear = 1;   // u16
inline constexpr size_t kNumber = 53;     // u16 the park's code: its pictures (bp%03d)
inline constexpr size_t kAnthem = 55;
inline constexpr size_t kDoubles = 56;
inline constexpr size_t kTriples = 57;
inline constexpr size_t kFieldWidth = 60;  // u32, the field view's width
}  // namespace park

struct bpark {
    DOVO_RECORD_BYTES(64)
    uint16_t number() const { return le::u16(b, park::kNumber); }
    void name(char* out, size_t n) const { le::gettext(b, park::kName, 21, out, n); }
};
static_assert(sizeof(bpark) == 64);

// The club information record "%s.I%d" (608 bytes): the average and the
// capacity attendance, the names of the club's fifteen people (manager,
// coaches, staff, owner, broadcasters; 20 bytes each), its web site and its
// e-mail address.
namespace team_more {
inline constexpr size_t kCapacity = 4;      // u32
inline constexpr size_t kManager = 8;       // texts of 20 bytes from here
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

// The weather of the coming game.
namespace weather_rec {
inline constexpr size_t kComputed = 0;
inline constexpr size_t kNight = 1;
inline constexpr size_t kMonthClass = 2;
inline constexpr size_t kParkBytes = 3;   // 3..6 copies of ballpark 25..28
inline constexpr size_t kText = 7;        // text, 25
}  // namespace weather_rec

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

// The park location record: points on the 640 x 442 ballpark picture (point
// k at bytes 4k, 4k+2, signed) and a check field at 212.
namespace vga_rec {
inline constexpr int kPoints = 53;
inline constexpr size_t kCheck = 212;     // i16
inline constexpr size_t kFlags = 214;     // our own: bit 0 night picture
// What the club notebook's ballpark page shows of the park.
inline constexpr size_t kSurface = 151;    // nonzero grass, zero turf
inline constexpr size_t kStadium = 152;    // 0 open air, 1 domed, 2 retractable dome
inline constexpr size_t kDistances = 163;  // 7 x i16, left field line to right field line
inline constexpr size_t kHeights = 216;    // 7 x i8, wall heights in the same order
inline constexpr size_t kFoulSizes = 223;  // 5 x i8, foul territory sizes 0 to 3
inline constexpr int kWallPlaces = 7, kFoulPlaces = 5;
// The check field holds kCheckOffset + kCheckDivisor * park number.
inline constexpr int kCheckOffset = 1234;
inline constexpr int kCheckDivisor = 7;
}  // namespace vga_rec

struct vgapark {
    DOVO_RECORD_BYTES(232)
    int16_t x(int k) const { return le::i16(b, 4 * k); }
    int16_t y(int k) const { return le::i16(b, 4 * k + 2); }
    void setPoint(int k, int x, int y) {
        le::put16(b, 4 * k, static_cast<uint16_t>(x));
        le::put16(b, 4 * k + 2, static_cast<uint16_t>(y));
    }
    int16_t check() const { return le::i16(b, vga_rec::kCheck); }
    bool grass() const { return b[vga_rec::kSurface] != 0; }
    uint8_t stadium() const { return b[vga_rec::kStadium]; }
    int16_t distance(int i) const { return le::i16(b, vga_rec::kDistances + 2 * size_t(i)); }
    int8_t height(int i) const { return static_cast<int8_t>(b[vga_rec::kHeights + size_t(i)]); }
    int8_t foulSize(int i) const { return static_cast<int8_t>(b[vga_rec::kFoulSizes + size_t(i)]); }
    // The park number the check field names (-1 when it names none).
    int checkedPark() const {
        int v = check() - vga_rec::kCheckOffset;
        return v >= 0 && v % vga_rec::kCheckDivisor == 0 ? v / vga_rec::kCheckDivisor : -1;
    }
};
static_assert(sizeof(vgapark) == 232);
static_assert(4 * vga_rec::kPoints <= vga_rec::kCheck);
static_assert(vga_rec::kFoulSizes + vga_rec::kFoulPlaces <= sizeof(vgapark));
