// The statistics reports the report windows run: a club's team and player
// reports (from playerstats[0] and workstatt, which the caller reads
// first), the league's standings, leaders and grand totals (read here from
// every club's statistics file), line scores, usage and the user's report
// definitions. Every line goes out through printit; each printer names its
// call in the engine's call log on entry.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <functional>
#include <iterator>
#include <strings.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/engine/call_log.h"
#include "host/clubs.h"
#include "host/functions.h"
#include "host/internal.h"
#include "host/league_io.h"
#include "host/report_lines.h"
#include "host/report_printers.h"
#include "host/subset_stats.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string club_fullname(int slot) {
    char name[20] = {}, nick[20] = {};
    const TEAMINFO* t = leagueinfo.team(slot);
    t->name(name, sizeof name);
    t->nickname(nick, sizeof nick);
    // The space is added only with a nickname, so a club without one gets no trailing blank.
    return std::string(name) + (nick[0] ? std::string(" ") + nick : std::string());
}

// Clubs of sub-league s (every club when the league has no sub-leagues or
// s is below 0).
bool insubleague(int slot, int s) {
    const TEAMINFO* t = leagueinfo.team(slot);
    // An unused slot belongs to no sub-league, not even when s asks for every club, so the
    // league-wide loops can run over every slot and rely on this test to skip the empty ones.
    if (!t->inUse()) return false;
    const int subs = leagueinfo.b[leaguei::at::subleagues];
    if (subs <= 1 || s < 0) return true;
    const int division = t->division();
    // Divisions count from 1 to 10, and the table that maps them to sub-leagues counts from 0, so
    // division 3 reads its third byte. A club whose division is outside that range is counted in
    // sub-league 0 instead of reading past the table.
    if (division < 1 || division > 10) return s == 0;
    return leagueinfo.b[leaguei::at::divisionSubleague + division - 1] == s;
}

// The subset of the report being printed: 2 and 3 (an encyclopedia
// player's batting or pitching seasons) label each line with the season's
// year (blank where the line above has it) and club instead of the name.
int printsubset = 0;
// Sets the global that playername and print_title read and puts it back to 0 on every way out of a
// report, early returns included. Without the reset the next report would label its lines with
// years. The object needs a name: an unnamed temporary would be destroyed at the end of its own
// statement, before any line is printed.
struct PrintSubset {
    explicit PrintSubset(int subset) { printsubset = subset; }
    ~PrintSubset() { printsubset = 0; }
};

std::string playername(const playerst& p, bool name = false) {
    // The name argument forces the real name even in an encyclopedia subset; print_title needs it
    // for the heading above lines labelled by year.
    if (!name && (printsubset == 2 || printsubset == 3)) {
        char label[16];
        // The year takes a fixed four columns, blank when it is 0, so the club abbreviations line
        // up: a season of 1998 starts with "1998 " and a second club in it with five spaces. The
        // temporary strings live until the call ends, so their c_str pointers stay valid for it.
        host::format(label, sizeof label, "%-4s %s", p.year() ? std::to_string(p.year()).c_str() : "",
                     p.abbrev().c_str());
        return label;
    }
    const std::string last = p.lastName();
    std::string n;
    // The initial is used only when it is a printable character other than a space; an empty or
    // odd byte leaves the last name alone.
    if (p.initial() > ' ' && p.initial() < 127) n += char(p.initial()), n += ". ";
    return n + last;
}

// A club's statistics block from its file (false when it has none).
bool load_club_stats(int slot, statblock& s) {
    // Clearing first means that a failure leaves an empty block, not the previous club's players:
    // callers reuse one block for all the clubs.
    s.clear();
    if (!host::is_league_key(currentleague)) return false;
    Bytes b;
    const std::string path = host::join(StatsDirectory, host::stats_file(currentleague, slot).c_str());
    return !path.empty() && host::read_file(path, sizeof(statblock) + 64, b) && host::parse_stats(b.data(), b.size(), s);
}

bool loadteam(int slot, teamst& t) {
    // The record is zeroed before anything can fail. Several reports ignore the result, and a club
    // whose statistics cannot be read then prints as a line of zeros.
    std::memset(t.b, 0, sizeof t.b);
    if (!opencloseteamstats(0)) return false;
    // readwriteteamstats works on the shared teamstats[0], so its contents are saved here and put
    // back after the copy to t. The copy has to come before the restore, or t would receive the
    // old record. The statistics file is closed on success and on failure alike.
    teamst saved = teamstats[0];
    const int ok = readwriteteamstats(0, 0, slot);
    if (ok) t = teamstats[0];
    teamstats[0] = saved;
    opencloseteamstats(3);
    return ok != 0;
}

// A zero divisor gives 0, so a batter without at-bats shows .000 and a pitcher without innings an
// earned run average of 0.00.
double ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

// The innings of a pitcher as a number with thirds.
double innings(const playerst& p) { return p.innings() + p.thirds() / 3.0; }

int totalbases(const playerst& p) {
    const int d = p.doublesVsL() + p.doublesVsR(), t = p.triplesVsL() + p.triplesVsR();
    // Every hit is already in hits() once, so a double adds 1, a triple 2 and a home run 3. Ten
    // hits with 2 doubles, 1 triple and 1 home run make 10 + 2 + 2 + 3 = 17.
    return p.hits() + d + 2 * t + 3 * p.homeRuns();
}
double onbase_average(const playerst& p) {
    const double on = p.hits() + p.walks() + p.hitByPitch();
    // Sacrifice flies count in the divisor only, and sacrifice hits not at all. With 30 hits, 10
    // walks, 2 hit by pitch, 100 at-bats and 3 sacrifice flies the result is 42 / 115, printed
    // .365.
    return ratio(on, p.atBats() + p.walks() + p.hitByPitch() + p.sacFlies());
}
double slugging_average(const playerst& p) { return ratio(totalbases(p), p.atBats()); }
double onbase_plus_slugging(const playerst& p) { return onbase_average(p) + slugging_average(p); }

std::string fixed3(double v) {
    char t[16];
    std::snprintf(t, sizeof t, "%5.3f", v);
    std::string s = t;
    // Averages drop the zero before the point: 0.3 becomes .300, while 1 stays 1.000 and is one
    // character wider.
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    return s;
}
std::string fixed2(double v) {
    char t[16];
    std::snprintf(t, sizeof t, "%.2f", v);
    return t;
}

// ---- the league leaders' fields
struct Leader {
    const char* heading;
    bool pitcher;
    int decimals;     // 0 counts, 2 or 3 ratios
    bool ascending;   // lower is better (earned run average ...)
    int qualify;      // 0 none, 1 plate appearances, 2 innings
    double (*value)(const playerst&);
};

// The expression is compiled into a lambda whose record is named p. It captures nothing, which is
// what lets it convert to the plain function pointer in the table. Batting fields always rank the
// highest first, so this macro has no argument for the order.
#define B(h, dec, q, expr) {h, false, dec, false, q, [](const playerst& p) -> double { return expr; }}
#define P(h, dec, asc, q, expr) {h, true, dec, asc, q, [](const playerst& p) -> double { return expr; }}

