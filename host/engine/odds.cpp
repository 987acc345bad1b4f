// The computer manager's odds for the coming plate appearance, as the
// in-game notebook shows them: the chance, in per cent, that it would try
// each strategy now. The same situations as its decisions, without
// drawing a random number and without acting.
#include <cstdlib>

#include "host/engine/engine_internal.h"

namespace eng {
namespace {

// 1 (never) to 9 (often): the record's intensity 0..4, 2 the middle.
double tendencyof(int t, int which) { return 2 * teamctrl[t & 1].tendency(which) + 1; }

int speedof(int b) {
  if (!runner(b)) return 0;
  Slot s{char(base(b)[baserec::at::isPitcher] ? 'P' : 'B'), base(b)[baserec::at::index]};
  const uint8_t* c = cardof(offense, s);
  return c ? (c[newplayer::at::run1] >> 3) & 7 : 0;
}

}  // namespace

void managerodds() {
  for (float& v : cmoff) v = 0;
  for (float& v : cmdef) v = 0;
  const int o = offense & 1, d = defense & 1;
  const int l = lead(o);
  const bool late = inning >= 7, close = std::abs(l) <= 1;
  const bool on1 = runner(1), on2 = runner(2), on3 = runner(3);
  Slot due = findcode(o, uint8_t(lineupcode(o)[batterup[o] % 9]));
  const bool weak = due.kind == 'P';
  // Offence: steals, hit and run, squeeze, sacrifice, pinch men.
  if (on1 && !on2 && outs < 2 && speedof(1) >= 3) cmoff[0] = float(tendencyof(o, 0) * 100 / 40);
  if (on2 && !on3 && outs < 2 && speedof(2) >= 4) cmoff[1] = float(tendencyof(o, 0) * 100 / 80);
  if (on3 && outs == 2 && speedof(3) >= 6) cmoff[2] = 2;
  if (on1 && !on3 && outs < 2) cmoff[3] = float(tendencyof(o, 2) * 100 / 40);
  if (on3 && outs < 2 && late && l >= -1 && l <= 0 && !on1 && !weak) cmoff[4] = float(tendencyof(o, 1) * 100 / 60);
  if ((on1 || on2) && !on3 && outs == 0 && (weak || (late && l >= -1 && l <= 0)))
    cmoff[5] = float(tendencyof(o, 1) * 100 / 10);
  if ((on2 || on3) && late && close) cmoff[6] = 25;
  if (weak && inning >= 6) cmoff[7] = 80;
  // Defence: the intentional walk, and a look at the bullpen as the
  // pitcher tires.
  if (late && !on1 && (on2 || on3) && outs == 2 && l <= 0 && l >= -1) cmdef[0] = float(tendencyof(d, 3) * 100 / 20);
  const int tired = fatiguelevel(d);
  cmdef[2] = float(tired >= 5 ? 100 : tired * 20);
}

}  // namespace eng
