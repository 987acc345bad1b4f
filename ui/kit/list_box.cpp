/*
 * Draws and runs a scrolling list of text rows on top of the framework's scroller. itsRows owns
 * the row strings; itsSelection and itsRowWidths are indexed the same way, so a change of rows has
 * to keep the three in step. Such changes go through UpdateExtent, which measures the font and the
 * rows, clamps itsOrigin (0 or negative) and tells the scroll bars. Mouse events are turned into
 * list coordinates, change the focus, the anchor and the selection, and end in a command. Painting
 * goes row by row through RowColors and PaintRow, with the focus mark added last.
 */
#include "ui/kit/list_box.h"
#include "ui/kit/colours.h"

#include <algorithm>
#include <cmath>

#include "host/globals.h"
#include "platform/pwr/window.h"
#include "platform/win/win.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/layout.h"

PWR_DEFINE_TYPE_ID(UListBox, 21000, &PWR_CScroller::TypeInfo())

namespace {

constexpr int kUp = 301, kDown = 302, kRight = 303, kLeft = 304, kPageUp = 305, kPageDown = 306, kListBoxHome = 309,
              kListBoxEnd = 310;
// The system colour indexes of highlighted text and its background.
constexpr long kListBoxHighlightText = 4, kHighlight = 5;

// Null when the entry is not a string, so callers test the result. The index has to be in range
// already.
const RWCString* text_of(const RWOrdered& rows, int i) {
    return dynamic_cast<const RWCString*>(rows.at(size_t(i)));
}

// A missing or empty vector marks no row; the length is tested so that an empty one is not asked
// for a bit.
bool marked(const std::unique_ptr<RWBitVec>& v, int row) { return v && v->length() > 0 && v->testBit(size_t(row)); }

}  // namespace

UListBox::UListBox(PWR_CSubview* enclosure, const PWR_CRect& frame, short multipleSelection)
    : PWR_CScroller(enclosure, frame),
      itsRows(std::make_unique<RWOrdered>()),
      itsVisibleHeight(frame.Height()),
      itsMultipleSelection(multipleSelection ? 1 : 0) {
    PWR_CEnvironment env = GetEnvironment();
    if (OldStyle())
        env.SetColor(kWhite, kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack);
    else
        env.SetColor(bgcolor, txcolor, bgcolor, txcolor, kWhite, kBlack, kWhite, kBlack);
    SetEnvironment(env);
    // Measures the font at once, since the row height is a divisor in most of the geometry below.
    UpdateExtent(1);
}

UListBox::~UListBox() {
    // RWOrdered holds bare pointers, so the strings have to be deleted explicitly.
    if (itsRows) itsRows->clearAndDestroy();
}

bool UListBox::OldStyle() const { return option.byte(opts::kOldStyle) != 0; }

// Second step of the set-up, after the constructor. The given rows are copied, and null leaves the
// present ones. Blue and red marks set earlier are dropped.
short UListBox::IListBox(RWOrdered* rows, short hScroll, short vScroll, short flag3, long command, long doubleCommand,
                         short flag7, unsigned long /*flag8*/) {
    if (!OldStyle()) {
        PWR_CEnvironment env = GetEnvironment();
        env.SetColorOf(true, PWR_CEnvironment::BACK, bgcolor);
        env.SetColorOf(false, PWR_CEnvironment::BACK, 0xFFFFFFFF);
        SetEnvironment(env);
    }
    if (rows) SetRows(rows);
    SetCommand(command);
    SetDoubleCommand(doubleCommand);
    itsBlueRows.reset();
    itsRedRows.reset();
    // The framework's part: the bars, the border and thumb tracking; the
    // line increments are 1 unit across and 12 down until the extent
    // counts the vertical one in rows.
    PWR_CScroller::IScroller(hScroll != 0, vScroll != 0, 0, 0);
    // The bars must be in their final place before UpdateExtent runs, because UsableWidth and
    // UsableHeight read their edges.
    PlaceBarsInside();
    itsBorder = flag3 ? 1 : 0;
    itsThumbTracking = flag7 ? 1 : 0;
    itsHLineIncrement = 1.0f;
    itsVLineIncrement = 12.0f;
    itsVisibleHeight = GetFrame().Height();
    UpdateExtent(1);
    return 1;
}

// ------------------------------------------------------------ accessors

long UListBox::GetSelectCommand() { return itsSelectCommand; }
void UListBox::SetSelectCommand(long command) { itsSelectCommand = command; }
unsigned UListBox::GetRowCount() { return unsigned(itsRows->entries()); }
short UListBox::GetFitToRows() { return itsFitToRows; }

// Turned on, this trims the part row at the bottom at once. Turned off, the frame stays as it is,
// since Size gets the current frame.
void UListBox::SetFitToRows(short on) {
    itsFitToRows = on;
    Size(GetFrame());
}

// Gives the first row whose text is equal, case included, or -1.
int UListBox::FindRow(const PWR_CStringRW& text) {
    for (int i = 0; i < int(GetRowCount()); ++i)
        if (const RWCString* s = text_of(*itsRows, i); s && s->length() == text.length() && *s == text) return i;
    return -1;
}

// A row out of range gives an empty text, the same as a row that is empty.
PWR_CStringRW UListBox::GetRowText(int row) {
    if (row < 0 || row >= int(GetRowCount())) return PWR_CStringRW();
    const RWCString* s = text_of(*itsRows, row);
    return s ? PWR_CStringRW(*s) : PWR_CStringRW();
}

