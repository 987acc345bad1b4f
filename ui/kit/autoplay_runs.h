// One automatic play at a time, for both copies.
#pragma once

// True while either copy's autoplay window stands, the user who acts told
// so: the days a run plays are the host's own (one range, one current day
// and game for both copies), and neither copy starts a game while a run
// goes on, so a second run is refused until the first one's window goes.
bool autoplayrefused();
