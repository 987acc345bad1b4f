#include "ui/kit/list_button.h"

namespace {

constexpr COLOR kWhite = 0x0BFFFFFF, kBlack = 0x07000000;

}  // namespace

UListButton::UListButton(PWR_CSubview* enclosure, const PWR_CRect& frame, const PWR_CStringCollection& items,
                         int selected, long command)
    : PWR_NListButton(enclosure, frame, items, selected) {
    SetCommand(command);
    PWR_CEnvironment env(kWhite, kBlack, kWhite, PAT_SOLID, kBlack, PAT_SOLID, 1, GetG()->GetSTDFont(), M_COPY,
                         P_SOLID, FALSE, kWhite, kBlack, kWhite, kBlack);
    PWR_CNativeView::SetEnvironment(env, false);
}
