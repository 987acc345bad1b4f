// The per-connection handle table: every object the application names to
// the display (window, font, image, navigator, picture, file transfer) goes
// out as a 32-bit id issued here and comes back as that id. An id is never 0
// or -1, is never issued twice within one table, and resolves only to a live
// object of the kind asked for; anything else from the wire resolves to null.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "tessel/core/wire_forms.h"

class TslHandleTable {
public:
    // A new id for object (not null) of kind; 0 when the ids are exhausted
    // (after about four thousand million, the table issues no more rather
    // than reuse one).
    uint32_t issue(TSL_ID_KIND kind, void* object);
    // The live object of that kind named by id; null for 0, -1, an id never
    // issued, a released one, or one of another kind.
    void* resolve(uint32_t id, TSL_ID_KIND kind) const;
    // Forgets id; later lookups of it yield null. Unknown ids are ignored.
    void release(uint32_t id);
    size_t live() const { return entries_.size(); }

    // Where the next id starts (tests of exhaustion).
    void set_next_for_test(uint32_t next) { next_ = next; }

private:
    struct Entry {
        TSL_ID_KIND kind;
        void* object;
    };
    std::unordered_map<uint32_t, Entry> entries_;
    uint32_t next_ = 1;
    bool exhausted_ = false;
};
