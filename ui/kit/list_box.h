// The owner-drawn list in its basic form: one text per row, one selection
// bit per row, rows painted by the list itself on its environment's
// colours, a press selecting the row under it and sending the view's
// command. The report box builds on it.
//
// Coordinates: the list's "scrolled coordinates" have their origin at the
// top-left of the content; the scrolling origin is the point of the
// content shown at the visible top-left, negated (y is 0 at the top and
// negative when scrolled down). Row i spans y = 2 + i * itsRowHeight to one
// row height further.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/pwr/scroller.h"
#include "platform/rw/rwbitvec.h"
#include "platform/rw/rwordered.h"

class UListBox : public PWR_CScroller {
    PWR_DECLARE_TYPE();

    static constexpr long kNullCommand = 20003;

    UListBox(PWR_CSubview* enclosure, const PWR_CRect& frame, short multipleSelection);
    ~UListBox() override;

    // rows: strings copied into the list (null: none); scroll bars, the
    // view's command and double-click command. 1 on success.
    short IListBox(RWOrdered* rows, short hScroll, short vScroll, short flag3, long command, long doubleCommand,
                   short flag7, unsigned long flag8);

    virtual void DrawFocus(short force);
    virtual void ClearRows();
    virtual void SetRows(RWOrdered* strings);
    virtual unsigned GetRowCount();
    // Empty for a row out of range.
    virtual PWR_CStringRW GetRowText(int row);
    virtual void AddRow(PWR_CStringRW text);
    virtual int GetFirstSelected();
    virtual void SelectRow(int row, short on);
    virtual void ClearSelection();
    // A press in scrolled coordinates.
    virtual void MouseDown(const PWR_CPoint& p, bool shift, bool control);
    // The frame less its 2-unit border and the scroll bars, in window
    // coordinates.
    virtual PWR_CRect GetClippedFrame() const;

    void Draw(const PWR_CRect* clip) override;
    void SetFont(const PWR_CFont& font) override;
    void DoMouseDown(const PWR_CPoint& p, short button, bool shift, bool control) override;
    void ScrollViews(float dx, float dy) override;

    // Reads the font's metrics and sizes the extent to the rows; resize:
    // the frame's height goes back to itsVisibleHeight first.
    void UpdateExtent(short resize);
    void DrawRow(int row);
    PWR_CPoint GetScrollingOrigin() const { return itsOrigin; }
    // Row i's rectangle in window coordinates.
    PWR_CRect RowRect(int row) const;
    // The row under a point in scrolled coordinates, -1 for none.
    int RowAt(const PWR_CPoint& p) const;
    void RowColors(int row, COLOR* text, COLOR* back);
    // Paints one row rectangle (already cut to what may be painted) in the
    // colours with the text.
    void PaintRow(const PWR_CRect& rect, const PWR_CRect& row, COLOR text, COLOR back, const char* str);

    std::unique_ptr<RWOrdered> itsRows;
    RWBitVec itsSelection;
    float itsVisibleHeight = 0;
    int32_t itsRowHeight = 1;
    int32_t itsAscent = 0;
    int32_t itsFocusRow = 0;
    int32_t itsAnchorRow = -1;
    int16_t itsMultipleSelection = 0;
    PWR_CPoint itsOrigin;
    float itsVirtualWidth = 0, itsVirtualHeight = 0;
};
