// The ballpark entry: as a person's game begins, the user's screen shows
// the home club's ballpark, its picture under its name, for a moment before
// the game screen opens.
#pragma once

class PWR_CDocument;

// Shows the entry on this copy's screen and takes it away again, unless
// the Miscellaneous option "Don't show ballpark entry" is set, the display
// is off, or the park has no picture.
void showballparkentry(PWR_CDocument* document);
