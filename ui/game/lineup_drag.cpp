// The lineup window's drags: which targets a drag may land on, and what a
// drop on each does.
#include <cstdint>

#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/mouse.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/game_document.h"
#include "ui/game/lineup_drag_label.h"
#include "ui/game/lineup_window.h"
#include "ui/kit/drag_sinks.h"
#include "ui/kit/list_box.h"
#include "ui/kit/text.h"
#include "ui/resources/menus.h"

namespace {

constexpr long kEnter = LINEUP_TARGET_ENTER, kLeave = LINEUP_TARGET_LEAVE, kOver = CMD_NULL;
// The second cursor is for drags of a position label. The pitcher line, though also a label, drags
// with the first, as the list rows do.
constexpr long kListCursor = 7281, kLabelCursor = 7283;

}  // namespace

ULineupDragLabel::ULineupDragLabel(PWR_CSubview* enclosure, const PWR_CPoint& origin, const char* text,
                                   long dragCommand)
    : UText(enclosure, origin, text), itsDragCommand(dragCommand) {}

// The base class handles the move first; after that only a pressed label matters. The frame's
// edges count as inside, so a pointer exactly on the right or bottom edge still leaves a click
// possible.
void ULineupDragLabel::DoMouseMove(const PWR_CPoint& p, short button, bool shift, bool control) {
    UText::DoMouseMove(p, button, shift, control);
    if (!itsMouseDown) return;
    const PWR_CRect& f = GetFrame();
    if (p.x >= f.Left() && p.x <= f.Right() && p.y >= f.Top() && p.y <= f.Bottom()) return;
    // Off the label: no click any more; the window's drag takes the pointer.
    itsMouseDown = 0;
    itsPressed = 0;
    // The capture is given up before the command goes out, since the drag that the command starts
    // needs the pointer. The press flags are already cleared by then, so a further move cannot
    // send the command a second time.
    PWR_CWindow* w = GetCWindow();
    if (w && w->GetMouseCapture() == this) w->ReleaseMouse();
    else xvt_win_release_pointer();
    if (w) w->DoCommand(itsDragCommand, this);
}

// The lists, the pitcher line and the position labels must exist before this runs, because the
// sinks take their lists and frames here. DeleteDragTargets frees what is made here.
void ULineupWindow::MakeDragTargets() {
    dragSource = new PWR_CDragSource(this);
    lineupSink = new UListDragSink(lineupList, LINEUP_DROP_LINEUP);
    benchSink = new UListDragSink(benchList, LINEUP_DROP_BENCH);
    pitchersSink = new UListDragSink(pitcherList, LINEUP_DROP_PITCHERS);
    pitcherLineSink = new URectDragSink(this, pitcherLine->GetFrame(), LINEUP_DROP_PITCHER_LINE, kEnter, kLeave, kOver);
    // The bench and pitcher lists have two sinks each: the list sink reports the row hit, the area
    // sink takes a drop anywhere on the list. BeginDrag opens at most one of the two for a drag:
    // the area for a lineup row, the rows for a position label or the pitcher line.
    benchAreaSink = new URectDragSink(this, benchList->GetFrame(), LINEUP_DROP_BENCH_AREA, kEnter, kLeave, kOver);
    pitchersAreaSink =
        new URectDragSink(this, pitcherList->GetFrame(), LINEUP_DROP_PITCHERS_AREA, kEnter, kLeave, kOver);
    // The label's index is added to the command and Drop subtracts it again, so the ten drop
    // commands must stay consecutive and in the order of positionLabels.
    for (int i = 0; i < 10; ++i)
        labelSinks[i] =
            new URectDragSink(this, positionLabels[i]->GetFrame(), LINEUP_DROP_POSITION + i, kEnter, kLeave, kOver);
    lineupList->SetSelectCommand(LINEUP_DRAG_LINEUP);
    benchList->SetSelectCommand(LINEUP_DRAG_BENCH);
    pitcherList->SetSelectCommand(LINEUP_DRAG_PITCHERS);
    itsMouseManager->RegisterMouseHandler(dragSource);
}

