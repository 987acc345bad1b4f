/*
 * Creates a club or edits an existing one through a form bound to copies of its league entry and
 * club information. Run picks the slot, loads the copies, makes a form field for each table row
 * and runs the form. OK leads to Save, which checks the copies, puts them in the live records and
 * writes the roster, a new club's ballpark and the league; a failed roster or league write goes
 * through fail. The outcome reaches Run's caller through a shared flag that can outlive the
 * window.
 */
#include "ui/league/team_update_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/club_files.h"
#include "host/functions.h"
#include "host/game_records.h"
#include "host/globals.h"
#include "host/shared_state.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/edit_form.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/tab_window.h"
#include "ui/league/league_operation.h"

namespace {

constexpr long kTeamUpdateOk = 1, kTeamUpdateCancel = 2;
constexpr int kTeamUpdateLabelChars = 25, kTeamUpdateFieldChars = 20, kVisibleRows = 10;
// The relief hook and the four intensities start in the middle.
constexpr uint8_t kMiddle = 2;

}  // namespace

using TeamRow = UTeamUpdateDialog::Row;

// Fields appear in this order. The third value depends on the kind: a byte offset in the league
// entry for EntryText and EntryByte, a byte offset in the club information for InfoText, and an
// index into itsAttendance for Attendance. The Year row edits itsYear, so its offset plays no part
// in making the field.
const UTeamUpdateDialog::Row UTeamUpdateDialog::kRows[] = {
        {TeamRow::Year, "Year Team Played", TEAMINFO::at::year, 4, 1},
        {TeamRow::EntryText, "City", TEAMINFO::at::name, 15, 0},
        {TeamRow::EntryText, "Nickname", TEAMINFO::at::nickname, 15, 0},
        {TeamRow::EntryText, "Abbreviation", TEAMINFO::at::abbrev, 3, 1},
        {TeamRow::EntryByte, "Actual Games Won", TEAMINFO::at::wins, 3, 0},
        {TeamRow::EntryByte, "Actual Games Lost", TEAMINFO::at::losses, 3, 0},
        {TeamRow::InfoText, "Manager's Name", newteammore::at::peopleAt(0), 19, 0},
        {TeamRow::InfoText, "First Base Coach", newteammore::at::peopleAt(1), 19, 0},
        {TeamRow::InfoText, "Third Base Coach", newteammore::at::peopleAt(2), 19, 0},
        {TeamRow::InfoText, "Pitching Coach", newteammore::at::peopleAt(3), 19, 0},
        {TeamRow::InfoText, "Hitting Instructor", newteammore::at::peopleAt(4), 19, 0},
        {TeamRow::InfoText, "Bullpen Coach", newteammore::at::peopleAt(5), 19, 0},
        {TeamRow::InfoText, "Bench Coach", newteammore::at::peopleAt(6), 19, 0},
        {TeamRow::InfoText, "Head Groundskeeper", newteammore::at::peopleAt(7), 19, 0},
        {TeamRow::InfoText, "Trainer", newteammore::at::peopleAt(8), 19, 0},
        {TeamRow::InfoText, "Doctor", newteammore::at::peopleAt(9), 19, 0},
        {TeamRow::InfoText, "Owner", newteammore::at::peopleAt(10), 19, 0},
        {TeamRow::InfoText, "General Manager", newteammore::at::peopleAt(11), 19, 0},
        {TeamRow::InfoText, "Official Scorer", newteammore::at::peopleAt(12), 19, 0},
        {TeamRow::InfoText, "Play By Play Man", newteammore::at::peopleAt(13), 19, 0},
        {TeamRow::InfoText, "Color Man", newteammore::at::peopleAt(14), 19, 0},
        {TeamRow::Attendance, "Average Attendance", 0, 7, 5},
        {TeamRow::Attendance, "Capacity Attendance", 1, 7, 5},
        {TeamRow::InfoText, "Team EMail Address", newteammore::at::email, 99, 0},
        {TeamRow::InfoText, "Team Web Site", newteammore::at::webSite, 99, 0},
};

PWR_DEFINE_TYPE(UTeamUpdateDialog, &UTabModalWindow::TypeInfo())

