/*
 * Shows one report at a time in a box, chosen by two drop lists: which report and which club.
 * Either list's command updates reportIndex or scope and calls WriteReport, which points the
 * host's global printer at this window's box, loads the club through teams and lets RunOne call
 * the matching report function. The report functions work on the host's current club, so loading
 * has to come before printing. Menu commands open further report windows for the same league and
 * club.
 */
#include "ui/stats/team_report_window.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "host/league_records.h"
#include "host/report_printers.h"
#include "platform/pwr/menubar.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/league_operation.h"
#include "ui/kit/list_button.h"
#include "ui/kit/report_box.h"
#include "ui/kit/string_helpers.h"
#include "ui/kit/text.h"
#include "ui/resources/help_topics.h"
#include "ui/resources/menus.h"
#include "ui/stats/report_window_frame.h"
#include "ui/stats/reports_window.h"

namespace {

constexpr long kTeamReportReportCommand = 5001, kTeamReportTeamCommand = 5004;

// A slot outside the league's table gives an empty string, so a schedule line with such an
// opponent still prints, just without a name.
std::string clubfullname(int slot) {
    if (slot < 0 || slot >= league::kMaxTeams) return {};
    char name[20] = {}, nick[20] = {};
    leagueinfo.team(slot)->name(name, sizeof name);
    leagueinfo.team(slot)->nickname(nick, sizeof nick);
    return std::string(name) + " " + nick;
}

}  // namespace

// The position in this table is the reportIndex that RunOne switches on, so a new or moved name
// needs the same change there and in kReports.
const char* const UTeamReportWindow::kReportNames[kReports] = {
        "Roster Report",           "Draft Report",            "Computer Manager Report",
        "Super Tobrik Report",     "Schedule Report",         "Leaders - All Batters",
        "Leaders - Catchers",      "Leaders - First Basemen", "Leaders - Second Basemen",
        "Leaders - Third Basemen", "Leaders - Short Stops",   "Leaders - Left Fielders",
        "Leaders - Center Fielders", "Leaders - Right Fielders", "Leaders - All Pitchers",
        "Leaders - Starting Pitchers", "Leaders - Relievers", "Leaders - Closers (3+)"};

PWR_DEFINE_TYPE(UTeamReportWindow, &UTabWindow::TypeInfo())

UTeamReportWindow::UTeamReportWindow(PWR_CDocument* parent, int team, int league)
    : UTabWindow(parent, cascadewindowrect(568, 442, 0, 1), "Team Report", 0x93, W_DOC, MENUBAR_REPORT),
      leagueIndex(league) {
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
    colourreportwindow(this);
    PWR_CText* label = reportlabel(this, placepoint(nullptr, nullptr, 0x45), "Report");
    PWR_CStringCollection reports;
    for (const char* r : kReportNames) reports.Add(r);
    reportList = new UListButton(this, placerect(label, label, 23, kReports, 8), reports, 0, kTeamReportReportCommand);
    PWR_CText* teamLabel = reportlabel(this, placepoint(reportList, nullptr, 0x45), "Team");
    teams = UTeamList(RosterDirectory, (std::string(currentleague) + ".LEG").c_str(), 1);
    PWR_CStringCollection names;
    names.Add("Each Team");
    for (const std::string& n : teams.GetNames()) names.Add(n.c_str());
    // scope is an index into teams, not a league slot; ReverseIndex makes it from the slot and
    // ConvertIndex turns it back when another window is opened. The button shows "Each Team" ahead
    // of the names, hence scope + 1 here and the minus 1 in DoCommand: position 0 means scope -1,
    // position 3 means scope 2.
    scope = teams.ReverseIndex(team);
    teamButton = new UListButton(this, placerect(teamLabel, teamLabel, 15, names.Count(), 8), names, scope + 1,
                                 kTeamReportTeamCommand);
    teamButton->SetGlue(0xFFFF0000);
    reportBox = makereportbox(this, teamLabel);
    bringtofront(this);
    // Comes last because it writes the first report at once, which needs both lists and the report
    // box.
    Start();
}

