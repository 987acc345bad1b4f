// A full-size league for the automatic play benchmark: 30 clubs in six
// divisions of five (two sub-leagues, the second with the designated
// hitter), 162 games a club in a schedule from the host's generator, and
// rosters and statistics blocks from the host's sample-club generator.
#pragma once

#include <string>

namespace benchleague {

inline constexpr const char* kKey = "2026TC";
inline constexpr int kClubs = 30;
inline constexpr int kGamesPerClub = 162;

// Writes the league's record, schedule, rosters and statistics into the
// data root's folders (the root must already hold an installation: parks,
// options). Empty on success, else what failed.
std::string write(const std::string& dataRoot);

}  // namespace benchleague
