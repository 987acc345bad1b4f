// The club information record and the club's ballpark: read with the
// club, written atomically (the undo hook sees the old bytes first).
#include "host/club_files.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "host/functions.h"
#include "host/globals.h"
#include "host/internal.h"
#include "host/league_io.h"
#include "host/validate.h"

extern "C" {
newteammore teammore;
int64_t leaguetimestamp;
}

namespace host {

namespace {

std::string clubfile(const char* key, char letter, int slot) {
    if (!is_league_key(key) || slot < 0 || slot >= league::kMaxTeams) return {};
    char name[40];
    std::snprintf(name, sizeof name, "%s.%c%d", key, letter, slot);
    return name;
}

// The file's bytes; false when it is not there (or not a plain file).
bool load(const std::string& name, Bytes& out) {
    return !name.empty() && read_named(RosterDirectory, name.c_str(), kMaxLeagueFile, out);
}

bool store_club_file(const std::string& name, const uint8_t* bytes, size_t size) {
    const std::string path = name.empty() ? std::string() : join(RosterDirectory, name.c_str());
    return !path.empty() && write_atomic(path, bytes, size);
}

// The installation's park of that code, from "ballpark.dat".
bool installedpark(int code, bpark& out) {
    Bytes b;
    std::vector<bpark> parks;
    if (!read_named(DataDirectory, kParksFile, kMaxLeagueFile, b) || !parse_parks(b.data(), b.size(), parks)) return false;
    for (const bpark& p : parks)
        if (p.number() == code) {
            out = p;
            return true;
        }
    return false;
}

}  // namespace

bool read_club_park(int slot, bpark& out, bool* damaged) {
    if (damaged) *damaged = false;
    Bytes b;
    if (!load(clubpark_file(currentleague, slot), b)) return false;
    bpark p;
    if (b.size() != p.kSize) {
        if (damaged) *damaged = true;
        return false;
    }
    std::memcpy(p.b, b.data(), p.kSize);
    if (!park_ok(p)) {
        if (damaged) *damaged = true;
        return false;
    }
    out = p;
    return true;
}

std::string clubinfo_file(const char* key, int slot) { return clubfile(key, 'I', slot); }
std::string clubpark_file(const char* key, int slot) { return clubfile(key, 'B', slot); }

bool read_club_info(int slot) {
    Bytes b;
    if (!load(clubinfo_file(currentleague, slot), b)) {
        teammore.clear();
        return true;
    }
    if (b.size() != newteammore::kSize) {
        teammore.clear();
        return false;
    }
    std::memcpy(teammore.b, b.data(), b.size());
    return true;
}

bool write_club_info(int slot) {
    const std::string name = clubinfo_file(currentleague, slot);
    if (name.empty()) return false;
    Bytes b;
    if (load(name, b)) {
        if (b.size() == teammore.kSize && std::memcmp(b.data(), teammore.b, b.size()) == 0) return true;
    } else {
        static const newteammore empty{};
        if (std::memcmp(teammore.b, empty.b, teammore.kSize) == 0) return true;
    }
    if (!store_club_file(name, teammore.b, teammore.kSize)) {
        fail("Unable to write the club information %d of league %s", slot, currentleague);
        return false;
    }
    return true;
}

}  // namespace host

extern "C" {

int readballpark(void) {
    const int slot = currentballpark;
    const std::string name = host::clubpark_file(currentleague, slot);
    if (name.empty()) {
        host::fail("No ballpark %d in league '%.20s'", slot, currentleague);
        return 0;
    }
    bool damaged = false;
    if (host::read_club_park(slot, ballpark, &damaged)) return 1;
    if (damaged) {
        host::fail("The ballpark of club %d of league %s is damaged", slot, currentleague);
        return 0;
    }
    // A club without its own park plays in the installation's park of its
    // slot plus one, else in park 0.
    bpark p;
    if (host::installedpark(slot + 1, p) || host::installedpark(0, p)) {
        ballpark = p;
        return 1;
    }
    host::fail("Unable to read the ballparks");
    return 0;
}

int writeballpark(void) {
    const std::string name = host::clubpark_file(currentleague, currentballpark);
    if (name.empty() || !host::park_ok(ballpark)) return 0;
    // A club without its own park that is given the very park it plays in
    // keeps going without a file (a copied league stays a copy).
    host::Bytes b;
    bpark derived;
    if (!host::load(name, b) &&
        (host::installedpark(currentballpark + 1, derived) || host::installedpark(0, derived)) &&
        std::memcmp(derived.b, ballpark.b, derived.kSize) == 0)
        return 1;
    if (!host::store_club_file(name, ballpark.b, ballpark.kSize)) {
        host::fail("Unable to write the ballpark of club %d of league %s", currentballpark, currentleague);
        return 0;
    }
    return 1;
}

int updatetimestamp(void) {
    leaguetimestamp = host::clock_ms();
    return 1;
}

}  // extern "C"
