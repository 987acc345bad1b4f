/*
 * Scores the league's players for the season's awards and prints the voting tables.
 * awardsvotingreport loads one club after another into side 0's records; awardclubplayers puts
 * each player into the work records workstatp or workstatb, with workstatm and Tremmick beside
 * them, and the two bucket functions turn those into scores ranked in leagueleader. Because they
 * take the player from these globals, the globals must be filled before each call. For the whole
 * league a second pass adds traded players not yet ranked. awardtablesprint comes last, as it
 * rescales and rearranges the table in place before printing.
 */
#include "ui/stats/awards_report.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/award_leaders.h"
#include "host/clubs.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/log_records.h"
#include "host/report_lines.h"
#include "host/report_printers.h"
#include "host/traded_stats.h"
#include "host/text_forms.h"
#include "ui/stats/game_log_file.h"

namespace {

constexpr const char* kScheduleMissing = "Error opening schedule file!";
constexpr const char* kScheduleDamaged = "Disk error occured reading schedulef file!";
constexpr const char* kDuringGame = "Awards voting is not available while a game is on";

// The leader table's rows as this report fills them.
enum Bucket : int {
    // The position buckets start at 10, 20 and 30 so that a bucket's last digit is the position;
    // printselections depends on this.
    kAverage = 0,
    kAwardsReportHomeRuns = 1,
    kRbi = 2,
    kWins = 3,
    kAwardsReportSaves = 4,
    kEra = 5,
    kStreak = 6,
    kMvp = 7,
    kPitching = 8,
    kRelief = 9,
    kPositionValue = 10,   // + position 1..9
    kFielding = 20,        // + position 1..6
    kOutfield = 27,        // the outfielders together, split over 27..29 at the end
    kSlugger = 30,         // + position 1..9
    kBatterValue = 40,
    kPitcherValue = 41,
};
constexpr int kPitcherPosition = 1, kCatcher = 2, kLastInfield = 6, kRightField = 9;
// The putouts a fielder needs per 162 club games, by position 1..9.
constexpr int kPutoutsNeeded[10] = {0, 10, 400, 500, 120, 40, 120, 90, 120, 90};
// Misc fielding block figures.
constexpr int kPutouts = 3, kAssists = 4, kErrors = 5;
constexpr int kRelieving = 1;   // the reliever's half of a starter/reliever pair
constexpr int kShown = 5;       // award entries printed
constexpr int kAwardsReportColumn = 40;     // where a two-column line's right cell starts

}  // namespace

miscst workstatm;

