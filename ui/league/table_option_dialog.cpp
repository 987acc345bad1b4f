/*
 * Turns a table of rows into controls, sets them from the live records or from copies holding the
 * defaults, and on OK carries their values back. Build has to come before Run, because Fill,
 * Commit and Control work on the rows and views it keeps, matched by index. Values go from the
 * controls into staged copies, through Accept, and then into the live records and files, so a
 * refusal at either check simply drops the copies.
 */
#include "ui/league/table_option_dialog.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "host/functions.h"
#include "host/shared_state.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/edit.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"

// Commit compares a row's binding with the addresses of these functions to decide which files to
// write, so a row has to bind the function itself; a wrapper returning the same bytes would not be
// recognised.
DialogRecord leaguerecord() { return {leagueinfo.b, sizeof leagueinfo.b}; }
DialogRecord optionrecord() { return {option.b, sizeof option.b}; }
DialogRecord ballparkrecord() { return {ballpark.b, sizeof ballpark.b}; }

bool ischecked(PWR_CView* view) {
    auto* box = dynamic_cast<PWR_NCheckBox*>(view);
    return box && box->IsSelected();
}

void setchecked(PWR_CView* view, bool on) {
    auto* box = dynamic_cast<PWR_NCheckBox*>(view);
    if (!box || box->IsSelected() == on) return;
    if (on) box->Select();
    else box->Deselect();
}

int selection(PWR_CView* view) {
    auto* group = dynamic_cast<PWR_CRadioGroup*>(view);
    return group ? group->GetSelectedButton() : -1;
}

void select(PWR_CView* view, int button) {
    if (auto* group = dynamic_cast<PWR_CRadioGroup*>(view)) group->SetSelectedButton(button);
}

PWR_DEFINE_TYPE(UTableOptionDialog, &UOptionDialog::TypeInfo())

UTableOptionDialog::UTableOptionDialog(PWR_CDocument* owner, const PWR_CStringRW& title, XVT_HELP_TID helpTopic)
    : UOptionDialog(owner, title, helpTopic) {}

void UTableOptionDialog::Build(std::vector<DialogRow> rows, std::vector<DialogDefault> defaults, size_t focusRow) {
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
    itsRows = std::move(rows);
    itsDefaults = std::move(defaults);
    itsFocusRow = focusRow;
    itsControls = builddialog(this, itsRows, nextRow);
    // The window encloses its controls with the kit's margin.
    float right = 0, bottom = 0;
    for (PWR_CView* v : GetSubviews()) {
        right = std::max(right, v->GetFrame().Right());
        bottom = std::max(bottom, v->GetFrame().Bottom());
    }
    Size(centeredrect(int(right + 7 * hdialogunit), int(bottom + 7 * vdialogunit)));
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_ARROW);
}

namespace {

// The records the rows bind, copied as they stand (on the heap: they are
// large), and the stages that map each live record onto its copy.
std::unique_ptr<StagedRecords> stagedcopies() {
    auto staged = std::make_unique<StagedRecords>();
    staged->league = leagueinfo;
    staged->options = option;
    staged->park = ballpark;
    return staged;
}
// The stages hold bare pointers into staged, so it has to outlive the array.
std::array<DialogStage, 3> stagesof(StagedRecords& staged) {
    return {{{leagueinfo.b, staged.league.b}, {option.b, staged.options.b}, {ballpark.b, staged.park.b}}};
}

}  // namespace

void UTableOptionDialog::Fill(bool defaults) {
    if (!defaults) {
        filldialog(itsRows, itsControls, {});
    } else {
        // Copying the live records first means a field without a default shows its stored value
        // again, dropping what the user had typed.
        const std::unique_ptr<StagedRecords> staged = stagedcopies();
        const std::array<DialogStage, 3> stages = stagesof(*staged);
        // The default values go into the copies the controls are set from.
        for (const DialogDefault& d : itsDefaults) {
            DialogRow row;
            row.binding = {d.record, d.offset, kNumberCodec, nullptr, d.width};
            DialogRecord r = d.record();
            // A default reaches the copy whose live record starts at the same address; one whose
            // offset lies at or past the record's end is skipped.
            for (const DialogStage& s : stages)
                if (s.live == r.bytes && d.offset < r.size) {
                    uint8_t* at = s.copy + d.offset;
                    // The width decides how the value is written: Text16 zeroes 16 bytes whatever
                    // the value is, and the one-byte case keeps the low eight bits, so 300 would
                    // become 44.
                    switch (d.width) {
                        case DialogWidth::U16: le::put16(at, 0, uint16_t(d.value)); break;
                        case DialogWidth::F32: {
                            float f = float(d.value);
                            uint32_t bits;
                            std::memcpy(&bits, &f, sizeof bits);
                            le::put32(at, 0, bits);
                            break;
                        }
                        case DialogWidth::Text16: std::memset(at, 0, 16); break;
                        default: *at = uint8_t(int(d.value)); break;
                    }
                }
        }
        filldialog(itsRows, itsControls, stages);
    }
    Filled();
}

bool UTableOptionDialog::Commit() {
    // The league the dialog opened over is current again before its
    // choices are stored.
    host_reselect_league_operation();
    // Taken after the reselect, since copies made earlier could hold another league's records and
    // would overwrite this one's below.
    const std::unique_ptr<StagedRecords> staged = stagedcopies();
    const std::array<DialogStage, 3> stages = stagesof(*staged);
    int refused = -1;
    if (!storedialog(itsRows, itsControls, stages, &refused)) {
        errormessage("The value entered is too large.");
        // When no row is singled out, refused stays -1 and the message appears without the focus
        // being moved.
        if (refused >= 0) {
            // The field the value stands in: the row itself or the edit
            // after its label.
            PWR_CView* v = Control(size_t(refused));
            if (auto* edit = dynamic_cast<UEdit*>(v)) {
                SetKeyFocus(edit);
                edit->SelectAll();
            }
        }
        return false;
    }
    if (!Accept(*staged)) return false;
    // A file is written when at least one row binds its record. A record that Accept alone
    // changed, with no row bound to it, changes in memory but is not written here, and the
    // ballpark is replaced in memory alone.
    bool league_bound = false, options_bound = false;
    for (const DialogRow& r : itsRows) {
        if (!r.binding.record) continue;
        league_bound |= r.binding.record == leaguerecord;
        options_bound |= r.binding.record == optionrecord;
    }
    // Whole records are replaced, so the rules in Accept must change the copies: anything written
    // straight to a live record would be lost here.
    leagueinfo = staged->league;
    option = staged->options;
    ballpark = staged->park;
    if (options_bound) writeoptions(0);
    if (league_bound) writeleague(1);
    *itsAccepted = 1;
    Close();
    return true;
}

void UTableOptionDialog::DoCommand(long command, void* data) {
    switch (command) {
        case kDialogOk: Commit(); break;
        case kDialogCancel: Close(); break;
        case kDialogDefault:
            if (!itsDefaults.empty()) Fill(true);
            else UTabModalWindow::DoCommand(command, data);
            break;
        case UCMD_LIST_NOTICE:
        case UCMD_NULL: break;
        default: UTabModalWindow::DoCommand(command, data); break;
    }
}

short UTableOptionDialog::Run() {
    linkhelp(this, itsHelpTopic);
    Fill(false);
    bringtofront(this);
    // Control answers null when the focus row lies past the table, and no control is then focused
    // here.
    if (PWR_CView* first = Control(itsFocusRow)) {
        first->Activate();
        SetKeyFocus(first);
        if (auto* edit = dynamic_cast<UEdit*>(first)) edit->SelectAll();
    }
    return RunDialog();
}
