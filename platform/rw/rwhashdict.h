// RWHashDictionary: a dictionary from collectable keys to collectable
// values, found by the keys' hash and isEqual. It does not own its keys or
// values unless told to destroy them.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/rw/rwcollect.h"
#include "platform/rw/rwdefs.h"

class RWHashDictionary {
public:
    RWHashDictionary() = default;
    RWHashDictionary(const RWHashDictionary&) = delete;
    RWHashDictionary& operator=(const RWHashDictionary&) = delete;

    size_t entries() const { return size_; }
    bool isEmpty() const { return size_ == 0; }

    // Adds the pair unless a key equal to key is held already; answers the
    // key held for it (the new one, or the old one when it was there).
    RWCollectable* insertKeyAndValue(RWCollectable* key, RWCollectable* value);
    // The value of the key equal to key, or null.
    RWCollectable* findValue(const RWCollectable* key) const;
    // The value of the key equal to key, replaced by newValue; answers the
    // old value, or null when the key is not held (nothing is added).
    RWCollectable* findValue(const RWCollectable* key, RWCollectable* newValue);
    // The key held that equals key (its value into value), or null.
    RWCollectable* findKeyAndValue(const RWCollectable* key, RWCollectable*& value) const;
    bool contains(const RWCollectable* key) const { return findEntry(key) != nullptr; }
    // Takes the pair out and answers the held key (neither is destroyed).
    RWCollectable* remove(const RWCollectable* key);
    // Takes the pair out and destroys both.
    void removeAndDestroy(const RWCollectable* key);
    void clear();
    // Destroys every key and value and empties.
    void clearAndDestroy();

    // Calls f(key, value) for every pair, in no particular order.
    template <typename F>
    void forEach(F f) const {
        for (const auto& [h, bucket] : buckets_)
            for (const Entry& e : bucket) f(e.key, e.value);
    }

private:
    struct Entry {
        RWCollectable* key;
        RWCollectable* value;
    };
    const Entry* findEntry(const RWCollectable* key) const;
    Entry* findEntry(const RWCollectable* key);

    std::unordered_map<unsigned, std::vector<Entry>> buckets_;
    size_t size_ = 0;
};
