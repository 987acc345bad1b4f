// Game set-up: eligibility within the roster limits, rested starters,
// automatic and preset lineups under the designated-hitter rule, weather.
#include <cstdio>

#include "host/compmgr_records.h"
#include "host/engine/bullpen.h"
#include "host/engine/engine_internal.h"
#include "host/engine/manager_settings.h"

namespace eng {
namespace {

// A stable sort of a few indices that needs no memory of its own.
template <class Less>
void sortfew(int* first, int n, Less less) {
  for (int i = 1; i < n; ++i) {
    int v = first[i], j = i;
    for (; j > 0 && less(v, first[j - 1]); --j) first[j] = first[j - 1];
    first[j] = v;
  }
}

bool active(int t, int i, bool pitcher) {
  const uint8_t* c = pitcher ? pitcard(t, i) : batcard(t, i);
  int total = pitcher ? totpitch[t] : totbat[t];
  return i < total && c[newplayer::at::code] != 0 && (pitcher ? (c[newplayer::at::kind] == 'P' || c[newplayer::at::kind] == 'U') : (c[newplayer::at::kind] == 'B' || c[newplayer::at::kind] == 'T'));
}

bool usable(char status) { return status == 'E' || status == 'G'; }

// How much a batter's card produces.
int hitting(int t, int i) { return reinterpret_cast<const newplayer*>(batcard(t, i))->ops(); }

int starterscore(int t, int i) {
  const uint8_t* c = pitcard(t, i);
  return (c[newplayer::at::endurance] >> 4) * 100 - int(rd16(c + newplayer::at::era)) / 10;
}

// Slots of the computer manager's starter rows: #1 to #5 are the
// rotation, then the spot starter and the long man; a row's role "Relieve
// Only" keeps its man out of the starts.
constexpr int kRotationSlots = 5, kSpotStarter = 5, kLongMan = 6;
constexpr uint8_t kRelieveOnly = 2;
constexpr int kMaxRotation = kRotationSlots;

// The pitcher of a starter row who may start: his index, -1 when the row
// is empty, is to relieve only or names no pitcher of the club.
int rowstarter(int t, int row) {
  newteamctrl& c = teamctrl[t];
  const int key = compmgr::starterkey(c, row);
  if (!key || compmgr::starterrole(c, row) == kRelieveOnly) return -1;
  for (int i = 0; i < kPitchers; ++i)
    if (active(t, i, true) && pitcard(t, i)[newplayer::at::code] == key) return i;
  return -1;
}

// The rotation the club's computer manager set: its starters #1 to #5 who
// may start, in row order. 0 when it names none.
int managedrotation(int t, int out[kMaxRotation]) {
  int n = 0;
  for (int row = 0; row < kRotationSlots; ++row) {
    const int i = rowstarter(t, row);
    bool twice = false;
    for (int k = 0; k < n; ++k) twice = twice || out[k] == i;
    if (i >= 0 && !twice) out[n++] = i;
  }
  return n;
}

// The rotation of a team: the one its computer manager set, else its four
// best starters by endurance, best first.
int rotationof(int t, int out[kMaxRotation]) {
  if (int n = managedrotation(t, out)) return n;
  int n = 0;
  int idx[kPitchers];
  for (int i = 0; i < kPitchers; ++i)
    if (active(t, i, true) && (pitcard(t, i)[newplayer::at::endurance] >> 4) >= 5) idx[n++] = i;
  sortfew(idx, n, [t](int a, int b) { return starterscore(t, a) > starterscore(t, b); });
  if (n > 4) n = 4;
  for (int k = 0; k < n; ++k) out[k] = idx[k];
  return n;
}

// The place in a rotation of n whose turn it is: the rotation turns with
// the club's own games (its season's won and lost games), whichever day
// and slot of the schedule they fall on.
int dueinrotation(int t, int n) {
  if (n <= 0) return 0;
  const long played = long(teamstats[t].won()) + long(teamstats[t].lost());
  return int((played < 0 ? 0 : played) % n);
}

// A player's statistics this season, null when he has none yet.
const playerst* seasonof(int t, const uint8_t* c) { return c[newplayer::at::code] ? FindStats(t, c[newplayer::at::code]) : nullptr; }

void setlineup(int t, const int codes[9], const int pos[9]) {
  for (int i = 0; i < 9; ++i) {
    gamelineup[t][i] = uint8_t(codes[i]);
    currentpositions[t][i] = int8_t(pos[i]);
  }
}

// Builds the team's lineup from its usable batters: the best man at each
// position (scarce positions first), the designated hitter when the rule
// is on, and a batting order by production. 0 when there are too few men.
int buildlineup(int t) {
  const bool dh = dhswitch[t] != 0;
  static const int order[] = {2, 6, 4, 8, 5, 9, 7, 3};
  bool taken[kBatters] = {};
  int chosen[10] = {};  // by position; 0 = DH
  for (int p : order) {
    int best = -1, bestv = -1000000;
    for (int i = 0; i < kBatters; ++i) {
      if (taken[i] || !active(t, i, false) || !usable(batstatus[t][i])) continue;
      int range, errors, arm;
      int plays = defensiverating(t, Slot{'B', uint8_t(i)}, p, range, errors, arm);
      int v = hitting(t, i) + (plays ? 400 + int(defensivevalue(p, range, errors) * 3) : 0);
      if (v > bestv) {
        bestv = v;
        best = i;
      }
    }
    if (best < 0) return 0;
    taken[best] = true;
    chosen[p] = best;
  }
  if (dh) {
    int best = -1;
    for (int i = 0; i < kBatters; ++i)
      if (!taken[i] && active(t, i, false) && usable(batstatus[t][i]) && (best < 0 || hitting(t, i) > hitting(t, best)))
        best = i;
    if (best < 0) return 0;
    taken[best] = true;
    chosen[0] = best;
  }
  // Batting order: the best hitter fourth, then third, second, fifth, first.
  int men[9], n = 0;
  for (int p = dh ? 0 : 2; p <= 9; ++p)
    if (p != 1) men[n++] = p;
  sortfew(men, n, [&](int a, int b) { return hitting(t, chosen[a]) > hitting(t, chosen[b]); });
  static const int slotsbyrank[] = {3, 2, 1, 4, 0, 5, 6, 7, 8};
  int codes[9] = {}, pos[9] = {};
  for (int i = 0; i < 9; ++i) pos[i] = -1;
  for (int r = 0; r < n; ++r) {
    int s = slotsbyrank[r];
    codes[s] = batcard(t, chosen[men[r]])[newplayer::at::code];
    pos[s] = men[r];
  }
  if (!dh) {
    codes[8] = currentpitcher[t];
    pos[8] = 1;
  }
  setlineup(t, codes, pos);
  for (int i = 0; i < kBatters; ++i)
    if (taken[i]) batstatus[t][i] = 'G';
  return 1;
}

// The man who takes position p (0 the designated hitter, 2 to 9) for one
// who cannot play today: the first free man of the preset's depth chart
// for it, else the best free hitter, one who can play the position first.
// -1 when nobody is free.
int replacementfor(int t, int hand, int p) {
  if (const int charted = depthchartpick(t, hand, p); charted >= 0) return charted;
  int best = -1, bestv = -1000000;
  for (int b = 0; b < kBatters; ++b) {
    if (!active(t, b, false) || batstatus[t][b] != 'E') continue;
    int range, errors, arm;
    int plays = defensiverating(t, Slot{'B', uint8_t(b)}, p, range, errors, arm);
    int v = hitting(t, b) + (plays ? 400 : 0);
    if (v > bestv) bestv = v, best = b;
  }
  return best;
}

// League means of the cards, for the computer manager's judgement of a batter.
int leaguemeanproduction = 700;

// A man used ahead of his card's pace this season (a pitcher also while
// his days of rest are not over), as the eligible players window marks
// him for rest.
bool overused(int t, int i, bool pitcher) {
  const uint8_t* c = pitcher ? pitcard(t, i) : batcard(t, i);
  return utilization(t, pitcher ? 1 : 3, c[newplayer::at::code], rd16(c + (pitcher ? newplayer::at::innings : newplayer::at::atBats))) == 1;
}

// Before September a club under the 40/25 method plays with 25 of its
// eligible men: the pitchers first (one already chosen to start, then the
// rotation, then by the card's innings) up to eleven; then the batters:
// the men of the club's preset lineups as long as every position can
// still be covered, for each fielding position still open the man of most
// at-bats who plays it, and the rest by at-bats. The others sit
// as if sent down.
constexpr int kActiveRoster = 25, kActivePitchers = 11;
void fortytwentyfive(int t) {
  int rot[kMaxRotation];
  const int n = rotationof(t, rot);
  auto rank = [&](int i) {
    if (pitchstatus[t][i] == 'G') return 0;
    for (int k = 0; k < n; ++k)
      if (rot[k] == i) return 1 + k;
    return 1 + kMaxRotation;
  };
  int p[kPitchers], np = 0;
  for (int i = 0; i < kPitchers; ++i)
    if (active(t, i, true) && usable(pitchstatus[t][i])) p[np++] = i;
  sortfew(p, np, [&](int a, int b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return rd16(pitcard(t, a) + newplayer::at::innings) > rd16(pitcard(t, b) + newplayer::at::innings);
  });
  for (int k = kActivePitchers; k < np; ++k) pitchstatus[t][p[k]] = 'I';
  const int batters = kActiveRoster - (np < kActivePitchers ? np : kActivePitchers);
  int b[kBatters], nb = 0;
  for (int i = 0; i < kBatters; ++i)
    if (active(t, i, false) && usable(batstatus[t][i])) b[nb++] = i;
  sortfew(b, nb, [t](int x, int y) { return rd16(batcard(t, x) + newplayer::at::atBats) > rd16(batcard(t, y) + newplayer::at::atBats); });
  bool kept[kBatters] = {};
  int keep = 0;
  // Fielding positions no kept man plays.
  auto uncovered = [&] {
    int open = 0;
    for (int pos = 2; pos <= 9; ++pos) {
      bool covered = false;
      for (int k = 0; k < nb && !covered; ++k) {
        int range, errors, arm;
        covered = kept[b[k]] && defensiverating(t, Slot{'B', uint8_t(b[k])}, pos, range, errors, arm);
      }
      open += !covered;
    }
    return open;
  };
  // The men of the club's lineups against either hand, with and without
  // the designated hitter, while room stays for a man at each position
  // they leave open.
  for (int preset = 0; preset < 4; ++preset)
    for (int s = 0; s < 9; ++s)
      for (int k = 0; k < nb; ++k) {
        if (kept[b[k]] || batcard(t, b[k])[newplayer::at::code] != teamctrl[t].presetCode(preset, s)) continue;
        kept[b[k]] = true;
        if (keep + 1 + uncovered() > batters) kept[b[k]] = false;
        else ++keep;
      }
  for (int pos = 2; pos <= 9 && keep < batters; ++pos) {
    bool covered = false;
    for (int k = 0; k < nb && !covered; ++k) {
      int range, errors, arm;
      covered = kept[b[k]] && defensiverating(t, Slot{'B', uint8_t(b[k])}, pos, range, errors, arm);
    }
    for (int k = 0; k < nb && !covered; ++k) {
      int range, errors, arm;
      if (defensiverating(t, Slot{'B', uint8_t(b[k])}, pos, range, errors, arm)) {
        kept[b[k]] = covered = true;
        ++keep;
      }
    }
  }
  for (int k = 0; k < nb && keep < batters; ++k)
    if (!kept[b[k]]) kept[b[k]] = true, ++keep;
  for (int k = 0; k < nb; ++k)
    if (!kept[b[k]]) batstatus[t][b[k]] = 'I';
}

}  // namespace

int tiredfallback(int t, bool starting) {
  if (t < 0 || t > 1 || overuserule() != league::kTryToLimitOveruse) return -1;
  int best = -1, bestrest = 0;
  for (int i = 0; i < kPitchers; ++i) {
    if (!active(t, i, true) || pitchstatus[t][i] != 'J') continue;
    // Tired, not hurt: the rotation's men kept out only by its turn are
    // not called on.
    const playerst* e = seasonof(t, pitcard(t, i));
    if (!e || !e->isPitcher() || e->injuryDays() > 0 || e->daysToNext() == 0) continue;
    if (!starting && (pitcard(t, i)[newplayer::at::endurance] & 15) == 0) continue;
    const int rest = e->daysToNext();
    if (best < 0 || rest < bestrest || (rest == bestrest && starting && starterscore(t, i) > starterscore(t, best)))
      best = i, bestrest = rest;
  }
  return best;
}

int lastresortpitcher(int t) {
  if (t < 0 || t > 1) return -1;
  int best = -1, bestscore = -1;
  for (const char wanted : {'E', 'J'}) {
    for (int i = 0; i < totpitch[t] && i < kPitchers; ++i) {
      const uint8_t* c = pitcard(t, i);
      if (!c[newplayer::at::code] || !active(t, i, true) || pitchstatus[t][i] != wanted) continue;
      const playerst* e = seasonof(t, c);
      if (e && e->injuryDays() > 0) continue;
      const int score = (c[newplayer::at::endurance] & 15) * 16 + (c[newplayer::at::endurance] >> 4);
      if (score > bestscore) best = i, bestscore = score;
    }
    if (best >= 0) return best;
  }
  return -1;
}

int meanproduction() { return leaguemeanproduction; }

}  // namespace eng

