/*
 * Edits the league record and its extension in memory, one page at a time, and writes the league's
 * files on OK. leagueupdatepage turns a page number into rows, and BuildPage makes labels and
 * fields of them, bound to the records' bytes, with the year going through itsYear. A page has to
 * pass ApplyPage before another is shown or the dialog is accepted, since BuildPage clears the
 * form. Accept then checks the clubs' divisions, forms the league's key and writes, undoing the
 * operation when a step fails. Run returns the result Accept left, which stays 0 on Cancel.
 */
#include "ui/league/league_update_dialog.h"

#include <cstdio>
#include <cstring>

#include "host/clubs.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/league_copy.h"
#include "host/shared_state.h"
#include "platform/pwr/native.h"
#include "platform/pwr/select_list.h"
#include "platform/rw/rwregexp.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/edit.h"
#include "ui/kit/edit_form.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/league_operation.h"
#include "ui/kit/list_button.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/undo_manager.h"

namespace {

constexpr long kLeagueUpdateOk = 1, kLeagueUpdateCancel = 2, kPageChanged = 6000;
constexpr int kMaxTeamsPerDivision = 14;

using LeagueRow = LeaguePageRow;

// Both numbers are passed to snprintf whatever fmt holds: a format with one conversion, such as
// "Division %d", leaves b unused. Text past 63 characters is cut.
std::string numbertext(const char* fmt, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, fmt, a, b);
    return text;
}

// A row per club slot in use, after the page's heading.
void teamrows(std::vector<LeagueRow>& rows, LeagueRow::Kind kind, size_t base, size_t step, int width) {
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        // Unused slots get no row, but the offset below is still taken from the slot and not from
        // the row's place on the page. With a step of 41, slot 3 is bound to base + 123 even when
        // slots 1 and 2 are empty.
        if (!leagueinfo.team(slot)->inUse()) continue;
        rows.push_back(LeagueRow{kind, leagueclubname(slot), false, base + step * size_t(slot), width});
    }
}

}  // namespace

const char* const kLeaguePageNames[kLeaguePages] = {"Basic Information", "Subleague Info",    "Divisional Info",
                                                    "Team Divisions",    "Team Nicknames",    "Team DH Settings",
                                                    "Play-By-Play Stuff"};

