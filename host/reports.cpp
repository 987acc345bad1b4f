// Reports written through printit from the league's data: roster ratings,
// the defence grid, card against replay statistics and the out-of-town
// scores of the day.
#include <cstring>
#include <set>
#include <string>

#include "host/functions.h"
#include "host/internal.h"
#include "host/league_io.h"
#include "host/report_lines.h"

namespace {

constexpr int kHeading = 1;
constexpr int kPlain = 0;

bool side_ok(int side) { return side == 0 || side == 1; }

// Builds the short name the columns show: "John" and "Smith" give "J. Smith".
void name_of(const newplayer& p, char* out, size_t n) {
    char first[16], last[16];
    p.firstName(first, sizeof first);
    p.lastName(last, sizeof last);
    host::format(out, n, "%.1s. %s", first, last);
}

// The mask keeps the index inside the table whatever the card holds; ratings 6 and 7 both read
// "AAA".
const char* steal_text(unsigned s) {
    static const char* const k[8] = {"E", "D", "C", "B", "A", "AA", "AAA", "AAA"};
    return k[s & 7];
}

// One report line per batter (or pitcher) of the side: fill gets the card
// and its short name and writes the line's text.
template <typename Fill>
void each_player(int side, bool batters, Fill fill) {
    int count = batters ? kBatters : kPitchers;
    // Walks every place of the side's array instead of trusting a player count; a place that holds
    // no card of the wanted kind is passed over and prints no line.
    for (int i = 0; i < count; ++i) {
        const newplayer& p = batters ? newbatter[side][i] : newpitcher[side][i];
        if (batters ? !p.isBatter() : !p.isPitcher()) continue;
        char name[40], text[200];
        name_of(p, name, sizeof name);
        // Starts as an empty string, so text is terminated even before fill writes to it.
        text[0] = 0;
        fill(p, name, text, sizeof text);
        reportline(text, kPlain, 0);
    }
}

// Indexes teamname with side unchecked, so the reports call it only after side_ok.
void report_title(int side, const char* what) {
    char text[80];
    host::format(text, sizeof text, "%s %s", teamname[side], what);
    reportline(text, kHeading, 0, 1);
}

}  // namespace