using namespace eng;

extern "C" {

DOVO_API int eligbat(int team, int /*flag*/) {
  if (team < 0 || team > 1) return 0;
  int n = 0;
  for (int i = 0; i < kBatters; ++i) n += active(team, i, false) && usable(batstatus[team][i]);
  return n;
}

DOVO_API int eligpitch(int team, int /*flag*/) {
  if (team < 0 || team > 1) return 0;
  int n = 0;
  for (int i = 0; i < kPitchers; ++i) n += active(team, i, true) && usable(pitchstatus[team][i]);
  return n;
}

// 0 (with a message) when the eligible batters cannot cover every fielding
// position.
DOVO_API int fringecheck(int team, int /*flag*/) {
  if (team < 0 || team > 1) return 0;
  static const char* names[] = {"", "", "catcher", "first base", "second base", "third base", "shortstop",
                                "left field", "center field", "right field"};
  for (int p = 2; p <= 9; ++p) {
    bool covered = false;
    for (int i = 0; i < kBatters && !covered; ++i) {
      if (!active(team, i, false) || !usable(batstatus[team][i])) continue;
      int range, errors, arm;
      covered = defensiverating(team, Slot{'B', uint8_t(i)}, p, range, errors, arm);
    }
    if (!covered) {
      char text[120];
      snprintf(text, sizeof text, "%s has no eligible player who can play %s.",
               clubname(team), names[p]);
      errormessage(text);
      return 0;
    }
  }
  return 1;
}

// The starter of a game: the one the computer manager named for it; else
// the rotation's man due today; when he cannot start, the spot starter,
// then the long man (each unless he is to relieve only); then the rest of
// the rotation in turn and the best rested starter of the staff; when
// nobody is rested, the least tired as the league's overusage rule allows.
DOVO_API int computerselectstarter(int team) {
  if (team < 0 || team > 1) return -1;
  if (int named = schedulestarter(team); named >= 0) return named;
  int rot[kMaxRotation];
  const int n = rotationof(team, rot);
  const int due = dueinrotation(team, n);
  // Extra starts: the rotation's first man takes the turn of another one
  // game short of his rest, when nothing but his rest or the turn keeps
  // him out.
  if (extrastarts() && n >= 4 && due != 0 && pitchstatus[team][rot[0]] != 'I') {
    const playerst* e = seasonof(team, pitcard(team, rot[0]));
    if (!e || (e->injuryDays() == 0 && (!e->isPitcher() || e->daysToNext() <= 1))) return rot[0];
  }
  if (n && usable(pitchstatus[team][rot[due]])) return rot[due];
  int managed[kMaxRotation];
  if (managedrotation(team, managed)) {
    for (int row : {kSpotStarter, kLongMan})
      if (int i = rowstarter(team, row); i >= 0 && usable(pitchstatus[team][i])) return i;
  }
  for (int k = 1; k < n; ++k) {
    int i = rot[(due + k) % n];
    if (usable(pitchstatus[team][i])) return i;
  }
  int best = -1;
  for (int i = 0; i < kPitchers; ++i)
    if (active(team, i, true) && usable(pitchstatus[team][i]) && (best < 0 || starterscore(team, i) > starterscore(team, best)))
      best = i;
  return best >= 0 ? best : tiredfallback(team, true);
}

// The host's rotation table holds the first four of the rotation and the
// place (from 1) of the man due; a fifth starter is not listed there.
DOVO_API void loadrotation(int side, int /*day*/, int /*game*/) {
  if (side < 0 || side > 1) return;
  int rot[kMaxRotation];
  const int n = rotationof(side, rot);
  memset(rotation[side], 0, sizeof rotation[side]);
  for (int k = 0; k < n && k < 4; ++k) rotation[side][1 + k] = pitcard(side, rot[k])[newplayer::at::code];
  rotation[side][0] = uint8_t(n ? 1 + dueinrotation(side, n) : 0);
}

// The starter and the lineup of a team, made by the computer.
DOVO_API int autolineups(int team) {
  if (team < 0 || team > 1) return 0;
  if (!currentpitcher[team]) {
    int s = computerselectstarter(team);
    if (s < 0) return 0;
    currentpitcher[team] = pitcard(team, s)[newplayer::at::code];
    pitchstatus[team][s] = 'G';
  }
  return buildlineup(team);
}

// 0 when the team's starter throws left-handed, 1 right-handed.
DOVO_API int getpitcherside(int team) {
  if (team < 0 || team > 1) return 1;
  Slot s = findcode(team, currentpitcher[team]);
  if (s.kind != 'P') {
    buildslots();
    s = findcode(team, currentpitcher[team]);
  }
  return s.kind == 'P' && (pitcard(team, s.index)[newplayer::at::throwsHold] & 0x80) ? 0 : 1;
}

// The weather of the coming game from the month and the time of day; the
// text is left in tempmsg.
DOVO_API void computeweather(void) {
  uint8_t* w = raw(weather);
  int prev = host_set_random_stream(HOST_RANDOM_OTHER);
  int monthclass = w[2] > 5 ? 5 : w[2];
  int base = 52 + monthclass * 6 - (w[1] ? 8 : 0);
  int temperature = base + randomly(15) - 8;
  static const char* skies[] = {"clear", "partly cloudy", "overcast", "windy"};
  const char* sky = skies[randomly(4) - 1];
  host_set_random_stream(prev);
  snprintf(tempmsg, kTempMsgSize, "%d degrees, %s", temperature, sky);
  w[0] = 1;
  // The park's singles and home run ranges, left and right.
  memcpy(w + weatherrec::at::parkBytes, raw(ballpark) + bpark::at::leftSingles, 4);
  memcpy(w + 7, tempmsg, strnlen(tempmsg, 24));
  w[7 + strnlen(tempmsg, 24)] = 0;
}

DOVO_API void clearlineups(int vs, int hs) {
  for (int t = 0; t < 2; ++t) {
    if (!(t ? vs : hs)) continue;
    memset(gamelineup[t], 0, sizeof gamelineup[t]);
    memset(currentpositions[t], -1, sizeof currentpositions[t]);
    currentpitcher[t] = 0;
  }
}

// Who may not play today: a player with injury days left is out; a
// pitcher whose days to his next game are not over rests (unless the
// league ignores overusage), and so do the rotation's starters whose turn
// it is not. The starter the computer manager named for this game is not
// rested: it is his day (an injury still keeps him out).
DOVO_API void markinjuriesandrest(int vs, int hs) {
  // The league's overusage rule: fully controlled, a man used ahead of his
  // pace sits as well; ignored, days of rest do not keep a pitcher out.
  const league::OveruseRule rule = overuserule();
  const bool strict = rule == league::kFullyControlOveruse;
  for (int t = 0; t < 2; ++t) {
    if (!(t ? vs : hs)) continue;
    const int named = namedstarter(t);
    auto out = [](char& status) {
      if (usable(status)) status = 'J';
    };
    int rot[kMaxRotation];
    const int n = rotationof(t, rot);
    for (int k = 0; k < n; ++k)
      if (k != dueinrotation(t, n) && rot[k] != named && pitchstatus[t][rot[k]] == 'E') pitchstatus[t][rot[k]] = 'J';
    for (int i = 0; i < kBatters; ++i) {
      const playerst* e = seasonof(t, batcard(t, i));
      if ((e && e->injuryDays() > 0) || (strict && active(t, i, false) && overused(t, i, false))) out(batstatus[t][i]);
    }
    for (int i = 0; i < kPitchers; ++i) {
      const playerst* e = seasonof(t, pitcard(t, i));
      const bool resting = i != named && e && e->isPitcher() && e->daysToNext() > 0 && rule != league::kIgnoreOveruse;
      if ((e && e->injuryDays() > 0) || resting || (strict && i != named && active(t, i, true) && overused(t, i, true)))
        out(pitchstatus[t][i]);
    }
  }
}

// The club's minor leaguers sit, as the league's "Minor Leaguers" says:
// not when they may play, and under the 40/25 method only before
// September (month 9).
DOVO_API void markminorsineligible(int month, int vs, int hs) {
  const int rule = optb(opt::at::rosterMode);
  if (rule == league::kMinorsEligible || (rule == league::kFortyTwentyFive && month >= 9)) return;
  for (int t = 0; t < 2; ++t) {
    if (!(t ? vs : hs)) continue;
    for (int i = 0; i < kBatters; ++i) {
      int code = getminor(t, i);
      if (!code) continue;
      for (int b = 0; b < kBatters; ++b)
        if (batcard(t, b)[newplayer::at::code] == code) batstatus[t][b] = 'I';
      for (int p = 0; p < kPitchers; ++p)
        if (pitcard(t, p)[newplayer::at::code] == code) pitchstatus[t][p] = 'I';
    }
  }
}

// Keeps the eligible players within the limits: 25 batters, 15 pitchers
// (the best by their card's playing time).
DOVO_API void computerpickeligibles(int vs, int hs) {
  for (int t = 0; t < 2; ++t) {
    if (!(t ? vs : hs)) continue;
    int b[kBatters], nb = 0, p[kPitchers], np = 0;
    for (int i = 0; i < kBatters; ++i)
      if (active(t, i, false) && batstatus[t][i] == 'E') b[nb++] = i;
    for (int i = 0; i < kPitchers; ++i)
      if (active(t, i, true) && pitchstatus[t][i] == 'E') p[np++] = i;
    sortfew(b, nb, [t](int x, int y) { return rd16(batcard(t, x) + newplayer::at::atBats) > rd16(batcard(t, y) + newplayer::at::atBats); });
    sortfew(p, np, [t](int x, int y) { return rd16(pitcard(t, x) + newplayer::at::innings) > rd16(pitcard(t, y) + newplayer::at::innings); });
    for (int k = 25; k < nb; ++k) batstatus[t][b[k]] = 'I';
    for (int k = 15; k < np; ++k) pitchstatus[t][p[k]] = 'I';
  }
}

// In a game of the league's season under the 40/25 method, before
// September (month 9) the club keeps 25 men. Then gives back players whom
// the limits do not require to sit: a team keeps at least nine batters and
// five pitchers when it has them.
DOVO_API void computerpickineligibles(int month, int vs, int hs) {
  const bool fortytwentyfivemen =
      optb(opt::at::rosterMode) == league::kFortyTwentyFive && optb(opt::at::leagueGame) == 1 && month < 9;
  for (int t = 0; t < 2; ++t) {
    if (!(t ? vs : hs)) continue;
    if (fortytwentyfivemen) fortytwentyfive(t);
    for (int i = 0; i < kBatters && eligbat(t, 1) < 9; ++i)
      if (active(t, i, false) && batstatus[t][i] == 'I') batstatus[t][i] = 'E';
    for (int i = 0; i < kPitchers && eligpitch(t, 1) < 5; ++i)
      if (active(t, i, true) && pitchstatus[t][i] == 'I') pitchstatus[t][i] = 'E';
  }
}

DOVO_API void clearcounters(int visitors, int home) {
  for (int t = 0; t < 2; ++t) {
    if (!(t ? visitors : home)) continue;
    memset(raw(pitches[t]), 0, sizeof pitches[t]);
    memset(raw(endure[t]), 0, sizeof endure[t]);
  }
}

DOVO_API int16_t isstretchdrive(void) { return mm >= 9 ? 1 : 0; }

DOVO_API void resetgamestatus(int team) {
  if (team < 0 || team > 1) return;
  for (int i = 0; i < kBatters; ++i)
    if (batstatus[team][i] == 'G' || batstatus[team][i] == 'X' || batstatus[team][i] == '*') batstatus[team][i] = 'E';
  for (int i = 0; i < kPitchers; ++i)
    if (pitchstatus[team][i] == 'G' || pitchstatus[team][i] == 'X' || pitchstatus[team][i] == '*') pitchstatus[team][i] = 'E';
  if (currentpitcher[team]) {
    Slot s = findcode(team, currentpitcher[team]);
    if (s.kind != 'P') {
      buildslots();
      s = findcode(team, currentpitcher[team]);
    }
    if (s.kind == 'P') pitchstatus[team][s.index] = 'G';
  }
}

// The team's preset lineup for the opposing starter's hand (presets 0 and 1
// against right- and left-handers, 2 and 3 the same with the designated
// hitter). In a game without the designated hitter the day's pitcher takes
// the preset's pitcher slot, else its DH slot, as the lineup window reads a
// preset. A preset man who cannot play today (hurt, resting, sent down or
// gone) leaves only his own slot: the others keep theirs, and his goes to
// the first free man of the preset's depth chart at its position, else to
// the best free man there. -1 when the preset is empty or a slot cannot be
// filled.
DOVO_API int usepresetlineup(int team, int hand, int /*balance*/) {
  if (team < 0 || team > 1) return -1;
  int preset = (dhswitch[team] ? 2 : 0) + (hand == 0 ? 1 : 0);
  const uint8_t* c = ctrlrec(team);
  uint8_t read[9];
  int8_t places[9];
  for (int i = 0; i < 9; ++i) {
    read[i] = c[teamctrl_rec::presetLineupAt(preset, i)];
    places[i] = int8_t(c[teamctrl_rec::presetPositionAt(preset, i)]);
    // Nobody at position 0 is an empty slot, not a designated hitter.
    if (read[i] == 0 && places[i] == 0) places[i] = -1;
  }
  if (!dhswitch[team]) insertpitcherinlineup(read, places, currentpitcher[team], -1);
  int codes[9], pos[9];
  bool out[9] = {};
  for (int i = 0; i < 9; ++i) {
    codes[i] = read[i];
    pos[i] = places[i];
    if (!codes[i]) return -1;
    Slot s = findcode(team, codes[i]);
    out[i] = pos[i] != 1 && (s.kind != 'B' || !usable(batstatus[team][s.index]));
  }
  // The men who play first, so that no filled slot takes one of them.
  for (int i = 0; i < 9; ++i) {
    Slot s = findcode(team, codes[i]);
    if (!out[i] && s.kind == 'B') batstatus[team][s.index] = 'G';
  }
  for (int i = 0; i < 9; ++i) {
    if (!out[i]) continue;
    const int b = replacementfor(team, hand, pos[i]);
    if (b < 0) {
      resetgamestatus(team);
      return -1;
    }
    codes[i] = batcard(team, b)[newplayer::at::code];
    batstatus[team][b] = 'G';
  }
  setlineup(team, codes, pos);
  return preset;
}

// 1 when the lineup holds each position once; otherwise the computer makes
// one.
DOVO_API int checkthatpositionsexist(int team, int preset) {
  if (team < 0 || team > 1) return 0;
  buildslots();
  if (preset >= 0 && editlineup(team, dhswitch[team], 4)) return 1;
  resetgamestatus(team);
  return buildlineup(team);
}

// Regulars below the club's "Rest Below" share of playing time sit, and
// those its "Platoon Above" keeps out against this starter's hand, unless
// the preset's no-rest list names them.
DOVO_API void restlineupplayers(int team, int hand) {
  restregulars(team, hand);
  platoonregulars(team, hand);
}

// Replaces lineup men who may not play today with the first free man of
// the position's depth chart, else the best eligible man at the position.
DOVO_API void replacelineupplayers(int team, int hand) {
  if (team < 0 || team > 1) return;
  for (int i = 0; i < 9; ++i) {
    Slot s = findcode(team, gamelineup[team][i]);
    if (s.kind == 'P' || (s.kind == 'B' && usable(batstatus[team][s.index]))) continue;
    const int best = replacementfor(team, hand, currentpositions[team][i]);
    if (best < 0) continue;
    gamelineup[team][i] = batcard(team, best)[newplayer::at::code];
    batstatus[team][best] = 'G';
  }
}

DOVO_API void determineleaguemeans(void) {
  long total = 0, n = 0;
  for (int t = 0; t < 2; ++t)
    for (int i = 0; i < kBatters; ++i)
      if (active(t, i, false) && rd16(batcard(t, i) + newplayer::at::atBats) >= 100) {
        total += hitting(t, i);
        ++n;
      }
  leaguemeanproduction = n ? int(total / n) : 700;
}

DOVO_API void inithighlight(void) { scoreboard.clear(); }

}  // extern "C"
