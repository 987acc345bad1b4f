// The game engine's functions: play resolution, the computer manager, game
// set-up rules, statistics of the game, the box score and the play account.
// They act on the globals of host/globals.h, may run nested event loops and
// ask questions, and call the game screens back through the user interface's
// exports. Their bodies belong to the engine.
#pragma once

#include "host/globals.h"
// The screens' table the user interface installs, and the whole-game driver.
#include "host/engine/engine_api.h"

extern "C" {

// ---- plays
DOVO_API void playaction(int flag);
DOVO_API void processplay(int a, int b);
// 0..7: none, hold, set defence, walk/pitch around, steal, hit and run,
// bunt, squeeze (side 1 the defence, 0 the offence; act 0 only computes odds).
DOVO_API int computerlogic(int side, int act);
DOVO_API void holdrunner(void);
DOVO_API void setdefense(void);
DOVO_API void stealbase(void);
DOVO_API void hitandrun(int flag);
DOVO_API void sacbunt(int flag);
DOVO_API void squeezeplay(int flag);
DOVO_API void walkhbp(int flag);
// The play-by-play of a prepared play (2: an intentional walk).
DOVO_API void preplaybyplay(int kind);
DOVO_API void setsituation(void);
DOVO_API void pbpline(char* text);
DOVO_API void processpbp(int code);
DOVO_API void quickoff(void);
DOVO_API void dellastplay(int flag);
// Whether each play keeps the game as it was before it, so that dellastplay
// can take the play back (on until turned off). A screen on which no play
// can be taken back plays without: the copy is a tenth of a computer
// game's work. Returns the setting before.
DOVO_API int keeptakebacks(int on);
DOVO_API int IsPitchAroundSituation(void);
DOVO_API void Project(int kind, int a, int b, const char* text);
DOVO_API void ShareCPU(void);
DOVO_API int CheckForMouse(int flag);
DOVO_API int bpcopt(int byte, int which);
DOVO_API void rebuildgame(void);
DOVO_API void playdump(int team, int code, int extra);

// ---- the matchup and the between-plays step
DOVO_API void batpitchmatchup(int code, int offenseTeam, int pitcher, int defenseTeam);
DOVO_API void autoholdrunners(void);
// Fills fielder[side][position] from the lineup (position 1..9).
DOVO_API void findfielder(int side, int position, int flag);
DOVO_API int hooknum(int team);
DOVO_API int editlineup(int team, int dh, int level);
DOVO_API void computerfielding(void);
DOVO_API int mustchangelineup(int team, int mode, const char* prompt, int value);
DOVO_API void putonsubstack(int team, int mode, int slot, int code, int position);
DOVO_API int playersettings(int group, int team, int index, int setting);
DOVO_API int tobrikreliever(int team, int reason, int pitcher);
DOVO_API int avoid(void);
DOVO_API int fireplace(int flag);
DOVO_API int sadvpitchertired(int team, int pitcher, int a, int b);
DOVO_API int pcfatigue(int team, int flag);
DOVO_API int entryfatigue(int team, int pitcher, int flag);
DOVO_API int utilization(int team, int kind, int pitcher, int figure);
DOVO_API float defensivevalue(int position, int range, int error);
DOVO_API void candh(int team);
DOVO_API void insertpitcherinlineup(uint8_t* lineup, int8_t* positions, int pitcher, int value);
DOVO_API void accessbatterstats(int which);
DOVO_API void statistics(int team, int pitcher);
DOVO_API int countclutch(int team, int batter);
// The clutch batting average x 1000 of a card (countclutch's rule on any
// card, a player notebook's); 0 for none.
struct newplayer;
DOVO_API int countbatterclutch(const newplayer* card);
DOVO_API int countgba(int kind, int team, int index);
DOVO_API void decodestuff(int flag);
// A fielder's two lines into msg.
DOVO_API void fieldinitial(int team, int position, int width);
DOVO_API void fieldrating(int position);
DOVO_API int stealadjust(int base, int flag);

// ---- game set-up
DOVO_API int eligbat(int team, int flag);
DOVO_API int eligpitch(int team, int flag);
DOVO_API int fringecheck(int team, int flag);
DOVO_API int computerselectstarter(int team);
DOVO_API int autolineups(int team);
DOVO_API int getpitcherside(int team);
DOVO_API void computeweather(void);
// vs and hs: the visitors' and the home side's set-up stages (non-zero: redo that side).
DOVO_API void clearlineups(int vs, int hs);
DOVO_API void markinjuriesandrest(int vs, int hs);
// month: the month class + 4 (4 April and earlier .. 9 September and later).
DOVO_API void markminorsineligible(int month, int vs, int hs);
DOVO_API void computerpickeligibles(int vs, int hs);
DOVO_API void computerpickineligibles(int month, int vs, int hs);
DOVO_API void clearcounters(int visitors, int home);
DOVO_API int16_t isstretchdrive(void);
DOVO_API void resetgamestatus(int team);
// hand: the opposing starter's hand (getpitcherside); balance: his signed byte 85.
// Answers the preset used (0..4) or -1 when none fits.
DOVO_API int usepresetlineup(int team, int hand, int balance);
DOVO_API int checkthatpositionsexist(int team, int preset);
DOVO_API void restlineupplayers(int team, int hand);
DOVO_API void replacelineupplayers(int team, int hand);
DOVO_API void markstartofgame(void);
DOVO_API void determineleaguemeans(void);
DOVO_API void initpbp(int flag);
DOVO_API void inithighlight(void);
DOVO_API void loadrotation(int side, int day, int game);

// ---- what a new play and a new game clear (one owner for the engine, the
// game screens, autoplay and the tests)
// Before each play: the computer's choice, the bunt, this play's runs and
// outs, the count modifiers and the split.
DOVO_API void newplay(void);
// A game about to be set up counts from nothing: no play entered by hand,
// taken back or saved yet. newgame starts from this too.
DOVO_API void cleargamecounts(void);
// The situation of a game not yet begun, as a game about to be set up shows
// it (its lineup windows): the top of the first inning, nobody out, the home
// club in the field, no runs, hits or errors, the bases empty, each lineup's
// first man due up. markstartofgame starts from this too.
DOVO_API void clearsituation(void);
// The game starts from the lineups chosen: quick play and the play stack
// are cleared, the lineups go on the substitution stack, then the start of
// the game, the league means and the play-by-play.
DOVO_API void newgame(void);
// How setupcomputersides sets up the two sides of a game the computer
// plays, between the two rosters read.
struct ComputerSetup {
  // The game's month, 4 (April and earlier) to 9 (September and later):
  // the minor leaguers' rule and the 40/25 method read it.
  int month;
  // 1: a game of the season (autoplay and the engine's driver): injuries
  // and rest, the picks within the roster limits, the lineup modes (3 set
  // by hand, 4 automatic), the preset lineups with the rest and platoon
  // rules. 0: a lineup optimizer game, none of these.
  int season;
  // The starter of a side the computer does not choose (in a season game a
  // side whose lineup is set by hand, or whose starter the computer cannot
  // find; in an optimizer game every side): puts his key into
  // currentpitcher and answers it, 0 for none. Null: such a side has none.
  int (*starter)(int side, void* context);
  void* context;
  // Out: the preset lineup each side plays (-1: none, the computer's own),
  // and the side whose user must choose its eligible players (-1: none).
  int preset[2];
  int personside;
};
// What setupcomputersides answers.
enum ComputerSetupResult {
  kSetupNoLineup = 0,   // no legal lineup can be made (said)
  kSetupReady = 1,      // both sides have their starter and lineup
  kSetupPerson = 2,     // personside's user must choose its eligible players
  kSetupNoStarter = 3,  // a side has no starter
};
// The one set-up of a game the computer plays, for autoplay, the lineup
// optimizer and the engine's driver: eligibility (the fringe check's
// repeat bounded), the starters, the lineups. The caller has read both
// clubs and set the designated hitter; newgame starts the game after.
DOVO_API int setupcomputersides(ComputerSetup* how);
// Autoplay's set-up of a game between the two rosters read: eligibles,
// starters, preset lineups (setupcomputersides), then newgame. dh: the
// designated hitter. 1 when both sides were set up.
DOVO_API int setupcomputergame(int dh);
// Game g of schedule day `day` of the league `key` on disk, set up as
// autoplay sets it up (the computer manages both sides, the display off);
// league 1: a game of the league's season, whose end writes the season
// files. 0 when the league, its schedule or a roster cannot be read, or
// the day has no such game.
DOVO_API int setupschedulegame(const char* key, int day, int g, int league);

// ---- end of game
DOVO_API void createstatistics(void);
// A league game of the schedule at its end: its slot of its own day (both
// as at the game's start, whatever day other work made current meanwhile)
// is marked played with the league game number, currentday and
// currentgame made that day and slot again. 0 when the schedule could not
// be written (said, as the game's end says it).
DOVO_API int markgameplayed(void);
// Box score through printit: mode 0..3 arrangement, plus 10 with the story.
DOVO_API void boxscore(int flag, int mode, const char* comment);
DOVO_API void playbyplay(void);

}  // extern "C"