// The order of the rows is an interface: row f is switched by option byte kLeaderOptionFirst + f,
// fills leghead[f], and is named by number in saved report definitions. The 36 batting rows must
// come first and the 36 pitching rows second, because the report definitions split the table at
// kLeaderFields / 2. Moving a row changes what stored settings mean.
const Leader kLeaders[] = {
    B("Batting Average", 3, 1, ratio(p.hits(), p.atBats())),
    B("On-Base Pct", 3, 1, onbase_average(p)),
    B("Slugging Pct", 3, 1, slugging_average(p)),
    B("On-Base+Slugging", 3, 1, onbase_plus_slugging(p)),
    B("At Bats", 0, 0, p.atBats()),
    B("Runs", 0, 0, p.runs()),
    B("Hits", 0, 0, p.hits()),
    B("Doubles", 0, 0, p.doublesVsL() + p.doublesVsR()),
    B("Triples", 0, 0, p.triplesVsL() + p.triplesVsR()),
    B("Home Runs", 0, 0, p.homeRuns()),
    B("Runs Batted In", 0, 0, p.rbiVsL() + p.rbiVsR()),
    B("Walks", 0, 0, p.walks()),
    B("Intentional Walks", 0, 0, p.intentionalVsL() + p.intentionalVsR()),
    B("Strikeouts", 0, 0, p.strikeouts()),
    B("Stolen Bases", 0, 0, p.steals()),
    B("Caught Stealing", 0, 0, p.caughtStealing()),
    B("Sacrifice Hits", 0, 0, p.sacHits()),
    B("Sacrifice Flies", 0, 0, p.sacFlies()),
    B("Hit By Pitch", 0, 0, p.hitByPitch()),
    B("Grounded Into DP", 0, 0, p.gidp()),
    B("Grand Slams", 0, 0, p.grandSlams()),
    B("Total Bases", 0, 0, totalbases(p)),
    B("Extra Base Hits", 0, 0,
      p.doublesVsL() + p.doublesVsR() + p.triplesVsL() + p.triplesVsR() + p.homeRuns()),
    B("Games", 0, 0, p.games()),
    B("Hitting Streak", 0, 0, p.longStreak()),
    B("Pinch Hits", 0, 0, p.pinchHitsVsL() + p.pinchHitsVsR()),
    B("Pinch Home Runs", 0, 0, p.pinchHomeRunsVsL() + p.pinchHomeRunsVsR()),
    B("Home Runs at Home", 0, 0, p.homeRunsAtHome()),
    B("Home Runs on Road", 0, 0, p.homeRunsOnRoad()),
    B("Average vs Left", 3, 1, ratio(p.hitsVsL(), p.atBatsVsL())),
    B("Average vs Right", 3, 1, ratio(p.hitsVsR(), p.atBatsVsR())),
    B("Home Runs vs Left", 0, 0, p.homeRunsVsL()),
    B("Home Runs vs Right", 0, 0, p.homeRunsVsR()),
    B("Errors", 0, 0, p.errors()),
    B("Catcher Interfer.", 0, 0, p.catchersInterference()),
    B("Stolen Base Pct", 3, 1, ratio(p.steals(), p.steals() + p.caughtStealing())),
    P("Earned Run Average", 2, true, 2, ratio(9.0 * p.earnedRuns(), innings(p))),
    P("Wins", 0, false, 0, p.won()),
    P("Losses", 0, false, 0, p.lost()),
    P("Winning Pct", 3, false, 2, ratio(p.won(), p.won() + p.lost())),
    P("Games Pitched", 0, false, 0, p.games()),
    P("Games Started", 0, false, 0, p.starts()),
    P("Complete Games", 0, false, 0, p.completeGames()),
    P("Shutouts", 0, false, 0, p.shutouts()),
    P("Saves", 0, false, 0, p.saves()),
    P("Save Opportunities", 0, false, 0, p.saveOpportunities()),
    P("Games Finished", 0, false, 0, p.gamesFinished()),
    P("Innings Pitched", 0, false, 0, p.innings()),
    P("Hits Allowed", 0, false, 0, p.hitsAllowed()),
    P("Runs Allowed", 0, false, 0, p.runsAllowed()),
    P("Earned Runs", 0, false, 0, p.earnedRuns()),
    P("Walks Allowed", 0, false, 0, p.walksAllowed()),
    P("Strikeouts Pitched", 0, false, 0, p.strikeoutsPitched()),
    P("Home Runs Allowed", 0, false, 0, p.homeRunsAllowed()),
    P("Wild Pitches", 0, false, 0, p.wildPitches()),
    P("Balks", 0, false, 0, p.balks()),
    P("Opponents Average", 3, true, 2, ratio(p.hitsAllowed(), p.pitAtBatsVsL() + p.pitAtBatsVsR())),
    P("Walks+Hits per IP", 2, true, 2, ratio(p.walksAllowed() + p.hitsAllowed(), innings(p))),
    P("Strikeouts per 9", 2, false, 2, ratio(9.0 * p.strikeoutsPitched(), innings(p))),
    P("Walks per 9", 2, true, 2, ratio(9.0 * p.walksAllowed(), innings(p))),
    P("Hits per 9", 2, true, 2, ratio(9.0 * p.hitsAllowed(), innings(p))),
    P("Home Runs per 9", 2, true, 2, ratio(9.0 * p.homeRunsAllowed(), innings(p))),
    P("Strikeouts/Walks", 2, false, 2, ratio(p.strikeoutsPitched(), p.walksAllowed())),
    P("Inherited Runners", 0, false, 0, p.inheritedRunners()),
    P("Inherited Scored", 0, false, 0, p.inheritedScored()),
    P("Opp. Avg vs Left", 3, true, 2, ratio(p.pitHitsVsL(), p.pitAtBatsVsL())),
    P("Opp. Avg vs Right", 3, true, 2, ratio(p.pitHitsVsR(), p.pitAtBatsVsR())),
    P("Steals Against", 0, false, 0, p.pitStealsAgainst()),
    P("Run Support", 0, false, 0, p.runSupport()),
    P("Pitcher Errors", 0, false, 0, p.pitErrors()),
    P("Caught Against", 0, false, 0, p.pitCaughtAgainst()),
    P("Pitchers' Bat Avg", 3, false, 0, ratio(p.pitcherHits(), p.pitcherAtBats())),
};
// One entry for each option byte and heading: a missing entry would leave
// a field without its value.
static_assert(std::size(kLeaders) == size_t(kLeaderFields));

#undef B
#undef P

// Holds a copy of the player's record, since the block it is read from is overwritten by the next
// club's, and the slot from which the club's abbreviation is looked up.
struct PlayerEntry {
    playerst stats;
    int slot;
};

// Every player of the sub-league's clubs, and the most games any of them
// has played (the base of the qualifying marks).
int gatherplayers(int s, std::vector<PlayerEntry>& out) {
    int games = 0;
    auto block = std::make_unique<statblock>();
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        if (!insubleague(slot, s)) continue;
        teamst t;
        // The team record is read before the players, so a club counts toward the most games
        // played even when its player statistics cannot be read.
        if (loadteam(slot, t)) games = std::max(games, t.won() + t.lost());
        if (!load_club_stats(slot, *block)) continue;
        for (int i = 0; i < block->count(); ++i) {
            const playerst* p = block->entry(i);
            // Entries with any other type letter are left out here, so no report built on this
            // list sees them.
            if (p->type() == 'B' || p->type() == 'P') out.push_back({*p, slot});
        }
    }
    return games;
}

bool qualifies(const Leader& l, const playerst& p, int games) {
    if (l.pitcher != p.isPitcher()) return false;
    switch (l.qualify) {
        // 3.1 plate appearances for each game: at 162 games the mark is 502.2, so 503 are needed.
        // The games are those of the club that has played most, not of the player's own club. The
        // test for at-bats matters before the season starts, when the mark is 0 and everyone would
        // pass.
        case 1: return p.atBats() + p.walks() + p.hitByPitch() + p.sacFlies() >= 3.1 * games && p.atBats() > 0;
        // One inning for each game, thirds included. Again a pitcher who has not pitched is kept
        // out while the mark is still 0.
        case 2: return innings(p) >= games && innings(p) > 0;
        default: return true;
    }
}

std::string valuetext(const Leader& l, double v) {
    if (l.decimals == 3) return fixed3(v);
    if (l.decimals == 2) return fixed2(v);
    char t[16];
    // Counts pass through double like the ratios; adding a half before the cut gives back the
    // whole number.
    std::snprintf(t, sizeof t, "%d", int(v + 0.5));
    return t;
}