extern "C" {

void rosterdisp(int team, int side, int flag) {
    (void)team, (void)flag;
    // Must come before anything else here: side indexes teamname and the card arrays, which hold
    // two clubs.
    if (!side_ok(side)) return;
    report_title(side, "Roster Ratings");
    reportline("BATTER             B  AB   AVG  HR  2B  3B  BB  SO  SB STL RUN", kHeading, 0, 1);
    each_player(side, true, [](const newplayer& p, const char* name, char* text, size_t n) {
        // Indexed by the card's bats() code; codes 0 and 2 both print L.
        static const char kBats[4] = {'L', 'R', 'L', 'S'};
        // average() counts thousandths, and the zero padding keeps three digits: 287 prints .287
        // and 45 prints .045.
        host::format(text, n, "%-18.18s %c %3u  .%03u %3u %3u %3u %3u %3u %3u %-3s %3u", name, kBats[p.bats()],
                     p.atBats(), p.average() % 1000, p.b[card::kHomeRuns], p.b[card::kDoubles], p.b[card::kTriples],
                     p.b[card::kWalks], p.b[card::kStrikeouts], p.b[card::kStolenBases], steal_text(p.steal()),
                     p.running());
    });
    reportblank();
    reportline("PITCHER            T   W   L   ERA   IP  SO  BB  SV  S/R", kHeading, 0, 1);
    each_player(side, false, [](const newplayer& p, const char* name, char* text, size_t n) {
        // era() counts hundredths: 345 splits into 3 and 45 and prints 3.45. Innings and
        // strikeouts are read as 16-bit values, the other counts as single bytes.
        host::format(text, n, "%-18.18s %c %3u %3u %2u.%02u %4u %3u %3u %3u  %u/%u", name, p.throwsLeft() ? 'L' : 'R',
                     p.b[card::kWins], p.b[card::kLosses], p.era() / 100, p.era() % 100, le::u16(p.b, card::kInnings),
                     le::u16(p.b, card::kPitcherStrikeouts), p.b[card::kPitcherWalks], p.b[card::kSaves],
                     p.starterEndurance(), p.reliefEndurance());
    });
}

void draftreport(int team, int side, int flag) {
    (void)team, (void)flag;
    if (!side_ok(side)) return;
    report_title(side, "Defense Grid");
    reportline("PLAYER              POSITIONS (range-error)", kHeading, 0, 1);
    each_player(side, true, [](const newplayer& p, const char* name, char* text, size_t n) {
        host::format(text, n, "%-18.18s ", name);
        // Goes through the card's eight position slots and adds range and error for those in use.
        // The text grows by append, so the name must be formatted first.
        for (int s = 0; s < 8; ++s) {
            unsigned pos = p.slotPosition(s);
            // 15 marks an unused slot; it is skipped before it can index the position names.
            if (pos == 15) continue;
            host::append(text, n, " %s %u-%u", position[pos], p.slotRange(s), p.slotError(s));
        }
        // A catcher's arm is his catcher arm, anyone else's his outfield arm.
        host::append(text, n, "  arm %d", p.slotPosition(0) == 2 ? p.catcherArm() : p.outfieldArm());
    });
}

void actualandreplay(int side, int flag) {
    (void)flag;
    if (!side_ok(side)) return;
    report_title(side, "Replay Stats");
    reportline("BATTER              CARD AB  AVG  HR   REPLAY AB    H  HR", kHeading, 0, 1);
    each_player(side, true, [side](const newplayer& p, const char* name, char* text, size_t n) {
        // The replay record is found by the player's key on this side. A player without one gives
        // null, and his replay columns print zeros beside his card figures.
        const playerst* s = FindStats(side, p.code());
        unsigned ab = s ? unsigned(s->atBats()) : 0;
        unsigned h = s ? unsigned(s->hits()) : 0;
        unsigned hr = s ? unsigned(s->homeRuns()) : 0;
        host::format(text, n, "%-18.18s %7u .%03u %3u   %9u %4u %3u", name, p.atBats(), p.average() % 1000,
                     p.b[card::kHomeRuns], ab, h, hr);
    });
    reportblank();
    reportline("PITCHER             CARD IP   ERA   REPLAY  W   L   IP", kHeading, 0, 1);
    each_player(side, false, [side](const newplayer& p, const char* name, char* text, size_t n) {
        const playerst* s = FindStats(side, p.code());
        host::format(text, n, "%-18.18s %7u %2u.%02u   %6u %3u %4u", name, le::u16(p.b, card::kInnings), p.era() / 100,
                     p.era() % 100, s ? unsigned(s->won()) : 0u, s ? unsigned(s->lost()) : 0u,
                     s ? unsigned(s->innings()) : 0u);
    });
}

// Gathers the day's games from the highlight files of the league's clubs, one line per game.
void outoftownscores(int flag) {
    (void)flag;
    char text[120];
    // currentday counts from 0, so day 0 is headed "Day 1".
    host::format(text, sizeof text, "Out of Town Scoreboard - Day %d", currentday + 1);
    reportline(text, kHeading, 0, 1);
    // Without a valid league key the report ends with its heading alone.
    if (!host::is_league_key(currentleague)) return;
    // Game numbers already printed. Both clubs of a game may have a record of it, and the second
    // one found must not print the game again.
    std::set<int> shown;
    int games = 0;
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        if (!leagueinfo.team(slot)->inUse()) continue;
        std::string path = host::join(StatsDirectory, host::highlight_file(currentleague, slot).c_str());
        host::Bytes b;
        std::vector<scorebd> records;
        // A club whose highlight file is missing or does not parse is left out; the other clubs'
        // games still print.
        if (path.empty() || !host::read_file(path, host::kMaxLeagueFile, b) ||
            !host::parse_highlights(b.data(), b.size(), records))
            continue;
        // The latest record of today's game.
        const scorebd* last = nullptr;
        // No break here: later records overwrite earlier ones, so the last one in file order for
        // the day wins.
        for (const auto& r : records)
            if (r.day() == currentday) last = &r;
        // The null test must come first, since the insert reads last. insert().second is false
        // when the number is already in the set, so the club in the lower slot supplies the line.
        if (!last || !shown.insert(last->gameNumber()).second) continue;
        char home[16], visitors[16], state[16];
        last->homeName(home, sizeof home);
        last->visitorName(visitors, sizeof visitors);
        if (last->final()) host::set_text(state, sizeof state, "Final");
        else host::format(state, sizeof state, "Inning %u", last->inning());
        // The visitors stand first, then the home club, then "Final" or the inning reached.
        host::format(text, sizeof text, "%-16s %3u   %-16s %3u   %s", visitors, last->b[scorebd::at::visitorRuns],
                     home, last->b[scorebd::at::homeRuns], state);
        reportline(text, kPlain, 0);
        ++games;
    }
    if (games == 0) reportline("No other games today", kPlain, 0);
}

}  // extern "C"
