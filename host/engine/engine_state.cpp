// The engine's state beside the host's globals: lookups, lines of this
// game, the screens' table, play-by-play output and fatigue.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "host/engine/engine_internal.h"

namespace eng {

Game game;
Slot slots[2][256];
EngineScreens screens;
bool screensOn = false;

namespace {

// The card a pitcher bats with when the league gives him none: he mostly
// strikes out or grounds out, and singles on a seven in one column.
uint8_t weakhitter[kCardSize];
BatLine scratchline;

void buildweakhitter() {
  if (weakhitter[8]) return;
  weakhitter[8] = 'B';
  memcpy(weakhitter + 25, "Pitcher", 8);
  for (int side = 0; side < 2; ++side)
    for (int c = 0; c < 33; ++c) {
      int row = c % 11, col = c / 11;
      uint8_t code = (row % 3 == 0) ? uint8_t(23 << 3) : (row % 3 == 1) ? uint8_t((4 << 3) | 6) : uint8_t((3 << 3) | 4);
      if (row == 5 && col == 1) code = uint8_t(15 << 3);
      weakhitter[card::resultAt(c, side)] = code;
      weakhitter[card::flagsAt(c, side)] = 0;
    }
  for (int side = 0; side < 2; ++side) {
    weakhitter[newplayer::at::injury + side] = card::kNone;
    weakhitter[newplayer::at::triangle + side] = card::kNone;
  }
}

char pending[640];
int pendinglen = 0;

}  // namespace

void buildslots() {
  memset(slots, 0, sizeof slots);
  for (int t = 0; t < 2; ++t) {
    for (int i = kPitchers - 1; i >= 0; --i) {
      const uint8_t* c = pitcard(t, i);
      if (c[newplayer::at::code] && (c[newplayer::at::kind] == 'P' || c[newplayer::at::kind] == 'U')) slots[t][c[newplayer::at::code]] = Slot{'P', uint8_t(i)};
    }
    for (int i = kBatters - 1; i >= 0; --i) {
      const uint8_t* c = batcard(t, i);
      if (c[newplayer::at::code] && (c[newplayer::at::kind] == 'B' || c[newplayer::at::kind] == 'T')) slots[t][c[newplayer::at::code]] = Slot{'B', uint8_t(i)};
    }
  }
  buildweakhitter();
}

namespace {
// Whether slot s of team t still holds the man with this code.
bool slot_holds(int t, Slot s, uint8_t code) {
  if (s.kind == 'B' && s.index < kBatters) {
    const uint8_t* c = batcard(t, s.index);
    return c[newplayer::at::code] == code && (c[newplayer::at::kind] == 'B' || c[newplayer::at::kind] == 'T');
  }
  if (s.kind == 'P' && s.index < kPitchers) {
    const uint8_t* c = pitcard(t, s.index);
    return c[newplayer::at::code] == code && (c[newplayer::at::kind] == 'P' || c[newplayer::at::kind] == 'U');
  }
  return false;
}
}  // namespace

Slot findcode(int t, int code) {
  const uint8_t key = uint8_t(code);
  if (!key) return Slot{};
  if (slot_holds(t, slots[t][key], key)) return slots[t][key];
  buildslots();
  return slots[t][key];
}

uint8_t* cardof(int t, Slot s) {
  if (s.kind == 'B') return batcard(t, s.index);
  if (s.kind == 'P') return pitcard(t, s.index);
  buildweakhitter();
  return weakhitter;
}

const uint8_t* hittingcard(int t, Slot s) {
  if (s.kind == 'B') return batcard(t, s.index);
  if (s.kind == 'P') {
    int n = pitcard(t, s.index)[newplayer::at::hittingCard];
    constexpr int tables = int(sizeof(pitcherhit) / kCardSize);
    if (n >= 1 && n <= tables) {
      const uint8_t* c = raw(pitcherhit) + size_t(n - 1) * kCardSize;
      if (c[newplayer::at::kind]) return c;
    }
  }
  buildweakhitter();
  return weakhitter;
}

const char* lastname(const uint8_t* card) {
  static char buf[4][17];
  static int k = 0;
  k = (k + 1) & 3;
  memcpy(buf[k], card + 25, 16);
  buf[k][16] = 0;
  return buf[k][0] ? buf[k] : "Player";
}

// "J. Smith": the play-by-play's name for a man (last names repeat).
const char* shortname(const uint8_t* card) {
  static char buf[4][24];
  static int k = 0;
  k = (k + 1) & 3;
  if (card[newplayer::at::firstName]) snprintf(buf[k], sizeof buf[k], "%c. %s", card[newplayer::at::firstName], lastname(card));
  else snprintf(buf[k], sizeof buf[k], "%s", lastname(card));
  return buf[k];
}

const char* firstname(const uint8_t* card) {
  static char buf[4][17];
  static int k = 0;
  k = (k + 1) & 3;
  // Byte 24 ends the field but holds a batter's game rating, not a letter.
  memcpy(buf[k], card + 9, 15);
  buf[k][15] = 0;
  return buf[k];
}

BatLine& batline(int t, Slot s) {
  if (s.kind == 'B') return game.bat[t][s.index];
  if (s.kind == 'P') return game.pbat[t][s.index];
  scratchline = BatLine{};
  return scratchline;
}

int pitcherindex(int t) {
  Slot s = findcode(t, currentpitcher[t]);
  return s.kind == 'P' ? s.index : -1;
}

int slotofposition(int t, int pos) {
  for (int i = 0; i < 9; ++i)
    if (lineuppos(t)[i] == pos) return i;
  return -1;
}

int lead(int t) { return int(totrun[t]) - int(totrun[1 - t]); }

void pbpprintf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = vsnprintf(pending, sizeof pending, fmt, ap);
  va_end(ap);
  pendinglen = n < 0 ? 0 : n >= int(sizeof pending) ? int(sizeof pending) - 1 : n;
}

