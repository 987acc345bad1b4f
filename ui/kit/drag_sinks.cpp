/*
 * Turns a drag over a list or a rectangle into marks on the screen and commands to the owning
 * window. Both sinks bring the task window's point into their own window before testing it. The
 * list sink finds the row under the pointer, keeps the shown mark in itsHighlight between Enter,
 * Over and Leave, and sends its command at the drop. The rectangle sink draws nothing itself: its
 * events go out as commands, and UDrawAreaFrame can draw the frame for them.
 */
#include "ui/kit/drag_sinks.h"
#include "ui/kit/colours.h"

#include <cmath>

#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/list_box.h"

namespace {

constexpr long kDragSinksNullCommand = UListBox::kNullCommand;

// A point of the task window in window w's coordinates.
PWR_CPoint from_task(PWR_CWindow* w, const PWR_CPoint& where) {
    // With a null or dead window, or no task window, the point comes back unchanged, so the
    // callers check the window themselves.
    PWR_CWindow* task = PWR_CObjectRWC::GetG()->GetTaskWin();
    if (!w || !w->IsAlive() || !task) return where;
    PNT p = where.ToPNT();
    xvt_vobj_translate_points(task->GetXVTWindow(), w->GetXVTWindow(), &p, 1);
    return PWR_CPoint(p);
}

bool inside_with_edges(const PWR_CRect& r, const PWR_CPoint& p) {
    return p.x >= r.Left() && p.x <= r.Right() && p.y >= r.Top() && p.y <= r.Bottom();
}

int32_t data_of(PWR_CDragSource* source) { return source ? int32_t(source->GetData()) : 0; }

}  // namespace

// ------------------------------------------------------------ list sink

UListDragSink::UListDragSink(UListBox* list, long command) : PWR_CDragSink(list), itsList(list), itsCommand(command) {}

PWR_CWindow* UListDragSink::GetWindow() const { return itsList ? itsList->GetCWindow() : nullptr; }

bool UListDragSink::IsOver(const PWR_CPoint& where) {
    PWR_CWindow* w = GetWindow();
    if (!w || !itsList->IsShown()) return false;
    return inside_with_edges(itsList->GetClippedFrame(), from_task(w, where));
}

// The distance below the frame's top, divided by the row height, gives the row. With rows 16 high,
// 40 pixels down is row 2; gap mode adds half a row, so 48 / 16 gives gap 3, the one below row 2.
short UListDragSink::RowAt(const PWR_CPoint& where, short visible) {
    PWR_CWindow* w = GetWindow();
    if (!w) return -1;
    const int rh = itsList->itsRowHeight;
    const int count = int(itsList->GetRowCount());
    int d = int(std::trunc(from_task(w, where).y - itsList->GetFrame().Top()));
    if (itsGapMode) d += rh / 2;
    const int row = d / rh;
    // Five rows have six gaps, 0 to 5, the last one after the final row.
    if (row < 0 || row >= count + (itsGapMode ? 1 : 0)) return -1;
    // The mask has 32 bits and a longer shift is undefined, so rows from 32 on skip it.
    if (row < 32 && (itsExcludedRows >> row & 1u)) return -1;
    if (itsList->itsRedRow >= 0) {
        // Only the red row takes the drop.
        const int base = visible ? itsList->GetFirstVisibleRow() : 0;
        if (base + row != itsList->itsRedRow) return -1;
    }
    return short(row);
}

void UListDragSink::Enter(PWR_CDragSource*, const PWR_CPoint&) { itsHighlight = -1; }

void UListDragSink::Over(PWR_CDragSource*, const PWR_CPoint& where) {
    const short row = RowAt(where, 1);
    // Drawing the mark of an unchanged row again would remove it. On a change the old mark goes
    // first; DrawHighlight ignores -1.
    if (row == itsHighlight) return;
    DrawHighlight(itsHighlight);
    DrawHighlight(row);
    itsHighlight = row;
}

void UListDragSink::Leave(PWR_CDragSource*, const PWR_CPoint&) {
    DrawHighlight(itsHighlight);
    itsHighlight = -1;
}

// With rows 16 high and an origin of -48, a pointer 20 pixels below the top counts as 68, which is
// row 4, already absolute.
void UListDragSink::Drop(PWR_CDragSource*, const PWR_CPoint& where, long data) {
    if (itsCommand == kDragSinksNullCommand) return;
    // The scrolling origin is negative when scrolled down: taking it off
    // counts the rows above the visible ones.
    const short row = RowAt(where - itsList->GetScrollingOrigin(), 0);
    if (row < 0) return;
    if (PWR_CWindow* w = GetWindow()) {
        // The data lives on the stack until DoCommand returns, so a handler that needs it later
        // must copy it.
        UListDropData drop{row, int32_t(data)};
        w->DoCommand(itsCommand, &drop);
    }
}

