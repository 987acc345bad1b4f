/*
 * Builds a complete league on disk, the same one on each run. write names the clubs from small
 * word tables, lets the host shape a league record, then overwrites the parts that differ for six
 * divisions in two sub-leagues. That finished record feeds the schedule generator, and the league
 * and schedule files are written only once the game count is right. Rosters and statistics follow,
 * club by club, from one seeded dice. The first failure ends the run with a message, leaving files
 * already written in place.
 */
#include "bench/thirty_club_league.h"

#include <cstring>
#include <memory>
#include <vector>

#include "host/functions.h"
#include "host/hooks.h"
#include "host/internal.h"
#include "host/league_io.h"
#include "host/sample_cards.h"
#include "host/schedule_generator.h"

namespace benchleague {

namespace {

constexpr int kYear = 2026;
constexpr int kDivisionClubs = 5;
constexpr int kBatters = 33;
// The schedule generator's numbers: share of games in the division, at
// night, and how long its searches run.
constexpr int kInDivision = 60, kAtNight = 65, kSearch = 10;

// Names made of a place (one a division) and an ending (one a club of it).
constexpr const char* kPlaces[6] = {"North", "South", "East", "West", "Lake", "Port"};
// The first letters differ, as do the first two letters of the places, so the 30 abbreviations are
// all distinct.
constexpr const char* kEndings[kDivisionClubs] = {"haven", "field", "mouth", "bury", "ton"};
constexpr const char* kNicknames[kDivisionClubs] = {"Herons", "Pilots", "Millers", "Lanterns", "Badgers"};
constexpr const char* kDivisions[6] = {"N. East", "N. Central", "N. West", "S. East", "S. Central", "S. West"};

struct Names {
    std::string name, abbrev;
};

Names clubnames(int slot) {
    // Slots run division by division: slot 7 is place 1 and ending 2, giving Southmouth and SOM.
    const std::string place = kPlaces[slot / kDivisionClubs], ending = kEndings[slot % kDivisionClubs];
    Names n{place + ending, place.substr(0, 2) + ending.substr(0, 1)};
    // The cast matters because toupper is undefined for negative char values.
    for (char& c : n.abbrev) c = char(std::toupper(static_cast<unsigned char>(c)));
    return n;
}

}  // namespace

std::string write(const std::string& dataRoot) {
    if (!host_set_data_root(dataRoot.c_str())) return "no data root";
    InitializeDirectories();

    std::vector<Names> names;
    std::vector<host::SampleClub> clubs;
    // All names are made before any club takes a pointer into them. Growing the vector later could
    // move the strings and leave those pointers dangling, and names must live as long as clubs is
    // used.
    for (int slot = 0; slot < kClubs; ++slot) names.push_back(clubnames(slot));
    for (int slot = 0; slot < kClubs; ++slot)
        clubs.push_back({names[size_t(slot)].name.c_str(), names[size_t(slot)].abbrev.c_str(),
                         kNicknames[slot % kDivisionClubs], slot / kDivisionClubs + 1,
                         slot / kDivisionClubs >= 3 ? 1 : 0});

    auto info = std::make_unique<leaguei>();
    auto more = std::make_unique<leaguem>();
    host::make_league_shape(*info, *more,
                            {kYear, "Thirty Clubs", "TC", clubs.data(), kClubs, "Northern League", "NL",
                             {kDivisions[0], kDivisions[1]}, "R. Halloway", "M. Ostrander"});
    // Two sub-leagues of three divisions in place of the shape's one of two.
    leaguei& l = *info;
    // These writes must come after make_league_shape, which fills the record, and before
    // scheduleteams, which reads it.
    l.b[league::kDivisions] = 6;
    l.b[league::kSubleagues] = 2;
    // The names lie in fixed slots of 21 bytes, so the offset of 21 reaches the second
    // sub-league's.
    le::puttext(l.b, league::kSubleagueNames + 21, 21, "Southern League");
    le::puttext(l.b, league::kSubleagueAbbrevs + 3, 3, "SL");
    for (int d = 0; d < 6; ++d) {
        // Eleven bytes just hold the longest name, the ten characters of "N. Central", and its
        // terminator.
        le::puttext(l.b, league::kDivisionNames + 11 * size_t(d), 11, kDivisions[d]);
        // Sub-leagues count from 1 here: divisions 0 to 2 go to the first, 3 to 5 to the second.
        l.b[league::kDivisionSubleague + size_t(d)] = uint8_t(d < 3 ? 1 : 2);
    }
    l.b[league::kGamesPerTeam] = kGamesPerClub;
    le::put16(l.b, league::kStarted, 1);

    schedulereset();
    schedteams teams{};
    uint8_t grid[schedgen::kPositions][schedgen::kPositions];
    const schedparams params{kGamesPerClub, kInDivision, kAtNight, kSearch};
    if (scheduleteams(&l, &teams) != SCHED_OK || schedulematchups(&l, &teams, &params, grid) != SCHED_OK)
        return "no matchup grid";
    std::vector<SCH> days(sched::kDays);
    const long games = scheduleplace(&teams, grid, &params, l.b[league::kFirstWeekday], days.data());
    // Each game serves two clubs, so a full schedule has 30 * 162 / 2 = 2430 games; any other
    // count is reported as a failure.
    if (games != long(kClubs) * kGamesPerClub / 2) return "schedule of " + std::to_string(games) + " games";

    if (!host::put(RosterDirectory, host::league_file(kKey), host::league_bytes(*info, *more)) ||
        !host::put(RosterDirectory, host::schedule_file(kKey), host::schedule_bytes(days)))
        return "league or schedule not written";
    // One dice runs through all the clubs, so a club's players depend on the clubs made before it;
    // changing the order or the seed changes the league.
    host::Dice dice(0x54432026u);
    auto roster = std::make_unique<host::RosterData>();
    auto stats = std::make_unique<statblock>();
    for (int slot = 0; slot < kClubs; ++slot) {
        host::make_roster(dice, clubs[size_t(slot)].abbrev, kBatters, false, kYear, *roster, *stats);
        if (!host::put(RosterDirectory, host::roster_file(kKey, slot), host::roster_bytes(*roster)) ||
            !host::put(StatsDirectory, host::stats_file(kKey, slot), host::stats_bytes(*stats)))
            return "club " + std::to_string(slot) + " not written";
    }
    return "";
}

}  // namespace benchleague