UTeamUpdateDialog::UTeamUpdateDialog(PWR_CDocument* document, const char* title, int mode)
    : UTabModalWindow(dialogowner(document), centeredrect(2048, 2048), title ? title : "", UMODAL_ATTRIBUTES, 1),
      itsMode(mode),
      itsStored(std::make_shared<int>(0)) {
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
    const float uh = hdialogunit, uv = vdialogunit;
    itsForm = new UEditForm(this, PWR_CPoint(7 * uh, 7 * uv), 0, kTeamUpdateLabelChars, kTeamUpdateFieldChars, 1, kVisibleRows, 1);
    const PWR_CRect form = itsForm->GetFrame();
    // Both buttons are placed from the form's right edge. With uh at 2, OK spans right - 80 to
    // right and Cancel right - 168 to right - 88, leaving a gap of 8.
    const float bw = 40 * uh, bh = 14 * uv, top = form.Bottom() + 7 * uv;
    itsOk = new PWR_NButton(this, PWR_CRect(form.Right() - bw, top, form.Right(), top + bh), "OK", kTeamUpdateOk, true);
    itsCancel = new PWR_NButton(this, PWR_CRect(form.Right() - 2 * bw - 4 * uh, top, form.Right() - bw - 4 * uh,
                                                top + bh),
                                "Cancel", kTeamUpdateCancel);
    Size(centeredrect(int(form.Right() + 7 * uh), int(top + bh + 7 * uv)));
}

UTeamUpdateDialog::~UTeamUpdateDialog() = default;

int UTeamUpdateDialog::Run() {
    linkhelp(this, XVT_HELP_TID(334 + itsMode));
    // A second owner keeps the flag alive, so the return below does not depend on the dialog
    // object still existing once the form has closed.
    std::shared_ptr<int> stored = itsStored;
    itsForm->ClearFields();
    if (itsMode == 0) {
        itsSlot = -1;
        // Division 0 marks a slot as free, and the lowest such slot is taken.
        for (int t = 0; t < league::kMaxTeams && itsSlot < 0; ++t)
            if (leagueinfo.team(t)->division() == 0) itsSlot = t;
        // A league without a free slot has no place for the club.
        if (itsSlot < 0) {
            errormessage("There is no free team slot in this league!");
            leagueop::begin("");
            Close();
            return 0;
        }
    } else {
        itsSlot = currentteam[0] < league::kMaxTeams ? currentteam[0] : -1;
        if (itsSlot < 0) {
            Close();
            return 0;
        }
    }
    // The form edits copies: the host's records change only on a stored OK.
    itsEntry = *leagueinfo.team(itsSlot);
    // Remembered so that Save can take the club off the count of the division it came from.
    itsDivision = itsEntry.division();
    itsInfo = teammore;
    itsYear = itsEntry.year();
    // The form edits these as floats; whole numbers up to 16,777,216 are exact in a float, so
    // seven-digit figures come back unchanged.
    itsAttendance[0] = float(itsInfo.attendance());
    itsAttendance[1] = float(itsInfo.capacity());
    // The fields are given pointers into this dialog's members, which Save reads after Apply, so
    // the members must stay in place while the form is in use.
    for (const Row& r : kRows) {
        switch (r.kind) {
            case Row::Year: itsForm->AddUShortField(r.label, &itsYear, r.width, r.option, 0, 0, 0, 0, 0); break;
            case Row::EntryText:
                itsForm->AddStringField(r.label, reinterpret_cast<char*>(itsEntry.b + r.at), r.width, r.option, 0, 0,
                                        0);
                break;
            case Row::EntryByte:
                itsForm->AddByteField(r.label, itsEntry.b + r.at, r.width, r.option, 0, 0, 0, 0, 0);
                break;
            case Row::InfoText:
                itsForm->AddStringField(r.label, reinterpret_cast<char*>(itsInfo.b + r.at), r.width, r.option, 0, 0,
                                        0);
                break;
            case Row::Attendance:
                itsForm->AddFloatField(r.label, &itsAttendance[r.at], r.width, r.option, 0, 0, 0, 0, 0);
                break;
        }
    }
    runformmodal(this, itsForm);
    return *stored;
}

void UTeamUpdateDialog::DoCommand(long command, void* data) {
    switch (command) {
        case kTeamUpdateOk: Save(); return;
        case kTeamUpdateCancel:
            // The operation the opener began is forgotten.
            leagueop::begin("");
            Close();
            return;
        default: UPassOnCommand<UTabModalWindow>(this, command, data);
    }
}

