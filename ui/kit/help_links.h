// Help links: a window, and items of its menu bar, tied to topics of this
// copy's help file, so that the help key over them shows the topic on this
// copy's screen (the other user's screen never sees it). Every window ties
// its topic through these at the step of its opening where it does so;
// without a help file they do nothing.
#pragma once

#include <span>

#include "platform/xvt/api/help.h"

class PWR_CWindow;

// A menu item's topic.
struct HelpLink {
    MENU_TAG tag = 0;
    XVT_HELP_TID topic = 0;
};

// Ties the window to topic (0: none).
void linkhelp(PWR_CWindow* window, XVT_HELP_TID topic);
// Ties the window to topic and each item to its own, but the item except.
void linkhelp(PWR_CWindow* window, XVT_HELP_TID topic, std::span<const HelpLink> items, MENU_TAG except = 0);
