/*
 * Builds a dialog from one column of labelled lists with OK and Cancel below, and runs it. Add
 * puts each list under the one before, and Finish makes room for long labels, places the buttons
 * and sizes the window to fit. Finish has to follow the last Add, since it measures what has been
 * added by then.
 */
#include "ui/game/entry_column.h"

#include <algorithm>
#include <cmath>

#include "platform/pwr/native.h"
#include "platform/pwr/window.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_button.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"

namespace {

constexpr float kColumnLeft = 84;   // horizontal units
constexpr int kColumnChars = 22;
constexpr float kLabelLeft = 7;     // horizontal units
constexpr float kClosedHeight = 12; // vertical units a closed list takes
constexpr float kEntryColumnGap = 4;           // vertical units between lists
constexpr int kEntryColumnButtonWidth = 40;    // horizontal units

}  // namespace

UListButton* UListColumn::Add(const char* labelText, const PWR_CStringCollection& items, int rows, long command,
                              UText** label) {
    const float uh = hdialogunit, uv = vdialogunit;
    // Spaced by the closed height, so tops fall at 7, 23 and 39 vertical units. The frames
    // themselves, 8 units a row plus 15, reach down over the lists below.
    const float top = lists_.empty() ? 7 * uv : lists_.back()->GetFrame().Top() + (kClosedHeight + kEntryColumnGap) * uv;
    const PWR_CRect frame = makerect(PWR_CPoint(kColumnLeft * uh, top), float(4 * kColumnChars + 16) * uh,
                                     float(8 * rows + 15) * uv);
    auto* list = new UListButton(window_, frame, items, -1, command);
    auto* text = new UText(window_, kLabelLeft * uh, list, labelText);
    if (label) *label = text;
    lists_.push_back(list);
    labels_.push_back(text);
    return list;
}

PWR_NButton* UListColumn::Finish() {
    const float uh = hdialogunit, uv = vdialogunit;
    // A label longer than its room moves the whole column right.
    float more = 0;
    // The largest shortfall moves every list, so that the column stays straight.
    for (UText* label : labels_) more = std::max(more, label->GetWidth() - label->GetFrame().Width());
    if (more > 0) {
        more = std::ceil(more);
        for (size_t i = 0; i < lists_.size(); ++i) {
            offsetview(lists_[i], more, 0);
            setviewwidth(labels_[i], labels_[i]->GetFrame().Width() + more);
        }
    }
    UListButton* last = lists_.empty() ? nullptr : lists_.back();
    // Measured from the last list's top, because its frame's bottom allows for the rows as well.
    const float top = (last ? last->GetFrame().Top() + kClosedHeight * uv : 0) + 7 * uv;
    const float left = last ? last->GetFrame().Left() : kColumnLeft * uh;
    auto* ok = new PWR_NButton(window_, makerect(PWR_CPoint(left, top), kEntryColumnButtonWidth * uh, 14 * uv), "OK", 1, true);
    auto* cancel = new PWR_NButton(window_, makerect(PWR_CPoint(left + (kEntryColumnButtonWidth + 4) * uh, top), kEntryColumnButtonWidth * uh,
                                                     14 * uv),
                                   "Cancel", 2);
    // Add gives the lists one left edge and one width, so the last can stand for all of them when
    // the window's right edge is sought.
    PWR_CView* right = last && last->GetFrame().Right() > cancel->GetFrame().Right() ? static_cast<PWR_CView*>(last)
                                                                                      : cancel;
    window_->Size(centerwindowrect(right, ok, 0));
    return ok;
}

void runentrydialog(UTabModalWindow* dialog, PWR_CView* first) {
    dialog->DoCommand(2006);
    bringtofront(dialog);
    // The focus is set before the modal run starts, so that the first keystrokes reach this
    // control.
    first->Activate();
    dialog->SetKeyFocus(first);
    dialog->RunModal(0);
}