namespace {
char boardnote[48];
}

void setboardnote(const char* text) { snprintf(boardnote, sizeof boardnote, "%s", text ? text : ""); }

const char* takeboardnote() {
  static char taken[sizeof boardnote];
  memcpy(taken, boardnote, sizeof taken);
  boardnote[0] = 0;
  return taken;
}

namespace {
char testnote[200];
}

void settestnote(const char* fmt, ...) {
  if (!optb(opt::at::pbpTest)) return;
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(testnote, sizeof testnote, fmt, ap);
  va_end(ap);
}

const char* taketestnote() {
  static char taken[sizeof testnote];
  memcpy(taken, testnote, sizeof taken);
  testnote[0] = 0;
  return taken;
}

// The league's play-by-play level (a working copy in option 198) decides
// which lines a game writes:
//   0 none: no line at all;
//   1 minimal: the score: the game's start and end, the end of each half
//     with the score, a play taken back, and the plays on which runs score;
//   2 normal: besides, every other play and every manager's move (a
//     substitution, a pitching change, a hold, the infield, a walk);
//   3 detailed: besides, after each plate appearance, how the ball was
//     played, the batter's day so far and the pitcher's pitch count.
// Newsworthy events (option 190) and trivia (192) come at every level but
// none, and only while a person watches the game: autoplay and a quick
// play show no play-by-play.
bool pbpwanted(PbpLine what) {
  const int level = optb(opt::at::pbpLevel);
  if (level == 0) return false;
  switch (what) {
    case PbpLine::Frame:
    case PbpLine::Scoring: return true;
    case PbpLine::Play:
    case PbpLine::Move: return level >= 2;
    case PbpLine::Detail: return level >= 3;
    case PbpLine::News: return optw(opt::at::news) != 0 && displayon;
    case PbpLine::Trivia: return optw(opt::at::trivia) != 0 && displayon;
  }
  return false;
}

void pbpflush(int newplay, PbpLine what) {
  if (pendinglen == 0) return;
  if (pbpwanted(what) && screensOn && screens.putline) screens.putline(pending, newplay);
  pendinglen = 0;
  pending[0] = 0;
}

// ---- Fatigue.

namespace {
// How far a pitcher goes before he tires, in batters faced and runs
// allowed: a starter of endurance 5 to 9 about six to eight innings of
// a league's usual traffic, so the best of them finish a good game; a
// reliever his relief rating and three more.
unsigned battersallowed(int t, int index, bool starter) {
  const uint8_t e = pitcard(t, index)[newplayer::at::endurance];
  return starter ? 20 + 2 * (e >> 4) : 3 + (e & 15);
}
}  // namespace

