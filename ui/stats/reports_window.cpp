/*
 * Fills a window with drop-down lists chosen by mode and prints the selected report into the
 * report box below them. The constructor builds the lists and runs the first report; after that, a
 * list choice arrives in DoCommand, which updates the report, scope or sub-league index and calls
 * RunReport. RunReport makes the window's league current, loads the statistics into the game's
 * shared records and hands over to a printer, through RunOneClub for club reports. Those records
 * are global, so the loading has to come before the printing, and the league and club that were
 * current are put back at the end.
 */
#include "ui/stats/reports_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "host/functions.h"
#include "host/globals.h"
#include "host/report_lines.h"
#include "host/report_printers.h"
#include "host/shared_state.h"
#include "platform/pwr/font.h"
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
#include "ui/kit/side.h"
#include "ui/kit/string_collection.h"
#include "ui/kit/string_helpers.h"
#include "ui/kit/text.h"
#include "ui/resources/help_topics.h"
#include "ui/resources/menus.h"
#include "ui/stats/report_rows.h"
#include "ui/stats/report_window_frame.h"
#include "ui/stats/report_writer.h"
#include "ui/stats/league_averages_report.h"
#include "ui/stats/awards_report.h"

namespace {

constexpr int kListWidth = 19;
// The user mode's report writer buttons.
constexpr long kNewBatting = 5010, kNewPitching = 5011, kNewFielding = 5012, kEditReport = 5013;
// Each list is created with one of these numbers and sends it to DoCommand when its selection
// changes.
constexpr long kReportsReportCommand = 5001, kLeagueCommand = 5002, kSubLeagueCommand = 5003, kTeamCommand = 5004,
               kSubsetCommand = 6003;

const char* const kReportsTitles[3] = {"Team Stats", "League Stats", "View Reports"};

// The order is fixed: a row's position is the index RunOneClub switches on, from 0 for Team Stats
// to 10 for ALL REPORTS. A row added or moved here needs its case changed there.
const char* const kTeamReports[] = {"Team Stats",   "Primary",          "Secondary",         "Lefty/Righty",
                                    "Misc/Sabermetric", "Fielding - Varnel", "Fielding - Traditional",
                                    "Team Detail",  "Line Scores",      "Usage Display",     "ALL REPORTS"};
// The position of a row is the case number in RunReport's league switch, 0 for Standings to 14 for
// ALL REPORTS, so the two must change together.
const char* const kLeagueReports[] = {"Standings",         "League Leaders",         "1st Grand Totals",
                                      "2nd Grand Totals",  "Fielding Grand Totals",  "Manager Profiles",
                                      "Board Game Breakdowns", "Injury Report",      "Line Scores",
                                      "Newspaper Game Stories", "Newspaper Style Recap", "Awards Voting",
                                      "Record Book",       "Orvendell Report",       "ALL REPORTS"};

// The decimal number at character index 10 of a subset file's name.
int subsetnumber(const std::string& name) {
    int n = 0;
    // A four-digit year, a three-letter code and ".SS" fill indexes 0 to 9, so "1998ABC.SS12"
    // gives 12. At most eight digits are read, which keeps the result within an int, and a name
    // with no digit at index 10 gives 0.
    for (size_t i = 10; i < name.size() && i < 18 && name[i] >= '0' && name[i] <= '9'; ++i) n = n * 10 + (name[i] - '0');
    return n;
}

// Shared by the team list's row and the report heading, so both show the same words.
constexpr const char* kMultiTeamPlayers = "Multi-Team Players";

// Builds the heading in teamname[0] as year and name. A slot outside the league's range reads no
// club and gives year 0 with an empty name.
void setteamname(int slot) {
    char name[20] = {};
    if (slot >= 0 && slot < league::kMaxTeams) leagueinfo.team(slot)->name(name, sizeof name);
    std::snprintf(teamname[0], sizeof teamname[0], "%d %s",
                  slot >= 0 && slot < league::kMaxTeams ? leagueinfo.team(slot)->year() : 0, name);
}

// Puts the club's entry in battlers[0], which is done ahead of the readsubsetstats calls here. A
// slot out of range leaves the earlier entry in place.
void copyclubentry(int slot) {
    if (slot >= 0 && slot < league::kMaxTeams) battlers[0] = *leagueinfo.team(slot);
}

// The current club's statistics for a report: its players' (none when
// they cannot be read), its team record, and the statistics card numbers.
// False when the team record cannot be read.
bool readclubstats() {
    // Unreadable players do not stop the report. They are cleared so that the club read before
    // does not show its players under this one's name.
    if (!readplayerstats(10)) playerstats[0].clear();
    if (!opencloseteamstats(0)) return false;
    if (!readwriteteamstats(0, 0, currentteam[0])) return false;
    opencloseteamstats(3);
    // workstatt is a copy, so it has to be taken again whenever teamstats[0] is reloaded, as
    // RunReport does after reading a subset.
    workstatt = teamstats[0];
    determinestatcardno(0);
    return true;
}

}  // namespace

