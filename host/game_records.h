// Records of a game in progress: the play-stack entry, bases, matchup,
// endurance, pitch counts, fielders, statistics entries and blocks, the team
// control and computer-manager records, the odds table.
#pragma once

#include "host/le.h"
#include "host/record_decl.h"

// One play on the play stack (14 bytes). The head byte holds the outs
// before the play, or 'S' for the start of the game and 'U' for a
// substitution, whose entry is laid out as sub_entry gives.
// A substitution on the play stack: the team, the lineup slot (1..9, 0 for
// a pitcher alone), the player coming in and his position, the player and
// position he replaces, the pitcher before.
#define DOVO_SUBENTRY_FIELDS(X)    \
    X(head, U8, 0, 1)              \
    X(team, U8, 1, 1)              \
    X(slot, U8, 2, 1)              \
    X(code, U8, 3, 1)              \
    X(position, U8, 4, 1)          \
    X(oldCode, U8, 5, 1)           \
    X(oldPosition, U8, 6, 1)       \
    X(oldPitcher, U8, 7, 1)

struct subentry {
    DOVO_RECORD(14, DOVO_SUBENTRY_FIELDS)
};
static_assert(sizeof(subentry) == 14);

// The same fields, as offsets, for code that walks the stack's bytes.
namespace sub_entry {
inline constexpr size_t kTeam = subentry::at::team;
inline constexpr size_t kSlot = subentry::at::slot;
inline constexpr size_t kCode = subentry::at::code;
inline constexpr size_t kPosition = subentry::at::position;
inline constexpr size_t kOldCode = subentry::at::oldCode;
inline constexpr size_t kOldPosition = subentry::at::oldPosition;
inline constexpr size_t kOldPitcher = subentry::at::oldPitcher;
}  // namespace sub_entry

// A play entry: the result byte holds the result number + 1, bit 7 when an
// error fielder (fielder + 1) follows, bit 6 when runs count on a third out.
#define DOVO_PLAYENTRY_FIELDS(X)   \
    X(head, U8, 0, 1)              \
    X(team, U8, 1, 1)              \
    X(batter, U8, 2, 1)            \
    X(runners, U8, 3, 3)           \
    X(result, U8, 6, 1)            \
    X(errorFielder, U8, 7, 1)      \
    X(runnerMoves, U8, 9, 1)       \
    X(batterMoves, U8, 10, 1)      \
    X(fielded, U8, 11, 1)          \
    X(batted, U8, 12, 1)

// The engine's own plays say who played the ball (byte 11: position 1-9)
// and how it was hit (byte 12: 1 on the ground, 2 in the air, plus 4 when
// the fielder had a chance of the fielding chart); a play entered by hand
// leaves both 0 and the engine counts it by its result.
// An intentional walk is marked 8 there.
enum : uint8_t { kBattedGround = 1, kBattedAir = 2, kBattedChance = 4, kBattedIntentional = 8 };

struct playentry {
    DOVO_RECORD(14, DOVO_PLAYENTRY_FIELDS)
};
static_assert(sizeof(playentry) == 14);

// A base (index 1..3 used): runner's player code (0 empty), whether his
// record is a pitcher's, his record index, held flag, the pitcher charged
// with him (index + 1), rating shown, and whether he reached on an error or
// a dropped third strike.
#define DOVO_BASEREC_FIELDS(X)   \
    X(runner, U8, 0, 1)          \
    X(isPitcher, U8, 1, 1)       \
    X(index, U8, 2, 1)           \
    X(held, U8, 3, 1)            \
    X(responsible, U8, 4, 1)     \
    X(rating, U8, 5, 1)          \
    X(unearned, U8, 6, 1)

struct baserec {
    DOVO_RECORD(12, DOVO_BASEREC_FIELDS)
};
static_assert(sizeof(baserec) == 12);

// The matchup of the coming batter and the defence's pitcher.
#define DOVO_MATCHUP_FIELDS(X)        \
    X(batterIndex, I16, 0, 1)         \
    X(batterIsPitcher, U8, 2, 1)      \
    X(pitcherIndex, I16, 4, 1)        \
    X(substitutePitcher, U8, 6, 1)    \
    X(batterSide, U8, 7, 1)           \
    X(pitcherSide, U8, 8, 1)