// The list's frame, row height and row count must be the same at both drawings, or the second does
// not cancel the first.
void UListDragSink::DrawHighlight(short row) {
    PWR_CWindow* w = GetWindow();
    if (row < 0 || !w || !w->IsAlive()) return;
    const WINDOW win = w->GetXVTWindow();
    const float rh = float(itsList->itsRowHeight);
    const int count = int(itsList->GetRowCount());
    PWR_CRect r = itsList->GetClippedFrame();
    r.Top(r.Top() + float(row) * rh);
    r.Bottom(r.Top() + rh);
    if (itsGapMode) {
        // The gap mark is two pixels high. With five rows of 16, gap 0 spans 0 to 2, gap 3
        // straddles its boundary at 47 to 49, and gap 5 is lifted to 78 to 80 to stay within the
        // last row.
        if (row == count)
            r.Top(r.Top() - 2);
        else if (row > 0 && row < count)
            r.Top(r.Top() - 1);
        r.Bottom(r.Top() + 2);
    }
    // Exclusive-or with a pen of all ones inverts what lies beneath, so
    // that drawing the same mark again removes it (with a black pen
    // exclusive-or would change nothing).
    const PWR_CEnvironment env(kWhite, kBlack, kWhite, PAT_HOLLOW, kWhite, PAT_SOLID, 1,
                               PWR_CObjectRWC::GetG()->GetSTDFont(), M_XOR, P_SOLID, FALSE, kWhite, kBlack, kWhite,
                               kWhite);
    env.Apply(win);
    RCT everywhere = PWR_CObjectRWC::GetG()->GetMAXRect().ToRCT();
    xvt_dwin_set_clip(win, &everywhere);
    RCT outer = r.ToRCT();
    xvt_dwin_draw_rect(win, &outer);
    r.Inflate(-1, -1);
    RCT inner = r.ToRCT();
    xvt_dwin_draw_rect(win, &inner);
    // The window's next drawing finds the plain mode again.
    DRAW_CTOOLS t = env.GetDrawTools();
    t.mode = M_COPY;
    xvt_dwin_set_draw_ctools(win, &t);
    xvt_dwin_set_clip(win, nullptr);
}

// ------------------------------------------------------------ rect sink

void UDrawAreaFrame(PWR_CWindow* window, const void* data, int16_t penPattern, int16_t penWidth) {
    // data is cast without a check, so it must be a URectAreaData, not the point data of a drop or
    // over command.
    if (!data || !window || !window->IsAlive()) return;
    PWR_CRect r = static_cast<const URectAreaData*>(data)->rect;
    r.Inflate(-1, -1);
    const PWR_CEnvironment env(kWhite, kBlack, kWhite, PAT_HOLLOW, kWhite, penPattern, penWidth,
                               PWR_CObjectRWC::GetG()->GetSTDFont(), M_XOR, P_SOLID, FALSE, kWhite, kBlack, kWhite,
                               kWhite);
    const WINDOW win = window->GetXVTWindow();
    env.Apply(win);
    RCT rect = r.ToRCT();
    xvt_dwin_draw_rect(win, &rect);
    DRAW_CTOOLS t = env.GetDrawTools();
    t.mode = M_COPY;
    xvt_dwin_set_draw_ctools(win, &t);
}

URectDragSink::URectDragSink(PWR_CWindow* window, const PWR_CRect& rect, long dropCommand, long enterCommand,
                             long leaveCommand, long overCommand)
    : itsWindow(window),
      itsRect(rect),
      itsDropCommand(dropCommand),
      itsEnterCommand(enterCommand),
      itsLeaveCommand(leaveCommand),
      itsOverCommand(overCommand) {}

bool URectDragSink::IsOver(const PWR_CPoint& where) {
    if (!itsWindow || !itsWindow->IsAlive()) return false;
    return inside_with_edges(itsRect, from_task(itsWindow, where));
}

void URectDragSink::Drop(PWR_CDragSource*, const PWR_CPoint& where, long data) {
    if (itsDropCommand == kDragSinksNullCommand || !itsWindow) return;
    // The point goes out as it came, in the task window's coordinates, while itsRect is in the
    // window's own.
    URectPointData d{where, int32_t(data)};
    itsWindow->DoCommand(itsDropCommand, &d);
}

void URectDragSink::Over(PWR_CDragSource* source, const PWR_CPoint& where) {
    if (itsOverCommand == kDragSinksNullCommand || !itsWindow) return;
    URectPointData d{where, data_of(source)};
    itsWindow->DoCommand(itsOverCommand, &d);
}

void URectDragSink::Enter(PWR_CDragSource* source, const PWR_CPoint&) { SendArea(itsEnterCommand, source); }
void URectDragSink::Leave(PWR_CDragSource* source, const PWR_CPoint&) { SendArea(itsLeaveCommand, source); }

// Enter and leave send the same rectangle, which lets UDrawAreaFrame, called for both with the
// same pen, erase its own frame.
void URectDragSink::SendArea(long command, PWR_CDragSource* source) {
    if (command == kDragSinksNullCommand || !itsWindow) return;
    URectAreaData d{itsRect, data_of(source)};
    itsWindow->DoCommand(command, &d);
}
