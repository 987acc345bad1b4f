/*
 * Lists the print files of one folder and shows the chosen one line by line in a report box. The
 * constructor collects the names, picks the starting file and builds the list and box, then Start
 * shows that file. A new choice reaches DoCommand, which updates selectedIndex and calls ShowFile
 * again. The list and fileNames keep the same order, so one index serves both.
 */
#include "ui/stats/print_file_viewer.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "host/functions.h"
#include "platform/pwr/menubar.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"
#include "ui/kit/help_links.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_button.h"
#include "ui/kit/report_box.h"
#include "ui/kit/text.h"
#include "ui/resources/menus.h"
#include "ui/stats/report_window_frame.h"

namespace {

constexpr long kFileCommand = 5001;

}  // namespace

PWR_DEFINE_TYPE(UPrintFileViewer, &UTabWindow::TypeInfo())

UPrintFileViewer::UPrintFileViewer(PWR_CDocument* parent, s_dir dir, const char* name)
    : UTabWindow(parent, cascadewindowrect(568, 442, 0, 1), "Stats", 0x93, W_DOC, MENUBAR_REPORT), directory(dir) {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    colourreportwindow(this);
    SelectDirectory(&directory);
    SLIST list = qxw_xvt_fsys_list_files("", "*.PRT", FALSE);
    if (list) {
        for (SLIST_ELT e = xvt_slist_get_first(list); e; e = xvt_slist_get_next(list, e)) {
            const char* t = xvt_slist_get(list, e, nullptr);
            // Skipped entries get no place in fileNames, so the index below counts stored names
            // and not list elements.
            if (!t) continue;
            fileNames.push_back(t);
            // When no name matches, selectedIndex keeps its 0 and the first file is shown.
            if (name && strcasecmp(name, t) == 0) selectedIndex = int(fileNames.size()) - 1;
        }
        xvt_slist_destroy(list);
    }
    PWR_CText* label = reportlabel(this, placepoint(nullptr, nullptr, 0x45), "Report");
    PWR_CStringCollection names;
    for (const std::string& n : fileNames) names.Add(n.c_str());
    PWR_CRect frame = placerect(label, label, 31, int(fileNames.size()), 8);
    // The frame grows with the number of files, so a long list is cut off at the window's height.
    if (frame.Bottom() > GetFrame().Height())
        frame = PWR_CRect(frame.Left(), frame.Top(), frame.Right(), GetFrame().Height());
    fileList = new UListButton(this, frame, names, selectedIndex, kFileCommand);
    reportBox = makereportbox(this, label, 8);
    bringtofront(this);
    Start();
}

UPrintFileViewer::~UPrintFileViewer() { setreportbox(nullptr); }

short UPrintFileViewer::Start() {
    linkhelp(this, 305);
    ShowFile();
    fileList->Activate();
    SetKeyFocus(fileList);
    return 1;
}

void UPrintFileViewer::ShowFile() {
    // Also covers an empty folder, where index 0 is already outside the list.
    if (selectedIndex < 0 || selectedIndex >= int(fileNames.size())) return;
    xvt_scr_set_busy_cursor();
    setreportbox(reportBox);
    printit(0, 0, nullptr, 0, 0);
    // dfopen takes base names only: the file stays in the viewer's folder.
    if (FILE* f = dfopen(&directory, fileNames[size_t(selectedIndex)].c_str(), "r")) {
        // One extra byte holds the terminator. A line longer than kLinePiece arrives in several
        // pieces, and each piece is printed as its own line.
        char piece[kLinePiece + 1];
        while (std::fgets(piece, sizeof piece, f)) {
            size_t n = std::strlen(piece);
            if (n && piece[n - 1] == '\n') piece[--n] = '\0';
            if (piece[0] == '[') {
                // -99 marks that no number was read. "[4]Totals" prints "Totals" in colour 4; a
                // line that starts with '[' but lacks the number or the closing bracket is not
                // printed.
                int colour = -99;
                std::sscanf(piece, "[%d]", &colour);
                const char* close = std::strchr(piece, ']');
                if (close && colour != -99) printit(2, 0, close + 1, colour, 0);
            } else {
                printit(2, 0, piece, 0, 0);
            }
        }
        std::fclose(f);
    }
    printit(1, 0, nullptr, 0, 0);
}

void UPrintFileViewer::DoCommand(long command, void* data) {
    switch (command) {
        case kFileCommand:
            selectedIndex = fileList->GetSelectPosition();
            ShowFile();
            return;
        // These two commands stop here and do not reach the base window.
        case 20002:
        case 20003: return;
        default: UTabWindow::DoCommand(command, data);
    }
}

void UPrintFileViewer::DoMenuCommand(MENU_TAG tag, bool shift, bool control) {
    if (!reportboxmenucommand(this, reportBox, tag, &directory)) UTabWindow::DoMenuCommand(tag, shift, control);
}

void UPrintFileViewer::UpdateMenus() {
    PWR_CMenuBar* bar = GetMenuBar();
    if (!bar) return;
    // The general enabling runs first, so that the items switched off below stay off; DoUpdate
    // follows once all are set.
    enablereportmenus(this, bar);
    // The viewer opens no other report window.
    for (MENU_TAG t : {MENU_TAG(CMD_LEAGUE_REPORT), MENU_TAG(CMD_TEAM_REPORT), MENU_TAG(CMD_PLAYER_STATISTICS),
                       MENU_TAG(CMD_TEAM_REPORTS), MENU_TAG(CMD_LEAGUE_REPORTS), MENU_TAG(CMD_USER_REPORTS)})
        if (bar->HasItem(t)) bar->SetEnabled(t, false);
    bar->DoUpdate();
}
