/*
 * Edits the current ballpark through a modal form. Run copies the host's park, remembers its club
 * and lays the rows of kRows over the copy's bytes. OK leads to Save, which reads the radio groups
 * and the form, checks the weather columns and only then gives the copy to the host and has it
 * written. A refused value leaves the dialog open and the host's park as it was. The outcome
 * travels through the shared itsStored value, which Run returns.
 */
#include "ui/league/ballpark_update_dialog.h"

#include <algorithm>
#include <cstdio>

#include "host/functions.h"
#include "host/globals.h"
#include "host/shared_state.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/edit_form.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/radio_group.h"
#include "ui/kit/tab_window.h"
#include "ui/league/league_operation.h"

namespace {

constexpr long kBallparkUpdateOk = 1, kBallparkUpdateCancel = 2;
// The rows of kRows use grid rows 0 to 22, so a row added below the triples needs a higher
// kGridRows.
constexpr int kLabelChars = 17, kFieldChars = 20, kGridRows = 23;
// Limits handed to the form: grid cells take 0 to 20, doubles and triples 40 to 160, and the code
// 0 to 99.
constexpr int kEffect = 20, kLeastFactor = 40, kMostFactor = 160, kMostCode = 99;

// The weather columns' bytes (average, bad, good) and their messages, in
// the order they are checked.
struct WeatherColumn {
    // The first of three adjacent bytes; Save adds this one and the next two.
    size_t at;
    const char* message;
};
// Each column starts three table bytes after the one before. In the June to August day column byte
// 0 is average, 1 bad and 2 good; the cells in kRows must keep to the same order, or a message
// would name the wrong column.
constexpr WeatherColumn kColumns[park::kWeatherColumns] = {
        {bpark::at::weatherTableAt(0), "Error: June/July/August Day column does not total 20"},
        {bpark::at::weatherTableAt(3), "Error: June/July/August Night column does not total 20"},
        {bpark::at::weatherTableAt(6), "Error: All Other Months Day column does not total 20"},
        {bpark::at::weatherTableAt(9), "Error: All Other Months Night column does not total 20"},
};

}  // namespace

using R = UBallparkUpdateDialog::Row;

