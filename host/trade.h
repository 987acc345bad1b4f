// Trades between two clubs of the current league: the trade table `tvane`
// that the trade window fills, the computer's trade logic `tradevane`, and
// the one call that carries a trade out.
#pragma once

#include "host/export.h"
#include "host/lists.h"
#include "host/records/traded_records.h"

extern "C" {

DOVO_API extern tradeslot tvane[kTradeSlots];

// The computer's trade logic over the clubs loaded on sides 0 and 1.
//   0: judges the proposal in tvane (counter = how often this deal has
//      been put); 1 the computer accepts, 0 it refuses, -1 nothing to
//      judge. Its answer in words is left in msg.
//   11: ideas: fills tvane with a deal the computer would accept; 1 when
//      it found one.
//   1: whether autoplay tries a trade today (arg: the frequency 0 fewer,
//      1 normal, 2 more trades).
//   2: autoplay's deal between the clubs currentteam names (both read
//      onto their sides first), as 11; nonzero when found.
// Every choice is drawn from the host's random streams, so a seed gives
// the same ideas.
DOVO_API int tradevane(int code, int arg);

// Carries out a trade in one call: side 0's players `first` go to side 1's
// club and side 1's players `second` to side 0's (references (index << 8)
// | kind on each side's club). Both rosters are checked first (every
// player there, room for the newcomers after the leavers have gone); then
// both rosters, both clubs' statistics and the traded statistics file are
// written together, all or none. A moved player's record with the club he
// leaves becomes inactive ('I') with his traded file number; he starts a
// record with his new club ('A', the same number); his traded record holds
// his season so far. Both sides are read again afterwards. 1 on success.
DOVO_API int tradeplayers(intRWGOrderedVector& first, intRWGOrderedVector& second);
}
