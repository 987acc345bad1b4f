// A label of the lineup window that a drag can start from (the pitcher
// line and the position labels): pressed and moved off its frame, it lets
// the pointer go and hands the window its drag command, as the lists do
// with their rows. A press released on it stays a click.
#pragma once

#include "ui/kit/text.h"

class ULineupDragLabel : public UText {
public:
    ULineupDragLabel(PWR_CSubview* enclosure, const PWR_CPoint& origin, const char* text, long dragCommand);
    void DoMouseMove(const PWR_CPoint& p, short button, bool shift, bool control) override;

    long itsDragCommand;
};
