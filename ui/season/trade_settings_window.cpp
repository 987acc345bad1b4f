/*
 * Lets the user set the limits for computer trades and hands them back as one heap block. Run
 * fills the list, presets the radio groups and runs the modal loop; clicks and buttons arrive in
 * DoCommand, which edits the block held by itsSettings. OK reads the radio groups, moves the block
 * into the cell shared with Run and closes the window, while Cancel closes it with the cell still
 * null. List rows and club slots are different numbers, and the block's rows table, written by
 * FillRows, translates between them.
 */
#include "ui/season/trade_settings_window.h"

#include <string>

#include "host/globals.h"
#include "platform/pwr/native.h"
#include "platform/pwr/strings.h"
#include "platform/rw/rwordered.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_box.h"
#include "ui/kit/tab_window.h"
#include "ui/season/autoplay_steps.h"

namespace {

constexpr long kTradeSettingsOk = 1, kTradeSettingsCancel = 2, kRowClicked = 6003, kTradeSettingsNone = 6004, kTradeSettingsAll = 6005, kTradeSettingsNoCommand = UCMD_NULL;

// The button index is stored unchanged as the deadline, so the order here must match
// TradeSettings::Deadline; the frequencies below are numbered the same way, 0 to 2.
const char* const kDeadlines[] = {"June 15th", "August 1st", "August 31st", "No Deadline"};
const char* const kFrequencies[] = {"Fewer Trades", "Normal Amount", "More Trades"};

// The views of the rows below, by number.
enum TradeSettingsRow { kTradeSettingsLabel, kNoneButton, kAllButton, kDeadlineGroup, kFrequencyGroup, kTradeSettingsOkButton, kTradeSettingsCancelButton };

// List at (7, 17), 112 x 104 units plus 4 pixels; the buttons beside it;
// the two groups, equally wide, below; OK and Cancel at the bottom.
const DialogRow kTradeSettingsRows[] = {
    {DialogControl::Label, "Click on team to change setting", 0, DialogPlace{7, 7, 140, 8}},
    {DialogControl::Button, "None", kTradeSettingsNone, DialogPlace{126, 17, 40, 14}},
    {DialogControl::Button, "All", kTradeSettingsAll, DialogPlace{126, 35, 40, 14}},
    {DialogControl::Radio, " Trade Deadline ", 0, groupplace(7, 126, 14, 4), {}, kDeadlines},
    {DialogControl::Radio, " Trade Frequency ", 0, groupplace(7, 170, 14, 3), {}, kFrequencies},
    {DialogControl::Button, "OK", kTradeSettingsOk, DialogPlace{126, 206, 40, 14}},
    {DialogControl::Button, "Cancel", kTradeSettingsCancel, DialogPlace{80, 206, 40, 14}},
};

}  // namespace

PWR_DEFINE_TYPE(UTradeSettingsWindow, &UTabModalWindow::TypeInfo())

bool TradeSettings::beforeDeadline(int m, int d) const {
    // The last day itself still counts: with kJune15, 15 June passes and 16 June does not. For
    // kAugust31 the month test is enough, as August has no later day.
    switch (deadline) {
        case kJune15: return m < 6 || (m == 6 && d <= 15);
        case kAugust1: return m < 8 || (m == 8 && d <= 1);
        case kAugust31: return m < 9;
        default: return true;
    }
}

UTradeSettingsWindow::UTradeSettingsWindow(PWR_CDocument* document)
    : UTabModalWindow(dialogowner(document), centeredrect(2048, 2048), "Auto Tradevane", UMODAL_ATTRIBUTES, 1),
      itsSettings(std::make_unique<TradeSettings>()),
      itsResult(std::make_shared<TradeSettings*>(nullptr)) {
    const float uh = hdialogunit, uv = vdialogunit;
    itsList = new UListBox(this, PWR_CRect(7 * uh, 17 * uv, 119 * uh + 4, 121 * uv + 4), 0);
    itsList->IListBox(nullptr, 0, 1, 1, kRowClicked, kTradeSettingsNoCommand, 1, 0);
    itsViews = builddialog(this, kTradeSettingsRows, 7 * uv);
    // The size leaves a margin of 7 units past the OK button: 126 + 40 + 7 = 173 across and 206 +
    // 14 + 7 = 227 down.
    Size(centeredrect(int(173 * uh), int(227 * uv)));
}

