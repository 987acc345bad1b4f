/*
 * Builds and runs the window in which the user and the computer exchange players. Choosing a club
 * makes LoadSide read its roster and refill that side's list; a drag from the list ends in Drop,
 * which puts the player's code into the host table tvane through SetSlot. Propose has the host
 * judge that table, and a confirmed deal goes to Consummate, which looks the codes up again and
 * moves the players under one undo operation. Side 0 owns slots 0 to 2, side 1 slots 3 to 5. The
 * outcome travels through the static result, set before the window closes.
 */
#include "ui/season/trade_window.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "host/lists.h"
#include "host/report_printers.h"
#include "host/trade.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/card_text_box.h"
#include "ui/kit/document_base.h"
#include "ui/kit/drag_sinks.h"
#include "ui/kit/help_links.h"
#include "ui/kit/layout.h"
#include "ui/kit/league_operation.h"
#include "ui/kit/list_box.h"
#include "ui/kit/list_button.h"
#include "ui/kit/side.h"
#include "ui/kit/string_helpers.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"
#include "ui/kit/undo_manager.h"
#include "ui/resources/menus.h"
#include "ui/season/experience_dialog.h"

namespace {

constexpr long kTradeDragCursor = 7281;
constexpr const char* kSideTitles[2] = {"Your Team", "Computer's Team"};
constexpr const char* kEmptySlot = " None";
// Where each side's column starts, in dialog units.
constexpr float kColumn[2] = {7, 135};

int sideofslot(int slot) { return slot < 3 ? 0 : 1; }

}  // namespace

int32_t UTradeWindow::result = 0;

