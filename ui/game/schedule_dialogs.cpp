/*
 * Builds and runs two modal dialogs that edit numbers or flags owned by their callers through
 * pointers. Each constructor lays out the controls, Run fills them from the caller's data and
 * enters the modal loop, and DoCommand copies the controls back on OK before closing the window.
 * In the schedule dialog the same validity check both switches the OK button and guards the store.
 * That dialog is reached through a function registered with the kit during static initialisation,
 * so the generator needs no direct call into this code.
 */
#include "ui/game/schedule_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/environment.h"
#include "platform/pwr/font.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/game_document.h"
#include "ui/kit/colours.h"
#include "ui/kit/edit.h"
#include "ui/kit/layout.h"
#include "ui/kit/question_box.h"
#include "ui/kit/radio_group.h"
#include "ui/kit/schedule_hooks.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"

namespace {

constexpr long kGameScheduleOk = 1, kGameScheduleCancel = 2;
constexpr int kScheduleButtonUnits = 40;
// Index of the division percentage in the labels, the fields and the value arrays, which must all
// keep the same order.
constexpr int kDivisionField = 1;

// An empty field reads as 0, since atoi finds no digits.
int fieldvalue(const UEdit* field) { return std::atoi(field->GetText().data()); }

}  // namespace

// ---------------------------------------------------------------- schedule parameters

PWR_DEFINE_TYPE(UScheduleParametersDialog, &UTabModalWindow::TypeInfo())