namespace {

// The club the traded pass credits the player being scored to; below 0
// the current club.
int tradedclub = -1;

// Ranks a score of the player of record p under his club.
void rank(const playerst& p, int bucket, double score, int order = 1) {
    // Clubs are stored one higher than their slot, and leadercell takes the one off again.
    const int slot = tradedclub >= 0 ? tradedclub : currentteam[0];
    bucketleader(slot + 1, bucket, p.multiTeam(), p.initial(), p.lastName().c_str(), float(score), order);
}

double awardratio(double a, double b) { return b != 0 ? a / b : 0.0; }

// A club's share of a player's value: better clubs' players a little more.
double clubfactor(int won, int lost) { return won + lost == 0 ? 0.5 : (won + 100.0) / (won + lost + 200.0); }

bool insubleague(int club, int subleague) {
    // 0 stands for the whole league. A club whose division is outside 1..10 belongs to no
    // subleague.
    if (subleague == 0) return true;
    const int division = leagueinfo.team(club)->division();
    return division >= 1 && division <= 10 && leagueinfo.b[league::kDivisionSubleague + division - 1] == subleague;
}

// The date of the last day with a game played, from the schedule file:
// false (after the message) when the file is missing or damaged; an empty
// text when no day has been played.
bool lastplayeddate(std::string& date) {
    date.clear();
    FILE* f = dfopen(&RosterDirectory, (std::string(currentleague) + ".SCH").c_str(), "rb");
    if (!f) {
        errormessage(kScheduleMissing);
        return false;
    }
    int last = -1;
    for (int d = 0; d < sched::kDays; ++d) {
        // Looks one byte ahead: a file that ends between days is simply a shorter schedule, while
        // one that breaks off inside a day fails in IO_SCH and counts as damaged.
        const int c = std::fgetc(f);
        if (c == EOF) break;
        std::ungetc(c, f);
        if (!IO_SCH(f, &legschedule, IO_READ)) {
            errormessage(kScheduleDamaged);
            std::fclose(f);
            return false;
        }
        for (int g = 0; g < sched::kSlots; ++g)
            if (!legschedule.empty(g) && legschedule.status(g) >= 2) last = d;
    }
    std::fclose(f);
    // The votes are cast the day after the last day played.
    if (last >= 0 && figurescheduleday(last + 1)) {
        char text[40];
        std::snprintf(text, sizeof text, "Date: %d/%d/%d", mm, dd, yy);
        date = text;
    }
    return true;
}

std::string title(int subleague, const std::string& date) {
    char name[league::kNameSize + 1] = {};
    if (subleague == 0) leagueinfo.name(name, sizeof name);
    else if (subleague <= leagueinfo.b[league::kSubleagues] && subleague <= 6)
        le::gettext(leagueinfo.b, league::subleagueNameAt(subleague - 1), 21, name, sizeof name);
    char text[120];
    std::snprintf(text, sizeof text, "AWARDS VOTING FOR %d %s", leagueinfo.year(), name);
    std::string out = text;
    if (!date.empty()) {
        out.resize(63, ' ');
        out += date;
    }
    return out;
}

// Reads four bits as a signed number: 7 stays 7, 8 becomes -8 and 15 becomes -1.
int signednibble(int v) { return v >= 8 ? v - 16 : v; }

// The card of the club's (side 0's) player with that card number.
const newplayer* awardcardof(bool pitcher, int number) {
    if (number == 0) return nullptr;
    const int n = pitcher ? std::min<int>(totpitch[0], kPitchers) : std::min<int>(totbat[0], kBatters);
    for (int i = 0; i < n; ++i) {
        const newplayer& c = pitcher ? newpitcher[0][i] : newbatter[0][i];
        if (c.code() == number) return &c;
    }
    return nullptr;
}

void readmisc(UGameLogFile& log, const playerst& p) {
    log.Find(gamelogkey(gamelogkind(p, true), p), workstatm.b, sizeof workstatm.b);
}

// The name text the traded pass compares: the initial and the last name,
// cut or padded with blanks to 11 characters.
std::string nametext(int initial, const std::string& last) {
    std::string t = std::string(1, char(initial)) + last;
    t.resize(11, ' ');
    return t;
}

bool rankedalready(const playerst& p, bool pitcher) {
    static const int kPitcherBuckets[] = {kWins, kAwardsReportSaves, kEra, kPitching, kRelief, kFielding + kPitcherPosition};
    auto pitcherbucket = [](int b) {
        for (int k : kPitcherBuckets)
            if (k == b) return true;
        return false;
    };
    const std::string mine = nametext(p.initial(), p.lastName());
    for (int b = 0; b < kLeaderBuckets; ++b) {
        if (pitcherbucket(b) != pitcher) continue;
        for (const LEADR& e : leagueleader[b])
            if (e.filled() && strcasecmp(nametext(e.initial(), e.lastName()).c_str(), mine.c_str()) == 0) return true;
    }
    return false;
}

// ---- the printed tables

std::string withcommas(long n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    // Works from the right, so a comma does not shift the places still to come: 1234567 becomes
    // 1234,567 and then 1,234,567.
    for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(size_t(at), 1, ',');
    if (n < 0) digits.insert(0, 1, '-');
    return digits;
}

// initial "." last name "(club) ", then the count in blue when there is one.
std::string leadercell(const LEADR& e, bool counted, long count) {
    if (!e.filled()) return {};
    std::string last = e.lastName();
    last = trimmedright(last);
    char club[8] = "***";
    if (e.club() >= 1 && e.club() <= league::kMaxTeams) leagueinfo.team(e.club() - 1)->abbrev(club, sizeof club);
    std::string out(1, char(e.initial()));
    out += '.';
    out += last;
    out += '(';
    out += club;
    out += ") ";
    if (counted) {
        out += "[4]";
        out += withcommas(count);
        out += "[0]";
    }
    return out;
}

std::string columns(std::string left, const std::string& right) {
    char text[kPickHoldWidth * 2] = {};
    std::snprintf(text, sizeof text, "%s", left.c_str());
    colorstrsetsz(text, kAwardsReportColumn, sizeof text);
    return std::string(text) + right;
}

std::string positionlabel(const char* text) {
    char label[16];
    std::snprintf(label, sizeof label, "[1]%-2s", text);
    colorstrsetsz(label, 3, sizeof label);
    return std::string(label) + "[0]";
}

// Points of a ballot: some places weighed down, then the five scaled to
// the total (left as they are when they add up to nothing).
void ballot(int bucket, int first, const std::vector<double>& weights, double total) {
    LEADR* row = leagueleader[bucket];
    for (size_t i = 0; i < weights.size() && first + int(i) < kLeaderEntries; ++i)
        row[first + i].set_score(float(row[first + i].score() * weights[i]));
    double sum = 0;
    for (int i = 0; i < kShown; ++i) sum += row[i].score();
    if (sum == 0) return;
    // With scores 40, 30, 20, 10 and 0 and a total of 290, the sum is 100 and the places become
    // 116, 87, 58, 29 and 0.
    for (int i = 0; i < kShown; ++i) row[i].set_score(float(row[i].score() * total / sum));
}

// The three best outfielders win, whatever their positions: the ranked
// outfielders dealt over the three outfield rows in turn.
void splitoutfield() {
    LEADR ranked[6];
    // The ranking is copied out first because its own bucket is one of the three rows cleared
    // below.
    for (int i = 0; i < 6; ++i) ranked[i] = leagueleader[kOutfield][i];
    LEADR empty;
    std::memset(empty.b, 0, sizeof empty.b);
    for (int b = kOutfield; b <= kOutfield + 2; ++b)
        for (LEADR& e : leagueleader[b]) e = empty;
    // Ranks 0, 1 and 2 become the winners of rows 27, 28 and 29, and ranks 3, 4 and 5 their
    // runners-up.
    for (int i = 0; i < 6; ++i) leagueleader[kOutfield + i % 3][i / 3] = ranked[i];
}

// The fans' votes for the season so far.
struct FanVotes {
    double base = 0;       // F
    double fraction = 0;   // s
};

FanVotes fanvotes() {
    FanVotes v;
    // The season's year: the league key starts with it.
    int year = std::atoi(std::string(currentleague, strnlen(currentleague, 4)).c_str());
    // A key without a usable leading year is counted as 2000, which makes the base 4412167 + 4 *
    // 20618 = 4494639.
    if (year < 1940 || year > 2100) year = 2000;
    v.base = 4412167.0 + 20618.0 * (year - 1996);
    int clubs = 0;
    for (int d = 1; d <= 10; ++d) clubs += leagueinfo.b[league::kDivisionTeams + d];
    const int perClub = leagueinfo.b[league::kGamesPerTeam] ? leagueinfo.b[league::kGamesPerTeam] : 162;
    // Two clubs share each game: 30 clubs with 162 games make 2430. After 1215 of them the
    // fraction is 0.5.
    const long scheduled = long(clubs) * perClub / 2;
    v.fraction = scheduled ? double(leaguestats.gamesPlayed()) / scheduled : 0.0;
    return v;
}

long batvotes(const FanVotes& f, double v) {
    // The leader's own score makes under equal to it, so he gets base * fraction; half his score
    // gives 0.5 / 2, a quarter of that. A divisor of 0, as with an empty table, gives no votes.
    const double leader = leagueleader[kBatterValue][0].score(), under = 3 * leader - 2 * v;
    return under > 0 ? long(f.base * f.fraction * v / under) : 0;
}

long pitchvotes(const FanVotes& f, double v) {
    // Falls off more gently than the batters' formula: half the leader's score still brings a
    // third of his votes.
    const double leader = leagueleader[kPitcherValue][0].score(), under = 2 * leader - v;
    return under > 0 ? long(f.base * (0.96 * f.fraction) * v / under) : 0;
}

void printallstars() {
    // Unused lines must start with a zero byte, as the printing loop at the end stops at the first
    // empty one.
    std::memset(PickHold, 0, sizeof PickHold);
    const FanVotes fans = fanvotes();
    int n = 0;
    auto hold = [&n](const std::string& text) {
        if (n < kPickHoldLines) std::snprintf(PickHold[n++], kPickHoldWidth, "%s", text.c_str());
    };
    for (int p = 0; p <= kRightField; ++p) {
        const LEADR* row = leagueleader[kPositionValue + p];
        // A position is printed only with a runner-up who has a score; a winner alone is left out.
        if (row[1].score() == 0) continue;
        hold(columns(positionlabel(position[p]) + leadercell(row[0], true, batvotes(fans, row[0].score())),
                     leadercell(row[1], true, batvotes(fans, row[1].score()))));
    }
    const LEADR* pitchers = leagueleader[kPitcherValue];
    auto pitchercell = [&](int i) {
        const long votes = pitchvotes(fans, pitchers[i].score());
        return votes < 100 ? std::string() : leadercell(pitchers[i], true, votes);
    };
    for (int i = 0; i < 12; i += 2)
        hold(columns((i == 0 ? "[1]Pi [0]" : "   [0]") + pitchercell(i), pitchercell(i + 1)));
    for (int i = 0; i < kPickHoldLines && PickHold[i][0]; ++i) reportline(PickHold[i]);
}

void printselections(const char* heading, int firstBucket, int lastBucket) {
    reportblank();
    reportline(heading, 1);
    reportline(columns("WINNER", "RUNNER UP"), 1);
    for (int b = firstBucket; b <= lastBucket; ++b) {
        const LEADR* row = leagueleader[b];
        if (row[1].score() == 0) continue;
        const int p = b % 10;
        // Rows 27 to 29 hold outfielders of mixed positions after splitoutfield, so their last
        // digit is not a position.
        const char* label = b >= kOutfield && b < kSlugger ? "OF" : position[p];
        reportline(columns(positionlabel(label) + leadercell(row[0], false, 0), leadercell(row[1], false, 0)));
    }
}

}  // namespace

