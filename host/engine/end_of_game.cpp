// The end of a game: the game's lines added into the players', teams' and
// league's statistics and written, the box score and the play account
// through printit, the schedule day marked played, the save file erased.
#include <cstdio>

#include <string>
#include <vector>

#include "host/engine/call_log.h"
#include "host/engine/engine_internal.h"
#include "host/internal.h"
#include "host/league_io.h"

namespace eng {

// Team totals kept in the team statistics record beyond its wins, losses
// and usage counts.
namespace teamtotals {
inline constexpr size_t kGames = 6, kRuns = 8, kRunsAllowed = 10, kAtBats = 12, kHits = 14, kDoubles = 16,
                        kTriples = 18, kHomeRuns = 20, kWalks = 22, kStrikeouts = 24, kStolenBases = 26,
                        kErrors = 28, kRbi = 30;
}
// A club's row of the league totals: 30 bytes from byte 4 + 30 * club slot.
namespace leaguerow {
inline constexpr size_t kFirst = 4, kWidth = 30;
inline constexpr size_t kGames = 0, kWins = 2, kLosses = 4, kRuns = 6, kRunsAllowed = 8, kHits = 10,
                        kHomeRuns = 12, kErrors = 14;
}

namespace {

void add16(uint8_t* b, size_t at, int v) { le::put16(b, at, unsigned(le::u16(b, at) + v)); }

// The statistics entry of a player, made when the block has none yet.
playerst* entryfor(int t, int code, char kind) {
  if (playerst* e = FindStats(t, code)) return e;
  statblock& s = playerstats[t];
  int n = s.b[0];
  if (n >= kStatEntries) return nullptr;
  playerst* e = s.entry(n);
  e->clear();
  e->b[stats_rec::kCode] = uint8_t(code);
  e->b[stats_rec::kKind] = uint8_t(kind);
  s.b[0] = uint8_t(n + 1);
  if (n < 75) statcardno[t][n] = uint8_t(code);
  return e;
}

void addbatting(uint8_t* at, const BatLine& l) {
  add16(at, 0, l.ab);
  add16(at, 2, l.h);
  at[4] = uint8_t(at[4] + l.d2);
  at[5] = uint8_t(at[5] + l.d3);
  at[6] = uint8_t(at[6] + l.hr);
  at[7] = uint8_t(at[7] + l.rbi);
  at[8] = uint8_t(at[8] + l.bb);
  add16(at, 10, l.k);
}

void addpitching(playerst* e, const PitLine& l) {
  uint8_t* b = e->b;
  add16(b, stats_rec::kGames, 1);
  b[stats_rec::kWins] = uint8_t(b[stats_rec::kWins] + l.w);
  b[stats_rec::kLosses] = uint8_t(b[stats_rec::kLosses] + l.l);
  b[stats_rec::kSaves] = uint8_t(b[stats_rec::kSaves] + l.sv);
  int thirds = int8_t(b[stats_rec::kThirds]) + l.outs % 3;
  int innings = le::u16(b, stats_rec::kInnings) + l.outs / 3 + thirds / 3;
  le::put16(b, stats_rec::kInnings, unsigned(innings));
  b[stats_rec::kThirds] = uint8_t(thirds % 3);
  add16(b, stats_rec::kEarnedRuns, l.er);
  add16(b, stats_rec::kHitsAllowed, l.h);
  b[stats_rec::kHomeRunsAllowed] = uint8_t(b[stats_rec::kHomeRunsAllowed] + l.hr);
  add16(b, stats_rec::kWalksAllowed, l.bb);
  add16(b, stats_rec::kStrikeoutsPitched, l.k);
}

bool played(const BatLine& l) { return l.pa || l.r || l.e; }

const char* teamname_(int t) { return reinterpret_cast<const char*>(teamrec(t) + 3); }

void printline(const char* text) { printit(2, 1, text, 0, 0); }

}  // namespace

// The league's totals: a tag and the block, in the statistics folder.
constexpr uint32_t kLeagueStatsMagic = 0x534c5644;  // "DVLS"
std::string leaguestatsfile() { return std::string(currentleague) + ".LST"; }

void finishgame() {
  if (game.finished) return;
  game.finished = 1;
  if (stopinning > 96) quickoff();
  if (optb(13)) {
    char save[40];
    snprintf(save, sizeof save, "%s.sav", currentleague);
    FILE* f = dfopen(&GameDirectory, save, "rb");
    if (f) {
      fclose(f);
      erasefiles(save, &GameDirectory);
    }
  }
  createstatistics();
  boxscore(2, optb(0x87), "");
  if (optb(13) == 1 && currentgame >= 0 && currentgame < 30) {
    legschedule.setStatus(currentgame, lgamenumber + 2);
    if (!currentscheduleio(2)) {
      errormessage("Unable to update schedule file to indicate game has been played!");
      playdump(0, 111, 0);
    }
  }
}

}  // namespace eng

