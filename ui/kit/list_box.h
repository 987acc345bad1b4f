// The owner-drawn list of nearly every screen: one text per row drawn as
// it stands (screens align columns with blanks and a fixed-pitch font),
// one selection bit per row, red, blue and magenta row marks, and commands
// to its window on click, double click and at the start of a drag of the
// selection. It scrolls by whole rows.
//
// Coordinates: the list's "scrolled coordinates" have their origin at the
// top-left of the content; the scrolling origin is the point of the
// content shown at the visible top-left, negated (y is 0 at the top and
// negative when scrolled down). Row i spans y = 2 + i * itsRowHeight to one
// row height further.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pwr/font.h"
#include "platform/pwr/scroller.h"
#include "platform/rw/rwbitvec.h"
#include "platform/rw/rwordered.h"
#include "ui/kit/kit_commands.h"

class UListBox : public PWR_CScroller {
    PWR_DECLARE_TYPE();

    // The null command: a list whose select command is this starts no drag.
    static constexpr long kNullCommand = UCMD_NULL;

    UListBox(PWR_CSubview* enclosure, const PWR_CRect& frame, short multipleSelection);
    ~UListBox() override;

    // The initialiser every screen calls after construction: rows (copied,
    // may be null), scroll bars, the scroller's border flag, the view's
    // command and double-click command, thumb tracking and a value the
    // framework does not use. 1 on success.
    short IListBox(RWOrdered* rows, short hScroll, short vScroll, short flag3, long command, long doubleCommand,
                   short flag7, unsigned long flag8);

    // ---- the list's own operations
    virtual long GetSelectCommand();
    virtual void SetSelectCommand(long command);
    // The focus rectangle on the focus row while the list is active; with
    // force, an inactive list repaints the focus row (removing the mark).
    virtual void DrawFocus(short force);
    virtual void ClearRows();
    // Replaces the rows by copies of the collection's strings.
    virtual void SetRows(RWOrdered* strings);
    // Replaces the rows by the texts, through SetRows.
    void SetRowTexts(const std::vector<std::string>& texts);
    virtual unsigned GetRowCount();
    // The first row whose text equals text exactly, -1 when none.
    virtual int FindRow(const PWR_CStringRW& text);
    // Empty for a row out of range.
    virtual PWR_CStringRW GetRowText(int row);
    virtual void SetRowText(int row, PWR_CStringRW text);
    virtual void AddRow(PWR_CStringRW text);
    // Scrolls the row into view (first or last visible).
    virtual void ScrollToRow(int row);
    virtual int GetSelectedCount();
    virtual int GetFirstSelected();
    virtual std::vector<int> GetSelectedRows();
    // Sets or clears one row's bit (never others, sends nothing).
    virtual void SelectRow(int row, short on);
    virtual void SelectAll();
    virtual void ClearSelection();
    virtual short GetFitToRows();
    virtual void SetFitToRows(short on);

    // ---- input, in scrolled coordinates (the framework's mouse calls
    // arrive in window coordinates and are converted)
    virtual void MouseDown(const PWR_CPoint& p, bool shift, bool control);
    virtual void MouseMove(const PWR_CPoint& p, bool shift, bool control);
    virtual void MouseUp(const PWR_CPoint& p, bool shift, bool control);
    virtual void MouseDouble(const PWR_CPoint& p, bool shift, bool control);
    virtual void Key(const PWR_CKey& key);
    // Vertical scroll requests (SC_LINE_UP .. SC_THUMBTRACK; position in rows).
    virtual void VScroll(int control, float position);
    // The frame less its 2-unit border and the scroll bars, in window
    // coordinates, within the enclosure's.
    virtual PWR_CRect GetClippedFrame() const;
    // The scrollable extent, at least the usable area.
    virtual void SetVirtualFrame(float width, float height);
    // Horizontal bar in units, vertical bar in rows.
    virtual void AdjustScrollBars();

    // ---- framework operations
    void Activate() override;
    void Deactivate() override;
    void Draw(const PWR_CRect* clip) override;
    void Size(const PWR_CRect& frame) override;
    void SetFont(const PWR_CFont& font) override;
    void DoMouseDown(const PWR_CPoint& p, short button, bool shift, bool control) override;
    void DoMouseUp(const PWR_CPoint& p, short button, bool shift, bool control) override;
    void DoMouseMove(const PWR_CPoint& p, short button, bool shift, bool control) override;
    void DoMouseDouble(const PWR_CPoint& p, short button, bool shift, bool control) override;
    void DoKey(const PWR_CKey& key) override;
    void ScrollBarUsed(PWR_NScrollBar* bar, int what, int pos) override;