// Replaces the string in place, so the row keeps its number and its selection bit. The extent is
// brought up to date before the row is drawn, because a changed width can move the origin.
void UListBox::SetRowText(int row, PWR_CStringRW text) {
    if (row < 0 || row >= int(GetRowCount())) return;
    delete itsRows->removeAt(size_t(row));
    itsRows->insertAt(size_t(row), new PWR_CStringRWC(text));
    // A width of -1 means not measured: WidestRow then measures this one row again and keeps the
    // others.
    if (size_t(row) < itsRowWidths.size()) itsRowWidths[size_t(row)] = -1;
    UpdateExtent(0);
    DrawRow(row);
}

void UListBox::AddRow(PWR_CStringRW text) {
    itsRows->append(new PWR_CStringRWC(text));
    // The selection needs a bit for the new row before anything draws it: RowColors tests that bit
    // for each row below the row count.
    itsSelection.resize(itsRows->entries());
    UpdateExtent(0);
    DrawRow(int(GetRowCount()) - 1);
}

// The widths, the selection and the red row all refer to row numbers, so they go with the rows.
// UpdateExtent then brings a scrolled origin back to the top.
void UListBox::ClearRows() {
    itsRows->clearAndDestroy();
    itsRowWidths.clear();
    itsSelection.resize(0);
    itsRedRow = -1;
    UpdateExtent(0);
    Invalidate();
}

void UListBox::SetRowTexts(const std::vector<std::string>& texts) {
    RWOrdered strings;
    for (const std::string& t : texts) strings.append(new PWR_CStringRWC(RWCString(t)));
    SetRows(&strings);
    // SetRows has made its own copies, so the temporary strings are destroyed here.
    strings.clearAndDestroy();
}

// Copies each string, so the caller keeps its collection and must destroy it itself. Null leaves
// the list empty. The argument must not be the list's own collection, which is emptied first.
void UListBox::SetRows(RWOrdered* strings) {
    itsRows->clearAndDestroy();
    itsRowWidths.clear();
    // Taken down to length 0 before it grows again below, so that old bits do not carry over to
    // the new rows.
    itsSelection.resize(0);
    if (strings)
        for (size_t i = 0; i < strings->entries(); ++i) {
            // Anything but a string counts as an empty row.
            const RWCString* s = dynamic_cast<const RWCString*>(strings->at(i));
            itsRows->append(new PWR_CStringRWC(s ? *s : RWCString()));
        }
    itsSelection.resize(itsRows->entries());
    UpdateExtent(0);
    Invalidate();
}

int UListBox::GetSelectedCount() { return int(itsSelection.count()); }

int UListBox::GetFirstSelected() {
    size_t i = itsSelection.firstTrue();
    // RW_NPOS means that no bit is set; callers get -1 instead.
    return i == RW_NPOS ? -1 : int(i);
}

int UListBox::GetLastSelected() {
    size_t i = itsSelection.lastTrue();
    return i == RW_NPOS ? -1 : int(i);
}

std::vector<int> UListBox::GetSelectedRows() {
    std::vector<int> rows;
    // A starting capacity, not a limit. The rows come out in ascending order.
    rows.reserve(64);
    for (size_t i = 0; i < itsSelection.length(); ++i)
        if (itsSelection.testBit(i)) rows.push_back(int(i));
    return rows;
}

// A checksum that depends on the order of the characters. Row boundaries are not mixed in, so the
// rows "ab", "c" and the rows "a", "bc" give the same value. For one row "A" (65): h becomes 65,
// is odd, turns into 0x14041 and is shifted to 0xA020.
uint32_t UListBox::GetRowsHash() {
    uint32_t h = 0;
    for (int i = 0; i < int(GetRowCount()); ++i) {
        const RWCString* s = text_of(*itsRows, i);
        if (!s) continue;
        for (size_t k = 0; k < s->length(); ++k) {
            h ^= uint32_t(int32_t(static_cast<signed char>(s->data()[k])));
            if (h & 1u) h ^= 0x14000u;
            h >>= 1;
        }
    }
    return h;
}

// ------------------------------------------------------------ selection

void UListBox::SelectRow(int row, short on) {
    if (row < 0 || size_t(row) >= itsSelection.length()) return;
    // A row already in the wanted state is not painted again, which keeps SetHighlightRange cheap
    // during a drag.
    if (itsSelection.testBit(size_t(row)) == (on != 0)) return;
    if (!on) {
        itsSelection.clearBit(size_t(row));
        DrawRow(row);
        return;
    }
    itsSelection.setBit(size_t(row));
    // Outside a mouse drag the focus follows the selection only when the focus row is itself
    // unselected. With the focus on unselected row 3, selecting 7 moves the focus to 7 and scrolls
    // there; selecting 9 next leaves it on 7. During a drag the mouse handlers move the focus
    // themselves.
    if (row == itsFocusRow || (!itsTracking && !itsSelection.testBit(size_t(itsFocusRow)))) {
        SetFocusRow(row);
        ScrollToRow(row);
    }
    // The fresh paint wipes the focus mark SetFocusRow may have drawn, and DrawRow puts it back
    // once.
    DrawRow(row);
}

// One request to repaint instead of a DrawRow for each row; focus and scroll position stay, and no
// command is sent.
void UListBox::SelectAll() {
    itsSelection.setAll();
    Invalidate();
}

void UListBox::ClearSelection() {
    for (size_t i = 0; i < itsSelection.length(); ++i)
        if (itsSelection.testBit(i)) {
            itsSelection.clearBit(i);
            DrawRow(int(i));
        }
}

// Selects the rows between the two ends, given in either order, and deselects the others: 5 and 2
// select rows 2 to 5. The upper end needs no limit because the loop stops at the last row.
void UListBox::SetHighlightRange(int from, int to) {
    int lo = std::max(0, std::min(from, to)), hi = std::max(from, to);
    for (int i = 0; i < int(GetRowCount()); ++i) SelectRow(i, short(i >= lo && i <= hi));
}

