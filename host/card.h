// The 251-byte player card. One record holds either form: a batter card
// (kind 'B' or 'T') or a pitcher card (kind 'P' or 'U'); the kind byte tells
// them apart. 16-bit fields are little-endian and may stand at odd offsets.
#pragma once

#include "host/le.h"

namespace card {
// Header (both forms).
inline constexpr size_t kYear = 1;          // u16
inline constexpr size_t kTeam = 3;          // text, 4 bytes
inline constexpr size_t kCode = 7;          // player code (statistics key)
inline constexpr size_t kKind = 8;          // 'B', 'T', 'P', 'U'
inline constexpr size_t kFirstName = 9;     // text, 16 bytes
inline constexpr size_t kLastName = 25;     // text, 16 bytes
inline constexpr size_t kNameSize = 16;
inline constexpr size_t kFirstNameShown = 15;  // bytes 9..23: byte 24 is kGameRating
inline constexpr size_t kGameRating = 24;  // signed game rating of a batter (after a 14-letter first name)
inline constexpr size_t kRun1 = 41;         // bats 7-6, steal 5-3, bunt 2-1
inline constexpr size_t kRun2 = 42;         // hit-and-run 7-6, superior steal 5, running 4-0
inline constexpr size_t kLeadOut = 43;      // 43..45: lead/out table, power bits
inline constexpr size_t kPowerBits = 45;    // bit 1 against left-handers, bit 0 right (1: N)
inline constexpr size_t kStealRange = 46;   // two bytes
// Batter form.
inline constexpr size_t kArms = 48;
inline constexpr size_t kCatcherT = 49;
inline constexpr size_t kPassedBall = 50;
inline constexpr size_t kFieldSlots = 51;   // 8 x: position 7-4, range 2-0
inline constexpr size_t kFieldErrors = 59;  // 8 x error rating
inline constexpr size_t kAtBats = 67;       // u16
inline constexpr size_t kDoubles = 69;
inline constexpr size_t kTriples = 70;
inline constexpr size_t kHomeRuns = 71;
inline constexpr size_t kAverage = 72;      // u16, x 1000
inline constexpr size_t kWalks = 74;
inline constexpr size_t kStrikeouts = 75;
inline constexpr size_t kVsLefty = 76;      // per cent
inline constexpr size_t kBalance = 78;      // signed balance (byte 0x4e)
inline constexpr size_t kRbi = 79;
inline constexpr size_t kOnBase = 80;       // u16, x 1000
inline constexpr size_t kSlugging = 82;     // u16, x 1000
inline constexpr size_t kStolenBases = 84;
inline constexpr size_t kCaughtStealing = 85;
// Pitcher form.
inline constexpr size_t kHittingCard = 48;
inline constexpr size_t kThrowsHold = 49;   // left 7, hold 4-0 signed
inline constexpr size_t kStarBalk = 50;     // star 6, balk 4-0
inline constexpr size_t kCloserWild = 51;   // closer+1 7-5, wild pitch 4-0
inline constexpr size_t kPitcherError = 52;
inline constexpr size_t kEndurance = 53;    // starter 7-4, relief 3-0
inline constexpr size_t kWins = 54;
inline constexpr size_t kLosses = 55;
inline constexpr size_t kEra = 56;          // u16, x 100
inline constexpr size_t kInnings = 58;      // u16
inline constexpr size_t kHitsAllowed = 60;  // u16
inline constexpr size_t kPitcherWalks = 62;
inline constexpr size_t kPitcherStrikeouts = 63;  // u16
inline constexpr size_t kHomeRunsAllowed = 65;
inline constexpr size_t kVsLeftyBatters = 66;
inline constexpr size_t kBulletsLeft = 67;  // 8 cells, 255 none
inline constexpr size_t kBulletsRight = 75; // 8 cells, 255 none
inline constexpr size_t kPitcherField = 83;
inline constexpr size_t kPitcherBalance = 85;  // signed balance (byte 0x55)
inline constexpr size_t kGamesStarted = 86;
inline constexpr size_t kSaves = 87;
inline constexpr size_t kRemoval = 88;      // removal settings nibbles
// Card area (both forms): cell c = row + 11 * column, side 0 vs lefties.
inline constexpr size_t kResults = 89;      // 89 + 2c + side
inline constexpr size_t kFlags = 155;       // 155 + 2c + side
inline constexpr size_t kInjury = 221;      // + side
inline constexpr size_t kTriangle = 223;    // + side
inline constexpr size_t kTriangleSecond = 225;  // + side
inline constexpr size_t kTriangleNumber = 227;  // + side
inline constexpr size_t kSplitSeconds = 229;    // 229 + 2k + side, k 0..10
inline constexpr int kCells = 33;
inline constexpr uint8_t kNone = 255;
// Where cell c's result and flags, split second k and bullet k (0..7) of
// a side lie on the card.
constexpr size_t resultAt(int c, int side) { return kResults + 2 * size_t(c) + size_t(side); }
constexpr size_t flagsAt(int c, int side) { return kFlags + 2 * size_t(c) + size_t(side); }
constexpr size_t splitSecondAt(int k, int side) { return kSplitSeconds + 2 * size_t(k) + size_t(side); }
constexpr size_t bulletAt(int side, int k) { return (side == 0 ? kBulletsLeft : kBulletsRight) + size_t(k); }
static_assert(kBulletsLeft + 8 == kBulletsRight);
}  // namespace card

