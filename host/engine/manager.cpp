// The computer manager and the lineup: strategy choices, pitching changes,
// substitutions, lineup checks and fielders.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/engine/bullpen.h"
#include "host/engine/call_log.h"
#include "host/engine/engine_internal.h"
#include "host/lineup_hook.h"
#include "host/engine/manager_settings.h"

namespace eng {
namespace {

// Computer manager tendencies of a team on a scale of 1 (never) to 9
// (often): the record's intensity 0..4, 2 the middle.
int tendency(int t, int which) { return 2 * teamctrl[t & 1].tendency(which) + 1; }

int closerrating(int t, int i) { return (pitcard(t, i)[newplayer::at::closerWild] >> 5) & 7; }

bool pitcheravailable(int t, int i) {
  const uint8_t* c = pitcard(t, i);
  return c[newplayer::at::code] && (c[newplayer::at::kind] == 'P' || c[newplayer::at::kind] == 'U') && pitstat(t, i) == 'E';
}

// A batter's running (0 slowest) from his card.
int running_rating(const uint8_t* c) { return c[newplayer::at::run2] & 31; }

// The best hitter on the bench by his card's average: the club's top pinch
// hitter when he is there, else the best; -1 when nobody is left.
int best_pinchhitter(int t) {
  int best = benchrow(t, 0), bestavg = -1;
  for (int i = 0; i < totbat[t] && i < kBatters && best < 0; ++i) {
    if (batstat(t, i) != 'E' || !batcard(t, i)[newplayer::at::code]) continue;
    int avg = int(rd16(batcard(t, i) + newplayer::at::average));
    if (avg > bestavg) {
      bestavg = avg;
      best = i;
    }
  }
  return best;
}

// The offense's substitutions before a pitch, late in a game it trails by
// up to four runs or has tied: its pinch runner for a slower lead runner
// (from the eighth inning, when that run ties or wins the game); a pinch
// hitter for the pitcher without the designated hitter, and, below the
// club's "Pinch Hit Below" average (its percentage read as thousandths
// of an average: 25% is .250), for a starter of the lineup when the bench
// man hits better.
void offensesubstitutions() {
  const int t = offense;
  const int l = lead(t);
  if (optb(opt::at::homeHuman + t) != 0 || inning < 7 || l > 0 || l < -4) return;
  if (inning >= 8 && l >= -1) {
    const int pr = benchrow(t, 1);
    for (int b = 3; b >= 1 && pr >= 0; --b) {
      const int code = runner(b);
      if (!code) continue;
      // A pitcher on base keeps his place: the club would lose its pitcher.
      if (!base(b)[baserec::at::isPitcher] && running_rating(runnercard(b)) < running_rating(batcard(t, pr))) {
        int slot = -1;
        for (int i = 0; i < 9 && slot < 0; ++i)
          if (uint8_t(lineupcode(t)[i]) == code) slot = i;
        if (slot < 0) break;
        const uint8_t* c = batcard(t, pr);
        pbpprintf("%s is running for %s.", shortname(c), shortname(runnercard(b)));
        pbpflush(0, PbpLine::Move);
        putonsubstack(t, 2, slot + 1, c[newplayer::at::code], 11);
      }
      break;  // only the lead runner
    }
  }
  const int slot = batterup[t];
  const int pos = lineuppos(t)[slot];
  const Slot due = findcode(t, uint8_t(lineupcode(t)[slot]));
  bool send = false;
  int best = -1;
  if (pos == 1 && !dhswitch[t]) {
    // Batting for the pitcher takes him out: only when his removal
    // settings let the manager.
    send = due.kind != 'P' || removalallowed(t, due.index);
    best = best_pinchhitter(t);
  } else if (due.kind == 'B' && pos >= 0 && pos <= 9) {
    const unsigned below = 50u * teamctrl[t].pinchPercent();
    best = best_pinchhitter(t);
    send = below && best >= 0 && rd16(batcard(t, due.index) + newplayer::at::average) < below &&
           rd16(batcard(t, best) + newplayer::at::average) > rd16(batcard(t, due.index) + newplayer::at::average);
  }
  if (!send || best < 0) return;
  const uint8_t* c = batcard(t, best);
  putonsubstack(t, 2, slot + 1, c[newplayer::at::code], 10);
  // "Mill Towns' manager" for a club whose name ends in s.
  const char* club = clubname(t);
  size_t len = strnlen(club, 16);
  pbpprintf("%s%s manager is sending %s up to pinch hit!", club, len && club[len - 1] == 's' ? "'" : "'s", shortname(c));
  pbpflush(0, PbpLine::Move);
}

const char* positionword(int pos) {
  static const char* words[] = {"dh", "pitch", "catch", "play first", "play second", "play third",
                                "play short", "play left", "play center", "play right"};
  return pos >= 0 && pos <= 9 ? words[pos] : "pinch hit";
}

// A substitution on the play stack: what came in and what it replaced, so
// that the game can be rebuilt from the stack.
void recordsub(int team, int slot, int code, int pos, int oldcode, int oldpos, int oldpitcher) {
  if (pspointer < 1 || pspointer >= stackcapacity()) return;
  uint8_t* e = stackentry(pspointer);
  memset(e, 0, kEntry);
  e[playentry::at::head] = 'U';
  e[subentry::at::team] = uint8_t(team);
  e[subentry::at::slot] = uint8_t(slot);
  e[subentry::at::code] = uint8_t(code);
  e[subentry::at::position] = uint8_t(pos);
  e[subentry::at::oldCode] = uint8_t(oldcode);
  e[subentry::at::oldPosition] = uint8_t(oldpos);
  e[subentry::at::oldPitcher] = uint8_t(oldpitcher);
  ++pspointer;
}

// Batting slot of the pitcher in a game without the designated hitter.
int pitcherslot(int t) {
  for (int i = 0; i < 9; ++i)
    if (lineuppos(t)[i] == 1) return i;
  return -1;
}

}  // namespace

int defensiverating(int t, Slot s, int pos, int& range, int& errors, int& arm) {
  range = 0;
  errors = 60;
  arm = 0;
  if (!s.kind) return 0;
  const uint8_t* c = cardof(t, s);
  if (s.kind == 'P') {
    range = pos == 1 ? c[newplayer::at::pitcherField] * 7 / 255 : 0;
    errors = pos == 1 ? c[newplayer::at::pitcherError] : 60;
    return pos == 1;
  }
  arm = pos == 2 ? int8_t(uint8_t(c[newplayer::at::arms] << 4)) >> 4 : int8_t(c[newplayer::at::arms]) >> 4;
  for (int k = 0; k < 8; ++k) {
    int code = c[newplayer::at::fieldSlots + k] >> 4;
    if (code == pos) {
      range = c[newplayer::at::fieldSlots + k] & 7;
      errors = c[newplayer::at::fieldErrors + k];
      return 1;
    }
  }
  return 0;
}

}  // namespace eng

