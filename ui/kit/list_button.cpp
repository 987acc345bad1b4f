/*
 * Gives a drop-down its command and look once the base has built it, and changes its selection
 * later.
 */
#include "ui/kit/list_button.h"
#include "ui/kit/colours.h"


UListButton::UListButton(PWR_CSubview* enclosure, const PWR_CRect& frame, const PWR_CStringCollection& items,
                         int selected, long command)
    : PWR_NListButton(enclosure, frame, items, selected) {
    SetCommand(command);
    PWR_CEnvironment env(kWhite, kBlack, kWhite, PAT_SOLID, kBlack, PAT_SOLID, 1, GetG()->GetSTDFont(), M_COPY,
                         P_SOLID, FALSE, kWhite, kBlack, kWhite, kBlack);
    // The qualified name bypasses any override of this call in a class below the native view.
    PWR_CNativeView::SetEnvironment(env, false);
}

void selectlistitem(PWR_NListButton* list, int position) {
    if (!list) return;
    // Position 0 already names an item; -1 clears the choice.
    if (position < 0) list->DeselectAll();
    else list->SelectItem(position);
}
