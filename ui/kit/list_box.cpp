#include "ui/kit/list_box.h"

#include <algorithm>
#include <cmath>

#include "host/globals.h"
#include "platform/pwr/strings.h"
#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/layout.h"

PWR_DEFINE_TYPE_ID(UListBox, 21000, &PWR_CScroller::TypeInfo())

namespace {

constexpr COLOR kWhite = 0x0BFFFFFF, kBlack = 0x07000000;
constexpr long kHighlightText = 4, kHighlight = 5;

bool oldstyle() { return option.byte(opts::kOldStyle) != 0; }

}  // namespace

UListBox::UListBox(PWR_CSubview* enclosure, const PWR_CRect& frame, short multipleSelection)
    : PWR_CScroller(enclosure, frame),
      itsRows(std::make_unique<RWOrdered>()),
      itsVisibleHeight(frame.Height()),
      itsMultipleSelection(multipleSelection ? 1 : 0) {
    PWR_CEnvironment env = GetEnvironment();
    if (oldstyle())
        env.SetColor(kWhite, kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack);
    else
        env.SetColor(bgcolor, txcolor, bgcolor, txcolor, kWhite, kBlack, kWhite, kBlack);
    SetEnvironment(env);
    UpdateExtent(1);
}

UListBox::~UListBox() { itsRows->clearAndDestroy(); }

short UListBox::IListBox(RWOrdered* rows, short hScroll, short vScroll, short, long command, long doubleCommand,
                         short, unsigned long) {
    if (!oldstyle()) {
        PWR_CEnvironment env = GetEnvironment();
        env.SetColor(bgcolor, txcolor, bgcolor, txcolor, 0xFFFFFFFF, kBlack, kWhite, kBlack);
        SetEnvironment(env);
    }
    if (rows) SetRows(rows);
    SetCommand(command);
    SetDoubleCommand(doubleCommand);
    IScroller(hScroll != 0, vScroll != 0, 0, 0);
    itsVisibleHeight = GetFrame().Height();
    UpdateExtent(1);
    return 1;
}

void UListBox::ClearRows() {
    itsRows->clearAndDestroy();
    itsSelection.resize(0);
    UpdateExtent(0);
    Invalidate();
}

void UListBox::SetRows(RWOrdered* strings) {
    itsRows->clearAndDestroy();
    for (size_t i = 0; strings && i < strings->entries(); ++i) {
        const RWCString* s = dynamic_cast<const RWCString*>(strings->at(i));
        itsRows->append(new PWR_CStringRWC(s ? *s : RWCString()));
    }
    itsSelection.resize(0);
    itsSelection.resize(itsRows->entries());
    UpdateExtent(0);
    Invalidate();
}

unsigned UListBox::GetRowCount() { return unsigned(itsRows->entries()); }

PWR_CStringRW UListBox::GetRowText(int row) {
    const RWCString* s = row < 0 ? nullptr : dynamic_cast<const RWCString*>(itsRows->at(size_t(row)));
    return s ? PWR_CStringRW(*s) : PWR_CStringRW();
}

void UListBox::AddRow(PWR_CStringRW text) {
    itsRows->append(new PWR_CStringRWC(text));
    itsSelection.resize(itsRows->entries());
    UpdateExtent(0);
    DrawRow(int(GetRowCount()) - 1);
}

int UListBox::GetFirstSelected() {
    size_t i = itsSelection.firstTrue();
    return i == RW_NPOS ? -1 : int(i);
}

void UListBox::SelectRow(int row, short on) {
    if (row < 0 || size_t(row) >= itsSelection.length() || itsSelection.testBit(size_t(row)) == (on != 0)) return;
    itsSelection.setBit(size_t(row), on != 0);
    if (on) itsFocusRow = row;
    DrawRow(row);
}

void UListBox::ClearSelection() {
    for (size_t i = 0; i < itsSelection.length(); ++i)
        if (itsSelection.testBit(i)) {
            itsSelection.clearBit(i);
            DrawRow(int(i));
        }
}

void UListBox::UpdateExtent(short resize) {
    WINDOW win = GetDrawWindow();
    const PWR_CFont& font = GetEnvironment().GetFont();
    int leading = 0, ascent = 0, descent = 0;
    font.GetMetrics(win, &leading, &ascent, &descent);
    // Metrics of a connection that is gone come back as 0: a row is never
    // less than one unit high.
    itsRowHeight = std::max(1, leading + ascent + descent);
    itsAscent = ascent;
    if (resize) {
        PWR_CRect f = GetFrame();
        f.Bottom(f.Top() + itsVisibleHeight);
        Size(f);
    }
    float width = 0;
    for (int i = 0; i < int(GetRowCount()); ++i)
        width = std::max(width, float(font.GetTextWidth(win, GetRowText(i).str())) + 8);
    PWR_CRect view = GetViewArea();
    itsVirtualWidth = std::max(width, view.Width());
    itsVirtualHeight = std::max(float(GetRowCount()) * float(itsRowHeight) + 4, view.Height());
    SetContentSize(itsVirtualWidth, itsVirtualHeight);
}

