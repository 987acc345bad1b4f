// The main window's report items open this family's report windows: the
// team report window (154), team reports (252), league reports (253), the user's reports (260) and the
// print files (353).
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "ui/kit/document_base.h"
#include "ui/resources/menus.h"
#include "host/globals.h"
#include "ui/stats/print_file_viewer.h"
#include "ui/stats/reports_window.h"
#include "ui/stats/team_report_window.h"

namespace {

long openteamreports(UDocumentBase* document, const WindowRequest& request) {
    auto* w = new UReportsWindow(document, 0, request.teamIndex, request.leagueRow);
    w->UpdateMenus();
    return 1;
}

long openleaguereports(UDocumentBase* document, const WindowRequest& request) {
    if (request.leagueRow < 0) return 0;
    auto* w = new UReportsWindow(document, request.tag == CMD_LEAGUE_REPORTS ? 1 : 2, request.leagueRow, 0);
    w->UpdateMenus();
    return 1;
}

// Whether folder is the print folder or lies below it.
bool inprintfolder(const char* folder) {
    namespace fs = std::filesystem;
    std::error_code a, b;
    const fs::path root = fs::weakly_canonical(CurrentPrintDirectory.path, a);
    const fs::path rel = fs::weakly_canonical(folder, b).lexically_relative(root);
    return !a && !b && !rel.empty() && *rel.begin() != "..";
}

// A file's own name: no folder in it, nothing that leaves the folder.
bool plainname(const char* name) {
    const std::string_view n = name ? name : "";
    return !n.empty() && n != "." && n != ".." && n.find_first_of("/\\") == std::string_view::npos;
}

// The print files of the folder the request names (the print folder when
// it names none), opened on the file it names. Only the print folder and
// the folders below it are shown, and only a file's own name is taken,
// whatever the user's file dialog answered: anything else opens nothing.
long openprintfiles(UDocumentBase* document, const WindowRequest& request) {
    s_dir folder = CurrentPrintDirectory;
    if (request.directory && *request.directory) {
        if (!inprintfolder(request.directory)) return 0;
        std::snprintf(folder.path, sizeof folder.path, "%s", request.directory);
    }
    if (!plainname(request.file)) return 0;
    auto* w = new UPrintFileViewer(document, folder, request.file);
    w->UpdateMenus();
    return 1;
}

long openteamreport(UDocumentBase* document, const WindowRequest& request) {
    auto* w = new UTeamReportWindow(document, request.teamIndex, request.leagueRow);
    w->UpdateMenus();
    return 1;
}

const bool reportOpenersRegistered = registerwindowopener(CMD_TEAM_REPORTS, openteamreports) &&
                        registerwindowopener(CMD_LEAGUE_REPORTS, openleaguereports) &&
                        registerwindowopener(CMD_USER_REPORTS, openleaguereports) &&
                        registerwindowopener(CMD_OPEN_PRINT_FILE, openprintfiles) &&
                        registerwindowopener(CMD_TEAM_REPORT, openteamreport);

}  // namespace
