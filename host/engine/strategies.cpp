// Manual entry, the managers' strategies and the play-by-play calls.
#include <cstdio>

#include "host/engine/call_log.h"
#include "host/engine/engine_internal.h"

namespace eng {
namespace {

int stealrating(const uint8_t* card) { return (card[newplayer::at::run1] >> 3) & 7; }
int buntrating(const uint8_t* card) { return (card[newplayer::at::run1] >> 1) & 3; }
int hitrunrating(const uint8_t* card) { return (card[newplayer::at::run2] >> 6) & 3; }

const uint8_t* batterscard() {
  int code = uint8_t(lineupcode(offense)[batterup[offense]]);
  return cardof(offense, findcode(offense, code));
}

// Starts a play entry for the current batter and runners.
uint8_t* beginentry() {
  uint8_t* e = raw(psplay);
  memset(e, 0, kEntry);
  setsituation();
  e[playentry::at::batter] = uint8_t(lineupcode(offense)[batterup[offense]]);
  e[playentry::at::runnersAt(0)] = runner(1);
  e[playentry::at::runnersAt(1)] = runner(2);
  e[playentry::at::runnersAt(2)] = runner(3);
  return e;
}

int submit(uint8_t* e, int result, int errorfielder, const Move& m, bool runscount = false) {
  encodeentry(e, result, errorfielder, m, runscount);
  if (pspointer < 1 || pspointer >= stackcapacity()) {
    errormessage("The play stack is full: the play was not entered.");
    return 0;
  }
  memcpy(stackentry(pspointer), e, kEntry);
  return applyentry(stackentry(pspointer));
}

Move stayed() {
  Move m;
  m.dest[0] = 0;
  for (int b = 1; b <= 3; ++b) m.dest[b] = int8_t(runner(b) ? b : -2);
  return m;
}

// The base a steal goes from: the lead runner with an open base ahead;
// with third base taken, the runner on third goes for home. Any runner on
// base can run.
int stealfrom() {
  if (runner(2) && !runner(3)) return 2;
  if (runner(1) && !runner(2)) return 1;
  if (runner(3)) return 3;
  return 0;
}

// True when the runner from base b makes it.
bool stealsucceeds(int b) {
  const uint8_t* c = runnercard(b);
  if (c[newplayer::at::run2] & 0x20) {
    // Superior stealer: his own lead/out table decides first.
    int total = randomly(6) + randomly(6);
    const char lead = reinterpret_cast<const newplayer*>(c)->leadOut(total);
    settestnote("test: steal, his lead table's dice %d", total);
    if (lead == 'O') return false;
    if (lead == 'L') return true;
  }
  const int d = randomly(100), chance = stealchance(b);
  settestnote("test: steal, die %d of 100, safe to %d", d, chance);
  return d <= chance;
}

// The runner from base b goes and is safe or out; the runners behind him
// on the bases next to his move up with him.
void stealattempt(uint8_t* e, Move m, int b) {
  bool safe = stealsucceeds(b);
  m.dest[b] = int8_t(safe ? b + 1 : -1);
  for (int k = b - 1; k >= 1 && runner(k); --k) m.dest[k] = int8_t(k + 1);
  submit(e, safe ? R_STEAL : R_CAUGHT, 0, m);
}

}  // namespace

// The chance in per cent that the runner on base b steals the next base:
// his steal rating, less when he is held or goes for third (far less for
// home), less against a catcher's strong arm.
int stealchance(int b) {
  if (b < 1 || b > 3 || !runner(b)) return 0;
  int chance = 40 + 8 * stealrating(runnercard(b)) - (base(b)[baserec::at::held] ? 15 : 0) - (b == 2 ? 10 : b == 3 ? 25 : 0);
  const uint8_t* catcher = fielderof(defense, 2);
  return chance - 2 * int8_t(catcher[4]);
}

// The play entry the intentional walk and the strategies build.
int walkentry(int kind) {
  uint8_t* e = beginentry();
  Move m = stayed();
  m.dest[0] = 1;
  if (runner(1)) {
    m.dest[1] = 2;
    if (runner(2)) {
      m.dest[2] = 3;
      if (runner(3)) m.dest[3] = 4;
    }
  }
  encodeentry(e, kind == 2 ? R_HBP : R_WALK, 0, m, false);
  if (kind == 0) e[playentry::at::batted] = kBattedIntentional;
  return 1;
}

}  // namespace eng

