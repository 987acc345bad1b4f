/*
 * Lets the user compose a report definition: which fields it shows, their lower and upper bounds,
 * and the sort fields. Both dialogs work directly on the host's global record reportw, so there is
 * one definition in progress at a time. The main dialog lists fields and opens the criteria dialog
 * for one of them; that dialog changes the record only on OK, after which the main dialog rebuilds
 * its lists from it. Save writes the record to disk, and each Run returns 1 only if its dialog was
 * confirmed.
 */
#include "ui/stats/report_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/functions.h"
#include "host/globals.h"
#include "host/report_printers.h"
#include "platform/pwr/environment.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/edit.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_box.h"
#include "ui/kit/report_box.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"

namespace {

// The scans over the fields run from 0 to 87; list rows have to be translated to these numbers, as
// a kind may not list every field.
constexpr int kReportWriterFields = 88;
constexpr long kSave = 1, kReportWriterCancel = 2, kNameChanged = 2005, kAllSelect = 6001, kReportWriterAdd = 5006, kSelSelect = 6002,
               kEdit = 5007, kRemove = 5008;

// Shared by the two dialogs, as one writer runs at a time.
short writerResult = 0;
// Kept apart from writerResult because the criteria dialog runs while the writer dialog is still
// open.
short criteriaResult = 0;

// The default COLOR(-1) stands for no colour and leaves the label with the colour it has from its
// window.
PWR_CText* writerlabel(PWR_CWindow* w, float x, float y, const char* text, COLOR colour = COLOR(-1)) {
    auto* t = new UText(w, PWR_CPoint(x, y), text);
    if (colour != COLOR(-1)) setviewforecolor(t, colour);
    fitlabelheight(t);
    return t;
}

// Lists and the criteria box on white, whatever the dialog's colours.
void onwhite(PWR_CView* view) {
    PWR_CEnvironment env = view->GetEnvironment();
    env.SetColor(PWR_CEnvironment::BACK, COLOR_WHITE);
    env.SetColor(PWR_CEnvironment::FORE, COLOR_BLACK);
    view->SetEnvironment(env);
}

}  // namespace

// Writes a bound in its shortest form: 12.5 goes from "12.500000" to "12.5", 3 from "3.000000" by
// way of "3." to "3". Values above 9999, the mark for no upper limit, are shown as 9999. Zeros are
// trimmed only when there is a point, so 100 keeps its own.
void formatbound(float value, char* out, size_t size) {
    if (value > 9999) value = 9999;
    std::snprintf(out, size, "%f", double(value));
    if (std::strchr(out, '.')) {
        size_t n = std::strlen(out);
        while (n && out[n - 1] == '0') out[--n] = '\0';
        if (n && out[n - 1] == '.') out[--n] = '\0';
    }
}

// Leaves the sentence for a field's bounds in tempmsg and returns 1. A low of 0 and a high of 9999
// mean no limit on that side: 0 and 50 give "50 or less", 20 and 9999 "20 or more", 20 and 50 "20
// to 50". With neither limit it returns 0 and tempmsg keeps its former text, so callers must test
// the result first.
int criteriontext(const char* name, float low, float high) {
    char lo[32], hi[32], field[64];
    formatbound(low, lo, sizeof lo);
    formatbound(high, hi, sizeof hi);
    std::snprintf(field, sizeof field, "%s", name ? name : "");
    // Trailing blanks of the field name would otherwise stand before the colon.
    for (size_t n = std::strlen(field); n && field[n - 1] == ' ';) field[--n] = '\0';
    if (low == 0 && high >= 9999) return 0;
    if (low == 0) std::snprintf(tempmsg, sizeof tempmsg, "%s: %s or less", field, hi);
    else if (high < 9999) std::snprintf(tempmsg, sizeof tempmsg, "%s: %s to %s", field, lo, hi);
    else std::snprintf(tempmsg, sizeof tempmsg, "%s: %s or more", field, lo);
    return 1;
}

