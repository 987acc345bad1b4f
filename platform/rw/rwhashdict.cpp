/*
 * Pairs sit in buckets keyed by the full hash value, and isEqual tells apart keys whose hashes
 * collide. Lookups, insertion and value replacement go through findEntry, while remove walks the
 * bucket itself because it needs the iterator to erase. size_ counts pairs, not buckets, so it
 * changes with every pair added or taken out. A key's hash and equality must stay the same while
 * it is held, or it can no longer be found.
 */
#include "platform/rw/rwhashdict.h"

#include <unordered_set>

const RWHashDictionary::Entry* RWHashDictionary::findEntry(const RWCollectable* key) const {
    if (!key) return nullptr;
    auto b = buckets_.find(key->hash());
    if (b == buckets_.end()) return nullptr;
    for (const Entry& e : b->second)
        if (e.key->isEqual(key)) return &e;
    return nullptr;
}

RWHashDictionary::Entry* RWHashDictionary::findEntry(const RWCollectable* key) {
    return const_cast<Entry*>(static_cast<const RWHashDictionary*>(this)->findEntry(key));
}

RWCollectable* RWHashDictionary::insertKeyAndValue(RWCollectable* key, RWCollectable* value) {
    if (!key) return nullptr;
    // For a duplicate the new value is dropped, so a returned pointer other than key tells the
    // caller that neither argument was stored.
    if (Entry* e = findEntry(key)) return e->key;
    buckets_[key->hash()].push_back(Entry{key, value});
    ++size_;
    return key;
}

RWCollectable* RWHashDictionary::findValue(const RWCollectable* key) const {
    const Entry* e = findEntry(key);
    // Null can also mean that the key is held with a null value; contains tells the two apart.
    return e ? e->value : nullptr;
}

RWCollectable* RWHashDictionary::findValue(const RWCollectable* key, RWCollectable* newValue) {
    Entry* e = findEntry(key);
    if (!e) return nullptr;
    RWCollectable* old = e->value;
    e->value = newValue;
    return old;
}

RWCollectable* RWHashDictionary::findKeyAndValue(const RWCollectable* key, RWCollectable*& value) const {
    const Entry* e = findEntry(key);
    if (!e) return nullptr;
    value = e->value;
    return e->key;
}

RWCollectable* RWHashDictionary::remove(const RWCollectable* key) {
    if (!key) return nullptr;
    auto b = buckets_.find(key->hash());
    if (b == buckets_.end()) return nullptr;
    for (auto it = b->second.begin(); it != b->second.end(); ++it) {
        if (!it->key->isEqual(key)) continue;
        // The pointer is copied out first because erase invalidates the iterator.
        RWCollectable* held = it->key;
        b->second.erase(it);
        if (b->second.empty()) buckets_.erase(b);
        --size_;
        return held;
    }
    return nullptr;
}

void RWHashDictionary::removeAndDestroy(const RWCollectable* key) {
    RWCollectable* value = nullptr;
    // The value is fetched before the removal, since remove answers only the key.
    if (!findKeyAndValue(key, value)) return;
    RWCollectable* held = remove(key);
    // One object may serve as both key and value, and must be deleted once.
    if (value != held) delete value;
    delete held;
}

void RWHashDictionary::clear() {
    buckets_.clear();
    size_ = 0;
}

void RWHashDictionary::clearAndDestroy() {
    // Remembers deleted objects: three keys sharing one value lead to four deletes, not six.
    std::unordered_set<RWCollectable*> gone;
    for (auto& [h, bucket] : buckets_)
        for (Entry& e : bucket) {
            if (e.key && gone.insert(e.key).second) delete e.key;
            if (e.value && gone.insert(e.value).second) delete e.value;
        }
    clear();
}
