// What the game screen's notebook and Quickplay commands run: the "Stats"
// notebook, and Quickplay with the opponent's consent.
#pragma once

class UGameScreen;

// Runs the in-game notebook on its first page (flag 0) or on the
// out-of-town scoreboard (flag 1) until it closes.
void rungamenotebook(UGameScreen* screen, int flag);
// Asks how far to play; with the opponent's yes, sets the host's quick
// mode so that the play road goes on without input until that inning (or
// the end of the game): both teams computer-managed, dice and splits
// automatic, the display off. A cancel or a no leaves no quick mode.
void runquickplay(UGameScreen* screen);
