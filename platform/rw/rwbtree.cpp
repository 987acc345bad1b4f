/*
 * Presents the file's shared store as a key index: the store holds the pairs, and this object adds
 * only a flag, set once at construction, that says whether the index could be opened. Keys go
 * through the store's make_key before a lookup or an insert, so both see the same form. Removal
 * runs through the lookup first, and a walk starts from a token that stands for the whole index.
 */
#include "platform/rw/rwbtree.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/rw/rwkeyed_store.h"

namespace {
// The index has no nodes of its own on disk; the walk's root is a token.
constexpr RWoffset kRoot = 1;
}  // namespace

RWBTreeOnDisk::RWBTreeOnDisk(RWFileManager& file, unsigned, int, unsigned keyLength, int, RWoffset, int,
                             unsigned, unsigned)
    : store_(file.store_) {
    valid_ = store_ && store_->open_index(keyLength);
}

unsigned RWBTreeOnDisk::keyLength() const { return valid_ ? store_->key_length() : 0; }

size_t RWBTreeOnDisk::entries() const { return valid_ && store_->ok() ? store_->index().size() : 0; }

bool RWBTreeOnDisk::findKeyAndValue(const char* key, RWCString& foundKey, RWstoredValue& value) const {
    if (!valid_ || !store_->ok() || !key) return false;
    auto it = store_->index().find(store_->make_key(key));
    if (it == store_->index().end()) return false;
    foundKey = RWCString(it->first);
    value = static_cast<RWstoredValue>(it->second);
    return true;
}

RWstoredValue RWBTreeOnDisk::findValue(const char* key) const {
    RWCString found;
    RWstoredValue value = RWNIL;
    // A stored value equal to RWNIL looks the same as an absent key here, and so in contains()
    // too.
    return findKeyAndValue(key, found, value) ? value : RWNIL;
}

int RWBTreeOnDisk::insertKeyAndValue(const char* key, RWstoredValue value) {
    if (!valid_ || !key) return 0;
    return store_->index_insert(store_->make_key(key), value) ? 1 : 0;
}

bool RWBTreeOnDisk::removeKeyAndValue(const char* key, RWCString& retKey, RWstoredValue& retVal) {
    // The lookup fills the results while the entry still exists; retKey then holds the key as
    // stored, which is what gets removed. The results can be filled even when the removal itself
    // returns false.
    if (!findKeyAndValue(key, retKey, retVal)) return false;
    return store_->index_remove(retKey.str());
}

bool RWBTreeOnDisk::remove(const char* key) {
    RWCString k;
    RWstoredValue v;
    return removeKeyAndValue(key, k, v);
}

RWoffset RWBTreeOnDisk::rootLocation() const { return valid_ ? kRoot : RWNIL; }

void RWBTreeOnDisk::apl(RWoffset node, RWdiskTreeApply fn, void* context) const {
    if (!valid_ || !store_->ok() || !fn || node != kRoot) return;
    // Copies the whole index, so a walk costs memory in proportion to its entries.
    std::vector<std::pair<std::string, int64_t>> pairs(store_->index().begin(), store_->index().end());
    for (const auto& [key, value] : pairs) fn(key.c_str(), static_cast<RWstoredValue>(value), context);
}
