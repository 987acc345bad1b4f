// The small views of the game screen: the movable info boxes and the
// split-card bar.
#pragma once

#include <cstdint>

#include "platform/pwr/drawn.h"

// A box of the game screen around a group of labels. A press on a label
// without a command of its own goes to the box, which the user can drag.
class UInfoBox : public PWR_CRectangle {
    PWR_DECLARE_TYPE();
    UInfoBox(PWR_CSubview* enclosure, const PWR_CRect& frame);
    PWR_CView* FindEventTarget(const PWR_CPoint& p) override;
};
