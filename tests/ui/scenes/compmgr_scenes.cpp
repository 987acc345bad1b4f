// Scenes of the computer manager editor: a league's club loaded on a side
// and the editor opened through the opener the main window's item runs.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "tests/ui/scenes/scene.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"
#include "ui/resources/menus.h"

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
