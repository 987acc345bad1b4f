// The colours of a report window and of its report box, shared by the
// report windows of every family.
#pragma once

#include <string>

class PWR_CWindow;
class UReportBox;

// A report window's colours: light grey behind black, with white, unless
// the "Use old style interface" option is on (the system's colours then).
void colourreportwindow(PWR_CWindow* window);
// The report's lines black on white, whatever the window's colours.
void whitereportbox(UReportBox* box);
// The mark "[n]" that gives a report or card line its colour code n.
std::string colourmark(int n);
