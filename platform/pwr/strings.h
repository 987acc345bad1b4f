// The framework's strings and string collections, over the collection
// library's strings.
#pragma once

#include "platform/rw/rwcollect.h"
#include "platform/rw/rwcstring.h"
#include "platform/rw/rwordered.h"

class PWR_CStringRW : public RWCString {
public:
    using RWCString::RWCString;
    PWR_CStringRW() = default;
    PWR_CStringRW(const RWCString& s) : RWCString(s) {}  // NOLINT: strings pass freely
};

// The collectable form of the string, as collections hold it.
class PWR_CStringRWC : public RWCollectableString {
public:
    using RWCollectableString::RWCollectableString;
    PWR_CStringRWC() = default;
    PWR_CStringRWC(const RWCString& s) : RWCollectableString(s) {}  // NOLINT
};

// Strings in order (list buttons' rows); the collection owns its strings.
class PWR_CStringCollection : public RWOrdered {
public:
    PWR_CStringCollection() = default;
    PWR_CStringCollection(const PWR_CStringCollection& o) : RWOrdered() { *this = o; }
    PWR_CStringCollection& operator=(const PWR_CStringCollection& o);
    ~PWR_CStringCollection() { clearAndDestroy(); }

    void Add(const RWCString& s) { append(new PWR_CStringRWC(s)); }
    int Count() const { return int(entries()); }
    // The string at i; empty when i is out of range or holds no string.
    PWR_CStringRW Get(int i) const;
};