void teamline(const teamst& t, const char* label) {
    char text[200];
    const int ab = t.atBats(), h = t.hits();
    // Thirds of an inning count in the average. With 20 earned runs in 50 innings and one third,
    // 180 / 50.33 gives 3.58.
    const double ip = t.innings() + t.thirds() / 3.0;
    host::format(text, sizeof text, "%-22.22s %3d %3d %5d %4d %s %4d %3d %s", label, t.won(), t.lost(), ab, h,
                 fixed3(ratio(h, ab)).c_str(), t.runs(), t.homeRuns(), fixed2(ratio(9.0 * t.earnedRuns(), ip)).c_str());
    reportline(text);
}

void teamheading() { reportline("CLUB                     W   L    AB    H   AVG    R  HR   ERA", 1); }

// One line per batter or pitcher of playerstats[0].
void eachplayer(bool pitchers, const std::function<void(const playerst&, char*, size_t)>& fill) {
    const statblock& s = playerstats[0];
    for (int i = 0; i < s.count(); ++i) {
        const playerst& p = *s.entry(i);
        // The type letter decides, so an entry that is neither 'B' nor 'P' appears in neither
        // pass. Reports that want the whole club call this twice, once for each kind.
        if (pitchers ? p.type() != 'P' : p.type() != 'B') continue;
        char text[240] = {};
        fill(p, text, sizeof text);
        reportline(text);
    }
}

// Used by the player report, the multi-team report and the leaders by position, always beneath
// kBatterHead: a change to a column's width or order has to be made in that heading too.
void batterline(const playerst& p, char* text, size_t n) {
    host::format(text, n, "%-18.18s %3d %4d %4d %s %3d %3d %3d %3d %3d %3d", playername(p).c_str(), p.games(),
                 p.atBats(), p.hits(), fixed3(ratio(p.hits(), p.atBats())).c_str(), p.homeRuns(),
                 p.rbiVsL() + p.rbiVsR(), p.walks(), p.strikeouts(), p.runs(), p.steals());
}

void pitcherline(const playerst& p, char* text, size_t n) {
    // Innings are printed as a decimal number, not in the usual notation of thirds: six innings
    // and two thirds show as 6.7. The line belongs beneath kPitcherHead, whose columns have to
    // follow any change here.
    host::format(text, n, "%-18.18s %3d %3d %3d %3d %3d %5.1f %4d %3d %3d %6s", playername(p).c_str(), p.games(),
                 p.starts(), p.won(), p.lost(), p.saves(), innings(p), p.hitsAllowed(), p.walksAllowed(),
                 p.strikeoutsPitched(), fixed2(ratio(9.0 * p.earnedRuns(), innings(p))).c_str());
}

const char* const kBatterHead = "BATTER               G   AB    H   AVG  HR RBI  BB  SO   R  SB";
const char* const kPitcherHead = "PITCHER              G  GS   W   L  SV    IP    H  BB  SO    ERA";

void print_title(const char* what) {
    char text[120];
    // An encyclopedia player's seasons are headed with his name: their
    // lines carry only the years and clubs.
    const bool player = (printsubset == 2 || printsubset == 3) && playerstats[0].count() > 0;
    // Passing true gets the player's name; without it playername would return the year and club,
    // as it does for the lines beneath.
    const std::string name = player ? playername(*playerstats[0].entry(0), true) : std::string(teamname[0]);
    host::format(text, sizeof text, "%s %s", name.c_str(), what);
    reportline(text, 1);
}

// The report definition record's field names (batting, pitching and
// fielding tables of 88 entries, of which the first are listed).
std::string definitionpath(const char* name) {
    // An empty path is how a refused name reaches the callers, and each of them tests for it
    // before opening anything. As reportnameok lets no dot or slash through, the joined path stays
    // directly inside ReportDirectory with the one extension.
    if (!reportnameok(name)) return {};
    return host::join(ReportDirectory, (std::string(name) + ".rep").c_str());
}

}  // namespace

