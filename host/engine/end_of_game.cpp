// The end of a game: the game's lines added into the players', teams' and
// league's statistics and written, the box score and the play account
// through printit, the schedule day marked played, the save file erased.
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <string>
#include <vector>

#include "host/engine/call_log.h"
#include "host/engine/engine_internal.h"
#include "host/game_results.h"
#include "host/report_lines.h"
#include "host/subset_stats.h"
#include "host/internal.h"
#include "host/league_io.h"

namespace eng {

std::vector<TradedChange> tradedchanges;

// Whether the other club's starting pitcher throws left-handed: a batter's
// game goes into his lines against left- or right-handers by it.
bool facedlefty(int t) {
  int s = game.starter[1 - t];
  if (s < 0 || s >= kPitchers) return false;
  return (pitcard(1 - t, s)[newplayer::at::throwsHold] & 0x80) != 0;
}

namespace {

// The statistics record of a player, made from his card when the block has
// none yet (the last two slots are the club's totals, never a player's).
playerst* entryfor(int t, const uint8_t* card) {
  int code = card[newplayer::at::code];
  if (playerst* e = FindStats(t, code)) return e;
  statblock& s = playerstats[t];
  int n = s.count();
  if (n >= statblock::kPlayers) return nullptr;
  playerst* e = s.entry(n);
  host::start_stats(*e, *reinterpret_cast<const newplayer*>(card));
  s.setCount(n + 1);
  statcardno[t][n] = uint8_t(code);
  return e;
}

int atleast0(int v) { return v < 0 ? 0 : v; }

// The club's day is over: its players' injury days and its pitchers' days
// to their next game count down by one (a day off counts them down too).
void passday(int t) {
  statblock& s = playerstats[t];
  for (int i = 0; i < s.count() && i < statblock::kPlayers; ++i) {
    playerst& e = *s.entry(i);
    if (e.injuryDays() > 0) e.set_injuryDays(uint8_t(e.injuryDays() - 1));
    if (e.isPitcher() && e.daysToNext() > 0) e.set_daysToNext(uint8_t(e.daysToNext() - 1));
  }
}

// A starter sits the three days after his start, so that a rotation of
// four finds him ready on his next turn.
constexpr int kStarterRest = 3;
// A reliever who pitched three days running sits the next.
constexpr int kReliefDaysRunning = 3;

// How many days a pitcher who pitched today sits before he may pitch
// again. A reliever sits one day when he faced at least half the batters
// his card lets him face in relief (three more than his relief
// endurance), two when he faced them all; and one at least after his
// third day running.
int restdays(const PitLine& p, const uint8_t* card, int daysrunning) {
  if (p.gs) return kStarterRest;
  const int allowed = 3 + (card[newplayer::at::endurance] & 15);
  int days = 2 * p.bf >= allowed ? 1 : 0;
  if (p.bf >= allowed) days = 2;
  if (days == 0 && daysrunning >= kReliefDaysRunning) days = 1;
  return days;
}

// The rest the club's pitchers need after the day: the days until the
// next game of each who pitched, his days running counted on; a pitcher
// who did not pitch starts his count again.
void setrest(int t) {
  for (int i = 0; i < kPitchers; ++i) {
    const uint8_t* c = pitcard(t, i);
    if (!c[newplayer::at::code]) continue;
    playerst* e = FindStats(t, c[newplayer::at::code]);
    if (!e || !e->isPitcher()) continue;
    const PitLine& p = game.pit[t][i];
    if (!p.used) {
      e->set_consecutiveGames(0);
      continue;
    }
    const int running = e->consecutiveGames() < 255 ? e->consecutiveGames() + 1 : 255;
    e->set_consecutiveGames(uint8_t(running));
    const int days = restdays(p, c, running);
    if (days > e->daysToNext()) e->set_daysToNext(uint8_t(days));
  }
}

// A batter's game: his lines against the hand of the starter he faced,
// his home runs at home or on the road.
void addbatting(playerst& e, const BatLine& l, bool left, bool home) {
  if (left) {
    e.set_atBatsVsL(e.atBatsVsL() + l.ab);
    e.set_hitsVsL(e.hitsVsL() + l.h);
    e.set_doublesVsL(e.doublesVsL() + l.d2);
    e.set_triplesVsL(e.triplesVsL() + l.d3);
    e.set_homeRunsVsL(e.homeRunsVsL() + l.hr);
    e.set_rbiVsL(e.rbiVsL() + l.rbi);
    e.set_walksVsL(e.walksVsL() + l.bb);
    e.set_strikeoutsVsL(e.strikeoutsVsL() + l.k);
    e.set_intentionalVsL(e.intentionalVsL() + l.ibb);
    e.set_pinchHitsVsL(e.pinchHitsVsL() + l.ph);
    e.set_pinchAtBatsVsL(e.pinchAtBatsVsL() + l.phab);
    e.set_pinchHomeRunsVsL(e.pinchHomeRunsVsL() + l.phr);
  } else {
    e.set_atBatsVsR(e.atBatsVsR() + l.ab);
    e.set_hitsVsR(e.hitsVsR() + l.h);
    e.set_doublesVsR(e.doublesVsR() + l.d2);
    e.set_triplesVsR(e.triplesVsR() + l.d3);
    e.set_homeRunsVsR(e.homeRunsVsR() + l.hr);
    e.set_rbiVsR(e.rbiVsR() + l.rbi);
    e.set_walksVsR(e.walksVsR() + l.bb);
    e.set_strikeoutsVsR(e.strikeoutsVsR() + l.k);
    e.set_intentionalVsR(e.intentionalVsR() + l.ibb);
    e.set_pinchHitsVsR(e.pinchHitsVsR() + l.ph);
    e.set_pinchAtBatsVsR(e.pinchAtBatsVsR() + l.phab);
    e.set_pinchHomeRunsVsR(e.pinchHomeRunsVsR() + l.phr);
  }
  if (home) e.set_homeRunsAtHome(e.homeRunsAtHome() + l.hr);
  else e.set_homeRunsOnRoad(e.homeRunsOnRoad() + l.hr);
  e.set_grandSlams(e.grandSlams() + l.slams);
  e.set_runs(e.runs() + l.r);
  e.set_steals(e.steals() + l.sb);
  e.set_caughtStealing(e.caughtStealing() + l.cs);
  e.set_sacHits(e.sacHits() + l.sh);
  e.set_sacFlies(e.sacFlies() + l.sf);
  e.set_hitByPitch(e.hitByPitch() + l.hbp);
  e.set_gidp(e.gidp() + l.gidp);
  e.set_errors(e.errors() + l.e);
}

// A pitcher's own batting.
void addpitcherbatting(playerst& e, const BatLine& l) {
  e.set_pitcherAtBats(e.pitcherAtBats() + l.ab);
  e.set_pitcherHits(e.pitcherHits() + l.h);
  e.set_pitcherHomeRuns(e.pitcherHomeRuns() + l.hr);
  e.set_pitcherSacrifices(e.pitcherSacrifices() + l.sh);
  e.set_pitErrors(e.pitErrors() + l.e);
}

// A pitcher's opponents' line by the batters' hands: the left-handed
// batters' as counted, the rest against right-handers; the home runs he
// gave up at home or on the road.
void addpitching(playerst& e, const PitLine& l, bool complete, bool home) {
  e.set_starts(e.starts() + l.gs);
  e.set_runSupport(int16_t(e.runSupport() + l.support));
  if (home) e.set_pitHomeRunsAtHome(uint8_t(e.pitHomeRunsAtHome() + l.hr));
  else e.set_pitHomeRunsOnRoad(uint8_t(e.pitHomeRunsOnRoad() + l.hr));
  e.set_completeGames(e.completeGames() + (complete ? 1 : 0));
  e.set_gamesFinished(e.gamesFinished() + (l.finished && !l.gs ? 1 : 0));
  e.set_shutouts(e.shutouts() + (complete && l.r == 0 ? 1 : 0));
  e.set_won(e.won() + l.w);
  e.set_lost(e.lost() + l.l);
  e.set_saves(e.saves() + l.sv);
  // A save situation he came into: saved or let go.
  e.set_saveOpportunities(e.saveOpportunities() + (l.sv || l.blown ? 1 : 0));
  e.set_inheritedRunners(uint8_t(e.inheritedRunners() + l.ir));
  e.set_inheritedScoring(uint8_t(e.inheritedScoring() + l.isp));
  e.set_inheritedScored(uint8_t(e.inheritedScored() + l.irs));
  e.set_pitStealsAgainst(uint8_t(e.pitStealsAgainst() + l.sba));
  e.set_pitCaughtAgainst(uint8_t(e.pitCaughtAgainst() + l.csa));
  int thirds = e.thirds() + l.outs % 3;
  e.set_innings(e.innings() + l.outs / 3 + thirds / 3);
  e.set_thirds(thirds % 3);
  e.set_runsAllowed(e.runsAllowed() + l.r);
  e.set_earnedRuns(e.earnedRuns() + l.er);
  const uint16_t* left = l.left;
  e.set_pitAtBatsVsL(e.pitAtBatsVsL() + left[tlp::kAtBats]);
  e.set_pitHitsVsL(e.pitHitsVsL() + left[tlp::kHits]);
  e.set_pitHomeRunsVsL(e.pitHomeRunsVsL() + left[tlp::kHomeRuns]);
  e.set_pitWalksVsL(e.pitWalksVsL() + left[tlp::kWalks]);
  e.set_pitIntentionalVsL(e.pitIntentionalVsL() + left[tlp::kIntentional]);
  e.set_pitStrikeoutsVsL(e.pitStrikeoutsVsL() + left[tlp::kStrikeouts]);
  e.set_pitOtherVsL(e.pitOtherVsL() + left[tlp::kOther]);
  e.set_pitDoublesVsL(e.pitDoublesVsL() + left[tlp::kDoubles]);
  e.set_pitTriplesVsL(e.pitTriplesVsL() + left[tlp::kTriples]);
  e.set_pitAtBatsVsR(e.pitAtBatsVsR() + atleast0(l.bf - l.bb - l.hbp - left[tlp::kAtBats]));
  e.set_pitHitsVsR(e.pitHitsVsR() + l.h - left[tlp::kHits]);
  e.set_pitHomeRunsVsR(e.pitHomeRunsVsR() + l.hr - left[tlp::kHomeRuns]);
  e.set_pitWalksVsR(e.pitWalksVsR() + l.bb - left[tlp::kWalks]);
  e.set_pitIntentionalVsR(e.pitIntentionalVsR() + l.ibb - left[tlp::kIntentional]);
  e.set_pitStrikeoutsVsR(e.pitStrikeoutsVsR() + l.k - left[tlp::kStrikeouts]);
  e.set_pitOtherVsR(e.pitOtherVsR() + l.hbp - left[tlp::kOther]);
  e.set_pitDoublesVsR(e.pitDoublesVsR() + l.d2 - left[tlp::kDoubles]);
  e.set_pitTriplesVsR(e.pitTriplesVsR() + l.d3 - left[tlp::kTriples]);
  e.set_wildPitches(e.wildPitches() + l.wp);
  e.set_balks(e.balks() + l.bk);
}

// His hitting streak: a game with a hit adds to it, a game with at-bats and
// none ends it; a game without an at-bat (walks, sacrifices) leaves it.
void addstreak(playerst& e, const BatLine& l) {
  if (l.h) {
    const int now = e.currentStreak() < 255 ? e.currentStreak() + 1 : 255;
    e.set_currentStreak(uint8_t(now));
    if (now > e.longStreak()) e.set_longStreak(uint8_t(now));
  } else if (l.ab) {
    e.set_currentStreak(0);
  }
}

bool played(const BatLine& l) { return l.pa || l.r || l.e; }

// Whether a man took a position in the field.
bool fielded(int t, Slot s) {
  for (int p = 1; p <= 9; ++p)
    if (const FieldLine* f = fieldline(t, s, p); f && f->played) return true;
  return false;
}

// A batter's chances of the fielding chart and the outs he made of them,
// at any position and at his own; as a catcher, the steals against him
// and his passed balls.
void addfieldingchances(playerst& e, int t, Slot s, const BatLine& l) {
  for (int p = 1; p <= 9; ++p) {
    const FieldLine* f = fieldline(t, s, p);
    if (!f) continue;
    e.set_totalChances(int16_t(e.totalChances() + f->chances));
    e.set_totalOuts(int16_t(e.totalOuts() + f->chanceouts));
    if (p == e.position()) {
      e.set_primaryChances(int16_t(e.primaryChances() + f->chances));
      e.set_primaryOuts(int16_t(e.primaryOuts() + f->chanceouts));
    }
  }
  e.set_stealsAgainst(uint8_t(e.stealsAgainst() + l.sba));
  e.set_caughtAgainst(uint8_t(e.caughtAgainst() + l.csa));
  e.set_passedBalls(uint8_t(e.passedBalls() + l.pb));
}

// The game in club t's season record: results, streaks, the last ten,
// runs and hits by game, and the club's totals (its batting in `sum`).
void addteamgame(teamst& ts, int t, const BatLine& sum, int earned) {
  const int runs = totrun[t], against = totrun[1 - t];
  const bool won = runs > against, home = t == 0, extra = inning > 9, byone = runs - against == 1 || against - runs == 1;
  const int games = ts.gamesPlayed();
  if (won) {
    ts.set_won(ts.won() + 1);
    if (home) ts.set_wonHome(ts.wonHome() + 1);
    else ts.set_wonRoad(ts.wonRoad() + 1);
    if (facedlefty(t)) ts.set_wonVsLeft(ts.wonVsLeft() + 1);
    else ts.set_wonVsRight(ts.wonVsRight() + 1);
    if (extra) ts.set_wonExtra(ts.wonExtra() + 1);
    if (byone) ts.set_wonByOne(ts.wonByOne() + 1);
    ts.set_winStreak(ts.winStreak() + 1);
    ts.set_lossStreak(0);
    if (ts.winStreak() > ts.longWinStreak()) ts.set_longWinStreak(ts.winStreak());
  } else {
    ts.set_lost(ts.lost() + 1);
    if (home) ts.set_lostHome(ts.lostHome() + 1);
    else ts.set_lostRoad(ts.lostRoad() + 1);
    if (facedlefty(t)) ts.set_lostVsLeft(ts.lostVsLeft() + 1);
    else ts.set_lostVsRight(ts.lostVsRight() + 1);
    if (extra) ts.set_lostExtra(ts.lostExtra() + 1);
    if (byone) ts.set_lostByOne(ts.lostByOne() + 1);
    ts.set_lossStreak(ts.lossStreak() + 1);
    ts.set_winStreak(0);
    if (ts.lossStreak() > ts.longLossStreak()) ts.set_longLossStreak(ts.lossStreak());
  }
  // The last ten results, the most recent last.
  const int kept = games < 10 ? games : 9;
  if (games >= 10)
    for (int k = 0; k < 9; ++k) ts.set_lastTen(k, ts.lastTen(k + 1));
  ts.set_lastTen(kept, won ? 1 : 0);
  const int hits = tothit[t], hitsagainst = tothit[1 - t];
  if (runs > ts.mostRuns()) ts.set_mostRuns(runs);
  if (against > ts.oppMostRuns()) ts.set_oppMostRuns(against);
  if (hits > ts.mostHits()) ts.set_mostHits(hits);
  if (hitsagainst > ts.oppMostHits()) ts.set_oppMostHits(hitsagainst);
  if (games == 0 || hits < ts.leastHits()) ts.set_leastHits(hits);
  if (games == 0 || hitsagainst < ts.oppLeastHits()) ts.set_oppLeastHits(hitsagainst);
  ts.set_runsGames(runs > 10 ? 10 : runs, ts.runsGames(runs > 10 ? 10 : runs) + 1);
  ts.set_oppRunsGames(against > 10 ? 10 : against, ts.oppRunsGames(against > 10 ? 10 : against) + 1);
  ts.set_gamesPlayed(games + 1);
  if (against == 0) {
    ts.set_shutouts(ts.shutouts() + 1);
    // A shutout no pitcher completed is the staff's: the club's shutouts
    // are its pitchers' and these.
    bool completed = false;
    for (int i = 0; i < kPitchers; ++i) {
      const PitLine& p = game.pit[t][i];
      completed = completed || (p.used && p.gs && p.finished);
    }
    if (!completed) ts.set_combinedShutouts(ts.combinedShutouts() + 1);
  }
  ts.set_runsAllowed(ts.runsAllowed() + against);
  ts.set_earnedRuns(ts.earnedRuns() + earned);
  ts.set_runs(ts.runs() + runs);
  // The club's batting against the starter's hand, as its players' lines.
  const bool left = facedlefty(t);
  ts.addBatting(left, tlb::kAtBats, sum.ab);
  ts.addBatting(left, tlb::kHits, hits);
  ts.addBatting(left, tlb::kDoubles, sum.d2);
  ts.addBatting(left, tlb::kTriples, sum.d3);
  ts.addBatting(left, tlb::kHomeRuns, sum.hr);
  ts.addBatting(left, tlb::kRbi, sum.rbi);
  ts.addBatting(left, tlb::kWalks, sum.bb);
  ts.addBatting(left, tlb::kIntentional, sum.ibb);
  ts.addBatting(left, tlb::kStrikeouts, sum.k);
  ts.addBatting(left, tlb::kPinchHits, sum.ph);
  ts.addBatting(left, tlb::kPinchAtBats, sum.phab);
  ts.addBatting(left, tlb::kPinchHomeRuns, sum.phr);
  ts.set_stolenBases(ts.stolenBases() + sum.sb);
  ts.set_caughtStealing(ts.caughtStealing() + sum.cs);
  // Runners left, double and triple plays turned, both ways; the steals
  // the club's pitchers allowed.
  ts.set_leftOnBase(int16_t(ts.leftOnBase() + game.leftonbase[t]));
  ts.set_oppLeftOnBase(int16_t(ts.oppLeftOnBase() + game.leftonbase[1 - t]));
  ts.set_doublePlays(int16_t(ts.doublePlays() + game.doubleplays[t]));
  ts.set_oppDoublePlays(int16_t(ts.oppDoublePlays() + game.doubleplays[1 - t]));
  ts.set_triplePlays(uint8_t(ts.triplePlays() + game.tripleplays[t]));
  ts.set_oppTriplePlays(uint8_t(ts.oppTriplePlays() + game.tripleplays[1 - t]));
  ts.set_errorsMade(ts.errorsMade() + toterror[t]);
  ts.set_sacFlies(ts.sacFlies() + sum.sf);
  ts.set_sacHits(ts.sacHits() + sum.sh);
  ts.set_hitByPitch(ts.hitByPitch() + sum.hbp);
  // Its pitching: the opponents' line by the batters' hands, as in the
  // pitchers' own records.
  int outsPitched = ts.innings() * 3 + ts.thirds();
  for (int i = 0; i < kPitchers; ++i) {
    const PitLine& p = game.pit[t][i];
    if (!p.used) continue;
    outsPitched += p.outs;
    const int whole[tlp::kCount] = {p.bf > p.bb + p.hbp ? p.bf - p.bb - p.hbp : 0, p.h, p.hr, p.bb, p.ibb, p.k,
                                    p.hbp, p.d2, p.d3};
    for (int k = 0; k < tlp::kCount; ++k) {
      ts.addPitching(true, k, p.left[k]);
      ts.addPitching(false, k, atleast0(whole[k] - p.left[k]));
    }
    if (p.gs && p.finished) ts.set_completeGames(ts.completeGames() + 1);
    if (p.sv) ts.set_saves(ts.saves() + 1);
    if (p.sv || p.blown) ts.set_saveOpportunities(ts.saveOpportunities() + 1);
    ts.set_stealsAgainst(int16_t(ts.stealsAgainst() + p.sba));
    ts.set_caughtAgainst(int16_t(ts.caughtAgainst() + p.csa));
  }
  ts.set_innings(outsPitched / 3);
  ts.set_thirds(outsPitched % 3);
}

const char* teamname_(int t) { return clubname(t); }

}  // namespace

// The league's totals: a tag and the block, in the statistics folder.
constexpr uint32_t kLeagueStatsMagic = 0x534c5644;  // "DVLS"
std::string leaguestatsfile() { return std::string(currentleague) + ".LST"; }

namespace {

// A man as the box score names him: his first initial and last name, so
// that two of one name on a club are told apart.
std::string fullname(const uint8_t* c) {
  const char* first = firstname(c);
  std::string n;
  if (first[0] > ' ') n += first[0], n += ". ";
  return n + lastname(c);
}

// The men who batted in a slot (1 to 9) of the club's order, first to
// last: the one there now, and before him, from the play stack's
// substitutions read backwards, each man he replaced.
std::vector<int> slotorder(int t, int slot) {
  std::vector<int> order{uint8_t(lineupcode(t)[slot - 1])};
  for (int k = std::min<int>(pspointer, stackcapacity()) - 1; k >= 1; --k) {
    const uint8_t* e = stackentry(k);
    if (e[playentry::at::head] != 'U' || (e[subentry::at::team] & 1) != t || e[subentry::at::slot] != slot) continue;
    const int in = e[subentry::at::code], out = e[subentry::at::oldCode];
    if (in != order.front() || !out || out == in) continue;
    order.insert(order.begin(), out);
  }
  return order;
}

// The line score, the batting and the pitching lines.
void boxlines() {
  char line[160];
  int last = inning > 50 ? 50 : inning;
  int n = snprintf(line, sizeof line, "%-16s", "");
  for (int i = 1; i <= last && n < 140; ++i) n += snprintf(line + n, sizeof line - n, "%3d", i);
  snprintf(line + n, sizeof line - n, "    R  H  E");
  reportline(line);
  for (int t = 1; t >= 0; --t) {
    n = snprintf(line, sizeof line, "%-16.16s", teamname_(t));
    for (int i = 1; i <= last && n < 140; ++i) {
      bool unplayed = t == 0 && i == last && half == 0 && endofgame;
      n += unplayed ? snprintf(line + n, sizeof line - n, "  x") : snprintf(line + n, sizeof line - n, "%3d", runinning[t][i]);
    }
    snprintf(line + n, sizeof line - n, "  %3d%3d%3d", totrun[t], tothit[t], toterror[t]);
    reportline(line);
  }
  printit(3, 1, "", 0, 0);
  for (int t = 1; t >= 0; --t) {
    snprintf(line, sizeof line, "%-20.20s  AB  R  H RBI BB SO", teamname_(t));
    reportline(line);
    bool shownbat[kBatters] = {}, shownpit[kPitchers] = {};
    auto batline = [&](Slot s, bool sub) {
      const bool batter = s.kind == 'B';
      if ((!batter && s.kind != 'P') || s.index >= (batter ? kBatters : kPitchers)) return;
      bool& shown = batter ? shownbat[s.index] : shownpit[s.index];
      const BatLine& l = batter ? game.bat[t][s.index] : game.pbat[t][s.index];
      const uint8_t* c = batter ? batcard(t, s.index) : pitcard(t, s.index);
      if (shown || !c[newplayer::at::code]) return;
      if (batter ? !played(l) && batstatus[t][s.index] != 'G' && batstatus[t][s.index] != 'X' : !l.pa) return;
      shown = true;
      // A man who came in later stands one further in, his figures under
      // the others'.
      snprintf(line, sizeof line, "%s%-*.*s %3d%3d%3d%4d%3d%3d", sub ? "   " : "  ", sub ? 17 : 18, sub ? 17 : 18,
               fullname(c).c_str(), l.ab, l.r, l.h, l.rbi, l.bb, l.k);
      reportline(line);
    };
    // In batting order: each slot's starter, then the men who took the
    // slot after him, in the order they came in.
    for (int slot = 1; slot <= 9; ++slot) {
      const std::vector<int> order = slotorder(t, slot);
      for (size_t k = 0; k < order.size(); ++k) batline(findcode(t, order[k]), k > 0);
    }
    // Anyone the order does not hold (a stack cut short) still has his line.
    for (int i = 0; i < kBatters; ++i) batline(Slot{'B', uint8_t(i)}, true);
    for (int i = 0; i < kPitchers; ++i) batline(Slot{'P', uint8_t(i)}, true);
    printit(3, 1, "", 0, 0);
  }
  for (int t = 1; t >= 0; --t) {
    snprintf(line, sizeof line, "%-20.20s    IP  H  R ER BB SO", teamname_(t));
    reportline(line);
    for (int i = 0; i < kPitchers; ++i) {
      const PitLine& l = game.pit[t][i];
      if (!l.used) continue;
      const char* mark = l.w ? " (W)" : l.l ? " (L)" : l.sv ? " (S)" : "";
      char who[40];
      snprintf(who, sizeof who, "%s%s", fullname(pitcard(t, i)).c_str(), mark);
      snprintf(line, sizeof line, "  %-18.18s %4d.%d%3d%3d%3d%3d%3d", who, l.outs / 3, l.outs % 3, l.h, l.r, l.er, l.bb, l.k);
      reportline(line);
    }
    printit(3, 1, "", 0, 0);
  }
}

// The play account: one line per play or substitution of the play stack;
// with headings, each half inning's first play is led by its heading
// ("[1]TOP OF INNING 3", in the colour of a highlighted line).
std::vector<std::string> playaccount(bool headings) {
  std::vector<std::string> out;
  char line[160];
  int shownHalf = -1, shownInning = 0;
  for (int k = 1; k < pspointer && k < stackcapacity(); ++k) {
    const uint8_t* e = stackentry(k);
    if (e[playentry::at::head] == 'U') {
      snprintf(line, sizeof line, "  Substitution: %s, batting %d, %s", teamname_(e[subentry::at::team] & 1), e[subentry::at::slot],
               e[subentry::at::position] <= 12 ? gameposition[e[subentry::at::position]] : "");
      out.push_back(line);
      continue;
    }
    if (headings && (e[playentry::at::team] & 1) != shownHalf) {
      shownHalf = e[playentry::at::team] & 1;
      if (shownHalf == 0) ++shownInning;
      snprintf(line, sizeof line, "[1]%s OF INNING %d", shownHalf ? "BOTTOM" : "TOP", shownInning);
      out.push_back(line);
    }
    int r = e[playentry::at::result] & 0x3f;
    snprintf(line, sizeof line, "  %s (outs before: %d)", playtext(r), e[playentry::at::head] <= 3 ? e[playentry::at::head] : 0);
    out.push_back(line);
  }
  return out;
}

void playaccountlines() {
  for (const std::string& l : playaccount(false)) reportline(l.c_str());
}

// The score sheet: the runs of each inning for both clubs.
void scoresheetlines() {
  char line[160];
  reportline("Scoresheet");
  snprintf(line, sizeof line, "  Inning  %-16.16s  %-16.16s", teamname_(1), teamname_(0));
  reportline(line);
  int last = inning > 50 ? 50 : inning;
  for (int i = 1; i <= last; ++i) {
    snprintf(line, sizeof line, "  %6d  %16d  %16d", i, runinning[1][i], runinning[0][i]);
    reportline(line);
  }
  printit(3, 1, "", 0, 0);
}

// The game story: who won, by what score.
void storylines() {
  char line[160];
  reportline("Game Story");
  int lead = totrun[0] > totrun[1] ? 0 : 1;
  if (totrun[0] == totrun[1])
    snprintf(line, sizeof line, "  %s and %s are tied %d-%d after %d inning%s.", teamname_(1), teamname_(0),
             totrun[1], totrun[0], inning, inning == 1 ? "" : "s");
  else
    snprintf(line, sizeof line, "  %s %s %s %d-%d in %d inning%s.", teamname_(lead), endofgame ? "beat" : "lead",
             teamname_(1 - lead), totrun[lead], totrun[1 - lead], inning, inning == 1 ? "" : "s");
  reportline(line);
  printit(3, 1, "", 0, 0);
}

}  // namespace

// What the screens of the day's other games read of a league game (their
// out-of-town scoreboard and the notebook's pages of the day's games): the
// score after each inning and the final in both clubs' highlight files, and
// the play account in the print folder under the game's number in the
// league (the number its schedule slot records).
bool writedayaccounts() {
  const int day = game.day >= 0 ? game.day : currentday;
  const int last = std::clamp<int>(inning, 1, kMaxInnings - 1);
  char names[2][17];
  for (int t = 0; t < 2; ++t) snprintf(names[t], sizeof names[t], "%.16s", teamname_(t));
  std::vector<scorebd> records;
  int runs[2] = {0, 0};
  for (int i = 1; i <= last; ++i) {
    scorebd s;
    s.clear();
    const bool final = i == last;
    for (int t = 0; t < 2; ++t) runs[t] += runinning[t][i];
    s.b[scorebd::at::inning] = uint8_t(final ? 'F' : i);
    le::put16(s.b, scorebd::at::day, unsigned(day));
    le::put16(s.b, scorebd::at::gameNumber, unsigned(lgamenumber));
    le::puttext(s.b, scorebd::at::homeName, 16, names[0]);
    le::puttext(s.b, scorebd::at::visitorName, 16, names[1]);
    s.b[scorebd::at::homeRuns] = uint8_t(final ? totrun[0] : runs[0]);
    s.b[scorebd::at::visitorRuns] = uint8_t(final ? totrun[1] : runs[1]);
    if (final) {
      s.b[scorebd::at::homeHits] = tothit[0];
      s.b[scorebd::at::visitorHits] = tothit[1];
      s.b[scorebd::at::homeErrors] = toterror[0];
      s.b[scorebd::at::visitorErrors] = toterror[1];
    }
    records.push_back(s);
  }
  bool ok = true;
  for (int t = 0; t < 2; ++t) {
    const std::string path = host::join(StatsDirectory, host::highlight_file(currentleague, currentteam[t]).c_str());
    std::vector<uint8_t> bytes;
    std::vector<scorebd> kept;
    // A club's file of another day (a doubleheader's first game is of this
    // one) starts afresh.
    if (!host::read_file(path, host::kMaxLeagueFile, bytes) ||
        !host::parse_highlights(bytes.data(), bytes.size(), kept) || kept.empty() || kept[0].day() != day)
      bytes.clear();
    for (const scorebd& s : records) bytes.insert(bytes.end(), s.b, s.b + scorebd::kSize);
    ok = host::write_atomic(path, bytes.data(), bytes.size()) && ok;
  }
  std::string text = std::string(names[1]) + " at " + names[0] + "\n";
  for (const std::string& l : playaccount(true)) text += l + "\n";
  const std::string account = host::join(CurrentPrintDirectory, host::playaccount_file(lgamenumber).c_str());
  return host::write_atomic(account, text.data(), text.size()) && ok;
}

namespace {

// The autoplay events the finished game holds, each by its letter (the
// letter A plus its number in the events table): shutout, two or fewer hits
// by a club, 15 or more runs, 20 or more hits, 15 or more innings, a batter
// with 5 or more hits, 5 or more runs batted in, 2 or more and 3 or more
// home runs, a grand slam, a pitcher with 10 or more and 15 or more
// strikeouts, a batter who hit for the cycle, a pitcher's complete game
// without a hit, a runner with 3 or more steals.
std::string gameevents() {
  bool happened[15] = {};
  for (int t = 0; t < 2; ++t) {
    happened[0] |= totrun[t] == 0;
    happened[1] |= tothit[t] <= 2;
    happened[2] |= totrun[t] >= 15;
    happened[3] |= tothit[t] >= 20;
    auto batter = [&](const BatLine& l) {
      happened[5] |= l.h >= 5;
      happened[6] |= l.rbi >= 5;
      happened[7] |= l.hr >= 2;
      happened[8] |= l.hr >= 3;
      happened[9] |= l.slams >= 1;
      happened[12] |= l.d2 >= 1 && l.d3 >= 1 && l.hr >= 1 && l.h > l.d2 + l.d3 + l.hr;
      happened[14] |= l.sb >= 3;
    };
    for (int i = 0; i < kBatters; ++i) batter(game.bat[t][i]);
    for (int i = 0; i < kPitchers; ++i) {
      batter(game.pbat[t][i]);
      const PitLine& p = game.pit[t][i];
      if (!p.used) continue;
      happened[10] |= p.k >= 10;
      happened[11] |= p.k >= 15;
      happened[13] |= p.gs && p.finished && p.h == 0;
    }
  }
  happened[4] = inning >= 15;
  std::string letters;
  for (int n = 0; n < 15; ++n)
    if (happened[n]) letters += char('A' + n);
  return letters;
}

// Where the box score of a game autoplay played goes, by the league's
// autoplay options: 0 nowhere (never; or only for an event, and the game
// holds none of the events named), 1 to the printer, 2 to a print file. A
// game that is not one of the league's schedule (the lineup optimizer's
// trials, an exhibition) is given no output.
int autoplayoutput() {
  if (optb(opt::at::leagueGame) != 1 || !endofgame) return 0;
  const int when = optb(opt::at::autoplayWhen);
  if (when == 1) {
    char named[17] = {};
    memcpy(named, raw(option) + opt::at::autoplayEvents, 16);
    const std::string held = gameevents();
    bool any = false;
    for (const char* c = named; *c && !any; ++c) any = held.find(*c) != std::string::npos;
    if (!any) return 0;
  } else if (when != 2) {
    return 0;
  }
  return optb(opt::at::autoplayWhere) == 1 ? 1 : 2;
}

// The print file of an autoplayed game's box score: "Box", the league's
// name from its fifth character on, the league game number.
std::string autoplayfile() {
  char name[40];
  snprintf(name, sizeof name, "Box%.2s%04d.prt", strlen(currentleague) > 4 ? currentleague + 4 : "",
           lgamenumber % 10000);
  return name;
}

// The month of the game and whether it was played at night: a game of the
// schedule by its day and slot there; another by the date and time its
// set-up chose.
void gamedate(int& month, bool& night) {
  month = mm;
  night = weather.b[weatherrec::at::night] != 0;
  if (optb(opt::at::leagueGame) != 1 || game.day < 0 || game.day >= sched::kDays) return;
  month = host::schedule_date(leagueinfo, game.day).month;
  std::vector<SCH> days;
  if (game.slot >= 0 && game.slot < sched::kSlots && host::read_schedule(days) && size_t(game.day) < days.size())
    night = days[size_t(game.day)].night(game.slot);
}

// A league game goes into the subsets its clubs keep by the league's
// options: against the opponent, at home or on the road, by day or night,
// by month. False when a subset could not be written.
bool keepsubsets(const host::ResultSnapshot& before) {
  const uint8_t* kinds = raw(option) + opt::at::subsets;
  if (!optb(opt::at::leagueGame) || !(kinds[0] || kinds[1] || kinds[2] || kinds[3])) return true;
  int month = 0;
  bool night = false;
  gamedate(month, night);
  bool ok = true;
  for (int t = 0; t < 2; ++t) {
    host::GameResult r;
    if (!host::game_changes(before, t, r)) return false;
    std::vector<int> numbers;
    if (kinds[0]) numbers.push_back(host::kVersusSubset + currentteam[1 - t]);
    if (kinds[1]) numbers.push_back(t == 0 ? host::kHomeSubset : host::kRoadSubset);
    if (kinds[2]) numbers.push_back(night ? host::kNightSubset : host::kDaySubset);
    if (kinds[3] && month >= 1 && month <= 12) numbers.push_back(host::kMonthSubset + month);
    for (int n : numbers) ok = host::add_to_kept_subset(r, n) && ok;
  }
  return ok;
}

}  // namespace
}  // namespace eng

