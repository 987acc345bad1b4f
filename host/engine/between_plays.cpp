// The step between two plays, one for every game: a game on screen, an
// autoplay game on its invisible screen and a game the engine plays alone
// all run it, so the computer manager decides alike in each. It does the
// host's buffer checks, finds where the winning run stands, holds runners
// and sets the fielders back, then at the start of a half inning completes
// the defence's lineup and makes the computer manager's pitching and
// defensive changes, and fills an empty batting slot. What is shown of it
// (the play-by-play of the changes, the end of the game) is the caller's.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/compmgr_records.h"
#include "host/engine/engine_internal.h"
#include "host/functions.h"
#include "host/globals.h"

namespace eng {
namespace {

// The longest text the host's buffers may hold before the step calls it an
// internal error.
constexpr size_t kLongestText = 1501;
constexpr uint8_t kMaximumRules = 3;
constexpr int kQuickInning = 98;

constexpr size_t kBullpenLine = 7, kBullpenLines = 50, kOrderLength = 25;

bool computermanages(int t) { return option.byte(opt::at::homeHuman + size_t(t & 1)) == 0; }
int dhrule() { return option.byte(opt::at::dhRule) ? 1 : 0; }
int defenseteam() { return defense & 1; }
int offenseteam() { return offense & 1; }

bool basesempty() { return !bases[1].runner() && !bases[2].runner() && !bases[3].runner(); }

// A player of team t by his code: index in the team's batter ('B') or
// pitcher ('P') records, -1 when he has none.
int findplayer(int t, int code, char want) {
  char kind = 0;
  int i = findslot(t, code, &kind);
  if (i < 0 || kind != want) return -1;
  if ((want == 'B' && i >= kBatters) || (want == 'P' && i >= kPitchers)) return -1;
  return i;
}

// The computer manager's pitching changes and defensive changes, with the
// values taken once per step.
class ManagerRules {
 public:
  ManagerRules(int hook, int lead) : hook_(hook), lead_(lead) {}

  // Pitching rules in order; true once one made a change.
  bool PitchingChanges();
  // Defensive changes of the late innings, each added to `made` in the
  // order it was made.
  void DefensiveChanges(std::vector<EngineSubstitution>& made);

 private:
  int Pitcher() const {
    int i = matchup.pitcherIndex();
    return i >= 0 && i < kPitchers ? i : 0;
  }
  bool S(int group, int setting) const { return playersettings(group, defenseteam(), Pitcher(), setting) != 0; }
  const endurerec& Endure() const { return endure[defenseteam()]; }
  bool E0() const { return Endure().starter() != 0; }
  bool Force(int reason) {
    cmdef[2] = 100.0f;
    return tobrikreliever(defenseteam(), reason, 0) != 0;
  }
  bool Chance(double chance) {
    cmdef[2] = float(chance);
    return randomly(100) < chance && tobrikreliever(defenseteam(), 2, 0) != 0;
  }
  double Usage(double chance) const;
  bool Bullpen();
  bool MayRemove();
  bool GeneralRemoval();
  // One replacement of a pass; true when it was a double switch.
  bool Replace(int pass, int entry, double d, std::vector<EngineSubstitution>& made);
  void LateReplacements(std::vector<EngineSubstitution>& made);