extern "C" {

// Accepts 1 to 8 characters, each a letter, a digit, an underscore or a hyphen. The result decides
// whether the name may become a file name, so definitionpath asks here first.
bool reportnameok(const char* name) {
    if (!name) return false;
    const size_t n = std::strlen(name);
    if (n < 1 || n > 8) return false;
    for (size_t i = 0; i < n; ++i) {
        // isalnum is undefined for negative values, which a plain char above 127 can be; the
        // conversion to unsigned char prevents that.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    }
    // Names the system keeps for devices.
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4",
                                           "LPT1", "LPT2", "LPT3"};
    // The whole name is compared without regard to case, so "con" is refused and "con1" is
    // accepted.
    for (const char* d : kDevices)
        if (strcasecmp(name, d) == 0) return false;
    return true;
}

// 19 bytes hold the longest headings of the table, such as "Earned Run Average" with 18
// characters, and the terminator. A longer heading needs a wider array.
char leghead[kLeaderFields][19] = {};
rprt reportw{};

namespace {
// The variable exists for its initializer, which fills leghead while the program loads. It has to
// stay below kLeaders and leghead. Static initializers of other source files may run before it and
// would find the headings still empty.
const bool headsfilled = [] {
    for (int i = 0; i < kLeaderFields; ++i) host::set_text(leghead[i], sizeof leghead[i], kLeaders[i].heading);
    return true;
}();
}  // namespace

int IO_report(FILE* f, rprt* rec, int mode) {
    // The size is answered before the pointers are checked, so a caller may ask for it with no
    // file and no record. For reading and writing, anything short of a whole record counts as a
    // failure and returns 0, as does an unknown mode.
    if (mode == IO_SIZE) return int(sizeof(rprt));
    if (!f || !rec) return 0;
    if (mode == IO_READ) return std::fread(rec->b, 1, sizeof rec->b, f) == sizeof rec->b ? 1 : 0;
    if (mode == IO_WRITE) return std::fwrite(rec->b, 1, sizeof rec->b, f) == sizeof rec->b ? 1 : 0;
    return 0;
}

void determinestatcardno(int flag) {
    eng::hostcall("determinestatcardno(%d)", flag);
    // All 75 places are written on every call: those past the number of players get 0, so no code
    // of a longer, earlier list remains.
    for (int i = 0; i < 75; ++i) statcardno[0][i] = i < playerstats[0].count() ? playerstats[0].entry(i)->code() : 0;
}

char* newsubsetdescription(int subset, int flag) {
    eng::hostcall("newsubsetdescription(%d,%d)", subset, flag);
    // The text is static, so the pointer returned stays valid but the next call overwrites what it
    // points to; a caller that needs two descriptions must copy the first. At most 24 characters
    // fit.
    static char text[25];
    // An "X" subset the league keeps by itself is named for what it holds.
    const std::string kept = subset >= 10 && subset < 900 ? host::kept_subset_description(subset - 10) : "";
    // Subsets 10 to 899 are looked up by their number less 10, so subset 12 asks for kept subset
    // 2. When there is no description, or the number is outside that range, the plain number is
    // shown.
    if (!kept.empty()) host::format(text, sizeof text, "%s", kept.c_str());
    else host::format(text, sizeof text, "Subset %d", subset);
    return text;
}

void teamstatsprint(int subset) {
    eng::hostcall("teamstatsprint(%d)", subset);
    print_title("Team Statistics");
    teamheading();
    teamline(workstatt, teamname[0]);
    reportline("");
    char text[160];
    host::format(text, sizeof text, "Home %d-%d   Road %d-%d   vs Left %d-%d   vs Right %d-%d", workstatt.wonHome(),
                 workstatt.lostHome(), workstatt.wonRoad(), workstatt.lostRoad(), workstatt.wonVsLeft(),
                 workstatt.lostVsLeft(), workstatt.wonVsRight(), workstatt.lostVsRight());
    reportline(text);
    host::format(text, sizeof text, "One-run games %d-%d   Extra innings %d-%d   Longest streaks W%d L%d",
                 workstatt.wonByOne(), workstatt.lostByOne(), workstatt.wonExtra(), workstatt.lostExtra(),
                 workstatt.longWinStreak(), workstatt.longLossStreak());
    reportline(text);
}

void playerreport(int report, int subset) {
    eng::hostcall("playerreport(%d,%d)", report, subset);
    // Set before the title, because print_title and the line functions all depend on it to choose
    // between names and seasons.
    const PrintSubset labels(subset);
    static const char* const kTitles[5] = {"", "Primary Statistics", "Secondary Statistics", "Lefty/Righty Statistics",
                                           "Misc/Sabermetric Statistics"};
    // Keeps the index into kTitles in range; any other number prints nothing. It also means that
    // the default case below is report 4 and no other.
    if (report < 1 || report > 4) return;
    print_title(kTitles[report]);
    switch (report) {
        case 1:
            reportline(kBatterHead, 1);
            eachplayer(false, batterline);
            reportline("");
            reportline(kPitcherHead, 1);
            eachplayer(true, pitcherline);
            break;
        case 2:
            reportline("BATTER              2B  3B  TB  SH  SF HBP GDP  CS IBB  GS", 1);
            eachplayer(false, [](const playerst& p, char* t, size_t n) {
                host::format(t, n, "%-18.18s %3d %3d %3d %3d %3d %3d %3d %3d %3d %3d", playername(p).c_str(),
                             p.doublesVsL() + p.doublesVsR(), p.triplesVsL() + p.triplesVsR(), totalbases(p),
                             p.sacHits(), p.sacFlies(), p.hitByPitch(), p.gidp(), p.caughtStealing(),
                             p.intentionalVsL() + p.intentionalVsR(), p.grandSlams());
            });
            reportline("");
            reportline("PITCHER             CG SHO  GF  SO  HR  WP  BK   R  ER", 1);
            eachplayer(true, [](const playerst& p, char* t, size_t n) {
                host::format(t, n, "%-18.18s %3d %3d %3d %3d %3d %3d %3d %3d %3d", playername(p).c_str(),
                             p.completeGames(), p.shutouts(), p.gamesFinished(), p.strikeoutsPitched(),
                             p.homeRunsAllowed(), p.wildPitches(), p.balks(), p.runsAllowed(), p.earnedRuns());
            });
            break;
        case 3:
            reportline("BATTER             AB-L  H-L  AVG-L HR-L   AB-R  H-R  AVG-R HR-R", 1);
            eachplayer(false, [](const playerst& p, char* t, size_t n) {
                host::format(t, n, "%-18.18s %4d %4d  %s %4d   %4d %4d  %s %4d", playername(p).c_str(), p.atBatsVsL(),
                             p.hitsVsL(), fixed3(ratio(p.hitsVsL(), p.atBatsVsL())).c_str(), p.homeRunsVsL(),
                             p.atBatsVsR(), p.hitsVsR(), fixed3(ratio(p.hitsVsR(), p.atBatsVsR())).c_str(),
                             p.homeRunsVsR());
            });
            reportline("");
            reportline("PITCHER            AB-L  H-L  AVG-L HR-L   AB-R  H-R  AVG-R HR-R", 1);
            eachplayer(true, [](const playerst& p, char* t, size_t n) {
                host::format(t, n, "%-18.18s %4d %4d  %s %4d   %4d %4d  %s %4d", playername(p).c_str(),
                             p.pitAtBatsVsL(), p.pitHitsVsL(), fixed3(ratio(p.pitHitsVsL(), p.pitAtBatsVsL())).c_str(),
                             p.pitHomeRunsVsL(), p.pitAtBatsVsR(), p.pitHitsVsR(),
                             fixed3(ratio(p.pitHitsVsR(), p.pitAtBatsVsR())).c_str(), p.pitHomeRunsVsR());
            });
            break;
        default:
            reportline("BATTER               OBP   SLG   OPS  ISO  BB/SO", 1);
            eachplayer(false, [](const playerst& p, char* t, size_t n) {
                // Kept because it serves twice: once as the slugging average and once for the
                // isolated power, which is slugging less batting average. A .500 slugger who bats
                // .300 shows .200.
                const double slg = slugging_average(p);
                host::format(t, n, "%-18.18s %s %s %s %s %5s", playername(p).c_str(), fixed3(onbase_average(p)).c_str(),
                             fixed3(slg).c_str(), fixed3(onbase_plus_slugging(p)).c_str(),
                             fixed3(slg - ratio(p.hits(), p.atBats())).c_str(),
                             fixed2(ratio(p.walks(), p.strikeouts())).c_str());
            });
            reportline("");
            reportline("PITCHER              WHIP   K/9  BB/9  K/BB", 1);
            eachplayer(true, [](const playerst& p, char* t, size_t n) {
                // The innings divide three of the columns. A pitcher with none shows 0.00 in each
                // of them, and one without walks shows 0.00 for strikeouts to walks, because ratio
                // returns 0 for a zero divisor.
                const double ip = innings(p);
                host::format(t, n, "%-18.18s %6s %5s %5s %5s", playername(p).c_str(),
                             fixed2(ratio(p.walksAllowed() + p.hitsAllowed(), ip)).c_str(),
                             fixed2(ratio(9.0 * p.strikeoutsPitched(), ip)).c_str(),
                             fixed2(ratio(9.0 * p.walksAllowed(), ip)).c_str(),
                             fixed2(ratio(p.strikeoutsPitched(), p.walksAllowed())).c_str());
            });
            break;
    }
}

void fieldingreport(int subset) {
    eng::hostcall("fieldingreport(%d)", subset);
    const PrintSubset labels(subset);
    print_title("Fielding Statistics");
    reportline("PLAYER             POS  TC   PO   E   PCT  PB  SBA  CS", 1);
    // Two passes over the club, so all the batters are listed before the first pitcher.
    for (bool pitchers : {false, true})
        eachplayer(pitchers, [](const playerst& p, char* t, size_t n) {
            // A pitcher's fielding is read from the pitching accessors of his record, and his
            // position is set to 1. The percentage is chances less errors over chances: 200
            // chances with 4 errors give .980, and no chances give .000.
            const int chances = p.isPitcher() ? p.pitChances() : p.totalChances();
            const int outs = p.isPitcher() ? p.pitOuts() : p.totalOuts();
            const int errors = p.isPitcher() ? p.pitErrors() : p.errors();
            const int pos = p.isPitcher() ? 1 : p.position();
            host::format(t, n, "%-18.18s %3s %4d %4d %3d %s %3d %4d %3d", playername(p).c_str(),
                         pos >= 0 && pos < 16 ? position[pos] : "?", chances, outs, errors,
                         fixed3(ratio(chances - errors, chances)).c_str(), p.isPitcher() ? 0 : p.passedBalls(),
                         p.isPitcher() ? p.pitStealsAgainst() : p.stealsAgainst(),
                         p.isPitcher() ? p.pitCaughtAgainst() : p.caughtAgainst());
        });
}

void multiteamplayers(int report) {
    eng::hostcall("multiteamplayers(%d)", report);
    char text[120];
    host::format(text, sizeof text, "Multi-Team Players - %s", report == 0 ? "Fielding" : "Statistics");
    reportline(text, 1);
    Bytes b;
    const std::string path = host::is_league_key(currentleague)
                                     ? host::join(StatsDirectory, host::traded_file(currentleague).c_str())
                                     : std::string();
    int shown = 0;
    if (!path.empty() && host::read_file(path, host::kMaxTradedFile, b) && b.size() >= 2) {
        // The count in the file's first two bytes is held to the whole records that really follow
        // it. If it says 10 and the file ends in the middle of the eighth record, 7 are listed and
        // nothing is read past the buffer.
        const size_t count = std::min<size_t>(le::u16(b.data(), 0), (b.size() - 2) / 96);
        reportline(kBatterHead, 1);
        for (size_t i = 0; i < count; ++i) {
            playerst p;
            std::memcpy(p.b, b.data() + 2 + 96 * i, 96);
            char t[200];
            // The list is not split by kind: batters and pitchers come in the file's order, and
            // each line has the columns of its own kind.
            if (p.isPitcher()) pitcherline(p, t, sizeof t);
            else batterline(p, t, sizeof t);
            reportline(t);
            ++shown;
        }
    }
    // A league without a key, a file that cannot be read and a file without records all end in
    // this one line.
    if (!shown) reportline("No multi-team players");
}

void gamelinescores(int leaguewide, int s) {
    eng::hostcall("gamelinescores(%d,%d)", leaguewide, s);
    reportline(leaguewide ? "League Line Scores" : "Line Scores", 1);
    Bytes b;
    const std::string path = host::is_league_key(currentleague)
                                     ? host::join(StatsDirectory, host::linescore_file(currentleague).c_str())
                                     : std::string();
    int shown = 0;
    if (!path.empty() && host::read_file(path, host::kMaxLineScoreFile, b)) {
        // Only whole records are taken; bytes left over at the end are ignored.
        for (size_t at = 0; at + sizeof(lsc) <= b.size(); at += sizeof(lsc)) {
            lsc r;
            std::memcpy(r.b, b.data() + at, sizeof r.b);
            const int h = r.home(), v = r.visitors();
            // A club cannot play itself, so a record with 0 for both clubs is no game; it marks
            // the end of the list, and nothing after it is read.
            if (h == 0 && v == 0) break;
            // The slots come from a file and are used below to index the league's clubs, so this
            // test has to stay ahead of the insubleague calls. A bad record is passed over without
            // ending the list.
            if (h < 0 || v < 0 || h >= league::kMaxTeams || v >= league::kMaxTeams) continue;
            // League-wide, one club in sub-league s is enough, so a game between two sub-leagues
            // appears in the report of each. Otherwise only games of the current club are listed,
            // at home or away.
            if (leaguewide ? !(insubleague(h, s) || insubleague(v, s)) : (h != currentteam[0] && v != currentteam[0]))
                continue;
            // A game of other than nine innings shows its innings: "(10)".
            std::string extra;
            // An innings count of 0 gets no mark, so a record that does not hold the figure looks
            // like a normal game.
            if (r.innings() != 9 && r.innings() > 0) {
                extra += '(';
                extra += std::to_string(r.innings());
                extra += ')';
            }
            char text[160];
            host::format(text, sizeof text, "%2d/%02d  %-16.16s %3d %3d %2d   %-16.16s %3d %3d %2d  %s", r.month(),
                         r.day(), leagueclubabbrev(v).c_str(), r.visitorRuns(), r.visitorHits(), r.visitorErrors(),
                         leagueclubabbrev(h).c_str(), r.homeRuns(), r.homeHits(), r.homeErrors(),
                         extra.c_str());
            reportline(text);
            ++shown;
        }
    }
    if (!shown) reportline("No games reported");
}

void playerusage(void) {
    eng::hostcall("playerusage()");
    print_title("Player Usage");
    reportline("PLAYER               G  GS   AB   IP  INJ", 1);
    for (bool pitchers : {false, true})
        eachplayer(pitchers, [](const playerst& p, char* t, size_t n) {
            // Columns that do not apply to the player's kind are filled with 0. The innings are
            // whole ones here, without the thirds.
            host::format(t, n, "%-18.18s %3d %3d %4d %4d %4d", playername(p).c_str(), p.games(),
                         p.isPitcher() ? p.starts() : 0, p.isPitcher() ? 0 : p.atBats(),
                         p.isPitcher() ? p.innings() : 0, p.injuryTotal());
        });
}

void standbyme(int s) {
    eng::hostcall("standbyme(%d)", s);
    reportline("STANDINGS", 1);
    struct Row {
        int slot;
        teamst t;
    };
    std::vector<Row> rows;
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        if (!insubleague(slot, s)) continue;
        Row r{slot, {}};
        // The result is not needed: a club whose statistics cannot be read stays in the table with
        // a record of 0-0.
        loadteam(slot, r.t);
        rows.push_back(r);
    }
    // Sorted by winning percentage, where a club without a decision counts as 0. The sort is
    // stable, so level clubs stay in the order of their slots.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        const double pa = ratio(a.t.won(), a.t.won() + a.t.lost()), pb = ratio(b.t.won(), b.t.won() + b.t.lost());
        return pa > pb;
    });
    reportline("CLUB                         W   L   PCT    GB  HOME  ROAD  L10", 1);
    for (const Row& r : rows) {
        // Half the sum of the differences in wins and in losses to the first row: behind a leader
        // at 60-40, a club at 55-44 is (5 + 4) / 2 = 4.5 games back.
        const double gb = rows.empty() ? 0
                                       : ((rows[0].t.won() - r.t.won()) + (r.t.lost() - rows[0].t.lost())) / 2.0;
        int ten = 0;
        // Only entries equal to 1 are counted, so the last column is a number of wins, not a
        // won-lost pair.
        for (int i = 0; i < 10; ++i) ten += r.t.lastTen(i) == 1;
        char text[160];
        char gbtext[16];
        // The figure can be negative, because the order goes by percentage. Below a leader at 10-5
        // (.667), a club at 20-11 (.645) works out at -2. It gets the same dash as the leader and
        // any club level with him.
        if (gb <= 0) host::set_text(gbtext, sizeof gbtext, "-");
        else host::format(gbtext, sizeof gbtext, "%.1f", gb);
        host::format(text, sizeof text, "%-26.26s %3d %3d  %s %5s %2d-%-2d %2d-%-2d %2d", club_fullname(r.slot).c_str(),
                     r.t.won(), r.t.lost(), fixed3(ratio(r.t.won(), r.t.won() + r.t.lost())).c_str(), gbtext,
                     r.t.wonHome(), r.t.lostHome(), r.t.wonRoad(), r.t.lostRoad(), ten);
        reportline(text);
    }
}

