// The game engine's text exports: play-by-play lines and the split to both
// users' game screens, the board-game texts of result codes and of the split.
#pragma once

extern "C" {
// A play-by-play line to this copy's screen, then to the other user's; the
// line is only read.
void orvendellputs(char* line, int flag);
// The split shown on the other user's screen, then on this copy's.
void DisplaySplit(int split);
// Appends to the host's msg the board-game text of a result code.
void sadescription(unsigned char what);
// The split texts (0) or the split card chosen into the board play-by-play.
void splitpbp(int value);
}
