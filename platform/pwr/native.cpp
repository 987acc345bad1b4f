/*
 * Presents XVT's native controls, and its text edit, as views. A native view creates its control
 * while it is constructed, provided its window is alive, and registers it with the window under a
 * fresh id. DoControl then turns the control's events into commands, or into listener calls for a
 * scroll bar. Changes go to the view first and then to the control, and are not passed on while
 * there is no control. Check marks, text selections and scroll positions are read back from the
 * control, while the scroll text keeps its own line count and top line beside its text edit.
 */
#include "platform/pwr/native.h"

#include <algorithm>

#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"

PWR_DEFINE_TYPE(PWR_CNativeView, &PWR_CView::TypeInfo())
PWR_DEFINE_TYPE(PWR_NButton, &PWR_CNativeView::TypeInfo())
PWR_DEFINE_TYPE(PWR_NCheckBox, &PWR_CNativeView::TypeInfo())
PWR_DEFINE_TYPE(PWR_NRadioButton, &PWR_CNativeView::TypeInfo())
PWR_DEFINE_TYPE(PWR_CRadioGroup, &PWR_CSubview::TypeInfo())
PWR_DEFINE_TYPE(PWR_NEditControl, &PWR_CNativeView::TypeInfo())
PWR_DEFINE_TYPE(PWR_NScrollBar, &PWR_CNativeView::TypeInfo())
PWR_DEFINE_TYPE(PWR_NScrollText, &PWR_CView::TypeInfo())

namespace {

// Gives NULL_WIN for a view without a window, which the caller tests before creating anything.
WINDOW window_of(const PWR_CView* v) {
    PWR_CWindow* w = v->GetCWindow();
    return w ? w->GetXVTWindow() : NULL_WIN;
}

}  // namespace

// ------------------------------------------------------------ native view

PWR_CNativeView::PWR_CNativeView(PWR_CSubview* enclosure, const PWR_CRect& frame, int16_t control_type,
                                 const PWR_CStringRW& title, long control_flags)
    : PWR_CView(enclosure, frame), type_(control_type) {
    MakeControl(title, control_flags);
}

PWR_CNativeView::PWR_CNativeView(PWR_CWindow* window, const PWR_CRect& frame, int16_t control_type,
                                 const PWR_CStringRW& title, long control_flags)
    : PWR_CView(nullptr, frame), type_(control_type) {
    // Must come before MakeControl, which asks GetCWindow for the parent; with a null enclosure
    // the view has no other source for it.
    SetWindow(window);
    MakeControl(title, control_flags);
}

void PWR_CNativeView::MakeControl(const PWR_CStringRW& title, long control_flags) {
    // Stored in the view before anything can fail, since GetTitle falls back on it when there is
    // no control.
    PWR_CView::SetTitle(title);
    PWR_CWindow* w = GetCWindow();
    if (!w || !w->IsAlive()) return;
    // The id is needed first because the control is created with it. If creation fails it goes
    // back to 0, so the destructor does not unregister an id that was never registered.
    ctl_id_ = w->NewControlId();
    RCT r = GetFrame().ToRCT();
    ctl_ = xvt_ctl_create(type_, &r, title.data(), w->GetXVTWindow(), control_flags, 0, ctl_id_);
    if (ctl_)
        w->RegisterControl(ctl_id_, this);
    else
        ctl_id_ = 0;
}

PWR_CNativeView::~PWR_CNativeView() {
    PWR_CWindow* w = GetCWindow();
    // Unregistered before the control is destroyed, so the window no longer ties the id to a view
    // that is being torn down.
    if (w && ctl_id_) w->UnregisterControl(ctl_id_);
    // A control of a window that has gone went with it.
    if (ctl_ && w && w->IsAlive()) xvt_vobj_destroy(ctl_);
}

void PWR_CNativeView::Size(const PWR_CRect& frame) {
    PWR_CView::Size(frame);
    if (!ctl_) return;
    RCT r = frame.ToRCT();
    xvt_vobj_move(ctl_, &r);
}

void PWR_CNativeView::Activate() {
    PWR_CView::Activate();
    if (ctl_) xvt_scr_set_focus_vobj(ctl_);
}

void PWR_CNativeView::Enable() {
    PWR_CView::Enable();
    if (ctl_) xvt_vobj_set_enabled(ctl_, TRUE);
}
void PWR_CNativeView::Disable() {
    PWR_CView::Disable();
    if (ctl_) xvt_vobj_set_enabled(ctl_, FALSE);
}
void PWR_CNativeView::Show() {
    PWR_CView::Show();
    if (ctl_) xvt_vobj_set_visible(ctl_, TRUE);
}
void PWR_CNativeView::Hide() {
    PWR_CView::Hide();
    if (ctl_) xvt_vobj_set_visible(ctl_, FALSE);
}

