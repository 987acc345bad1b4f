// The state both user interface copies share: the file hooks of a running
// undo operation and the league operations of the two sides.
#include "host/shared_state.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/club_files.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/hooks.h"
#include "host/internal.h"
#include "host/league_records.h"

namespace {

const HostFileHooks* g_file_hooks[2] = {nullptr, nullptr};

// The league and club an operation has current, as the host's readers fill
// them (readleague (1), readroster (0), readballpark): kept while other
// work runs inside the operation's wait, and put back as they were when
// the operation's code goes on. Its record in memory is the operation's
// own (a league being made has no file yet, a cleared record is not the
// league it began over): it is never read anew from another league's file.
struct InPlace {
    char league[kLeagueNameSize];
    uint8_t team[2];
    int16_t ballpark;
    leaguei info;
    leaguem more;
    newplayer bat[kBatters], pit[kPitchers];
    char batStatus[kBatters], pitchStatus[kPitchers];
    int16_t batters, pitchers;
    newteamctrl ctrl;
    supertobrik tobrik;
    teamst totals;
    TEAMINFO entry;
    char name[sizeof teamname[0]];
    char preset[sizeof presetleague[0]];
    statblock stats;
    uint8_t cards[sizeof statcardno[0]];
    newteammore club;
    bpark park;
};

void keepinplace(InPlace& k) {
    std::memcpy(k.league, currentleague, sizeof k.league);
    std::memcpy(k.team, currentteam, sizeof k.team);
    k.ballpark = currentballpark;
    k.info = leagueinfo;
    k.more = leaguemore;
    std::copy(newbatter[0], newbatter[0] + kBatters, k.bat);
    std::copy(newpitcher[0], newpitcher[0] + kPitchers, k.pit);
    std::memcpy(k.batStatus, batstatus[0], sizeof k.batStatus);
    std::memcpy(k.pitchStatus, pitchstatus[0], sizeof k.pitchStatus);
    k.batters = totbat[0];
    k.pitchers = totpitch[0];
    k.ctrl = teamctrl[0];
    k.tobrik = teamtobrik[0];
    k.totals = teamstats[0];
    k.entry = battlers[0];
    std::memcpy(k.name, teamname[0], sizeof k.name);
    std::memcpy(k.preset, presetleague[0], sizeof k.preset);
    k.stats = playerstats[0];
    std::memcpy(k.cards, statcardno[0], sizeof k.cards);
    k.club = teammore;
    k.park = ballpark;
}

void put_back(const InPlace& k) {
    std::memcpy(currentleague, k.league, sizeof k.league);
    std::memcpy(currentteam, k.team, sizeof k.team);
    currentballpark = k.ballpark;
    leagueinfo = k.info;
    leaguemore = k.more;
    std::copy(k.bat, k.bat + kBatters, newbatter[0]);
    std::copy(k.pit, k.pit + kPitchers, newpitcher[0]);
    std::memcpy(batstatus[0], k.batStatus, sizeof k.batStatus);
    std::memcpy(pitchstatus[0], k.pitchStatus, sizeof k.pitchStatus);
    totbat[0] = k.batters;
    totpitch[0] = k.pitchers;
    teamctrl[0] = k.ctrl;
    teamtobrik[0] = k.tobrik;
    teamstats[0] = k.totals;
    battlers[0] = k.entry;
    std::memcpy(teamname[0], k.name, sizeof k.name);
    std::memcpy(presetleague[0], k.preset, sizeof k.preset);
    playerstats[0] = k.stats;
    std::memcpy(statcardno[0], k.cards, sizeof k.cards);
    teammore = k.club;
    ballpark = k.park;
}

// An operation holds the league it began on and those its own code made
// current (a drag's target, a league it made); the last of them is its own
// league, the one it is re-selected on.
constexpr int kHeldLeagues = 4;
struct Operation {
    int id = 0;
    int side = -1;
    char league[kLeagueNameSize] = {};
    uint8_t team = 255;
    char held[kHeldLeagues][kLeagueNameSize] = {};
    int heldCount = 0;
    // Its set of held file copies is put aside while other work runs: its
    // leagues are held against its own side's other work too.
    int aside = 0;
    // What it had current when other work began inside its wait (the other
    // side's handler, its own side's browsing); none while its code runs.
    std::shared_ptr<InPlace> parked;
};
std::vector<Operation> g_operations;
int g_next_id = 0;

// The operations whose code runs, innermost last, with the side that acted
// when each was entered: the running operation is the last entry of the
// side that acts now.
struct RunningEntry {
    int id;
    int acting;
};
std::vector<RunningEntry> g_running;

Operation* find(int id) {
    for (Operation& o : g_operations)
        if (o.id == id) return &o;
    return nullptr;
}

Operation* running_operation(int side) {
    for (auto it = g_running.rbegin(); it != g_running.rend(); ++it)
        if (it->acting == side) return find(it->id);
    return nullptr;
}

Operation* running_operation() { return running_operation(host::acting_copy()); }

// Other work begins inside the operation's wait: what it has current is
// kept, to be put back before its code goes on. Only its own league is
// kept so: another league its code made current without taking it is no
// league of the operation, and its own is selected again by key.
void keep_aside(Operation* o) {
    if (!o) return;
    if (strncasecmp(currentleague, o->league, sizeof o->league) != 0) {
        o->parked.reset();
        return;
    }
    if (!o->parked) o->parked = std::make_shared<InPlace>();
    keepinplace(*o->parked);
}

// The operation's code goes on: what it had current is back. False when
// nothing was kept for it.
bool take_back(Operation& o) {
    if (!o.parked) return false;
    put_back(*o.parked);
    o.parked.reset();
    return true;
}

bool operation_holds(const Operation& o, const char* key) {
    for (int i = 0; i < o.heldCount; ++i)
        if (strncasecmp(o.held[i], key, kLeagueNameSize) == 0) return true;
    return false;
}

void take(Operation& o, const char* key, uint8_t team) {
    host::set_text(o.league, sizeof o.league, key);
    o.team = team;
    if (operation_holds(o, key)) return;
    // The oldest league it took after its first gives way.
    const int slot = o.heldCount < kHeldLeagues ? o.heldCount++ : kHeldLeagues - 1;
    host::set_text(o.held[slot], sizeof o.held[slot], key);
}

const Operation* holder(int side, const char* key) {
    if (!key || !key[0]) return nullptr;
    for (const Operation& o : g_operations)
        if ((o.side != side || o.aside) && operation_holds(o, key)) return &o;
    return nullptr;
}

void tell_holder(const Operation& o, const char* key) {
    char text[160];
    if (o.aside && o.side == host::acting_copy())
        host::format(text, sizeof text, "The %.6s league's day is being played; try again when the run stops", key);
    else
        host::format(text, sizeof text, "The %s user is working on the %.6s league; try again when he is done",
                     o.side == 1 ? "remote" : "host", key);
    errormessage(text);
}

int open_operation(int side) {
    if (side != 0 && side != 1) return 0;
    // Refused without a word here: the command that begins it tells its
    // user who holds the league (host_refuse_held_league).
    if (holder(side, currentleague)) return 0;
    Operation o;
    o.id = ++g_next_id;
    o.side = side;
    take(o, currentleague, currentteam[0]);
    g_operations.push_back(o);
    return o.id;
}

int reselect(const Operation& o) {
    const bool same_league = strncasecmp(currentleague, o.league, sizeof o.league) == 0;
    const bool same_team = currentteam[0] == o.team;
    if (same_league && same_team) return 1;
    if (!host::is_league_key(o.league)) return 0;
    host::set_text(currentleague, sizeof currentleague, o.league);
    currentteam[0] = o.team;
    if (!same_league && !readleague(1)) return 0;
    // The club current when the operation began may be no club of its
    // league (one the other side chose in another league, say): there is
    // then no roster of it to read.
    if (o.team < league::kMaxTeams && leagueinfo.team(o.team)->inUse() && !readroster(0)) return 0;
    return 2;
}

// The league key a file of a league folder is named by ("2026DM.LEG",
// "2026DMb.LOG"): empty for any other file.
std::string league_key_of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() < 7) return {};
    const std::string key = name.substr(0, 6);
    return host::is_league_key(key.c_str()) ? key : std::string();
}

}  // namespace