struct matchuprec {
    DOVO_RECORD(16, DOVO_MATCHUP_FIELDS)
};
static_assert(sizeof(matchuprec) == 16);

// Endurance of a team's current pitcher (13 16-bit words).
// The starter flag (E0) and the pitcher's index + 1, then 16-bit words:
// batters he may face, pitches he may throw, batters faced (E10), pitches
// thrown, runs allowed, endurance left, tired.
#define DOVO_ENDURE_FIELDS(X)         \
    X(starter, U8, 0, 1)              \
    X(pitcherNumber, U8, 1, 1)        \
    X(battersAllowed, U16, 2, 1)      \
    X(pitchesAllowed, U16, 4, 1)      \
    X(battersFaced, I16, 10, 1)       \
    X(pitchesThrown, U16, 12, 1)      \
    X(runsAllowed, U16, 18, 1)        \
    X(left, I16, 20, 1)               \
    X(tired, U16, 24, 1)

struct endurerec {
    DOVO_RECORD(26, DOVO_ENDURE_FIELDS)
};
static_assert(sizeof(endurerec) == 26);

// Pitch counts of one pitcher (bytes 1 and 3 shown as the count).
#define DOVO_PITCHREC_FIELDS(X)   \
    X(allowed, U8, 1, 1)          \
    X(thrown, U8, 3, 1)           \
    X(fatigueShown, U8, 4, 1)

struct pitchrec {
    DOVO_RECORD(6, DOVO_PITCHREC_FIELDS)
};
static_assert(sizeof(pitchrec) == 6);

// The man at a fielding position: code, index, range, error rating, flag.
#define DOVO_FIELDER_FIELDS(X)  \
    X(code, U8, 0, 1)           \
    X(index, U8, 1, 1)          \
    X(range, U8, 2, 1)          \
    X(error, U8, 3, 1)          \
    X(flag, U8, 4, 1)

struct fielderrec {
    DOVO_RECORD(5, DOVO_FIELDER_FIELDS)
};
static_assert(sizeof(fielderrec) == 5);