std::string reportdisplayname(const std::string& file) {
    std::string out = file;
    // Only the first match is removed: "Best.REP" becomes "Best" and "a.rep.rep" becomes "a.rep".
    // Writing the bound as i + 4 <= size keeps the unsigned arithmetic from wrapping on names
    // shorter than four characters.
    for (size_t i = 0; i + 4 <= out.size(); ++i)
        if (strncasecmp(out.c_str() + i, ".rep", 4) == 0) {
            out.erase(i, 4);
            break;
        }
    return out;
}

PWR_DEFINE_TYPE(UReportsWindow, &UTabWindow::TypeInfo())

UReportsWindow::UReportsWindow(PWR_CDocument* parent, int m, int third, int fourth)
    : UTabWindow(parent, cascadewindowrect(568, 442, 0, 1), kReportsTitles[std::clamp(m, 0, 2)], 0x93, W_DOC,
                 MENUBAR_REPORT),
      mode(std::clamp(m, 0, 2)),
      scope(third),
      leagueIndex(fourth) {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    colourreportwindow(this);

    std::vector<std::string> reports;
    if (mode == 0) reports.assign(std::begin(kTeamReports), std::end(kTeamReports));
    else if (mode == 1) reports.assign(std::begin(kLeagueReports), std::end(kLeagueReports));
    else {
        // The pattern passed to listfiles carries no path, so the directory is selected first.
        SelectDirectory(&ReportDirectory);
        for (const std::string& f : reportrow::listfiles("*.REP")) reports.push_back(reportdisplayname(f));
    }

    PWR_CText* label = reportlabel(this, placepoint(nullptr, nullptr, 0x45), "Report");
    reportList = new UListButton(this, placerect(label, label, kListWidth, int(reports.size()), 8), stringcollection(reports),
                                 0, kReportsReportCommand);
    PWR_CText* last = nullptr;
    if (mode != 0) {
        PWR_CText* l = reportlabel(this, placepoint(reportList, nullptr, 0x45), "League");
        const std::vector<std::string> names = leagues.GetNames();
        // In the league and user modes scope is a row of the league list, so it serves directly as
        // the opening selection.
        leagueButton = new UListButton(this, placerect(l, l, kListWidth, int(names.size()), 8), stringcollection(names),
                                       scope, kLeagueCommand);
        last = reportlabel(this, placepoint(l, l, 0x40), "Sub Lg");
        const std::vector<std::string> subs = leagues.GetSubLeagueNames(scope);
        subLeagueButton = new UListButton(this, placerect(leagueButton, leagueButton, kListWidth, int(subs.size()), 0x40),
                                          stringcollection(subs), 0, kSubLeagueCommand);
        subLeagueButton->SetGlue(0xFFFF0000);
    } else {
        PWR_CText* l = reportlabel(this, placepoint(reportList, nullptr, 0x45), "Team");
        teams = UTeamList(RosterDirectory, (std::string(currentleague) + ".LEG").c_str(), 1);
        std::vector<std::string> names = teams.GetNames();
        // The first name of the team list becomes the multi-team row, and "Each Team" then goes in
        // ahead of it. A list row is therefore scope + 1: scope -1 is each team, 0 the multi-team
        // players, and 1 upwards the clubs.
        if (!names.empty()) names[0] = kMultiTeamPlayers;
        names.insert(names.begin(), "Each Team");
        // The caller passes a club slot, but from here on scope is an index into the team list.
        // ConvertIndex turns it back into a slot where one is needed.
        scope = teams.ReverseIndex(third);
        teamButton = new UListButton(this, placerect(l, l, kListWidth, int(names.size()), 8), stringcollection(names),
                                     scope + 1, kTeamCommand);
        teamButton->SetGlue(0xFFFF0000);
        last = reportlabel(this, placepoint(l, l, 0x40), "Stats");
        // FillSubsetList reads both teams and scope, so it can only run once they are set.
        const std::vector<std::string> rows = FillSubsetList();
        subsetButton = new UListButton(this, placerect(teamButton, teamButton, kListWidth, int(rows.size()), 0x40),
                                       stringcollection(rows), 0, kSubsetCommand);
        subsetButton->SetGlue(0xFFFF0000);
    }
    // Tracks the lowest control so far, under which the report box is placed. In the user mode
    // that becomes the last button instead of the label.
    PWR_CView* above = last;
    if (mode == 2) {
        // The report writer opens from here: new batting, pitching and
        // fielding reports, and the chosen report's definition.
        const float uh = hdialogunit, uv = vdialogunit;
        float x = 7 * uh;
        const float y = last->GetFrame().Bottom() + 7 * uv;
        static const struct {
            const char* title;
            long command;
        } kButtons[] = {{"New Batting...", kNewBatting},
                        {"New Pitching...", kNewPitching},
                        {"New Fielding...", kNewFielding},
                        {"Edit...", kEditReport}};
        // Each button is 60 units wide and the step is 64, which leaves a gap of 4: they start at
        // 7, 71, 135 and 199 units.
        for (const auto& b : kButtons) {
            above = new PWR_NButton(this, PWR_CRect(x, y, x + 60 * uh, y + 14 * uv), b.title, b.command);
            x += 64 * uh;
        }
    }
    reportBox = makereportbox(this, above);
    bringtofront(this);
    // Comes last because it runs the first report, which needs the lists and the report box to
    // exist.
    Start();
}

