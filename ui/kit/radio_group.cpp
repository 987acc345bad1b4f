/*
 * Lays out, runs and paints a captioned group of radio buttons. Positions are worked out in dialog
 * units (hdialogunit, vdialogunit) from the group's frame, either as one column or as grid cells.
 * A button's command and an arrow key both end in the base class's selection, and the overrides
 * here add key focus, the activation of the selected button and the passing over of disabled ones.
 * Drawing runs after the base class's and puts a centred caption over a gap in the frame line.
 */
#include "ui/kit/radio_group.h"

#include <cmath>

#include "host/globals.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/layout.h"

PWR_DEFINE_TYPE(URadioGroup, &PWR_CRadioGroup::TypeInfo())

namespace {

constexpr int kRadioGroupUp = 301, kRadioGroupDown = 302, kRadioGroupLeft = 303, kRadioGroupRight = 304;

bool old_style() { return option.byte(opts::kOldStyle) != 0; }

}  // namespace

URadioGroup::URadioGroup(PWR_CSubview* enclosure, const PWR_CRect& frame, short, const PWR_CStringRW& caption)
    : PWR_CRadioGroup(enclosure, frame) {
    SetTitle(caption);
}

// The size follows from the text: 10 characters, 3 rows and 2 columns give 4 x 14 x 2 = 112
// horizontal units by 8 x 3 + 12 = 36 vertical units.
URadioGroup::URadioGroup(PWR_CSubview* enclosure, const PWR_CPoint& origin, const PWR_CStringRW& caption, int chars,
                         int rows, int columns)
    : PWR_CRadioGroup(enclosure, PWR_CRect(origin.x, origin.y,
                                           origin.x + float(4 * (chars + 4) * columns) * hdialogunit,
                                           origin.y + float(8 * rows + 12) * vdialogunit)) {
    SetTitle(caption);
}

URadioGroup::~URadioGroup() = default;

PWR_NRadioButton* URadioGroup::AddButtonAt(const PWR_CRect& frame, const PWR_CStringRW& caption) {
    auto* b = PWR_CRadioGroup::AddButton(frame, caption);
    b->SetCommand(URADIO_BUTTON_COMMAND);
    return b;
}

PWR_NRadioButton* URadioGroup::AddButton(const PWR_CStringRW& caption) {
    const PWR_CRect& f = GetFrame();
    // The count is taken before the new button exists, so the third button (count 2) starts 8 x 2
    // + 8 = 24 units below the frame's top.
    float top = f.Top() + float(8 * GetButtonCount() + 8) * vdialogunit;
    return AddButtonAt(PWR_CRect(f.Left() + 4 * hdialogunit, top, f.Right() - hdialogunit, top + 8 * vdialogunit),
                       caption);
}

// The cell of the grid: its left and top, the column width, 8 units high.
PWR_CRect URadioGroup::GridCell(int row, int column, int columns, float* width) const {
    // The rectangle comes back with no width; the callers set its right edge from the column
    // width. A frame 200 wide in 3 columns gives 66 per column, so column 2 starts at 132 plus the
    // 4 unit indent. A column count below 1 is taken as 1, which avoids a division by zero.
    const PWR_CRect& f = GetFrame();
    *width = std::trunc(f.Width() / float(columns < 1 ? 1 : columns));
    float top = f.Top() + float(8 * row + 8) * vdialogunit;
    float left = f.Left() + float(column) * *width + 4 * hdialogunit;
    return PWR_CRect(left, top, left, top + 8 * vdialogunit);
}

PWR_NRadioButton* URadioGroup::AddButton(const PWR_CStringRW& caption, int row, int column, int columns) {
    float w = 0;
    PWR_CRect r = GridCell(row, column, columns, &w);
    // The cell is already indented by 4 units, so taking off 5 ends the button one unit before its
    // column does.
    r.Right(r.Left() + w - 5 * hdialogunit);
    return AddButtonAt(r, caption);
}

PWR_NCheckBox* URadioGroup::AddCheckBox(const PWR_CStringRW& caption, int row, int column, int columns) {
    float w = 0;
    PWR_CRect r = GridCell(row, column, columns, &w);
    r.Right(r.Left() + w - 4 * hdialogunit - 2);
    // The box hangs on the enclosure, not on the group, so it must be given the group's
    // environment here to look like it.
    auto* box = new PWR_NCheckBox(GetEnclosure(), r, caption);
    if (!old_style()) box->SetEnvironment(GetEnvironment(), false);
    return box;
}

void URadioGroup::DoCommand(long command, void* data) {
    if (command == URADIO_BUTTON_COMMAND && GetEnclosure()) GetEnclosure()->SetKeyFocus(this);
    PWR_CRadioGroup::DoCommand(command, data);
}