// Scores the pitcher in workstatp, with his fielding taken from workstatm. games is the club's
// games played and sets the minimums; grade is the fielding figure of his card, where lower scores
// better.
void awardpitcherbuckets(float games, int won, int lost, int grade) {
    const playerst& p = workstatp;
    // pitchstats is read just below, so this call must come first for each pitcher.
    pitchleftright();
    const double k = pitchstats.strikeouts(), h = pitchstats.hits();
    const double ip = p.innings() + p.thirds() / 3.0;
    rank(p, kWins, p.won());
    rank(p, kAwardsReportSaves, p.saves());
    // One inning per club game is the minimum. A lower average is better, hence the order argument
    // 0.
    if (ip >= games && ip != 0) rank(p, kEra, 9.0 * p.earnedRuns() / ip, 0);
    // For example 200 strikeouts, 18 wins, 8 losses, 220 innings and 190 hits without save
    // chances: 5 + 18 - 4 + 22 - 19 = 22, times 25 is 550.
    double value = 25 * (0.025 * k + p.won() + 0.5 * p.saves() - 0.5 * (p.saveOpportunities() - p.saves()) -
                         0.5 * p.lost() + 0.1 * ip - 0.1 * h);
    if (value < 0) value = 0;
    rank(p, kPitcherValue, value);
    // The factor is 190 / 350 = 0.543 for a 90-60 club and 160 / 350 = 0.457 for a 60-90 one.
    rank(p, kPitching, clubfactor(won, lost) * value);
    const int po = workstatm.field(kPitcherPosition, kPutouts), a = workstatm.field(kPitcherPosition, kAssists),
              e = workstatm.field(kPitcherPosition, kErrors);
    // The figure is 10 / 162 rounded, ten putouts over a full season: 6 in 81 games are enough and
    // 4 are not.
    if (games > 0 && float(po) / games >= 0.0617284f) {
        // Grades 1 and 2 count alike as 2, worth 45 points; each step beyond costs 15, down to 0
        // at grade 5.
        const int g = grade < 3 ? 2 : grade;
        rank(p, kFielding + kPitcherPosition, 80 * awardratio(p.pitOuts(), p.pitChances()) + 20 * awardratio(po + a, po + a + e) +
                                                   5 * (2 * p.pitOuts() - p.pitChances()) + 15 * (5 - g));
    }
    // 30 saves with 5 relief wins, 4 losses and 6 blown saves make 90 + 2 * (5 - 4 - 6) = 80.
    const int relief = 3 * p.saves() + 2 * (workstatm.wins(kRelieving) - workstatm.losses(kRelieving) -
                                            workstatm.blownSaves());
    rank(p, kRelief, relief);
}

