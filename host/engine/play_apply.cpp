// Applying one play entry to the game: bases, outs, runs, hits, errors,
// every statistics line, the play-by-play, and the ends of halves and games.
#include <cstdio>

#include "host/engine/engine_internal.h"

namespace eng {
namespace {

// Decodes the advancement bits against the runners on base. False when the
// entry asks two things of one man or moves a man who is not there.
bool decode(const uint8_t* e, Move& m) {
  const uint8_t b9 = e[playentry::at::runnerMoves], b10 = e[playentry::at::batterMoves];
  auto pick = [](int bits, const int* values, const uint8_t* masks, int n, int stay, int8_t& out) {
    int found = 0;
    out = int8_t(stay);
    for (int i = 0; i < n; ++i)
      if (bits & masks[i]) {
        out = int8_t(values[i]);
        ++found;
      }
    return found <= 1;
  };
  {
    const uint8_t masks[] = {0x40, 0x80};
    const int values[] = {-1, 4};
    if (!pick(b9, values, masks, 2, runner(3) ? 3 : -2, m.dest[3])) return false;
    if (!runner(3) && (b9 & 0xc0)) return false;
  }
  {
    const uint8_t masks[] = {0x08, 0x10, 0x20};
    const int values[] = {-1, 3, 4};
    if (!pick(b9, values, masks, 3, runner(2) ? 2 : -2, m.dest[2])) return false;
    if (!runner(2) && (b9 & 0x38)) return false;
  }
  {
    int bits = (b9 & 0x07) | ((b10 & 0x80) ? 0x08 : 0);
    const uint8_t masks[] = {0x01, 0x02, 0x04, 0x08};
    const int values[] = {2, 3, 4, -1};
    if (!pick(bits, values, masks, 4, runner(1) ? 1 : -2, m.dest[1])) return false;
    if (!runner(1) && bits) return false;
  }
  {
    const uint8_t masks[] = {0x04, 0x08, 0x10, 0x20, 0x40};
    const int values[] = {-1, 1, 2, 3, 4};
    if (!pick(b10, values, masks, 5, 0, m.dest[0])) return false;
  }
  return true;
}

int countouts(const Move& m) {
  int n = 0;
  for (int i = 0; i < 4; ++i) n += m.dest[i] == -1;
  return n;
}

// Men may not pass each other or end on one base; the batter of a plate
// appearance must go somewhere, the batter of a runners' play must stay.
const char* checkmove(const Move& m, bool batterplay) {
  if (batterplay && m.dest[0] == 0) return "The batter's result is missing: the play was not entered.";
  if (!batterplay && m.dest[0] != 0) return "Only the runners move on this play: the play was not entered.";
  for (int b = 1; b <= 3; ++b)
    if (m.dest[b] >= 0 && m.dest[b] < b) return "A runner cannot move back: the play was not entered.";
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) {
      int a = m.dest[i], b = m.dest[j];
      if (a < 0 || b < 0 || (i == 0 && a == 0)) continue;
      if (a >= b && b != 4)
        return "Invalid combination of advancement options. Players may not pass each other or end up on the same base";
    }
  return nullptr;
}

const char* basename_(int b) {
  static const char* names[] = {"home", "first", "second", "third", "home"};
  return names[b < 0 || b > 4 ? 0 : b];
}

void recordleader() {
  int lead0 = int(totrun[0]) - int(totrun[1]);
  int leader = lead0 > 0 ? 0 : lead0 < 0 ? 1 : -1;
  if (leader != game.leader && leader >= 0) {
    game.recordpitcher[leader] = int8_t(pitcherindex(leader));
    game.losepitcher[1 - leader] = int8_t(pitcherindex(1 - leader));
  }
  game.leader = int8_t(leader);
}

void awarddecisions() {
  if (totrun[0] == totrun[1]) return;
  int w = totrun[0] > totrun[1] ? 0 : 1, l = 1 - w;
  int wp = game.recordpitcher[w], lp = game.losepitcher[l];
  // A starter who leaves before five innings cannot win; the reliever
  // who pitched longest after him gets it.
  if (wp >= 0 && wp == game.starter[w] && game.pit[w][wp].outs < 15 && inning >= 9) {
    int best = -1;
    for (int i = 0; i < kPitchers; ++i)
      if (i != wp && game.pit[w][i].used && (best < 0 || game.pit[w][i].outs > game.pit[w][best].outs)) best = i;
    if (best >= 0) wp = best;
  }
  if (wp >= 0) game.pit[w][wp].w = 1;
  if (lp >= 0) game.pit[l][lp].l = 1;
  int closer = pitcherindex(w);
  if (closer >= 0 && closer != wp && closer != game.starter[w]) {
    const PitLine& c = game.pit[w][closer];
    if ((c.entrylead >= 1 && c.entrylead <= 3 && c.outs >= 1) || c.outs >= 9) game.pit[w][closer].sv = 1;
  }
}

void endthegame() {
  endofgame = 1;
  for (int t = 0; t < 2; ++t) {
    int p = pitcherindex(t);
    if (p >= 0) game.pit[t][p].finished = 1;
  }
  awarddecisions();
  pbpprintf("Game over: %s %d, %s %d.", clubname(1), totrun[1],
            clubname(0), totrun[0]);
  pbpflush(1, PbpLine::Frame);
  newsofgame();
}

void endhalf() {
  countleftonbase();
  for (int b = 1; b <= 3; ++b) memset(base(b), 0, kBaseRec);
  bool over = false;
  if (inning >= 9) {
    if (half == 0 && totrun[0] > totrun[1]) over = true;
    if (half == 1 && totrun[0] != totrun[1]) over = true;
  }
  if (half == 1 && inning >= 50) over = true;  // the score table holds 50 innings
  if (over) {
    endthegame();
    return;
  }
  // The sides change before the half's last line leaves, so that the
  // screens show the next half with it (the line says so) rather than the
  // ended one while it is read; the line and what follows it name the
  // half that ended.
  const int endedInning = inning, endedHalf = half, batted = offense & 1;
  outs = 0;
  if (half == 0) {
    half = 1;
  } else {
    half = 0;
    ++inning;
  }
  short t = offense;
  offense = defense;
  defense = t;
  checkhalf = 1;
  moundvisited = 0;
  infieldpos = 'N';
  outfieldpos = 'N';
  // The next half's batter against the pitcher now facing him.
  batpitchmatchup(gamelineup[offense & 1][batterup[offense & 1] % 9], offense, currentpitcher[defense & 1], defense);
  pbpprintf("End of the %s of inning %d: %s %d, %s %d.", endedHalf ? "bottom" : "top", endedInning,
            clubname(1), totrun[1],
            clubname(0), totrun[0]);
  pbpflush(kPbpHalfEnded, PbpLine::Frame);
  newsofhalf(endedInning, batted);
  triviaofhalf(endedInning, endedHalf);
}

}  // namespace

