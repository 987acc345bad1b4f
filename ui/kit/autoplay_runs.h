// One automatic play at a time, for both copies.
#pragma once

// True while either copy's autoplay window stands, the user who acts told
// so: the days a run plays are the host's own (one range, one current day
// and game for both copies), and neither copy starts a game while a run
// goes on, so a second run is refused until the first one's window goes.
bool autoplayrefused();

// Reads the options file back into the host's options, as a window that
// gives up its changes does, unless an autoplay window stands: the options
// are one record that both copies share, and while a run goes on its
// league's options (the league game flag among them) are the run's, which
// a window of either user must not take away from under it. 1 when read.
int rereadoptions();
