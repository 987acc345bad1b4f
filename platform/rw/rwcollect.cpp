/*
 * Supplies identity-based ordering and hashing for the base class and value-based versions for
 * strings and integers. The value classes check isA() before casting the other object down, and
 * for a null or another class they fall back to inequality or to the base's address order.
 */
#include "platform/rw/rwcollect.h"

#include <cstdint>
#include <functional>

int RWCollectable::compareTo(const RWCollectable* other) const {
    if (other == this) return 0;
    // std::less orders unrelated pointers consistently, which the built-in < does not promise.
    return std::less<const RWCollectable*>()(this, other) ? -1 : 1;
}

unsigned RWCollectable::hash() const {
    auto v = reinterpret_cast<uintptr_t>(this);
    return static_cast<unsigned>(v ^ (v >> 32));
}

bool RWCollectableString::isEqual(const RWCollectable* other) const {
    if (!other || other->isA() != classID) return false;
    return static_cast<const RWCString&>(*this) == static_cast<const RWCollectableString&>(*other);
}

int RWCollectableString::compareTo(const RWCollectable* other) const {
    if (!other || other->isA() != classID) return RWCollectable::compareTo(other);
    return RWCString::compareTo(static_cast<const RWCollectableString&>(*other));
}

bool RWCollectableInt::isEqual(const RWCollectable* other) const {
    return other && other->isA() == classID && static_cast<const RWCollectableInt*>(other)->value_ == value_;
}

int RWCollectableInt::compareTo(const RWCollectable* other) const {
    if (!other || other->isA() != classID) return RWCollectable::compareTo(other);
    int o = static_cast<const RWCollectableInt*>(other)->value_;
    // Compared rather than subtracted, since a difference such as INT_MIN - 1 would overflow.
    return value_ < o ? -1 : value_ > o ? 1 : 0;
}
