// The dice road: three dice choose a cell of the batter's or the pitcher's
// card, the split die and the optional rules settle the cell, and the
// cell's result becomes a play entry that the common bookkeeping applies.
#include <cstdio>

#include "host/engine/call_log.h"
#include "host/engine/engine_internal.h"
#include "host/engine/manager_settings.h"

namespace eng {
namespace {

using enum cardresult::Kind;

int speed(const uint8_t* card) { return card[newplayer::at::run2] & 0x1f; }        // running, 0-31

// Range 0-7 and error rating of the man at a fielding position.
void fielding(int pos, int& range, int& errors) {
  const uint8_t* f = fielderof(defense, pos);
  range = f[fielderrec::at::range] & 7;
  errors = f[fielderrec::at::error];
}

// How far a fielder gets to the ball of a fielding-chart cell: his range
// at the position runs from 1 (best) to 5 (worst); a man with no rating
// there (out of position) gets the worst. Reached on a twenty-sided die
// showing at most the figure: 18 for the best, 10 for the worst.
int reach(int range) { return 20 - 2 * (range >= 1 && range <= 5 ? range : 5); }

bool errorcheck(int pos) {
  int range, errors;
  fielding(pos, range, errors);
  // An error rating of 10 gives about one error in 50 chances.
  return errors > 0 && randomly(1000) <= errors * 2;
}

struct Outcome {
  int result = 0;
  int errorfielder = 0;
  Move m{};
  bool runscountonthirdout = false;
};

// Everyone moves up k bases (4 = scores); absent men stay absent.
void advanceall(Move& m, int k) {
  for (int b = 1; b <= 3; ++b)
    if (runner(b)) m.dest[b] = int8_t(b + k > 4 ? 4 : b + k);
}
void forced(Move& m) {  // runners move only when forced by the batter to first
  if (runner(1)) {
    m.dest[1] = 2;
    if (runner(2)) {
      m.dest[2] = 3;
      if (runner(3)) m.dest[3] = 4;
    }
  }
}
void stay(Move& m) {
  for (int b = 1; b <= 3; ++b) m.dest[b] = int8_t(runner(b) ? b : -2);
}

// Two men may not end on one base or pass each other: the trailing man
// stops behind the one ahead when he can; when he cannot (he is forced),
// the man ahead moves up.
void untangle(Move& m) {
  for (int pass = 0; pass < 4; ++pass) {
    bool changed = false;
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < 4; ++j) {
        int a = m.dest[i], b = m.dest[j];
        if (a <= 0 || b < 0 || b == 4 || a < b) continue;
        int lowest = i == 0 ? 1 : i;
        if (b - 1 >= lowest) m.dest[i] = int8_t(b - 1);
        else m.dest[j] = int8_t(a + 1 > 4 ? 4 : a + 1);
        changed = true;
      }
    if (!changed) break;
  }
}

int fieldpos(int type, int f) {
  if (cardresult::outfield(type)) return f >= 1 && f <= 3 ? f + 6 : 8;
  return f >= 1 && f <= 6 ? f : 6;
}

void groundout(Outcome& o, int type, int pos) {
  bool infieldin = infieldpos == 'I' && runner(3) && outs < 2;
  stay(o.m);
  o.m.dest[0] = -1;
  o.result = R_GROUNDOUT;
  // Runners on first and second put the force on at third: a ball to the
  // left side is played there. With two out the third baseman steps on the
  // bag for the last out; a force ball to him or the shortstop gets the
  // lead runner at third, or at home with the bases loaded and the infield
  // in. A runner on third is forced home by the others. (A double-play
  // ball is turned at second and first as anywhere else.)
  if (runner(1) && runner(2)) {
    if (pos == 5 && outs == 2) {
      o.result = R_CHOICE;
      o.m.dest[0] = 1;
      o.m.dest[1] = 2;
      o.m.dest[2] = -1;
      return;
    }
    if ((pos == 5 || pos == 6) && (type == kGroundB || type == kGroundBPlus)) {
      o.result = R_CHOICE;
      o.m.dest[0] = 1;
      o.m.dest[1] = 2;
      if (infieldin) {
        o.m.dest[3] = -1;
        o.m.dest[2] = 3;
      } else {
        o.m.dest[2] = -1;
        if (runner(3)) o.m.dest[3] = 4;
      }
      return;
    }
  }
  if (cardresult::doubleplayball(type) && runner(1) && outs < 2) {
    // Double play ball.
    o.result = R_DOUBLEPLAY;
    o.m.dest[1] = -1;
    if (type == kGroundA) {
      if (runner(2)) o.m.dest[2] = 3;
      if (runner(3) && !infieldin) o.m.dest[3] = 4;
    }
    return;
  }
  if ((type == kGroundB || type == kGroundBPlus) && runner(1)) {
    // Force at second; the batter is safe at first.
    o.result = R_CHOICE;
    o.m.dest[0] = 1;
    o.m.dest[1] = -1;
    if (runner(2)) o.m.dest[2] = 3;
    if (runner(3) && type == kGroundB && !infieldin) o.m.dest[3] = 4;
    return;
  }
  if (type == kGroundAPlus || type == kGroundBPlus) return;  // the runners hold
  advanceall(o.m, 1);
  if (infieldin && runner(3)) {
    o.m.dest[3] = 3;
    if (runner(2)) o.m.dest[2] = 2;
    if (runner(1)) o.m.dest[1] = runner(2) ? 1 : 2;
  }
  (void)pos;
}

// The offense's computer manager on sending a runner who is safe when a
// twenty-sided die shows at most `need`: -1 it has no threshold for the
// situation (the built-in logic goes on), 1 send him, 0 hold him.
int sendsrunner(int row, int column, int need) {
  if (optb(opt::at::homeHuman + offense) != 0) return -1;
  const int threshold = sendthreshold(offense, row, column);
  if (threshold < 0) return -1;
  const int chance = 5 * (need < 0 ? 0 : need > 20 ? 20 : need);
  return chance >= threshold ? 1 : 0;
}

void single(Outcome& o, int type, int f) {
  o.result = type == kSingleTwo ? R_SINGLE2 : R_SINGLE;
  o.m.dest[0] = 1;
  advanceall(o.m, type == kSingleTwo ? 2 : 1);
  bool held = runner(1) && base(1)[baserec::at::held];
  const int arm = int8_t(fielderof(defense, fieldpos(type, f))[4]);
  if (type == kSingle && runner(2)) {
    // The runner from second tries for home against the fielder's arm; the
    // club's threshold for the situation may send him (out when the throw
    // beats him) or hold him, and then the trailing runner may try for third.
    const int need = 10 + speed(runnercard(2)) / 4 - arm;
    const int row = runsituation(runner(3) ? 1 : 0), column = 2 * outs;
    // One die whatever is decided, so that a held runner leaves the rest of
    // the game's dice as they were.
    const int send = sendsrunner(row, column, need), roll = randomly(20);
    if (send < 0) {
      if (roll <= need) o.m.dest[2] = 4;
    } else if (send == 1) {
      o.m.dest[2] = int8_t(roll <= need ? 4 : -1);
      const int trail = runner(1) ? 8 + speed(runnercard(1)) / 4 - arm : 0;
      if (runner(1) && !held && sendsrunner(row, column + 1, trail) == 1)
        o.m.dest[1] = int8_t(randomly(20) <= trail ? 3 : -1);
    }
  } else if ((type == kSingle || type == kSingleStar) && runner(1) && !runner(2) && !held) {
    // The runner from first may be sent on to third.
    const int need = 8 + speed(runnercard(1)) / 4 - arm;
    if (sendsrunner(4, 2 * outs, need) == 1) o.m.dest[1] = int8_t(randomly(20) <= need ? 3 : -1);
  }
  if (type == kSingleTwo && held && o.m.dest[1] == 3 && !runner(2)) o.m.dest[1] = 2;
  if (type == kSingleTwo && held && o.m.dest[1] == 3 && runner(2)) o.m.dest[1] = 2;
}

Outcome resolve(int type, int f) {
  Outcome o;
  stay(o.m);
  int pos = fieldpos(type, f);
  switch (type) {
    case kLineOut: case kFoulOut: case kPopOut: case kFlyC:
      o.result = type == kLineOut ? R_LINEOUT : type == kFoulOut ? R_FOULOUT : type == kPopOut ? R_POPOUT : R_FLYOUT;
      o.m.dest[0] = -1;
      break;
    case kLineMax: {  // the lead runner doubled off
      o.result = R_LINEOUT;
      o.m.dest[0] = -1;
      if (outs < 2)
        for (int b = 3; b >= 1; --b)
          if (runner(b)) {
            o.m.dest[b] = -1;
            o.result = R_DOUBLEPLAY;
            break;
          }
      break;
    }
    case kGroundA: case kGroundB: case kGroundC: case kGroundAPlus: case kGroundBPlus:
      if (runner(1) && base(1)[baserec::at::held] && f == 3) {
        // The first baseman holding the runner leaves a hole.
        o.result = R_SINGLE;
        o.m.dest[0] = 1;
        advanceall(o.m, 1);
        break;
      }
      groundout(o, type, pos);
      break;
    case kChartGround: case kChartCatch: {  // a fielder's chance: range, then errors
      int range, errors;
      fielding(pos, range, errors);
      int need = reach(range) - (infieldpos == 'I' ? 3 : 0);
      if (type == kChartCatch) need = 17;
      if (randomly(20) <= need) {
        if (errorcheck(pos)) {
          o.result = R_ERRGROUND;
          o.errorfielder = pos;
          o.m.dest[0] = 1;
          advanceall(o.m, 1);
        } else if (type == kChartCatch) {
          o.result = R_POPOUT;
          o.m.dest[0] = -1;
        } else {
          groundout(o, kGroundC, pos);
        }
      } else {
        o.result = R_INFIELDHIT;
        o.m.dest[0] = 1;
        advanceall(o.m, 1);
      }
      break;
    }
    case kChartFly: {  // fly ball to an outfielder's range
      int range, errors;
      fielding(pos, range, errors);
      int d = randomly(20);
      if (d <= reach(range)) {
        if (errorcheck(pos)) {
          o.result = R_ERRFLY;
          o.errorfielder = pos;
          o.m.dest[0] = 2;
          advanceall(o.m, 2);
        } else {
          o.result = R_FLYOUT;
          o.m.dest[0] = -1;
          if (runner(3) && outs < 2) {
            o.m.dest[3] = 4;
            o.result = R_SACFLY;
          }
        }
      } else if (d >= 19) {
        o.result = R_DOUBLE;
        o.m.dest[0] = 2;
        advanceall(o.m, 2);
      } else {
        o.result = R_SINGLE;
        o.m.dest[0] = 1;
        advanceall(o.m, 1);
      }
      break;
    }
    case kFlyA: case kFlyB: case kFlyDoubt: {
      o.result = R_FLYOUT;
      o.m.dest[0] = -1;
      if (outs < 2) {
        if (type == kFlyA) advanceall(o.m, 1);
        if (runner(3)) {
          if (type != kFlyDoubt || randomly(20) <= 10 + speed(runnercard(3)) / 4) {
            o.m.dest[3] = 4;
            o.result = R_SACFLY;
          } else {
            o.m.dest[3] = -1;
            o.result = R_DOUBLEPLAY;
          }
        }
      }
      break;
    }
    case kSingle: case kSingleStar: case kSingleTwo:
      single(o, type, f);
      break;
    case kDouble:
      o.result = R_DOUBLE;
      o.m.dest[0] = 2;
      advanceall(o.m, 2);
      break;
    case kDoubleThree:
      o.result = R_DOUBLE3;
      o.m.dest[0] = 2;
      advanceall(o.m, 3);
      break;
    case kTriple:
      o.result = R_TRIPLE;
      o.m.dest[0] = 3;
      advanceall(o.m, 3);
      break;
    case kHomeRun:
      o.result = R_HOMER;
      o.m.dest[0] = 4;
      advanceall(o.m, 3);
      break;
    case kWalk: case kHitByPitch:
      o.result = type == kWalk ? R_WALK : R_HBP;
      o.m.dest[0] = 1;
      forced(o.m);
      break;
    case kStrikeout:
    default:
      o.result = R_STRIKEOUT;
      o.m.dest[0] = -1;
      break;
  }
  // A routine out can still be booted.
  bool routine = (type >= kLineOut && type <= kGroundC) || (type >= kFlyA && type <= kFlyC) || type == kGroundAPlus ||
                 type == kGroundBPlus;
  if (routine && o.m.dest[0] == -1 && errorcheck(pos)) {
    bool fly = type >= kFlyA;
    o = Outcome{};
    stay(o.m);
    o.result = fly ? R_ERRFLY : R_ERRGROUND;
    o.errorfielder = pos;
    o.m.dest[0] = fly ? 2 : 1;
    advanceall(o.m, fly ? 2 : 1);
  }
  untangle(o.m);
  // Runs on a play that makes the third out count only when the batter
  // reached and no runner was forced out: runners scoring ahead of a
  // later out at another base.
  int made = 0;
  for (int i = 0; i < 4; ++i) made += o.m.dest[i] == -1;
  if (outs + made >= 3 && o.m.dest[0] >= 1 && o.result != R_DOUBLEPLAY && o.result != R_CHOICE) o.runscountonthirdout = true;
  return o;
}

int ways(int row) { return row <= 5 ? row + 1 : 11 - row; }

// Who played the ball of a cell type and how it was hit, into the entry:
// singles are taken as hit on the ground, longer hits in the air; the
// catcher takes a strikeout; a walk or a hit batsman has no fielder.
void markfielder(uint8_t* e, int type, int f) {
  const bool ground = (type >= kGroundA && type <= kChartCatch) || (type >= kSingle && type <= kSingleTwo) ||
                      type == kGroundAPlus || type == kGroundBPlus;
  const bool air = (type >= kLineOut && type <= kPopOut) || (type >= kChartFly && type <= kFlyC) ||
                   (type >= kDouble && type <= kHomeRun);
  e[playentry::at::fielded] = uint8_t(type == kStrikeout ? 2 : type == kWalk || type == kHitByPitch ? 0 : fieldpos(type, f));
  e[playentry::at::batted] = uint8_t((ground ? kBattedGround : air ? kBattedAir : 0) |
                                   (type >= kChartGround && type <= kChartFly ? kBattedChance : 0));
}

}  // namespace