void newpitcherin(int t, int index, bool starter) {
  uint8_t* en = endureof(t);
  memset(en, 0, 26);
  en[endurerec::at::starter] = starter;
  en[endurerec::at::pitcherNumber] = uint8_t(index + 1);
  unsigned limit = battersallowed(t, index, starter);
  wr16(en + endurerec::at::battersAllowed, limit);
  wr16(en + endurerec::at::pitchesAllowed, limit * 4 + 5);
  wr16(en + endurerec::at::left, limit);
  game.pit[t][index].used = 1;
  moundvisited = 0;  // one visit per inning for each pitcher
  game.pit[t][index].entrylead = int8_t(lead(t) > 100 ? 100 : lead(t) < -100 ? -100 : lead(t));
  game.pit[t][index].lastlead = game.pit[t][index].entrylead;
  // A reliever inherits the runners on base when his club is in the field.
  if (!starter && t == defense)
    for (int b = 1; b <= 3; ++b)
      if (runner(b)) {
        ++game.pit[t][index].ir;
        if (b >= 2) ++game.pit[t][index].isp;
      }
  if (starter) {
    game.pit[t][index].gs = 1;
    game.starter[t] = int8_t(index);
  }
  // The pitch count shown on the field: pitches thrown (byte 3) of the
  // pitches he may throw (byte 1).
  uint8_t* pr = pitchesof(t, index);
  pr[pitchrec::at::allowed] = uint8_t(std::min(255u, limit * 4 + 5));
  pr[pitchrec::at::fatigueShown] = 1;
}

void countpitches(int t, int result) {
  int p = pitcherindex(t);
  if (p < 0) return;
  unsigned thrown;
  switch (playkinds[result].kind) {
    case PK_K: thrown = 5; break;
    case PK_WALK: thrown = 6; break;
    default: thrown = 3 + (game.pit[t][p].bf % 3); break;
  }
  game.pit[t][p].pitches = uint16_t(game.pit[t][p].pitches + thrown);
  uint8_t* en = endureof(t);
  wr16(en + endurerec::at::pitchesThrown, rd16(en + endurerec::at::pitchesThrown) + thrown);
  pitchesof(t, p)[pitchrec::at::thrown] = uint8_t(std::min<unsigned>(255, game.pit[t][p].pitches));
}

// Fatigue used, 0 (fresh) to 9 (spent).
int fatiguelevel(int t) {
  const uint8_t* en = endureof(t);
  unsigned used, limit;
  if (optb(opt::at::fatigueRule) == 2) {
    used = rd16(en + endurerec::at::pitchesThrown);
    limit = rd16(en + endurerec::at::pitchesAllowed);
  } else {
    used = rd16(en + endurerec::at::battersFaced) + rd16(en + endurerec::at::runsAllowed);
    limit = rd16(en + endurerec::at::battersAllowed);
  }
  if (limit == 0) return 0;
  double ratio = double(used) / limit;
  if (ratio < 0.6) return 0;
  int f = int((ratio - 0.6) / 0.05) + 1;
  return f > 9 ? 9 : f;
}

void checktired(int t) {
  uint8_t* en = endureof(t);
  // What is left of his endurance: batters allowed less batters faced and
  // runs allowed (below 0 once he is past it).
  wr16(en + endurerec::at::left, uint16_t(int(rd16(en + endurerec::at::battersAllowed)) - int(rd16(en + endurerec::at::battersFaced)) - int(rd16(en + endurerec::at::runsAllowed))));
  if (rd16(en + endurerec::at::tired)) return;
  if (fatiguelevel(t) >= 9) {
    wr16(en + endurerec::at::tired, 1);
    // The defence's checks run again before the next play, so a pitcher who
    // tires during an inning can be relieved there, the reliever taking over
    // the runners on base.
    checkhalf = 1;
    int p = pitcherindex(t);
    if (p >= 0) {
      const uint8_t* c = pitcard(t, p);
      char name[40];
      snprintf(name, sizeof name, "%s %s", firstname(c), lastname(c));
      settext(tiredname, name);
    }
  }
}

}  // namespace eng

extern "C" DOVO_API void setenginescreens(const EngineScreens* s) {
  if (s) {
    eng::screens = *s;
    eng::screensOn = true;
  } else {
    eng::screens = EngineScreens{};
    eng::screensOn = false;
  }
}
