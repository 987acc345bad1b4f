/*
 * Wraps the rows of one XVT list control, which itself holds the texts and the selection; nothing
 * is cached here. Use of the control arrives in DoControl, which works out whether it was a double
 * click and lets DoHit choose the command. Without a control, changes do nothing and queries give
 * -1, 0 or an empty string.
 */
#include "platform/pwr/select_list.h"

#include <cstring>

#include "platform/xvt/xvt_api.h"

PWR_DEFINE_TYPE(PWR_CNativeSelectList, &PWR_CNativeView::TypeInfo())
PWR_DEFINE_TYPE(PWR_NListBox, &PWR_CNativeSelectList::TypeInfo())
PWR_DEFINE_TYPE(PWR_NListEdit, &PWR_CNativeSelectList::TypeInfo())
PWR_DEFINE_TYPE(PWR_NListButton, &PWR_CNativeSelectList::TypeInfo())
PWR_DEFINE_TYPE(PWR_NIcon, &PWR_CNativeView::TypeInfo())

PWR_CNativeSelectList::PWR_CNativeSelectList(PWR_CSubview* enclosure, const PWR_CRect& frame, int16_t control_type,
                                             long control_flags)
    : PWR_CNativeView(enclosure, frame, control_type, "", control_flags) {}

short PWR_CNativeSelectList::SelectItem(int position) {
    return ctl_ && xvt_list_set_sel(ctl_, position, TRUE) ? 1 : 0;
}

void PWR_CNativeSelectList::DeselectAll() {
    if (!ctl_) return;
    for (int i = xvt_list_count_all(ctl_) - 1; i >= 0; --i)
        if (xvt_list_is_sel(ctl_, i)) xvt_list_set_sel(ctl_, i, FALSE);
}

int PWR_CNativeSelectList::GetSelectPosition() const { return ctl_ ? xvt_list_get_sel_index(ctl_) : -1; }

int PWR_CNativeSelectList::GetNumItems() const { return ctl_ ? xvt_list_count_all(ctl_) : 0; }

namespace {

PWR_CStringRW read_row(WINDOW ctl, int max_length, bool first_selected, int position) {
    if (!ctl || max_length <= 0) return PWR_CStringRW();
    // One byte more than max_length for the ending zero: a limit of 3 needs a buffer of 4.
    std::string buf(size_t(max_length) + 1, '\0');
    BOOLEAN ok = first_selected ? xvt_list_get_first_sel(ctl, buf.data(), max_length + 1)
                                : xvt_list_get_elt(ctl, position, buf.data(), max_length + 1);
    if (!ok) return PWR_CStringRW();
    // Cuts the string at the first zero byte, dropping the unused rest of the buffer.
    buf.resize(std::strlen(buf.c_str()));
    return PWR_CStringRW(buf);
}

}  // namespace

PWR_CStringRW PWR_CNativeSelectList::GetItem(int position, int max_length) const {
    return read_row(ctl_, max_length, false, position);
}

PWR_CStringRW PWR_CNativeSelectList::GetFirstSelectedItem(int max_length) const {
    return read_row(ctl_, max_length, true, 0);
}

void PWR_CNativeSelectList::Clear() {
    if (ctl_) xvt_list_clear(ctl_);
}

void PWR_CNativeSelectList::Insert(const PWR_CStringCollection& texts, int position) {
    if (!ctl_) return;
    // The position advances with each text to keep their order: three texts inserted at 2 become
    // rows 2, 3 and 4. A negative position appends each one.
    for (int i = 0; i < texts.Count(); ++i)
        xvt_list_add(ctl_, position < 0 ? -1 : position + i, texts.Get(i).data());
}

void PWR_CNativeSelectList::DoHit(bool double_click) {
    // A double click without a double command falls back to the plain command; if that is 0 too,
    // nothing is sent.
    long command = double_click && GetDoubleCommand() ? GetDoubleCommand() : GetCommand();
    if (command) DoCommand(command, this);
}

void PWR_CNativeSelectList::DoControl(const CONTROL_INFO& info) {
    // The type is tested first because the lbox member of the event is meaningful for list boxes
    // alone.
    DoHit(info.type == WC_LBOX && info.v.lbox.dbl_click);
}

PWR_NListBox::PWR_NListBox(PWR_CSubview* enclosure, const PWR_CRect& frame, bool multiple)
    : PWR_CNativeSelectList(enclosure, frame, WC_LBOX, multiple ? CTL_FLAG_MULTIPLE : 0) {}

PWR_NListEdit::PWR_NListEdit(PWR_CSubview* enclosure, const PWR_CRect& frame, const PWR_CStringRW& text)
    : PWR_CNativeSelectList(enclosure, frame, WC_LISTEDIT) {
    if (!text.isNull()) SetTitle(text);
}

PWR_NListButton::PWR_NListButton(PWR_CSubview* enclosure, const PWR_CRect& frame, const PWR_CStringCollection& items,
                                 int selected)
    : PWR_CNativeSelectList(enclosure, frame, WC_LISTBUTTON) {
    // During construction this runs the version of this class, even if a derived class overrides
    // IListButton. With no items, selected is ignored.
    if (!items.isEmpty()) IListButton(items, selected);
}

short PWR_NListButton::IListButton(const PWR_CStringCollection& items, int selected) {
    Clear();
    Insert(items, -1);
    // An index outside the new rows, such as -1, selects nothing but still counts as success.
    if (selected >= 0 && selected < items.Count()) SelectItem(selected);
    return ctl_ ? 1 : 0;
}

short PWR_NListButton::SelectItem(int position) {
    // Checked before DeselectAll, so a bad position leaves the current selection alone.
    if (!ctl_ || position < 0 || position >= GetNumItems()) return 0;
    DeselectAll();
    return PWR_CNativeSelectList::SelectItem(position);
}

PWR_NIcon::PWR_NIcon(PWR_CSubview* enclosure, const PWR_CRect& frame, const PWR_CStringRW& title)
    : PWR_CNativeView(enclosure, frame, WC_ICON, title) {}