using namespace eng;

extern "C" {

// Prepares the play entry in psplay for a manual or strategy play: the
// situation bytes 0 and 1 (outs and half) and nothing else.
DOVO_API void setsituation(void) {
  uint8_t* e = raw(psplay);
  e[playentry::at::head] = outs;
  e[playentry::at::team] = half;
  chancetoadvance = 0;
  outonthrow = 0;
  resultx = 0;
}

// Applies the play entry at the top of the play stack (a manual entry or an
// intentional walk). A play that does not fit the situation is refused with
// a message and changes nothing.
DOVO_API void processplay(int /*a*/, int /*b*/) {
  if (pspointer < 1 || pspointer >= stackcapacity()) {
    errormessage("The play stack is full: the play was not entered.");
    return;
  }
  uint8_t* e = stackentry(pspointer);
  e[playentry::at::head] = outs;
  e[playentry::at::team] = half;
  settestnote("test: entered, no dice");
  applyentry(e);
}

// Walks (1), intentionally walks (0) or hits (2) the batter: fills psplay.
DOVO_API void walkhbp(int kind) { walkentry(kind); }

// The play-by-play text of a prepared play.
DOVO_API void preplaybyplay(int kind) {
  if (kind == 2) {
    const uint8_t* c = batterscard();
    snprintf(tempmsg, sizeof tempmsg, "%s %s is intentionally walked.", firstname(c), lastname(c));
    pbpline(tempmsg);
  }
}

DOVO_API void pbpline(char* text) {
  if (!text || !text[0]) return;
  pbpprintf("%s", text);
  pbpflush(1, PbpLine::Move);
}

// Prints msg as play-by-play (0), or the closing account of a game (875).
DOVO_API void processpbp(int code) {
  hostcall("processpbp(%d)", code);
  if (code == 875) {
    pbpprintf("Final: %s %d, %s %d.", clubname(1), totrun[1],
              clubname(0), totrun[0]);
    pbpflush(1, PbpLine::Frame);
    return;
  }
  // "@J" in the text starts a new line.
  for (const char* text = msg; *text;) {
    const char* next = strstr(text, "@J");
    int n = next ? int(next - text) : int(strnlen(text, sizeof msg));
    if (n) {
      pbpprintf("%.*s", n, text);
      pbpflush(0, PbpLine::Move);
    }
    if (!next) break;
    text = next + 2;
  }
}

DOVO_API void initpbp(int restored) {
  if (restored) {
    pbpprintf("The game resumes in the %s of inning %d.", half ? "bottom" : "top", inning);
  } else {
    pbpprintf("%s at %s.", clubname(1), clubname(0));
  }
  pbpflush(1, PbpLine::Frame);
}

// The defense holds the runner on first (or lets him go again).
DOVO_API void holdrunner(void) {
  if (!runner(1)) return;
  base(1)[baserec::at::held] = base(1)[baserec::at::held] ? 0 : 1;
  pbpprintf("%s is %s on first.", shortname(runnercard(1)), base(1)[baserec::at::held] ? "held" : "no longer held");
  pbpflush(0, PbpLine::Move);
}

// The defense brings the infield in with a runner on third and fewer than
// two out, plays the corners in for a bunt, or goes back to normal.
DOVO_API void setdefense(void) {
  char next = 'N';
  if (runner(3) && outs < 2) next = 'I';
  else if ((runner(1) || runner(2)) && outs < 2) next = 'C';
  infieldpos = infieldpos == next ? 'N' : next;
  static const struct { char c; const char* text; } words[] = {{'I', "in"}, {'C', "in at the corners"}, {'N', "back to normal depth"}};
  const char* word = "back to normal depth";
  for (auto& w : words)
    if (w.c == infieldpos) word = w.text;
  pbpprintf("The infield plays %s.", word);
  pbpflush(0, PbpLine::Move);
}

// The lead runner with an open base ahead tries to steal.
DOVO_API void stealbase(void) {
  int b = stealfrom();
  if (!b) {
    errormessage("No runner can steal.");
    return;
  }
  uint8_t* e = beginentry();
  stealattempt(e, stayed(), b);
}

// The runners go with the pitch and the batter must swing: a runner on
// first or second, third base open.
DOVO_API void hitandrun(int /*mode*/) {
  if ((!runner(1) && !runner(2)) || runner(3)) {
    errormessage("The hit and run needs a runner on first or second and none on third.");
    return;
  }
  const uint8_t* c = batterscard();
  int d = randomly(20);
  settestnote("test: hit and run, die %d of 20: a single to %d, a miss to 15", d, 6 + 3 * hitrunrating(c));
  uint8_t* e = beginentry();
  Move m = stayed();
  int b = stealfrom();
  if (d <= 6 + 3 * hitrunrating(c)) {
    m.dest[0] = 1;
    if (runner(1)) m.dest[1] = 3;
    if (runner(2)) m.dest[2] = 4;
    submit(e, R_SINGLE, 0, m);
  } else if (d <= 15) {
    // He missed: the lead runner is on his own.
    stealattempt(e, m, b);
  } else {
    // Grounded out, but the runners moved up.
    m.dest[0] = -1;
    if (outs < 2) {
      if (runner(2)) m.dest[2] = 3;
      if (runner(1)) m.dest[1] = 2;
    }
    submit(e, R_GROUNDOUT, 0, m, false);
  }
}

// A sacrifice bunt; with the bases empty the batter bunts for a hit.
DOVO_API void sacbunt(int mode) {
  hostcall("sacbunt(%d)", mode);
  const uint8_t* c = batterscard();
  int skill = buntrating(c);
  int d = randomly(20);
  settestnote("test: bunt, die %d of 20, bunt rating %d", d, skill);
  uint8_t* e = beginentry();
  Move m = stayed();
  if (!runner(1) && !runner(2) && !runner(3)) {
    m.dest[0] = d <= 4 + 2 * skill ? 1 : -1;
    submit(e, m.dest[0] == 1 ? R_BUNTHIT : R_GROUNDOUT, 0, m);
    return;
  }
  int against = infieldpos == 'C' ? 3 : 0;
  if (d <= 1 + skill) {
    m.dest[0] = 1;
    for (int b = 3; b >= 1; --b)
      if (runner(b)) m.dest[b] = int8_t(b + 1);
    submit(e, R_BUNTHIT, 0, m);
  } else if (d <= 12 + 2 * skill - against) {
    m.dest[0] = -1;
    for (int b = 3; b >= 1; --b)
      if (runner(b)) m.dest[b] = int8_t(b + 1);
    if (outs == 2) {
      for (int b = 1; b <= 3; ++b) m.dest[b] = int8_t(runner(b) ? b : -2);
    }
    submit(e, R_SACBUNT, 0, m);
  } else if (d <= 18) {
    // The lead runner is forced out.
    m.dest[0] = 1;
    int leadb = runner(3) && runner(2) && runner(1) ? 3 : runner(2) && runner(1) ? 2 : runner(1) ? 1 : runner(2) ? 2 : 3;
    m.dest[leadb] = -1;
    for (int b = 1; b < leadb; ++b)
      if (runner(b)) m.dest[b] = int8_t(b + 1);
    submit(e, R_CHOICE, 0, m);
  } else {
    m.dest[0] = -1;
    submit(e, R_POPOUT, 0, m);
  }
}

// The runner on third breaks for home as the batter bunts.
DOVO_API void squeezeplay(int mode) {
  hostcall("squeezeplay(%d)", mode);
  if (!runner(3)) {
    errormessage("The squeeze play needs a runner on third.");
    return;
  }
  const uint8_t* c = batterscard();
  int d = randomly(20);
  settestnote("test: squeeze, die %d of 20: the run scores to %d", d, 10 + 2 * buntrating(c));
  uint8_t* e = beginentry();
  Move m = stayed();
  if (d <= 10 + 2 * buntrating(c)) {
    m.dest[0] = -1;
    m.dest[3] = 4;
    if (runner(2)) m.dest[2] = 3;
    if (runner(1)) m.dest[1] = 2;
    if (outs == 2) m.dest[3] = 3, m.dest[2] = runner(2) ? 2 : -2, m.dest[1] = runner(1) ? 1 : -2;
    submit(e, R_SACBUNT, 0, m);
  } else if (d <= 16) {
    m.dest[0] = 1;
    m.dest[3] = -1;
    if (runner(2)) m.dest[2] = 3;
    if (runner(1)) m.dest[1] = 2;
    submit(e, R_CHOICE, 0, m);
  } else {
    m.dest[0] = -1;
    m.dest[3] = outs < 2 ? -1 : 3;
    submit(e, outs < 2 ? R_DOUBLEPLAY : R_POPOUT, 0, m);
  }
}

}  // extern "C"