// A failed write: what was written is put back, and the league as the
// files hold it again is read back into memory.
void UTeamUpdateDialog::fail() {
    leagueop::undo_failure();
    readleague(1);
    Close();
}

void UTeamUpdateDialog::Save() {
    leagueop::begin("Team Update");
    if (!itsForm->Apply()) return;
    // Blanks are no part of an abbreviation ("N Y" is "NY").
    char* abbrev = reinterpret_cast<char*>(itsEntry.b + TEAMINFO::at::abbrev);
    // The other characters move forward and the new end comes back: "N Y" gives N, Y and an end at
    // 2, and the fill zeroes bytes 2 and 3. Without blanks the end is 3 and just the terminator is
    // written.
    char* end = std::remove(abbrev, abbrev + 3, ' ');
    std::fill(end, abbrev + 4, '\0');

    // The division the club goes to: its own, a new club's division 1.
    const int division = itsMode == 0 ? 1 : itsDivision;
    const int counted = leagueinfo.b[leaguei::at::divisionTeams + division];
    // An existing club is already in the count, a new one is not. In a division holding exactly
    // the maximum, a new club is therefore refused while an update passes.
    if (itsMode == 0 ? counted >= league::kMaxDivisionTeams : counted > league::kMaxDivisionTeams) {
        std::snprintf(msg, kMsgSize, "Division cannot contain more than %d teams!", league::kMaxDivisionTeams);
        errormessage(msg);
        return;
    }
    // A new club passes here with division 0, the value that marked its slot as free; it is given
    // division 1 further down.
    if (itsEntry.division() > leagueinfo.b[leaguei::at::divisions]) {
        errormessage("Cannot accept because division is invalid");
        return;
    }

    // The league (and side 0's club) the dialog opened over, current again
    // before the host's records take the copies.
    host_reselect_league_operation();
    le::put16(itsEntry.b, TEAMINFO::at::year, itsYear);
    itsInfo.set_attendance(uint32_t(itsAttendance[0]));
    itsInfo.set_capacity(uint32_t(itsAttendance[1]));
    if (itsMode == 0) {
        // A new club starts without players, computer manager lines or
        // totals: nothing of the club side 0 held before is carried over.
        newteamctrl& c = teamctrl[0];
        // Clearing comes first, or it would wipe the starting values set after it.
        c.clear();
        c.set_mark(99);
        c.set_playerNumber(0);
        for (int i = 0; i < 5; ++i) c.set_presetNames(i, "Unused");
        c.set_reliefHook(kMiddle);
        c.set_stealIntensity(kMiddle);
        c.set_buntIntensity(kMiddle);
        c.set_hitRunIntensity(kMiddle);
        c.set_walkIntensity(kMiddle);
        for (auto& card : newbatter[0]) card.clear();
        for (auto& card : newpitcher[0]) card.clear();
        totbat[0] = totpitch[0] = 0;
        teamtobrik[0].clear();
        teamstats[0].clear();
        // This takes the slot out of the free ones, and has to happen before the count below,
        // which goes by the entry's division.
        itsEntry.b[TEAMINFO::at::division] = 1;
    } else {
        // An updated club comes off its old division and is counted again below, so 6 goes to 5
        // and back to 6 when the division is unchanged; a new club is just added.
        --leagueinfo.b[leaguei::at::divisionTeams + itsDivision];
    }
    ++leagueinfo.b[leaguei::at::divisionTeams + itsEntry.division()];
    *leagueinfo.team(itsSlot) = itsEntry;
    teammore = itsInfo;
    // Set before the writes, which work on side 0 and the current ballpark; the opener also reads
    // currentteam[0] afterwards to select the club's row.
    currentteam[0] = uint8_t(itsSlot);
    currentballpark = int16_t(itsSlot);
    if (!writeroster(0)) {
        fail();
        return;
    }
    if (itsMode == 0) {
        // An existing club's park is left alone; a new club gets a cleared one with its mark and
        // year filled in.
        ballpark.clear();
        ballpark.b[bpark::at::mark] = park::kNewParkMark;
        le::put16(ballpark.b, bpark::at::year, itsYear);
        writeballpark();
    }
    if (!writeleague(1)) {
        fail();
        return;
    }
    carboncopyleague(0, 1);
    updatetimestamp();
    *itsStored = 1;
    // The flag has to be set before closing, since Run returns its value once the form ends.
    Close();
}