// A row out of range becomes -1, which means no red row; DrawRow ignores it. Both the old and the
// new row are painted, as both change colour.
void UListBox::SetRedRow(int row) {
    if (row < 0 || row >= int(GetRowCount())) row = -1;
    if (row == itsRedRow) return;
    int old = itsRedRow;
    itsRedRow = row;
    DrawRow(old);
    DrawRow(row);
}

// The vector is copied and nothing is repainted here: new marks show when the rows are next
// painted. The same holds for SetRedRows.
void UListBox::SetBlueRows(const RWBitVec& rows) { itsBlueRows = std::make_unique<RWBitVec>(rows); }
void UListBox::SetRedRows(const RWBitVec& rows) { itsRedRows = std::make_unique<RWBitVec>(rows); }

void UListBox::SetFocusRow(int row) {
    if (row < 0 || row == itsFocusRow) return;
    int old = itsFocusRow;
    // Changed before the drawing, so that DrawRow paints the old row without the mark and
    // DrawFocus puts it on the new one. The caller keeps the row below the row count.
    itsFocusRow = row;
    DrawRow(old);
    DrawFocus(1);
}

// ------------------------------------------------------------- geometry

float UListBox::UsableWidth() const {
    PWR_NScrollBar* v = GetVScrollBar();
    return v ? v->GetFrame().Left() - GetFrame().Left() : GetFrame().Width();
}

float UListBox::UsableHeight() const {
    PWR_NScrollBar* h = GetHScrollBar();
    return h ? h->GetFrame().Top() - GetFrame().Top() : GetFrame().Height();
}

// The row's place in the window, not clipped, with a margin of 2 units. With the frame's top at
// 100, an origin of -30 and rows 15 high, row 3 runs from 100 - 30 + 2 + 45 = 117 to 132.
PWR_CRect UListBox::RowRect(int row) const {
    const PWR_CRect& f = GetFrame();
    float left = f.Left() + itsOrigin.x, top = f.Top() + itsOrigin.y + 2 + float(row) * float(itsRowHeight);
    return PWR_CRect(left + 2, top, left + itsVirtualWidth - 2, top + float(itsRowHeight));
}

// RowRect stops 2 units short of the extent's right side; widening it to the clipped frame keeps
// an unpainted strip from showing beside the vertical bar.
PWR_CRect UListBox::RowPaintRect(int row) const {
    PWR_CRect r = RowRect(row);
    r.Right(std::max(r.Right(), GetClippedFrame().Right()));
    return r;
}

// Takes a point in list coordinates, with the frame's corner and the origin already removed. With
// rows 15 high, y = 16 is row 0 and y = 17 is row 1. Gives -1 off the rows.
int UListBox::RowAt(const PWR_CPoint& p) const {
    int row = (int(std::trunc(p.y)) - 2) / itsRowHeight;
    // Truncation toward zero puts the first two units above row 0 into it;
    // the border is no row.
    if (p.y < 2 || row < 0 || row >= int(itsRows->entries())) return -1;
    return row;
}

// Gives the rows an area touches: last stops at the final row, while reach counts on into the
// empty space below. For 3 rows 15 high and an area from 0 to 96 in list coordinates, first is 0,
// last 2 and reach 6. No row is touched when last is below first.
void UListBox::RowsWithin(const PWR_CRect& area, int& first, int& last, int& reach) {
    const float rh = float(itsRowHeight);
    const float top = area.Top() - GetFrame().Top() - itsOrigin.y;
    const float bottom = area.Bottom() - GetFrame().Top() - itsOrigin.y;
    const int count = int(GetRowCount());
    first = std::max(0, int(std::trunc((top - 2) / rh)));
    reach = int(std::trunc((bottom - 4) / rh));
    last = std::min(count - 1, reach);
}

// The part rows may be painted in: inside the 2 units kept for the border, short of the bars, and
// within the enclosing view.
PWR_CRect UListBox::GetClippedFrame() const {
    PWR_CRect r = GetFrame();
    r.Inflate(-2, -2);
    if (PWR_NScrollBar* v = GetVScrollBar()) r.Right(std::min(r.Right(), v->GetFrame().Left()));
    if (PWR_NScrollBar* h = GetHScrollBar()) r.Bottom(std::min(r.Bottom(), h->GetFrame().Top()));
    if (PWR_CSubview* e = GetEnclosure()) r = r & e->GetFrame();
    return r;
}

void UListBox::PlaceBarsInside() {
    // The framework has just made or sized the bars and told them values
    // of its own.
    itsSentH = itsSentV = SentBar{};
    if (PWR_NScrollBar* v = GetVScrollBar()) {
        PWR_CRect r = v->GetFrame();
        r.Inflate(-2, -2);
        // Keeps the bar's width while moving it 2 units in from the edge: a bar from 184 to 200
        // shrinks to 186 to 198, then becomes 182 to 198. The horizontal bar's height is kept the
        // same way.
        r.Left(r.Left() - 4);
        v->Size(r);
    }
    if (PWR_NScrollBar* h = GetHScrollBar()) {
        PWR_CRect r = h->GetFrame();
        r.Inflate(-2, -2);
        r.Top(r.Top() - 4);
        h->Size(r);
    }
}

// Remembers the height asked for before trimming it, so that another font can start from the full
// height again. With a height of 100 and rows 15 high, 96 units remain inside the margins; 96 % 15
// = 6 is cut, leaving a frame of 94.
void UListBox::Size(const PWR_CRect& frame) {
    itsVisibleHeight = frame.Height();
    PWR_CRect f = frame;
    int spare = int(std::trunc(f.Height())) - 4;
    if (itsFitToRows && spare > 0) f.Bottom(f.Bottom() - float(spare % itsRowHeight));
    PWR_CScroller::Size(f);
    PlaceBarsInside();
    // Must pass 0: with 1, UpdateExtent would call Size again without end.
    UpdateExtent(0);
}