// Builds the rows afresh at each call, because the team pages depend on the slots in use at that
// moment. The offsets count from the start of the main record, or of the extension when the row's
// third value is true. A page number outside 0 to 6 gives an empty table.
std::vector<LeaguePageRow> leagueupdatepage(int page, bool create) {
    std::vector<LeagueRow> rows;
    switch (page) {
        case 0:
            // The year and abbreviation make up the league's file key, so they are offered only
            // while the league is being created.
            if (create) {
                rows.push_back(LeagueRow{LeagueRow::U16, "League Year", false, league::kYear, 4, 1});
                LeagueRow abbrev{LeagueRow::Text, "2 Char Abbreviation", false, league::kAbbrev, 2, 1};
                abbrev.letters = true;
                rows.push_back(abbrev);
            }
            rows.push_back(LeagueRow{LeagueRow::Text, "Name Of This League", false, league::kName, 20});
            rows.push_back(LeagueRow{LeagueRow::U8, "Games Per Team", false, league::kGamesPerTeam, 3});
            rows.push_back(LeagueRow{LeagueRow::Text, "League EMail Address", true, leaguem::at::email, 99});
            rows.push_back(LeagueRow{LeagueRow::Text, "League Web Site", true, leaguem::at::webSite, 99});
            break;
        case 1:
            rows.push_back(LeagueRow{LeagueRow::U8, "Number Of Subleagues", false, league::kSubleagues, 1, 1, 1, 6});
            rows.push_back(LeagueRow{LeagueRow::Label, "Subleague Name", false, 0, 0, 0, 0, 0, 14, 2});
            rows.push_back(LeagueRow{LeagueRow::Label, "Abbreviation", false, 0, 0, 0, 0, 0, 35, 2});
            // A table line is three rows sharing one row number: the label in column 1, the name
            // in column 14 and the abbreviation in column 38. Subleague 3 (i = 2) stands on row 5,
            // as row 2 holds the headings.
            for (int i = 0; i < 6; ++i) {
                rows.push_back(LeagueRow{LeagueRow::Label, numbertext("Subleague %2d", i + 1), false, 0, 0, 0, 0, 0, 1, 3 + i});
                rows.push_back(LeagueRow{LeagueRow::Text, "", false, league::subleagueNameAt(i), 20, 0, 0, 0, 14,
                                   3 + i, 1});
                rows.push_back(LeagueRow{LeagueRow::Text, "", false, league::subleagueAbbrevAt(i), 2, 0, 0, 0, 38,
                                   3 + i, 1});
            }
            break;
        case 2:
            // One digit: the declared maximum of 10 cannot be typed.
            rows.push_back(LeagueRow{LeagueRow::U8, "Number Of Divisions", false, league::kDivisions, 1, 1, 1, 10});
            rows.push_back(LeagueRow{LeagueRow::Label, "Division Name", false, 0, 0, 0, 0, 0, 14, 2});
            rows.push_back(LeagueRow{LeagueRow::Label, "Subleague", false, 0, 0, 0, 0, 0, 35, 2});
            for (int i = 0; i < 9; ++i) {
                rows.push_back(LeagueRow{LeagueRow::Label, numbertext("Division %d", i + 1), false, 0, 0, 0, 0, 0, 1, 3 + i});
                rows.push_back(LeagueRow{LeagueRow::Text, "", false, league::divisionNameAt(i), 10, 0, 0, 0, 14,
                                   3 + i, 1});
                // The divisions' subleague numbers are single bytes side by side, so the index
                // itself is the offset: division 4 (i = 3) uses kDivisionSubleague + 3.
                rows.push_back(LeagueRow{LeagueRow::U8, "", false, league::kDivisionSubleague + size_t(i), 1, 0, 0, 0, 38, 3 + i,
                                   1});
            }
            break;
        case 3:
            rows.push_back(LeagueRow{LeagueRow::Label, "Team Division Numbers"});
            teamrows(rows, LeagueRow::U8, league::kTeams + team_entry::kDivision, 41, 2);
            break;
        case 4:
            rows.push_back(LeagueRow{LeagueRow::Label, "Team Nicknames"});
            teamrows(rows, LeagueRow::Text, league::kTeams + team_entry::kNickname, 41, 15);
            break;
        case 5:
            rows.push_back(LeagueRow{LeagueRow::Label, "Designated Hitter  1=Use DH, 0=No DH"});
            // The designated hitter settings lie outside the 41-byte club entries, one byte per
            // slot, hence the step of 1.
            teamrows(rows, LeagueRow::U8, league::kDesignatedHitter, 1, 1);
            break;
        case 6:
            rows.push_back(LeagueRow{LeagueRow::Text, "League Commissioner", true, leaguem::at::commissioner, 19});
            rows.push_back(LeagueRow{LeagueRow::Text, "Sub-Lg#1 President", true, leaguem::at::president1, 19});
            rows.push_back(LeagueRow{LeagueRow::Text, "Sub-Lg#2 President", true, leaguem::at::president2, 19});
            // Makes 2 x 8 x 4 = 64 fields. Only the first of a crew's four carries the crew's
            // label; the other three follow with an empty one.
            for (int sub = 0; sub < 2; ++sub)
                for (int crew = 0; crew < 8; ++crew)
                    for (int k = 0; k < 4; ++k)
                        rows.push_back(LeagueRow{LeagueRow::Text, k == 0 ? numbertext("Sub-Lg#%d Umpire Crew #%d", sub + 1, crew + 1) : "",
                                           true, league_more::umpireAt(sub, crew, k),
                                           19});
            break;
        default: break;
    }
    return rows;
}

PWR_DEFINE_TYPE(ULeagueUpdateDialog, &UTabModalWindow::TypeInfo())

