// The colour chooser: the standard colours as buttons, red, green and blue
// fields, a sample of the colour, OK and Cancel. It runs on the copy that
// calls it, for that copy's user.
#pragma once

#include "platform/xvt/xvt.h"
#include "ui/kit/tab_window.h"

class PWR_NEditControl;
class PWR_CRectangle;

class UColorDialog : public UTabModalWindow {
public:
    UColorDialog(PWR_CDocument* document, COLOR color);
    // The chosen colour (0x00RRGGBB); the given one when cancelled.
    COLOR Run();
    void DoCommand(long command, void* data = nullptr) override;

private:
    // The colour the fields spell, each channel 0 to 255; a field that is
    // not a number keeps its channel of the given colour.
    COLOR FieldColor() const;
    void ShowColor(COLOR color);

    COLOR itsColor;
    PWR_NEditControl* itsFields[3] = {};
    PWR_CRectangle* itsSample = nullptr;
};

// Shows the colour chooser starting from the colour; the chosen colour as
// 0x00RRGGBB, or the colour unchanged when the user cancels.
COLOR choosecolor(COLOR color);
