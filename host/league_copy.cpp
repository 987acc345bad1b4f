// A league copied into a new league through the host's own readers and
// writers (the clubs' rosters and ballparks as readroster and readballpark
// give them), its schedule and free agents copied whole, all of it in one
// file set.
#include "host/league_copy.h"

#include <strings.h>

#include <cstring>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "host/internal.h"
#include "host/league_io.h"
#include "host/stats_adders.h"

using host::Bytes;

namespace {

void makecurrent(const char* key, int slot) {
    host::set_text(currentleague, sizeof currentleague, key);
    currentteam[0] = uint8_t(slot);
    currentballpark = int16_t(slot);
}

bool present(const std::string& name) {
    Bytes b;
    return host::load_league_file(RosterDirectory, name, b);
}

// The club of source slot `from` into slot `to` of the target.
bool copyclub(const char* source, const char* target, int from, int to, bool noTradedKeys) {
    makecurrent(source, from);
    if (!readroster(0) || !readballpark()) return false;
    makecurrent(target, to);
    if (noTradedKeys) {
        for (newplayer& c : newbatter[0]) c.b[newplayer::at::tradedKey] = 0;
        for (newplayer& c : newpitcher[0]) c.b[newplayer::at::pitcherTradedKey] = 0;
    }
    return writeroster(0) && writeballpark();
}

// The source's file of that kind whole into the target's, checked first by
// its reader. 1 copied, 0 the source has none, -1 damaged or not written.
template <typename Check>
int copyfile(const std::string& from, const std::string& to, Check check) {
    Bytes b;
    if (!host::load_league_file(RosterDirectory, from, b)) return 0;
    if (!check(b)) {
        host::fail("The file %.40s is damaged", from.c_str());
        return -1;
    }
    return host::store_league_file(RosterDirectory, to, b) ? 1 : -1;
}

bool schedule_ok(const Bytes& b) {
    std::vector<SCH> days;
    return host::parse_schedule(b.data(), b.size(), days);
}

bool freeagents_ok(const Bytes& b) {
    std::vector<newplayer> cards;
    return host::parse_freeagents(b.data(), b.size(), cards);
}

int copyall(const char* source, const char* target, int what, const uint8_t* clubs) {
    makecurrent(target, currentteam[0]);
    if (!writeleague(1)) return COPY_LEAGUE_FAILED;
    for (int k = 0; k < league::kMaxTeams; ++k) {
        const int from = clubs ? clubs[k] - 1 : leagueinfo.team(k)->inUse() ? k : -1;
        if (from < 0 || from >= league::kMaxTeams) continue;
        if (!copyclub(source, target, from, k, what & COPY_LEAGUE_NO_TRADED_KEYS)) return COPY_LEAGUE_FAILED;
    }
    makecurrent(target, currentteam[0]);
    int copied = 0;
    if (what & COPY_LEAGUE_FREE_AGENTS) {
        copied = copyfile(host::freeagent_file(source), host::freeagent_file(target), freeagents_ok);
        if (copied < 0) return COPY_LEAGUE_FREE_AGENTS_UNWRITTEN;
    }
    if (!copied && (what & COPY_LEAGUE_EMPTY_FREE_AGENTS) &&
        !host::store_league_file(RosterDirectory, host::freeagent_file(target), host::freeagent_bytes({})))
        return COPY_LEAGUE_FREE_AGENTS_UNWRITTEN;
    copied = 0;
    if (what & COPY_LEAGUE_SCHEDULE) {
        copied = copyfile(host::schedule_file(source), host::schedule_file(target), schedule_ok);
        if (copied < 0) return COPY_LEAGUE_SCHEDULE_UNWRITTEN;
    }
    if (!copied && (what & COPY_LEAGUE_NEW_SCHEDULE) && !createschedfile()) return COPY_LEAGUE_FAILED;
    return COPY_LEAGUE_DONE;
}

}  // namespace

extern "C" {

int copyleague(const char* source, const char* target, int what, const uint8_t* clubs) {
    if (!source || !target || !host::is_league_key(source) || !host::is_league_key(target) ||
        strcasecmp(source, target) == 0) {
        host::fail("No league copied from '%.20s' to '%.20s'", source ? source : "", target ? target : "");
        return COPY_LEAGUE_FAILED;
    }
    // Both keys are the caller's own from here on: they may be this very
    // buffer.
    char from[kLeagueNameSize], to[kLeagueNameSize];
    host::set_text(from, sizeof from, source);
    host::set_text(to, sizeof to, target);
    // What would refuse the copy is found before anything is written.
    if (present(host::league_file(to))) return COPY_LEAGUE_EXISTS;
    const bool freeagents = (what & COPY_LEAGUE_FREE_AGENTS) && present(host::freeagent_file(from));
    if ((what & COPY_LEAGUE_FREE_AGENTS) && !freeagents && !(what & COPY_LEAGUE_EMPTY_FREE_AGENTS))
        return COPY_LEAGUE_NO_FREE_AGENTS;
    if (!freeagents && (what & COPY_LEAGUE_EMPTY_FREE_AGENTS) && present(host::freeagent_file(to)))
        return COPY_LEAGUE_FREE_AGENTS_EXIST;

    beginfileset();
    const int result = copyall(from, to, what, clubs);
    const bool placed = endfileset(result == COPY_LEAGUE_DONE ? 1 : 0) != 0;
    host::set_text(currentleague, sizeof currentleague, to);
    if (result == COPY_LEAGUE_DONE && !placed) {
        host::fail("Unable to write league %s", to);
        return COPY_LEAGUE_FAILED;
    }
    return result;
}

int readfreeagents(const char* key, newplayer* cards, int room) {
    if (!key || !host::is_league_key(key)) return -1;
    Bytes b;
    std::vector<newplayer> all;
    if (!host::load_league_file(RosterDirectory, host::freeagent_file(key), b)) return -1;
    if (!host::parse_freeagents(b.data(), b.size(), all)) {
        host::fail("The free agent file of league %.6s is damaged", key);
        return -1;
    }
    for (size_t i = 0; cards && room > 0 && i < all.size() && i < size_t(room); ++i) cards[i] = all[i];
    return int(all.size());
}

int writefreeagents(const char* key, const newplayer* cards, int count) {
    // The file's count is a 16-bit number.
    if (!key || !host::is_league_key(key) || count < 0 || count > 0x7fff || (count > 0 && !cards)) return 0;
    std::vector<newplayer> all;
    if (count > 0) all.assign(cards, cards + count);
    return host::store_league_file(RosterDirectory, host::freeagent_file(key), host::freeagent_bytes(all)) ? 1 : 0;
}

}  // extern "C"
