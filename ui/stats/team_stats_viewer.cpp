/*
 * Lets the user pick a game file or subset and shows its printed reports in a modal window. The
 * opener at the end checks the chosen folder and name, builds the window and runs it. The
 * constructor lays out buttons, two drop-down lists and the report box, and PrintTab fills that
 * box by reading the selected file into the host's global records and calling the host's report
 * printers. Because those printers work on shared globals and one current report box, the box must
 * be set before printing, and the destructor clears it. Choosing from either list runs PrintTab
 * again.
 */
#include "ui/stats/team_stats_viewer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "host/functions.h"
#include "host/globals.h"
#include "host/report_printers.h"
#include "host/subset_stats.h"
#include "platform/pwr/font.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_button.h"
#include "ui/kit/report_box.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"
#include "ui/resources/menus.h"
#include "ui/stats/report_window_frame.h"

namespace {

constexpr long kTeamStatsViewerDone = 1, kChosen = 5001, kTeamStatsViewerSave = 352;
// The order is tied to the switch in PrintTab: 0 and 5 have printers of their own, and 1 to 4 are
// passed to playerreport as its report number.
constexpr const char* kTabs[] = {"Team Stats", "Primary", "Secondary", "Lefty/Righty", "Misc/Sabermetric", "Fielding"};
constexpr int kTabCount = int(std::size(kTabs));

// Gives 0 when the position lies past the end of the name or no digits stand there, so short names
// need no check by the caller.
int leadingnumber(const std::string& s, size_t at, size_t count) {
    return at < s.size() ? std::atoi(s.substr(at, count).c_str()) : 0;
}

}  // namespace

// The searches are case-sensitive, so the name must already be upper case. The first suffix found
// wins, in the order .X, .SS, then .H or .V.
void statsviewertitle(const std::string& name) {
    const int year = leadingnumber(name, 0, 4);
    if (name.find(".X") != std::string::npos) {
        // The subset number counts from 1: "1987.X03" gives year 1987 and n = 3, hence
        // subsetabbrev[2]. A number outside the table leaves the abbreviation empty.
        const int n = leadingnumber(name, 6, 2);
        const char* abbrev = n >= 1 && n <= int(std::size(subsetabbrev)) ? subsetabbrev[n - 1] : "";
        std::snprintf(teamname[0], sizeof teamname[0], "%d %s", year, abbrev);
    } else if (name.find(".SS") != std::string::npos) {
        // The three characters after the year are the club code: "1987ABC.SS" becomes "1987 ABC".
        std::snprintf(teamname[0], sizeof teamname[0], "%d %s", year, name.size() > 4 ? name.substr(4, 3).c_str() : "");
    } else if (name.find(".H") != std::string::npos || name.find(".V") != std::string::npos) {
        formatgamefiledesc(name.c_str());
    }
}

PWR_DEFINE_TYPE(UTeamStatsViewer, &UTabModalWindow::TypeInfo())

UTeamStatsViewer::UTeamStatsViewer(PWR_CDocument* parent, const FILE_SPEC& file)
    : UTabModalWindow(dialogowner(parent), PWR_CRect(0, 0, 2048, 2048), "Stats", UMODAL_ATTRIBUTES, 1), spec(file) {
    // The window starts at a provisional 2048 by 2048, since its real size depends on font metrics
    // that need a window to measure. The Size call at the end sets the final frame.
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    const float uh = hdialogunit, uv = vdialogunit;
    const PWR_CFont font("courier", 0, 8);
    font.Map(win);
    const int w = std::max(1, font.GetTextWidth(win, "0"));
    const int width = int(80 * w + 5 + 8 * uh);
    // Each button takes a fifth of the width left after 16 units, and at least 20 units: a report
    // 216 units wide gives (216 - 16) * 0.2 = 40.
    const int buttonUnits = std::max(20, int((width / uh - 16) * 0.2f));

    // Save, Print and Done in one row.
    float x = 7 * uh;
    const float buttonTop = 7 * uv, buttonBottom = buttonTop + 14 * uv;
    for (auto [title, command] : {std::pair{"Save...", kTeamStatsViewerSave}, {"Print...", CMD_REPORT_PRINT}, {"Done", kTeamStatsViewerDone}}) {
        new PWR_NButton(this, PWR_CRect(x, buttonTop, x + buttonUnits * uh, buttonBottom), title, command);
        x += (buttonUnits + 4) * uh;
    }

    // The tab and file lists on the next row.
    const float rowTop = buttonBottom + 7 * uv;
    auto* reportLabel = new UText(this, PWR_CPoint(7 * uh, rowTop), "Report");
    fitlabelheight(reportLabel);
    PWR_CStringCollection tabs;
    for (const char* t : kTabs) tabs.Add(t);
    const float tabLeft = reportLabel->GetFrame().Right() + 2 * uh;
    const float listWidth = 15 * float(w) + 24;
    tabList = new UListButton(this, PWR_CRect(tabLeft, rowTop, tabLeft + listWidth, rowTop + 90 * uv), tabs, 0, kChosen);
    auto* fileLabel = new UText(this, PWR_CPoint(tabLeft + listWidth + 7 * uh, rowTop), "File");
    fitlabelheight(fileLabel);
    PWR_CStringCollection files;
    // Stays -1 when no listed name matches the file asked for; PrintTab then has no name to read
    // and prints no report.
    int selected = -1;
    // Only the import and subsets folders are listed.
    SLIST list = subsetfolder(&spec.dir) && SelectDirectory(&spec.dir) ? qxw_xvt_fsys_list_files("", "*.*", FALSE) : nullptr;
    if (list) {
        // Counts only the names really added, so that it matches the positions in the drop-down
        // list even when an entry is skipped.
        int row = 0;
        for (SLIST_ELT e = xvt_slist_get_first(list); e; e = xvt_slist_get_next(list, e)) {
            const char* t = xvt_slist_get(list, e, nullptr);
            if (!t) continue;
            files.Add(t);
            if (selected < 0 && strcasecmp(t, spec.name) == 0) selected = row;
            ++row;
        }
        xvt_slist_destroy(list);
    }
    const float fileLeft = fileLabel->GetFrame().Right() + 2 * uh;
    fileList = new UListButton(this, PWR_CRect(fileLeft, rowTop, fileLeft + listWidth, rowTop + 90 * uv), files, selected,
                               kChosen);

    // The report box: as many lines as the screen holds below the buttons,
    // at least 24.
    int leading = 0, ascent = 0, descent = 0;
    font.GetMetrics(win, &leading, &ascent, &descent);
    const int lineHeight = std::max(1, leading + ascent + descent);
    RCT screen{};
    xvt_vobj_get_client_rect(WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)), &screen);
    const int lines = std::max(24, (screen.bottom - screen.top - int(buttonBottom) - 60) / lineHeight);
    const float boxTop = std::max(reportLabel->GetFrame().Bottom(), rowTop + 14 * uv) + 7 * uv;
    reportBox = new UReportBox(this, PWR_CRect(7 * uh, boxTop, 7 * uh + width, boxTop + lines * lineHeight + 4));
    reportBox->IReportBox(nullptr, 1, 1, 1, UCMD_NULL, UCMD_NULL, 1, 0, 0);
    reportBox->SetFont(font);
    whitereportbox(reportBox);
    Size(centeredrect(int(7 * uh + width + 7 * uh), int(boxTop + lines * lineHeight + 4 + 7 * uv)));
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