// The report output is directed at this window's box by RunReport, so it is detached before the
// window goes away.
UReportsWindow::~UReportsWindow() { setreportbox(nullptr); }

short UReportsWindow::Start() {
    // The three modes use consecutive help topics: 343 for team, 344 for league and 345 for user
    // reports.
    linkhelp(this, XVT_HELP_TID(343 + mode), kReportMenuHelp, CMD_LINEUP_USAGE);
    RunReport();
    reportList->Activate();
    SetKeyFocus(reportList);
    return 1;
}

// Returns the rows of the Stats list and fills subsetNumbers alongside. Row 0 is the totals and
// has no number, so row r belongs to subsetNumbers[r - 1]. The multi-team players and a club
// without a valid slot get the totals row alone.
std::vector<std::string> UReportsWindow::FillSubsetList() {
    std::vector<std::string> rows{"Total Stats"};
    subsetCount = 0;
    if (scope == 0) return rows;
    const int slot = teams.ConvertIndex(scope);
    if (slot < 0 || slot >= league::kMaxTeams) return rows;
    const TEAMINFO* club = leagueinfo.team(slot);
    char code[8] = {};
    club->abbrev(code, sizeof code);
    char pattern[64];
    struct Kind {
        int add;
        bool leaguePattern;
        const char* format;
    };
    // The add value keeps the kind of file inside the stored number: file 3 of the second kind is
    // stored as 13, and file 2 of the third as 902. The second kind is found by league and
    // two-digit club number (slot 4 gives "05"), the others by year and club code.
    static const Kind kKinds[] = {{0, false, "%d%s.SS*"}, {10, true, "%s%02d.X*"}, {900, false, "%d%s.PO*"}};
    for (const Kind& k : kKinds) {
        if (k.leaguePattern) std::snprintf(pattern, sizeof pattern, k.format, currentleague, slot + 1);
        else std::snprintf(pattern, sizeof pattern, k.format, club->year(), code);
        SelectDirectory(&SubsetsDirectory);
        for (const std::string& name : reportrow::listfiles(pattern)) {
            // Stops when subsetNumbers is full, so the list can hold at most 100 subsets besides
            // the totals row.
            if (subsetCount >= kMaxSubsets) return rows;
            const int n = subsetnumber(name);
            std::string description;
            if (k.add == 0) {
                // The description comes from reading the subset itself, which goes through the
                // shared records. Filling the list therefore overwrites battlers[0], and RunReport
                // has to load its own data afterwards.
                copyclubentry(slot);
                readsubsetstats(0, n, nullptr, 0);
                description = subsetdescription[0];
            } else if (const char* d = newsubsetdescription(n + k.add, 0)) {
                description = d;
            }
            // The number and the row are added together even when the description is empty;
            // skipping one of them would shift every later row against its number.
            subsetNumbers[subsetCount++] = n + k.add;
            rows.push_back(description);
        }
    }
    return rows;
}

