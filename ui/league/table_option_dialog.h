// The league option dialogs' common body: a dialog that is a table of rows
// over the league record, the option block and the ballpark record. OK
// stages every row's value in copies of those records, lets the dialog
// apply its own rules to the copies (replace a choice, refuse with a
// message), and only then puts the copies in place and saves them. A
// refused OK leaves the dialog open and every record as it was; "Default"
// sets the controls from the default values and stores nothing.
#pragma once

#include <memory>
#include <vector>

#include "host/globals.h"
#include "ui/kit/dialog_table.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/option_dialog.h"

// The records the rows bind to.
DialogRecord leaguerecord();
DialogRecord optionrecord();
DialogRecord ballparkrecord();

// One default value of a dialog's field.
struct DialogDefault {
    DialogRecord (*record)() = nullptr;
    size_t offset = 0;
    DialogWidth width = DialogWidth::U8;
    double value = 0;
};

// The records as OK stages them.
struct StagedRecords {
    leaguei league;
    opt options;
    bpark park;
};

// Commands every option dialog knows.
inline constexpr long kDialogOk = 1, kDialogCancel = 2, kDialogDefault = 2003;

class UTableOptionDialog : public UOptionDialog {
    PWR_DECLARE_TYPE();

    UTableOptionDialog(PWR_CDocument* owner, const PWR_CStringRW& title, XVT_HELP_TID helpTopic);
    // OK, Cancel, Default, the kit's UCMD_LIST_NOTICE and UCMD_NULL (ignored); the rest
    // to the window.
    void DoCommand(long command, void* data = nullptr) override;
    // Fills the controls from the records, runs the dialog; 1 when it was
    // accepted.
    short Run();

    // The view of row (null past the rows).
    PWR_CView* Control(size_t row) const { return row < itsControls.views.size() ? itsControls.views[row] : nullptr; }
    const std::vector<DialogRow>& Rows() const { return itsRows; }

protected:
    // Builds the rows, focuses the first of focusRow, and sizes the window
    // around them.
    void Build(std::vector<DialogRow> rows, std::vector<DialogDefault> defaults, size_t focusRow = 0);
    // The dialog's rules over the staged records after the rows were
    // stored in them; false refuses OK (the rule has told the user why).
    virtual bool Accept(StagedRecords& staged) {
        (void)staged;
        return true;
    }
    // After the controls were set from the records or the defaults.
    virtual void Filled() {}
    // Sets the controls from the records (with the defaults written over
    // them when defaults).
    void Fill(bool defaults);
    // OK: stage, check, commit, save; true when the dialog closed.
    bool Commit();

    std::vector<DialogRow> itsRows;
    std::vector<DialogDefault> itsDefaults;
    DialogViews itsControls;
    size_t itsFocusRow = 0;
};

// The checked state of a box, and setting it.
bool ischecked(PWR_CView* view);
void setchecked(PWR_CView* view, bool on);
// A radio group's selection (-1: none), and setting it.
int selection(PWR_CView* view);
void select(PWR_CView* view, int button);
