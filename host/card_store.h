// Storing one edited card, and reading a card cell's grid text back into
// the card: what the card editors need of the host when the user presses
// OK.
#pragma once

#include "host/card.h"
#include "host/export.h"

extern "C" {

// Reads the text of a card cell as formatcardgrid writes it (marker,
// result, bullet, split number and second result, injury, triangle's
// second result and number) back into the cell's bytes of the card:
// result and flags bytes, the side's bullet list (pitchers), split
// seconds (the later split cells' seconds keep their own), injury and
// triangle cells. 1 when the text is a cell's text and the card holds it;
// 0 and the card untouched otherwise.
DOVO_API int parsecardgrid(newplayer* card, int side, int column, int row, const char* text);

// Stores the card in the current league (currentleague): team is a club
// slot, or -1 for the league's free agents. reference names the card it
// replaces: a player reference ((index << 8) | kind) on the club, or the
// free-agent index; -1 for a new card. A replaced card must have the same
// key (club) and the same kind of card; a new club card gets a key no
// other player of the club has and the first free place of its kind, and
// a full roster is refused with a message. The file is written whole
// (atomically); side 0's club is read again when it is the one changed.
// 1 stored, 0 refused (nothing written).
DOVO_API int storeplayercard(const newplayer* card, int team, int reference);

}  // extern "C"
