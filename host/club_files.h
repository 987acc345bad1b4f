// A club's own files besides its roster: the club information record
// "%s.I%d" (attendance, the club's people, web site and e-mail) and the
// club's ballpark "%s.B%d", both in the league's roster folder and named by
// the club's slot.
//
// The club's ballpark file is the one truth of a club's park: the park
// editor, the import of another club's park, a new club and the league
// copies read and write it through readballpark and writeballpark, with
// currentballpark the club's slot. The installation's "ballpark.dat" holds
// the parks by their code (the number of their pictures); a club that has
// no park file yet plays in the park whose code is its slot plus one (else
// park 0), so that park is what readballpark reads for it, and the first
// write of a different park gives the club its own file. The engine numbers a club's park by
// its slot plus one (findballpark): that finds the club's own park first. Changing a park's code only changes
// which pictures it shows: no other club's park, and no park of the
// installation, is written.
#pragma once

#include <string>

#include "host/export.h"
#include "host/league_records.h"

extern "C" {

// The club information record of side 0's club (readroster (0) reads it,
// writeroster (0) writes it).
DOVO_API extern newteammore teammore;

// Notes that the current league was changed: the clock's milliseconds go
// into leaguetimestamp. Always 1.
DOVO_API int updatetimestamp(void);
DOVO_API extern int64_t leaguetimestamp;

}  // extern "C"

namespace host {

std::string clubinfo_file(const char* key, int slot);  // "%s.I%d"
std::string clubpark_file(const char* key, int slot);  // "%s.B%d"

// teammore from the club's file; a club without one has an empty record.
// False only for a file that is there and damaged.
bool read_club_info(int slot);
// teammore into the club's file, written only when its bytes differ from
// the file's (a club without a file and an empty record gets none).
bool write_club_info(int slot);

// Club slot's own park of the current league into out; false when it has
// none (damaged set when its file is there but damaged).
bool read_club_park(int slot, bpark& out, bool* damaged = nullptr);

// The clock the host waits on, in milliseconds.
int64_t clock_ms();

}  // namespace host