// A null dragSource also means that there are no targets: a second call returns at once, and
// BeginDrag refuses to start. The source leaves the mouse manager before it is deleted, so the
// manager keeps no pointer to it.
void ULineupWindow::DeleteDragTargets() {
    if (!dragSource) return;
    itsMouseManager->UnregisterMouseHandler(dragSource);
    delete dragSource;
    dragSource = nullptr;
    delete lineupSink;
    delete benchSink;
    delete pitchersSink;
    delete pitcherLineSink;
    delete benchAreaSink;
    delete pitchersAreaSink;
    for (URectDragSink*& s : labelSinks) delete s;
}

// Turns a list row into a player's code through the table of rows behind that list. The result 0
// means nobody, for a negative row or one past the end, and the callers treat it as nothing to do.
int ULineupWindow::RowPlayer(bool pitcher, int row) const {
    if (row < 0) return 0;
    if (pitcher) return row < int(pitcherList->GetRowCount()) ? newpitcher[team][pitcherRows[row]].code() : 0;
    return row < int(benchList->GetRowCount()) ? newbatter[team][benchRows[row]].code() : 0;
}

// Works out which targets the dragged thing may land on, then registers the sinks with those
// answers and starts the drag. A return before that point means that no drag begins.
void ULineupWindow::BeginDrag(long command) {
    if (!dragSource || currentRow < 0) return;
    const int row = currentRow;
    const bool atBat = mode == 2 && team == offense;
    const bool mustPitch = pitchermustpitch[team] != 0;
    bool onLineup = false, gaps = false, onBench = false, onPitchers = false, onLine = false, benchArea = false,
         pitchersArea = false;
    bool labels[10] = {};
    uint32_t excluded = 0;
    // Opens the labels of the positions held in the lineup, or all ten as soon as one slot is
    // empty. A player dropped on a label needs a slot: the one of the position's holder or an
    // empty one. Values outside 0 to 9, such as -1, have no label.
    auto filledpositions = [&] {
        bool empty = false;
        for (int s = 0; s < 9; ++s) {
            if (lineup[row][s] == 0) empty = true;
            else if (positions[row][s] >= 0 && positions[row][s] <= 9) labels[positions[row][s]] = true;
        }
        if (empty)
            for (bool& l : labels) l = true;
    };
    if (command == LINEUP_DRAG_LINEUP) {
        const int sel = SelectedRow(lineupList);
        if (sel < 0 || sel > 8) return;
        const bool holdsPitcher = positions[row][sel] == 1;
        if (mode != 2) {
            onLineup = gaps = true;
            char letter = 0;
            // A player can be dragged out of the lineup only to the list his letter belongs to: P
            // and U to the pitchers, others to the bench. The slot at position 1 gets neither
            // area.
            if (!holdsPitcher && lineup[row][sel] != 0 && findslot(team, lineup[row][sel], &letter) >= 0) {
                if (letter == 'P' || letter == 'U') pitchersArea = true;
                else benchArea = true;
            }
        }
        // The labels stay closed while the team bats, and for the pitcher's slot in mode 1 or
        // while he must pitch in mode 2.
        if (!((holdsPitcher && (mode == 1 || (mode == 2 && mustPitch))) || atBat)) {
            if (mode == 2 && dhInUse[team] && sel == dhslot[team]) {
                askuser("ERROR!", nullptr, "To cancel DH rule select lineup slot and hit Alt-C.", okpb, 0, 1,
                        otherside(currentside()));
                return;
            }
            for (int i = 0; i < 10; ++i) labels[i] = positionLabels[i]->IsEnabled();
            if (mode == 2 && mustPitch) labels[1] = false;
        }
    } else if (command == LINEUP_DRAG_BENCH || command == LINEUP_DRAG_PITCHERS) {
        onLineup = true;
        bool holder = false;
        for (int s = 0; s < 9; ++s) holder = holder || positions[row][s] == 1;
        // The pitcher line takes a new pitcher only for the team in the field, and only if the
        // present one may go or mustLeave names a player. Either the DH is in use or some slot
        // holds position 1.
        onLine = mode == 2 && team == defense && (!mustPitch || mustLeave > 0) && (dhInUse[team] || holder);
        for (int s = 0; s < 9; ++s) {
            // Bit s shuts row s of the lineup. With the pitcher in slot 8 in mode 1, the mask gets
            // 1 << 8, that is 256.
            if (positions[row][s] == 1 && (mode == 1 || mustPitch)) excluded |= 1u << s;
            if (atBat && !MayChangeAtBat(s)) excluded |= 1u << s;
            // While mustLeave names a player of the batting team, his slot is the only one left
            // open.
            if (atBat && mustLeave > 0 && lineup[row][s] != mustLeave) excluded |= 1u << s;
        }
        if (!atBat) {
            filledpositions();
            if (mode == 1 || mustPitch) labels[1] = false;
            else if (mode == 2 && !holder && team == defense) labels[1] = true;
        }
    } else if (command >= LINEUP_DRAG_POSITION && command <= LINEUP_DRAG_LAST_POSITION) {
        const int i = int(command - LINEUP_DRAG_POSITION);
        if ((i == 1 && ((mode == 2 && dhInUse[team]) || mustPitch)) || atBat) {
            // The drag shows but cannot land.
        } else {
            onLineup = true;
            for (int s = 0; s < 9; ++s) {
                if (mode == 2 && positions[row][s] == 0) excluded |= 1u << s;
                // With the DH in use, position 0 may go to the DH slot alone.
                if (i == 0 && dhInUse[team] && s != dhslot[team]) excluded |= 1u << s;
            }
            // The lists open only if a slot is empty or already holds this position, since the
            // player picked there must go into the lineup.
            for (int s = 0; s < 9; ++s)
                if (lineup[row][s] == 0 || (positions[row][s] == i && !(mode == 2 && i == 0))) onBench = onPitchers = true;
        }
    } else if (command == LINEUP_DRAG_PITCHER_LINE) {
        // Dropping the pitcher line on the lineup cancels the DH, so it needs a DH in use who is
        // not bound to bat and no player who must leave.
        onLineup = dhInUse[team] && !dhmustbat[team] && mustLeave == -1;
        onBench = onPitchers = mode == 2 && !mustPitch;
    } else {
        return;
    }
    // The sinks are reused from drag to drag, so gap mode and the excluded rows are set anew each
    // time.
    lineupSink->itsGapMode = gaps ? 1 : 0;
    lineupSink->itsExcludedRows = excluded;
    dragSource->RegisterSink(lineupSink, onLineup);
    dragSource->RegisterSink(benchSink, onBench);
    dragSource->RegisterSink(pitchersSink, onPitchers);
    dragSource->RegisterSink(pitcherLineSink, onLine);
    dragSource->RegisterSink(benchAreaSink, benchArea);
    dragSource->RegisterSink(pitchersAreaSink, pitchersArea);
    for (int i = 0; i < 10; ++i) dragSource->RegisterSink(labelSinks[i], labels[i]);
    // The command travels with the drag and comes back in Drop as begin, which tells what was
    // dragged.
    dragSource->DoDrag(
        0, command, this,
        command >= LINEUP_DRAG_POSITION && command <= LINEUP_DRAG_LAST_POSITION ? kLabelCursor : kListCursor);
}

