// Records of a game in progress: the play-stack entry, bases, matchup,
// endurance, pitch counts, fielders, statistics entries and blocks, the team
// control and computer-manager records, the odds table.
#pragma once

#include "host/le.h"

// One play on the play stack (14 bytes).
namespace play_entry {
inline constexpr size_t kBatter = 2;
inline constexpr size_t kRunner1 = 3;
inline constexpr size_t kRunner2 = 4;
inline constexpr size_t kRunner3 = 5;
inline constexpr size_t kResult = 6;      // result + 1; bit 7 error fielder follows; bit 6 third out while scoring
inline constexpr size_t kErrorFielder = 7;  // fielder + 1
inline constexpr size_t kRunnerMoves = 9;
inline constexpr size_t kBatterMoves = 10;
}  // namespace play_entry

struct playentry {
    DOVO_RECORD_BYTES(14)
};
static_assert(sizeof(playentry) == 14);

// A base (index 1..3 used): runner's player code (0 empty), whether his
// record is a pitcher's, his record index, held flag, rating shown.
namespace base_rec {
inline constexpr size_t kRunner = 0;
inline constexpr size_t kIsPitcher = 1;
inline constexpr size_t kIndex = 2;
inline constexpr size_t kHeld = 3;
inline constexpr size_t kRating = 5;
}  // namespace base_rec

struct baserec {
    DOVO_RECORD_BYTES(12)
    uint8_t runner() const { return b[base_rec::kRunner]; }
};
static_assert(sizeof(baserec) == 12);

// The matchup of the coming batter and the defence's pitcher.
namespace matchup_rec {
inline constexpr size_t kBatterIndex = 0;  // i16
inline constexpr size_t kBatterIsPitcher = 2;
inline constexpr size_t kPitcherIndex = 4; // i16
inline constexpr size_t kSubstitutePitcher = 6;
inline constexpr size_t kBatterSide = 7;
inline constexpr size_t kPitcherSide = 8;
}  // namespace matchup_rec

struct matchuprec {
    DOVO_RECORD_BYTES(16)
    int16_t batterIndex() const { return le::i16(b, matchup_rec::kBatterIndex); }
    bool batterIsPitcher() const { return b[matchup_rec::kBatterIsPitcher] != 0; }
    int16_t pitcherIndex() const { return le::i16(b, matchup_rec::kPitcherIndex); }
};
static_assert(sizeof(matchuprec) == 16);

// Endurance of a team's current pitcher (13 16-bit words).
namespace endure_rec {
inline constexpr size_t kFlag = 0;        // E0
inline constexpr size_t kShown = 2;
inline constexpr size_t kCount = 10;      // u16 E10
inline constexpr size_t kRunsAllowed = 18;  // u16
inline constexpr size_t kLeft = 20;       // u16 endurance left
inline constexpr size_t kTired = 24;      // u16, 1 tired
}  // namespace endure_rec

struct endurerec {
    DOVO_RECORD_BYTES(26)
};
static_assert(sizeof(endurerec) == 26);

// Pitch counts of one pitcher (bytes 1 and 3 shown as the count).
struct pitchrec {
    DOVO_RECORD_BYTES(6)
};
static_assert(sizeof(pitchrec) == 6);

// The man at a fielding position: code, index, range, error rating, flag.
namespace fielder_rec {
inline constexpr size_t kCode = 0;
inline constexpr size_t kIndex = 1;
inline constexpr size_t kRange = 2;
inline constexpr size_t kError = 3;
}  // namespace fielder_rec

struct fielderrec {
    DOVO_RECORD_BYTES(5)
};
static_assert(sizeof(fielderrec) == 5);

// A player's statistics entry (96 bytes). Batting lines at 0x27 (replay
// season) and 0x37 (this season's second part); pitching figures from 0x24.
namespace stats_rec {
inline constexpr size_t kCode = 0;        // player code
inline constexpr size_t kKind = 1;        // 'B' or 'P'
inline constexpr size_t kGames = 2;       // u16
inline constexpr size_t kPitcherBatting = 4;  // a pitcher's own batting line (layout of kBatting1)
inline constexpr size_t kSaves = 0x24;
inline constexpr size_t kBatting1 = 0x27; // +0 u16 AB, +2 u16 H, +4 2B, +5 3B, +6 HR, +7 RBI, +8 BB, +10 SO
inline constexpr size_t kWins = 0x2b;
inline constexpr size_t kLosses = 0x2c;
inline constexpr size_t kInnings = 0x2d;  // u16, thirds at 0x2f (signed)
inline constexpr size_t kThirds = 0x2f;
inline constexpr size_t kEarnedRuns = 0x32;  // u16
inline constexpr size_t kBatting2 = 0x37;
inline constexpr size_t kHitsAllowed = 0x3a;  // u16 (also 0x47)
inline constexpr size_t kHomeRunsAllowed = 0x3c;  // (also 0x49)
inline constexpr size_t kWalksAllowed = 0x3d;  // u16 (also 0x4a)
inline constexpr size_t kStrikeoutsPitched = 0x40;  // u16 (also 0x4d)
inline constexpr size_t kStolenBases = 0x4a;  // of a batter
inline constexpr size_t kRuns = 0x49;     // of a batter (this game's work copy)
inline constexpr size_t kByte87 = 87;
}  // namespace stats_rec