namespace eng {
namespace {

// The line score, the batting and the pitching lines.
void boxlines() {
  char line[160];
  int last = inning > 50 ? 50 : inning;
  int n = snprintf(line, sizeof line, "%-16s", "");
  for (int i = 1; i <= last && n < 140; ++i) n += snprintf(line + n, sizeof line - n, "%3d", i);
  snprintf(line + n, sizeof line - n, "    R  H  E");
  printline(line);
  for (int t = 1; t >= 0; --t) {
    n = snprintf(line, sizeof line, "%-16.16s", teamname_(t));
    for (int i = 1; i <= last && n < 140; ++i) {
      bool unplayed = t == 0 && i == last && half == 0 && endofgame;
      n += unplayed ? snprintf(line + n, sizeof line - n, "  x") : snprintf(line + n, sizeof line - n, "%3d", runinning[t][i]);
    }
    snprintf(line + n, sizeof line - n, "  %3d%3d%3d", totrun[t], tothit[t], toterror[t]);
    printline(line);
  }
  printit(3, 1, "", 0, 0);
  for (int t = 1; t >= 0; --t) {
    snprintf(line, sizeof line, "%-20.20s  AB  R  H RBI BB SO", teamname_(t));
    printline(line);
    for (int i = 0; i < kBatters; ++i) {
      const BatLine& l = game.bat[t][i];
      if (!played(l) && batstatus[t][i] != 'G' && batstatus[t][i] != 'X') continue;
      const uint8_t* c = batcard(t, i);
      if (!c[7]) continue;
      snprintf(line, sizeof line, "  %-18.18s %3d%3d%3d%4d%3d%3d", lastname(c), l.ab, l.r, l.h, l.rbi, l.bb, l.k);
      printline(line);
    }
    for (int i = 0; i < kPitchers; ++i) {
      const BatLine& l = game.pbat[t][i];
      if (!l.pa) continue;
      snprintf(line, sizeof line, "  %-18.18s %3d%3d%3d%4d%3d%3d", lastname(pitcard(t, i)), l.ab, l.r, l.h, l.rbi, l.bb, l.k);
      printline(line);
    }
    printit(3, 1, "", 0, 0);
  }
  for (int t = 1; t >= 0; --t) {
    snprintf(line, sizeof line, "%-20.20s    IP  H  R ER BB SO", teamname_(t));
    printline(line);
    for (int i = 0; i < kPitchers; ++i) {
      const PitLine& l = game.pit[t][i];
      if (!l.used) continue;
      const char* mark = l.w ? " (W)" : l.l ? " (L)" : l.sv ? " (S)" : "";
      char who[40];
      snprintf(who, sizeof who, "%s%s", lastname(pitcard(t, i)), mark);
      snprintf(line, sizeof line, "  %-18.18s %4d.%d%3d%3d%3d%3d%3d", who, l.outs / 3, l.outs % 3, l.h, l.r, l.er, l.bb, l.k);
      printline(line);
    }
    printit(3, 1, "", 0, 0);
  }
}

// The play account: one line per play or substitution of the play stack.
void playaccountlines() {
  char line[160];
  for (int k = 1; k < pspointer && k < stackcapacity(); ++k) {
    const uint8_t* e = stackentry(k);
    if (e[0] == 'U') {
      snprintf(line, sizeof line, "  Substitution: %s, batting %d, %s", teamname_(e[1] & 1), e[2],
               e[4] <= 12 ? gameposition[e[4]] : "");
    } else {
      int r = e[6] & 0x3f;
      snprintf(line, sizeof line, "  %s (outs before: %d)", playtext(r), e[0] <= 3 ? e[0] : 0);
    }
    printline(line);
  }
}

// The score sheet: the runs of each inning for both clubs.
void scoresheetlines() {
  char line[160];
  printline("Scoresheet");
  snprintf(line, sizeof line, "  Inning  %-16.16s  %-16.16s", teamname_(1), teamname_(0));
  printline(line);
  int last = inning > 50 ? 50 : inning;
  for (int i = 1; i <= last; ++i) {
    snprintf(line, sizeof line, "  %6d  %16d  %16d", i, runinning[1][i], runinning[0][i]);
    printline(line);
  }
  printit(3, 1, "", 0, 0);
}

// The game story: who won, by what score.
void storylines() {
  char line[160];
  printline("Game Story");
  int lead = totrun[0] > totrun[1] ? 0 : 1;
  if (totrun[0] == totrun[1])
    snprintf(line, sizeof line, "  %s and %s are tied %d-%d after %d inning%s.", teamname_(1), teamname_(0),
             totrun[1], totrun[0], inning, inning == 1 ? "" : "s");
  else
    snprintf(line, sizeof line, "  %s %s %s %d-%d in %d inning%s.", teamname_(lead), endofgame ? "beat" : "lead",
             teamname_(1 - lead), totrun[lead], totrun[1 - lead], inning, inning == 1 ? "" : "s");
  printline(line);
  printit(3, 1, "", 0, 0);
}

}  // namespace
}  // namespace eng

