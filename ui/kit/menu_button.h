// A picture button of a toolbar that issues its menu command. It never
// takes the key focus: clicking it leaves the focus where it was (in a
// list or an edit field of the window).
#pragma once

#include "platform/pwr/toolbar.h"

class UMenuButton : public PWR_CMenuButton {
    PWR_DECLARE_TYPE();
    UMenuButton(PWR_CToolBar* toolbar, MENU_TAG tag, PWR_CImage* image) : PWR_CMenuButton(toolbar, tag, image) {}
    bool ClassCanGetKeyFocus() const override { return false; }
};
