// The computer manager's settings of a club, where they lie: the roles and
// tendencies in the club's control record (newteamctrl, 251 bytes) and the
// bullpen logic, baserunning thresholds, depth charts and game starters in
// its computer-manager record (supertobrik, 2041 bytes); the category flags
// and removal rule in a player's card; and the host's text tables that name
// them. The editor, the bullpen and depth chart windows, the manager export
// and the engine all go through these names.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/card.h"
#include "host/export.h"
#include "host/game_records.h"

namespace teamctrl_rec {
// Seven starter slots: the key of slot i at kStarterKeys + i, its role (a
// position of `cmstartrelief`) at kStarterRoles + i.
inline constexpr size_t kStarterRoles = newteamctrl::at::starterRoles;
inline constexpr size_t kStarterKeys = newteamctrl::at::starterKeys;
inline constexpr int kStarterSlots = 7;
// The four reliever slots' keys, in slot order (7 to 10).
inline constexpr size_t kRelieverKeys[4] = {newteamctrl::at::seventhRelieversAt(0), newteamctrl::at::seventhRelieversAt(1),
                                            newteamctrl::at::ninthRelieversAt(0), newteamctrl::at::ninthRelieversAt(1)};
// The seven batter rows' keys, and the positions (2 to 9) of rows 3 to 6.
inline constexpr size_t kBatterKeys[7] = {
    newteamctrl::at::batterRolesAt(0), newteamctrl::at::batterRolesAt(1), newteamctrl::at::batterRolesAt(2),
    newteamctrl::at::firstPairAt(0),   newteamctrl::at::firstPairAt(1),   newteamctrl::at::secondPairAt(0),
    newteamctrl::at::secondPairAt(1)};
inline constexpr size_t kBatterPositions[4] = {
    newteamctrl::at::firstPairPositionsAt(0), newteamctrl::at::firstPairPositionsAt(1),
    newteamctrl::at::secondPairPositionsAt(0), newteamctrl::at::secondPairPositionsAt(1)};
// The twelve tendency rows' bytes, in row order (left column 0 to 5,
// right column 6 to 11). Row 4 is the relief hook (list position p stored
// as p - 1, position 0 as 6).
inline constexpr int kTendencyRows = 12;
inline constexpr size_t kTendencyBytes[kTendencyRows] = {
    newteamctrl::at::stealIntensity,  newteamctrl::at::buntIntensity,    newteamctrl::at::hitRunIntensity,
    newteamctrl::at::walkIntensity,   newteamctrl::at::reliefHook,       newteamctrl::at::closerUsage,
    newteamctrl::at::squeezeIntensity, newteamctrl::at::closerInning,    newteamctrl::at::pinchPercent,
    newteamctrl::at::restPercent,     newteamctrl::at::sacrificeDh,      newteamctrl::at::platoonPercent};
inline constexpr int kReliefHookRow = 4;
// The number of choices of each tendency row.
inline constexpr int kTendencyChoices[kTendencyRows] = {5, 5, 5, 5, 7, 2, 5, 5, 20, 20, 2, 20};
}  // namespace teamctrl_rec

namespace tobrik_rec {
// Fifteen pitching orders of 25 keys, fifteen names of 21 bytes, fifty
// bullpen lines of 7 bytes.
inline constexpr int kOrders = 15;
inline constexpr int kOrderSize = 25;
inline constexpr size_t kOrderNames = supertobrik::at::orderNames;
inline constexpr int kOrderNameSize = 21;
inline constexpr int kLines = 50;
inline constexpr int kLineSize = 7;
// Bytes of a bullpen line.
inline constexpr int kLineScoreFrom = 0, kLineScoreTo = 1, kLineOutsFrom = 2, kLineOutsTo = 3, kLineBatTypes = 4,
                     kLineSpare = 5, kLineOrder = 6;
inline constexpr uint8_t kAllBatTypes = 0xF8;
// Send thresholds: row r (situation 0 to 4), column c (0 to 5) at
// kBaserunning + 6 r + c; 0 "N/A", p = 1..21 a threshold of 5 (p - 1)
// percent.
inline constexpr size_t kBaserunning = supertobrik::at::baserunning;
inline constexpr int kBaserunningRows = 5, kBaserunningColumns = 6;
// Depth charts and no-rest lists of the five preset lineups.
inline constexpr int kPresets = 5;
inline constexpr int kNoRestSize = 9;
inline constexpr int kDepthChartSize = 120;
inline constexpr int kDepthLists = 8;
inline constexpr int kDepthListSize = 15;
}  // namespace tobrik_rec

// The card's bytes the computer manager reads (newplayer::at::): the first
// category table (categories, bit 7 entry 0), a pitcher's and a batter's
// second tables (pitcherCategories2, batterCategories2), "Do not let
// Tobrik remove" (bit 7 of starBalk), the removal rule (removal: runs in
// the high 4 bits, fatigue in the low 4), the endurance (starter high,
// relief low) and the eight fielding entries (fieldSlots, the position in
// the high 4 bits).

