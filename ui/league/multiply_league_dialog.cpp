/*
 * Asks for a factor and has the host multiply the current league's at-bats and innings by it. Run
 * offers "1.000000" with the text selected and waits modally; OK makes DoCommand convert the text
 * with Factor, check the range, and call adjustleague between the begin of a league operation and,
 * on failure, its undo. The outcome travels through a shared integer that Run can still read once
 * the window has closed.
 */
#include "ui/league/multiply_league_dialog.h"

#include <cstdlib>
#include <string>

#include "host/functions.h"
#include "platform/pwr/native.h"
#include "platform/rw/rwregexp.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/edit.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/league_operation.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"
#include "ui/kit/undo_manager.h"

namespace {

constexpr long kMultiplyLeagueOk = 1, kMultiplyLeagueCancel = 2;

}  // namespace

PWR_DEFINE_TYPE(UMultiplyLeagueDialog, &UTabModalWindow::TypeInfo())

UMultiplyLeagueDialog::UMultiplyLeagueDialog(PWR_CDocument* document, const char* title)
    : UTabModalWindow(dialogowner(document), centeredrect(2048, 2048), title ? title : "", UMODAL_ATTRIBUTES, 1) {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    const float uh = hdialogunit, uv = vdialogunit;
    auto* label = new UText(this, PWR_CPoint(7 * uh, 9 * uv), "Multiply League At-bats and Innings by");
    itsFactor = new UEdit(this, PWR_CPoint(label->GetFrame().Right() + 4 * uh, 7 * uv), 8, short(0));
    // Only digits and points pass, so no sign or exponent can be typed; a text such as "1.2.3"
    // does pass, and Factor reads 1.2 from it.
    itsFactor->SetMask(RWCRegexp("[0-9\\.]*"));
    const float right = itsFactor->GetFrame().Right(), by = itsFactor->GetFrame().Bottom() + 10 * uv;
    const float bw = 40 * uh, bh = 14 * uv;
    new PWR_NButton(this, PWR_CRect(right - bw, by, right, by + bh), "OK", kMultiplyLeagueOk, true);
    new PWR_NButton(this, PWR_CRect(right - 2 * bw - 5 * uh, by, right - bw - 5 * uh, by + bh), "Cancel", kMultiplyLeagueCancel);
    Size(centeredrect(int(right + 7 * uh), int(by + bh + 7 * uv)));
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

UMultiplyLeagueDialog::~UMultiplyLeagueDialog() = default;

float UMultiplyLeagueDialog::Factor(const char* text) {
    // strtod reads the leading decimal number; none gives 0.
    return text ? float(std::strtod(text, nullptr)) : 0.0f;
}

int UMultiplyLeagueDialog::Run() {
    linkhelp(this, 325);
    // Held apart from the member, because the dialog may be gone when RunModal returns.
    std::shared_ptr<int> result = itsResult;
    itsFactor->SetText("1.000000");
    bringtofront(this);
    itsFactor->Activate();
    itsFactor->SelectAll();
    SetKeyFocus(itsFactor);
    RunModal(0);
    return *result;
}

void UMultiplyLeagueDialog::DoCommand(long command, void* data) {
    switch (command) {
        case kMultiplyLeagueOk: {
            const float factor = Factor(itsFactor->GetText().data());
            // The float is widened before the comparison: 0.1 as a float is slightly above the
            // double 0.1, so a typed 0.1 is accepted. An empty field gives 0 and is refused. After
            // a refusal the dialog stays open and nothing has been begun.
            if (double(factor) < 0.1 || double(factor) > 10.0) {
                errormessage("Field must be in the range of 0.1 to 10.0");
                return;
            }
            leagueop::begin("League Multiply");
            CursorWait();
            const int done = adjustleague(factor);
            CursorArrow();
            if (!done) leagueop::undo_failure();
            *itsResult = done ? 1 : 0;
            Close();
            return;
        }
        case kMultiplyLeagueCancel: Close(); return;
        default: UPassOnCommand<UTabModalWindow>(this, command, data);
    }
}

void UMultiplyLeagueDialog::DoMenuCommand(MENU_TAG command, bool shift, bool control) {
    if (command == UCMD_NULL) return;
    UTabModalWindow::DoMenuCommand(command, shift, control);
}
