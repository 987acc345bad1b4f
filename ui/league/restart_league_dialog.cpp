/*
 * Builds and runs a modal dialog that gathers a restart or batch status choice for the current
 * league and hands it to the host. The constructor lays out the controls, Run sets their starting
 * state and blocks in the modal loop, and DoCommand routes radio changes to FollowType and OK to
 * Accept. Accept asks for confirmation, passes chosen clubs through the global teamorder and the
 * type and reset choice as arguments, then closes. The outcome travels back to Run through the
 * shared itsResult.
 */
#include "ui/league/restart_league_dialog.h"
#include "ui/kit/colours.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "host/lists.h"
#include "platform/pwr/native.h"
#include "platform/pwr/select_list.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/league_operation.h"
#include "ui/kit/radio_group.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"
#include "ui/kit/undo_manager.h"

namespace {

constexpr long kRestartLeagueOk = 1, kRestartLeagueCancel = 2;
// The first button position of the three mixed choices.
constexpr int kMixedFirst = 3;

// The order matters: a button's position selects the host's type through RestartType, and the
// mixed choices must stay together from kMixedFirst on.
constexpr const char* kRestartTypes[] = {"Set All Games To Hold",
                                         "Set All Games To Autoplay",
                                         "Set All Games To Manual",
                                         "Some Teams Manual, Others Autoplay",
                                         "Some Teams Manual, Others Hold",
                                         "Some Teams Autoplay, Others Hold"};
// These positions stay below kMixedFirst, so a batch change neither enables the team list nor
// fills teamorder.
constexpr const char* kBatchTypes[] = {"Set Unplayed Games To Hold", "Set Unplayed Games To Autoplay",
                                       "Set Unplayed Games To Manual"};

}  // namespace

PWR_DEFINE_TYPE(URestartLeagueDialog, &UTabModalWindow::TypeInfo())