PWR_DEFINE_TYPE(UReportWriterDialog, &UTabModalWindow::TypeInfo())

UReportWriterDialog::UReportWriterDialog(PWR_CDocument* parent, const char* title, int m, const char* n)
    : UTabModalWindow(parent, centeredrect(2048, 2048), title, UMODAL_ATTRIBUTES, 1), mode(m), name(n ? n : "") {
    // Mode 2 edits an existing report and takes reportw as the caller filled it. Any other mode is
    // the kind of a new report and starts from a cleared record. This has to come before the lists
    // are filled, since Kind() reads the record.
    if (mode != 2) {
        std::memset(reportw.b, 0, sizeof reportw.b);
        reportw.set_kind(uint8_t(mode == -1 ? 255 : mode));
        reportw.set_trailer(3);
    }
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
    const float uh = hdialogunit, uv = vdialogunit;
    PWR_CText* report = writerlabel(this, 7 * uh, 7 * uv, "Report:");
    if (mode == 2) {
        writerlabel(this, report->GetFrame().Right() + 2 * uh, 7 * uv, (name + ".rep").c_str(), COLOR(0xFF0000));
    } else {
        nameField = new UEdit(this, PWR_CPoint(report->GetFrame().Right() + 2 * uh, 7 * uv), 8, 0);
    }
    const float top = report->GetFrame().Bottom() + 7 * uv;
    const float w = 56 * uh + 10, h = 144 * uv + 4;
    writerlabel(this, 7 * uh, top, "All Fields", COLOR(0xFF0000));
    allFields = new UListBox(this, PWR_CRect(7 * uh, top + 12 * uv, 7 * uh + w, top + 12 * uv + h), 0);
    // The list also gets the Add button's command, so both arrive at the same case in DoCommand;
    // the selected list shares the Edit command in the same way.
    allFields->IListBox(nullptr, 0, 1, 1, kAllSelect, kReportWriterAdd, 1, 0);
    const float x2 = allFields->GetFrame().Right() + 7 * uh;
    writerlabel(this, x2, top, "Selected Fields", COLOR(0xFF0000));
    selectedFields = new UListBox(this, PWR_CRect(x2, top + 12 * uv, x2 + w, top + 12 * uv + h), 0);
    selectedFields->IListBox(nullptr, 0, 1, 1, kSelSelect, kEdit, 1, 0);
    const float x3 = selectedFields->GetFrame().Right() + 7 * uh;
    writerlabel(this, x3, top, "Selection Criterea", COLOR(0xFF0000));
    criteria = new UReportBox(this, PWR_CRect(x3, top + 12 * uv, x3 + 116 * uh + 10, top + 12 * uv + h));
    criteria->IReportBox(nullptr, 0, 1, 1, UCMD_NULL, UCMD_NULL, 1, 0, 0);
    const float by = criteria->GetFrame().Bottom() + 7 * uv, bw = 40 * uh, bh = 14 * uv;
    const float right = criteria->GetFrame().Right();
    saveButton = new PWR_NButton(this, PWR_CRect(right - bw, by, right, by + bh), "Save", kSave, true);
    new PWR_NButton(this, PWR_CRect(right - 2 * bw - 4 * uh, by, right - bw - 4 * uh, by + bh), "Cancel", kReportWriterCancel);
    float x = 7 * uh;
    addButton = new PWR_NButton(this, PWR_CRect(x, by, x + bw, by + bh), "Add", kReportWriterAdd);
    x += bw + 4 * uh;
    editButton = new PWR_NButton(this, PWR_CRect(x, by, x + bw, by + bh), "Edit", kEdit);
    x += bw + 4 * uh;
    removeButton = new PWR_NButton(this, PWR_CRect(x, by, x + bw, by + bh), "Remove", kRemove);
    for (PWR_CView* v : {static_cast<PWR_CView*>(allFields), static_cast<PWR_CView*>(selectedFields),
                         static_cast<PWR_CView*>(criteria)})
        onwhite(v);
    // A new report has no name yet, so Save waits for kNameChanged; an existing one can be saved
    // at once.
    if (mode != 2) saveButton->Disable();
    addButton->Disable();
    for (int f = 0; f < kReportWriterFields; ++f)
        if (reportfieldlisted(Kind(), f)) allFields->AddRow(reportfieldname(Kind(), f));
    allFields->UpdateExtent(0);
    // The window was created at 2048 by 2048 and is now fitted around the outermost controls, the
    // criteria box and the Save button.
    Size(centerwindowrect(criteria, saveButton, 0));
    // Needs all lists and buttons to exist; in mode 2 it shows the fields and criteria already in
    // the record.
    RefreshLists();
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_ARROW);
}

