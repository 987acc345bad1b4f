// The reports of the player statistics window: the game-by-game log with
// running totals, and the batter's and pitcher's detail reports with their
// splits (hands, lineup slots, clutch, bases loaded, role, statistics
// subsets), miscellaneous counts, rates and fielding. Rows are built in the
// host's msg: a label, the colour token "[4]", then counts (buildprint)
// and ratios (dividedisplay, whose zero denominator shows a dash).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "host/functions.h"
#include "host/clubs.h"
#include "host/globals.h"
#include "host/league_records.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/report_box.h"
#include "ui/kit/string_helpers.h"
#include "ui/stats/game_log_file.h"
#include "ui/stats/notebook_pages.h"
#include "ui/stats/player_stats_window.h"
#include "ui/stats/report_rows.h"

namespace {

using namespace reportrow;

// outs shown as innings: whole innings (4), ".", the extra outs (1).
void innings(int outs) {
    // 20 outs print as 6.2: 20 / 3 gives 6 whole innings and 20 % 3 leaves 2 outs. The digit after
    // the point is therefore a count of outs from 0 to 2, not a decimal fraction.
    count(outs / 3, 4);
    append(".");
    count(outs % 3, 1);
}

// n / d rounded to the nearest whole (halves up), for d > 0.
int rounded(int n, int d) { return d > 0 ? int(std::floor(double(n) / d + 0.5)) : 0; }

// Loads the host's batstats, from which AddBattingLine prints. All twelve arguments are plain
// ints, so a swapped pair compiles and shows up only as wrong columns. Note that pinch hits come
// before pinch at-bats. The walks column is not taken from here but from Tremmick, which the
// caller sets as well.
void setbatstats(int ab, int h, int d2, int d3, int hr, int rbi, int bb, int ibb, int k, int ph, int pab, int phr) {
    batstats.clear();
    batstats.set_atBats(ab);
    batstats.set_hits(h);
    batstats.set_doubles(d2);
    batstats.set_triples(d3);
    batstats.set_homeRuns(hr);
    batstats.set_rbi(rbi);
    batstats.set_walks(bb);
    batstats.set_intentionalWalks(ibb);
    batstats.set_strikeouts(k);
    batstats.set_pinchHits(ph);
    batstats.set_pinchAtBats(pab);
    batstats.set_pinchHomeRuns(phr);
}

// pitchstats from a misc block (at-bats, hits, home runs, walks,
// intentional walks, strikeouts, other batters, doubles, triples).
void setpitchstats(int ab, int h, int hr, int bb, int ibb, int k, int other, int d2, int d3) {
    // Clearing first keeps fields that are not set below from holding figures of the previous row.
    // The argument order differs from setbatstats: home runs follow hits directly, and doubles and
    // triples come last.
    pitchstats.clear();
    pitchstats.set_atBats(ab);
    pitchstats.set_hits(h);
    pitchstats.set_homeRuns(hr);
    pitchstats.set_walks(bb);
    pitchstats.set_intentionalWalks(ibb);
    pitchstats.set_strikeouts(k);
    pitchstats.set_otherBatters(other);
    pitchstats.set_doubles(d2);
    pitchstats.set_triples(d3);
}

// Two records count as the same player when year, club abbreviation, initial and last name all
// agree. The record type is not compared, so a batting and a pitching record of one man match;
// AddSubsetRows tests the type itself.
bool reportsameplayer(const playerst& a, const playerst& b) {
    return a.year() == b.year() && a.abbrev() == b.abbrev() && a.initial() == b.initial() &&
           a.lastName() == b.lastName();
}

}  // namespace