// Puts the current pitcher into the slot at position 1 in place of the player there. Other slots
// at position 0 lose it: they get -1, or 12 when the key was used and the team is not in the
// field. The caller must ensure a current row and a slot from 0 to 8.
void ULineupWindow::CancelDh(int slot, bool byKey) {
    const int row = currentRow;
    dhInUse[team] = 0;
    ReleasePlayer(lineup[row][slot]);
    lineup[row][slot] = int8_t(currentPitcher[team]);
    positions[row][slot] = 1;
    for (int s = 0; s < 9; ++s)
        if (s != slot && positions[row][s] == 0) positions[row][s] = int8_t(byKey && team != defense ? 12 : -1);
    positionLabels[1]->Enable();
    positionLabels[1]->Invalidate();
}

// The old pitcher is released before the new one is marked 'G' in the status table of the list he
// came from. Slots at position 1 then take the new number, so lineup and pitcher line agree.
// Number 0 changes nothing.
void ULineupWindow::MakeCurrentPitcher(int number, bool pitcher) {
    const int row = currentRow;
    if (number == 0 || row < 0) return;
    ReleasePlayer(currentPitcher[team]);
    char letter = 0;
    const int index = findslot(team, number, &letter);
    if (index >= 0) {
        if (pitcher && index < 25) pitcherStatus[row][index] = 'G';
        else if (!pitcher && index < 35) batterStatus[row][index] = 'G';
    }
    currentPitcher[team] = number;
    for (int s = 0; s < 9; ++s)
        if (positions[row][s] == 1) lineup[row][s] = int8_t(number);
}