void PWR_CNativeView::SetTitle(const PWR_CStringRW& title) {
    PWR_CView::SetTitle(title);
    if (ctl_) xvt_vobj_set_title(ctl_, title.data());
}

PWR_CStringRW PWR_CNativeView::GetTitle() const {
    // With a control the title is read from it and not from the view, because in an edit control
    // the user may have changed it. The buffer bounds the result to 1023 bytes and the terminating
    // zero.
    if (!ctl_) return PWR_CView::GetTitle();
    char buf[1024] = {};
    xvt_vobj_get_title(ctl_, buf, sizeof buf);
    return PWR_CStringRW(buf);
}

void PWR_CNativeView::SetEnvironment(const PWR_CEnvironment& env, bool shared) {
    PWR_CView::SetEnvironment(env, shared);
    if (!ctl_) return;
    // The XVT_COLOR_NULL entry ends the list; XVT is given no count.
    XVT_COLOR_COMPONENT colors[] = {{XVT_COLOR_BACKGROUND, env.GetBackColor()},
                                    {XVT_COLOR_FOREGROUND, env.GetForeColor()},
                                    {XVT_COLOR_NULL, 0}};
    xvt_ctl_set_colors(ctl_, colors, 0);
}

void PWR_CNativeView::DoControl(const CONTROL_INFO&) {
    // Command 0 means that none is set, and the click is then dropped.
    if (GetCommand()) DoCommand(GetCommand(), this);
}

// ----------------------------------------------------------------- button

PWR_NButton::PWR_NButton(PWR_CSubview* enclosure, const PWR_CRect& frame, const PWR_CStringRW& title, long command,
                         bool is_default)
    : PWR_CNativeView(enclosure, frame, WC_PUSHBUTTON, title, is_default ? CTL_FLAG_DEFAULT : 0) {
    // The default-button flag goes in when the control is created; the command stays with the
    // view, and the inherited DoControl sends it.
    SetCommand(command);
}

// -------------------------------------------------------------- check box

PWR_NCheckBox::PWR_NCheckBox(PWR_CSubview* enclosure, const PWR_CRect& frame, const PWR_CStringRW& title,
                             bool selected)
    : PWR_CNativeView(enclosure, frame, WC_CHECKBOX, title, selected ? CTL_FLAG_CHECKED : 0) {}

void PWR_NCheckBox::Select() {
    if (ctl_) xvt_ctl_set_checked(ctl_, TRUE);
}
void PWR_NCheckBox::Deselect() {
    if (ctl_) xvt_ctl_set_checked(ctl_, FALSE);
}
// The control alone holds the state, so a box without one reads as not selected even after Select.
bool PWR_NCheckBox::IsSelected() const { return ctl_ && xvt_ctl_is_checked(ctl_); }

void PWR_NCheckBox::DoControl(const CONTROL_INFO&) {
    // The click does not set the check mark by itself here: the state is read and its opposite
    // set. Clicking a checked box unchecks it and sends deselect_command_, or the general command
    // if that is 0, or nothing if both are 0. The mark changes before the command goes out, so the
    // receiver reads the new state.
    bool now = !IsSelected();
    now ? Select() : Deselect();
    long command = now ? select_command_ : deselect_command_;
    if (!command) command = GetCommand();
    if (command) DoCommand(command, this);
}

// ----------------------------------------------------------- radio button

PWR_NRadioButton::PWR_NRadioButton(PWR_CSubview* enclosure, const PWR_CRect& frame, const PWR_CStringRW& title)
    : PWR_CNativeView(enclosure, frame, WC_RADIOBUTTON, title) {}

// Marks this button only; clearing the others is the group's work, in SetSelectedButton.
void PWR_NRadioButton::Select() {
    if (ctl_) xvt_ctl_set_checked(ctl_, TRUE);
}
void PWR_NRadioButton::Deselect() {
    if (ctl_) xvt_ctl_set_checked(ctl_, FALSE);
}
bool PWR_NRadioButton::IsSelected() const { return ctl_ && xvt_ctl_is_checked(ctl_); }

// The click goes to the enclosure (the group) with the button as data.
void PWR_NRadioButton::DoControl(const CONTROL_INFO&) { DoCommand(GetCommand(), this); }

// ------------------------------------------------------------ radio group

