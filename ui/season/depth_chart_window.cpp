/*
 * Edits the depth chart and the no-rest marks of one preset lineup in working copies held by the
 * window. Run loads those copies from the club's record, Clean brings the lists into line with the
 * current batters, and the fill methods draw the list boxes from the copies, so nothing reaches
 * the record until OK. User actions arrive in DoCommand, which changes or redraws the copies and
 * then passes the full state to a linked partner through SendChart. The partner redraws from it in
 * TakeChart and sends nothing back while it is watching. Run has to come after construction,
 * because the constructor lays out the controls without filling the lists.
 */
#include "ui/season/depth_chart_window.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "host/compmgr_records.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/card_text_box.h"
#include "ui/kit/command_record.h"
#include "ui/kit/drag_sinks.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/league_operation.h"
#include "ui/kit/list_box.h"
#include "ui/kit/radio_group.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"
#include "ui/kit/undo_manager.h"

namespace {

// Events a watching window still takes: updates, size, focus, close.
constexpr EVENT_MASK kDepthChartWatchMask = 0xFF83F;

}  // namespace

// The window starts at a provisional 2048 by 2048 and gets its real size on the constructor's last
// steps, once the controls are placed and their frames can be measured.
UDepthChartWindow::UDepthChartWindow(PWR_CDocument* document, const PWR_CStringRW& title, const char* presetName,
                                     const uint8_t* lineupKeys, const int8_t* lineupPositions, int s)
    : UDragTabModalWindow(dialogowner(document), centeredrect(2048, 2048), title, UMODAL_ATTRIBUTES),
      side(s == 1 ? 1 : 0),
      name(presetName ? presetName : "") {
    // A null array leaves the member at its zero default, which the rest of the code reads as an
    // empty lineup slot.
    if (lineupKeys) std::memcpy(keys, lineupKeys, sizeof keys);
    if (lineupPositions) std::memcpy(positions, lineupPositions, sizeof positions);
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    const PWR_CFont courier("courier", 0, 8);
    // A preset number outside 0 to kPresets - 1 falls back to the first preset, so the record
    // lookups in Run always get a valid index.
    preset = presetlineup[side] >= 0 && presetlineup[side] < tobrik_rec::kPresets ? presetlineup[side] : 0;
    char heading[48];
    std::snprintf(heading, sizeof heading, "Preset Lineup #%d Depth Chart", preset + 1);
    new UText(this, PWR_CPoint(7 * hdialogunit, 7 * vdialogunit), heading);
    positionGroup = new URadioGroup(this, PWR_CPoint(7 * hdialogunit, 20 * vdialogunit), "Position", 12, kLists, 1);
    for (int p = 0; p < kLists; ++p) positionGroup->AddButton(cmdefposition[p]);
    positionGroup->SetCommand(kPosition);
    // Frames are in pixels while dialogunitrect takes dialog units, so the measured edge is
    // divided back before 5 units of gap are added.
    const float lx = positionGroup->GetFrame().Right() / hdialogunit + 5;
    depthList = new UListBox(this, dialogunitrect(lx, 20, 90, 110), 0);
    depthList->IListBox(nullptr, 0, 1, 1, kDepthChosen, UListBox::kNullCommand, 1, 0);
    depthList->SetSelectCommand(kDepthDrag);
    // The depth list is 90 units wide, so 96 leaves a gap of 6 before the lineup column.
    const float ux = lx + 96;
    new UText(this, PWR_CPoint(ux * hdialogunit, 7 * vdialogunit), ("Lineup " + name).c_str());
    lineupList = new UListBox(this, dialogunitrect(ux, 20, 180, 80), 0);
    lineupList->IListBox(nullptr, 0, 1, 1, kLineupChosen, kLineupDouble, 1, 0);
    lineupList->SetFont(courier);
    float y = lineupList->GetFrame().Bottom() / vdialogunit + 3;
    auto* hint = new UText(this, PWR_CPoint(ux * hdialogunit, y * vdialogunit),
                           "Double-click above players to prevent rest", &courier);
    y += 12;
    struct Legend {
        const char* text;
        COLOR colour;
    };
    const Legend legend[5] = {{"COLOR CODES:", COLOR_BLACK},
                              {"In Lineup", COLOR_RED},
                              {"In Minors", COLOR_BLUE},
                              {"In LU & Minors", COLOR_MAGENTA},
                              {"Available Sub", COLOR_BLACK}};
    for (const Legend& l : legend) {
        auto* t = new UText(this, PWR_CPoint(ux * hdialogunit, y * vdialogunit), l.text, &courier);
        setviewforecolor(t, l.colour);
        y += 9;
    }
    // The card box goes below whichever reaches lower, the legend or the position group, since
    // either may be the taller with a given font.
    const float cy = std::max(y, positionGroup->GetFrame().Bottom() / vdialogunit) + 5;
    card = new UCardTextBox(this, PWR_CPoint(7 * hdialogunit, cy * vdialogunit), 75, const_cast<PWR_CFont*>(&courier));
    const float by = card->GetFrame().Bottom() / vdialogunit + 6;
    // OK and Cancel are 40 units wide with 6 between them; Cancel ends at ux + 178, just inside
    // the lineup list's right edge at ux + 180.
    auto* ok = new PWR_NButton(this, dialogunitrect(ux + 92, by, 40, 14), "OK", kOk, true);
    new PWR_NButton(this, dialogunitrect(ux + 138, by, 40, 14), "Cancel", kCancel);
    // Source and sink sit on the same list box, so a drag reorders that list. The window owns both
    // objects and deletes them in its destructor.
    source = new PWR_CDragSource(depthList);
    sink = new UListDragSink(depthList, kDepthDrop);
    source->RegisterSink(sink, true);
    // The widest of the lineup list, its hint and the card sets the width.
    PWR_CView* right = lineupList;
    for (PWR_CView* v : {static_cast<PWR_CView*>(hint), static_cast<PWR_CView*>(card)})
        if (v->GetFrame().Right() > right->GetFrame().Right()) right = v;
    Size(centerwindowrect(right, ok, 0));
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

// The partner is told first so that it drops its pointer to this window. The drag source must
// leave the mouse manager before it is deleted, or the manager would keep a dangling handler.
UDepthChartWindow::~UDepthChartWindow() {
    if (partner) partner->Unlink(this);
    if (itsMouseManager && source) itsMouseManager->UnregisterMouseHandler(source);
    delete source;
    delete sink;
}

// Key 0 marks an empty slot, so it is refused before the search; otherwise it would match an
// unused minor-league slot.
bool UDepthChartWindow::IsMinor(int key) const {
    if (!key) return false;
    for (int n = 0; n < 35; ++n)
        if (getminor(side, n) == key) return true;
    return false;
}

// List p stands for position code p + 2, so lists 0 to 7 cover codes 2 to 9. Lists 5 to 7 are the
// outfield and accept any of the codes 7, 8 and 9: a batter whose one code is 9 qualifies for list
// 5 although that list's own code is 7.
bool UDepthChartWindow::Qualifies(int key, int p) const {
    if (!key || p < 0 || p >= kLists) return false;
    char kind = 0;
    const int index = findslot(side, key, &kind);
    if (index < 0 || kind != 'B' || index >= kBatters) return false;
    const newplayer& b = newbatter[side][index];
    for (int k = 0; k < 8; ++k) {
        const unsigned pos = compmgr::fieldposition(b, k);
        if (int(pos) == p + 2) return true;
        if (p >= 5 && pos >= 7 && pos <= 9) return true;
    }
    return false;
}

// Works in three passes: drop the keys that no longer qualify, add the batters who hold a list's
// own position, then add the other outfielders. The order of the surviving keys is the user's
// ranking and is kept; newcomers go behind it.
void UDepthChartWindow::Clean() {
    for (int p = 0; p < kLists; ++p) {
        uint8_t kept[kListSize] = {};
        int n = 0;
        // Survivors are packed to the front because a zero ends a list: FillDepth stops at the
        // first one. For example 12, 0, 7 becomes 12, 7 when both qualify.
        for (uint8_t key : chart[p])
            if (key && Qualifies(key, p) && n < kListSize) kept[n++] = key;
        std::memcpy(chart[p], kept, kListSize);
    }
    auto listed = [this](int p, int key) {
        for (uint8_t k : chart[p])
            if (k == key) return true;
        return false;
    };
    // Takes the first zero entry. When all 15 are in use the player is left out and the list stays
    // as it is.
    auto append = [this](int p, int key) {
        for (uint8_t& k : chart[p])
            if (!k) {
                k = uint8_t(key);
                return;
            }
    };
    const int count = totbat[side] < kBatters ? totbat[side] : kBatters;
    // The players of each list's own position, in record order; then, for
    // the outfield lists, the other outfielders.
    for (int i = 0; i < count; ++i) {
        const newplayer& b = newbatter[side][i];
        if (!b.code()) continue;
        for (int p = 0; p < kLists; ++p) {
            // Tests the exact code here rather than calling Qualifies, which would also let the
            // other outfielders in and lose the priority of a list's own players.
            bool own = false;
            for (int k = 0; k < 8; ++k) own = own || int(compmgr::fieldposition(b, k)) == p + 2;
            if (own && !listed(p, b.code())) append(p, b.code());
        }
    }
    // This needs its own loop after the first has finished. For list 6 (code 8), a batter in
    // record 10 with code 8 then comes ahead of one in record 0 who has only code 7.
    for (int i = 0; i < count; ++i) {
        const newplayer& b = newbatter[side][i];
        if (!b.code()) continue;
        for (int p = 5; p < kLists; ++p)
            if (Qualifies(b.code(), p) && !listed(p, b.code())) append(p, b.code());
    }
}

// The order matters: the no-rest flags must be set before FillLineup prints them, and Clean must
// finish before FillDepth shows a list.
int16_t UDepthChartWindow::Run() {
    linkhelp(this, 656);
    // Works on a copy, so Cancel can leave the record untouched.
    std::memcpy(chart, compmgr::depthchart(teamtobrik[side], preset), sizeof chart);
    const uint8_t* rest = compmgr::norest(teamtobrik[side], preset);
    // The stored list holds player keys while noRest is indexed by lineup slot, so they are
    // matched by key. If key 12 stands anywhere in the stored list and keys[4] is 12, noRest[4]
    // becomes true. An empty slot never gets the mark.
    for (int i = 0; i < 9; ++i) {
        noRest[i] = false;
        for (int j = 0; j < 9; ++j) noRest[i] = noRest[i] || (keys[i] && rest[j] == keys[i]);
    }
    FillLineup();
    Clean();
    current = -1;
    positionGroup->SetSelectedButton(0);
    FillDepth();
    depthList->ClearSelection();
    if (depthList->GetRowCount() > 0) depthList->SelectRow(0, 1);
    // Run by hand so that the card shows the first player of the list from the start.
    DoCommand(kDepthChosen);
    bringtofront(this);
    itsMouseManager->RegisterMouseHandler(source);
    depthList->Deactivate();
    lineupList->Deactivate();
    SetKeyFocus(positionGroup);
    RunModal(1);
    return 1;
}

// Redraws the nine slots from keys, positions and noRest. A slot whose key is 0 or cannot be found
// keeps its numbered row, so row r always means slot r.
void UDepthChartWindow::FillLineup() {
    std::vector<std::string> rows;
    for (int i = 0; i < 9; ++i) {
        char row[96];
        char kind = 0;
        const int index = keys[i] ? findslot(side, keys[i], &kind) : -1;
        if (index >= 0) {
            char first[32], last[32];
            rosterrec.firstName(first, sizeof first);
            rosterrec.lastName(last, sizeof last);
            // A position code outside 0 to 12 is shown as entry 0, which keeps the index within
            // the range used here.
            const int pos = positions[i] >= 0 && positions[i] <= 12 ? positions[i] : 0;
            std::snprintf(row, sizeof row, "%d. %s %s, %s%s", i + 1, first, last, gameposition[pos],
                          noRest[i] ? " ***NO REST***" : "");
        } else {
            std::snprintf(row, sizeof row, "%d. ", i + 1);
        }
        rows.push_back(row);
    }
    showrowtexts(lineupList, rows);
}

// Takes the position from the radio group and makes it current. With no valid button selected it
// returns early, leaving both current and the rows as they were.
void UDepthChartWindow::FillDepth() {
    const int chosen = positionGroup->GetSelectedButton();
    if (chosen < 0 || chosen >= kLists) return;
    current = chosen;
    std::vector<std::string> rows;
    RWBitVec red(kListSize), blue(kListSize);
    for (int i = 0; i < kListSize && chart[current][i]; ++i) {
        const int key = chart[current][i];
        char kind = 0;
        const int index = findslot(side, key, &kind);
        // A key without a batter record still adds a row, with blank names. Rows and chart entries
        // must keep the same index, because Move and the card lookup use the row number directly.
        char first[32] = "", last[32] = "";
        if (index >= 0 && kind == 'B' && index < kBatters) {
            newbatter[side][index].firstName(first, sizeof first);
            newbatter[side][index].lastName(last, sizeof last);
        }
        rows.push_back(std::string(first) + " " + last);
        // The two colours are marked independently; a player who is in the lineup and in the
        // minors gets both, the legend's magenta case.
        for (uint8_t k : keys)
            if (k == key) red.setBit(size_t(i));
        if (IsMinor(key)) blue.setBit(size_t(i));
    }
    showrowtexts(depthList, rows);
    depthList->SetRedRows(red);
    depthList->SetBlueRows(blue);
}

// Remembers the key even when no record is found, since SendChart passes it on for the partner's
// card. Key 0 clears the card.
void UDepthChartWindow::Describe(int key) {
    described = key;
    char kind = 0;
    const int index = key ? findslot(side, key, &kind) : -1;
    if (index < 0) {
        card->SetText("");
        return;
    }
    newplayer p = rosterrec;
    const char* text = DescribePlayer(&p, FindStats(side, key), ComputeGamesPlayedRatio(side));
    card->SetText(text ? text : "");
}

// The drop row is a gap, from 0 to count, not a player. With five rows, dragging row 4 to gap 1
// lands on row 1, while dragging row 1 to gap 4 lands on row 3, because the gap moves up once the
// player is taken out. Gaps s and s + 1 both surround the player himself and change nothing.
// Neighbour swaps keep the order of the others.
void UDepthChartWindow::Move(const void* data) {
    const auto* drop = static_cast<const UListDropData*>(data);
    if (!drop || drop->data != kDepthDrag || current < 0) return;
    const int count = int(depthList->GetRowCount());
    const int s = depthList->GetFirstSelected(), g = drop->row;
    if (s < 0 || s >= count || g < 0 || g > count) return;
    uint8_t* list = chart[current];
    int landed = -1;
    if (s > g) {
        for (int i = s; i > g; --i) std::swap(list[i], list[i - 1]);
        landed = g;
    } else if (s < g - 1) {
        for (int i = s; i < g - 1; ++i) std::swap(list[i], list[i + 1]);
        landed = g - 1;
    }
    if (landed < 0) return;
    FillDepth();
    depthList->ClearSelection();
    depthList->SelectRow(landed, 1);
    Describe(list[landed]);
}

// Forwarded commands are handled ahead of the watching test, because a watching copy must still
// close with its partner. Cases that break go on to SendChart; those that return do not.
void UDepthChartWindow::DoCommand(long command, void* data) {
    if (closing) return;
    if (command == UCMD_FORWARDED) {
        // The acting partner closed: this copy closes with it and stores
        // nothing (the acting copy has stored for both).
        const auto* record = static_cast<const UCommandRecord*>(data);
        if (record && (record->itsCommand == kOk || record->itsCommand == kCancel)) {
            closing = true;
            partner = nullptr;
            Close();
        }
        return;
    }
    // A watching window takes no command from its controls.
    if (watching && command != UCMD_LIST_NOTICE && command != UCMD_NULL) return;
    switch (command) {
        case kOk: {
            // The operation is begun before the record is changed, so that a failed write can be
            // handed to undo_failure.
            leagueop::begin("SuperTobrikLineUp Update");
            preset = presetlineup[side] >= 0 && presetlineup[side] < tobrik_rec::kPresets ? presetlineup[side] : 0;
            std::memcpy(compmgr::depthchart(teamtobrik[side], preset), chart, sizeof chart);
            uint8_t* rest = compmgr::norest(teamtobrik[side], preset);
            // Stored by slot, with zeros for unmarked slots; Run matches by key and so accepts the
            // gaps.
            for (int i = 0; i < 9; ++i) rest[i] = noRest[i] ? keys[i] : 0;
            if (!writeroster(side)) leagueop::undo_failure();
            ForwardClose(kOk);
            Close();
            return;
        }
        case kCancel:
            ForwardClose(kCancel);
            Close();
            return;
        case kPosition:
            FillDepth();
            depthList->ClearSelection();
            if (depthList->GetRowCount() > 0) depthList->SelectRow(0, 1);
            DoCommand(kDepthChosen);
            break;
        case kDepthDrag:
            sink->itsGapMode = 1;
            source->DoDrag(0, kDepthDrag, this, 7281);
            return;
        case kDepthChosen: {
            const int r = depthList->GetFirstSelected();
            Describe(current >= 0 && r >= 0 && r < kListSize ? chart[current][r] : 0);
            break;
        }
        case kLineupChosen: {
            const int r = lineupList->GetFirstSelected();
            Describe(r >= 0 && r < 9 ? keys[r] : 0);
            break;
        }
        case kLineupDouble: {
            const int r = lineupList->GetFirstSelected();
            if (r >= 0 && r < 9 && keys[r]) noRest[r] = !noRest[r];
            FillLineup();
            // FillLineup has rebuilt the rows, so the user's row is selected again.
            if (r >= 0 && r < 9) lineupList->SelectRow(r, 1);
            break;
        }
        case kDepthDrop: Move(data); break;
        default: UPassOnCommand<UDragTabModalWindow>(this, command, data); return;
    }
    SendChart();
}

// Sends at once, so that the partner shows the same state without waiting for the first command.
void UDepthChartWindow::SetPartner(UDepthChartPeer* other) {
    partner = other;
    SendChart();
}

void UDepthChartWindow::Unlink(UDepthChartPeer* other) {
    if (partner == other) partner = nullptr;
}

// The flag stops both control commands in DoCommand and sending in SendChart.
void UDepthChartWindow::Watch() {
    watching = 1;
    Disable();
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
    xvt_win_set_event_mask(GetXVTWindow(), kDepthChartWatchMask);
}

void UDepthChartWindow::SendChart() {
    if (!partner || watching) return;
    UDepthChartState state;
    std::memcpy(state.keys, keys, sizeof keys);
    std::memcpy(state.positions, positions, sizeof positions);
    std::memcpy(state.chart, chart, sizeof chart);
    std::memcpy(state.noRest, noRest, sizeof noRest);
    state.current = current;
    // A list with no selection is sent as -1, which TakeChart takes as select nothing.
    state.depthRow = depthList->GetSelectedCount() > 0 ? depthList->GetFirstSelected() : -1;
    state.lineupRow = lineupList->GetSelectedCount() > 0 ? lineupList->GetFirstSelected() : -1;
    state.cardKey = described;
    partner->TakeChart(state);
}

// The position button must be set before FillDepth, which reads it to choose the list, and the
// rows are selected after the lists are refilled. Nothing here calls SendChart, so the state does
// not bounce back.
void UDepthChartWindow::TakeChart(const UDepthChartState& state) {
    std::memcpy(keys, state.keys, sizeof keys);
    std::memcpy(positions, state.positions, sizeof positions);
    std::memcpy(chart, state.chart, sizeof chart);
    std::memcpy(noRest, state.noRest, sizeof noRest);
    FillLineup();
    lineupList->ClearSelection();
    if (state.lineupRow >= 0 && state.lineupRow < 9) lineupList->SelectRow(state.lineupRow, 1);
    if (state.current >= 0 && state.current < kLists) positionGroup->SetSelectedButton(state.current);
    FillDepth();
    depthList->ClearSelection();
    if (state.depthRow >= 0 && state.depthRow < int(depthList->GetRowCount())) depthList->SelectRow(state.depthRow, 1);
    Describe(state.cardKey);
}

// Both sides drop their pointers before the partner is told to close, so neither destructor calls
// into the other window. Setting closing first makes DoCommand ignore whatever arrives during the
// shutdown.
void UDepthChartWindow::ForwardClose(long command) {
    closing = true;
    UDepthChartPeer* other = partner;
    partner = nullptr;
    if (!other) return;
    other->Unlink(this);
    UCommandRecord record(this, other->PeerWindow(), 0, command, nullptr);
    other->DoCommand(UCMD_FORWARDED, &record);
}

void UDepthChartWindow::DoMenuCommand(MENU_TAG command, bool shift, bool control) {
    if (command == MENU_TAG(UCMD_NULL)) return;
    UDragTabModalWindow::DoMenuCommand(command, shift, control);
}
