// RWBTreeOnDisk: the key index of a keyed file, mapping text keys of at
// most the key length (longer keys are cut to it, on insert and lookup
// alike) to values, the offsets of their blocks. Changes are committed with
// the file (RWFile::Flush).
#pragma once

#include <cstddef>

#include "platform/rw/rwcstring.h"
#include "platform/rw/rwfile.h"

class RWBTreeOnDisk {
public:
    using RWdiskTreeApply = void (*)(const char* key, RWstoredValue value, void* context);

    // Uses the file's index, or gives a file without one an empty index with
    // this key length (1 to 255). The cache, create and style modes, the
    // start and the node sizes are accepted for the callers' sake: the whole
    // index lives in memory and each file holds one. A file whose index has
    // another key length is refused (isValid() false).
    explicit RWBTreeOnDisk(RWFileManager& file, unsigned cacheBlocks = 10, int createMode = 0,
                           unsigned keyLength = 16, int ignoreNull = 0, RWoffset start = RWNIL,
                           int styleMode = 0, unsigned halfOrder = 10, unsigned minFill = 10);
    RWBTreeOnDisk(const RWBTreeOnDisk&) = delete;
    RWBTreeOnDisk& operator=(const RWBTreeOnDisk&) = delete;

    bool isValid() const { return valid_; }
    unsigned keyLength() const;
    size_t entries() const;

    // True when found, with the stored key and its value.
    bool findKeyAndValue(const char* key, RWCString& foundKey, RWstoredValue& value) const;
    // The value, RWNIL when the key is absent.
    RWstoredValue findValue(const char* key) const;
    bool contains(const char* key) const { return findValue(key) != RWNIL; }

    // 1 when inserted; 0 when the key is present already (nothing changes)
    // or the index cannot take it.
    int insertKeyAndValue(const char* key, RWstoredValue value);
    // True when the key was there, with the key and value it had.
    bool removeKeyAndValue(const char* key, RWCString& retKey, RWstoredValue& retVal);
    bool remove(const char* key);

    // The node to start a walk from.
    RWoffset rootLocation() const;
    // Calls fn with every key and value, in ascending key order (bytes
    // unsigned), when node is rootLocation(). The keys are taken before the
    // first call, so the callback may change the index without upsetting
    // the walk.
    void apl(RWoffset node, RWdiskTreeApply fn, void* context) const;
    void applyToKeyAndValue(RWdiskTreeApply fn, void* context) const { apl(rootLocation(), fn, context); }

private:
    std::shared_ptr<rwkeyed::Store> store_;
    bool valid_ = false;
};
