/*
 * Keeps a vector of pointers sorted by compareTo, so that a binary search finds both the place for
 * a new item and the first match for a target. The searches hold only while that order does: an
 * item must not change how it compares while it is in here. Equal items sit side by side, which
 * lets occurrencesOf() count by walking on from the first.
 */
#include "platform/rw/rwsorted.h"

#include <unordered_set>

size_t RWSortedVector::lowerBound(const RWCollectable* target) const {
    size_t lo = 0, hi = items_.size();
    while (lo < hi) {
        size_t mid = lo + (hi - lo) / 2;
        if (items_[mid]->compareTo(target) < 0) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

RWCollectable* RWSortedVector::insert(RWCollectable* item) {
    if (!item) return nullptr;
    // After every item that does not compare above it.
    size_t lo = 0, hi = items_.size();
    // An upper bound: with 1, 3, 3, 5 held, inserting 3 ends at lo = 3, after both 3s, where
    // lowerBound() would give 1.
    while (lo < hi) {
        size_t mid = lo + (hi - lo) / 2;
        if (items_[mid]->compareTo(item) <= 0) lo = mid + 1;
        else hi = mid;
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(lo), item);
    return item;
}

size_t RWSortedVector::index(const RWCollectable* target) const {
    if (!target) return RW_NPOS;
    size_t i = lowerBound(target);
    // The lower bound may be the end or an item above target; both are misses.
    return i < items_.size() && items_[i]->compareTo(target) == 0 ? i : RW_NPOS;
}

size_t RWSortedVector::occurrencesOf(const RWCollectable* target) const {
    size_t n = 0;
    for (size_t i = index(target); i != RW_NPOS && i < items_.size() && items_[i]->compareTo(target) == 0; ++i) ++n;
    return n;
}

RWCollectable* RWSortedVector::remove(const RWCollectable* target) { return removeAt(index(target)); }

RWCollectable* RWSortedVector::removeAt(size_t i) {
    if (i >= items_.size()) return nullptr;
    RWCollectable* item = items_[i];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    return item;
}

void RWSortedVector::clearAndDestroy() {
    std::unordered_set<RWCollectable*> gone;
    for (RWCollectable* item : items_)
        if (gone.insert(item).second) delete item;
    items_.clear();
}