struct newplayer {
    DOVO_RECORD_BYTES(251)

    uint8_t kind() const { return b[card::kKind]; }
    bool isBatter() const { return kind() == 'B' || kind() == 'T'; }
    bool isPitcher() const { return kind() == 'P' || kind() == 'U'; }
    uint8_t code() const { return b[card::kCode]; }
    void setCode(unsigned c) { le::put8(b, card::kCode, c); }
    uint16_t year() const { return le::u16(b, card::kYear); }
    // The first name as shown: byte 24, the last of its field, is a
    // batter's game rating and never part of the name.
    void firstName(char* out, size_t n) const { le::gettext(b, card::kFirstName, card::kFirstNameShown, out, n); }
    void lastName(char* out, size_t n) const { le::gettext(b, card::kLastName, card::kNameSize, out, n); }
    void team(char* out, size_t n) const { le::gettext(b, card::kTeam, 4, out, n); }

    // Bats: 1 right, 2 left, 3 switch.
    unsigned bats() const { return le::bits(b[card::kRun1], 7, 6); }
    unsigned steal() const { return le::bits(b[card::kRun1], 5, 3); }
    unsigned bunt() const { return le::bits(b[card::kRun1], 2, 1); }
    unsigned hitAndRun() const { return le::bits(b[card::kRun2], 7, 6); }
    bool superiorSteal() const { return le::bits(b[card::kRun2], 5, 5) != 0; }
    unsigned running() const { return le::bits(b[card::kRun2], 4, 0); }
    // Lead/out result of a dice total 2..12: 'O', 'L' or 0 (out wins a tie).
    char leadOut(int total) const {
        uint32_t v = (uint32_t(b[43]) << 16) | (uint32_t(b[44]) << 8) | b[45];
        if (total < 2 || total > 12) return 0;
        if (v & (1u << (14 - total))) return 'O';
        if (v & (1u << (25 - total))) return 'L';
        return 0;
    }
    // Power against left-handers (side 0) and right-handers (side 1): 'N' or 'W'.
    char power(int side) const { return (b[card::kPowerBits] >> (side == 0 ? 1 : 0)) & 1 ? 'N' : 'W'; }

    // Batter form.
    int outfieldArm() const { return le::sext(le::bits(b[card::kArms], 7, 4), 4); }
    int catcherArm() const { return le::sext(le::bits(b[card::kArms], 3, 0), 4); }
    unsigned slotPosition(int slot) const { return le::bits(b[card::kFieldSlots + slot], 7, 4); }
    unsigned slotRange(int slot) const { return le::bits(b[card::kFieldSlots + slot], 2, 0); }
    uint8_t slotError(int slot) const { return b[card::kFieldErrors + slot]; }
    uint16_t atBats() const { return le::u16(b, card::kAtBats); }
    uint16_t average() const { return le::u16(b, card::kAverage); }
    int batterBalance() const { return le::i8(b, card::kBalance); }

    // Pitcher form.
    bool throwsLeft() const { return (b[card::kThrowsHold] & 0x80) != 0; }
    int hold() const { return le::sext(le::bits(b[card::kThrowsHold], 4, 0), 5); }
    unsigned starterEndurance() const { return le::bits(b[card::kEndurance], 7, 4); }
    unsigned reliefEndurance() const { return le::bits(b[card::kEndurance], 3, 0); }
    uint16_t era() const { return le::u16(b, card::kEra); }
    int pitcherBalance() const { return le::i8(b, card::kPitcherBalance); }
    bool isBullet(int side, int cell) const {
        size_t at = side == 0 ? card::kBulletsLeft : card::kBulletsRight;
        for (int i = 0; i < 8; ++i)
            if (b[at + i] != card::kNone && b[at + i] == cell) return true;
        return false;
    }

    // Card area.
    static int cell(int column, int row) { return row + 11 * column; }
    uint8_t result(int side, int c) const { return b[card::resultAt(c, side)]; }
    unsigned resultType(int side, int c) const { return result(side, c) >> 3; }
    unsigned resultFielder(int side, int c) const { return result(side, c) & 7; }
    uint8_t flags(int side, int c) const { return b[card::flagsAt(c, side)]; }
    unsigned splitNumber(int side, int c) const { return flags(side, c) & 0x1f; }
    void setResult(int side, int c, unsigned type, unsigned fielder) {
        b[card::resultAt(c, side)] = static_cast<uint8_t>((type << 3) | (fielder & 7));
    }
    void setFlags(int side, int c, unsigned v) { b[card::flagsAt(c, side)] = static_cast<uint8_t>(v); }
    // Second result of the k-th split cell of a side (k 0..10).
    uint8_t splitSecond(int side, int k) const { return b[card::splitSecondAt(k, side)]; }
};
static_assert(sizeof(newplayer) == 251);

// The two forms are one record; the kind byte tells which.
using newbat = newplayer;
using newpit = newplayer;