// Good, average and bad rows of a weather or condition block: the table's
// bytes run average, bad, good.
const UBallparkUpdateDialog::Row UBallparkUpdateDialog::kRows[] = {
        {R::Name, "Ballpark Name", 0, 0, bpark::at::name, 20, 0, 0},
        {R::Code, "Code #", 0, 1, bpark::at::number, 2, 0, kMostCode},
        {R::Caption, "Singles", 10, 2, 0, 0, 0, 0},
        {R::Caption, "Home Runs", 18, 2, 0, 0, 0, 0},
        {R::Caption, "Lefties", 0, 3, 0, 0, 0, 0},
        {R::Cell, "BP Si Left", 12, 3, bpark::at::leftSingles, 2, 0, kEffect},
        {R::Cell, "BP HR Left", 21, 3, bpark::at::leftHomeRuns, 2, 0, kEffect},
        {R::Caption, "Righties", 0, 4, 0, 0, 0, 0},
        {R::Cell, "BP Si Right", 12, 4, bpark::at::rightSingles, 2, 0, kEffect},
        {R::Cell, "BP HR Right", 21, 4, bpark::at::rightHomeRuns, 2, 0, kEffect},
        {R::Caption, "Weather Conditions by Month", 6, 6, 0, 0, 0, 0},
        {R::Caption, "June/July/Aug", 7, 7, 0, 0, 0, 0},
        {R::Caption, "Apr/May/Sep/Oct", 21, 7, 0, 0, 0, 0},
        {R::Caption, "Day", 9, 8, 0, 0, 0, 0},
        {R::Caption, " Night", 13, 8, 0, 0, 0, 0},
        {R::Caption, "Day", 24, 8, 0, 0, 0, 0},
        {R::Caption, " Night", 28, 8, 0, 0, 0, 0},
        {R::Caption, "Good", 0, 9, 0, 0, 0, 0},
        {R::Cell, "Sum day good conditions", 9, 9, bpark::at::weatherTableAt(2), 2, 0, kEffect},
        {R::Cell, "Sum night good conditions", 14, 9, bpark::at::weatherTableAt(5), 2, 0, kEffect},
        {R::Cell, "Other day good conditions", 24, 9, bpark::at::weatherTableAt(8), 2, 0, kEffect},
        {R::Cell, "Other night good conditions", 29, 9, bpark::at::weatherTableAt(11), 2, 0, kEffect},
        {R::Caption, "Average", 0, 10, 0, 0, 0, 0},
        {R::Cell, "Sum day avg conditions", 9, 10, bpark::at::weatherTableAt(0), 2, 0, kEffect},
        {R::Cell, "Sum night avg conditions", 14, 10, bpark::at::weatherTableAt(3), 2, 0, kEffect},
        {R::Cell, "Other day avg conditions", 24, 10, bpark::at::weatherTableAt(6), 2, 0, kEffect},
        {R::Cell, "Other night avg conditions", 29, 10, bpark::at::weatherTableAt(9), 2, 0, kEffect},
        {R::Caption, "Bad", 0, 11, 0, 0, 0, 0},
        {R::Cell, "Sum day bad conditions", 9, 11, bpark::at::weatherTableAt(1), 2, 0, kEffect},
        {R::Cell, "Sum night bad conditions", 14, 11, bpark::at::weatherTableAt(4), 2, 0, kEffect},
        {R::Cell, "Other day bad conditions", 24, 11, bpark::at::weatherTableAt(7), 2, 0, kEffect},
        {R::Cell, "Other night bad conditions", 29, 11, bpark::at::weatherTableAt(10), 2, 0, kEffect},
        {R::Caption, "Ballpark Effects by Conditions", 6, 13, 0, 0, 0, 0},
        {R::Caption, "Singles", 10, 14, 0, 0, 0, 0},
        {R::Caption, "Home Runs", 24, 14, 0, 0, 0, 0},
        {R::Caption, "Left", 9, 15, 0, 0, 0, 0},
        {R::Caption, " Right", 13, 15, 0, 0, 0, 0},
        {R::Caption, "Left", 24, 15, 0, 0, 0, 0},
        {R::Caption, " Right", 28, 15, 0, 0, 0, 0},
        {R::Caption, "Good", 0, 16, 0, 0, 0, 0},
        {R::Cell, "Good BP Single Left", 9, 16, bpark::at::conditionSinglesAt(4), 2, 0, kEffect},
        {R::Cell, "Good BP Single Right", 14, 16, bpark::at::conditionSinglesAt(5), 2, 0, kEffect},
        {R::Cell, "Good BP HR Left", 24, 16, bpark::at::conditionHomeRunsAt(4), 2, 0, kEffect},
        {R::Cell, "Good BP HR Right", 29, 16, bpark::at::conditionHomeRunsAt(5), 2, 0, kEffect},
        {R::Caption, "Average", 0, 17, 0, 0, 0, 0},
        {R::Cell, "AVG BP Single Left", 9, 17, bpark::at::conditionSinglesAt(0), 2, 0, kEffect},
        {R::Cell, "AVG BP Single Right", 14, 17, bpark::at::conditionSinglesAt(1), 2, 0, kEffect},
        {R::Cell, "AVG BP HR Left", 24, 17, bpark::at::conditionHomeRunsAt(0), 2, 0, kEffect},
        {R::Cell, "AVG BP HR Right", 29, 17, bpark::at::conditionHomeRunsAt(1), 2, 0, kEffect},
        {R::Caption, "Bad", 0, 18, 0, 0, 0, 0},
        {R::Cell, "Bad BP Single Left", 9, 18, bpark::at::conditionSinglesAt(2), 2, 0, kEffect},
        {R::Cell, "Bad BP Single Right", 14, 18, bpark::at::conditionSinglesAt(3), 2, 0, kEffect},
        {R::Cell, "Bad BP HR Left", 24, 18, bpark::at::conditionHomeRunsAt(2), 2, 0, kEffect},
        {R::Cell, "Bad BP HR Right", 29, 18, bpark::at::conditionHomeRunsAt(3), 2, 0, kEffect},
        {R::Caption, "Ballpark Doubles/Triples", 6, 20, 0, 0, 0, 0},
        {R::Labelled, "Ballpark Doubles", 0, 21, bpark::at::doubles, 3, kLeastFactor, kMostFactor},
        {R::Labelled, "Ballpark Triples", 0, 22, bpark::at::triples, 3, kLeastFactor, kMostFactor},
};