// Prints one team report from data RunReport has already loaded. The index is a row of
// kTeamReports, multi selects the multi-team players, and p is the row of the Stats list.
bool UReportsWindow::RunOneClub(int index, bool multi, int p) {
    // The printers get only a flag for totals or subset; which subset it is was settled when the
    // statistics were read.
    const int subset = p > 0 ? 1 : 0;
    // Guards the reports that exist for total statistics alone: with a subset chosen it prints the
    // message into the report and returns false, so the caller skips the printer.
    auto totalsonly = [p](const char* message) {
        if (p > 0) {
            reportline(message);
            return false;
        }
        return true;
    };
    switch (index) {
        case 0:
            if (!multi) teamstatsprint(subset);
            break;
        case 1:
        case 2:
        case 3:
        case 4:
            if (multi) multiteamplayers(index);
            else playerreport(index, subset);
            break;
        case 5:
            // For multi-team players, argument 0 selects fielding, while 1 to 4 match the batting
            // and pitching rows above.
            if (multi) multiteamplayers(0);
            else fieldingreport(subset);
            break;
        // The reports of one club by its number: the multi-team players
        // belong to no club, so they have none to show.
        case 6:
            if (totalsonly("Traditional Fielding is only available for Total Stats") && !multi) FieldingReport();
            break;
        case 7:
            if (totalsonly("Team Detail is only available for Total Stats") && !multi) TeamDetailReport();
            break;
        case 8:
            if (totalsonly("Linescores are only available for Total Stats") && !multi) gamelinescores(0, 0);
            break;
        case 9:
            if (totalsonly("Player usage is only available for Total Stats") && !multi) playerusage();
            break;
        case 10:
            teamstatsprint(subset);
            for (int r = 1; r <= 4; ++r) multi ? multiteamplayers(r) : playerreport(r, subset);
            fieldingreport(subset);
            // Under ALL REPORTS the totals-only reports are left out without a message when a
            // subset is chosen.
            if (p == 0) {
                firstprintline = 1;
                if (!multi) {
                    FieldingReport();
                    TeamDetailReport();
                    gamelinescores(0, 0);
                }
                playerusage();
            }
            break;
        default: break;
    }
    return true;
}

