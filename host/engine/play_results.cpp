// The play results a play entry can carry, and the entry's encoding.
#include "host/engine/engine_internal.h"

namespace eng {

// Numbers 1-41 as the play entry stores them (number + 1 of the list
// position); entry 0 is unused.
const PlayKind playkinds[42] = {
    {"", 0, 0, 0, PK_NONE},
    {"Single", 1, 1, 1, PK_NONE},
    {"Double", 2, 1, 1, PK_NONE},
    {"Triple", 3, 1, 1, PK_NONE},
    {"Home Run", 4, 1, 1, PK_NONE},
    {"Walk", 0, 1, 0, PK_WALK},
    {"Intentional Walk", 0, 1, 0, PK_IBB},
    {"Hit By Pitch", 0, 1, 0, PK_HBP},
    {"Strikeout", 0, 1, 1, PK_K},
    {"Ground Out", 0, 1, 1, PK_NONE},
    {"Fly Out", 0, 1, 1, PK_NONE},
    {"Line Out", 0, 1, 1, PK_NONE},
    {"Pop Out", 0, 1, 1, PK_NONE},
    {"Foul Out", 0, 1, 1, PK_NONE},
    {"Error on Ground Ball", 0, 1, 1, PK_ERR},
    {"Error on Fly Ball", 0, 1, 1, PK_ERR},
    {"Throwing Error", 0, 1, 1, PK_ERR},
    {"Double Play", 0, 1, 1, PK_DP},
    {"Triple Play", 0, 1, 1, PK_DP},
    {"Fielder's Choice", 0, 1, 1, PK_NONE},
    {"Sacrifice Fly", 0, 1, 0, PK_SF},
    {"Sacrifice Bunt", 0, 1, 0, PK_SH},
    {"Bunt Single", 1, 1, 1, PK_NONE},
    {"Stolen Base", 0, 0, 0, PK_SB},
    {"Caught Stealing", 0, 0, 0, PK_CS},
    {"Wild Pitch", 0, 0, 0, PK_WP},
    {"Passed Ball", 0, 0, 0, PK_PB},
    {"Balk", 0, 0, 0, PK_BK},
    {"Picked Off", 0, 0, 0, PK_PO},
    {"Squeeze Bunt", 0, 1, 0, PK_SH},
    {"Hit and Run Single", 1, 1, 1, PK_NONE},
    {"Error on Stolen Base Throw", 0, 0, 0, PK_ERR},
    {"Error on Double Play Relay", 0, 1, 1, PK_ERR},
    {"Error on Pickoff Throw", 0, 0, 0, PK_ERR},
    {"Infield Single", 1, 1, 1, PK_NONE},
    {"Ground Rule Double", 2, 1, 1, PK_NONE},
    {"Dropped Third Strike", 0, 1, 1, PK_K},
    {"Error on Bunt", 0, 1, 1, PK_ERR},
    {"Strikeout Double Play", 0, 1, 1, PK_K},
    {"Inside the Park Home Run", 4, 1, 1, PK_NONE},
    {"Catcher's Interference", 0, 1, 0, PK_CI},
    {"Defensive Indifference", 0, 0, 0, PK_NONE},
};

bool iserrorresult(int r) {
  switch (r) {
    case 14: case 15: case 16: case 26: case 31: case 32: case 33: case 36: case 37: case 40:
      return true;
    default:
      return false;
  }
}

// Writes result, error fielder and the advancement bits of a move into an
// entry whose bytes 2-5 are already set.
void encodeentry(uint8_t* e, int result, int errorfielder, const Move& m, bool thirdoutrunscount) {
  e[6] = uint8_t(result & 0x3f);
  e[7] = 0;
  if (iserrorresult(result)) {
    e[6] |= 0x80;
    e[7] = uint8_t(errorfielder);
  }
  uint8_t b9 = 0, b10 = 0;
  int count = 0;
  switch (m.dest[3]) {
    case -1: b9 |= 0x40; ++count; break;
    case 4: b9 |= 0x80; break;
    default: break;
  }
  switch (m.dest[2]) {
    case -1: b9 |= 0x08; ++count; break;
    case 3: b9 |= 0x10; break;
    case 4: b9 |= 0x20; break;
    default: break;
  }
  switch (m.dest[1]) {
    case -1: b10 |= 0x80; ++count; break;
    case 2: b9 |= 0x01; break;
    case 3: b9 |= 0x02; break;
    case 4: b9 |= 0x04; break;
    default: break;
  }
  switch (m.dest[0]) {
    case -1: b10 |= 0x04; ++count; break;
    case 1: b10 |= 0x08; break;
    case 2: b10 |= 0x10; break;
    case 3: b10 |= 0x20; break;
    case 4: b10 |= 0x40; break;
    default: break;
  }
  e[9] = b9;
  e[10] = uint8_t(b10 | (count & 3));
  if (thirdoutrunscount) e[6] |= 0x40;
}

}  // namespace eng