// How a cell was read: its own code, the split die against the cell's
// figure, and the optional rule that changed the result (with its die).
struct CellRead {
  int first = 0;
  int splitdie = 0, splitfigure = 0;
  bool second = false;
  const char* rule = nullptr;
  int ruledie = 0, rulefigure = 0;
};

// The cell's result code after the split die, the special cells and the
// optional rules. The card is read on the given side.
int cellresult(const uint8_t* card, int side, int column, int row, bool rolled, CellRead* how = nullptr) {
  CellRead unused;
  CellRead& read = how ? *how : unused;
  int c = row + 11 * column;
  int code = card[card::resultAt(c, side)];
  read.first = code;
  int flags = card[card::flagsAt(c, side)];
  int s = flags & 0x1f;
  if (s) {
    int k = 0;
    for (int j = 0; j < c; ++j)
      if (card[card::flagsAt(j, side)] & 0x1f) ++k;
    int d = randomly(20);
    if (rolled && screensOn && screens.showsplit) screens.showsplit(d);
    read.splitdie = d;
    read.splitfigure = s;
    if (d > s && k < 11) {
      code = card[card::splitSecondAt(k, side)];
      read.second = true;
    }
  }
  bool clutchspot = outs == 2 && (runner(2) || runner(3));
  if ((flags & 0x80) && optw(opt::at::clutch) && clutchspot) {
    code = cardresult::code(kSingleStar, 0);  // a clutch hit
    read.rule = "clutch hit";
  }
  if ((flags & 0x60) && optw(opt::at::ballparkEffects)) {
    // Ballpark cells: the park's figure for the batter's side (singles or
    // home runs, 0-20 on the split die) decides between the hit and a
    // routine out. The game's weather holds the figures; without them the
    // park's own.
    bool homer = flags & 0x20;
    int hand = raw(matchup)[matchuprec::at::batterSide] ? 1 : 0;
    const uint8_t* w = raw(weather) + weatherrec::at::parkBytes;
    const uint8_t* figures = (w[0] | w[1] | w[2] | w[3]) ? w : raw(ballpark) + bpark::at::leftSingles;
    int figure = figures[(homer ? 2 : 0) + hand];
    const int d = randomly(20);
    if (d > figure) code = homer ? cardresult::code(kFlyC, 2) : cardresult::code(kGroundB, 4);
    else code = cardresult::code(homer ? kHomeRun : kSingleStar, 0);
    read.rule = homer ? "ballpark home run" : "ballpark single";
    read.ruledie = d;
    read.rulefigure = figure;
  }
  if (optw(opt::at::specialCells) && c == card[newplayer::at::triangle + side] && (runner(1) || runner(2) || runner(3))) {
    int second = card[newplayer::at::triangleSecond + side];
    if (second != 'x' && cardresult::kind(uint8_t(second)) < cardresult::kKinds) {
      code = second;
      read.rule = "special cell";
    }
  }
  return code;
}