// The host keeps the report box set by PrintTab, so it is cleared before the box goes away with
// the window.
UTeamStatsViewer::~UTeamStatsViewer() { setreportbox(nullptr); }

short UTeamStatsViewer::Run() {
    linkhelp(this, 463);
    bringtofront(this);
    PrintTab();
    tabList->Activate();
    SetKeyFocus(tabList);
    RunModal(0);
    return 1;
}

// The first and last printit calls bracket the report. The closing one runs even when no file is
// chosen or the read fails, so keep early returns out of this method.
void UTeamStatsViewer::PrintTab() {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    setreportbox(reportBox);
    printit(0, 0, nullptr, 0, 0);
    // A list without a selection answers a negative position, which becomes tab 0.
    tabIndex = std::clamp(tabList->GetSelectPosition(), 0, kTabCount - 1);
    std::string name;
    if (fileList->GetSelectPosition() >= 0) name = fileList->GetItem(fileList->GetSelectPosition(), 510).data();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    SelectDirectory(&spec.dir);
    // A file the host cannot read prints nothing.
    if (!name.empty() && readsubsetstats(0, -2, const_cast<char*>(name.c_str()), 0)) {
        // The printers are given no club or file, only a tab or flag, so the record read into side
        // 0 has to be made the current one before they are called.
        workstatt = teamstats[0];
        currentteam[0] = 0;
        statsviewertitle(name);
        switch (tabIndex) {
            case 0: teamstatsprint(1); break;
            case 5: fieldingreport(1); break;
            default: playerreport(tabIndex, 1); break;
        }
    }
    printit(1, 0, nullptr, 0, 0);
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

void UTeamStatsViewer::DoCommand(long command, void* data) {
    switch (command) {
        case kTeamStatsViewerDone: Close(); return;
        case kChosen: PrintTab(); return;
        case kTeamStatsViewerSave: reportBox->SaveToFile(&CurrentPrintDirectory, nullptr); return;
        case CMD_REPORT_PRINT: reportBox->Print(GetFrame()); return;
        default: UPassOnCommand<UTabModalWindow>(this, command, data);
    }
}

namespace {

// The main window's "View Game File...": the user picks a game file or a
// subset, then the viewer shows it. Only the import and subsets folders
// are read, whatever folder the user's file dialog answers.
long openstatsviewer(UDocumentBase* document, const WindowRequest&) {
    FILE_SPEC file{};
    file.dir = ImportDirectory;
    std::snprintf(file.type, sizeof file.type, "*");
    if (xvt_dm_post_file_open(&file, "Select Game File or Subset to display:") != FL_OK) return 0;
    const std::string name = file.name;
    // The name must be a plain file name: a separator or a dot entry could lead out of the folder
    // that was just checked.
    if (!subsetfolder(&file.dir) || name.empty() || name == "." || name == ".." ||
        name.find_first_of("/\\") != std::string::npos)
        return 0;
    auto* viewer = new UTeamStatsViewer(document, file);
    return viewer->Run();
}

// The constant exists for its initializer, which ties the menu command to the opener during static
// initialization.
const bool teamStatsViewerRegistered = registerwindowopener(CMD_VIEW_GAME_FILE, openstatsviewer);

}  // namespace