// Reads the player's whole log with one Find, then prints one row per game: first that game's own
// figures, then totals accumulated up to and including it. Batters and pitchers have separate log
// layouts and keys, so the batter branch returns before the pitcher part starts.
void UPlayerStatsWindow::GameLogReport(UGameLogFile& file, const playerst& stats, bool pitcher) {
    char line[200];
    if (!pitcher) {
        auto log = std::make_unique<batterlog>();
        file.Find(gamelogkey('B', stats), log->data(), batterlog::kSize);
        reportBox->AddLine(" DATE Opp AB  R  H RB BB Ks HR SB   Avg HR's RBI's", 1);
        int ab = 0, h = 0, hr = 0, rbi = 0;
        const int n = log->count();
        for (int i = 0; i < n; ++i) {
            const batlogentry& e = log->games[i];
            // Puts the date of the schedule day into the globals mm and dd, which the row below
            // prints. The call must stay ahead of the formatting for the same game.
            scheduledaydate(e.day());
            const int gab = e.atBatsVsL() + e.atBatsVsR(), gh = e.hitsVsL() + e.hitsVsR();
            ab += gab, h += gh, hr += e.homeRuns(), rbi += e.rbi();
            char avg[kDisplayTextMax] = {};
            // A running average: the totals already include this game. A 1 for 4 followed by a 2
            // for 3 shows 3/7, about .429, in the second row.
            dividedisplay(float(h), float(ab), 5, 1, avg, 0);
            std::snprintf(line, sizeof line, "%2d/%2d %3s[4] %2d %2d %2d %2d %2d %2d %2d %2d %s %2d   %3d", mm, dd,
                          leagueclubabbrev(e.opponent()).c_str(), gab, e.runs(), gh, e.rbi(), e.walks(), e.strikeouts(),
                          e.homeRuns(), e.steals(), avg, hr, rbi);
            // A month of 0 means there is no date. The date takes exactly the first five
            // characters (two digits, slash, two digits), so blanking five leaves the opponent and
            // the columns in place.
            if (mm == 0) std::memset(line, ' ', 5);
            reportBox->AddLine(line, 0);
        }
        return;
    }
    auto log = std::make_unique<pitcherlog>();
    file.Find(gamelogkey('P', stats), log->data(), pitcherlog::kSize);
    reportBox->AddLine(" DATE Opp  INN  H  R ER BB Ks HR WLS  RECORD SV   ERA  Ks", 1);
    int w = 0, l = 0, sv = 0, whole = 0, thirds = 0, er = 0, k = 0;
    const int n = log->count();
    for (int i = 0; i < n; ++i) {
        const pitlogentry& e = log->games[i];
        scheduledaydate(e.day());
        const int gwhole = e.outs() / 3, gthirds = e.outs() % 3;
        // The comparisons turn the flags into 0 or 1, so a game adds at most one to a total
        // whatever nonzero value the flag holds.
        w += e.win() != 0, l += e.loss() != 0, sv += e.save() != 0;
        // Innings are summed as whole innings plus thirds. After 5.2 and 6.2 this gives 11 and 4
        // thirds, which carry to 12 and 1. The thirds are at most 2 after a carry, so the next sum
        // cannot exceed 4.
        whole += gwhole, thirds += gthirds, er += e.earnedRuns(), k += e.strikeouts();
        // Thirds carry into whole innings.
        if (thirds > 2) whole += thirds / 3, thirds %= 3;
        std::snprintf(line, sizeof line, "%2d/%2d %3s[4] %2d.%d %2d %2d %2d %2d %2d %2d", mm, dd,
                      leagueclubabbrev(e.opponent()).c_str(), gwhole, gthirds, e.hits(), e.runs(), e.earnedRuns(), e.walks(),
                      e.strikeouts(), e.homeRuns());
        if (mm == 0) std::memset(line, ' ', 5);
        // The row is copied out here because line is used again below for the running record and
        // the strikeouts.
        std::string text = line;
        text += e.win() ? " W" : "  ";
        text += e.loss() ? "L" : " ";
        text += e.save() ? "S" : " ";
        std::snprintf(line, sizeof line, "  %2d-%2d  %2d", w, l, sv);
        text += line;
        char era[kDisplayTextMax] = {};
        // Nine times the earned runs over the innings as a true fraction: 3 earned runs in 6.2
        // innings give 27 / 6.667 = 4.05. Using 6.2 as a decimal number would give a wrong
        // average.
        dividedisplay(float(9 * er), float(whole + thirds / 3.0), 6, 3, era, 1);
        text += era;
        std::snprintf(line, sizeof line, " %3d", k);
        text += line;
        reportBox->AddLine(text.c_str(), 0);
    }
}

