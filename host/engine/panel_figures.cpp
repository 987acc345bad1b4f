// The figures the game screen's panels ask the engine for: this game's
// lines of the matchup, clutch averages, fielders' texts, and the small
// situation questions of the play road.
#include <cstdio>

#include "host/engine/call_log.h"
#include "host/engine/engine_internal.h"
#include "host/internal.h"

using namespace eng;

extern "C" {

DOVO_API int16_t PitchAroundBatter;

// First base open and a runner in scoring position.
DOVO_API int IsPitchAroundSituation(void) { return !runner(1) && (runner(2) || runner(3)) ? 1 : 0; }

// Nothing to project.
DOVO_API void Project(int, int, int, const char*) {}
// A long piece of work (a league rebuild) gives the event loop its turn:
// both users' screens are drawn and answered meanwhile.
DOVO_API void ShareCPU(void) { host::idle(); }
DOVO_API int CheckForMouse(int flag) {
  hostcall("CheckForMouse(%d)", flag);
  return 0;
}

DOVO_API int bpcopt(int byte, int /*which*/) { return byte >= 0 && byte < int(opt::kSize) ? optb(byte) : 0; }

// Fatigue a pitcher starts with when he enters (none: every man comes in fresh).
DOVO_API int entryfatigue(int, int, int) { return 0; }

// The designated hitter stays in the lineup unless the rule is off.
DOVO_API void candh(int team) {
  if (team < 0 || team > 1 || dhswitch[team]) return;
  for (int i = 0; i < 9; ++i)
    if (currentpositions[team][i] == 0) currentpositions[team][i] = 10;
}

// Puts the pitcher into a lineup of a game without the designated hitter:
// into the slot of position 1; else the designated hitter's slot (a
// lineup made for the rule bats the pitcher there); else an empty slot
// (where a preset saved without the pitcher had him); else the last.
DOVO_API void insertpitcherinlineup(uint8_t* lineup, int8_t* positions, int pitcher, int /*value*/) {
  if (!lineup || !positions) return;
  int at = -1;
  for (int i = 0; i < 9 && at < 0; ++i)
    if (positions[i] == 1) at = i;
  for (int i = 0; i < 9 && at < 0; ++i)
    if (positions[i] == 0 && lineup[i] != 0) at = i;
  for (int i = 0; i < 9 && at < 0; ++i)
    if (lineup[i] == 0) at = i;
  if (at < 0) at = 8;
  lineup[at] = uint8_t(pitcher);
  positions[at] = 1;
}

// 1: this game's line of the matchup's batter into batstats; 2: his season
// entry into batterstats.
DOVO_API void accessbatterstats(int which) {
  Slot s{char(matchup.batterIsPitcher() ? 'P' : 'B'), uint8_t(matchup.batterIndex())};
  int code = cardof(offense, s)[newplayer::at::code];
  if (which == 1) {
    const BatLine& l = batline(offense, s);
    batstats.clear();
    batstats.set_atBats(l.ab);
    batstats.set_hits(l.h);
    batstats.set_doubles(l.d2);
    batstats.set_triples(l.d3);
    batstats.set_homeRuns(l.hr);
    batstats.set_rbi(l.rbi);
    batstats.set_walks(l.bb);
    batstats.set_strikeouts(l.k);
    workstatb.clear();
    workstatb.set_runs(l.r);
    workstatb.set_steals(l.sb);
  } else {
    playerst* e = FindStats(offense, code);
    if (e) batterstats = *e;
    else batterstats.clear();
  }
}

// This game's line of a team's pitcher (player code) into workstatp and pitchstats.
DOVO_API void statistics(int team, int pitcher) {
  if (team < 0 || team > 1) return;
  Slot s = findcode(team, pitcher);
  workstatp.clear();
  pitchstats.clear();
  if (s.kind != 'P') return;
  const PitLine& l = game.pit[team][s.index];
  workstatp.set_innings(l.outs / 3);
  workstatp.set_thirds(l.outs % 3);
  workstatp.set_earnedRuns(l.er);
  pitchstats.set_hits(l.h);
  pitchstats.set_homeRuns(l.hr);
  pitchstats.set_walks(l.bb);
  pitchstats.set_strikeouts(l.k);
}

// A batter's clutch average times 1000: his card average, a little better
// when his card has clutch cells.
DOVO_API int countclutch(int team, int batter) {
  if (team < 0 || team > 1 || batter < 0 || batter >= kBatters) return 0;
  const uint8_t* c = batcard(team, batter);
  int clutch = 0;
  for (int k = 0; k < 66; ++k) clutch += (c[newplayer::at::cellFlags + k] & 0x80) != 0;
  return int(rd16(c + newplayer::at::average)) + clutch * 5;
}

DOVO_API int countbatterclutch(const newplayer* player) {
  if (!player) return 0;
  int clutch = 0;
  for (int k = 0; k < 66; ++k) clutch += (player->b[newplayer::at::cellFlags + k] & 0x80) != 0;
  return int(player->average()) + clutch * 5;
}

// The double-play grounders ("gb A" cells, both sides of the card) on the
// card of a pitcher (kind 0) or a batter (kind 1) of a team.
DOVO_API int countgba(int kind, int team, int index) {
  if (team < 0 || team > 1 || index < 0) return 0;
  if (kind == 0 ? index >= kPitchers : index >= kBatters) return 0;
  const uint8_t* c = kind == 0 ? pitcard(team, index) : batcard(team, index);
  int n = 0;
  for (int k = 0; k < 2 * card::kCells; ++k) {
    n += cardresult::doubleplayball(cardresult::kind(c[newplayer::at::results + k]));
  }
  return n;
}

// Appends to msg the running columns of the card in rosterrec: the steal
// rating (three wide), the bunt and the hit-and-run letters.
DOVO_API void decodestuff(int) {
  static const char* const kSteal[8] = {"E", "D", "C", "B", "A", "AA", "AAA", "AAA"};
  static const char kLetter[4] = {'D', 'C', 'B', 'A'};
  const newplayer& p = rosterrec;
  size_t n = strnlen(msg, kMsgSize - 1);
  snprintf(msg + n, kMsgSize - n, "%-3s %c %c", kSteal[p.steal() & 7], kLetter[p.bunt() & 3],
           kLetter[p.hitAndRun() & 3]);
}

// The fielder at a position as "X.Name" cut to width, into msg.
DOVO_API void fieldinitial(int team, int position, int width) {
  msg[0] = 0;
  if (team < 0 || team > 1 || position < 1 || position > 9) return;
  Slot s = findcode(team, fielder[team][position].code());
  if (!s.kind) return;
  const uint8_t* c = cardof(team, s);
  int w = width < 1 ? 1 : width > 40 ? 40 : width;
  snprintf(msg, kMsgSize, "%c.%.*s", c[newplayer::at::firstName] ? c[newplayer::at::firstName] : ' ', w > 2 ? w - 2 : 0, lastname(c));
}

// The second line of a fielder's box into msg: his position, range and
// error rating, and the arm of a catcher or an outfielder when it counts.
DOVO_API void fieldrating(int position) {
  msg[0] = 0;
  if (position < 1 || position > 9) return;
  static const char* const kPos[10] = {"", "p", "c", "1b", "2b", "3b", "ss", "lf", "cf", "rf"};
  const uint8_t* f = fielder[defense & 1][position].b;
  if (!f[fielderrec::at::code]) return;
  int n = snprintf(msg, kMsgSize, "%s %d e%d", kPos[position], f[fielderrec::at::range], f[fielderrec::at::error]);
  int arm = int8_t(f[fielderrec::at::flag]);
  if (arm && (position == 2 || position >= 7)) snprintf(msg + n, kMsgSize - size_t(n), " %+d", arm);
}

// The chance that the runner before base b steals it, in twentieths.
DOVO_API int stealadjust(int b, int /*flag*/) {
  if (b < 2 || b > 4) return 0;
  int chance = stealchance(b - 1);
  // Rounded to the nearest twentieth, halves away from zero.
  return chance >= 0 ? (chance + 2) / 5 : -((2 - chance) / 5);
}

}  // extern "C"
