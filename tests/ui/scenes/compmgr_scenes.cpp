// Scenes of the computer manager editor: a league's club loaded on a side
// and the editor opened through the opener the main window's item runs.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/compmgr_records.h"
#include "host/functions.h"
#include "host/globals.h"
#include "tests/ui/scenes/scene.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"
#include "ui/resources/menus.h"
#include "ui/season/depth_chart_window.h"

// compmgr_open KEY SLOT [SIDE]: club SLOT of league KEY loaded on SIDE (0)
// and its editor run on this copy until it closes; the opener's result.
KV_SCENE(compmgr_open) {
    if (!app || !app->itsDocument) return "error no document";
    if (args.size() < 2) return "error args";
    std::snprintf(currentleague, sizeof currentleague, "%s", args[0].c_str());
    const int side = args.size() > 2 ? std::atoi(args[2].c_str()) : 0;
    if (!readleague(1) || !readoptions()) return "error read";
    currentteam[side] = uint8_t(std::atoi(args[1].c_str()));
    if (!readroster(side)) return "error roster";
    WindowOpener open = windowopener(CMD_UPDATE_MANAGER);
    if (!open) return "error no opener";
    WindowRequest request;
    request.tag = side ? 0 : CMD_UPDATE_MANAGER;
    request.mode = side;
    const long result = open(app->itsDocument, request);
    return "ok result=" + std::to_string(result);
}

// depth_open KEY SLOT PRESET [STALE]: club SLOT of league KEY loaded on
// side 0 and the depth chart of its preset lineup PRESET (0 to 4) opened
// on this copy as the lineup window opens it; with STALE, the catchers'
// list first holds two keys of no player of the club.
KV_SCENE(depth_open) {
    if (!app || !app->itsDocument) return "error no document";
    if (args.size() < 3) return "error args";
    std::snprintf(currentleague, sizeof currentleague, "%s", args[0].c_str());
    if (!readleague(1) || !readoptions()) return "error read";
    currentteam[0] = uint8_t(std::atoi(args[1].c_str()));
    if (!readroster(0)) return "error roster";
    const int preset = std::atoi(args[2].c_str());
    presetlineup[0] = int16_t(preset);
    uint8_t keys[9];
    int8_t positions[9];
    for (int s = 0; s < 9; ++s) {
        keys[s] = uint8_t(teamctrl[0].presetCode(preset, s));
        positions[s] = int8_t(teamctrl[0].presetPosition(preset, s));
    }
    if (args.size() > 3) {
        uint8_t* chart = compmgr::depthchart(teamtobrik[0], preset);
        chart[0] = 250;
        chart[1] = 251;
    }
    char name[16];
    std::snprintf(name, sizeof name, "%s", teamctrl[0].presetNames(preset).c_str());
    auto* w = new UDepthChartWindow(app->itsDocument, "Super Tobrik Lineup Depth Chart", name, keys, positions, 0);
    w->Run();
    return "ok key1=" + std::to_string(keys[0]);
}