// Fills prodmatch and prodtot from the two cards of the matchup.
void computeodds(const uint8_t* bcard, int bside, const uint8_t* pcard, int pside) {
  float tot[8] = {};
  for (int col = 0; col < 6; ++col) {
    const uint8_t* card = col < 3 ? bcard : pcard;
    int side = col < 3 ? bside : pside;
    float hits = 0, walks = 0, hr = 0;
    for (int row = 0; row < 11; ++row) {
      int c = row + 11 * (col % 3);
      int w = ways(row);
      int first = cardresult::kind(card[card::resultAt(c, side)]);
      int s = card[card::flagsAt(c, side)] & 0x1f;
      float share = s ? s / 20.0f : 1.0f;
      auto add = [&](int type, float part) {
        if (type >= kSingle && type <= kHomeRun) hits += w * part;
        if (type == kWalk || type == kHitByPitch) walks += w * part;
        if (type == kHomeRun) hr += w * part;
      };
      add(first, share);
      if (s) {
        int k = 0;
        for (int j = 0; j < c; ++j)
          if (card[card::flagsAt(j, side)] & 0x1f) ++k;
        if (k < 11) add(cardresult::kind(card[card::splitSecondAt(k, side)]), 1.0f - share);
      }
    }
    uint8_t* pm = raw(prodmatch) + col * 32;
    memcpy(pm + 8, &hits, 4);
    memcpy(pm + 16, &walks, 4);
    tot[0] += hits + walks;
    tot[1] += hits;
    tot[2] += walks;
    tot[4] += hr;
  }
  tot[3] = 216.0f - tot[0];
  constexpr size_t n = sizeof(prodtot) / sizeof(float) < 8 ? sizeof(prodtot) / sizeof(float) : 8;
  for (size_t i = 0; i < n; ++i) reinterpret_cast<float*>(raw(prodtot))[i] = tot[i];
}

