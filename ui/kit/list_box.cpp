#include "ui/kit/list_box.h"

#include <algorithm>
#include <cmath>

#include "host/globals.h"
#include "platform/pwr/strings.h"
#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/layout.h"

PWR_DEFINE_TYPE(UListBox, &PWR_CScroller::TypeInfo())

namespace {

constexpr COLOR kWhite = 0x0BFFFFFF, kBlack = 0x07000000;

bool oldstyle() { return option.byte(opts::kOldStyle) != 0; }

}  // namespace

UListBox::UListBox(PWR_CSubview* enclosure, const PWR_CRect& frame, short multipleSelection)
    : PWR_CScroller(enclosure, frame), itsVisibleHeight(frame.Height()), itsMultipleSelection(multipleSelection) {
    PWR_CEnvironment env = GetEnvironment();
    if (oldstyle())
        env.SetColor(kWhite, kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack);
    else
        env.SetColor(bgcolor, txcolor, bgcolor, txcolor, kWhite, kBlack, kWhite, kBlack);
    SetEnvironment(env);
    UpdateExtent(1);
}

UListBox::~UListBox() { itsRows.clearAndDestroy(); }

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
    itsRows.clearAndDestroy();
    itsSelection.resize(0);
    UpdateExtent(0);
    Invalidate();
}

void UListBox::SetRows(RWOrdered* strings) {
    itsRows.clearAndDestroy();
    for (size_t i = 0; strings && i < strings->entries(); ++i)
        if (auto* s = dynamic_cast<RWCollectableString*>(strings->at(i))) itsRows.append(new PWR_CStringRWC(*s));
    itsSelection.resize(0);
    itsSelection.resize(itsRows.entries());
    UpdateExtent(0);
    Invalidate();
}

unsigned UListBox::GetRowCount() const { return unsigned(itsRows.entries()); }

PWR_CStringRW UListBox::GetRowText(int row) const {
    if (row < 0 || size_t(row) >= itsRows.entries()) return PWR_CStringRW();
    auto* s = dynamic_cast<RWCollectableString*>(itsRows.at(size_t(row)));
    return s ? PWR_CStringRW(*s) : PWR_CStringRW();
}

void UListBox::AddRow(PWR_CStringRW text) {
    itsRows.append(new PWR_CStringRWC(text));
    itsSelection.resize(itsRows.entries());
    UpdateExtent(0);
    DrawRow(int(itsRows.entries()) - 1);
}

int UListBox::GetFirstSelected() const {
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
    int leading = 0, ascent = 0, descent = 0;
    GetEnvironment().GetFont().GetMetrics(win, &leading, &ascent, &descent);
    // Metrics of a connection that is gone come back as 0: a row is never
    // less than one unit high.
    itsRowHeight = std::max(1, leading + ascent + descent);
    itsAscent = ascent;
    float width = 0;
    for (size_t i = 0; i < itsRows.entries(); ++i)
        width = std::max(width, float(GetEnvironment().GetFont().GetTextWidth(win, GetRowText(int(i)).str())) + 8);
    if (resize) {
        PWR_CRect f = GetFrame();
        f.Bottom(f.Top() + itsVisibleHeight);
        Size(f);
    }
    SetContentSize(width, float(itsRows.entries()) * float(itsRowHeight) + 4);
}

PWR_CRect UListBox::GetClippedFrame() const {
    PWR_CRect r = GetViewArea();
    r.Inflate(-2, -2);
    return r;
}

PWR_CRect UListBox::GetRowRect(int row) const {
    const PWR_CRect& f = GetFrame();
    float top = f.Top() - GetOrigin().y + 2 + float(row) * float(itsRowHeight);
    return PWR_CRect(f.Left() - GetOrigin().x + 2, top, GetViewArea().Right() - 2, top + float(itsRowHeight));
}

int UListBox::RowAt(const PWR_CPoint& p) const {
    float y = p.y - GetFrame().Top() + GetOrigin().y;
    int row = (int(std::trunc(y)) - 2) / itsRowHeight;
    if (int(std::trunc(y)) - 2 < 0 || size_t(row) >= itsRows.entries()) return -1;
    return row;
}

void UListBox::RowColours(int row, COLOR* text, COLOR* back) const {
    const PWR_CEnvironment& env = GetEnvironment();
    *text = env.GetForeColor();
    *back = env.GetBackColor();
    if (row >= 0 && itsSelection.testBit(size_t(row))) {
        *text = systemcolor(4);
        *back = systemcolor(5);
    }
}

void UListBox::FillRow(WINDOW win, const PWR_CRect& r, COLOR back) const {
    DRAW_CTOOLS t = GetEnvironment().GetDrawTools();
    t.pen.color = t.brush.color = t.back_color = back;
    xvt_dwin_set_draw_ctools(win, &t);
    RCT rc = r.ToRCT();
    xvt_dwin_draw_rect(win, &rc);
}

void UListBox::DrawRow(int row) {
    if (row < 0) return;
    WINDOW win = GetDrawWindow();
    if (!win || !GetCWindow() || !GetCWindow()->IsAlive()) return;
    PWR_CRect r = GetRowRect(row) & GetClippedFrame();
    if (r.IsEmpty()) return;
    COLOR text = 0, back = 0;
    RowColours(row, &text, &back);
    RCT clip = r.ToRCT();
    xvt_dwin_set_clip(win, &clip);
    FillRow(win, GetRowRect(row), back);
    if (size_t(row) < itsRows.entries()) {
        DRAW_CTOOLS t = GetEnvironment().GetDrawTools();
        t.fore_color = text;
        t.back_color = back;
        xvt_dwin_set_draw_ctools(win, &t);
        PWR_CRect rr = GetRowRect(row);
        xvt_dwin_draw_text(win, int(rr.Left()) + 3, int(rr.Top()) + itsAscent, GetRowText(row).data(), -1);
    }
    xvt_dwin_set_clip(win, nullptr);
}

void UListBox::DrawFocus(short) {}

void UListBox::Draw(const PWR_CRect* clip) {
    PWR_CScroller::Draw(clip);
    WINDOW win = GetDrawWindow();
    PWR_CRect area = clip ? *clip & GetClippedFrame() : GetClippedFrame();
    if (!win || area.IsEmpty()) return;
    if (XVT_FNTID f = GetEnvironment().GetFont().Map(win)) xvt_dwin_set_font(win, f);
    float top = GetFrame().Top() - GetOrigin().y;
    int first = std::max(0, int(std::trunc((area.Top() - top - 2) / float(itsRowHeight))));
    int bottom = int(std::trunc((area.Bottom() - top - 4) / float(itsRowHeight)));
    int last = std::min(bottom, int(itsRows.entries()) - 1);
    if (oldstyle()) bottom = last;
    for (int i = first; i <= bottom; ++i) {
        PWR_CRect r = GetRowRect(i) & area;
        if (r.IsEmpty()) continue;
        RCT rc = r.ToRCT();
        xvt_dwin_set_clip(win, &rc);
        DrawRow(i);
    }
    DrawFocus(0);
    xvt_dwin_set_clip(win, nullptr);
}

void UListBox::DoMouseDown(const PWR_CPoint& p, short, bool, bool) {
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