PWR_NRadioButton* URadioGroup::SelectedButtonView() const { return GetButton(GetSelectedButton()); }

void URadioGroup::Activate() {
    PWR_CRadioGroup::Activate();
    // A disabled button never takes the focus.
    if (PWR_NRadioButton* b = SelectedButtonView(); b && b->IsEnabled()) b->Activate();
}

void URadioGroup::Deactivate() {
    PWR_CRadioGroup::Deactivate();
    // No test for enabled here, unlike Activate: a button may have been disabled since it was
    // activated.
    if (PWR_NRadioButton* b = SelectedButtonView()) b->Deactivate();
}

// Takes at most one turn round the buttons and stops on meeting the selected one, so a selected
// button that is the sole enabled one gives -1.
int URadioGroup::NextEnabledButton(int direction) const {
    const int n = GetButtonCount();
    if (n == 0) return -1;
    int at = GetSelectedButton();
    // Without a selection the walk begins before the first (or after the
    // last) button, so that it starts on the first enabled one it meets.
    if (at < 0) at = direction > 0 ? -1 : n;
    int i = at;
    for (int step = 0; step < n; ++step) {
        // The remainder of a negative number is negative in C++, hence the second one: from button
        // 0 of 4 with direction -1, -1 becomes 3.
        i = ((i + direction) % n + n) % n;
        if (i == at) break;
        if (GetButton(i)->IsEnabled()) return i;
    }
    return -1;
}

void URadioGroup::DoKey(const PWR_CKey& key) {
    const int c = key.GetCharacter();
    if (c != kRadioGroupUp && c != kRadioGroupDown && c != kRadioGroupLeft && c != kRadioGroupRight) {
        PWR_CSubview::DoKey(key);
        return;
    }
    int next = NextEnabledButton(c == kRadioGroupUp || c == kRadioGroupRight ? -1 : +1);
    if (next < 0) return;
    // This must come before the selection changes, because SelectedButtonView looks up the current
    // selection; Activate below then finds the new button.
    if (PWR_NRadioButton* old = SelectedButtonView()) old->Deactivate();
    SetSelectedButton(next);
    Activate();
    // The display's focus goes with the selection, as a person sees it move.
    if (WINDOW ctl = GetButton(next)->GetXVTControl()) xvt_scr_set_focus_vobj(ctl);
    // The dialog hears of the new selection as it does of a click: the
    // group's command with the group as data.
    if (GetCommand()) PWR_CSubview::DoCommand(GetCommand(), this);
}

void URadioGroup::Draw(const PWR_CRect* clip) {
    PWR_CRadioGroup::Draw(clip);
    if (!IsShown()) return;
    WINDOW w = GetDrawWindow();
    if (!w) return;
    const PWR_CEnvironment& env = GetEnvironment();
    DRAW_CTOOLS tools = env.GetDrawTools();
    tools.opaque_text = TRUE;
    xvt_dwin_set_draw_ctools(w, &tools);
    if (XVT_FNTID font = env.GetFont().GetXVTFont()) xvt_dwin_set_font(w, font);

    PWR_CRect frame = GetFrame();
    // The line runs 4 units below the group's top, while the caption is drawn from the top itself,
    // so the text sits across the line.
    frame.Top(frame.Top() + 4 * vdialogunit);
    if (!frame.IsEmpty()) {
        RCT r = frame.ToRCT();
        xvt_dwin_draw_rect(w, &r);
    }
    const PWR_CStringRW title = GetTitle();
    if (title.isNull()) return;
    int width = xvt_dwin_get_text_width(w, title.data(), int(title.length()));
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(w, &leading, &ascent, &descent);
    // Text and 2 units of margin on both sides are centred together. With a frame 200 wide, a
    // caption of 50 and a unit of 2, the gap starts at 71, is 58 wide, and the text starts at 75.
    float left = frame.Left() + (frame.Width() - float(width) - 4 * hdialogunit) / 2;
    PWR_CRect gap(left, frame.Top(), left + float(width) + 4 * hdialogunit, frame.Top() + 2);
    // The gap is filled with the brush alone: it covers the frame line
    // behind the caption.
    CPEN hollow{1, PAT_HOLLOW, P_SOLID, COLOR_BLACK};
    xvt_dwin_set_cpen(w, &hollow);
    RCT g = gap.ToRCT();
    xvt_dwin_draw_rect(w, &g);
    xvt_dwin_draw_text(w, int(gap.Left() + 2 * hdialogunit), int(GetFrame().Top()) + ascent, title.data(),
                       int(title.length()));
}
