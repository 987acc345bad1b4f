// The main window's report items open this family's report windows: the
// team report window (154), team reports (252), league reports (253), the user's reports (260) and the
// print files (353).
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

// The print files of the current print folder: the viewer lists and opens
// that folder only, whatever name the request brings.
long openprintfiles(UDocumentBase* document, const WindowRequest& request) {
    auto* w = new UPrintFileViewer(document, CurrentPrintDirectory, request.file);
    w->UpdateMenus();
    return 1;
}

long openteamreport(UDocumentBase* document, const WindowRequest& request) {
    auto* w = new UTeamReportWindow(document, request.teamIndex, request.leagueRow);
    w->UpdateMenus();
    return 1;
}

const bool registered = registerwindowopener(CMD_TEAM_REPORTS, openteamreports) &&
                        registerwindowopener(CMD_LEAGUE_REPORTS, openleaguereports) &&
                        registerwindowopener(CMD_USER_REPORTS, openleaguereports) &&
                        registerwindowopener(CMD_OPEN_PRINT_FILE, openprintfiles) &&
                        registerwindowopener(CMD_TEAM_REPORT, openteamreport);

}  // namespace
