// The layout of one ballpark's game screen and the keyed file that keeps
// it: where the picture and each info box stand, what the screen shows,
// its point sizes and the two team colours. One 96-byte record per park
// key ("bp012d", "bp012n", ...) and one under "Default" for every park
// without a record of its own, in "BParkb.FLD" in the data directory.
#pragma once

#include <cstdint>
#include <filesystem>

#include "host/le.h"
#include "platform/xvt/xvt.h"

class RWFileManager;
class RWBTreeOnDisk;

namespace park_layout {
inline constexpr int kBoxes = 16;
inline constexpr size_t kBoxOrigin = 0;        // 16 x (i16 x, i16 y)
inline constexpr size_t kFieldHeight = 64;     // i16, 0: the picture's own
inline constexpr size_t kFieldWidth = 66;      // i16, 0: the picture's own
inline constexpr size_t kDisplayOptions = 68;  // 16 x u8
inline constexpr size_t kFieldPointSize = 84;
inline constexpr size_t kInfoPointSize = 85;
inline constexpr size_t kPbpPointSize = 86;
inline constexpr size_t kPbpLines = 87;
inline constexpr size_t kOffenseColor = 88;    // u32 XVT colour
inline constexpr size_t kDefenseColor = 92;    // u32 XVT colour
// An origin whose x is this is not placed: the box goes to its default place.
inline constexpr int16_t kNotPlaced = -32768;
// Keys are C strings of at most 7 characters.
inline constexpr unsigned kKeyLength = 8;
inline constexpr const char* kDefaultKey = "Default";
inline constexpr const char* kFileName = "BParkb.FLD";

// Display options (record byte 68 + n).
enum Option : int {
    kActualStats = 0,      // statistics line A
    kReplayStats = 1,      // statistics line B
    kSmallBoard = 2,       // scoreboard, first flag
    kLargeBoard = 3,       // scoreboard, second flag
    kDueUp = 4,
    kButtonPalette = 5,
    kOffenseOpaque = 6,
    kOddsBox = 7,
    kGameStats = 8,        // statistics line C
    kDefenseOpaque = 9,
    kListRows = 10,        // rows of the player list, 0: no list panel
    kDueUpRows = 15,       // 0 is read as 3
};
}  // namespace park_layout

struct ParkLayout {
    DOVO_RECORD_BYTES(96)

    // The record a park gets when the file has none to give it.
    static ParkLayout Defaults();

    int16_t originX(int box) const { return le::i16(b, park_layout::kBoxOrigin + 4 * box); }
    int16_t originY(int box) const { return le::i16(b, park_layout::kBoxOrigin + 4 * box + 2); }
    bool isPlaced(int box) const { return originX(box) != park_layout::kNotPlaced; }
    void setOrigin(int box, int x, int y) {
        le::put16(b, park_layout::kBoxOrigin + 4 * box, static_cast<uint16_t>(x));
        le::put16(b, park_layout::kBoxOrigin + 4 * box + 2, static_cast<uint16_t>(y));
    }
    int16_t fieldHeight() const { return le::i16(b, park_layout::kFieldHeight); }
    int16_t fieldWidth() const { return le::i16(b, park_layout::kFieldWidth); }
    void setFieldSize(int width, int height) {
        le::put16(b, park_layout::kFieldWidth, static_cast<uint16_t>(width));
        le::put16(b, park_layout::kFieldHeight, static_cast<uint16_t>(height));
    }
    uint8_t option(int n) const { return b[park_layout::kDisplayOptions + n]; }
    void setOption(int n, uint8_t v) { b[park_layout::kDisplayOptions + n] = v; }
    uint8_t fieldPointSize() const { return b[park_layout::kFieldPointSize]; }
    uint8_t infoPointSize() const { return b[park_layout::kInfoPointSize]; }
    uint8_t pbpPointSize() const { return b[park_layout::kPbpPointSize]; }
    uint8_t pbpLines() const { return b[park_layout::kPbpLines]; }
    COLOR offenseColor() const { return le::u32(b, park_layout::kOffenseColor); }
    COLOR defenseColor() const { return le::u32(b, park_layout::kDefenseColor); }
    void setOffenseColor(COLOR c) { le::put32(b, park_layout::kOffenseColor, c); }
    void setDefenseColor(COLOR c) { le::put32(b, park_layout::kDefenseColor, c); }
};
static_assert(sizeof(ParkLayout) == 96);

// Opens the park layout file at path (made when missing) with its index,
// into file and index. A pair already open on that file is kept as it is:
// the file is never opened twice; a pair open on another file is deleted
// first. False when the file cannot be used (the pair is then null).
bool openparklayoutfile(const std::filesystem::path& path, RWFileManager*& file, RWBTreeOnDisk*& index);
// Deletes the pair (the index first) and nulls both.
void closeparklayoutfile(RWFileManager*& file, RWBTreeOnDisk*& index);

// Reads the record of key into out, or the "Default" record when the key
// has none; an empty file gets a "Default" record with the creation values.
// A record that cannot be read is rewritten in its own place (from
// "Default" when that one reads). Without a usable file out gets the
// creation values and nothing is written.
void loadparklayout(RWFileManager* file, RWBTreeOnDisk* index, const char* key, ParkLayout& out);
// Writes the record under key (its own place when the key has one, else a
// new one) and commits the file. False when it could not be written.
bool storeparklayout(RWFileManager* file, RWBTreeOnDisk* index, const char* key, const ParkLayout& record);
