// The ballpark entry: as a person's game begins, the user's screen shows
// the home club's ballpark, its picture under its name, for a moment before
// the game screen opens.
#pragma once

#include "platform/xvt/xvt.h"

class PWR_CDocument;

// Shows the entry on this copy's screen and takes it away again, unless
// the Miscellaneous option "Don't show ballpark entry" is set, the display
// is off, or the park has no picture.
void showballparkentry(PWR_CDocument* document);

// The picture the entry showed, for the game screen built right after it:
// the display holds it already, so the screen draws it without sending it
// again. Null when the entry showed no picture or another file than
// `picture`; the picture is the caller's from then on.
XVT_IMAGE takeballparkentrypicture(const char* picture);
// Destroys the entry's picture if the game screen did not take it.
void dropballparkentrypicture();