using namespace eng;

extern "C" {

DOVO_API void createstatistics(void) {
  hostcall("createstatistics()");
  if (!game.started) return;
  bool ok = true;
  for (int t = 0; t < 2; ++t) {
    int slot = currentteam[t];
    for (int i = 0; i < kBatters; ++i) {
      const BatLine& l = game.bat[t][i];
      if (!played(l) && batstatus[t][i] != 'G' && batstatus[t][i] != 'X') continue;
      if (!batcard(t, i)[7]) continue;
      playerst* e = entryfor(t, batcard(t, i)[7], 'B');
      if (!e) continue;
      add16(e->b, stats_rec::kGames, 1);
      addbatting(e->b + stats_rec::kBatting1, l);
      e->b[stats_rec::kStolenBases] = uint8_t(e->b[stats_rec::kStolenBases] + l.sb);
    }
    for (int i = 0; i < kPitchers; ++i) {
      const BatLine& l = game.pbat[t][i];
      if (!pitcard(t, i)[7] || (!game.pit[t][i].used && !played(l))) continue;
      playerst* e = entryfor(t, pitcard(t, i)[7], 'P');
      if (!e) continue;
      if (game.pit[t][i].used) addpitching(e, game.pit[t][i]);
      else add16(e->b, stats_rec::kGames, 1);
      addbatting(e->b + stats_rec::kPitcherBatting, l);
    }
    // The team's totals from the game's own counters.
    uint8_t* ts = teamstats[t].b;
    int won = totrun[t] > totrun[1 - t], lost = totrun[t] < totrun[1 - t];
    add16(ts, teamst_rec::kWins, won);
    add16(ts, teamst_rec::kLosses, lost);
    add16(ts, teamtotals::kGames, 1);
    add16(ts, teamtotals::kRuns, totrun[t]);
    add16(ts, teamtotals::kRunsAllowed, totrun[1 - t]);
    add16(ts, teamtotals::kHits, tothit[t]);
    add16(ts, teamtotals::kErrors, toterror[t]);
    BatLine sum{};
    for (int i = 0; i < kBatters; ++i) {
      const BatLine& l = game.bat[t][i];
      sum.ab += l.ab, sum.d2 += l.d2, sum.d3 += l.d3, sum.hr += l.hr, sum.bb += l.bb, sum.k += l.k, sum.sb += l.sb,
          sum.rbi += l.rbi;
    }
    for (int i = 0; i < kPitchers; ++i) {
      const BatLine& l = game.pbat[t][i];
      sum.ab += l.ab, sum.d2 += l.d2, sum.d3 += l.d3, sum.hr += l.hr, sum.bb += l.bb, sum.k += l.k, sum.sb += l.sb,
          sum.rbi += l.rbi;
    }
    add16(ts, teamtotals::kAtBats, sum.ab);
    add16(ts, teamtotals::kDoubles, sum.d2);
    add16(ts, teamtotals::kTriples, sum.d3);
    add16(ts, teamtotals::kHomeRuns, sum.hr);
    add16(ts, teamtotals::kWalks, sum.bb);
    add16(ts, teamtotals::kStrikeouts, sum.k);
    add16(ts, teamtotals::kStolenBases, sum.sb);
    add16(ts, teamtotals::kRbi, sum.rbi);
    if (slot < 30) {
      uint8_t* row = leaguestats + leaguerow::kFirst + leaguerow::kWidth * slot;
      add16(row, leaguerow::kGames, 1);
      add16(row, leaguerow::kWins, won);
      add16(row, leaguerow::kLosses, lost);
      add16(row, leaguerow::kRuns, totrun[t]);
      add16(row, leaguerow::kRunsAllowed, totrun[1 - t]);
      add16(row, leaguerow::kHits, tothit[t]);
      add16(row, leaguerow::kHomeRuns, sum.hr);
      add16(row, leaguerow::kErrors, toterror[t]);
    }
    if (optb(13)) {
      ok = writeplayerstats(t) && ok;
      ok = writeroster(t) && ok;
    }
  }
  if (optb(13)) ok = writeleaguestats(0) && ok;
  if (!ok) errormessage("Unable to write the game's statistics.");
}

// The box score of the game through printit, in the arrangement the mode
// gives (0 box score, 1 play account, 2 box score and score sheet, 3 all
// three; 10 more with the game story). Flag 0 writes into the report its
// caller has opened; any other flag opens and ends a report of its own.
DOVO_API void boxscore(int flag, int mode, const char* comment) {
  hostcall("boxscore(%d,%d,%s)", flag, mode, comment ? comment : "");
  char title[160];
  snprintf(title, sizeof title, "%s at %s", teamname_(1), teamname_(0));
  if (flag) printit(0, 0, title, 0, 0);
  else printline(title);
  const bool story = mode >= 10;
  const int arrangement = mode >= 0 ? mode % 10 : 0;
  if (story) storylines();
  if (arrangement != 1) boxlines();
  if (arrangement == 1 || arrangement == 3) {
    printline("Play Account");
    playaccountlines();
    printit(3, 1, "", 0, 0);
  }
  if (arrangement == 2 || arrangement == 3) scoresheetlines();
  if (comment && comment[0]) printline(comment);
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
  if (!host::read_file(host::join(StatsDirectory, leaguestatsfile().c_str()), 4 + kLeagueStatsSize, b)) return 0;
  if (b.size() != 4 + kLeagueStatsSize || le::u32(b.data(), 0) != kLeagueStatsMagic) {
    errormessage("The league statistics file is damaged.");
    return 0;
  }
  memcpy(leaguestats, b.data() + 4, kLeagueStatsSize);
  return 1;
}

__attribute__((weak)) DOVO_API int writeleaguestats(int) {
  if (!host::is_league_key(currentleague)) return 0;
  uint8_t b[4 + kLeagueStatsSize];
  le::put32(b, 0, kLeagueStatsMagic);
  memcpy(b + 4, leaguestats, kLeagueStatsSize);
  return host::write_atomic(host::join(StatsDirectory, leaguestatsfile().c_str()), b, sizeof b) ? 1 : 0;
}

}  // extern "C"
