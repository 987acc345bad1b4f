// The STATS tab of the player notebook: his earned run or batting average
// game by game from the league's game log, three figures of his card's
// actual season beside the replay, the log line by line, and three replay
// totals projected over a full season beside the all-time single-season
// records. Every ratio with a zero divisor is 0.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/card.h"
#include "host/game_records.h"
#include "host/globals.h"
#include "host/league_records.h"
#include "host/log_records.h"
#include "platform/pwr/environment.h"
#include "platform/rw/rwcollect.h"
#include "platform/rw/rwordered.h"
#include "ui/kit/chart_view.h"
#include "ui/kit/command_record.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/report_box.h"
#include "ui/kit/string_collection.h"
#include "ui/kit/string_helpers.h"
#include "ui/stats/game_log_file.h"
#include "ui/stats/notebook_pages.h"
#include "ui/stats/player_notebook.h"

namespace {

constexpr int kDefaultSeason = 162;

struct Record {
    const char* label;
    int record;
};
const Record kPitcherRecords[3] = {{"   Ks", 383}, {"  Wins", 41}, {" Saves", 57}};
const Record kBatterRecords[3] = {{"Homeruns", 73}, {"  Hits", 262}, {"Steals", 130}};

// Positions of a pair's two bars and of its label.
const float kPairX[3][2] = {{15, 40}, {78, 103}, {141, 166}};
const float kPairLabelX[3] = {30, 93, 156};

// Two bars of one pair on the scale of 1.5 x the larger, then its label.
void barpair(UChartView* chart, int p, double a, double r, int decimals, const char* label) {
    const double m = 1.5 * std::max(a, r);
    if (m != 0) {
        chart->AddBar(kPairX[p][0], 15, a / m, kBlue, true, a, decimals, 0, kBlack);
        chart->AddBar(kPairX[p][1], 15, r / m, kRed, true, r, decimals, 0, kBlack);
    }
    chart->AddLabel(PWR_CPoint(kPairLabelX[p], 155), label, kBlack);
}

// The date label of a schedule day: "%d/%d", or " " for none.
std::string datelabel(int day) {
    if (!scheduledaydate(day) || mm == 0) return " ";
    char text[16];
    std::snprintf(text, sizeof text, "%d/%d", mm, dd);
    return text;
}

// The club's games played from the head-to-head table (its row and its
// column). A player without a club in 0..29 counts the whole table shared
// among the clubs present, so that no row outside the table is read.
int clubgames(int team) {
    if (team >= 0 && team < leaguest::kClubs) {
        int g = 0;
        for (int b = 0; b < leaguest::kClubs; ++b) g += leaguestats.winsOver(team, b) + leaguestats.winsOver(b, team);
        return g;
    }
    int clubs = 0;
    for (int t = 0; t < league::kMaxTeams; ++t)
        if (leagueinfo.team(t)->inUse()) ++clubs;
    // Each game is in the table once and counts for two clubs.
    return clubs > 0 ? int(2 * leaguestats.gamesPlayed() / clubs) : 0;
}

}  // namespace