void awardbatterbuckets(float games, int arm, int won, int lost, int range) {
    const playerst& b = workstatb;
    batleftright();
    const int ab = batstats.atBats(), h = batstats.hits(), d = batstats.doubles(), t = batstats.triples(),
              hr = batstats.homeRuns(), rbi = batstats.rbi();
    // The caller has put the sum of walksVsL and walksVsR here; it is not taken from workstatb.
    const int bb = Tremmick;
    const int pa = b.sacFlies() + b.sacHits() + ab + b.catchersInterference() + b.hitByPitch() + bb;
    const double perGame = games > 0 ? pa / double(games) : 0.0;
    // The average needs 3.1 appearances per club game, which is 503 over 162 games; the totals and
    // the streak below have no minimum.
    if (perGame >= 3.1 && ab != 0) rank(b, kAverage, double(h) / ab);
    rank(b, kAwardsReportHomeRuns, hr);
    rank(b, kRbi, rbi);
    rank(b, kStreak, b.currentStreak());
    const int p = b.position();
    // Catchers get by with four fifths of the usual minimum, 402 appearances in 162 games. Below
    // it a batter has no part in the value, fielding and slugger buckets.
    if (perGame < (p == kCatcher ? 2.48 : 3.1)) return;
    // An extra-base hit is in h already, so a double is worth 2, a triple 3 and a home run 5. Thus
    // 150 hits with 30 doubles, 5 triples and 20 home runs start at 150 + 30 + 10 + 80 = 270.
    const double value = h + d + 2 * t + 4 * hr + 0.75 * bb + 0.307692307692 * rbi + 0.25 * b.steals() + b.longStreak() +
                         0.4 * (2 * b.totalOuts() - b.totalChances());
    if (p >= 1 && p <= kRightField) rank(b, kPositionValue + p, value);
    rank(b, kBatterValue, value);
    rank(b, kMvp, clubfactor(won, lost) * value);
    if (p < 1 || p > kRightField) return;
    const int po = workstatm.field(p, kPutouts), a = workstatm.field(p, kAssists), e = workstatm.field(p, kErrors);
    // The factor is 1 / 162 rounded, so the need shrinks with the games played: position 6 needs
    // 120 in a full season and 75 after 100 games.
    if (games > 0 && float(po) / games >= float(kPutoutsNeeded[p]) * 0.00617284f) {
        // Lower is better: ranges up to 2 add 9 points, 3 adds 6 and 5 none. A negative arm raises
        // the score because it is subtracted.
        const int r = range < 3 ? 2 : range;
        const double score = 80 * awardratio(b.totalOuts(), b.totalChances()) + 20 * awardratio(po + a, po + a + e) +
                             0.2 * (2 * b.totalOuts() - b.totalChances()) - arm + 3 * (5 - r);
        rank(b, p <= kLastInfield ? kFielding + p : kOutfield, score);
    }
    rank(b, kSlugger + p, h + d + 2 * t + 5 * hr + 0.5 * bb + rbi);
}