struct playerst {
    DOVO_RECORD_BYTES(96)
};
static_assert(sizeof(playerst) == 96);

// A side's statistics block: a count byte and up to 77 entries.
inline constexpr int kStatEntries = 77;
struct statblock {
    DOVO_RECORD_BYTES(1 + kStatEntries * 96)
    int count() const { return b[0] > kStatEntries ? kStatEntries : b[0]; }
    playerst* entry(int i) { return reinterpret_cast<playerst*>(b + 1 + 96 * i); }
};
static_assert(sizeof(statblock) == 7393);

// This game's batting line of the matchup's batter.
struct batstatrec {
    DOVO_RECORD_BYTES(12)
};
static_assert(sizeof(batstatrec) == 12);

// This game's pitching line (16-bit hits at 2, home runs 4, walks at 5,
// strikeouts at 8).
struct pitchstatrec {
    DOVO_RECORD_BYTES(12)
};
static_assert(sizeof(pitchstatrec) == 12);

// The team control record (251 bytes): preset lineups, defensive
// replacements, relievers.
namespace teamctrl_rec {
inline constexpr size_t kPresetNames = 153;   // 5 x 15 text, zero-terminated
inline constexpr size_t kPresetLineups = 59;  // 5 x 9 player codes
inline constexpr size_t kPresetPositions = 104;  // 5 x 9 positions
inline constexpr size_t kSecondPair = 0x95;   // 2 codes
inline constexpr size_t kFirstPair = 0xe4;    // 2 codes
inline constexpr size_t kFirstPairPositions = 0xe6;
inline constexpr size_t kSeventhRelievers = 0xea;
inline constexpr size_t kLateInning = 0xf1;
inline constexpr size_t kSetupByte = 244;
inline constexpr size_t kSecondPairPositions = 0xf9;
// The computer manager's tendencies, 1 (never) to 9 (often), 0 the middle:
// steal, bunt, hit and run, intentional walk.
inline constexpr size_t kTendencies = 0xa0;
}  // namespace teamctrl_rec

struct newteamctrl {
    DOVO_RECORD_BYTES(251)
};
static_assert(sizeof(newteamctrl) == 251);

// The computer manager record of a team (2041 bytes).
namespace tobrik_rec {
inline constexpr size_t kRelieverOrders = 1;  // order n at 1 + 25 n
inline constexpr size_t kBullpenLines = 0x2b3;  // 50 x 7 bytes
inline constexpr size_t kNoRestLists = 1146;  // 5 x 9
inline constexpr size_t kDepthCharts = 1191;  // 5 x 120
}  // namespace tobrik_rec

struct supertobrik {
    DOVO_RECORD_BYTES(2041)
};
static_assert(sizeof(supertobrik) == 2041);
static_assert(tobrik_rec::kBullpenLines + 50 * 7 <= tobrik_rec::kDepthCharts);
static_assert(tobrik_rec::kDepthCharts + 5 * 120 <= 2041);

// A team's season totals (245 bytes).
namespace teamst_rec {
inline constexpr size_t kWins = 0;        // u16
inline constexpr size_t kLosses = 2;      // u16
inline constexpr size_t kUsageA = 4;
inline constexpr size_t kUsageB = 5;
}  // namespace teamst_rec

struct teamst {
    DOVO_RECORD_BYTES(245)
};
static_assert(sizeof(teamst) == 245);

// One card column's odds (six per matchup; floats at 8 and 16).
struct prodmatchrec {
    DOVO_RECORD_BYTES(32)
    float reach() const { return le::f32(b, 8); }
    float power() const { return le::f32(b, 16); }
};
static_assert(sizeof(prodmatchrec) == 32);
