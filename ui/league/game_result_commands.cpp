// The main window's game result commands: import a game result file from
// the import folder into the selected league, take an imported one out of
// it again, and copy the league's statistics as subsets. The main window
// has made the league current and opened the undo operation; the host
// does the work and shows its own messages.
#include <cstdio>
#include <cstring>

#include "host/functions.h"
#include "host/game_results.h"
#include "host/globals.h"
#include "platform/xvt/api/fsys-dialog.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/document_base.h"
#include "ui/kit/string_helpers.h"
#include "ui/kit/undo_manager.h"
#include "ui/resources/menus.h"

namespace {

// The file dialog of a folder, any type of file, run inside the command's
// league operation (its row declares it: whatever the other copy made
// current while the dialog was open, the league is the command's again once
// this copy acts); false when cancelled.
bool choosefile(FILE_SPEC& spec, const s_dir& folder, const char* prompt) {
    spec = FILE_SPEC{};
    std::snprintf(spec.dir.path, sizeof spec.dir.path, "%s", folder.path);
    std::snprintf(spec.type, sizeof spec.type, "*");
    SelectDirectory(nullptr);
    return xvt_dm_post_file_open(&spec, prompt) == FL_OK;
}

long ImportGameResults(UDocumentBase*, const WindowRequest& request) {
    if (request.leagueRow < 0) return 0;
    FILE_SPEC spec;
    if (!choosefile(spec, ImportDirectory, "Select a Game File or Subset to be imported:")) return 0;
    // The game log and line score files are kept whole for undo before
    // the host adds to them.
    if (undomanager) {
        char name[40];
        std::snprintf(name, sizeof name, "%s%s.LOG", currentleague, "b");
        undomanager->SaveFile(&StatsDirectory, name, 0);
        std::snprintf(name, sizeof name, "%s.LSC", currentleague);
        undomanager->SaveFile(&StatsDirectory, name, 0);
    }
    SelectDirectory(&spec.dir);
    return importsubsetstats(&spec);
}

long DeleteGameResults(UDocumentBase*, const WindowRequest& request) {
    if (request.leagueRow < 0) return 0;
    FILE_SPEC spec;
    if (!choosefile(spec, ImportedDirectory, "Select a Game File or Subset to be deleted:")) return 0;
    // The league's stem, which the file's name must begin with (set once
    // the dialog is closed: its modal loop may run other commands).
    std::snprintf(tempmsg, sizeof tempmsg, "%s", currentleague);
    padstring(tempmsg, 4);
    return deletesubsetstats(&spec);
}

long CopySubsetStats(UDocumentBase*, const WindowRequest& request) {
    if (request.leagueRow < 0) return 0;
    return copysubsetstats();
}

const bool gameResultCommandsRegistered = registerwindowopener(CMD_IMPORT_GAME_RESULTS, ImportGameResults) &&
                        registerwindowopener(CMD_DELETE_GAME_RESULTS, DeleteGameResults) &&
                        registerwindowopener(CMD_COPY_SUBSET_STATISTICS, CopySubsetStats);

}  // namespace