PWR_CRadioGroup::PWR_CRadioGroup(PWR_CSubview* enclosure, const PWR_CRect& frame) : PWR_CSubview(enclosure, frame) {}

// The button belongs to the group by having it as its enclosure. There is no separate list: the
// other methods find the buttons among the subviews.
PWR_NRadioButton* PWR_CRadioGroup::AddButton(const PWR_CRect& frame, const PWR_CStringRW& title) {
    return new PWR_NRadioButton(this, frame, title);
}

int PWR_CRadioGroup::GetButtonCount() const {
    int n = 0;
    // The cast leaves out subviews of other kinds, so a group may also hold labels or frames.
    for (PWR_CView* v : GetSubviews()) n += dynamic_cast<PWR_NRadioButton*>(v) ? 1 : 0;
    return n;
}

PWR_NRadioButton* PWR_CRadioGroup::GetButton(int index) const {
    int n = 0;
    for (PWR_CView* v : GetSubviews())
        if (auto* b = dynamic_cast<PWR_NRadioButton*>(v))
            if (n++ == index) return b;
    return nullptr;
}

void PWR_CRadioGroup::SetSelectedButton(int index) {
    // XVT needs the handles of the whole group to check one button and clear the rest. Buttons
    // without a control are left out.
    std::vector<WINDOW> group;
    for (int i = 0; i < GetButtonCount(); ++i)
        if (WINDOW c = GetButton(i)->GetXVTControl()) group.push_back(c);
    PWR_NRadioButton* chosen = GetButton(index);
    if (chosen && chosen->GetXVTControl()) {
        xvt_ctl_check_radio_button(chosen->GetXVTControl(), group.data(), int(group.size()));
        return;
    }
    // Reached when the index names no button, or one without a control: the whole group is
    // cleared, so passing -1 means no selection.
    for (int i = 0; i < GetButtonCount(); ++i) GetButton(i)->Deselect();
}

int PWR_CRadioGroup::GetSelectedButton() const {
    for (int i = 0; i < GetButtonCount(); ++i)
        if (GetButton(i)->IsSelected()) return i;
    // The same -1 that clears the group when given to SetSelectedButton.
    return -1;
}

// Catches the clicks of the group's own buttons, which arrive with the button as data. The
// selection is set first, so whoever receives the group's command can already read it; that
// command carries the group as data, and the button's own command is not passed on. Anything else
// goes up unchanged.
void PWR_CRadioGroup::DoCommand(long command, void* data) {
    for (int i = 0; i < GetButtonCount(); ++i)
        if (GetButton(i) == data) {
            SetSelectedButton(i);
            if (GetCommand()) PWR_CSubview::DoCommand(GetCommand(), this);
            return;
        }
    PWR_CSubview::DoCommand(command, data);
}

// ------------------------------------------------------------------- edit

PWR_NEditControl::PWR_NEditControl(PWR_CSubview* enclosure, const PWR_CRect& frame, const PWR_CStringRW& text,
                                   long control_flags)
    : PWR_CNativeView(enclosure, frame, WC_EDIT, text, control_flags) {}

void PWR_NEditControl::SetTextSelection(int first, int last) {
    if (ctl_) xvt_ctl_set_text_sel(ctl_, first, last);
}

void PWR_NEditControl::GetTextSelection(int* first, int* last) const {
    // Without a control both ends come back as 0. Either pointer may be null if the caller does
    // not want that end.
    int a = 0, b = 0;
    if (ctl_) xvt_ctl_get_text_sel(ctl_, &a, &b);
    if (first) *first = a;
    if (last) *last = b;
}

// A focus change is no change of the text.
void PWR_NEditControl::DoControl(const CONTROL_INFO& info) {
    if (info.v.edit.focus_change) {
        // Gaining the focus tells the window which view now has the keys; losing it changes
        // nothing here.
        if (info.v.edit.active && GetCWindow()) GetCWindow()->SetKeyFocus(this);
        return;
    }
    // Text changes use a command of their own; the view's general command is not sent for them.
    if (text_command_) DoCommand(text_command_, this);
}

// ------------------------------------------------------------- scroll bar

PWR_NScrollBar::PWR_NScrollBar(PWR_CWindow* window, const PWR_CRect& frame, bool vertical, Listener* listener)
    : PWR_CNativeView(window, frame, vertical ? WC_VSCROLL : WC_HSCROLL, "", 0), listener_(listener) {}

void PWR_NScrollBar::SetRange(int minimum, int maximum) {
    // XVT wants the direction along with the handle, so it is taken from the kind of bar the
    // control was made as.
    if (ctl_) xvt_sbar_set_range(ctl_, IsVertical() ? VSCROLL : HSCROLL, minimum, maximum);
}

