// Pictures of the interface: read on the host machine from the league's
// artwork, named to the display (whose hook library keeps a copy by
// checksum, so that a picture it holds already need not travel), kept in
// pixmaps of the window they are drawn in and copied from there.
#pragma once

#include "platform/pwr/geometry.h"
#include "platform/xvt/xvt.h"

class PWR_CView;

// Reads the BMP picture name from the folder: a base name only, found
// without regard to case; null when it is not there or not a picture. The
// folder becomes the current directory.
XVT_IMAGE readpicture(s_dir* dir, const char* name);

// Tells this copy's display the file name of the picture about to be
// drawn (the remote copy sends it; the host user's screen is local).
void sendpicturename(const char* file);

// A pixmap of the image's size for the window (its pixels copied in), or
// null.
WINDOW picturepixmap(WINDOW win, XVT_IMAGE image);

// Shown, and every enclosure shown up to the window.
bool isvisible(const PWR_CView* view);
// True when a visible view drawn after this one (a later sibling, or a
// later sibling of an enclosure, up to the window) meets its frame.
bool isviewcovered(const PWR_CView* view);
// Shows the view's new look: at once when nothing covers it, else through
// a redraw of its place (so that the views above stay on top).
void redrawview(PWR_CView* view);