  int hook_, lead_;
};

double ManagerRules::Usage(double chance) const {
  const int t = defenseteam();
  if (matchup.substitutePitcher() != 0 || option.byte(opt::at::leagueGame) == 0) return chance;
  if (teamstats[t].won() + teamstats[t].lost() <= 9) return chance;
  int figure = le::i16(newpitcher[t][Pitcher()].b, newplayer::at::innings);
  int u = std::clamp(utilization(t, 10, currentpitcher[t], figure), 75, 125);
  chance = u * chance * 0.01;
  if (option.byte(opt::at::quarterFactor) == 0 && E0() && chance < 90 && u < 105 && inning < 9) chance *= 0.25;
  return chance;
}

bool ManagerRules::Bullpen() {
  const int t = defenseteam();
  const int outsNow = 3 * inning - 3 + outs;
  const uint8_t* tobrik = teamtobrik[t].b;
  for (size_t k = 0; k < kBullpenLines; ++k) {
    const uint8_t* line = tobrik + supertobrik::at::bullpenLines + kBullpenLine * k;
    int low = int8_t(line[0]), high = int8_t(line[1]), from = int8_t(line[2]), to = int8_t(line[3]);
    if (!(low <= lead_ && lead_ <= high && from <= outsNow && outsNow <= std::abs(to) && to < 0)) continue;
    if (line[6] >= tobrik_rec::kOrders) continue;
    const size_t at = supertobrik::at::relieverOrders + kOrderLength * line[6];
    // The order's men in turn: one who is used, resting or tired passes
    // the call to the next; the man pitching now keeps the ball when the
    // order reaches him first.
    for (size_t n = 0; n < kOrderLength && tobrik[at + n]; ++n) {
      const int index = findplayer(t, tobrik[at + n], 'P');
      if (index < 0) continue;
      if (pitchstatus[t][index] == 'G') return false;
      if (pitchstatus[t][index] != 'E') continue;
      if (playersettings(0, t, index, 7) == 0 && sadvpitchertired(t, index, 0, 0) != 0) continue;
      cmdef[2] = 100.0f;
      if (tobrikreliever(t, 5, index)) return true;
    }
  }
  return false;
}

bool ManagerRules::MayRemove() { return removalallowed(defenseteam(), Pitcher()); }

bool ManagerRules::GeneralRemoval() {
  const int t = defenseteam(), o = offenseteam(), DH = dhrule();
  bool protect = E0() && hook_ != -1;
  if (utilization(t, 2, currentpitcher[t], DH + 5 + 3 * hook_) == 1) protect = false;

  if (E0() && inning >= 8 && !protect && hook_ < 2) {
    double chance = hook_ == -1 ? (lead_ < -1 ? 95 : 65) : (lead_ < -1 ? 90 : 25);
    if (Chance(Usage(chance))) return true;
  }
  if (inning == 7 && hook_ < 2 && lead_ > 0 && hook_ - DH + 5 > 0) {
    for (int k = 0; k < 2; ++k) {
      int index = findplayer(t, teamctrl[t].seventhRelievers(k), 'P');
      if (index < 0 || pitchstatus[t][index] != 'E' || sadvpitchertired(t, index, 0, 0) != 0) continue;
      double chance = (DH + 2) / (hook_ - DH + 5);
      if (Chance(Usage(chance))) return true;
    }
  }
  if (inning >= 8 && fireplace(1)) {
    const bool lateFlag = teamctrl[t].closerUsage() != 0;
    double q = protect && totrun[o] == 0 ? 0 : 25;
    if (E0() && !protect) q += 35;
    if (hook_ == -1) q += 65;
    else if (hook_ == 0) q += 45;
    else if (hook_ == 1) q += 10;
    if (E0() && totrun[o] > hook_ + 3) q += 25;
    if (q == 0) return false;
    q += inning >= 9 ? 25 : -25;
    if (inning != 9 && !lateFlag) {
      if (E0() && hook_ == 2) q *= 0.75;
      if (!E0()) q *= 0.6;
    }
    if (hook_ < 1 && lateFlag && !protect && q < 95) q = 95;
    if (hook_ == 1) q *= DH ? 0.75 : 0.5;
    if (hook_ == 2) q *= DH ? 0.35 : 0.2;
    if (lateFlag && hook_ < 1 &&
        ((inning == 8 && lead_ >= 2 && lead_ <= 3) || (inning >= 9 && lead_ >= 1 && lead_ <= 3)))
      q = 100;
    if (inning == 8) q = std::min(q, 50.0);
    else q = std::clamp(q, 0.0, 100.0);
    if (Chance(q)) return true;
  }
  return false;
}

bool ManagerRules::PitchingChanges() {
  if (!computermanages(defenseteam())) return false;
  const int t = defenseteam();
  const int E10 = endure[defenseteam()].battersFaced();
  if (inning >= 7 && matchup.substitutePitcher() == 0 && E0() && S(0, 6) && Force(3)) return true;
  if (inning >= 8 && matchup.substitutePitcher() == 0 && E0() && S(2, 7) && Force(3)) return true;
  if (S(0, 1) && matchup.batterSide() == 0 && avoid() && Force(13)) return true;
  if (S(0, 2) && S(0, 3) && S(2, 5) && matchup.batterSide() != 0 && !E0() && Force(13)) return true;
  if (S(0, 2) && matchup.batterSide() != 0 && avoid() && Force(13)) return true;
  if (matchup.substitutePitcher() == 0 && !E0() && ((E10 >= 4 && S(2, 5)) || (E10 >= 7 && S(2, 6))) && Force(3))
    return true;
  bool mayRemove = true;
  if (option.byte(opt::at::bullpenLogic) & 1) {
    if (Bullpen()) return true;
    mayRemove = MayRemove();
    if (!mayRemove) return false;
  }
  if (hook_ != 5 && Endure().tired() == 1 && Force(2)) return true;
  if (mayRemove && hook_ < 3 && nopinchpreviousinning == 0 && pitchermustpitch[t] == 0 &&
      !(E0() && tothit[offenseteam()] == 0 && totrun[offenseteam()] == 0))
    return GeneralRemoval();
  return false;
}

bool ManagerRules::Replace(int pass, int entry, double d, std::vector<EngineSubstitution>& made) {
  const int t = defenseteam();
  const newteamctrl& control = teamctrl[t];
  const int id = pass == 1 ? control.firstPair(entry) : control.secondPair(entry);
  const int position = pass == 1 ? control.firstPairPositions(entry) : control.secondPairPositions(entry);
  if (position < 2 || position > 9) return false;
  int index = findplayer(t, id, 'B');
  if (index < 0 || batstatus[t][index] != 'E' || !(randomly(100) < d + 1)) return false;
  int s = slotofposition(t, position);
  if (s < 0) {
    playdump(t, 42, 0);
    return false;
  }
  bool doubleSwitch = false;
  if (pass == 1 && entry == 0 && gamelineup[t][s] == control.firstPair(1)) {
    const int otherPosition = control.firstPairPositions(1);
    int s2 = slotofposition(t, otherPosition);
    if (s2 < 0) {
      playdump(t, 51, 0);
      return false;
    }
    const int moved = gamelineup[t][s];
    putonsubstack(t, 2, s + 1, moved, otherPosition);
    ++testcounts[98];
    ++testcounts[105];
    made.push_back({t, moved, s, otherPosition});
    s = s2;
    doubleSwitch = true;
  }
  putonsubstack(t, 2, s + 1, id, position);
  ++testcounts[105];
  made.push_back({t, id, s, position});
  return doubleSwitch;
}

void ManagerRules::LateReplacements(std::vector<EngineSubstitution>& made) {
  const int t = defenseteam();
  for (int slot = 0; slot < 9; ++slot) {
    int index = findplayer(t, gamelineup[t][slot], 'B');
    if (index < 0 || playersettings(3, t, index, 4) == 0) continue;
    int p = currentpositions[t][slot];
    if (p < 0 || p > 9) continue;
    float now = defensivevalue(p, fielder[t][p].range(), fielder[t][p].error());
    float best = -99.0f;
    int bestCode = 0;
    for (int i = 0; i < totbat[t] && i < kBatters; ++i) {
      if (batstatus[t][i] != 'E') continue;
      const uint8_t* card = newbatter[t][i].b;
      for (size_t k = 0; k < 8; ++k) {
        if ((card[newplayer::at::fieldSlotsAt(k)] >> 4) != p) continue;
        float v = defensivevalue(p, card[newplayer::at::fieldSlotsAt(k)] & 7, card[newplayer::at::fieldErrorsAt(k)]);
        if (v > best) {
          best = v;
          bestCode = card[newplayer::at::code];
        }
      }
    }
    if (!bestCode || !(best > now)) continue;
    putonsubstack(t, 2, slot + 1, bestCode, p);
    made.push_back({t, bestCode, slot, p});
  }
}

void ManagerRules::DefensiveChanges(std::vector<EngineSubstitution>& made) {
  const int t = defenseteam();
  if (!computermanages(t) || inning < 7) return;
  double d = 0;
  if (inning == 7 && (lead_ == 2 || lead_ == 3)) d = 10;
  else if (inning >= 8 && lead_ >= 1 && lead_ <= 3) d = lead_ == 1 ? 50 : lead_ == 2 ? 30 : 10;
  if (dhrule()) d *= 1.3;
  cmdef[3] = float(d);
  if (d == 0) return;
  bool doubleSwitch = Replace(1, 0, d, made);
  if (!doubleSwitch && randomly(2) == 1) Replace(1, 1, d, made);
  if (randomly(2) == 1) {
    Replace(2, 0, d, made);
    if (randomly(2) == 1) Replace(2, 1, d, made);
  }
  if (inning >= 8 && lead_ > 0) LateReplacements(made);
}

// Whether the team has a man on the bench or in the bullpen who has not
// played yet.
bool eligibleleft(int t) {
  for (int i = 0; i < totbat[t] && i < kBatters; ++i)
    if (batstatus[t][i] == 'E') return true;
  for (int i = 0; i < totpitch[t] && i < kPitchers; ++i)
    if (pitchstatus[t][i] == 'E') return true;
  return false;
}

// Whether a person could complete the team's lineup: an empty batting slot
// needs a man left to fill it; positions can always be given anew.
bool canfill(int t) {
  for (int s = 0; s < 9; ++s)
    if (!gamelineup[t][s]) return eligibleleft(t);
  return true;
}

// The defence's lineup made complete; false when no legal lineup exists
// (reported). `changed` when it had to be completed.
bool completelineup(bool& changed) {
  const int t = defenseteam();
  const int level = computermanages(t) ? 4 : 3;
  if (editlineup(t, dhswitch[t], level)) return true;
  changed = true;
  if (computermanages(t)) {
    computerfielding();
  } else {
    // The person who manages the defence is asked until his lineup is
    // complete, while he can be asked and has men to complete it with.
    while (!editlineup(t, dhswitch[t], level) && canfill(t) &&
           mustchangelineup(t, 2, "Select missing positions", -1)) {
    }
  }
  if (editlineup(t, dhswitch[t], level)) return true;
  playdump(t, 44, dhswitch[t]);
  return false;
}

// The empty batting slot of the offence filled; false when nobody is left
// to fill it (reported). The computer sends up its first man left.
bool offer_pinchhitter(const BetweenPlaysScreen* screen) {
  const int t = offenseteam();
  const int slot = batterup[t] % 9;
  if (computermanages(t)) {
    const newplayer* card = nullptr;
    for (int i = 0; i < totbat[t] && i < kBatters && !card; ++i)
      if (batstatus[t][i] == 'E') card = &newbatter[t][i];
    for (int i = 0; i < totpitch[t] && i < kPitchers && !card; ++i)
      if (pitchstatus[t][i] == 'E') card = &newpitcher[t][i];
    if (!card) {
      playdump(t, 53, 0);
      return false;
    }
    putonsubstack(t, 2, slot + 1, card->code(), 10);
    if (screen && screen->pinchhitter) screen->pinchhitter(screen->context, t, card->code());
  } else {
    // The person who manages the offence is asked until he has sent a
    // man up, while he can be asked and anyone is left to send.
    while (!gamelineup[t][slot] && eligibleleft(t)) {
      emessage("Pinch hitter must be selected!");
      if (!mustchangelineup(t, 2, "Pinch hitter must be selected!", -1)) break;
    }
  }
  if (gamelineup[t][slot]) return true;
  // Nothing legal was put in: asking again would change nothing.
  playdump(t, 53, 0);
  return false;
}

// The host's buffers checked, the runners to hold, and where the winning
// run stands.
void beforechecks(int* holdpending) {
  if (noautohold == 0 && option.byte(opt::at::rules) == kMaximumRules && option.byte(opt::at::autoHold) && basesempty())
    *holdpending = 1;

  if (playstack[0].head() != 'S') playdump(offense, 32, 0);
  if (strnlen(msg, sizeof msg) > kLongestText) {
    emessage(msg);
    playdump(offense, 33, 0);
  }
  if (size_t n = strnlen(tempmsg, sizeof tempmsg); n > kLongestText) {
    snprintf(msg, sizeof msg, "Major Error! Write Down This Screen BEFORE PROCEEDING!  Tempmsg length = %d", int(n));
    emessage(msg);
    emessage(tempmsg);
    playdump(offense, 34, 0);
  }

  winningrunon = 0;
  if (inning >= 9 && offense == 0 && totrun[1] >= totrun[0]) {
    int n = 0;
    for (int b = 3; b >= 1 && !winningrunon; --b) {
      if (!bases[b].runner()) continue;
      ++n;
      if (totrun[0] + n > totrun[1]) winningrunon = uint8_t(b);
    }
  }
}

// The matchup of the man due, the runners held and the fielders back at
// their normal places where nothing calls for more.
void setfield(int* holdpending) {
  displayit = 0;
  batpitchmatchup(gamelineup[offenseteam()][batterup[offenseteam()] % 9], offense, currentpitcher[defenseteam()],
                  defense);
  if (*holdpending) {
    autoholdrunners();
    *holdpending = 0;
  }
  if (basesempty() && noautohold == 0) {
    for (int b = 1; b <= 3; ++b) bases[b].b[baserec::at::held] = 0;
    if (infieldpos == 'I' || (infieldpos == 'C' && option.byte(opt::at::rules) < kMaximumRules)) infieldpos = 'N';
  }
  if (noautohold == 0 &&
      !(inning >= 9 && defense == 1 && totrun[0] == totrun[1] && bases[3].runner() && outs < 2))
    outfieldpos = 'N';
}

}  // namespace

bool removalallowed(int t, int index) {
  if (!(option.byte(opt::at::bullpenLogic) & 1) || t < 0 || t > 1 || index < 0 || index >= kPitchers) return true;
  const uint8_t* card = newpitcher[t][index].b;
  int runs = card[newplayer::at::removal] >> 4, fat = card[newplayer::at::removal] & 15;
  int fatigueLeft = 9 - pcfatigue(t, 0);
  bool fatigueRule = option.byte(opt::at::fatigueRule) == 2;
  if (!((card[newplayer::at::starBalk] & 0x80) || runs || (fat && fatigueRule))) return true;
  return (runs && endure[t].runsAllowed() >= runs) || (fat && fatigueRule && fatigueLeft < fat);
}
}  // namespace eng

