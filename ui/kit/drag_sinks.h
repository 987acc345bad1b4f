// The drop targets of the windows that drag players and teams between
// lists: a list's rows (or the gaps between them), marked in exclusive-or
// while the pointer is over them, and a plain rectangle of a window whose
// drag events become the window's commands. Points arrive in the task
// window's coordinates.
#pragma once

#include <cstdint>

#include "platform/pwr/mouse.h"

class UListBox;

// The data of a list's drop command.
struct UListDropData {
    int16_t row;   // the absolute row of the drop
    int32_t data;  // the drag's data value
};

// The data of a rectangle's drop and over commands.
struct URectPointData {
    PWR_CPoint point;  // the pointer as received
    int32_t data;
};

// The data of a rectangle's enter and leave commands.
struct URectAreaData {
    PWR_CRect rect;  // the target area
    int32_t data;
};

class PWR_CWindow;

// The mark of a rectangle's enter and leave commands (data: their
// URectAreaData): a frame a pixel inside the target area, drawn in
// exclusive-or with a pen of all ones, so that the leave drawing takes away
// what the enter drawing showed. penPattern and penWidth are the frame
// pen's.
void UDrawAreaFrame(PWR_CWindow* window, const void* data, int16_t penPattern, int16_t penWidth);

class UListDragSink : public PWR_CDragSink {
public:
    UListDragSink(UListBox* list, long command);
    UListDragSink(const UListDragSink&) = delete;
    UListDragSink& operator=(const UListDragSink&) = delete;

    bool IsOver(const PWR_CPoint& where) override;
    void Enter(PWR_CDragSource* source, const PWR_CPoint& where) override;
    void Over(PWR_CDragSource* source, const PWR_CPoint& where) override;
    void Leave(PWR_CDragSource* source, const PWR_CPoint& where) override;
    void Drop(PWR_CDragSource* source, const PWR_CPoint& where, long data) override;
    PWR_CWindow* GetWindow() const;

    // The row (or gap) under the point: counted from the first visible row
    // when visible is set, else from the top of the content; -1 when the
    // point is over no target.
    short RowAt(const PWR_CPoint& where, short visible);
    // Draws, or (drawn a second time) removes, the mark of a visible row.
    void DrawHighlight(short row);

    UListBox* itsList;
    long itsCommand;
    // Bit n set: row n (0 to 31) takes no drop.
    uint32_t itsExcludedRows = 0;
    // The visible row whose mark is shown, -1 for none.
    int16_t itsHighlight = -1;
    // Set: drops go between rows.
    int16_t itsGapMode = 0;
};

class URectDragSink : public PWR_CDragSink {
public:
    URectDragSink(PWR_CWindow* window, const PWR_CRect& rect, long dropCommand, long enterCommand, long leaveCommand,
                  long overCommand);
    URectDragSink(const URectDragSink&) = delete;
    URectDragSink& operator=(const URectDragSink&) = delete;

    bool IsOver(const PWR_CPoint& where) override;
    void Enter(PWR_CDragSource* source, const PWR_CPoint& where) override;
    void Over(PWR_CDragSource* source, const PWR_CPoint& where) override;
    void Leave(PWR_CDragSource* source, const PWR_CPoint& where) override;
    void Drop(PWR_CDragSource* source, const PWR_CPoint& where, long data) override;
    PWR_CWindow* GetWindow() const { return nullptr; }

    PWR_CWindow* itsWindow;
    PWR_CRect itsRect;
    long itsDropCommand, itsEnterCommand, itsLeaveCommand, itsOverCommand;

private:
    void SendArea(long command, PWR_CDragSource* source);
};
