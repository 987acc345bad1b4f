// The application's about box. When the application's XVT configuration
// names an about-box dialog resource, the dialog is made from the program's
// own definition as a modal dialog; otherwise the display shows its own
// about box (request 31). Its buttons: 1 asks for help (an E_HELP for the
// dialog then reaches the task window), 2 closes it.
#pragma once

#include "platform/xvt/xvt.h"

inline constexpr int16_t TSL_ABOUT_HELP_BUTTON = 1;
inline constexpr int16_t TSL_ABOUT_CLOSE_BUTTON = 2;

long tsl_about_box_handler(WINDOW win, EVENT* ev);
// Runs the configured about box; false when the configuration names none
// (or there is no connection).
bool tsl_about_box_run_local(void);
// Menu commands as the display reports them: the tag 28996 opens the about
// box; every other tag is left to the window.
void tsl_menu_command_hook(MENU_TAG tag);
