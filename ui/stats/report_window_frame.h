// What the report windows and the print-file viewer share: their colours,
// labels, the report box sized for 80 columns by 60 lines, their menus and
// the rule that keeps club-loading reports out of a running game.
#pragma once

#include "platform/pwr/geometry.h"
#include "platform/xvt/xvt.h"
#include "ui/kit/report_colours.h"

class PWR_CMenuBar;
class PWR_CText;
class PWR_CView;
class PWR_CWindow;
class UReportBox;

// The menu items every report window answers (beside the league's tags).
inline constexpr MENU_TAG kSaveHtmlTag = 356;
inline constexpr MENU_TAG kCloseTag = 32003;
inline constexpr MENU_TAG kPrintTag = 32008;
inline constexpr MENU_TAG kPageSetupTag = 32007;

// A transparent label (unless monochrome) of fitted height.
PWR_CText* reportlabel(PWR_CWindow* window, const PWR_CPoint& at, const char* text);
// The label's text in red, unless the display is monochrome.
void redreportlabel(PWR_CText* label);
// The courier 8 report box below the label `above` (7 units under it), and
// the window sized for 80 columns by 60 lines of it.
UReportBox* makereportbox(PWR_CWindow* window, PWR_CView* above, float gap = 7);
// Enables close, print, page set-up, save, HTML and blog; the document's
// items on the bar (the leaders' fields) follow the document's rules.
void enablereportmenus(PWR_CWindow* window, PWR_CMenuBar* bar);
// Runs the report box's own menu commands for window (save into
// directory, HTML, blog, close, print; the box's 20003 does nothing):
// false when tag is none of them.
bool reportboxmenucommand(PWR_CWindow* window, UReportBox* box, MENU_TAG tag, s_dir* directory);
// True while a game is on or the autoplay runs: reports that load clubs
// into the game's records are refused then.
bool reportsbusy(PWR_CWindow* window);
