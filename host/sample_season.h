// The second sample league, whose season the engine has half played.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/host.h"

namespace host {

inline constexpr const char* kSeasonLeague = "2026NC";       // "Northern Circuit"
inline constexpr const char* kSeasonEncyclopedia = "Circuit";  // its encyclopedia "Circuit.enc"
inline constexpr int kSeasonClubs = 6;
inline constexpr int kSeasonPlayingDays = 81;  // half of its 162 playing days
// The mark the build leaves beside a finished season.
inline constexpr const char* kSeasonStamp = "season.stamp";

// The sample leagues' writers (sample.cpp).
bool make_sample_data();
bool make_sample_art();
// Writes the league into the data root and plays its first playingDays
// days of games (the whole sample must be there: parks, options).
bool make_season_league(int playingDays);
// The season league's files in the data root's folders.
std::vector<std::pair<s_dir*, std::string>> season_league_files();
// Copies the season league's files from a data root the build played it
// into (with its stamp); no such root, or the data root itself: nothing
// to copy.
bool copy_season_league(const char* fromRoot);

}  // namespace host
