/*
 * Builds a draft state from the league's clubs in use, lets the user edit it in a modal window and
 * hands it over on OK. The constructor fills the state and makes the list both source and target
 * of its own drags; Run fills the controls and waits until the window closes. Moves and manual
 * marks change itsDraft at once and the rows are rewritten from it, while order type and rounds
 * stay in their controls until OK reads them.
 */
#include "ui/league/draft_order_window.h"

#include <cstdlib>

#include "host/globals.h"
#include "host/league_records.h"
#include "platform/pwr/native.h"
#include "platform/pwr/strings.h"
#include "platform/rw/rwordered.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/bapp.h"
#include "ui/kit/drag_sinks.h"
#include "ui/kit/edit.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_box.h"
#include "ui/kit/radio_group.h"
#include "ui/kit/tab_window.h"

namespace {

constexpr long kDragCursor = 7282;
constexpr int kDraftOrderHelpTopic = 302;
// Grey text for the hint while "Auto Level" orders the clubs itself.
constexpr COLOR kGreyText = 0x09808080;

// The order must match UDraftState::OrderType, because the number of the selected button is used
// as the type: button 1, "Serpentine", is value 1.
const char* const kOrderTypes[] = {"Straight", "Serpentine", "Auto Level"};

// The views of the rows below, by number.
enum DraftRow { kHint, kManualButton, kAutoButton, kToggle1, kToggle2, kOrderGroup, kRoundsLabel, kRoundsEdit, kDraftOkButton,
           kDraftCancelButton };

// The list stands at (7, 17), 88 x 112 units plus 4 pixels; the buttons,
// the two lines and the group to its right, the group as wide as the
// buttons; OK below, at the right edge of the group.
const DialogRow kRows[] = {
    {DialogControl::Label, "Drag teams to change order", 0, DialogPlace{7, 7, 100, 8}},
    {DialogControl::Button, "All Manual", UDraftOrderWindow::kAllManual, DialogPlace{101, 17, 76, 14}},
    {DialogControl::Button, "All Auto", UDraftOrderWindow::kAllAuto,
     DialogPlace{101, 35, 76, 14}},
    {DialogControl::Label, "Double click to", 0, DialogPlace{104, 54, 76, 8}},
    {DialogControl::Label, "toggle auto/manual", 0, DialogPlace{104, 62, 76, 8}},
    {DialogControl::Radio, " Draft Order ", UDraftOrderWindow::kOrderType, DialogPlace{101, 74, 76, 36}, {},
     kOrderTypes},
    {DialogControl::Label, "Rounds: ", 0, DialogPlace{101, 116, 34, 8}},
    {DialogControl::Edit, "", UDraftOrderWindow::kRoundsChanged, DialogPlace{135, 114, 42, 12}, {}, {}, 2},
    {DialogControl::DefaultButton, "OK", UDraftOrderWindow::kOk, DialogPlace{137, 136, 40, 14}},
    {DialogControl::Button, "Cancel", UDraftOrderWindow::kCancel, DialogPlace{91, 136, 40, 14}},
};

}  // namespace

PWR_DEFINE_TYPE(UDraftOrderWindow, &UTabModalWindow::TypeInfo())

UDraftOrderWindow::UDraftOrderWindow(PWR_CDocument* document, int leagueRow)
    : UDragTabModalWindow(dialogowner(document), centeredrect(2048, 2048), "Pickvane", UMODAL_ATTRIBUTES),
      itsDraft(std::make_unique<UDraftState>()),
      itsResult(std::make_shared<UDraftState*>(nullptr)) {
    UDraftState& d = *itsDraft;
    d.leagueRow = int16_t(leagueRow);
    // Packs the slots in use to the front of order, lowest first: with only slots 0, 2 and 5 in
    // use, order starts 0, 2, 5 and teamCount is 3.
    for (int t = 0; t < UDraftState::kSlots; ++t)
        if (leagueinfo.team(t)->inUse()) d.order[d.teamCount++] = int16_t(t);
    const float uh = hdialogunit, uv = vdialogunit;
    itsList = new UListBox(this, PWR_CRect(7 * uh, 17 * uv, 95 * uh + 4, 129 * uv + 4), 0);
    itsList->IListBox(nullptr, 0, 1, 1, kRowSelected, kDoubleClick, 1, 0);
    // A press moved off its row hands the drag to the window (the list
    // sends its command again as it lets go).
    itsList->SetSelectCommand(kRowSelected);
    itsViews = builddialog(this, kRows, 7 * uv);
    itsSource = new PWR_CDragSource(itsList);
    itsSink = new UListDragSink(itsList, kDrop);
    itsSink->itsGapMode = 1;
    itsSource->RegisterSink(itsSink, true);
    itsMouseManager->RegisterMouseHandler(itsSource);
    Size(centerwindowrect(itsViews.views[kDraftOkButton], itsViews.views[kDraftOkButton], 0));
}

UDraftOrderWindow::~UDraftOrderWindow() {
    // Taken off the mouse manager before it is deleted, so that no later mouse event reaches a
    // freed source.
    if (itsMouseManager && itsSource) itsMouseManager->UnregisterMouseHandler(itsSource);
    delete itsSource;
    delete itsSink;
}

// The row is a place in the pick order, not a club slot; order turns it into the slot that gives
// the name and the manual mark. A row outside the list gives an empty string.
std::string UDraftOrderWindow::RowText(int row) const {
    if (row < 0 || row >= itsDraft->teamCount) return "";
    const int t = itsDraft->order[row];
    char city[20] = {};
    leagueinfo.team(t)->name(city, sizeof city);
    return std::string(city) + (itsDraft->manual[t] ? " (Manual)" : " (Auto)");
}