ULeagueUpdateDialog::ULeagueUpdateDialog(PWR_CDocument* document, const char* title, int mode)
    : UTabModalWindow(dialogowner(document), centeredrect(2048, 2048), title ? title : "", UMODAL_ATTRIBUTES, 1),
      itsMode(mode) {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    const float uh = hdialogunit, uv = vdialogunit;
    PWR_CStringCollection pages;
    for (const char* p : kLeaguePageNames) pages.Add(p);
    itsPages = new UListButton(this, PWR_CRect(7 * uh, 7 * uv, 107 * uh, 7 * uv + 85 * uv), pages, 0, kPageChanged);
    const float formTop = 7 * uv + 20 * uv;
    itsForm = new UEditForm(this, PWR_CPoint(7 * uh, formTop), 0, 25, 20, 1, 10, 1);
    // The buttons and the final window size are worked out from the form's frame, so changing the
    // form's dimensions above moves them along with it.
    const PWR_CRect form = itsForm->GetFrame();
    const float bw = 40 * uh, bh = 14 * uv, by = form.Bottom() + 7 * uv;
    itsOk = new PWR_NButton(this, PWR_CRect(form.Right() - bw, by, form.Right(), by + bh), "OK", kLeagueUpdateOk, true);
    itsCancel = new PWR_NButton(this, PWR_CRect(form.Right() - 2 * bw - 5 * uh, by, form.Right() - bw - 5 * uh, by + bh),
                                "Cancel", kLeagueUpdateCancel);
    // The window was opened with a provisional size of 2048 by 2048, as the form's frame was not
    // yet known; here it shrinks to its contents and is centred again.
    Size(centeredrect(int(form.Right() + 7 * uh), int(by + bh + 7 * uv)));
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

ULeagueUpdateDialog::~ULeagueUpdateDialog() = default;

// The constructor leaves the form empty and the first page is filled here, so the league to be
// edited must be in the records before this is called.
int ULeagueUpdateDialog::Run() {
    linkhelp(this, XVT_HELP_TID(323 + itsMode));
    // A reference of its own to the result, so that reading it after the modal loop does not
    // depend on the dialog object.
    std::shared_ptr<int> result = itsResult;
    itsForm->ClearFields();
    BuildPage();
    bringtofront(this);
    itsPages->Activate();
    SetKeyFocus(itsPages);
    RunModal(0);
    return *result;
}

void ULeagueUpdateDialog::BuildPage() {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    itsForm->ClearFields();
    // Read again for each page built, so the copy matches the record before a year field is bound
    // to it.
    itsYear = le::u16(leagueinfo.b, league::kYear);
    for (const LeagueRow& r : leagueupdatepage(itsPage, itsMode == 0)) {
        uint8_t* record = r.more ? leaguemore.b : leagueinfo.b;
        const char* label = r.label.c_str();
        switch (r.kind) {
            case LeagueRow::Label: itsForm->AddLabel(label, r.column, r.row); break;
            case LeagueRow::U8:
                itsForm->AddByteField(label, record + r.offset, r.width, r.check, r.minimum, r.maximum, r.column,
                                      r.row, r.labelMode);
                break;
            case LeagueRow::U16:
                // The record's only 16-bit field here is the year.
                itsForm->AddUShortField(label, &itsYear, r.width, r.check, r.minimum, r.maximum, r.column, r.row,
                                        r.labelMode);
                break;
            case LeagueRow::Text:
                itsForm->AddStringField(label, reinterpret_cast<char*>(record + r.offset), r.width, r.check, r.column,
                                        r.row, r.labelMode);
                break;
        }
        // The field just added is the last one, so the mask goes there. The pattern also matches
        // an empty text; requiring a value is left to the row's check.
        if (r.letters && itsForm->GetFieldCount() > 0)
            if (UEdit* e = itsForm->GetField(itsForm->GetFieldCount() - 1).edit) e->SetMask(RWCRegexp("[A-Za-z]*"));
    }
    itsForm->ScrollTo(PWR_CPoint(0, 0));
    itsForm->FitToRows();
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

bool ULeagueUpdateDialog::ApplyPage() {
    if (!itsForm->Apply()) return false;
    // Only page 0 of a new league has the year field, so only there does the copy go back into the
    // record.
    if (itsMode == 0 && itsPage == 0) le::put16(leagueinfo.b, league::kYear, itsYear);
    return true;
}

// Looks at every slot, in use or not. Division 0 counts as no division. With 4 divisions set, a
// club in division 5 is reported; otherwise the fifteenth club found in one division is. A number
// that passes the first test is at most the division count, itself a byte, so it stays within the
// 256 counters.
std::string ULeagueUpdateDialog::TeamTableProblem() const {
    int count[256] = {};
    const int divisions = leagueinfo.b[league::kDivisions];
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        const int d = leagueinfo.team(slot)->division();
        char text[128];
        if (d > divisions) {
            std::snprintf(text, sizeof text, "Cannot accept change because %s is using division %d",
                          leagueclubname(slot).c_str(), d);
            return text;
        }
        if (d != 0 && ++count[d] > kMaxTeamsPerDivision) {
            std::snprintf(text, sizeof text, "Too many teams in division %d - maximum is %d teams per division", d,
                          kMaxTeamsPerDivision);
            return text;
        }
    }
    return {};
}

// An invalid field or a team table problem returns with the dialog still open, so the user can
// correct it. From the key onwards a failure closes the dialog with result 0.
void ULeagueUpdateDialog::Accept() {
    leagueop::begin("League Update");
    if (!ApplyPage()) return;
    // The form checks only the page it shows, so a new league whose subleague or division page was
    // never opened can still hold 0 here. This comes before the team check, which would otherwise
    // reject a club in division 1.
    if (leagueinfo.b[league::kSubleagues] == 0) leagueinfo.b[league::kSubleagues] = 1;
    if (leagueinfo.b[league::kDivisions] == 0) leagueinfo.b[league::kDivisions] = 1;
    leagueinfo.b[league::kEdited] = 2;
    if (const std::string problem = TeamTableProblem(); !problem.empty()) {
        errormessage(problem.c_str());
        return;
    }
    char abbrev[3] = {};
    leagueinfo.abbrev(abbrev, sizeof abbrev);
    char key[kLeagueNameSize];
    // The year followed by the abbreviation: 1998 and "AB" give "1998AB", and the league file is
    // then "1998AB.LEG".
    std::snprintf(key, sizeof key, "%d%s", int(leagueinfo.year()), abbrev);
    bool ok = true;
    if (itsMode == 0) {
        // A new league never writes over a league of the same key: it is
        // refused before anything is written.
        if (FILE* f = dfopen(&RosterDirectory, (std::string(key) + ".LEG").c_str(), "rb")) {
            std::fclose(f);
            char text[96];
            std::snprintf(text, sizeof text, "ERROR: League %s already exists!  Function cancelled.", key);
            errormessage(text);
            ok = false;
        }
    }
    if (ok) {
        // Set only once the key has not been refused, and before writeleague, as the free agents'
        // file below is named from it.
        std::snprintf(currentleague, sizeof currentleague, "%s", key);
        // The league's new key is the running operation's own.
        host_take_league_operation();
        ok = writeleague(1) != 0;
    }
    if (ok && itsMode == 0) {
        // A new league needs its schedule and then its free agents' file. Each step runs only if
        // the one before succeeded, and an existing ".FRE" file of that key is refused, not
        // overwritten.
        ok = createschedfile() != 0;
        const std::string fre = std::string(currentleague) + ".FRE";
        if (ok) {
            if (FILE* f = dfopen(&RosterDirectory, fre.c_str(), "rb")) {
                std::fclose(f);
                errormessage("ERROR: cannot create free agent file - it already exists!");
                ok = false;
            }
        }
        if (ok) {
            // The new league's empty free agents, written by the host.
            freeagents = 0;
            if (!writefreeagents(currentleague, nullptr, 0)) {
                errormessage("ERROR: creating new free agents file!");
                ok = false;
            }
        }
    } else if (ok) {
        ok = carboncopyleague(0, 0) != 0;
    }
    // Reached by a refused key as well as by a failed write, for both modes.
    if (!ok) leagueop::undo_failure();
    *itsResult = ok ? 1 : 0;
    Close();
}

void ULeagueUpdateDialog::DoCommand(long command, void* data) {
    switch (command) {
        case kPageChanged: {
            const int chosen = itsPages->GetSelectPosition();
            // Also ends the call when the list reports the page already shown, which would
            // otherwise be rebuilt for nothing.
            if (chosen == itsPage || chosen < 0) return;
            // Leaving a page stores its fields in the records in memory. If one is invalid, the
            // list is set back to the old page and the form keeps what was typed; itsPage changes
            // only after the fields are stored.
            if (!ApplyPage()) {
                itsPages->SelectItem(itsPage);
                return;
            }
            itsPage = chosen;
            BuildPage();
            return;
        }
        case kLeagueUpdateOk: Accept(); return;
        case kLeagueUpdateCancel:
            // Cancel does not apply the shown page, so what was typed there since it was built is
            // dropped.
            leagueop::begin("");
            Close();
            return;
        default: UPassOnCommand<UTabModalWindow>(this, command, data);
    }
}

void ULeagueUpdateDialog::DoMenuCommand(MENU_TAG command, bool shift, bool control) {
    // The null command stops here and does not reach the base window.
    if (command == UCMD_NULL) return;
    UTabModalWindow::DoMenuCommand(command, shift, control);
}
