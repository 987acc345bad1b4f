// The situational counts a league game adds to the misc records of the
// game log file: a batter's line by his lineup slot, and a pitcher's
// opponents' batting, pitches, hit batsmen and quality starts in his role
// (as starter or reliever). Only what the engine tracks per game is
// counted; the record's other counts stay as they were.
#include "host/engine/game_log_misc.h"

namespace eng {

void addbattingmisc(miscst& m, const BatLine& l, int slot) {
  if (slot < 1 || slot > 9) return;
  // at-bats, hits, doubles, triples, home runs, runs batted in, walks,
  // intentional walks (not tracked), strikeouts
  const int counts[] = {l.ab, l.h, l.d2, l.d3, l.hr, l.rbi, l.bb, 0, l.k};
  for (int k = 0; k < int(sizeof counts / sizeof counts[0]); ++k) m.addLine(slot, k, counts[k]);
}

void addpitchingextras(miscst& m, const PitLine& p) {
  const int role = p.gs ? 0 : 1;
  // Batters faced less walks and hit batsmen are the at-bats charged
  // (sacrifices are not told apart in a game's line); the hit batsmen are
  // the "other batters faced".
  const int atBats = p.bf > p.bb + p.hbp ? p.bf - p.bb - p.hbp : 0;
  const int against[] = {atBats, p.h, p.hr, p.bb, 0, p.k, p.hbp, 0, 0};
  for (int k = 0; k < 9; ++k) m.addAgainst(role, k, against[k]);
  m.set_pitches(role, m.pitches(role) + p.pitches);
  m.set_hitBatsmen(role, m.hitBatsmen(role) + p.hbp);
  // Six innings or more with three earned runs or fewer.
  if (p.gs && p.outs >= 18 && p.er <= 3) m.set_qualityStarts(m.qualityStarts() + 1);
}

}  // namespace eng