// Detaches the global printer from this window's box, which must not be printed to once the window
// is gone.
UTeamReportWindow::~UTeamReportWindow() { setreportbox(nullptr); }

short UTeamReportWindow::Start() {
    linkhelp(this, 329, kReportMenuHelp);
    WriteReport();
    reportList->Activate();
    SetKeyFocus(reportList);
    return 1;
}

// Index 5, the first leaders list, becomes viewleaders number 1, and index 17, the last one,
// becomes 13.
void UTeamReportWindow::RunOne(int s) {
    switch (reportIndex) {
        case 0: rosterdisp(s, 0, 0); break;
        case 1: draftreport(s, 0, 0); break;
        case 2: computermanagerreport(s); break;
        case 3: supertobrikreport(s); break;
        case 4: schedulereport(s); break;
        default:
            if (reportIndex < kReports) viewleaders(reportIndex - 4, s);
            break;
    }
}

void UTeamReportWindow::WriteReport() {
    xvt_scr_set_busy_cursor();
    setreportbox(reportBox);
    printit(0, 0, nullptr, 0, 0);
    // These reports load clubs into the game's records.
    if (reportsbusy(this)) {
        printit(2, 1, "Team reports are not available while a game or the autoplay runs", 0, 0);
    } else if (scope < 0) {
        // The items are "Each Team", the free agents at index 0 of teams, and then the clubs. With
        // 5 items the loop runs i from 1 to 3, which covers the three clubs and leaves the free
        // agents out.
        const int n = teamButton->GetNumItems();
        for (int i = 1; n - 1 > 1 && i <= n - 2; ++i) {
            // Printed between clubs only, so nothing precedes the first one.
            if (i > 1) printit(4, 0, nullptr, 0, -2);
            teams.GetTeam(i, 0);
            RunOne(-1);
        }
    } else {
        // Scope 0 stands for the free agents, for whom no club is loaded; the report function gets
        // the 0 and handles that case itself.
        if (scope != 0) teams.GetTeam(scope, 0);
        RunOne(scope);
    }
    printit(1, 0, nullptr, 0, 0);
}

void UTeamReportWindow::schedulereport(int s) {
    if (s == 0) {
        printit(2, 1, "Schedule report not valid for free agents", 1, 0);
        return;
    }
    // The club comes from the host's current team, not from s, which is -1 when each club is
    // reported in turn.
    const int club = currentteam[0];
    if (club >= league::kMaxTeams) return;
    char name[20] = {}, nick[20] = {};
    leagueinfo.team(club)->name(name, sizeof name);
    leagueinfo.team(club)->nickname(nick, sizeof nick);
    char text[200];
    std::snprintf(text, sizeof text, "%d %s %s SCHEDULE REPORT", leagueinfo.team(club)->year(), name, nick);
    printit(2, 1, text, 1, 0);
    printit(3, 1, nullptr, 0, 0);
    schedulef = dfopen(&RosterDirectory, (std::string(currentleague) + ".sch").c_str(), "rb");
    if (!schedulef) {
        printit(2, 1, "Schedule not found!", 0, 0);
        return;
    }
    // The size of one day's record, used to seek: day index 3 starts at 3 * size and is printed as
    // day 4.
    const long size = IO_SCH(schedulef, nullptr, IO_SIZE);
    for (int d = 0; d < sched::kDays; ++d) {
        if (std::fseek(schedulef, long(d) * size, SEEK_SET) != 0) {
            errormessage("FATAL ERROR - fseek on schedulef failed!");
            break;
        }
        // A day past the file's end holds no game.
        if (!IO_SCH(schedulef, &legschedule, IO_READ)) break;
        figurescheduleday(d);
        char line[200];
        std::snprintf(line, sizeof line, "%2d/%2d/%2d %3d", mm, dd, yy, d + 1);
        // Date and day number take 12 characters with a two-digit year. The opponent is written
        // from offset 15, so without the padding the string would end before it.
        padstring(line, 15);
        int count = 0;
        for (int g = 0; g < sched::kSlots; ++g) {
            const int v = legschedule.visitors(g), h = legschedule.home(g);
            if (v == 0 && h == 0) continue;
            if (v != club && h != club) continue;
            // Only the first game's opponent is printed; further games that day just raise the
            // count, so a doubleheader ends in "(2 games)".
            if (++count > 1) continue;
            // Only the last digit of the flag decides: 10 is a day game, 11 a night game.
            const int flag = legschedule.flag(g);
            std::string rest = (flag % 10 != 0) ? " Night game" : " Day game  ";
            rest += h == club ? " Vs " + clubfullname(v) : " at " + clubfullname(h);
            std::snprintf(line + 15, sizeof line - 15, "%s", rest.c_str());
        }
        if (count > 1) {
            const size_t at = std::string(line).size();
            std::snprintf(line + at, sizeof line - at, " (%d games)", count);
        }
        if (count > 0) printit(2, 1, line, 0, 0);
    }
    // Both breaks out of the day loop arrive here too, so the file is closed after a failed seek
    // or a short file.
    std::fclose(schedulef);
    schedulef = nullptr;
}

