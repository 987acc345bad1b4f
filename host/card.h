// The 251-byte player card. One record holds either form: a batter card
// (kind 'B' or 'T') or a pitcher card (kind 'P' or 'U'); the kind byte tells
// them apart. 16-bit fields are little-endian and may stand at odd offsets.
#pragma once

#include "host/le.h"
#include "host/record_decl.h"

// The header (both forms), the batter form and the pitcher form (the two
// forms share bytes 48 to 88), then the card area of both: cell c's result
// and flags at 2c + side (side 0 against left-handers), the injury and
// triangle bytes a side each, and eleven split seconds a side. Byte 24,
// the last of the first name's field, is a batter's game rating and a
// pitcher's second table of computer-manager categories; byte 40, the last
// of the last name's, the first table; byte 86 of a batter, his second.
// Bytes 43 to 45 are the lead/out table, whose last byte also holds the
// power bits. Bytes 77 (batter) and 84 (pitcher) keep the traded player's
// key (0 none).
#define DOVO_CARD_FIELDS(X)                 \
    X(year, U16, 1, 1)                      \
    X(team, Text<4>, 3, 1)                  \
    X(code, U8, 7, 1)                       \
    X(kind, U8, 8, 1)                       \
    X(firstName, Text<16>, 9, 1)            \
    X(gameRating, I8, 24, 1)                \
    X(pitcherCategories2, U8, 24, 1)        \
    X(lastName, Text<16>, 25, 1)            \
    X(categories, U8, 40, 1)                \
    X(run1, U8, 41, 1)                      \
    X(run2, U8, 42, 1)                      \
    X(leadOutTable, U8, 43, 3)              \
    X(powerBits, U8, 45, 1)                 \
    X(stealRange, U8, 46, 2)                \
    X(arms, U8, 48, 1)                      \
    X(catcherT, U8, 49, 1)                  \
    X(passedBall, U8, 50, 1)                \
    X(fieldSlots, U8, 51, 8)                \
    X(fieldErrors, U8, 59, 8)               \
    X(atBats, U16, 67, 1)                   \
    X(doubles, U8, 69, 1)                   \
    X(triples, U8, 70, 1)                   \
    X(homeRuns, U8, 71, 1)                  \
    X(average, U16, 72, 1)                  \
    X(walks, U8, 74, 1)                     \
    X(strikeouts, U8, 75, 1)                \
    X(vsLefty, U8, 76, 1)                   \
    X(tradedKey, U8, 77, 1)                 \
    X(balance, I8, 78, 1)                   \
    X(rbi, U8, 79, 1)                       \
    X(onBase, U16, 80, 1)                   \
    X(slugging, U16, 82, 1)                 \
    X(stolenBases, U8, 84, 1)               \
    X(caughtStealing, U8, 85, 1)            \
    X(hittingCard, U8, 48, 1)               \
    X(throwsHold, U8, 49, 1)                \
    X(starBalk, U8, 50, 1)                  \
    X(closerWild, U8, 51, 1)                \
    X(pitcherError, U8, 52, 1)              \
    X(endurance, U8, 53, 1)                 \
    X(wins, U8, 54, 1)                      \
    X(losses, U8, 55, 1)                    \
    X(era, U16, 56, 1)                      \
    X(innings, U16, 58, 1)                  \
    X(hitsAllowed, U16, 60, 1)              \
    X(pitcherWalks, U8, 62, 1)              \
    X(pitcherStrikeouts, U16, 63, 1)        \
    X(homeRunsAllowed, U8, 65, 1)           \
    X(vsLeftyBatters, U8, 66, 1)            \
    X(bulletsLeft, U8, 67, 8)               \
    X(bulletsRight, U8, 75, 8)              \
    X(pitcherField, U8, 83, 1)              \
    X(pitcherTradedKey, U8, 84, 1)          \
    X(pitcherBalance, I8, 85, 1)            \
    X(gamesStarted, U8, 86, 1)              \
    X(batterCategories2, U8, 86, 1)         \
    X(saves, U8, 87, 1)                     \
    X(removal, U8, 88, 1)                   \
    X(results, U8, 89, 66)                  \
    X(cellFlags, U8, 155, 66)               \
    X(injury, U8, 221, 2)                   \
    X(triangle, U8, 223, 2)                 \
    X(triangleSecond, U8, 225, 2)           \
    X(triangleNumber, U8, 227, 2)           \
    X(splitSeconds, U8, 229, 22)

namespace card {
inline constexpr size_t kNameSize = 16;
inline constexpr size_t kFirstNameShown = 15;  // bytes 9..23: byte 24 is the game rating
inline constexpr int kCells = 33;
inline constexpr uint8_t kNone = 255;
}  // namespace card

struct newplayer {
    DOVO_RECORD(251, DOVO_CARD_FIELDS)