// Prints one row from state the caller has prepared: the label in msg, the counts in batstats, the
// walks in Tremmick, and hit by pitch and sacrifice flies in workstatb. All four must belong to
// the same split, since a leftover value from the row before would distort the on-base figures
// without any visible sign.
void UPlayerStatsWindow::AddBattingLine() {
    padstring(msg, 15);
    padstring(msg, 16);
    append("[4]");
    const int ab = batstats.atBats(), h = batstats.hits();
    const int bb = Tremmick, hbp = workstatb.hitByPitch(), sf = workstatb.sacFlies();
    // Total bases: h already counts one base for every hit, so a double adds 1, a triple 2 and a
    // home run 3. Ten hits with 2 doubles, 1 triple and 3 home runs make 10 + 2 + 2 + 9 = 23.
    const int tb = h + batstats.doubles() + 2 * batstats.triples() + 3 * batstats.homeRuns();
    ratio(h, ab, 5, 1);
    count(ab, 4);
    count(h, 4);
    count(batstats.doubles(), 4);
    count(batstats.triples(), 4);
    count(batstats.homeRuns(), 4);
    count(batstats.rbi(), 4);
    count(bb, 4);
    count(batstats.intentionalWalks(), 4);
    count(batstats.strikeouts(), 4);
    append("  ");
    const int onbase = ratio(h + bb + hbp, ab + bb + hbp + sf, 5, 1);
    const int slugging = ratio(tb, ab, 6, 2);
    // With nothing to divide by, the zero denominator is passed on so that the sum shows a dash
    // like its parts. Otherwise the sum is formed from the unrounded ratios. A batter with one
    // walk and no at-bat has an on-base figure of 1 and a slugging figure of 0, so the sum is 1.
    if (ab + bb + hbp + sf == 0) {
        ratio(onbase + slugging, 0, 6, 2);
    } else {
        const double obp = double(h + bb + hbp) / double(ab + bb + hbp + sf);
        const double slg = ab ? double(tb) / ab : 0.0;
        ratio(obp + slg, 1, 6, 2);
    }
    reportBox->AddLine(msg, 0);
}

// The pitcher's counterpart of AddBattingLine, but it needs only the label in msg and the counts
// in pitchstats. Those come either from pitchleftright for a whole record or from setpitchstats
// for a split.
void UPlayerStatsWindow::AddBreakdownLine() {
    padstring(msg, 15);
    padstring(msg, 16);
    append("[4]");
    ratio(pitchstats.hits(), pitchstats.atBats(), 5, 1);
    count(pitchstats.atBats(), 4);
    count(pitchstats.hits(), 4);
    count(pitchstats.doubles(), 4);
    count(pitchstats.triples(), 4);
    count(pitchstats.homeRuns(), 4);
    count(pitchstats.walks(), 4);
    count(pitchstats.intentionalWalks(), 4);
    count(pitchstats.strikeouts(), 4);
    reportBox->AddLine(msg, 0);
}

void UPlayerStatsWindow::AddFieldingLine(int position) {
    // Reads the misc block, so the detail report must have loaded it for this player first.
    fieldingrow(reportBox, *misc, position, positionname(position));
}

// Adds one row for each subset file of the club that holds this player. Every file is read into
// slot 0 of the host's tables and searched there, and the tables are put back at the end. The work
// records and batstats or pitchstats are not put back: they keep the last row's figures, so
// callers reload them before further use.
void UPlayerStatsWindow::AddSubsetRows(const playerst& stats, char kind) {
    // The index selects both the club entry and the file names below, so a player without a valid
    // club gets no subset rows.
    if (teamIndex < 0 || teamIndex >= league::kMaxTeams) return;
    // The subset reader fills the club's statistics table and the subset
    // description of the host: what they held goes back when the rows are
    // done, so the report leaves the host's records as it found them.
    auto savedStats = std::make_unique<statblock>(playerstats[0]);
    auto savedTeam = std::make_unique<teamst>(teamstats[0]);
    char savedDescription[sizeof subsetdescription];
    std::memcpy(savedDescription, subsetdescription, sizeof savedDescription);
    const TEAMINFO savedClub = battlers[0];

    SelectDirectory(&SubsetsDirectory);
    char pattern[64];
    // File names count clubs from 1 with two digits: club index 4 looks for the league name
    // followed by 05.X and any ending.
    std::snprintf(pattern, sizeof pattern, "%s%02d.X*", currentleague, teamIndex + 1);
    SLIST list = qxw_xvt_fsys_list_files("", pattern, FALSE);
    for (SLIST_ELT e = list ? xvt_slist_get_first(list) : nullptr; e; e = xvt_slist_get_next(list, e)) {
        const char* name = xvt_slist_get(list, e, nullptr);
        if (!name) continue;
        // Set again before every file, so each read starts with this club in slot 0 whatever the
        // read before left there.
        battlers[0] = *leagueinfo.team(teamIndex);
        readsubsetstats(0, -2, const_cast<char*>(name), 0);
        const statblock& table = playerstats[0];
        for (int i = 0; i < table.count(); ++i) {
            const playerst& r = *table.entry(i);
            if (r.type() != uint8_t(kind) || !reportsameplayer(r, stats)) continue;
            // One byte longer than the host's field and zeroed, so a description that fills its
            // field completely still ends in a terminator.
            char description[sizeof subsetdescription[0] + 1] = {};
            std::memcpy(description, subsetdescription[0], sizeof subsetdescription[0]);
            if (kind == 'B') {
                // Besides feeding batleftright, this brings back hit by pitch and sacrifice flies,
                // which the split rows had set to 0 in workstatb. Subset rows therefore count both
                // in their on-base figure.
                workstatb = r;
                batleftright();
                Tremmick = r.walksVsL() + r.walksVsR();
                std::snprintf(msg, kMsgSize, "%s", description);
                AddBattingLine();
            } else {
                workstatp = r;
                pitchleftright();
                std::snprintf(msg, kMsgSize, "%s", description);
                AddBreakdownLine();
            }
            // The first matching record is enough: a file gives at most one row, even if the
            // player appears in it twice.
            break;
        }
    }
    // The names belong to the list, so it is freed only after the last file has been read.
    if (list) xvt_slist_destroy(list);

    // Restoring waits until the loop is over, because table and r refer directly to this slot.
    playerstats[0] = *savedStats;
    teamstats[0] = *savedTeam;
    std::memcpy(subsetdescription, savedDescription, sizeof savedDescription);
    battlers[0] = savedClub;
}