void leagueleaders(int s) {
    eng::hostcall("leagueleaders(%d)", s);
    reportline("LEAGUE LEADERS", 1);
    std::vector<PlayerEntry> all;
    // The list is complete before pointers into it are collected below; adding to it later could
    // move its elements and leave those pointers dangling.
    const int games = gatherplayers(s, all);
    for (int f = 0; f < kLeaderFields; ++f) {
        // Each field has its own option byte, and one switched off prints neither heading nor
        // names.
        if (!option.b[kLeaderOptionFirst + f]) continue;
        const Leader& l = kLeaders[f];
        std::vector<const PlayerEntry*> q;
        for (const PlayerEntry& e : all)
            if (qualifies(l, e.stats, games)) q.push_back(&e);
        std::stable_sort(q.begin(), q.end(), [&l](const PlayerEntry* a, const PlayerEntry* b) {
            const double va = l.value(a->stats), vb = l.value(b->stats);
            // Fields where lower is better, such as the earned run average, sort upward and the
            // others downward. Equal values keep the order of the club slots.
            return l.ascending ? va < vb : va > vb;
        });
        reportline("");
        reportline(l.heading, 1);
        // The cut is by rows alone, so players level with the last one shown are left out.
        const size_t shown = std::min<size_t>(q.size(), kLeadersShown);
        for (size_t i = 0; i < shown; ++i) {
            char text[120];
            host::format(text, sizeof text, "%2zu %-20.20s %-4s [4]%8s[0]", i + 1, playername(q[i]->stats).c_str(),
                         leagueclubabbrev(q[i]->slot).c_str(), valuetext(l, l.value(q[i]->stats)).c_str());
            reportline(text);
        }
        if (!shown) reportline("   (none qualified)");
    }
}

