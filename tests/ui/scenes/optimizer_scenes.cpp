// Scenes of the lineup optimizer: every club of a league given a pitching
// rotation on file, and the window run on this copy for a club and a
// preset lineup until it closes.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/compmgr_records.h"
#include "host/functions.h"
#include "host/globals.h"
#include "tests/ui/scenes/scene.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"
#include "ui/season/lineup_optimizer_window.h"

// optimizer_rotations KEY SLOTS: every club of league KEY given a rotation
// of its first SLOTS pitchers (the rest of the five slots empty), written.
KV_SCENE(optimizer_rotations) {
    if (args.size() < 2) return "error args";
    std::snprintf(currentleague, sizeof currentleague, "%s", args[0].c_str());
    if (!readleague(1) || !readoptions()) return "error read";
    const int slots = std::atoi(args[1].c_str());
    int clubs = 0;
    for (int t = 0; t < league::kMaxTeams; ++t) {
        if (!leagueinfo.team(t)->inUse()) continue;
        currentteam[0] = uint8_t(t);
        if (!readroster(0)) return "error roster";
        for (int k = 0; k < 5; ++k) compmgr::starterkey(teamctrl[0], k) = k < slots ? newpitcher[0][k].code() : 0;
        if (!writeroster(0)) return "error write";
        ++clubs;
    }
    return "ok clubs=" + std::to_string(clubs);
}

// optimizer_run KEY CLUB PRESET: the optimizer for club slot CLUB and its
// preset lineup PRESET, run on this copy until it closes; Run's result.
KV_SCENE(optimizer_run) {
    if (!app || !app->itsDocument || args.size() < 3) return "error args";
    std::snprintf(currentleague, sizeof currentleague, "%s", args[0].c_str());
    if (!readleague(1) || !readoptions()) return "error read";
    auto* window = new ULineupOptimizerWindow(app->itsDocument);
    const short result = window->Run(std::atoi(args[1].c_str()), std::atoi(args[2].c_str()));
    return "ok result=" + std::to_string(result);
}
