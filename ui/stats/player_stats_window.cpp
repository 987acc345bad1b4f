/*
 * Shows one chosen player's statistics as a text report under two drop-down lists. The constructor
 * fills both lists and makes the report box, then Start writes the first report. A choice in
 * either list comes back as a command to DoCommand, which stores the list position and has
 * WriteReport rebuild the whole report. Report lines go through the host's shared print target, so
 * WriteReport points that target at this window's box before printing. Menu commands open the
 * related report windows over the same league or pass on to the box and the base window.
 */
#include "ui/stats/player_stats_window.h"

#include <string>

#include "host/functions.h"
#include "host/globals.h"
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
#include "ui/kit/text.h"
#include "ui/resources/help_topics.h"
#include "ui/resources/menus.h"
#include "ui/stats/game_log_file.h"
#include "ui/stats/report_window_frame.h"
#include "ui/stats/reports_window.h"
#include "ui/stats/team_report_window.h"

namespace {
constexpr long kReportCommand = 5001, kPlayerCommand = 5005;
}  // namespace

const char* const UPlayerStatsWindow::kReportNames[kReports] = {"Game Log Report", "Player Detail Report"};

PWR_DEFINE_TYPE(UPlayerStatsWindow, &UTabWindow::TypeInfo())

UPlayerStatsWindow::UPlayerStatsWindow(PWR_CDocument* parent, int reference, int team, int league)
    : UTabWindow(parent, cascadewindowrect(568, 442, 0, 1), "Player Stats", 0x93, W_DOC, MENUBAR_REPORT),
      misc(std::make_unique<miscst>()) {
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
    colourreportwindow(this);
    reportIndex = 0;
    PWR_CText* label = reportlabel(this, placepoint(nullptr, nullptr, 0x45), "Report");
    redreportlabel(label);
    PWR_CStringCollection reports;
    for (const char* r : kReportNames) reports.Add(r);
    reportList = new UListButton(this, placerect(label, label, 23, 2, 8), reports, 0, kReportCommand);
    PWR_CText* playerLabel = reportlabel(this, placepoint(reportList, nullptr, 0x45), "Player");
    redreportlabel(playerLabel);
    // The roster file is named after currentleague, so the wanted league must already be current
    // when the window is made.
    players = UPlayerList(RosterDirectory, (std::string(currentleague) + ".LEG").c_str(), 0, team);
    PWR_CStringCollection names;
    for (const std::string& n : players.GetNames()) names.Add(n.c_str());
    // For a club's player the reference is unpacked first: 770 is 0x302, which gives index 3 and
    // kind 2. With a negative team the reference is used whole, as a free-agent index. The list
    // must be loaded before either lookup.
    playerRow = team < 0 ? players.ReverseIndex(reference) : players.ReverseIndex(reference >> 8, reference & 0xff);
    teamIndex = team;
    leagueIndex = league;
    // A player the list does not hold leaves the list without a choice, as
    // the report is empty until the user picks one.
    playerButton = new UListButton(this, placerect(playerLabel, playerLabel, 15, 20, 8), names, playerRow,
                                   kPlayerCommand);
    playerButton->SetGlue(0xFFFF0000);
    if (playerRow == 0) playerButton->SelectItem(0);
    reportBox = makereportbox(this, playerLabel);
    bringtofront(this);
    Start();
}

// The print target is shared and outlives this window, so it must not keep pointing at the box.
UPlayerStatsWindow::~UPlayerStatsWindow() { setreportbox(nullptr); }

// Writes a report at once, so the lists, playerRow and reportBox must all be set before it is
// called.
short UPlayerStatsWindow::Start() {
    linkhelp(this, 407, kReportMenuHelp, CMD_PLAYER_STATISTICS);
    WriteReport();
    reportList->Activate();
    SetKeyFocus(reportList);
    return 1;
}

