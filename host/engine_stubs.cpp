// Placeholder bodies of the game engine's functions so that the library
// links and exports every name before the engine lands. The engine replaces
// this file.
#include "host/engine.h"

extern "C" {

// Gives each engine name a body that does nothing, so that calls to them resolve at link time. No
// body reads its arguments, follows a pointer, keeps state or calls another, so calls may come in
// any order and repeat without effect. Those that return a value return zero whatever they are
// given. The casts to void only keep the compiler from warning of unused parameters. These are
// ordinary definitions with C linkage: linking this file beside another that defines the same
// names fails on duplicate symbols.
void playaction(int flag) { (void)flag; }
void processplay(int a, int b) { (void)a; (void)b; }
int computerlogic(int side, int act) { (void)side; (void)act; return 0; }
void holdrunner(void) {}
void stealbase(void) {}
void hitandrun(int flag) { (void)flag; }
void sacbunt(int flag) { (void)flag; }
void squeezeplay(int flag) { (void)flag; }
void walkhbp(int flag) { (void)flag; }
void preplaybyplay(void) {}
void setsituation(void) {}
// The text is taken as a plain char pointer, so a C++ caller needs a writable buffer and can't
// pass a literal. The buffer comes back unchanged, and null does no harm here.
void pbpline(char* text) { (void)text; }
void processpbp(int code) { (void)code; }
void quickoff(void) {}
void dellastplay(int flag) { (void)flag; }
int IsPitchAroundSituation(void) { return 0; }
void Project(int kind, int a, int b, const char* text) { (void)kind; (void)a; (void)b; (void)text; }
// Returns at once without sleeping or yielding, so a loop that relies on this call to wait spins
// at full speed.
void ShareCPU(void) {}
// The answer never changes: a loop that runs until this returns nonzero does not end with this
// body in place.
int CheckForMouse(int flag) { (void)flag; return 0; }
int bpcopt(int byte, int which) { (void)byte; (void)which; return 0; }
void rebuildgame(void) {}
void playdump(int team, int code, int extra) { (void)team; (void)code; (void)extra; }
void batpitchmatchup(int code, int offenseTeam, int pitcher, int defenseTeam) { (void)code; (void)offenseTeam; (void)pitcher; (void)defenseTeam; }
void autoholdrunners(void) {}
int hooknum(int team) { (void)team; return 0; }
int editlineup(int team, int dh, int level) { (void)team; (void)dh; (void)level; return 0; }
void computerfielding(void) {}
int mustchangelineup(int team, int mode, const char* prompt, int value) { (void)team; (void)mode; (void)prompt; (void)value; return 0; }
void putonsubstack(int team, int mode, int slot, int code, int position) { (void)team; (void)mode; (void)slot; (void)code; (void)position; }
int playersettings(int group, int team, int index, int setting) { (void)group; (void)team; (void)index; (void)setting; return 0; }
int tobrikreliever(int team, int reason, int pitcher) { (void)team; (void)reason; (void)pitcher; return 0; }
int avoid(void) { return 0; }
int fireplace(int flag) { (void)flag; return 0; }
int sadvpitchertired(int team, int pitcher, int a, int b) { (void)team; (void)pitcher; (void)a; (void)b; return 0; }
int pcfatigue(int team, int flag) { (void)team; (void)flag; return 0; }
int entryfatigue(int team, int pitcher, int flag) { (void)team; (void)pitcher; (void)flag; return 0; }
// The result is 0 for every figure asked for, so it can't serve as a divisor.
int utilization(int team, int kind, int pitcher, int figure) { (void)team; (void)kind; (void)pitcher; (void)figure; return 0; }
// The one floating-point result here. Callers must see the declared float type, since common
// calling conventions return floats and ints in different registers.
float defensivevalue(int position, int range, int error) { (void)position; (void)range; (void)error; return 0.0f; }
void candh(int team) { (void)team; }
// Neither array is read or written, so both keep what the caller put there. Their element types
// differ in sign: a byte of 0xFF reads as 255 through lineup and as -1 through positions.
void insertpitcherinlineup(uint8_t* lineup, int8_t* positions, int pitcher, int value) { (void)lineup; (void)positions; (void)pitcher; (void)value; }
void accessbatterstats(int which) { (void)which; }
void statistics(int team, int pitcher) { (void)team; (void)pitcher; }
int countclutch(int team, int batter) { (void)team; (void)batter; return 0; }
int countgba(int kind, int team, int index) { (void)kind; (void)team; (void)index; return 0; }
void decodestuff(int flag) { (void)flag; }
void fieldinitial(int team, int position, int width) { (void)team; (void)position; (void)width; }
void fieldrating(int position) { (void)position; }
int stealadjust(int base, int flag) { (void)base; (void)flag; return 0; }
int eligbat(int team, int flag) { (void)team; (void)flag; return 0; }
int eligpitch(int team, int flag) { (void)team; (void)flag; return 0; }
int fringecheck(int team, int flag) { (void)team; (void)flag; return 0; }
// The 0 is fixed and not a choice made from the team, so a caller using it as an index gets the
// first entry each time.
int computerselectstarter(int team) { (void)team; return 0; }
int autolineups(int team) { (void)team; return 0; }
int getpitcherside(int team) { (void)team; return 0; }
void computeweather(void) {}
void clearlineups(void) {}
void markinjuriesandrest(int team) { (void)team; }
void markminorsineligible(int team) { (void)team; }
void computerpickeligibles(int team) { (void)team; }
void computerpickineligibles(int team) { (void)team; }
void clearcounters(int visitors, int home) { (void)visitors; (void)home; }
// The only 16-bit result among these functions; the declaration callers see must keep that width.
int16_t isstretchdrive(void) { return 0; }
void resetgamestatus(int team) { (void)team; }
void usepresetlineup(int team, int preset) { (void)team; (void)preset; }
int checkthatpositionsexist(int team) { (void)team; return 0; }
void restlineupplayers(int team) { (void)team; }
void replacelineupplayers(int team) { (void)team; }
void markstartofgame(void) {}
void determineleaguemeans(void) {}
void initpbp(int flag) { (void)flag; }
void inithighlight(void) {}
void loadrotation(int side, int day, int game) { (void)side; (void)day; (void)game; }
void createstatistics(void) {}
// The comment is const, so literals are accepted; it is not read, and no output is produced.
void boxscore(int flag, int mode, const char* comment) { (void)flag; (void)mode; (void)comment; }
void playbyplay(void) {}

}  // extern "C"
