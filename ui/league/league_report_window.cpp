/*
 * Shows one of two text reports, a league's overview or its schedule, in a window with a list for
 * the report and a list for the league. A choice in either list goes through DoCommand to
 * WriteReport, which points the global report box at this window, loads the league into the global
 * records, runs the report and puts the globals back. The two report functions take no arguments:
 * they read those globals and send their text out line by line, so the league has to be loaded
 * before they are called. The constructor ends by writing the first report, and the opener
 * registered at the bottom ties the window to its menu command.
 */
#include "ui/league/league_report_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "host/lists.h"
#include "host/report_lines.h"
#include "platform/pwr/font.h"
#include "platform/pwr/menubar.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/league_operation.h"
#include "ui/kit/list_button.h"
#include "ui/kit/report_box.h"
#include "ui/kit/report_colours.h"
#include "ui/kit/string_helpers.h"
#include "ui/kit/text.h"
#include "ui/resources/help_topics.h"
#include "ui/resources/menus.h"

namespace {

// The report box gets kReportClick for both of its commands, and both command handlers return on
// it, so a click in the text does nothing and does not reach the base class.
constexpr long kReportChosen = 5001, kLeagueChosen = 5002, kReportClick = UCMD_NULL;

// Formats one report line; text beyond 159 characters is cut off.
template <class... A>
void linef(int title, const char* format, A... args) {
    char text[160];
    std::snprintf(text, sizeof text, format, args...);
    reportline(text, title);
}

// Reads a text field at offset at of a club's record in leagueinfo. A slot outside the table gives
// an empty text, so a schedule entry with an odd club number cannot read past the records.
std::string clubtext(int slot, size_t at, size_t size) {
    char out[24] = {};
    if (slot >= 0 && slot < league::kMaxTeams) le::gettext(leagueinfo.team(slot)->b, at, size, out, sizeof out);
    return out;
}

std::string moretext(size_t at, size_t size) {
    char out[24] = {};
    le::gettext(leaguemore.b, at, size, out, sizeof out);
    return out;
}

// The league's key with "-" after its fourth character.
std::string dashedname() {
    // Two bytes beyond kLeagueNameSize leave room for the inserted dash and the terminator even
    // when the key fills its whole length.
    char name[kLeagueNameSize + 2] = {};
    std::snprintf(name, sizeof name, "%s", currentleague);
    insertstring("-", name, 4);
    return name;
}

}  // namespace

// Needs currentleague, leagueinfo and leaguemore to belong to the same league. The clubs are
// listed by going through all slots once for each division.
void leagueoverviewreport() {
    linef(1, "League overview for %s", dashedname().c_str());
    printit(3, 1, nullptr, 0, 0);
    char name[league::kNameSize + 1] = {};
    leagueinfo.name(name, sizeof name);
    linef(0, "Year: %d", int(leagueinfo.year()));
    linef(0, "Name: %s", name);
    linef(0, "Games Per Team: %d", int(leagueinfo.b[league::kGamesPerTeam]));
    linef(0, "Commissioner: %s", moretext(leaguem::at::commissioner, 20).c_str());
    linef(0, "Sub-Lg#1 President: %s", moretext(leaguem::at::president1, 20).c_str());
    linef(0, "Sub-Lg#2 President: %s", moretext(leaguem::at::president2, 20).c_str());
    if (leagueinfo.started()) {
        if (!readleaguestats(0)) return;
        // The games played are the sum of the club-by-club table of wins: 3 in one cell and 2 in
        // another make 5 games.
        int games = 0;
        for (int i = 0; i < leaguest::kClubs * leaguest::kClubs; ++i) games += leaguestats.wins(i);
        linef(0, "Status: League has been started, %d games played", games);
    } else {
        reportline("Status: League not started");
    }
    const int divisions = leagueinfo.b[league::kDivisions];
    for (int d = 1; d <= divisions; ++d) {
        printit(3, 1, nullptr, 0, 0);
        if (divisions == 1) {
            reportline("Teams in league", 1);
        } else {
            // Divisions count from 1 in the clubs' records but from 0 in divisionNameAt, hence d -
            // 1. The twelfth byte is for the terminator of an 11-character name.
            char division[12] = {};
            le::gettext(leagueinfo.b, league::divisionNameAt(d - 1), 11, division, sizeof division);
            linef(1, "Division %d: %s", d, division);
        }
        for (int slot = 0; slot < league::kMaxTeams; ++slot) {
            const TEAMINFO& t = *leagueinfo.team(slot);
            // As d starts at 1, a slot with division 0 is listed nowhere.
            if (t.division() != d) continue;
            std::string text;
            char part[160];
            std::snprintf(part, sizeof part, "%d %s  NickName: %s  Abbreviation: %s", int(t.year()),
                          clubtext(slot, team_entry::kName, 16).c_str(), clubtext(slot, team_entry::kNickname, 16).c_str(),
                          clubtext(slot, team_entry::kAbbrev, 4).c_str());
            text = part;
            // The record depends on the wins byte alone: when that is 0, the line ends after the
            // abbreviation.
            if (t.b[team_entry::kWins] != 0) {
                std::snprintf(part, sizeof part, "  Actual Record: %d-%d", int(t.b[team_entry::kWins]),
                              int(t.b[team_entry::kLosses]));
                text += part;
            }
            reportline(text.c_str());
        }
    }
}

