// What a play adds beyond the box score's lines: who fielded it (games,
// outs in the field, putouts, assists, errors, double plays, chart chances
// by position), how the ball was hit, the batter's situational lines
// (two out with a runner in scoring position, bases loaded), runners left
// on base, steals of third and home, extra bases tried on hits, the
// game-winning run batted in, pinch hitting, and the pitcher's sacrifices,
// double plays, pickoffs, steals against, the leads he kept or let go and a
// starter's run support.
//
// Putouts and assists follow the way the out was made, as a scorer would
// credit a play the entry does not spell out: a ball caught in the air is
// the catching fielder's putout; a grounder is thrown to first (the first
// baseman unassisted on his own ball); a force or a double play turns at
// second by the middle infielder away from the ball; a runner thrown out
// advancing is the throw of the fielder who played the ball to the man
// covering the base; caught stealing is the catcher's throw, a pickoff the
// pitcher's.
#include "host/engine/engine_internal.h"

namespace eng {

namespace {

int manindex(Slot s) {
  if (s.kind == 'B' && s.index < kBatters) return s.index;
  if (s.kind == 'P' && s.index < kPitchers) return kBatters + s.index;
  return -1;
}

Slot fielderslot(int t, int pos) { return findcode(t, fielderof(t, pos)[fielderrec::at::code]); }

FieldLine* line_at(int t, int pos) { return fieldline(t, fielderslot(t, pos), pos); }

// The man who covers base b (1-3, 4 home) on a ball played at position f.
int coverer(int b, int f) {
  switch (b) {
    case 1: return 3;
    case 2: return f == 6 || f == 5 ? 4 : 6;
    case 3: return 5;
    default: return 2;
  }
}

// The fielder of a play entered by hand, by its result.
int defaultfielder(int result) {
  switch (result) {
    case R_STRIKEOUT: case R_FOULOUT: case R_CAUGHT: return 2;
    case R_FLYOUT: case R_SACFLY: return 8;
    case R_POPOUT: return 4;
    case R_SACBUNT: case R_BUNTHIT: case R_PICKOFF: return 1;
    case R_TRIPLEPLAY: return 5;
    case R_GROUNDOUT: case R_DOUBLEPLAY: case R_CHOICE: case R_LINEOUT: case R_INFIELDHIT: return 6;
    default: return 0;
  }
}

// How the ball of a play entered by hand was hit, by its result.
int defaultbatted(int result) {
  switch (result) {
    case R_GROUNDOUT: case R_DOUBLEPLAY: case R_CHOICE: case R_SACBUNT: case R_BUNTHIT: case R_INFIELDHIT:
    case R_ERRGROUND: case R_TRIPLEPLAY: case R_ERRBUNT:
      return kBattedGround;
    case R_FLYOUT: case R_LINEOUT: case R_POPOUT: case R_SACFLY: case R_FOULOUT: case R_ERRFLY: case R_ERRLINE:
    case R_DOUBLE: case R_DOUBLE3: case R_TRIPLE: case R_HOMER: case R_GROUNDRULE: case R_INSIDEPARK:
      return kBattedAir;
    default:
      return 0;
  }
}

// One play's putouts and assists: each fielder once per play in each.
struct Credits {
  bool po[10] = {}, a[10] = {};
  void putout(int pos) {
    if (pos >= 1 && pos <= 9) po[pos] = true;
  }
  void assist(int thrower, int receiver) {
    if (thrower >= 1 && thrower <= 9 && thrower != receiver) a[thrower] = true;
  }
};

void creditouts(int def, int result, const PlayKind& pk, const Move& m, int f, bool air, int outsmade) {
  Credits c;
  int relay = 0;  // the man who took a force at second and throws on to first
  for (int b = 3; b >= 1; --b) {
    if (!runner(b) || m.dest[b] != -1) continue;
    int thrower = f, receiver;
    if (pk.kind == PK_CS) {
      thrower = 2;
      receiver = coverer(b + 1, 0);
    } else if (pk.kind == PK_PO || result == 34) {
      thrower = 1;
      receiver = coverer(b, 0);
    } else if (air || pk.hit) {
      // Doubled off his base after a catch, or thrown out taking a base.
      receiver = air && !pk.hit ? coverer(b, f) : coverer(b + pk.hit + 1 > 4 ? 4 : b + pk.hit + 1, f);
    } else {
      receiver = coverer(b + 1, f);  // forced or tagged at the next base
      if (b == 1) relay = receiver;
    }
    c.putout(receiver);
    c.assist(thrower, receiver);
  }
  if (m.dest[0] == -1) {
    if (pk.kind == PK_K) {
      c.putout(2);
    } else if (air) {
      c.putout(f);
    } else {
      const int thrower = relay ? relay : f;
      c.putout(3);
      c.assist(thrower, 3);
      if (relay) c.assist(f, relay);
    }
  }
  for (int p = 1; p <= 9; ++p) {
    if (!c.po[p] && !c.a[p]) continue;
    FieldLine* l = line_at(def, p);
    if (!l) continue;
    l->po = uint16_t(l->po + c.po[p]);
    l->a = uint16_t(l->a + c.a[p]);
    if (outsmade == 2) ++l->dp;
    if (outsmade == 3) ++l->tp;
  }
}

// Whether club t's pitcher is still in the game: a designated hitter bats
// for him, or he is in the batting order.
bool stillpitching(int t) {
  if (dhswitch[t]) return true;
  for (int i = 0; i < 9; ++i)
    if (uint8_t(lineupcode(t)[i]) == uint8_t(currentpitcher[t])) return true;
  return false;
}

void addline(uint16_t* line, const BatLine& before, const BatLine& after, int rbi) {
  const int counts[] = {after.ab - before.ab, after.h - before.h, after.d2 - before.d2, after.d3 - before.d3,
                        after.hr - before.hr, rbi, after.bb - before.bb, after.ibb - before.ibb, after.k - before.k};
  for (int k = 0; k < 9; ++k) line[k] = uint16_t(line[k] + counts[k]);
}

}  // namespace

FieldLine* fieldline(int t, Slot s, int pos) {
  const int i = manindex(s);
  if (t < 0 || t > 1 || i < 0 || pos < 1 || pos > 9) return nullptr;
  return &game.field[t][i][pos];
}

void countplay(const uint8_t* e, int result, const Move& m, int scored, bool rbiplay) {
  const int off = offense, def = defense;
  const PlayKind& pk = playkinds[result];
  int outsmade = 0;
  for (int i = 0; i < 4; ++i) outsmade += m.dest[i] == -1;

  // The nine in the field: who started, who played, the outs they were there for.
  for (int p = 1; p <= 9; ++p) {
    FieldLine* l = line_at(def, p);
    if (!l) continue;
    if (!game.fieldset[def]) l->started = 1;
    l->played = 1;
    l->outs = uint16_t(l->outs + outsmade);
  }
  game.fieldset[def] = 1;

  int f = e[playentry::at::fielded];
  if (f < 1 || f > 9) f = defaultfielder(result);
  int batted = e[playentry::at::batted];
  if (!(batted & (kBattedGround | kBattedAir))) batted |= pk.batter ? defaultbatted(result) : 0;
  const bool air = batted & kBattedAir, ground = batted & kBattedGround;

  if (outsmade) creditouts(def, result, pk, m, f, air, outsmade);
  if (outsmade == 2) ++game.doubleplays[def];
  if (outsmade == 3) ++game.tripleplays[def];
  if ((pk.kind == PK_ERR || pk.kind == PK_CI) && e[playentry::at::errorFielder] >= 1 &&
      e[playentry::at::errorFielder] <= 9)
    if (FieldLine* l = line_at(def, e[playentry::at::errorFielder])) ++l->e;
  if ((batted & kBattedChance) && f >= 1 && f <= 9)
    if (FieldLine* l = line_at(def, f)) {
      ++l->chances;
      if (m.dest[0] == -1 && pk.kind != PK_ERR) ++l->chanceouts;
    }

  const int pidx = pitcherindex(def);
  PitLine* pl = pidx >= 0 ? &game.pit[def][pidx] : nullptr;
  const Slot bs = findcode(off, uint8_t(lineupcode(off)[batterup[off]]));
  BatLine& bl = batline(off, bs);

  // Steals and caught stealing, by the base taken; against the pitcher and
  // the catcher.
  if (pk.kind == PK_SB || pk.kind == PK_CS) {
    Slot cs = fielderslot(def, 2);
    for (int b = 1; b <= 3; ++b) {
      if (!runner(b) || m.dest[b] == b) continue;
      Slot rs{char(base(b)[baserec::at::isPitcher] ? 'P' : 'B'), base(b)[baserec::at::index]};
      BatLine& rl = batline(off, rs);
      const bool stole = pk.kind == PK_SB && m.dest[b] > b;
      if (b == 2) (stole ? rl.sb3 : rl.cs3)++;
      if (b == 3) (stole ? rl.sbh : rl.csh)++;
      if (pl) (stole ? pl->sba : pl->csa)++;
      if (manindex(cs) >= 0) (stole ? batline(def, cs).sba : batline(def, cs).csa)++;
    }
  }
  if ((pk.kind == PK_PO || result == 34) && pl) pl->pickoffs = uint16_t(pl->pickoffs + outsmade);
  if (pk.kind == PK_PB)
    if (Slot cs = fielderslot(def, 2); manindex(cs) >= 0) ++batline(def, cs).pb;

  // Extra bases on hits: a runner who went further than the hit's bases
  // took one; one thrown out tried.
  if (pk.hit >= 1 && pk.hit <= 3)
    for (int b = 1; b <= 3; ++b) {
      if (!runner(b)) continue;
      Slot rs{char(base(b)[baserec::at::isPitcher] ? 'P' : 'B'), base(b)[baserec::at::index]};
      BatLine& rl = batline(off, rs);
      const int due = b + pk.hit > 4 ? 4 : b + pk.hit;
      if (m.dest[b] == -1) ++rl.bra, ++rl.bro;
      else if (m.dest[b] > due) ++rl.bra, ++rl.brc;
    }

  // A starter's run support: the runs his club scores while he is in. A
  // pitcher who bats is out of the game once a pinch hitter takes his
  // place in the order, though he stays the club's pitcher until the next
  // one is named.
  if (scored)
    if (const int sp = pitcherindex(off); sp >= 0 && game.pit[off][sp].gs && stillpitching(off))
      game.pit[off][sp].support = uint16_t(game.pit[off][sp].support + scored);

  if (!pk.batter) return;
  // A batter sent up for another is a pinch hitter until he takes a
  // position in the field.
  if (lineuppos(off)[batterup[off]] == 10) {
    if (pk.ab) ++bl.phab;
    if (pk.hit) ++bl.ph;
    if (pk.hit == 4) ++bl.phr;
  }
  const bool intentional = pk.kind == PK_WALK && (e[playentry::at::batted] & kBattedIntentional);
  if (intentional) ++bl.ibb;
  if (pk.hit == 4 && runner(1) && runner(2) && runner(3)) ++bl.slams;
  if (pl) {
    if (pk.kind == PK_CI) ++pl->ci;
    if (intentional) ++pl->ibb;
    if (pk.hit == 2) ++pl->d2;
    if (pk.hit == 3) ++pl->d3;
    // The batter's side as the matchup read the pitcher's card.
    if (raw(matchup)[matchuprec::at::batterSide] == 0) {
      uint16_t* l = pl->left;
      l[tlp::kAtBats] += pk.kind != PK_WALK && pk.kind != PK_HBP;
      l[tlp::kHits] += pk.hit != 0;
      l[tlp::kHomeRuns] += pk.hit == 4;
      l[tlp::kWalks] += pk.kind == PK_WALK;
      l[tlp::kIntentional] += intentional;
      l[tlp::kStrikeouts] += pk.kind == PK_K;
      l[tlp::kOther] += pk.kind == PK_HBP;
      l[tlp::kDoubles] += pk.hit == 2;
      l[tlp::kTriples] += pk.hit == 3;
    }
  }
  if (ground) ++bl.gb;
  if (air) ++bl.fb;
  if (pl) {
    if (ground) ++pl->gb;
    if (air) ++pl->fb;
    if (pk.kind == PK_SH) ++pl->sh;
    if (pk.kind == PK_SF) ++pl->sf;
    if (runner(1) && outs < 2) {
      ++pl->dpchances;
      if (pk.kind == PK_DP && m.dest[0] == -1) ++pl->dp;
    }
    if (rbiplay) pl->rbi = uint16_t(pl->rbi + scored);
  }
  // Runners his out left on base.
  if (m.dest[0] == -1)
    for (int b = 1; b <= 3; ++b)
      if (runner(b) && m.dest[b] >= 1 && m.dest[b] <= 3) ++bl.lob;
  // The game-winning run batted in: the runs that last put his club ahead.
  const int before = lead(off);
  if (before <= 0 && before + scored > 0) game.gwrbi[off] = rbiplay ? bs : Slot{0, 0};
}

void countsituations(BatLine& bl, const BatLine& before, int rbi, bool clutch, bool loaded) {
  if (clutch) addline(bl.clutch, before, bl, rbi);
  if (loaded) addline(bl.loaded, before, bl, rbi);
}

void countleftonbase() {
  for (int b = 1; b <= 3; ++b)
    if (runner(b)) ++game.leftonbase[offense];
}

void countlead(int def) {
  const int pidx = pitcherindex(def);
  if (pidx < 0) return;
  PitLine& p = game.pit[def][pidx];
  const int now = lead(def);
  p.lastlead = int8_t(now > 100 ? 100 : now < -100 ? -100 : now);
  if (!p.gs && p.entrylead >= 1 && p.entrylead <= 3 && now <= 0) p.blown = 1;
}

bool heldlead(const PitLine& p) {
  return p.used && !p.gs && !p.finished && !p.sv && !p.blown && p.entrylead >= 1 && p.entrylead <= 3 &&
         p.outs >= 1 && p.lastlead >= 1;
}

}  // namespace eng