// Builds the batter's report from two sources: the season record for totals and the splits by
// hand, and the misc block for lineup slots, clutch, bases loaded, batted balls and fielding. The
// order matters because the rows share batstats, workstatb, Tremmick and msg, and the totals are
// loaded anew once the split and subset rows are done.
void UPlayerStatsWindow::BatterDetailReport(UGameLogFile& file, const playerst& stats) {
    miscst& m = *misc;
    file.Find(gamelogkey('2', stats), m.data(), miscst::kSize);
    reportBox->AddLine("Batter            Avg  AB   H  2B  3B  HR RBI  BB IBB   K    OBP  Slug OB+Sl", 1);
    std::snprintf(msg, kMsgSize, "%c.%s", stats.initial(), stats.lastName().c_str());
    workstatb = stats;
    // Fills batstats with both hands together from workstatb, which must therefore be set first.
    batleftright();
    Tremmick = stats.walksVsL() + stats.walksVsR();
    AddBattingLine();
    // The split rows' on-base figures count neither.
    workstatb.set_hitByPitch(0);
    workstatb.set_sacFlies(0);
    setbatstats(stats.atBatsVsL(), stats.hitsVsL(), stats.doublesVsL(), stats.triplesVsL(), stats.homeRunsVsL(),
                stats.rbiVsL(), stats.walksVsL(), stats.intentionalVsL(), stats.strikeoutsVsL(), stats.pinchHitsVsL(),
                stats.pinchAtBatsVsL(), stats.pinchHomeRunsVsL());
    // Must change along with batstats. With hit by pitch and sacrifice flies at 0, a split of 6
    // hits and 4 walks in 20 at-bats has an on-base figure of 10/24, about .417.
    Tremmick = stats.walksVsL();
    std::snprintf(msg, kMsgSize, "vs. Left");
    AddBattingLine();
    setbatstats(stats.atBatsVsR(), stats.hitsVsR(), stats.doublesVsR(), stats.triplesVsR(), stats.homeRunsVsR(),
                stats.rbiVsR(), stats.walksVsR(), stats.intentionalVsR(), stats.strikeoutsVsR(), stats.pinchHitsVsR(),
                stats.pinchAtBatsVsR(), stats.pinchHomeRunsVsR());
    Tremmick = stats.walksVsR();
    std::snprintf(msg, kMsgSize, "vs. Right");
    AddBattingLine();
    // The columns of a misc line stand in the same order as the arguments of setbatstats. Column
    // 6, the walks, is used twice because AddBattingLine takes walks from Tremmick.
    auto splitrow = [&](int n, const char* text) {
        setbatstats(m.line(n, 0), m.line(n, 1), m.line(n, 2), m.line(n, 3), m.line(n, 4), m.line(n, 5), m.line(n, 6),
                    m.line(n, 7), m.line(n, 8), m.line(n, 9), m.line(n, 10), m.line(n, 11));
        Tremmick = m.line(n, 6);
        std::snprintf(msg, kMsgSize, "%s", text);
        AddBattingLine();
    };
    for (int n = 1; n <= 9; ++n) {
        char text[16];
        std::snprintf(text, sizeof text, "Batting %d", n);
        splitrow(n, text);
    }
    splitrow(-1, "Clutch");
    splitrow(-2, "Loaded");
    AddSubsetRows(stats, 'B');

    reportBox->AddRow("");
    reportBox->AddLine("          G  PA SH SF HBP CI GDP  PAvg PAB  PH PHR LOB GWRBI GS   TB Streak", 1);
    // batstats still holds the last split or subset row here, so the season totals are loaded
    // again before the sections below use them.
    workstatb = stats;
    batleftright();
    const int ab = batstats.atBats(), h = batstats.hits(), bb = batstats.walks(), ibb = batstats.intentionalWalks();
    const int hbp = stats.hitByPitch(), sh = stats.sacHits(), sf = stats.sacFlies(), ci = stats.catchersInterference();
    const int gidp = stats.gidp(), hr = batstats.homeRuns();
    const int tb = h + batstats.doubles() + 2 * batstats.triples() + 3 * hr;
    // Intentional walks are left out because they are already part of bb. With 500 at-bats, 60
    // walks, 5 hit by pitch, 2 bunts, 6 flies and 1 interference this gives 574.
    const int pa = ab + bb + hbp + sh + sf + ci;
    std::snprintf(msg, kMsgSize, "Misc.   [4]");
    count(stats.games(), 3);
    count(pa, 4);
    count(sh, 3);
    count(sf, 3);
    count(hbp, 4);
    count(ci, 3);
    count(gidp, 4);
    append(" ");
    ratio(batstats.pinchHits(), batstats.pinchAtBats(), 5, 1);
    count(batstats.pinchAtBats(), 4);
    count(batstats.pinchHits(), 4);
    count(batstats.pinchHomeRuns(), 4);
    // The misc block keeps such counts in two parts; the season figure needs both.
    count(m.leftOnBase(0) + m.leftOnBase(1), 4);
    count(m.gameWinningRbi(0) + m.gameWinningRbi(1), 4);
    count(stats.grandSlams(), 5);
    count(tb, 5);
    // Both streaks share one column as current-longest, for example 5-12.
    count(stats.currentStreak(), 4);
    append("-");
    count(stats.longStreak(), 2);
    reportBox->AddLine(msg, 0);

    reportBox->AddRow("");
    reportBox->AddLine("          GB  FB  G/F  Pitch P/PA    RC  RC/27 TotAvg  Prod IsoPw  AB/HR", 1);
    const int sb = stats.steals(), cs = stats.caughtStealing();
    const int gb = m.groundBalls(0) + m.groundBalls(1), fb = m.flyBalls(0) + m.flyBalls(1);
    const int pitches = m.pitchesSeen(0) + m.pitchesSeen(1);
    std::snprintf(msg, kMsgSize, "Averages[4]");
    count(gb, 4);
    count(fb, 4);
    ratio(gb, fb, 5, 2);
    count(pitches, 7);
    ratio(pitches, pa, 5, 2);
    // Runs created as A * B / D: times on base less runners lost, times bases advanced, over
    // chances. Take 500 at-bats, 150 hits, 250 total bases, 50 walks (5 intentional), 10 steals,
    // 10 double plays, and 5 each of hit by pitch, caught stealing, sacrifice flies and bunts (not
    // listed above). A is 190, B is 250 + 13 + 10.4 = 273.4 and D is 565, which gives about 91.9.
    const double A = h + bb + hbp - cs - gidp;
    const double B = tb + 0.26 * (bb + hbp - ibb) + 0.52 * (sb + sf + sh);
    const double D = ab + bb + hbp + sf + sh;
    ratio(A * B, D, 6, 4);
    // The division by D happens before ratio sees the value, so its own zero check would come too
    // late. The dashes are seven wide like the column. In the example above the outs are 375, so
    // 27 * 91.9 / 375 gives about 6.62 runs per 27 outs.
    if (D == 0) append("    ---");
    else ratio(27 * A * B / D, ab - h + cs + gidp + sh + sf, 7, 4);
    // Bases gained over outs made; the same example gives 315 / 365, about .863.
    ratio(tb + bb + hbp + sb, ab - h + cs + gidp, 7, 3);
    const int obd = ab + bb + hbp + sf;
    const double obp = obd ? double(h + bb + hbp) / obd : 0.0, slg = ab ? double(tb) / ab : 0.0;
    ratio(obp + slg, 1, 6, 2);
    // Counts only the bases beyond first, which equals slugging minus average: (250 - 150) / 500 =
    // .200.
    ratio(batstats.doubles() + 2 * batstats.triples() + 3 * hr, ab, 6, 2);
    // Without a home run there is no rate to show, and the dashes keep the column's width of
    // seven.
    if (hr == 0) {
        append("   ----");
    } else {
        char text[32];
        std::snprintf(text, sizeof text, "%5.2f", double(ab) / hr);
        padstring(text, 7);
        rightalign(text);
        append(text);
    }
    reportBox->AddLine(msg, 0);

    reportBox->AddRow("");
    reportBox->AddLine("                  Run  SB  CS  SB% SB2 CS2 SB3 CS3 SBH CSH BRC BRA BRO", 1);
    label("Baserunning", 16);
    count(stats.runs(), 4);
    count(sb, 4);
    count(cs, 4);
    // Without its leading zero, so a two-digit CS before it stays apart.
    spacedratio(sb, sb + cs, 5, 2);
    // Second base has no count of its own and is what remains: 30 steals with 4 of third and 1 of
    // home leave 25. The caught stealing column works the same way.
    count(sb - m.stealsOfHome() - m.stealsOfThird(), 4);
    count(cs - m.caughtAtHome() - m.caughtAtThird(), 4);
    count(m.stealsOfThird(), 4);
    count(m.caughtAtThird(), 4);
    count(m.stealsOfHome(), 4);
    count(m.caughtAtHome(), 4);
    count(m.baserunningC(), 4);
    count(m.baserunningA(), 4);
    count(m.baserunningO(), 4);
    reportBox->AddLine(msg, 0);

    reportBox->AddRow("");
    reportBox->AddLine("Fielding            G  GS    Inn   PO    A   E  DP TP  Pct.", 1);
    for (int p = 1; p <= 9; ++p) AddFieldingLine(p);
}

