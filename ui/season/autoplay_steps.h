// The steps of the autoplay day loop that live beside the window: club
// names, the days off, the trade settings window's opener, the run's texts.
#pragma once

#include <string>

class PWR_CDocument;
class PWR_CWindow;
class PWR_NButton;
class UReportBox;
class PWR_CRect;
struct TradeSettings;

inline constexpr const char* kTransactionFlagError = "Unable to updated transaction flag on schedule file!";

// What the windows that play games without a display share: a hidden list
// over `over`, made the copy's report target, in which the host's report
// text of the games (box scores) lands, never on either user's screen;
// Done under the list's lower right corner and Stop to its left; the
// window's frame around them, below the title and menu bars on a small
// screen.
UReportBox* makehiddenreports(PWR_CWindow* window, UReportBox* over);
void placerunbuttons(UReportBox* list, PWR_NButton* done, PWR_NButton* stop);
PWR_CRect runwindowrect(UReportBox* list, PWR_NButton* done);
// A computer game's park and weather: the home club's park (else park 0),
// the weather by option word 182 (the night flag of legschedule's slot g),
// and the park's layout from its location files; false, with the error
// shown, when no layout file opens.
bool parkandweather(int home, int g);
// The final scoreboard record of the game just played, to the highlight
// file when it is open.
void writescoreboard();
// The name the lists show for club slot t of the current league (its city).
std::string clubname(int t);
// The day off of every club that has played and has no game in
// legschedule (the league statistics read).
void givedaysoff();
// Runs the "Auto Tradevane" window on the document; the settings chosen
// (the caller owns them), or null when cancelled.
TradeSettings* opentradesettings(PWR_CDocument* document);