PWR_DEFINE_TYPE(UBallparkUpdateDialog, &UTabModalWindow::TypeInfo())

UBallparkUpdateDialog::UBallparkUpdateDialog(PWR_CDocument* owner, const char* title)
    : UTabModalWindow(dialogowner(owner), centeredrect(2048, 2048), title ? title : "", UMODAL_ATTRIBUTES, 1),
      itsStored(std::make_shared<int>(0)) {
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
    const float uh = hdialogunit, uv = vdialogunit;
    // The form is made first, because its frame gives the left edge of the radio groups and the
    // bottom line of the buttons. The window starts as a 2048 square and gets its real size at the
    // end, from these frames.
    itsForm = new UEditForm(this, PWR_CPoint(7 * uh, 7 * uv), 0, kLabelChars, kFieldChars, 1, kGridRows, 0);
    const PWR_CRect form = itsForm->GetFrame();
    const float left = form.Right() + 7 * uh;
    itsWeather = new URadioGroup(this, PWR_CPoint(left, 7 * uv), " Weather Effect ", 19, 2, 1);
    // The order matters in both groups: Run and Save treat button 0 as a flag of 0 and button 1 as
    // a flag of 1.
    itsWeather->AddButton("Do Not Use Weather");
    itsWeather->AddButton("Use Weather Effects");
    const PWR_CRect weather = itsWeather->GetFrame();
    itsAnthem = new URadioGroup(this, PWR_CPoint(left, weather.Bottom() + 7 * uv), " National Anthem ", 19, 2, 1);
    itsAnthem->AddButton("American Anthem");
    itsAnthem->AddButton("Canadian Anthem");
    const float right = std::max(itsAnthem->GetFrame().Right(), weather.Right());
    // The buttons stand on the form's bottom line. OK ends at the right edge of the wider radio
    // group, and Cancel lies 4 units to its left.
    const float bw = 40 * uh, bh = 14 * uv, top = form.Bottom() - bh;
    itsOk = new PWR_NButton(this, PWR_CRect(right - bw, top, right, top + bh), "OK", kBallparkUpdateOk, true);
    itsCancel = new PWR_NButton(this, PWR_CRect(right - 2 * bw - 4 * uh, top, right - bw - 4 * uh, top + bh),
                                "Cancel", kBallparkUpdateCancel);
    // Leaves the same margin of 7 units at the right and bottom as the form has at the left and
    // top.
    Size(centeredrect(int(right + 7 * uh), int(form.Bottom() + 7 * uv)));
}

UBallparkUpdateDialog::~UBallparkUpdateDialog() = default;