URestartLeagueDialog::URestartLeagueDialog(PWR_CDocument* document, int kind, const char* title)
    : UTabModalWindow(dialogowner(document), centeredrect(2048, 2048), title ? title : "", UMODAL_ATTRIBUTES, 1),
      itsKind(kind == 1 ? 1 : 0) {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    const float uh = hdialogunit, uv = vdialogunit;
    itsTypes = new URadioGroup(this, PWR_CPoint(7 * uh, 7 * uv), itsKind ? " Batch Change Type " : " Restart Type ",
                               32, 6, 1);
    if (itsKind)
        for (const char* t : kBatchTypes) itsTypes->AddButton(t);
    else
        for (const char* t : kRestartTypes) itsTypes->AddButton(t);
    // Each change of button then reaches DoCommand, which lets FollowType enable or disable the
    // team list.
    itsTypes->SetCommand(URADIO_BUTTON_COMMAND);
    const PWR_CRect group = itsTypes->GetFrame();
    itsReset = new PWR_NCheckBox(this, PWR_CRect(group.Left(), group.Bottom() + 4 * uv, group.Left() + 120 * uh,
                                                 group.Bottom() + 14 * uv),
                                 "Reset eligibles/minor leaguers");
    const float listLeft = group.Right() + 7 * uh;
    auto* label = new UText(this, PWR_CPoint(listLeft, group.Top()), "Selected Teams");
    const float listTop = label->GetFrame().Bottom() + 2 * uv;
    itsTeams = new PWR_NListBox(this, PWR_CRect(listLeft, listTop, listLeft + 90 * uh, group.Bottom()), true);
    itsTeams->SetDoubleCommand(kRestartLeagueOk);
    // Kept as a member because Accept needs it to turn list rows back into club slots. The names
    // go in as GetNames returns them, and the rows must keep matching that order.
    itsTeamList = std::make_unique<UTeamList>(RosterDirectory, (std::string(currentleague) + ".LEG").c_str(), 0);
    PWR_CStringCollection names;
    for (const std::string& n : itsTeamList->GetNames()) names.Add(n.c_str());
    itsTeams->Insert(names);
    const float by = itsReset->GetFrame().Bottom() + 7 * uv;
    itsWait = new UText(this, PWR_CPoint(group.Left(), by + 3 * uv), "Please wait...");
    setviewforecolor(itsWait, kRed);
    itsWait->Hide();
    const float right = listLeft + 90 * uh, bw = 40 * uh, bh = 14 * uv;
    new PWR_NButton(this, PWR_CRect(right - bw, by, right, by + bh), "OK", kRestartLeagueOk, true);
    new PWR_NButton(this, PWR_CRect(right - 2 * bw - 5 * uh, by, right - bw - 5 * uh, by + bh), "Cancel", kRestartLeagueCancel);
    // The window starts at a provisional 2048 by 2048; its real size is known only once the last
    // button is placed.
    Size(centeredrect(int(right + 7 * uh), int(by + bh + 7 * uv)));
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

URestartLeagueDialog::~URestartLeagueDialog() = default;

int URestartLeagueDialog::Run() {
    linkhelp(this, itsKind == 0 ? 341 : 607);
    // This copy shares ownership of the result, so the value can still be read after RunModal even
    // if closing destroys the dialog.
    std::shared_ptr<int> result = itsResult;
    itsTypes->SetSelectedButton(1);
    if (itsTeams->GetNumItems() > 0) itsTeams->SelectItem(0);
    // The starting button, 1, is below kMixedFirst, so the list starts disabled, as FollowType
    // would leave it.
    itsTeams->Disable();
    if (itsKind == 1) itsReset->Disable();
    bringtofront(this);
    itsTypes->Activate();
    SetKeyFocus(itsTypes);
    RunModal(0);
    return *result;
}

void URestartLeagueDialog::FollowType() {
    if (itsTypes->GetSelectedButton() >= kMixedFirst) itsTeams->Enable();
    else itsTeams->Disable();
}

void URestartLeagueDialog::Accept() {
    const int position = itsTypes->GetSelectedButton();
    if (position < 0) return;
    const int reset = itsKind == 0 && itsReset->IsSelected() ? 1 : 0;
    std::string question;
    char name[kLeagueNameSize + 1] = {};
    std::snprintf(name, sizeof name, "%s", currentleague);
    if (itsKind == 1) {
        question = std::string("Batch change the ") + name + " league";
    } else {
        question = std::string("Restart the ") + name + " league" +
                   (reset ? " (NOTE: ELIGIBLES WILL BE RESET, this function may take a while to complete)"
                          : " (NOTE: This function may take a while to complete)");
    }
    wret = int16_t(reset);
    // Declining leaves the dialog open and the host uncalled, so another choice can be made.
    if (!finalwarning(question.c_str())) return;
    if (position >= kMixedFirst) {
        // Clears marks from earlier use, then flags clubs by slot, not by row: if selected rows 0
        // and 2 convert to slots 4 and 9, only teamorder[4] and teamorder[9] become 1.
        std::memset(teamorder, 0, sizeof teamorder);
        WINDOW list = itsTeams->GetXVTControl();
        for (int row = 0; row < itsTeams->GetNumItems(); ++row) {
            if (!xvt_list_is_sel(list, row)) continue;
            const int slot = itsTeamList->ConvertIndex(row);
            if (slot >= 0 && slot < int(sizeof teamorder)) teamorder[slot] = 1;
        }
    }
    itsWait->Show();
    itsWait->Invalidate();
    xvt_scr_set_busy_cursor();
    // For example, position 3 of a restart passes type 2, and position 2 of a batch change passes
    // 11.
    const int done = restartleague(RestartType(itsKind, position), reset);
    // A failed call still closes the dialog, with the result 0.
    if (!done) leagueop::undo_failure();
    *itsResult = done ? 1 : 0;
    Close();
}

void URestartLeagueDialog::DoCommand(long command, void* data) {
    switch (command) {
        case URADIO_BUTTON_COMMAND: FollowType(); return;
        case kRestartLeagueOk: Accept(); return;
        case kRestartLeagueCancel:
            // The result keeps its initial 0, so Run reports that nothing was done.
            leagueop::begin("");
            Close();
            return;
        default: UPassOnCommand<UTabModalWindow>(this, command, data);
    }
}

void URestartLeagueDialog::DoMenuCommand(MENU_TAG command, bool shift, bool control) {
    if (command == UCMD_NULL) return;
    UTabModalWindow::DoMenuCommand(command, shift, control);
}
