// The park layout record: the layout of one ballpark's game screen (where
// the picture and each info box stand, what the screen shows, its point
// sizes and the two team colours), 96 bytes, one per park key in the park
// layout file "BParkb.FLD" and one under "Default". The game screen owns
// the file; the ballpark preferences edit a record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/le.h"
#include "host/record_decl.h"
#include "platform/xvt/xvt.h"

// 16 box origins (x, y; x kNotPlaced: the box goes to its default place),
// the field's height and width (0: the picture's own), 16 display options
// (one byte each, park_layout::Option), the point sizes, the play-by-play
// lines, and the two team colours (XVT colours).
#define DOVO_PARKLAYOUT_FIELDS(X)       \
    X(boxOrigins, I16, 0, 2 * 16)       \
    X(fieldHeight, I16, 64, 1)          \
    X(fieldWidth, I16, 66, 1)           \
    X(displayOptions, U8, 68, 16)       \
    X(fieldPointSize, U8, 84, 1)        \
    X(infoPointSize, U8, 85, 1)         \
    X(pbpPointSize, U8, 86, 1)          \
    X(pbpLines, U8, 87, 1)              \
    X(offenseColour, U32, 88, 1)        \
    X(defenseColour, U32, 92, 1)

namespace park_layout {
inline constexpr int kBoxes = 16;
// An origin whose x is this is not placed: the box goes to its default place.
inline constexpr int16_t kNotPlaced = -32768;
// Keys are C strings of at most 7 characters.
inline constexpr unsigned kKeyLength = 8;
inline constexpr const char* kDefaultKey = "Default";
inline constexpr const char* kFileName = "BParkb.FLD";

// Display options (record byte kDisplayOptions + n).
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
    DOVO_RECORD(96, DOVO_PARKLAYOUT_FIELDS)

    // The record a park gets when the file has none to give it.
    static inline ParkLayout Defaults();

    int16_t originX(int box) const { return boxOrigins(2 * box); }
    int16_t originY(int box) const { return boxOrigins(2 * box + 1); }
    bool isPlaced(int box) const { return originX(box) != park_layout::kNotPlaced; }
    void setOrigin(int box, int x, int y) {
        set_boxOrigins(2 * box, x);
        set_boxOrigins(2 * box + 1, y);
    }
    void setFieldSize(int width, int height) {
        set_fieldWidth(width);
        set_fieldHeight(height);
    }
    uint8_t option(int n) const { return displayOptions(n); }
    void setOption(int n, uint8_t v) { set_displayOptions(n, v); }
    COLOR offenseColor() const { return offenseColour(); }
    COLOR defenseColor() const { return defenseColour(); }
    void setOffenseColor(COLOR c) { set_offenseColour(c); }
    void setDefenseColor(COLOR c) { set_defenseColour(c); }
};
static_assert(sizeof(ParkLayout) == 96);

namespace park_layout {
inline constexpr size_t kBoxOrigin = ParkLayout::at::boxOrigins;
inline constexpr size_t kFieldHeight = ParkLayout::at::fieldHeight;
inline constexpr size_t kFieldWidth = ParkLayout::at::fieldWidth;
inline constexpr size_t kDisplayOptions = ParkLayout::at::displayOptions;
inline constexpr size_t kFieldPointSize = ParkLayout::at::fieldPointSize;
inline constexpr size_t kInfoPointSize = ParkLayout::at::infoPointSize;
inline constexpr size_t kPbpPointSize = ParkLayout::at::pbpPointSize;
inline constexpr size_t kPbpLines = ParkLayout::at::pbpLines;
inline constexpr size_t kOffenseColor = ParkLayout::at::offenseColour;
inline constexpr size_t kDefenseColor = ParkLayout::at::defenseColour;
}  // namespace park_layout

ParkLayout ParkLayout::Defaults() {
    using namespace park_layout;
    ParkLayout r;
    r.clear();
    for (int i = 0; i < kBoxes; ++i) r.setOrigin(i, kNotPlaced, kNotPlaced);
    static constexpr uint8_t kOptions[kBoxes] = {1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int n = 0; n < kBoxes; ++n) r.setOption(n, kOptions[n]);
    r.set_fieldPointSize(8);
    r.set_infoPointSize(8);
    r.set_pbpPointSize(8);
    r.set_pbpLines(6);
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
