// The STATS tab of the club notebook: the club's winning percentage and
// its runs per game scored and allowed, game by game in the order of the
// league's line score file, and six figures of the club beside its
// opponents'.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "host/functions.h"
#include "host/game_records.h"
#include "host/globals.h"
#include "host/league_records.h"
#include "platform/rw/rwcollect.h"
#include "platform/rw/rwordered.h"
#include "ui/kit/chart_view.h"
#include "ui/kit/string_helpers.h"
#include "ui/stats/notebook_pages.h"
#include "ui/stats/team_notebook.h"

namespace {

// Reads the next line score of a played game: false at the end of the file
// or at the record with both club numbers 0. A failed read is reported
// and reading goes on.
bool nextgame(lsc& rec) {
    for (;;) {
        if (IO_lsc(lnscrf, &rec, 0)) return rec.home() != 0 || rec.visitors() != 0;
        if (std::feof(lnscrf)) return false;
        errormessage("Disk error occured reading linescore file!");
        std::clearerr(lnscrf);
        // A read that neither ends the file nor moves on would repeat.
        if (std::fgetc(lnscrf) == EOF) return false;
    }
}

// A club's value beside its opponents', as two bars and the pair's name.
void clubpair(UChartView* chart, int p, double a, double b, int decimals, const char* name) {
    const double scale = std::max(a, b) * 1.5;
    if (scale != 0) {
        chart->AddBar(15 + 63 * p, 15, a / scale, kBlue, true, a, decimals, 0, kBlack);
        chart->AddBar(40 + 63 * p, 15, b / scale, kRed, true, b, decimals, 0, kBlack);
    }
    chart->AddLabel(PWR_CPoint(float(30 + 63 * p), 155), name, kBlack);
}

}  // namespace

void UTeamNotebook::BuildStatsPages() {
    const int club = Club();
    const teamst& ts = teamstats[teamIndex & 1];
    char city[20] = {};
    leagueinfo.team(club)->name(city, sizeof city);
    const std::string legend = std::string("-") + city + "-";

    PWR_CSubview* left = AddPageFrame("STATS");
    pagetext(left, 5, 5, "Winning Percentage", nullptr, kRed);
    UChartView* percentage = statspagechart(left, 20, 5);
    pagetext(left, 5, 210, "Runs Per Game", nullptr, kRed);
    UChartView* runs = statspagechart(left, 225, 5);
    RWOrdered percentLabels, runsLabels, dateLabels;
    for (int k = 10; k >= 0; --k) {
        char text[16];
        std::snprintf(text, sizeof text, "%1.1f", k * 0.1);
        trimright(text);
        percentLabels.append(new RWCollectableString(text));
        std::snprintf(text, sizeof text, "%2d", k);
        runsLabels.append(new RWCollectableString(text));
    }
    SelectDirectory(&StatsDirectory);
    lnscrf = dfopen(&StatsDirectory, (std::string(currentleague) + ".LSC").c_str(), "rb");
    if (!lnscrf) {
        errormessage("Error opening line score file");
    } else {
        lsc rec;
        int games = 0;
        while (nextgame(rec))
            if (rec.home() == club || rec.visitors() == club) ++games;
        std::fseek(lnscrf, 0, SEEK_SET);
        const size_t count = static_cast<size_t>(games);
        std::vector<PWR_CPoint> won(count), scored(count), allowed(count);
        int i = 0, wins = 0, losses = 0, runsFor = 0, runsAgainst = 0;
        while (i < games && nextgame(rec)) {
            // Offset 6 is the home club with its runs at 10, offset 8 the
            // visitors with theirs at 12.
            const bool home = rec.home() == club;
            if (!home && rec.visitors() != club) continue;
            const int own = home ? rec.homeRuns() : rec.visitorRuns();
            const int other = home ? rec.visitorRuns() : rec.homeRuns();
            // A tie counts as a loss.
            own > other ? ++wins : ++losses;
            runsFor += own, runsAgainst += other;
            if (games > 1) {
                const float x = float(i) / float(games - 1);
                won[size_t(i)] = PWR_CPoint(x, float(wins) / float(wins + losses));
                scored[size_t(i)] = PWR_CPoint(x, float(runsFor) / (10.0f * float(i + 1)));
                allowed[size_t(i)] = PWR_CPoint(x, float(runsAgainst) / (10.0f * float(i + 1)));
            }
            char date[24];
            std::snprintf(date, sizeof date, "%d/%d", rec.month(), rec.day());
            dateLabels.append(new RWCollectableString(date));
            ++i;
        }
        std::fclose(lnscrf);
        lnscrf = nullptr;
        if (games > 0) {
            percentage->AddPolygon(won.data(), games, kBlue);
            runs->AddPolygon(scored.data(), games, kBlue);
            runs->AddPolygon(allowed.data(), games, kRed);
        }
        percentage->PlotLine(percentLabels, dateLabels, kBlack);
        runs->PlotLine(runsLabels, dateLabels, kBlack);
        runs->AddLabel(PWR_CPoint(105, 10), legend.c_str(), kBlue);
        runs->AddLabel(PWR_CPoint(105, 25), "-Opponents-", kRed);
    }

    PWR_CSubview* right = AddPageFrame("");
    UChartView* upper = statspagechart(right, 20, 3);
    UChartView* lower = statspagechart(right, 225, 3);
    for (UChartView* chart : {upper, lower}) {
        chart->AddLabel(PWR_CPoint(105, 10), legend.c_str(), kBlue);
        chart->AddLabel(PWR_CPoint(105, 25), "-Opponents-", kRed);
    }
    // The club's batting lines hold its home runs (count 4) and walks (6);
    // the opponents' lines against its pitchers hold theirs (2 and 3).
    const double average = safedivide(float(ts.batVsL(1) + ts.batVsR(1)), float(ts.batVsL(0) + ts.batVsR(0)));
    const double oppAverage = safedivide(float(ts.pitVsL(1) + ts.pitVsR(1)), float(ts.pitVsL(0) + ts.pitVsR(0)));
    clubpair(upper, 0, ts.batVsL(4) + ts.batVsR(4), ts.pitVsL(2) + ts.pitVsR(2), 0, "Homeruns");
    clubpair(upper, 1, average, oppAverage, 3, "Average");
    clubpair(upper, 2, ts.leftOnBase(), ts.oppLeftOnBase(), 0, "L.O.B.");
    clubpair(lower, 0, ts.stolenBases(), ts.stealsAgainst(), 0, "Steals");
    clubpair(lower, 1, ts.batVsL(6) + ts.batVsR(6), ts.pitVsL(3) + ts.pitVsR(3), 0, "Walks");
    clubpair(lower, 2, ts.doublePlays(), ts.oppDoublePlays(), 0, "DP Turned");
    percentLabels.clearAndDestroy();
    runsLabels.clearAndDestroy();
    dateLabels.clearAndDestroy();
}
