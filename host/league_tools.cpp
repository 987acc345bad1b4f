// The league tools of the main window's menus: merge the extra players,
// put in the balance ratings, write the players' statistics out, start an
// external feature (host/league_tools.h).
#include "host/league_tools.h"

#include <fcntl.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "host/functions.h"
#include "host/internal.h"
#include "host/result_codes.h"
#include "host/roster_edit.h"
#include "host/text_forms.h"

// Carries out menu commands on the league named by currentleague, each an extern "C" function that
// returns 1 on success and 0 otherwise. The merge and the ratings command read the league's files
// afresh into local objects, work out the result in memory and hand the new file contents over as
// one list of Change. Only when that list is written do they bring globals such as freeagents and
// leagueinfo into line. The export reads league files and writes one text file, while the launch
// takes a program path from a settings file and starts it as a separate process.
extern char** environ;

using host::Bytes;
using host::RosterData;
using namespace host::moves;

namespace host {
// A key that is not valid gives an empty name, not a bare extension.
std::string extras_file(const char* key) { return is_league_key(key) ? std::string(key) + ".XTR" : std::string(); }
std::string statsexport_file(const char* key) {
    return is_league_key(key) ? std::string(key) + "PS.txt" : std::string();
}
}  // namespace host

namespace {

// Asked by the two commands that change league files. The export checks the key alone, so it can
// run even while refused() is true.
bool leagueready() { return !refused() && host::is_league_key(currentleague); }

// A player as the league knows him: pitcher or batter, card year, and his
// name without regard to case.
using Identity = std::tuple<bool, int, std::string, std::string>;

// Card year and kind are part of the identity, so one man with cards for two years counts as two
// players, while "SMITH" and "Smith" on otherwise equal cards are the same.
Identity identity(const newplayer& p) {
    char first[32], last[32];
    p.firstName(first, sizeof first);
    p.lastName(last, sizeof last);
    return {p.isPitcher(), p.year(), lowercased(first), lowercased(last)};
}

// Every club in use of the league, read whole; false (with the message)
// when one cannot be read.
bool clubs(const char* key, const leaguei& info, std::vector<std::pair<int, std::unique_ptr<RosterData>>>& out) {
    // The slot is kept beside each roster because unused slots are skipped: with slots 0 and 2 in
    // use, slot 2 lands at index 1. After a false return, out may hold the clubs read so far.
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        if (!info.team(slot)->inUse()) continue;
        auto r = std::make_unique<RosterData>();
        if (!read_roster_file(key, slot, *r)) return false;
        out.emplace_back(slot, std::move(r));
    }
    return true;
}

bool written(std::vector<Change>& changes) {
    if (apply(changes)) return true;
    host::fail("Unable to write the files of league %s", currentleague);
    return false;
}

// ---- balance ratings

// Chances of each dice total 2 to 12 (rows 0 to 10) of 36, times 3 columns:
// 108 a side.
constexpr int kRowChances[11] = {1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1};

// Adds up, for each side of the card, the chances of 108 that end with a batter on base, and turns
// the difference into a rating that is positive when side 1 has more. Sides of 28 and 40 give 12 /
// 5 = 2. The division drops the fraction, so differences from -4 to 4 rate 0, and from 45 on the
// clamp holds the rating at 9.
int balancerating(const newplayer& p) {
    int chances[2] = {0, 0};
    for (int side = 0; side < 2; ++side)
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 11; ++row)
                if (cardresult::onbase(int(p.resultType(side, newplayer::cell(column, row))))) chances[side] += kRowChances[row];
    return std::clamp((chances[1] - chances[0]) / 5, -9, 9);
}

// The rating is stored as a signed byte, so -3 is kept as 253 and must be read back as int8_t.
// Batters and pitchers keep it at different offsets; a card that is neither is left as it is.
void putbalance(newplayer& p) {
    if (p.isBatter()) p.b[newplayer::at::balance] = uint8_t(int8_t(balancerating(p)));
    else if (p.isPitcher()) p.b[newplayer::at::pitcherBalance] = uint8_t(int8_t(balancerating(p)));
}

// ---- the statistics text

