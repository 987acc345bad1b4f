// The park layout record: the layout of one ballpark's game screen (where
// the picture and each info box stand, what the screen shows, its point
// sizes and the two team colours), 96 bytes, one per park key in the park
// layout file "BParkb.FLD" and one under "Default". The game screen owns
// the file; the ballpark preferences edit a record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/le.h"
#include "platform/xvt/xvt.h"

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
    static inline ParkLayout Defaults();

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

ParkLayout ParkLayout::Defaults() {
    using namespace park_layout;
    ParkLayout r;
    r.clear();
    for (int i = 0; i < kBoxes; ++i) r.setOrigin(i, kNotPlaced, kNotPlaced);
    static constexpr uint8_t kOptions[kBoxes] = {1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int n = 0; n < kBoxes; ++n) r.setOption(n, kOptions[n]);
    r.b[kFieldPointSize] = 8;
    r.b[kInfoPointSize] = 8;
    r.b[kPbpPointSize] = 8;
    r.b[kPbpLines] = 6;
    r.setOffenseColor(0x05FF00FF);  // magenta
    r.setDefenseColor(0x06FFFF00);  // yellow
    return r;
}

// The groups of bytes the copy to every park writes.
namespace park_layout {
// "Copy Display Options": the display options.
inline constexpr size_t kOptionsGroup = kDisplayOptions, kOptionsGroupSize = 16;
// "Copy Locations and Sizes": the origins and the field's size, and the
// point sizes with the play-by-play lines.
inline constexpr size_t kPlacesGroup = kBoxOrigin, kPlacesGroupSize = kDisplayOptions - kBoxOrigin;
inline constexpr size_t kSizesGroup = kFieldPointSize, kSizesGroupSize = kOffenseColor - kFieldPointSize;
// "Copy Offense and Defense Colors".
inline constexpr size_t kColoursGroup = kOffenseColor, kColoursGroupSize = 8;
static_assert(kDisplayOptions + kOptionsGroupSize == kFieldPointSize);
static_assert(kColoursGroup + kColoursGroupSize == 96);
}  // namespace park_layout
