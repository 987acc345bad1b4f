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

const SampleClub kClubs[kSeasonClubs] = {{"Cedar Point", "CDP", "Herons", 1, 1},  {"Marlow Bay", "MRB", "Pilots", 1, 1},
                                   {"Stonebridge", "STB", "Millers", 1, 1}, {"Fairhaven", "FHV", "Lanterns", 2, 0},
                                   {"Redcliff", "RDC", "Badgers", 2, 0},    {"Ashgrove", "ASH", "Rangers", 2, 0}};

constexpr int kYear = 2026;
constexpr int kPastYear = 2025;
// The seasons before it the encyclopedia holds, the oldest first, each with
// its players' share of their cards' figures.
constexpr struct {
    int year;
    double share;
} kPastSeasons[] = {{kPastYear - 1, 0.9}, {kPastYear, 1.0}};
constexpr int kBatters = 33;          // room on each roster for a player traded in
constexpr int kGamesPerClub = 162;
constexpr int kTradeAfterDay = 40;    // playing days before the trade
// Between two clubs without the designated hitter, whose bench batters
// pinch hit: of the club he leaves, the one in none of its preset lineups
// who has played most.
constexpr int kTradedFrom = 4, kTradedTo = 3;
constexpr int kTradedCode = 140;      // a code no card of the new club has
constexpr uint64_t kSeed = 0x4e432026u;

// Three-game series of the five rounds of six clubs (visitors, home).
const int kRounds[5][3][2] = {{{5, 0}, {4, 1}, {3, 2}},
                              {{4, 0}, {3, 5}, {2, 1}},
                              {{3, 0}, {2, 4}, {1, 5}},
                              {{2, 0}, {1, 3}, {5, 4}},
                              {{1, 0}, {5, 2}, {4, 3}}};

void make_league(leaguei& l, leaguem& m) {
    make_league_shape(l, m,
                      {kYear, "Northern Circuit", "NC", kClubs, kSeasonClubs, "Northern Circuit", "NC",
                       {"Lakes", "Hills"}, "E. Vantongeren", "A. Lindqvist"});
    l.b[league::kGamesPerTeam] = kGamesPerClub;
    le::put16(l.b, league::kStarted, 1);
    le::puttext(l.b, league::kEncyclopedia, 8, kSeasonEncyclopedia);
}

