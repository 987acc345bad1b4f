/*
 * Ranks encyclopedia records into fixed-length leader lists and club sums, then turns both into
 * report text. encyclopediastatskey takes a key and its record's offset, checks the key's first
 * letter against the context's selector, and passes a match to a helper that reads the record and
 * enters its figures. The helpers read into the shared globals workstatt, workstatb and workstatp,
 * so a record's figures must be used before the next read, and two walks must not overlap. Tables
 * must be zeroed before a walk, since encyclopediaaddleader and teamtotals recognise a free place
 * by its empty text.
 */
#include "ui/stats/encyclopedia/encyclopedia_leaders.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "host/functions.h"
#include "host/globals.h"
#include "ui/kit/string_helpers.h"

namespace {

// The column is the category number that addbatting, addpitching and teamleaders pass to
// encyclopediaaddleader, and kDecimals uses the same order. Moving a title without moving the
// other two puts figures under the wrong heading.
const char* const kTitles[3][kLeaderCategories] = {
        {"BATTING AVERAGE  ", "ON BASE PCT      ", "SLUGGING PCT     ", "ONBASE + SLUGGING", "GAMES            ",
         "AT BATS          ", "RUNS SCORED      ", "HITS             ", "TOTAL BASES      ", "DOUBLES          ",
         "TRIPLES          ", "HOMERUNS         ", "RUNS BATTED IN   ", "WALKS            ", "STRIKE OUTS      ",
         "HIT BY PITCH     ", "STOLEN BASES     ", "HITTING STREAK   "},
        {"ERA              ", "STRIKEOUTS       ", "WALKS            ", "WINS             ", "LOSSES           ",
         "WINNING PCT      ", "Ks / 9 INNINGS   ", "BB / 9 INNINGS   ", "HITS / 9 INNINGS ", "HRs / 9 INNINGS  ",
         "INNINGS PITCHED  ", "GAMES PITCHED    ", "GAMES STARTED    ", "COMPLETE GAMES   ", "SHUTOUTS         ",
         "SAVES            ", "HOME RUNS ALLOWED", "K/BB RATIO       "},
        {"WINS             ", "LOSSES           ", "RUNS             ", "HITS             ", "DOUBLES          ",
         "TRIPLES          ", "HOMERUNS         ", "WALKS            ", "BATTING AVERAGE  ", "ERA              ",
         "HITS ALLOWED     ", "Ks RECORDED      ", "WALKS ALLOWED    ", "SHUTOUTS RECORDED", "SAVES            ",
         "HOME RUNS ALLOWED", "BEST RUN DIFFER  ", "WORST RUN DIFFER "},
};
// Indexed like kTitles. A 3 does more than set the precision: encyclopedialeaderlines also blanks
// the leading zero of such a value, so a new category with 3 decimals prints as .319 rather than
// 0.319.
const int kDecimals[3][kLeaderCategories] = {
        {3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {2, 0, 0, 0, 0, 3, 2, 2, 2, 2, 1, 0, 0, 0, 0, 0, 0, 2},
        {0, 0, 0, 0, 0, 0, 0, 0, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0},
};

// A zero denominator yields 0 rather than a division by zero. In a highest-first list such a
// result takes no place, because a free place already counts as 0 and a newcomer must exceed it.
float leaderratio(double n, double d) { return d == 0 ? 0.0f : float(n / d); }

// The figures of one batter (career or season) that the lists rank.
struct LeaderBatting {
    // The fields are filled by position from brace lists in careerbatting and seasonbatting, so
    // their order must change in all three places together. Doubles keep the ratios out of integer
    // division.
    double atBats, hits, doubles, triples, homeRuns, rbi, walks, strikeouts;
    double sacFlies, sacHits, hitByPitch, interference, games, runs, steals, streak;
};

// Enters one batter in the 18 batting lists. Categories 0 to 3 are rates and need at least minPA
// plate appearances; the counts from 4 on are entered whatever the playing time. The seasons
// argument is passed on untouched and tells encyclopediaaddleader how the key is laid out.
void addbatting(UEncyclopediaLeaders& t, const std::string& key, int seasons, const LeaderBatting& b, int32_t minPA) {
    const double pa = b.atBats + b.walks + b.sacFlies + b.sacHits + b.hitByPitch + b.interference;
    const bool q = pa >= minPA;
    // Hits already count one base for every hit, so only the extra bases are added. With 10 hits,
    // among them 2 doubles, 1 triple and 1 home run: 10 + 2 + 2 + 3 = 17.
    const double tb = b.hits + b.doubles + 2 * b.triples + 3 * b.homeRuns;
    // The on-base denominator leaves out sacrifice hits and interference, although both count
    // toward the plate appearances that decide qualification above.
    const float avg = leaderratio(b.hits, b.atBats), slg = leaderratio(tb, b.atBats),
                obp = leaderratio(b.hits + b.walks + b.hitByPitch, b.atBats + b.walks + b.sacFlies + b.hitByPitch);
    if (q) {
        encyclopediaaddleader(t, 0, key, seasons, avg, false);
        encyclopediaaddleader(t, 1, key, seasons, obp, false);
        encyclopediaaddleader(t, 2, key, seasons, slg, false);
        encyclopediaaddleader(t, 3, key, seasons, obp + slg, false);
    }
    // Element 0 is category 4, so this order must follow the batting titles from GAMES on. The 14
    // elements match categories 4 to 17 exactly; a shorter array would be read past its end by the
    // loop below.
    const double counts[] = {b.games,   b.atBats,  b.runs,       b.hits,   tb,       b.doubles, b.triples,
                             b.homeRuns, b.rbi,    b.walks,      b.strikeouts, b.hitByPitch, b.steals, b.streak};
    for (int c = 4; c < kLeaderCategories; ++c) encyclopediaaddleader(t, c, key, seasons, float(counts[c - 4]), false);
}

// Filled by position in careerpitching and seasonpitching, so the order of the fields is part of
// the contract. Innings come as whole innings and leftover thirds, which addpitching combines in
// two different ways.
struct Pitching {
    double wholeInnings, thirds, earnedRuns, wins, losses, strikeouts, walks, hits, homeRuns;
    double games, starts, complete, shutouts, saves;
};

// Enters one pitcher in the 18 pitching lists. The rates need minIP innings, the counts do not.
// ERA and the walks, hits and home runs per nine rank lowest first; the plain counts, walks and
// losses included, rank highest first.
void addpitching(UEncyclopediaLeaders& t, const std::string& key, int seasons, const Pitching& p, int32_t minIP) {
    const double ip = p.wholeInnings + p.thirds / 3;
    const bool q = ip >= minIP;
    // Uses true fractional innings: 30 earned runs in 90 innings give 30 * 9 / 90 = 3.00. No
    // innings gives 0 instead of a division by zero.
    auto per9 = [&](double n) { return ip == 0 ? 0.0f : float(n * 9 / ip); };
    if (q) {
        encyclopediaaddleader(t, 0, key, seasons, per9(p.earnedRuns), true);
        encyclopediaaddleader(t, 5, key, seasons, leaderratio(p.wins, p.wins + p.losses), false);
        encyclopediaaddleader(t, 6, key, seasons, per9(p.strikeouts), false);
        encyclopediaaddleader(t, 7, key, seasons, per9(p.walks), true);
        encyclopediaaddleader(t, 8, key, seasons, per9(p.hits), true);
        encyclopediaaddleader(t, 9, key, seasons, per9(p.homeRuns), true);
        encyclopediaaddleader(t, 17, key, seasons, leaderratio(p.strikeouts, p.walks), false);
    }
    encyclopediaaddleader(t, 1, key, seasons, float(p.strikeouts), false);
    encyclopediaaddleader(t, 2, key, seasons, float(p.walks), false);
    encyclopediaaddleader(t, 3, key, seasons, float(p.wins), false);
    encyclopediaaddleader(t, 4, key, seasons, float(p.losses), false);
    // Here the thirds become the tenths digit, in baseball notation: 200 innings and 2 thirds are
    // stored as 200.2, not 200.67, and printed with one decimal. This value is for ranking and
    // display and must not be used for rates.
    encyclopediaaddleader(t, 10, key, seasons, float(p.wholeInnings + p.thirds * 0.1), false);
    encyclopediaaddleader(t, 11, key, seasons, float(p.games), false);
    encyclopediaaddleader(t, 12, key, seasons, float(p.starts), false);
    encyclopediaaddleader(t, 13, key, seasons, float(p.complete), false);
    encyclopediaaddleader(t, 14, key, seasons, float(p.shutouts), false);
    encyclopediaaddleader(t, 15, key, seasons, float(p.saves), false);
    encyclopediaaddleader(t, 16, key, seasons, float(p.homeRuns), false);
}

// A null or empty filter lets any club through. Otherwise the three characters at position 7 of
// the key must equal the filter exactly, case included. This position holds the club in season and
// club keys, not in career keys, which is why the career helpers do not call it.
bool clubpasses(const UEncyclopediaStatsContext& c, const std::string& key) {
    return !c.club || !*c.club || enckey::part(key, 7, 3) == c.club;
}

// A career's two records.
void readcareer(const UEncyclopediaStatsContext& c, long offset, teamstextra& extra) {
    // A career is stored as one block: the team-style record first, the extra record right behind
    // it. kEncCareerRecord must cover the sizes of both, or the second copy reads past the buffer.
    uint8_t b[kEncCareerRecord];
    c.file->ReadAt(offset, b, sizeof b);
    std::memcpy(workstatt.b, b, sizeof workstatt.b);
    std::memcpy(extra.b, b + sizeof workstatt.b, sizeof extra.b);
}

void careerbatting(const UEncyclopediaStatsContext& c, const std::string& key, long offset) {
    teamstextra x{};
    readcareer(c, offset, x);
    // A career whose records were cleared (its key no longer arises) has
    // no season to rank.
    if (x.seasons() == 0) return;
    // Takes no arguments: the batting lines in teambatstats come from the record just placed in
    // workstatt, so this has to follow readcareer and precede the use of teambatstats.
    teambatleftright();
    const teambatrec& l = teambatstats;
    const teamst& t = workstatt;
    LeaderBatting b{double(l.line(tlb::kAtBats)), double(l.line(tlb::kHits)), double(l.line(tlb::kDoubles)),
              double(l.line(tlb::kTriples)), double(l.line(tlb::kHomeRuns)), double(l.line(tlb::kRbi)),
              double(l.line(tlb::kWalks)), double(l.line(tlb::kStrikeouts)), double(t.sacFlies()),
              double(t.sacHits()), double(t.hitByPitch()), double(t.catchersInterference()), double(x.games()),
              double(t.runs()), double(t.stolenBases()), double(x.longestStreak())};
    addbatting(*c.leaders, key, x.seasons(), b, c.minPA);
}

// The pitching twin of careerbatting: same record layout and the same skip for a cleared career,
// but the lines come from teampitchstats, and wins, starts and saves from the extra record.
void careerpitching(const UEncyclopediaStatsContext& c, const std::string& key, long offset) {
    teamstextra x{};
    readcareer(c, offset, x);
    if (x.seasons() == 0) return;
    teampitchleftright();
    const teampitchrec& l = teampitchstats;
    const teamst& t = workstatt;
    Pitching p{double(t.innings()), double(t.thirds()), double(t.earnedRuns()), double(x.wins()),
               double(x.losses()), double(l.line(tlp::kStrikeouts)), double(l.line(tlp::kWalks)),
               double(l.line(tlp::kHits)), double(l.line(tlp::kHomeRuns)), double(x.games()),
               double(x.gamesStarted()), double(x.completeGames()), double(x.shutouts()), double(x.saves())};
    addpitching(*c.leaders, key, x.seasons(), p, c.minIP);
}

void seasonbatting(const UEncyclopediaStatsContext& c, const std::string& key, long offset) {
    c.file->ReadAt(offset, workstatb.b, sizeof workstatb.b);
    const playerst& r = workstatb;
    // Records with a nonzero multiTeam are left out of the ranking, whatever the filters say. The
    // flag is in the record, so the read has to come first.
    if (r.multiTeam() != 0 || !clubpasses(c, key)) return;
    // The position filter is text holding a number, compared with the record's numeric position.
    // It applies to batting seasons; seasonpitching does not look at it.
    if (c.position && *c.position && r.position() != std::atoi(c.position)) return;
    // Both hands' lines at full width (the split line keeps 8 bits).
    LeaderBatting b{double(r.atBats()),
              double(r.hits()),
              double(r.doublesVsL() + r.doublesVsR()),
              double(r.triplesVsL() + r.triplesVsR()),
              double(r.homeRuns()),
              double(r.rbiVsL() + r.rbiVsR()),
              double(r.walks()),
              double(r.strikeouts()),
              double(r.sacFlies()),
              double(r.sacHits()),
              double(r.hitByPitch()),
              double(r.catchersInterference()),
              double(r.games()),
              double(r.runs()),
              double(r.steals()),
              double(r.longStreak())};
    // Zero seasons marks a single season, so the leader's name is taken from behind the year and
    // club in the key rather than from its second character.
    addbatting(*c.leaders, key, 0, b, c.minPA);
}

void seasonpitching(const UEncyclopediaStatsContext& c, const std::string& key, long offset) {
    c.file->ReadAt(offset, workstatp.b, sizeof workstatp.b);
    const playerst& r = workstatp;
    if (r.multiTeam() != 0 || !clubpasses(c, key)) return;
    Pitching p{double(r.innings()),      double(r.thirds()),          double(r.earnedRuns()),
               double(r.won()),          double(r.lost()),            double(r.strikeoutsPitched()),
               double(r.walksAllowed()), double(r.hitsAllowed()),     double(r.homeRunsAllowed()),
               double(r.games()),        double(r.starts()),          double(r.completeGames()),
               double(r.shutouts()),     double(r.saves())};
    addpitching(*c.leaders, key, 0, p, c.minIP);
}

// Ranks one club season in the 18 club lists. Unlike the player lists there is no minimum of
// playing time, and pitching counts such as hits and walks allowed rank lowest first.
void teamleaders(const UEncyclopediaStatsContext& c, const std::string& key, long offset) {
    if (!clubpasses(c, key)) return;
    c.file->ReadAt(offset, workstatt.b, sizeof workstatt.b);
    teambatleftright();
    teampitchleftright();
    const teamst& t = workstatt;
    const teambatrec& b = teambatstats;
    const teampitchrec& p = teampitchstats;
    const double ip = t.innings() + t.thirds() / 3.0;
    const float era = ip == 0 ? 0.0f : float(t.earnedRuns() * 9 / ip);
    const float diff = float(t.runs() - t.runsAllowed());
    // The index is the category number, so the rows must stay in the order of the club titles; the
    // flag says whether the lowest value leads.
    struct {
        float value;
        bool lower;
    } figures[kLeaderCategories] = {{float(t.won()), false},
                                    {float(t.lost()), false},
                                    {float(t.runs()), false},
                                    {float(b.line(tlb::kHits)), false},
                                    {float(b.line(tlb::kDoubles)), false},
                                    {float(b.line(tlb::kTriples)), false},
                                    {float(b.line(tlb::kHomeRuns)), false},
                                    {float(b.line(tlb::kWalks)), false},
                                    {leaderratio(b.line(tlb::kHits), b.line(tlb::kAtBats)), false},
                                    {era, true},
                                    {float(p.line(tlp::kHits)), true},
                                    {float(p.line(tlp::kStrikeouts)), false},
                                    {float(p.line(tlp::kWalks)), true},
                                    {float(t.shutouts()), false},
                                    {float(t.saves()), false},
                                    {float(p.line(tlp::kHomeRuns)), true},
                                    {diff, false},
                                    {diff, true}};
    // The run difference is entered twice, highest first in category 16 and lowest first in 17. A
    // club at -50 can enter only the second, since free places in the first count as 0. The -1
    // marks a club season, so no player name is read from the key.
    for (int k = 0; k < kLeaderCategories; ++k)
        encyclopediaaddleader(*c.leaders, k, key, -1, figures[k].value, figures[k].lower);
}

void teamtotals(const UEncyclopediaStatsContext& c, const std::string& key, long offset) {
    if (!clubpasses(c, key)) return;
    const std::string club = enckey::part(key, 7, 3);
    UEncyclopediaTeamTotal* entry = nullptr;
    // Clubs fill the table from the front without gaps, so the first free slot proves the club has
    // not been met yet and is claimed for it. The comparison ignores case.
    for (int i = 0; i < kTeamTotalEntries && !entry; ++i) {
        UEncyclopediaTeamTotal& e = c.totals[i];
        if (!e.team[0]) {
            std::snprintf(e.team, sizeof e.team, "%s", club.c_str());
            entry = &e;
        } else if (strcasecmp(e.team, club.c_str()) == 0) {
            entry = &e;
        }
    }
    // With all kTeamTotalEntries slots taken by other clubs, a further club is dropped without
    // notice.
    if (!entry) return;
    c.file->ReadAt(offset, workstatt.b, sizeof workstatt.b);
    teambatleftright();
    teampitchleftright();
    const teamst& t = workstatt;
    entry->wins += t.won();
    entry->losses += t.lost();
    entry->runs += t.runs();
    entry->runsAllowed += t.runsAllowed();
    // At bats and hits are summed instead of averages, so encyclopediatotalline can divide the
    // sums and weight each season by its size.
    entry->atBats += teambatstats.line(tlb::kAtBats);
    entry->hits += teambatstats.line(tlb::kHits);
    entry->oppAtBats += teampitchstats.line(tlp::kAtBats);
    entry->oppHits += teampitchstats.line(tlp::kHits);
    entry->homeRuns += teambatstats.line(tlb::kHomeRuns);
    entry->homeRunsAllowed += teampitchstats.line(tlp::kHomeRuns);
}

}  // namespace

void UEncyclopediaLeaders::Clear() { std::memset(entries, 0, sizeof entries); }

// Keeps a list sorted best first by inserting in place. The newcomer goes before the first
// strictly worse value, so equal values stay in order of arrival: 4 entered into 5, 4, 4 lands
// fourth. A value no better than the 15th is discarded.
void encyclopediaaddleader(UEncyclopediaLeaders& table, int category, const std::string& key, int seasons,
                           float value, bool lower) {
    if (category < 0 || category >= kLeaderCategories) return;
    UEncyclopediaLeader* list = table.entries[category];
    int place = -1;
    for (int i = 0; i < kLeaderPlaces && place < 0; ++i) {
        // A cleared place holds 0, which no positive value would beat in a lowest-first list.
        // Treating it as 32000 there lets the first entries in.
        const float there = lower && list[i].Empty() ? 32000.0f : list[i].value;
        if (lower ? there > value : there < value) place = i;
    }
    if (place < 0) return;
    // Runs from the bottom up so that no entry is overwritten before it is copied; the former 15th
    // falls off.
    for (int i = kLeaderPlaces - 1; i > place; --i) list[i] = list[i - 1];
    UEncyclopediaLeader& e = list[place];
    std::memset(&e, 0, sizeof e);
    // Career keys hold the initial at 1 and the last name from 2. Season keys hold year and league
    // at 1 to 6, club at 7 to 9, initial at 10 and last name from 11: "B2025NCABCJSmith" gives
    // 2025NC, ABC, J and Smith. Club keys stop after the club.
    if (seasons > 0) {
        e.seasons = seasons;
        e.initial = key.size() > 1 ? key[1] : ' ';
        std::snprintf(e.last, sizeof e.last, "%s", enckey::part(key, 2).c_str());
    } else {
        std::snprintf(e.year, sizeof e.year, "%s", enckey::part(key, 1, 6).c_str());
        std::snprintf(e.team, sizeof e.team, "%s", enckey::part(key, 7, 3).c_str());
        if (seasons == 0) {
            e.initial = key.size() > 10 ? key[10] : ' ';
            std::snprintf(e.last, sizeof e.last, "%s", enckey::part(key, 11).c_str());
        }
    }
    e.value = value;
}

void encyclopediastatskey(const char* rawKey, RWstoredValue value, void* context) {
    auto& c = *static_cast<UEncyclopediaStatsContext*>(context);
    if (!rawKey || !c.file) return;
    const std::string key = rawKey;
    const char kind = key.empty() ? 0 : key[0];
    switch (c.selector) {
        case ENC_TEAM_SEASONS: {
            if (kind != 'T' || !c.list || !c.abbreviation) return;
            if (enckey::upper(key).find(enckey::upper(c.abbreviation)) == std::string::npos) return;
            std::string item = std::string(c.abbreviation) + " " + enckey::part(key, 1);
            // Cuts the item to club, space, year and league: "ABC" and the key "T2025NCABC" give
            // "ABC 2025NCABC", then "ABC 2025NC". The min keeps a shorter text from being padded
            // with null characters.
            item.resize(std::min<size_t>(item.size(), 10));
            auto* s = new UPlayerNameString(item.c_str());
            // The list takes over an inserted item; one that equals an item already held is
            // deleted here, or it would leak.
            if (c.list->contains(s)) delete s;
            else c.list->insert(s);
            return;
        }
        case ENC_CAREER_BATTING:
            if (kind == '1') careerbatting(c, key, value);
            return;
        case ENC_CAREER_PITCHING:
            if (kind == '2') careerpitching(c, key, value);
            return;
        case ENC_SEASON_BATTING:
            if (kind == 'B' && c.leaders) seasonbatting(c, key, value);
            return;
        case ENC_SEASON_PITCHING:
            if (kind == 'P' && c.leaders) seasonpitching(c, key, value);
            return;
        case ENC_TEAM_LEADERS:
            if (kind == 'T' && c.leaders) teamleaders(c, key, value);
            return;
        case ENC_TEAM_TOTALS:
            if (kind == 'T' && c.totals) teamtotals(c, key, value);
            return;
        default: return;
    }
}

const char* encyclopediacategorytitle(int family, int category) {
    if (family < 0 || family > 2 || category < 0 || category >= kLeaderCategories) return "";
    return kTitles[family][category];
}

int encyclopediacategorydecimals(int family, int category) {
    if (family < 0 || family > 2 || category < 0 || category >= kLeaderCategories) return 0;
    return kDecimals[family][category];
}

// Builds the lines from the top place down and stops at the first free place or at a tie reaching
// the 15th. Category is checked here because it indexes the table; a family out of range merely
// prints without decimals.
std::vector<std::string> encyclopedialeaderlines(const UEncyclopediaLeaders& table, int family, int category,
                                                 bool players) {
    std::vector<std::string> out;
    if (category < 0 || category >= kLeaderCategories) return out;
    const UEncyclopediaLeader* list = table.entries[category];
    char format[16], text[64];
    // Builds the number format at run time: 3 decimals make "%4.3f ", 0 make "%4.0f ".
    std::snprintf(format, sizeof format, "%%4.%df ", encyclopediacategorydecimals(family, category));
    const char* who = players ? "PLAYERS" : "TEAMS";
    // A tie counts only when the 15th place is taken: a list that ends
    // early ends at its first empty place, so a leader of 0.00 in a
    // lower-is-better list is shown rather than taken for a tie with the
    // empty places.
    const bool full = !list[kLeaderPlaces - 1].Empty();
    for (int i = 0; i < kLeaderLinesShown; ++i) {
        std::snprintf(text, sizeof text, format, double(list[i].value));
        // An average or a percentage below one prints without its leading
        // zero, as every other report prints it (" .319", the columns kept).
        if (encyclopediacategorydecimals(family, category) == 3 && std::strncmp(text, "0.", 2) == 0) text[0] = ' ';
        const std::string value = fittedtext(text, 8);
        if (list[i].Empty()) {
            if (i == 0) out.push_back(std::string(8, ' ') + "NO " + who + " QUALIFY");
            break;
        }
        // Being sorted, the list holds this value from here through the 15th place, so more share
        // it than can be shown. If places 13 to 15 hold 40, twelve leaders print and one tie line
        // follows. Stored floats are compared: .3194 and .3191 print alike but do not tie. A tie
        // at 0 below first place ends the list without a line.
        if (full && list[i].value == list[kLeaderPlaces - 1].value) {
            if (i == 0 && players) out.push_back(value + "TIED BY MULTIPLE PLAYERS");
            else if (i == 0 && list[i].value == 0) out.push_back(std::string(8, ' ') + "NO " + who + " QUALIFY");
            else if (i == 0) out.push_back(value + "TIED BY MANY " + who);
            else if (list[i].value != 0) out.push_back(value + "TIED BY MULTIPLE " + who);
            break;
        }
        std::string line = value;
        if (players) {
            // The last name holds at most 16 characters, which with initial and period fills the
            // 18-character column exactly.
            std::snprintf(text, sizeof text, "%c.%s", list[i].initial ? list[i].initial : ' ', list[i].last);
            line += fittedtext(text, 18);
        }
        if (list[i].seasons > 0) std::snprintf(text, sizeof text, "%d seasons", list[i].seasons);
        else std::snprintf(text, sizeof text, "%s %s", list[i].year, list[i].team);
        out.push_back(line + text);
    }
    return out;
}

std::string encyclopediatotalline(const char* lead, const UEncyclopediaTeamTotal& t) {
    char line[160];
    // "%4.3f" prints five characters for a ratio, so the fractions start at columns 8+8+5 = 21,
    // 21+5+8+7+5+1 = 47 and 52, the offsets blanked below. Changing a width means changing those
    // too. With 95 wins and 67 losses, 0.586 becomes " .586".
    std::snprintf(line, sizeof line, "%-8.8s%8ld%5ld%4.3f%8ld%7ld%5ld %4.3f%4.3f%7ld%6ld", lead ? lead : "", long(t.wins),
                  long(t.losses), double(leaderratio(t.wins, t.wins + t.losses)), long(t.runs), long(t.runsAllowed),
                  long(t.runs - t.runsAllowed), double(leaderratio(t.hits, t.atBats)), double(leaderratio(t.oppHits, t.oppAtBats)),
                  long(t.homeRuns), long(t.homeRunsAllowed));
    std::string s = line;
    // The leading zero of each fraction goes; a whole 1.000 keeps its 1.
    for (size_t at : {size_t(21), size_t(47), size_t(52)})
        if (at < s.size() && s[at] == '0') s[at] = ' ';
    return s;
}
