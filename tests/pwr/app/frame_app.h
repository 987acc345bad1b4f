// A small application built on the framework alone, run over either copy's
// XVT binding. It opens the window "Field" (menu bar resource 3000) with a
// push button "OK" (command 2001), a check box "Sound" (2002), a list
// button (2003), radio buttons "Home" and "Away" (group command 2004), an
// edit field (text command 2005), three drawn views in order (a red
// rectangle outlined in blue, a green circle over its right part, the
// text "Play ball"), a yellow marker the user can drag (a wire frame), and
// a scroller holding five coloured bands; and the window "Notes" with a
// scroll text. What it hears it shows in the Field window's title:
//   "Command <n> from <control title>"   a control's command
//   "Text <text>"                         the edit's text command
//   "Menu <tag>: window document application"  a menu command's way
//   "Scrolled <dy>"                       the scroller moved
//   "Moved to <x>,<y>"                    the marker was dragged (20006)
//   "Printed <n>"                         the print job (menu 3104)
//   "Notes gone"                          the Notes window's object deleted
// Menu 3102 "Bunt" is disabled; 3103 "Quit" closes the application.
#pragma once

#include <string>

#include "platform/xvt/xvt.h"

inline constexpr int16_t FRAME_APP_MENUBAR = 3000;
inline constexpr MENU_TAG FRAME_APP_PITCH = 3101, FRAME_APP_BUNT = 3102, FRAME_APP_QUIT = 3103,
                          FRAME_APP_PRINT = 3104;

// Runs the application (PWR_CApplication::Go) and returns when it ends.
void frame_app_run(int argc, char** argv);
// One line: what the application went through, the same on both copies.
std::string frame_app_summary();