void UDraftOrderWindow::FillList() {
    RWOrdered rows;
    for (int r = 0; r < itsDraft->teamCount; ++r) rows.append(new PWR_CStringRWC(RWCString(RowText(r))));
    itsList->SetRows(&rows);
    rows.clearAndDestroy();
    itsList->Invalidate();
}

int UDraftOrderWindow::OrderType() const {
    return int(static_cast<URadioGroup*>(itsViews.views[kOrderGroup])->GetSelectedButton());
}

// An empty field, or text that does not start with a number, gives 0, which keeps OK disabled.
int UDraftOrderWindow::Rounds() const {
    return std::atoi(static_cast<UEdit*>(itsViews.views[kRoundsEdit])->GetText().data());
}

UDraftState* UDraftOrderWindow::Run() {
    // A local share of the result: the window can be gone when RunModal returns, so nothing after
    // that call may touch a member.
    std::shared_ptr<UDraftState*> result = itsResult;
    linkhelp(this, kDraftOrderHelpTopic);
    FillList();
    static_cast<URadioGroup*>(itsViews.views[kOrderGroup])->SetSelectedButton(UDraftState::Straight);
    itsViews.views[kDraftOkButton]->Disable();
    bringtofront(this);
    auto* rounds = static_cast<UEdit*>(itsViews.views[kRoundsEdit]);
    rounds->Activate();
    SetKeyFocus(rounds);
    rounds->SelectAll();
    *result = nullptr;
    RunModal(0);
    return *result;
}

// Moves the selected club to the gap it was dropped in. Gap d lies before row d and gap count
// after the last row, so d may equal count while s may not. The gaps on either side of the club's
// own row, s and s + 1, change nothing.
void UDraftOrderWindow::Move(const void* data) {
    const auto* drop = static_cast<const UListDropData*>(data);
    const int count = itsDraft->teamCount;
    const int s = itsList->GetFirstSelected();
    if (!drop || s < 0 || s >= count) return;
    const int d = drop->row;
    if (d < 0 || d > count) return;
    int16_t* order = itsDraft->order;
    const int16_t moved = order[s];
    // Upwards, the clubs from d to s - 1 each move down one place: A B C D with s = 3 and d = 1
    // becomes A D B C.
    if (s > d) {
        for (int i = s; i > d; --i) order[i] = order[i - 1];
        order[d] = moved;
    } else if (s < d - 1) {
        // Downwards, taking the club out closes one place above the gap, so it lands at d - 1: A B
        // C D with s = 0 and d = 2 becomes B A C D.
        for (int i = s; i < d - 1; ++i) order[i] = order[i + 1];
        order[d - 1] = moved;
    } else {
        return;
    }
    FillList();
}

bool UDraftOrderWindow::DispatchEvent(EVENT* ev) {
    // Set before the base class handles the event, because a row selection sent during that
    // handling reads the flag.
    if (ev && (ev->type == E_MOUSE_DOWN || ev->type == E_MOUSE_DBL)) itsButtonDown = true;
    if (ev && ev->type == E_MOUSE_UP) itsButtonDown = false;
    return UDragTabModalWindow::DispatchEvent(ev);
}

void UDraftOrderWindow::DoCommand(long command, void* data) {
    switch (command) {
        case kOk:
            // Both controls are read into the state before release() empties itsDraft; nothing may
            // use itsDraft after that. On Cancel the result stays null and the state is freed with
            // the window.
            itsDraft->orderType = OrderType();
            itsDraft->rounds = int16_t(Rounds());
            *itsResult = itsDraft.release();
            Close();
            return;
        case kCancel: Close(); return;
        case kOrderType: {
            PWR_CView* hint = itsViews.views[kHint];
            // The window's own colours come back first, so that leaving "Auto Level" removes the
            // grey.
            hint->SetEnvironment(GetEnvironment());
            if (OrderType() == UDraftState::AutoLevel) setviewforecolor(hint, kGreyText);
            hint->Invalidate();
            return;
        }
        case kRoundsChanged: {
            const int rounds = Rounds();
            rounds > 0 ? itsViews.views[kDraftOkButton]->Enable() : itsViews.views[kDraftOkButton]->Disable();
            return;
        }
        case kRowSelected:
            if (itsButtonDown && OrderType() != UDraftState::AutoLevel)
                itsSource->DoDrag(0, kRowSelected, this, kDragCursor);
            return;
        case kDrop: Move(data); return;
        case kDoubleClick: {
            const int r = itsList->GetFirstSelected();
            if (r < 0 || r >= itsDraft->teamCount) return;
            // The mark is kept by club slot, not by row, so it stays with the club when Move
            // changes the order.
            int16_t& manual = itsDraft->manual[itsDraft->order[r]];
            manual = manual ? 0 : 1;
            itsList->SetRowText(r, RowText(r).c_str());
            return;
        }
        case kAllManual:
        case kAllAuto:
            for (int16_t& manual : itsDraft->manual) manual = command == kAllManual ? 1 : 0;
            FillList();
            return;
        case UCMD_NULL: return;
        default: UTabModalWindow::DoCommand(command, data);
    }
}

UDraftState* opendraftorder(PWR_CDocument* document, int leagueRow) {
    return (new UDraftOrderWindow(document, leagueRow))->Run();
}
