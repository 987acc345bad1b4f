// Statistics subsets and game files: a club's player and team statistics
// kept apart from the season totals ("%d%s.SS*", "%s%02d.X*", "%d%s.PO*" in
// the subsets folder, game files ".H*"/".V*" in the import folder), read
// back into the game's records for the club reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/globals.h"

extern "C" {

// The current league's club abbreviations in slot order, as the last
// readsubsetstats found them (titles of the "X" subsets, by club number).
DOVO_API extern char subsetabbrev[30][5];

// Writes playerstats[0] and teamstats[0] as the subset file `name` (a base
// name) of the subsets folder, with its description (at most 24
// characters). 1 on success.
DOVO_API int writesubsetstats(const char* name, const char* description);

// 1 when dir is the import or the subsets folder: the only folders whose
// files a user may name for readsubsetstats (subset -2).
DOVO_API int subsetfolder(const s_dir* dir);

// Sets teamname[0] to the heading of the game file `name`.
DOVO_API void formatgamefiledesc(const char* name);
}

namespace host {

inline constexpr size_t kSubsetDescription = 24;

// Two folder records that name the same folder on disk.
bool same_folder(const s_dir& a, const s_dir& b);

// The subset file's bytes, and its reader (false for anything but a whole
// subset file whose statistics pass the statistics file's checks).
std::vector<uint8_t> subset_bytes(const char* description, const statblock& players, const teamst& club);
bool parse_subset(const uint8_t* p, size_t n, char (&description)[kSubsetDescription + 1], statblock& players,
                  teamst& club);

}  // namespace host