    bool isBatter() const { return kind() == 'B' || kind() == 'T'; }
    bool isPitcher() const { return kind() == 'P' || kind() == 'U'; }
    void setCode(unsigned c) { le::put8(b, at::code, c); }
    // The first name as shown: byte 24, the last of its field, is a
    // batter's game rating and never part of the name.
    void firstName(char* out, size_t n) const { le::gettext(b, at::firstName, card::kFirstNameShown, out, n); }
    void lastName(char* out, size_t n) const { le::gettext(b, at::lastName, card::kNameSize, out, n); }
    void team(char* out, size_t n) const { le::gettext(b, at::team, 4, out, n); }

    // Bats: 1 right, 2 left, 3 switch.
    unsigned bats() const { return le::bits(run1(), 7, 6); }
    unsigned steal() const { return le::bits(run1(), 5, 3); }
    unsigned bunt() const { return le::bits(run1(), 2, 1); }
    unsigned hitAndRun() const { return le::bits(run2(), 7, 6); }
    bool superiorSteal() const { return le::bits(run2(), 5, 5) != 0; }
    unsigned running() const { return le::bits(run2(), 4, 0); }
    // Lead/out result of a dice total 2..12: 'O', 'L' or 0 (out wins a tie).
    char leadOut(int total) const {
        uint32_t v = (uint32_t(leadOutTable(0)) << 16) | (uint32_t(leadOutTable(1)) << 8) | leadOutTable(2);
        if (total < 2 || total > 12) return 0;
        if (v & (1u << (14 - total))) return 'O';
        if (v & (1u << (25 - total))) return 'L';
        return 0;
    }
    // Power against left-handers (side 0) and right-handers (side 1): 'N' or 'W'.
    char power(int side) const { return (powerBits() >> (side == 0 ? 1 : 0)) & 1 ? 'N' : 'W'; }

    // Batter form.
    int outfieldArm() const { return le::sext(le::bits(arms(), 7, 4), 4); }
    int catcherArm() const { return le::sext(le::bits(arms(), 3, 0), 4); }
    unsigned slotPosition(int slot) const { return le::bits(b[at::fieldSlots + slot], 7, 4); }
    unsigned slotRange(int slot) const { return le::bits(b[at::fieldSlots + slot], 2, 0); }
    uint8_t slotError(int slot) const { return b[at::fieldErrors + slot]; }
    int batterBalance() const { return balance(); }
    // On-base plus slugging (each x 1000): how much the batter produces.
    int ops() const { return int(onBase()) + int(slugging()); }

    // Pitcher form.
    bool throwsLeft() const { return (throwsHold() & 0x80) != 0; }
    int hold() const { return le::sext(le::bits(throwsHold(), 4, 0), 5); }
    unsigned starterEndurance() const { return le::bits(endurance(), 7, 4); }
    unsigned reliefEndurance() const { return le::bits(endurance(), 3, 0); }
    bool isBullet(int side, int cell) const {
        for (int i = 0; i < 8; ++i) {
            const uint8_t bullet = side == 0 ? bulletsLeft(i) : bulletsRight(i);
            if (bullet != card::kNone && bullet == cell) return true;
        }
        return false;
    }

    // Card area.
    static int cell(int column, int row) { return row + 11 * column; }
    uint8_t result(int side, int c) const { return b[resultAt(c, side)]; }
    unsigned resultType(int side, int c) const { return result(side, c) >> 3; }
    unsigned resultFielder(int side, int c) const { return result(side, c) & 7; }
    uint8_t flags(int side, int c) const { return b[flagsAt(c, side)]; }
    unsigned splitNumber(int side, int c) const { return flags(side, c) & 0x1f; }
    void setResult(int side, int c, unsigned type, unsigned fielder) {
        b[resultAt(c, side)] = static_cast<uint8_t>((type << 3) | (fielder & 7));
    }
    void setFlags(int side, int c, unsigned v) { b[flagsAt(c, side)] = static_cast<uint8_t>(v); }
    // Second result of the k-th split cell of a side (k 0..10).
    uint8_t splitSecond(int side, int k) const { return b[splitSecondAt(k, side)]; }

    // Where cell c's result and flags and split second k of a side lie.
    static constexpr size_t resultAt(int c, int side) { return at::results + 2 * size_t(c) + size_t(side); }
    static constexpr size_t flagsAt(int c, int side) { return at::cellFlags + 2 * size_t(c) + size_t(side); }
    static constexpr size_t splitSecondAt(int k, int side) { return at::splitSeconds + 2 * size_t(k) + size_t(side); }
};
static_assert(sizeof(newplayer) == 251);
static_assert(newplayer::at::bulletsLeft + 8 == newplayer::at::bulletsRight);

