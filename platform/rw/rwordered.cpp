/*
 * Keeps raw pointers in a vector, in the order the caller gives them, and finds them by a linear
 * scan that asks each held item isEqual(target). Lookup and removal by value both go through
 * index(), so they agree on which of several equal items is meant: the first. Null is refused on
 * the way in, which lets the scans call items without checking them.
 */
#include "platform/rw/rwordered.h"

#include <unordered_set>

RWCollectable* RWOrdered::append(RWCollectable* item) {
    if (!item) return nullptr;
    items_.push_back(item);
    return item;
}

RWCollectable* RWOrdered::insertAt(size_t i, RWCollectable* item) {
    if (!item || i > items_.size()) return nullptr;
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i), item);
    return item;
}

size_t RWOrdered::index(const RWCollectable* target) const {
    if (!target) return RW_NPOS;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]->isEqual(target)) return i;
    }
    return RW_NPOS;
}

// A miss comes back as RW_NPOS, which at() has to see as out of range to answer null.
RWCollectable* RWOrdered::find(const RWCollectable* target) const { return at(index(target)); }

size_t RWOrdered::occurrencesOf(const RWCollectable* target) const {
    size_t n = 0;
    if (!target) return 0;
    for (const RWCollectable* item : items_) n += item->isEqual(target) ? 1 : 0;
    return n;
}

RWCollectable* RWOrdered::remove(const RWCollectable* target) { return removeAt(index(target)); }

RWCollectable* RWOrdered::removeAt(size_t i) {
    if (i >= items_.size()) return nullptr;
    RWCollectable* item = items_[i];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    return item;
}

void RWOrdered::clearAndDestroy() {
    // Take the items out first: a destructor may look at this collection.
    std::vector<RWCollectable*> items;
    items.swap(items_);
    std::unordered_set<RWCollectable*> destroyed;
    for (RWCollectable* item : items) {
        // The second member is true only the first time a pointer is seen, so a list of a, b, a
        // deletes a and b once each.
        if (destroyed.insert(item).second) delete item;
    }
}

bool RWOrdered::operator==(const RWOrdered& other) const {
    if (items_.size() != other.items_.size()) return false;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i]->isEqual(other.items_[i])) return false;
    }
    return true;
}
