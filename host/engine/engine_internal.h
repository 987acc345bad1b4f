// The engine's own state and the helpers its files share.
#pragma once
#include <cstdint>
#include <vector>

#include "host/engine/engine_api.h"
#include "host/engine/host_view.h"
#include "host/game_log_changes.h"
#include "host/result_codes.h"

namespace eng {

// One man's line for this game.
struct BatLine {
  uint16_t pa, ab, r, h, d2, d3, hr, rbi, bb, k, hbp, sb, cs, sh, sf, gidp, e;
  // What the game's situations add: ground and fly balls, runners left on
  // base by his outs, pitches seen, steals of third and home and caught
  // there, extra bases tried, taken and thrown out on, the game-winning
  // run batted in, intentional walks, grand slams; as a catcher, the
  // steals and caught stealing against him and his passed balls.
  uint16_t gb, fb, lob, pitchesseen, sb3, cs3, sbh, csh, bra, brc, bro, gwrbi, ibb, slams, sba, csa, pb;
  // His batting with two out and a runner in scoring position, and with the
  // bases loaded: at-bats, hits, doubles, triples, home runs, runs batted
  // in, walks, intentional walks, strikeouts.
  uint16_t clutch[9], loaded[9];
  // His hits, at-bats and home runs as a pinch hitter.
  uint16_t ph, phab, phr;
};
struct PitLine {
  uint16_t outs, bf, h, r, er, bb, k, hr, hbp, wp, bk, pitches;
  uint8_t gs, w, l, sv, used, finished;
  int8_t entrylead;
  // Ground and fly balls, sacrifices, double plays and chances of one,
  // runs batted in against him, pickoffs, steals and caught stealing
  // against him.
  uint16_t gb, fb, sh, sf, dp, dpchances, rbi, pickoffs, sba, csa;
  // Intentional walks, doubles and triples allowed, and the opponents'
  // batting line against him of the left-handed batters (in the order of
  // the club's pitching lines: at-bats, hits, home runs, walks,
  // intentional walks, strikeouts, hit batsmen, doubles, triples).
  uint16_t ibb, d2, d3, left[9];
  // Catcher's interference on his batters; the runners on base when he came
  // in, those of them in scoring position, and those of them who scored.
  uint16_t ci, ir, isp, irs;
  int8_t lastlead;  // his club's lead after his last play
  uint8_t blown;    // he let a save situation's lead go
  uint16_t support;  // as the starter: the runs his club scored while he was in
};
// A man's fielding at one position in this game: whether he played it and
// started there, outs made while he was there, putouts, assists, errors,
// double and triple plays he took part in, and the chances of the fielding
// chart he had and the outs he made of them.
struct FieldLine {
  uint16_t outs, po, a, e, dp, tp, chances, chanceouts;
  uint8_t played, started;
};

// Where a player code of a team points: kind 'B' or 'P' and the index in
// that team's records; kind 0 for an unknown code.
struct Slot {
  char kind;
  uint8_t index;
};

// Everything the engine keeps for the game under way that the host's
// globals do not hold. It is copied whole into the snapshot taken before
// each play.
struct Game {
  BatLine bat[2][kBatters];
  BatLine pbat[2][kPitchers];  // pitchers at bat
  PitLine pit[2][kPitchers];
  int8_t recordpitcher[2];     // pitcher of record (index) of each team for a win
  int8_t losepitcher[2];       // pitcher charged with the go-ahead run against each team
  int8_t leader;               // team ahead: -1 level
  int8_t starter[2];           // starting pitcher index
  uint8_t stopped;             // the game cannot go on (no legal lineup or pinch hitter)
  uint8_t started;
  uint8_t finished;            // statistics and box score done
  int16_t lastplay;            // stack index of the last play applied (-1 none)
  int16_t triedfor;            // batter (offense * 10 + slot) the computer last tried a strategy for
  uint8_t tries;               // strategies tried for him
  // The league and clubs the game is played in, as at its start: its end
  // writes there, whatever league a window made current meanwhile.
  char league[kLeagueNameSize];
  uint8_t clubs[2];
  // The schedule day and slot of a league game, as at its start: its end
  // marks that slot played, whatever day other work made current meanwhile.
  int16_t day;
  int16_t slot;
  // Fielding by man (batters, then pitchers after kBatters) and position 1-9.
  FieldLine field[2][kBatters + kPitchers][10];
  uint8_t fieldset[2];            // the starting fielders of a club are counted
  uint16_t leftonbase[2];         // runners on base at the end of the club's halves
  uint16_t doubleplays[2], tripleplays[2];  // turned by the club in the field
  Slot gwrbi[2];                  // the batter whose runs batted in last put the club ahead
  uint8_t trivia;                 // the trivia question of this inning: 1 + its number, 0 none
};

extern Game game;
extern Slot slots[2][256];
extern EngineScreens screens;
extern bool screensOn;

// Lookups. The table of codes is a cache of the two sides' records: a
// lookup checks that the record it names still holds the code and builds
// the table again when it does not (the host program read other clubs, or
// the same club in another order, since the table was built).
void buildslots();
Slot findcode(int t, int code);
uint8_t* cardof(int t, Slot s);
const uint8_t* hittingcard(int t, Slot s);  // the card a man bats with
// The card of the runner on base b (1-3) of the side at bat.
inline const uint8_t* runnercard(int b) {
  Slot s{char(base(b)[baserec::at::isPitcher] ? 'P' : 'B'), base(b)[baserec::at::index]};
  return cardof(offense, s);
}
const char* lastname(const uint8_t* card);
const char* firstname(const uint8_t* card);
const char* shortname(const uint8_t* card);  // "J. Smith"
BatLine& batline(int t, Slot s);
int pitcherindex(int t);  // current pitcher's index, -1 when unknown
int slotofposition(int t, int pos);
int lead(int t);          // runs of t minus runs of the other team

// Play-by-play. Each line says what it tells, and the league's
// play-by-play level, news and trivia switches decide whether it is
// written (pbpwanted).
enum class PbpLine : uint8_t {
  Frame,    // the game's start and end, the end of a half, a play taken back
  Scoring,  // a play on which a run scores
  Play,     // any other play
  Move,     // a manager's move: a substitution, a pitching change, a hold, the infield, a walk
  Detail,   // how a plate appearance went beyond its result
  News,     // a newsworthy event of the game
  Trivia,   // a trivia question or its answer
};
bool pbpwanted(PbpLine what);
void pbpprintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void pbpflush(int newplay, PbpLine what);
// A note for the end of the next play's line (the board-game text).
void setboardnote(const char* text);
const char* takeboardnote();
// For a tester (the play-by-play's test mode): how the next play was
// resolved, closing its line. Kept only while the test mode is on.
void settestnote(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
const char* taketestnote();
// Newsworthy events and trivia (host/engine/pbp_news.cpp): after a batter's
// hit, at the end of a half (the half that ended: its inning, its half and
// the club that batted in it; the sides have changed already) and at the
// end of the game.
void newsofhit(int t, Slot s, const BatLine& before, const BatLine& now);
void newsofhalf(int endedInning, int batted);
void newsofgame();
void triviaofhalf(int endedInning, int endedHalf);
// The detailed level's line after a plate appearance.
void detailofplay(const uint8_t* entry, int t, Slot batter, int def, int pitcher);

// Snapshots for taking back a play.
void snapshot_reset();
void snapshot_take(int stackindex);
bool snapshot_restore(int stackindex);

// Applies the play entry at the stack pointer; 0 when it was refused.
int applyentry(const uint8_t* e);
// Fatigue bookkeeping after a batter faced.
void countpitches(int t, int resultnumber);
void checktired(int t);
void newpitcherin(int t, int index, bool starter);
int fatiguelevel(int t);

// The dice road for the coming plate appearance; 0 when nothing was applied.
int diceplay(bool pitcharound);
int walkentry(int kind);
// The chance in per cent that the runner on base b steals the next base.
int stealchance(int b);
int defensiverating(int t, Slot s, int pos, int& range, int& errors, int& arm);
// Whether team t faced a left-handed starting pitcher.
bool facedlefty(int t);
// A multi-team player's season record before and after the game.
struct TradedChange {
  int number;  // his record in the traded file
  playerst before, after;
};
extern std::vector<TradedChange> tradedchanges;
// The line score, the game logs and the traded file of a league game;
// false when one of them was not written.
bool writegamefiles();
// The game's line score record.
lsc gamelinescore();
// What the game added to the game log file for each club (home first).
extern host::GameLogChanges gamelogchanges[2];
// The computer manager's odds for the coming plate appearance into cmoff
// and cmdef (per cent).
void managerodds();
// The league's mean production (on-base plus slugging, x 1000) of its regulars.
int meanproduction();
// Whether the computer manager may take team t's pitcher (index) out now,
// as his removal settings say: "Do not let Tobrik remove", the runs he may
// allow and the fatigue he may reach. Always true while the settings are
// not in force.
bool removalallowed(int t, int index);

// Play results (numbers 1-41) and their kinds.
struct PlayKind {
  uint8_t hit;      // 1-4 bases of a hit, 0 none
  uint8_t batter;   // the plate appearance ends
  uint8_t ab;       // counts as an at-bat
  uint8_t kind;     // see PK_* below
};
enum : uint8_t { PK_NONE, PK_WALK, PK_HBP, PK_K, PK_SH, PK_SF, PK_SB, PK_CS, PK_WP, PK_PB, PK_BK, PK_DP, PK_ERR, PK_CI, PK_PO };
extern const PlayKind playkinds[42];
const char* playtext(int r);

// Entry building.
struct Move {
  int8_t dest[4];  // final base of the batter (0) and the runners on 1-3: -2 absent, -1 out, 0 plate, 1-3, 4 scored
};
void encodeentry(uint8_t* e, int result, int errorfielder, const Move& m, bool thirdoutrunscount);

// What a play adds to the game's fielding, situational and baserunning
// counts; called with the bases and outs as they were before the play.
void countplay(const uint8_t* e, int result, const Move& m, int scored, bool rbiplay);
// The batter's situational lines: what his plate appearance added to his
// line (from `before`) when it came with two out and a runner in scoring
// position, or with the bases loaded.
void countsituations(BatLine& bl, const BatLine& before, int rbi, bool clutch, bool loaded);
// After the score changed: the defence's pitcher's lead, and whether he let
// a save situation's lead go.
void countlead(int def);
// At the end of a half: the runners left on base.
void countleftonbase();
// Whether a reliever held a save situation's lead and handed it on.
bool heldlead(const PitLine& p);
// A man's fielding line at a position (1-9), nullptr for anyone else.
FieldLine* fieldline(int t, Slot s, int pos);

}  // namespace eng