// A player's statistics record (96 bytes): in a club's statistics block,
// in the traded file and in the host's work copies. The head names the
// player; from byte 30 the batter form (type 'B') or the pitcher form
// (type 'P'). Byte 0 is the host's own: the player code of the card the
// record belongs to (0 for the totals slots). The batting lines of a batter
// (at-bats at 39 vs left-handers, at 55 vs right-handers) share one shape:
// AB i16, H i16, 2B, 3B, HR, RBI, BB, IBB, SO, pinch H, pinch AB, pinch HR.
// Byte 91 is the character of the hand a batter bats ('L', 'R', 'S') or a
// pitcher throws with, as the encyclopedia's season records carry it.
#define DOVO_PLAYERST_FIELDS(X)             \
    X(code, U8, 0, 1)                       \
    X(year, U16, 1, 1)                      \
    X(type, U8, 3, 1)                       \
    X(abbrev, Text<5>, 4, 1)                \
    X(multiTeam, U8, 9, 1)                  \
    X(initial, U8, 10, 1)                   \
    X(lastName, Text<16>, 11, 1)            \
    X(status, U8, 27, 1)                    \
    X(injuryDays, U8, 28, 1)                \
    X(games, U8, 29, 1)                     \
    X(sacFlies, U8, 30, 1)                  \
    X(sacHits, U8, 31, 1)                   \
    X(sacAttempts, U8, 32, 1)               \
    X(hitByPitch, U8, 33, 1)                \
    X(catchersInterference, U8, 34, 1)      \
    X(gidp, U8, 35, 1)                      \
    X(grandSlams, U8, 36, 1)                \
    X(currentStreak, U8, 37, 1)             \
    X(longStreak, U8, 38, 1)                \
    X(atBatsVsL, I16, 39, 1)                \
    X(hitsVsL, I16, 41, 1)                  \
    X(doublesVsL, U8, 43, 1)                \
    X(triplesVsL, U8, 44, 1)                \
    X(homeRunsVsL, U8, 45, 1)               \
    X(rbiVsL, U8, 46, 1)                    \
    X(walksVsL, U8, 47, 1)                  \
    X(intentionalVsL, U8, 48, 1)            \
    X(strikeoutsVsL, U8, 49, 1)             \
    X(pinchHitsVsL, U8, 50, 1)              \
    X(pinchAtBatsVsL, U8, 51, 1)            \
    X(pinchHomeRunsVsL, U8, 52, 1)          \
    X(atBatsVsR, I16, 55, 1)                \
    X(hitsVsR, I16, 57, 1)                  \
    X(doublesVsR, U8, 59, 1)                \
    X(triplesVsR, U8, 60, 1)                \
    X(homeRunsVsR, U8, 61, 1)               \
    X(rbiVsR, U8, 62, 1)                    \
    X(walksVsR, U8, 63, 1)                  \
    X(intentionalVsR, U8, 64, 1)            \
    X(strikeoutsVsR, U8, 65, 1)             \
    X(pinchHitsVsR, U8, 66, 1)              \
    X(pinchAtBatsVsR, U8, 67, 1)            \
    X(pinchHomeRunsVsR, U8, 68, 1)          \
    X(homeRunsAtHome, U8, 71, 1)            \
    X(homeRunsOnRoad, U8, 72, 1)            \
    X(runs, U8, 73, 1)                      \
    X(steals, U8, 74, 1)                    \
    X(caughtStealing, U8, 75, 1)            \
    X(errors, U8, 76, 1)                    \
    X(primaryChances, I16, 77, 1)           \
    X(primaryOuts, I16, 79, 1)              \
    X(position, U8, 81, 1)                  \
    X(passedBalls, U8, 82, 1)               \
    X(stealsAgainst, U8, 83, 1)             \
    X(caughtAgainst, U8, 84, 1)             \
    X(badThrows, U8, 85, 1)                 \
    X(totalChances, I16, 87, 1)             \
    X(totalOuts, I16, 89, 1)                \
    X(injuryTotal, U8, 92, 1)               \
    X(starts, U8, 30, 1)                    \
    X(runSupport, I16, 31, 1)               \
    X(completeGames, U8, 33, 1)             \
    X(gamesFinished, U8, 34, 1)             \
    X(shutouts, U8, 35, 1)                  \
    X(saves, U8, 36, 1)                     \
    X(saveOpportunities, U8, 37, 1)         \
    X(inheritedRunners, U8, 38, 1)          \
    X(inheritedScoring, U8, 39, 1)          \
    X(inheritedScored, U8, 40, 1)           \
    X(pitStealsAgainst, U8, 41, 1)          \
    X(pitCaughtAgainst, U8, 42, 1)          \
    X(won, U8, 43, 1)                       \
    X(lost, U8, 44, 1)                      \
    X(innings, I16, 45, 1)                  \
    X(thirds, I8, 47, 1)                    \
    X(runsAllowed, I16, 48, 1)              \
    X(earnedRuns, I16, 50, 1)               \
    X(consecutiveGames, U8, 52, 1)          \
    X(daysToNext, U8, 53, 1)                \
    X(balks, U8, 54, 1)                     \
    X(wildPitches, U8, 55, 1)               \
    X(pitAtBatsVsL, I16, 56, 1)             \
    X(pitHitsVsL, I16, 58, 1)               \
    X(pitHomeRunsVsL, U8, 60, 1)            \
    X(pitWalksVsL, I16, 61, 1)              \
    X(pitIntentionalVsL, U8, 63, 1)         \
    X(pitStrikeoutsVsL, I16, 64, 1)         \
    X(pitOtherVsL, U8, 66, 1)               \
    X(pitDoublesVsL, U8, 67, 1)             \
    X(pitTriplesVsL, U8, 68, 1)             \
    X(pitAtBatsVsR, I16, 69, 1)             \
    X(pitHitsVsR, I16, 71, 1)               \
    X(pitHomeRunsVsR, U8, 73, 1)            \
    X(pitWalksVsR, I16, 74, 1)              \
    X(pitIntentionalVsR, U8, 76, 1)         \
    X(pitStrikeoutsVsR, I16, 77, 1)         \
    X(pitOtherVsR, U8, 79, 1)               \
    X(pitDoublesVsR, U8, 80, 1)             \
    X(pitTriplesVsR, U8, 81, 1)             \
    X(pitHomeRunsAtHome, U8, 82, 1)         \
    X(pitHomeRunsOnRoad, U8, 83, 1)         \
    X(pitcherAtBats, U8, 84, 1)             \
    X(pitcherHits, U8, 85, 1)               \
    X(pitcherHomeRuns, U8, 86, 1)           \
    X(pitcherSacrifices, U8, 87, 1)         \
    X(pitChances, U8, 88, 1)                \
    X(pitOuts, U8, 89, 1)                   \
    X(pitErrors, U8, 90, 1)                 \
    X(hand, U8, 91, 1)