    // ---- non-virtual helpers
    // Reads the font's metrics, sizes the extent and scroll bars to the rows
    // and keeps the scrolling origin inside; resize: the frame's height goes
    // back to itsVisibleHeight first.
    void UpdateExtent(short resize);
    // One red row (-1: none); the old and new rows are redrawn.
    void SetRedRow(int row);
    // The caller redraws after these.
    void SetBlueRows(const RWBitVec& rows);
    void SetRedRows(const RWBitVec& rows);
    int GetFirstVisibleRow();
    int GetLastSelected();
    // A hash of the rows' texts (the undo manager checks that a list still
    // holds what it recorded).
    uint32_t GetRowsHash();
    // Repaints one row (a row at or beyond the count is painted blank).
    void DrawRow(int row);
    // Scrolls the row into view as ScrollToRow does and paints it at once,
    // for a row just added while a long task runs (no event loop turns
    // meanwhile). The rows that stay in view are moved on the screen as they
    // stand (one scroll of their rectangle); only the rows the move uncovers
    // and the row itself are painted, by one update of just that part.
    // Unlike ScrollToRow nothing is painted before the scroll and nothing is
    // left queued after.
    void ShowRowNow(int row);
    // Shown again: the bars are told the values they missed while hidden.
    void Show() override;
    void SetFocusRow(int row);
    // During a press: scrolls when the pointer (relative to the visible
    // top-left) is outside the inner frame.
    void AutoScrollTo(PWR_CPoint p);
    PWR_CPoint GetScrollingOrigin() const { return itsOrigin; }
    // Applies the origin, kept inside the extent; redraws when it moved.
    void SetScrollingOrigin(PWR_CPoint origin);
    // Row i's rectangle in window coordinates (full width of the extent).
    PWR_CRect RowRect(int row) const;
    // The part of the window a paint of row i covers: its rectangle carried
    // on to the right edge of the inner frame. The extent ends two units
    // short of that edge when no row is wider than the list, and a longer
    // text painted there before (the extent was wider then) must not stay.
    PWR_CRect RowPaintRect(int row) const;
    // The row under a point in scrolled coordinates, -1 for none.
    int RowAt(const PWR_CPoint& p) const;
    // The first and last rows a paint of the area (window coordinates)
    // touches, last < first when none; reach: the last row place it
    // touches, rows or not (the filler below the rows paints to it).
    void RowsWithin(const PWR_CRect& area, int& first, int& last, int& reach);
    // The colours of a row: text and background.
    void RowColors(int row, COLOR* text, COLOR* back);
    // Paints one row rectangle (already cut to what may be painted) in the
    // colours with the text, in the list's font.
    void PaintRow(const PWR_CRect& rect, const PWR_CRect& row, COLOR text, COLOR back, const char* str);
    // Paints row's part `painted` (cut to what may be painted; the font
    // set) as DrawRow shows it: the list's row colours and text. A list
    // that draws its rows otherwise paints them here as its Draw does, so
    // that a row repainted alone looks as it does in a whole repaint.
    virtual void PaintRowContent(int row, const PWR_CRect& painted);
    // The usable width and height: up to the bars' inner edges.
    float UsableWidth() const;
    float UsableHeight() const;

    // ---- fields
    std::unique_ptr<RWOrdered> itsRows;
    RWBitVec itsSelection;
    std::unique_ptr<RWBitVec> itsBlueRows;
    std::unique_ptr<RWBitVec> itsRedRows;
    long itsSelectCommand = kNullCommand;
    float itsVisibleHeight = 0;
    int32_t itsRowHeight = 1;
    int32_t itsAscent = 0;
    int32_t itsFocusRow = 0;
    int32_t itsAnchorRow = -1;
    int32_t itsRedRow = -1;
    int16_t itsFitToRows = 0;
    int16_t itsMultipleSelection = 0;
    int16_t itsTracking = 0;
    int16_t itsPaintState = 0;
    int16_t itsDoubleClicked = 0;

    // Each row's measured width (-1: not measured yet), in the window and
    // font they were measured with. The extent's width is the widest: a
    // row added is measured once, not every row again each time one comes.
    std::vector<int32_t> itsRowWidths;
    WINDOW itsWidthsWindow = NULL_WIN;
    PWR_CFont itsWidthsFont;

    // The scroller's part as this framework keeps it for the list.
    PWR_CPoint itsOrigin;
    float itsVirtualWidth = 0, itsVirtualHeight = 0;
    float itsHLineIncrement = 1, itsVLineIncrement = 1, itsVPageIncrement = 1;
    int16_t itsBorder = 0;
    int16_t itsThumbTracking = 1;

private:
    // What each bar was last told (nothing while the list is hidden, as a
    // box that only collects report text is). Every value the display is
    // told makes it repaint the bar and the window beneath, so a value the
    // bar already holds is not sent again. The position is forgotten when
    // the bar is used (the display then moved it itself), all of it when
    // the bar is made anew or is another control.
    struct SentBar {
        WINDOW control = NULL_WIN;
        int maximum = -1, position = -1, proportion = -1;
    };
    SentBar itsSentH, itsSentV;

    // Tells one bar its range, position and proportion, each only when it
    // differs from what the bar holds (after a new range, the position it
    // was told kept within that range).
    void SendBar(PWR_NScrollBar* bar, int type, SentBar* sent, int maximum, int position, int proportion);
    // The shift, control and plain parts of MouseDown.
    void ShiftPress(int row);
    void SetHighlightRange(int from, int to);
    void SendCommand(long command);
    void ReleasePointer();
    // The widest row's width in the window's current font (set by the
    // caller), measuring only the rows not measured yet.
    float WidestRow(WINDOW win);
    // The scrolling origin that brings the row into view (the current one
    // when it is in view or out of range).
    PWR_CPoint OriginShowing(int row);
    void PlaceBarsInside();
    bool OldStyle() const;
};

// Replaces the list's rows by the texts and redraws it.
void showrowtexts(UListBox* list, const std::vector<std::string>& rows);
