// RWOrdered: an ordered collection of collectable pointers, kept in
// insertion order and found by value (isEqual). It does not own what it
// holds unless told to destroy it (clearAndDestroy, removeAndDestroy).
#pragma once

#include <cstddef>
#include <vector>

#include "platform/rw/rwcollect.h"
#include "platform/rw/rwdefs.h"

class RWOrdered {
public:
    RWOrdered() = default;
    explicit RWOrdered(size_t capacity) { items_.reserve(capacity); }

    size_t entries() const { return items_.size(); }
    bool isEmpty() const { return items_.empty(); }

    // Appends; answers the item (null is refused and answered as null).
    RWCollectable* insert(RWCollectable* item) { return append(item); }
    RWCollectable* append(RWCollectable* item);
    RWCollectable* prepend(RWCollectable* item) { return insertAt(0, item); }
    // Inserts before index i (i == entries() appends); null when i is past the end.
    RWCollectable* insertAt(size_t i, RWCollectable* item);

    // The item at i, null when i is out of range.
    RWCollectable* at(size_t i) const { return i < items_.size() ? items_[i] : nullptr; }
    RWCollectable* operator[](size_t i) const { return at(i); }
    RWCollectable* operator()(size_t i) const { return at(i); }
    RWCollectable* first() const { return at(0); }
    RWCollectable* last() const { return items_.empty() ? nullptr : items_.back(); }

    // The first item equal to target (isEqual), or null.
    RWCollectable* find(const RWCollectable* target) const;
    // Index of the first item equal to target, or RW_NPOS.
    size_t index(const RWCollectable* target) const;
    bool contains(const RWCollectable* target) const { return index(target) != RW_NPOS; }
    size_t occurrencesOf(const RWCollectable* target) const;

    // Takes out the first item equal to target and answers it (not destroyed).
    RWCollectable* remove(const RWCollectable* target);
    RWCollectable* removeAt(size_t i);
    // Takes out and destroys the first item equal to target.
    void removeAndDestroy(const RWCollectable* target) { delete remove(target); }

    // Empties the collection; the items are left alone.
    void clear() { items_.clear(); }
    // Destroys every item (an object held twice is destroyed once) and empties.
    void clearAndDestroy();

    // Same number of items, equal (isEqual) pairwise in order.
    bool operator==(const RWOrdered& other) const;
    bool operator!=(const RWOrdered& other) const { return !(*this == other); }

    using const_iterator = std::vector<RWCollectable*>::const_iterator;
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    std::vector<RWCollectable*> items_;
};
