/*
 * Keeps fixed-size layout records as blocks in one file and finds them through an on-disk B-tree
 * that maps a park key to its block's offset. Opening yields the file manager and the tree as a
 * pair, and loading, storing and copying first check that both are usable. RWNIL stands for "no
 * block" throughout, and the small helpers refuse it, so a failed lookup can be passed straight to
 * them. Changes are followed by a flush of the file.
 */
#include "ui/game/park_layout.h"

#include <cstring>

#include "platform/rw/rwbtree.h"
#include "platform/rw/rwfile.h"

using namespace park_layout;

// The index was built on the file manager, so it has to go while that still exists. Null pointers
// are fine here, which lets the open function call this on a pair that was never opened.
void closeparklayoutfile(RWFileManager*& file, RWBTreeOnDisk*& index) {
    delete index;
    delete file;
    index = nullptr;
    file = nullptr;
}

bool openparklayoutfile(const std::filesystem::path& path, RWFileManager*& file, RWBTreeOnDisk*& index) {
    if (file && index && file->GetName() == path.string() && file->isValid() && index->isValid()) return true;
    closeparklayoutfile(file, index);
    auto* f = new RWFileManager(path.string().c_str());
    if (!f->isValid()) {
        delete f;
        return false;
    }
    auto* t = new RWBTreeOnDisk(*f, 2, 0, kKeyLength, 0, RWNIL, 0, 10, 10);
    if (!t->isValid()) {
        delete t;
        delete f;
        return false;
    }
    // The caller's pointers are set only once both halves are valid; on the failures above they
    // keep the nulls the close left.
    file = f;
    index = t;
    return true;
}

namespace {

bool usable(RWFileManager* file, RWBTreeOnDisk* index) {
    return file && index && file->isValid() && index->isValid();
}

// Reads into a local record first, so out is unchanged when the seek or read fails. The load
// relies on this to keep its prepared replacement values.
bool readat(RWFileManager* file, RWoffset at, ParkLayout& out) {
    ParkLayout r;
    if (at == RWNIL || !file->SeekTo(at) || !file->Read(r.b, sizeof r.b)) return false;
    out = r;
    return true;
}

bool writeat(RWFileManager* file, RWoffset at, const ParkLayout& record) {
    return at != RWNIL && file->SeekTo(at) && file->Write(record.b, sizeof record.b);
}

// A new block for key holding the record; false (nothing kept) when the
// file cannot take it.
bool writenew(RWFileManager* file, RWBTreeOnDisk* index, const char* key, const ParkLayout& record) {
    RWoffset at = file->allocate(sizeof record.b);
    if (at == RWNIL) return false;
    if (!writeat(file, at, record) || index->insertKeyAndValue(key, at) != 1) {
        file->deallocate(at);
        return false;
    }
    return true;
}

// Writes the record over key's block; a block that cannot take it is
// given back and the key moved to a new one, so no space stays unreferenced.
bool rewrite(RWFileManager* file, RWBTreeOnDisk* index, const char* key, RWoffset at, const ParkLayout& record) {
    if (writeat(file, at, record)) return true;
    RWCString old_key;
    RWstoredValue old_at = RWNIL;
    // The key leaves the index before its block is freed, so no entry points at a freed block. If
    // the new block fails too, the key has no record left and the next load falls back to
    // "Default".
    index->removeKeyAndValue(key, old_key, old_at);
    file->deallocate(at);
    return writenew(file, index, key, record);
}

}  // namespace

void loadparklayout(RWFileManager* file, RWBTreeOnDisk* index, const char* key, ParkLayout& out) {
    if (!usable(file, index)) {
        out = ParkLayout::Defaults();
        return;
    }
    RWstoredValue own = index->findValue(key);
    RWstoredValue fallback = index->findValue(kDefaultKey);
    if (own == RWNIL && fallback == RWNIL) {
        out = ParkLayout::Defaults();
        // The creation values are stored under "Default", not under key, so a park gets a record
        // of its own only through a store.
        if (writenew(file, index, kDefaultKey, out)) file->Flush();
        return;
    }
    const char* found_key = own != RWNIL ? key : kDefaultKey;
    RWoffset at = own != RWNIL ? own : fallback;
    if (readat(file, at, out)) return;
    // The record cannot be read: take "Default" when it reads (else the
    // creation values) and put it in the bad record's place.
    ParkLayout replacement = ParkLayout::Defaults();
    // When "Default" itself was the bad record there is nothing more to read. A missing fallback
    // is RWNIL, which readat refuses, and the creation values stay.
    if (found_key != kDefaultKey) readat(file, fallback, replacement);
    out = replacement;
    if (rewrite(file, index, found_key, at, out)) file->Flush();
}

bool storeparklayout(RWFileManager* file, RWBTreeOnDisk* index, const char* key, const ParkLayout& record) {
    if (!usable(file, index) || !key || !*key) return false;
    RWstoredValue at = index->findValue(key);
    bool ok = at == RWNIL ? writenew(file, index, key, record) : rewrite(file, index, key, at, record);
    // The flush stands first so that it runs even when the write failed: rewrite may already have
    // removed the key and freed its block.
    return file->Flush() && ok;
}

void copyparklayoutrecord(const char*, long offset, void* request) {
    const auto* r = static_cast<const ParkLayoutCopyRequest*>(request);
    if (!r || !r->source || !r->file) return;
    ParkLayout record;
    if (!readat(r->file, RWoffset(offset), record)) return;
    // Source and target share one layout, so a group is copied between equal offsets and the
    // groups not asked for keep the park's own bytes.
    auto take = [&](size_t at, size_t n) { std::memcpy(record.b + at, r->source->b + at, n); };
    if (r->copyOptions) take(kOptionsGroup, kOptionsGroupSize);
    if (r->copyPlaces) {
        take(kPlacesGroup, kPlacesGroupSize);
        take(kSizesGroup, kSizesGroupSize);
    }
    if (r->copyColours) take(kColoursGroup, kColoursGroupSize);
    if (writeat(r->file, RWoffset(offset), record)) r->file->Flush();
}

bool copyparklayouts(RWFileManager* file, RWBTreeOnDisk* index, const ParkLayoutCopyRequest& request) {
    if (!usable(file, index)) return false;
    // The request is const, so a copy carries the file the callback reads and writes; a file set
    // by the caller is replaced.
    ParkLayoutCopyRequest r = request;
    r.file = file;
    index->applyToKeyAndValue([](const char* key, RWstoredValue at, void* c) { copyparklayoutrecord(key, long(at), c); },
                              &r);
    return true;
}