struct playerst {
    DOVO_RECORD(96, DOVO_PLAYERST_FIELDS)
    bool isPitcher() const { return type() == 'P'; }
    // A batter's at-bats, hits, home runs over both hands.
    int atBats() const { return atBatsVsL() + atBatsVsR(); }
    int hits() const { return hitsVsL() + hitsVsR(); }
    int homeRuns() const { return homeRunsVsL() + homeRunsVsR(); }
    int walks() const { return walksVsL() + walksVsR(); }
    int strikeouts() const { return strikeoutsVsL() + strikeoutsVsR(); }
    // A pitcher's figures against both hands.
    int hitsAllowed() const { return pitHitsVsL() + pitHitsVsR(); }
    int homeRunsAllowed() const { return pitHomeRunsVsL() + pitHomeRunsVsR(); }
    int walksAllowed() const { return pitWalksVsL() + pitWalksVsR(); }
    int strikeoutsPitched() const { return pitStrikeoutsVsL() + pitStrikeoutsVsR(); }
};
static_assert(sizeof(playerst) == 96);

// A side's statistics block: a count byte and up to 77 entries (96-byte
// statistics records).
inline constexpr int kStatEntries = 77;
#define DOVO_STATBLOCK_FIELDS(X)           \
    X(countByte, U8, 0, 1)                 \
    X(entries, U8, 1, kStatEntries * 96)

struct statblock {
    DOVO_RECORD(1 + kStatEntries * 96, DOVO_STATBLOCK_FIELDS)
    // Players of the club: at most 75 (slots 75 and 76 are the pitchers'
    // batting and the batters' pitching totals), whatever the count byte says.
    static constexpr int kPlayers = 75;
    int count() const { return countByte() > kPlayers ? kPlayers : countByte(); }
    void setCount(int n) { set_countByte(uint8_t(n < 0 ? 0 : n > kPlayers ? kPlayers : n)); }
    playerst* entry(int i) { return reinterpret_cast<playerst*>(b + at::entries + sizeof(playerst) * i); }
    const playerst* entry(int i) const {
        return reinterpret_cast<const playerst*>(b + at::entries + sizeof(playerst) * i);
    }
};
static_assert(sizeof(statblock) == 7393);

// A batting line (LBSTATS, the host's `batstats`): a batter's season over
// both hands (batleftright), a split, or this game's line of the matchup's
// batter. Counts past 8 bits keep their low 8 bits.
#define DOVO_BATSTAT_FIELDS(X)      \
    X(atBats, I16, 0, 1)            \
    X(hits, I16, 2, 1)              \
    X(doubles, U8, 4, 1)            \
    X(triples, U8, 5, 1)            \
    X(homeRuns, U8, 6, 1)           \
    X(rbi, U8, 7, 1)                \
    X(walks, U8, 8, 1)              \
    X(intentionalWalks, U8, 9, 1)   \
    X(strikeouts, U8, 10, 1)        \
    X(pinchHits, U8, 11, 1)         \
    X(pinchAtBats, U8, 12, 1)       \
    X(pinchHomeRuns, U8, 13, 1)

struct batstatrec {
    DOVO_RECORD(14, DOVO_BATSTAT_FIELDS)
};
static_assert(sizeof(batstatrec) == 14);

// An opponents' batting line (LPSTATS, the host's `pitchstats`): a
// pitcher's season over both hands (pitchleftright), a breakdown, or this
// game's line of the matchup's pitcher.
#define DOVO_PITCHSTAT_FIELDS(X)    \
    X(atBats, I16, 0, 1)            \
    X(hits, I16, 2, 1)              \
    X(walks, I16, 4, 1)             \
    X(strikeouts, I16, 6, 1)        \
    X(homeRuns, U8, 8, 1)           \
    X(intentionalWalks, U8, 9, 1)   \
    X(otherBatters, U8, 10, 1)      \
    X(doubles, U8, 11, 1)           \
    X(triples, U8, 12, 1)