void UPlayerNotebook::BuildStatsPages(const PWR_CFont& fixed) {
    if (!statsRecord || !playerRecord) return;
    const playerst& s = *statsRecord;
    const newplayer& card = *playerRecord;
    const bool pitcher = batterFlag == 0;
    PWR_CSubview* left = AddPageFrame("STATS");
    pagetext(left, 5, 5, pitcher ? "Earned Run Average" : "Batting Average", nullptr, kRed);
    UChartView* games = statspagechart(left, 20, 5);
    std::vector<std::string> values;
    for (int k = 10; k >= 0; --k) {
        char text[16];
        if (pitcher) std::snprintf(text, sizeof text, k == 10 ? "10+" : "%d.0", k);
        else std::snprintf(text, sizeof text, "%1.1f", k / 10.0);
        trimright(text);
        values.push_back(text);
    }

    // The log, read whole; the file is closed when the right page is done.
    UGameLogFile file;
    std::snprintf(fileName, sizeof fileName, "%s%s.LOG", currentleague, "b");
    auto batlog = std::make_unique<batterlog>();
    auto pitlog = std::make_unique<pitcherlog>();
    if (pitcher) file.Find(gamelogkey('P', s), pitlog->data(), pitcherlog::kSize);
    else file.Find(gamelogkey('B', s), batlog->data(), batterlog::kSize);
    const int n = pitcher ? pitlog->count() : batlog->count();
    auto xof = [n](int i) { return n > 1 ? float(i) / float(n - 1) : 0.0f; };
    std::vector<std::string> dates;
    for (int i = 0; i < n; ++i) dates.push_back(datelabel(pitcher ? pitlog->games[i].day() : batlog->games[i].day()));

    if (pitcher) {
        std::vector<PWR_CPoint> points;
        int outs = 0, er = 0;
        for (int i = 0; i < n; ++i) {
            outs += pitlog->games[i].outs(), er += pitlog->games[i].earnedRuns();
            float a = outs ? 9.0f * er / (outs / 3.0f) : (er ? 10.0f : 0.0f);
            a = std::min(a, 10.0f);
            points.emplace_back(xof(i), a / 10.0f);
        }
        if (!points.empty()) games->AddPolygon(points.data(), int(points.size()), kRed);
    } else {
        std::vector<PWR_CPoint> lefties, righties, total;
        int abL = 0, hL = 0, abR = 0, hR = 0;
        for (int i = 0; i < n; ++i) {
            const batlogentry& e = batlog->games[i];
            abL += e.atBatsVsL(), hL += e.hitsVsL(), abR += e.atBatsVsR(), hR += e.hitsVsR();
            if (abL > 0) lefties.emplace_back(xof(i), float(hL) / abL);
            if (abR > 0) righties.emplace_back(xof(i), float(hR) / abR);
            if (abL + abR > 0) total.emplace_back(xof(i), float(hL + hR) / (abL + abR));
        }
        if (!lefties.empty()) games->AddPolygon(lefties.data(), int(lefties.size()), kBlue);
        if (!righties.empty()) games->AddPolygon(righties.data(), int(righties.size()), kRed);
        if (!total.empty()) games->AddPolygon(total.data(), int(total.size()), kGreen);
        games->AddLabel(PWR_CPoint(105, 10), "-Vs.Lefties-", kBlue);
        games->AddLabel(PWR_CPoint(105, 25), "-Vs.Righties-", kRed);
        games->AddLabel(PWR_CPoint(105, 40), "-Total-", kGreen);
    }
    {
        RWOrdered valueLabels, dateLabels;
        appendtexts(valueLabels, values);
        appendtexts(dateLabels, dates);
        games->PlotLine(valueLabels, dateLabels, kBlack);
        valueLabels.clearAndDestroy();
        dateLabels.clearAndDestroy();
    }

    pagetext(left, 5, 210, "Actual Vs. Replay", nullptr, kRed);
    UChartView* actual = statspagechart(left, 225, 3);
    actual->AddLabel(PWR_CPoint(105, 10), "-Actual-", kBlue);
    actual->AddLabel(PWR_CPoint(105, 25), "-Replay-", kRed);
    const double ip = s.innings() + s.thirds() / 3.0;
    if (pitcher) {
        const double cardInnings = le::u16(card.b, card::kInnings);
        barpair(actual, 0, le::u16(card.b, card::kEra) / 100.0, safedivide(float(9.0 * s.earnedRuns()), float(ip)), 2,
                "  ERA");
        barpair(actual, 1, safedivide(float(9.0 * le::u16(card.b, card::kHitsAllowed)), float(cardInnings)),
                safedivide(float(9.0 * s.hitsAllowed()), float(ip)), 1, "HITS/9IP");
        barpair(actual, 2, safedivide(float(9.0 * le::u16(card.b, card::kPitcherStrikeouts)), float(cardInnings)),
                safedivide(float(9.0 * s.strikeoutsPitched()), float(ip)), 1, " Ks/9IP");
    } else {
        const float cardAtBats = le::u16(card.b, card::kAtBats);
        barpair(actual, 0, le::u16(card.b, card::kAverage) / 1000.0, safedivide(float(s.hits()), float(s.atBats())), 3,
                "Average");
        barpair(actual, 1, safedivide(card.b[card::kHomeRuns], cardAtBats),
                safedivide(float(s.homeRuns()), float(s.atBats())), 3, "Homerun%");
        barpair(actual, 2, safedivide(card.b[card::kStrikeouts], cardAtBats),
                safedivide(float(s.strikeouts()), float(s.atBats())), 3, "Strikeout%");
    }

    // The right page: the log line by line, and the pace against the records.
    PWR_CSubview* right = AddPageFrame("");
    pagetext(right, 5, 2, pitcher ? " DATE  INN  H  R ER BB Ks HR WLS" : " DATE AB  R  H RB BB Ks HR SB", &fixed, kRed);
    statsTab = pageCount / 2 - 1;
    auto* list = statsList = new UReportBox(right, PWR_CRect(-2000, -2000, -1990, -1990));
    list->IReportBox(nullptr, 0, 1, 1, UCMD_NULL, UCMD_NULL, 1, 0, 0);
    list->SetFont(fixed);
    // The log's lines on white, whatever the page's colours.
    PWR_CEnvironment env = list->GetEnvironment();
    env.SetColor(PWR_CEnvironment::BACK, COLOR_WHITE);
    env.SetColor(PWR_CEnvironment::FORE, COLOR_BLACK);
    list->SetEnvironment(env);
    char line[128];
    for (int i = 0; i < n; ++i) {
        if (pitcher) {
            const pitlogentry& e = pitlog->games[i];
            scheduledaydate(e.day());
            std::snprintf(line, sizeof line, "%2d/%2d %2d.%d %2d %2d %2d %2d %2d %2d%s%s%s", mm, dd, e.outs() / 3,
                          e.outs() % 3, e.hits(), e.runs(), e.earnedRuns(), e.walks(), e.strikeouts(), e.homeRuns(),
                          e.win() ? " W" : "  ", e.loss() ? "L" : " ", e.save() ? "S" : " ");
        } else {
            const batlogentry& e = batlog->games[i];
            scheduledaydate(e.day());
            std::snprintf(line, sizeof line, "%2d/%2d %2d %2d %2d %2d %2d %2d %2d %2d", mm, dd,
                          e.atBatsVsL() + e.atBatsVsR(), e.runs(), e.hitsVsL() + e.hitsVsR(), e.rbi(), e.walks(),
                          e.strikeouts(), e.homeRuns(), e.steals());
        }
        if (mm == 0) std::memset(line, ' ', 5);
        list->AddLine(line, 0);
    }
    list->UpdateExtent(0);

    UChartView* pace = comparisonchart(right, "Record Vs. Pace", "-Pace-");
    int season = leagueinfo.b[league::kGamesPerTeam];
    if (season == 0) season = kDefaultSeason;
    int played = clubgames(teamIndex);
    // A player with a multi-team record is measured against his card.
    if (s.multiTeam()) {
        if (pitcher) {
            const int cardInnings = le::u16(card.b, card::kInnings);
            played = std::min<int>(s.innings(), cardInnings), season = cardInnings;
        } else {
            const int cardAtBats = le::u16(card.b, card::kAtBats);
            played = std::min(s.atBats(), cardAtBats), season = cardAtBats;
        }
    }
    const Record* records = pitcher ? kPitcherRecords : kBatterRecords;
    const int figures[3] = {pitcher ? s.strikeoutsPitched() : s.homeRuns(), pitcher ? s.won() : s.hits(),
                            pitcher ? s.saves() : s.steals()};
    for (int p = 0; p < 3; ++p)
        barpair(pace, p, records[p].record, safedivide(float(figures[p]), float(played)) * season, 0,
                records[p].label);
}

void UPlayerNotebook::DoCommand(long command, void* data) {
    // Only after a turn of the tabs: another command may have closed the
    // window.
    long turned = command;
    if (command == UCMD_FORWARDED && data) turned = static_cast<UCommandRecord*>(data)->itsCommand;
    const bool tab = turned >= kFirstTab && turned <= kLastTab;
    UNotesNotebook::DoCommand(command, data);
    if (tab) PlaceStatsList();
}

void UPlayerNotebook::PlaceStatsList() {
    if (!statsList || statsTab < 0 || size_t(2 * statsTab + 1) >= pageFrames.size()) return;
    if (currentTab == statsTab) {
        const PWR_CRect page = pageFrames[size_t(2 * statsTab + 1)]->GetFrame();
        statsList->Size(PWR_CRect(page.Left(), page.Top() + 16, page.Left() + 251, page.Top() + 203));
    } else {
        statsList->Size(PWR_CRect(-2000, -2000, -1990, -1990));
    }
}
