// What the report windows and the print-file viewer share: their colours,
// labels, the report box sized for 80 columns by 60 lines, their menus and
// the rule that keeps club-loading reports out of a running game.
#pragma once

#include <initializer_list>

#include "platform/pwr/geometry.h"
#include "platform/xvt/xvt.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/report_colours.h"
#include "ui/resources/menus.h"

class PWR_CMenuBar;
class PWR_CText;
class PWR_CView;
class PWR_CWindow;
class UReportBox;

// The menu items every report window answers (beside the league's tags).
inline constexpr MENU_TAG kSaveHtmlTag = CMD_REPORT_SAVE_HTML;
inline constexpr MENU_TAG kCloseTag = CMD_REPORT_CLOSE;
inline constexpr MENU_TAG kPrintTag = CMD_REPORT_PRINT;
inline constexpr MENU_TAG kPageSetupTag = CMD_REPORT_PAGE_SETUP;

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
// One item of the report windows a report window opens, and whether it may.
struct UReportMenuItem {
    MENU_TAG tag;
    bool enabled;
};
// A report window's menus: enablereportmenus, then the items of the other
// report windows, in the order given, and the bar drawn again.
void updatereportmenus(PWR_CWindow* window, std::initializer_list<UReportMenuItem> others);
// Runs the report box's own menu commands for window (save into
// directory, HTML, blog, close, print; the box's UCMD_NULL does nothing):
// false when tag is none of them.
bool reportboxmenucommand(PWR_CWindow* window, UReportBox* box, MENU_TAG tag, s_dir* directory);
// True while a game is on or the autoplay runs: reports that load clubs
// into the game's records are refused then.
bool reportsbusy(PWR_CWindow* window);
