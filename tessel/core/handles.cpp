/*
 * Hands out rising 32-bit ids for object pointers and finds them again by id and kind; the table
 * never frees the objects it points to.
 */
#include "tessel/core/handles.h"

#include <new>

uint32_t TslHandleTable::issue(TSL_ID_KIND kind, void* object) {
    if (!object || exhausted_) return 0;
    uint32_t id = next_;
    if (id == 0xFFFFFFFFu) {
        exhausted_ = true;
        return 0;
    }
    try {
        entries_.emplace(id, Entry{kind, object});
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // Moves on only after the insert succeeded, so a failed allocation uses up no id.
    next_ = id + 1;
    return id;
}

void* TslHandleTable::resolve(uint32_t id, TSL_ID_KIND kind) const {
    if (id == 0 || id == 0xFFFFFFFFu) return nullptr;
    auto it = entries_.find(id);
    if (it == entries_.end() || it->second.kind != kind) return nullptr;
    return it->second.object;
}

void TslHandleTable::release(uint32_t id) { entries_.erase(id); }