void UListBox::SetFont(const PWR_CFont& font) {
    PWR_CScroller::SetFont(font);
    UpdateExtent(1);
}

// Recomputes whatever depends on the font, the rows or the frame. With resize on, the frame goes
// back to the height last asked for, and Size trims it and calls here again with resize off for
// the rest. A frame trimmed from 100 to 94 for rows of 15 thus returns to 100 for rows of 16,
// where 96 % 16 is 0.
void UListBox::UpdateExtent(short resize) {
    WINDOW win = GetDrawWindow();
    const PWR_CFont& font = GetEnvironment().GetFont();
    int leading = 0, ascent = 0, descent = 0;
    if (win) {
        xvt_dwin_set_font(win, font.Map(win));
        xvt_dwin_get_font_metrics(win, &leading, &ascent, &descent);
    }
    // Metrics of 0 come back when the display has gone: a row is at least
    // one unit high, so that nothing divides by 0.
    itsRowHeight = std::max(1, leading + ascent + descent);
    itsAscent = ascent;
    if (resize) {
        PWR_CRect f = GetFrame();
        f.Bottom(f.Top() + itsVisibleHeight);
        // Size keeps itsVisibleHeight and comes back here without resize.
        Size(f);
        return;
    }
    float width = win ? WidestRow(win) : 0;
    float height = float(GetRowCount()) * float(itsRowHeight) + 4;
    // The text starts 5 units in (2 of margin and 3 in PaintRow), which leaves 3 units on its
    // right.
    if (GetRowCount() > 0) width += 8;
    SetVirtualFrame(width, height);
    if (GetVScrollBar()) {
        const int inner = int(std::trunc(UsableHeight()));
        itsVLineIncrement = 1;
        int spare = inner - 4;
        // A page is one row less than the whole rows in view, so that one row stays visible across
        // a page move. With 100 usable units and rows 15 high: (96 - 6 - 15) / 15 = 5, while 6
        // rows fit.
        int page = (spare - (spare > 0 ? spare % itsRowHeight : 0) - itsRowHeight) / itsRowHeight;
        itsVPageIncrement = float(std::max(0, page));
    }
    SetScrollingOrigin(itsOrigin);
    // Needed even when the origin has not moved: SetScrollingOrigin then returns before telling
    // the bars about the new extent.
    AdjustScrollBars();
}

// Measures just the rows whose cached width is -1, so adding one row costs one measurement. The
// widths hold for one window and font; a change of either drops them all.
float UListBox::WidestRow(WINDOW win) {
    const PWR_CFont& font = GetEnvironment().GetFont();
    if (win != itsWidthsWindow || !(font == itsWidthsFont)) {
        itsRowWidths.clear();
        itsWidthsWindow = win;
        itsWidthsFont = font;
    }
    const size_t count = GetRowCount();
    itsRowWidths.resize(count, -1);
    int32_t widest = 0;
    for (size_t i = 0; i < count; ++i) {
        int32_t& w = itsRowWidths[i];
        if (w < 0) {
            const RWCString* s = text_of(*itsRows, int(i));
            // Kept at 0 or above, because a negative width would count as not measured.
            w = s ? std::max(0, xvt_dwin_get_text_width(win, s->data(), -1)) : 0;
        }
        widest = std::max(widest, w);
    }
    return float(widest);
}

// The extent is at least the usable area, so a short list has an origin range of just 0.
void UListBox::SetVirtualFrame(float width, float height) {
    itsVirtualWidth = std::max(width, UsableWidth());
    itsVirtualHeight = std::max(height, UsableHeight());
    SetScrollingOrigin(itsOrigin);
}

// Limits the origin so that the extent covers the usable area. With 94 usable units and an extent
// of 304, y may run from -210 to 0. Nothing is repainted when the limited origin equals the
// present one.
void UListBox::SetScrollingOrigin(PWR_CPoint origin) {
    float lowest_x = std::min(0.0f, UsableWidth() - itsVirtualWidth);
    float lowest_y = std::min(0.0f, UsableHeight() - itsVirtualHeight);
    origin.x = std::clamp(origin.x, lowest_x, 0.0f);
    origin.y = std::clamp(origin.y, lowest_y, 0.0f);
    if (origin == itsOrigin) return;
    itsOrigin = origin;
    if (PWR_CWindow* w = GetCWindow()) w->InvalidateRect(GetClippedFrame());
    AdjustScrollBars();
}

// Sends a bar only the values that differ from those it was last told, as kept in sent. A record
// made for another control is started afresh.
void UListBox::SendBar(PWR_NScrollBar* bar, int type, SentBar* sent, int maximum, int position, int proportion) {
    const WINDOW c = bar->GetXVTControl();
    if (!c) return;
    if (sent->control != c) *sent = SentBar{c};
    const bool range = sent->maximum != maximum;
    if (range) bar->SetRange(0, maximum);
    // A new range keeps the thumb where it was unless it no longer holds it.
    int held = sent->position;
    // Follows what the bar does to its own thumb: a thumb at 20 ends at 12 when the maximum falls
    // to 12, so a wanted position of 12 need not be sent. A negative position means unknown.
    if (range && held >= 0) held = std::clamp(held, 0, std::max(0, maximum));
    if (held != position) bar->SetPosition(position);
    if (sent->proportion != proportion) xvt_sbar_set_proportion(c, int16_t(type), proportion);
    sent->maximum = maximum;
    sent->position = position;
    sent->proportion = proportion;
}

