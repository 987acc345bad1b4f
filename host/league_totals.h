// The real seasons' league totals ("legtot.fil" in the data folder) as the
// league averages report reads them: the serialiser of one record, the
// stream and record it reads into, and the replay sums it keeps.
#pragma once

#include <cstdio>

#include "host/export.h"
#include "host/season_records.h"

extern "C" {

// One league-totals record at the stream's position: mode 0 reads (0 when
// fewer than a whole record's bytes remain, the record then unchanged), 2
// writes, 5 with no record answers the record's size.
DOVO_API int IO_LTOT(FILE* f, LTOT* rec, int mode);

DOVO_API extern FILE* leaguetot;   // the league totals file while it is read
DOVO_API extern LTOT leaguec;      // the record last read

// The replayed season's at-bats, hits, earned runs, whole innings and
// further thirds, summed over the league's clubs.
DOVO_API extern long ltab, lthit, lter, ltip, lthirds;

}  // extern "C"
