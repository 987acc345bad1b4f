// The club's computer-manager settings as the engine plays them: player
// categories and the removal rule, rest and depth charts, baserunning.
#include "host/engine/manager_settings.h"

#include "host/compmgr_records.h"
#include "host/engine/engine_internal.h"

namespace eng {
namespace {

// A regular's card gives him a full share of the games at this many at-bats.
constexpr unsigned kFullSeasonAtBats = 550;
// The chances of one side of a card: three columns of two dice.
constexpr int kCardChances = 108;

// The preset a game's lineup comes from: 0 and 1 against right- and
// left-handed starters, 2 and 3 the same with the designated hitter (as
// `usepresetlineup` takes it).
int presetfor(int t, int hand) { return (dhswitch[t] ? 2 : 0) + (hand == 0 ? 1 : 0); }

bool listed(const uint8_t* keys, int n, int key) {
  for (int i = 0; i < n; ++i)
    if (keys[i] && keys[i] == key) return true;
  return false;
}

}  // namespace

bool usebullpenlogic() { return (leagueinfo.b[leaguei::at::computerManager] & league::kUseBullpenLogic) != 0; }
bool uselineupsubs() { return (leagueinfo.b[leaguei::at::computerManager] & league::kUseLineupSubs) != 0; }

league::OveruseRule overuserule() { return league::overuserule(leagueinfo.overUse()); }
bool extrastarts() { return league::extrastarts(leagueinfo.overUse()); }

int playercategory(int group, int t, int index, int setting) {
  if (t < 0 || t > 1 || setting < 0 || setting > 7) return 0;
  const bool pitcher = group == cmcategory::kPitcher || group == cmcategory::kPitcher2;
  if (group < cmcategory::kPitcher || group > cmcategory::kBatter2) return 0;
  if (index < 0 || index >= (pitcher ? kPitchers : kBatters)) return 0;
  const uint8_t* c = pitcher ? pitcard(t, index) : batcard(t, index);
  size_t at = newplayer::at::categories;
  if (group == cmcategory::kPitcher2) at = newplayer::at::pitcherCategories2;
  if (group == cmcategory::kBatter2) at = newplayer::at::batterCategories2;
  return (c[at] >> (7 - setting)) & 1;
}

// Each regular in the field today not on the no-rest list, by his batter
// index: `sits` says whether he sits ('G' to 'J').
template <class Sits>
void sitregulars(int t, int hand, Sits sits) {
  const uint8_t* norest = compmgr::norest(teamtobrik[t], presetfor(t, hand));
  for (int i = 0; i < 9; ++i) {
    const int key = uint8_t(lineupcode(t)[i]);
    const int pos = lineuppos(t)[i];
    Slot s = findcode(t, key);
    if (s.kind != 'B' || pos < 2 || pos > 9 || listed(norest, tobrik_rec::kNoRestSize, key)) continue;
    if (batstat(t, s.index) == 'G' && sits(s.index)) batstat(t, s.index) = 'J';
  }
}

void restregulars(int t, int hand) {
  if (t < 0 || t > 1) return;
  const unsigned below = 5u * compmgr::tendencybyte(teamctrl[t], teamctrl_rec::kRestRow);
  if (!below) return;
  sitregulars(t, hand, [&](int index) {
    return rd16(batcard(t, index) + newplayer::at::atBats) * 100u / kFullSeasonAtBats < below;
  });
}

void platoonregulars(int t, int hand) {
  if (t < 0 || t > 1) return;
  const int above = 5 * compmgr::tendencybyte(teamctrl[t], teamctrl_rec::kPlatoonRow);
  if (!above) return;
  sitregulars(t, hand, [&](int index) {
    // The balance counts the on-base chances his card gives against
    // right-handers over left-handers, in fives, of the card's 108.
    const int balance = int8_t(batcard(t, index)[newplayer::at::balance]);
    const int weaker = hand == 0 ? balance : -balance;
    return weaker * 5 * 100 > above * kCardChances;
  });
}

int depthchartpick(int t, int hand, int position) {
  if (t < 0 || t > 1 || position < 2 || position > 9 || !uselineupsubs()) return -1;
  const uint8_t* list = compmgr::depthchart(teamtobrik[t], presetfor(t, hand)) + tobrik_rec::kDepthListSize * (position - 2);
  for (int k = 0; k < tobrik_rec::kDepthListSize && list[k]; ++k) {
    Slot s = findcode(t, list[k]);
    if (s.kind != 'B' || s.index >= totbat[t] || batstat(t, s.index) != 'E') continue;
    const uint8_t* c = batcard(t, s.index);
    if (c[newplayer::at::code] && (c[newplayer::at::kind] == 'B' || c[newplayer::at::kind] == 'T')) return s.index;
  }
  return -1;
}

int reliefrow(int t, int row) {
  if (t < 0 || t > 1 || row < 0 || row > 3) return -1;
  const int key = compmgr::relieverkey(teamctrl[t], row);
  const Slot s = key ? findcode(t, key) : Slot{};
  if (s.kind != 'P' || s.index >= totpitch[t] || pitstat(t, s.index) != 'E') return -1;
  return compmgr::reliefendurance(*reinterpret_cast<const newplayer*>(pitcard(t, s.index))) ? s.index : -1;
}

int benchrow(int t, int row) {
  if (t < 0 || t > 1 || row < 0 || row > 2) return -1;
  const int key = compmgr::batterkey(teamctrl[t], row);
  const Slot s = key ? findcode(t, key) : Slot{};
  return s.kind == 'B' && s.index < totbat[t] && batstat(t, s.index) == 'E' ? s.index : -1;
}

int specialistfor(int t) {
  if (t < 0 || t > 1) return -1;
  const int l = lead(t);
  newteamctrl& c = teamctrl[t];
  const int enters = compmgr::tendencybyte(c, teamctrl_rec::kCloserEntersRow);
  const bool anyclose = compmgr::tendencybyte(c, teamctrl_rec::kCloserUsageRow) == 1;
  if (inning >= (enters >= 4 ? 1 : 9 - enters) && ((l >= 1 && l <= 3) || (anyclose && l >= -1 && l <= 0)))
    if (const int closer = reliefrow(t, 0); closer >= 0) return closer;
  if (inning < 7) return -1;
  if (inning <= 8 && l >= 1 && l <= 3)
    if (const int setup = reliefrow(t, 1); setup >= 0) return setup;
  if (l < -2 || l > 2) return -1;
  const int o = 1 - t;
  const Slot due = findcode(o, uint8_t(lineupcode(o)[batterup[o] % 9]));
  if (due.kind != 'B') return -1;
  const unsigned bats = reinterpret_cast<const newplayer*>(batcard(o, due.index))->bats();
  if (bats == 2) return reliefrow(t, 2);  // he bats left
  if (bats == 1) return reliefrow(t, 3);  // he bats right
  return -1;
}

int sendthreshold(int t, int row, int column) {
  if (t < 0 || t > 1 || row < 0 || row >= tobrik_rec::kBaserunningRows || column < 0 ||
      column >= tobrik_rec::kBaserunningColumns)
    return -1;
  const int p = compmgr::baserunning(teamtobrik[t])[tobrik_rec::kBaserunningColumns * row + column];
  return p == 0 || p > 21 ? -1 : 5 * (p - 1);
}

int runsituation(int ahead) {
  const int behind = int(totrun[defense]) - int(totrun[offense]) - ahead;
  if (behind == 1) return 0;  // his run ties the game
  if (behind == 0) return 1;  // it puts his side ahead
  if (behind < 0) return 2;   // his side leads already
  return 3;
}

}  // namespace eng
