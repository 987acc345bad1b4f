// The main window's computer manager commands: export the selected club's
// manager to a ".mgr" file, and import one into the same club of another
// copy of the league. The host reads the file into side 1 (the scratch
// side); the checks, the roster comparison and the copy onto side 0 are
// here. The main window has already made the league and club current.
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "host/manager_file.h"
#include "host/shared_state.h"
#include "platform/xvt/api/dm.h"
#include "platform/xvt/api/fsys-dialog.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/document_base.h"
#include "ui/kit/league_operation.h"
#include "ui/kit/side.h"
#include "ui/kit/undo_manager.h"
#include "ui/resources/menus.h"

namespace {

namespace mf = managerfile;

// The name the export writes: the chosen one, given the ".mgr" ending when
// it has another, so that no file of another kind is overwritten.
std::string mgrname(const char* chosen) {
    std::string name = chosen;
    if (name.size() <= 4 || strcasecmp(name.c_str() + name.size() - 4, ".mgr") != 0) name += ".mgr";
    return name;
}

// A club is chosen: the free agents' row has no computer manager, and the
// club loaded before would be the one exported or overwritten.
bool clubchosen(const WindowRequest& request) { return request.leagueRow >= 0 && request.teamIndex >= 0; }

long ExportComputerManager(UDocumentBase*, const WindowRequest& request) {
    if (!clubchosen(request)) return 0;
    if (managerlock(0, 1)) {
        errormessage("Cannot export computer manager - it is locked!");
        return 0;
    }
    managerlock(0, 2);
    FILE_SPEC spec{};
    std::snprintf(spec.dir.path, sizeof spec.dir.path, "%s", GameDirectory.path);
    std::snprintf(spec.type, sizeof spec.type, "MGR");
    std::snprintf(spec.name, sizeof spec.name, "Name.mgr");
    SelectDirectory(nullptr);
    if (xvt_dm_post_file_save(&spec, "Save computer manager as:") != FL_OK) return 0;
    const std::string name = mgrname(spec.name);
    if (!writemanagerfile(&spec.dir, name.c_str())) {
        std::snprintf(msg, sizeof msg, "Cannot create %s", name.c_str());
        errormessage(msg);
        return 0;
    }
    // The file holds the flag as it was; the club in memory has it cleared.
    teamctrl[0].b[mf::kExportFlag] = 0;
    xvt_dm_post_note("Computer manager successfully exported.");
    return 1;
}

// What the rosters differ in, the first rule that applies; empty when
// they are alike.
std::string rosterdifference(int batters0, int pitchers0, int batters, int pitchers) {
    char abbrev[8];
    leagueinfo.team(currentteam[0])->abbrev(abbrev, sizeof abbrev);
    char text[256] = "";
    const int players0 = mf::playercount(teamctrl[0]), players = mf::playercount(teamctrl[1]);
    if (players0 != players)
        std::snprintf(text, sizeof text, "your %s team has %d players, import team has %d players", abbrev, players0,
                      players);
    else if (batters0 != batters)
        std::snprintf(text, sizeof text, "your %s team has %d batters, import team has %d batters", abbrev, batters0,
                      batters);
    else if (pitchers0 != pitchers)
        std::snprintf(text, sizeof text, "your %s team has %d pitcher, import team has %d pitchers", abbrev,
                      pitchers0, pitchers);
    else if (std::memcmp(newbatter[0], newbatter[1], sizeof newbatter[0]) != 0)
        mf::firstmismatch(newbatter[0], newbatter[1], batters, text, sizeof text);
    else if (std::memcmp(newpitcher[0], newpitcher[1], sizeof newpitcher[0]) != 0)
        mf::firstmismatch(newpitcher[0], newpitcher[1], pitchers, text, sizeof text);
    return text;
}

// Each player on both sides takes the imported manager bytes.
void copymanagerbytes(int batters, int pitchers) {
    for (int i = 0; i < batters && i < kBatters; ++i) {
        if (!mf::sameplayer(newbatter[0][i], newbatter[1][i])) continue;
        for (size_t at : mf::kBatterBytes) newbatter[0][i].b[at] = newbatter[1][i].b[at];
    }
    for (int i = 0; i < pitchers && i < kPitchers; ++i) {
        newplayer& mine = newpitcher[0][i];
        const newplayer& theirs = newpitcher[1][i];
        if (!mf::sameplayer(mine, theirs)) continue;
        for (size_t at : mf::kPitcherBytes) mine.b[at] = theirs.b[at];
        mine.b[mf::kPitcherFlagByte] = uint8_t((mine.b[mf::kPitcherFlagByte] & ~mf::kPitcherFlagBit) |
                                               (theirs.b[mf::kPitcherFlagByte] & mf::kPitcherFlagBit));
    }
}

// The scratch side as it was before the import, put back when it fails.
struct ScratchSide {
    newteamctrl control = teamctrl[1];
    supertobrik manager = teamtobrik[1];
    newplayer batters[kBatters];
    newplayer pitchers[kPitchers];
    ScratchSide() {
        std::memcpy(batters, newbatter[1], sizeof batters);
        std::memcpy(pitchers, newpitcher[1], sizeof pitchers);
    }
    void Restore() const {
        teamctrl[1] = control;
        teamtobrik[1] = manager;
        std::memcpy(newbatter[1], batters, sizeof batters);
        std::memcpy(newpitcher[1], pitchers, sizeof pitchers);
    }
};

long failed(const ScratchSide& scratch) {
    scratch.Restore();
    leagueop::undo_failure();
    return 0;
}

long ImportComputerManager(UDocumentBase*, const WindowRequest& request) {
    if (!clubchosen(request)) return 0;
    const int batters0 = mf::inuse(newbatter[0], kBatters), pitchers0 = mf::inuse(newpitcher[0], kPitchers);
    FILE_SPEC spec{};
    std::snprintf(spec.dir.path, sizeof spec.dir.path, "%s", GameDirectory.path);
    std::snprintf(spec.type, sizeof spec.type, "mgr");
    SelectDirectory(nullptr);
    if (xvt_dm_post_file_open(&spec, "Select computer manager to import:") != FL_OK) return 0;
    leagueop::begin("Import Manager");
    const ScratchSide scratch;
    leaguei imported{};
    uint8_t team = 0;
    int batters = 0, pitchers = 0;
    const int read = readmanagerfile(&spec.dir, spec.name, &imported, &team, &batters, &pitchers);
    if (read < 0) {
        std::snprintf(msg, sizeof msg, "Cannot open %s", spec.name);
        errormessage(msg);
        return failed(scratch);
    }
    if (read == 0) {
        errormessage("Disk error occured reading roster file!");
        return failed(scratch);
    }
    if (batters + pitchers == 0) teamctrl[1].set_playerNumber(0);
    // The stored positions of the last two bench slots are kept only when 2..9.
    for (int k = 0; k < 2; ++k)
        if (teamctrl[1].secondPairPositions(k) < 2 || teamctrl[1].secondPairPositions(k) > 9)
            teamctrl[1].set_secondPairPositions(k, 0);
    if (!mf::sameleague(imported, leagueinfo)) {
        errormessage("Error - league structure does not match, cannot import this computer manager!");
        return failed(scratch);
    }
    if (team != currentteam[0]) {
        errormessage("Error - You are attempting to import a computer manager to the wrong team!");
        return failed(scratch);
    }
    const std::string difference = rosterdifference(batters0, pitchers0, batters, pitchers);
    if (!difference.empty()) {
        std::snprintf(msg, sizeof msg, "overwrite your team with the imported team's players (Rosters differ, %s)",
                      difference.c_str());
        const std::string question = msg;
        if (!finalwarning(question.c_str())) return failed(scratch);
        std::memcpy(newbatter[0], newbatter[1], sizeof newbatter[0]);
        std::memcpy(newpitcher[0], newpitcher[1], sizeof newpitcher[0]);
        // The roster is written with the counts of the cards it now holds.
        totbat[0] = int16_t(batters);
        totpitch[0] = int16_t(pitchers);
    }
    copymanagerbytes(batters, pitchers);
    teamctrl[0] = teamctrl[1];
    teamtobrik[0] = teamtobrik[1];
    if (!writeroster(0)) return failed(scratch);
    xvt_dm_post_note("Computer manager successfully imported.");
    return 1;
}

const bool managerFileRegistered = registerwindowopener(CMD_EXPORT_MANAGER, ExportComputerManager) &&
                        registerwindowopener(CMD_IMPORT_MANAGER, ImportComputerManager);

}  // namespace
