// The owner-drawn list in its basic form: one text per row, one selection
// bit per row, rows drawn by the list itself on its environment's colours,
// a press selecting the row under it and sending the view's command. The
// report box builds on it.
#pragma once

#include <cstdint>

#include "platform/pwr/scroller.h"
#include "platform/rw/rwbitvec.h"
#include "platform/rw/rwordered.h"

class UListBox : public PWR_CScroller {
    PWR_DECLARE_TYPE();

    static constexpr long kNullCommand = 20003;

    UListBox(PWR_CSubview* enclosure, const PWR_CRect& frame, short multipleSelection);
    ~UListBox() override;

    // rows: PWR_CStringRWC objects copied into the list (null: none). The
    // flags and the last two values are the scroller's.
    virtual short IListBox(RWOrdered* rows, short hScroll, short vScroll, short flag3, long command,
                           long doubleCommand, short flag7, unsigned long flag8);

    virtual void ClearRows();
    virtual void SetRows(RWOrdered* strings);
    virtual unsigned GetRowCount() const;
    // A copy of the row's text; empty out of range.
    virtual PWR_CStringRW GetRowText(int row) const;
    virtual void AddRow(PWR_CStringRW text);
    virtual int GetFirstSelected() const;
    virtual void SelectRow(int row, short on);
    virtual void ClearSelection();

    // Row height and ascent from the environment's font, the scrolling
    // extent from the rows; resize: the frame goes back to the visible
    // height first.
    void UpdateExtent(short resize);
    // The list's frame less its border and scroll bars, in window
    // coordinates.
    PWR_CRect GetClippedFrame() const;
    // Row i's rectangle in window coordinates (scrolled).
    PWR_CRect GetRowRect(int row) const;
    // The row under a window point, or -1.
    int RowAt(const PWR_CPoint& p) const;
    void DrawRow(int row);
    virtual void DrawFocus(short force);

    void Draw(const PWR_CRect* clip) override;
    void DoMouseDown(const PWR_CPoint& p, short button, bool shift, bool control) override;
    void SetFont(const PWR_CFont& font) override;

    int32_t GetRowHeight() const { return itsRowHeight; }

protected:
    // The text and background colours of a row as the list draws it.
    void RowColours(int row, COLOR* text, COLOR* back) const;
    void FillRow(WINDOW win, const PWR_CRect& r, COLOR back) const;

    RWOrdered itsRows;
    RWBitVec itsSelection;
    float itsVisibleHeight = 0;
    int32_t itsRowHeight = 1;
    int32_t itsAscent = 0;
    int32_t itsFocusRow = 0;
    int32_t itsAnchorRow = -1;
    int16_t itsMultipleSelection = 0;
};
