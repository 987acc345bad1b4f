// What the engine's computer manager takes from the club's settings beyond
// the bullpen logic: the players' categories (the between-plays step reads them),
// the depth charts and no-rest lists of the preset lineups, and the
// baserunning thresholds. A club whose settings are cleared (as the sample
// writes them) plays exactly as the built-in logic does.
#pragma once

#include "host/league_records.h"

namespace eng {

// The league's options "Use 'Super Tobrik' Bullpen" and "Use 'Super
// Tobrik' Lineup Subs": off, the clubs' bullpen logic and depth charts are
// not read and the built-in choices decide.
bool usebullpenlogic();
bool uselineupsubs();

// The league's "Overusage" rule (league::OveruseRule) for a tired or
// overused player: a pitcher with days of rest still to go, or a man used
// ahead of his card's pace.
league::OveruseRule overuserule();
// "Allow Extra GS For Certain Pitchers".
bool extrastarts();
// The pitcher of team t whom "Try To Limit Overusage" lets the computer use
// when nobody rested can pitch: of those kept out only by days of rest to
// go, the one with the fewest (a starter: the better starter on a
// tie; a reliever: one who can relieve). -1 under the other rules or when
// there is nobody.
int tiredfallback(int t, bool starting);
// The pitcher team t sends in when the mound must be filled and no
// reliever its rules allow is left (a long extra-inning game): a man not yet
// in the game, whatever his relief rating, else one kept out only by rest
// or overuse (never an injured man); the one who can relieve most. -1 when
// there is nobody.
int lastresortpitcher(int t);

// Entry `setting` (0 to 7) of a player's category group (cmcategory::):
// 1 when set, 0 when not or when the player or group does not exist.
int playercategory(int group, int t, int index, int setting);

// Rests the regulars of team t's lineup whose card's playing time is below
// the club's "Rest Below" share, unless the preset's no-rest list names
// them; a rested man's status becomes 'J' so that he is replaced.
void restregulars(int t, int hand);
// "Platoon Above": a regular of team t's lineup sits against a starter of
// the hand his card hits worse when the gap between his on-base chances
// against the two hands is above the row's share of his card's chances
// (0 per cent: nobody sits), unless the preset's no-rest list names him;
// his status becomes 'J' so that he is replaced.
void platoonregulars(int t, int hand);
// The batter of team t who takes position `position` (2 to 9) when its man
// cannot play: the first usable man of the preset's depth chart list for
// it who is not playing, -1 when the chart names none.
int depthchartpick(int t, int hand, int position);

// The man of one of the club's relief rows (0 closer, 1 set-up man,
// 2 lefty and 3 righty specialist) or bench rows (0 top pinch hitter,
// 2 backup catcher) when he is free to come in now: his index, else -1.
int reliefrow(int t, int row);
int benchrow(int t, int row);
// The reliever the club's specialists call for in the situation of its
// pitching change: the closer from the inning of "Closer Enters" (the
// ninth unless set) with a lead of one to three, or with "Closer Usage"
// "Any Close Game" also tied or a run behind; the set-up man holding a
// lead of one to three in the seventh and eighth; else late in a close
// game the specialist for the hand the batter due bats with. -1 when none
// fits or he cannot come in.
int specialistfor(int t);

// The club's threshold for sending a runner: situation row (0 to 4) and
// column (outs * 2, + 1 for the trailing runner). The minimum chance of
// being safe in per cent, -1 for "N/A" (the built-in logic decides).
int sendthreshold(int t, int row, int column);
// The situation row of a lead runner whose run would be the offense's
// `ahead` + 1-th of the play (runs scoring ahead of him on it), from the
// score before the play: tying, go-ahead, insurance or other.
int runsituation(int ahead);

}  // namespace eng