// The flight of the ball for the display's animation: a walk, a hit batter
// or a strikeout ends with the pitch (kind 3); any other result is hit to
// the fielder who plays it, on the ground, on a line or in the air. The
// field record is the ballpark's (vga). Nothing here draws from the game's
// random numbers.
const EngineFlight* flightof(int type, int f, int pside, int bside) {
  static EngineFlight flight;
  flight = EngineFlight{};
  // Value n of the animation (1 to 33).
  auto p = [](int n) -> int32_t& { return flight.values[n - 1]; };
  const bool pitchonly = type >= kWalk && type <= kStrikeout;
  const bool grounder = (type >= kGroundA && type <= kChartCatch) || type == kGroundAPlus || type == kGroundBPlus;
  const bool popup = type == kFoulOut || type == kPopOut || type == kFlyC;
  p(1) = pitchonly ? 3 : 1;
  p(2) = type;
  p(3) = pside;
  p(4) = 1;
  p(5) = optb(opt::at::batCrack) != 0;  // the crack of the bat
  p(12) = pitchonly ? 0 : fieldpos(type, f);
  p(17) = bside;
  p(20) = grounder;
  p(21) = grounder ? 2 : 0;
  p(31) = popup || (type >= kChartFly && type <= kFlyC) || type == kHomeRun ? 2 : 0;
  // The engine keeps no count of balls and strikes.
  flight.count = "";
  flight.field = reinterpret_cast<const uint8_t*>(&vga);
  return &flight;
}