struct pitchstatrec {
    DOVO_RECORD(13, DOVO_PITCHSTAT_FIELDS)
};
static_assert(sizeof(pitchstatrec) == 13);

// A club's batting line (TLBSTATS, `teambatstats`) and its opponents'
// batting line (TLPSTATS, `teampitchstats`): the fields of tlb and tlp.
#define DOVO_TEAMBAT_FIELDS(X) X(line, I16, 0, 14)
struct teambatrec {
    DOVO_RECORD(28, DOVO_TEAMBAT_FIELDS)
};
static_assert(sizeof(teambatrec) == 28);
#define DOVO_TEAMPITCH_FIELDS(X) X(line, I16, 0, 9)
struct teampitchrec {
    DOVO_RECORD(18, DOVO_TEAMPITCH_FIELDS)
};
static_assert(sizeof(teampitchrec) == 18);

// The team control record (251 bytes): preset lineups, defensive
// replacements, relievers, and the computer manager's batter roles and
// tendencies. The replacement pairs are the computer manager's batter
// rows 3 to 6 (keys 228, 229 and 149, 150; positions 230, 231 and 249,
// 250). Tendencies: bytes 237 to 240 and 243 are intensities 0 (least) to
// 4 (most), 2 the middle; 236 the relief hook (0..5, 6 for the quickest);
// 241 closer usage; 245 an inning; 242, 246 and 247 percentages in steps of
// 5; 248 a yes (0) or no (1). A club made by the team editor starts with
// mark 99 and player number 0.
#define DOVO_TEAMCTRL_FIELDS(X)               \
    X(starterRoles, U8, 42, 7)                \
    X(starterKeys, U8, 49, 7)                 \
    X(presetLineups, U8, 59, 45)              \
    X(presetPositions, U8, 104, 45)           \
    X(presetNames, Text<15>, 153, 5)          \
    X(batterRoles, U8, 56, 3)                 \
    X(secondPair, U8, 149, 2)                 \
    X(firstPair, U8, 228, 2)                  \
    X(firstPairPositions, U8, 230, 2)         \
    X(ninthRelievers, U8, 232, 2)             \
    X(seventhRelievers, U8, 234, 2)           \
    X(reliefHook, U8, 236, 1)                 \
    X(stealIntensity, U8, 237, 1)             \
    X(buntIntensity, U8, 238, 1)              \
    X(hitRunIntensity, U8, 239, 1)            \
    X(walkIntensity, U8, 240, 1)              \
    X(closerUsage, U8, 241, 1)                \
    X(pinchPercent, U8, 242, 1)               \
    X(squeezeIntensity, U8, 243, 1)           \
    X(setupByte, U8, 244, 1)                  \
    X(closerInning, U8, 245, 1)               \
    X(platoonPercent, U8, 246, 1)             \
    X(restPercent, U8, 247, 1)                \
    X(sacrificeDh, U8, 248, 1)                \
    X(secondPairPositions, U8, 249, 2)        \
    X(minorKeys, U8, 7, 35)                   \
    X(mark, U8, 0, 1)                         \
    X(playerNumber, U16, 151, 1)

namespace teamctrl_rec {
inline constexpr int kPresets = 5;
// The four tendencies the engine's strategy choices read, in order: steal,
// bunt, hit and run, intentional walk.
inline constexpr int kTendencyCount = 4;
}  // namespace teamctrl_rec

struct newteamctrl {
    DOVO_RECORD(251, DOVO_TEAMCTRL_FIELDS)
    // Preset p's lineup slot s (player code) and position.
    int presetCode(int p, int s) const { return p < 0 || s < 0 || s > 8 ? 0 : presetLineups(9 * p + s); }
    int presetPosition(int p, int s) const { return p < 0 || s < 0 || s > 8 ? 0 : presetPositions(9 * p + s); }
    void setPreset(int p, int s, int code, int position) {
        if (p < 0 || s < 0 || s > 8) return;
        set_presetLineups(9 * p + s, code);
        set_presetPositions(9 * p + s, position);
    }
    // Tendency k (0 steal, 1 bunt, 2 hit and run, 3 intentional walk) as an
    // intensity 0..4.
    int tendency(int k) const {
        int v = k == 0 ? stealIntensity() : k == 1 ? buntIntensity() : k == 2 ? hitRunIntensity() : walkIntensity();
        return v > 4 ? 4 : v;
    }
    void setTendency(int k, int v) {
        if (k == 0) set_stealIntensity(v);
        else if (k == 1) set_buntIntensity(v);
        else if (k == 2) set_hitRunIntensity(v);
        else if (k == 3) set_walkIntensity(v);
    }
    // The relief hook as the host's hooknum gives it: -1 for a stored 6,
    // else 0..5.
    int hook() const { return reliefHook() >= 6 ? -1 : reliefHook(); }
};
static_assert(sizeof(newteamctrl) == 251);