namespace {

// The league and club current when a report begins, made current again by
// key when it ends: the window's league is current only while its report
// runs (the other user's league, or a game's whose end writes under it,
// stays current otherwise).
class KeptCurrent {
public:
    KeptCurrent() : team_(currentteam[0]) { std::memcpy(before_, currentleague, sizeof before_); }
    ~KeptCurrent() {
        // The league is read again only if the key changed, which spares a reload when the
        // window's league was already current. An empty earlier key is restored without reading
        // anything.
        if (std::strncmp(before_, currentleague, sizeof before_) != 0) {
            std::memcpy(currentleague, before_, sizeof before_);
            if (before_[0]) readleague(0);
        }
        // Set after readleague, so the saved club stands whatever the reading does to currentteam.
        currentteam[0] = team_;
    }
    // A copy would restore the same state a second time, at the end of its own life.
    KeptCurrent(const KeptCurrent&) = delete;
    KeptCurrent& operator=(const KeptCurrent&) = delete;

private:
    char before_[kLeagueNameSize] = {};
    uint8_t team_;
};

}  // namespace

// Prints the chosen report from start to finish: it checks that the report may run, makes the
// window's league current, loads the statistics and calls the printer. The team, league and user
// modes part ways after the league is in place.
void UReportsWindow::RunReport() {
    xvt_scr_set_busy_cursor();
    setreportbox(reportBox);
    printit(0, 0, nullptr, 0, 0);
    const int s = subLeagueIndex;
    // Team reports load clubs into the game's records: not while a game is
    // on or the autoplay runs.
    if (mode == 0 && reportsbusy(this)) {
        reportline("Team reports are not available while a game or the autoplay runs");
        printit(1, 0, nullptr, 0, 0);
        return;
    }
    // The window's league (the team reports' league, the league chosen in
    // the list) is made current by key for the report, which runs as a
    // league operation over it; the league and club current before it (the
    // other user's, or a game's whose end writes under it) are current again
    // afterwards.
    char key[kLeagueNameSize] = {};
    LeagueKey(key);
    // Tested before anything global is changed, so leaving here needs no restoring.
    if (!key[0] || host_refuse_held_league(currentside(), key)) return;
    // Must be created before currentleague is written. From here each return, including a failed
    // readleague, puts the earlier league and club back.
    const KeptCurrent kept;
    if (strcasecmp(key, currentleague) != 0) {
        std::snprintf(currentleague, sizeof currentleague, "%s", key);
        // 255 stands for no club: it fails the test for a slot below 30 further down, so the club
        // of the previous league is not taken for one of this league.
        currentteam[0] = 255;
        if (!readleague(0)) return;
    }
    // Declared after kept and so destroyed before it: the operation ends while the window's league
    // is still current, and only then does the earlier one return.
    const leagueop::LeagueOperation operation;
    if (!operation) return;
    if (mode == 1 || mode == 2) {
        if (!readleaguestats(0)) return;
        if (mode == 2) {
            const std::string name = reportList->GetItem(reportIndex, 510).data();
            reportwriter(name.c_str(), s);
            printit(1, 0, nullptr, 0, 0);
            return;
        }
        switch (reportIndex) {
            case 0: standbyme(s); break;
            case 1: leagueleaders(s); break;
            case 2: grandstand(s); break;
            case 3: grandtwo(s); break;
            case 4: grandfield(s); break;
            case 5: managerprofiles(s); break;
            case 6: boardgamebreakdowns(s); break;
            case 7: injuryreport(s); break;
            case 8: gamelinescores(1, s); break;
            case 9: recapleague(-1); break;
            case 10: {
                const int d = recapleague(s);
                // The recap returns the day for the record book, or -1 for none. The test matters
                // because -1 is also the argument the Record Book row passes for its own report.
                if (d != -1) RecordBookReport(s, d);
                recapother(s);
                break;
            }
            case 11: awardsvotingreport(s); break;
            case 12: RecordBookReport(s, -1); break;
            case 13:
                orvendellreport();
                printit(3, 1, nullptr, 0, 0);
                grandstand(s);
                grandtwo(s);
                break;
            case 14: {
                // Runs rows 0 to 7 in list order. The reports after them need other arguments or
                // depend on the recap's result, so they are called one by one.
                for (void (*f)(int) : {standbyme, leagueleaders, grandstand, grandtwo, grandfield, managerprofiles,
                                       boardgamebreakdowns, injuryreport})
                    f(s);
                firstprintline = 1;
                gamelinescores(1, s);
                recapleague(-1);
                const int d = recapleague(s);
                awardsvotingreport(s);
                if (d != -1) RecordBookReport(s, d);
                recapother(s);
                RecordBookReport(s, -1);
                break;
            }
            default: break;
        }
        printit(1, 0, nullptr, 0, 0);
        return;
    }
    const int p = subsetButton ? std::max(0, subsetButton->GetSelectPosition()) : 0;
    // Turns the list row into the stored subset number: row 3 gives subsetNumbers[2]. Row 0, the
    // totals, gives -1.
    const int q = p > 0 && p - 1 < subsetCount ? subsetNumbers[p - 1] : -1;
    if (scope < 0) {
        if (!readleaguestats(0)) return;
        const int n = teamButton ? teamButton->GetNumItems() : 0;
        bool first = true;
        // The list holds two rows that are not clubs, "Each Team" and the multi-team players. With
        // 30 clubs it has 32 rows, and the loop runs over team indexes 1 to 30.
        for (int i = 1; i <= n - 2; ++i) {
            teams.GetTeam(i, 0);
            if (!readclubstats()) return;
            // The Stats list still belongs to the club chosen last, so its number is looked up for
            // each club in turn. A club whose subset cannot be read is passed over.
            if (q > 0) {
                copyclubentry(currentteam[0]);
                if (!readsubsetstats(10, q, nullptr, 0)) continue;
                workstatt = teamstats[0];
            }
            // The separator goes before every club but the first one printed. As first is cleared
            // only here, clubs passed over at the start leave no separator behind.
            if (!first) printit(4, 0, nullptr, 0, -2);
            first = false;
            setteamname(currentteam[0]);
            RunOneClub(reportIndex, false, p);
        }
        printit(1, 0, nullptr, 0, 0);
        return;
    }
    teams.GetTeam(scope, 0);
    // A subset takes the place of the club's totals, so the totals are read only in the other
    // branch.
    if (p > 0) {
        copyclubentry(currentteam[0]);
        if (!readsubsetstats(0, q, nullptr, 0)) return;
        workstatt = teamstats[0];
    } else {
        if (!readleaguestats(0)) return;
        // The multi-team players' row makes no club current.
        if (scope > 0 && currentteam[0] < 30) {
            if (!readclubstats()) return;
        }
    }
    if (scope == 0) {
        // No club is current for the multi-team players: nothing of the
        // club read before shows under their name.
        workstatt.clear();
        playerstats[0].clear();
        std::snprintf(teamname[0], sizeof teamname[0], "%s", kMultiTeamPlayers);
    } else {
        setteamname(currentteam[0]);
    }
    RunOneClub(reportIndex, scope == 0, p);
    printit(1, 0, nullptr, 0, 0);
}

