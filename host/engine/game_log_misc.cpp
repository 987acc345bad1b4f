// The situational counts a league game adds to the misc records of the
// game log file: a batter's line by his lineup slot, in the clutch (two
// out, a runner in scoring position) and with the bases loaded, his ground
// and fly balls, runners left, pitches seen, steals of third and home and
// his baserunning; a pitcher's opponents' batting, pitches, hit batsmen,
// ground and fly balls, sacrifices, double plays, runs batted in against
// him and quality starts in his role (as starter or reliever), his
// pickoffs, holds and blown saves. The batting pairs, which readers add,
// are kept by the hand of the starter faced (left first).
#include "host/engine/game_log_misc.h"

namespace eng {

void addbattingmisc(miscst& m, const BatLine& l, int slot) {
  if (slot < 1 || slot > 9) return;
  // at-bats, hits, doubles, triples, home runs, runs batted in, walks,
  // intentional walks, strikeouts, pinch hits, pinch at-bats, pinch home runs
  const int counts[] = {l.ab, l.h, l.d2, l.d3, l.hr, l.rbi, l.bb, l.ibb, l.k, l.ph, l.phab, l.phr};
  for (int k = 0; k < int(sizeof counts / sizeof counts[0]); ++k) m.addLine(slot, k, counts[k]);
}

void addbattingextras(miscst& m, const BatLine& l, bool vsLeft, bool gamewinner) {
  for (int k = 0; k < 9; ++k) {
    m.addLine(-1, k, l.clutch[k]);
    m.addLine(-2, k, l.loaded[k]);
  }
  const int hand = vsLeft ? 0 : 1;
  m.set_groundBalls(hand, m.groundBalls(hand) + l.gb);
  m.set_flyBalls(hand, m.flyBalls(hand) + l.fb);
  m.set_leftOnBase(hand, m.leftOnBase(hand) + l.lob);
  m.set_pitchesSeen(hand, m.pitchesSeen(hand) + l.pitchesseen);
  if (gamewinner) m.set_gameWinningRbi(hand, m.gameWinningRbi(hand) + 1);
  m.set_stealsOfThird(m.stealsOfThird() + l.sb3);
  m.set_caughtAtThird(m.caughtAtThird() + l.cs3);
  m.set_stealsOfHome(m.stealsOfHome() + l.sbh);
  m.set_caughtAtHome(m.caughtAtHome() + l.csh);
  // Extra bases on hits: taken, tried, thrown out.
  m.set_baserunningC(m.baserunningC() + l.brc);
  m.set_baserunningA(m.baserunningA() + l.bra);
  m.set_baserunningO(m.baserunningO() + l.bro);
}

void addpitchingextras(miscst& m, const PitLine& p) {
  const int role = p.gs ? 0 : 1;
  // Batters faced less walks and hit batsmen are the at-bats charged
  // (sacrifices are not told apart in a game's line); the hit batsmen are
  // the "other batters faced".
  const int atBats = p.bf > p.bb + p.hbp ? p.bf - p.bb - p.hbp : 0;
  const int against[] = {atBats, p.h, p.hr, p.bb, p.ibb, p.k, p.hbp, p.d2, p.d3};
  for (int k = 0; k < 9; ++k) m.addAgainst(role, k, against[k]);
  m.set_pitches(role, m.pitches(role) + p.pitches);
  m.set_hitBatsmen(role, m.hitBatsmen(role) + p.hbp);
  m.set_groundBallsAllowed(role, m.groundBallsAllowed(role) + p.gb);
  m.set_flyBallsAllowed(role, m.flyBallsAllowed(role) + p.fb);
  m.set_sacHitsAllowed(role, m.sacHitsAllowed(role) + p.sh);
  m.set_sacFliesAllowed(role, m.sacFliesAllowed(role) + p.sf);
  m.set_doublePlaysInduced(role, m.doublePlaysInduced(role) + p.dp);
  m.set_doublePlayChances(role, m.doublePlayChances(role) + p.dpchances);
  m.set_rbiAllowed(role, m.rbiAllowed(role) + p.rbi);
  m.set_interference(role, m.interference(role) + p.ci);
  m.set_pickoffs(m.pickoffs() + p.pickoffs);
  m.set_holds(m.holds() + (heldlead(p) ? 1 : 0));
  m.set_blownSaves(m.blownSaves() + p.blown);
  // Six innings or more with three earned runs or fewer.
  if (p.gs && p.outs >= 18 && p.er <= 3) m.set_qualityStarts(m.qualityStarts() + 1);
}

}  // namespace eng
