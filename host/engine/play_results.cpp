// The play results a play entry can carry, and the entry's encoding.
#include "host/engine/engine_internal.h"

namespace eng {

// Numbers 1-41 as the play entry stores them; the texts are the host's
// playdescriptions (number - 1). Entry 0 is unused.
const PlayKind playkinds[42] = {
    {0, 0, 0, PK_NONE},   // unused
    {1, 1, 1, PK_NONE},   // Single
    {1, 1, 1, PK_NONE},   // Single (2 bases)
    {2, 1, 1, PK_NONE},   // Double
    {2, 1, 1, PK_NONE},   // Double (3 bases)
    {3, 1, 1, PK_NONE},   // Triple
    {4, 1, 1, PK_NONE},   // Home Run
    {0, 1, 0, PK_WALK},   // Walk
    {0, 1, 0, PK_HBP},    // Hit by Pitch
    {0, 1, 1, PK_K},      // Strikeout
    {0, 1, 1, PK_NONE},   // Ground Out
    {0, 1, 1, PK_NONE},   // Fly Out
    {0, 1, 1, PK_NONE},   // Line Out
    {0, 1, 1, PK_NONE},   // Pop Out
    {0, 1, 1, PK_ERR},    // Error (1 base)
    {0, 1, 1, PK_ERR},    // Error (2 bases)
    {0, 1, 1, PK_ERR},    // Error (3 bases)
    {0, 1, 1, PK_DP},     // Double Play
    {0, 1, 1, PK_NONE},   // Fielder's Choice
    {0, 1, 0, PK_SF},     // Sacrifice Fly
    {0, 1, 0, PK_SH},     // Sacrifice Bunt
    {0, 0, 0, PK_SB},     // Stolen Base
    {0, 0, 0, PK_CS},     // Caught Stealing
    {0, 0, 0, PK_WP},     // Wild Pitch
    {0, 0, 0, PK_PB},     // Passed Ball
    {0, 0, 0, PK_BK},     // Balk
    {0, 0, 0, PK_ERR},    // Error on Throw
    {0, 1, 1, PK_NONE},   // Foul Out
    {1, 1, 1, PK_NONE},   // Bunt Single
    {1, 1, 1, PK_NONE},   // Infield Single
    {0, 1, 1, PK_DP},     // Triple Play
    {0, 1, 1, PK_ERR},    // Error on Grounder
    {0, 1, 1, PK_ERR},    // Error on Fly
    {0, 1, 1, PK_ERR},    // Error on Line Drive
    {0, 0, 0, PK_PO},     // Pickoff
    {0, 1, 0, PK_CI},     // Catcher's Interference
    {0, 1, 1, PK_ERR},    // Error on Bunt
    {0, 0, 0, PK_ERR},    // Error on Steal
    {2, 1, 1, PK_NONE},   // Ground Rule Double
    {4, 1, 1, PK_NONE},   // Inside-the-Park Home Run
    {0, 1, 1, PK_ERR},    // Error on Relay
    {0, 0, 0, PK_NONE},   // Runner Out
};

const char* playtext(int r) { return r >= 1 && r <= kPlayDescriptions ? playdescriptions[r - 1] : ""; }

// Writes result, error fielder and the advancement bits of a move into an
// entry whose bytes 2-5 are already set.
void encodeentry(uint8_t* e, int result, int errorfielder, const Move& m, bool thirdoutrunscount) {
  e[playentry::at::result] = uint8_t(result & 0x3f);
  e[playentry::at::errorFielder] = 0;
  if (iserrorplay(result)) {
    e[playentry::at::result] |= 0x80;
    e[playentry::at::errorFielder] = uint8_t(errorfielder);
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
  e[playentry::at::runnerMoves] = b9;
  e[playentry::at::batterMoves] = uint8_t(b10 | (count & 3));
  if (thirdoutrunscount) e[playentry::at::result] |= 0x40;
}

}  // namespace eng
