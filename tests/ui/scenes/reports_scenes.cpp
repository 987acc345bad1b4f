// Scenes of the report windows: the league leaders' fields chosen, the
// host's calls of a report run, a game marked as on, and the text of a
// report window's box.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "host/engine/engine_api.h"
#include "host/globals.h"
#include "host/functions.h"
#include "host/report_printers.h"
#include "host/subset_stats.h"
#include "tests/ui/scenes/scene.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"
#include "ui/kit/report_box.h"
#include "ui/stats/reports_window.h"
#include "ui/stats/team_stats_viewer.h"

// reports_leaders FIELD...: only these league leaders' fields on.
KV_SCENE(reports_leaders) {
    for (int i = 0; i < kLeaderFields; ++i) option.b[kLeaderOptionFirst + i] = 0;
    for (const std::string& a : args) {
        const int f = std::atoi(a.c_str());
        if (f >= 0 && f < kLeaderFields) option.b[kLeaderOptionFirst + f] = 1;
    }
    return "ok";
}

// reports_calls: the host's report calls since the last time (blanks
// between them), the log started again.
KV_SCENE(reports_calls) {
    std::string calls = enginecalls();
    enginecalllog(1);
    return "ok " + calls;
}

// reports_game N: the host's game-in-progress flag.
KV_SCENE(reports_game) {
    duringgame = uint8_t(args.empty() ? 1 : std::atoi(args[0].c_str()));
    return "ok";
}

// reports_subset KEY SLOT NAME DESCRIPTION...: club SLOT's season
// statistics of league KEY written as the subset file NAME.
KV_SCENE(reports_subset) {
    if (args.size() < 3) return "error reports_subset: KEY SLOT NAME [DESCRIPTION]";
    const int slot = std::atoi(args[1].c_str());
    std::snprintf(currentleague, sizeof currentleague, "%s", args[0].c_str());
    if (slot < 0 || slot >= league::kMaxTeams || !readleague(1)) return "error reports_subset: league";
    currentteam[0] = uint8_t(slot);
    battlers[0] = *leagueinfo.team(slot);
    if (!readplayerstats(10)) return "error reports_subset: players";
    const bool team = opencloseteamstats(0) && readwriteteamstats(0, 0, slot);
    opencloseteamstats(3);
    if (!team) return "error reports_subset: team";
    std::string description;
    for (size_t i = 3; i < args.size(); ++i) description.append(i > 3 ? " " : "").append(args[i]);
    return writesubsetstats(args[2].c_str(), description.c_str()) ? "ok" : "error reports_subset: write";
}

// reports_leader_flags [reload]: the league leaders' 72 option bytes as
// digits, after reading the options file again with "reload".
KV_SCENE(reports_leader_flags) {
    if (!args.empty() && args[0] == "reload" && !readoptions()) return "error reports_leader_flags: reload";
    std::string flags;
    for (int i = 0; i < kLeaderFields; ++i) flags += char('0' + std::min(9, int(option.b[kLeaderOptionFirst + i])));
    return "ok " + flags;
}

// reports_viewer NAME: the statistics viewer on file NAME of the import
// folder, as the main window's item opens it after the file dialog; the
// reply comes when it closes.
KV_SCENE(reports_viewer) {
    if (args.empty() || !app || !app->itsDocument) return "error reports_viewer";
    FILE_SPEC file{};
    file.dir = ImportDirectory;
    std::snprintf(file.name, sizeof file.name, "%s", args[0].c_str());
    auto* viewer = new UTeamStatsViewer(app->itsDocument, file);
    return "ok viewer " + std::to_string(viewer->Run());
}
