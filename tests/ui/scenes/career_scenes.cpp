// The statistics notebooks' scenes that need a league made current first: a
// club's notebook opened on either copy as the main window's command opens
// it (the club chosen by its row of the league's club list, its season read
// when the league has statistics), and a league made current.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "host/lists.h"
#include "tests/ui/scenes/scene.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"
#include "ui/kit/notebook_window.h"

// stats_club LEAGUE ROW: the notebook of the club on that row.
KV_SCENE(stats_club) {
    if (args.size() < 2 || !app || !app->itsDocument) return "error stats_club: arguments";
    ULeagueList leagues;
    if (!leagues.GetLeague(leagues.FindLeague(args[0].c_str()))) return "error stats_club: no league";
    UTeamList teams(args[0].c_str(), 1);
    if (!teams.GetTeam(std::atoi(args[1].c_str()), 0)) return "error stats_club: no club";
    if (leagueinfo.started()) {
        if (!readleaguestats(0) || !opencloseteamstats(0)) return "error stats_club: statistics";
        const bool read = readwriteteamstats(0, 0, currentteam[0]) != 0;
        if (!opencloseteamstats(3) || !read) return "error stats_club: club statistics";
    }
    char city[20] = {}, nickname[20] = {}, title[48];
    leagueinfo.team(currentteam[0] % league::kMaxTeams)->name(city, sizeof city);
    leagueinfo.team(currentteam[0] % league::kMaxTeams)->nickname(nickname, sizeof nickname);
    std::snprintf(title, sizeof title, "%s %s", city, nickname);
    PWR_CWindow* parent = app->itsDocument->Window(DocumentWindow::Main);
    if (!parent || !openteamnotebook(parent, title, 0)) return "error stats_club: no opener";
    return "ok stats_club";
}

// league_current LEAGUE: the league made the host's current one, as a click
// on its row of the main window makes it.
KV_SCENE(league_current) {
    if (args.empty()) return "error league_current: arguments";
    ULeagueList leagues;
    return leagues.GetLeague(leagues.FindLeague(args[0].c_str())) ? "ok league_current" : "error league_current";
}
