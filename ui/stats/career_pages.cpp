// The CAREER tabs of the player and club notebooks, read from the league's
// encyclopedia (its season lists, season records and career totals) with
// the current season from the notebook's statistics record. The file is
// opened only while the pages are built: the other copy's notebook may
// want it too. Every offset read from the file is checked before it is
// used; a season whose offset is not inside the file is left out.
#include "ui/stats/career_pages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "host/clubs.h"
#include "host/encyclopedia.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/league_records.h"
#include "platform/pwr/environment.h"
#include "platform/rw/rwcollect.h"
#include "platform/rw/rwordered.h"
#include "ui/kit/chart_view.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/report_box.h"
#include "ui/kit/string_collection.h"
#include "ui/kit/string_helpers.h"
#include "ui/stats/notebook_pages.h"
#include "ui/stats/player_notebook.h"
#include "ui/stats/team_notebook.h"

namespace {

// placecareerlist finds the tab by comparing page titles with this text, so both builders pass
// this constant as the title of their left page.
constexpr const char* kCareerTab = "CAREER";

// The league's encyclopedia in the statistics folder, when the league names
// one and it is there (a missing file is not made).
std::unique_ptr<enc::File> openencyclopediafile(char* fileName, size_t size) {
    // Nine bytes hold the eight characters of the league's field and the closing zero.
    char name[9] = {};
    le::gettext(leagueinfo.b, league::kEncyclopedia, 8, name, sizeof name);
    const std::string base = host::encyclopedia_file(name);
    if (base.empty()) return nullptr;
    SelectDirectory(&StatsDirectory);
    // The name is handed back before the file is looked for, so the caller's buffer is filled even
    // when nullptr is returned below.
    if (fileName) std::snprintf(fileName, size, "%s", base.c_str());
    const std::string path = std::string(StatsDirectory.path) + "/" + base;
    std::error_code ec;
    // With an error_code the test does not throw: a path that cannot be examined counts as no
    // file.
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    auto file = std::make_unique<enc::File>(path);
    if (!file->ok()) return nullptr;
    return file;
}

// The year at the start of the league's name ("1998AL" gives 1998).
int currentyear() { return std::atoi(std::string(currentleague, strnlen(currentleague, 4)).c_str()); }

// Value labels top to bottom, trimmed: the first text, then the format for
// each of the next ten values.
std::vector<std::string> valuelabels(const char* first, const char* format, double from, double step) {
    std::vector<std::string> out;
    char text[16];
    if (first) out.push_back(first);
    // Eleven labels come out either way. With "10+", from 9 and step 1 they run 10+, 9.0, 8.0 down
    // to 0.0; without a first text, from 1.0 and step 0.1 they run 1.0 down to 0.0.
    for (int k = first ? 1 : 0; k <= 10; ++k) {
        std::snprintf(text, sizeof text, format, from - step * (k - (first ? 1 : 0)));
        trimright(text);
        out.push_back(text);
    }
    return out;
}

// An RWOrdered does not delete the objects it points to when it goes out of scope, so both lists
// are emptied with clearAndDestroy once PlotLine has returned.
void plotlabels(UChartView* chart, const std::vector<std::string>& values, const std::vector<std::string>& years) {
    RWOrdered valueLabels, yearLabels;
    appendtexts(valueLabels, values);
    appendtexts(yearLabels, years);
    chart->PlotLine(valueLabels, yearLabels, kBlack);
    valueLabels.clearAndDestroy();
    yearLabels.clearAndDestroy();
}

// The right page's list, off the screen until its tab is turned to.
UReportBox* careerlist(PWR_CSubview* page, const PWR_CFont& fixed, const char* heading) {
    // placecareerlist uses the same rectangle to park the list of a tab that is not current. It
    // also gives the list its real size, so the list stays out of view until that function has
    // run.
    auto* list = new UReportBox(page, PWR_CRect(-2000, -2000, -1990, -1990));
    // Scroll bars both ways: a season's line is wider than the page.
    list->IReportBox(nullptr, 1, 1, 1, UCMD_NULL, UCMD_NULL, 1, 0, 0);
    list->SetFont(fixed);
    // The list's present environment is the starting point, so only the two colours set here
    // differ from it.
    PWR_CEnvironment env = list->GetEnvironment();
    env.SetColor(PWR_CEnvironment::BACK, COLOR_WHITE);
    env.SetColor(PWR_CEnvironment::FORE, COLOR_BLACK);
    list->SetEnvironment(env);
    list->AddLine(heading, 1);
    return list;
}

// Two bars, a value and the one it is set against, on the scale of 1.5 x
// the larger, then the pair's name below them.
void comparebars(UChartView* chart, int pair, double first, COLOR firstColour, double second, COLOR secondColour,
                 int decimals, const char* name) {
    // One row for each pair and one column for each bar, so pair must be 0, 1 or 2. The pairs lie
    // 63 apart, the same step the label below them uses.
    static const float kX[3][2] = {{15, 40}, {78, 103}, {141, 166}};
    // The larger of two positive values comes to two thirds of the scale: 1.82 against 3.64 gives
    // a scale of 5.46 and bars of 0.33 and 0.67.
    const double scale = 1.5 * std::max(first, second);
    // With both values 0 there is nothing to divide by, so the bars are left out and only the name
    // is drawn.
    if (scale != 0) {
        chart->AddBar(kX[pair][0], 15, first / scale, firstColour, true, first, decimals, 0, kBlack);
        chart->AddBar(kX[pair][1], 15, second / scale, secondColour, true, second, decimals, 0, kBlack);
    }
    chart->AddLabel(PWR_CPoint(float(30 + 63 * pair), 155), name, kBlack);
}

// --- The player ----------------------------------------------------------

struct PlayerSeason {
    playerst rec;
    // Taken from the record for a stored season and from the league's name for the current one.
    int year;
    std::string club;
    // Set only on the entry made from the notebook's record. The left page plots that entry
    // whatever its multiTeam value, and the right page adds it to the file's career totals.
    bool current;
};

// The seasons of the list in order; the offset 0 is the current season and
// ends the list.
std::vector<PlayerSeason> playerseasons(enc::File& e, const enclist& list, const playerst& current, int club) {
    // Each nonzero entry is the offset of one season record. The current season is added only on
    // meeting the 0, so it comes last and at most once.
    std::vector<PlayerSeason> out;
    for (int i = 0; i < enc::kListEntries; ++i) {
        const long at = list.offsets(i);
        if (at == 0) {
            out.push_back({current, currentyear(), leagueclubabbrev(club), true});
            break;
        }
        PlayerSeason s{};
        // A record that cannot be read costs that one season; the walk goes on with the next
        // entry, as only a 0 ends the list early.
        if (!enc::readat(e.file, at, s.rec.b, playerst::kSize)) continue;
        s.year = s.rec.year();
        s.club = s.rec.abbrev();
        out.push_back(s);
    }
    return out;
}

// One line of pitching figures, filled either from a player's season or from the career totals, so
// that both go through the same formulas and can be added together.
struct PitcherLine {
    int innings = 0, thirds = 0, earned = 0, hits = 0, homeRuns = 0, walks = 0, strikeouts = 0;
    int games = 0, starts = 0, complete = 0, shutouts = 0, saves = 0, won = 0, lost = 0;
    // Turns every three thirds into an inning: 10 innings and 5 thirds become 11 and 2. ip() and
    // era() give the same result before and after, as they count the thirds themselves.
    void carry() {
        while (thirds > 2) thirds -= 3, ++innings;
    }
    double ip() const { return innings + thirds / 3.0; }
    // No innings gives 0.00 whatever the earned runs; otherwise 30 earned runs in 90 innings give
    // 3.00.
    double era() const { return ip() != 0 ? 9.0 * earned / ip() : 0.0; }
    // Thirds are summed as they stand and may pass 2, so a sum needs carry() before its innings
    // and thirds are read as a pair.
    void add(const PitcherLine& o) {
        innings += o.innings, thirds += o.thirds, earned += o.earned, hits += o.hits, homeRuns += o.homeRuns;
        walks += o.walks, strikeouts += o.strikeouts, games += o.games, starts += o.starts;
        complete += o.complete, shutouts += o.shutouts, saves += o.saves, won += o.won, lost += o.lost;
    }
    static PitcherLine of(const playerst& r) {
        PitcherLine l;
        l.innings = r.innings(), l.thirds = r.thirds(), l.earned = r.earnedRuns(), l.hits = r.hitsAllowed();
        l.homeRuns = r.homeRunsAllowed(), l.walks = r.walksAllowed(), l.strikeouts = r.strikeoutsPitched();
        l.games = r.games(), l.starts = r.starts(), l.complete = r.completeGames(), l.shutouts = r.shutouts();
        l.saves = r.saves(), l.won = r.won(), l.lost = r.lost();
        return l;
    }
    // The career totals have the shape of a club's record. Hits, home runs, walks and strikeouts
    // are the VsL and VsR halves added up, while games, starts, saves, wins and losses come from
    // the extra part.
    static PitcherLine of(const teamst& t, const teamstextra& x) {
        PitcherLine l;
        l.innings = t.innings(), l.thirds = t.thirds(), l.earned = t.earnedRuns();
        l.hits = t.pitVsL(tlp::kHits) + t.pitVsR(tlp::kHits);
        l.homeRuns = t.pitVsL(tlp::kHomeRuns) + t.pitVsR(tlp::kHomeRuns);
        l.walks = t.pitVsL(tlp::kWalks) + t.pitVsR(tlp::kWalks);
        l.strikeouts = t.pitVsL(tlp::kStrikeouts) + t.pitVsR(tlp::kStrikeouts);
        l.games = x.games(), l.starts = x.gamesStarted(), l.complete = x.completeGames(), l.shutouts = x.shutouts();
        l.saves = x.saves(), l.won = x.wins(), l.lost = x.losses();
        return l;
    }
};

// The batter's counterpart of PitcherLine. It holds counts and works out the average on demand, so
// the average of a sum is weighted by at bats.
struct BatterLine {
    int atBats = 0, hits = 0, doubles = 0, triples = 0, homeRuns = 0, rbi = 0, walks = 0, strikeouts = 0;
    int games = 0, runs = 0, steals = 0, errors = 0;
    double average() const { return safedivide(float(hits), float(atBats)); }
    void add(const BatterLine& o) {
        atBats += o.atBats, hits += o.hits, doubles += o.doubles, triples += o.triples, homeRuns += o.homeRuns;
        rbi += o.rbi, walks += o.walks, strikeouts += o.strikeouts, games += o.games, runs += o.runs;
        steals += o.steals, errors += o.errors;
    }
    // Doubles, triples and runs batted in are read as VsL and VsR halves and added; the other
    // counts are read whole.
    static BatterLine of(const playerst& r) {
        BatterLine l;
        l.atBats = r.atBats(), l.hits = r.hits(), l.doubles = r.doublesVsL() + r.doublesVsR();
        l.triples = r.triplesVsL() + r.triplesVsR(), l.homeRuns = r.homeRuns(), l.rbi = r.rbiVsL() + r.rbiVsR();
        l.walks = r.walks(), l.strikeouts = r.strikeouts(), l.games = r.games(), l.runs = r.runs();
        l.steals = r.steals(), l.errors = r.errors();
        return l;
    }
    // Games come from the extra part of the career totals, everything else from the club-shaped
    // part.
    static BatterLine of(const teamst& t, const teamstextra& x) {
        BatterLine l;
        l.atBats = t.batting(tlb::kAtBats), l.hits = t.batting(tlb::kHits), l.doubles = t.batting(tlb::kDoubles);
        l.triples = t.batting(tlb::kTriples), l.homeRuns = t.batting(tlb::kHomeRuns), l.rbi = t.batting(tlb::kRbi);
        l.walks = t.batting(tlb::kWalks), l.strikeouts = t.batting(tlb::kStrikeouts), l.games = x.games();
        l.runs = t.runs(), l.steals = t.stolenBases(), l.errors = t.errorsMade();
        return l;
    }
};

// The leading "0" of an average at that character shown as a blank.
void blankzero(char* line, size_t at) {
    // "0.312" becomes " .312", while "1.000" keeps its first digit. The length test keeps the
    // index inside a shorter line.
    if (std::strlen(line) > at && line[at] == '0') line[at] = ' ';
}

// The two measures of a season (or of the sums so far) as plotted: chart
// A's and chart B's value, as fractions of the chart.
struct Measures {
    double a, b;
};

// The scales match the labels of playerleftpage. An earned run average of 3.50 gives 0.35, and 10
// or more sits at 1.0. Baserunners run from 8 to 18, so 12.5 for nine innings gives 0.45, and
// values outside that range are held at the ends.
Measures pitchermeasures(double earned, double ip, double baserunners) {
    const double era = std::min(10.0, double(safedivide(float(9.0 * earned), float(ip))));
    const double br = std::clamp(double(safedivide(float(9.0 * baserunners), float(ip))) - 8.0, 0.0, 10.0);
    return {era / 10.0, br / 10.0};
}

Measures battermeasures(double ab, double h, double d, double t, double hr, double bb, double hbp, double sf) {
    const double average = safedivide(float(h), float(ab));
    const double ops = safedivide(float(h + bb + hbp), float(ab + bb + hbp + sf)) +
                       safedivide(float(h + d + 2 * t + 3 * hr), float(ab));
    return {average, std::clamp(ops - 0.4, 0.0, 1.0)};
}

// Goes through the seasons once, keeping running sums. Each season gives a red marker from its own
// figures and a blue point from the sums up to and including it.
void playerleftpage(UPlayerNotebook& book, const std::vector<PlayerSeason>& seasons, bool pitcher) {
    PWR_CSubview* left = book.AddPageFrame(kCareerTab);
    pagetext(left, 5, 5, pitcher ? "Earned Run Average" : "Batting Average", nullptr, kRed);
    pagetext(left, 5, 210, pitcher ? "Baserunners / 9 IP" : "On Base + Slugging", nullptr, kRed);
    UChartView* chartA = statspagechart(left, 20, 5);
    UChartView* chartB = statspagechart(left, 225, 5);
    // These labels and the limits in pitchermeasures and battermeasures describe the same scales;
    // a change to one needs the same change in the other.
    const std::vector<std::string> labelsA =
            pitcher ? valuelabels("10+", "%1.0f.0", 9, 1) : valuelabels(nullptr, "%1.1f", 1.0, 0.1);
    const std::vector<std::string> labelsB =
            pitcher ? valuelabels("18+", "%1.0f", 17, 1) : valuelabels("1.4", "%2.1f", 1.3, 0.1);

    // A share of a season with one of several clubs is not plotted.
    std::vector<const PlayerSeason*> plotted;
    // A season left out here is missing from the running sums too, so the blue line can differ
    // from the CAREER line of the right page. The pointers refer to the caller's vector, which
    // must not change while they are used.
    for (const PlayerSeason& s : seasons)
        if (s.current || s.rec.multiTeam() == 0) plotted.push_back(&s);
    const int n = int(plotted.size());
    std::vector<PWR_CPoint> seasonA, seasonB, careerA, careerB;
    std::vector<std::string> years;
    // A pitcher uses the first three places, for earned runs, innings and baserunners; a batter
    // uses all eight, in the order of v below.
    double sum[8] = {};
    for (int i = 0; i < n; ++i) {
        const playerst& r = plotted[size_t(i)]->rec;
        // Spreads the points evenly from 0 to 1: with five seasons the second lies at 0.25. A
        // single season makes both arguments 0 and leaves the case to safedivide.
        const float x = safedivide(float(i), float(n - 1));
        years.push_back(std::to_string(plotted[size_t(i)]->year));
        Measures season{}, career{};
        if (pitcher) {
            const double ip = r.innings() + r.thirds() / 3.0;
            const double br = r.hitsAllowed() + r.walksAllowed();
            sum[0] += r.earnedRuns(), sum[1] += ip, sum[2] += br;
            season = pitchermeasures(r.earnedRuns(), ip, br);
            // Worked out from the sums, not from the seasons' averages: 10 earned runs in 90
            // innings and then 20 in 45 give 30 x 9 / 135 = 2.00, where the mean of 1.00 and 4.00
            // would be 2.50.
            career = pitchermeasures(sum[0], sum[1], sum[2]);
        } else {
            // The order is that of battermeasures' parameters, to which both v and sum are passed
            // by position.
            const double v[8] = {double(r.atBats()),
                                 double(r.hits()),
                                 double(r.doublesVsL() + r.doublesVsR()),
                                 double(r.triplesVsL() + r.triplesVsR()),
                                 double(r.homeRuns()),
                                 double(r.walks()),
                                 double(r.hitByPitch()),
                                 double(r.sacFlies())};
            for (int k = 0; k < 8; ++k) sum[k] += v[k];
            season = battermeasures(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
            career = battermeasures(sum[0], sum[1], sum[2], sum[3], sum[4], sum[5], sum[6], sum[7]);
        }
        seasonA.emplace_back(x, float(season.a));
        seasonB.emplace_back(x, float(season.b));
        careerA.emplace_back(x, float(career.a));
        careerB.emplace_back(x, float(career.b));
    }
    // Both charts go through the same steps; the tuples hold pointers, so the points and labels
    // are not copied.
    for (auto [chart, seasonPoints, careerPoints, labels] :
         {std::tuple{chartA, &seasonA, &careerA, &labelsA}, std::tuple{chartB, &seasonB, &careerB, &labelsB}}) {
        // With no season to plot, the chart still gets its scale and legend.
        if (n > 0) {
            chart->AddMarker(seasonPoints->data(), n, kRed);
            chart->AddPolygon(careerPoints->data(), n, kBlue);
        }
        plotlabels(chart, *labels, years);
        chart->AddLabel(PWR_CPoint(105, 10), "-Career-", kBlue);
        chart->AddLabel(PWR_CPoint(105, 25), "-Season-", kRed);
    }
}

// Lists the seasons, then a career line made of the file's totals plus the current season, and
// sets that career against fixed figures in the chart.
void playerrightpage(UPlayerNotebook& book, enc::File& e, const std::vector<PlayerSeason>& seasons, bool pitcher,
                     const std::string& careerKey, const PWR_CFont& fixed) {
    // The empty title belongs to the right half of the tab. placecareerlist looks for the CAREER
    // title on the frame before this one, so the two frames must be added one after the other.
    PWR_CSubview* right = book.AddPageFrame("");
    UReportBox* list =
            careerlist(right, fixed,
                       pitcher ? "YEAR  TM WON LOSS  ERA   IP  HIT  HR   BB   SO SAV   GP  GS  CG SHO"
                               : "YEAR  TM  AVG   GP    AB  HIT  DO  TR  HR  RBI  RUN   BB   SO   SB  ERR");
    // The career totals as the file has them (zeros when it has none).
    uint8_t careerBytes[enc::kCareerSize];
    enc::readkeyed(e.file, e.tree, careerKey, careerBytes, sizeof careerBytes);
    teamst totals;
    teamstextra extra;
    // The career record is a teamst followed directly by a teamstextra, so enc::kCareerSize must
    // cover both sizes together.
    std::memcpy(totals.b, careerBytes, teamst::kSize);
    std::memcpy(extra.b, careerBytes + teamst::kSize, teamstextra::kSize);
    // Both lines are built from the same bytes, but only the one that fits the pitcher flag is
    // used further on.
    PitcherLine pitching = PitcherLine::of(totals, extra);
    BatterLine batting = BatterLine::of(totals, extra);

    char line[160];
    for (const PlayerSeason& s : seasons) {
        const char* club = s.club.c_str();
        if (pitcher) {
            PitcherLine l = PitcherLine::of(s.rec);
            // The file's totals stand for the stored seasons, so only the current one is added;
            // adding every row would count the others twice.
            if (s.current) pitching.add(l);
            l.carry();
            // Innings are shown rounded to a whole number, so 11 and two thirds print as 12, while
            // the earned run average uses the exact value.
            std::snprintf(line, sizeof line, "%4d %3s %3d %3d %5.2f %4d %4d %3d %4d %4d %3d %4d %3d %3d %3d", s.year,
                          club, l.won, l.lost, l.era(), int(l.ip() + 0.5), l.hits, l.homeRuns, l.walks, l.strikeouts,
                          l.saves, l.games, l.starts, l.complete, l.shutouts);
        } else {
            const BatterLine l = BatterLine::of(s.rec);
            if (s.current) batting.add(l);
            std::snprintf(line, sizeof line, "%4d %3s%5.3f %4d %5d %4d %3d %3d %3d %4d %4d %4d %4d %4d %4d", s.year,
                          club, l.average(), l.games, l.atBats, l.hits, l.doubles, l.triples, l.homeRuns, l.rbi,
                          l.runs, l.walks, l.strikeouts, l.steals, l.errors);
            // "%4d %3s" fills the characters 0 to 7, so the average starts at 8 with no space
            // before it; the blanked zero is what parts it from the club.
            blankzero(line, 8);
        }
        list->AddLine(line, 0);
    }
    if (pitcher) {
        // The current season's thirds were added to the file's, so the sum may hold more than two.
        pitching.carry();
        std::snprintf(line, sizeof line, "CAREER   %3d %3d %5.2f %4d %4d %3d %4d %4d %3d %4d %3d %3d %3d",
                      pitching.won, pitching.lost, pitching.era(), int(pitching.ip() + 0.5), pitching.hits,
                      pitching.homeRuns, pitching.walks, pitching.strikeouts, pitching.saves, pitching.games,
                      pitching.starts, pitching.complete, pitching.shutouts);
    } else {
        std::snprintf(line, sizeof line, "CAREER  %5.3f %4d %5d %4d %3d %3d %3d %4d %4d %4d %4d %4d %4d",
                      batting.average(), batting.games, batting.atBats, batting.hits, batting.doubles,
                      batting.triples, batting.homeRuns, batting.rbi, batting.runs, batting.walks,
                      batting.strikeouts, batting.steals, batting.errors);
        // "CAREER" and its two blanks are eight characters as well, which puts the average in the
        // same column as in the season lines.
        blankzero(line, 8);
    }
    list->AddLine(line, 0);
    // Comes after the last AddLine, so that the extent is taken with every line in the list.
    list->UpdateExtent(0);

    UChartView* chart = comparisonchart(right, "Record Vs. Player", "-Player-");
    if (pitcher) {
        const double ip = pitching.ip();
        // In each pair the blue bar is a figure fixed in the code and the red one the player's
        // career value, with the current season included.
        comparebars(chart, 0, 1.82, kBlue, pitching.era(), kRed, 2, "  ERA");
        comparebars(chart, 1, 6.55, kBlue, safedivide(float(9.0 * pitching.hits), float(ip)), kRed, 1, "HITS/9IP");
        comparebars(chart, 2, 9.59, kBlue, safedivide(float(9.0 * pitching.strikeouts), float(ip)), kRed, 1,
                    " Ks/9IP");
    } else {
        comparebars(chart, 0, 0.366, kBlue, batting.average(), kRed, 3, "Average");
        comparebars(chart, 1, 0.085, kBlue, safedivide(float(batting.homeRuns), float(batting.atBats)), kRed, 3,
                    "Homerun%");
        comparebars(chart, 2, 0.92, kBlue, safedivide(float(batting.rbi), float(batting.games)), kRed, 3,
                    "RBI/Game");
    }
}

// --- The club -------------------------------------------------------------

struct ClubSeason {
    teamst rec;
    int year;
};

// Follows the list as playerseasons does, but takes every year from the record's own bytes. The
// caller must therefore have put the year into current beforehand.
std::vector<ClubSeason> clubseasons(enc::File& e, const enclist& list, const teamst& current) {
    std::vector<ClubSeason> out;
    for (int i = 0; i < enc::kListEntries; ++i) {
        const long at = list.offsets(i);
        if (at == 0) {
            out.push_back({current, le::u16(current.b, careertotals::at::year)});
            break;
        }
        ClubSeason s{};
        if (!enc::readat(e.file, at, s.rec.b, teamst::kSize)) continue;
        s.year = le::u16(s.rec.b, careertotals::at::year);
        out.push_back(s);
    }
    return out;
}

}  // namespace

// Every check that can fail comes before the first page frame is added, so a player without a
// season list gets no CAREER tab at all.
void buildplayercareerpages(UPlayerNotebook& book, const PWR_CFont& fixed) {
    if (!book.statsRecord) return;
    // A copy, so the pages are built from one state of the record throughout.
    const playerst current = *book.statsRecord;
    const bool pitcher = book.batterFlag == 0;
    std::unique_ptr<enc::File> e = openencyclopediafile(book.fileName, sizeof book.fileName);
    if (!e) return;
    const char initial = char(current.initial());
    const std::string last = current.lastName();
    enclist list;
    // RWNIL marks a key that was not found: if at still holds it after the read, there is no
    // season list and no page is built.
    long at = RWNIL;
    enc::readkeyed(e->file, e->tree, enc::playerlistkey(pitcher, initial, last.c_str()), list.b, sizeof list.b, &at);
    if (at == RWNIL) return;
    const std::vector<PlayerSeason> seasons = playerseasons(*e, list, current, book.teamIndex);
    playerleftpage(book, seasons, pitcher);
    playerrightpage(book, *e, seasons, pitcher, enc::careerkey(pitcher, initial, last.c_str()), fixed);
}

// Builds the club's two pages from one list of seasons. Unlike the player's, the career line is
// summed here from the listed seasons, so a season that could not be read is missing from it too.
void buildteamcareerpages(UTeamNotebook& book) {
    // The & 1 keeps the index to the entries 0 and 1 of currentteam and teamstats, and the
    // remainder keeps the club number below league::kMaxTeams.
    const int club = currentteam[book.teamIndex & 1] % league::kMaxTeams;
    const teamst& current = teamstats[book.teamIndex & 1];
    if (!leagueinfo.started() || (!current.won() && !current.lost())) return;
    std::unique_ptr<enc::File> e = openencyclopediafile(book.fileName, sizeof book.fileName);
    if (!e) return;
    enclist index;
    long at = RWNIL;
    enc::readkeyed(e->file, e->tree, enc::teamlistkey(leagueclubabbrev(club).c_str()), index.b, sizeof index.b, &at);
    if (at == RWNIL) return;
    // The current season carries the league's year.
    teamst now = current;
    // Written into the copy, so the entry in teamstats stays as it was; clubseasons reads the year
    // back from these bytes.
    le::put16(now.b, careertotals::at::year, unsigned(currentyear()));
    std::vector<ClubSeason> seasons = clubseasons(*e, index, now);
    char city[20] = {};
    leagueinfo.team(club)->name(city, sizeof city);
    const std::string legend = std::string("-") + city + "-";

    // Left page: winning percentage and runs per game, a point a season.
    PWR_CSubview* left = book.AddPageFrame(kCareerTab);
    pagetext(left, 5, 5, "Winning Percentage", nullptr, kRed);
    UChartView* percentage = statspagechart(left, 20, 5);
    pagetext(left, 5, 210, "Runs Per Game", nullptr, kRed);
    UChartView* runs = statspagechart(left, 225, 5);
    const std::vector<std::string> percentLabels = valuelabels(nullptr, "%1.1f", 1.0, 0.1);
    const std::vector<std::string> runsLabels = valuelabels(nullptr, "%2.0f", 10, 1);
    const int n = int(seasons.size());
    std::vector<PWR_CPoint> won, scored, allowed;
    std::vector<std::string> years;
    for (int s = 0; s < n; ++s) {
        const teamst& r = seasons[size_t(s)].rec;
        years.push_back(std::to_string(seasons[size_t(s)].year));
        const int games = r.won() + r.lost();
        // Even steps from 0 to 1; a single season is put at 0, where n - 1 would divide by zero.
        const float x = n > 1 ? float(s) / float(n - 1) : 0.0f;
        // Ten is the top of the runs scale, and the added 1 keeps the divisor above zero. 729 runs
        // in 161 games plot at 729 / 1620 = 0.45.
        const float divisor = 10.0f * float(games + 1);
        const float forRuns = float(r.runs()) / divisor;
        float againstRuns = float(r.runsAllowed()) / divisor;
        // Equal values would put the opponents' point exactly on the club's, so it is moved down
        // by a hundredth of the scale.
        if (againstRuns == forRuns) againstRuns -= 0.01f;
        won.emplace_back(x, safedivide(float(r.won()), float(games)));
        scored.emplace_back(x, forRuns);
        allowed.emplace_back(x, againstRuns);
    }
    // The year list serves three PlotPoints calls, and all three lists are released only at the
    // end of the function.
    RWOrdered yearLabels, percentList, runsList;
    appendtexts(yearLabels, years);
    appendtexts(percentList, percentLabels);
    appendtexts(runsList, runsLabels);
    percentage->PlotPoints(won.data(), n, yearLabels, kBlue, kRed);
    runs->PlotPoints(scored.data(), n, yearLabels, kBlue, kRed);
    runs->PlotPoints(allowed.data(), n, yearLabels, kMagenta, kWhite);
    // The same list twice: only the values along the side are written.
    percentage->PlotLine(percentList, percentList, kBlack);
    runs->PlotLine(runsList, runsList, kBlack);
    runs->AddLabel(PWR_CPoint(105, 10), legend.c_str(), kBlue);
    runs->AddLabel(PWR_CPoint(105, 25), "-Opponents-", kMagenta);

    // Right page: a line a season, the career line, the club beside its
    // opponents.
    PWR_CSubview* right = book.AddPageFrame("");
    UReportBox* list = careerlist(right, notebookfixedfont(book.GetXVTWindow(), true),
                                   "YEAR    WON LOSS  RUNS AGNST   ERA  BAVG");
    long total[15] = {};  // won, lost, innings, thirds, runs, allowed, earned, ab, h, hr, sb, opp ab, h, hr, sb
    char line[96];
    for (ClubSeason& s : seasons) {
        teamst& r = s.rec;
        // Worked on as local copies, so the carry does not alter the season's record.
        int innings = r.innings(), thirds = r.thirds();
        while (thirds > 2) thirds -= 3, ++innings;
        const double ip = innings + thirds / 3.0;
        const double era = ip != 0 ? r.earnedRuns() * 9.0 / ip : 0.0;
        const double average = safedivide(float(r.hits()), float(r.atBats()));
        std::snprintf(line, sizeof line, "%4d   %4ld %4ld  %4ld  %4ld  %4.2f %4.3f", s.year, long(r.won()),
                      long(r.lost()), long(r.runs()), long(r.runsAllowed()), era, average);
        // With an earned run average of four characters, the average's first digit is character
        // 35: 4 + 3 + 4 + 1 + 4 + 2 + 4 + 2 + 4 + 2 + 4 + 1. It is blanked as blankzero does for
        // batters.
        if (std::strlen(line) > 35) line[35] = ' ';
        list->AddLine(line, 0);
        // The order must be that of total, as the two are added place by place. The opponents' at
        // bats, hits and home runs are the VsL and VsR halves of the club's pitching.
        const long add[15] = {r.won(),
                              r.lost(),
                              innings,
                              thirds,
                              r.runs(),
                              r.runsAllowed(),
                              r.earnedRuns(),
                              r.atBats(),
                              r.hits(),
                              r.homeRuns(),
                              r.stolenBases(),
                              r.pitVsL(tlp::kAtBats) + r.pitVsR(tlp::kAtBats),
                              r.pitVsL(tlp::kHits) + r.pitVsR(tlp::kHits),
                              r.pitVsL(tlp::kHomeRuns) + r.pitVsR(tlp::kHomeRuns),
                              r.stealsAgainst()};
        for (int k = 0; k < 15; ++k) total[k] += add[k];
    }
    // The whole innings are taken out before the remainder is kept: 1400 innings and 7 thirds
    // become 1402 and 1.
    if (total[3] > 2) total[2] += total[3] / 3, total[3] %= 3;
    const double ip = total[2] + total[3] / 3.0;
    const double era = ip != 0 ? total[6] * 9.0 / ip : 0.0;
    const double average = safedivide(float(total[8]), float(total[7]));
    std::snprintf(line, sizeof line, "CAREER %4ld %4ld  %4ld  %4ld  %4.2f %4.3f", total[0], total[1], total[4],
                  total[5], era, average);
    if (std::strlen(line) > 35) line[35] = ' ';
    list->AddLine(line, 0);
    list->UpdateExtent(0);

    UChartView* chart = statspagechart(right, 225, 3);
    chart->AddLabel(PWR_CPoint(105, 10), legend.c_str(), kBlue);
    chart->AddLabel(PWR_CPoint(105, 25), "-Opponents-", kRed);
    // Blue is the club and red its opponents, over all the seasons listed. Home runs and steals
    // are compared as plain counts, the averages from the summed hits and at bats.
    comparebars(chart, 0, double(total[9]), kBlue, double(total[13]), kRed, 0, "Homeruns");
    comparebars(chart, 1, safedivide(float(total[8]), float(total[7])), kBlue,
                safedivide(float(total[12]), float(total[11])), kRed, 3, "Average");
    comparebars(chart, 2, double(total[10]), kBlue, double(total[14]), kRed, 0, "Steals");
    yearLabels.clearAndDestroy();
    percentList.clearAndDestroy();
    runsList.clearAndDestroy();
}

// Goes through every tab, not just the current one, because a list left behind by the last turn
// has to be parked as well as the new one shown.
void placecareerlist(UNotebookWindow& book) {
    // Tab t owns the frames 2t and 2t + 1, left and right; the condition stops before a tab whose
    // right frame is not there.
    for (size_t t = 0; 2 * t + 1 < book.pageFrames.size(); ++t) {
        // The title is held on the left frame's place. The cast gives null for an entry that is
        // not a string, and that tab is passed over.
        auto* title = dynamic_cast<RWCollectableString*>(book.pageTitles.at(2 * t));
        if (!title || title->str() != kCareerTab) continue;
        PWR_CSubview* page = book.pageFrames[2 * t + 1];
        for (PWR_CView* v : page->GetSubviews()) {
            auto* list = dynamic_cast<UReportBox*>(v);
            if (!list) continue;
            if (book.currentTab == int(t)) {
                const PWR_CRect frame = page->GetFrame();
                // The list covers 251 by 201 units, starting 2 below the top of the page frame,
                // and leaves the space under it to the chart.
                list->Size(PWR_CRect(frame.Left(), frame.Top() + 2, frame.Left() + 251, frame.Top() + 203));
            } else {
                list->Size(PWR_CRect(-2000, -2000, -1990, -1990));
            }
        }
    }
}
