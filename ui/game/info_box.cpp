#include "ui/game/info_box.h"
#include "ui/kit/kit_commands.h"

PWR_DEFINE_TYPE(UInfoBox, &PWR_CRectangle::TypeInfo())

namespace {
// The kit's null command; a view made without a command has 0.
bool hascommand(const PWR_CView* v) { return v->GetCommand() != 0 && v->GetCommand() != UCMD_NULL; }
}  // namespace

UInfoBox::UInfoBox(PWR_CSubview* enclosure, const PWR_CRect& frame) : PWR_CRectangle(enclosure, frame) {}

PWR_CView* UInfoBox::FindEventTarget(const PWR_CPoint& p) {
    PWR_CView* target = PWR_CSubview::FindEventTarget(p);
    return target && target != this && hascommand(target) ? target : this;
}