// Taken from the record and not from mode, because mode 2 says nothing about the kind; a mode of
// -1 was stored as 255.
int UReportWriterDialog::Kind() const { return reportw.kind(); }

short UReportWriterDialog::Run() {
    // Help topics follow the mode, so mode 2 opens 349; negative modes share 655.
    linkhelp(this, mode < 0 ? 655 : XVT_HELP_TID(347 + mode));
    bringtofront(this);
    if (nameField) {
        nameField->Activate();
        nameField->SelectAll();
        SetKeyFocus(nameField);
    } else {
        allFields->Activate();
        SetKeyFocus(allFields);
    }
    // Cleared before the modal loop, so closing the window by any way other than a successful Save
    // returns 0.
    writerResult = 0;
    RunModal(0);
    return writerResult;
}

// Turns a row of the All Fields list into a field number by counting down over the listed fields.
// If fields 0, 3 and 5 are listed, row 1 passes 0 and returns 3. The row goes down only for listed
// fields, as the && skips the decrement otherwise. A row of -1, no selection, gives -1.
int UReportWriterDialog::ListedField(int row) const {
    for (int f = 0; row >= 0 && f < kReportWriterFields; ++f)
        if (reportfieldlisted(Kind(), f) && row-- == 0) return f;
    return -1;
}

// Counts down like ListedField, but over the fields marked as selected in the record.
int UReportWriterDialog::SelectedField(int row) const {
    for (int f = 0; row >= 0 && f < kReportWriterFields; ++f)
        if (reportw.selected(f) && row-- == 0) return f;
    return -1;
}

void UReportWriterDialog::RefreshLists() {
    selectedFields->ClearRows();
    for (int f = 0; f < kReportWriterFields; ++f)
        if (reportfieldlisted(Kind(), f) && reportw.selected(f)) selectedFields->AddRow(reportfieldname(Kind(), f));
    selectedFields->UpdateExtent(0);
    selectedFields->Invalidate();
    // Rebuilding the list drops its selection, so Edit and Remove have nothing to act on until a
    // row is picked again.
    editButton->Disable();
    removeButton->Disable();
    criteria->ClearRows();
    // The first pass writes the primary sort and the second the secondary; the heading is added
    // even when no field carries the flag.
    for (int sort = 0; sort < 2; ++sort) {
        std::string text = sort == 0 ? "Primary Sort:  " : "Secondary Sort: ";
        for (int f = 0; f < kReportWriterFields; ++f) {
            if (!reportw.selected(f)) continue;
            if (!reportfieldlisted(Kind(), f)) break;
            if (sort == 0 ? reportw.primarySort(f) : reportw.secondarySort(f)) {
                text += reportfieldname(Kind(), f);
                break;
            }
        }
        if (sort == 1) criteria->AddRow("");
        criteria->AddRow(text.c_str());
    }
    for (int f = 0; f < kReportWriterFields; ++f) {
        if (!reportw.selected(f)) continue;
        if (!reportfieldlisted(Kind(), f)) break;
        // Fields without limits return 0 and take no line here; for the others tempmsg must be
        // used before anything else writes to it.
        if (criteriontext(reportfieldname(Kind(), f), reportw.low(f), reportw.high(f))) {
            criteria->AddRow("");
            criteria->AddRow(tempmsg);
        }
    }
    criteria->UpdateExtent(0);
    criteria->Invalidate();
}

