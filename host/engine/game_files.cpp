// The league files a league game adds to when it ends: the line score
// appended to "%s.LSC", the players' game logs and misc records and the
// clubs' misc totals in the keyed game log file "%sb.LOG", and the season
// record of every multi-team player in the traded file. Each flat file is
// replaced whole (a temporary file in its folder, synced and renamed), the
// keyed file changes through its own commit: a kill at any write leaves
// each file old or new.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/engine/engine_internal.h"
#include "host/engine/game_log_misc.h"
#include "host/game_results.h"
#include "host/internal.h"
#include "host/log_records.h"
#include "platform/rw/rwbtree.h"
#include "platform/rw/rwfile.h"

namespace eng {

host::GameLogChanges gamelogchanges[2];

namespace {

std::string statspath(const std::string& name) { return host::join(StatsDirectory, name.c_str()); }

// A name of at most 12 letters for the line score: "J.Smith".
std::string scorename(const uint8_t* card) {
  char text[40];
  snprintf(text, sizeof text, "%c.%s", card[newplayer::at::firstName], lastname(card));
  text[12] = 0;
  return text;
}

// The pitcher of a team credited with what `pick` picks, -1 for none.
template <class F>
int pitcherwith(int t, F pick) {
  for (int i = 0; i < kPitchers; ++i)
    if (game.pit[t][i].used && pick(game.pit[t][i])) return i;
  return -1;
}

}  // namespace

// The line score of the game.
lsc gamelinescore() {
  lsc rec;
  rec.clear();
  figurescheduleday(currentday);
  rec.set_month(mm);
  rec.set_day(dd);
  rec.set_innings(inning);
  rec.set_home(currentteam[0]);
  rec.set_visitors(currentteam[1]);
  rec.set_homeRuns(totrun[0]);
  rec.set_visitorRuns(totrun[1]);
  rec.set_homeHits(tothit[0]);
  rec.set_visitorHits(tothit[1]);
  rec.set_homeErrors(toterror[0]);
  rec.set_visitorErrors(toterror[1]);
  const int winners = totrun[0] > totrun[1] ? 0 : 1, losers = 1 - winners;
  int w = pitcherwith(winners, [](const PitLine& p) { return p.w != 0; });
  int l = pitcherwith(losers, [](const PitLine& p) { return p.l != 0; });
  int s = pitcherwith(winners, [](const PitLine& p) { return p.sv != 0; });
  if (w >= 0) {
    const uint8_t* c = pitcard(winners, w);
    rec.set_winner(scorename(c));
    if (const playerst* e = FindStats(winners, c[newplayer::at::code])) {
      rec.set_winnerWins(e->won());
      rec.set_winnerLosses(e->lost());
    }
  }
  if (l >= 0) {
    const uint8_t* c = pitcard(losers, l);
    rec.set_loser(scorename(c));
    if (const playerst* e = FindStats(losers, c[newplayer::at::code])) {
      rec.set_loserWins(e->won());
      rec.set_loserLosses(e->lost());
    }
  }
  if (s >= 0) {
    const uint8_t* c = pitcard(winners, s);
    rec.set_saver(scorename(c));
    if (const playerst* e = FindStats(winners, c[newplayer::at::code])) rec.set_saves(e->saves());
  }
  return rec;
}

namespace {

// The key of a player's record: "B%4d%3s%c%s" and its kin.
std::string playerkey(char lead, const uint8_t* card) {
  char team[4], last[card::kNameSize + 1];
  le::gettext(card, newplayer::at::team, 4, team, sizeof team);
  le::gettext(card, newplayer::at::lastName, card::kNameSize, last, sizeof last);
  char key[64];
  snprintf(key, sizeof key, "%c%4u%3s%c%s", lead, unsigned(le::u16(card, newplayer::at::year)), team, card[newplayer::at::firstName],
           last);
  return key;
}

uint8_t clip(int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

// A player's misc counts of the game start from his initial and name.
miscst namedmisc(const uint8_t* card) {
  miscst m;
  m.clear();
  m.set_initial(card[newplayer::at::firstName]);
  m.set_lastName(lastname(card));
  return m;
}

// A man's fielding of the game, by position, into a misc record.
void addfielding(miscst& m, int t, Slot s, bool pitcher) {
  for (int p = 1; p <= 9; ++p) {
    const FieldLine* f = fieldline(t, s, p);
    if (!f || (!f->played && !(pitcher && p == 1))) continue;
    // A pitcher's games, starts and outs at the mound are his pitching
    // line's (addpitchingmisc).
    if (!(pitcher && p == 1)) {
      m.addField(p, 0, 1);
      m.addField(p, 1, f->started);
      m.addField(p, 2, f->outs);
    }
    m.addField(p, 3, f->po);
    m.addField(p, 4, f->a);
    m.addField(p, 5, f->e);
    m.addField(p, 6, f->dp);
    m.addField(p, 7, f->tp);
  }
}

void logbatter(host::GameLogChanges& changes, int t, int i, const uint8_t* card, const BatLine& l, int slot,
               bool gamewinner) {
  batlogentry e;
  e.clear();
  e.set_day(clip(currentday));
  e.set_team(currentteam[t]);
  e.set_opponent(currentteam[1 - t]);
  e.set_innings(clip(inning));
  const bool left = facedlefty(t);
  e.set_atBatsVsL(left ? clip(l.ab) : 0);
  e.set_atBatsVsR(left ? 0 : clip(l.ab));
  e.set_hitsVsL(left ? clip(l.h) : 0);
  e.set_hitsVsR(left ? 0 : clip(l.h));
  e.set_walks(clip(l.bb));
  e.set_strikeouts(clip(l.k));
  e.set_homeRuns(clip(l.hr));
  e.set_runs(clip(l.r));
  e.set_rbi(clip(l.rbi));
  e.set_steals(clip(l.sb));
  changes.push_back(host::log_entry_change(playerkey('B', card), e));
  miscst misc = namedmisc(card);
  addfielding(misc, t, Slot{'B', uint8_t(i)}, false);
  addbattingmisc(misc, l, slot);
  addbattingextras(misc, l, facedlefty(t), gamewinner);
  changes.push_back(host::misc_change(playerkey('2', card), misc));
}

void addpitchingmisc(miscst& m, const PitLine& p) {
  const int role = p.gs ? 0 : 1;
  m.set_wins(role, m.wins(role) + p.w);
  m.set_losses(role, m.losses(role) + p.l);
  m.set_outsPitched(role, m.outsPitched(role) + p.outs);
  m.set_runsAllowed(role, m.runsAllowed(role) + p.r);
  m.set_earnedRuns(role, m.earnedRuns(role) + p.er);
  if (role == 1) m.set_reliefOuts(m.reliefOuts() + p.outs);
  m.addField(1, 0, 1);
  m.addField(1, 1, p.gs);
  m.addField(1, 2, p.outs);
  addpitchingextras(m, p);
}

void logpitcher(host::GameLogChanges& changes, int t, int i, const uint8_t* card, const PitLine& p) {
  pitlogentry e;
  e.clear();
  e.set_day(clip(currentday));
  e.set_team(currentteam[t]);
  e.set_opponent(currentteam[1 - t]);
  e.set_innings(clip(inning));
  e.set_outs(clip(p.outs));
  e.set_runs(clip(p.r));
  e.set_earnedRuns(clip(p.er));
  e.set_hits(clip(p.h));
  e.set_walks(clip(p.bb));
  e.set_strikeouts(clip(p.k));
  e.set_homeRuns(clip(p.hr));
  e.set_win(p.w);
  e.set_loss(p.l);
  e.set_save(p.sv);
  changes.push_back(host::log_entry_change(playerkey('P', card), e));
  miscst misc = namedmisc(card);
  addpitchingmisc(misc, p);
  addfielding(misc, t, Slot{'P', uint8_t(i)}, true);
  changes.push_back(host::misc_change(playerkey('1', card), misc));
}

// What the game adds for club t: its players' games and misc counts, its
// misc totals first (as the file has always made them).
host::GameLogChanges clubgamelog(int t) {
  host::GameLogChanges changes;
  char key[32];
  snprintf(key, sizeof key, "MiscTeamTotals%d", int(currentteam[t]));
  miscst team;
  team.clear();
  // The game-winning runs batted in are the winner's.
  const Slot winner = totrun[t] > totrun[1 - t] ? game.gwrbi[t] : Slot{0, 0};
  for (int i = 0; i < kBatters; ++i) {
    const BatLine& l = game.bat[t][i];
    const uint8_t* c = batcard(t, i);
    const Slot s{'B', uint8_t(i)};
    bool fielded = false;
    for (int p = 1; p <= 9; ++p)
      if (const FieldLine* f = fieldline(t, s, p)) fielded = fielded || f->played;
    if (!c[newplayer::at::code] || (!l.pa && !l.r && !fielded && batstat(t, i) != 'G' && batstat(t, i) != 'X')) continue;
    int slot = 0;
    for (int k = 0; k < 9; ++k)
      if (uint8_t(lineupcode(t)[k]) == c[newplayer::at::code]) slot = k + 1;
    const bool gamewinner = winner.kind == 'B' && winner.index == i;
    logbatter(changes, t, i, c, l, slot, gamewinner);
    // The club's totals: its fielding, its batting by lineup slot and in
    // its situations.
    addfielding(team, t, s, false);
    addbattingmisc(team, l, slot);
    addbattingextras(team, l, facedlefty(t), gamewinner);
  }
  for (int i = 0; i < kPitchers; ++i) {
    const PitLine& p = game.pit[t][i];
    const uint8_t* c = pitcard(t, i);
    if (!c[newplayer::at::code] || !p.used) continue;
    logpitcher(changes, t, i, c, p);
    addpitchingmisc(team, p);
    addfielding(team, t, Slot{'P', uint8_t(i)}, true);
  }
  // The pitchers' own batting is the club's too (their misc records are
  // their pitching's).
  for (int i = 0; i < kPitchers; ++i) {
    const BatLine& l = game.pbat[t][i];
    const uint8_t* c = pitcard(t, i);
    if (!c[newplayer::at::code] || !l.pa) continue;
    int slot = 0;
    for (int k = 0; k < 9; ++k)
      if (uint8_t(lineupcode(t)[k]) == c[newplayer::at::code]) slot = k + 1;
    addbattingmisc(team, l, slot);
    addbattingextras(team, l, facedlefty(t), winner.kind == 'P' && winner.index == i);
  }
  // A club plays each position once a game, whoever played it.
  for (int p = 2; p <= 9; ++p) {
    if (team.field(p, 0) > 1) team.addField(p, 0, 1 - team.field(p, 0));
    if (team.field(p, 1) > 1) team.addField(p, 1, 1 - team.field(p, 1));
  }
  changes.insert(changes.begin(), host::misc_change(key, team));
  return changes;
}

// The game logs of everyone who played and the clubs' misc totals, in one
// commit of the keyed file (a kill before it leaves the file as it was, the
// journal keeps a kill inside it whole); the changes kept for the game's
// result files.
bool writegamelogs() {
  for (int t = 0; t < 2; ++t) gamelogchanges[t] = clubgamelog(t);
  return host::change_game_log(currentleague, gamelogchanges, 2, 1);
}

// Each multi-team player who played: his record of the traded file gets
// what the game added to his club's record.
bool updatetradedfile() {
  if (tradedchanges.empty()) return true;
  const std::string path = statspath(host::traded_file(currentleague));
  if (path.empty()) return false;
  std::vector<uint8_t> bytes;
  if (!host::read_file(path, host::kMaxTradedFile, bytes) || bytes.size() < 2) return false;
  const int count = le::i16(bytes.data(), 0);
  if (count < 0 || size_t(count) * playerst::kSize + 2 != bytes.size()) return false;
  for (const TradedChange& c : tradedchanges) {
    if (c.number < 1 || c.number > count) continue;  // a number the file does not hold
    uint8_t* at = bytes.data() + 2 + size_t(c.number - 1) * playerst::kSize;
    playerst rec;
    std::memcpy(rec.b, at, playerst::kSize);
    host::statchange(rec, c.before, c.after, 1);
    std::memcpy(at, rec.b, playerst::kSize);
  }
  tradedchanges.clear();
  return host::write_atomic(path, bytes.data(), bytes.size());
}

}  // namespace

bool writegamefiles() {
  bool ok = host::change_line_scores(gamelinescore(), 1);
  ok = writegamelogs() && ok;
  return updatetradedfile() && ok;
}

}  // namespace eng