namespace host {

bool before_change(const std::string& path) {
    if (!league_write_allowed(path)) return false;
    if (!settle_journal(path)) return false;
    const int side = host::acting_copy();
    const HostFileHooks* own = g_file_hooks[side];
    const HostFileHooks* other = g_file_hooks[1 - side];
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash + 1 >= path.size() || slash >= XVT_DIR_PATH_MAX) return true;
    s_dir dir{};
    std::memcpy(dir.path, path.data(), slash == 0 ? 1 : slash);
    const char* name = path.c_str() + slash + 1;
    if (own && own->beforeChange) own->beforeChange(own->context, &dir, name);
    if (other && other->otherChange) other->otherChange(other->context, &dir, name);
    return true;
}

void reselect_for_acting_side() {
    // Only the other side changes the league under a running operation (its
    // own code takes what it selects); a club the operation's own code made
    // current stays.
    // A failed read reports itself, and the report's own events come here
    // again: they do not read it again.
    static bool reselecting = false;
    Operation* o = running_operation();
    if (!o || reselecting) return;
    // Other work ran inside its wait: whatever it read or cleared, the
    // operation's league and club are back as the operation left them.
    if (take_back(*o)) return;
    if (strncasecmp(currentleague, o->league, sizeof o->league) == 0) return;
    reselecting = true;
    reselect(*o);
    reselecting = false;
}

void acting_side_changes(int from, int to) {
    const int was = from == 1 ? 1 : 0, now = to == 1 ? 1 : 0;
    if (was != now) keep_aside(running_operation(was));
}

bool select_league_allowed(const char* key) {
    const Operation* h = holder(host::acting_copy(), key);
    const Operation* o = running_operation();
    return !h || (!h->aside && o && (o == h || operation_holds(*o, key)));
}