// True only when the criteria dialog was left with OK, which has then already changed reportw.
bool UReportWriterDialog::EditField(int field) {
    auto* d = new UReportCriteriaDialog(GetDocument(), Kind(), field);
    return d->Run(1, "") == 1;
}

void UReportWriterDialog::Save() {
    int written;
    if (mode != 2) {
        const std::string typed = nameField ? nameField->GetText().data() : "";
        if (typed.empty()) {
            xvt_dm_post_error("Error: Report name must be specified!");
            return;
        }
        // Only a plain name of 1 to 8 letters, digits, "_" or "-" is taken,
        // and the file is created anew: an existing report is never
        // replaced from here.
        if (!reportnameok(typed.c_str())) {
            xvt_dm_post_error("Error: Report name must be 1 to 8 letters, digits, _ or -!");
            return;
        }
        // The last argument 0 asks for a new file, and -1 reports that the name is taken; the 1
        // used for mode 2 below writes over the report being edited.
        written = writereportdefinition(typed.c_str(), 0);
        if (written == -1) {
            xvt_dm_post_error("Error: A report with the same name already exists!");
            return;
        }
    } else {
        written = writereportdefinition(name.c_str(), 1);
    }
    // On any failure the dialog stays open with the record intact, so the user can try again.
    if (written != 1) {
        errormessage("Cannot write report file!");
        return;
    }
    writerResult = 1;
    Close();
}

void UReportWriterDialog::DoCommand(long command, void* data) {
    switch (command) {
        case kSave: Save(); return;
        case kReportWriterCancel:
            writerResult = 0;
            Close();
            return;
        case kNameChanged:
            if (nameField && !nameField->GetText().isNull()) saveButton->Enable();
            else saveButton->Disable();
            return;
        case kAllSelect:
            if (allFields->GetFirstSelected() >= 0) addButton->Enable();
            else addButton->Disable();
            return;
        case kSelSelect:
            if (selectedFields->GetFirstSelected() >= 0) editButton->Enable(), removeButton->Enable();
            else editButton->Disable(), removeButton->Disable();
            return;
        case kReportWriterAdd: {
            const int f = ListedField(allFields->GetFirstSelected());
            // A field already selected is left alone, since adding it again would reset its bounds
            // and sort flags.
            if (f < 0 || reportw.selected(f)) return;
            // The criteria dialog shows its starting values from the record, so the defaults must
            // be in place before it opens. The field is not marked as selected yet; only OK does
            // that, and after Cancel it stays out of the report.
            reportw.set_low(f, 0.0f);
            reportw.set_high(f, 9999.0f);
            reportw.set_primarySort(f, 0);
            reportw.set_secondarySort(f, 0);
            if (EditField(f)) RefreshLists();
            return;
        }
        case kEdit:
        case kRemove: {
            const int f = SelectedField(selectedFields->GetFirstSelected());
            if (f < 0) return;
            if (command == kRemove) {
                // Only the mark is cleared; the old bounds stay in the record, and adding the
                // field again resets them.
                reportw.set_selected(f, 0);
                RefreshLists();
            } else if (EditField(f)) {
                RefreshLists();
            }
            return;
        }
        default: UTabModalWindow::DoCommand(command, data);
    }
}

PWR_DEFINE_TYPE(UReportCriteriaDialog, &UTabModalWindow::TypeInfo())