void UPlayerStatsWindow::WriteReport() {
    xvt_scr_set_busy_cursor();
    // Set again for every report, because other report windows move the same target to their own
    // boxes.
    setreportbox(reportBox);
    printit(0, 0, nullptr, 0, 0);
    // A row of -1 or past the end prints no lines, but the opening and closing printit calls still
    // run as a pair.
    if (playerRow >= 0 && playerRow < players.Count()) {
        // The host's rosterrec is filled first, since both the statistics lookup and the pitcher
        // test work from it.
        rosterrec = players.GetPlayer(playerRow);
        // Taken as a copy, so later changes to the host's statistics records do not alter the
        // figures being printed.
        const playerst stats = *players.GetPlayerStats(rosterrec, 1);
        const bool pitcher = rosterrec.isPitcher();
        if (reportIndex == 0 || reportIndex == 1) {
            UGameLogFile file;
            if (reportIndex == 0) GameLogReport(file, stats, pitcher);
            else if (pitcher) PitcherDetailReport(file, stats);
            else BatterDetailReport(file, stats);
        }
    }
    printit(1, 0, nullptr, 0, 0);
}

void UPlayerStatsWindow::DoCommand(long command, void* data) {
    switch (command) {
        case kReportCommand:
            reportIndex = reportList->GetSelectPosition();
            WriteReport();
            return;
        case kPlayerCommand:
            // The list position serves directly as the row in players, because the names were
            // added in that order.
            playerRow = playerButton->GetSelectPosition();
            WriteReport();
            return;
        default: UPassOnCommand<UTabWindow>(this, command, data); return;
    }
}

void UPlayerStatsWindow::OpenOther(MENU_TAG tag) {
    PWR_CDocument* parent = GetDocument();
    PWR_CWindow* opened = nullptr;
    // The club windows open over this window's league.
    char key[kLeagueNameSize] = {};
    players.GetLeagueName(key);
    switch (tag) {
        case CMD_TEAM_REPORT:
            // The league must be selected before the window is built; if that fails, nothing is
            // opened.
            if (!leagueop::selectleague(key)) return;
            opened = new UTeamReportWindow(parent, teamIndex, leagueIndex);
            break;
        case CMD_TEAM_REPORTS:
            if (!leagueop::selectleague(key)) return;
            // The second argument is 0 for a club's reports, followed by club and league; 1 and 2
            // are followed by the league index and a zero.
            opened = new UReportsWindow(parent, 0, teamIndex, leagueIndex);
            break;
        case CMD_LEAGUE_REPORTS: opened = new UReportsWindow(parent, 1, leagueIndex, 0); break;
        case CMD_USER_REPORTS: opened = new UReportsWindow(parent, 2, leagueIndex, 0); break;
        default: {
            // The league report window belongs to the league family: its
            // opener makes it.
            openregisteredwindow(parent, tag, leagueIndex);
            return;
        }
    }
    if (opened) opened->UpdateMenus();
}

void UPlayerStatsWindow::DoMenuCommand(MENU_TAG tag, bool shift, bool control) {
    switch (tag) {
        case CMD_LEAGUE_REPORT:
        case CMD_TEAM_REPORT:
        case CMD_TEAM_REPORTS:
        case CMD_LEAGUE_REPORTS:
        case CMD_USER_REPORTS: OpenOther(tag); return;
        default:
            // The box gets the first try at a command; what it does not handle goes to the base
            // window.
            if (!reportboxmenucommand(this, reportBox, tag, &CurrentPrintDirectory))
                UTabWindow::DoMenuCommand(tag, shift, control);
            return;
    }
}

void UPlayerStatsWindow::UpdateMenus() {
    updatereportmenus(this, {{CMD_LEAGUE_REPORT, true}, {CMD_TEAM_REPORT, true}, {CMD_TEAM_REPORTS, true},
                             {CMD_LEAGUE_REPORTS, true}, {CMD_USER_REPORTS, true}});
}