using namespace eng;

extern "C" {

DOVO_API void finishgame(const GameEndScreen* screen) {
  game.finished = 1;
  // The game's statistics, schedule and logs go to the game's league.
  if (host::is_league_key(game.league) && strcasecmp(currentleague, game.league) != 0) {
    host::set_text(currentleague, sizeof currentleague, game.league);
    currentteam[0] = game.clubs[0];
    currentteam[1] = game.clubs[1];
    readleague(1);
  }
  if (stopinning > 96) quickoff();
  if (optb(opt::at::leagueGame)) {
    char save[40];
    snprintf(save, sizeof save, "%s.sav", currentleague);
    const char* name = screen && screen->savename ? screen->savename : save;
    if (name[0]) erasefiles(name, &GameDirectory);
  }
  if (screen && screen->keepboxscore) {
    createstatistics();
    if (!screen->keepboxscore(screen->context)) errormessage("Unable to save boxscore!");
  } else {
    // The printed end lets the user interface run on both sides of the
    // statistics.
    ShareCPU();
    createstatistics();
    ShareCPU();
    boxscore(2, optb(opt::at::autoplayWhat), "");
  }
  markgameplayed();
}

DOVO_API int markgameplayed(void) {
  if (optb(opt::at::leagueGame) != 1 || game.slot < 0 || game.slot >= sched::kSlots) return 1;
  // The game's own day, read again: the day record in memory may be
  // another day's by now.
  currentday = game.day;
  currentgame = game.slot;
  currentscheduleio(0);
  legschedule.set_status(currentgame, lgamenumber + 2);
  if (currentscheduleio(2)) return 1;
  errormessage("Unable to update schedule file to indicate game has been played!");
  playdump(0, 111, 0);
  return 0;
}

DOVO_API void createstatistics(void) {
  hostcall("createstatistics()");
  if (!game.started) return;
  // A league game of the schedule also leaves its clubs' result files.
  const bool scheduled = optb(opt::at::leagueGame) == 1;
  const uint8_t* kinds = raw(option) + opt::at::subsets;
  const bool subsets = optb(opt::at::leagueGame) && (kinds[0] || kinds[1] || kinds[2] || kinds[3]);
  const host::ResultSnapshot snapshot =
      scheduled || subsets ? host::take_result_snapshot() : host::ResultSnapshot{};
  bool ok = true;
  tradedchanges.clear();
  // The game's files are held and put in place together, each flushed
  // once; a set already open (a caller's) takes them in instead.
  const bool ownset = !host::staging_writes();
  if (ownset) host::begin_set();
  for (int t = 0; t < 2; ++t) {
    const bool left = facedlefty(t);
    BatLine sum{};
    auto total = [&sum](const BatLine& l) {
      sum.ab += l.ab, sum.r += l.r, sum.h += l.h, sum.d2 += l.d2, sum.d3 += l.d3, sum.hr += l.hr, sum.bb += l.bb,
          sum.k += l.k, sum.sb += l.sb, sum.rbi += l.rbi, sum.e += l.e, sum.hbp += l.hbp, sum.sf += l.sf,
          sum.sh += l.sh, sum.cs += l.cs, sum.ibb += l.ibb, sum.ph += l.ph, sum.phab += l.phab, sum.phr += l.phr;
    };
    for (int i = 0; i < kBatters; ++i) {
      const BatLine& l = game.bat[t][i];
      total(l);
      if (!played(l) && !fielded(t, Slot{'B', uint8_t(i)}) && batstatus[t][i] != 'G' && batstatus[t][i] != 'X')
        continue;
      if (!batcard(t, i)[newplayer::at::code]) continue;
      playerst* e = entryfor(t, batcard(t, i));
      if (!e) continue;
      const playerst before = *e;
      e->set_games(e->games() + 1);
      addbatting(*e, l, left, t == 0);
      addstreak(*e, l);
      addfieldingchances(*e, t, Slot{'B', uint8_t(i)}, l);
      if (e->multiTeam()) tradedchanges.push_back({e->multiTeam(), before, *e});
    }
    BatLine pitchersbatting{};
    int earned = 0;
    for (int i = 0; i < kPitchers; ++i) {
      const BatLine& l = game.pbat[t][i];
      total(l);
      const PitLine& p = game.pit[t][i];
      earned += p.er;
      if (!pitcard(t, i)[newplayer::at::code] || (!p.used && !played(l))) continue;
      playerst* e = entryfor(t, pitcard(t, i));
      if (!e) continue;
      const playerst before = *e;
      e->set_games(e->games() + 1);
      if (p.used) addpitching(*e, p, p.gs && p.finished, t == 0);
      if (const FieldLine* f = fieldline(t, Slot{'P', uint8_t(i)}, 1)) {
        e->set_pitChances(uint8_t(e->pitChances() + f->chances));
        e->set_pitOuts(uint8_t(e->pitOuts() + f->chanceouts));
      }
      addpitcherbatting(*e, l);
      if (e->multiTeam()) tradedchanges.push_back({e->multiTeam(), before, *e});
      pitchersbatting.ab += l.ab, pitchersbatting.h += l.h, pitchersbatting.d2 += l.d2, pitchersbatting.d3 += l.d3,
          pitchersbatting.hr += l.hr, pitchersbatting.rbi += l.rbi, pitchersbatting.bb += l.bb,
          pitchersbatting.k += l.k, pitchersbatting.r += l.r, pitchersbatting.ph += l.ph,
          pitchersbatting.phab += l.phab, pitchersbatting.phr += l.phr;
    }
    // Slot 75: the pitchers' batting totals.
    playerst* pb = playerstats[t].entry(statblock::kPlayers);
    if (pb->type() != 'B') {
      pb->clear();
      pb->set_type('B');
    }
    addbatting(*pb, pitchersbatting, left, t == 0);
    addteamgame(teamstats[t], t, sum, earned);
    int slot = currentteam[t], other = currentteam[1 - t];
    if (totrun[t] > totrun[1 - t]) leaguestats.addWin(slot, other);
    if (optb(opt::at::leagueGame)) {
      passday(t);
      setrest(t);
      ok = writeplayerstats(t) && ok;
      ok = writeroster(t) && ok;
    }
  }
  if (subsets) ok = keepsubsets(snapshot) && ok;
  if (optb(opt::at::leagueGame)) ok = writeleaguestats(0) && ok;
  // The clubs' won-lost records in the league record, as read now (the
  // league may have changed since the game began).
  if (optb(opt::at::leagueGame)) {
    const bool read = readleague(1);
    if (read)
      for (int t = 0; t < 2; ++t) {
        TEAMINFO* club = leagueinfo.team(currentteam[t]);
        const bool won = totrun[t] > totrun[1 - t];
        if (club) club->setRecord(club->wins() + (won ? 1 : 0), club->losses() + (won ? 0 : 1));
      }
    ok = read && writeleague(1) && ok;
  }
  // A game of the league's schedule adds to its season files as well.
  bool files = true;
  if (optb(opt::at::leagueGame) == 1) files = writegamefiles() && writedayaccounts();
  if (ownset) ok = host::end_set(host::SetEnd::durable) && ok;
  if (!ok) errormessage("Unable to write the game's statistics.");
  if (!files) errormessage("Unable to write the game's league files.");
  if (scheduled && !host::write_result_files(snapshot, gamelinescore(), gamelogchanges))
    errormessage("Unable to write the game's result files.");
  tradedchanges.clear();
  for (host::GameLogChanges& c : gamelogchanges) c.clear();
}

// The box score of the game through printit, in the arrangement the mode
// gives (0 box score, 1 play account, 2 box score and score sheet, 3 all
// three; 10 more with the game story). Flag 0 writes into the report its
// caller has opened; any other flag opens and ends a report of its own.
DOVO_API void boxscore(int flag, int mode, const char* comment) {
  hostcall("boxscore(%d,%d,%s)", flag, mode, comment ? comment : "");
  char title[160];
  snprintf(title, sizeof title, "%s at %s", teamname_(1), teamname_(0));
  // Flag 2, the box score of an autoplayed game: printed or saved as the
  // league's autoplay output options say, else written as any other.
  const int output = flag == 2 ? autoplayoutput() : 0;
  if (output) {
    printit(5, output, autoplayfile().c_str(), 0, 0);
    reportline(title);
  } else if (flag) {
    printit(0, 0, title, 0, 0);
  } else {
    reportline(title);
  }
  const bool story = mode >= 10;
  const int arrangement = mode >= 0 ? mode % 10 : 0;
  if (story) storylines();
  if (arrangement != 1) boxlines();
  if (arrangement == 1 || arrangement == 3) {
    reportline("Play Account");
    playaccountlines();
    printit(3, 1, "", 0, 0);
  }
  if (arrangement == 2 || arrangement == 3) scoresheetlines();
  if (comment && comment[0]) reportline(comment);
  if (flag) printit(1, 0, "", 0, 0);
}

// The play account of the game from the play stack.
DOVO_API void playbyplay(void) {
  printit(0, 0, "Play by Play", 0, 0);
  playaccountlines();
  printit(1, 0, "", 0, 0);
}

// The statistics files, as the data half keeps them; a definition of the
// data half's own takes their place.
__attribute__((weak)) DOVO_API int writeplayerstats(int side) {
  if (side < 0 || side > 1 || currentteam[side] >= league::kMaxTeams || !host::is_league_key(currentleague)) return 0;
  host::Bytes b = host::stats_bytes(playerstats[side]);
  return host::write_atomic(host::join(StatsDirectory, host::stats_file(currentleague, currentteam[side]).c_str()),
                            b.data(), b.size())
             ? 1
             : 0;
}

__attribute__((weak)) DOVO_API int readleaguestats(int) {
  if (!host::is_league_key(currentleague)) return 0;
  std::vector<uint8_t> b;
  const std::string path = host::join(StatsDirectory, leaguestatsfile().c_str());
  if (!host::read_file(path, 4 + leaguest::kSize, b)) {
    // A league that has played no game has no statistics file yet: its
    // statistics are all zero, so that its reports show their headings and
    // its clubs at nothing.
    struct stat st;
    host::Bytes league;
    if (path.empty() || stat(path.c_str(), &st) == 0 || errno != ENOENT ||
        !host::load_league_file(RosterDirectory, host::league_file(currentleague), league))
      return 0;
    leaguestats.clear();
    return 1;
  }
  if (b.size() != 4 + leaguest::kSize || le::u32(b.data(), 0) != kLeagueStatsMagic) {
    errormessage("The league statistics file is damaged.");
    return 0;
  }
  memcpy(leaguestats.b, b.data() + 4, leaguest::kSize);
  return 1;
}

__attribute__((weak)) DOVO_API int writeleaguestats(int) {
  if (!host::is_league_key(currentleague)) return 0;
  uint8_t b[4 + leaguest::kSize];
  le::put32(b, 0, kLeagueStatsMagic);
  memcpy(b + 4, leaguestats.b, leaguest::kSize);
  return host::write_atomic(host::join(StatsDirectory, leaguestatsfile().c_str()), b, sizeof b) ? 1 : 0;
}

}  // extern "C"