void UTeamReportWindow::DoCommand(long command, void* data) {
    switch (command) {
        case kTeamReportTeamCommand:
            scope = teamButton->GetSelectPosition() - 1;
            WriteReport();
            return;
        case kTeamReportReportCommand:
            // With no selection the position may be negative; the first report is used then.
            reportIndex = std::max(0, reportList->GetSelectPosition());
            WriteReport();
            return;
        default: UPassOnCommand<UTabWindow>(this, command, data);
    }
}

void UTeamReportWindow::DoMenuCommand(MENU_TAG tag, bool shift, bool control) {
    PWR_CDocument* parent = GetDocument();
    PWR_CWindow* opened = nullptr;
    // The club windows open over this window's league.
    char key[kLeagueNameSize] = {};
    teams.GetLeagueName(key);
    switch (tag) {
        case CMD_TEAM_REPORT:
            // The team windows read the host's current league while they are being built, so this
            // window's league has to be selected first; if that fails, nothing opens.
            if (!leagueop::selectleague(key)) return;
            opened = new UTeamReportWindow(parent, teams.ConvertIndex(scope), leagueIndex);
            break;
        case CMD_TEAM_REPORTS:
            if (!leagueop::selectleague(key)) return;
            opened = new UReportsWindow(parent, 0, teams.ConvertIndex(scope), leagueIndex);
            break;
        case CMD_LEAGUE_REPORTS:
        case CMD_USER_REPORTS:
            opened = new UReportsWindow(parent, tag == CMD_LEAGUE_REPORTS ? 1 : 2, leagueIndex, 0);
            break;
        case CMD_LEAGUE_REPORT:
        case CMD_PLAYER_STATISTICS: {
            openregisteredwindow(parent, tag, leagueIndex, teams.ConvertIndex(scope), key);
            return;
        }
        default:
            // The report box is offered the command first, and the base window gets only what the
            // box does not take.
            if (!reportboxmenucommand(this, reportBox, tag, &CurrentPrintDirectory)) UTabWindow::DoMenuCommand(tag, shift, control);
            return;
    }
    if (opened) opened->UpdateMenus();
}

void UTeamReportWindow::UpdateMenus() {
    updatereportmenus(this, {{CMD_LEAGUE_REPORT, true}, {CMD_TEAM_REPORT, true}, {CMD_PLAYER_STATISTICS, true},
                             {CMD_TEAM_REPORTS, true}, {CMD_LEAGUE_REPORTS, true}, {CMD_USER_REPORTS, true}});
}