UReportCriteriaDialog::UReportCriteriaDialog(PWR_CDocument* parent, int k, int f)
    : UTabModalWindow(parent, centeredrect(2048, 2048), "Report Writer - Edit Criterea", UMODAL_ATTRIBUTES, 1),
      kind(k),
      field(f) {
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
    const float uh = hdialogunit, uv = vdialogunit;
    const COLOR blue = 0x0000FF;
    PWR_CText* category = writerlabel(this, 7 * uh, 7 * uv, "Category", blue);
    const float x = category->GetFrame().Right() + 7 * uh;
    writerlabel(this, x, 7 * uv, reportfieldname(kind, field));
    // The control the check boxes are placed by: the MAX label if the field has bounds, the
    // category label if not.
    PWR_CText* last = category;
    if (reportfieldbounds(kind, field)) {
        char text[32];
        PWR_CText* mn = writerlabel(this, 7 * uh, category->GetFrame().Bottom() + 7 * uv, "MIN", blue);
        formatbound(reportw.low(field), text, sizeof text);
        minField = new UEdit(this, PWR_CPoint(x, mn->GetFrame().Top()), 8, 0);
        // The mask takes digits and points only, so no sign can be typed and bounds cannot be
        // negative.
        minField->SetMask(RWCRegexp("[0-9\\.]*"));
        minField->SetTitle(text);
        PWR_CText* mx = writerlabel(this, 7 * uh, mn->GetFrame().Bottom() + 7 * uv, "MAX", blue);
        formatbound(reportw.high(field), text, sizeof text);
        maxField = new UEdit(this, PWR_CPoint(x, mx->GetFrame().Top()), 8, 0);
        maxField->SetMask(RWCRegexp("[0-9\\.]*"));
        maxField->SetTitle(text);
        last = mx;
    }
    primary = new PWR_NCheckBox(this, placerect(last, last, 20, 0x50), "Primary Sort Field",
                                reportw.primarySort(field) != 0);
    secondary = new PWR_NCheckBox(this, placerect(primary, primary, 20, 0x50), "Secondary Sort Field",
                                  reportw.secondarySort(field) != 0);
    const float by = secondary->GetFrame().Bottom() + 7 * uv, bw = 40 * uh, bh = 14 * uv;
    // The right edge is at least 7 + 80 + 4 = 91 units, which puts the left edge of Cancel at 7,
    // level with the labels.
    const float right = std::max(secondary->GetFrame().Right(), 7 * uh + 2 * bw + 4 * uh);
    auto* ok = new PWR_NButton(this, PWR_CRect(right - bw, by, right, by + bh), "OK", 1, true);
    new PWR_NButton(this, PWR_CRect(right - 2 * bw - 4 * uh, by, right - bw - 4 * uh, by + bh), "Cancel", 2);
    Size(centerwindowrect(ok, ok, 0));
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_ARROW);
}

short UReportCriteriaDialog::Run(short, const char*) {
    linkhelp(this, 350);
    bringtofront(this);
    // A field without bounds has no edit boxes, so the focus goes to the first check box.
    if (minField) {
        minField->Activate();
        minField->SelectAll();
        SetKeyFocus(minField);
    } else {
        primary->Activate();
        SetKeyFocus(primary);
    }
    criteriaResult = 0;
    RunModal(0);
    return criteriaResult;
}

void UReportCriteriaDialog::DoCommand(long command, void* data) {
    if (command == 1) {
        // This mark is what adds a new field to the report; for a field being edited it is already
        // set.
        reportw.set_selected(field, 1);
        // Both edit boxes are created together, so minField answers for maxField too. An empty box
        // is read by atof as 0.
        if (minField) {
            reportw.set_low(field, float(std::atof(minField->GetText().data())));
            reportw.set_high(field, float(std::atof(maxField->GetText().data())));
        }
        if (primary->IsSelected()) {
            // Clearing the flag on all fields first leaves this one as the only primary sort; the
            // secondary flag is handled the same way, and one field may carry both.
            for (int f = 0; f < kReportWriterFields; ++f) reportw.set_primarySort(f, 0);
            reportw.set_primarySort(field, 1);
        }
        if (secondary->IsSelected()) {
            for (int f = 0; f < kReportWriterFields; ++f) reportw.set_secondarySort(f, 0);
            reportw.set_secondarySort(field, 1);
        }
        criteriaResult = 1;
        Close();
    } else if (command == 2) {
        // Nothing was written to reportw before OK, so Cancel has nothing to restore.
        criteriaResult = 0;
        Close();
    } else {
        UTabModalWindow::DoCommand(command, data);
    }
}
