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
struct EngineScreens {
  void (*putline)(char* line, int flag);           // a play-by-play line to both screens
  void (*showsplit)(int value);                    // the split die
  void (*describe)(unsigned char code);            // a result code's board-game text, appended to msg
  void (*splitpbp)(int card);                      // the split texts of the board play-by-play
  void (*showdie)(int which, int value);           // one die on both screens (value 0: tumbling)
  void (*animate)(const EngineFlight* flight);     // the flight of the ball
  void (*pump)(void);                              // lets the user interface run while the dice tumble
};

extern "C" {
// Installs the screens' table (null: display off). The table is copied.
DOVO_API void setenginescreens(const EngineScreens* screens);

// Plays the game set up by markstartofgame to its end with the computer
// managing both sides, running the between-plays step after every play and
// the end of the game (statistics, box score, schedule, save file). Returns
// endofgame, or 0 when the game could not go on (the reason was reported).
DOVO_API int playautogame(void);

// The engine's between-plays step for a computer-managed game: pitching
// changes, pinch hitters, lineup checks and the quick-mode stops. Returns 1
// to go on, 0 when the game stopped because no legal lineup exists.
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