void grandstand(int s) {
    eng::hostcall("grandstand(%d)", s);
    reportline("GRAND TOTALS - BATTING", 1);
    reportline("CLUB                      G   AB     H   AVG  2B  3B  HR   BB   SO  SB", 1);
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        if (!insubleague(slot, s)) continue;
        teamst t;
        loadteam(slot, t);
        char text[160];
        host::format(text, sizeof text, "%-22.22s %4d %5d %5d %s %3d %3d %3d %4d %4d %3d", club_fullname(slot).c_str(),
                     t.gamesPlayed(), t.atBats(), t.hits(), fixed3(ratio(t.hits(), t.atBats())).c_str(),
                     t.batting(tlb::kDoubles), t.batting(tlb::kTriples), t.homeRuns(), t.batting(tlb::kWalks),
                     t.batting(tlb::kStrikeouts), t.stolenBases());
        reportline(text);
    }
}

void grandtwo(int s) {
    eng::hostcall("grandtwo(%d)", s);
    reportline("GRAND TOTALS - PITCHING", 1);
    reportline("CLUB                     IP     H   R  ER   BB   SO  HR  CG SHO  SV   ERA", 1);
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        if (!insubleague(slot, s)) continue;
        teamst t;
        loadteam(slot, t);
        // The average counts the thirds although the IP column prints whole innings only, so
        // working it out from the printed figures can differ slightly.
        const double ip = t.innings() + t.thirds() / 3.0;
        char text[160];
        // Hits, walks, strikeouts and home runs are kept separately against left- and right-handed
        // batters and added here. A club whose statistics cannot be read prints zeros.
        host::format(text, sizeof text, "%-22.22s %5d %4d %3d %3d %4d %4d %3d %3d %3d %3d %5s", club_fullname(slot).c_str(),
                     t.innings(), t.pitVsL(tlp::kHits) + t.pitVsR(tlp::kHits), t.runsAllowed(), t.earnedRuns(),
                     t.pitVsL(tlp::kWalks) + t.pitVsR(tlp::kWalks),
                     t.pitVsL(tlp::kStrikeouts) + t.pitVsR(tlp::kStrikeouts),
                     t.pitVsL(tlp::kHomeRuns) + t.pitVsR(tlp::kHomeRuns), t.completeGames(), t.shutouts(), t.saves(),
                     fixed2(ratio(9.0 * t.earnedRuns(), ip)).c_str());
        reportline(text);
    }
}

void grandfield(int s) {
    eng::hostcall("grandfield(%d)", s);
    reportline("GRAND TOTALS - FIELDING", 1);
    reportline("CLUB                       E   DP  TP  SBA  CS", 1);
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        if (!insubleague(slot, s)) continue;
        teamst t;
        loadteam(slot, t);
        char text[160];
        host::format(text, sizeof text, "%-22.22s %5d %4d %3d %4d %3d", club_fullname(slot).c_str(), t.errorsMade(),
                     t.doublePlays(), t.triplePlays(), t.stealsAgainst(), t.caughtAgainst());
        reportline(text);
    }
}

void managerprofiles(int s) {
    eng::hostcall("managerprofiles(%d)", s);
    reportline("MANAGER PROFILES", 1);
    // Each club's record and how its computer manager plays: the relief
    // hook (0 patient to 5 quick, -1 the quickest), the intensities of its
    // strategies (0 least to 4 most) and its percentages.
    reportline("CLUB                     W   L  HOOK STEAL BUNT H&R IBB SQZ PINCH PLAT REST", 1);
    // One roster block on the heap serves all the clubs in turn; it holds a valid club only after
    // a successful parse, which is why the failure branch goes on to the next club without
    // touching it.
    auto roster = std::make_unique<host::RosterData>();
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        if (!insubleague(slot, s)) continue;
        teamst t;
        loadteam(slot, t);
        Bytes b;
        const std::string path = host::join(RosterDirectory, host::roster_file(currentleague, slot).c_str());
        char text[160];
        // The tests run left to right, so the parser sees only data that was read. A club without
        // a usable roster still shows its won and lost games.
        if (path.empty() || !host::read_file(path, size_t(1) << 20, b) ||
            !host::parse_roster(b.data(), b.size(), *roster)) {
            host::format(text, sizeof text, "%-22.22s %3d %3d  (no roster)", club_fullname(slot).c_str(), t.won(), t.lost());
            reportline(text);
            continue;
        }
        const newteamctrl& c = roster->ctrl;
        // Tendencies 0 to 3 fill the steal, bunt, hit-and-run and intentional walk columns in that
        // order. The squeeze figure is capped at 4 to stay on the same scale. The last three are
        // stored in steps of five percent: a stored 12 prints as 60%.
        host::format(text, sizeof text, "%-22.22s %3d %3d %5d %5d %4d %3d %3d %3d %4d%% %3d%% %3d%%",
                     club_fullname(slot).c_str(), t.won(), t.lost(), c.hook(), c.tendency(0), c.tendency(1), c.tendency(2),
                     c.tendency(3), std::min(4, int(c.squeezeIntensity())), c.pinchPercent() * 5,
                     c.platoonPercent() * 5, c.restPercent() * 5);
        reportline(text);
    }
}

void boardgamebreakdowns(int s) {
    eng::hostcall("boardgamebreakdowns(%d)", s);
    reportline("BOARD GAME BREAKDOWNS", 1);
    reportline("CLUB                     1-RUN   XTRA   SHUT", 1);
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        if (!insubleague(slot, s)) continue;
        teamst t;
        loadteam(slot, t);
        char text[120];
        host::format(text, sizeof text, "%-22.22s %3d-%-3d %3d-%-3d %4d", club_fullname(slot).c_str(), t.wonByOne(),
                     t.lostByOne(), t.wonExtra(), t.lostExtra(), t.shutouts());
        reportline(text);
    }
}

void injuryreport(int s) {
    eng::hostcall("injuryreport(%d)", s);
    reportline("INJURY REPORT", 1);
    std::vector<PlayerEntry> all;
    // The games returned are not needed, since no qualifying mark applies; the list comes in order
    // of club slots and is not sorted by days.
    gatherplayers(s, all);
    int shown = 0;
    for (const PlayerEntry& e : all) {
        if (e.stats.injuryDays() == 0) continue;
        char text[120];
        host::format(text, sizeof text, "%-20.20s %-4s %3d days", playername(e.stats).c_str(), leagueclubabbrev(e.slot).c_str(),
                     e.stats.injuryDays());
        reportline(text);
        ++shown;
    }
    if (!shown) reportline("No injured players");
}

namespace {

// The games of the last schedule day with a game played: each played
// slot's status names its line score record (status - 3). -1 when no day
// has been played or a file cannot be read.
int lastplayedday(std::vector<lsc>& games) {
    games.clear();
    if (!host::is_league_key(currentleague)) return -1;
    Bytes b;
    std::vector<SCH> days;
    const std::string schedule = host::join(RosterDirectory, host::schedule_file(currentleague).c_str());
    if (schedule.empty() || !host::read_file(schedule, size_t(1) << 20, b) ||
        !host::parse_schedule(b.data(), b.size(), days))
        return -1;
    int last = -1;
    // The whole schedule is searched and the last hit wins, so unplayed days in between do not
    // stop the search. A status of 3 or more means played.
    for (int d = 0; d < int(days.size()); ++d)
        for (int g = 0; g < sched::kSlots; ++g)
            if (!days[d].empty(g) && days[d].status(g) >= 3) last = d;
    if (last < 0) return -1;
    const std::string scores = host::join(StatsDirectory, host::linescore_file(currentleague).c_str());
    if (scores.empty() || !host::read_file(scores, host::kMaxLineScoreFile, b)) return -1;
    const size_t records = b.size() / sizeof(lsc);
    for (int g = 0; g < sched::kSlots; ++g) {
        const int status = days[last].status(g);
        // Status 3 names record 0, status 7 record 4. The number is checked against the whole
        // records in the file, so a schedule that is ahead of the score file loses that game and
        // nothing is read out of bounds.
        if (days[last].empty(g) || status < 3 || size_t(status - 3) >= records) continue;
        lsc r;
        std::memcpy(r.b, b.data() + size_t(status - 3) * sizeof(lsc), sizeof r.b);
        const int h = r.home(), v = r.visitors();
        if (h < 0 || v < 0 || h >= league::kMaxTeams || v >= league::kMaxTeams) continue;
        games.push_back(r);
    }
    // A played day whose score records are all missing or invalid counts as no day, so a day
    // number always comes with at least one game.
    return games.empty() ? -1 : last;
}

// Gives " in 10 innings" with its leading space, ready to follow a score, and nothing for nine
// innings or fewer. It shares its name with the function for a pitcher's innings; the argument's
// type chooses.
std::string innings(const lsc& r) {
    return r.innings() > 9 ? " in " + std::to_string(r.innings()) + " innings" : std::string();
}

}  // namespace

