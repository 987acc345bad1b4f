// The awards voting report: the season's simulated award votes and
// selections of a league or one of its sub-leagues, from every club's
// players scored into the host's leader table.
#pragma once

#include "host/log_records.h"

class UGameLogFile;

// The misc record of the player being scored, from the game log file
// (zeros when he has none).
extern miscst workstatm;

// Sub-league 0 the whole league, n >= 1 the n-th sub-league of the
// league record. Writes through printit into the report box set; the
// caller opens and ends the report.
void awardsvotingreport(int subleague);

// Scores the pitcher in workstatp and the batter in workstatb (his walks in
// Tremmick first), each with his misc record, for the club's games played,
// wins and losses, the pitcher's fielding grade and the batter's arm and
// range from his card; ranked under the current club.
void awardpitcherbuckets(float games, int won, int lost, int grade);
void awardbatterbuckets(float games, int arm, int won, int lost, int range);
// The whole league's multi-team players no club pass ranked, scored over
// the clubs' average games.
void awardtradedpass(int subleague, float averageGames);

// The parts of the report after the club passes, for a club's statistics
// in playerstats[0] and its cards in side 0: every player of club slot
// `club` scored (those of the sub-league only), then the award tables
// derived from the leader table and written.
void awardclubplayers(UGameLogFile& log, int club, int subleague, float games, int won, int lost);
void awardtablesprint(int subleague);