// Prints one entry for each day with games. It works through the globals schedulef and
// legschedule: the first is null again on return, the second is overwritten by each day read.
void leagueschedulereport() {
    linef(1, "Schedule for %s", dashedname().c_str());
    schedulef = dfopen(&RosterDirectory, (std::string(currentleague) + ".sch").c_str(), "rb");
    if (!schedulef) {
        reportline("Schedule not found!");
        return;
    }
    // With IO_SIZE and no file, IO_SCH gives the length of one day's record. Records have equal
    // length, so day 10 starts at 10 * size.
    const long size = IO_SCH(nullptr, nullptr, IO_SIZE);
    for (int day = 0; day < sched::kDays; ++day) {
        if (size <= 0 || std::fseek(schedulef, long(day) * size, SEEK_SET) != 0) {
            errormessage("FATAL ERROR - fseek on schedulef failed!");
            break;
        }
        // Every read is checked: a schedule cut short ends the report.
        if (!IO_SCH(schedulef, &legschedule, IO_READ)) {
            errormessage("Error reading schedule file");
            break;
        }
        // The day is printed from a copy, so the lines below do not depend on legschedule staying
        // as it was read.
        const SCH today = legschedule;
        figurescheduleday(day);
        // Games fill a day from slot 0, so an empty first slot means a day without games, and the
        // first empty slot further on ends the list.
        if (today.empty(0)) continue;
        char text[256];
        // The date and the day number counted from 1 take 12 characters when each part fits its
        // width. Padding and the cut at 15 make a fixed margin, which continuation lines match
        // with 15 spaces.
        std::snprintf(text, 32, "%2d/%2d/%2d %3d", int(mm), int(dd), int(yy), day + 1);
        padstring(text, 15, sizeof text);
        text[15] = '\0';
        std::string out = text;
        for (int g = 0; g < sched::kSlots && !today.empty(g); ++g) {
            // The length is tested before a game is added, so a line may run past 70. With
            // three-letter clubs a game takes 9 characters: 15 + 6 * 9 = 69 still admits a
            // seventh, and at 78 the next game starts a new line.
            if (out.size() > 70) {
                reportline(out.c_str());
                out = std::string(15, ' ');
            }
            // Above 9 just the last digit counts: 12 becomes 2 and gets a star, 20 becomes 0 and
            // gets a blank.
            int flag = today.flag(g);
            if (flag > 9) flag %= 10;
            out += ' ';
            out += clubtext(today.visitors(g), team_entry::kAbbrev, 4);
            out += '-';
            out += clubtext(today.home(g), team_entry::kAbbrev, 4);
            out += flag != 0 ? '*' : ' ';
        }
        reportline(out.c_str());
    }
    std::fclose(schedulef);
    schedulef = nullptr;
}

PWR_DEFINE_TYPE(ULeagueReportWindow, &UTabWindow::TypeInfo())

