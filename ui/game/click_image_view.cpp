/*
 * Sends the view's command, with the view itself as data, unless it is UCMD_NULL.
 */
#include "ui/game/click_image_view.h"
#include "ui/kit/kit_commands.h"

PWR_DEFINE_TYPE(UClickImageView, &UImageView::TypeInfo())

void UClickImageView::DoMouseDown(const PWR_CPoint&, short, bool, bool) {
    constexpr long kNullCommand = UCMD_NULL;
    if (GetCommand() != kNullCommand) DoCommand(GetCommand(), this);
}