// The park's sounds after a plate appearance, as the league's sound
// settings ask for them: the vendor in the middle of the third (peanuts)
// and of the seventh (hot dogs), else the home run's own sound, else the
// crowd's answer to the at-bat (an out, reaching base, extra bases, a
// home run). One at a time: a sound asked for cuts the one before. Nothing
// here draws from the game's random numbers.
int soundafter(int result, int inningbefore, int halfbefore) {
  const bool middle = halfbefore == 0 && half == 1 && inning == inningbefore;
  if (middle && optb(opt::at::vendor) && (inningbefore == 3 || inningbefore == 7)) return inningbefore == 3 ? 2 : 3;
  if (result == R_HOMER && optb(opt::at::homeRunSound)) return 1;
  if (optb(opt::at::crowd) != 1) return 0;
  switch (result) {
    case R_HOMER: return 15;
    case R_DOUBLE: case R_DOUBLE3: case R_TRIPLE: return 14;
    case R_SINGLE: case R_SINGLE2: case R_WALK: case R_HBP: case R_BUNTHIT: case R_INFIELDHIT:
    case R_ERRGROUND: case R_ERRFLY: return 13;
    default: return 12;
  }
}

// Resolves the coming plate appearance with the dice and applies it.
int diceplay(bool pitcharound) {
  const int off = offense, def = defense;
  const int bcode = uint8_t(lineupcode(off)[batterup[off]]);
  batpitchmatchup(bcode, off, currentpitcher[def], def);
  const uint8_t* mu = raw(matchup);
  Slot bs = findcode(off, bcode);
  const uint8_t* bcard = hittingcard(off, bs);
  int pidx = rd16(mu + matchuprec::at::pitcherIndex);
  const uint8_t* pcard = mu[matchuprec::at::substitutePitcher] ? raw(playerpitch) : pitcard(def, pidx < kPitchers ? pidx : 0);
  int bside = mu[matchuprec::at::pitcherSide] ? 1 : 0, pside = mu[matchuprec::at::batterSide] ? 1 : 0;

  if (rollTillMouseUp && screensOn && screens.showdie) {
    // The dice tumble until the user lets go of the mouse button.
    for (int frame = 0; rollTillMouseUp && frame < 100000; ++frame) {
      for (int d = 0; d < 3; ++d) screens.showdie(d, 0);
      if (screens.pump) screens.pump();
      else break;
    }
  }
  rollTillMouseUp = 0;
  // Under the rules with balks, wild pitches and passed balls, a pitch can
  // move the runners before the batter's result is read.
  if (optb(opt::at::rules) >= 2 && (runner(1) || runner(2) || runner(3))) {
    int wild = pcard[newplayer::at::closerWild] & 0x1f, balk = pcard[newplayer::at::passedBall] & 0x1f;
    const uint8_t* f = fielderof(def, 2);
    Slot cs = findcode(def, f[fielderrec::at::code]);
    int passed = cs.kind == 'B' ? batcard(def, cs.index)[newplayer::at::passedBall] : 0;
    int d = randomly(1000);
    int result = d <= wild ? 23 : d <= wild + balk / 2 ? 25 : d <= wild + balk / 2 + passed ? 24 : 0;
    if (result) {
      settestnote("test: pitch die %d of 1000: %s (wild pitch to %d, balk to %d, passed ball to %d)", d,
                  playtext(result), wild, wild + balk / 2, wild + balk / 2 + passed);
      uint8_t* e = raw(psplay);
      memset(e, 0, kEntry);
      setsituation();
      e[playentry::at::batter] = uint8_t(bcode);
      for (int b = 1; b <= 3; ++b) e[playentry::at::runners + b - 1] = runner(b);
      Move m;
      m.dest[0] = 0;
      for (int b = 1; b <= 3; ++b) m.dest[b] = int8_t(runner(b) ? b + 1 : -2);
      encodeentry(e, result, result == 24 ? 2 : 0, m, false);
      if (pspointer < 1 || pspointer >= stackcapacity()) {
        errormessage("The play stack is full: the play was not entered.");
        return 0;
      }
      memcpy(stackentry(pspointer), e, kEntry);
      return applyentry(stackentry(pspointer));
    }
  }
  int white = randomly(6), red1 = randomly(6), red2 = randomly(6);
  if (screensOn && screens.showdie) {
    screens.showdie(0, white);
    screens.showdie(1, red1);
    screens.showdie(2, red2);
  }
  int row = red1 + red2 - 2;
  int column = (white - 1) % 3;
  const uint8_t* card = white <= 3 ? bcard : pcard;
  int side = white <= 3 ? bside : pside;
  if (white > 3 && optb(opt::at::fatigueRule) && rd16(endureof(def) + endurerec::at::tired)) {
    card = bcard;  // a tired pitcher's columns read from the batter's card
    side = bside;
  }
  int code;
  CellRead read;
  if (pitcharound && white <= 3) code = cardresult::code(kWalk, 0);  // nothing to hit: he walks
  else code = cellresult(card, side, column, row, true, &read);
  int type = cardresult::kind(uint8_t(code)), f = cardresult::fielder(uint8_t(code));
  if (type >= cardresult::kKinds) type = kStrikeout;
  if (optb(opt::at::pbpTest)) {
    // Dice, card, column and row, the cell, and what the split die or a
    // rule made of it.
    char how[160];
    int k = 0;
    if (pitcharound && white <= 3) {
      k = snprintf(how, sizeof how, "pitched around on the batter's column: %s", resultcodetext(code));
    } else {
      k = snprintf(how, sizeof how, "%s's card (%s) vs %s, column %d row %d: %s",
                   card != bcard ? "pitcher" : white > 3 ? "tired pitcher's column on the batter" : "batter",
                   shortname(card), side ? "right" : "left", white, row + 2, resultcodetext(read.first));
      if (read.splitfigure && k < int(sizeof how))
        k += snprintf(how + k, sizeof how - size_t(k), ", split %d of %d: %s", read.splitdie, read.splitfigure,
                      read.second ? "the second result" : "the first result");
      if (read.rule && k < int(sizeof how))
        k += read.ruledie ? snprintf(how + k, sizeof how - size_t(k), ", %s %d of %d", read.rule, read.ruledie, read.rulefigure)
                          : snprintf(how + k, sizeof how - size_t(k), ", %s", read.rule);
      if ((read.splitfigure || read.rule) && k < int(sizeof how))
        snprintf(how + k, sizeof how - size_t(k), " = %s", resultcodetext(code));
    }
    settestnote("test: dice %d-%d-%d, %s", white, red1, red2, how);
  }

  msg[0] = 0;
  if (screensOn && screens.describe && optb(opt::at::boardInfo) == 1 && displayon) {
    // The board-game text of the cell closes the play's line.
    screens.describe(uint8_t(code));
    setboardnote(msg);
    msg[0] = 0;
  }
  if (screensOn && screens.splitpbp && displayon) screens.splitpbp(0);

  Outcome o = resolve(type, f);
  memset(raw(psplay), 0, kEntry);
  setsituation();
  uint8_t* e = raw(psplay);
  e[playentry::at::batter] = uint8_t(bcode);
  e[playentry::at::runnersAt(0)] = runner(1);
  e[playentry::at::runnersAt(1)] = runner(2);
  e[playentry::at::runnersAt(2)] = runner(3);
  encodeentry(e, o.result, o.errorfielder, o.m, o.runscountonthirdout);
  markfielder(e, type, f);
  if (pspointer < 1 || pspointer >= stackcapacity()) {
    errormessage("The play stack is full: the play was not entered.");
    return 0;
  }
  memcpy(stackentry(pspointer), e, kEntry);

  if (screensOn && screens.animate && optb(opt::at::showFlight) && displayon) screens.animate(flightof(type, f, pside, bside));
  const int inningbefore = inning, halfbefore = half;
  const int applied = applyentry(stackentry(pspointer));
  if (applied && screensOn && screens.sound && displayon)
    if (int effect = soundafter(o.result, inningbefore, halfbefore)) screens.sound(2, effect);
  return applied;
}

}  // namespace eng