// Offsets by their older names, for code that walks the presets as bytes.
namespace teamctrl_rec {
inline constexpr size_t kPresetLineups = newteamctrl::at::presetLineups;
inline constexpr size_t kPresetPositions = newteamctrl::at::presetPositions;
inline constexpr size_t kPresetNames = newteamctrl::at::presetNames;
// Slot s (0..8) of preset p's lineup and positions.
constexpr size_t presetLineupAt(int p, int s) { return kPresetLineups + 9 * size_t(p) + size_t(s); }
constexpr size_t presetPositionAt(int p, int s) { return kPresetPositions + 9 * size_t(p) + size_t(s); }
}  // namespace teamctrl_rec

// The computer manager record of a team (2041 bytes): fifteen pitching
// orders of 25 keys (order n at 1 + 25 n) and their names, fifty bullpen
// lines of 7 bytes, the baserunning send thresholds (5 situations x 6),
// the no-rest lists (5 x 9) and depth charts (5 x 120) of the five preset
// lineups, and the starting pitcher's key of each of the club's scheduled
// games, in schedule order (day by day, slot by slot): 0 none, 255 a named
// pitcher not found. Games after the 250th have none.
#define DOVO_SUPERTOBRIK_FIELDS(X)           \
    X(relieverOrders, U8, 1, 15 * 25)        \
    X(orderNames, Text<21>, 376, 15)         \
    X(bullpenLines, U8, 691, 50 * 7)         \
    X(baserunning, U8, 1116, 5 * 6)          \
    X(noRestLists, U8, 1146, 5 * 9)          \
    X(depthCharts, U8, 1191, 5 * 120)        \
    X(starters, U8, 1791, 250)

struct supertobrik {
    DOVO_RECORD(2041, DOVO_SUPERTOBRIK_FIELDS)
};
static_assert(sizeof(supertobrik) == 2041);

namespace tobrik_rec {
inline constexpr size_t kRelieverOrders = supertobrik::at::relieverOrders;
inline constexpr size_t kBullpenLines = supertobrik::at::bullpenLines;
inline constexpr size_t kNoRestLists = supertobrik::at::noRestLists;
inline constexpr size_t kDepthCharts = supertobrik::at::depthCharts;
inline constexpr size_t kStarters = supertobrik::at::starters;
inline constexpr int kStarterCount = 250;
}  // namespace tobrik_rec

