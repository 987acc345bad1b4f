#include "ui/kit/help_links.h"

#include "platform/pwr/window.h"
#include "ui/kit/bapp.h"

void linkhelp(PWR_CWindow* window, XVT_HELP_TID topic) { linkhelp(window, topic, {}); }

void linkhelp(PWR_CWindow* window, XVT_HELP_TID topic, std::span<const HelpLink> items, MENU_TAG except) {
    // The file is this copy's: the topics show where the window is.
    if (!helpfile || !window) return;
    const WINDOW w = window->GetXVTWindow();
    if (!w) return;
    if (topic) xvt_help_set_win_assoc(helpfile, w, topic, 0);
    for (const HelpLink& item : items)
        if (item.tag != except && item.topic) xvt_help_set_menu_assoc(helpfile, w, item.tag, item.topic, 0);
}