UTradeWindow::UTradeWindow(PWR_CDocument* document)
    : UDragTabModalWindow(dialogowner(document), centeredrect(2048, 2048), "Tradevane", UMODAL_ATTRIBUTES) {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    teams = new UTeamList(RosterDirectory, (std::string(currentleague) + ".leg").c_str(), 0);
    PWR_CStringCollection names;
    for (const std::string& n : teams->GetNames()) names.Add(n.c_str());

    // Each side is a column: its title, its club chooser, its players and
    // below them its three slots; the card and the buttons under both.
    for (int s = 0; s < 2; ++s) {
        currentteam[s] = 0;
        const float x = kColumn[s];
        new UText(this, PWR_CPoint(x * hdialogunit, 7 * vdialogunit), kSideTitles[s]);
        chooser[s] = new UListButton(this, dialogunitrect(x, 19, 120, 90), names, -1, kTeamChosen + s);
        lists[s] = new UListBox(this, dialogunitrect(x, 35, 120, 104), 0);
        // The stride of 3 keeps the four list commands apart: clicks are 6002 and 6005, drags 6004
        // and 6007.
        lists[s]->IListBox(nullptr, 0, 1, 1, kListClick + 3 * s, UListBox::kNullCommand, 1, 0);
        lists[s]->SetSelectCommand(kListDrag + 3 * s);
        lists[s]->SetFitToRows(1);
        sources[s] = new PWR_CDragSource(lists[s]);
        for (int j = 0; j < 3; ++j) {
            const int k = 3 * s + j;
            const float y = 144 + 22 * j;
            char label[16];
            std::snprintf(label, sizeof label, "Player %d", j + 1);
            new UText(this, PWR_CPoint(x * hdialogunit, y * vdialogunit), label);
            const PWR_CRect box = dialogunitrect(x, y + 9, 120, 11);
            slots[k] = new UText(this, box, kEmptySlot);
            slots[k]->SetLayout(UTEXT_LEFT);
            slots[k]->Size(box);
            slots[k]->itsBorder = 1;
            slots[k]->SetOpaque(true);
            setviewbackcolor(slots[k], COLOR_WHITE);
            slots[k]->SetCommand(kSlotClick + k);
            slots[k]->SetDoubleCommand(kSlotDouble + k);
            std::snprintf(slotText[k], sizeof slotText[k], "%s", kEmptySlot);
            sinks[k] = new URectDragSink(this, slots[k]->GetFrame(), kSlotDrop + k, kSlotEnter, kSlotLeave,
                                         UListBox::kNullCommand);
            // A side's players drop only on that side's slots.
            sources[s]->RegisterSink(sinks[k], true);
        }
    }
    const PWR_CFont fixed("fixed", 0, 9);
    const float cy = 214;
    card = new UCardTextBox(this, PWR_CPoint(7 * hdialogunit, cy * vdialogunit), 74, const_cast<PWR_CFont*>(&fixed));
    // The card's right edge is in pixels and the buttons are placed in dialog units, so it is
    // converted back before the gap of 8 is added.
    const float bx = card->GetFrame().Right() / hdialogunit + 8;
    new PWR_NButton(this, dialogunitrect(bx, cy, 50, 14), "Propose", kPropose, true);
    new PWR_NButton(this, dialogunitrect(bx, cy + 18, 50, 14), "Ideas", kIdeas);
    new PWR_NButton(this, dialogunitrect(bx, cy + 36, 50, 14), "Clear", kClear);
    auto* cancel = new PWR_NButton(this, dialogunitrect(bx, cy + 54, 50, 14), "Cancel", kCancel);
    PWR_CView* lowest = card->GetFrame().Bottom() > cancel->GetFrame().Bottom() ? static_cast<PWR_CView*>(card) : cancel;
    Size(centerwindowrect(cancel, lowest, 0));
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

UTradeWindow::~UTradeWindow() {
    for (int s = 0; s < 2; ++s) {
        // The mouse manager was given these pointers in Run, so they are withdrawn before the
        // sources are deleted.
        if (itsMouseManager) itsMouseManager->UnregisterMouseHandler(sources[s]);
        delete sources[s];
        delete players[s];
    }
    for (URectDragSink* sink : sinks) delete sink;
    delete teams;
}

int16_t UTradeWindow::Run() {
    linkhelp(this, 303);
    proposals = 0;
    // tvane belongs to the host and outlives the window; entries from an earlier use would
    // otherwise be offered again without showing in the slots.
    for (int k = 0; k < kSlots; ++k) tvane[k].clear();
    for (PWR_CDragSource* s : sources) itsMouseManager->RegisterMouseHandler(s);
    bringtofront(this);
    SetKeyFocus(chooser[0]);
    result = 0;
    RunModal(0);
    // result is static, so reading it here does not depend on the window object still existing.
    return result ? 1 : 0;
}

void UTradeWindow::DoMenuCommand(MENU_TAG command, bool shift, bool control) {
    if (command == UListBox::kNullCommand) return;
    UDragTabModalWindow::DoMenuCommand(command, shift, control);
}

const char* UTradeWindow::SlotText(int slot) const {
    return slot >= 0 && slot < kSlots ? slotText[slot] : kEmptySlot;
}

void UTradeWindow::DoCommand(long command, void* data) {
    switch (command) {
        case kPropose: Propose(); return;
        case kCancel: Close(); return;
        case kIdeas:
            // The count that Propose passes to the host starts over when ideas are asked for, the
            // slots are cleared, a list row is clicked or a club is chosen.
            proposals = 0;
            // On 1 the host has put its suggestion into tvane. SetSlot then rewrites each entry
            // and its text; the key is read as an argument before SetSlot clears the entry.
            if (tradevane(11, 0) == 1)
                for (int k = 0; k < kSlots; ++k) SetSlot(k, tvane[k].key());
            return;
        case kClear:
            proposals = 0;
            for (int k = 0; k < kSlots; ++k) SetSlot(k, 0);
            return;
        case kListClick:
        case kListClick + 3:
            proposals = 0;
            ShowPlayer(command == kListClick ? 0 : 1, -2);
            return;
        case kListDrag:
        case kListDrag + 3:
            // The command goes along as the drag's data, from which Drop tells the side the player
            // came from.
            sources[command == kListDrag ? 0 : 1]->DoDrag(0, command, this, kTradeDragCursor);
            return;
        case kTeamChosen:
        case kTeamChosen + 1:
            proposals = 0;
            LoadSide(int(command - kTeamChosen));
            return;
        case kSlotEnter:
        case kSlotLeave: Outline(data); return;
        default: break;
    }
    // Slot commands carry the slot in their offset: 6034 is a click on slot 4, the computer's
    // second.
    if (command >= kSlotDrop && command < kSlotDrop + kSlots) return Drop(int(command - kSlotDrop), data);
    if (command >= kSlotClick && command < kSlotClick + kSlots) {
        const int k = int(command - kSlotClick), s = sideofslot(k);
        char kind = 0;
        const int index = tvane[k].key() ? findslot(s, int(tvane[k].key()), &kind) : -1;
        // An empty slot, or a player no longer found, leaves the card as it is.
        if (index >= 0) ShowCard(s, index, kind);
        return;
    }
    if (command >= kSlotDouble && command < kSlotDouble + kSlots) return OpenExperience(int(command - kSlotDouble));
    UDragTabModalWindow::DoCommand(command, data);
}

// ---------------------------------------------------------------- sides

void UTradeWindow::LoadSide(int s) {
    delete players[s];
    players[s] = nullptr;
    const int team = teams->ConvertIndex(chooser[s]->GetSelectPosition());
    RWOrdered rows;
    // Row 0 is "None", so player rows are one ahead of the player list: row 1 is list index 0.
    rows.append(new PWR_CStringRWC(RWCString("None")));
    if (team >= 0 && team < league::kMaxTeams) {
        // readroster is told only the side, so the club has to be in currentteam first. If reading
        // fails, the list offers just "None".
        currentteam[s] = uint8_t(team);
        if (readroster(s)) {
            players[s] = new UPlayerList(currentleague, team);
            players[s]->SetSorting(0, 0);
            for (const std::string& n : players[s]->GetNames()) rows.append(new PWR_CStringRWC(RWCString(n)));
        }
    }
    lists[s]->SetRows(&rows);
    rows.clearAndDestroy();
    lists[s]->ClearSelection();
    lists[s]->SelectRow(0, 1);
    lists[s]->Invalidate();
    // Keys are looked up in the side's current roster, so those of the previous club must go.
    for (int j = 0; j < 3; ++j) SetSlot(3 * s + j, 0);
    if (players[s] && leagueinfo.started() && readplayerstats(s)) determinestatcardno(s);
}

// The card box shows side s's player of a list row (row -2: the list's
// selected row); "None" or no row empties it.
void UTradeWindow::ShowPlayer(int s, int row) {
    if (row == -2) row = lists[s]->GetFirstSelected();
    // The reference packs the array index above the low byte and the kind letter in it: 834 is 3 *
    // 256 + 66, the batter ('B') at index 3.
    const int ref = players[s] && row >= 1 ? players[s]->ConvertIndex(row - 1) : -1;
    if (ref < 0) {
        card->SetText("");
        return;
    }
    ShowCard(s, ref >> 8, char(ref & 0xff));
}

void UTradeWindow::ShowCard(int s, int index, char kind) {
    const bool batter = kind == 'B';
    if (index < 0 || index >= (batter ? kBatters : kPitchers)) return card->SetText("");
    newplayer& p = batter ? newbatter[s][index] : newpitcher[s][index];
    const char* text = DescribePlayer(&p, FindStats(s, p.code()), ComputeGamesPlayedRatio(s));
    card->SetText(text ? text : "");
}

// ---------------------------------------------------------------- slots

void UTradeWindow::SetSlot(int k, uint32_t key) {
    if (k < 0 || k >= kSlots) return;
    // The whole entry is cleared, not just its key, so nothing set for the previous player stays
    // with the new one.
    tvane[k].clear();
    tvane[k].set_key(key);
    char kind = 0;
    const int s = sideofslot(k);
    std::snprintf(slotText[k], sizeof slotText[k], "%s", kEmptySlot);
    // The names are read from rosterrec straight after findslot succeeds, so no other lookup may
    // come between. Without a match the text stays " None".
    if (key && key < 256 && findslot(s, int(key), &kind) >= 0) {
        char first[card::kNameSize + 1], last[card::kNameSize + 1];
        rosterrec.firstName(first, sizeof first);
        rosterrec.lastName(last, sizeof last);
        std::snprintf(slotText[k], sizeof slotText[k], " %s, %s", last, first);
        propercase(slotText[k]);
    }
    slots[k]->SetText(slotText[k]);
    slots[k]->Invalidate();
}

void UTradeWindow::Drop(int k, const void* data) {
    if (!data) return;
    const long from = static_cast<const URectPointData*>(data)->data;
    const int s = from == kListDrag ? 0 : from == kListDrag + 3 ? 1 : -1;
    // A player dropped on the other club's slots is ignored, even though the sinks are registered
    // per side.
    if (s < 0 || s != sideofslot(k)) return;
    const int row = lists[s]->GetFirstSelected();
    const int ref = players[s] && row >= 1 ? players[s]->ConvertIndex(row - 1) : -1;
    // Dropping the "None" row empties the slot.
    if (ref < 0) return SetSlot(k, 0);
    const int index = ref >> 8;
    const bool batter = (ref & 0xff) == 'B';
    if (index >= (batter ? kBatters : kPitchers)) return SetSlot(k, 0);
    SetSlot(k, (batter ? newbatter[s][index] : newpitcher[s][index]).code());
}

void UTradeWindow::OpenExperience(int k) {
    const int s = sideofslot(k);
    char kind = 0;
    if (!tvane[k].key() || tvane[k].key() > 255 || findslot(s, int(tvane[k].key()), &kind) < 0) return;
    char first[32], last[32], title[72];
    rosterrec.firstName(first, sizeof first);
    rosterrec.lastName(last, sizeof last);
    std::snprintf(title, sizeof title, "%s %s", first, last);
    // The dialog gets the slot within its side: slot 4 becomes side 1, slot 1.
    auto* dialog = new UExperienceDialog(GetDocument(), title, kind == 'P' ? 1 : 0, s, k - 3 * s);
    dialog->Run();
}

// Exclusive-or outline inside the slot: drawn on enter, gone on leave.
void UTradeWindow::Outline(const void* data) {
    if (!data || !IsAlive()) return;
    PWR_CRect r = static_cast<const URectAreaData*>(data)->rect;
    r.Inflate(-1, -1);
    const WINDOW win = GetXVTWindow();
    DRAW_CTOOLS tools{};
    tools.pen = CPEN{1, PAT_SOLID, P_SOLID, COLOR_WHITE};
    tools.brush = CBRUSH{PAT_HOLLOW, COLOR_WHITE};
    // Drawing the same outline twice in this mode restores the pixels, which is why enter and
    // leave can share this code.
    tools.mode = M_XOR;
    tools.fore_color = COLOR_BLACK;
    tools.back_color = COLOR_WHITE;
    xvt_dwin_set_draw_ctools(win, &tools);
    RCT rect = r.ToRCT();
    xvt_dwin_set_clip(win, &rect);
    xvt_dwin_draw_rect(win, &rect);
    xvt_dwin_set_clip(win, nullptr);
    // Copy mode is put back because later drawing in the window would otherwise be combined with
    // what is already there.
    tools.mode = M_COPY;
    xvt_dwin_set_draw_ctools(win, &tools);
}

// ---------------------------------------------------------------- proposal

void UTradeWindow::Propose() {
    ++proposals;
    // The host answers 1 for a deal it accepts and 0 for one answered with just a message; on
    // other values nothing is shown.
    const int answer = tradevane(0, proposals);
    const int hostAnswers = currentside() == HOST_SIDE ? 1 : 0;
    if (answer == 1) {
        // Any reply but 0 leaves the window open with the slots as they are.
        if (askuser("Tradevane", msg, "Consumate Deal?", yesorno, 0, 0, hostAnswers) != 0) return;
        Consummate();
    } else if (answer == 0) {
        const char* ok[] = {"OK", nullptr};
        askuser("Tradevane", msg, nullptr, ok, 0, 0, hostAnswers);
    }
}

// Both clubs are read again and every slotted player found on his side;
// the host then moves both sides' players in one call that writes both
// rosters or neither.
void UTradeWindow::Consummate() {
    leagueop::begin("Tradevane");
    intRWGOrderedVector leaving[2];
    bool ok = readroster(0) && readroster(1);
    for (int s = 0; ok && s < 2; ++s)
        for (int j = 0; ok && j < 3; ++j) {
            const uint32_t key = tvane[3 * s + j].key();
            if (!key) continue;
            char kind = 0;
            const int p = key < 256 ? findslot(s, int(key), &kind) : -1;
            // One player not found stops both loops and cancels the whole trade, so a deal is not
            // carried out in part.
            ok = p >= 0;
            // Packs index and kind as the player lists do: the pitcher ('P', 80) at index 5
            // becomes 5 * 256 + 80 = 1360.
            if (ok) leaving[s].push_back(p * 256 + int(int8_t(kind)));
        }
    ok = ok && tradeplayers(leaving[0], leaving[1]);
    if (!ok) {
        leagueop::undo_failure();
        errormessage("Tradevane Cancelled due to error!");
        result = 0;
        Close();
        return;
    }
    xvt_dm_post_note("%s", "Trade has been consumated. Thanks, it's been a pleasure doing business with you!");
    result = 1;
    Close();
}

// ---------------------------------------------------------------- opener

namespace {

long opentrades(UDocumentBase* document, const WindowRequest&) {
    auto* window = new UTradeWindow(document);
    return window->Run();
}

// The constant exists for its initialiser, which registers the opener while the program sets up
// its static objects.
const bool tradeRegistered = registerwindowopener(CMD_COMPUTER_TRADES, opentrades);

}  // namespace