bool league_write_allowed(const std::string& path) {
    const std::string key = league_key_of(path);
    if (key.empty()) return true;
    if (const Operation* o = holder(host::acting_copy(), key.c_str()); o && o->aside) {
        // Work let in while an operation's own copies of the league's
        // files are aside.
        tell_holder(*o, key.c_str());
        return false;
    }
    if (const Operation* o = running_operation()) {
        if (operation_holds(*o, key.c_str())) return true;
        // A write the operation did not declare: it fails here rather than
        // change a league the operation does not work on.
        char text[200];
        format(text, sizeof text, "The %.6s league's files were not changed: the %.6s league's work is under way",
               key.c_str(), o->league);
        errormessage(text);
        return false;
    }
    if (const Operation* o = holder(host::acting_copy(), key.c_str())) {
        tell_holder(*o, key.c_str());
        return false;
    }
    return true;
}

void set_aside_files(bool aside) {
    Operation* o = nullptr;
    const int side = host::acting_copy();
    for (auto it = g_running.rbegin(); it != g_running.rend() && !o; ++it)
        if (it->acting == side) o = find(it->id);
    if (o) o->aside += aside ? 1 : (o->aside > 0 ? -1 : 0);
}

}  // namespace host

extern "C" {

DOVO_API const HostFileHooks* host_set_file_hooks(int side, const HostFileHooks* hooks) {
    if (side != 0 && side != 1) return nullptr;
    const HostFileHooks* old = g_file_hooks[side];
    g_file_hooks[side] = hooks;
    return old;
}

DOVO_API int host_open_league_operation(int side) { return open_operation(side); }

DOVO_API void host_close_league_operation(int id) {
    g_running.erase(std::remove_if(g_running.begin(), g_running.end(), [id](const RunningEntry& e) { return e.id == id; }),
                    g_running.end());
    g_operations.erase(
        std::remove_if(g_operations.begin(), g_operations.end(), [id](const Operation& o) { return o.id == id; }),
        g_operations.end());
}

DOVO_API int host_enter_league_operation(int id) {
    Operation* o = find(id);
    if (!o) return 0;
    g_running.push_back({id, host::acting_copy()});
    if (take_back(*o)) return 1;
    return reselect(*o);
}

DOVO_API void host_leave_league_operation(int id) {
    for (auto it = g_running.rbegin(); it != g_running.rend(); ++it)
        if (it->id == id) {
            g_running.erase(std::next(it).base());
            return;
        }
}

DOVO_API void host_enter_no_league_operation(void) {
    // What the browsing makes current is no part of the operation it runs
    // inside: the operation's league and club are kept aside meanwhile.
    keep_aside(running_operation());
    // No operation has the id 0: the side's running operation is none.
    g_running.push_back({0, host::acting_copy()});
}

DOVO_API void host_leave_no_league_operation(void) {
    const int side = host::acting_copy();
    for (auto it = g_running.rbegin(); it != g_running.rend(); ++it)
        if (it->id == 0 && it->acting == side) {
            g_running.erase(std::next(it).base());
            break;
        }
    // The side's code goes on in its operation, if one runs.
    host::reselect_for_acting_side();
}

DOVO_API int host_begin_league_operation(int side) {
    const int id = open_operation(side);
    if (id) g_running.push_back({id, host::acting_copy()});
    return id;
}

DOVO_API void host_end_league_operation(int id) { host_close_league_operation(id); }

DOVO_API int host_league_operation_side(void) { return g_operations.empty() ? -1 : g_operations.front().side; }

DOVO_API int host_league_holder(int side, const char* key) {
    const Operation* o = holder(side, key);
    return o ? o->side : -1;
}

DOVO_API int host_league_commands_blocked(int side) {
    const Operation* h = holder(side, currentleague);
    if (!h) return 0;
    const Operation* o = host::acting_copy() == side ? running_operation() : nullptr;
    return !h->aside && o && (o == h || operation_holds(*o, currentleague)) ? 0 : 1;
}

DOVO_API int host_refuse_held_league(int side, const char* key) {
    const Operation* o = holder(side, key);
    if (!o) return 0;
    tell_holder(*o, key);
    return 1;
}

DOVO_API int host_reselect_league_operation(void) {
    const Operation* o = running_operation();
    return o ? reselect(*o) : 0;
}

DOVO_API int host_take_league_operation(void) {
    // Only the operation's own side's code makes a league its own.
    Operation* o = running_operation();
    if (!o || o->side != host::acting_copy() || !host::is_league_key(currentleague)) return 0;
    take(*o, currentleague, currentteam[0]);
    return 1;
}

DOVO_API int host_hold_league(const char* key) {
    Operation* o = running_operation();
    if (!o || o->side != host::acting_copy() || !host::is_league_key(key) || holder(o->side, key)) return 0;
    if (operation_holds(*o, key)) return 1;
    char own[kLeagueNameSize];
    std::memcpy(own, o->league, sizeof own);
    const uint8_t team = o->team;
    take(*o, key, team);
    std::memcpy(o->league, own, sizeof own);
    return 1;
}

}  // extern "C"