UScheduleParametersDialog::UScheduleParametersDialog(int* games, int* division, int* night, int* speed)
    : UTabModalWindow(currentdialogowner(), centeredrect(2048, 2048), "Schedule Parameters", UMODAL_ATTRIBUTES, 1),
      gamesValue(games),
      divisionValue(division),
      nightValue(night),
      speedValue(speed) {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    const float uh = hdialogunit, uv = vdialogunit;
    static const char* const kLabels[4] = {"Games played by each team (must be even):",
                                           "Percentage of games to play in division:",
                                           "Percentage of games to play at night:", "Speed: 1(fastest) to 99(best)"};
    // The fields stand in one column right of the widest label.
    const PWR_CFont& font = GetEnvironment().GetFont();
    font.Map(win);
    int widest = 0;
    for (const char* l : kLabels) widest = std::max(widest, font.GetTextWidth(win, l));
    for (int i = 0; i < 4; ++i) {
        // The first field fixes the column; the later ones are placed from the frame of the field
        // above, so they must be created in order.
        if (i == 0) {
            fields[i] = new UEdit(this, PWR_CPoint(float(widest) + 9 * uh, 7 * uv), 3, short(0));
        } else {
            const PWR_CRect& above = fields[i - 1]->GetFrame();
            fields[i] = new UEdit(this, PWR_CPoint(above.Right(), above.Bottom() + 7 * uv), -3, short(0));
        }
        // The mask also accepts an empty field, so a number can be cleared and retyped. It keeps
        // out a minus sign, which is why FieldsValid sets no lower bound on the percentages.
        fields[i]->SetMask(RWCRegexp("[0-9]*"));
        auto* label = new UText(this, 7 * uh, fields[i], kLabels[i]);
        if (i == kDivisionField && !divisionValue) {
            setviewforecolor(label, kGrey);
            setviewforecolor(fields[i], kGrey);
            fields[i]->Disable();
        }
    }
    okButton = new PWR_NButton(this, placebuttonrect(fields[3], fields[3], 0x41, kScheduleButtonUnits), "OK", kGameScheduleOk, true);
    auto* cancel = new PWR_NButton(this, placebuttonrect(okButton, okButton, 7, kScheduleButtonUnits), "Cancel", kGameScheduleCancel);
    (void)cancel;
    // Cleared before the loop runs, so that closing by any way but OK makes Run return 0.
    modalresult = 0;
    Size(centerwindowrect(okButton, okButton, 0));
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

UScheduleParametersDialog::~UScheduleParametersDialog() = default;

int UScheduleParametersDialog::Run() {
    int* values[4] = {gamesValue, divisionValue, nightValue, speedValue};
    for (int i = 0; i < 4; ++i) {
        char text[16];
        // A missing division shows 100, which passes the check, so the disabled field cannot hold
        // OK back.
        std::snprintf(text, sizeof text, "%d", values[i] ? *values[i] : (i == kDivisionField ? 100 : 0));
        fields[i]->SetText(text);
    }
    // Sets the OK button for the starting numbers by the same path as an edit, before the user has
    // typed anything.
    DoCommand(UEDIT_TEXT_COMMAND);
    bringtofront(this);
    fields[0]->Activate();
    SetKeyFocus(fields[0]);
    fields[0]->SelectAll();
    RunModal(0);
    return modalresult;
}

bool UScheduleParametersDialog::FieldsValid() const {
    const int games = fieldvalue(fields[0]), division = fieldvalue(fields[1]), night = fieldvalue(fields[2]),
              speed = fieldvalue(fields[3]);
    // 162 games pass, 81 fail on the remainder, and an empty games or speed field fails as 0. An
    // empty percentage is accepted as 0.
    return games != 0 && games % 2 == 0 && division <= 100 && night <= 100 && speed >= 1 && speed <= 99;
}

void UScheduleParametersDialog::DoCommand(long command, void* data) {
    switch (command) {
        case UEDIT_TEXT_COMMAND:
            FieldsValid() ? okButton->Enable() : okButton->Disable();
            return;
        case kGameScheduleOk: {
            // OK stands disabled on numbers it refuses; a key that reaches
            // the default button is refused the same way.
            if (!FieldsValid()) return;
            int* values[4] = {gamesValue, divisionValue, nightValue, speedValue};
            for (int i = 0; i < 4; ++i)
                if (values[i]) *values[i] = fieldvalue(fields[i]);
            // Set before Close, because Run returns this value once the modal loop has ended.
            modalresult = 1;
            Close();
            return;
        }
        case kGameScheduleCancel: Close(); return;
        default: UTabModalWindow::DoCommand(command, data);
    }
}

namespace {

// The league family's generator asks for its numbers through the kit.
int runparameters(int* games, int* division, int* night, int* speed) {
    auto* dialog = new UScheduleParametersDialog(games, division, night, speed);
    return dialog->Run();
}
// The constant exists for its initialiser, which hands the function to the kit before the dialog
// is first asked for.
const bool parametersregistered = registerscheduleparameters(runparameters);

}  // namespace

// ---------------------------------------------------------------- subsets

PWR_DEFINE_TYPE(USubsetsDialog, &UTabModalWindow::TypeInfo())

USubsetsDialog::USubsetsDialog(uint8_t* block)
    : UTabModalWindow(currentdialogowner(), centeredrect(2048, 2048), "Subsets", UMODAL_ATTRIBUTES, 1), subsetBlock(block) {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    URadioGroup* frames[2] = {};
    // The visitors' frame first, at the top left; the home team's right of it.
    for (int side : {1, 0}) {
        char name[24] = {}, caption[48];
        battlers[side].name(name, sizeof name);
        std::snprintf(caption, sizeof caption, side == 1 ? " Visitor - %s " : " Home - %s ", name);
        PWR_CPoint at = side == 1 ? placepoint(nullptr, nullptr, 0x45) : placepoint(frames[1], frames[1], 0x05);
        URadioGroup* frame = frames[side] = new URadioGroup(this, at, caption, 12, 7, 2);
        for (int n = 0; n < 10; ++n) {
            // The host names the subsets it keeps; one it cannot read is
            // captioned with its number.
            if (readsubsetstats(side + 10, n, nullptr, 0) == 0)
                std::snprintf(subsetdescription[side], sizeof subsetdescription[side], "%d", n);
            // The description may fill its array with no terminating zero, so the copy is one byte
            // longer and the print is bounded by the array's size.
            char text[sizeof subsetdescription[side] + 1] = {};
            std::snprintf(text, sizeof text, "%.*s", int(sizeof subsetdescription[side]), subsetdescription[side]);
            // Five rows in two columns: subset 7 goes to row 2, column 1, and for the visitors its
            // box is kept at index 17. Rows 5 and 6 are left for the four boxes below.
            subsetBoxes[10 * side + n] = frame->AddCheckBox(text, n % 5, n / 5, 2);
        }
        teamBoxes[side] = frame->AddCheckBox("Team vs. Team", 5, 0, 2);
        dayNightBoxes[side] = frame->AddCheckBox("Day vs. Night", 6, 0, 2);
        homeRoadBoxes[side] = frame->AddCheckBox("Home vs. Road", 5, 1, 2);
        monthBoxes[side] = frame->AddCheckBox("By Month", 6, 1, 2);
    }
    auto* ok = new PWR_NButton(this, placebuttonrect(frames[0], frames[0], 0x41, kScheduleButtonUnits), "OK", kGameScheduleOk, true);
    Size(centerwindowrect(frames[0], ok, 0));
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

USubsetsDialog::~USubsetsDialog() = default;

// Keeps the block's byte order apart from the order on screen: byte 11 is Home vs. Road and byte
// 12 Day vs. Night, though the boxes are created the other way round. Run and DoCommand both go
// through it, so reading and writing cannot disagree. Callers keep k below 14, as every higher
// value would give the By Month box.
PWR_NCheckBox* USubsetsDialog::BoxOf(int side, int k) const {
    if (k < 10) return subsetBoxes[10 * side + k];
    switch (k) {
        case 10: return teamBoxes[side];
        case 11: return homeRoadBoxes[side];
        case 12: return dayNightBoxes[side];
        default: return monthBoxes[side];
    }
}

int USubsetsDialog::Run() {
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 14; ++k)
            setchecked(BoxOf(side, k), subsetBlock && subsetBlock[kSideBytes * side + k] ? 1 : 0);
    bringtofront(this);
    // Index 10 is the visitors' subset 0, the first box of the frame at the top left.
    subsetBoxes[10]->Activate();
    SetKeyFocus(subsetBoxes[10]);
    RunModal(0);
    return modalresult;
}

void USubsetsDialog::DoCommand(long command, void* data) {
    if (command != kGameScheduleOk) {
        UTabModalWindow::DoCommand(command, data);
        return;
    }
    // Without a block OK just closes the dialog.
    if (subsetBlock)
        for (int side = 0; side < 2; ++side) {
            uint8_t* part = subsetBlock + kSideBytes * side;
            uint8_t any = 0;
            // The assignment is done first, then its value is folded into the summary. With only
            // the visitors' subset 3 checked, bytes 18 and 29 of the block become 1 and the home
            // side's summary at byte 14 becomes 0.
            for (int k = 0; k < 14; ++k) any |= part[k] = BoxOf(side, k)->IsSelected() ? 1 : 0;
            part[14] = any;
        }
    Close();
}
