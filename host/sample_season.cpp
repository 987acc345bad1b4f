// The second sample league, "Northern Circuit": six clubs whose season the
// engine has half played (line scores, game logs, club and player
// statistics, the head-to-head table, one player traded between two clubs
// with his record in the traded file), a past season in its encyclopedia
// and the real league totals its replay is set beside. The build plays it
// once into a folder of its own (dovovavo_sample --season); every sample
// written afterwards copies it from there, so the season is played once,
// not on every start.
#include "host/sample_season.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/encyclopedia.h"
#include "host/hooks.h"
#include "host/internal.h"
#include "host/sample.h"
#include "host/sample_cards.h"
#include "host/season_files.h"
#include "host/stats_sums.h"

namespace fs = std::filesystem;

namespace host {

namespace {

const SampleClub kSeasonClubList[kSeasonClubs] = {{"Cedar Point", "CDP", "Herons", 1, 1},  {"Marlow Bay", "MRB", "Pilots", 1, 1},
                                   {"Stonebridge", "STB", "Millers", 1, 1}, {"Fairhaven", "FHV", "Lanterns", 2, 0},
                                   {"Redcliff", "RDC", "Badgers", 2, 0},    {"Ashgrove", "ASH", "Rangers", 2, 0}};

constexpr int kYear = 2026;
constexpr int kPastYear = 2025;
// The seasons before it the encyclopedia holds, the oldest first.
constexpr int kPastSeasons[] = {kPastYear - 1, kPastYear};
// A past season of a club: about a season's at-bats, and the outs of 162
// games less the bottom halves of the ninth a home club did not need.
constexpr long kClubAtBats = 5520, kClubOuts = 162 * 27 - 3 * 40;
// The most a player's past season holds however much his club uses him.
constexpr long kMostAtBats = 680, kMostOuts = 3 * 250, kMostStarts = 36;
// The bench batter whose last past season is split between two clubs.
constexpr int kSplitFrom = 1, kSplitTo = 2;
constexpr size_t kSplitBatter = 31;
constexpr int kBatters = 33;          // room on each roster for a player traded in
constexpr int kGamesPerClub = 162;
constexpr int kTradeAfterDay = 40;    // playing days before the trade
// Between two clubs without the designated hitter, whose bench batters
// pinch hit: of the club he leaves, a backup who has played (see
// trade_player).
constexpr int kTradedFrom = 4, kTradedTo = 3;
constexpr int kTradedCode = 140;      // a code no card of the new club has
constexpr uint64_t kSeed = 0x4e432026u;

// Three-game series of the five rounds of six clubs (visitors, home).
const int kRounds[5][3][2] = {{{5, 0}, {4, 1}, {3, 2}},
                              {{4, 0}, {3, 5}, {2, 1}},
                              {{3, 0}, {2, 4}, {1, 5}},
                              {{2, 0}, {1, 3}, {5, 4}},
                              {{1, 0}, {5, 2}, {4, 3}}};

void make_season_league(leaguei& l, leaguem& m) {
    make_league_shape(l, m,
                      {kYear, "Northern Circuit", "NC", kSeasonClubList, kSeasonClubs, "Northern Circuit", "NC",
                       {"Lakes", "Hills"}, "E. Vantongeren", "A. Lindqvist"});
    l.b[league::kGamesPerTeam] = kGamesPerClub;
    le::put16(l.b, league::kStarted, 1);
    le::puttext(l.b, league::kEncyclopedia, 8, kSeasonEncyclopedia);
}

// 162 playing days of three games, six days of each seven; the home club
// of a series changes every pass through the five rounds.
std::vector<SCH> make_season_schedule() {
    std::vector<SCH> days(sched::kDays);
    int k = 0;
    for (int i = 0; i < sched::kDays; ++i) {
        SCH& s = days[i];
        s.clear();
        if (i % 7 == 6 || k >= kGamesPerClub) continue;
        const int round = (k / 3) % 5;
        const bool swap = (k / 15) % 2 == 1;
        for (int g = 0; g < 3; ++g) {
            const int v = kRounds[round][g][swap ? 1 : 0], h = kRounds[round][g][swap ? 0 : 1];
            s.setGame(g, v, h, k % 3 != 0 ? 1 : 0, 0);
        }
        ++k;
    }
    return days;
}

bool read_into(s_dir& dir, const std::string& name, size_t max, Bytes& out) {
    const std::string path = join(dir, name.c_str());
    return !path.empty() && read_file(path, max, out);
}

bool load_club(int slot, RosterData& r, statblock& stats) {
    Bytes b;
    return read_into(RosterDirectory, roster_file(kSeasonLeague, slot), size_t(1) << 20, b) &&
           parse_roster(b.data(), b.size(), r) &&
           read_into(StatsDirectory, stats_file(kSeasonLeague, slot), size_t(1) << 20, b) &&
           parse_stats(b.data(), b.size(), stats);
}

bool store_club(int slot, const RosterData& r, const statblock& stats) {
    return put(RosterDirectory, roster_file(kSeasonLeague, slot), roster_bytes(r)) &&
           put(StatsDirectory, stats_file(kSeasonLeague, slot), stats_bytes(stats));
}

playerst* find_entry(statblock& s, int code) {
    for (int i = 0; i < s.count(); ++i)
        if (s.entry(i)->code() == code) return s.entry(i);
    return nullptr;
}

// How many of the club's preset lineups write the player in: a regular is
// in most, his backup in the rest day's.
int preset_count(const RosterData& r, int code) {
    int n = 0;
    for (int p = 0; p < 5; ++p)
        for (int k = 0; k < 9; ++k) n += r.ctrl.presetCode(p, k) == code ? 1 : 0;
    return n;
}

// A bench batter moves between clubs in mid-season: his record with the
// club he left stays in its block ('I', multi-team record 1), a new record
// follows him to his new club ('A', 1), and record 1 of the traded file
// holds his season so far, which every later game adds to.
bool trade_player() {
    auto fromRoster = std::make_unique<RosterData>(), toRoster = std::make_unique<RosterData>();
    auto fromStats = std::make_unique<statblock>(), toStats = std::make_unique<statblock>();
    if (!load_club(kTradedFrom, *fromRoster, *fromStats) || !load_club(kTradedTo, *toRoster, *toStats)) return false;
    if (toRoster->batters >= 35 || toStats->count() >= statblock::kPlayers) return false;
    // The man of the fewest preset lineups who has played (a bench man when
    // one has: under the league's 40/25 method the bench may not have),
    // the most games among them.
    int index = -1, most = -1, fewest = 1000;
    for (int i = 0; i < fromRoster->batters; ++i) {
        const int code = fromRoster->bat[i].code();
        const playerst* e = find_entry(*fromStats, code);
        const int presets = preset_count(*fromRoster, code);
        if (!e || e->games() == 0 || presets > fewest || (presets == fewest && e->games() <= most)) continue;
        fewest = presets, most = e->games(), index = i;
    }
    if (index < 0) return false;
    newplayer card = fromRoster->bat[index];
    playerst* left = find_entry(*fromStats, card.code());
    for (int i = index; i + 1 < fromRoster->batters; ++i) {
        fromRoster->bat[i] = fromRoster->bat[i + 1];
        fromRoster->minors[i] = fromRoster->minors[i + 1];
    }
    fromRoster->bat[--fromRoster->batters].clear();
    left->set_status('I');
    left->set_multiTeam(1);

    card.setCode(kTradedCode);
    le::puttext(card.b, card::kTeam, 4, kSeasonClubList[kTradedTo].abbrev);
    // His new club plays him as his old one did: he takes the places in its
    // preset lineups, at his position, of its man there in the fewest of
    // them (its backup, as he was), so that under the 40/25 method he is
    // among its 25 and plays for it.
    const int position = int(card.slotPosition(0));
    int replaced = 0, backupPresets = 1000;
    for (int i = 0; i < toRoster->batters; ++i) {
        const int code = toRoster->bat[i].code(), presets = preset_count(*toRoster, code);
        if (int(toRoster->bat[i].slotPosition(0)) != position || presets == 0 || presets >= backupPresets) continue;
        backupPresets = presets, replaced = code;
    }
    if (!replaced) return false;
    for (int p = 0; p < teamctrl_rec::kPresets; ++p)
        for (int k = 0; k < 9; ++k)
            if (toRoster->ctrl.presetCode(p, k) == replaced && toRoster->ctrl.presetPosition(p, k) == position)
                toRoster->ctrl.setPreset(p, k, kTradedCode, position);
    toRoster->bat[toRoster->batters] = card;
    toRoster->minors[toRoster->batters] = 0;
    ++toRoster->batters;
    playerst* joined = toStats->entry(toStats->count());
    start_stats(*joined, card);
    copy_status(*joined, *left);  // his current values go with him
    joined->set_multiTeam(1);
    toStats->setCount(toStats->count() + 1);

    playerst total = *left;
    total.set_code(kTradedCode);
    total.set_abbrev(kSeasonClubList[kTradedTo].abbrev);
    total.set_status('A');
    Bytes traded(2 + playerst::kSize);
    le::put16(traded.data(), 0, 1);
    std::memcpy(traded.data() + 2, total.b, playerst::kSize);
    return store_club(kTradedFrom, *fromRoster, *fromStats) && store_club(kTradedTo, *toRoster, *toStats) &&
           put(StatsDirectory, traded_file(kSeasonLeague), traded);
}

// Plays every game of the schedule's first `playingDays` playing days with
// the computer managing both sides, each game under its own seed.
bool play_days(int playingDays) {
    std::vector<SCH> days;
    Bytes b;
    if (!read_into(RosterDirectory, schedule_file(kSeasonLeague), size_t(1) << 20, b) ||
        !parse_schedule(b.data(), b.size(), days))
        return false;
    int played = 0;
    for (int day = 0; day < sched::kDays && played < playingDays; ++day) {
        const int games = days[day].games();
        if (games == 0) continue;
        for (int g = 0; g < games; ++g) {
            option.clear();
            if (!setupschedulegame(kSeasonLeague, day, g, 1)) return false;
            lgamenumber = static_cast<int>(leaguestats.gamesPlayed() + 1);
            host_fix_random_seeds(kSeed + static_cast<uint64_t>(day) * 32 + static_cast<uint64_t>(g), 5);
            if (playautogame() != 1) return false;
        }
        if (++played == kTradeAfterDay && !trade_player()) return false;
    }
    // The business of every day played is done (its trade among it): a
    // later autoplay takes up the days to come, not these.
    if (!read_into(RosterDirectory, schedule_file(kSeasonLeague), size_t(1) << 20, b) ||
        !parse_schedule(b.data(), b.size(), days))
        return false;
    for (int day = 0, seen = 0; day < sched::kDays && seen < played; ++day) {
        days[day].set_transaction(1);
        seen += days[day].games() > 0 ? 1 : 0;
    }
    return put(RosterDirectory, schedule_file(kSeasonLeague), schedule_bytes(days));
}

uint8_t clip8(long v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// Whole shares of `total` in proportion to `weights` that add up to it:
// each takes the whole part of its share, the largest remainders one more.
std::vector<long> apportion(long total, const std::vector<double>& weights) {
    std::vector<long> out(weights.size(), 0);
    double sum = 0;
    for (double w : weights) sum += std::max(0.0, w);
    if (sum <= 0 || total <= 0) return out;
    std::vector<std::pair<double, size_t>> rest;
    long given = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        const double exact = static_cast<double>(total) * std::max(0.0, weights[i]) / sum;
        out[i] = static_cast<long>(exact);
        given += out[i];
        rest.push_back({exact - static_cast<double>(out[i]), i});
    }
    std::stable_sort(rest.begin(), rest.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t k = 0; given < total && k < rest.size(); ++k, ++given) ++out[rest[k].second];
    return out;
}

// The same with no share above `most`: one that would be is held at it
// and the rest shared again among the others.
std::vector<long> apportion(long total, std::vector<double> weights, long most) {
    std::vector<long> out = apportion(total, weights);
    for (size_t round = 0; round < weights.size(); ++round) {
        long held = 0;
        bool over = false;
        for (size_t i = 0; i < out.size(); ++i) {
            if (out[i] > most || weights[i] < 0) {
                over = over || out[i] > most;
                weights[i] = -1;  // held at `most`
                held += most;
            }
        }
        if (!over) break;
        out = apportion(total - held, weights);
        for (size_t i = 0; i < out.size(); ++i)
            if (weights[i] < 0) out[i] = most;
    }
    return out;
}

// The most decisions a pitcher of `starts` starts in `games` games takes:
// most of his starts and a quarter of his games in relief.
long most_decisions(long starts, long games) { return (starts * 17 + 10) / 20 + (games - starts + 3) / 4; }

// Wins and losses of a staff held within each pitcher's most: one over
// hands a win (or a loss) at a time to the one with most room left.
void hold_decisions(std::vector<long>& won, std::vector<long>& lost, const std::vector<long>& most) {
    for (;;) {
        size_t over = most.size(), room = most.size();
        for (size_t k = 0; k < most.size(); ++k) {
            const long left = most[k] - won[k] - lost[k];
            if (left < 0 && over == most.size()) over = k;
            if (left > 0 && (room == most.size() || left > most[room] - won[room] - lost[room])) room = k;
        }
        if (over == most.size() || room == most.size()) return;
        if (won[over] >= lost[over]) --won[over], ++won[room];
        else --lost[over], ++lost[room];
    }
}

// A past season's record of a player: who he is, the year and his club.
playerst past_record(const newplayer& c, int year, const char* abbrev, int partial) {
    playerst e;
    start_stats(e, c);
    e.set_code(0);
    e.set_year(static_cast<uint16_t>(year));
    e.set_abbrev(abbrev);
    e.set_multiTeam(partial);
    static const char kBats[4] = {'R', 'R', 'L', 'S'};
    e.set_hand(c.isBatter() ? kBats[c.bats() & 3] : c.throwsLeft() ? 'L' : 'R');
    return e;
}

// A batter's past season of `ab` at-bats, hitting as his card was rated
// in a year of his `form` (1 his card's; his hits and extra-base hits
// follow it), his runs and runs batted in the league's to share (below).
playerst past_batting(const newplayer& c, int year, const char* abbrev, long ab, int partial, double form) {
    playerst e = past_record(c, year, abbrev, partial);
    const double scale = c.atBats() > 0 ? static_cast<double>(ab) / c.atBats() : 0.0;
    auto part = [scale](long v) { return static_cast<long>(static_cast<double>(v) * scale + 0.5); };
    auto better = [scale, form](long v) { return static_cast<long>(static_cast<double>(v) * scale * form + 0.5); };
    const long hits = static_cast<long>(static_cast<double>(ab) * c.average() * form / 1000.0);
    const long left = ab * c.b[card::kVsLefty] / 100, hitsLeft = hits * c.b[card::kVsLefty] / 100;
    const long hr = better(c.b[card::kHomeRuns]);
    e.set_games(clip8(std::min<long>(kGamesPerClub, ab / 4 + 6)));
    e.set_atBatsVsL(static_cast<int16_t>(left));
    e.set_hitsVsL(static_cast<int16_t>(hitsLeft));
    e.set_atBatsVsR(static_cast<int16_t>(ab - left));
    e.set_hitsVsR(static_cast<int16_t>(hits - hitsLeft));
    e.set_doublesVsR(clip8(better(c.b[card::kDoubles])));
    e.set_triplesVsR(clip8(better(c.b[card::kTriples])));
    e.set_homeRunsVsR(clip8(hr));
    e.set_walksVsR(clip8(part(c.b[card::kWalks])));
    e.set_strikeoutsVsR(clip8(part(c.b[card::kStrikeouts])));
    e.set_homeRunsAtHome(clip8(hr / 2));
    e.set_homeRunsOnRoad(clip8(hr - hr / 2));
    e.set_steals(clip8(part(c.b[card::kStolenBases])));
    e.set_caughtStealing(clip8(part(c.b[card::kCaughtStealing])));
    e.set_position(c.slotPosition(0));
    e.set_longStreak(clip8(3 + hits / 12));
    return e;
}

// A pitcher's past season of `outs` outs, pitching as his card was rated
// in a year of his `form` (1 his card's; his earned runs go against it),
// what the batters did against him, his starts, wins and losses shared
// out below.
playerst past_pitching(const newplayer& c, int year, const char* abbrev, long outs, double form) {
    playerst e = past_record(c, year, abbrev, 0);
    const long cardOuts = 3L * le::u16(c.b, card::kInnings);
    const double scale = cardOuts > 0 ? static_cast<double>(outs) / static_cast<double>(cardOuts) : 0.0;
    auto part = [scale](long v) { return static_cast<long>(static_cast<double>(v) * scale + 0.5); };
    const long er = static_cast<long>((static_cast<double>(outs) * c.era() / form + 1350) / 2700);
    e.set_innings(static_cast<int16_t>(outs / 3));
    e.set_thirds(static_cast<int8_t>(outs % 3));
    e.set_earnedRuns(static_cast<int16_t>(er));
    e.set_runsAllowed(static_cast<int16_t>(er + er / 9));
    // As his card allowed them; the league's batters' figures are shared
    // out in these proportions.
    e.set_pitHitsVsR(static_cast<int16_t>(part(le::u16(c.b, card::kHitsAllowed))));
    e.set_pitWalksVsR(static_cast<int16_t>(part(c.b[card::kPitcherWalks])));
    e.set_pitStrikeoutsVsR(static_cast<int16_t>(part(le::u16(c.b, card::kPitcherStrikeouts))));
    e.set_pitHomeRunsVsR(clip8(part(c.b[card::kHomeRunsAllowed])));
    e.set_saves(clip8(part(c.b[card::kSaves])));
    e.set_saveOpportunities(clip8(part(c.b[card::kSaves]) * 5 / 4));
    e.set_games(clip8(std::min<long>(70, outs / 3 + 5)));
    return e;
}

// A player's season key: two players of one name with one club in one
// year share it, and the encyclopedia keeps the first of them.
std::string season_key(char kind, int year, const char* abbrev, const newplayer& c) {
    char last[card::kNameSize + 1];
    le::gettext(c.b, card::kLastName, card::kNameSize, last, sizeof last);
    return encyclopedia_key(kind, year, "NC", abbrev, static_cast<char>(c.b[card::kFirstName]), last);
}

// One player's season of a past year, the card it came from and the slot
// of the club it was played for.
struct PastSeason {
    playerst e;
    const newplayer* card;
    int club;
    double use;  // a little more or less use of him than this season's
};

// A club's season record: its players' seasons added up as the host adds
// a season into a club (the encyclopedia rebuild's adder), with what the
// adder leaves to its caller (runs allowed, earned runs, home runs at home
// and on the road, steals against).
teamst club_season(const std::vector<PastSeason>& seasons, int club, int year, int won) {
    const teamst keepT = workstatt;
    const playerst keepB = workstatb, keepP = workstatp;
    workstatt.clear();
    careertotals c;
    c.clear();
    for (const PastSeason& p : seasons) {
        if (p.club != club) continue;
        const playerst& s = p.e;
        workstatb.clear();
        workstatp.clear();
        (s.isPitcher() ? workstatp : workstatb) = s;
        careeraddplayer();
        teamst& t = workstatt;
        if (s.isPitcher()) {
            t.set_runsAllowed(static_cast<int16_t>(t.runsAllowed() + s.runsAllowed()));
            t.set_earnedRuns(static_cast<int16_t>(t.earnedRuns() + s.earnedRuns()));
            t.set_stealsAgainst(static_cast<int16_t>(t.stealsAgainst() + s.pitStealsAgainst()));
            t.set_caughtAgainst(static_cast<int16_t>(t.caughtAgainst() + s.pitCaughtAgainst()));
            c.set_allowedHome(c.allowedHome() + s.pitHomeRunsAtHome());
            c.set_allowedRoad(c.allowedRoad() + s.pitHomeRunsOnRoad());
        } else {
            c.set_homeRunsHome(c.homeRunsHome() + s.homeRunsAtHome());
            c.set_homeRunsRoad(c.homeRunsRoad() + s.homeRunsOnRoad());
        }
    }
    teamst t = workstatt;
    workstatt = keepT, workstatb = keepB, workstatp = keepP;
    for (size_t i : {careertotals::at::homeRunsHome, careertotals::at::homeRunsRoad, careertotals::at::allowedRoad,
                     careertotals::at::allowedHome})
        t.b[i] = c.b[i];
    t.set_won(static_cast<uint8_t>(won));
    t.set_lost(static_cast<uint8_t>(kGamesPerClub - won));
    t.set_gamesPlayed(kGamesPerClub);
    // The club's season carries its year, as the encyclopedia's readers list it.
    le::put16(t.b, careertotals::at::year, static_cast<unsigned>(year));
    return t;
}

// One past year of the league: every player of the clubs as they opened
// this season, each used about as much as his club uses him this season
// (`played`, its players' records), his club's figures scaled to a
// season's at-bats and innings and his own as his card was rated. The
// league's runs are its runs allowed, shared among its batters by what
// they did; each club's wins follow its runs scored and allowed, and its
// pitchers share its wins, losses and starts. In the last year one bench
// batter splits his season between two clubs.
std::vector<PastSeason> past_year(const std::vector<std::unique_ptr<RosterData>>& rosters,
                                  const std::vector<std::unique_ptr<statblock>>& played, int year, Dice& d,
                                  int won[kSeasonClubs], int vsLeft[kSeasonClubs]) {
    std::vector<PastSeason> seasons;
    std::set<std::string> keys;
    // Whether the player's season under this club is one the encyclopedia
    // keeps (no namesake's came first).
    auto kept = [&keys, year](char kind, int club, const newplayer& c) {
        return keys.insert(season_key(kind, year, kSeasonClubList[club].abbrev, c)).second;
    };
    // His club's use of him this season, with a twentieth of his card's
    // for one it has hardly used yet.
    auto usage = [&played](int club, int code, double card, auto figure) {
        const statblock& b = *played[size_t(club)];
        for (int i = 0; i < b.count(); ++i)
            if (b.entry(i)->code() == code) return figure(*b.entry(i)) + card / 20;
        return card / 20;
    };
    // A player's year: his card's in the last one, better or worse by up
    // to a seventh in the years before it.
    auto form = [&d, year]() { return year == kPastYear ? 1.0 : 0.86 + 0.28 * d.unit(); };
    for (int s = 0; s < kSeasonClubs; ++s) {
        const RosterData& r = *rosters[s];
        std::vector<double> use(static_cast<size_t>(r.batters)), atBats(use.size());
        for (size_t i = 0; i < use.size(); ++i) {
            use[i] = 0.8 + 0.4 * d.unit();
            const double now = usage(s, r.bat[i].code(), r.bat[i].atBats(), [](const playerst& e) { return double(e.atBats()); });
            atBats[i] = kept('B', s, r.bat[i]) ? use[i] * now : 0.0;
        }
        const std::vector<long> ab = apportion(kClubAtBats + d.in(-120, 120), atBats, kMostAtBats);
        for (size_t i = 0; i < use.size(); ++i) {
            if (atBats[i] <= 0) continue;
            const newplayer& c = r.bat[i];
            // His season went on with the next club.
            const bool split = year == kPastYear && s == kSplitFrom && i == kSplitBatter && kept('B', kSplitTo, c);
            const long here = split ? (ab[i] * 2 + 2) / 5 : ab[i];
            const double his = form();
            seasons.push_back({past_batting(c, year, kSeasonClubList[s].abbrev, here, split ? 1 : 0, his), &c, s, use[i]});
            if (split)
                seasons.push_back(
                    {past_batting(c, year, kSeasonClubList[kSplitTo].abbrev, ab[i] - here, 1, his), &c, kSplitTo, use[i]});
        }
        std::vector<double> pitUse(static_cast<size_t>(r.pitchers)), pitched(pitUse.size());
        for (size_t i = 0; i < pitUse.size(); ++i) {
            pitUse[i] = 0.8 + 0.4 * d.unit();
            const double now = usage(s, r.pit[i].code(), 3.0 * le::u16(r.pit[i].b, card::kInnings),
                                     [](const playerst& e) { return 3.0 * e.innings() + e.thirds(); });
            pitched[i] = kept('P', s, r.pit[i]) ? pitUse[i] * now : 0.0;
        }
        const std::vector<long> outs = apportion(kClubOuts + d.in(-30, 30), pitched, kMostOuts);
        for (size_t i = 0; i < pitUse.size(); ++i)
            if (pitched[i] > 0)
                seasons.push_back(
                    {past_pitching(r.pit[i], year, kSeasonClubList[s].abbrev, outs[i], form()), &r.pit[i], s, pitUse[i]});
    }

    // Runs: the league's runs allowed, shared among its batters by their
    // hits, walks, home runs and steals; runs batted in a little fewer,
    // shared as their cards drive runs in. What its pitchers allowed is
    // what its batters did: at-bats, hits, home runs, walks and
    // strikeouts, each shared among the pitchers as their cards allowed
    // it, the steals and caught stealing by their innings.
    enum { kAtBats, kHits, kHomeRuns, kWalks, kStrikeouts, kSteals, kCaught, kAgainst };
    long league[kAgainst] = {}, runsAllowed = 0;
    std::vector<double> scoring, drivingIn, against[kAgainst];
    std::vector<size_t> batters, pitchers;
    for (size_t k = 0; k < seasons.size(); ++k) {
        const playerst& e = seasons[k].e;
        if (e.isPitcher()) {
            runsAllowed += e.runsAllowed();
            pitchers.push_back(k);
            const double outs = e.innings() * 3 + e.thirds();
            const double weights[kAgainst] = {outs + e.hitsAllowed(),   double(e.hitsAllowed()),
                                              double(e.homeRunsAllowed()), double(e.walksAllowed()),
                                              double(e.strikeoutsPitched()), outs, outs};
            for (int f = 0; f < kAgainst; ++f) against[f].push_back(weights[f]);
            continue;
        }
        const long did[kAgainst] = {e.atBats(), e.hits(), e.homeRuns(), e.walks(), e.strikeouts(), e.steals(),
                                    e.caughtStealing()};
        for (int f = 0; f < kAgainst; ++f) league[f] += did[f];
        batters.push_back(k);
        scoring.push_back(e.hits() + 0.6 * e.walks() + e.homeRuns() + 0.3 * e.steals());
        const newplayer& c = *seasons[k].card;
        drivingIn.push_back(c.atBats() > 0 ? double(c.b[card::kRbi]) * e.atBats() / c.atBats() : 0.0);
    }
    const std::vector<long> runs = apportion(runsAllowed, scoring), rbi = apportion(runsAllowed * 93 / 100, drivingIn);
    for (size_t k = 0; k < batters.size(); ++k) {
        seasons[batters[k]].e.set_runs(clip8(runs[k]));
        seasons[batters[k]].e.set_rbiVsR(clip8(rbi[k]));
    }
    std::vector<long> shares[kAgainst];
    for (int f = 0; f < kAgainst; ++f) shares[f] = apportion(league[f], against[f]);
    // Three in ten against left-handed batters.
    auto left = [](long v) { return v * 3 / 10; };
    for (size_t k = 0; k < pitchers.size(); ++k) {
        playerst& e = seasons[pitchers[k]].e;
        const long ab = shares[kAtBats][k], hits = shares[kHits][k], hr = shares[kHomeRuns][k];
        const long bb = shares[kWalks][k], so = shares[kStrikeouts][k];
        e.set_pitAtBatsVsL(static_cast<int16_t>(left(ab)));
        e.set_pitAtBatsVsR(static_cast<int16_t>(ab - left(ab)));
        e.set_pitHitsVsL(static_cast<int16_t>(left(hits)));
        e.set_pitHitsVsR(static_cast<int16_t>(hits - left(hits)));
        e.set_pitHomeRunsVsL(clip8(left(hr)));
        e.set_pitHomeRunsVsR(clip8(hr - left(hr)));
        e.set_pitHomeRunsAtHome(clip8(hr / 2));
        e.set_pitHomeRunsOnRoad(clip8(hr - hr / 2));
        e.set_pitWalksVsL(static_cast<int16_t>(left(bb)));
        e.set_pitWalksVsR(static_cast<int16_t>(bb - left(bb)));
        e.set_pitStrikeoutsVsL(static_cast<int16_t>(left(so)));
        e.set_pitStrikeoutsVsR(static_cast<int16_t>(so - left(so)));
        e.set_pitStealsAgainst(clip8(shares[kSteals][k]));
        e.set_pitCaughtAgainst(clip8(shares[kCaught][k]));
    }

    // Wins: the league's games, shared by each club's runs scored and
    // allowed (the square of its runs over the squares of both).
    std::vector<double> scored(kSeasonClubs, 0.0), allowed(kSeasonClubs, 0.0), expected(kSeasonClubs, 0.0);
    for (const PastSeason& p : seasons) {
        if (p.e.isPitcher()) allowed[size_t(p.club)] += p.e.runsAllowed();
        else scored[size_t(p.club)] += p.e.runs();
    }
    for (int s = 0; s < kSeasonClubs; ++s) {
        const double rs = scored[size_t(s)] * scored[size_t(s)], ra = allowed[size_t(s)] * allowed[size_t(s)];
        expected[size_t(s)] = rs + ra > 0 ? rs / (rs + ra) : 0.5;
    }
    const std::vector<long> wins = apportion(long(kGamesPerClub) * kSeasonClubs / 2, expected);

    // Each club's pitchers share its wins and losses as their cards won and
    // lost, its starts as their cards started; a starter's complete games
    // and shutouts follow his starts.
    int leftStarts[kSeasonClubs] = {};
    for (int s = 0; s < kSeasonClubs; ++s) {
        won[s] = static_cast<int>(std::min<long>(wins[size_t(s)], kGamesPerClub));
        std::vector<size_t> staff;
        std::vector<double> w, l, gs;
        for (size_t k = 0; k < seasons.size(); ++k) {
            const PastSeason& p = seasons[k];
            if (p.club != s || !p.e.isPitcher()) continue;
            staff.push_back(k);
            // His card's decisions as many times over as he pitched his
            // card's innings.
            const double cardOuts = 3.0 * le::u16(p.card->b, card::kInnings);
            const double pitched = cardOuts > 0 ? (p.e.innings() * 3.0 + p.e.thirds()) / cardOuts : 0.0;
            w.push_back(pitched * p.card->b[card::kWins]);
            l.push_back(pitched * p.card->b[card::kLosses]);
            gs.push_back(p.use * usage(s, p.card->code(), p.card->b[card::kGamesStarted],
                                       [](const playerst& e) { return double(e.starts()); }));
        }
        std::vector<long> pw = apportion(won[s], w), pl = apportion(kGamesPerClub - won[s], l);
        const std::vector<long> starts = apportion(kGamesPerClub, gs, kMostStarts);
        std::vector<long> most;
        for (size_t k = 0; k < staff.size(); ++k) {
            const playerst& e = seasons[staff[k]].e;
            most.push_back(most_decisions(starts[k], starts[k] > 0 ? starts[k] + 1 : e.games()));
        }
        hold_decisions(pw, pl, most);
        for (size_t k = 0; k < staff.size(); ++k) {
            playerst& e = seasons[staff[k]].e;
            e.set_won(clip8(pw[k]));
            e.set_lost(clip8(pl[k]));
            e.set_starts(clip8(starts[k]));
            e.set_completeGames(clip8(starts[k] / 8));
            e.set_shutouts(clip8(starts[k] / 16));
            if (starts[k] > 0) e.set_games(clip8(starts[k] + 1));
            if (e.hand() == 'L') leftStarts[s] += static_cast<int>(starts[k]);
        }
    }
    // A club meets each other club as often: its games against left-handed
    // starters are the others' left-handers' starts, shared among the rest.
    for (int s = 0; s < kSeasonClubs; ++s) {
        int others = 0;
        for (int o = 0; o < kSeasonClubs; ++o) others += o == s ? 0 : leftStarts[o];
        vsLeft[s] = (others + (kSeasonClubs - 1) / 2) / (kSeasonClubs - 1);
    }
    return seasons;
}

// What a club's record keeps of its games beside its players' figures:
// home and road, against left- and right-handed starters (`vsLeft` games
// against left-handers), one-run and extra-inning games, its longest
// streaks. Its wins and losses are shared among them in proportion, a
// little more of its wins at home.
void club_games(teamst& t, int vsLeft, Dice& d) {
    const int won = t.won(), lost = t.lost(), home = kGamesPerClub / 2;
    const int wonHome = std::clamp((won * 54 + 50) / 100, std::max(0, won - home), std::min(home, won));
    t.set_wonHome(static_cast<uint8_t>(wonHome));
    t.set_lostHome(static_cast<uint8_t>(home - wonHome));
    t.set_wonRoad(static_cast<uint8_t>(won - wonHome));
    t.set_lostRoad(static_cast<uint8_t>(home - (won - wonHome)));
    const int wonLeft = (won * vsLeft + kGamesPerClub / 2) / kGamesPerClub;
    t.set_wonVsLeft(static_cast<uint8_t>(wonLeft));
    t.set_lostVsLeft(static_cast<uint8_t>(vsLeft - wonLeft));
    t.set_wonVsRight(static_cast<uint8_t>(won - wonLeft));
    t.set_lostVsRight(static_cast<uint8_t>(lost - (vsLeft - wonLeft)));
    const int oneRun = d.in(38, 52), extra = d.in(8, 18);
    const int wonByOne = (oneRun * won + kGamesPerClub / 2) / kGamesPerClub;
    const int wonExtra = (extra * won + kGamesPerClub / 2) / kGamesPerClub;
    t.set_wonByOne(static_cast<uint8_t>(wonByOne));
    t.set_lostByOne(static_cast<uint8_t>(oneRun - wonByOne));
    t.set_wonExtra(static_cast<uint8_t>(wonExtra));
    t.set_lostExtra(static_cast<uint8_t>(extra - wonExtra));
    t.set_longWinStreak(static_cast<uint8_t>(4 + won / 27 + d.in(0, 3)));
    t.set_longLossStreak(static_cast<uint8_t>(4 + lost / 27 + d.in(0, 3)));
}

// The league's past seasons and each club's record of them.
bool write_past_season(const std::vector<std::unique_ptr<RosterData>>& rosters,
                       const std::vector<std::unique_ptr<statblock>>& played, Dice& d, std::vector<teamst>& last) {
    std::vector<EncRecord> records;
    for (int year : kPastSeasons) {
        int won[kSeasonClubs], vsLeft[kSeasonClubs];
        const std::vector<PastSeason> seasons = past_year(rosters, played, year, d, won, vsLeft);
        for (const PastSeason& p : seasons)
            records.push_back({season_key(p.e.isPitcher() ? 'P' : 'B', year, p.e.abbrev().c_str(), *p.card),
                               Bytes(p.e.b, p.e.b + playerst::kSize)});
        last.clear();
        for (int s = 0; s < kSeasonClubs; ++s) {
            last.push_back(club_season(seasons, s, year, won[s]));
            club_games(last.back(), vsLeft[s], d);
            records.push_back({encyclopedia_key('T', year, "NC", kSeasonClubList[s].abbrev, 0, nullptr),
                               Bytes(last.back().b, last.back().b + teamst::kSize)});
        }
    }
    return write_encyclopedia(StatsDirectory, encyclopedia_file(kSeasonEncyclopedia).c_str(), records) > 0;
}

// The encyclopedia as a league keeps it between seasons: its careers, year
// totals and season lists rebuilt from the season records.
bool rebuild_encyclopedia() {
    const std::string path = join(StatsDirectory, encyclopedia_file(kSeasonEncyclopedia).c_str());
    if (path.empty()) return false;
    enc::File e(path);
    return e.ok() && encyclopediarebuild(&e.file, &e.tree) == 1 && e.file.Flush();
}

// A league's season totals, as the league totals file keeps them.
struct LeagueSums {
    long ab = 0, hits = 0, d2 = 0, d3 = 0, hr = 0, sb = 0, bb = 0, so = 0, cg = 0, sv = 0, outs = 0, er = 0;
};

LTOT totals_record(int year, int code, const LeagueSums& s, double scale) {
    LTOT t;
    t.clear();
    t.set_year(static_cast<int16_t>(year));
    t.set_league(static_cast<int16_t>(code));
    auto scaled = [scale](long v) { return static_cast<int32_t>(static_cast<double>(v) * scale + 0.5); };
    t.set_atBats(scaled(s.ab));
    t.set_hits(scaled(s.hits));
    t.set_doubles(scaled(s.d2));
    t.set_triples(scaled(s.d3));
    t.set_homeRuns(scaled(s.hr));
    t.set_stolenBases(scaled(s.sb));
    t.set_completeGames(scaled(s.cg));
    t.set_walks(scaled(s.bb));
    t.set_strikeouts(scaled(s.so));
    t.set_saves(scaled(s.sv));
    // Ten times the figure is the earned run average: the league's, in
    // hundredths, so that every machine stores the same float.
    const long era100 = s.outs ? (s.er * 2700 + s.outs / 6 * 3) / s.outs : 0;
    t.set_pitchingFigure(static_cast<float>(era100) / 1000.0f);
    return t;
}

// The real totals of a season of a league of these cards: this season's
// (the one the replay sets itself beside) and a season of another league
// of that year that must not be mixed in.
LTOT league_totals(const std::vector<std::unique_ptr<RosterData>>& rosters, int year, int code, double scale) {
    LeagueSums s;
    for (const auto& r : rosters) {
        for (int i = 0; i < r->batters; ++i) {
            const newplayer& c = r->bat[i];
            s.ab += c.atBats();
            s.hits += static_cast<long>(c.atBats()) * c.average() / 1000;
            s.d2 += c.b[card::kDoubles], s.d3 += c.b[card::kTriples], s.hr += c.b[card::kHomeRuns];
            s.sb += c.b[card::kStolenBases], s.bb += c.b[card::kWalks], s.so += c.b[card::kStrikeouts];
        }
        for (int i = 0; i < r->pitchers; ++i) {
            const newplayer& c = r->pit[i];
            s.cg += c.b[card::kGamesStarted] / 8, s.sv += c.b[card::kSaves];
            s.outs += 3L * le::u16(c.b, card::kInnings);
            s.er += static_cast<long>(le::u16(c.b, card::kInnings)) * c.era() / 900;
        }
    }
    return totals_record(year, code, s, scale);
}

// A past season's league totals: its clubs' records added up.
LTOT past_totals(const std::vector<teamst>& clubs, int year, int code) {
    LeagueSums s;
    for (const teamst& t : clubs) {
        s.ab += t.atBats(), s.hits += t.hits(), s.d2 += t.batting(tlb::kDoubles), s.d3 += t.batting(tlb::kTriples);
        s.hr += t.homeRuns(), s.sb += t.stolenBases(), s.bb += t.batting(tlb::kWalks);
        s.so += t.batting(tlb::kStrikeouts), s.cg += t.completeGames(), s.sv += t.saves();
        s.outs += t.innings() * 3L + t.thirds(), s.er += t.earnedRuns();
    }
    return totals_record(year, code, s, 1.0);
}

bool same_folder(const char* a, const char* b) {
    std::error_code ec;
    return fs::equivalent(fs::path(a), fs::path(b), ec);
}

bool copy_one(const fs::path& from, s_dir& to, const std::string& name) {
    Bytes b;
    if (!read_file(from.string(), size_t(1) << 28, b)) return false;
    return put(to, name, b);
}

}  // namespace

bool make_season_league(int playingDays) {
    // A season starts from no files of its own: the line scores, game logs
    // and encyclopedia are added to, not replaced.
    for (auto& [dir, name] : season_league_files()) {
        const std::string path = join(*dir, name.c_str());
        if (path.empty()) continue;
        std::error_code ec;
        if (fs::exists(path, ec)) (void)before_change(path);
        fs::remove(path, ec);
        fs::remove(path + "-journal", ec);
    }
    Dice d(kSeed);
    // The clubs' players, whose seasons the encyclopedia keeps: careers
    // join no namesakes (the free agents have none).
    auto distinct = std::make_unique<DistinctNames>();
    set_text(currentleague, sizeof currentleague, kSeasonLeague);
    auto info = std::make_unique<leaguei>();
    auto more = std::make_unique<leaguem>();
    make_season_league(*info, *more);
    bool ok = put(RosterDirectory, league_file(kSeasonLeague), league_bytes(*info, *more)) &&
              put(RosterDirectory, schedule_file(kSeasonLeague), schedule_bytes(make_season_schedule()));
    std::vector<std::unique_ptr<RosterData>> rosters;
    auto stats = std::make_unique<statblock>();
    for (int slot = 0; slot < kSeasonClubs && ok; ++slot) {
        rosters.push_back(std::make_unique<RosterData>());
        make_roster(d, kSeasonClubList[slot].abbrev, kBatters, false, kYear, *rosters.back(), *stats);
        ok = store_club(slot, *rosters.back(), *stats);
    }
    distinct.reset();
    std::vector<newplayer> free;
    for (int i = 0; i < 4; ++i) free.push_back(make_batter(d, 24 + i, 241 + i, kYear, "FA"));
    for (int i = 0; i < 3; ++i) free.push_back(make_pitcher(d, 11 + i, 251 + i, kYear, "FA"));
    ok = ok && put(RosterDirectory, freeagent_file(kSeasonLeague), freeagent_bytes(free));
    Dice clubDice(kSeed ^ 0xc1abu);
    ok = ok && write_club_files(kSeasonLeague, kSeasonClubList, kSeasonClubs, kYear, clubDice);
    ok = ok && play_days(playingDays);
    // The past seasons follow the clubs' use of their players in this one,
    // so they are written once it is played.
    std::vector<std::unique_ptr<statblock>> played;
    auto roster = std::make_unique<RosterData>();
    for (int slot = 0; slot < kSeasonClubs && ok; ++slot) {
        played.push_back(std::make_unique<statblock>());
        ok = load_club(slot, *roster, *played.back());
    }
    std::vector<teamst> lastSeason;
    ok = ok && write_past_season(rosters, played, d, lastSeason) && rebuild_encyclopedia();
    ok = ok && write_league_totals(DataDirectory, {past_totals(lastSeason, kPastYear, 2),
                                                  league_totals(rosters, kYear, 1, 1.04),
                                                  league_totals(rosters, kYear, 2, 1.0)});
    return ok;
}

std::vector<std::pair<s_dir*, std::string>> season_league_files() {
    std::vector<std::pair<s_dir*, std::string>> out;
    for (const std::string& name : league_file_names(kSeasonLeague)) {
        out.push_back({&RosterDirectory, name});
        out.push_back({&StatsDirectory, name});
    }
    out.push_back({&StatsDirectory, encyclopedia_file(kSeasonEncyclopedia)});
    out.push_back({&DataDirectory, kLeagueTotalsFile});
    return out;
}

bool copy_season_league(const char* fromRoot) {
    if (!fromRoot || !*fromRoot) return true;
    const fs::path root(fromRoot);
    std::error_code ec;
    if (!fs::exists(root / kSeasonStamp, ec) || same_folder(fromRoot, host_data_root())) return true;
    const fs::path here(host_data_root());
    bool ok = true;
    for (auto& [dir, name] : season_league_files()) {
        const fs::path rel = fs::path(dir->path).lexically_relative(here);
        if (rel.empty() || *rel.begin() == "..") return false;
        const fs::path from = root / rel / name;
        if (!fs::is_regular_file(from, ec)) continue;
        ok = copy_one(from, *dir, name) && ok;
    }
    return ok;
}

}  // namespace host

extern "C" DOVO_API int host_make_season_sample(int playingDays) {
    InitializeDirectories();
    char keep[kLeagueNameSize];
    std::memcpy(keep, currentleague, sizeof keep);
    bool ok = host::make_sample_data() && host::make_sample_art() &&
              host::make_season_league(playingDays < 0 ? host::kSeasonPlayingDays : playingDays);
    std::memcpy(currentleague, keep, sizeof keep);
    if (!ok) host::fail("Unable to play the sample season into %.200s", host_data_root());
    return ok ? 1 : 0;
}
