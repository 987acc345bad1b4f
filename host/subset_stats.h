// Statistics subsets and game files: a club's player and team statistics
// kept apart from the season totals ("%d%s.SS*", "%s%02d.X*", "%d%s.PO*" in
// the subsets folder, game files ".H*"/".V*" in the import folder), read
// back into the game's records for the club reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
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

// The subsets a league keeps of its games by itself, as its autoplay
// options ask: "X" subsets of each club ("%s%02d.X%d"), numbered by kind,
// above the numbers the copy of a season's statistics takes (0 to 89).
inline constexpr int kVersusSubset = 100;  // plus the opponent's club slot
inline constexpr int kHomeSubset = 200, kRoadSubset = 201;
inline constexpr int kDaySubset = 300, kNightSubset = 301;
inline constexpr int kMonthSubset = 400;  // plus the month, 1 to 12

// The file name of club slot `club`'s subset n in the current league.
std::string kept_subset_name(int club, int n);
// The description of kept subset n in the current league ("vs. Harbor
// City", "Home Games", "Night Games", "June Games"); empty for a number
// that is no kept subset.
std::string kept_subset_description(int n);

// Two folder records that name the same folder on disk.
bool same_folder(const s_dir& a, const s_dir& b);

// The subset file's bytes, and its reader (false for anything but a whole
// subset file whose statistics pass the statistics file's checks).
std::vector<uint8_t> subset_bytes(const char* description, const statblock& players, const teamst& club);
bool parse_subset(const uint8_t* p, size_t n, char (&description)[kSubsetDescription + 1], statblock& players,
                  teamst& club);

}  // namespace host