void ULineupWindow::Drop(long command, void* data) {
    if (!data || currentRow < 0) return;
    const int row = currentRow;
    int begin = 0, r = -1;
    // The command decides the type behind data: list sinks send a row as well, rectangle sinks do
    // not. The three list commands must therefore stay together in the range tested here.
    if (command >= LINEUP_DROP_LINEUP && command <= LINEUP_DROP_PITCHERS) {
        const auto* d = static_cast<const UListDropData*>(data);
        begin = d->data;
        r = d->row;
    } else {
        begin = static_cast<const URectPointData*>(data)->data;
    }
    const int sel = SelectedRow(lineupList);
    const int pitcherBefore = currentPitcher[team];
    // The drop data does not name the dragged player; he is read from the row still selected in
    // his list.
    auto benchpitcherrow = [&](bool pitcher) { return SelectedRow(pitcher ? pitcherList : benchList); };
    // Brings a player in at position i. The slot is found before anything changes, so without one
    // the lineup stays as it was. The former holder gives up the position before the newcomer
    // receives it.
    auto giveinto = [&](int number, bool pitcher, int i) {
        int holder = -1;
        for (int s = 8; s >= 0; --s)
            if (positions[row][s] == i) {
                holder = s;
                break;
            }
        const int target = FindEmptySlot(holder);
        if (target < 0 || number == 0) return;
        if (holder >= 0) positions[row][holder] = -1;
        PutIntoSlot(target, number, pitcher);
        GivePosition(target, i);
    };
    switch (command) {
        case LINEUP_DROP_LINEUP: {
            if (r < 0 || r > 9) return;
            if (begin == LINEUP_DRAG_LINEUP) {
                if (sel < 0 || mode == 2) return;
                // In gap mode r counts gaps, and taking the row out shifts the later ones up. Row
                // 2 dropped at 5 goes to row 4, while rows 3 and 4 move up; row 6 dropped at 2
                // goes to row 2.
                const int to = sel > r ? r : r - 1;
                if (to < 0 || to > 8 || to == sel) return;
                const int8_t player = lineup[row][sel], position = positions[row][sel];
                const int step = sel < to ? 1 : -1;
                for (int k = sel; k != to; k += step) {
                    lineup[row][k] = lineup[row][k + step];
                    positions[row][k] = positions[row][k + step];
                }
                lineup[row][to] = player;
                positions[row][to] = position;
            } else if (r > 8) {
                return;
            } else if (begin == LINEUP_DRAG_BENCH || begin == LINEUP_DRAG_PITCHERS) {
                const bool pitcher = begin == LINEUP_DRAG_PITCHERS;
                // The rules of the drag's targets hold for the drop too.
                if (!MayChangeAtBat(r) || (positions[row][r] == 1 && (mode == 1 || pitchermustpitch[team]))) return;
                const int number = RowPlayer(pitcher, benchpitcherrow(pitcher));
                if (number == 0) return;
                PutIntoSlot(r, number, pitcher);
            } else if (begin >= LINEUP_DRAG_POSITION && begin <= LINEUP_DRAG_LAST_POSITION) {
                if (mode == 2 && dhInUse[team] && r == dhslot[team]) {
                    errormessage("Can't drag position to DH slot.  To cancel DH rule drag pitcher's name (from directly below lineup) into a lineup slot");
                    return;
                }
                GivePosition(r, begin - LINEUP_DRAG_POSITION);
            } else if (begin == LINEUP_DRAG_PITCHER_LINE) {
                CancelDh(r, false);
            }
            break;
        }
        case LINEUP_DROP_BENCH:
        case LINEUP_DROP_PITCHERS: {
            const bool pitcher = command == LINEUP_DROP_PITCHERS;
            // Here the row hit names the player coming in, and the thing dragged says where he
            // goes: into a slot, onto the mound or to a position.
            const int number = RowPlayer(pitcher, r);
            if (number == 0) return;
            if (begin == LINEUP_DRAG_LINEUP && sel >= 0 && sel <= 8)
                PutIntoSlot(sel, number, pitcher);
            else if (begin == LINEUP_DRAG_PITCHER_LINE)
                MakeCurrentPitcher(number, pitcher);
            else if (begin >= LINEUP_DRAG_POSITION && begin <= LINEUP_DRAG_LAST_POSITION)
                giveinto(number, pitcher, begin - LINEUP_DRAG_POSITION);
            break;
        }
        case LINEUP_DROP_BENCH_AREA:
        case LINEUP_DROP_PITCHERS_AREA:
            if (begin != LINEUP_DRAG_LINEUP || sel < 0 || sel > 8) return;
            // The player is released while the slot still holds his number. The slot keeps its
            // position, and emptying the one at position 1 leaves the team without a current
            // pitcher.
            ReleasePlayer(lineup[row][sel]);
            lineup[row][sel] = 0;
            if (positions[row][sel] == 1) currentPitcher[team] = -1;
            break;
        case LINEUP_DROP_PITCHER_LINE:
            if (begin != LINEUP_DRAG_BENCH && begin != LINEUP_DRAG_PITCHERS) return;
            MakeCurrentPitcher(RowPlayer(begin == LINEUP_DRAG_PITCHERS, benchpitcherrow(begin == LINEUP_DRAG_PITCHERS)),
                               begin == LINEUP_DRAG_PITCHERS);
            break;
        default: {
            const int i = int(command - LINEUP_DROP_POSITION);
            if (i < 0 || i > 9) return;
            // With the DH in use in mode 2, the pitcher's label acts as the pitcher line. The
            // inner call refills the lists, so this one returns.
            if (i == 1 && mode == 2 && dhInUse[team]) {
                Drop(LINEUP_DROP_PITCHER_LINE, data);
                return;
            }
            if (begin == LINEUP_DRAG_LINEUP) {
                if (sel < 0 || sel > 8) return;
                GivePosition(sel, i);
            } else if (begin == LINEUP_DRAG_BENCH || begin == LINEUP_DRAG_PITCHERS) {
                giveinto(RowPlayer(begin == LINEUP_DRAG_PITCHERS, benchpitcherrow(begin == LINEUP_DRAG_PITCHERS)),
                         begin == LINEUP_DRAG_PITCHERS, i);
            }
            break;
        }
    }
    // Cases that end in a break come here to redraw the lists; the early returns leave the display
    // alone. The pitcher display is renewed only if the current pitcher changed.
    FillLineup();
    FillBench();
    FillPitchers();
    if (currentPitcher[team] != pitcherBefore) ShowPitchers();
}
