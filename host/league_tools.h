// The league tools of the main window's menus that are the host's own work:
// a club's computer manager made afresh, the league's extra players merged
// into its free agents, the balance ratings put into a league of the older
// format, the players' statistics written out as text, and the programs
// the host user set up as external features.
//
// Each works on the current league (currentleague, and side 0's club for
// the computer manager), checks everything it will change first, and
// writes each file whole; a failure says why (errormessage) and changes
// nothing. The league's files are written through the undo hook, so the
// operation the caller opened puts them back.
#pragma once

#include <string>

#include "host/export.h"
#include "host/league_records.h"

// Where the league record says which format its cards follow: 0 the older
// one, whose cards carry no balance rating, kBalanceFormat once
// upgradeversion has put them in.
namespace league {
inline constexpr size_t kFormatVersion = leaguei::at::formatVersion;
inline constexpr unsigned char kBalanceFormat = 1;
}  // namespace league

extern "C" {

// A sound computer manager for side 0's club, replacing the one it had:
// the starters, long man and relievers by their endurance, the batter roles
// from the players outside the regulars, the tendencies of a new club, the
// bullpen logic, baserunning and starter schedule cleared (the built-in
// choices), and the depth charts of the preset lineups of the chosen kind
// (dh non-zero: those with the designated hitter) filled from the regulars
// and the players who can field each position. The regulars are the
// lineup of the preset against right-handers of that kind. Refused for a
// locked manager.
DOVO_API int defaultcompmanager(int dh);

// Adds the players of the league's extra-players file ("%s.XTR" in the
// roster folder, laid out as the free-agent file) to the end of its free
// agents, in file order. A player already in the league (on a club or a
// free agent: same kind, year and name) is not added again; when none is
// left to add, or the file is missing or damaged, nothing changes. The
// extra-players file is kept.
DOVO_API int mergeextras(void);

// Puts the balance rating into every card of a league of the older format
// (its clubs' rosters and its free agents) and marks the league record with
// kBalanceFormat. A card's rating is the side of its card on which the
// batter reaches base more often: the on-base chances (of 108) against
// right-handers less those against left-handers, one step a 5 chances,
// -9 to 9. Refused for a league that has the ratings already.
DOVO_API int upgradeversion(void);

// Writes the statistics of the league's players, club by club, as a text
// file of tab-separated columns ("%sPS.txt" in the export folder): one table
// of batters and one of pitchers. Clubs that have no statistics yet are
// left out; a league with none at all is refused.
DOVO_API int exportplayerstats(void);

// Starts the program the host user set up for external feature n (0 to 2):
// line n + 1 of "external.fil" in the game folder names it, by its full
// path. It is given the league's key as its one argument and runs on its
// own. A feature with no program set up, or one that cannot be run, is
// told to the user and nothing starts.
DOVO_API int LaunchExternalFeatures(int feature);
}

namespace host {
std::string extras_file(const char* key);       // "%s.XTR"
std::string statsexport_file(const char* key);  // "%sPS.txt"
inline constexpr const char* kExternalFeaturesFile = "external.fil";
}  // namespace host