UTradeSettingsWindow::~UTradeSettingsWindow() = default;

std::string UTradeSettingsWindow::RowText(int t) const {
    const int mode = itsSettings->mode[t];
    return clubname(t) + (mode == TradeSettings::kAllowTrades ? " (Allow Trades)"
                          : mode == TradeSettings::kTelephone ? " (TELEPHONE)"
                                                              : " (NO TRADES)");
}

void UTradeSettingsWindow::FillRows() {
    RWOrdered rows;
    int r = 0;
    for (int t = 0; t < 30; ++t) {
        if (!leagueinfo.team(t)->inUse()) continue;
        // Unused slots are skipped, so the rows close up: with slots 0 and 2 in use and 1 not,
        // rows[0] is 0 and rows[1] is 2.
        itsSettings->rows[r++] = int16_t(t);
        rows.append(new PWR_CStringRWC(RWCString(RowText(t))));
    }
    itsList->SetRows(&rows);
    rows.clearAndDestroy();
    itsList->Invalidate();
}

TradeSettings* UTradeSettingsWindow::Run() {
    linkhelp(this, 405);
    // Holds the cell by its own reference, because the window and its members may no longer exist
    // when RunModal returns.
    std::shared_ptr<TradeSettings*> result = itsResult;
    FillRows();
    static_cast<PWR_CRadioGroup*>(itsViews.views[kDeadlineGroup])->SetSelectedButton(TradeSettings::kAugust31);
    static_cast<PWR_CRadioGroup*>(itsViews.views[kFrequencyGroup])->SetSelectedButton(1);
    itsViews.views[kTradeSettingsOkButton]->Enable();
    bringtofront(this);
    *result = nullptr;
    RunModal(0);
    return *result;
}

void UTradeSettingsWindow::DoCommand(long command, void* data) {
    switch (command) {
        case kTradeSettingsOk:
            itsSettings->deadline =
                int16_t(static_cast<PWR_CRadioGroup*>(itsViews.views[kDeadlineGroup])->GetSelectedButton());
            itsSettings->frequency =
                int16_t(static_cast<PWR_CRadioGroup*>(itsViews.views[kFrequencyGroup])->GetSelectedButton());
            *itsResult = itsSettings.release();
            Close();
            return;
        case kTradeSettingsCancel:
            Close();
            return;
        case kRowClicked: {
            const int r = itsList->GetFirstSelected();
            // A click with no selected row, or on a row with no club behind it, changes nothing.
            if (r < 0 || r >= 30 || itsSettings->rows[r] < 0) return;
            int16_t& mode = itsSettings->mode[itsSettings->rows[r]];
            // Steps the mode 0, 1, 2 and back to 0: no trades, allowed, by telephone.
            mode = int16_t(mode + 1 > 2 ? 0 : mode + 1);
            itsList->SetRowText(r, RowText(itsSettings->rows[r]).c_str());
            return;
        }
        case kTradeSettingsNone:
        case kTradeSettingsAll:
            // Covers all 30 slots, used or not, and overwrites telephone modes too.
            for (int16_t& mode : itsSettings->mode) mode = command == kTradeSettingsNone ? 0 : 1;
            FillRows();
            return;
        default:
            UTabModalWindow::DoCommand(command, data);
    }
}

TradeSettings* opentradesettings(PWR_CDocument* document) { return (new UTradeSettingsWindow(document))->Run(); }