void UListBox::Show() {
    PWR_CScroller::Show();
    // AdjustScrollBars does nothing while the list is hidden, so the bars catch up here.
    AdjustScrollBars();
}

// The horizontal bar counts in units, the vertical one in rows. An extent of 304, an origin of -45
// and 94 usable units, with rows 15 high, give a maximum of 20, a position of 3 and a proportion
// of 6.
void UListBox::AdjustScrollBars() {
    if (!IsShown()) return;
    if (PWR_NScrollBar* h = GetHScrollBar())
        SendBar(h, HSCROLL, &itsSentH, int(itsVirtualWidth), int(-itsOrigin.x), int(UsableWidth()));
    if (PWR_NScrollBar* v = GetVScrollBar()) {
        const float rh = float(itsRowHeight);
        SendBar(v, VSCROLL, &itsSentV, int(itsVirtualHeight / rh), int(-itsOrigin.y / rh), int(UsableHeight() / rh));
    }
}

// ------------------------------------------------------------ scrolling

int UListBox::GetFirstVisibleRow() { return int(std::trunc(-itsOrigin.y / float(itsRowHeight))); }

// Works out the smallest move that shows the row, without making it; callers limit the result.
// With the origin at 0, a visible height of 94 and rows 15 high, the last whole row is 5, so row 8
// needs y = (5 - 8) * 15 = -45. A row outside the list gives the present origin.
PWR_CPoint UListBox::OriginShowing(int row) {
    int first = GetFirstVisibleRow();
    int last = int(std::trunc(float(first) + (itsVisibleHeight - 4) / float(itsRowHeight) - 1));
    if (row >= 0 && row < first) return PWR_CPoint(itsOrigin.x, itsOrigin.y + float(first - row) * float(itsRowHeight));
    if (row > last && row < int(GetRowCount()))
        return PWR_CPoint(itsOrigin.x, itsOrigin.y + float(last - row) * float(itsRowHeight));
    return itsOrigin;
}

void UListBox::ScrollToRow(int row) {
    const PWR_CPoint origin = OriginShowing(row);
    if (origin == itsOrigin) return;
    // Lets pending paints finish at the old origin, since the rows' places depend on it.
    if (WINDOW win = GetDrawWindow()) xvt_dwin_update(win);
    SetScrollingOrigin(origin);
}

// Scrolls to a row and paints it before returning, instead of leaving the repaint to a later
// update. The limits are those of SetScrollingOrigin, which is bypassed here.
void UListBox::ShowRowNow(int row) {
    PWR_CPoint origin = OriginShowing(row);
    origin.x = std::clamp(origin.x, std::min(0.0f, UsableWidth() - itsVirtualWidth), 0.0f);
    origin.y = std::clamp(origin.y, std::min(0.0f, UsableHeight() - itsVirtualHeight), 0.0f);
    const PWR_CPoint from = itsOrigin;
    if (origin != itsOrigin) {
        // Moved here rather than through SetScrollingOrigin: what the move
        // needs painted is painted below, at once.
        itsOrigin = origin;
        AdjustScrollBars();
    }
    WINDOW win = GetDrawWindow();
    if (!win || !IsShown()) return;
    const PWR_CRect rows = GetClippedFrame();
    if (rows.IsEmpty()) return;
    // The row itself, new or changed.
    PWR_CRect paint = RowPaintRect(row) & rows;
    if (origin != from) {
        // A move down or up by less than the rows shown keeps the rest of
        // them on the screen: their pixels move, and only the strip the move
        // uncovers is painted. The focus mark, drawn over its row in
        // exclusive-or, would move with them, so an active list is painted
        // whole, as is any other move.
        const float dy = origin.y - from.y;
        // The move must be in whole units, because xvt_dwin_scroll_rect takes integers, and
        // smaller than the view, or no pixels could be kept.
        const bool shifted = origin.x == from.x && dy == std::trunc(dy) && std::fabs(dy) < rows.Height() &&
                             !IsActive();
        PWR_CRect strip = rows;
        if (shifted) {
            RCT r = rows.ToRCT();
            xvt_dwin_scroll_rect(win, &r, 0, int(dy));
            // Moving up uncovers the bottom: with rows shown from 100 to 190 and dy = -15, the
            // strip is 175 to 190. Moving down uncovers the top in the same way.
            if (dy < 0)
                strip.Top(rows.Bottom() + dy);
            else
                strip.Bottom(rows.Top() + dy);
        }
        paint += strip;
    }
    if (paint.IsEmpty()) return;
    // Painted now by an update of just that part, through the window as any
    // update is (the scroll's own request to paint the strip is met by it).
    EVENT ev{};
    ev.type = E_UPDATE;
    ev.v.update.rct = paint.ToRCT();
    xvt_win_dispatch_event(win, &ev);
}

// Line and page steps are held in rows and turned into units here. The origin falls as the list
// scrolls down, so lowest is its most negative value.
void UListBox::VScroll(int control, float position) {
    const float rh = float(itsRowHeight);
    const float line = itsVLineIncrement * rh, page = itsVPageIncrement * rh;
    const float lowest = std::min(0.0f, UsableHeight() - itsVirtualHeight);
    float y = itsOrigin.y;
    switch (control) {
        case SC_LINE_UP: y = std::min(y + line, 0.0f); break;
        case SC_LINE_DOWN: y = std::max(y - line, lowest); break;
        case SC_PAGE_UP: y = std::min(y + page, 0.0f); break;
        case SC_PAGE_DOWN: y = std::max(y - page, lowest); break;
        case SC_THUMBTRACK:
            if (!itsThumbTracking) return;
            [[fallthrough]];
        // The position is a row number: 3 with rows 15 high gives y = -45. One past the end stops
        // at lowest, which is how the End key's 32767 reaches the bottom.
        case SC_THUMB: y = -std::min(std::max(position, 0.0f) * rh, -lowest); break;
        default: break;
    }
    SetScrollingOrigin(PWR_CPoint(itsOrigin.x, y));
    // Runs even when the origin stood still: after ScrollBarUsed the thumb's place counts as
    // unknown, and this puts it where the origin says.
    AdjustScrollBars();
}

