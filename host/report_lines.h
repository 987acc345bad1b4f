// The lines of a report, written through printit to the report box of the
// acting side (or into the print file an open report writes). Both copies of
// the interface and the host's own reports write their lines through these.
#pragma once

#include <string>

#include "host/functions.h"

// One line of text: colour 1 is the heading colour, count the line's
// indent, heading 1 marks a page heading.
inline void reportline(const char* text, int colour = 0, int count = 1, int heading = 0) {
    printit(2, count, text, colour, heading);
}
inline void reportline(const std::string& text, int colour = 0, int count = 1, int heading = 0) {
    reportline(text.c_str(), colour, count, heading);
}

// An empty line between two sections.
inline void reportblank() { printit(3, 1, nullptr, 0, 0); }
