// The game engine's functions: play resolution, the computer manager, game
// set-up rules, statistics of the game, the box score and the play account.
// They act on the globals of host/globals.h, may run nested event loops and
// ask questions, and call the game screens back through the user interface's
// exports. Their bodies belong to the engine.
#pragma once

#include "host/globals.h"

extern "C" {

// ---- plays
DOVO_API void playaction(int flag);
DOVO_API void processplay(int a, int b);
// 0..7: none, hold, set defence, walk/pitch around, steal, hit and run,
// bunt, squeeze (side 1 the defence, 0 the offence; act 0 only computes odds).
DOVO_API int computerlogic(int side, int act);
DOVO_API void holdrunner(void);
DOVO_API void stealbase(void);
DOVO_API void hitandrun(int flag);
DOVO_API void sacbunt(int flag);
DOVO_API void squeezeplay(int flag);
DOVO_API void walkhbp(int flag);
DOVO_API void preplaybyplay(void);
DOVO_API void setsituation(void);
DOVO_API void pbpline(char* text);
DOVO_API void processpbp(int code);
DOVO_API void quickoff(void);
DOVO_API void dellastplay(int flag);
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
DOVO_API void clearlineups(void);
DOVO_API void markinjuriesandrest(int team);
DOVO_API void markminorsineligible(int team);
DOVO_API void computerpickeligibles(int team);
DOVO_API void computerpickineligibles(int team);
DOVO_API void clearcounters(int visitors, int home);
DOVO_API int16_t isstretchdrive(void);
DOVO_API void resetgamestatus(int team);
DOVO_API void usepresetlineup(int team, int preset);
DOVO_API int checkthatpositionsexist(int team);
DOVO_API void restlineupplayers(int team);
DOVO_API void replacelineupplayers(int team);
DOVO_API void markstartofgame(void);
DOVO_API void determineleaguemeans(void);
DOVO_API void initpbp(int flag);
DOVO_API void inithighlight(void);
DOVO_API void loadrotation(int side, int day, int game);

// ---- end of game
DOVO_API void createstatistics(void);
// Box score through printit: mode 0..3 arrangement, plus 10 with the story.
DOVO_API void boxscore(int flag, int mode, const char* comment);
DOVO_API void playbyplay(void);

}  // extern "C"
