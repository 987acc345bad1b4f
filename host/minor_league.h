// A club's minor leaguers: the keys of the players it has sent down, kept
// in its control record (bytes 7 to 41, one key a slot, 0 empty) and so
// written and read with the roster. getminor (host/functions.h) reads a
// slot back.
#pragma once

#include "host/export.h"

// Slots of a side's minor-league list.
inline constexpr int kMinorSlots = 35;

extern "C" {

// Puts player key `key` into slot i of the side's minor-league list in
// teamctrl[side]; 0 for a side or slot out of range.
DOVO_API int setminor(int side, int i, int key);
}