// The leading :: calls the global printer; without it the method would call itself.
void UReportsWindow::orvendellreport() { ::orvendellreport(); }

void UReportsWindow::DoCommand(long command, void* data) {
    switch (command) {
        case kReportsReportCommand:
            // The lower limit of 0 keeps a negative position, meaning no selection, from being
            // used as an index.
            reportIndex = std::max(0, reportList->GetSelectPosition());
            RunReport();
            return;
        case kLeagueCommand:
            scope = std::max(0, leagueButton->GetSelectPosition());
            if (mode == 1) {
                const std::vector<std::string> subs = leagues.GetSubLeagueNames(scope);
                subLeagueButton->Clear();
                subLeagueButton->Insert(stringcollection(subs), -1);
                // The list is sized again after the insert, because its size is worked out from
                // the number of rows.
                subLeagueButton->Size(placerect(subLeagueButton, subLeagueButton, kListWidth, int(subs.size()), 0));
                subLeagueButton->SelectItem(0);
                // The old sub-league index belonged to the previous league's list, so it goes back
                // to the first row.
                subLeagueIndex = 0;
            }
            RunReport();
            return;
        case kSubLeagueCommand:
            subLeagueIndex = std::max(0, subLeagueButton->GetSelectPosition());
            RunReport();
            return;
        case kTeamCommand: {
            scope = teamButton->GetSelectPosition() - 1;
            if (scope != -1) {
                // The chosen subset's number is taken before FillSubsetList overwrites
                // subsetNumbers. It is then looked for by number, since its row may differ: 13 may
                // be row 2 for one club and row 1 for the next. If the new club lacks it, Total
                // Stats stays selected.
                const int chosen = subsetButton->GetSelectPosition();
                const int remembered = chosen > 0 && chosen - 1 < subsetCount ? subsetNumbers[chosen - 1] : -1;
                const std::vector<std::string> rows = FillSubsetList();
                subsetButton->Clear();
                subsetButton->Insert(stringcollection(rows), -1);
                subsetButton->Size(placerect(subsetButton, subsetButton, kListWidth, int(rows.size()), 0));
                subsetButton->SelectItem(0);
                for (int i = 0; remembered >= 0 && i < subsetCount; ++i)
                    if (subsetNumbers[i] == remembered) subsetButton->SelectItem(i + 1);
            }
            RunReport();
            return;
        }
        case kSubsetCommand: RunReport(); return;
        case kNewBatting: WriteUserReport(0); return;
        case kNewPitching: WriteUserReport(1); return;
        case kNewFielding: WriteUserReport(-1); return;
        case kEditReport: WriteUserReport(2); return;
        default: UPassOnCommand<UTabWindow>(this, command, data);
    }
}

