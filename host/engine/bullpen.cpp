/*
 * Picks pitchers from a club's teamtobrik record: a reliever during a game, or the starter for a
 * game being set up. For relief, the score, outs and batter's side select a line, the line selects
 * an order of player codes, and the first code whose pitcher can come in wins. For a start, the
 * club's count of earlier games in the schedule file is the index into its starter codes. Both
 * paths turn codes into card indexes with findcode and answer -1 when nothing fits.
 */
#include "host/engine/bullpen.h"

#include <cstdio>
#include <cstdlib>

#include "host/compmgr_records.h"
#include "host/engine/engine_internal.h"
#include "host/engine/manager_settings.h"
#include "host/functions.h"
#include "host/globals.h"

namespace eng {
namespace {

// The batter-type bit of the batter due: "L", "R" and "S" by the way he
// bats (a pitcher at bat counts as his throwing hand would not tell: as
// right-handed).
uint8_t battypebit() {
  const int code = uint8_t(lineupcode(offense)[batterup[offense] % 9]);
  const Slot s = findcode(offense, code);
  unsigned bats = 1;
  if (s.kind == 'B') bats = reinterpret_cast<const newplayer*>(batcard(offense, s.index))->bats();
  return bats == 2 ? 0x80 : bats == 3 ? 0x20 : 0x40;
}

// The index is checked before the card is read; then the slot must be filled, its kind P or U, its
// status 'E' and its relief endurance above nothing.
bool canrelieve(int t, int i) {
  if (i < 0 || i >= kPitchers || i >= totpitch[t]) return false;
  const uint8_t* c = pitcard(t, i);
  if (!c[newplayer::at::code] || (c[newplayer::at::kind] != 'P' && c[newplayer::at::kind] != 'U')) return false;
  if (pitstat(t, i) != 'E') return false;
  return compmgr::reliefendurance(*reinterpret_cast<const newplayer*>(c)) != 0;
}

}  // namespace

int bullpenline(int t) {
  if (t < 0 || t > 1 || !usebullpenlogic()) return -1;
  supertobrik& rec = teamtobrik[t];
  const int score = lead(t);
  // One out in the seventh gives 3 * 6 + 1 = 19; both limits of a line are inclusive.
  const int made = 3 * (inning > 0 ? inning - 1 : 0) + outs;
  const uint8_t type = battypebit();
  for (int i = 0; i < tobrik_rec::kLines; ++i) {
    const uint8_t* l = compmgr::line(rec, i);
    const int from = int8_t(l[tobrik_rec::kLineScoreFrom]), to = int8_t(l[tobrik_rec::kLineScoreTo]);
    const int outsFrom = int8_t(l[tobrik_rec::kLineOutsFrom]);
    // The sign of the stored limit is dropped: -27 and 27 both end the window at 27 outs.
    const int outsTo = std::abs(int(int8_t(l[tobrik_rec::kLineOutsTo])));
    if (!(l[tobrik_rec::kLineBatTypes] & type)) continue;
    if (score < from || score > to || made < outsFrom || made > outsTo) continue;
    // A line with an order number out of range is passed over, so a later line can still fit.
    if (l[tobrik_rec::kLineOrder] >= tobrik_rec::kOrders) continue;
    return i;
  }
  return -1;
}

int bullpenchoice(int t) {
  const int i = bullpenline(t);
  if (i < 0) return -1;
  supertobrik& rec = teamtobrik[t];
  const uint8_t* order = compmgr::order(rec, compmgr::line(rec, i)[tobrik_rec::kLineOrder]);
  if (!order) return -1;
  // A zero code ends a short order. If nobody on it can come in, later lines are not tried.
  for (int n = 0; n < tobrik_rec::kOrderSize && order[n]; ++n) {
    const Slot s = findcode(t, order[n]);
    if (s.kind == 'P' && canrelieve(t, s.index)) return s.index;
  }
  return -1;
}

}  // namespace eng

namespace eng {

int namedstarter(int t) {
  if (t < 0 || t > 1 || currentgame < 0 || currentgame >= sched::kSlots) return -1;
  if (currentday < 0 || currentday >= sched::kDays) return -1;
  // The game being set up is the day's slot that holds both sides' clubs.
  if (legschedule.visitors(currentgame) != currentteam[1] || legschedule.home(currentgame) != currentteam[0])
    return -1;
  const uint8_t* starters = compmgr::starters(teamtobrik[t]);
  bool any = false;
  for (int k = 0; k < tobrik_rec::kStarterCount && !any; ++k) any = starters[k] != 0;
  if (!any) return -1;  // no starter named: nothing to read
  // The club's games in schedule order up to this one: k is its place.
  char name[32];
  snprintf(name, sizeof name, "%s.sch", currentleague);
  FILE* f = dfopen(&RosterDirectory, name, "rb");
  if (!f) return -1;
  const int club = currentteam[t];
  int k = 0, found = -1;
  SCH day;
  for (int d = 0; d <= currentday && found < 0; ++d) {
    if (!IO_SCH(f, &day, 0)) break;
    for (int s = 0; s < sched::kSlots; ++s) {
      // Home and away games both count, as does an earlier slot of the same day: after four games,
      // k is 4 and starters[4] is read.
      if (day.empty(s) || (day.visitors(s) != club && day.home(s) != club)) continue;
      if (d == currentday && s == currentgame) {
        found = k;
        break;
      }
      ++k;
    }
  }
  fclose(f);
  // The list does not wrap: games beyond its length have no named starter.
  if (found < 0 || found >= tobrik_rec::kStarterCount || !starters[found]) return -1;
  const Slot p = findcode(t, starters[found]);
  return p.kind == 'P' && p.index < kPitchers ? p.index : -1;
}

int schedulestarter(int t) {
  const int named = namedstarter(t);
  if (named < 0) return -1;
  // Status 'G' is accepted here, while canrelieve takes only 'E'.
  const char status = pitchstatus[t][named];
  return status == 'E' || status == 'G' ? named : -1;
}

}  // namespace eng
