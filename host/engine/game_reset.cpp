// What a new play and a new game clear, in one place: the engine's own
// between-plays step, the game screens, the game set-up window, autoplay
// and the tests all start plays and games through these, so no caller
// forgets a field the next play or game would inherit.
#include <cstdio>

#include "host/engine/engine_internal.h"
#include "host/internal.h"

using namespace eng;

extern "C" {

DOVO_API void newplay(void) {
  computerdecision = 0;
  bunted = 0;
  runsthisplay = 0;
  outsthisplay = 0;
  countatl = 0;
  countmodifier = 0;
  splits[0] = 0;
}

DOVO_API void cleargamecounts(void) {
  deletedplays = 0;
  manualentries = 0;
  savedgames = 0;
}

DOVO_API void newgame(void) {
  stopinning = 0;
  PitchAroundBatter = 0;
  pspointer = 0;
  // The game's own counts (plays taken back, plays entered by hand, saves)
  // start again: a restored game reads its own and does not come here.
  cleargamecounts();
  newplay();
  for (int side = 0; side < 2; ++side) {
    for (int slot = 1; slot <= 9; ++slot)
      putonsubstack(side, 1, slot, gamelineup[side][slot - 1], currentpositions[side][slot - 1]);
    if (dhswitch[side]) putonsubstack(side, 1, 0, currentpitcher[side], 1);
  }
  markstartofgame();
  determineleaguemeans();
  initpbp(0);
}

DOVO_API void setupcomputergame(int dh) {
  option.b[opts::kDhRule] = uint8_t(dh ? 1 : 0);
  dhswitch[0] = dhswitch[1] = uint8_t(dh ? 1 : 0);
  clearlineups(1, 1);
  markinjuriesandrest(1, 1);
  resetgamestatus(0);
  resetgamestatus(1);
  // The month of the game when the schedule's day set it, else April.
  const int month = mm >= 1 && mm <= 12 ? mm : 4;
  markminorsineligible(month, 1, 1);
  computerpickeligibles(1, 1);
  computerpickineligibles(month, 1, 1);
  clearcounters(1, 1);
  for (int side = 1; side >= 0; --side) {
    currentpitcher[side] = 0;
    int r = computerselectstarter(side);
    if (r >= 0) {
      currentpitcher[side] = newpitcher[side][r].code();
      pitchstatus[side][r] = 'G';
    }
  }
  for (int side = 1; side >= 0; --side) {
    int hand = getpitcherside(1 - side);
    int r = usepresetlineup(side, hand, 0);
    checkthatpositionsexist(side, r);
    restlineupplayers(side, hand);
    replacelineupplayers(side, hand);
  }
  newgame();
}

DOVO_API int setupschedulegame(const char* key, int day, int g, int league) {
  if (!key || !host::is_league_key(key) || day < 0 || day >= sched::kDays || g < 0) return 0;
  msg[0] = tempmsg[0] = 0;
  endofgame = 0;
  displayon = 0;
  autogame = 1;
  rollTillMouseUp = 0;
  leaguestats.clear();
  snprintf(currentleague, sizeof currentleague, "%s", key);
  if (!readleague(1)) return 0;
  currentday = int16_t(day);
  if (!currentscheduleio(0) || g >= legschedule.games()) return 0;
  currentgame = int16_t(g);
  figurescheduleday(day);
  currentteam[1] = uint8_t(legschedule.visitors(g));
  currentteam[0] = uint8_t(legschedule.home(g));
  currentballpark = int16_t(currentteam[0] + 1);
  CopyOptionsFromLeague(0);
  option.b[opts::kHomeHuman] = option.b[opts::kVisitorHuman] = 0;
  option.b[opts::kLeagueGame] = league ? 1 : 0;
  for (int side = 1; side >= 0; --side) {
    if (!readroster(side)) return 0;
    loadrotation(side, day, g);
  }
  if (league && !readleaguestats(0)) leaguestats.clear();
  setupcomputergame(leagueinfo.usesDh(currentteam[0]) ? 1 : 0);
  return 1;
}

}  // extern "C"