void UListBox::ScrollViews(float dx, float dy) {
    itsOrigin = PWR_CPoint() - GetOrigin();
    PWR_CScroller::ScrollViews(dx, dy);
}

PWR_CRect UListBox::GetClippedFrame() const {
    PWR_CRect r = GetViewArea();
    r.Inflate(-2, -2);
    return r;
}

PWR_CRect UListBox::RowRect(int row) const {
    const PWR_CRect& f = GetFrame();
    float left = f.Left() + itsOrigin.x, top = f.Top() + itsOrigin.y + 2 + float(row) * float(itsRowHeight);
    return PWR_CRect(left + 2, top, left + itsVirtualWidth - 2, top + float(itsRowHeight));
}

int UListBox::RowAt(const PWR_CPoint& p) const {
    int row = (int(std::trunc(p.y)) - 2) / itsRowHeight;
    if (p.y < 2 || row < 0 || row >= int(itsRows->entries())) return -1;
    return row;
}

void UListBox::RowColors(int row, COLOR* text, COLOR* back) {
    const PWR_CEnvironment& env = GetEnvironment();
    *text = env.GetForeColor();
    *back = env.GetBackColor();
    if (row >= 0 && itsSelection.testBit(size_t(row))) {
        *text = systemcolor(kHighlightText);
        *back = systemcolor(kHighlight);
    }
}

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
    xvt_dwin_draw_text(win, int(row.Left()) + 3, int(row.Top()) + itsAscent, str, -1);
}

void UListBox::DrawRow(int row) {
    WINDOW win = GetDrawWindow();
    if (row < 0 || !win || !GetCWindow() || !GetCWindow()->IsAlive()) return;
    PWR_CRect r = RowRect(row) & GetClippedFrame();
    if (r.IsEmpty()) return;
    COLOR text = 0, back = 0;
    RowColors(row, &text, &back);
    PaintRow(r, RowRect(row), text, back, GetRowText(row).data());
    xvt_dwin_set_clip(win, nullptr);
}

void UListBox::DrawFocus(short) {}

void UListBox::Draw(const PWR_CRect* clip) {
    WINDOW win = GetDrawWindow();
    if (!win) return;
    PWR_CScroller::Draw(clip);
    PWR_CRect area = clip ? *clip & GetClippedFrame() : GetClippedFrame();
    if (area.IsEmpty()) return;
    xvt_dwin_set_font(win, GetEnvironment().GetFont().Map(win));
    const float rh = float(itsRowHeight);
    const float top = area.Top() - GetFrame().Top() - itsOrigin.y;
    const float bottom = area.Bottom() - GetFrame().Top() - itsOrigin.y;
    const int first = std::max(0, int(std::trunc((top - 2) / rh)));
    const int last = std::min(int(GetRowCount()) - 1, int(std::trunc((bottom - 4) / rh)));
    for (int i = first; i <= last; ++i) {
        COLOR text = 0, back = 0;
        RowColors(i, &text, &back);
        PaintRow(RowRect(i) & area, RowRect(i), text, back, GetRowText(i).data());
    }
    if (!oldstyle()) {
        const PWR_CEnvironment& env = GetEnvironment();
        for (int i = std::max(first, last + 1); i <= int(std::trunc((bottom - 4) / rh)); ++i)
            PaintRow(RowRect(i) & area, RowRect(i), env.GetForeColor(), env.GetBackColor(), " ");
    }
    DrawFocus(0);
    xvt_dwin_set_clip(win, nullptr);
}

void UListBox::DoMouseDown(const PWR_CPoint& p, short, bool shift, bool control) {
    MouseDown(p - GetFrame().TopLeft() - itsOrigin, shift, control);
}

void UListBox::MouseDown(const PWR_CPoint& p, bool, bool) {
    int row = RowAt(p);
    ClearSelection();
    if (row >= 0) {
        SelectRow(row, 1);
        itsAnchorRow = row;
    }
    DoCommand(GetCommand(), this);
}

void UListBox::SetFont(const PWR_CFont& font) {
    PWR_CScroller::SetFont(font);
    UpdateExtent(1);
}