void UReportsWindow::RefillUserReports() {
    SelectDirectory(&ReportDirectory);
    std::vector<std::string> reports;
    for (const std::string& f : reportrow::listfiles("*.REP")) reports.push_back(reportdisplayname(f));
    reportList->Clear();
    reportList->Insert(stringcollection(reports), -1);
    reportList->Size(placerect(reportList, reportList, kListWidth, int(reports.size()), 0));
    // The selection is held by row and limited to the new list: index 4 with three reports left
    // becomes 2, and an empty list gives 0.
    reportIndex = std::min(reportIndex, std::max(0, int(reports.size()) - 1));
    reportList->SelectItem(reportIndex);
}

// Opens the report writer and, only if a report was saved, rebuilds the list and runs the selected
// report again.
void UReportsWindow::WriteUserReport(int writerMode) {
    static const char* const kReportsTitles[] = {"Report Writer - Batting", "Report Writer - Pitching",
                                          "Report Writer - Edit", "Report Writer - Fielding"};
    std::string name;
    if (writerMode == 2) {
        name = reportList->GetItem(reportIndex, 510).data();
        // Editing needs the definition loaded before the dialog opens. With no report in the list
        // the name is empty and nothing opens.
        if (name.empty() || !readreportdefinition(name.c_str())) return;
    }
    // Fielding has writer mode -1, which cannot index the titles, so its title sits at 3.
    auto* writer = new UReportWriterDialog(GetDocument(), kReportsTitles[writerMode < 0 ? 3 : writerMode], writerMode,
                                           name.empty() ? nullptr : name.c_str());
    if (writer->Run() != 1) return;
    RefillUserReports();
    RunReport();
}

