// What a new play and a new game clear, in one place: the engine's own
// between-plays step, the game screens, the game set-up window, autoplay
// and the tests all start plays and games through these, so no caller
// forgets a field the next play or game would inherit.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/engine/engine_internal.h"
#include "host/engine/manager_settings.h"
#include "host/internal.h"
#include "host/text_forms.h"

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

DOVO_API void clearsituation(void) {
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

}  // extern "C"

namespace {

// Repeats of the eligibility steps a failing fringe check is given before
// the game is given up.
constexpr int kFringeRepeats = 20;

// A club's name as the lists show it: its team entry's, trailing blanks cut.
std::string shownname(int side) {
  return trimmedright(std::string(clubname(side), strnlen(clubname(side), 16)));
}

// The side whose user chooses its eligible players (lineup mode 3, the
// visitors first), or -1; never when the transactions keep the rosters.
int byhandside() {
  if (optb(opt::at::rosterMode) == league::kAutomaticTransactions) return -1;
  if (optb(opt::at::visitorLineup) == 3) return 1;
  if (optb(opt::at::homeLineup) == 3) return 0;
  return -1;
}

// Who may play: in a season game injuries and rest (in every minor-league
// mode: the transactions move the injured, not the tired), the minor
// leaguers, and but under automatic transactions the picks within the
// roster limits; then the fringe check, repeated from the minor leaguers
// while a repeat can change what it sees.
int settleeligibles(ComputerSetup& how) {
  const bool picks = how.season && optb(opt::at::rosterMode) != league::kAutomaticTransactions;
  if (how.season) markinjuriesandrest(1, 1);
  resetgamestatus(0);
  resetgamestatus(1);
  // The statuses the last failed check saw: a repeat that comes to the
  // same ones would fail the same way (and say so again).
  std::string failed;
  for (int attempt = 0; attempt <= kFringeRepeats; ++attempt) {
    markminorsineligible(how.month, 1, 1);
    if (picks) {
      if (optb(opt::at::rosterMode) == league::kFortyTwentyFive) computerpickeligibles(1, 1);
      computerpickineligibles(how.month, 1, 1);
      if ((how.personside = byhandside()) >= 0) return kSetupPerson;
    }
    std::string statuses;
    for (int side = 0; side < 2; ++side) {
      statuses.append(reinterpret_cast<const char*>(batstatus[side]), kBatters);
      statuses.append(reinterpret_cast<const char*>(pitchstatus[side]), kPitchers);
    }
    if (statuses == failed) break;
    failed = statuses;
    bool passed = true;
    for (int side = 0; side < 2 && passed; ++side) passed = fringecheck(side, 0) != 0;
    if (passed) {
      for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < kBatters; ++i) startbatstatus[side][i] = batstatus[side][i] == '*' ? 'E' : batstatus[side][i];
        memcpy(startpitchstatus[side], pitchstatus[side], kPitchers);
      }
      return kSetupReady;
    }
    resetgamestatus(0);
    resetgamestatus(1);
  }
  snprintf(msg, sizeof msg, "%s at %s: no legal lineup can be made from the eligible players.",
           shownname(1).c_str(), shownname(0).c_str());
  errormessage(msg);
  return kSetupNoLineup;
}

// The side's preset lineup against the other side's starter (his hand and
// balance), its positions checked ("Visiting"/"Home" in the messages).
int presetagainst(int side, int& hand) {
  const int other = 1 - side;
  hand = getpitcherside(other);
  char kind = 0;
  const int slot = findslot(other, currentpitcher[other], &kind);
  const int balance = slot >= 0 ? int(int8_t(rosterrec.b[newplayer::at::pitcherBalance])) : 0;
  const int chosen = usepresetlineup(side, hand, balance);
  snprintf(tempmsg, kTempMsgSize, "%s", side == 1 ? "Visiting" : "Home");
  checkthatpositionsexist(side, chosen);
  return chosen;
}

}  // namespace

extern "C" {

DOVO_API int setupcomputersides(ComputerSetup* how) {
  if (!how) return kSetupNoLineup;
  how->preset[0] = how->preset[1] = -1;
  how->personside = -1;
  clearlineups(1, 1);
  if (const int settled = settleeligibles(*how); settled != kSetupReady) return settled;
  clearcounters(1, 1);
  stretchdrive = how->season ? isstretchdrive() : 0;
  if (how->season && (optb(opt::at::homeLineup) == 4 || optb(opt::at::visitorLineup) == 4)) {
    const int visitors = autolineups(1), home = autolineups(0);
    if (visitors && home) return kSetupReady;
  }
  for (int side = 1; side >= 0; --side) {
    currentpitcher[side] = 0;
    const size_t mode = side == 1 ? opt::at::visitorLineup : opt::at::homeLineup;
    if (how->season && optb(int(mode)) != 3) {
      const int r = computerselectstarter(side);
      if (r >= 0 && r < kPitchers) {
        currentpitcher[side] = newpitcher[side][r].code();
        pitchstatus[side][r] = 'G';
      }
    }
    if (currentpitcher[side] == 0 && !(how->starter && how->starter(side, how->context))) return kSetupNoStarter;
  }
  for (int side = 1; side >= 0; --side) {
    int hand = 0;
    how->preset[side] = presetagainst(side, hand);
    if (!how->season) continue;
    restlineupplayers(side, hand);
    replacelineupplayers(side, hand);
  }
  return kSetupReady;
}

DOVO_API int setupcomputergame(int dh) {
  option.b[opt::at::dhRule] = uint8_t(dh ? 1 : 0);
  dhswitch[0] = dhswitch[1] = uint8_t(dh ? 1 : 0);
  // The month of the game when the schedule's day set it, else April.
  const int month = mm >= 1 && mm <= 12 ? mm : 4;
  ComputerSetup how{};
  how.month = month < 4 ? 4 : month > 9 ? 9 : month;
  how.season = 1;
  const int result = setupcomputersides(&how);
  newgame();
  return result == kSetupReady ? 1 : 0;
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
  option.b[opt::at::homeHuman] = option.b[opt::at::visitorHuman] = 0;
  option.b[opt::at::leagueGame] = league ? 1 : 0;
  for (int side = 1; side >= 0; --side) {
    if (!readroster(side)) return 0;
    loadrotation(side, day, g);
  }
  if (league && !readleaguestats(0)) leaguestats.clear();
  return setupcomputergame(leagueinfo.usesDh(currentteam[0]) ? 1 : 0);
}

}  // extern "C"