void UListBox::ScrollBarUsed(PWR_NScrollBar* bar, int what, int pos) {
    // The display has moved the thumb itself: where it stands is not known
    // (its range and proportion are still as told).
    (bar == GetVScrollBar() ? itsSentV : itsSentH).position = -1;
    if (bar == GetVScrollBar()) {
        VScroll(what, float(pos));
        return;
    }
    // Across, in units: a line is the line increment, a page the usable width.
    float x = itsOrigin.x, page = UsableWidth();
    // The limits are left to SetScrollingOrigin. Thumb tracking is followed here whatever
    // itsThumbTracking says.
    switch (what) {
        case SC_LINE_UP: x += itsHLineIncrement; break;
        case SC_LINE_DOWN: x -= itsHLineIncrement; break;
        case SC_PAGE_UP: x += page; break;
        case SC_PAGE_DOWN: x -= page; break;
        case SC_THUMB:
        case SC_THUMBTRACK: x = -float(pos); break;
        default: return;
    }
    SetScrollingOrigin(PWR_CPoint(x, itsOrigin.y));
    AdjustScrollBars();
}

// Takes a point relative to the frame's corner and scrolls by as much as it lies outside: with 94
// usable units, y = 100 moves the origin by -6. A point inside scrolls nothing.
void UListBox::AutoScrollTo(PWR_CPoint p) {
    const float w = UsableWidth(), h = UsableHeight();
    float dx = p.x >= w ? p.x - w : (p.x <= 0 ? p.x : 0);
    float dy = p.y >= h ? p.y - h : (p.y <= 0 ? p.y : 0);
    if (dx == 0 && dy == 0) return;
    SetScrollingOrigin(PWR_CPoint(itsOrigin.x - dx, itsOrigin.y - dy));
}

// -------------------------------------------------------------- drawing

void UListBox::RowColors(int row, COLOR* text, COLOR* back) {
    const PWR_CEnvironment& env = GetEnvironment();
    *text = env.GetForeColor();
    *back = env.GetBackColor();
    // 0 stands for no mark. Later tests win: the red row turns blue if it is in itsBlueRows too,
    // and a row in both vectors is magenta.
    COLOR mark = 0;
    if (row == itsRedRow) mark = kRed;
    const bool blue = marked(itsBlueRows, row);
    if (blue) mark = kBlue;
    if (marked(itsRedRows, row)) mark = blue ? kMagenta : kRed;
    if (mark) *text = mark;
    // On a selected row the mark becomes the background, so it still shows. The count is tested
    // first because the focus row can be painted when the list has no such row.
    if (row < int(GetRowCount()) && itsSelection.testBit(size_t(row))) {
        *back = mark ? mark : systemcolor(kHighlight);
        *text = systemcolor(kListBoxHighlightText);
    }
}

// rect is the part to paint and row the whole row, which places the text; clipping to rect lets
// part of a row be repainted. The clip stays set, so callers clear it after their last row.
void UListBox::PaintRow(const PWR_CRect& rect, const PWR_CRect& row, COLOR text, COLOR back, const char* str) {
    WINDOW win = GetDrawWindow();
    DRAW_CTOOLS t = GetEnvironment().GetDrawTools();
    t.pen = CPEN{1, PAT_SOLID, P_SOLID, back};
    t.brush = CBRUSH{PAT_SOLID, back};
    t.mode = M_COPY;
    t.back_color = back;
    t.fore_color = text;
    xvt_dwin_set_draw_ctools(win, &t);
    if (rect.IsEmpty()) return;
    RCT r = rect.ToRCT();
    xvt_dwin_set_clip(win, &r);
    xvt_dwin_draw_rect(win, &r);
    // An empty text draws nothing (the fill has covered the row already).
    if (str && *str) xvt_dwin_draw_text(win, int(row.Left()) + 3, int(row.Top()) + itsAscent, str, -1);
}

// Paints the border, the rows, the empty space below them and last the focus mark, which needs
// finished rows beneath it.
void UListBox::Draw(const PWR_CRect* clip) {
    WINDOW win = GetDrawWindow();
    if (!win) return;
    PWR_CScroller::Draw(clip);
    if (itsBorder) {
        // The scroller's border: a line round the frame.
        PWR_CRect f = GetFrame();
        if (!clip || !(*clip & f).IsEmpty()) {
            DRAW_CTOOLS t = GetEnvironment().GetDrawTools();
            t.pen = CPEN{1, PAT_SOLID, P_SOLID, systemcolor(2)};
            t.brush = CBRUSH{PAT_HOLLOW, t.back_color};
            t.mode = M_COPY;
            xvt_dwin_set_draw_ctools(win, &t);
            RCT r = f.ToRCT();
            xvt_dwin_draw_rect(win, &r);
        }
    }
    const PWR_CRect clipped = GetClippedFrame();
    PWR_CRect area = clip ? *clip & clipped : clipped;
    if (area.IsEmpty()) return;
    // The focus mark is drawn in exclusive-or over fresh paint: its row is
    // painted whole or not at all.
    const PWR_CRect focus = RowRect(itsFocusRow) & clipped;
    const bool with_focus = IsActive() && !(focus & area).IsEmpty();
    if (with_focus) area += focus;
    int first = 0, last = -1, reach = -1;
    RowsWithin(area, first, last, reach);
    xvt_dwin_set_font(win, GetEnvironment().GetFont().Map(win));
    for (int i = first; i <= last; ++i) {
        COLOR text = 0, back = 0;
        RowColors(i, &text, &back);
        const RWCString* s = text_of(*itsRows, i);
        PaintRow(RowPaintRect(i) & area, RowRect(i), text, back, s ? s->data() : "");
    }
    if (!OldStyle()) {
        const PWR_CEnvironment& env = GetEnvironment();
        // Fills the row places below the last row with the plain background. Starting at the
        // larger value covers an area wholly below the rows: with first 5, last 2 and reach 6 it
        // fills 5 and 6.
        for (int i = std::max(first, last + 1); i <= reach; ++i)
            PaintRow(RowPaintRect(i) & area, RowRect(i), env.GetForeColor(), env.GetBackColor(), " ");
    }
    if (with_focus) DrawFocus(0);
    xvt_dwin_set_clip(win, nullptr);
}