void UReportsWindow::LeagueKey(char (&key)[kLeagueNameSize]) const {
    // Starting empty lets RunReport recognise a lookup that supplied no league.
    key[0] = 0;
    if (mode == 1 || mode == 2) leagues.GetLeagueName(scope, key);
    else teams.GetLeagueName(key);
}

// Opens another statistics window over this window's league, translating between this mode's
// meaning of scope and what the new window's constructor expects.
void UReportsWindow::OpenOther(MENU_TAG tag) {
    PWR_CDocument* parent = GetDocument();
    PWR_CWindow* opened = nullptr;
    // Outside the team mode scope is the league row, so the index passed on follows the latest
    // choice in the League list.
    if (mode != 0) leagueIndex = scope;
    // The other windows open over this window's league.
    char key[kLeagueNameSize];
    LeagueKey(key);
    switch (tag) {
        case CMD_TEAM_REPORTS:
            // The team window builds its club list from currentleague, so the league has to be
            // selected before the window is constructed.
            if (!leagueop::selectleague(key)) return;
            if (mode == 0) {
                // The constructor expects a club slot, while scope is an index into the team list.
                opened = new UReportsWindow(parent, 0, teams.ConvertIndex(scope), leagueIndex);
            } else {
                opened = new UReportsWindow(parent, 0, 0, scope);
            }
            break;
        case CMD_LEAGUE_REPORTS:
        case CMD_USER_REPORTS: {
            // A club's window opens the league's windows over its own
            // league: its row in the league list, found by its key.
            int row = leagueIndex;
            if (mode == 0) {
                row = -1;
                char name[kLeagueNameSize];
                // Takes the first row whose key matches, ignoring case. If none does, row stays -1
                // and no window opens.
                for (int r = 0; r < leagues.Count() && row < 0; ++r)
                    if (leagues.GetLeagueName(r, name) && strncasecmp(name, key, kLeagueNameSize) == 0) row = r;
                if (row < 0 || !leagueop::selectleague(key)) return;
            }
            opened = new UReportsWindow(parent, tag == CMD_LEAGUE_REPORTS ? 1 : 2, row, 0);
            break;
        }
        default: {
            // The other families' windows, through their openers.
            // A league's window opens the club windows on its first club.
            openregisteredwindow(parent, tag, leagueIndex, mode == 0 ? teams.ConvertIndex(scope) : 0, key);
            return;
        }
    }
    if (opened) opened->UpdateMenus();
}

void UReportsWindow::DoMenuCommand(MENU_TAG tag, bool shift, bool control) {
    switch (tag) {
        case CMD_LEADERS_FIELDS:
            // The base class handles the command first, so that the report run afterwards reflects
            // its outcome. In the league window row 1 is League Leaders.
            UTabWindow::DoMenuCommand(tag, shift, control);
            if (reportIndex == 1) RunReport();
            return;
        case CMD_LEAGUE_REPORT:
        case CMD_TEAM_REPORT:
        case CMD_PLAYER_STATISTICS:
        case CMD_TEAM_REPORTS:
        case CMD_LEAGUE_REPORTS:
        case CMD_USER_REPORTS: OpenOther(tag); return;
        default:
            // The report box's own commands are tried first; the base class gets only what they do
            // not handle.
            if (!reportboxmenucommand(this, reportBox, tag, &CurrentPrintDirectory)) UTabWindow::DoMenuCommand(tag, shift, control);
            return;
    }
}

void UReportsWindow::UpdateMenus() {
    // Player statistics open from a club's reports only.
    updatereportmenus(this, {{CMD_LEAGUE_REPORT, true}, {CMD_TEAM_REPORT, true}, {CMD_TEAM_REPORTS, true},
                             {CMD_LEAGUE_REPORTS, true}, {CMD_USER_REPORTS, true}, {CMD_PLAYER_STATISTICS, mode == 0}});
}
