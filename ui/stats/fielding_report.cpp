// "Fielding - Traditional": for each of the nine positions every player of
// the current club who played there, in name order, with games, starts,
// innings, putouts, assists, errors, double and triple plays and the
// fielding percentage, then the club's total at the position. Everything
// comes from the misc records of the league's game log file.
#include <cstdio>
#include <cstring>
#include <memory>
#include <strings.h>

#include "host/functions.h"
#include "host/globals.h"
#include "host/league_records.h"
#include "host/log_records.h"
#include "ui/kit/report_box.h"
#include "ui/stats/game_log_file.h"
#include "ui/stats/report_rows.h"
#include "ui/stats/reports_window.h"

namespace {

// The name a player's record sorts by: last name, then initial.
std::string sorttext(const playerst& r) { return r.lastName() + char(r.initial()); }

// Sorts the club's players in place by last name and initial, without
// regard to case, by exchanging whole records.
void sortbyname(statblock& table) {
    const int n = table.count();
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (strcasecmp(sorttext(*table.entry(i)).c_str(), sorttext(*table.entry(j)).c_str()) > 0) {
                playerst held = *table.entry(i);
                *table.entry(i) = *table.entry(j);
                *table.entry(j) = held;
            }
}

}  // namespace

void UReportsWindow::AddFieldingLine(int position, int mode, const miscst& misc) {
    char name[40];
    if (mode == 2) std::snprintf(name, sizeof name, "TOTAL");
    else if (mode == 1) std::snprintf(name, sizeof name, "%s", reportrow::positionname(position));
    else std::snprintf(name, sizeof name, "%c.%s", misc.initial(), misc.lastName().c_str());
    reportrow::fieldingrow(reportBox, misc, position, name);
}

void UReportsWindow::FieldingReport() {
    const int team = currentteam[0];
    if (team >= league::kMaxTeams) return;
    const int opened = opencloseteamstats(0);
    const int read = opened ? readwriteteamstats(0, 0, team) : 0;
    if (opened) opencloseteamstats(3);
    if (!read) return;
    workstatt = teamstats[0];
    if (!readplayerstats(0)) return;

    // The rows go in name order; the host's table keeps its own order, as
    // the reports run after this one (player usage among them) expect.
    auto sorted = std::make_unique<statblock>(playerstats[0]);
    statblock& table = *sorted;
    sortbyname(table);

    UGameLogFile file;
    miscst totals, player;
    file.Find(teammisckey(team), totals.data(), miscst::kSize);

    const TEAMINFO* club = leagueinfo.team(team);
    char name[24] = {}, nickname[24] = {};
    club->name(name, sizeof name);
    club->nickname(nickname, sizeof nickname);
    const int games = workstatt.gamesPlayed();
    std::snprintf(msg, kMsgSize, "Fielding Report For %d %s %s Totals After %d Game%c", club->year(), name, nickname,
                  games, games == 1 ? ' ' : 's');
    reportBox->AddLine(msg, 1);

    for (int position = 1; position <= 9; ++position) {
        reportBox->AddRow("");
        std::snprintf(msg, kMsgSize, "%-20sG  GS    Inn   PO    A   E  DP TP  Pct.", reportrow::positionname(position));
        reportBox->AddLine(msg, 1);
        for (int i = 0; i < table.count(); ++i) {
            file.Find(gamelogkey(gamelogkind(*table.entry(i), true), *table.entry(i)), player.data(), miscst::kSize);
            AddFieldingLine(position, 0, player);
        }
        AddFieldingLine(position, 2, totals);
    }
}