using namespace eng;

extern "C" {

DOVO_API int betweenplays(const BetweenPlaysScreen* screen, int* holdpending) {
  int localhold = 0;
  if (!holdpending) holdpending = &localhold;
  const int hook = hooknum(defense);
  const int lead = totrun[defenseteam()] - totrun[offenseteam()];
  ManagerRules rules(hook, lead);

  for (;;) {
    beforechecks(holdpending);
    bool restart = false;
    for (;;) {
      setfield(holdpending);

      if (endofgame) {
        if (screen && screen->endofgame) {
          // The screen may take the last play back: the step starts again.
          if (screen->endofgame(screen->context) < 0) {
            restart = true;
            break;
          }
        } else if (stopinning > 96) {
          quickoff();
        }
        return kBetweenPlaysEnded;
      }

      if (tiredname[0]) {
        if (displayon) {
          char text[kTiredNameSize + 16];
          snprintf(text, sizeof text, "%.*s is tired!", int(kTiredNameSize - 1), tiredname);
          // The tired man is the fielding club's pitcher: his manager is told.
          clubmessage(defenseteam(), text);
        }
        tiredname[0] = 0;
      }

      bool changed = false;
      if (checkhalf) {
        checkhalf = 0;
        ShareCPU();
        const int t = defenseteam();
        if (dhswitch[t] && dhslot[t] < 9 &&
            (currentpositions[t][dhslot[t]] == 10 || currentpositions[t][dhslot[t]] == 11))
          putonsubstack(t, 2, dhslot[t] + 1, gamelineup[t][dhslot[t]], 0);
        if (!completelineup(changed)) return kBetweenPlaysStopped;
        if (rules.PitchingChanges()) changed = true;
        nopinchpreviousinning = 0;
        std::vector<EngineSubstitution> made;
        rules.DefensiveChanges(made);
        if (!made.empty() && screen && screen->defensivechanges)
          screen->defensivechanges(screen->context, made.data(), int(made.size()));
        // Changes shown on a screen are drawn before the next play.
        if (!made.empty() && displayon) changed = true;
        if (stopinning == inning) quickoff();
        if (stopinning == kQuickInning && stophalf != half) quickoff();
      }

      if (gamelineup[offenseteam()][batterup[offenseteam()] % 9] == 0) {
        if (!offer_pinchhitter(screen)) return kBetweenPlaysStopped;
        continue;
      }
      if (changed) continue;
      break;
    }
    if (restart) continue;
    break;
  }

  if (stopinning == kQuickInning) {
    for (int b = 1; b <= 3; ++b)
      if (bases[b].runner() != stopbases[b]) quickoff();
    if (totrun[offenseteam()] != stopscore) quickoff();
  }
  newplay();
  return kBetweenPlaysNextPlay;
}

}  // extern "C"