std::string name(const playerst& e) {
    // The initial is added only when it is a printable character, so a blank or control byte does
    // not get into the exported line.
    std::string s = e.lastName();
    if (e.initial() > ' ' && e.initial() < 127) s += std::string(", ") + char(e.initial()) + ".";
    return s;
}

// Declared apart from the definition to carry the attribute, which lets the compiler check the
// arguments against the format.
void add_line(std::string& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// The formatted text is cut at 511 characters; the newline is added afterwards, so even a cut line
// ends properly.
void add_line(std::string& out, const char* fmt, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    out += buf;
    out += '\n';
}

// numerator / denominator with that many decimals; "-" with no
// denominator. Averages drop the leading zero (".275").
std::string rate(long numerator, long denominator, int decimals, bool average) {
    // 11 hits in 40 at bats give "0.275" and, as an average, ".275"; a perfect "1.000" does not
    // begin with "0." and stays whole.
    if (denominator <= 0) return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, double(numerator) / double(denominator));
    std::string s = buf;
    if (average && s.rfind("0.", 0) == 0) s.erase(0, 1);
    return s;
}

// ---- external features

// The program line n of the settings file names, trimmed; empty for none.
std::string featureprogram(int feature) {
    Bytes b;
    const std::string path = host::join(GameDirectory, host::kExternalFeaturesFile);
    if (path.empty() || !host::read_file(path, 64 * 1024, b)) return {};
    std::string text(b.begin(), b.end());
    size_t at = 0;
    // Steps past one newline for each line before the wanted one, so feature 0 starts at the top.
    // A file with too few lines leaves at on npos or at the end of the text, and the result is
    // empty.
    for (int n = 0; n < feature && at != std::string::npos; ++n) {
        at = text.find('\n', at);
        if (at != std::string::npos) ++at;
    }
    if (at == std::string::npos || at >= text.size()) return {};
    // On a last line without a newline, find gives npos, and the huge length that results makes
    // substr take the rest of the text.
    std::string program = text.substr(at, text.find('\n', at) - at);
    const size_t first = program.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    program = program.substr(first);
    program.erase(program.find_last_not_of(" \t\r") + 1);
    return program;
}

