/*
 * Checks side, slot and key range before touching the side's control record; a 0 from a read means
 * an empty slot or a refused index.
 */
#include "host/minor_league.h"

#include "host/functions.h"
#include "host/globals.h"

int getminor(int side, int i) {
    if (side < 0 || side > 1 || i < 0 || i >= kMinorSlots) return 0;
    return teamctrl[side].minorKeys(i);
}

int setminor(int side, int i, int key) {
    if (side < 0 || side > 1 || i < 0 || i >= kMinorSlots || key < 0 || key > 255) return 0;
    teamctrl[side].set_minorKeys(i, key);
    return 1;
}
