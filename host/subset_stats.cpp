// Statistics subsets and game files (see subset_stats.h). A subset file is
// ours: the tag "SUBS", the description (24 bytes, zero-padded), the club's
// player statistics as its statistics file holds them, then its 245-byte
// team record.
#include "host/subset_stats.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "host/engine/call_log.h"
#include "host/functions.h"
#include "host/game_results.h"
#include "host/internal.h"
#include "host/le.h"
#include "host/league_io.h"
#include "host/text_forms.h"

char subsetabbrev[30][5];

namespace {

namespace fs = std::filesystem;

constexpr uint8_t kSubsetTag[4] = {'S', 'U', 'B', 'S'};
constexpr size_t kMaxSubsetFile = 64 * 1024;

// The number that starts at the name's eleventh character (0 without digits).
int subsetnumber(const std::string& name) {
    int n = 0;
    for (size_t i = 10; i < name.size() && i < 14 && std::isdigit(uint8_t(name[i])); ++i) n = n * 10 + (name[i] - '0');
    return n;
}

// The club slot whose entry `battlers[0]` copies; -1 when none does.
int battlersslot() {
    for (int slot = 0; slot < league::kMaxTeams; ++slot)
        if (std::memcmp(leagueinfo.team(slot)->b, battlers[0].b, sizeof battlers[0].b) == 0) return slot;
    return -1;
}

// The subsets folder's file of subset number q for the club in battlers[0]:
// below 10 the "SS" subset q, below 900 the "X" subset q - 10, else the
// "PO" subset q - 900.
std::string subsetpath(int q) {
    char code[5] = {};
    battlers[0].abbrev(code, sizeof code);
    char prefix[32];
    int n = q;
    if (q < 10) {
        host::format(prefix, sizeof prefix, "%d%s.SS", int(battlers[0].year()), code);
    } else if (q < 900) {
        const int slot = battlersslot();
        if (slot < 0) return {};
        host::format(prefix, sizeof prefix, "%s%02d.X", currentleague, slot + 1);
        n = q - 10;
    } else {
        host::format(prefix, sizeof prefix, "%d%s.PO", int(battlers[0].year()), code);
        n = q - 900;
    }
    std::error_code ec;
    const size_t length = std::strlen(prefix);
    for (fs::directory_iterator it(fs::path(SubsetsDirectory.path), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > length && strncasecmp(name.c_str(), prefix, length) == 0 && subsetnumber(name) == n)
            return host::join(SubsetsDirectory, name.c_str());
    }
    return {};
}

void fillabbreviations() {
    for (int slot = 0; slot < league::kMaxTeams; ++slot) leagueinfo.team(slot)->abbrev(subsetabbrev[slot], sizeof subsetabbrev[slot]);
}

}  // namespace

namespace host {

bool same_folder(const s_dir& a, const s_dir& b) {
    std::error_code e1, e2;
    const fs::path pa = fs::weakly_canonical(fs::path(a.path), e1), pb = fs::weakly_canonical(fs::path(b.path), e2);
    return !e1 && !e2 && !pa.empty() && pa == pb;
}

std::vector<uint8_t> subset_bytes(const char* description, const statblock& players, const teamst& club) {
    std::vector<uint8_t> out(kSubsetTag, kSubsetTag + sizeof kSubsetTag);
    // The description fills its field, NUL-padded (not terminated when it
    // is full).
    char text[kSubsetDescription] = {};
    if (description) std::memcpy(text, description, strnlen(description, sizeof text));
    append_bytes(out, text, sizeof text);
    const Bytes stats = stats_bytes(players);
    append_bytes(out, stats.data(), stats.size());
    append_bytes(out, club.b, sizeof club.b);
    return out;
}

std::string kept_subset_name(int club, int n) {
    if (!is_league_key(currentleague) || club < 0 || club >= league::kMaxTeams || n < 0) return {};
    char name[40];
    format(name, sizeof name, "%s%02d.X%d", currentleague, club + 1, n);
    return name;
}

std::string kept_subset_description(int n) {
    char text[kSubsetDescription + 1] = {};
    if (n >= kVersusSubset && n < kVersusSubset + league::kMaxTeams) {
        char name[league::kNameSize] = {};
        leagueinfo.team(n - kVersusSubset)->name(name, sizeof name);
        std::string club = name;
        club = trimmedright(club);
        format(text, sizeof text, "vs. %s", club.c_str());
    } else if (n == kHomeSubset || n == kRoadSubset) {
        format(text, sizeof text, "%s Games", n == kHomeSubset ? "Home" : "Road");
    } else if (n == kDaySubset || n == kNightSubset) {
        format(text, sizeof text, "%s Games", daynight[n - kDaySubset]);
    } else if (n > kMonthSubset && n <= kMonthSubset + 12) {
        format(text, sizeof text, "%s Games", month[n - kMonthSubset - 1]);
    }
    return text;
}

bool parse_subset(const uint8_t* p, size_t n, char (&description)[kSubsetDescription + 1], statblock& players,
                  teamst& club) {
    const size_t head = sizeof kSubsetTag + kSubsetDescription;
    if (!p || n < head + sizeof club.b || std::memcmp(p, kSubsetTag, sizeof kSubsetTag) != 0) return false;
    auto block = std::make_unique<statblock>();
    if (!parse_stats(p + head, n - head - sizeof club.b, *block)) return false;
    std::memcpy(description, p + sizeof kSubsetTag, kSubsetDescription);
    description[kSubsetDescription] = '\0';
    players = *block;
    std::memcpy(club.b, p + n - sizeof club.b, sizeof club.b);
    return true;
}

}  // namespace host

int readsubsetstats(int which, int subset, void* out, int flag) {
    (void)flag;
    eng::hostcall("readsubsetstats(%d,%d)", which, subset);
    fillabbreviations();
    std::string path;
    if (subset == -2) {
        const char* name = static_cast<const char*>(out);
        if (name && subsetfolder(LastDirectory)) path = host::join(*LastDirectory, name);
    } else if (subset >= 0) {
        path = subsetpath(subset);
    }
    host::Bytes b;
    if (path.empty() || !host::read_file(path, kMaxSubsetFile, b)) return 0;
    char description[host::kSubsetDescription + 1];
    auto players = std::make_unique<statblock>();
    teamst club;
    if (!host::parse_subset(b.data(), b.size(), description, *players, club)) {
        // A game result file shows the game's own statistics.
        host::GameResult game;
        if (!host::parse_result(b.data(), b.size(), game)) return 0;
        host::result_stats(game, *players, club);
        std::snprintf(description, sizeof description, "%s", game.description);
    }
    playerstats[0] = *players;
    teamstats[0] = club;
    std::snprintf(subsetdescription[0], sizeof subsetdescription[0], "%s", description);
    return 1;
}

// A file named by the user is read only from the subsets or the import
// folder, whatever folder the caller made current.
int subsetfolder(const s_dir* dir) {
    return dir && (host::same_folder(*dir, SubsetsDirectory) || host::same_folder(*dir, ImportDirectory)) ? 1 : 0;
}

int writesubsetstats(const char* name, const char* description) {
    const std::string path = host::join(SubsetsDirectory, name);
    if (path.empty()) return 0;
    const host::Bytes b = host::subset_bytes(description, playerstats[0], teamstats[0]);
    return host::write_atomic(path, b.data(), b.size()) ? 1 : 0;
}

void formatgamefiledesc(const char* name) {
    std::snprintf(teamname[0], sizeof teamname[0], "Game File %.24s", name ? name : "");
}