// Builds the pitcher's report from the season record and the misc block, whose index 0 holds the
// starts and 1 the relief work. pitchleftright puts the season totals into pitchstats, and
// everything down to the Overall row relies on them staying there.
void UPlayerStatsWindow::PitcherDetailReport(UGameLogFile& file, const playerst& stats) {
    miscst& m = *misc;
    file.Find(gamelogkey('1', stats), m.data(), miscst::kSize);
    workstatp = stats;
    const int gr = stats.games() - stats.starts();
    pitchleftright();
    // Innings with their carried thirds.
    const double ip = stats.innings() + stats.thirds() / 3.0;

    reportBox->AddLine("Pitcher             G GS  W  L   Pct   R  ER   ERA    IP   H  BB IBB  SO HR", 1);
    char name[40];
    std::snprintf(name, sizeof name, "%c.%s", stats.initial(), stats.lastName().c_str());
    label(name, 17);
    count(stats.games(), 3);
    count(stats.starts(), 3);
    count(stats.won(), 3);
    count(stats.lost(), 3);
    ratio(stats.won(), stats.won() + stats.lost(), 6, 2);
    count(stats.runsAllowed(), 4);
    count(stats.earnedRuns(), 4);
    ratio(9.0 * stats.earnedRuns(), ip, 6, 3, 1);
    count(stats.innings(), 4);
    append(".");
    count(stats.thirds(), 1);
    count(pitchstats.hits(), 4);
    count(pitchstats.walks(), 4);
    count(pitchstats.intentionalWalks(), 4);
    count(pitchstats.strikeouts(), 4);
    count(pitchstats.homeRuns(), 3);
    reportBox->AddLine(msg, 0);
    // Prints one role's share of the pitching line. Only games and starts come from the caller;
    // the rest is read from the misc block. It leaves pitchstats alone, so the totals loaded above
    // survive both calls.
    auto rolerow = [&](int role, const char* text, int games, int started) {
        std::snprintf(msg, kMsgSize, "%s", text);
        padstring(msg, 18);
        append("[4]");
        count(games, 3);
        count(started, 3);
        const int w = m.wins(role), l = m.losses(role), er = m.earnedRuns(role), outs = m.outsPitched(role);
        count(w, 3);
        count(l, 3);
        ratio(w, w + l, 6, 2);
        count(m.runsAllowed(role), 4);
        count(er, 4);
        ratio(9.0 * er, outs / 3.0, 6, 3, 1);
        innings(outs);
        // The against columns are stored as at-bats, hits, home runs, walks, intentional walks and
        // strikeouts, while the heading puts home runs last. Hence the order 1, 3, 4, 5, 2.
        count(m.against(role, 1), 4);
        count(m.against(role, 3), 4);
        count(m.against(role, 4), 4);
        count(m.against(role, 5), 4);
        count(m.against(role, 2), 3);
        reportBox->AddLine(msg, 0);
    };
    rolerow(0, "as starter", stats.starts(), stats.starts());
    rolerow(1, "as reliever", gr, 0);

    reportBox->AddRow("");
    reportBox->AddLine("       HB SH SF Bk WP CI PkOf SB CS RBI  GB  FB  G/F GDP-Opp  BFP Pitch P/BF", 1);
    // Adds the starter and reliever parts of a misc count to get the season figure.
    auto pair = [](int a, int b) { return a + b; };
    const int hb = pair(m.hitBatsmen(0), m.hitBatsmen(1)), sf = pair(m.sacFliesAllowed(0), m.sacFliesAllowed(1));
    const int gb = pair(m.groundBallsAllowed(0), m.groundBallsAllowed(1));
    const int fb = pair(m.flyBallsAllowed(0), m.flyBallsAllowed(1));
    const int gdp = pair(m.doublePlaysInduced(0), m.doublePlaysInduced(1));
    const int pitches = pair(m.pitches(0), m.pitches(1));
    // Intentional walks are not added, being printed as a separate figure beside the walks;
    // otherBatters supplies those who had neither an at-bat nor a walk.
    const int bfp = pitchstats.atBats() + pitchstats.walks() + pitchstats.otherBatters();
    std::snprintf(msg, kMsgSize, "Misc.[4]  ");
    count(hb, 2);
    count(pair(m.sacHitsAllowed(0), m.sacHitsAllowed(1)), 3);
    count(sf, 3);
    count(stats.balks(), 3);
    count(stats.wildPitches(), 3);
    count(pair(m.interference(0), m.interference(1)), 3);
    count(m.pickoffs(), 5);
    count(stats.pitStealsAgainst(), 3);
    count(stats.pitCaughtAgainst(), 3);
    count(pair(m.rbiAllowed(0), m.rbiAllowed(1)), 4);
    count(gb, 4);
    count(fb, 4);
    ratio(gb, fb, 5, 2);
    count(gdp, 4);
    count(pair(m.doublePlayChances(0), m.doublePlayChances(1)), 4);
    count(bfp, 5);
    count(pitches, 6);
    ratio(pitches, bfp, 5, 2);
    reportBox->AddLine(msg, 0);

    reportBox->AddRow("");
    reportBox->AddLine("           K/BB GDP/9  H/9 BB/9  K/9 HR/9   OBP  Slug OB+Sl", 1);
    const int h = pitchstats.hits(), bb = pitchstats.walks(), so = pitchstats.strikeouts(), hr = pitchstats.homeRuns();
    const int ab = pitchstats.atBats();
    std::snprintf(msg, kMsgSize, "Averages[4]   ");
    ratio(so, bb, 4, 2);
    ratio(9.0 * gdp, ip, 6, 4);
    // A figure of 10 or more would run into the one before it.
    for (int figure : {h, bb, so, hr}) spacedratio(9.0 * figure, ip, 5, 3);
    // ratio hands back the figure in thousandths, which is why the sum below is divided by 1000:
    // 320 and 410 give .730. Unlike in AddBattingLine, the sum is built from these whole numbers.
    const int onbase = ratio(h + bb + hb, ab + bb + hb + sf, 6, 2);
    const int slugging = ratio(h + pitchstats.doubles() + 2 * pitchstats.triples() + 3 * hr, ab, 6, 2);
    ratio((onbase + slugging) / 1000.0, 1, 6, 2);
    reportBox->AddLine(msg, 0);

    const int gs = stats.starts();
    // Everything in this section is an average over starts or concerns them, so a pure reliever
    // gets no such section.
    if (gs > 0) {
        reportBox->AddRow("");
        reportBox->AddLine("            GS CG ShO QS RnSup   SIP IP/S Pitch Pit/S", 1);
        std::snprintf(msg, kMsgSize, "Starter[4]     ");
        count(gs, 2);
        count(stats.completeGames(), 3);
        count(stats.shutouts(), 4);
        count(m.qualityStarts(), 3);
        ratio(stats.runSupport(), gs, 6, 3);
        // Outs as a starter are all outs less the relief outs. 200.1 innings are 601 outs; with 10
        // in relief, 591 remain, shown as 197.0.
        const int starterOuts = 3 * stats.innings() + stats.thirds() - m.reliefOuts();
        innings(starterOuts);
        // The average is rounded to a whole out before it is split into innings: 591 outs in 30
        // starts are 19.7, rounded to 20 and shown as 6.2.
        const int x = rounded(starterOuts, gs);
        count(x / 3, 3);
        append(".");
        count(x % 3, 1);
        count(m.pitches(0), 6);
        ratio(m.pitches(0), gs, 6, 4);
        reportBox->AddLine(msg, 0);
    }
    // A count of relief games below zero (more starts than games) is no
    // relief: the section needs games to average over.
    if (gr > 0) {
        reportBox->AddRow("");
        reportBox->AddLine("       GR  GF Sv SvOp SvPct BS Hld Cal  IR ISP IRS IRSC%   RIP IP/R Pitch Pit/R", 1);
        const int saves = stats.saves(), blown = m.blownSaves();
        std::snprintf(msg, kMsgSize, "Relief[4]");
        count(gr, 3);
        count(stats.gamesFinished(), 4);
        count(saves, 3);
        count(stats.saveOpportunities(), 5);
        ratio(saves, stats.saveOpportunities(), 6, 2);
        count(blown, 3);
        count(m.holds(), 4);
        // Three points for a save, two for a relief win, and two off for a relief loss or a blown
        // save. 30 saves, a 4-3 record and 5 blown saves give 90 + 2 * (4 - 3 - 5) = 82. The
        // result can be negative.
        count(3 * saves + 2 * (m.wins(1) - m.losses(1) - blown), 4);
        count(stats.inheritedRunners(), 4);
        count(stats.inheritedScoring(), 4);
        count(stats.inheritedScored(), 4);
        ratio(stats.inheritedScored(), stats.inheritedRunners(), 6, 2);
        innings(m.reliefOuts());
        // Rounded to whole outs as for starters: 100 outs in 45 games are 2.2, shown as 0.2.
        const int x = rounded(m.reliefOuts(), gr);
        count(x / 3, 3);
        append(".");
        count(x % 3, 1);
        count(m.pitches(1), 6);
        ratio(m.pitches(1), gr, 6, 4);
        reportBox->AddLine(msg, 0);
    }

    reportBox->AddRow("");
    reportBox->AddLine("Breakdowns        Avg  AB   H  2B  3B  HR  BB IBB   K", 1);
    std::snprintf(msg, kMsgSize, "Overall");
    // Prints the season totals still in pitchstats, so it has to come before the first
    // setpitchstats below.
    AddBreakdownLine();
    setpitchstats(stats.pitAtBatsVsL(), stats.pitHitsVsL(), stats.pitHomeRunsVsL(), stats.pitWalksVsL(),
                  stats.pitIntentionalVsL(), stats.pitStrikeoutsVsL(), stats.pitOtherVsL(), stats.pitDoublesVsL(),
                  stats.pitTriplesVsL());
    std::snprintf(msg, kMsgSize, "vs. Left");
    AddBreakdownLine();
    setpitchstats(stats.pitAtBatsVsR(), stats.pitHitsVsR(), stats.pitHomeRunsVsR(), stats.pitWalksVsR(),
                  stats.pitIntentionalVsR(), stats.pitStrikeoutsVsR(), stats.pitOtherVsR(), stats.pitDoublesVsR(),
                  stats.pitTriplesVsR());
    std::snprintf(msg, kMsgSize, "vs. Right");
    AddBreakdownLine();
    for (int role : {0, 1}) {
        // Here the against columns are in the order of the parameters, 0 to 8, so they pass
        // straight through.
        setpitchstats(m.against(role, 0), m.against(role, 1), m.against(role, 2), m.against(role, 3),
                      m.against(role, 4), m.against(role, 5), m.against(role, 6), m.against(role, 7),
                      m.against(role, 8));
        std::snprintf(msg, kMsgSize, "%s", role == 0 ? "Starter" : "Reliever");
        AddBreakdownLine();
    }
    AddSubsetRows(stats, 'P');

    reportBox->AddRow("");
    reportBox->AddLine("Fielding            G  GS    Inn   PO    A   E  DP TP  Pct.", 1);
    for (int p = 1; p <= 9; ++p) AddFieldingLine(p);

    reportBox->AddRow("");
    reportBox->AddLine("                 BAvg  AB Hit HR Sac", 1);
    // The subset rows may have left another record in workstatp; this puts the player's season
    // record back. The hitting figures below are read from stats directly.
    workstatp = stats;
    std::snprintf(msg, kMsgSize, "Hitting[4]  ");
    ratio(stats.pitcherHits(), stats.pitcherAtBats(), 12, 8);
    count(stats.pitcherAtBats(), 4);
    count(stats.pitcherHits(), 4);
    count(stats.pitcherHomeRuns(), 3);
    count(stats.pitcherSacrifices(), 4);
    reportBox->AddLine(msg, 0);
}
