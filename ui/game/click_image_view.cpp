#include "ui/game/click_image_view.h"

PWR_DEFINE_TYPE(UClickImageView, &UImageView::TypeInfo())

void UClickImageView::DoMouseDown(const PWR_CPoint&, short, bool, bool) {
    constexpr long kNullCommand = 20003;
    if (GetCommand() != kNullCommand) DoCommand(GetCommand(), this);
}