void awardclubplayers(UGameLogFile& log, int club, int subleague, float games, int won, int lost) {
    if (club < 0 || club >= league::kMaxTeams || !insubleague(club, subleague)) return;
    currentteam[0] = uint8_t(club);
    const int count = playerstats[0].count();
    for (int i = 0; i < count; ++i) {
        const playerst rec = *playerstats[0].entry(i);
        readmisc(log, rec);
        if (subleague == 0 && rec.status() != 'A') continue;
        const bool pitcher = rec.isPitcher();
        const newplayer* card = awardcardof(pitcher, statcardno[0][i]);
        playerst traded;
        if (pitcher) {
            const int grade = card ? card->b[card::kPitcherField] : 3;
            workstatp = rec;
            if (rec.multiTeam()) {
                if (subleague != 0 && !subleaguetradedfind(1)) continue;
                if (subleague == 0 && readtradednumber(rec.multiTeam(), &traded)) workstatp = traded;
            }
            awardpitcherbuckets(games, won, lost, grade);
            continue;
        }
        int range = 3, arm = 0;
        if (card) {
            const int slot = card->b[card::kFieldSlots];
            // The byte holds a position in its high half and a range in the low three bits: 0x62
            // is range 2 at position 6. It counts only when that is the position in his record;
            // otherwise the range stays 3.
            if (((slot >> 4) & 0x0f) == rec.position()) range = slot & 7;
            // One byte carries two arms, the catcher's in the low half and the outfielder's in the
            // high half; other positions keep 0.
            if (rec.position() == kCatcher) arm = signednibble(card->b[card::kArms] & 0x0f);
            else if (rec.position() >= 7 && rec.position() <= kRightField)
                arm = signednibble((card->b[card::kArms] >> 4) & 0x0f);
        }
        workstatb = rec;
        if (rec.multiTeam()) {
            if (subleague != 0 && !subleaguetradedfind(0)) continue;
            // Ranked once: with the club his season record names.
            if (subleague == 0 && readtradednumber(rec.multiTeam(), &traded)) {
                if (strcasecmp(traded.abbrev().c_str(), rec.abbrev().c_str()) != 0) continue;
                workstatb = traded;
            }
        }
        Tremmick = workstatb.walksVsL() + workstatb.walksVsR();
        awardbatterbuckets(games, arm, won, lost, range);
    }
}