// The category groups the host's playersettings answers for, and the
// entries the game reads (entry e is bit 7 - e of the group's byte).
namespace cmcategory {
inline constexpr int kPitcher = 0, kBatter = 1, kPitcher2 = 2, kBatter2 = 3;
// First pitcher table.
inline constexpr int kAvoidLefties = 1, kAvoidRighties = 2, kSpecialist = 3, kOutAfterSix = 6, kEvenWhenTired = 7;
// Second pitcher table: a reliever out after four or seven batters, a
// starter out after seven innings.
inline constexpr int kFourBatters = 5, kSevenBatters = 6, kOutAfterSeven = 7;
// Second batter table: replaced late in the game by a better fielder.
inline constexpr int kLateDefence = 4;
}  // namespace cmcategory

namespace teamctrl_rec {
// The tendency row "Rest Below:": a regular whose card's playing time is
// below this share (5 per cent a step) sits the game.
inline constexpr int kRestRow = 9;
// "Closer Usage:" (0 "Save Only", 1 "Any Close Game") and "Closer Enters:"
// (0 to 3 the ninth to the sixth inning, 4 "Any Inning").
inline constexpr int kCloserUsageRow = 5, kCloserEntersRow = 7;
// "Squeeze Play:" (an intensity), "Pinch Hit Below:" (a batting average in
// thousandths, 5 a step: 25% is .250), "Bunt with DH:" (0 yes, 1 no) and
// "Platoon Above:" (5 per cent a step, 0 never).
inline constexpr int kSqueezeRow = 6, kPinchHitRow = 8, kBuntWithDhRow = 10, kPlatoonRow = 11;
}  // namespace teamctrl_rec

// A club's computer-manager settings through their names (never a raw
// byte): reads and writes bounded by the record.
namespace compmgr {
inline uint8_t* order(supertobrik& t, int n) {
    return n < 0 || n >= tobrik_rec::kOrders ? nullptr : t.b + tobrik_rec::kRelieverOrders + tobrik_rec::kOrderSize * n;
}
inline uint8_t* ordername(supertobrik& t, int n) {
    return n < 0 || n >= tobrik_rec::kOrders ? nullptr : t.b + tobrik_rec::kOrderNames + tobrik_rec::kOrderNameSize * n;
}
inline uint8_t* line(supertobrik& t, int i) {
    return i < 0 || i >= tobrik_rec::kLines ? nullptr : t.b + tobrik_rec::kBullpenLines + tobrik_rec::kLineSize * i;
}
inline uint8_t* baserunning(supertobrik& t) { return t.b + tobrik_rec::kBaserunning; }
inline uint8_t* starters(supertobrik& t) { return t.b + tobrik_rec::kStarters; }
inline uint8_t* depthchart(supertobrik& t, int k) {
    return k < 0 || k >= tobrik_rec::kPresets ? nullptr : t.b + tobrik_rec::kDepthCharts + tobrik_rec::kDepthChartSize * k;
}
inline uint8_t* norest(supertobrik& t, int k) {
    return k < 0 || k >= tobrik_rec::kPresets ? nullptr : t.b + tobrik_rec::kNoRestLists + tobrik_rec::kNoRestSize * k;
}
inline uint8_t& starterkey(newteamctrl& c, int i) { return c.b[teamctrl_rec::kStarterKeys + (i < 0 ? 0 : i % 7)]; }
inline uint8_t& starterrole(newteamctrl& c, int i) { return c.b[teamctrl_rec::kStarterRoles + (i < 0 ? 0 : i % 7)]; }
inline uint8_t& relieverkey(newteamctrl& c, int i) { return c.b[teamctrl_rec::kRelieverKeys[i < 0 ? 0 : i % 4]]; }
inline uint8_t& batterkey(newteamctrl& c, int row) { return c.b[teamctrl_rec::kBatterKeys[row < 0 ? 0 : row % 7]]; }
inline uint8_t& batterposition(newteamctrl& c, int row) {
    return c.b[teamctrl_rec::kBatterPositions[row < 3 ? 0 : (row - 3) % 4]];
}
inline uint8_t& tendencybyte(newteamctrl& c, int row) {
    return c.b[teamctrl_rec::kTendencyBytes[row < 0 ? 0 : row % teamctrl_rec::kTendencyRows]];
}
inline uint8_t& cardbyte(newplayer& p, size_t at) { return p.b[at < sizeof p.b ? at : 0]; }
inline unsigned reliefendurance(const newplayer& p) { return p.endurance() & 15; }
// A batter's fielding entry k (0 to 7): the position number it holds.
inline unsigned fieldposition(const newplayer& p, int k) {
    return k < 0 || k > 7 ? 0 : unsigned(p.fieldSlots(k)) >> 4;
}
}  // namespace compmgr

// The host's texts of the computer manager's labels and choices.
DOVO_API extern const char* const starthead[7];
DOVO_API extern const char* const reliefhead[4];
DOVO_API extern const char* const cmstartrelief[3];
DOVO_API extern const char* const subhead[7];
DOVO_API extern const char* const tendhead[12];
DOVO_API extern const char* const cmdefposition[8];
DOVO_API extern const char* const cmintensity[5];
DOVO_API extern const char* const cmreliefintensity[7];
DOVO_API extern const char* const cmcloserusage[2];
DOVO_API extern const char* const cmwhichinn[5];
DOVO_API extern const char* const cmpitcat[8];
DOVO_API extern const char* const cmpitcat2[8];
DOVO_API extern const char* const cmbatcat[8];
DOVO_API extern const char* const cmbatcat2[8];
