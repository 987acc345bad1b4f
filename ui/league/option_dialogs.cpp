#include "ui/league/option_dialogs.h"

#include <algorithm>

#include "host/functions.h"
#include "host/globals.h"
#include "host/shared_state.h"
#include "platform/pwr/document.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/bapp.h"
#include "ui/kit/layout.h"

namespace {

constexpr long kModalAttributes = 0x810;
constexpr long kOk = 1, kCancel = 2;

// The seven switches of the miscellaneous dialog, from option byte 142 on.
const char* const kMiscLabels[] = {
    "Toolbar on manager screen",    "Color headings on reports", "Bold headings on reports",
    "Save formatting to prt files", "Also save print files as HTML", "Use old style interface",
    "Don't show ballpark entry",
};
constexpr size_t kMiscFirstByte = opts::kToolbar;

}  // namespace

PWR_CStringRW leaguetitle(const char* format) {
    char name[league::kNameSize + 1] = {};
    leagueinfo.name(name, sizeof name);
    return PWR_CStringRW(formatstring(format, int(leagueinfo.year()), name).data());
}

PWR_DEFINE_TYPE(UOptionDialog, &UTabModalWindow::TypeInfo())

UOptionDialog::UOptionDialog(PWR_CDocument* owner, const PWR_CStringRW& title)
    : UTabModalWindow(dialogowner(owner), centeredrect(2048, 2048), title, kModalAttributes, 1) {
    nextRow = 7 * vdialogunit;
}

void UOptionDialog::FinishLayout() {
    const float uh = hdialogunit, uv = vdialogunit;
    float top = nextRow + 7 * uv, w = 40 * uh, h = 14 * uv;
    new PWR_NButton(this, PWR_CRect(7 * uh, top, 7 * uh + w, top + h), "OK", kOk, true);
    new PWR_NButton(this, PWR_CRect(11 * uh + w, top, 11 * uh + 2 * w, top + h), "Cancel", kCancel);
    float right = 11 * uh + 2 * w;
    for (PWR_CView* v : GetSubviews()) right = std::max(right, v->GetFrame().Right());
    PWR_CRect r = centeredrect(int(right + 7 * uh), int(top + h + 7 * uv));
    Size(r);
}

void UOptionDialog::DoCommand(long command, void* data) {
    if (command == kOk) {
        // The league the dialog opened over is current again before its
        // choices are stored.
        host_reselect_league_operation();
        Store();
        *itsAccepted = 1;
        Close();
    } else if (command == kCancel) {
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
    if (!beginleagueoperation(app)) {
        Close();
        return 0;
    }
    RunModal(0);
    endleagueoperation(app);
    return *accepted;
}

#define KV_OPTION_DIALOG(cls, title)                                         \
    PWR_DEFINE_TYPE(cls, &UOptionDialog::TypeInfo())                          \
    cls::cls(PWR_CDocument* owner) : UOptionDialog(owner, title) { FinishLayout(); }

KV_OPTION_DIALOG(UGameRulesDialog, leaguetitle("Game Rules for %d %s"))
KV_OPTION_DIALOG(ULineupUsageOptionsDialog, leaguetitle("Lineups and Usage Options for %d %s"))
KV_OPTION_DIALOG(UGamePreferencesDialog, leaguetitle("Game Preferences for %d %s"))
KV_OPTION_DIALOG(UDiceSettingsDialog, leaguetitle("Dice/Cards/Splits Settings for %d %s"))
KV_OPTION_DIALOG(USoundSettingsDialog, "Sound Settings for League")
KV_OPTION_DIALOG(UAutoplayOptionsDialog, leaguetitle("Autoplay Options for %d %s"))
KV_OPTION_DIALOG(UAutoplayEventsDialog, leaguetitle("Autoplay Events for %d %s"))

void UGameRulesDialog::Run() { RunDialog(); }
void ULineupUsageOptionsDialog::Run() { RunDialog(); }
short UGamePreferencesDialog::Run() { return RunDialog(); }
void UDiceSettingsDialog::Run() { RunDialog(); }
void USoundSettingsDialog::Run() { RunDialog(); }
void UAutoplayOptionsDialog::Run() { RunDialog(); }
void UAutoplayEventsDialog::Run() { RunDialog(); }

PWR_DEFINE_TYPE(UMiscOptionsDialog, &UOptionDialog::TypeInfo())

UMiscOptionsDialog::UMiscOptionsDialog(PWR_CDocument* owner) : UOptionDialog(owner, "Miscellaneous") {
    const float uh = hdialogunit, uv = vdialogunit;
    for (size_t i = 0; i < std::size(kMiscLabels); ++i) {
        PWR_CRect r(7 * uh, nextRow, 7 * uh + 130 * uh, nextRow + 10 * uv);
        auto* box = new PWR_NCheckBox(this, r, kMiscLabels[i], option.b[kMiscFirstByte + i] != 0);
        itsBoxes.push_back(box);
        nextRow = r.Bottom() + 2 * uv;
    }
    FinishLayout();
}

void UMiscOptionsDialog::Run() { RunDialog(); }

void UMiscOptionsDialog::Store() {
    for (size_t i = 0; i < itsBoxes.size(); ++i) option.b[kMiscFirstByte + i] = itsBoxes[i]->IsSelected() ? 1 : 0;
    writeoptions(0);
}