ULeagueReportWindow::ULeagueReportWindow(PWR_CDocument* document, int index)
    : UTabWindow(document, cascadewindowrect(568, 442, 1, 1), "League Report", 0x81, 1, MENUBAR_REPORT),
      itsLeagueIndex(index),
      itsLeagues(std::make_unique<ULeagueList>()) {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    colourreportwindow(this);
    const float uh = hdialogunit, uv = vdialogunit;
    auto* reportLabel = new UText(this, PWR_CPoint(7 * uh, 9 * uv), "Report");
    PWR_CStringCollection reports;
    reports.Add("League Overview");
    reports.Add("Schedule Report");
    const float x1 = reportLabel->GetFrame().Right() + 4 * uh;
    itsReports = new UListButton(this, PWR_CRect(x1, 7 * uv, x1 + 80 * uh, 7 * uv + 40 * uv), reports, 0, kReportChosen);
    auto* leagueLabel = new UText(this, PWR_CPoint(x1 + 90 * uh, 9 * uv), "League");
    PWR_CStringCollection names;
    for (const std::string& n : itsLeagues->GetNames()) names.Add(n.c_str());
    const float x2 = leagueLabel->GetFrame().Right() + 4 * uh;
    // With a negative index the list shows the current league's position, while itsLeagueIndex
    // stays negative and WriteReport uses the league already in memory.
    itsLeagueButton = new UListButton(this, PWR_CRect(x2, 7 * uv, x2 + 110 * uh, 7 * uv + 85 * uv), names,
                                      index >= 0 ? index : itsLeagues->FindLeague(currentleague), kLeagueChosen);
    // The box shows 80 characters of its font across and 60 lines down.
    const PWR_CFont font("courier", 0, 8);
    font.Map(win);
    int leading = 0, ascent = 0, descent = 0;
    font.GetMetrics(win, &leading, &ascent, &descent);
    // Courier has a fixed pitch, so one digit gives the width of any character: at 7 pixels the
    // box is 80 * 7 + 24 = 584 wide. The max below keeps a line at least one pixel high if the
    // metrics come back as zero.
    const float width = float(80 * font.GetTextWidth(win, "9") + 24);
    const float height = float(60 * std::max(1, leading + ascent + descent) + 4);
    const float top = 7 * uv + 20 * uv;
    itsReportBox = new UReportBox(this, PWR_CRect(7 * uh, top, 7 * uh + width, top + height));
    itsReportBox->IReportBox(nullptr, 1, 1, 1, kReportClick, kReportClick, 1, 0, 0);
    itsReportBox->SetFont(font);
    whitereportbox(itsReportBox);
    // The size given to the base class was provisional; the final one can be worked out now that
    // the font has been measured.
    const PWR_CRect placed = cascadewindowrect(int(7 * uh + width + 7 * uh), int(top + height + 7 * uv), 1, 1);
    Size(placed);
    // A screen too small for the whole box: the box keeps its margins in
    // the window it got and scrolls the rest.
    const PWR_CRect box = itsReportBox->GetFrame();
    const float right = std::min(box.Right(), placed.Width() - 7 * uh),
                bottom = std::min(box.Bottom(), placed.Height() - 7 * uv);
    if (right < box.Right() || bottom < box.Bottom())
        itsReportBox->Size(PWR_CRect(box.Left(), box.Top(), right, bottom));
    // From here the box follows the window as the user resizes it.
    itsReportBox->SetGlue(long(0xFFFFFFFF));
    xvt_win_set_cursor(win, CURSOR_ARROW);
    bringtofront(this);
    // The report is written before the constructor returns, so whoever opens the window has just
    // the menus left to update.
    Run();
}

// The global must not keep pointing at a box that is going away. Another open report window sets
// its own box again at its next WriteReport.
ULeagueReportWindow::~ULeagueReportWindow() { setreportbox(nullptr); }

int ULeagueReportWindow::Run() {
    linkhelp(this, 301, kReportMenuHelp, CMD_PLAYER_STATISTICS);
    WriteReport();
    itsReports->Activate();
    SetKeyFocus(itsReports);
    return 1;
}

// Rewrites the whole report for the chosen type and league. If the league can't be loaded, no
// report text is written, but the globals are still restored and the closing printit still runs.
void ULeagueReportWindow::WriteReport() {
    xvt_scr_set_busy_cursor();
    // Several of these windows can be open while the report box is a single global, so it is set
    // anew before each report.
    setreportbox(itsReportBox);
    printit(0, 0, nullptr, 0, 0);
    // The report reads its league; the league current before comes back
    // afterwards.
    char saved[kLeagueNameSize] = {};
    std::memcpy(saved, currentleague, sizeof saved);
    // Restoring copies, instead of reading the league again, brings back exactly what was in
    // memory, even where it differs from the file.
    auto savedInfo = std::make_unique<leaguei>(leagueinfo);
    auto savedMore = std::make_unique<leaguem>(leaguemore);
    bool ok = true;
    // GetLeagueName has to come first: it puts the key into currentleague, which readleague then
    // reads by.
    if (itsLeagueIndex >= 0) ok = itsLeagues->GetLeagueName(itsLeagueIndex, currentleague) && readleague(1);
    if (ok) {
        if (itsReportType == 0) leagueoverviewreport();
        else leagueschedulereport();
    }
    // Key and records go back together, also after a failed load, because currentleague may
    // already have been changed by then.
    std::memcpy(currentleague, saved, sizeof saved);
    leagueinfo = *savedInfo;
    leaguemore = *savedMore;
    printit(1, 0, nullptr, 0, 0);
}