// The card's offsets by their older names, for code that walks a card as
// bytes (the editors' rows, the card grid, the engine's card reads).
namespace card {
// Header (both forms).
inline constexpr size_t kYear = newplayer::at::year;
inline constexpr size_t kTeam = newplayer::at::team;
inline constexpr size_t kCode = newplayer::at::code;  // player code (statistics key)
inline constexpr size_t kKind = newplayer::at::kind;  // 'B', 'T', 'P', 'U'
inline constexpr size_t kFirstName = newplayer::at::firstName;
inline constexpr size_t kLastName = newplayer::at::lastName;
inline constexpr size_t kGameRating = newplayer::at::gameRating;
inline constexpr size_t kRun1 = newplayer::at::run1;  // bats 7-6, steal 5-3, bunt 2-1
inline constexpr size_t kRun2 = newplayer::at::run2;  // hit-and-run 7-6, superior steal 5, running 4-0
inline constexpr size_t kLeadOut = newplayer::at::leadOutTable;
inline constexpr size_t kPowerBits = newplayer::at::powerBits;  // bit 1 against left-handers, bit 0 right (1: N)
// Batter form.
inline constexpr size_t kArms = newplayer::at::arms;
inline constexpr size_t kFieldSlots = newplayer::at::fieldSlots;  // 8 x: position 7-4, range 2-0
inline constexpr size_t kFieldErrors = newplayer::at::fieldErrors;
inline constexpr size_t kAtBats = newplayer::at::atBats;
inline constexpr size_t kDoubles = newplayer::at::doubles;
inline constexpr size_t kTriples = newplayer::at::triples;
inline constexpr size_t kHomeRuns = newplayer::at::homeRuns;
inline constexpr size_t kAverage = newplayer::at::average;  // x 1000
inline constexpr size_t kWalks = newplayer::at::walks;
inline constexpr size_t kStrikeouts = newplayer::at::strikeouts;
inline constexpr size_t kVsLefty = newplayer::at::vsLefty;  // per cent
inline constexpr size_t kBalance = newplayer::at::balance;
inline constexpr size_t kRbi = newplayer::at::rbi;
inline constexpr size_t kOnBase = newplayer::at::onBase;      // x 1000
inline constexpr size_t kSlugging = newplayer::at::slugging;  // x 1000
inline constexpr size_t kStolenBases = newplayer::at::stolenBases;
inline constexpr size_t kCaughtStealing = newplayer::at::caughtStealing;
// Pitcher form.
inline constexpr size_t kHittingCard = newplayer::at::hittingCard;
inline constexpr size_t kThrowsHold = newplayer::at::throwsHold;  // left 7, hold 4-0 signed
inline constexpr size_t kStarBalk = newplayer::at::starBalk;      // star 6, balk 4-0
inline constexpr size_t kCloserWild = newplayer::at::closerWild;  // closer+1 7-5, wild pitch 4-0
inline constexpr size_t kPitcherError = newplayer::at::pitcherError;
inline constexpr size_t kEndurance = newplayer::at::endurance;  // starter 7-4, relief 3-0
inline constexpr size_t kWins = newplayer::at::wins;
inline constexpr size_t kLosses = newplayer::at::losses;
inline constexpr size_t kEra = newplayer::at::era;  // x 100
inline constexpr size_t kInnings = newplayer::at::innings;
inline constexpr size_t kHitsAllowed = newplayer::at::hitsAllowed;
inline constexpr size_t kPitcherWalks = newplayer::at::pitcherWalks;
inline constexpr size_t kPitcherStrikeouts = newplayer::at::pitcherStrikeouts;
inline constexpr size_t kHomeRunsAllowed = newplayer::at::homeRunsAllowed;
inline constexpr size_t kVsLeftyBatters = newplayer::at::vsLeftyBatters;
inline constexpr size_t kBulletsLeft = newplayer::at::bulletsLeft;    // 8 cells, 255 none
inline constexpr size_t kBulletsRight = newplayer::at::bulletsRight;  // 8 cells, 255 none
inline constexpr size_t kPitcherField = newplayer::at::pitcherField;
inline constexpr size_t kPitcherBalance = newplayer::at::pitcherBalance;
inline constexpr size_t kGamesStarted = newplayer::at::gamesStarted;
inline constexpr size_t kSaves = newplayer::at::saves;
// Card area (both forms): cell c = row + 11 * column, side 0 vs lefties.
inline constexpr size_t kResults = newplayer::at::results;
inline constexpr size_t kFlags = newplayer::at::cellFlags;
inline constexpr size_t kInjury = newplayer::at::injury;                  // + side
inline constexpr size_t kTriangle = newplayer::at::triangle;              // + side
inline constexpr size_t kTriangleSecond = newplayer::at::triangleSecond;  // + side
inline constexpr size_t kTriangleNumber = newplayer::at::triangleNumber;  // + side
inline constexpr size_t kSplitSeconds = newplayer::at::splitSeconds;      // + 2k + side, k 0..10
// Where cell c's result and flags, split second k and bullet k (0..7) of
// a side lie on the card.
constexpr size_t resultAt(int c, int side) { return newplayer::resultAt(c, side); }
constexpr size_t flagsAt(int c, int side) { return newplayer::flagsAt(c, side); }
constexpr size_t splitSecondAt(int k, int side) { return newplayer::splitSecondAt(k, side); }
constexpr size_t bulletAt(int side, int k) { return (side == 0 ? kBulletsLeft : kBulletsRight) + size_t(k); }
}  // namespace card

// The two forms are one record; the kind byte tells which.
using newbat = newplayer;
using newpit = newplayer;
