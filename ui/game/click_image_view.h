// A die of the dice box: a picture-strip view that sends its command when
// it is pressed (the roll ends when the button is released over the screen).
#pragma once

#include "ui/kit/image_view.h"

class UClickImageView : public UImageView {
    PWR_DECLARE_TYPE();
    using UImageView::UImageView;
    void DoMouseDown(const PWR_CPoint& p, short button, bool shift, bool control) override;
};