int UBallparkUpdateDialog::Run() {
    linkhelp(this, 336);
    // A second hold on the result, so that it can still be read after the modal run even if
    // closing has destroyed the dialog.
    std::shared_ptr<int> stored = itsStored;
    // The dialog edits a copy: the host's park changes only on a stored OK.
    itsPark = ballpark;
    // Kept for Save, which makes this club current again before the write.
    itsClub = currentballpark;
    // The form edits the code as a short of its own, and Save puts it back into the record's two
    // bytes. The other fields point straight into itsPark.
    itsCode = int16_t(itsPark.number());
    // Any nonzero byte selects the second button; Save stores it as 1.
    itsWeather->SetSelectedButton(itsPark.b[bpark::at::weatherApplies] ? 1 : 0);
    itsAnthem->SetSelectedButton(itsPark.b[bpark::at::anthem] ? 1 : 0);
    // Emptied first, so that the loop does not add its rows to fields already there.
    itsForm->ClearFields();
    // The kind of row picks the call. Captions only draw text; the other kinds tie a field to its
    // value, and the numeric ones also pass the row's limits.
    for (const Row& r : kRows) {
        switch (r.kind) {
            case Row::Caption: itsForm->AddLabel(r.text, r.column, r.row); break;
            case Row::Name:
                itsForm->AddStringField(r.text, reinterpret_cast<char*>(itsPark.b + r.at), r.width, 0, 0, 0, 0);
                break;
            case Row::Code: itsForm->AddShortField(r.text, &itsCode, r.width, 2, r.lo, r.hi, 0, r.row, 0); break;
            case Row::Labelled:
                itsForm->AddByteField(r.text, itsPark.b + r.at, r.width, 2, r.lo, r.hi, 0, r.row, 0);
                break;
            case Row::Cell:
                // The grid's captions name it: its label only speaks in
                // the form's messages.
                itsForm->AddByteField(r.text, itsPark.b + r.at, r.width, 2, r.lo, r.hi, r.column, r.row, 1);
                break;
        }
    }
    runformmodal(this, itsForm);
    return *stored;
}

// Cancel closes without Save, so the shared value stays 0 and Run reports that nothing was stored.
void UBallparkUpdateDialog::DoCommand(long command, void* data) {
    switch (command) {
        case kBallparkUpdateOk: Save(); return;
        case kBallparkUpdateCancel: Close(); return;
        default: UPassOnCommand<UTabModalWindow>(this, command, data);
    }
}

// A return before the write leaves the dialog open for a correction, while the write closes it
// whether it succeeds or fails. Refused tries may change itsPark, but not the host's ballpark.
void UBallparkUpdateDialog::Save() {
    leagueop::begin("Ballpark Update");
    itsPark.b[bpark::at::weatherApplies] = uint8_t(itsWeather->GetSelectedButton() == 1);
    itsPark.b[bpark::at::anthem] = uint8_t(itsAnthem->GetSelectedButton() == 1);
    // Apply brings the typed values into itsPark and itsCode, so it has to come before the code is
    // copied and the columns are added up.
    if (!itsForm->Apply()) return;
    le::put16(itsPark.b, bpark::at::number, uint16_t(itsCode));
    // The columns count only when weather is in use. Average 10, bad 4 and good 6 make 20 and
    // pass; with good 5 the sum is 19 and that column's message is shown. The first wrong column
    // ends the check, so a second one is reported at the next OK.
    if (itsPark.b[bpark::at::weatherApplies])
        for (const WeatherColumn& c : kColumns)
            if (itsPark.b[c.at] + itsPark.b[c.at + 1] + itsPark.b[c.at + 2] != park::kWeatherTotal) {
                errormessage(c.message);
                return;
            }
    // The league and club the dialog opened over, current again; the park
    // is written as that club's.
    host_reselect_league_operation();
    // writeballpark takes no arguments: the edited park and its club must be in the host's globals
    // before the call.
    ballpark = itsPark;
    currentballpark = int16_t(itsClub);
    if (!writeballpark()) {
        // A failed write is reported to leagueop, and the dialog closes with the shared value
        // still 0.
        leagueop::undo_failure();
        Close();
        return;
    }
    *itsStored = 1;
    // Closing comes after the result is set, so Run finds it however soon the modal run ends.
    Close();
}
