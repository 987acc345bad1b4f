#include "ui/kit/option_dialog.h"

#include <algorithm>

#include "host/functions.h"
#include "host/globals.h"
#include "host/shared_state.h"
#include "platform/pwr/document.h"
#include "platform/pwr/native.h"
#include "ui/kit/bapp.h"
#include "ui/kit/layout.h"
#include "ui/kit/tab_window.h"

namespace {

constexpr long kOptionOk = 1, kOptionCancel = 2;

}  // namespace

PWR_CStringRW leaguetitle(const char* format) {
    char name[league::kNameSize + 1] = {};
    leagueinfo.name(name, sizeof name);
    return PWR_CStringRW(formatstring(format, int(leagueinfo.year()), name).data());
}

PWR_DEFINE_TYPE(UOptionDialog, &UTabModalWindow::TypeInfo())

UOptionDialog::UOptionDialog(PWR_CDocument* owner, const PWR_CStringRW& title, XVT_HELP_TID helpTopic)
    : UTabModalWindow(dialogowner(owner), centeredrect(2048, 2048), title, UMODAL_ATTRIBUTES, 1),
      itsHelpTopic(helpTopic) {
    nextRow = 7 * vdialogunit;
}

void UOptionDialog::FinishLayout(bool okRight) {
    const float uh = hdialogunit, uv = vdialogunit;
    float top = nextRow + 7 * uv, w = 40 * uh, h = 14 * uv;
    if (okRight) {
        float column = 11 * uh + 2 * w;
        for (PWR_CView* v : GetSubviews()) column = std::max(column, v->GetFrame().Right());
        new PWR_NButton(this, PWR_CRect(column - 2 * w - 4 * uh, top, column - w - 4 * uh, top + h), "Cancel", kOptionCancel);
        new PWR_NButton(this, PWR_CRect(column - w, top, column, top + h), "OK", kOptionOk, true);
    } else {
        new PWR_NButton(this, PWR_CRect(7 * uh, top, 7 * uh + w, top + h), "OK", kOptionOk, true);
        new PWR_NButton(this, PWR_CRect(11 * uh + w, top, 11 * uh + 2 * w, top + h), "Cancel", kOptionCancel);
    }
    float right = 11 * uh + 2 * w;
    for (PWR_CView* v : GetSubviews()) right = std::max(right, v->GetFrame().Right());
    PWR_CRect r = centeredrect(int(right + 7 * uh), int(top + h + 7 * uv));
    Size(r);
}

void UOptionDialog::DoCommand(long command, void* data) {
    if (command == kOptionOk) {
        // The league the dialog opened over is current again before its
        // choices are stored.
        host_reselect_league_operation();
        Store();
        *itsAccepted = 1;
        Close();
    } else if (command == kOptionCancel) {
        Close();
    } else {
        UTabModalWindow::DoCommand(command, data);
    }
}

short UOptionDialog::RunDialog() {
    // The answer outlives the window, which is gone when the loop returns.
    std::shared_ptr<short> accepted = itsAccepted;
    // Open over the current league: the other copy keeps off league
    // commands until the dialog closes.
    PWR_CDocument* document = GetDocument();
    auto* app = dynamic_cast<BApp*>(document ? document->GetApplication() : GetG()->GetApplication());
    // Telling the other copy waits on its display, and this copy's user
    // may meanwhile answer the dialog, which is then gone.
    const WINDOW self = GetXVTWindow();
    if (!beginleagueoperation(app)) {
        if (PWR_CWindow::Find(self) == this) Close();
        return 0;
    }
    if (PWR_CWindow::Find(self) == this) RunModal(0);
    endleagueoperation(app);
    return *accepted;
}