void ULeagueReportWindow::DoCommand(long command, void* data) {
    switch (command) {
        case kReportChosen:
            // Any position other than 1, including no selection, gives the overview.
            itsReportType = itsReports->GetSelectPosition() == 1 ? 1 : 0;
            WriteReport();
            return;
        case kLeagueChosen:
            itsLeagueIndex = itsLeagueButton->GetSelectPosition();
            WriteReport();
            return;
        case UCMD_LIST_NOTICE:
        case kReportClick: return;
        default: UTabWindow::DoCommand(command, data);
    }
}

void ULeagueReportWindow::DoMenuCommand(MENU_TAG command, bool shift, bool control) {
    switch (command) {
        case CMD_LEAGUE_REPORT: {
            // The new window starts with this window's league and with the first report in its
            // list.
            auto* another = new ULeagueReportWindow(GetDocument(), itsLeagueIndex);
            another->UpdateMenus();
            return;
        }
        case CMD_TEAM_REPORT:
        case CMD_TEAM_REPORTS:
        case CMD_LEAGUE_REPORTS:
        case CMD_USER_REPORTS: OpenStatistics(command); return;
        case CMD_FILE_DOCUMENT_ITEM: itsReportBox->SaveToFile(&CurrentPrintDirectory, nullptr); return;
        case CMD_REPORT_SAVE_HTML: itsReportBox->SaveHtml(); return;
        case CMD_POST_TO_BLOG: postblog(); return;
        case kReportClick: return;
        case CMD_REPORT_CLOSE: Close(); return;
        case CMD_REPORT_PRINT: itsReportBox->Print(GetFrame()); return;
        default: UTabWindow::DoMenuCommand(command, shift, control);
    }
}

// The statistics family's report windows for this window's league: the
// team report window of its free agents (154), team reports (252), league
// and user reports (253, 260), through the openers that family registers.
void ULeagueReportWindow::OpenStatistics(MENU_TAG command) {
    // The row falls back to the current league when none was chosen here. The key is passed just
    // for the club windows of a chosen league; if it can't be found, nothing opens.
    const int row = itsLeagueIndex >= 0 ? itsLeagueIndex : itsLeagues->FindLeague(currentleague);
    // The club windows open over this window's league.
    char key[kLeagueNameSize] = {};
    const bool club = (command == CMD_TEAM_REPORT || command == CMD_TEAM_REPORTS) && itsLeagueIndex >= 0;
    if (club && !itsLeagues->GetLeagueName(itsLeagueIndex, key)) return;
    openregisteredwindow(GetDocument(), command, row, 0, club ? key : nullptr);
}

// Has to be called after the window is created, as both places that open one do. This window's
// settings go first, so the document's rules can still change them.
void ULeagueReportWindow::UpdateMenus() {
    PWR_CMenuBar* bar = GetMenuBar();
    if (!bar) return;
    for (MENU_TAG tag : {MENU_TAG(CMD_REPORT_CLOSE), MENU_TAG(CMD_REPORT_PRINT), MENU_TAG(CMD_REPORT_PAGE_SETUP),
                         MENU_TAG(CMD_FILE_DOCUMENT_ITEM), MENU_TAG(CMD_REPORT_SAVE_HTML), MENU_TAG(CMD_POST_TO_BLOG),
                         MENU_TAG(CMD_LEAGUE_REPORT), MENU_TAG(CMD_TEAM_REPORT), MENU_TAG(CMD_TEAM_REPORTS),
                         MENU_TAG(CMD_LEAGUE_REPORTS), MENU_TAG(CMD_USER_REPORTS)})
        if (bar->HasItem(tag)) bar->SetEnabled(tag, true);
    // No player statistics from a league's report.
    if (bar->HasItem(CMD_PLAYER_STATISTICS)) bar->SetEnabled(CMD_PLAYER_STATISTICS, false);
    // The document's items on the bar (the leaders' fields) follow its rules.
    if (auto* document = dynamic_cast<UDocumentBase*>(GetDocument())) document->UpdateMenus(bar);
    // Comes last, so that the bar takes up both sets of changes at once.
    bar->DoUpdate();
}

namespace {

// The main window's "League Report" for the chosen league.
long openreport(UDocumentBase* document, const WindowRequest& request) {
    auto* window = new ULeagueReportWindow(document, request.leagueRow);
    window->UpdateMenus();
    return 1;
}

// The constant exists for its initialiser, which registers the opener during static
// initialisation, before main runs.
const bool leagueReportRegistered = registerwindowopener(CMD_LEAGUE_REPORT, openreport);

}  // namespace