void UListBox::PaintRowContent(int row, const PWR_CRect& painted) {
    COLOR text = 0, back = 0;
    RowColors(row, &text, &back);
    const RWCString* s = row < int(GetRowCount()) ? text_of(*itsRows, row) : nullptr;
    PaintRow(painted, RowRect(row), text, back, s ? s->data() : "");
}

// Paints at once rather than through an update. Rows scrolled out of view, a negative row and a
// hidden list paint nothing.
void UListBox::DrawRow(int row) {
    WINDOW win = GetDrawWindow();
    if (row < 0 || !win || !IsShown()) return;
    const PWR_CRect r = RowPaintRect(row) & GetClippedFrame();
    if (r.IsEmpty()) return;
    xvt_dwin_set_font(win, GetEnvironment().GetFont().Map(win));
    PaintRowContent(row, r);
    xvt_dwin_set_clip(win, nullptr);
    // The paint has covered the mark, so it is drawn again exactly once.
    if (row == itsFocusRow) DrawFocus(0);
}

// The mark is drawn in exclusive-or, so drawing it twice removes it; an active list may call this
// only over a freshly painted row or one without the mark. On an inactive list, force repaints the
// row to clear the mark; DrawRow then calls back with 0, which ends there.
void UListBox::DrawFocus(short force) {
    if (!IsActive()) {
        if (force) DrawRow(itsFocusRow);
        return;
    }
    WINDOW win = GetDrawWindow();
    if (!win || !IsShown()) return;
    PWR_CRect r = RowRect(itsFocusRow) & GetClippedFrame();
    if (r.IsEmpty()) return;
    xvt_dwin_set_clip(win, nullptr);
    win_draw_focus_rect(win, r.ToRCT());
}

// ---------------------------------------------------------------- focus

void UListBox::Activate() {
    if (!IsEnabled()) return;
    const bool was = IsActive();
    PWR_CScroller::Activate();
    if (GetKeyFocus() != this)
        if (PWR_CSubview* e = GetEnclosure()) e->SetKeyFocus(this);
    // Only on a real change: a second drawing on a list already active would wipe the mark.
    if (!was) DrawFocus(1);
}

void UListBox::Deactivate() {
    if (!IsActive()) return;
    PWR_CScroller::Deactivate();
    if (GetKeyFocus() == this)
        if (PWR_CSubview* e = GetEnclosure()) e->SetKeyFocus(nullptr);
    // The list is inactive by now, so this repaints the focus row without its mark.
    DrawFocus(1);
}

// ---------------------------------------------------------------- input

void UListBox::SendCommand(long command) { DoCommand(command, this); }

// The window's selected view is cleared and the pointer set free.
void UListBox::ReleasePointer() {
    PWR_CWindow* w = GetCWindow();
    if (w && w->GetMouseCapture() == this)
        w->ReleaseMouse();
    else
        xvt_win_release_pointer();
}

// Turns the window's point into list coordinates, as the other mouse handlers do. With the frame's
// top at 100 and an origin of -30, y = 120 becomes 50, which is row 3 when rows are 15 high.
void UListBox::DoMouseDown(const PWR_CPoint& p, short, bool shift, bool control) {
    MouseDown(p - GetFrame().TopLeft() - itsOrigin, shift, control);
}
void UListBox::DoMouseUp(const PWR_CPoint& p, short, bool shift, bool control) {
    MouseUp(p - GetFrame().TopLeft() - itsOrigin, shift, control);
}
void UListBox::DoMouseMove(const PWR_CPoint& p, short, bool shift, bool control) {
    MouseMove(p - GetFrame().TopLeft() - itsOrigin, shift, control);
}
void UListBox::DoMouseDouble(const PWR_CPoint& p, short, bool shift, bool control) {
    MouseDouble(p - GetFrame().TopLeft() - itsOrigin, shift, control);
}

void UListBox::DoKey(const PWR_CKey& key) { Key(key); }

