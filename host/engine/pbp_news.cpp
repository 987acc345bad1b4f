// What the play-by-play adds to the plays when the league asks for it: the
// detailed level's line after a plate appearance, the newsworthy events of
// the game, and trivia questions drawn from the two clubs' season
// statistics, asked in the middle of an inning and answered at its end.
// None of them draws from the game's random numbers: a game plays the same
// whichever of them is on.
#include <cstdio>

#include "host/engine/engine_internal.h"

namespace eng {
namespace {

// A hitting streak carried into the game is news from this many games.
constexpr int kStreakNews = 10;
// A pitcher's club has gone without a hit against it long enough to be
// news from the end of this inning.
constexpr int kNoHitNews = 6;

const char* ordinal(int n) {
  static char buf[4][16];
  static int k = 0;
  k = (k + 1) & 3;
  const int tens = n % 100, ones = n % 10;
  const char* suffix = tens >= 11 && tens <= 13 ? "th" : ones == 1 ? "st" : ones == 2 ? "nd" : ones == 3 ? "rd" : "th";
  snprintf(buf[k], sizeof buf[k], "%d%s", n, suffix);
  return buf[k];
}

// A batter's season line in his club's statistics block, by his player
// code; null when the block has none.
const playerst* seasonline(int t, Slot s) {
  if (s.kind != 'B') return nullptr;
  const uint8_t code = cardof(t, s)[newplayer::at::code];
  if (!code) return nullptr;
  for (int i = 0; i < playerstats[t].count(); ++i) {
    const playerst* e = playerstats[t].entry(i);
    if (e->code() == code && !e->isPitcher()) return e;
  }
  return nullptr;
}

void news(const char* text) {
  pbpprintf("News: %s", text);
  pbpflush(0, PbpLine::News);
}

bool hitforcycle(const BatLine& l) { return l.h > l.d2 + l.d3 + l.hr && l.d2 && l.d3 && l.hr; }

// The pitcher who has pitched all of club t's game so far; -1 when more
// than one has.
int onlypitcher(int t) {
  int only = -1;
  for (int i = 0; i < kPitchers; ++i) {
    if (!game.pit[t][i].used) continue;
    if (only >= 0) return -1;
    only = i;
  }
  return only;
}

// The trivia questions: the club's season leader in a figure.
struct Question {
  bool pitcher;
  const char* one;
  const char* many;
  int (*figure)(const playerst&);
};
const Question kQuestions[] = {
    {false, "hit", "hits", [](const playerst& e) { return e.hits(); }},
    {false, "home run", "home runs", [](const playerst& e) { return e.homeRuns(); }},
    {false, "run batted in", "runs batted in", [](const playerst& e) { return int(e.rbiVsL()) + e.rbiVsR(); }},
    {false, "stolen base", "stolen bases", [](const playerst& e) { return int(e.steals()); }},
    {true, "win", "wins", [](const playerst& e) { return int(e.won()); }},
    {true, "strikeout", "strikeouts", [](const playerst& e) { return e.strikeoutsPitched(); }},
};
constexpr int kQuestionCount = int(sizeof kQuestions / sizeof kQuestions[0]);

// Club t's leader in question q: his entry (the first of equals), or null
// when nobody has any.
const playerst* leader(int t, int q) {
  const Question& question = kQuestions[q];
  const playerst* best = nullptr;
  for (int i = 0; i < playerstats[t].count(); ++i) {
    const playerst* e = playerstats[t].entry(i);
    if (e->isPitcher() != question.pitcher || !e->code()) continue;
    if (question.figure(*e) > (best ? question.figure(*best) : 0)) best = e;
  }
  return best;
}

}  // namespace

void detailofplay(const uint8_t* entry, int t, Slot batter, int def, int pitcher) {
  if (!pbpwanted(PbpLine::Detail) || !batter.kind) return;
  static const char* const kFielder[10] = {"",         "pitcher",   "catcher",      "first baseman",  "second baseman",
                                           "third baseman", "shortstop", "left fielder", "center fielder", "right fielder"};
  char text[240];
  int n = 0;
  const int kind = playkinds[entry[playentry::at::result] & 0x3f].kind;
  const int pos = entry[playentry::at::fielded], batted = entry[playentry::at::batted];
  if (pos >= 1 && pos <= 9 && kind != PK_K && kind != PK_WALK && kind != PK_HBP)
    n += snprintf(text, sizeof text, "%s the %s. ",
                  batted & kBattedGround ? "On the ground to" : batted & kBattedAir ? "In the air to" : "Played by",
                  kFielder[pos]);
  const BatLine& line = batline(t, batter);
  n += snprintf(text + n, sizeof text - size_t(n), "%s is %d for %d today.", shortname(cardof(t, batter)), line.h,
                line.ab);
  if (pitcher >= 0 && n < int(sizeof text))
    snprintf(text + n, sizeof text - size_t(n), " %s has thrown %d pitches.", shortname(pitcard(def, pitcher)),
             game.pit[def][pitcher].pitches);
  pbpprintf("(%s)", text);
  pbpflush(0, PbpLine::Detail);
}

void newsofhit(int t, Slot s, const BatLine& before, const BatLine& now) {
  if (!pbpwanted(PbpLine::News) || !s.kind) return;
  char text[160];
  const char* name = shortname(cardof(t, s));
  const playerst* season = seasonline(t, s);
  if (before.h == 0 && season && season->currentStreak() >= kStreakNews) {
    snprintf(text, sizeof text, "%s has hit safely in %d straight games.", name, season->currentStreak() + 1);
    news(text);
  }
  if (hitforcycle(now) && !hitforcycle(before)) {
    snprintf(text, sizeof text, "%s has hit for the cycle!", name);
    news(text);
  }
  if (now.hr > before.hr) {
    const int seasonhomers = season ? season->homeRuns() + now.hr : 0;
    if (seasonhomers && seasonhomers % 10 == 0) {
      snprintf(text, sizeof text, "%s hits his %s home run of the season.", name, ordinal(seasonhomers));
      news(text);
    } else if (now.hr >= 2) {
      snprintf(text, sizeof text, "%s hits his %s home run of the game.", name, ordinal(now.hr));
      news(text);
    }
  }
  if (season && (season->hits() + now.h) % 100 == 0) {
    snprintf(text, sizeof text, "%s collects his %s hit of the season.", name, ordinal(season->hits() + now.h));
    news(text);
  }
}

// At the end of a half: the club that fielded in it, when it has allowed
// no hit from the sixth inning on.
void newsofhalf(int endedInning, int batted) {
  const int inning = endedInning;
  if (!pbpwanted(PbpLine::News) || inning < kNoHitNews || tothit[batted] != 0) return;
  char text[160];
  const int t = 1 - batted;
  const int p = onlypitcher(t);
  if (p >= 0) {
    const uint8_t* c = pitcard(t, p);
    snprintf(text, sizeof text, "%s %s has not allowed a hit through %d innings.", firstname(c), lastname(c),
             inning);
  } else {
    snprintf(text, sizeof text, "%s pitchers have not allowed a hit through %d innings.", clubname(t), inning);
  }
  news(text);
}

// At the end of the game: a no-hitter.
void newsofgame() {
  if (!pbpwanted(PbpLine::News)) return;
  char text[160];
  for (int t = 0; t < 2; ++t) {
    if (tothit[1 - t] != 0 || inning < 9) continue;
    const int p = onlypitcher(t);
    if (p >= 0) {
      const uint8_t* c = pitcard(t, p);
      snprintf(text, sizeof text, "%s %s has pitched a no-hitter!", firstname(c), lastname(c));
    } else {
      snprintf(text, sizeof text, "%s pitchers have combined on a no-hitter!", clubname(t));
    }
    news(text);
  }
}

// At the end of a half (the sides not yet changed): in the middle of the
// second, fourth, sixth and eighth innings a question on one club's season
// leaders, the club and the figure taken in turn from the game's date; its
// answer at the end of the inning.
void triviaofhalf(int endedInning, int endedHalf) {
  const int inning = endedInning, half = endedHalf;
  char text[200];
  if (half == 1) {
    if (!game.trivia) return;
    const int asked = game.trivia - 1;
    game.trivia = 0;
    if (asked / 2 >= kQuestionCount) return;
    const Question& q = kQuestions[asked / 2];
    const playerst* e = leader(asked % 2, asked / 2);
    if (!e || !pbpwanted(PbpLine::Trivia)) return;
    const int figure = q.figure(*e);
    snprintf(text, sizeof text, "Trivia answer: %c. %s, with %d %s.", e->initial() ? e->initial() : '?',
             e->lastName().c_str(), figure, figure == 1 ? q.one : q.many);
    pbpprintf("%s", text);
    pbpflush(0, PbpLine::Trivia);
    return;
  }
  if (!pbpwanted(PbpLine::Trivia) || inning % 2 != 0 || inning > 8) return;
  const unsigned turn = unsigned(inning / 2) + unsigned(game.day) + unsigned(game.slot);
  const int club = int(turn % 2);
  for (int k = 0; k < kQuestionCount; ++k) {
    const int q = int((turn + unsigned(k)) % kQuestionCount);
    if (!leader(club, q)) continue;
    game.trivia = uint8_t(1 + q * 2 + club);
    snprintf(text, sizeof text, "Trivia: Which %s %s has the most %s this season?", clubname(club),
             kQuestions[q].pitcher ? "pitcher" : "batter", kQuestions[q].many);
    pbpprintf("%s", text);
    pbpflush(0, PbpLine::Trivia);
    return;
  }
}

}  // namespace eng
