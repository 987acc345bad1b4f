// What the club and ballpark editors' tests read from a copy: a club's
// league entry and its division's size as the league file holds them now,
// and a league's first division filled with made-up clubs.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "host/compmgr_records.h"
#include "host/league_records.h"
#include "tests/ui/scenes/scene.h"

namespace team_park_scenes {

namespace {

std::string blanks(std::string s) {
    for (char& c : s)
        if (c == ' ') c = '_';
    return s.empty() ? "-" : s;
}

// The host's league records, put back as they were when it goes.
struct KeepLeague {
    std::unique_ptr<leaguei> info = std::make_unique<leaguei>(leagueinfo);
    std::unique_ptr<leaguem> more = std::make_unique<leaguem>(leaguemore);
    ~KeepLeague() {
        leagueinfo = *info;
        leaguemore = *more;
    }
};

}  // namespace

// team_disk SLOT: club SLOT's entry of the current league as its file
// holds it now (year, city, nickname, abbreviation, won, lost, division),
// the clubs of division 1 and the clubs in use.
KV_SCENE(team_disk) {
    if (args.empty()) return "error team_disk";
    KeepLeague keep;
    if (!readleague(1)) return "error team_disk: no league";
    const int slot = std::atoi(args[0].c_str());
    if (slot < 0 || slot >= league::kMaxTeams) return "error team_disk: slot";
    const TEAMINFO& e = *leagueinfo.team(slot);
    char city[20], nick[20], abbrev[8];
    e.name(city, sizeof city);
    e.nickname(nick, sizeof nick);
    e.abbrev(abbrev, sizeof abbrev);
    int used = 0;
    for (int t = 0; t < league::kMaxTeams; ++t) used += leagueinfo.team(t)->inUse();
    return "ok year=" + std::to_string(e.year()) + " city=" + blanks(city) + " nick=" + blanks(nick) +
           " abbrev=" + blanks(abbrev) + " won=" + std::to_string(e.b[team_entry::kWins]) +
           " lost=" + std::to_string(e.b[team_entry::kLosses]) + " division=" + std::to_string(e.division()) +
           " division1=" + std::to_string(leagueinfo.b[league::kDivisionTeams + 1]) + " used=" + std::to_string(used);
}

// team_fill N: the current league's division 1 filled with made-up clubs
// ("Filler k") until it counts N.
KV_SCENE(team_fill) {
    if (args.empty() || !readleague(1)) return "error team_fill";
    const int want = std::atoi(args[0].c_str());
    for (int t = 0; t < league::kMaxTeams && leagueinfo.b[league::kDivisionTeams + 1] < want; ++t) {
        TEAMINFO& e = *leagueinfo.team(t);
        if (e.inUse()) continue;
        e.clear();
        char name[16];
        std::snprintf(name, sizeof name, "Filler %d", t);
        le::puttext(e.b, team_entry::kName, 16, name);
        std::snprintf(name, sizeof name, "F%02d", t);
        le::puttext(e.b, team_entry::kAbbrev, 4, name);
        le::put16(e.b, team_entry::kYear, 2026);
        e.b[team_entry::kDivision] = 1;
        ++leagueinfo.b[league::kDivisionTeams + 1];
    }
    if (!writeleague(1) || !carboncopyleague(0, 1)) return "error team_fill: write";
    return "ok division1=" + std::to_string(leagueinfo.b[league::kDivisionTeams + 1]);
}

// tobrik_name KEY SLOT NAME: the first pitching order of club SLOT of
// league KEY named NAME ('_' for blanks), written to the club's file.
KV_SCENE(tobrik_name) {
    if (args.size() < 3) return "error tobrik_name";
    char keep[kLeagueNameSize];
    std::memcpy(keep, currentleague, sizeof keep);
    std::snprintf(currentleague, sizeof currentleague, "%s", args[0].c_str());
    const uint8_t keepTeam = currentteam[0];
    currentteam[0] = uint8_t(std::atoi(args[1].c_str()));
    std::string name = args[2];
    for (char& c : name)
        if (c == '_') c = ' ';
    bool ok = readroster(0);
    if (ok) {
        le::puttext(teamtobrik[0].b, tobrik_rec::kOrderNames, tobrik_rec::kOrderNameSize, name.c_str());
        ok = writeroster(0);
    }
    std::memcpy(currentleague, keep, sizeof keep);
    currentteam[0] = keepTeam;
    return ok ? "ok" : "error tobrik_name: write";
}

}  // namespace team_park_scenes
