// The game from its first pitch to its end: the start, the rebuild of a
// restored game, and the whole-game driver, which plays a game with no
// screen as a game screen plays it (the same between-plays step, the
// computer's choices asked in the same order).
#include <cstdio>

#include "host/engine/engine_internal.h"
#include "host/internal.h"

namespace eng {
namespace {

// Runners to hold at the next step of the game the engine plays alone, as a
// game screen keeps it for its own game.
int holdpending = 0;

}  // namespace

}  // namespace eng

using namespace eng;

extern "C" {

// Inning 1, top half, counts and lines cleared; the starting pitchers take
// the mound and the play stack begins with its start mark.
DOVO_API void markstartofgame(void) {
  buildslots();
  game = Game{};
  host::set_text(game.league, sizeof game.league, currentleague);
  game.clubs[0] = currentteam[0];
  game.clubs[1] = currentteam[1];
  game.day = currentday;
  game.slot = int16_t(currentgame);
  game.leader = -1;
  game.lastplay = -1;
  game.triedfor = -1;
  for (int t = 0; t < 2; ++t) {
    game.recordpitcher[t] = -1;
    game.losepitcher[t] = -1;
    game.starter[t] = -1;
  }
  clearsituation();
  memset(raw(endure), 0, sizeof endure);
  memset(raw(pitches), 0, sizeof pitches);
  endofgame = 0;
  winningrunon = 0;
  checkhalf = 1;
  runsthisplay = 0;
  outsthisplay = 0;
  moundvisited = 0;
  infieldpos = 'N';
  outfieldpos = 'N';
  tiredname[0] = 0;
  PitchAroundBatter = 0;
  memset(raw(playstack), 0, sizeof playstack);
  stackentry(0)[playentry::at::head] = 'S';
  pspointer = 1;
  for (int t = 0; t < 2; ++t) {
    dhslot[t] = 9;
    for (int i = 0; i < 9; ++i) {
      Slot s = findcode(t, uint8_t(lineupcode(t)[i]));
      if (s.kind == 'B') batstat(t, s.index) = 'G';
      if (s.kind == 'P') pitstat(t, s.index) = 'G';
      if (lineuppos(t)[i] == 0) dhslot[t] = uint8_t(i);
    }
    Slot p = findcode(t, currentpitcher[t]);
    if (p.kind == 'P') {
      pitstat(t, p.index) = 'G';
      newpitcherin(t, p.index, true);
    }
    for (int pos = 1; pos <= 9; ++pos) findfielder(t, pos, 1);
  }
  snapshot_reset();
  batpitchmatchup(uint8_t(lineupcode(1)[0]), 1, currentpitcher[0], 0);
  game.started = 1;
}

// Rebuilds the game from its play stack (a restored game): the
// substitutions are undone back to the starting lineups, then every entry
// up to holdpspointer is played again, so that the lines, fatigue and
// snapshots are those of the game as it was played.
DOVO_API void rebuildgame(void) {
  static uint8_t entries[kPlayStackSize][kEntry];
  int last = holdpspointer;
  if (last < 0 || last >= stackcapacity()) last = pspointer - 1;
  if (last < 0) last = 0;
  memcpy(entries, raw(playstack), size_t(last + 1) * kEntry);
  for (int k = last; k >= 1; --k) {
    const uint8_t* e = entries[k];
    if (e[playentry::at::head] != 'U') continue;
    int t = e[subentry::at::team] & 1, slot = e[subentry::at::slot];
    if (slot >= 1 && slot <= 9) {
      gamelineup[t][slot - 1] = e[subentry::at::oldCode];
      currentpositions[t][slot - 1] = int8_t(e[subentry::at::oldPosition]);
    }
    currentpitcher[t] = e[subentry::at::oldPitcher];
  }
  for (int t = 0; t < 2; ++t) {
    if (startbatstatus[t][0]) memcpy(batstatus[t], startbatstatus[t], sizeof batstatus[t]);
    if (startpitchstatus[t][0]) memcpy(pitchstatus[t], startpitchstatus[t], sizeof pitchstatus[t]);
  }
  screensOn = false;  // the game is played again without being shown again
  markstartofgame();
  for (int k = 1; k <= last && !game.stopped; ++k) {
    const uint8_t* e = entries[k];
    if (e[playentry::at::head] == 'U') {
      putonsubstack(e[subentry::at::team] & 1, 2, e[subentry::at::slot], e[subentry::at::code], e[subentry::at::position]);
    } else if (e[playentry::at::result] & 0x3f) {
      memcpy(stackentry(pspointer), e, kEntry);
      if (!applyentry(stackentry(pspointer))) break;
    }
  }
  screensOn = screens.putline || screens.showdie || screens.showsplit || screens.describe || screens.splitpbp ||
              screens.animate || screens.pump;
  for (int t = 0; t < 2; ++t)
    for (int pos = 1; pos <= 9; ++pos) findfielder(t, pos, 1);
  batpitchmatchup(gamelineup[offense][batterup[offense]], offense, currentpitcher[defense], defense);
}

DOVO_API int gamestopped(void) { return game.stopped ? 1 : 0; }

DOVO_API int enginebetweenplays(void) {
  if (game.stopped) return 0;
  return betweenplays(nullptr, &holdpending) != kBetweenPlaysStopped ? 1 : 0;
}

// Runs one strategy the computer chose, or the dice, as the game screen's
// commands run them.
static void runchoice(int r) {
  switch (r) {
    case 1: holdrunner(); break;
    case 2:
      setdefense();
      noautohold = 1;  // the defence placed its fielders itself
      break;
    case 3:
      walkhbp(0);
      preplaybyplay(2);
      memcpy(stackentry(pspointer), raw(psplay), kEntry);
      processplay(0, 0);
      break;
    case 4: stealbase(); break;
    case 5: hitandrun(1); break;
    case 6: sacbunt(1); break;
    case 7: squeezeplay(1); break;
    default: playaction(0); break;
  }
}

// The computer's choice for the next step, asked as the game screen asks
// it: the defence first (asked again after each of its moves), then the
// offence, whose move the defence may still answer with one of its own; 0
// when nobody chose anything and the dice decide.
static int nextchoice() {
  int r = computerlogic(1, 1);
  if (!r) {
    const int attack = computerlogic(0, 1);
    if (attack) r = computerlogic(1, 1);
    if (attack && !r) r = attack;
  }
  if (r && stopinning == 98) quickoff();
  return r;
}

DOVO_API int playautogame(void) {
  if (!game.started) markstartofgame();
  if (game.finished) return endofgame;
  // The game begins as a game screen begins it: no fielder placed by hand,
  // runners to hold, and the step before the first play.
  noautohold = 0;
  nocount = 0;
  holdpending = 1;
  // Far more plays than any game has; a game that gets here is stuck.
  for (int plays = 0; plays < 5000; ++plays) {
    if (plays > 0) runchoice(nextchoice());
    if (game.stopped || betweenplays(nullptr, &holdpending) == kBetweenPlaysStopped || game.stopped) return 0;
    if (endofgame) break;
  }
  if (!endofgame) return 0;
  finishgame(nullptr);
  return endofgame;
}

}  // extern "C"