// Starts the program detached (its own session, input from /dev/null), so
// that it outlives nothing of ours and leaves no child behind: an
// intermediate child spawns it and ends at once.
bool detached(const std::string& program, const char* argument) {
    // argv needs writable, zero-terminated strings, so both are copied. This is done before the
    // fork, so the child need not build them.
    std::vector<char> path(program.begin(), program.end()), arg(argument, argument + std::strlen(argument));
    path.push_back(0);
    arg.push_back(0);
    char* argv[] = {path.data(), arg.data(), nullptr};
    const pid_t middle = fork();
    if (middle < 0) return false;
    if (middle == 0) {
        setsid();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        pid_t child;
        const int rc = posix_spawn(&child, path.data(), &actions, nullptr, argv, environ);
        // _exit skips the exit handlers and stdio flushing that the child inherited from the
        // parent. The exit code tells the parent whether the spawn worked.
        _exit(rc == 0 ? 0 : 1);
    }
    int status = 0;
    // A signal can interrupt the wait, so it is taken up again. It is short, since the
    // intermediate child does not wait for the program, and it also reaps that child.
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    // True means that the program was started; how it ends later is not known here.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

extern "C" int mergeextras(void) {
    if (!leagueready()) return 0;
    const char* key = currentleague;
    Bytes b;
    const std::string path = host::join(RosterDirectory, host::extras_file(key).c_str());
    if (path.empty() || !host::read_file(path, host::kMaxLeagueFile, b)) {
        host::fail("League %s has no extra players file", key);
        return 0;
    }
    std::vector<newplayer> extras, pool;
    if (!host::parse_freeagents(b.data(), b.size(), extras)) {
        host::fail("The extra players file of league %s is damaged", key);
        return 0;
    }
    auto info = std::make_unique<leaguei>();
    auto more = std::make_unique<leaguem>();
    std::vector<std::pair<int, std::unique_ptr<RosterData>>> rosters;
    if (!read_league_file(key, *info, *more) || !clubs(key, *info, rosters) || !read_free(key, pool)) return 0;
    // Everyone the league already has, free agents and club players alike, goes in before the
    // first extra is tested.
    std::set<Identity> known;
    for (const newplayer& p : pool) known.insert(identity(p));
    for (const auto& [slot, r] : rosters) {
        for (int i = 0; i < r->batters; ++i) known.insert(identity(r->bat[i]));
        for (int i = 0; i < r->pitchers; ++i) known.insert(identity(r->pit[i]));
    }
    size_t added = 0;
    // The insert both tests and records, so a player listed twice among the extras is added once.
    // The kind is tested first, which keeps cards that are neither batter nor pitcher out of the
    // set.
    for (const newplayer& p : extras)
        if ((p.isBatter() || p.isPitcher()) && known.insert(identity(p)).second) {
            pool.push_back(p);
            ++added;
        }
    if (!added) {
        host::fail("Every extra player of league %s is already in the league", key);
        return 0;
    }
    // The limit applies to old and new free agents together; when it is passed, nobody is merged.
    if (pool.size() > kMaxFreeAgents) {
        host::fail("League %s has too many free agents", key);
        return 0;
    }
    std::vector<Change> changes{{free_path(key), host::freeagent_bytes(pool)}};
    if (!written(changes)) return 0;
    // Set only after the write, so a failed one leaves the count in memory alone.
    freeagents = static_cast<int16_t>(pool.size());
    return 1;
}

extern "C" int upgradeversion(void) {
    if (!leagueready()) return 0;
    const char* key = currentleague;
    auto info = std::make_unique<leaguei>();
    auto more = std::make_unique<leaguem>();
    if (!read_league_file(key, *info, *more)) return 0;
    // A second run stops here, as does a league with a higher format number.
    if (info->b[leaguei::at::formatVersion] >= league::kBalanceFormat) {
        host::fail("League %s already has BAL ratings", key);
        return 0;
    }
    std::vector<std::pair<int, std::unique_ptr<RosterData>>> rosters;
    std::vector<newplayer> pool;
    if (!clubs(key, *info, rosters) || !read_free(key, pool)) return 0;
    std::vector<Change> changes;
    for (auto& [slot, r] : rosters) {
        for (int i = 0; i < r->batters; ++i) putbalance(r->bat[i]);
        for (int i = 0; i < r->pitchers; ++i) putbalance(r->pit[i]);
        changes.emplace_back(roster_path(key, slot), host::roster_bytes(*r));
    }
    // With no free agents there is nothing to rate, and their file is left out of the batch.
    if (!pool.empty()) {
        for (newplayer& p : pool) putbalance(p);
        changes.emplace_back(free_path(key), host::freeagent_bytes(pool));
    }
    // The mark goes last: a league marked has every card rated.
    info->b[leaguei::at::formatVersion] = league::kBalanceFormat;
    changes.emplace_back(host::join(RosterDirectory, host::league_file(key).c_str()), host::league_bytes(*info, *more));
    if (!written(changes)) return 0;
    // info is a local copy, so the league in memory needs the mark as well, or it would still show
    // the old format.
    leagueinfo.b[leaguei::at::formatVersion] = league::kBalanceFormat;
    // A club loaded on side 0 shows its new ratings.
    if (currentteam[0] < league::kMaxTeams && info->team(currentteam[0])->inUse()) reload(0);
    return 1;
}

extern "C" int exportplayerstats(void) {
    if (!host::is_league_key(currentleague)) return 0;
    const char* key = currentleague;
    auto info = std::make_unique<leaguei>();
    auto more = std::make_unique<leaguem>();
    if (!read_league_file(key, *info, *more)) return 0;
    char leaguename[32];
    info->name(leaguename, sizeof leaguename);
    std::string batters, pitchers;
    int clubsWithStats = 0;
    auto block = std::make_unique<statblock>();
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        if (!info->team(slot)->inUse()) continue;
        Bytes b;
        const std::string path = host::join(StatsDirectory, host::stats_file(key, slot).c_str());
        // A club whose statistics file cannot be read is passed over, whereas one that reads but
        // does not parse ends the whole export.
        if (path.empty() || !host::read_file(path, host::kMaxLeagueFile, b)) continue;
        if (!host::parse_stats(b.data(), b.size(), *block)) {
            host::fail("The statistics of club %d of league %s are damaged", slot, key);
            return 0;
        }
        ++clubsWithStats;
        char club[8];
        info->team(slot)->abbrev(club, sizeof club);
        for (int i = 0; i < block->count(); ++i) {
            const playerst& e = *block->entry(i);
            if (!e.code()) continue;
            if (e.isPitcher()) {
                // Counting in outs puts innings and thirds on one scale: 6 innings and 2 thirds
                // are 20 outs, printed again as 6.2, and a thirds figure above 2 would carry over
                // into innings.
                const long outs = 3L * e.innings() + e.thirds();
                // Earned runs per nine innings are per 27 outs: 3 earned runs in 20 outs give 81 /
                // 20 = 4.05. A pitcher without an out gets "-". The values must stay in the order
                // of the pitchers' heading below.
                add_line(pitchers, "%s\t%s\t%d\t%d\t%d\t%d\t%d\t%ld.%ld\t%d\t%d\t%d\t%d\t%s", club, name(e).c_str(),
                     e.games(), e.starts(), e.won(), e.lost(), e.saves(), outs / 3, outs % 3, e.hitsAllowed(),
                     e.earnedRuns(), e.walksAllowed(), e.strikeoutsPitched(),
                     rate(27L * e.earnedRuns(), outs, 2, false).c_str());
            } else {
                // These three are kept split by L and R, while the export shows one total for
                // each.
                const int doubles = e.doublesVsL() + e.doublesVsR(), triples = e.triplesVsL() + e.triplesVsR(),
                          rbi = e.rbiVsL() + e.rbiVsR();
                add_line(batters, "%s\t%s\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%s", club, name(e).c_str(),
                     e.games(), e.atBats(), e.runs(), e.hits(), doubles, triples, e.homeRuns(), rbi, e.walks(),
                     e.strikeouts(), e.steals(), rate(e.hits(), e.atBats(), 3, true).c_str());
            }
        }
    }
    // Counts files that parsed, not players, so a league whose clubs have empty statistics still
    // gets a file with the headings.
    if (!clubsWithStats) {
        host::fail("League %s has no statistics to export", key);
        return 0;
    }
    // Batters and pitchers were gathered in separate strings because one club's block can mix
    // them; here each group follows its own heading.
    std::string text;
    add_line(text, "Player statistics of %s (%s)", leaguename, key);
    text += "\nBatters\n";
    add_line(text, "Club\tPlayer\tG\tAB\tR\tH\t2B\t3B\tHR\tRBI\tBB\tSO\tSB\tAVG");
    text += batters;
    text += "\nPitchers\n";
    add_line(text, "Club\tPlayer\tG\tGS\tW\tL\tSV\tIP\tH\tER\tBB\tSO\tERA");
    text += pitchers;
    const std::string file = host::statsexport_file(key);
    const std::string path = host::join(ExportDirectory, file.c_str());
    if (path.empty() || !host::write_atomic(path, text.data(), text.size())) {
        host::fail("Unable to write %s in the export folder", file.c_str());
        return 0;
    }
    return 1;
}

extern "C" int LaunchExternalFeatures(int feature) {
    if (feature < 0 || feature > 2) return 0;
    const std::string program = featureprogram(feature);
    if (program.empty()) {
        host::fail("No program is set up for external feature %d (line %d of %s in the game folder)", feature + 1,
                   feature + 1, host::kExternalFeaturesFile);
        return 0;
    }
    struct stat st;
    // The path must be absolute, so the working directory plays no part. The order matters too: st
    // is filled by stat before its mode is looked at. The whole line counts as the path, so it
    // cannot carry arguments.
    if (program[0] != '/' || stat(program.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        access(program.c_str(), X_OK) != 0) {
        host::fail("The program of external feature %d cannot be run: %s", feature + 1, program.c_str());
        return 0;
    }
    // The program gets the league key as its one argument, or an empty string when no valid league
    // is current, so the argument is present either way.
    if (!detached(program, host::is_league_key(currentleague) ? currentleague : "")) {
        host::fail("External feature %d could not be started", feature + 1);
        return 0;
    }
    return 1;
}