using namespace eng;

extern "C" {

// Fills the fielder record of a position from the lineup.
DOVO_API void findfielder(int side, int position, int /*mode*/) {
  if (side < 0 || side > 1 || position < 1 || position > 9) return;
  uint8_t* f = fielderof(side, position);
  memset(f, 0, 5);
  int code = 0;
  if (position == 1) {
    code = currentpitcher[side];
  } else {
    int s = slotofposition(side, position);
    if (s >= 0) code = uint8_t(lineupcode(side)[s]);
  }
  if (!code) return;
  int range, errors, arm;
  defensiverating(side, findcode(side, code), position, range, errors, arm);
  f[fielderrec::at::code] = uint8_t(code);
  f[fielderrec::at::index] = findcode(side, code).index;
  f[fielderrec::at::range] = uint8_t(range);
  f[fielderrec::at::error] = uint8_t(errors);
  f[fielderrec::at::flag] = uint8_t(int8_t(arm));
}

// A substitution: mode 1 sets a starting lineup slot, mode 2 replaces the
// man in a slot during the game at once. Slot 0 is the pitcher of a team
// using the designated hitter.
DOVO_API void putonsubstack(int team, int mode, int slot, int code, int position) {
  hostcall("putonsubstack(%d,%d,%d,%d,%d)", team, mode, slot, code, position);
  if (team < 0 || team > 1 || slot < 0 || slot > 9 || code < 0 || code > 255) return;
  Slot s = findcode(team, code);
  if (mode == 2 && !s.kind && code) {
    errormessage("That player is not on the team.");
    return;
  }
  int old = slot == 0 ? currentpitcher[team] : uint8_t(lineupcode(team)[slot - 1]);
  int oldpos = slot == 0 ? 1 : lineuppos(team)[slot - 1];
  int oldpitcher = currentpitcher[team];
  if (slot == 0) {
    currentpitcher[team] = short(code);
  } else {
    lineupcode(team)[slot - 1] = char(code);
    lineuppos(team)[slot - 1] = char(position);
    if (position == 1) currentpitcher[team] = short(code);
  }
  if (mode != 2) return;
  if (old && old != code) {
    Slot os = findcode(team, old);
    if (os.kind == 'B') batstat(team, os.index) = 'X';
    if (os.kind == 'P' && old != currentpitcher[team]) pitstat(team, os.index) = 'X';
  }
  if (s.kind == 'B') batstat(team, s.index) = 'G';
  if (s.kind == 'P') pitstat(team, s.index) = 'G';
  if ((slot == 0 || position == 1) && old != code && s.kind == 'P') newpitcherin(team, s.index, false);
  // A pinch runner takes the base of the man he runs for.
  if (position == 11 && old && old != code && team == offense)
    for (int b = 1; b <= 3; ++b)
      if (runner(b) == old) {
        runner(b) = uint8_t(code);
        base(b)[baserec::at::isPitcher] = s.kind == 'P';
        base(b)[baserec::at::index] = s.index;
      }
  for (int p = 1; p <= 9; ++p) findfielder(team, p, 1);
  recordsub(team, slot, code, position, old, oldpos, oldpitcher);
  // The coming batter or the defence's pitcher may have changed.
  if (game.started)
    batpitchmatchup(uint8_t(lineupcode(offense)[batterup[offense]]), offense, currentpitcher[defense], defense);
}

// 1 when every position of the team's defense is held exactly once (the
// pitcher out of the batting order when the team uses the designated hitter).
DOVO_API int editlineup(int team, int dh, int level) {
  if (const int* a = hostcall("editlineup(%d,%d,%d)", team, dh, level)) return *a;
  if (team < 0 || team > 1) return 0;
  buildslots();  // the rosters may have been read since the last game
  // Once the engine has reported that no legal lineup exists, asking again
  // cannot help: the answer lets the caller's loop end, and no play is
  // played any more.
  if (game.stopped) return 1;
  int held[12] = {};
  for (int i = 0; i < 9; ++i) {
    int pos = lineuppos(team)[i];
    int code = uint8_t(lineupcode(team)[i]);
    if (!code || !findcode(team, code).kind) return 0;
    if (pos < 0 || pos > 9) return 0;
    ++held[pos];
  }
  if (findcode(team, currentpitcher[team]).kind != 'P') return 0;
  if (dh) {
    if (held[0] != 1 || held[1] != 0) return 0;
  } else {
    if (held[0] != 0 || held[1] != 1) return 0;
    int ps = pitcherslot(team);
    if (ps < 0 || uint8_t(lineupcode(team)[ps]) != uint8_t(currentpitcher[team])) return 0;
  }
  for (int p = 2; p <= 9; ++p)
    if (held[p] != 1) return 0;
  return 1;
}

// The computer fills the defense's missing positions from the men in the
// game and the bench.
DOVO_API void computerfielding(void) {
  hostcall("computerfielding()");
  const int t = defense;
  const bool dh = dhswitch[t];
  for (int pass = 0; pass < 10; ++pass) {
    int held[12] = {};
    for (int i = 0; i < 9; ++i) {
      int p = lineuppos(t)[i];
      if (p >= 0 && p <= 11) ++held[p];
    }
    int missing = -1;
    for (int p = dh ? 2 : 1; p <= 9 && missing < 0; ++p)
      if (held[p] == 0) missing = p;
    if (dh && missing < 0 && held[0] == 0) missing = 0;
    if (missing < 0) return;
    // The slot that gives up its man: a pinch hitter or runner first, then
    // a second man at one position.
    int slot = -1;
    for (int i = 0; i < 9 && slot < 0; ++i)
      if (lineuppos(t)[i] >= 10 || lineuppos(t)[i] < 0) slot = i;
    for (int i = 0; i < 9 && slot < 0; ++i) {
      int p = lineuppos(t)[i];
      if (p >= 0 && p <= 9 && held[p] > 1) slot = i;
    }
    if (slot < 0) return;
    if (missing == 1) {
      if (tobrikreliever(t, 2, 0)) continue;
      // The bullpen his rules allow is empty, but somebody must pitch: the
      // game goes on rather than end with the club unable to take the field.
      const int pick = lastresortpitcher(t);
      if (pick < 0) return;
      const int old = currentpitcher[t];
      const uint8_t* c = pitcard(t, pick);
      putonsubstack(t, 2, slot + 1, c[newplayer::at::code], 1);
      if (Slot os = findcode(t, old); os.kind == 'P' && os.index != pick) pitstat(t, os.index) = 'X';
      pbpprintf("%s %s is now pitching for %s.", firstname(c), lastname(c), clubname(t));
      pbpflush(0, PbpLine::Move);
      continue;
    }
    int code = uint8_t(lineupcode(t)[slot]);
    int range, errors, arm;
    if (missing == 0 || defensiverating(t, findcode(t, code), missing, range, errors, arm)) {
      putonsubstack(t, 2, slot + 1, code, missing);  // he stays in and takes the position
      continue;
    }
    // The club's backup catcher goes behind the plate when he can.
    int best = missing == 2 ? benchrow(t, 2) : -1;
    float bestvalue = -1e9f;
    for (int i = 0; i < totbat[t] && i < kBatters && best < 0; ++i) {
      if (batstat(t, i) != 'E' || !batcard(t, i)[newplayer::at::code]) continue;
      Slot s{'B', uint8_t(i)};
      float v = defensiverating(t, s, missing, range, errors, arm) ? defensivevalue(missing, range, errors) : -100.0f;
      if (v > bestvalue) {
        bestvalue = v;
        best = i;
      }
    }
    if (best < 0) {
      putonsubstack(t, 2, slot + 1, code, missing);  // nobody left: he plays out of position
      continue;
    }
    const uint8_t* c = batcard(t, best);
    putonsubstack(t, 2, slot + 1, c[newplayer::at::code], missing);
    if (displayon) {
      snprintf(msg, sizeof msg, "%s will bat %d and %s", shortname(c), slot + 1, positionword(missing));
      processpbp(0);
      msg[0] = 0;
    }
  }
}

// A user must complete the lineup. The user interface asks the person who
// manages the team and the game waits for him (1: he answered, 0: nobody
// could be asked); with no user interface to ask, the computer fills it.
DOVO_API int mustchangelineup(int team, int mode, const char* prompt, int extra) {
  if (const int* a = hostcall("mustchangelineup(%d,%d,%s,%d)", team, mode, prompt ? prompt : "", extra)) return *a;
  if (team < 0 || team > 1) return 0;
  if (int asked = host::asklineup(team, prompt, extra); asked >= 0) return asked;
  // An empty batting slot gets the first man left on the bench, as a
  // pinch hitter; with nobody left it stays empty.
  for (int slot = 0; slot < 9; ++slot) {
    if (lineupcode(team)[slot]) continue;
    int code = 0;
    for (int i = 0; i < totbat[team] && i < kBatters && !code; ++i)
      if (batstat(team, i) == 'E' && batcard(team, i)[newplayer::at::code]) code = batcard(team, i)[newplayer::at::code];
    for (int i = 0; i < totpitch[team] && i < kPitchers && !code; ++i)
      if (pitstat(team, i) == 'E' && pitcard(team, i)[newplayer::at::code]) code = pitcard(team, i)[newplayer::at::code];
    if (code) putonsubstack(team, 2, slot + 1, code, 10);
  }
  int16_t keep = defense;
  defense = int16_t(team);
  computerfielding();
  defense = keep;
  return editlineup(team, dhswitch[team], 3);
}

// Value of a fielder at a position from his range and error rating: the
// higher the better. Range runs from 1 (best) to 5 (worst); a slot with no
// rating (0) or a value past 5 counts as the worst.
DOVO_API float defensivevalue(int position, int range, int errors) {
  float weight = (position == 2 || position == 4 || position == 6 || position == 8) ? 1.5f : 1.0f;
  const int r = range >= 1 && range <= 5 ? range : 5;
  return weight * float(6 - r) * 10.0f - float(errors) * 0.5f;
}

// The team's hook, as its computer manager record keeps it (the relief
// tendency): -1 pull at the first sign of trouble (stored as 6) ... 5 leave
// him in.
DOVO_API int hooknum(int team) {
  if (const int* a = hostcall("hooknum(%d)", team)) return *a;
  if (team < 0 || team > 1) return 2;
  return teamctrl[team].hook();
}

// Fatigue used of the team's current pitcher, 0 to 9.
DOVO_API int pcfatigue(int team, int mode) {
  if (const int* a = hostcall("pcfatigue(%d,%d)", team, mode)) return *a;
  if (team < 0 || team > 1) return 0;
  return fatiguelevel(team);
}

// 0 when the pitcher is fit to come in.
DOVO_API int sadvpitchertired(int team, int index, int a, int b) {
  if (const int* fixed = hostcall("sadvpitchertired(%d,%d,%d,%d)", team, index, a, b)) return *fixed;
  if (team < 0 || team > 1 || index < 0 || index >= kPitchers) return 1;
  const uint8_t* c = pitcard(team, index);
  return (c[newplayer::at::endurance] & 15) == 0 ? 1 : 0;
}

// Settings of a player for the computer manager's rules: entry `setting`
// of his category group (host/compmgr_records.h, cmcategory::).
DOVO_API int playersettings(int group, int team, int index, int setting) {
  const int* a = hostcall("playersettings(%d,%d,%d,%d)", group, team, index, setting);
  return a ? *a : playercategory(group, team, index, setting);
}
// Whether the game is one in which a pitcher who avoids batters of one
// hand ("Avoid Left Batters", "Avoid Right Batters") is taken out when such
// a batter comes up: from the seventh inning on, with the defence ahead or
// behind by three runs at most.
DOVO_API int avoid(void) {
  if (const int* a = hostcall("avoid()")) return *a;
  const int l = lead(defense & 1);
  return inning >= 7 && l >= -3 && l <= 3 ? 1 : 0;
}
DOVO_API int fireplace(int flag) {
  const int* a = hostcall("fireplace(%d)", flag);
  return a ? *a : 1;
}
// Whether a player should rest (kinds 1 for a pitcher and 3 for a batter,
// with his key and his card's playing time as the figure): 1 when this
// season he has been used more than his card's share of the club's games
// so far allows, by a tenth and by more than a few at-bats (10) or
// innings (5); a pitcher also while his days to his next game are not
// over. Kind 10 answers 100 (no adjustment of the pitcher's use), other
// kinds 0.
DOVO_API int utilization(int team, int kind, int pitcher, int figure) {
  if (const int* a = hostcall("utilization(%d,%d,%d,%d)", team, kind, pitcher, figure)) return *a;
  if (kind == 10) return 100;
  if ((kind != 1 && kind != 3) || team < 0 || team > 1) return 0;
  const playerst* e = FindStats(team, pitcher);
  if (!e) return 0;
  if (kind == 1 && e->isPitcher() && e->daysToNext() > 0) return 1;
  // Before the club has a game counted there is no pace to be ahead of.
  const float share = ComputeGamesPlayedRatio(team);
  if (share <= 0.0f) return 0;
  const float pace = float(figure < 0 ? 0 : figure) * share;
  const float used = kind == 1 ? (e->isPitcher() ? float(e->innings()) : 0.0f)
                               : (e->isPitcher() ? 0.0f : float(e->atBatsVsL() + e->atBatsVsR()));
  const float slack = kind == 1 ? 5.0f : 10.0f;
  return used > pace * 1.1f && used > pace + slack ? 1 : 0;
}

// Runners are held when a base stealer is on first with second open.
DOVO_API void autoholdrunners(void) {
  hostcall("autoholdrunners()");
  for (int b = 1; b <= 3; ++b) base(b)[baserec::at::held] = 0;
  if (runner(1) && !runner(2) && ((runnercard(1)[newplayer::at::run1] >> 3) & 7) >= 3) base(1)[baserec::at::held] = 1;
}

// Brings in a reliever for the team: the given pitcher for reason 5, else
// the first rested reliever of the order the club's bullpen logic names,
// else the best rested one (the closer in a save situation). 1 when a change was made.
DOVO_API int tobrikreliever(int team, int reason, int index) {
  if (const int* a = hostcall("tobrikreliever(%d,%d,%d)", team, reason, index)) return *a;
  if (team < 0 || team > 1) return 0;
  if (pitchermustpitch[team]) return 0;
  int pick = -1;
  if (reason == 5 && index >= 0 && index < kPitchers && pitcheravailable(team, index)) pick = index;
  // The club's bullpen logic first: the order its first fitting line names;
  // then its relief specialists.
  if (pick < 0) pick = bullpenchoice(team);
  if (pick < 0) pick = specialistfor(team);
  if (pick < 0) {
    bool save = inning >= 8 && lead(team) >= 1 && lead(team) <= 3;
    int bestscore = -1000;
    for (int i = 0; i < totpitch[team] && i < kPitchers; ++i) {
      if (!pitcheravailable(team, i) || sadvpitchertired(team, i, 0, 0)) continue;
      const uint8_t* c = pitcard(team, i);
      int relief = c[newplayer::at::endurance] & 15, starter = c[newplayer::at::endurance] >> 4;
      int score = relief * 3 - starter * 2 - int(rd16(c + newplayer::at::era)) / 50;
      if (save) score += closerrating(team, i) * 10;
      else score -= closerrating(team, i) * 4;
      if (score > bestscore) {
        bestscore = score;
        pick = i;
      }
    }
  }
  // Nobody rested: the least tired, when the league only tries to limit
  // overusage.
  if (pick < 0) pick = tiredfallback(team, false);
  if (pick < 0) return 0;
  const uint8_t* c = pitcard(team, pick);
  int old = currentpitcher[team];
  Slot os = findcode(team, old);
  int slot = 0;
  if (!dhswitch[team]) {
    int ps = pitcherslot(team);
    if (ps < 0) {
      for (int i = 0; i < 9 && ps < 0; ++i)
        if (lineuppos(team)[i] >= 10) ps = i;
    }
    if (ps < 0) return 0;
    slot = ps + 1;
  }
  putonsubstack(team, 2, slot, c[newplayer::at::code], 1);
  if (os.kind == 'P' && os.index != pick) pitstat(team, os.index) = 'X';
  pbpprintf("%s %s is now pitching for %s.", firstname(c), lastname(c), clubname(team));
  pbpflush(0, PbpLine::Move);
  (void)reason;
  return 1;
}

// The computer manager's choice for the defense (side 1: 0 none, 1 hold
// the runner, 2 set the defense, 3 intentional walk) or the offense (side
// 0: 0 none, 4 steal, 5 hit and run, 6 bunt, 7 squeeze).
DOVO_API int computerlogic(int side, int act) {
  if (endofgame || game.stopped) return 0;
  if (!act) {  // only the odds of the coming matchup
    batpitchmatchup(gamelineup[offense][batterup[offense]], offense, currentpitcher[defense], defense);
    managerodds();
    return 0;
  }
  const int t = side ? defense : offense;
  const int l = lead(t);
  const int late = inning >= 7;
  if (side) {
    if (runner(1) && !runner(2) && !base(1)[baserec::at::held] && ((runnercard(1)[newplayer::at::run1] >> 3) & 7) >= 3) return 1;
    char want = runner(3) && outs < 2 && late && l >= -1 && l <= 1 ? 'I' : 'N';
    if (want != infieldpos && (want == 'I' || infieldpos == 'I')) return 2;
    // A dangerous batter (better than the league's mean) is walked with
    // first base open, two out, late in a close game.
    Slot due = findcode(offense, gamelineup[offense][batterup[offense]]);
    bool dangerous = due.kind == 'B' && reinterpret_cast<const newplayer*>(batcard(offense, due.index))->ops() >
                                            meanproduction() + 50;
    if (late && dangerous && !runner(1) && (runner(2) || runner(3)) && outs == 2 && l >= 0 && l <= 1 &&
        randomly(10) <= tendency(t, 3) / 2)
      return 3;
    return 0;
  }
  offensesubstitutions();
  // One strategy for each batter: after a steal or a bunt the offense lets
  // him hit.
  int batterkey = offense * 10 + batterup[offense];
  if (batterkey != game.triedfor) {
    game.triedfor = int16_t(batterkey);
    game.tries = 0;
  }
  if (game.tries > 0) return 0;
  int code = uint8_t(lineupcode(offense)[batterup[offense]]);
  Slot bs = findcode(offense, code);
  bool weakbatter = bs.kind == 'P';
  int r = 0;
  // "Squeeze Play" sets the squeeze's own intensity; "Bunt with DH" No
  // keeps a club that uses the designated hitter from sacrificing.
  const int squeeze = 2 * std::min<int>(teamctrl[t].squeezeIntensity(), 4) + 1;
  const bool buntswithdh = !dhswitch[t] || teamctrl[t].sacrificeDh() == 0;
  if (runner(3) && outs < 2 && late && l >= -1 && l <= 0 && !runner(1) && weakbatter == false &&
      randomly(20) <= squeeze / 3)
    r = 7;
  else if ((runner(1) || runner(2)) && !runner(3) && outs == 0 && (weakbatter || (late && l >= -1 && l <= 0)) &&
           buntswithdh && randomly(10) <= tendency(t, 1))
    r = 6;
  else if (runner(1) && !runner(2) && outs < 2 && ((runnercard(1)[newplayer::at::run1] >> 3) & 7) >= 3 &&
           randomly(40) <= tendency(t, 0))
    r = 4;
  else if (runner(1) && !runner(3) && outs < 2 && randomly(40) <= tendency(t, 2))
    r = 5;
  if (r) ++game.tries;
  computerdecision = uint8_t(r);
  return r;
}

// Reports an inconsistency the engine found in the game state.
DOVO_API void playdump(int team, int code, int extra) {
  hostcall("playdump(%d,%d,%d)", team, code, extra);
  char text[160];
  switch (code) {
    case 44:
      snprintf(text, sizeof text, "%s cannot field a complete lineup: the game cannot go on.",
               clubname(team));
      game.stopped = 1;
      break;
    case 53: {
      snprintf(text, sizeof text, "%s has no eligible pinch hitter: the game cannot go on.",
               clubname(team));
      game.stopped = 1;
      // The empty slot gets back the man who last held it, so that a caller
      // waiting for the slot to be filled goes on; no play follows.
      int t = team & 1, slot = batterup[t] % 9;
      for (int k = pspointer - 1; k >= 1 && !gamelineup[t][slot]; --k) {
        const uint8_t* e = stackentry(k);
        if (e[playentry::at::head] == 'U' && (e[subentry::at::team] & 1) == t && e[subentry::at::slot] == slot + 1 && e[subentry::at::oldCode]) gamelineup[t][slot] = e[subentry::at::oldCode];
      }
      for (int i = 0; i < kBatters && !gamelineup[t][slot]; ++i)
        if (batcard(t, i)[newplayer::at::code]) gamelineup[t][slot] = batcard(t, i)[newplayer::at::code];
      break;
    }
    default:
      snprintf(text, sizeof text, "Internal game error %d (team %d, %d).", code, team, extra);
      break;
  }
  errormessage(text);
}

// Ends a quick mode: the managers, dice and splits the user had come back.
DOVO_API void quickoff(void) {
  hostcall("quickoff()");
  if (stopinning == 0) return;
  optb(opt::at::homeHuman) = managerhold[0];
  optb(opt::at::visitorHuman) = managerhold[1];
  optb(opt::at::dice) = dicehold;
  optb(opt::at::splits) = splitshold;
  stopinning = 0;
  if (!autogame) displayon = 1;
}

}  // extern "C"
