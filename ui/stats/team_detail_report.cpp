// "Team Detail": the current club's batting overall, by hand of pitcher,
// by lineup slot, in the clutch, with the bases loaded and for each of the
// club's statistics subsets; its baserunning, fielding by position,
// pitching overall and by role, rate averages, and its opponents' batting
// broken down the same ways. Season figures come from the club's
// statistics record, the situational ones from its misc record in the
// league's game log file.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/functions.h"
#include "host/clubs.h"
#include "host/globals.h"
#include "host/league_records.h"
#include "host/log_records.h"
#include "ui/kit/report_box.h"
#include "ui/kit/string_helpers.h"
#include "ui/stats/game_log_file.h"
#include "ui/stats/report_rows.h"
#include "ui/stats/reports_window.h"

using namespace reportrow;

namespace {

// "%d %s": the club's year and abbreviation.
std::string clubtitle(int team) {
    char text[24];
    std::snprintf(text, sizeof text, "%d %s", leagueinfo.team(team)->year(), leagueclubabbrev(team).c_str());
    return text;
}

// The club's batting line (teambatstats) or its opponents' (teampitchstats)
// from a source of counts by field index.
template <class Counts>
void setbatting(Counts counts) {
    teambatstats.clear();
    for (int k = 0; k < tlb::kCount; ++k) teambatstats.set_line(k, int16_t(counts(k)));
}

template <class Counts>
void setopponents(Counts counts) {
    teampitchstats.clear();
    for (int k = 0; k < tlp::kCount; ++k) teampitchstats.set_line(k, int16_t(counts(k)));
}

// The host records a subset read replaces (the club's players and
// record, the subset's description, the club entry handed to the reader):
// put back when the report is done, so the reports after this one (in
// "ALL REPORTS") read the club's own season.
struct KeptRecords {
    std::unique_ptr<statblock> players = std::make_unique<statblock>(playerstats[0]);
    teamst team = teamstats[0], work = workstatt;
    char description[sizeof subsetdescription[0]];
    TEAMINFO club = battlers[0];
    KeptRecords() { std::memcpy(description, subsetdescription[0], sizeof description); }
    ~KeptRecords() {
        playerstats[0] = *players;
        teamstats[0] = team;
        workstatt = work;
        std::memcpy(subsetdescription[0], description, sizeof description);
        battlers[0] = club;
    }
};

// Reads a subset file of the club into the host's records; false when it
// is no subset the reader takes (its row is left out rather than printed
// with the figures of whatever was read before).
bool readsubset(int team, const std::string& name) {
    SelectDirectory(&SubsetsDirectory);
    battlers[0] = *leagueinfo.team(team);
    if (!readsubsetstats(0, -2, const_cast<char*>(name.c_str()), 0)) return false;
    workstatt = teamstats[0];
    return true;
}

// The subset description as a row label.
std::string subsetlabel() { return std::string(subsetdescription[0], strnlen(subsetdescription[0], sizeof subsetdescription[0])); }

}  // namespace

void UReportsWindow::AddTeamBattingLine() {
    padstring(msg, 10);
    padstring(msg, 11);
    append("[4]");
    const int ab = teambatstats.line(tlb::kAtBats), h = teambatstats.line(tlb::kHits);
    const int d2 = teambatstats.line(tlb::kDoubles), d3 = teambatstats.line(tlb::kTriples);
    const int hr = teambatstats.line(tlb::kHomeRuns), bb = teambatstats.line(tlb::kWalks);
    const int hbp = workstatt.hitByPitch(), sf = workstatt.sacFlies();
    ratio(h, ab, 5, 1);
    count(ab, 5);
    count(h, 5);
    count(d2, 4);
    count(d3, 4);
    count(hr, 4);
    count(teambatstats.line(tlb::kRbi), 5);
    count(bb, 5);
    count(teambatstats.line(tlb::kIntentional), 4);
    count(teambatstats.line(tlb::kStrikeouts), 5);
    append("  ");
    const int onbase = ratio(h + bb + hbp, ab + bb + hbp + sf, 5, 1);
    const int slugging = ratio(h + d2 + 2 * d3 + 3 * hr, ab, 6, 2);
    ratio(onbase + slugging, 1000, 6, 2);
    reportBox->AddLine(msg, 0);
}