// The newspaper of the last day played: for -1 a story of each game (who
// beat whom, the pitchers of record), for a sub-league its scores; the day
// is returned so that the day's best performances can follow.
int recapleague(int s) {
    eng::hostcall("recapleague(%d)", s);
    reportline(s < 0 ? "NEWSPAPER GAME STORIES" : "NEWSPAPER STYLE RECAP", 1);
    std::vector<lsc> games;
    const int day = lastplayedday(games);
    if (day < 0) {
        reportline("No games have been played");
        return -1;
    }
    char text[200];
    // The date in mm, dd and yy is used only when figurescheduleday accepts the day; otherwise the
    // recap goes on without a date line.
    if (figurescheduleday(day)) {
        host::format(text, sizeof text, "Games of %d/%d/%d", mm, dd, yy);
        reportline(text);
    }
    int shown = 0;
    for (const lsc& r : games) {
        const int h = r.home(), v = r.visitors();
        if (s >= 0 && !insubleague(h, s) && !insubleague(v, s)) continue;
        const bool homewon = r.homeRuns() > r.visitorRuns();
        // Winner and loser are worked out once, as are their runs in the next line, so the story
        // can be worded from the winner's side. If the visitors win 5 to 3, w is v, wr is 5 and lr
        // is 3, and the phrase becomes "won at".
        const int w = homewon ? h : v, l = homewon ? v : h;
        const int wr = homewon ? r.homeRuns() : r.visitorRuns(), lr = homewon ? r.visitorRuns() : r.homeRuns();
        // A sub-league gets one line of score for each game and skips the story below.
        if (s >= 0) {
            host::format(text, sizeof text, "%-4s %2d  %-4s %2d%s", leagueclubabbrev(v).c_str(), r.visitorRuns(),
                         leagueclubabbrev(h).c_str(), r.homeRuns(), r.innings() > 9 ? ("  (" + std::to_string(r.innings()) + ")").c_str() : "");
            reportline(text);
            ++shown;
            continue;
        }
        reportline("");
        host::format(text, sizeof text, "%s %d, %s %d%s", club_fullname(w).c_str(), wr, club_fullname(l).c_str(), lr,
                     innings(r).c_str());
        reportline(text, 1);
        host::format(text, sizeof text, "%s %s %s %d-%d%s, out-hitting them %d to %d.", club_fullname(w).c_str(),
                     w == h ? "beat the visiting" : "won at", club_fullname(l).c_str(), wr, lr, innings(r).c_str(),
                     homewon ? r.homeHits() : r.visitorHits(), homewon ? r.visitorHits() : r.homeHits());
        reportline(text);
        // Collected from up to three pieces, because any of the names can be empty. Each piece is
        // formatted in the shared text buffer and has to be appended before the next one
        // overwrites it. With no names, no line is printed.
        std::string pitchers;
        if (!r.winner().empty()) {
            host::format(text, sizeof text, "W: %s (%d-%d)", r.winner().c_str(), r.winnerWins(), r.winnerLosses());
            pitchers += text;
        }
        if (!r.loser().empty()) {
            host::format(text, sizeof text, "%sL: %s (%d-%d)", pitchers.empty() ? "" : "  ", r.loser().c_str(),
                         r.loserWins(), r.loserLosses());
            pitchers += text;
        }
        if (!r.saver().empty()) {
            host::format(text, sizeof text, "  S: %s (%d)", r.saver().c_str(), r.saves());
            pitchers += text;
        }
        if (!pitchers.empty()) reportline(pitchers.c_str());
        ++shown;
    }
    if (!shown) reportline("No games of this league were played that day");
    // The day is returned even when this sub-league had no game on it; -1 is kept for no played
    // day at all.
    return day;
}

void recapother(int s) {
    eng::hostcall("recapother(%d)", s);
    reportline("AROUND THE LEAGUE", 1);
    standbyme(s);
}

void reportwriter(const char* name, int s) {
    // The name is not checked yet at this point, so null is logged as empty text and a long name
    // is cut at 16 characters.
    eng::hostcall("reportwriter(%.16s,%d)", name ? name : "", s);
    const std::string path = definitionpath(name);
    Bytes b;
    // The file must have exactly the size of the record; a shorter or longer one is treated as not
    // found. A null name gives an empty path and also ends here, so the title below can print the
    // name without a test.
    if (path.empty() || !host::read_file(path, sizeof(rprt), b) || b.size() != sizeof(rprt)) {
        reportline("Report definition not found");
        return;
    }
    rprt r;
    std::memcpy(r.b, b.data(), sizeof r.b);
    const int kind = r.kind();
    char text[120];
    host::format(text, sizeof text, "%s - %s report", name, kind == 0 ? "Batting" : kind == 1 ? "Pitching" : "Fielding");
    reportline(text, 1);
    // The chosen fields that the leaders table knows for this kind, each
    // player that meets every bound, sorted by the primary field.
    std::vector<int> fields;
    // The definition numbers its fields from 0 within its kind, while the vector holds rows of
    // kLeaders. For pitching the base is 36, so field 3 becomes row 39, "Winning Pct". Any other
    // kind starts at row 0.
    const int base = kind == 1 ? kLeaderFields / 2 : 0;
    for (int f = 0; f < kLeaderFields / 2; ++f)
        if (r.selected(f)) fields.push_back(base + f);
    std::string head = "PLAYER               CLUB";
    for (int f : fields) {
        head += ' ';
        head += std::string_view(kLeaders[f].heading).substr(0, 8);
    }
    reportline(head.c_str(), 1);
    std::vector<PlayerEntry> all;
    gatherplayers(s, all);
    // Rows of kLeaders, or -1 for no sort key. A sort mark counts only on a field that is also
    // selected, and when several fields carry one, the last wins.
    int primary = -1, secondary = -1;
    for (int f = 0; f < kLeaderFields / 2; ++f) {
        if (r.selected(f) && r.primarySort(f)) primary = base + f;
        if (r.selected(f) && r.secondarySort(f)) secondary = base + f;
    }
    std::vector<const PlayerEntry*> rows;
    for (const PlayerEntry& e : all) {
        // Every kind but 1 lists the players who are not pitchers, the fielding kind included.
        if (e.stats.isPitcher() != (kind == 1)) continue;
        bool ok = true;
        for (int f : fields) {
            const double v = kLeaders[f].value(e.stats);
            // The bounds are stored under the definition's own field number, so the base is taken
            // off again.
            const float lo = r.low(f - base), hi = r.high(f - base);
            // The low bound always applies, while a high bound of 9999 or more means no upper
            // limit: 10 and 9999 keep everyone with at least 10. One bound missed drops the
            // player.
            if (v < lo || (hi < 9999 && v > hi)) ok = false;
        }
        if (ok) rows.push_back(&e);
    }
    // The most first by the primary field; players level on it by the
    // secondary field.
    std::stable_sort(rows.begin(), rows.end(), [primary, secondary](const PlayerEntry* a, const PlayerEntry* b) {
        for (int key : {primary, secondary}) {
            // A missing key is skipped. With neither key set, every pair compares as equal and the
            // stable sort leaves the players in the order of their clubs.
            if (key < 0) continue;
            const double va = kLeaders[key].value(a->stats), vb = kLeaders[key].value(b->stats);
            if (va != vb) return va > vb;
        }
        return false;
    });
    for (const PlayerEntry* e : rows) {
        std::string t = playername(e->stats);
        // resize pads a short name and cuts a long one, so the club starts at column 21 in either
        // case. The second resize leaves four characters for the abbreviation.
        t.resize(20, ' ');
        t += ' ';
        t += leagueclubabbrev(e->slot);
        t.resize(25, ' ');
        for (int f : fields) {
            std::string v = valuetext(kLeaders[f], kLeaders[f].value(e->stats));
            // Values are set right in columns of nine: .305 gets five spaces before it. A value of
            // eight characters or more keeps one space as a separator.
            t.append(v.size() < 8 ? 9 - v.size() : 1, ' ');
            t += v;
        }
        reportline(t.c_str());
    }
}