// A team's season record (245 bytes). Bytes 18 to 27 hold the last ten
// results, most recent last (1 a win, 0 a loss). Runs, hits, at-bats and
// the other totals from byte 92 are the host's own.
#define DOVO_TEAMST_FIELDS(X)          \
    X(won, U8, 4, 1)                   \
    X(lost, U8, 5, 1)                  \
    X(wonHome, U8, 6, 1)               \
    X(lostHome, U8, 7, 1)              \
    X(wonRoad, U8, 8, 1)               \
    X(lostRoad, U8, 9, 1)              \
    X(wonVsLeft, U8, 10, 1)            \
    X(lostVsLeft, U8, 11, 1)           \
    X(wonVsRight, U8, 12, 1)           \
    X(lostVsRight, U8, 13, 1)          \
    X(wonExtra, U8, 14, 1)             \
    X(lostExtra, U8, 15, 1)            \
    X(wonByOne, U8, 16, 1)             \
    X(lostByOne, U8, 17, 1)            \
    X(lastTen, U8, 18, 10)             \
    X(winStreak, U8, 28, 1)            \
    X(lossStreak, U8, 29, 1)           \
    X(longWinStreak, U8, 30, 1)        \
    X(longLossStreak, U8, 31, 1)       \
    X(leftOnBase, I16, 32, 1)          \
    X(oppLeftOnBase, I16, 34, 1)       \
    X(doublePlays, I16, 36, 1)         \
    X(oppDoublePlays, I16, 38, 1)      \
    X(triplePlays, U8, 40, 1)          \
    X(oppTriplePlays, U8, 41, 1)       \
    X(combinedShutouts, U8, 42, 1)     \
    X(teamEarnedRunsAdjust, I8, 43, 1) \
    X(mostHits, U8, 44, 1)             \
    X(oppMostHits, U8, 45, 1)          \
    X(mostRuns, U8, 46, 1)             \
    X(oppMostRuns, U8, 47, 1)          \
    X(leastHits, U8, 48, 1)            \
    X(oppLeastHits, U8, 49, 1)         \
    X(runsGames, U8, 50, 11)           \
    X(oppRunsGames, U8, 61, 11)        \
    X(gamesPlayed, U8, 76, 1)          \
    X(sacFlies, I16, 77, 1)            \
    X(sacHits, I16, 79, 1)             \
    X(hitByPitch, I16, 83, 1)          \
    X(catchersInterference, U8, 85, 1) \
    X(runs, I16, 90, 1)                \
    X(stolenBases, I16, 92, 1)         \
    X(caughtStealing, I16, 94, 1)      \
    X(errorsMade, I16, 96, 1)          \
    X(careerChances, I16, 98, 1)       \
    X(careerOuts, I16, 100, 1)         \
    X(stealsAgainst, I16, 106, 1)      \
    X(batVsL, I16, 112, 14)            \
    X(batVsR, I16, 140, 14)            \
    X(completeGames, U8, 168, 1)       \
    X(shutouts, U8, 170, 1)            \
    X(saves, U8, 171, 1)               \
    X(saveOpportunities, U8, 172, 1)   \
    X(caughtAgainst, I16, 181, 1)      \
    X(innings, I16, 185, 1)            \
    X(thirds, I8, 187, 1)              \
    X(runsAllowed, I16, 188, 1)        \
    X(earnedRuns, I16, 190, 1)         \
    X(pitVsL, I16, 196, 9)             \
    X(pitVsR, I16, 214, 9)             \
    X(careerChances2, I16, 239, 1)     \
    X(careerOuts2, I16, 241, 1)

// The fields of a club's batting line (TLBSTATS: the club record's lines
// against left- and right-handed pitching at 112 and 140) and of its
// opponents' batting line (TLPSTATS: at 196 and 214 against left- and
// right-handed batters), by index.
namespace tlb {
enum : int { kAtBats, kHits, kDoubles, kTriples, kHomeRuns, kRbi, kWalks, kIntentional, kStrikeouts, kPinchHits,
             kPinchAtBats, kPinchHomeRuns, kCount = 14 };
}
namespace tlp {
enum : int { kAtBats, kHits, kHomeRuns, kWalks, kIntentional, kStrikeouts, kOther, kDoubles, kTriples, kCount = 9 };
}

struct teamst {
    DOVO_RECORD(245, DOVO_TEAMST_FIELDS)
    // The club's batting over both hands of pitchers.
    int batting(int k) const { return batVsL(k) + batVsR(k); }
    int atBats() const { return batting(tlb::kAtBats); }
    int hits() const { return batting(tlb::kHits); }
    int homeRuns() const { return batting(tlb::kHomeRuns); }
    // Adds to one field of the line against that hand of pitcher.
    void addBatting(bool vsLeft, int k, int v) {
        if (vsLeft) set_batVsL(k, batVsL(k) + v);
        else set_batVsR(k, batVsR(k) + v);
    }
    void addPitching(bool vsLeft, int k, int v) {
        if (vsLeft) set_pitVsL(k, pitVsL(k) + v);
        else set_pitVsR(k, pitVsR(k) + v);
    }
};
static_assert(sizeof(teamst) == 245);

// One card column's odds (six per matchup): the chances of reaching base
// and of power.
#define DOVO_PRODMATCH_FIELDS(X) \
    X(reach, F32, 8, 1)          \
    X(power, F32, 16, 1)

struct prodmatchrec {
    DOVO_RECORD(32, DOVO_PRODMATCH_FIELDS)
};
static_assert(sizeof(prodmatchrec) == 32);