void PWR_NScrollBar::SetPosition(int pos) {
    if (ctl_) xvt_sbar_set_pos(ctl_, IsVertical() ? VSCROLL : HSCROLL, pos);
}

int PWR_NScrollBar::GetPosition() const { return ctl_ ? xvt_sbar_get_pos(ctl_, IsVertical() ? VSCROLL : HSCROLL) : 0; }

void PWR_NScrollBar::DoControl(const CONTROL_INFO& info) {
    // Only reports the action and position. The thumb is not moved here; that takes a call to
    // SetPosition.
    if (listener_) listener_->ScrollBarUsed(this, info.v.scroll.what, info.v.scroll.pos);
}

// ------------------------------------------------------------ scroll text

PWR_NScrollText::PWR_NScrollText(PWR_CSubview* enclosure, const PWR_CRect& frame, bool read_only, int limit,
                                 uint16_t attributes)
    : PWR_CView(enclosure, frame) {
    WINDOW w = window_of(this);
    // Without a window tx_ stays unset, and the methods below then leave the text edit alone.
    if (!w) return;
    RCT r = frame.ToRCT();
    const TX_ATTR attrs = TX_ATTR(attributes | (read_only ? TX_READONLY : 0));
    tx_ = xvt_tx_create(w, &r, attrs, GetEnvironment().GetFont().GetXVTFont(), 2, limit);
}

PWR_NScrollText::~PWR_NScrollText() {
    PWR_CWindow* w = GetCWindow();
    // As with native controls, the text edit is destroyed here only while its window is alive.
    if (tx_ && w && w->IsAlive()) xvt_tx_destroy(tx_);
}

void PWR_NScrollText::SetText(const PWR_CStringRW& text) {
    Clear();
    const std::string& all = text.str();
    // Without this check an empty text would add one empty line instead of none.
    if (all.empty()) return;
    size_t start = 0;
    // The <= keeps the empty line after a final newline: "a\nb\n" gives "a", "b" and "", the last
    // one found with start equal to the size, 4.
    while (start <= all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        AppendLine(PWR_CStringRW(all.substr(start, end - start)));
        start = end + 1;
    }
}

void PWR_NScrollText::AppendLine(const PWR_CStringRW& line) {
    if (!tx_) return;
    // The new paragraph's number is the current count, which puts it at the end. lines_ must
    // therefore match the number of paragraphs in the edit, and Clear resets the two together.
    xvt_tx_add_par(tx_, T_PNUM(lines_), line.data());
    ++lines_;
}

void PWR_NScrollText::Clear() {
    if (tx_) xvt_tx_clear(tx_);
    lines_ = top_ = 0;
}

// Counts the lines appended, not the rows they wrap into.
int PWR_NScrollText::GetLineCount() const { return lines_; }

void PWR_NScrollText::SetScrollPosition(int line) {
    if (!tx_) return;
    // To the last paragraph: to the end of the text, however many lines the
    // edit broke its paragraphs into (it stops at its last line itself).
    if (line >= lines_ - 1) {
        xvt_tx_scroll_vert(tx_, 32767);
        top_ = std::max(0, lines_ - 1);
        return;
    }
    // Only the lower bound can act here, as large values were handled above: a negative line
    // becomes 0.
    line = std::clamp(line, 0, std::max(0, lines_ - 1));
    // XVT scrolls by a distance and not to a line, so top_ remembers the last position set: from 3
    // to 5 scrolls by 2, from 7 to 2 by -5.
    xvt_tx_scroll_vert(tx_, line - top_);
    top_ = line;
}

void PWR_NScrollText::SetEnvironment(const PWR_CEnvironment& env, bool shared) {
    PWR_CView::SetEnvironment(env, shared);
    if (!tx_) return;
    // Asked for after the base class has taken the new environment, so the edit is given the font
    // and colours the view itself now reports.
    const PWR_CEnvironment& mine = GetEnvironment();
    xvt_tx_set_font(tx_, mine.GetFont().GetXVTFont());
    // The text edit draws itself: it takes the text and background colours
    // as a native control does, its frame staying black.
    xvt_tx_set_colors(tx_, mine.GetForeColor(), mine.GetBackColor(), COLOR_BLACK);
}

void PWR_NScrollText::Size(const PWR_CRect& frame) {
    PWR_CView::Size(frame);
    if (!tx_) return;
    RCT r = frame.ToRCT();
    // The text edit has a position of its own and must be moved along with the view.
    xvt_tx_move(tx_, &r);
}