int applyentry(const uint8_t* e) {
  // How the play was resolved, for the test mode: taken whether the play is
  // applied or refused, so that it never closes another play's line.
  char resolved[200];
  snprintf(resolved, sizeof resolved, "%s", taketestnote());
  if (endofgame) {
    errormessage("The game is over: the play was not entered.");
    return 0;
  }
  if (game.stopped) return 0;  // already reported: no legal lineup
  int result = e[playentry::at::result] & 0x3f;
  if (result < 1 || result > 41) {
    errormessage("Unknown play result: the play was not entered.");
    return 0;
  }
  if (pspointer < 1 || pspointer >= stackcapacity()) {
    errormessage("The play stack is full: the play was not entered.");
    return 0;
  }
  const PlayKind& pk = playkinds[result];
  Move m;
  if (!decode(e, m)) {
    errormessage("The play's advancement does not match the runners on base: the play was not entered.");
    return 0;
  }
  int count = countouts(m);
  if (outs + count > 3) {
    errormessage("More outs than remain in the inning: the play was not entered.");
    return 0;
  }
  if (const char* why = checkmove(m, pk.batter)) {
    errormessage(why);
    return 0;
  }

  snapshot_take(pspointer);
  uint8_t* slotentry = stackentry(pspointer);
  if (slotentry != e) memcpy(slotentry, e, kEntry);
  game.lastplay = pspointer;
  ++pspointer;

  const int off = offense, def = defense;
  const int pidx = pitcherindex(def);
  PitLine* pl = pidx >= 0 ? &game.pit[def][pidx] : nullptr;
  const int bcode = uint8_t(lineupcode(off)[batterup[off]]);
  const Slot bs = findcode(off, bcode);
  BatLine& bl = batline(off, bs);
  const bool errorplay = pk.kind == PK_ERR || pk.kind == PK_CI;
  const bool thirdout = outs + count >= 3;
  const bool runscount = !thirdout || (e[playentry::at::result] & 0x40);
  // The situations his line is also kept for, as the bases stood.
  const bool clutchspot = pk.batter && outs == 2 && (runner(2) || runner(3));
  const bool loadedspot = pk.batter && runner(1) && runner(2) && runner(3);
  const bool rbiplay = pk.batter && !errorplay && pk.kind != PK_DP;

  char line[600];
  // A plate appearance is told by the batter; a runners' play by itself.
  int n = pk.batter ? snprintf(line, sizeof line, "%s: %s.", bs.kind ? shortname(cardof(off, bs)) : "Batter", playtext(result))
                    : snprintf(line, sizeof line, "%s:", playtext(result));
  if (errorplay && e[playentry::at::errorFielder] >= 1 && e[playentry::at::errorFielder] <= 9) {
    static const char* fpos[] = {"", "p", "c", "1b", "2b", "3b", "ss", "lf", "cf", "rf"};
    n += snprintf(line + n, sizeof line - n, " (E-%s)", fpos[e[playentry::at::errorFielder]]);
  }

  // Runners, lead runner first.
  int scored = 0;
  uint8_t newbases[4][kBaseRec];
  memset(newbases, 0, sizeof newbases);
  for (int b = 3; b >= 1; --b) {
    if (!runner(b)) continue;
    int d = m.dest[b];
    Slot rs{char(base(b)[baserec::at::isPitcher] ? 'P' : 'B'), base(b)[baserec::at::index]};
    const char* name = shortname(cardof(off, rs));
    if (d == -1) {
      n += snprintf(line + n, sizeof line - n, " %s out at %s.", name, basename_(b + 1 > 4 ? 4 : b + 1));
      if (pk.kind == PK_CS) ++batline(off, rs).cs;
    } else if (d == 4) {
      if (runscount) {
        ++scored;
        ++batline(off, rs).r;
        int resp = base(b)[baserec::at::responsible] ? base(b)[baserec::at::responsible] - 1 : pidx;
        if (resp >= 0) {
          ++game.pit[def][resp].r;
          if (!base(b)[baserec::at::unearned] && !errorplay && pk.kind != PK_PB) ++game.pit[def][resp].er;
        }
        if (resp == pidx) wr16(endureof(def) + endurerec::at::runsAllowed, rd16(endureof(def) + endurerec::at::runsAllowed) + 1);
        else if (pl && resp >= 0) ++pl->irs;  // a runner he inherited
        n += snprintf(line + n, sizeof line - n, " %s scores.", name);
      }
      if (pk.kind == PK_SB) ++batline(off, rs).sb;
    } else {
      memcpy(newbases[d], base(b), kBaseRec);
      newbases[d][3] = 0;
      if (d != b) {
        n += snprintf(line + n, sizeof line - n, " %s to %s.", name, basename_(d));
        if (pk.kind == PK_SB) ++batline(off, rs).sb;
      }
    }
    if (n > int(sizeof line) - 80) n = int(sizeof line) - 80;
  }
  // The batter.
  if (m.dest[0] == 4) {
    if (runscount) {
      ++scored;
      ++bl.r;
      if (pl) {
        ++pl->r;
        if (!errorplay) ++pl->er;
      }
      wr16(endureof(def) + endurerec::at::runsAllowed, rd16(endureof(def) + endurerec::at::runsAllowed) + 1);
    }
  } else if (m.dest[0] >= 1) {
    uint8_t* nb = newbases[m.dest[0]];
    nb[baserec::at::runner] = uint8_t(bcode);
    nb[baserec::at::isPitcher] = bs.kind == 'P';
    nb[baserec::at::index] = bs.index;
    nb[baserec::at::responsible] = uint8_t(pidx + 1);
    nb[baserec::at::rating] = uint8_t(cardof(off, bs)[newplayer::at::run2] & 0x1f);  // his running rating, shown beside his name
    nb[baserec::at::unearned] = errorplay || pk.kind == PK_K;  // reached on an error or a dropped third strike
  }
  const BatLine before = bl;
  countplay(e, result, m, scored, rbiplay);
  for (int b = 1; b <= 3; ++b) memcpy(base(b), newbases[b], kBaseRec);

  // Statistics.
  if (pk.batter) {
    ++bl.pa;
    if (pk.ab) ++bl.ab;
    if (pk.hit) {
      ++bl.h;
      ++tothit[off];
      if (pk.hit == 2) ++bl.d2;
      if (pk.hit == 3) ++bl.d3;
      if (pk.hit == 4) ++bl.hr;
    }
    switch (pk.kind) {
      case PK_WALK: ++bl.bb; break;
      case PK_HBP: ++bl.hbp; break;
      case PK_K: ++bl.k; break;
      case PK_SH: ++bl.sh; break;
      case PK_SF: ++bl.sf; break;
      case PK_DP: if (m.dest[0] == -1) ++bl.gidp; break;
      default: break;
    }
    if (rbiplay && runscount) bl.rbi = uint16_t(bl.rbi + scored);
    if (pl) {
      ++pl->bf;
      if (pk.hit) ++pl->h;
      if (pk.hit == 4) ++pl->hr;
      if (pk.kind == PK_WALK) ++pl->bb;
      if (pk.kind == PK_HBP) ++pl->hbp;
      if (pk.kind == PK_K) ++pl->k;
    }
  }
  countsituations(bl, before, rbiplay && runscount ? scored : 0, clutchspot, loadedspot);
  if (pl) {
    pl->outs = uint16_t(pl->outs + count);
    if (pk.kind == PK_WP) ++pl->wp;
    if (pk.kind == PK_BK) ++pl->bk;
  }
  if (errorplay) {
    ++toterror[def];
    int fpos = e[playentry::at::errorFielder];
    if (fpos >= 1 && fpos <= 9) {
      const uint8_t* f = fielderof(def, fpos);
      Slot fs = findcode(def, f[fielderrec::at::code]);
      if (fs.kind) ++batline(def, fs).e;
    }
  }
  if (scored) {
    totrun[off] = uint8_t(totrun[off] + scored);
    runinning[off][inning > 50 ? 50 : inning] = uint8_t(runinning[off][inning > 50 ? 50 : inning] + scored);
    n += snprintf(line + n, sizeof line - n, " %s %d, %s %d.", reinterpret_cast<const char*>(teamrec(1) + TEAMINFO::at::abbrev),
                  totrun[1], reinterpret_cast<const char*>(teamrec(0) + TEAMINFO::at::abbrev), totrun[0]);
    recordleader();
    countlead(def);
  }
  runsthisplay = uint8_t(scored);
  outsthisplay = uint8_t(count);
  if (pk.batter) {
    wr16(endureof(def) + endurerec::at::battersFaced, rd16(endureof(def) + endurerec::at::battersFaced) + 1);
    const uint16_t thrown = pl ? pl->pitches : 0;
    countpitches(def, result);
    if (pl) bl.pitchesseen = uint16_t(bl.pitchesseen + pl->pitches - thrown);
    checktired(def);
    batterup[off] = uint8_t((batterup[off] + 1) % 9);
  }
  outs = uint8_t(outs + count);

  const char* note = takeboardnote();
  if (note[0]) n += snprintf(line + n, sizeof line - n, " [%s]", note);
  if (n > int(sizeof line) - int(sizeof resolved) - 4) n = int(sizeof line) - int(sizeof resolved) - 4;
  if (resolved[0]) n += snprintf(line + n, sizeof line - n, " [%s]", resolved);
  (void)n;
  pbpprintf("%s", line);
  pbpflush(1, scored ? PbpLine::Scoring : PbpLine::Play);
  if (pk.batter) {
    detailofplay(slotentry, off, bs, def, pidx);
    if (pk.hit) newsofhit(off, bs, before, bl);
  }

  if (half == 1 && inning >= 9 && totrun[0] > totrun[1]) {
    endthegame();  // the home team has gone ahead in its last turn
  } else if (outs >= 3) {
    endhalf();
  }
  return 1;
}

}  // namespace eng