void awardtradedpass(int subleague, float averageGames) {
    if (subleague != 0) return;
    UGameLogFile log;
    std::vector<playerst> all(255);
    const int n = readalltradedstats(all.data(), int(all.size()));
    for (int i = 0; i < n; ++i) {
        const playerst& rec = all[size_t(i)];
        const bool pitcher = rec.isPitcher();
        workstatb = rec;
        if (pitcher) workstatp = rec;
        readmisc(log, rec);
        // A player the club pass already placed is skipped, or he could take a second place.
        if (rankedalready(rec, pitcher)) continue;
        // His club: the one his record names, else the last club scored.
        int club = currentteam[0];
        for (int c = 0; c < league::kMaxTeams; ++c) {
            char abbrev[8] = {};
            leagueinfo.team(c)->abbrev(abbrev, sizeof abbrev);
            if (leagueinfo.team(c)->inUse() && strcasecmp(abbrev, rec.abbrev().c_str()) == 0) club = c;
        }
        tradedclub = club;
        if (pitcher) {
            // No single club's record is used here: won and lost of 0 make clubfactor 0.5, and
            // grade 3 is the value for a missing card.
            awardpitcherbuckets(averageGames, 0, 0, 3);
        } else {
            Tremmick = rec.walksVsL() + rec.walksVsR();
            awardbatterbuckets(averageGames, 0, 0, 0, 3);
        }
        tradedclub = -1;
    }
}