// 162 playing days of three games, six days of each seven; the home club
// of a series changes every pass through the five rounds.
std::vector<SCH> make_schedule() {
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

// A bench batter moves between clubs in mid-season: his record with the
// club he left stays in its block ('I', multi-team record 1), a new record
// follows him to his new club ('A', 1), and record 1 of the traded file
// holds his season so far, which every later game adds to.
bool trade_player() {
    auto fromRoster = std::make_unique<RosterData>(), toRoster = std::make_unique<RosterData>();
    auto fromStats = std::make_unique<statblock>(), toStats = std::make_unique<statblock>();
    if (!load_club(kTradedFrom, *fromRoster, *fromStats) || !load_club(kTradedTo, *toRoster, *toStats)) return false;
    if (toRoster->batters >= 35 || toStats->count() >= statblock::kPlayers) return false;
    int index = -1, most = -1;
    for (int i = 0; i < fromRoster->batters; ++i) {
        const int code = fromRoster->bat[i].code();
        bool preset = false;
        for (int p = 0; p < 5; ++p)
            for (int k = 0; k < 9; ++k) preset = preset || fromRoster->ctrl.presetCode(p, k) == code;
        const playerst* e = find_entry(*fromStats, code);
        if (!preset && e && e->games() > most) most = e->games(), index = i;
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
    le::puttext(card.b, card::kTeam, 4, kClubs[kTradedTo].abbrev);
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
    total.set_abbrev(kClubs[kTradedTo].abbrev);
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
    return true;
}

uint8_t clip8(long v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// A player's past season from the figures on his card (the season his
// card was rated on); `share` of it when he split the season.
playerst past_season(const newplayer& c, int year, const char* abbrev, double share, int partial) {
    playerst e;
    start_stats(e, c);
    e.set_code(0);
    e.set_year(static_cast<uint16_t>(year));
    e.set_abbrev(abbrev);
    e.set_multiTeam(partial);
    static const char kBats[4] = {'R', 'R', 'L', 'S'};
    e.set_hand(c.isBatter() ? kBats[c.bats() & 3] : c.throwsLeft() ? 'L' : 'R');
    auto part = [share](long v) { return static_cast<long>(v * share + 0.5); };
    if (c.isBatter()) {
        const long ab = part(c.atBats()), hits = ab * c.average() / 1000;
        const long left = ab * c.b[card::kVsLefty] / 100, hitsLeft = hits * c.b[card::kVsLefty] / 100;
        e.set_games(clip8(std::min<long>(kGamesPerClub, ab / 4 + 6)));
        e.set_atBatsVsL(static_cast<int16_t>(left));
        e.set_hitsVsL(static_cast<int16_t>(hitsLeft));
        e.set_atBatsVsR(static_cast<int16_t>(ab - left));
        e.set_hitsVsR(static_cast<int16_t>(hits - hitsLeft));
        e.set_doublesVsR(clip8(part(c.b[card::kDoubles])));
        e.set_triplesVsR(clip8(part(c.b[card::kTriples])));
        e.set_homeRunsVsR(clip8(part(c.b[card::kHomeRuns])));
        e.set_rbiVsR(clip8(part(c.b[card::kRbi])));
        e.set_walksVsR(clip8(part(c.b[card::kWalks])));
        e.set_strikeoutsVsR(clip8(part(c.b[card::kStrikeouts])));
        e.set_homeRunsAtHome(clip8(part(c.b[card::kHomeRuns]) / 2));
        e.set_homeRunsOnRoad(clip8(part(c.b[card::kHomeRuns]) - part(c.b[card::kHomeRuns]) / 2));
        e.set_runs(clip8(hits / 2 + part(c.b[card::kHomeRuns])));
        e.set_steals(clip8(part(c.b[card::kStolenBases])));
        e.set_caughtStealing(clip8(part(c.b[card::kCaughtStealing])));
        e.set_position(c.slotPosition(0));
        e.set_longStreak(clip8(3 + hits / 12));
    } else {
        const long ip = part(le::u16(c.b, card::kInnings)), er = ip * c.era() / 900;
        const long hits = part(le::u16(c.b, card::kHitsAllowed));
        const int starts = static_cast<int>(part(c.b[card::kGamesStarted]));
        e.set_games(clip8(starts ? starts + 1 : std::min<long>(70, ip + 5)));
        e.set_starts(clip8(starts));
        e.set_completeGames(clip8(starts / 8));
        e.set_shutouts(clip8(starts / 16));
        e.set_won(clip8(part(c.b[card::kWins])));
        e.set_lost(clip8(part(c.b[card::kLosses])));
        e.set_saves(clip8(part(c.b[card::kSaves])));
        e.set_saveOpportunities(clip8(part(c.b[card::kSaves]) * 5 / 4));
        e.set_innings(static_cast<int16_t>(ip));
        e.set_earnedRuns(static_cast<int16_t>(er));
        e.set_runsAllowed(static_cast<int16_t>(er + er / 9));
        e.set_pitHitsVsL(static_cast<int16_t>(hits * 3 / 10));
        e.set_pitHitsVsR(static_cast<int16_t>(hits - hits * 3 / 10));
        e.set_pitAtBatsVsR(static_cast<int16_t>(ip * 3 + hits));
        e.set_pitWalksVsR(static_cast<int16_t>(part(c.b[card::kPitcherWalks])));
        e.set_pitStrikeoutsVsR(static_cast<int16_t>(part(le::u16(c.b, card::kPitcherStrikeouts))));
        e.set_pitHomeRunsVsR(clip8(part(c.b[card::kHomeRunsAllowed])));
    }
    return e;
}

EncRecord season_record(char kind, const playerst& e, const newplayer& c) {
    char last[card::kNameSize + 1];
    le::gettext(c.b, card::kLastName, card::kNameSize, last, sizeof last);
    char team[6];
    le::gettext(e.b, playerst::at::abbrev, 5, team, sizeof team);
    return {encyclopedia_key(kind, e.year(), "NC", team, static_cast<char>(c.b[card::kFirstName]), last),
            Bytes(e.b, e.b + playerst::kSize)};
}

// The league's past seasons: every player of the clubs as they opened this
// season (in the last of them one split between two clubs), and each club's
// record.
bool write_past_season(const std::vector<std::unique_ptr<RosterData>>& rosters, Dice& d) {
    std::vector<EncRecord> records;
    for (const auto& [year, share] : kPastSeasons) {
        int wins[kSeasonClubs];
        for (int s = 0; s < kSeasonClubs / 2; ++s) {
            const int swing = d.in(-12, 12);
            wins[s] = 81 + swing;
            wins[s + kSeasonClubs / 2] = 81 - swing;
        }
        for (int s = 0; s < kSeasonClubs; ++s) {
            const RosterData& r = *rosters[s];
            teamst t;
            t.clear();
            t.set_won(wins[s]);
            t.set_lost(kGamesPerClub - wins[s]);
            t.set_gamesPlayed(kGamesPerClub);
            // The club's season carries its year, as the encyclopedia's readers list it.
            le::put16(t.b, careertotals::at::year, static_cast<unsigned>(year));
            long runs = 0, ab = 0, hits = 0, hr = 0, walks = 0, so = 0, sb = 0, er = 0;
            for (int i = 0; i < r.batters; ++i) {
                const newplayer& c = r.bat[i];
                // His season went on with the next club.
                const bool split = year == kPastYear && s == 1 && i == 31;
                const playerst e = past_season(c, year, kClubs[s].abbrev, split ? 0.4 * share : share, split ? 1 : 0);
                records.push_back(season_record('B', e, c));
                if (split) records.push_back(season_record('B', past_season(c, year, kClubs[2].abbrev, 0.6 * share, 1), c));
                runs += e.runs(), ab += e.atBats(), hits += e.hits(), hr += e.homeRuns(), walks += e.walks();
                so += e.strikeouts(), sb += e.steals();
            }
            for (int i = 0; i < r.pitchers; ++i) {
                const playerst e = past_season(r.pit[i], year, kClubs[s].abbrev, share, 0);
                records.push_back(season_record('P', e, r.pit[i]));
                er += e.earnedRuns();
            }
            t.set_runs(static_cast<int16_t>(runs));
            t.set_batVsR(tlb::kAtBats, static_cast<int16_t>(ab));
            t.set_batVsR(tlb::kHits, static_cast<int16_t>(hits));
            t.set_batVsR(tlb::kHomeRuns, static_cast<int16_t>(hr));
            t.set_batVsR(tlb::kWalks, static_cast<int16_t>(walks));
            t.set_batVsR(tlb::kStrikeouts, static_cast<int16_t>(so));
            t.set_stolenBases(static_cast<int16_t>(sb));
            t.set_earnedRuns(static_cast<int16_t>(er));
            t.set_runsAllowed(static_cast<int16_t>(er + er / 9));
            records.push_back({encyclopedia_key('T', year, "NC", kClubs[s].abbrev, 0, nullptr),
                               Bytes(t.b, t.b + teamst::kSize)});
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

// The real totals of a season of a league of these cards: this season's
// (the one the replay sets itself beside), last season's, and a season of
// another league of that year that must not be mixed in.
LTOT league_totals(const std::vector<std::unique_ptr<RosterData>>& rosters, int year, int code, double scale) {
    LTOT t;
    t.clear();
    t.set_year(static_cast<int16_t>(year));
    t.set_league(static_cast<int16_t>(code));
    long ab = 0, hits = 0, d2 = 0, d3 = 0, hr = 0, sb = 0, bb = 0, so = 0, cg = 0, sv = 0, ip = 0, er = 0;
    for (const auto& r : rosters) {
        for (int i = 0; i < r->batters; ++i) {
            const newplayer& c = r->bat[i];
            ab += c.atBats();
            hits += static_cast<long>(c.atBats()) * c.average() / 1000;
            d2 += c.b[card::kDoubles], d3 += c.b[card::kTriples], hr += c.b[card::kHomeRuns];
            sb += c.b[card::kStolenBases], bb += c.b[card::kWalks], so += c.b[card::kStrikeouts];
        }
        for (int i = 0; i < r->pitchers; ++i) {
            const newplayer& c = r->pit[i];
            cg += c.b[card::kGamesStarted] / 8, sv += c.b[card::kSaves];
            ip += le::u16(c.b, card::kInnings);
            er += static_cast<long>(le::u16(c.b, card::kInnings)) * c.era() / 900;
        }
    }
    auto scaled = [scale](long v) { return static_cast<int32_t>(v * scale + 0.5); };
    t.set_atBats(scaled(ab));
    t.set_hits(scaled(hits));
    t.set_doubles(scaled(d2));
    t.set_triples(scaled(d3));
    t.set_homeRuns(scaled(hr));
    t.set_stolenBases(scaled(sb));
    t.set_completeGames(scaled(cg));
    t.set_walks(scaled(bb));
    t.set_strikeouts(scaled(so));
    t.set_saves(scaled(sv));
    // Ten times the figure is the earned run average: the league's, in
    // hundredths, so that every machine stores the same float.
    const long era100 = ip ? (er * 900 + ip / 2) / ip : 0;
    t.set_pitchingFigure(static_cast<float>(era100) / 1000.0f);
    return t;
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
    set_text(currentleague, sizeof currentleague, kSeasonLeague);
    auto info = std::make_unique<leaguei>();
    auto more = std::make_unique<leaguem>();
    make_league(*info, *more);
    bool ok = put(RosterDirectory, league_file(kSeasonLeague), league_bytes(*info, *more)) &&
              put(RosterDirectory, schedule_file(kSeasonLeague), schedule_bytes(make_schedule()));
    std::vector<std::unique_ptr<RosterData>> rosters;
    auto stats = std::make_unique<statblock>();
    for (int slot = 0; slot < kSeasonClubs && ok; ++slot) {
        rosters.push_back(std::make_unique<RosterData>());
        make_roster(d, kClubs[slot].abbrev, kBatters, false, kYear, *rosters.back(), *stats);
        ok = store_club(slot, *rosters.back(), *stats);
    }
    std::vector<newplayer> free;
    for (int i = 0; i < 4; ++i) free.push_back(make_batter(d, 24 + i, 241 + i, kYear, "FA"));
    for (int i = 0; i < 3; ++i) free.push_back(make_pitcher(d, 11 + i, 251 + i, kYear, "FA"));
    ok = ok && put(RosterDirectory, freeagent_file(kSeasonLeague), freeagent_bytes(free));
    ok = ok && write_past_season(rosters, d) && rebuild_encyclopedia();
    Dice clubDice(kSeed ^ 0xc1abu);
    ok = ok && write_club_files(kSeasonLeague, kClubs, kSeasonClubs, kYear, clubDice);
    ok = ok && write_league_totals(DataDirectory, {league_totals(rosters, kPastYear, 2, 0.97),
                                                  league_totals(rosters, kYear, 1, 1.04),
                                                  league_totals(rosters, kYear, 2, 1.0)});
    ok = ok && play_days(playingDays);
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
