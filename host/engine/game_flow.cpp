// The game from its first pitch to its end: the start, the engine's
// between-plays step for computer-managed games, and the whole-game driver.
#include <cstdio>

#include "host/engine/bullpen.h"
#include "host/engine/engine_internal.h"
#include "host/engine/manager_settings.h"
#include "host/internal.h"

namespace eng {
namespace {

bool computermanages(int t) { return optb(opts::kHomeHuman + t) == 0; }

// The defense's checks at the start of a half inning. False when the
// defense cannot field a legal lineup.
bool defensechecks() {
  const int t = defense;
  if (dhswitch[t] && dhslot[t] < 9) {
    int pos = lineuppos(t)[dhslot[t]];
    if (pos == 10 || pos == 11) putonsubstack(t, 2, dhslot[t] + 1, uint8_t(lineupcode(t)[dhslot[t]]), 0);
  }
  // Each try can only fill positions; three tries are more than enough for
  // a roster that can field a team, and a roster that cannot ends the game.
  for (int tries = 0; !editlineup(t, dhswitch[t], computermanages(t) ? 4 : 3); ++tries) {
    if (tries == 3) {
      playdump(t, 44, dhswitch[t]);
      return false;
    }
    if (computermanages(t)) computerfielding();
    else mustchangelineup(t, 2, "Select missing positions", -1);
  }
  if (!computermanages(t)) return true;
  // The club's categories and removal rule come before the built-in rules.
  if (const int rule = managerremoval(t); rule >= 0) {
    if (rule) tobrikreliever(t, 2, 0);
    nopinchpreviousinning = 0;
    return true;
  }
  // A bullpen line marked Force hands the game to its order at once.
  if (forcedchange(t)) {
    tobrikreliever(t, 2, 0);
    nopinchpreviousinning = 0;
    return true;
  }
  int hook = hooknum(t);
  const uint8_t* en = endureof(t);
  bool tired = rd16(en + endurerec::at::tired) == 1;
  int runs = rd16(en + endurerec::at::runsAllowed);
  bool change = false;
  if (tired && hook != 5) change = true;
  else if (en[endurerec::at::starter] && runs >= 6 && hook > 0) change = true;
  else if (!en[endurerec::at::starter] && runs >= 3 && hook < 4) change = true;
  else if (inning >= 9 && hook == -1 && !((pitcard(t, pitcherindex(t) < 0 ? 0 : pitcherindex(t))[card::kCloserWild] >> 5) & 7)) change = true;
  if (change) tobrikreliever(t, 2, 0);
  nopinchpreviousinning = 0;
  return true;
}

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
  game.leader = -1;
  game.lastplay = -1;
  game.triedfor = -1;
  for (int t = 0; t < 2; ++t) {
    game.recordpitcher[t] = -1;
    game.losepitcher[t] = -1;
    game.starter[t] = -1;
  }
  inning = 1;
  half = 0;
  outs = 0;
  offense = 1;
  defense = 0;
  memset(raw(totrun), 0, sizeof totrun);
  memset(raw(tothit), 0, sizeof tothit);
  memset(raw(toterror), 0, sizeof toterror);
  memset(raw(runinning), 0, sizeof runinning);
  memset(raw(bases), 0, sizeof bases);
  memset(raw(batterup), 0, sizeof batterup);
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
  stackentry(0)[play_entry::kHead] = 'S';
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
    if (e[play_entry::kHead] != 'U') continue;
    int t = e[sub_entry::kTeam] & 1, slot = e[sub_entry::kSlot];
    if (slot >= 1 && slot <= 9) {
      gamelineup[t][slot - 1] = e[sub_entry::kOldCode];
      currentpositions[t][slot - 1] = int8_t(e[sub_entry::kOldPosition]);
    }
    currentpitcher[t] = e[sub_entry::kOldPitcher];
  }
  for (int t = 0; t < 2; ++t) {
    if (startbatstatus[t][0]) memcpy(batstatus[t], startbatstatus[t], sizeof batstatus[t]);
    if (startpitchstatus[t][0]) memcpy(pitchstatus[t], startpitchstatus[t], sizeof pitchstatus[t]);
  }
  screensOn = false;  // the game is played again without being shown again
  markstartofgame();
  for (int k = 1; k <= last && !game.stopped; ++k) {
    const uint8_t* e = entries[k];
    if (e[play_entry::kHead] == 'U') {
      putonsubstack(e[sub_entry::kTeam] & 1, 2, e[sub_entry::kSlot], e[sub_entry::kCode], e[sub_entry::kPosition]);
    } else if (e[play_entry::kResult] & 0x3f) {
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
  if (endofgame) {
    if (stopinning > 96) quickoff();
    return 1;
  }
  tiredname[0] = 0;
  if (checkhalf) {
    checkhalf = 0;
    if (!defensechecks()) return 0;
    if (stopinning && stopinning == inning) quickoff();
    if (stopinning == 98 && stophalf != half) quickoff();
  } else if (computermanages(defense) && rd16(endureof(defense) + endurerec::at::tired) == 1 &&
             hooknum(defense) != 5 && managerremoval(defense) != 0) {
    // A pitcher who tires during an inning is relieved before the next
    // play, as at the half inning's check unless his club's settings keep
    // him in: the reliever takes over the runners on base.
    tobrikreliever(defense, 2, 0);
  }
  // An empty batting slot needs a pinch hitter; with nobody left the game
  // cannot go on.
  const int t = offense;
  for (int tries = 0; lineupcode(t)[batterup[t]] == 0; ++tries) {
    int pick = -1;
    char kind = 'B';
    for (int i = 0; i < totbat[t] && i < kBatters && pick < 0; ++i)
      if (batstat(t, i) == 'E' && batcard(t, i)[card::kCode]) pick = i;
    if (pick < 0) {
      kind = 'P';
      for (int i = 0; i < totpitch[t] && i < kPitchers && pick < 0; ++i)
        if (pitstat(t, i) == 'E' && pitcard(t, i)[card::kCode]) pick = i;
    }
    if (pick < 0 || tries == 2) {
      playdump(t, 53, 0);
      return 0;
    }
    const uint8_t* c = kind == 'B' ? batcard(t, pick) : pitcard(t, pick);
    putonsubstack(t, 2, batterup[t] + 1, c[card::kCode], 10);
  }
  if (stopinning == 98) {
    for (int b = 1; b <= 3; ++b)
      if (runner(b) != stopbases[b]) quickoff();
    if (totrun[offense] != stopscore) quickoff();
  }
  newplay();
  batpitchmatchup(uint8_t(lineupcode(offense)[batterup[offense]]), offense, currentpitcher[defense], defense);
  return 1;
}

// Runs one strategy the computer chose, or the dice.
static void runchoice(int r) {
  switch (r) {
    case 1: holdrunner(); break;
    case 2: setdefense(); break;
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

DOVO_API int playautogame(void) {
  if (!game.started) markstartofgame();
  if (game.finished) return endofgame;
  // Far more plays than any game has; a game that gets here is stuck.
  for (int plays = 0; !endofgame && plays < 5000; ++plays) {
    if (!enginebetweenplays()) return 0;
    int r = computerlogic(1, 1);
    if (r) {
      runchoice(r);
      if (r == 3) continue;
      if (!enginebetweenplays()) return 0;
      if (endofgame) break;
    }
    r = computerlogic(0, 1);
    runchoice(r);
  }
  if (!endofgame) return 0;
  finishgame();
  return endofgame;
}

}  // extern "C"