void awardtablesprint(int) {
    LEADR* mvp = leagueleader[kMvp];
    LEADR* pitching = leagueleader[kPitching];
    // Doubling has to come before the pitcher is compared: with pitching scores of 400 and 300 he
    // stands at 540 and passes a batter who had 260, now 520.
    for (int i = 0; i < kShown; ++i) mvp[i].set_score(mvp[i].score() * 2);
    // A runaway pitching leader is a most valuable player candidate too.
    if (pitching[1].score() + 75 < pitching[0].score()) {
        const double v = 1.35 * pitching[0].score();
        if (v > mvp[0].score())
            bucketleader(pitching[0].club(), kMvp, 0, pitching[0].initial(), pitching[0].lastName().c_str(), float(v), 1);
    }
    // Index 3 is the fourth place: places 4, 5 and 6 are weighed down, and the first five then
    // share 1200 points.
    ballot(kMvp, 3, {0.6, 0.4, 0.3}, 1200);
    ballot(kPitching, 2, {0.9, 0.5, 0.2, 0.1}, 290);
    splitoutfield();

    reportblank();
    reportline(columns("MVP AWARD", "ORLAN TEVIS AWARD"), 1);
    for (int i = 0; i < kShown; ++i)
        reportline(columns(leadercell(mvp[i], true, long(mvp[i].score())), leadercell(pitching[i], true, long(pitching[i].score()))));

    reportblank();
    reportline("ALL-STAR SELECTIONS BY POSITION", 1);
    printallstars();

    printselections("GOLD GLOVE SELECTIONS BY POSITION", kFielding + 1, kOutfield + 2);
    printselections("SILVER SLUGGER SELECTIONS BY POSITION", kSlugger + 2, kSlugger + kRightField);

    reportblank();
    reportline("CALMORA FIREMAN RELIEF AWARD", 1);
    const LEADR* relief = leagueleader[kRelief];
    if (relief[1].score() != 0)
        for (int i = 0; i < kShown; ++i) reportline(leadercell(relief[i], true, long(relief[i].score())));
    reportblank();
}

void awardsvotingreport(int subleague) {
    // The clubs are loaded into the game's own records.
    if (duringgame) {
        reportline(kDuringGame);
        return;
    }
    UGameLogFile log;
    if (!readleaguestats(0)) return;
    std::string date;
    if (leagueinfo.started() && !lastplayeddate(date)) return;
    reportline(title(subleague, date), 1);

    std::memset(leagueleader, 0, sizeof leagueleader);
    // Has to run before the clubs are scored, because subleaguetradedfind is asked during that
    // loop.
    subleaguetradedtotals(subleague);
    double totalGames = 0;
    int clubs = 0;
    for (int club = 0; club < league::kMaxTeams; ++club) {
        if (!leagueclubplayedany(club)) continue;
        currentteam[0] = uint8_t(club);
        if (!readroster(0)) return;
        if (!opencloseteamstats(0)) return;
        if (!readwriteteamstats(0, 0, club)) {
            opencloseteamstats(3);
            return;
        }
        opencloseteamstats(3);
        const teamst record = teamstats[0];
        if (!readplayerstats(10)) continue;
        determinestatcardno(0);
        totalGames += record.gamesPlayed();
        ++clubs;
        awardclubplayers(log, club, subleague, float(record.gamesPlayed()), record.won(), record.lost());
    }
    // The average stands in for the games of a traded player's club: two clubs with 80 and 82
    // games give 81.
    awardtradedpass(subleague, clubs ? float(totalGames / clubs) : 0.0f);
    reportblank();
    awardtablesprint(subleague);
}