void UReportsWindow::AddBreakdownLine() {
    padstring(msg, 15);
    padstring(msg, 16);
    append("[4]");
    const teampitchrec& o = teampitchstats;
    ratio(o.line(tlp::kHits), o.line(tlp::kAtBats), 5, 1);
    count(o.line(tlp::kAtBats), 5);
    count(o.line(tlp::kHits), 5);
    count(o.line(tlp::kDoubles), 4);
    count(o.line(tlp::kTriples), 4);
    count(o.line(tlp::kHomeRuns), 4);
    count(o.line(tlp::kWalks), 5);
    count(o.line(tlp::kIntentional), 4);
    count(o.line(tlp::kStrikeouts), 5);
    reportBox->AddLine(msg, 0);
}

void UReportsWindow::TeamDetailReport() {
    const int team = currentteam[0];
    if (team >= league::kMaxTeams) return;
    UGameLogFile file;
    miscst misc;
    file.Find(teammisckey(team), misc.data(), miscst::kSize);
    KeptRecords kept;
    const std::string title = clubtitle(team);

    // Batting.
    reportBox->AddLine("Batting      Avg   AB    H  2B  3B  HR  RBI   BB IBB    K    OBP  Slug OB+Sl", 1);
    teambatleftright();
    std::snprintf(msg, kMsgSize, "%s", title.c_str());
    AddTeamBattingLine();
    // The split rows count neither hit batsmen nor sacrifice flies.
    workstatt.set_hitByPitch(0);
    workstatt.set_sacFlies(0);
    setbatting([](int k) { return workstatt.batVsL(k); });
    std::snprintf(msg, kMsgSize, "vs. Left");
    AddTeamBattingLine();
    setbatting([](int k) { return workstatt.batVsR(k); });
    std::snprintf(msg, kMsgSize, "vs. Right");
    AddTeamBattingLine();
    for (int slot = 1; slot <= 9; ++slot) {
        setbatting([&](int k) { return misc.line(slot, k); });
        std::snprintf(msg, kMsgSize, "Batting %d", slot);
        AddTeamBattingLine();
    }
    for (const auto& [name, which] : {std::pair{"Clutch", -1}, std::pair{"Loaded", -2}}) {
        setbatting([&, which = which](int k) { return misc.line(which, k); });
        std::snprintf(msg, kMsgSize, "%s", name);
        AddTeamBattingLine();
    }
    SelectDirectory(&SubsetsDirectory);
    char pattern[64];
    std::snprintf(pattern, sizeof pattern, "%s%02d.X*", currentleague, team + 1);
    const std::vector<std::string> subsets = listfiles(pattern);
    for (const std::string& name : subsets) {
        if (!readsubset(team, name)) continue;
        teambatleftright();
        std::snprintf(msg, kMsgSize, "%s", subsetlabel().c_str());
        AddTeamBattingLine();
    }

    // The club's own season again.
    if (!opencloseteamstats(0)) return;
    const int read = readwriteteamstats(0, 0, team);
    opencloseteamstats(3);
    if (!read) return;
    workstatt = teamstats[0];

    // Baserunning.
    reportBox->AddRow("");
    reportBox->AddLine("Baserunning       Run  SB  CS  SB% SB2 CS2 SB3 CS3 SBH CSH  BRC  BRA BRO", 1);
    {
        const int sb = workstatt.stolenBases(), cs = workstatt.caughtStealing();
        const int sb3 = misc.stealsOfThird(), cs3 = misc.caughtAtThird(), sbh = misc.stealsOfHome(),
                  csh = misc.caughtAtHome();
        label(title.c_str(), 16);
        count(workstatt.runs(), 4);
        count(sb, 4);
        count(cs, 4);
        // Without its leading zero, so a two-digit CS before it stays apart.
        spacedratio(sb, sb + cs, 5, 2);
        count(sb - sbh - sb3, 4);
        count(cs - csh - cs3, 4);
        count(sb3, 4);
        count(cs3, 4);
        count(sbh, 4);
        count(csh, 4);
        count(misc.baserunningC(), 5);
        count(misc.baserunningA(), 5);
        count(misc.baserunningO(), 4);
        reportBox->AddLine(msg, 0);
    }

    // Fielding.
    reportBox->AddRow("");
    reportBox->AddLine("Fielding            G  GS    Inn   PO    A   E  DP TP  Pct.", 1);
    for (int position = 1; position <= 9; ++position) AddFieldingLine(position, 1, misc);

    // Pitching: the club, then its starters and relievers.
    reportBox->AddRow("");
    reportBox->AddLine("Pitching      G   W   L   Pct    R   ER   ERA     IP    H   BB IBB   SO  HR", 1);
    teampitchleftright();
    const double ip = workstatt.innings() + workstatt.thirds() / 3.0;
    {
        const int w = workstatt.won(), l = workstatt.lost(), er = workstatt.earnedRuns();
        label(title.c_str(), 10);
        count(workstatt.gamesPlayed(), 4);
        count(w, 4);
        count(l, 4);
        ratio(w, w + l, 6, 2);
        count(workstatt.runsAllowed(), 5);
        count(er, 5);
        ratio(9.0 * er, ip, 6, 3, 1);
        count(workstatt.innings(), 5);
        append(".");
        count(workstatt.thirds(), 1);
        const teampitchrec& o = teampitchstats;
        count(o.line(tlp::kHits), 5);
        count(o.line(tlp::kWalks), 5);
        count(o.line(tlp::kIntentional), 4);
        count(o.line(tlp::kStrikeouts), 5);
        count(o.line(tlp::kHomeRuns), 4);
        reportBox->AddLine(msg, 0);
    }
    const int decisions = workstatt.won() + workstatt.lost();
    for (int role = 0; role < 2; ++role) {
        const int w = misc.wins(role), l = misc.losses(role), er = misc.earnedRuns(role), outs = misc.outsPitched(role);
        // Padded to 11 only: "as reliever" fills the column whole.
        std::snprintf(msg, kMsgSize, "%s", role == 0 ? "as starter" : "as reliever");
        padstring(msg, 11);
        append("[4]");
        count(role == 0 ? decisions : misc.field(1, 0) - decisions, 4);
        count(w, 4);
        count(l, 4);
        ratio(w, w + l, 6, 2);
        count(misc.runsAllowed(role), 5);
        count(er, 5);
        ratio(9.0 * er, outs / 3.0, 6, 3, 1);
        count(outs / 3, 5);
        append(".");
        count(outs % 3, 1);
        count(misc.against(role, tlp::kHits), 5);
        count(misc.against(role, tlp::kWalks), 5);
        count(misc.against(role, tlp::kIntentional), 4);
        count(misc.against(role, tlp::kStrikeouts), 5);
        count(misc.against(role, tlp::kHomeRuns), 4);
        reportBox->AddLine(msg, 0);
    }

    // Rate averages of the opponents' batting.
    reportBox->AddRow("");
    reportBox->AddLine("           K/BB GDP/9  H/9 BB/9  K/9 HR/9   OBP  Slug OB+Sl", 1);
    {
        const teampitchrec& o = teampitchstats;
        const int ab = o.line(tlp::kAtBats), h = o.line(tlp::kHits), bb = o.line(tlp::kWalks),
                  so = o.line(tlp::kStrikeouts), hr = o.line(tlp::kHomeRuns);
        const int hbp = misc.hitBatsmen(0) + misc.hitBatsmen(1), sf = misc.sacFliesAllowed(0) + misc.sacFliesAllowed(1);
        std::snprintf(msg, kMsgSize, "Averages[4]   ");
        ratio(so, bb, 4, 2);
        ratio(9.0 * (misc.doublePlaysInduced(0) + misc.doublePlaysInduced(1)), ip, 6, 4);
        for (int figure : {h, bb, so, hr}) spacedratio(9.0 * figure, ip, 5, 3);
        const int onbase = ratio(h + bb + hbp, ab + bb + hbp + sf, 6, 2);
        const int slugging = ratio(h + o.line(tlp::kDoubles) + 2 * o.line(tlp::kTriples) + 3 * hr, ab, 6, 2);
        ratio(onbase + slugging, 1000, 6, 2);
        reportBox->AddLine(msg, 0);
    }

    // Breakdowns of the opponents' batting.
    reportBox->AddRow("");
    reportBox->AddLine("Breakdowns        Avg   AB    H  2B  3B  HR   BB IBB    K", 1);
    std::snprintf(msg, kMsgSize, "Overall");
    AddBreakdownLine();
    setopponents([](int k) { return workstatt.pitVsL(k); });
    std::snprintf(msg, kMsgSize, "vs. Left");
    AddBreakdownLine();
    setopponents([](int k) { return workstatt.pitVsR(k); });
    std::snprintf(msg, kMsgSize, "vs. Right");
    AddBreakdownLine();
    for (int role = 0; role < 2; ++role) {
        setopponents([&](int k) { return misc.against(role, k); });
        std::snprintf(msg, kMsgSize, "%s", role == 0 ? "Starter" : "Reliever");
        AddBreakdownLine();
    }
    for (const std::string& name : subsets) {
        if (!readsubset(team, name)) continue;
        teampitchleftright();
        std::snprintf(msg, kMsgSize, "%s", subsetlabel().c_str());
        AddBreakdownLine();
    }
}
