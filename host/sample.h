// The sample league the host program ships: its key and its clubs.
#pragma once

namespace host {

inline constexpr const char* kSampleLeague = "2026DM";  // year and letters: the league "Demo"
inline constexpr int kSampleClubs = 4;
// A club plays in the park numbered its slot + 1; park 0 is the fallback.
inline constexpr int park_of_slot(int slot) { return slot + 1; }

}  // namespace host