void UListBox::MouseDown(const PWR_CPoint& p, bool shift, bool control) {
    if (!itsMultipleSelection) shift = control = false;
    if (PWR_NScrollBar* v = GetVScrollBar(); v && v->GetFrame().IsPointInRect(p + itsOrigin + GetFrame().TopLeft()))
        return;
    // A press on the border, 2 units at the top or bottom of the frame, does nothing.
    if (p.y <= 2 - itsOrigin.y || p.y >= GetFrame().Height() - itsOrigin.y - 2) return;
    Activate();
    itsTracking = 1;
    int row = RowAt(p);
    if (row < 0) {
        // Below the last row, shift extends to that row if there is an anchor; a plain press
        // clears the selection. Tracking is on already, so the release still sends the command.
        if (shift && itsAnchorRow >= 0 && GetRowCount() > 0) {
            row = int(GetRowCount()) - 1;
        } else {
            if (!shift && !control) ClearSelection();
            return;
        }
    }
    SetFocusRow(row);
    if (PWR_CWindow* w = GetCWindow()) w->CaptureMouse(this);
    itsAnchorRow = row;
    itsPaintState = 1;
    if (control) {
        // The pressed row is toggled, and its new state is kept in itsPaintState for MouseMove to
        // give to the rows the pointer crosses.
        const bool on = itsSelection.testBit(size_t(row));
        itsPaintState = on ? 0 : 1;
        SelectRow(row, itsPaintState);
    } else if (shift) {
        ShiftPress(row);
    } else if (!(itsSelection.testBit(size_t(row)) && itsSelectCommand != kNullCommand)) {
        // Not reached for a selected row in a list with a select command: its selection is kept
        // because a drag of it may follow, and MouseUp narrows it to the pressed row if none does.
        ClearSelection();
        SelectRow(row, 1);
    }
}

// Extends or shortens the selection to the pressed row and fills any gaps. With 3 to 6 selected,
// pressing 1 gives 1 to 6 with the anchor at 6, and pressing 4 gives 3 to 4 with the anchor at 3.
// The anchor is the end that stays put while the drag goes on.
void UListBox::ShiftPress(int row) {
    const int first = GetFirstSelected(), last = GetLastSelected();
    if (first < 0) {
        SelectRow(row, 1);
    } else if (row <= first) {
        for (int i = row; i <= last; ++i) SelectRow(i, 1);
        itsAnchorRow = last;
    } else {
        for (int i = first; i <= row; ++i) SelectRow(i, 1);
        for (int i = row + 1; i <= last; ++i) SelectRow(i, 0);
        itsAnchorRow = first;
    }
}

void UListBox::MouseMove(const PWR_CPoint& p, bool shift, bool control) {
    if (!itsTracking) return;
    if (!itsMultipleSelection) shift = control = false;
    const int count = int(GetRowCount());
    int row = RowAt(p);
    if (control) {
        if (row >= 0 && itsSelection.testBit(size_t(row)) != (itsPaintState != 0)) {
            SelectRow(row, itsPaintState);
            SetFocusRow(row);
        }
    } else if (shift) {
        if (count > 0) {
            // Off the rows, the pointer counts as on the first row when above them and on the last
            // row otherwise.
            if (row < 0) row = p.y <= 2 ? 0 : count - 1;
            SetFocusRow(row);
            SetHighlightRange(itsAnchorRow, row);
        }
    } else if (itsSelectCommand != kNullCommand) {
        const float x = p.x + itsOrigin.x;
        if (GetSelectedCount() > 0 && (row != itsAnchorRow || x < 0 || x > GetFrame().Width())) {
            // The drag of the selection starts: the window takes over.
            itsTracking = 0;
            ReleasePointer();
            SendCommand(GetCommand());
            SendCommand(itsSelectCommand);
            return;
        }
    } else if (row != itsAnchorRow) {
        // A plain drag carries a single selected row along. Off the rows, row is -1: the selection
        // is cleared, and SelectRow and SetFocusRow ignore the -1.
        ClearSelection();
        SelectRow(row, 1);
        itsAnchorRow = row;
        SetFocusRow(row);
    }
    AutoScrollTo(p + itsOrigin);
}

void UListBox::MouseUp(const PWR_CPoint& p, bool shift, bool control) {
    if (!itsMultipleSelection) shift = control = false;
    if (itsTracking) {
        // The release counts as a last move, so the selection ends where the button came up.
        MouseMove(p, shift, control);
        // Unless the move started a drag of the selection.
        if (itsTracking) {
            if (!shift && !control && GetSelectedCount() > 1) {
                ClearSelection();
                SelectRow(itsAnchorRow, 1);
            }
            SendCommand(GetCommand());
        }
    }
    // The double command waits for the release of the second press, which did not start tracking
    // if it hit the anchor row.
    if (itsDoubleClicked) SendCommand(GetDoubleCommand());
    ReleasePointer();
    itsTracking = 0;
    itsDoubleClicked = 0;
}

// Counts as a double click only on the anchor row; anywhere else it is an ordinary press.
void UListBox::MouseDouble(const PWR_CPoint& p, bool shift, bool control) {
    int row = RowAt(p);
    if (row >= 0 && row == itsAnchorRow) {
        itsDoubleClicked = 1;
        return;
    }
    MouseDown(p, shift, control);
}

// Up and down select the neighbouring row, left and right the focus row alone, and each sends the
// command. The page, Home and End keys only scroll, leaving focus and selection alone.
void UListBox::Key(const PWR_CKey& key) {
    int target = 0;
    switch (key.GetCharacter()) {
        case kUp: target = itsFocusRow - 1; break;
        case kDown: target = itsFocusRow + 1; break;
        case kRight:
        case kLeft: target = itsFocusRow; break;
        case kPageUp: VScroll(SC_PAGE_UP, 0); return;
        case kPageDown: VScroll(SC_PAGE_DOWN, 0); return;
        case kListBoxHome: VScroll(SC_THUMB, 0); return;
        case kListBoxEnd: VScroll(SC_THUMB, 32767); return;
        default: PWR_CScroller::DoKey(key); return;
    }
    if (target < 0 || target >= int(GetRowCount())) return;
    ClearSelection();
    // The focus moves first, so that SelectRow finds the row to be the focus row and scrolls it
    // into view.
    SetFocusRow(target);
    SelectRow(target, 1);
    SendCommand(GetCommand());
}

void showrowtexts(UListBox* list, const std::vector<std::string>& rows) {
    list->SetRowTexts(rows);
    list->Invalidate();
}
