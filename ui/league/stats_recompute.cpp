// The main window's statistics recompute: each club's statistics brought in
// line with its roster (a club that has played no game starts afresh), and
// its team pitching totals summed again from its pitchers, with the team's
// own adjustments (earned runs taken off, combined shutouts) added. The
// main window has made the league current and begun an operation with no
// name: nothing here can be undone.
#include "host/functions.h"
#include "host/globals.h"
#include "host/league_records.h"
#include "host/stats_recompute.h"
#include "ui/kit/document_base.h"
#include "ui/resources/menus.h"

namespace {

// Whether the club has played: its row or its column of the head-to-head
// table holds a game.
bool hasplayed(int club) {
    int games = 0;
    for (int other = 0; other < leaguest::kClubs; ++other)
        games += leaguestats.winsOver(club, other) + leaguestats.winsOver(other, club);
    return games != 0;
}

// The club's team record with its pitching totals summed from side 0's
// statistics.
bool sumpitching(int club) {
    if (!opencloseteamstats(0)) return false;
    const int read = readwriteteamstats(0, 0, club);
    opencloseteamstats(3);
    if (!read) return false;
    teamst& team = teamstats[0];
    int runs = 0, earned = 0, shutouts = 0;
    const statblock& block = playerstats[0];
    for (int i = 0; i < block.count(); ++i) {
        const playerst* e = block.entry(i);
        if (e->type() != 'P') continue;
        runs += e->runsAllowed();
        earned += e->earnedRuns();
        shutouts += e->shutouts();
    }
    team.set_runsAllowed(runs);
    team.set_earnedRuns(earned + team.teamEarnedRunsAdjust());
    team.set_shutouts(shutouts + team.combinedShutouts());
    if (!opencloseteamstats(2)) return false;
    const int written = readwriteteamstats(1, 0, club);
    opencloseteamstats(3);
    return written != 0;
}

bool recompute() {
    if (!readleaguestats(0)) return false;
    for (int club = 0; club < league::kMaxTeams; ++club) {
        if (!leagueinfo.team(club)->inUse()) continue;
        currentteam[0] = uint8_t(club);
        if (!readroster(0)) return false;
        if (hasplayed(club) ? !readplayerstats(0) : !primeteamstats(0)) return false;
        addrostertostats(0);
        writeplayerstats(0);
        if (!sumpitching(club)) return false;
    }
    carboncopyleague(0, 1);
    return true;
}

long RecomputeStats(UDocumentBase*, const WindowRequest& request) {
    if (request.leagueRow < 0) return 0;
    CursorWait();
    const bool done = recompute();
    CursorArrow();
    return done ? 1 : 0;
}

const bool registered = registerwindowopener(CMD_RECOMPUTE_STATISTICS, RecomputeStats);

}  // namespace
