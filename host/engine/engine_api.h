// What the game engine offers beyond the host names the user interface
// imports: the table through which it reaches the game screens, and the
// whole-game driver that autoplay, the tests and the bench use.
#pragma once
#include <cstdint>

#include "host/export.h"


// The flight of the ball as the engine hands it to the game screens: the
// 33 values of the display's play animation, in its order. The count
// (value 15) and the field record (value 18) are addresses, which do not
// fit a 32-bit value: they travel beside the others, and values[14] and
// values[17] are not read.
struct EngineFlight {
  int32_t values[33];
  const char* count;     // the count, e.g. "3-2" (null: none)
  const uint8_t* field;  // the ballpark's 232-byte field record (vga)
};

// The screens' side of a play. The user interface fills this table when its
// game screens exist; a null entry (or no table) means that part of the
// display is off, so the engine runs alone.
// The flag of the play-by-play line that ends a half: the sides have
// changed already, and the screens show the next half with the line.
inline constexpr int kPbpHalfEnded = 2;

struct EngineScreens {
  void (*putline)(char* line, int flag);           // a play-by-play line to both screens
  void (*showsplit)(int value);                    // the split die
  void (*describe)(unsigned char code);            // a result code's board-game text, appended to msg
  void (*splitpbp)(int card);                      // the split texts of the board play-by-play
  void (*showdie)(int which, int value);           // one die on both screens (value 0: tumbling)
  void (*animate)(const EngineFlight* flight);     // the flight of the ball
  void (*pump)(void);                              // lets the user interface run while the dice tumble
  void (*sound)(int operation, int argument);      // a sound request for both users (the playsound hook)
};

// One change the computer manager made to the defence between plays: the
// man (his code) who now bats in `slot` (0 to 8) and plays `position`.
struct EngineSubstitution {
  int team, code, slot, position;
};

// What a game screen shows of the between-plays step; a null table or
// member shows nothing.
struct BetweenPlaysScreen {
  void* context;
  // The game is over: the screen ends it, or answers -1 when the last play
  // was taken back instead (the step then starts again).
  int (*endofgame)(void* context);
  // The defensive changes just made, in the order they were made.
  void (*defensivechanges)(void* context, const EngineSubstitution* made, int count);
  // The man the computer sent up to bat in the empty slot of team.
  void (*pinchhitter)(void* context, int team, int code);
};

// How a game screen keeps what the end of a game makes; a null table or
// member: the engine's own way, as its driver ends a game.
struct GameEndScreen {
  void* context;
  // The game's saved file in the game folder, erased when a league game
  // ends ("" none). Null: the league's "%s.sav".
  const char* savename;
  // Keeps the box score the screen's way (a person's game shows it in a
  // window); 0 when it could not be kept. Null: the box score is printed.
  int (*keepboxscore)(void* context);
};

// What the between-plays step ended with.
enum BetweenPlaysEnd { kBetweenPlaysStopped = 0, kBetweenPlaysNextPlay = 1, kBetweenPlaysEnded = 2 };

extern "C" {
// Installs the screens' table (null: display off). The table is copied.
DOVO_API void setenginescreens(const EngineScreens* screens);

// Plays the game set up by markstartofgame to its end with the computer
// managing both sides, running the between-plays step after every play and
// the end of the game (statistics, box score, schedule, save file). Returns
// endofgame, or 0 when the game could not go on (the reason was reported).
DOVO_API int playautogame(void);

// The step between two plays, the same for every game whoever shows it:
// the buffers checked, the winning run found, runners held (when
// *holdpending, which it clears) and fielders set back; at the start of a
// half inning the defence's lineup completed (by the computer or by asking
// the person who manages it), the computer manager's pitching changes and
// late defensive changes; an empty batting slot filled; the quick modes'
// stops; the next play begun. At the end of the game the screen's
// endofgame runs (without a screen, only a quick mode ends).
DOVO_API int betweenplays(const BetweenPlaysScreen* screen, int* holdpending);

// The end of a finished game, the one way every game ends whoever played
// it: the game's league current again, a quick mode ended, a league game's
// saved file erased, the statistics written, the box score printed (or kept
// by the screen), the schedule slot marked played.
DOVO_API void finishgame(const GameEndScreen* screen);

// The step as the engine's own driver runs it, with no screen. Returns 1
// to go on (also when the game is over), 0 when the game cannot go on.
DOVO_API int enginebetweenplays(void);

// 1 once the game cannot go on: a side could field no legal lineup or had
// nobody left to send up (the reason was reported), else 0.
DOVO_API int gamestopped(void);

// The call log: while on, the host functions of the between-plays step and
// the end of a game add their call ("putonsubstack(1,2,4,17,10)", blanks in
// texts as "_") to it. 1 starts it empty, 0 stops it; the calls so far are
// apart by blanks.
DOVO_API void enginecalllog(int on);
DOVO_API const char* enginecalls(void);
// A fixed answer for a call ("playersettings(0,0,3,6)") or for every call of
// a function ("randomly"), in place of what it would work out; the exact
// call wins; a function without a result then does nothing. A null call
// clears them all.
DOVO_API void engineanswer(const char* call, int value);
}