using namespace eng;

// Fills matchup for a batter (player code) of the offense against the
// defense's pitcher (player code), with the odds of the two cards.
extern "C" DOVO_API void batpitchmatchup(int battercode, int off, int pitchercode, int def) {
  // A fixed answer keeps the matchup as it stands.
  if (hostcall("batpitchmatchup(%d,%d,%d,%d)", battercode, off, pitchercode, def)) return;
  if (off < 0 || off > 1 || def < 0 || def > 1) return;
  uint8_t* mu = raw(matchup);
  Slot bs = findcode(off, battercode);
  Slot ps = findcode(def, pitchercode);
  wr16(mu, bs.kind ? bs.index : 0);
  mu[matchuprec::at::batterIsPitcher] = bs.kind == 'P';
  wr16(mu + matchuprec::at::pitcherIndex, ps.kind == 'P' ? ps.index : 0);
  mu[matchuprec::at::substitutePitcher] = ps.kind != 'P';
  const uint8_t* pcard = ps.kind == 'P' ? pitcard(def, ps.index) : raw(playerpitch);
  const uint8_t* hitter = cardof(off, bs);
  bool throwsleft = pcard[newplayer::at::throwsHold] & 0x80;
  int bats = (hitter[41] >> 6) & 3;  // 1 right, 2 left, 3 switch
  bool batsleft = bats == 2 || bats == 0 || (bats == 3 && !throwsleft);
  mu[matchuprec::at::batterSide] = batsleft ? 0 : 1;    // the pitcher's card is read against the batter's side
  mu[matchuprec::at::pitcherSide] = throwsleft ? 0 : 1;  // the batter's card is read against the pitcher's hand
  computeodds(hittingcard(off, bs), mu[matchuprec::at::pitcherSide], pcard, mu[matchuprec::at::batterSide]);
}

extern "C" DOVO_API void playaction(int /*mode*/) {
  if (endofgame) return;
  bool around = PitchAroundBatter != 0;
  PitchAroundBatter = 0;
  diceplay(around);
}
