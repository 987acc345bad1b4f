/*
 * Copies string collections entry by entry and reads entries by index, giving an empty string for
 * negative indexes or non-string entries.
 */
#include "platform/pwr/strings.h"

PWR_CStringCollection& PWR_CStringCollection::operator=(const PWR_CStringCollection& o) {
    // Self-assignment would otherwise destroy the entries before copying.
    if (this == &o) return *this;
    clearAndDestroy();
    for (int i = 0; i < o.Count(); ++i) Add(o.Get(i));
    return *this;
}

PWR_CStringRW PWR_CStringCollection::Get(int i) const {
    if (i < 0) return PWR_CStringRW();
    auto* s = dynamic_cast<const RWCString*>(at(size_t(i)));
    return s ? PWR_CStringRW(*s) : PWR_CStringRW();
}
