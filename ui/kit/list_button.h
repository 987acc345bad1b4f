// The drop-down choice of the dialogs: the framework's list button with a
// fixed look, black on white in the standard font, whatever the host's
// colours and the old-style option say.
#pragma once

#include "platform/pwr/select_list.h"

class UListButton : public PWR_NListButton {
public:
    // The items shown, the index selected at the start and the command
    // sent on a choice.
    UListButton(PWR_CSubview* enclosure, const PWR_CRect& frame, const PWR_CStringCollection& items, int selected,
                long command);
};

// Selects the item at position in the list button, or no item for a
// negative position (a null list is left alone).
void selectlistitem(PWR_NListButton* list, int position);
