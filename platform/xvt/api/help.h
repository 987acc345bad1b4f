// XVT help calls. They work on the calling copy's own data: a help file of
// topics read once, window and menu associations, and a topic window shown
// on the calling copy's screen (no request travels for them).
#pragma once

#include "platform/xvt/xvt.h"

typedef struct xvt_help_file* XVT_HELP_INFO;
typedef unsigned long XVT_HELP_TID;

// The topics of the file; null when it cannot be read or holds none.
XVT_HELP_INFO xvt_help_open_helpfile(const FILE_SPEC* file, unsigned long flags);
// Forgets the file, its associations and its topic window.
void xvt_help_close_helpfile(XVT_HELP_INFO help);
// Topic of a window (the help key over it) and of a menu item of a window.
void xvt_help_set_win_assoc(XVT_HELP_INFO help, WINDOW win, XVT_HELP_TID topic, unsigned long flags);
void xvt_help_set_menu_assoc(XVT_HELP_INFO help, WINDOW win, MENU_TAG tag, XVT_HELP_TID topic, unsigned long flags);
XVT_HELP_TID xvt_help_get_win_assoc(XVT_HELP_INFO help, WINDOW win);
XVT_HELP_TID xvt_help_get_menu_assoc(XVT_HELP_INFO help, WINDOW win, MENU_TAG tag);
// Shows the topic in the help window (made on first use, brought to the
// front after); false for an unknown topic.
BOOLEAN xvt_help_display_topic(XVT_HELP_INFO help, XVT_HELP_TID topic);
// An E_HELP event for the window (its kind: the window, or one of its menu
// items by tag) shows the topic associated with it; true when one was
// shown. A null file looks in every file this copy has open.
BOOLEAN xvt_help_process_event(XVT_HELP_INFO help, WINDOW win, EVENT* ev);
// The topic window now shown, or NULL_WIN.
WINDOW xvt_help_topic_window(XVT_HELP_INFO help);
