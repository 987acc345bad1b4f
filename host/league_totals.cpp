/*
 * Moves one league-totals record to or from a stream as a raw block of LTOT::kSize bytes, and
 * defines the stream, record and sums the report shares.
 */
#include "host/league_totals.h"

#include <cstring>

#include "host/functions.h"

extern "C" {

FILE* leaguetot = nullptr;
LTOT leaguec;
long ltab = 0, lthit = 0, lter = 0, ltip = 0, lthirds = 0;

int IO_LTOT(FILE* f, LTOT* rec, int mode) {
    if (mode == IO_SIZE) return static_cast<int>(LTOT::kSize);
    if (!f || !rec) return 0;
    switch (mode) {
        case IO_READ:
        case IO_READ2: {
            // Staged in a local buffer, so a short read leaves *rec untouched.
            uint8_t b[LTOT::kSize];
            if (std::fread(b, 1, sizeof b, f) != sizeof b) return 0;
            std::memcpy(rec->b, b, sizeof b);
            return 1;
        }
        case IO_WRITE:
        case IO_WRITE2: return std::fwrite(rec->b, 1, LTOT::kSize, f) == LTOT::kSize ? 1 : 0;
        default: return 0;
    }
}

}  // extern "C"