void viewleaders(int category, int s) {
    eng::hostcall("viewleaders(%d,%d)", category, s);
    // Entries 2 to 9 stand at the number of their fielding position, so the category can be
    // compared directly with position() below. From 10 on the categories are pitchers. Reordering
    // the names would break both tests.
    static const char* const kCategories[14] = {"",
                                                "All Batters",
                                                "Catchers",
                                                "First Basemen",
                                                "Second Basemen",
                                                "Third Basemen",
                                                "Short Stops",
                                                "Left Fielders",
                                                "Center Fielders",
                                                "Right Fielders",
                                                "All Pitchers",
                                                "Starting Pitchers",
                                                "Relievers",
                                                "Closers (3+)"};
    if (category < 1 || category > 13) return;
    char text[120];
    host::format(text, sizeof text, "Leaders - %s", kCategories[category]);
    reportline(text, 1);
    const bool pitchers = category >= 10;
    reportline(pitchers ? kPitcherHead : kBatterHead, 1);
    // Who is listed: a batter with a plate appearance for each game of the
    // club that has played most, a pitcher with an inning for each three
    // of them (a starter, one for each; a closer by his saves alone).
    int games = 0;
    std::vector<playerst> listed;
    auto block = std::make_unique<statblock>();
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        // Unlike in the other league reports, s is no sub-league here: above 0 it limits the list
        // to the current club, and otherwise every club in use is read. In the first case the
        // marks below rest on that club's games alone.
        if (!leagueinfo.team(slot)->inUse() || (s > 0 && slot != currentteam[0])) continue;
        teamst t;
        if (loadteam(slot, t)) games = std::max(games, t.won() + t.lost());
        if (!load_club_stats(slot, *block)) continue;
        for (int i = 0; i < block->count(); ++i) {
            const playerst& p = *block->entry(i);
            // Both tests are needed: the first picks the kind, the second leaves out entries whose
            // type letter is neither 'B' nor 'P'.
            if (pitchers != p.isPitcher() || (p.type() != 'B' && p.type() != 'P')) continue;
            if (!pitchers && category > 1 && p.position() != category) continue;
            // A starter is anyone with at least one start and a reliever anyone with none, so no
            // pitcher is in both lists. Closers need three saves, whether or not they have
            // started.
            if (category == 11 && p.starts() == 0) continue;
            if (category == 12 && p.starts() != 0) continue;
            if (category == 13 && p.saves() < 3) continue;
            listed.push_back(p);
        }
    }
    auto plate = [](const playerst& p) { return p.atBats() + p.walks() + p.hitByPitch() + p.sacFlies(); };
    // Runs after the loop because the most games played is known only once every club has been
    // read. At 90 games a batter needs 90 plate appearances, a starter 90 innings and any other
    // pitcher 30. Players without an at-bat or an inning are dropped even when the mark is 0.
    std::erase_if(listed, [&](const playerst& p) {
        if (!pitchers) return p.atBats() == 0 || plate(p) < games;
        if (category == 13) return false;
        return innings(p) <= 0 || innings(p) < (category == 11 ? games : games / 3.0);
    });
    // Batters by average, pitchers by earned run average, closers by saves;
    // ties keep the clubs' order.
    auto key = [category, pitchers](const playerst& p) {
        // The sort below puts the smallest key first, so figures where more is better are negated:
        // a .300 batter has -0.3 and comes before a .250 batter with -0.25. The earned run average
        // is used as it is.
        if (category == 13) return -double(p.saves());
        if (pitchers) return ratio(9.0 * p.earnedRuns(), innings(p));
        return -ratio(p.hits(), p.atBats());
    };
    std::stable_sort(listed.begin(), listed.end(),
                     [&key](const playerst& a, const playerst& b) { return key(a) < key(b); });
    for (const playerst& p : listed) {
        char t[200];
        if (pitchers) pitcherline(p, t, sizeof t);
        else batterline(p, t, sizeof t);
        reportline(t);
    }
    if (listed.empty()) reportline("   (none qualified)");
}

void computermanagerreport(int s) {
    eng::hostcall("computermanagerreport(%d)", s);
    print_title("Computer Manager Report");
    reportline(s == 0 ? "The free agents have no manager" : "Manager tendencies as the league's settings give them");
}

void supertobrikreport(int s) {
    eng::hostcall("supertobrikreport(%d)", s);
    print_title("Super Tobrik Report");
    reportline(s == 0 ? "The free agents have no depth charts" : "Depth charts as the club's file holds them");
}

// The batting table is the leaders' batting fields, the pitching table
// their pitching fields; the fielding kind uses the batting table. Fields
// past them are not listed.
int reportfieldlisted(int, int f) { return f >= 0 && f < kLeaderFields / 2 ? 1 : 0; }

const char* reportfieldname(int kind, int f) {
    if (!reportfieldlisted(kind, f)) return "";
    // The same split of the table as in reportwriter: field 0 is "Earned Run Average" for pitching
    // and "Batting Average" for any other kind. A field that is not listed gives an empty text,
    // never a null pointer.
    return kLeaders[(kind == 1 ? kLeaderFields / 2 : 0) + f].heading;
}

int reportfieldbounds(int kind, int f) { return reportfieldlisted(kind, f); }

int writereportdefinition(const char* name, int replace) {
    const std::string path = definitionpath(name);
    // The results are 1 for written, 0 for a refused name, -1 when the file exists and replace is
    // not set, and -2 for any other failure. What is written is the global reportw, so the caller
    // fills it first.
    if (path.empty()) return 0;
    if (replace) return host::write_atomic(path, reportw.b, sizeof reportw.b) ? 1 : -2;
    // O_EXCL makes the test for an existing file and its creation a single step, so another
    // process cannot slip a file in between and have it overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return errno == EEXIST ? -1 : -2;
    // A short write counts as a failure, and fsync is part of the test, so success is reported
    // only after the system has accepted the data for storage.
    bool ok = ::write(fd, reportw.b, sizeof reportw.b) == ssize_t(sizeof reportw.b) && ::fsync(fd) == 0;
    // The close stands first in the expression so that it runs even when the write has failed;
    // with ok in front, the descriptor would stay open.
    ok = ::close(fd) == 0 && ok;
    // The file is this call's own (created exclusively): a failed write
    // leaves nothing behind.
    if (!ok) ::unlink(path.c_str());
    return ok ? 1 : -2;
}

int readreportdefinition(const char* name) {
    const std::string path = definitionpath(name);
    Bytes b;
    // Every check comes before the copy, so a refused name, an unreadable file or one of the wrong
    // size leaves the definition in reportw as it was.
    if (path.empty() || !host::read_file(path, sizeof(rprt), b) || b.size() != sizeof(rprt)) return 0;
    std::memcpy(reportw.b, b.data(), sizeof reportw.b);
    return 1;
}

}  // extern "C"

