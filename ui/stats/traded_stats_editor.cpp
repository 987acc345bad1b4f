/*
 * Edits the traded statistics file through one form that is bound to a single working record. The
 * constructor lists all players in file order, so a list position is also the record's position in
 * the file. LoadRecord reads that record and remembers its offset, and WriteRecord stores the form
 * into it and writes it back there. DoCommand always writes the old record before loading the
 * next.
 */
#include "ui/stats/traded_stats_editor.h"

#include <cstdio>
#include <vector>

#include "host/functions.h"
#include "host/globals.h"
#include "host/traded_stats.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/document_base.h"
#include "ui/kit/edit_form.h"
#include "ui/kit/help_links.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_button.h"
#include "ui/kit/string_helpers.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"
#include "ui/resources/menus.h"

namespace {
}  // namespace

UTradedStatsEditor::UTradedStatsEditor(PWR_CDocument* document, const PWR_CStringRW& title, int)
    : UTabModalWindow(dialogowner(document), centeredrect(2048, 2048), title, UMODAL_ATTRIBUTES, int16_t(W_DOC)) {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    // The list: every record of the file, in file order.
    std::vector<playerst> all(traded_file::kMaxRecords);
    const int count = readalltradedstats(all.data(), int(all.size()));
    PWR_CStringCollection names;
    for (int i = 0; i < count; ++i) {
        char entry[40];
        std::snprintf(entry, sizeof entry, "%s, %c", all[size_t(i)].lastName().c_str(), char(all[size_t(i)].initial()));
        names.Add(entry);
    }
    const UStatEditorControls controls = buildstateditor(this, names, kRecordChosen, 0);
    records = controls.list;
    form = controls.form;
    save = controls.save;
    // Needs the list and form pointers assigned just above.
    LoadRecord();
    fitstateditor(this, controls);
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

int16_t UTradedStatsEditor::Run() {
    linkhelp(this, 346);
    bringtofront(this);
    records->Activate();
    SetKeyFocus(records);
    RunModal(0);
    return 1;
}

// Until the read succeeds loaded stays -1, which makes WriteRecord do nothing, so a failed read
// cannot lead to a write at an old offset.
void UTradedStatsEditor::LoadRecord() {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    form->ClearFields();
    loaded = -1;
    const int p = records->GetSelectPosition();
    if (p >= 0 && readtradedposition(p, &work, &offset)) {
        loaded = p;
        batter = work.type() == 'B' ? 1 : 0;
        if (batter)
            binding.Bind(form, &work, kBatterStatFieldList, kBatterStatFields);
        else
            binding.Bind(form, &work, kPitcherStatFieldList, kPitcherStatFields);
    }
    form->FitToRows();
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

// With nothing loaded it answers 1, so the user can still move on or close.
int UTradedStatsEditor::WriteRecord() {
    if (loaded < 0) return 1;
    if (!binding.Store()) return 0;
    // A write that fails has said so; the editor goes on as after one
    // that succeeded.
    writetradedrecord(offset, &work, batter ? 0 : 1);
    return 1;
}

void UTradedStatsEditor::DoCommand(long command, void* data) {
    switch (command) {
        case kRecordChosen:
            // An entry the form refuses keeps the record it belongs to.
            if (!WriteRecord()) {
                // The list has already moved to the new choice, so the selection is put back to
                // match the form.
                records->SelectItem(loaded);
                return;
            }
            LoadRecord();
            return;
        case kSave:
            if (WriteRecord()) Close();
            return;
        // Drops only the changes to the record now shown; records written when the user moved off
        // them stay changed in the file.
        case kCancel: Close(); return;
        default: UTabModalWindow::DoCommand(command, data);
    }
}

namespace {

long opentradedstats(UDocumentBase* document, const WindowRequest&) {
    auto* editor = new UTradedStatsEditor(document, "Update Multi-Team Player Totals", 0);
    return editor->Run();
}

const bool tradedStatsEditorRegistered = registerwindowopener(CMD_MULTI_TEAM_TOTALS, opentradedstats);

}  // namespace
