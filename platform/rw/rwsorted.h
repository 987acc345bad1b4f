// RWSortedVector: collectable pointers kept in the order of their
// compareTo, an item equal to one already held going after it. It does not
// own what it holds unless told to destroy it.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/rw/rwcollect.h"
#include "platform/rw/rwdefs.h"

class RWSortedVector {
public:
    RWSortedVector() = default;
    explicit RWSortedVector(size_t capacity) { items_.reserve(capacity); }

    size_t entries() const { return items_.size(); }
    bool isEmpty() const { return items_.empty(); }

    // Inserts in order; answers the item (null is refused and answered as null).
    RWCollectable* insert(RWCollectable* item);
    RWCollectable* at(size_t i) const { return i < items_.size() ? items_[i] : nullptr; }
    RWCollectable* operator[](size_t i) const { return at(i); }
    RWCollectable* operator()(size_t i) const { return at(i); }
    RWCollectable* first() const { return at(0); }
    RWCollectable* last() const { return items_.empty() ? nullptr : items_.back(); }

    // The first item that compares equal to target, or null / RW_NPOS.
    RWCollectable* find(const RWCollectable* target) const { return at(index(target)); }
    size_t index(const RWCollectable* target) const;
    bool contains(const RWCollectable* target) const { return index(target) != RW_NPOS; }
    size_t occurrencesOf(const RWCollectable* target) const;

    // Takes out the first item that compares equal and answers it.
    RWCollectable* remove(const RWCollectable* target);
    RWCollectable* removeAt(size_t i);
    void removeAndDestroy(const RWCollectable* target) { delete remove(target); }
    void clear() { items_.clear(); }
    // Destroys every item (an object held twice is destroyed once) and empties.
    void clearAndDestroy();

    using const_iterator = std::vector<RWCollectable*>::const_iterator;
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    // The first position whose item does not compare below target.
    size_t lowerBound(const RWCollectable* target) const;
    std::vector<RWCollectable*> items_;
};
